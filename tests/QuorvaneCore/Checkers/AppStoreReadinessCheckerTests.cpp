/*
 * Exercises the readiness checker at three levels: static helpers called directly, the checklist
 * builder fed hand-made results through checklistOf, and whole check() runs over app bundles
 * written to disk. FixtureApp lays out a bundle whose plist, privacy manifest and executable give
 * many checks something to report. fakeSubChecks keeps the wired sub-checks but swaps the icon and
 * policy validations for stubs that write their arguments into the findings, so a full run shows
 * what the checker handed over. The golden test compares the JSON of such a run with a stored
 * file, which an environment variable can rewrite first.
 */
#include "QuorvaneCore/Checkers/AppStoreReadinessChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "tests/support/BundleFixture.hpp"
#include "tests/support/MachOBuilder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace CheckerWiring = quorvane::CheckerWiring;
using quorvane::AppStoreBundleInfo;
using quorvane::AppStoreReadinessChecker;
using quorvane::AppStoreReadinessResult;
using quorvane::AppStoreReviewExtrasChecker;
using quorvane::FrameworkInfo;
using quorvane::IconCheckResult;
using quorvane::IconIssue;
using quorvane::IconIssueSeverity;
using quorvane::PlistComplianceResult;
using quorvane::PropertyList;
using quorvane::ReadinessFinding;
using quorvane::ReadinessSeverity;
using quorvane::testing::BundleFixture;
using quorvane::testing::MachOBuilder;
using Checker = AppStoreReadinessChecker;

// The limits are binary multiples while the messages print decimal units: 60 * 1'048'576 =
// 62'914'560 bytes, yet one byte more reads as 62.9 MB. A size equal to its limit passes and the
// first byte past it warns, so a change from > to >= in the checker shows up here.
TEST(ReadinessChecker, SizeLimitsExactlyAtAndOnePast)
{
    // Only the two sizes are filled in, so a warning can come from nothing else in the bundle
    // info.
    const auto warnings = [](std::optional<std::int64_t> binary, std::optional<std::int64_t> bundle) {
        AppStoreBundleInfo info;
        info.mainBinarySizeBytes = binary;
        info.appBundleSizeBytes = bundle;
        return Checker::sizeWarnings(info);
    };
    EXPECT_TRUE(warnings(62'914'560, 4'294'967'296).empty());
    // An unknown size is not treated as zero or as too large; it raises no warning.
    EXPECT_TRUE(warnings(std::nullopt, std::nullopt).empty());

    auto large = warnings(62'914'561, std::nullopt);
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(large[0], "Main binary is large (62.9 MB) — consider App Thinning. Not a rejection signal on modern "
                        "arm64-only builds.");

    // 209'715'200 is exactly 200 * 1'048'576 and still gets the milder text. The 22 characters
    // compared end at the opening bracket, which tells "large (" from "very large (".
    EXPECT_EQ(warnings(209'715'200, std::nullopt)[0].substr(0, 22), "Main binary is large (");
    // The two entries are one for the binary and one for the bundle. The stronger binary text
    // replaces the milder one and is not added to it.
    auto veryLarge = warnings(209'715'201, 4'294'967'297);
    ASSERT_EQ(veryLarge.size(), 2u);
    EXPECT_TRUE(veryLarge[0].starts_with("Main binary is very large (209.7 MB) — review App Thinning slicing."));
    EXPECT_EQ(veryLarge[1], "App bundle exceeds 4 GB limit (4.29 GB).");

    // The __TEXT limit follows the same pattern: 500 * 1'048'576 = 524'288'000 passes, an absent
    // size passes, and one byte more warns.
    EXPECT_FALSE(Checker::textSegmentWarning(524'288'000));
    EXPECT_FALSE(Checker::textSegmentWarning(std::nullopt));
    EXPECT_EQ(Checker::textSegmentWarning(524'288'001),
              "Main executable __TEXT size exceeds Apple's 500 MB upload limit (524.3 MB). App Store Connect rejects "
              "iOS/iPadOS apps whose executable __TEXT total exceeds the documented limit.");

    // Whole values lose their decimals, so this is "100 MB" and not "100.0 MB", and 1'000'000'000
    // bytes already moves up to the GB unit.
    EXPECT_EQ(Checker::formatByteCount(100'000'000), "100 MB");
    EXPECT_EQ(Checker::formatByteCount(1'000'000'000), "1 GB");
}

TEST(ReadinessChecker, SmallHelpers)
{
    // The device family may be an array or a bare integer, and iPad support means the integer 2 is
    // in it. The same digit as text does not count.
    const auto family = [](PropertyList value) {
        return Checker::supportsIPad(PropertyList::dictionary({{"UIDeviceFamily", std::move(value)}}));
    };
    EXPECT_TRUE(family(PropertyList::array({PropertyList::integer(1), PropertyList::integer(2)})));
    EXPECT_FALSE(family(PropertyList::array({PropertyList::integer(1)})));
    EXPECT_TRUE(family(PropertyList::integer(2)));
    EXPECT_FALSE(family(PropertyList::string("2")));
    EXPECT_FALSE(Checker::supportsIPad(std::nullopt));

    // The Swift marker is found inside a longer word and counted once. The second argument is a
    // separate hint that sets swiftDetected by itself, so the flag can be true while the symbol
    // count is zero, as in the next call.
    auto metrics = Checker::languageMetrics("call_swift_retainHelper", true);
    EXPECT_TRUE(metrics.swiftDetected);
    EXPECT_EQ(metrics.swiftSymbolCount, 1);
    EXPECT_FALSE(metrics.objectiveCDetected);
    EXPECT_EQ(metrics.objectiveCClassCount, 0);
    metrics = Checker::languageMetrics("", true);
    EXPECT_TRUE(metrics.swiftDetected);
    EXPECT_EQ(metrics.swiftSymbolCount, 0);
    metrics = Checker::languageMetrics("-[View load]", false);
    EXPECT_FALSE(metrics.swiftDetected);
    EXPECT_TRUE(metrics.objectiveCDetected);

    EXPECT_EQ(Checker::policyCategoryLabel("capabilities"), "Capabilities");
    EXPECT_EQ(Checker::policyCategoryLabel("ats"), "App Transport Security");
    EXPECT_EQ(Checker::extrasCategoryLabel("deprecated"), "Deprecated");
    EXPECT_EQ(Checker::extrasCategoryLabel("signature"), "Code signature");
    // A category without a label of its own falls back to its words with capital initials, so a
    // new category still prints readably.
    EXPECT_EQ(Checker::extrasCategoryLabel("some words"), "Some Words");

    EXPECT_TRUE(Checker::matchesRiskyName("FBSDKCoreKit", {"fbsdk"}));
    // Matching ignores case and works in both directions: "FBSDKCoreKit" contains the pattern
    // "fbsdk", and here the short name "Ads" is itself contained in the pattern "googleads".
    EXPECT_TRUE(Checker::matchesRiskyName("Ads", {"googleads"}));
    EXPECT_FALSE(Checker::matchesRiskyName("Lottie", {"fbsdk"}));
}

// Runs the checklist on a hand-made result.
Checker::Checklist checklistOf(const AppStoreReadinessResult& result, const std::optional<PropertyList>& plist,
                               const BundleFixture& fixture, bool executable = true, bool bundleInfo = true,
                               const std::vector<FrameworkInfo>& frameworks = {},
                               const std::vector<std::string>& issues = {})
{
    // The input holds addresses, not copies. The default frameworks and issues are temporaries
    // that live until the caller's full expression ends, which is long enough because
    // buildChecklist runs before this helper returns.
    Checker::ChecklistInput input;
    input.result = &result;
    input.mainExecutableFound = executable;
    input.bundleInfoGiven = bundleInfo;
    input.infoPlist = &plist;
    input.appPath = fixture.app();
    input.frameworks = &frameworks;
    input.requiredReasonIssues = &issues;
    return Checker::buildChecklist(input, {});
}

// Compares whole lines, so a line with a trailing ellipsis does not match the same text without
// it.
bool holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One result object is changed step by step, so each later checklist also sees the fields set
// earlier. The checks on toFix[0] rely on the architecture item coming first in that list.
TEST(ReadinessChecklist, ArchitecturesEntitlementsAndVersions)
{
    BundleFixture fixture;
    // UIDeviceFamily marks the plist as belonging to an iOS app, and the architecture rules for
    // iOS depend on that mark.
    const auto ios = PropertyList::dictionary({{"UIDeviceFamily", PropertyList::integer(1)}});
    AppStoreReadinessResult result;
    result.launchScreenPresent = true;

    result.binaryArchitectures = {"arm64", "armv7"};
    // An empty plist carries no iOS mark, so even an armv7 slice is simply listed as ok. The same
    // kind of mix with the iOS plist below lands in toFix.
    EXPECT_TRUE(holds(checklistOf(result, PropertyList::dictionary(), fixture).ok, "Architectures: arm64, armv7"));
    // A 32-bit "arm" slice beside arm64 is legacy too.
    result.binaryArchitectures = {"arm64", "arm"};
    EXPECT_TRUE(checklistOf(result, ios, fixture).toFix[0].starts_with("Legacy 32-bit slice detected (arm64, arm). Strip"));
    result.binaryArchitectures = {"x86_64"};
    EXPECT_EQ(checklistOf(result, ios, fixture).toFix[0],
              "iOS App Store requires arm64 — current architectures: x86_64. Apple has rejected non-arm64 iOS builds "
              "since iOS 11 (2017).");

    // From here on there are no architectures, no plist, no executable and no bundle info, which
    // shows what the checklist says when little is known.
    result.binaryArchitectures.clear();
    result.entitlementsList = {"a", "b", "c", "d", "e", "f", "g"};
    result.versionBuild = "7";
    auto list = checklistOf(result, std::nullopt, fixture, false, false);
    // Five entitlements are named and the rest become an ellipsis, so the seven here stop at "e…".
    EXPECT_TRUE(holds(list.ok, "Entitlements: a, b, c, d, e…"));
    // A build number without a short version still gives a line, with a question mark in the empty
    // place.
    EXPECT_TRUE(holds(list.ok, "Version: ? (7)"));
    // This line depends on the result's list of missing keys, which is empty in the hand-made
    // result, and not on the plist, which is absent here.
    EXPECT_EQ(list.ok[0], "Required Info.plist keys present");
    // Checks that had nothing to examine must not be listed as passed, so these two lines stay out
    // when the plist and the bundle info are absent.
    EXPECT_FALSE(holds(list.ok, "Usage descriptions consistent with capabilities"));
    EXPECT_FALSE(holds(list.ok, "Binary and bundle size within limits"));
    // Exactly five entitlements fit, so the ellipsis must disappear.
    result.entitlementsList.resize(5);
    EXPECT_TRUE(holds(checklistOf(result, std::nullopt, fixture).ok, "Entitlements: a, b, c, d, e"));
}

// Every case shares the sub-results built first and varies only the manifest, the tracking
// description and the frameworks. The loop therefore checks the tracking lines per case and the
// lines from the sub-results each time.
TEST(ReadinessChecklist, SubResultsAndTrackingCoherence)
{
    AppStoreReadinessResult result;
    result.iconCheck = IconCheckResult{};
    // Severity decides the list: info goes to ok, while warning and error go to toFix. The four
    // findings prepared here cover all three levels.
    result.iconCheck->issues = {IconIssue{IconIssueSeverity::info, "i", "fine icon", std::nullopt},
                                IconIssue{IconIssueSeverity::error, "e", "broken icon", std::nullopt}};
    result.plistCompliance = PlistComplianceResult{};
    // Allowing arbitrary loads must keep the "HTTPS enforced" line out of ok, which the last check
    // in the loop confirms.
    result.plistCompliance->allowsArbitraryLoads = true;
    result.plistCompliance->findings = {ReadinessFinding{"capabilities", ReadinessSeverity::warning, "capabilities.x", "cap", std::nullopt}};
    result.reviewExtras = quorvane::AppStoreReviewExtrasResult{};
    result.reviewExtras->findings = {ReadinessFinding{"bgmodes", ReadinessSeverity::info, "bgmodes.x", "mode", std::nullopt}};
    // One declared language and an empty missing list are what produce the ok line about matching
    // .lproj folders.
    result.reviewExtras->declaredLocalizations = {"en"};

    struct Case {
        std::optional<PropertyList> manifest;
        bool trackingDescription;
        std::vector<FrameworkInfo> frameworks;
        std::vector<std::string> expectedTracking;  // tracking lines, to fix then ok
    };
    const auto manifest = [](bool tracking, std::vector<std::string> domains) {
        return PropertyList::dictionary({{"NSPrivacyTracking", PropertyList::boolean(tracking)},
                                         {"NSPrivacyTrackingDomains", PropertyList::stringArray(domains)}});
    };
    // In order: no manifest and no risky SDK is silent; a risky SDK without a manifest is
    // reported; tracking off contradicts both listed domains and a usage description; tracking on
    // with a domain and a description is coherent; tracking on with neither gives two lines;
    // tracking off with no signals gives the one ok line.
    const Case cases[] = {
        {std::nullopt, false, {}, {}},
        {std::nullopt, false, {{"FBSDKCoreKit", std::nullopt}},
         {"Privacy manifest — tracking/risky SDK detected but main PrivacyInfo.xcprivacy is missing."}},
        {manifest(false, {"a.com", "b.com"}), true, {},
         {"Privacy manifest — NSPrivacyTracking is false but NSPrivacyTrackingDomains lists 2 domain(s). Remove the "
          "domains or set NSPrivacyTracking to true.",
          "Privacy manifest — NSUserTrackingUsageDescription present but NSPrivacyTracking is false."}},
        {manifest(true, {"a.com"}), true, {{"FBSDKCoreKit", std::nullopt}}, {}},
        {manifest(true, {}), false, {},
         {"Privacy manifest — NSPrivacyTracking is true but NSPrivacyTrackingDomains is empty.",
          "Tracking — NSPrivacyTracking is true but NSUserTrackingUsageDescription is missing."}},
        {manifest(false, {}), false, {},
         {"Privacy manifest tracking posture looks consistent (no tracking signals detected)."}},
    };
    for (const auto& c : cases) {
        // A new bundle per case keeps the manifest of one case from being found by the next.
        BundleFixture fixture;
        if (c.manifest) {
            // The manifest goes to disk because buildChecklist reads it through the app path; the
            // result object does not carry it.
            fixture.writePlist("PrivacyInfo.xcprivacy", *c.manifest);
        }
        auto plist = PropertyList::dictionary();
        if (c.trackingDescription) {
            plist = PropertyList::dictionary({{"NSUserTrackingUsageDescription", PropertyList::string("")}});
        }
        const auto list = checklistOf(result, plist, fixture, true, true, c.frameworks, {"first", "", "second"});
        // Tracking lines are picked out by prefix, toFix before ok, which is the order the
        // expectations are written in. Lines from other checks fall through the filter.
        std::vector<std::string> tracking;
        for (const auto& line : list.toFix) {
            if (line.starts_with("Privacy manifest") || line.starts_with("Tracking —")) {
                tracking.push_back(line);
            }
        }
        for (const auto& line : list.ok) {
            if (line.starts_with("Privacy manifest")) {
                tracking.push_back(line);
            }
        }
        EXPECT_EQ(tracking, c.expectedTracking);
        // Required reason issues close the toFix list, so they are read from its end, whatever the
        // number of tracking lines before them.
        EXPECT_EQ(std::vector<std::string>(list.toFix.end() - 2, list.toFix.end()),
                  (std::vector<std::string>{"Required Reason API — first", "Required Reason API — second"}));
        EXPECT_TRUE(holds(list.ok, "Icon — fine icon"));
        EXPECT_TRUE(holds(list.toFix, "Icon — broken icon"));
        EXPECT_TRUE(holds(list.toFix, "Capabilities — cap"));
        EXPECT_TRUE(holds(list.ok, "Background modes — mode"));
        EXPECT_TRUE(holds(list.ok, "Localizations: declared languages all ship with matching .lproj folders"));
        EXPECT_FALSE(holds(list.ok, "App Transport Security: HTTPS enforced (no insecure exceptions)"));
    }
}

// One fixture app with something for most checks.
struct FixtureApp {
    // Declared before the constructor body uses it, so the bundle folder is ready when the files
    // below are written.
    BundleFixture fixture{"Demo.app"};
    std::vector<FrameworkInfo> frameworks{{"FBSDKCoreKit", "17.0"}, {"Lottie", std::nullopt}};

    FixtureApp()
    {
        // The build number is an integer here, not text. The executable name has to equal the name
        // of the Mach-O file written further down, or the binary checks would find nothing to
        // read.
        fixture.writePlist("Info.plist",
                           PropertyList::dictionary({
                               {"CFBundleIdentifier", PropertyList::string("com.example.demo")},
                               {"CFBundleVersion", PropertyList::integer(42)},
                               {"CFBundleShortVersionString", PropertyList::string("1.2")},
                               {"CFBundleName", PropertyList::string("Demo")},
                               {"CFBundleExecutable", PropertyList::string("Demo")},
                               {"UIDeviceFamily", PropertyList::array({PropertyList::integer(1), PropertyList::integer(2)})},
                               {"UILaunchStoryboardName", PropertyList::string("")},
                               {"UIBackgroundModes", PropertyList::stringArray({"audio", "location"})},
                               {"CFBundleLocalizations", PropertyList::stringArray({"en", "fr"})},
                               {"NSUserTrackingUsageDescription", PropertyList::string("Ads")},
                           }));
        // The plist declares en and fr while the folders are en and de, so fr is missing its
        // folder and de ships undeclared.
        fixture.makeFolder("en.lproj");
        fixture.makeFolder("de.lproj");
        // Tracking is off although a tracking domain is listed and the plist holds a tracking
        // usage description. These are the same two contradictions as in the checklist cases.
        fixture.writePlist("PrivacyInfo.xcprivacy",
                           PropertyList::dictionary({{"NSPrivacyTracking", PropertyList::boolean(false)},
                                                     {"NSPrivacyTrackingDomains", PropertyList::stringArray({"ads.example.net"})}}));
        MachOBuilder::Signature signature;
        signature.identifier = "com.example.demo";
        signature.entitlementsXML = quorvane::testing::xmlEntitlements({"aps-environment", "com.apple.developer.homekit"});
        // These words are the evidence that the text-based checks search for. "sign in" and
        // "signup" are two account phrases with no deletion phrase beside them, and only the http
        // host belongs among the insecure ones.
        const std::string text = std::string("CCCrypt UIWebView glBindFramebuffer keyWindow swift_retain AVPlayer ") +
                                 "sign in signup https://api.demo-backend.io http://legacy.demo-backend.io "
                                 "__stack_chk_fail";
        // The zero bytes on both sides of the text keep it a string of its own, so bytes of
        // neighbouring structures cannot run into its first or last word.
        fixture.write("Demo",
                      MachOBuilder(MachOBuilder::arm64)
                          .pie()
                          .segment("__TEXT", 0x8000)
                          .buildVersion(MachOBuilder::platformIOS)
                          .dylib(MachOBuilder::loadDylib,
                                 "/System/Library/Frameworks/AppTrackingTransparency.framework/AppTrackingTransparency")
                          .append(std::string(16, '\0') + text + std::string(16, '\0'))
                          .codeSignature(signature)
                          .build(),
                          true);
    }
};

// The real sub-checks, with the icon and policy validations stood in for.
Checker::SubChecks fakeSubChecks()
{
    // Starting from the wired set keeps the plist icon, capability and usage description checks
    // real; only the two members assigned below change.
    Checker::SubChecks sub = CheckerWiring::readinessSubChecks();
    // The iPad flag ends up in the message. FixtureApp's device family of 1 and 2 should therefore
    // lead to "iPad sizes checked".
    sub.validateIcons = [](const std::filesystem::path&, const quorvane::BundleModel*, bool iPad) {
        IconCheckResult icons;
        icons.marketingIconPresent = true;
        icons.issues = {IconIssue{IconIssueSeverity::warning, "ipad", iPad ? "iPad sizes checked" : "iPhone only", std::nullopt}};
        return icons;
    };
    // Counts, the encryption flag and the first linked library are written into one message, so an
    // argument that is lost or swapped on the way changes the finding and with it the golden
    // comparison.
    sub.validatePolicy = [](const std::filesystem::path&, const quorvane::BundleModel*, const std::vector<std::string>& frameworks,
                            const std::vector<std::string>& entitlements, bool encryption,
                            const std::vector<std::string>& linked) {
        PlistComplianceResult policy;
        policy.findings = {ReadinessFinding{"export", ReadinessSeverity::warning, "export.missingDeclaration",
                                            std::to_string(frameworks.size()) + " frameworks, " +
                                                std::to_string(entitlements.size()) + " entitlements, encryption " +
                                                (encryption ? "yes" : "no") + ", links " +
                                                (linked.empty() ? std::string("nothing") : linked.front()),
                                            std::nullopt}};
        return policy;
    };
    return sub;
}

TEST(ReadinessChecker, ProgressSequenceAndQuietRun)
{
    FixtureApp app;
    const Checker checker(fakeSubChecks(), CheckerWiring::reviewExtrasChecker());
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> reports;
    const auto withProgress = checker.check(app.fixture.app(), std::nullopt, {}, app.frameworks, {}, std::nullopt,
                                            [&](int percent, const std::string& step) {
                                                // The lock keeps the vector intact even if steps are
                                                // reported from more than one thread.
                                                std::lock_guard lock(mutex);
                                                reports.emplace_back(percent, step);
                                            });
    // The whole sequence is compared, so a step that is added, dropped or moved fails. The entries
    // from 87 to 89 are the ones the review extras checker reports itself.
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{
                           {70, "Plist and size checks"},
                           {73, "Binary metadata"},
                           {78, "Icon validation"},
                           {82, "Policy validation"},
                           {86, "Review extras"},
                           {87, "Network review signals"},
                           {88, "Binary review signals"},
                           {89, "Privacy review signals"},
                           {90, "Tracking coherence"},
                           {91, "Readiness summary"},
                       }));
    // The same inputs without a callback must give an equal result, which also shows that two runs
    // over one bundle agree.
    const auto quiet = checker.check(app.fixture.app(), std::nullopt, {}, app.frameworks, {}, std::nullopt);
    EXPECT_EQ(quiet, withProgress);
}

TEST(ReadinessChecker, NoInfoPlistAndNoExecutable)
{
    BundleFixture fixture;
    // This run uses the full wiring with no stubs, so the real icon and policy validations must
    // cope with an empty bundle too.
    const Checker checker = CheckerWiring::readinessChecker();
    const auto result = checker.check(fixture.app(), std::nullopt, {}, {}, {}, std::nullopt);
    // Without an Info.plist, every required key is reported as missing, in the order of the
    // checker's own list.
    EXPECT_EQ(result.missingRequiredPlistKeys, Checker::requiredInfoPlistKeys());
    EXPECT_FALSE(result.versionShort);
    EXPECT_FALSE(result.launchScreenPresent);
    EXPECT_EQ(result.iconWarnings.size(), 1u);
    EXPECT_TRUE(result.binaryArchitectures.empty());
    EXPECT_FALSE(result.languageMetrics);
    EXPECT_FALSE(result.executableTextSizeBytes);
    // The sub-results exist even when there was nothing to read; only values taken from the
    // executable stay unset.
    ASSERT_TRUE(result.iconCheck && result.plistCompliance && result.reviewExtras);

    // The presence of an asset catalog is enough to clear the icon warning. One letter is no valid
    // catalog, so the content plays no part.
    fixture.write("Assets.car", "x");
    EXPECT_TRUE(checker.check(fixture.app(), std::nullopt, {}, {}, {}, std::nullopt).iconWarnings.empty());
}

TEST(ReadinessChecker, FixtureAppMatchesTheGoldenResult)
{
    FixtureApp app;
    const Checker checker(fakeSubChecks(), CheckerWiring::reviewExtrasChecker());
    AppStoreBundleInfo info;
    // 70'000'000 bytes lies between the two binary limits of 62'914'560 and 209'715'200, so the
    // milder warning is part of the golden result. The bundle size stays far below its limit.
    info.mainBinarySizeBytes = 70'000'000;
    info.appBundleSizeBytes = 80'000'000;
    const auto result = checker.check(app.fixture.app(), info, {}, app.frameworks, {"Main app: manifest lacks a reason"},
                                      std::nullopt);
    // Dumping and parsing again brings both sides into the same JSON type, so key order and white
    // space in the golden file do not matter.
    const auto actual = nlohmann::json::parse(result.toJSON().dump());

    const auto goldenPath = std::filesystem::path(QUORVANE_TESTS_DIR) / "QuorvaneCore/Checkers/golden/AppStoreReadinessResult.json";
    // When the variable is set, to whatever value, the golden file is rewritten before it is read,
    // and the comparison below then compares the result with itself. The temporary stream closes
    // at the end of its statement, so the new text is on disk before the file is opened for
    // reading.
    if (std::getenv("QUORVANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(goldenPath) << actual.dump(2) << "\n";
    }
    std::ifstream in(goldenPath);
    ASSERT_TRUE(in) << goldenPath;
    std::stringstream golden;
    golden << in.rdbuf();
    const auto expected = nlohmann::json::parse(golden.str());
    // On failure the message is a JSON patch that leads from the stored result to the actual one.
    EXPECT_EQ(actual, expected) << nlohmann::json::diff(expected, actual).dump(2);

    // The record reads back as itself.
    EXPECT_EQ(AppStoreReadinessResult::fromJSON(result.toJSON()), result);
}

TEST(ReadinessChecker, RefusesToBeBuiltWithASubCheckMissing)
{
    using Clear = void (*)(Checker::SubChecks&);
    // Each entry clears one member. Lambdas without captures convert to plain function pointers,
    // which lets them share one list.
    for (const Clear clear : {Clear{[](Checker::SubChecks& s) { s.validateIcons = nullptr; }},
                              Clear{[](Checker::SubChecks& s) { s.infoPlistDeclaresIcon = nullptr; }},
                              Clear{[](Checker::SubChecks& s) { s.validatePolicy = nullptr; }},
                              Clear{[](Checker::SubChecks& s) { s.missingCapabilityDescriptions = nullptr; }},
                              Clear{[](Checker::SubChecks& s) { s.weakUsageDescriptions = nullptr; }}}) {
        // A new set each round means exactly one member is empty when the constructor runs, so
        // every member is shown to be required by itself.
        auto subChecks = CheckerWiring::readinessSubChecks();
        clear(subChecks);
        EXPECT_THROW(Checker(subChecks, CheckerWiring::reviewExtrasChecker()), std::invalid_argument);
    }
}

}  // namespace

