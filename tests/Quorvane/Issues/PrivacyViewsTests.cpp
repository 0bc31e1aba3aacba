// The privacy, SDK, build and accessibility cards' values: highlights by
// prefix, the framework list, the SDK inventory's order, the manifest
// banner, the build inspector's rows and the accessibility criteria.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "Quorvane/Issues/PrivacySectionValues.hpp"
#include "Quorvane/Issues/PrivacyViewsModel.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::issues;

namespace {

class PrivacyViewsTest : public ::testing::Test {
protected:
    quorvane::testing::ScopedLanguage english{"en"};
};

ThirdPartySDK sdk(std::string name, SDKRiskLevel level, std::optional<std::string> version = "1.0")
{
    return ThirdPartySDK::make(std::nullopt, std::move(name), std::move(version), SDKType::framework, false, level);
}

std::vector<std::string> names(const std::vector<ThirdPartySDK>& sdks)
{
    std::vector<std::string> out;
    for (const auto& s : sdks) {
        out.push_back(s.name);
    }
    return out;
}

const InspectorRow* row(const std::vector<InspectorSection>& sections, std::string_view label)
{
    for (const auto& section : sections) {
        for (const auto& r : section.rows) {
            if (r.label == label) {
                return &r;
            }
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(PrivacyViewsTest, HighlightsGoByTheirExactPrefixes)
{
    AppStoreReadinessResult readiness;
    readiness.checklistToFix = {
        "Required Reason API \xE2\x80\x94 UserDefaults without a declared reason",
        "Required Reason API \xE2\x80\x94",  // the prefix alone counts
        "Required Reason API: FileTimestamp",  // a colon instead of the dash
        "required Reason API \xE2\x80\x94 lower case",
        "Privacy manifest \xE2\x80\x94 tracking domains undeclared",
        "Tracking \xE2\x80\x94 NSUserTrackingUsageDescription missing",
        "Icon: alpha channel",
    };
    EXPECT_EQ(requiredReasonHighlights(readiness).size(), 2u);
    EXPECT_EQ(privacyManifestHighlights(readiness),
              (std::vector<std::string>{readiness.checklistToFix[4], readiness.checklistToFix[5]}));

    // Through the model: counters count all, lists show three.
    ScanResult result;
    readiness.checklistToFix = std::vector<std::string>(5, "Required Reason API \xE2\x80\x94 x");
    result.appStoreReadiness = readiness;
    PrivacyViewsModel model({});
    model.setResult(result);
    auto highlights = model.highlights();
    EXPECT_TRUE(highlights.shown);
    EXPECT_EQ(highlights.requiredReasonText, QStringLiteral("Required Reason issues: 5"));
    EXPECT_EQ(highlights.trackingCount, 0);
    EXPECT_EQ(highlights.requiredReasonLines.size(), 3);
    EXPECT_TRUE(highlights.requiredReasonLines[0].startsWith(QStringLiteral("\u2022 ")));

    // Other lines only: no card.
    result.appStoreReadiness->checklistToFix = {"Icon: alpha channel"};
    model.setResult(result);
    EXPECT_FALSE(model.highlights().shown);
}

TEST_F(PrivacyViewsTest, FrameworkListFoldsFromTwentyFiveAndCopiesAsTabbedLines)
{
    EXPECT_TRUE(showsFrameworkChips(24, false));
    EXPECT_FALSE(showsFrameworkChips(25, false));
    EXPECT_TRUE(showsFrameworkChips(25, true));

    const std::vector<FrameworkInfo> frameworks = {{"A", "1.2"}, {"B", std::nullopt}, {"C", ""}};
    EXPECT_EQ(frameworkListText(frameworks), "A\t1.2\nB\tN/A\nC\t");
    {
        quorvane::testing::ScopedLanguage french("fr");
        const std::string notAvailable = LocalizedString::text("N/A");
        EXPECT_EQ(frameworkListText({{"B", std::nullopt}}), "B\t" + notAvailable);
    }

    app::InMemoryClipboard clipboard;
    IssueServices services;
    services.clipboard = &clipboard;
    PrivacyViewsModel model(services);
    ScanResult result;
    result.frameworks = frameworks;
    model.setResult(result);
    model.copyFrameworkList();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A\t1.2\nB\tN/A\nC\t"));
}

TEST_F(PrivacyViewsTest, InventoryRunsFromHighRiskDownAndByNameWithin)
{
    const std::vector<ThirdPartySDK> inventory = {sdk("Aardvark", SDKRiskLevel::low), sdk("zeta", SDKRiskLevel::medium),
                                                  sdk("Mystery", SDKRiskLevel::unknown), sdk("beta", SDKRiskLevel::medium),
                                                  sdk("Firebase", SDKRiskLevel::high), sdk("BETA", SDKRiskLevel::medium),
                                                  sdk("\xC3\x89" "clair", SDKRiskLevel::low)};
    // Case apart, equal names keep their order ("beta" before "BETA");
    // the collation puts É with E, not after z.
    EXPECT_EQ(names(sortedInventory(inventory)),
              (std::vector<std::string>{"Firebase", "beta", "BETA", "zeta", "Aardvark", "\xC3\x89" "clair", "Mystery"}));
    EXPECT_EQ(names(inventory).front(), "Aardvark");  // the input is not reordered

    EXPECT_EQ(riskIcon(SDKRiskLevel::unknown), "questionmark.circle.fill");
    EXPECT_EQ(riskStatus(SDKRiskLevel::unknown), "info");
    EXPECT_EQ(riskBadgeText(SDKRiskLevel::unknown), "UNKNOWN");
    EXPECT_EQ(riskBadgeText(SDKRiskLevel::high), "HIGH");
    EXPECT_EQ(riskStatus(SDKRiskLevel::medium), "warning");

    EXPECT_TRUE(showsInventoryTable(10, false));
    EXPECT_FALSE(showsInventoryTable(11, false));
    EXPECT_TRUE(showsInventoryTable(11, true));

    // Rows as shown: an absent version reads N/A, an empty one stays empty.
    PrivacyViewsModel model({});
    ScanResult result;
    result.thirdPartySDKInventory = {sdk("NoVersion", SDKRiskLevel::low, std::nullopt),
                                     sdk("Empty", SDKRiskLevel::high, "")};
    model.setResult(result);
    const auto& rows = model.inventory()->rows();
    EXPECT_EQ(rows[0].version, QString());
    EXPECT_EQ(rows[1].version, QStringLiteral("N/A"));
    EXPECT_EQ(rows[1].manifestLabel, QStringLiteral("Missing"));
}

TEST_F(PrivacyViewsTest, ManifestBannerOffer)
{
    ScanResult result;
    result.hasMainManifest = true;
    EXPECT_FALSE(showsManifestBanner(result));
    result.hasMainManifest = false;
    EXPECT_TRUE(showsManifestBanner(result));
    result.hasMainManifest = true;
    result.appStoreReadiness = AppStoreReadinessResult{};
    result.appStoreReadiness->checklistToFix = {"Required Reason API \xE2\x80\x94 SystemBootTime"};
    EXPECT_TRUE(showsManifestBanner(result));
    // The banner's prefix needs the blank after the dash.
    result.appStoreReadiness->checklistToFix = {"Required Reason API \xE2\x80\x94"};
    EXPECT_FALSE(showsManifestBanner(result));
}

// Each property is announced by its own signal and only when its value
// changed; a new result folds both lists again.
TEST_F(PrivacyViewsTest, EachPropertyIsAnnouncedOnlyWhenItChanges)
{
    PrivacyViewsModel model({});
    std::set<std::string> heard;
    const std::pair<void (PrivacyViewsModel::*)(), const char*> announced[] = {
        {&PrivacyViewsModel::hasResultChanged, "hasResult"},
        {&PrivacyViewsModel::highlightsChanged, "highlights"},
        {&PrivacyViewsModel::frameworkCountChanged, "frameworkCount"},
        {&PrivacyViewsModel::missingManifestsChanged, "missingManifests"},
        {&PrivacyViewsModel::suggestionsChanged, "suggestions"},
        {&PrivacyViewsModel::inventoryCountChanged, "inventoryCount"},
        {&PrivacyViewsModel::showsManifestBannerChanged, "showsManifestBanner"},
        {&PrivacyViewsModel::accessibilityChanged, "accessibility"},
        {&PrivacyViewsModel::inspectorBundleNameChanged, "inspectorBundleName"},
        {&PrivacyViewsModel::frameworksFoldChanged, "frameworksFold"},
        {&PrivacyViewsModel::inventoryFoldChanged, "inventoryFold"}};
    for (const auto& [signal, name] : announced) {
        QObject::connect(&model, signal, [&heard, name = std::string(name)] { heard.insert(name); });
    }
    using Names = std::set<std::string>;
    const auto take = [&] { return std::exchange(heard, {}); };

    ScanResult result;
    result.hasMainManifest = true;
    result.frameworks = {{"A", "1.0"}};
    result.missingManifests = {"A.framework"};
    model.setResult(result);
    EXPECT_EQ(take(), (Names{"hasResult", "frameworkCount", "missingManifests", "frameworksFold", "inventoryFold"}));
    model.setResult(result);
    model.refreshTexts();
    EXPECT_EQ(take(), Names{});

    model.setFrameworksExpanded(true);
    EXPECT_EQ(take(), Names{"frameworksFold"});
    result.suggestions = {"Add a manifest"};
    result.hasMainManifest = false;
    model.setResult(result);
    EXPECT_EQ(take(), (Names{"suggestions", "showsManifestBanner", "frameworksFold"}));
    EXPECT_FALSE(model.frameworksExpanded());

    AppInfo info;
    info.bundleName = "Moss Ledger";
    model.setResult(result, info);
    EXPECT_EQ(take(), Names{"inspectorBundleName"});
}

TEST_F(PrivacyViewsTest, BuildInspectorRows)
{
    const auto version = [](std::optional<std::string> shortVersion, std::optional<std::string> build) {
        AppInfo info;
        info.bundleShortVersion = std::move(shortVersion);
        info.bundleVersion = std::move(build);
        return inspectorVersionText(info);
    };
    EXPECT_EQ(version("2.1", "45"), "2.1 (45)");
    EXPECT_EQ(version("2.1", std::nullopt), "2.1");
    EXPECT_EQ(version(std::nullopt, "45"), "(45)");
    EXPECT_EQ(version(std::nullopt, std::nullopt), "");
    EXPECT_EQ(inspectorVersionText(std::nullopt), "");

    // No app facts, no readiness, no frameworks: Identity with Platform alone.
    ScanResult bare;
    auto sections = buildInspectorSections(bare, std::nullopt);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].rows.size(), 1u);
    EXPECT_EQ(sections[0].rows[0].label, "Platform");
    EXPECT_EQ(sections[0].rows[0].value, "Unknown (low)");
    {
        // The platform line reads in the interface language, as the rows' labels do.
        TargetPlatformInfo iOS;
        iOS.primary = AppleTargetPlatform::iOS;
        iOS.confidence = PlatformInferenceConfidence::medium;
        iOS.deviceFamilySummary = "iPhone & iPad";
        const struct {
            const char* language;
            const char* line;
        } cases[] = {{"en", "iOS (iPhone & iPad) (medium)"},
                     {"es", "iOS (iPhone y iPad) (media)"},
                     {"fr", "iOS (iPhone et iPad) (moyenne)"}};
        for (const auto& c : cases) {
            const quorvane::testing::ScopedLanguage language(c.language);
            EXPECT_EQ(platformLine(iOS), c.line) << c.language;
        }
        const quorvane::testing::ScopedLanguage french("fr");
        EXPECT_EQ(platformLine(TargetPlatformInfo::unknown()), "Inconnu (faible)");
    }

    ScanResult result;
    AppInfo info;
    info.bundleIdentifier = "com.example.app";
    info.minimumOSVersion = "15.0";
    info.fileSize = 12'400'000;
    result.appStoreReadiness = AppStoreReadinessResult{};
    auto& r = *result.appStoreReadiness;
    r.binaryArchitectures = {"arm64", "arm64e"};
    r.versionShort = "2.1";  // no build number: no Build row
    r.languageMetrics = LanguageMetrics{true, 12, false, 0};
    result.frameworks = {{"A", "1"}};
    result.sensitiveAPIs = {"UserDefaults", "FileTimestamp"};
    result.appStoreBundleInfo = AppStoreBundleInfo{};
    result.appStoreBundleInfo->supportedDeviceFamilies = {"iPhone", "iPad"};
    result.appStoreBundleInfo->localizations = {"en", "fr", "es"};
    sections = buildInspectorSections(result, info);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].title, "Build Details");
    EXPECT_TRUE(row(sections, "Bundle ID")->monospaced);
    EXPECT_EQ(row(sections, "Devices")->value, "iPhone, iPad");
    EXPECT_EQ(row(sections, "File size")->value, "12.4 MB");
    EXPECT_EQ(row(sections, "Architectures")->value, "arm64, arm64e");
    EXPECT_EQ(row(sections, "Build"), nullptr);
    EXPECT_EQ(row(sections, "Launch Screen")->value, "Missing");
    EXPECT_EQ(row(sections, "Launch Screen")->valueColor, "warningText");
    EXPECT_EQ(row(sections, "Swift runtime"), nullptr);
    EXPECT_EQ(row(sections, "Languages")->value,
              "Swift: detected, Objective-C: not detected (no ObjC class symbols in binary \xE2\x80\x94 may be stripped)");
    EXPECT_EQ(row(sections, "Localizations")->value, "3 locales");
    EXPECT_EQ(row(sections, "Privacy manifest")->valueColor, "errorText");
    EXPECT_EQ(row(sections, "Sensitive APIs")->value, "2");
    EXPECT_EQ(row(sections, "Risky frameworks"), nullptr);

    // No frameworks: no Composition, whatever else the result holds.
    result.frameworks.clear();
    EXPECT_EQ(buildInspectorSections(result, info).size(), 2u);
    // Neither language detected: no Languages row.
    r.languageMetrics = LanguageMetrics{};
    EXPECT_EQ(row(buildInspectorSections(result, info), "Languages"), nullptr);
}

TEST_F(PrivacyViewsTest, AccessibilityCriteriaAndResources)
{
    const auto rows = accessibilityFeatureRows();
    ASSERT_EQ(rows.size(), 9u);
    int buildTime = 0;
    for (const auto& feature : rows) {
        buildTime += feature.buildTimeCheckable;
        EXPECT_EQ(feature.chipText, feature.buildTimeCheckable ? "Build-time check" : "Manual evaluation");
        EXPECT_TRUE(feature.criteriaURL.starts_with("https://developer.apple.com/help/app-store-connect/"));
    }
    EXPECT_EQ(buildTime, 1);
    EXPECT_TRUE(rows[3].buildTimeCheckable);
    EXPECT_EQ(rows[0].linkLabel, "VoiceOver \xE2\x80\x94 Open evaluation criteria\xE2\x80\xA6");
    const auto links = accessibilityResourceLinks();
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].title, "Overview (App Store Connect)");
    EXPECT_EQ(links[3].url, "https://developer.apple.com/videos/play/wwdc2025/224/");

    app::RecordingUrlOpener opener;
    IssueServices services;
    services.urlOpener = &opener;
    PrivacyViewsModel model(services);
    EXPECT_FALSE(model.accessibility().present);
    EXPECT_TRUE(model.openLink(QString::fromStdString(links[0].url)));
    EXPECT_FALSE(model.openLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(model.openLink(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(opener.opened().size(), 1u);
}
