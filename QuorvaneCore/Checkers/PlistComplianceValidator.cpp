/*
 * Checks an app's Info.plist, together with its framework names, entitlements and linked
 * libraries, against App Store rules and returns flags plus a list of findings. The path overload
 * of validate loads the file and hands it to the overload that does the checks. That one runs a
 * fixed series of steps which write into one shared result, so the order of the calls is the order
 * of the report. A plist that cannot be read is checked as an empty dictionary, and a finding with
 * the reason is put in front.
 */
#include "QuorvaneCore/Checkers/PlistComplianceValidator.hpp"

#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <charconv>

namespace quorvane {

namespace {

// Only paths are kept here; finding() passes them through checkers::docURL to get the full link.
constexpr std::string_view atsDoc = "/documentation/bundleresources/information_property_list/nsapptransportsecurity";
constexpr std::string_view upcomingRequirementsDoc = "/news/upcoming-requirements/";

// Shared by the steps below so that the findings are built alike: a category, a stable id, a
// message key with its arguments and a documentation link.
ReadinessFinding finding(std::string category, ReadinessSeverity severity, std::string id, IssueText message,
                         std::string_view docPath)
{
    return ReadinessFinding::keyed(std::move(category), severity, std::move(id), std::move(message),
                                   checkers::docURL(docPath));
}

// A plain substring test after lowercasing both sides, so a short needle also hits inside longer
// words. An empty needle matches any text.
bool containsIgnoringCase(std::string_view text, std::string_view needle)
{
    return text::lowercased(text).find(text::lowercased(needle)) != std::string::npos;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

using text::joined;

// A whole text as a decimal integer with an optional sign.
std::optional<std::int64_t> parseInteger(std::string_view text)
{
    // std::from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text == "-") return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error code catches text without digits and values beyond 64 bits,
    // and the end pointer catches trailing characters such as in "13b".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool supportsIPadFamily(const PropertyList& info)
{
    // The key is accepted as a list or as a single integer. In this key the value 2 stands for
    // iPad, so [1, 2] and 2 both count and [1] does not.
    const PropertyList* family = info.get("UIDeviceFamily");
    if (family == nullptr) return false;
    if (auto list = family->asIntegerArray()) return std::find(list->begin(), list->end(), 2) != list->end();
    if (auto single = family->asInteger()) return *single == 2;
    return false;
}

}  // namespace

// Orders two texts with runs of digits compared by value and other bytes compared one by one,
// returning -1, 0 or 1. "TLSv1.10" comes after "TLSv1.2" because 10 is greater than 2, where a
// plain text comparison would say the opposite.
int PlistComplianceValidator::numericCompare(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Numbers are compared only where both texts have a digit; a digit against another
        // character falls through to the byte comparison below.
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            std::string_view da = a.substr(i, ei - i), db = b.substr(j, ej - j);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number, and runs of equal
            // length compare correctly as text. Nothing is converted to an integer, so long runs
            // cannot overflow. "02" and "2" count as equal.
            if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
            if (int c = da.compare(db); c != 0) return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        // The cast keeps bytes above 127 after ASCII whether or not char is signed on the
        // platform.
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is used up without a difference, so the longer one is greater: "1.2.0" comes after
    // "1.2".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::optional<PropertyList> PlistComplianceValidator::loadInfoPlist(const std::filesystem::path& appPath,
                                                                   const BundleModel* model)
{
    // Yields nothing when the file cannot be read as a dictionary under the bundle's rules. No
    // reason comes with it, which is why unreadableInfoPlistFinding reads again.
    return bundle::readDictionary(model, appPath, appPath / "Info.plist");
}

bool PlistComplianceValidator::isIPhoneFamilyApp(const PropertyList& info)
{
    // The mere presence of the key is enough, whatever its value. Without it, a supported platform
    // whose name contains "iphone" in any case decides. The result gates the scene and launch
    // screen findings.
    if (info.contains("UIDeviceFamily")) return true;
    if (auto platforms = info.stringArrayFor("CFBundleSupportedPlatforms")) {
        for (const auto& platform : *platforms) {
            if (containsIgnoringCase(platform, "iphone")) return true;
        }
    }
    return false;
}

bool PlistComplianceValidator::isAppStoreUploadPlatform(const PropertyList& info)
{
    // The platform fields are gathered into one lowercased text and searched once. The spaces
    // between them keep a word from arising across the border of two values.
    std::string text = text::lowercased(info.stringFor("DTPlatformName").value_or(""));
    text += ' ';
    text += text::lowercased(info.stringFor("DTSDKName").value_or(""));
    if (auto platforms = info.stringArrayFor("CFBundleSupportedPlatforms")) {
        for (const auto& platform : *platforms) {
            text += ' ';
            text += text::lowercased(platform);
        }
    }
    for (std::string_view word : {"iphoneos", "appletvos", "tvos", "watchos", "xros", "visionos"}) {
        if (text.find(word) != std::string::npos) return true;
    }
    // When no platform word is found, a declared device family still counts, so a plist without
    // the build fields is not passed over.
    return info.contains("UIDeviceFamily");
}

// Takes the value as an integer or as a string, of which only the leading digits are used. A
// missing value, another type or fewer than two characters of number gives nothing, and then the
// caller reports nothing.
std::optional<std::int64_t> PlistComplianceValidator::xcodeMajorVersion(const PropertyList* value)
{
    if (value == nullptr) return std::nullopt;
    std::string digits;
    if (auto number = value->asInteger()) {
        digits = std::to_string(*number);
    } else if (const std::string* text = value->stringValue()) {
        std::size_t n = 0;
        while (n < text->size() && isDigit((*text)[n])) ++n;
        digits = text->substr(0, n);
    } else {
        return std::nullopt;
    }
    if (digits.size() < 2) return std::nullopt;
    auto parsed = parseInteger(digits);
    if (!parsed) return std::nullopt;
    std::int64_t v = *parsed;
    // The last two digits of a four-digit value are minor parts, so 1640 gives 16. A three-digit
    // value drops one digit, so 164 gives 16 as well, and a two-digit value is taken as it is.
    if (v >= 1000) return v / 100;
    if (v >= 100) return v / 10;
    return v;
}

std::optional<std::int64_t> PlistComplianceValidator::sdkMajorVersion(std::string_view sdkName)
{
    // The first run of digits is the major version: "iphoneos18.2" gives 18. A name without
    // digits, or with a run too large for 64 bits, gives nothing.
    std::size_t start = 0;
    while (start < sdkName.size() && !isDigit(sdkName[start])) ++start;
    if (start == sdkName.size()) return std::nullopt;
    std::size_t end = start;
    while (end < sdkName.size() && isDigit(sdkName[end])) ++end;
    return parseInteger(sdkName.substr(start, end - start));
}

std::vector<ReadinessFinding> PlistComplianceValidator::toolchainFindings(const PropertyList& info)
{
    std::vector<ReadinessFinding> findings;
    // Bundles for other platforms get no toolchain findings at all, so the minimums below apply
    // only where isAppStoreUploadPlatform agrees.
    if (!isAppStoreUploadPlatform(info)) return findings;
    // The two tests are independent, so an old build can get both findings. A version that is
    // absent or cannot be parsed is not reported as too old.
    if (auto xcode = xcodeMajorVersion(info.get("DTXcode")); xcode && *xcode < minimumXcodeMajor) {
        findings.push_back(finding("toolchain", ReadinessSeverity::error, "toolchain.xcodeTooOld",
                                   IssueText(std::string(FindingTextKey::xcodeTooOld), {*xcode}),
                                   upcomingRequirementsDoc));
    }
    if (auto sdkName = info.stringFor("DTSDKName")) {
        if (auto sdk = sdkMajorVersion(*sdkName); sdk && *sdk < minimumSDKMajor) {
            findings.push_back(finding("toolchain", ReadinessSeverity::error, "toolchain.sdkTooOld",
                                       IssueText(std::string(FindingTextKey::sdkTooOld), {*sdkName}),
                                       upcomingRequirementsDoc));
        }
    }
    return findings;
}

PlistComplianceResult PlistComplianceValidator::validate(const std::filesystem::path& appPath,
                                                         const std::vector<std::string>& frameworkNames,
                                                         const std::vector<std::string>& entitlements,
                                                         bool usesEncryption,
                                                         const std::vector<std::string>& linkedLibraries,
                                                         const BundleModel* model)
{
    const auto info = loadInfoPlist(appPath, model);
    // The checks run even without a plist, because those on frameworks, entitlements and
    // encryption can still find something. With no device family or platform known, the scene and
    // launch screen findings stay out.
    auto result = validate(info, frameworkNames, entitlements, usesEncryption, linkedLibraries);
    if (!info) {
        // Put at the front because it explains why the values after it are missing.
        result.findings.insert(result.findings.begin(), unreadableInfoPlistFinding(appPath));
    }
    return result;
}

// Maps each failure to its own message key. Where a limit was exceeded, the limit goes along as an
// argument, taken from the constants that the reading uses, so text and check cannot drift apart.
IssueText PlistComplianceValidator::unreadableReason(PropertyList::Failure failure)
{
    using Failure = PropertyList::Failure;
    switch (failure) {
    case Failure::missing:
        return IssueText("finding.infoPlist.reason.missing");
    case Failure::notRegularFile:
        return IssueText("finding.infoPlist.reason.notRegularFile");
    case Failure::unreadable:
        return IssueText("finding.infoPlist.reason.unreadable");
    case Failure::tooLarge:
        return IssueText("finding.infoPlist.reason.tooLarge",
                         {IssueTextArgument::byteCount(static_cast<std::int64_t>(bundle::kMaxPropertyListBytes))});
    case Failure::empty:
        return IssueText("finding.infoPlist.reason.empty");
    case Failure::malformed:
        return IssueText("finding.infoPlist.reason.malformed");
    case Failure::tooDeep:
        return IssueText("finding.infoPlist.reason.tooDeep", {PropertyList::kMaxDepth});
    case Failure::tooManyObjects:
        return IssueText("finding.infoPlist.reason.tooManyObjects", {bundle::kMaxPropertyListObjects});
    case Failure::tooManyValueBytes:
        return IssueText("finding.infoPlist.reason.tooManyValueBytes",
                         {IssueTextArgument::byteCount(static_cast<std::int64_t>(bundle::kMaxPropertyListBytes))});
    case Failure::notDictionary:
        return IssueText("finding.infoPlist.reason.notDictionary");
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new failure is added without a case.
    return IssueText("finding.infoPlist.reason.unreadable");
}

ReadinessFinding PlistComplianceValidator::unreadableInfoPlistFinding(const std::filesystem::path& appPath)
{
    // Read again only to learn why: the bundle reader keeps no reason. A
    // file this read takes (one the bundle's rules refuse, as a link that
    // leads out of it) is simply unreadable.
    auto why = PropertyList::Failure::unreadable;
    // Uses the same byte and object limits as the reason texts quote. The starting value of why
    // stands if the read fails without setting it.
    if (PropertyList::readDictionaryFile(appPath / "Info.plist", bundle::kMaxPropertyListBytes,
                                         bundle::kMaxPropertyListObjects, &why)) {
        // The read succeeded, so it left no failure of its own to report; the finding then carries
        // the notRegularFile reason.
        why = PropertyList::Failure::notRegularFile;
    }
    return finding("infoplist", ReadinessSeverity::error, "infoplist.unreadable",
                   IssueText("finding.infoPlist.unreadable", {IssueTextArgument::nested(unreadableReason(why))}),
                   "/documentation/bundleresources/information-property-list");
}

namespace {

// The steps of the validation, in the order their findings are reported.

// App Transport Security.
void checkTransportSecurity(const PropertyList& info, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    const PropertyList* ats = info.get("NSAppTransportSecurity");
    if (ats != nullptr && ats->isDictionary()) {
        // An absent key counts as false. The flag and the exception domains are judged separately,
        // so one plist can give findings for both.
        result.allowsArbitraryLoads = ats->booleanFor("NSAllowsArbitraryLoads").value_or(false);
        const PropertyList* domains = ats->get("NSExceptionDomains");
        if (domains != nullptr && domains->isDictionary()) {
            for (const auto& [domain, settings] : domains->entries()) {
                if (!settings.isDictionary()) continue;
                // booleanFor returns an optional, and comparing it with true makes an absent value
                // count as not insecure.
                bool insecure = settings.booleanFor("NSExceptionAllowsInsecureHTTPLoads") == true;
                if (!insecure) {
                    // The TLS version matters only if insecure loads are not already allowed, so a
                    // domain is listed once. "TLSv1.0" is below "TLSv1.2" since 0 is less than 2
                    // in the last number; "TLSv1.2" and "TLSv1.3" pass. Without the key the domain
                    // is not listed.
                    if (auto tls = settings.stringFor("NSExceptionMinimumTLSVersion"))
                        insecure = PlistComplianceValidator::numericCompare(*tls, "TLSv1.2") < 0;
                }
                if (insecure) result.insecureExceptionDomains.push_back(domain);
            }
        }
    }
    // Must come before the findings are made: the order decides which domains fall within the
    // limit, and sorting keeps that choice the same from scan to scan.
    std::sort(result.insecureExceptionDomains.begin(), result.insecureExceptionDomains.end());
    if (result.allowsArbitraryLoads) {
        findings.push_back(finding("ats", ReadinessSeverity::warning, "ats.allowArbitraryLoads",
                                   IssueText(std::string(FindingTextKey::arbitraryLoads)),
                                   atsDoc));
    }
    const auto& domains = result.insecureExceptionDomains;
    // The limit applies to the findings only; the result keeps the full list of domains. The
    // domain is part of the id, which gives every such finding its own.
    for (std::size_t i = 0; i < domains.size() && i < checkers::kMaxFindingsPerKey; ++i) {
        findings.push_back(finding("ats", ReadinessSeverity::warning, "ats.exception." + domains[i],
                                   IssueText(std::string(FindingTextKey::atsException), {domains[i]}),
                                   atsDoc));
    }
    // "ats.exceptionMore": no domain follows the "ats.exception." of the others.
    if (auto more = checkers::moreValuesFinding(domains, "NSExceptionDomains", "ats", ReadinessSeverity::warning,
                                                "ats.exception", atsDoc)) {
        findings.push_back(std::move(*more));
    }
}

// Export compliance.
void checkExportCompliance(const PropertyList& info, bool usesEncryption, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    result.usesNonExemptEncryptionDeclared = info.booleanFor("ITSAppUsesNonExemptEncryption");
    // This tests whether the optional holds a value, not what the value is. A declared false is a
    // declaration too and gives no finding; only a missing one does, and only if encryption is
    // used.
    if (usesEncryption && !result.usesNonExemptEncryptionDeclared) {
        findings.push_back(finding("export", ReadinessSeverity::error, "export.missingDeclaration",
                                   IssueText(std::string(FindingTextKey::exportDeclarationMissing)),
                                   "/documentation/security/complying_with_encryption_export_regulations"));
    }
}

// App Tracking Transparency: an embedded framework of that name, or a
// link of the main executable to the system framework.
void checkTrackingTransparency(const PropertyList& info, const std::vector<std::string>& frameworkNames,
                               const std::vector<std::string>& linkedLibraries, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    result.attFrameworkLinked =
        std::any_of(frameworkNames.begin(), frameworkNames.end(),
                    [](const std::string& name) {
                        // Embedded names match by substring in any case, while the linked
                        // libraries below must hold the exact folder name between slashes, as in
                        // "/System/Library/Frameworks/AppTrackingTransparency.framework/AppTrackingTransparency".
                        return containsIgnoringCase(name, PlistComplianceValidator::trackingFrameworkName);
                    }) ||
        std::any_of(linkedLibraries.begin(), linkedLibraries.end(), [](const std::string& installName) {
            return installName.find("/AppTrackingTransparency.framework/") != std::string::npos;
        });
    result.trackingUsageDescriptionPresent = info.contains("NSUserTrackingUsageDescription");
    // The two mismatches exclude each other and differ in weight: a text without the framework is
    // only a hint, while the framework without its text is an error. If both or neither are there,
    // nothing is reported.
    if (result.trackingUsageDescriptionPresent && !result.attFrameworkLinked) {
        findings.push_back(finding("att", ReadinessSeverity::info, "att.descriptionWithoutFramework",
                                   IssueText(std::string(FindingTextKey::trackingTextWithoutFramework)),
                                   "/documentation/apptrackingtransparency"));
    } else if (result.attFrameworkLinked && !result.trackingUsageDescriptionPresent) {
        findings.push_back(finding(
            "att", ReadinessSeverity::error, "att.missingUsageDescription",
            IssueText(std::string(FindingTextKey::trackingTextMissing)),
            "/documentation/apptrackingtransparency"));
    }
}

// Social login and Sign in with Apple.
void checkSocialLogin(const std::vector<std::string>& frameworkNames, const std::vector<std::string>& entitlements,
                      PlistComplianceResult& result)
{
    auto& findings = result.findings;
    // The table pairs a search token with a display name. The providers come out in table order,
    // not in the order of the frameworks.
    for (const auto& provider : PlistComplianceValidator::loginProviders) {
        const std::string_view token = provider.first;
        const std::string_view displayName = provider.second;
        bool detected = std::any_of(frameworkNames.begin(), frameworkNames.end(),
                                    [&](const std::string& name) { return containsIgnoringCase(name, token); });
        auto& providers = result.detectedThirdPartyLoginProviders;
        // Several tokens may lead to the same display name, so a name already listed is not added
        // again.
        if (detected && std::find(providers.begin(), providers.end(), displayName) == providers.end())
            providers.emplace_back(displayName);
    }
    result.usesThirdPartyLogin = !result.detectedThirdPartyLoginProviders.empty();
    result.signInWithAppleEntitlementPresent =
        std::any_of(entitlements.begin(), entitlements.end(),
                    [](const std::string& key) { return containsIgnoringCase(key, "applesignin"); });
    // One warning covers the detected providers together, with their names joined in the message.
    // An entitlement whose key contains "applesignin", such as "com.apple.developer.applesignin",
    // prevents it.
    if (!result.signInWithAppleEntitlementPresent && result.usesThirdPartyLogin) {
        findings.push_back(finding(
            "siwa", ReadinessSeverity::warning, "siwa.required",
            IssueText(std::string(FindingTextKey::signInWithAppleRequired),
                      {joined(result.detectedThirdPartyLoginProviders, ", ")}),
            "/app-store/review/guidelines/#sign-in-with-apple"));
    }
}

// Scenes.
void checkScenes(const PropertyList& info, bool iPhoneFamily, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    const PropertyList* scenes = info.get("UIApplicationSceneManifest");
    // A value of another type does not count as a manifest. The flag is set for every app, but the
    // hint is given only to the iPhone family.
    result.sceneManifestPresent = scenes != nullptr && scenes->isDictionary();
        if (!result.sceneManifestPresent && iPhoneFamily) {
        findings.push_back(finding("scenes", ReadinessSeverity::info, "scenes.missing",
                                   IssueText(std::string(FindingTextKey::sceneManifestMissing)),
                                   "/documentation/uikit/app_and_environment/scenes"));
    }
}

// iPad.
void checkIPad(const PropertyList& info, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    result.supportsIPad = supportsIPadFamily(info);
    auto orientations = info.stringArrayFor("UISupportedInterfaceOrientations~ipad");
    // Only the key with the "~ipad" suffix is looked at, and an empty list counts as not declared.
    // The flag is set for apps without iPad support too; the warning needs both conditions.
    result.iPadOrientationsDeclared = orientations && !orientations->empty();
    if (result.supportsIPad && !result.iPadOrientationsDeclared) {
        findings.push_back(finding("ipad", ReadinessSeverity::warning, "ipad.orientations",
                                   IssueText(std::string(FindingTextKey::iPadOrientationsMissing)),
                                   "/documentation/bundleresources/information_property_list/"
                                   "uisupportedinterfaceorientations"));
    }
}

// Minimum OS.
void checkMinimumOS(const PropertyList& info, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    result.minimumOSVersion = info.stringFor("MinimumOSVersion");
    if (result.minimumOSVersion) {
        std::string_view version = *result.minimumOSVersion;
        std::optional<std::int64_t> major;
        std::size_t position = 0;
        // Looks for the first component that is not empty, so ".13.0" is read as 13. The bound is
        // <= so that an empty text still passes through once and ends at the test for a missing
        // dot.
        while (position <= version.size()) {
            std::size_t dot = version.find('.', position);
            std::string_view component =
                version.substr(position, dot == std::string_view::npos ? std::string_view::npos : dot - position);
            if (!component.empty()) {
                // The search stops here even if the component is not a number. major then stays
                // empty, so "abc.12" gives no warning.
                major = parseInteger(component);
                break;
            }
            if (dot == std::string_view::npos) break;
            position = dot + 1;
        }
        // The limit is inclusive: "13.7" gives 13 and is warned about, "14.0" is not. The message
        // shows the full version text.
        if (major && *major <= 13) {
            findings.push_back(finding(
                "minos", ReadinessSeverity::warning, "minos.belowAppleMinimum",
                IssueText(std::string(FindingTextKey::minimumOSTooOld), {*result.minimumOSVersion}),
                upcomingRequirementsDoc));
        }
    }
}

// Launch screen.
void checkLaunchScreen(const PropertyList& info, bool iPhoneFamily, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    const PropertyList* launchScreen = info.get("UILaunchScreen");
    const PropertyList* storyboard = info.get("UILaunchStoryboardName");
    // Either form is enough, and only its type is tested: an empty UILaunchScreen dictionary
    // counts as declared, while a storyboard name that is not a string does not.
    bool launchDeclared =
        (launchScreen != nullptr && launchScreen->isDictionary()) || (storyboard != nullptr && storyboard->isString());
    if (!launchDeclared && iPhoneFamily) {
        findings.push_back(finding("launch", ReadinessSeverity::warning, "launch.screenMissing",
                                   IssueText(std::string(FindingTextKey::launchScreenMissing)),
                                   "/documentation/bundleresources/information_property_list/uilaunchscreen"));
    }
}

// Device capabilities (list form only).
void checkDeviceCapabilities(const PropertyList& info, PlistComplianceResult& result)
{
    auto& findings = result.findings;
    // The dictionary form of this key gives no string list, so it passes without a finding.
    if (auto capabilities = info.stringArrayFor("UIRequiredDeviceCapabilities")) {
        std::vector<std::string> unknown;
        for (const auto& capability : *capabilities) {
            std::string lower = text::lowercased(capability);
            const auto& known = PlistComplianceValidator::knownDeviceCapabilities;
            // The lookup uses the lowercased name, so the entries of knownDeviceCapabilities must
            // be in lower case to be found. The report keeps the spelling of the plist.
            if (std::find(known.begin(), known.end(), lower) == known.end())
                unknown.push_back(capability);
        }
        if (!unknown.empty()) {
            // The unknown names share one finding, unlike the exception domains, which get one
            // each.
            findings.push_back(finding("capabilities", ReadinessSeverity::info, "capabilities.unknownRequirements",
                                       IssueText(std::string(FindingTextKey::unknownCapabilities),
                                                 {checkers::listedValues(unknown)}),
                                       "/documentation/bundleresources/information_property_list/"
                                       "uirequireddevicecapabilities"));
        }
    }
}

}  // namespace

PlistComplianceResult PlistComplianceValidator::validate(const std::optional<PropertyList>& infoPlist,
                                                         const std::vector<std::string>& frameworkNames,
                                                         const std::vector<std::string>& entitlements,
                                                         bool usesEncryption,
                                                         const std::vector<std::string>& linkedLibraries)
{
    // Anything but a dictionary is replaced by an empty one, so the steps can query keys without
    // testing for a missing plist.
    const PropertyList info = infoPlist && infoPlist->isDictionary() ? *infoPlist : PropertyList::dictionary();
    // Worked out once, since both the scene step and the launch screen step depend on it.
    const bool iPhoneFamily = isIPhoneFamilyApp(info);
    PlistComplianceResult result;
    checkTransportSecurity(info, result);
    checkExportCompliance(info, usesEncryption, result);
    checkTrackingTransparency(info, frameworkNames, linkedLibraries, result);
    checkSocialLogin(frameworkNames, entitlements, result);
    checkScenes(info, iPhoneFamily, result);
    checkIPad(info, result);
    // toolchainFindings returns its own list instead of writing into the result, so its findings
    // are appended here, between those for iPad and minimum OS. Moving a call in this series
    // changes the order of the report.
    auto toolchain = toolchainFindings(info);
    result.findings.insert(result.findings.end(), toolchain.begin(), toolchain.end());
    checkMinimumOS(info, result);
    checkLaunchScreen(info, iPhoneFamily, result);
    checkDeviceCapabilities(info, result);
    return result;
}

}  // namespace quorvane
