/*
 * Turns one scan result and the app's optional facts into values that cards can show without
 * further decisions: filtered checklist lines, a sorted inventory, icon and status names, and
 * labelled inspector rows. The functions keep no state of their own, but many look up texts in the
 * current interface language, so they have to be called again when it changes. Facts that are
 * absent mostly leave out their row or section instead of showing a blank one. The inputs are
 * never modified; sorting works on a copy.
 */
#include "Quorvane/Issues/PrivacySectionValues.hpp"

#include "QuorvaneCore/Assistance/PrivacyManifestGenerator.hpp"
#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace quorvane::issues {

namespace {

// Keeps the checklist's order and its duplicates. A line is added once even if several prefixes
// fit, and a prefix counts only at the very start, with exact letter case.
std::vector<std::string> linesWithPrefixes(const AppStoreReadinessResult& readiness,
                                           std::initializer_list<std::string_view> prefixes)
{
    std::vector<std::string> out;
    for (const auto& line : readiness.checklistToFix) {
        if (std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return line.starts_with(p); })) {
            out.push_back(line);
        }
    }
    return out;
}

std::string tr(std::string_view key) { return LocalizedString::text(key); }

// The rank is the enumerator's underlying value, so the order in sortedInventory follows the
// declaration of SDKRiskLevel. Reordering that enum reorders the table.
int riskRank(SDKRiskLevel level) { return static_cast<int>(level); }

bool isValidAddress(std::string_view address)
{
    return address.starts_with("https://") && address.size() > 8 &&
           address.find_first_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> requiredReasonHighlights(const AppStoreReadinessResult& readiness)
{
    // The three escaped bytes are the em dash in UTF-8. The comparison is by bytes, so a line with
    // a plain hyphen in that place is not found.
    return linesWithPrefixes(readiness, {"Required Reason API \xE2\x80\x94"});
}

std::vector<std::string> privacyManifestHighlights(const AppStoreReadinessResult& readiness)
{
    return linesWithPrefixes(readiness, {"Privacy manifest \xE2\x80\x94", "Tracking \xE2\x80\x94"});
}

// The limit itself still counts as short: 24 frameworks show their chips while folded, 25 need
// expanded.
bool showsFrameworkChips(std::size_t count, bool expanded) { return expanded || count <= frameworkChipsAlwaysShown; }

// The line feed goes before each entry but the first, which keeps the end free of one. "A" with
// version 1.0 and "B" without give "A", tab, "1.0", line feed, "B", tab, "N/A". Only an absent
// version is replaced; one that is present but empty stays empty.
std::string frameworkListText(const std::vector<FrameworkInfo>& frameworks)
{
    std::string out;
    const std::string notAvailable = tr("N/A");
    for (std::size_t i = 0; i < frameworks.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += frameworks[i].name + '\t' + frameworks[i].version.value_or(notAvailable);
    }
    return out;
}

// As with the chips, the limit is included: 10 SDKs show the table while folded, 11 do not.
bool showsInventoryTable(std::size_t count, bool expanded) { return expanded || count <= inventoryAlwaysShown; }

std::vector<ThirdPartySDK> sortedInventory(const std::vector<ThirdPartySDK>& inventory)
{
    UErrorCode status = U_ZERO_ERROR;
    // createInstance hands over ownership, hence the unique_ptr. If no collator can be made the
    // pointer stays null, and the comparison below falls back to plain strings.
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(LocalizedString::currentLocale().c_str()), status));
    if (U_SUCCESS(status) && collator) {
        // Accents count, letter case does not.
        collator->setStrength(icu::Collator::SECONDARY);
    }
    std::vector<ThirdPartySDK> out = inventory;
    // The higher rank comes first, so a high-risk "Zeta" stands above a low-risk "Alpha"; names
    // are compared only within one level. Names that compare equal are not less in either
    // direction, and the stable sort then keeps their order from the scan.
    std::stable_sort(out.begin(), out.end(), [&](const ThirdPartySDK& a, const ThirdPartySDK& b) {
        if (a.riskLevel != b.riskLevel) {
            return riskRank(a.riskLevel) > riskRank(b.riskLevel);
        }
        // The fallback compares bytes, so here letter case does count: "Zeta" comes before
        // "alpha".
        if (!collator) {
            return a.name < b.name;
        }
        UErrorCode compareStatus = U_ZERO_ERROR;
        return collator->compare(icu::UnicodeString::fromUTF8(a.name), icu::UnicodeString::fromUTF8(b.name),
                                 compareStatus) == UCOL_LESS;
    });
    return out;
}

std::string_view riskIcon(SDKRiskLevel level)
{
    // There is no default case, so compilers that check switches over enums can point out an
    // enumerator added later. The return after the switch covers values outside the enumerators.
    switch (level) {
    case SDKRiskLevel::high: return "xmark.circle.fill";
    case SDKRiskLevel::medium: return "exclamationmark.triangle.fill";
    case SDKRiskLevel::low: return "checkmark.circle.fill";
    case SDKRiskLevel::unknown: return "questionmark.circle.fill";
    }
    return "questionmark.circle.fill";
}

// Goes with riskIcon: a new level needs a case in both, or its icon and badge colour fall back to
// those of unknown.
std::string_view riskStatus(SDKRiskLevel level)
{
    switch (level) {
    case SDKRiskLevel::high: return "error";
    case SDKRiskLevel::medium: return "warning";
    case SDKRiskLevel::low: return "success";
    case SDKRiskLevel::unknown: return "info";
    }
    return "info";
}

std::string riskBadgeText(SDKRiskLevel level) { return LocalizedString::localizedRiskLevel(json::toText(level)); }

// One reason is enough. The generator is asked only when there is a main manifest and no checklist
// line has matched; a result without readiness data goes straight on to it.
bool showsManifestBanner(const ScanResult& result)
{
    if (!result.hasMainManifest) {
        return true;
    }
    if (result.appStoreReadiness) {
        for (const auto& line : result.appStoreReadiness->checklistToFix) {
            if (line.starts_with(LocalizedString::requiredReasonAPITitlePrefix())) {
                return true;
            }
        }
    }
    return PrivacyManifestGenerator::hasEntries(result);
}

std::string inspectorVersionText(const std::optional<AppInfo>& appInfo)
{
    if (!appInfo) {
        return {};
    }
    // Collecting the parts first puts the space only between two of them. "2.1" and "45" give
    // "2.1", then "2.1 (45)"; with the build number alone, out is still empty and the text is
    // "(45)".
    std::vector<std::string> parts;
    if (appInfo->bundleShortVersion) {
        parts.push_back(*appInfo->bundleShortVersion);
    }
    if (appInfo->bundleVersion) {
        parts.push_back("(" + *appInfo->bundleVersion + ")");
    }
    std::string out;
    for (const auto& part : parts) {
        out += (out.empty() ? "" : " ") + part;
    }
    return out;
}

std::string platformLine(const TargetPlatformInfo& platform)
{
    std::string line;
    switch (platform.primary) {
    case AppleTargetPlatform::iOS:
        line = "iOS";
        // An absent or empty summary is skipped, so the line never reads "iOS ()".
        if (platform.deviceFamilySummary && !platform.deviceFamilySummary->empty()) {
            // "iPhone", "iPad" or "iPhone & iPad"; the last reads in the language.
            line += " (" + tr(*platform.deviceFamilySummary) + ")";
        }
        break;
    // This platform has its own case so that the word is looked up in the interface language. The
    // default below shows the platform's stored name as it is.
    case AppleTargetPlatform::undetermined: line = tr("Unknown"); break;
    default: line = std::string(json::toText(platform.primary)); break;
    }
    std::string confidence;
    switch (platform.confidence) {
    case PlatformInferenceConfidence::override: confidence = tr("(override)"); break;
    case PlatformInferenceConfidence::high: confidence = tr("(high)"); break;
    case PlatformInferenceConfidence::medium: confidence = tr("(medium)"); break;
    case PlatformInferenceConfidence::low: confidence = tr("(low)"); break;
    }
    return line + " " + confidence;
}

// Returns one to three sections in fixed order. Identity is there for each result, Build Details
// needs readiness data and Composition needs at least one framework. The rows are filled by
// position: label, value, monospaced, colour name.
std::vector<InspectorSection> buildInspectorSections(const ScanResult& result, const std::optional<AppInfo>& appInfo)
{
    std::vector<InspectorSection> sections;
    const auto join = [](const std::vector<std::string>& items) {
        std::string out;
        for (const auto& item : items) {
            // The separator depends on what has been written so far: "arm64" and "x86_64" give
            // "arm64", then "arm64, x86_64". No items give an empty text.
            out += (out.empty() ? "" : ", ") + item;
        }
        return out;
    };
    const std::string present = tr("Present");
    const std::string missing = tr("Missing");

    InspectorSection identity{tr("Identity"), {}};
    if (appInfo && appInfo->bundleIdentifier) {
        identity.rows.push_back({tr("Bundle ID"), *appInfo->bundleIdentifier, true, ""});
    }
    // Needs no test of appInfo, since missing facts already give an empty version text.
    if (const auto version = inspectorVersionText(appInfo); !version.empty()) {
        identity.rows.push_back({tr("Version"), version, false, ""});
    }
    if (appInfo && appInfo->minimumOSVersion) {
        identity.rows.push_back({tr("Min OS"), *appInfo->minimumOSVersion, false, ""});
    }
    // Added without a condition, so the identity section has a row even when the app's facts are
    // missing.
    identity.rows.push_back({tr("Platform"), platformLine(result.targetPlatform), false, ""});
    if (result.appStoreBundleInfo && !result.appStoreBundleInfo->supportedDeviceFamilies.empty()) {
        identity.rows.push_back({tr("Devices"), join(result.appStoreBundleInfo->supportedDeviceFamilies), false, ""});
    }
    if (appInfo) {
        identity.rows.push_back(
            {tr("File size"), appInfo->formattedFileSize(LocalizedString::currentLanguageCode()), false, ""});
    }
    sections.push_back(std::move(identity));

    if (const auto& r = result.appStoreReadiness) {
        InspectorSection details{tr("Build Details"), {}};
        if (!r->binaryArchitectures.empty()) {
            details.rows.push_back({tr("Architectures"), join(r->binaryArchitectures), false, ""});
        }
        // Both halves are required here, while the Version row above also shows one alone.
        if (r->versionShort && r->versionBuild) {
            details.rows.push_back({tr("Build"), *r->versionShort + " (" + *r->versionBuild + ")", false, ""});
        }
        // Shown for either state, which gives this section at least one row whatever else is
        // known.
        details.rows.push_back({tr("Launch Screen"), r->launchScreenPresent ? present : missing, false,
                                r->launchScreenPresent ? "successText" : "warningText"});
        if (r->swiftRuntimePresent) {
            details.rows.push_back({tr("Swift runtime"), tr("Linked"), false, "successText"});
        }
        if (r->exportComplianceUsesEncryption) {
            details.rows.push_back({tr("Export compliance"), tr("Encryption declared"), false, "warningText"});
        }
        if (r->languageMetrics && !r->languageMetrics->detectedLanguages().empty()) {
            details.rows.push_back({tr("Languages"), r->languageMetrics->detectionSummary(), false, ""});
        }
        if (result.appStoreBundleInfo && !result.appStoreBundleInfo->localizations.empty()) {
            details.rows.push_back(
                {tr("Localizations"),
                 LocalizedString::format("%d locales", {result.appStoreBundleInfo->localizations.size()}), false, ""});
        }
        sections.push_back(std::move(details));
    }

    // Without frameworks the whole section is left out, its manifest and sensitive API rows
    // included.
    if (!result.frameworks.empty()) {
        InspectorSection composition{tr("Composition"), {}};
        composition.rows.push_back({tr("Frameworks"), std::to_string(result.frameworks.size()), false, ""});
        if (!result.riskyFrameworks.empty()) {
            composition.rows.push_back(
                {tr("Risky frameworks"), std::to_string(result.riskyFrameworks.size()), false, "warningText"});
        }
        if (!result.thirdPartySDKInventory.empty()) {
            composition.rows.push_back(
                {tr("Third-party SDKs"), std::to_string(result.thirdPartySDKInventory.size()), false, ""});
        }
        composition.rows.push_back({tr("Privacy manifest"), result.hasMainManifest ? present : missing, false,
                                    result.hasMainManifest ? "successText" : "errorText"});
        if (!result.sensitiveAPIs.empty()) {
            composition.rows.push_back(
                {tr("Sensitive APIs"), std::to_string(result.sensitiveAPIs.size()), false, "warningText"});
        }
        sections.push_back(std::move(composition));
    }
    return sections;
}

// The rows come from the fixed criteria table and not from a scan. The feature names are kept as
// that table has them, while chip and link texts are looked up.
std::vector<AccessibilityFeatureRow> accessibilityFeatureRows()
{
    std::vector<AccessibilityFeatureRow> out;
    for (const auto& feature : AccessibilityEvaluationCriteria::features) {
        AccessibilityFeatureRow row;
        row.name = std::string(feature.name);
        row.buildTimeCheckable = feature.buildTimeCheckable;
        row.chipText = tr(feature.buildTimeCheckable ? "Build-time check" : "Manual evaluation");
        const std::string url = feature.criteriaURL();
        // An empty address tells the view that there is nothing to open.
        row.criteriaURL = isValidAddress(url) ? url : std::string();
        // The bytes are an em dash and an ellipsis in UTF-8. A hex escape takes in as many hex
        // digits as follow it, so the space after the dash also ends the escape.
        row.linkLabel = row.name + " \xE2\x80\x94 " + tr("Open evaluation criteria\xE2\x80\xA6");
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<ResourceLink> accessibilityResourceLinks()
{
    namespace criteria = AccessibilityEvaluationCriteria;
    return {{tr("Overview (App Store Connect)"), std::string(criteria::overviewURL)},
            {tr("Manage Accessibility Nutrition Labels"), std::string(criteria::manageLabelsURL)},
            {tr("HIG: Accessibility"), std::string(criteria::higAccessibilityURL)},
            {tr("WWDC25: Evaluate your app"), std::string(criteria::wwdcSessionURL)}};
}

}  // namespace quorvane::issues
