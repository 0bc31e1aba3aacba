#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/RegexCapture.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

#include <algorithm>
#include <charconv>

namespace quorvane::AppIssueLocalizedDisplay {
namespace {

using text::firstCapture;
using text::RegexOptions;

constexpr std::string_view frameworkPrefix = "privacy.frameworkManifestMissing.";
constexpr std::string_view apiPrefix = "api.requiredReasonUndeclared.";
constexpr std::string_view iconSizePrefix = "icon.size.missing.";
constexpr std::string_view atsExceptionPrefix = "ats.exception.";
constexpr std::string_view usagePrefix = "usage.";
constexpr std::string_view unknownUsageKey = "NSUnknownUsageDescription";

// Catalog sentences a template stands for only when the issue carries them.
constexpr std::string_view extensionsImpact = "Likely 'Information Needed' at App Review.";
constexpr std::string_view atsWarningImpact = "App Review may flag insecure network configuration.";
constexpr std::string_view extensionsFix =
    "Open the linked Apple documentation, locate the required key or entitlement, and apply the minimal change — add "
    "the missing declaration, remove the offending value, or provide the required string.";
constexpr std::string_view iconGenericFix =
    "Open the App Icon set in your asset catalog and follow Apple's icon guidelines.";

// Patterns over the catalog's English sentences.
constexpr std::string_view frameworkTitlePattern = "^(.+?) has no Privacy Manifest$";
constexpr std::string_view frameworkImpactPattern = "^Upload blocked — (.+?) is on Apple's commonly-used SDK list\\.$";
constexpr std::string_view frameworkWhyPattern = "^(.+?) is bundled in the app but ships no PrivacyInfo\\.xcprivacy\\.$";
constexpr std::string_view frameworkFixPattern = "^Update (.+?) to a version that includes PrivacyInfo\\.xcprivacy, or remove it\\.";
constexpr std::string_view apiTitlePattern = "^(.+?) — Required Reason not declared$";
constexpr std::string_view apiHeuristicTitlePattern = "^(.+?) — Verify API usage$";
constexpr std::string_view apiImpactPattern = "^Binary calls (.+?) \\(required-reason API\\)\\. PrivacyInfo\\.xcprivacy has no";
constexpr std::string_view apiHeuristicImpactPattern = "^A binary symbol may relate to (.+?)\\. Its presence does not";
constexpr std::string_view apiFixPattern = "approved NSPrivacyAccessedAPITypeReasons code for (.+)\\.$";
constexpr std::string_view apiHeuristicFix =
    "Verify the call site and the category it belongs to before adding a reason to PrivacyInfo.xcprivacy.";

enum class UsageKind { missing, empty, placeholder };

struct Context {
    const AppIssue& issue;
    LocalizationBundle bundle = LocalizedString::localizationBundle();

    std::string lookup(std::string_view key, std::string_view english) const
    {
        return bundle.localizedString(key, english);
    }

    std::string fill(std::string_view key, std::string_view englishTemplate,
                     std::initializer_list<FormatArgument> arguments) const
    {
        return formatString(lookup(key, englishTemplate), arguments);
    }

    // The generic step: the id's own key, else the catalog sentence as a key,
    // else the sentence itself. A text found under the id's key that still
    // holds placeholders belongs to a template, not to this issue, and is
    // passed over.
    std::string generic(std::string_view field, std::string_view english) const
    {
        std::string key = "issue." + issue.id + "." + std::string(field);
        std::ranges::replace(key, '/', '_');
        const std::string wording = english.empty() ? std::string() : lookup(english, english);
        std::string found = lookup(key, wording);
        if (found != wording && !formatSignature(found).arguments.empty()) {
            return wording;
        }
        return found;
    }

    bool idStarts(std::string_view prefix) const { return std::string_view(issue.id).starts_with(prefix); }
    std::string suffix(std::string_view prefix) const { return issue.id.substr(prefix.size()); }
};

std::string spaced(std::string value)
{
    std::ranges::replace(value, '_', ' ');
    return value;
}

std::optional<std::string> lineCapture(std::string_view pattern, std::string_view value)
{
    return firstCapture(pattern, value, RegexOptions::anchorsMatchLines);
}

// ---- Permission issues: "usage." + Info.plist key + "." + kind ----

std::optional<UsageKind> usageKind(const Context& c)
{
    if (!c.idStarts(usagePrefix)) {
        return std::nullopt;
    }
    const std::string_view id = c.issue.id;
    if (id.ends_with(".missing")) {
        return UsageKind::missing;
    }
    if (id.ends_with(".empty")) {
        return UsageKind::empty;
    }
    if (id.ends_with(".placeholder")) {
        return UsageKind::placeholder;
    }
    return std::nullopt;
}

// The Info.plist key of a permission issue, from its id.
std::string usageKey(const Context& c)
{
    std::vector<std::string> parts;
    const std::string rest = c.suffix(usagePrefix);
    std::size_t start = 0;
    while (start <= rest.size()) {
        const auto dot = rest.find('.', start);
        const auto end = dot == std::string::npos ? rest.size() : dot;
        if (end > start) {
            parts.push_back(rest.substr(start, end - start));
        }
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    if (parts.size() < 2) {
        return std::string(unknownUsageKey);
    }
    std::string key;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (i != 0) {
            key += '.';
        }
        key += parts[i];
    }
    const auto known = AppIssueCatalog::knownUsageDescriptionKeys();
    if (std::ranges::find(known, std::string_view(key)) != known.end()) {
        return key;
    }
    std::erase(key, '_');
    return key.empty() ? std::string(unknownUsageKey) : key;
}

// The permission's feature name in the interface language, read from the
// English title ("Missing permission reason for Camera" -> "Camera").
std::string usageFeature(const Context& c, UsageKind kind)
{
    std::string_view pattern;
    switch (kind) {
    case UsageKind::missing: pattern = "^Missing permission reason for (.+)$"; break;
    case UsageKind::empty: pattern = "^Empty permission reason for (.+)$"; break;
    case UsageKind::placeholder: pattern = "^Permission reason for (.+?) looks like placeholder text$"; break;
    }
    const std::string name = lineCapture(pattern, c.issue.title).value_or("permission");
    std::string key = "usage.feature." + name;
    std::replace(key.begin() + static_cast<std::ptrdiff_t>(std::string_view("usage.feature.").size()), key.end(), ' ',
                 '_');
    return c.lookup(key, name);
}

// ---- Required-reason API issues: the confirmed and the heuristic forms ----

// The API name of the issue and whether the issue is the heuristic form,
// read from the English title, else the id and the severity.
std::pair<std::string, bool> apiSubject(const Context& c)
{
    if (auto name = lineCapture(apiTitlePattern, c.issue.title)) {
        return {*name, false};
    }
    if (auto name = lineCapture(apiHeuristicTitlePattern, c.issue.title)) {
        return {*name, true};
    }
    return {spaced(c.suffix(apiPrefix)), c.issue.severity == AppIssueSeverity::info};
}

std::string apiTitle(const Context& c)
{
    const auto [name, heuristic] = apiSubject(c);
    return heuristic ? c.fill("issue.tpl.api.requiredReasonHeuristic.title", "%@ — Verify API usage", {name})
                     : c.fill("issue.tpl.api.requiredReasonUndeclared.title", "%@ — Required Reason not declared", {name});
}

std::string apiImpact(const Context& c)
{
    auto name = lineCapture(apiImpactPattern, c.issue.impact);
    bool heuristic = false;
    if (!name) {
        name = lineCapture(apiHeuristicImpactPattern, c.issue.impact);
        heuristic = name.has_value();
    }
    if (!name) {
        std::tie(name, heuristic) = apiSubject(c);
    }
    return heuristic
               ? c.fill("issue.tpl.api.requiredReasonHeuristic.impact",
                        "A binary symbol may relate to %@. Its presence does not establish how the app uses it.", {*name})
               : c.fill("issue.tpl.api.requiredReasonUndeclared.impact",
                        "Binary calls %@ (required-reason API). PrivacyInfo.xcprivacy has no matching "
                        "NSPrivacyAccessedAPITypes entry.",
                        {*name});
}

// ---- The four texts ----

std::optional<std::string> titleTemplate(const Context& c)
{
    const auto& id = c.issue.id;
    for (const std::string_view fixed :
         {"icon.marketing.missing", "icon.marketing.alpha", "icon.tintable.missing", "icon.catalog.missing"}) {
        if (id == fixed) {
            const std::string_view english = id == "icon.marketing.missing" ? "Marketing icon is missing"
                                             : id == "icon.marketing.alpha" ? "Marketing icon contains an alpha channel"
                                             : id == "icon.tintable.missing" ? "Tintable / dark icon variant is missing"
                                                                              : "Asset catalog icons not found";
            return c.lookup("issue." + id + ".title", english);
        }
    }
    if (c.idStarts(iconSizePrefix)) {
        return c.fill("issue.tpl.icon.sizeMissing.title", "Required icon size missing: %@",
                      {spaced(c.suffix(iconSizePrefix))});
    }
    if (c.idStarts(atsExceptionPrefix)) {
        return c.fill("issue.tpl.ats.exception.title", "Insecure ATS exception declared for %@.",
                      {c.suffix(atsExceptionPrefix)});
    }
    if (c.idStarts("extensions.")) {
        return c.lookup("issue.extensions.generic.title", "App Extension configuration needs review");
    }
    if (c.idStarts(frameworkPrefix)) {
        const auto name = lineCapture(frameworkTitlePattern, c.issue.title).value_or(spaced(c.suffix(frameworkPrefix)));
        return c.fill("issue.tpl.privacy.frameworkManifestMissing.title", "%@ has no Privacy Manifest", {name});
    }
    if (c.idStarts(apiPrefix)) {
        return apiTitle(c);
    }
    if (id == "sdk.riskyFrameworksDetected") {
        const auto names = lineCapture("^Tracking / high-risk SDKs: (.+)$", c.issue.title).value_or("");
        return c.fill("issue.tpl.sdk.riskyFrameworksDetected.title", "Tracking / high-risk SDKs: %@", {names});
    }
    if (const auto kind = usageKind(c)) {
        const auto feature = usageFeature(c, *kind);
        switch (*kind) {
        case UsageKind::missing:
            return c.fill("issue.tpl.usage.missing.title", "Missing permission reason for %@", {feature});
        case UsageKind::empty: return c.fill("issue.tpl.usage.empty.title", "Empty permission reason for %@", {feature});
        case UsageKind::placeholder:
            return c.fill("issue.tpl.usage.placeholder.title", "Permission reason for %@ looks like placeholder text",
                          {feature});
        }
    }
    return std::nullopt;
}

std::optional<std::string> impactTemplate(const Context& c)
{
    const auto& issue = c.issue;
    if (c.idStarts("icon.")) {
        return issue.severity == AppIssueSeverity::critical
                   ? c.lookup("issue.icon.impact.rejects", "App Store rejection at App Review.")
                   : c.lookup("issue.icon.impact.reviewFriction", "Likely 'Information Needed' on submission.");
    }
    if (c.idStarts("extensions.") && issue.impact == extensionsImpact) {
        return c.lookup("issue.extensions.generic.impact", extensionsImpact);
    }
    if (c.idStarts(atsExceptionPrefix) && issue.impact == atsWarningImpact) {
        return c.lookup("issue.ats.exception.impact", atsWarningImpact);
    }
    if (c.idStarts(frameworkPrefix)) {
        const auto name =
            lineCapture(frameworkImpactPattern, issue.impact).value_or(spaced(c.suffix(frameworkPrefix)));
        return c.fill("issue.tpl.privacy.frameworkManifestMissing.impact",
                      "Upload blocked — %@ is on Apple's commonly-used SDK list.", {name});
    }
    if (c.idStarts(apiPrefix)) {
        return apiImpact(c);
    }
    if (const auto kind = usageKind(c)) {
        const auto key = usageKey(c);
        switch (*kind) {
        case UsageKind::missing:
            return c.fill("issue.tpl.usage.missing.impact",
                          "Heuristic: a symbol for %1$@ is present in the binary — it may come from a bundled SDK the "
                          "app never calls. If your app code actually triggers %1$@, Apple rejects the upload "
                          "(ITMS-90683) without %2$@; otherwise this is a false positive. Verify before acting.",
                          {usageFeature(c, *kind), key});
        case UsageKind::empty:
            return c.fill("issue.tpl.usage.empty.impact",
                          "%@ exists but is blank. iOS shows no purpose string; App Review flags this.", {key});
        case UsageKind::placeholder:
            return c.fill("issue.tpl.usage.placeholder.impact",
                          "Heuristic: the %@ text reads as generic. App Review may ask for a more specific reason. Not "
                          "an automatic rejection.",
                          {key});
        }
    }
    return std::nullopt;
}

std::optional<std::string> whyTemplate(const Context& c, const std::string& why)
{
    const auto& id = c.issue.id;
    if (id == "privacy.mainManifestMissing") {
        const auto digits = firstCapture(
            "Detected: (\\d+) (?:confirmed Required Reason|required-reason) API category\\(s\\) in app code\\.", why);
        std::int64_t count = 0;
        if (digits && !digits->empty()) {
            const auto* end = digits->data() + digits->size();
            const auto [ptr, error] = std::from_chars(digits->data(), end, count);
            if (error == std::errc() && ptr == end) {
                return c.fill("issue.privacy.mainManifestMissing.why",
                              "Main bundle has no PrivacyInfo.xcprivacy. Detected: %d confirmed Required Reason API "
                              "category(s) in app code.",
                              {count});
            }
        }
    }
    if (id == "size.mainBinaryLarge") {
        if (const auto size = lineCapture("^Main binary size: (.+?)\\. Apple does not reject on main-binary size", why)) {
            return c.fill("issue.size.mainBinaryLarge.why",
                          "Main binary size: %@. Apple does not reject on main-binary size for modern arm64-only iOS "
                          "apps; this is an App Thinning / download-size optimisation signal, not a compliance blocker.",
                          {*size});
        }
    }
    if (id == "size.bundleExceeds4GB") {
        if (const auto size = lineCapture("^App bundle size: (.+?)\\. Apple's hard limit is 4 GB", why)) {
            return c.fill("issue.tpl.size.bundleExceeds4GB.why",
                          "App bundle size: %@. Apple's hard limit is 4 GB for the uncompressed app bundle.", {*size});
        }
    }
    if (id == "size.executableTextExceeds500MB") {
        if (const auto size = lineCapture("^Main executable __TEXT size: (.+?)\\. Apple's current upload limit", why)) {
            return c.fill("issue.tpl.size.executableTextExceeds500MB.why",
                          "Main executable __TEXT size: %@. Apple's current upload limit for iOS/iPadOS apps with iOS "
                          "9.0+ deployment targets is 500 MB for the total of all __TEXT sections in the binary.",
                          {*size});
        }
    }
    if (c.idStarts(atsExceptionPrefix)) {
        return c.fill("issue.tpl.ats.exception.why",
                      "Insecure ATS exception declared for %@. Reviewers will ask why HTTPS is not used.",
                      {c.suffix(atsExceptionPrefix)});
    }
    if (c.idStarts("i18n.missingLproj.")) {
        return c.fill("issue.tpl.i18n.missingLproj.why",
                      "CFBundleLocalizations declares \"%@\" but no matching .lproj folder ships in the app. Reviewers "
                      "in that locale will see English instead and may flag a metadata mismatch.",
                      {c.suffix("i18n.missingLproj.")});
    }
    if (c.idStarts("bgmodes.unused.")) {
        return c.fill("issue.tpl.bgmodes.unused.why",
                      "UIBackgroundModes declares \"%@\" but no matching API usage was detected. App Review rejects "
                      "unused background capabilities.",
                      {c.suffix("bgmodes.unused.")});
    }
    if (id == "network.detectedDomains") {
        if (const auto colon = why.find(": "); colon != std::string::npos) {
            // The message ends with its own full stop; the sentence adds one.
            auto domains = text::trimmedWhitespaceAndNewlines(std::string_view(why).substr(colon + 2));
            if (domains.ends_with('.')) {
                domains.pop_back();
            }
            return c.fill("issue.network.detectedDomains.why", "Detected potential API/network domains: %@.", {domains});
        }
    }
    if (id == "network.insecureHttpHosts") {
        if (const auto hosts = firstCapture("HTTP endpoints detected \\(non-HTTPS\\): (.+)\\. Ensure ATS", why)) {
            return c.fill("issue.network.insecureHttpHosts.why",
                          "HTTP endpoints detected (non-HTTPS): %@. Ensure ATS exceptions are strictly justified.",
                          {*hosts});
        }
    }
    if (id == "siwa.required") {
        if (const auto providers =
                firstCapture("Third-party social login detected \\((.+?)\\) without Sign in with Apple", why)) {
            return c.fill("issue.tpl.siwa.required.why",
                          "Third-party social login detected (%@) without Sign in with Apple. App Review will ask "
                          "under Guideline 4.8 — add Sign in with Apple as an equivalent option, or document an "
                          "exemption (education, enterprise, first-party-only login).",
                          {*providers});
        }
    }
    if (id == "minos.tooOld") {
        if (const auto version = firstCapture("MinimumOSVersion is ([^.]+)\\.", why)) {
            return c.fill("issue.tpl.minos.tooOld.why",
                          "MinimumOSVersion is %@. This is advisory by itself; App Store Connect's current hard upload "
                          "gate is the required Xcode/SDK version.",
                          {*version});
        }
    }
    if (id == "capabilities.unknownRequirements") {
        if (const auto values = firstCapture("unrecognised value\\(s\\): (.+)\\. These restrict", why)) {
            return c.fill("issue.tpl.capabilities.unknown.why",
                          "UIRequiredDeviceCapabilities contains unrecognised value(s): %@. These restrict who can "
                          "download your app without providing any enforcement. Verify against Apple's capability list.",
                          {*values});
        }
    }
    if (id == "i18n.undeclared") {
        if (const auto folders = firstCapture("absent from CFBundleLocalizations: (.+)\\. They won", why)) {
            return c.fill("issue.tpl.i18n.undeclared.why",
                          "These .lproj folders ship in the bundle but are absent from CFBundleLocalizations: %@. They "
                          "won't appear on the App Store listing.",
                          {*folders});
        }
    }
    if (c.idStarts(iconSizePrefix)) {
        return c.fill("issue.tpl.icon.sizeMissing.why", "Required icon size missing: %@.",
                      {spaced(c.suffix(iconSizePrefix))});
    }
    if (id == "icon.marketing.missing") {
        return c.lookup("issue.icon.marketing.missing.why",
                        "Marketing icon (1024×1024) not found. Required by App Store Connect since 2018.");
    }
    if (id == "icon.marketing.alpha") {
        return c.lookup("issue.icon.marketing.alpha.why", "Marketing icon (1024×1024) contains an alpha channel. App "
                                                          "Store Connect will reject the build at upload.");
    }
    if (id == "icon.tintable.missing") {
        return c.lookup("issue.icon.tintable.missing.why", "No tintable / single-color icon variant found. Recommended "
                                                           "for current Liquid Glass icon appearances.");
    }
    if (id == "icon.catalog.missing") {
        return c.lookup("issue.icon.catalog.missing.why", "No `Assets.car` and no loose icon PNGs found. App will "
                                                          "appear with a generic placeholder icon.");
    }
    if (c.idStarts(frameworkPrefix)) {
        const auto name = lineCapture(frameworkWhyPattern, why).value_or(spaced(c.suffix(frameworkPrefix)));
        return c.fill("issue.tpl.privacy.frameworkManifestMissing.why",
                      "%@ is bundled in the app but ships no PrivacyInfo.xcprivacy.", {name});
    }
    if (id == "sdk.riskyFrameworksDetected") {
        if (const auto names = lineCapture(
                "^Detected SDKs commonly used for tracking, attribution, or analytics: (.+)\\.$", why)) {
            return c.fill("issue.tpl.sdk.riskyFrameworksDetected.why",
                          "Detected SDKs commonly used for tracking, attribution, or analytics: %@.", {*names});
        }
    }
    if (id == "presubmit.appStoreConnectChecklist") {
        // The numbered checklist lines were localized when the issue was built.
        if (const auto gap = why.find("\n\n"); gap != std::string::npos) {
            return c.fill("issue.tpl.presubmit.appStoreConnectChecklist.why",
                          "Quorvane analyses the build artifact and is deliberately honest that it cannot see your "
                          "App Store Connect metadata. The items below are the gates that live there:\n\n%@",
                          {why.substr(gap + 2)});
        }
    }
    if (const auto kind = usageKind(c)) {
        switch (*kind) {
        case UsageKind::missing:
            return c.fill("issue.tpl.usage.missing.why", "Your app code triggers %1$@ but Info.plist has no %2$@.",
                          {usageFeature(c, *kind), usageKey(c)});
        case UsageKind::empty:
            return c.fill("issue.tpl.usage.empty.why", "%@ is set but contains no value.", {usageKey(c)});
        case UsageKind::placeholder:
            return c.lookup("issue.tpl.usage.placeholder.why",
                            "App Review expects a specific reason; the current value reads as test or placeholder "
                            "copy.");
        }
    }
    return std::nullopt;
}

std::optional<std::string> fixTemplate(const Context& c)
{
    const auto& issue = c.issue;
    const auto& id = issue.id;
    if (c.idStarts("icon.")) {
        if (id == "icon.marketing.alpha") {
            return c.lookup("issue.icon.marketing.alpha.fix",
                            "Re-export the 1024×1024 marketing icon as a flat RGB PNG (no transparency). App Review "
                            "rejects icons with an alpha channel.");
        }
        if (id == "icon.marketing.missing") {
            return c.lookup("issue.icon.marketing.missing.fix",
                            "Add a 1024×1024 marketing icon to your asset catalog (App Icon → 1024×1024).");
        }
        if (c.idStarts(iconSizePrefix)) {
            return c.lookup("issue.tpl.icon.sizeMissing.fix",
                            "Add the missing icon size to your asset catalog’s App Icon set.");
        }
        if (id == "icon.tintable.missing") {
            return c.lookup("issue.icon.tintable.missing.fix",
                            "Add a tintable / single-color icon variant for current Liquid Glass icon appearances.");
        }
        if (id == "icon.catalog.missing") {
            return c.lookup("issue.icon.catalog.missing.fix",
                            "Add an App Icon set to your asset catalog and include the required sizes.");
        }
        if (issue.fix == iconGenericFix) {
            return c.lookup("issue.icon.generic.fix", iconGenericFix);
        }
        return std::nullopt;
    }
    if (c.idStarts("extensions.") && issue.fix == extensionsFix) {
        return c.lookup("issue.extensions.generic.fix", extensionsFix);
    }
    if (c.idStarts(atsExceptionPrefix)) {
        return c.fill("issue.tpl.ats.exception.fix",
                      "In Info.plist → NSAppTransportSecurity → NSExceptionDomains → %@, remove "
                      "NSExceptionAllowsInsecureHTTPLoads or raise NSExceptionMinimumTLSVersion to TLS 1.2+. Prefer "
                      "HTTPS for all app endpoints.",
                      {c.suffix(atsExceptionPrefix)});
    }
    if (c.idStarts(frameworkPrefix)) {
        const auto name = lineCapture(frameworkFixPattern, issue.fix).value_or(spaced(c.suffix(frameworkPrefix)));
        return c.fill("issue.tpl.privacy.frameworkManifestMissing.fix",
                      "Update %@ to a version that includes PrivacyInfo.xcprivacy, or remove it. If you own the SDK, "
                      "add a manifest declaring its tracking and required-reason APIs.",
                      {name});
    }
    if (c.idStarts(apiPrefix) && issue.fix != apiHeuristicFix) {
        const auto name = lineCapture(apiFixPattern, issue.fix).value_or(apiSubject(c).first);
        return c.fill("issue.tpl.api.requiredReasonUndeclared.fix",
                      "In PrivacyInfo.xcprivacy → NSPrivacyAccessedAPITypes, add a dict with the correct "
                      "NSPrivacyAccessedAPIType category and approved NSPrivacyAccessedAPITypeReasons code for %@.",
                      {name});
    }
    if (const auto kind = usageKind(c)) {
        const auto key = usageKey(c);
        switch (*kind) {
        case UsageKind::missing:
            return c.fill("issue.tpl.usage.missing.fix",
                          "Add %@ to Info.plist with a clear, user-friendly sentence explaining why your app needs this "
                          "permission.",
                          {key});
        case UsageKind::empty:
            return c.fill("issue.tpl.usage.empty.fix",
                          "Provide a concrete, user-facing reason inside %@ (no placeholder text).", {key});
        case UsageKind::placeholder:
            return c.fill("issue.tpl.usage.placeholder.fix",
                          "Replace %@ with a concrete, user-facing sentence describing why your app needs this "
                          "permission.",
                          {key});
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> templatedTitle(const AppIssue& issue) { return titleTemplate(Context{issue}); }

std::string localizedTitle(const AppIssue& issue)
{
    const Context c{issue};
    if (auto title = titleTemplate(c)) {
        return *title;
    }
    return c.generic("title", issue.title);
}

std::string localizedImpact(const AppIssue& issue)
{
    const Context c{issue};
    if (auto impact = impactTemplate(c)) {
        return *impact;
    }
    return c.generic("impact", issue.impact);
}

std::optional<std::string> localizedWhy(const AppIssue& issue)
{
    if (!issue.why) {
        return std::nullopt;
    }
    const Context c{issue};
    if (auto why = whyTemplate(c, *issue.why)) {
        return why;
    }
    if (c.idStarts(usagePrefix)) {
        return issue.why;  // a permission issue of no known kind keeps its own sentence
    }
    return c.generic("why", *issue.why);
}

std::string localizedFix(const AppIssue& issue)
{
    const Context c{issue};
    if (auto fix = fixTemplate(c)) {
        return *fix;
    }
    return c.generic("fix", issue.fix);
}

}  // namespace quorvane::AppIssueLocalizedDisplay
