#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/ZipBuilder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

using Steps = std::vector<std::pair<int, std::string>>;
using testing::PrivateTmpdir;
using testing::ZipBuilder;

// 64-bit little-endian Mach-O magic followed by a few printable strings.
std::string machOBytes() { return std::string("\xcf\xfa\xed\xfe", 4) + std::string(28, '\0') + "hello_world\0"; }

std::string infoPlistXML()
{
    return PropertyList::dictionary({
                                        {"CFBundleIdentifier", PropertyList::string("com.example.demo")},
                                        {"CFBundleExecutable", PropertyList::string("Demo")},
                                        {"CFBundleName", PropertyList::string("Demo")},
                                    })
        .toXML();
}

// The bytes unpacked so far, reported while an archive is unpacked: how many
// such reports come depends on how long the unpacking takes, so the tests
// that count steps leave them out.
bool unpackingDetail(const ScanProgress& report)
{
    return report.phase == ScanPhase::extractingArchive && report.amount.has_value();
}

struct Recorder {
    std::mutex mutex;
    Steps steps;
    // The steps with the readiness checker's own reports (70 to 91, made
    // between "Readiness extras" and "Risk calculation") taken out after
    // checking they stay in that band and never go back.
    Steps withoutReadinessSteps() const
    {
        Steps kept;
        int last = 0;
        for (const auto& step : steps) {
            if (!kept.empty() && kept.back().second == "Readiness extras" && step.second != "Risk calculation") {
                EXPECT_GE(step.first, 70) << step.second;
                EXPECT_LE(step.first, 91) << step.second;
                EXPECT_GE(step.first, last) << step.second;
                last = step.first;
                continue;
            }
            kept.push_back(step);
        }
        return kept;
    }
    std::vector<ScanProgress> reports;
    ScanProgressHandler handler()
    {
        return [this](const ScanProgress& report) {
            if (unpackingDetail(report)) {
                return;
            }
            std::lock_guard lock(mutex);
            steps.emplace_back(report.percent, report.step);
            reports.push_back(report);
        };
    }
};

// The analysis steps with the main executable's text read, readiness steps
// included once that checker is wired.
const Steps analysisWithBinary{
    {10, "Starting analysis"}, {14, "Inventory"},       {18, "Binary scan 0/1"},
    {40, "Binary scan 1/1"},   {40, "Sensitive API scan"}, {65, "Privacy manifest checks"},
    {68, "App Store readiness"}, {69, "Readiness extras"}, {92, "Risk calculation"},
    {100, "Done"},
};

Steps concat(Steps head, const Steps& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class ComplianceScannerTest : public ::testing::Test {
protected:
    PrivateTmpdir tmp;
    std::filesystem::path work = tmp.path() / "work";

    void SetUp() override { std::filesystem::create_directories(work); }

    // Only what the test made itself may remain in the temporary directory.
    void expectNothingLeft() { EXPECT_EQ(tmp.entries(), std::vector<std::string>{"work"}); }

    std::filesystem::path demoIPA()
    {
        const auto ipa = work / "Demo.ipa";
        ZipBuilder()
            .directory("Payload/Demo.app/")
            .file("Payload/Demo.app/Info.plist", infoPlistXML())
            .file("Payload/Demo.app/Demo", machOBytes(), 0755)
            .write(ipa);
        return ipa;
    }
};

TEST_F(ComplianceScannerTest, ArchiveProgressRunsFromExtractionToFinalizing)
{
    const ComplianceScanner scanner;
    Recorder recorder;
    const auto outcome = scanner.scan(demoIPA(), {}, recorder.handler());
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(recorder.withoutReadinessSteps(), concat(concat({{0, "Extracting archive"}, {5, "Locating app"}}, analysisWithBinary),
                                     {{92, "App info"}, {98, "Finalizing"}}));
    EXPECT_EQ(outcome->appInfo.bundleIdentifier, "com.example.demo");
    EXPECT_EQ(outcome->appInfo.fileName, "Demo.ipa");
    ASSERT_TRUE(outcome->result.submissionVerdict.has_value());
    ASSERT_TRUE(outcome->result.scanDuration.has_value());
    EXPECT_GE(*outcome->result.scanDuration, 0.0);
    // The stored verdict is the one of the result without verdict and duration.
    auto provisional = outcome->result;
    provisional.submissionVerdict.reset();
    provisional.scanDuration.reset();
    EXPECT_EQ(*outcome->result.submissionVerdict, AppStoreVerdict::evaluate(AppIssueCatalog::issues(provisional)));
    expectNothingLeft();
}

// A caller can name the folder an archive is unpacked into (the desktop app
// names its own after its process); it goes with the scan all the same.
TEST_F(ComplianceScannerTest, TheUnpackingFolderTakesTheGivenPrefix)
{
    const ComplianceScanner scanner;
    ScanOptions options;
    options.temporaryFolderPrefix = "quorvane-app-123-456-";
    std::vector<std::string> seen;
    const auto outcome = scanner.scan(demoIPA(), options, [&](const ScanProgress& report) {
        if (report.step == "Locating app") {
            seen = tmp.entries();
        }
    });
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(seen.size(), 2u);
    const std::string& folder = seen[0] == "work" ? seen[1] : seen[0];
    EXPECT_TRUE(folder.starts_with("quorvane-app-123-456-")) << folder;
    EXPECT_EQ(folder.size(), std::string("quorvane-app-123-456-").size() + 36) << folder;
    expectNothingLeft();
}

TEST_F(ComplianceScannerTest, XcarchiveIsReadInPlaceWithoutExtraction)
{
    const auto archive = work / "Demo.xcarchive";
    const auto app = archive / "Products/Applications/Demo.app";
    std::filesystem::create_directories(app);
    std::ofstream(app / "Info.plist", std::ios::binary) << infoPlistXML();
    std::ofstream(app / "Demo", std::ios::binary) << machOBytes();
    std::filesystem::permissions(app / "Demo", std::filesystem::perms(0755));

    const ComplianceScanner scanner;
    Recorder recorder;
    ScanOptions withoutIcon;
    withoutIcon.includeIcon = false;
    const auto outcome = scanner.scan(archive, withoutIcon, recorder.handler());
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(recorder.withoutReadinessSteps(),
              concat(concat({{5, "Locating app"}}, analysisWithBinary), {{92, "App info"}, {98, "Finalizing"}}));
    EXPECT_EQ(outcome->appInfo.bundleName, "Demo");
    EXPECT_FALSE(outcome->iconBase64.has_value());
    EXPECT_TRUE(std::filesystem::exists(app / "Demo"));
    expectNothingLeft();

    // Only the exact lower-case suffix marks an .xcarchive; anything else is unpacked.
    std::filesystem::rename(archive, work / "Demo.XCARCHIVE");
    const auto upper = scanner.scan(work / "Demo.XCARCHIVE", ScanOptions::resultOnly());
    ASSERT_FALSE(upper.has_value());
    EXPECT_FALSE(upper.error().is(IPAScannerError::appNotFound));
    expectNothingLeft();
}

TEST_F(ComplianceScannerTest, AppWithoutMainExecutableMakesNoBinaryScanReport)
{
    const auto ipa = work / "NoExec.ipa";
    ZipBuilder().file("Payload/Demo.app/Info.plist", infoPlistXML()).write(ipa);
    Recorder recorder;
    const auto result = ComplianceScanner().scan(ipa, ScanOptions::resultOnly(), recorder.handler());
    ASSERT_TRUE(result.has_value());
    for (const auto& [percent, step] : recorder.steps) {
        EXPECT_FALSE(step.starts_with("Binary scan")) << step;
    }
    EXPECT_EQ(recorder.steps.back(), (std::pair<int, std::string>{100, "Done"}));
    expectNothingLeft();
}

// A stop requested while a step is reported is seen at the next cancellation
// point: every step before "Finalizing" ends in the cancellation error (the
// last point follows the app facts and the icon), that step comes after it
// and the scan completes.
TEST_F(ComplianceScannerTest, CancellationAtEveryPointLeavesNothingBehind)
{
    const auto ipa = demoIPA();
    const ComplianceScanner scanner;
    Recorder full;
    ASSERT_TRUE(scanner.scan(ipa, {}, full.handler()).has_value());
    const Steps steps = full.steps;
    const auto lastPoint = static_cast<std::size_t>(
        std::find_if(steps.begin(), steps.end(), [](const auto& step) { return step.second == "Finalizing"; })
        - steps.begin());
    ASSERT_LT(lastPoint, steps.size());
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(steps[index].second + " #" + std::to_string(index));
        std::stop_source source;
        std::size_t seen = 0;
        const auto outcome = scanner.scan(ipa, {}, [&](const ScanProgress& report) {
            if (!unpackingDetail(report) && seen++ == index) {
                source.request_stop();
            }
        }, source.get_token());
        const bool afterLastPoint = index >= lastPoint;
        if (afterLastPoint) {
            EXPECT_TRUE(outcome.has_value());
        } else {
            ASSERT_FALSE(outcome.has_value());
            EXPECT_TRUE(isScanCancelled(outcome.error()));
        }
        expectNothingLeft();
    }

    std::stop_source before;
    before.request_stop();
    Recorder recorder;
    const auto early = scanner.scan(ipa, ScanOptions::resultOnly(), recorder.handler(), before.get_token());
    ASSERT_FALSE(early.has_value());
    EXPECT_TRUE(isScanCancelled(early.error()));
    EXPECT_TRUE(recorder.steps.empty());
    expectNothingLeft();
}

// A progress handler is the caller's code and may throw: whichever step it
// throws at, the exception reaches the caller with every child joined and
// the unpacked archive removed.
TEST_F(ComplianceScannerTest, HandlerThrowingAtAnyStepLeavesNothingBehind)
{
    const auto ipa = demoIPA();
    const ComplianceScanner scanner;
    Recorder full;
    ASSERT_TRUE(scanner.scan(ipa, {}, full.handler()).has_value());
    for (std::size_t index = 0; index < full.steps.size(); ++index) {
        SCOPED_TRACE(full.steps[index].second + " #" + std::to_string(index));
        std::atomic<std::size_t> seen = 0;
        const ScanProgressHandler throwing = [&](const ScanProgress& report) {
            if (!unpackingDetail(report) && seen++ == index) {
                throw std::runtime_error("handler gave up");
            }
        };
        EXPECT_THROW((void)scanner.scan(ipa, {}, throwing), std::runtime_error);
        expectNothingLeft();
    }
}

TEST_F(ComplianceScannerTest, IntakeFailuresLeaveNoFolder)
{
    const ComplianceScanner scanner;
    const auto missing = scanner.scan(work / "missing.ipa");
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().systemError(), nullptr);

    const auto notZip = work / "notes.ipa";
    std::ofstream(notZip) << "plain text";
    const auto broken = scanner.scan(notZip);
    ASSERT_FALSE(broken.has_value());
    EXPECT_TRUE(broken.error().is(IPAScannerError::extractionFailed));

    const auto empty = work / "empty.ipa";
    ZipBuilder().file("Payload/readme.txt", "no app here").write(empty);
    const auto noApp = scanner.scan(empty);
    ASSERT_FALSE(noApp.has_value());
    EXPECT_TRUE(noApp.error().is(IPAScannerError::appNotFound));

    const auto slip = work / "slip.ipa";
    ZipBuilder().file("Payload/Demo.app/Info.plist", infoPlistXML()).file("../evil.txt", "x").write(slip);
    const auto escaped = scanner.scan(slip);
    ASSERT_FALSE(escaped.has_value());
    EXPECT_TRUE(escaped.error().is(IPAScannerError::extractionFailed));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "evil.txt"));

    expectNothingLeft();
}

TEST(ComplianceScannerMerge, FrameworkDetectionsFoldIntoTheMainOnes)
{
    using C = IssueConfidence;
    const auto detection = [](std::string name, C confidence, std::vector<std::string> evidence,
                              std::optional<std::string> type = std::nullopt) {
        DetectedSensitiveAPI value;
        value.name = std::move(name);
        value.apiType = std::move(type);
        value.confidence = confidence;
        value.evidence = std::move(evidence);
        return value;
    };
    const std::vector<DetectedSensitiveAPI> main{
        detection("UserDefaults", C::heuristic, {"NSUserDefaults"}),
        detection("FileTimestamp", C::confirmed, {"stat"}),
        detection("DiskSpace", C::heuristic, {"statfs"}),
    };
    const std::vector<DetectedSensitiveAPI> frameworks{
        detection("UserDefaults", C::confirmed, {"Fw:NSUserDefaults"}, "NSPrivacyAccessedAPICategoryUserDefaults"),
        detection("FileTimestamp", C::confirmed, {"Fw:stat"}),       // main already confirmed: kept
        detection("DiskSpace", C::heuristic, {"Fw:statfs"}),         // framework only heuristic: dropped
        detection("ActiveKeyboards", C::likely, {"Fw:keyboards"}),   // new: added unchanged
    };
    const auto merged = ComplianceScanner::mergeDetections(main, frameworks);

    std::vector<std::string> names;
    for (const auto& value : merged) {
        names.push_back(value.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ActiveKeyboards", "DiskSpace", "FileTimestamp", "UserDefaults"}));
    EXPECT_EQ(merged[0], frameworks[3]);
    EXPECT_EQ(merged[1], main[2]);
    EXPECT_EQ(merged[2], main[1]);
    const auto& upgraded = merged[3];
    EXPECT_EQ(upgraded.confidence, C::confirmed);
    EXPECT_EQ(upgraded.mainBinaryConfidence, C::heuristic);
    EXPECT_EQ(upgraded.apiType, "NSPrivacyAccessedAPICategoryUserDefaults");
    EXPECT_EQ(upgraded.evidence, (std::vector<std::string>{"NSUserDefaults", "Fw:NSUserDefaults"}));

    EXPECT_TRUE(ComplianceScanner::mergeDetections({}, {}).empty());
}

TEST_F(ComplianceScannerTest, AccessibilityLabelsOffLeaveTheResultAbsent)
{
    ScanOptions options = ScanOptions::resultOnly();
    options.includeAccessibilityNutritionLabels = false;
    const auto scanned = ComplianceScanner().scan(demoIPA(), options);
    ASSERT_TRUE(scanned.has_value());
    EXPECT_FALSE(scanned->result.accessibilityNutritionLabels.has_value());
    EXPECT_EQ(scanned->appInfo, AppInfo{});
    expectNothingLeft();
}

TEST_F(ComplianceScannerTest, SampleProfilesGiveTheVerdictsTheyAreBuiltFor)
{
    const ComplianceScanner scanner;
    const auto good = scanner.scan(UITestIPAFixtureBuilder::buildSampleArchive(false, work));
    ASSERT_TRUE(good.has_value());
    const auto bad = scanner.scan(UITestIPAFixtureBuilder::buildSampleArchive(true, work));
    ASSERT_TRUE(bad.has_value());

    // The good profile has no critical issue. It gives two warnings: it
    // declares iPad support (UIDeviceFamily 1 and 2) without iPad
    // orientations, and its executable is an empty placeholder, so no PIE
    // flag is found in it.
    EXPECT_EQ(good->result.submissionVerdict->decision, AppStoreDecision::risky);
    EXPECT_EQ(good->result.submissionVerdict->criticalCount, 0);
    EXPECT_EQ(good->result.submissionVerdict->warningCount, 2);
    const auto goodIssues = AppIssueCatalog::issues(good->result);
    for (const std::string id : {"ipad.orientations", "hardening.needsAttention"}) {
        EXPECT_TRUE(std::ranges::any_of(goodIssues, [&](const AppIssue& issue) {
            return issue.id == id && issue.severity == AppIssueSeverity::warning;
        })) << id;
    }
    // The bad profile is blocked by its SDKs without privacy manifests, the
    // tracking framework without its usage text and the icon's alpha.
    EXPECT_EQ(bad->result.submissionVerdict->decision, AppStoreDecision::blocked);
    EXPECT_LT(bad->result.submissionVerdict->score, good->result.submissionVerdict->score);
    const auto badIssues = AppIssueCatalog::issues(bad->result);
    for (const std::string id : {"privacy.frameworkManifestMissing.FBSDKCoreKit", "tracking.attUsageDescriptionMissing",
                                 "icon.marketing.alpha"}) {
        EXPECT_TRUE(std::ranges::any_of(badIssues, [&](const AppIssue& issue) {
            return issue.id == id && issue.severity == AppIssueSeverity::critical;
        })) << id;
    }
    EXPECT_EQ(good->result.frameworks.size(), 4u);
    EXPECT_EQ(bad->result.frameworks.size(), 9u);
    EXPECT_TRUE(good->result.riskyFrameworks.empty());
    EXPECT_FALSE(bad->result.riskyFrameworks.empty());
    EXPECT_TRUE(good->iconBase64.has_value());
    EXPECT_EQ(good->appInfo.bundleIdentifier, "com.quorvane.uitest.ScreenshotTestApp");
    expectNothingLeft();
}

}  // namespace
}  // namespace quorvane
