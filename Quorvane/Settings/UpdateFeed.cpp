#include "Quorvane/Settings/UpdateFeed.hpp"

#include <QUrl>

#include <nlohmann/json.hpp>

#include "Quorvane/Foundation/Services.hpp"

#include "QuorvaneCore/Infrastructure/Ed25519.hpp"
#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Version.hpp"

#include <algorithm>
#include <chrono>

namespace quorvane::app {

namespace L = LocalizedString;

namespace {
constexpr std::size_t maxVersionParts = 8;
constexpr std::size_t maxPartDigits = 9;
constexpr std::uint64_t maxFeedBytes = 64 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isHttpsPage(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty();
}

std::optional<UpdateFeedItem> readItem(std::string_view itemText)
{
    const auto item = nlohmann::json::parse(itemText, nullptr, false);
    if (item.is_discarded() || !item.is_object()) {
        return std::nullopt;
    }
    const auto version = item.find("version");
    const auto page = item.find("downloadPage");
    if (version == item.end() || !version->is_string() || page == item.end() || !page->is_string()) {
        return std::nullopt;
    }
    UpdateFeedItem out;
    out.version = std::string(trimBlanks(version->get<std::string>()));
    out.downloadPage = page->get<std::string>();
    if (!parseDottedVersion(out.version) || !isHttpsPage(out.downloadPage)) {
        return std::nullopt;
    }
    if (const auto notes = item.find("notes"); notes != item.end()) {
        if (!notes->is_string()) {
            return std::nullopt;
        }
        out.notes = notes->get<std::string>();
    }
    return out;
}
}  // namespace

std::optional<std::vector<std::uint32_t>> parseDottedVersion(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || part.size() > maxPartDigits ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (char c : part) {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        parts.push_back(value);
        if (parts.size() > maxVersionParts) {
            return std::nullopt;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return parts;
}

std::optional<std::strong_ordering> compareVersions(std::string_view a, std::string_view b)
{
    const auto left = parseDottedVersion(a);
    const auto right = parseDottedVersion(b);
    if (!left || !right) {
        return std::nullopt;
    }
    const std::size_t count = std::max(left->size(), right->size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t l = i < left->size() ? (*left)[i] : 0;
        const std::uint32_t r = i < right->size() ? (*right)[i] : 0;
        if (l != r) {
            return l <=> r;
        }
    }
    return std::strong_ordering::equal;
}

FeedDocumentRead readSignedFeed(std::string_view document, std::string_view publicKeyBase64)
{
    const auto envelope = nlohmann::json::parse(document, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        return {std::nullopt, FeedDocumentProblem::malformed};
    }
    const auto feed = envelope.find("feed");
    const auto signature = envelope.find("signature");
    if (feed == envelope.end() || !feed->is_string() || signature == envelope.end() || !signature->is_string()) {
        return {std::nullopt, FeedDocumentProblem::malformed};
    }
    const auto key = ed25519::publicKeyFromBase64(publicKeyBase64);
    const std::string& signed_ = feed->get_ref<const std::string&>();
    if (!key || !ed25519::verify(*key, signed_, signature->get<std::string>())) {
        return {std::nullopt, FeedDocumentProblem::signatureInvalid};
    }
    auto item = readItem(signed_);
    if (!item) {
        return {std::nullopt, FeedDocumentProblem::itemInvalid};
    }
    return {std::move(item), std::nullopt};
}

bool UpdateCheckOutcome::isFailure() const
{
    switch (status) {
    case UpdateCheckStatus::upToDate:
    case UpdateCheckStatus::olderVersionRefused:
    case UpdateCheckStatus::updateAvailable:
        return false;
    default:
        return true;
    }
}

UpdateCheckSettings UpdateCheckSettings::from(const AppInfoDictionary& info)
{
    UpdateCheckSettings settings;
    settings.feedURL = info.text(InfoKeys::updateFeedURL).value_or(std::string());
    settings.publicKey = info.text(InfoKeys::updatePublicKey).value_or(std::string());
    settings.runningVersion = info.text(InfoKeys::shortVersion).value_or(std::string(version::current));
    return settings;
}

SignedFeedChecker::SignedFeedChecker(const HTTPClient* client) : client_(client) {}

UpdateCheckOutcome SignedFeedChecker::check(const UpdateCheckSettings& settings, std::stop_token stop) const
{
    const std::string feedURL(trimBlanks(settings.feedURL));
    const std::string publicKey(trimBlanks(settings.publicKey));
    if (feedURL.empty()) {
        return {UpdateCheckStatus::noFeedURL, {}, {}};
    }
    if (publicKey.empty()) {
        return {UpdateCheckStatus::noPublicKey, {}, {}};
    }
    if (!ed25519::publicKeyFromBase64(publicKey)) {
        return {UpdateCheckStatus::invalidPublicKey, {}, {}};
    }
    if (HTTPClient::checkURL(feedURL)) {
        return {UpdateCheckStatus::invalidFeedURL, {}, {}};
    }
    HTTPRequest request;
    request.url = feedURL;
    request.headers = {{"Accept", "application/json"}};
    request.timeout = std::chrono::seconds(30);
    request.maxResponseBytes = maxFeedBytes;
    const HTTPClient standard;
    const HTTPClient& client = client_ != nullptr ? *client_ : standard;
    const HTTPResult result = client.perform(request, stop);
    if (!result.ok()) {
        if (result.error().kind == HTTPErrorKind::invalidURL || result.error().kind == HTTPErrorKind::insecureScheme) {
            return {UpdateCheckStatus::invalidFeedURL, {}, {}};
        }
        return {UpdateCheckStatus::unreachable, result.error().message, {}};
    }
    if (!result.response().isSuccess()) {
        return {UpdateCheckStatus::badResponse, std::to_string(result.response().status), {}};
    }
    FeedDocumentRead read = readSignedFeed(result.response().body, publicKey);
    if (read.problem) {
        return {*read.problem == FeedDocumentProblem::signatureInvalid ? UpdateCheckStatus::signatureInvalid
                                                                       : UpdateCheckStatus::invalidFeed,
                {}, {}};
    }
    const auto order = compareVersions(read.item->version, settings.runningVersion);
    if (!order) {
        // The running version itself is not a dotted version: nothing can
        // be offered safely.
        return {UpdateCheckStatus::invalidFeed, {}, {}};
    }
    if (*order == std::strong_ordering::greater) {
        return {UpdateCheckStatus::updateAvailable, {}, std::move(read.item)};
    }
    if (*order == std::strong_ordering::equal) {
        return {UpdateCheckStatus::upToDate, {}, std::move(read.item)};
    }
    return {UpdateCheckStatus::olderVersionRefused, {}, std::move(read.item)};
}

std::string describeUpdateOutcome(const UpdateCheckOutcome& outcome, std::string_view runningVersion)
{
    const std::string announced = outcome.item ? outcome.item->version : std::string();
    switch (outcome.status) {
    case UpdateCheckStatus::noFeedURL: return L::updateCheckNoFeed();
    case UpdateCheckStatus::noPublicKey: return L::updateCheckNoSigningKey();
    case UpdateCheckStatus::invalidPublicKey: return L::updateCheckInvalidSigningKey();
    case UpdateCheckStatus::invalidFeedURL: return L::updateCheckInsecureFeed();
    case UpdateCheckStatus::unreachable: return L::updateCheckUnreachable(outcome.detail);
    case UpdateCheckStatus::badResponse: return L::updateCheckBadStatus(outcome.detail);
    case UpdateCheckStatus::invalidFeed: return L::updateCheckInvalidFeed();
    case UpdateCheckStatus::signatureInvalid:
        return L::updateCheckSignatureInvalid();
    case UpdateCheckStatus::upToDate: return L::updateCheckUpToDate(runningVersion);
    case UpdateCheckStatus::olderVersionRefused:
        return L::updateCheckOlderVersion(announced);
    case UpdateCheckStatus::updateAvailable: return L::updateCheckAvailable(announced);
    }
    return {};
}

std::string updateFeedURL(const AppInfoDictionary& info)
{
    const auto stored = info.text(InfoKeys::updateFeedURL);
    if (!stored) {
        return std::string(emDash);
    }
    return shownAddress(QString::fromStdString(*stored)).toStdString();
}

std::string updateDiagnostics(const AppInfoDictionary& info)
{
    const std::string dash(emDash);
    auto appName = info.text(InfoKeys::displayName);
    if (!appName) {
        appName = info.text(InfoKeys::name);
    }
    const auto publicKey = info.text(InfoKeys::updatePublicKey);
    const bool installer = info.boolean(InfoKeys::installerLauncherService).value_or(false);
    const std::string& path = info.bundlePath;
    std::string out;
    out += "Quorvane Direct update diagnostics\n";
    out += "App name: " + appName.value_or(dash) + "\n";
    out += "Version: " + info.text(InfoKeys::shortVersion).value_or(dash) + "\n";
    out += "Build: " + info.text(InfoKeys::version).value_or(dash) + "\n";
    out += "Bundle ID: " + info.bundleIdentifier.value_or(dash) + "\n";
    out += "Feed URL: " + updateFeedURL(info) + "\n";
    out += std::string("Public ED key: ") + (publicKey && !publicKey->empty() ? "present" : "missing") + "\n";
    out += std::string("Installer launcher service: ") + (installer ? "enabled" : "disabled") + "\n";
    out += "App path: " + path + "\n";
    out += std::string("In /Applications: ") + (path.starts_with("/Applications/") ? "yes" : "no") + "\n";
    out += std::string("App translocation: ") +
           (path.find("/AppTranslocation/") != std::string::npos ? "yes" : "no") + "\n";
    out += std::string(updateFrameworkName) + ": enabled";
    return out;
}

}  // namespace quorvane::app
