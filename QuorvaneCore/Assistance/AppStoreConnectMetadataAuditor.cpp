#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"

#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace quorvane::AppStoreConnectMetadataAuditor {
namespace {

constexpr std::string_view appPrivacyPath = "/help/app-store-connect/reference/app-privacy/";
constexpr std::string_view appInformationPath = "/help/app-store-connect/reference/app-information/app-information";
constexpr std::string_view screenshotsPath =
    "/help/app-store-connect/manage-app-information/upload-app-previews-and-screenshots";
constexpr std::string_view iapStatusPath =
    "/help/app-store-connect/reference/in-app-purchases-and-subscriptions/in-app-purchase-statuses";

void add(AppStoreConnectMetadataAuditResult& result, std::string id, std::string title, std::string_view fix,
         std::string_view docPath)
{
    result.findings.push_back(AppStoreConnectMetadataFinding{std::move(id), "blocked", std::move(title),
                                                             std::string(fix), AppleDeveloperSite::url(docPath)});
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters a URL may hold as written: unreserved, reserved and "%"
// (checked for its two hex digits by the caller).
bool isURLCharacter(char c)
{
    if (isAlpha(c) || isDigit(c)) {
        return true;
    }
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(c) != std::string_view::npos;
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool isOneOf(const std::optional<std::string>& value, std::initializer_list<std::string_view> set)
{
    return value && std::find(set.begin(), set.end(), *value) != set.end();
}

std::string screenshotLabel(const AppStoreConnectMetadataInput::ScreenshotSet& set)
{
    std::string label = set.platform + " / " + set.localization;
    if (set.display) {
        label += " / " + *set.display;
    }
    return label;
}

}  // namespace

bool isReachableWebURL(const std::optional<std::string>& text)
{
    if (!text) {
        return false;
    }
    const std::string_view url = *text;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!isURLCharacter(url[i])) {
            return false;
        }
        if (url[i] == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) {
            return false;
        }
    }
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) {
        return false;
    }
    const auto scheme = url.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(),
                     [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; })) {
        return false;
    }
    const auto lowerScheme = asciiLower(scheme);
    if (lowerScheme != "http" && lowerScheme != "https") {
        return false;
    }
    auto rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) {
        return false;  // no authority, so no host
    }
    rest.remove_prefix(2);
    auto authority = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    const auto afterAuthority = rest.substr(authority.size());
    if (afterAuthority.find_first_of("[]") != std::string_view::npos) {
        return false;  // brackets belong only around an IPv6 host
    }
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        const auto userInfo = authority.substr(0, at);
        if (userInfo.find_first_of("[]@") != std::string_view::npos) {
            return false;
        }
        authority.remove_prefix(at + 1);
    }
    std::string_view host;
    std::string_view portPart;
    if (authority.starts_with("[")) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        host = authority.substr(1, close - 1);
        portPart = authority.substr(close + 1);
        if (!std::all_of(host.begin(), host.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; })) {
            return false;
        }
    }
    else {
        const auto portColon = authority.find(':');
        host = authority.substr(0, portColon == std::string_view::npos ? authority.size() : portColon);
        portPart = portColon == std::string_view::npos ? std::string_view{} : authority.substr(portColon);
        if (host.find_first_of("[]") != std::string_view::npos) {
            return false;
        }
    }
    if (!portPart.empty()) {
        if (portPart[0] != ':' ||
            !std::all_of(portPart.begin() + 1, portPart.end(), [](char c) { return isDigit(c); })) {
            return false;
        }
    }
    return !host.empty();
}

std::optional<std::string> normalizedStatus(const std::optional<std::string>& text)
{
    if (!text) {
        return std::nullopt;
    }
    const auto trimmed = text::trimmedWhitespaceAndNewlines(*text);
    if (trimmed.empty()) {
        return std::string();
    }
    std::string out;
    for (const char c : text::lowercased(trimmed)) {
        if (c == '_') {
            out += '-';
        }
        else if (c != ' ') {
            out += c;
        }
    }
    return out;
}

std::string slug(std::string_view input)
{
    const auto lower = text::lowercased(input);
    std::string out;
    bool previousKept = false;
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(lower.size(), INT32_MAX));
    std::int32_t i = 0;
    while (i < length) {
        const auto start = i;
        UChar32 scalar = 0;
        U8_NEXT(lower.data(), i, length, scalar);
        bool keep = false;
        if (scalar >= 0) {
            const auto category = U_GET_GC_MASK(scalar);
            if ((category & (U_GC_L_MASK | U_GC_N_MASK)) != 0) {
                keep = true;
            }
            else if ((category & U_GC_M_MASK) != 0) {
                keep = previousKept;  // a mark belongs to the character it follows
            }
        }
        if (keep) {
            out.append(lower, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        }
        else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
        else if (out.empty()) {
            out += '-';
        }
        previousKept = keep;
    }
    // Collapsing happened above except for a leading "-"; trim both ends.
    const auto first = out.find_first_not_of('-');
    if (first == std::string::npos) {
        return {};
    }
    const auto last = out.find_last_not_of('-');
    return out.substr(first, last - first + 1);
}

AppStoreConnectMetadataAuditResult audit(const AppStoreConnectMetadataInput& input)
{
    AppStoreConnectMetadataAuditResult result;

    if (!isReachableWebURL(input.privacyPolicyURL)) {
        add(result, "metadata.privacyPolicyUrl", "Privacy Policy URL is missing or invalid",
            "Set a reachable https:// Privacy Policy URL in App Store Connect > App Information / App Privacy.",
            appPrivacyPath);
    }
    if (!isReachableWebURL(input.supportURL)) {
        add(result, "metadata.supportUrl", "Support URL is missing or invalid",
            "Set a reachable http(s) Support URL in App Store Connect metadata.", appInformationPath);
    }
    if (!input.ageRatingDeclared) {
        add(result, "metadata.ageRating", "Age rating questionnaire not declared",
            "Complete the age rating questionnaire in App Store Connect before submitting the version.",
            "/help/app-store-connect/manage-app-information/set-an-app-age-rating");
    }
    if (!isOneOf(normalizedStatus(input.dsaTraderStatus), {"trader", "nontrader", "non-trader"})) {
        add(result, "metadata.dsaTraderStatus", "DSA trader status not declared",
            "Declare trader or non-trader status in App Store Connect compliance information.",
            "/help/app-store-connect/manage-compliance-information/"
            "manage-european-union-digital-services-act-trader-requirements/");
    }
    if (!input.appPrivacyAnswersDeclared) {
        add(result, "metadata.appPrivacyAnswers", "App Privacy answers not declared",
            "Complete App Privacy data collection answers and align them with PrivacyInfo.xcprivacy and SDK "
            "behavior.",
            appPrivacyPath);
    }
    const auto exportStatus = normalizedStatus(input.exportComplianceStatus);
    if (!exportStatus || exportStatus->empty() || isOneOf(exportStatus, {"missing", "unknown", "not-set", "unset"})) {
        add(result, "metadata.exportCompliance", "Export compliance status not declared",
            "Answer the export compliance questionnaire for the build, including CCATS/self-classification where "
            "applicable.",
            "/help/app-store-connect/manage-app-information/overview-of-export-compliance/");
    }
    if (input.screenshots.empty()) {
        add(result, "metadata.screenshots", "No screenshot sets declared",
            "Upload required screenshots/app previews for every platform and localization you will submit.",
            screenshotsPath);
    }
    else {
        for (const auto& set : input.screenshots) {
            if (set.count < 1) {
                const auto label = screenshotLabel(set);
                add(result, "metadata.screenshots." + slug(label), "Screenshot set is empty: " + label,
                    "Upload at least one valid screenshot for this platform/localization/device set.",
                    screenshotsPath);
            }
        }
    }
    if (input.usesInAppPurchases) {
        if (input.inAppPurchases.empty()) {
            add(result, "metadata.iapProducts", "In-app purchases are used but no products are declared",
                "Create, price, localize, and submit every IAP/subscription product needed by this build.",
                iapStatusPath);
        }
        for (const auto& product : input.inAppPurchases) {
            if (isOneOf(normalizedStatus(product.status),
                        {"missingmetadata", "missing-metadata", "developeractionneeded", "rejected"})) {
                add(result, "metadata.iapStatus." + slug(product.productID),
                    "IAP product is not review-ready: " + product.productID,
                    "Fix IAP metadata/status in App Store Connect before submitting the app version.", iapStatusPath);
            }
            if (!product.hasScreenshot) {
                add(result, "metadata.iapScreenshot." + slug(product.productID),
                    "IAP review screenshot missing: " + product.productID,
                    "Upload the required IAP review screenshot for this product.", iapStatusPath);
            }
        }
    }
    const bool notesBlank = !input.reviewNotes || text::trimmedWhitespaceAndNewlines(*input.reviewNotes).empty();
    if (input.requiresLogin && !input.demoAccountProvided && notesBlank) {
        add(result, "metadata.reviewAccess", "Reviewer access is missing for a login-gated app",
            "Provide a demo account or detailed review notes so App Review can exercise the submitted build.",
            appInformationPath);
    }

    result.verdict = result.findings.empty() ? "ready" : "blocked";
    return result;
}

std::optional<AppStoreConnectMetadataAuditResult> auditFile(const std::filesystem::path& path, std::string* error)
{
    errno = 0;
    const auto bytes = fs::readFile(path, maxFileBytes);
    if (!bytes) {
        if (error != nullptr) {
            *error = errno != 0 ? "The file could not be read: " + std::generic_category().message(errno)
                                : std::string("The file could not be read: not a regular file or too large.");
        }
        return std::nullopt;
    }
    const auto input = json::decodeText<AppStoreConnectMetadataInput>(*bytes, error);
    if (!input) {
        return std::nullopt;
    }
    return audit(*input);
}

}  // namespace quorvane::AppStoreConnectMetadataAuditor
