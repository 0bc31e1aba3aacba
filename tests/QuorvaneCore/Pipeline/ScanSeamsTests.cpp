// What a window's view model relies on when it drives a scan: typed progress
// handed over one report at a time and in phase order, a scan that keeps the
// criteria and the language it started with, and a cancellation that stops
// the unpacking of a large build and leaves nothing behind.

#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "tests/support/LargeArchive.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/ScopedLanguage.hpp"
#include "tests/support/ZipBuilder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

using testing::PrivateTmpdir;
using testing::ScopedLanguage;
using testing::ZipBuilder;

std::string infoPlistXML()
{
    return PropertyList::dictionary({
                                        {"CFBundleIdentifier", PropertyList::string("com.example.seams")},
                                        {"CFBundleExecutable", PropertyList::string("Demo")},
                                        {"CFBundleName", PropertyList::string("Demo")},
                                    })
        .toXML();
}

// How many reports of bytes unpacked come depends on how long the unpacking
// takes; the tests that count reports leave them out.
bool unpackingDetail(const ScanProgress& report)
{
    return report.phase == ScanPhase::extractingArchive && report.amount.has_value();
}

std::string machO(const std::string& strings) { return std::string("\xcf\xfa\xed\xfe", 4) + std::string(28, '\0') + strings; }

// Counts how often the handler is entered while another call is still in
// it; each call lingers a little so that overlapping calls would meet.
struct OverlapDetector {
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};

    void enter()
    {
        if (inside.fetch_add(1) != 0) {
            ++overlaps;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        inside.fetch_sub(1);
    }
};

class ScanSeamsTest : public ::testing::Test {
protected:
    PrivateTmpdir tmp;
    std::filesystem::path work = tmp.path() / "work";

    void SetUp() override
    {
        std::filesystem::create_directories(work);
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            oldDataHome_ = old;
        }
        setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
        removeCriteriaPack();
    }

    void TearDown() override
    {
        if (oldDataHome_) {
            setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        PolicyLoader::lockedResetCaches();
    }

    void expectNothingLeft() { EXPECT_EQ(tmp.entries(), std::vector<std::string>{"work"}); }

    // What the criteria feed does when it installs a pack: new files in the
    // criteria folder, then the caches reset.
    static void installCriteriaPack()
    {
        const auto folder = CriteriaUpdater::criteriaDirectory();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "risky_frameworks.yaml")
            << "risky_frameworks: [Tracker]\nrequired_manifest_sdks: [Tracker]\n";
        PolicyLoader::lockedResetCaches();
    }
    static void removeCriteriaPack()
    {
        std::error_code ignored;
        std::filesystem::remove_all(CriteriaUpdater::criteriaDirectory(), ignored);
        PolicyLoader::lockedResetCaches();
    }

    // An app whose result depends on the criteria (its Tracker framework is
    // risky and needs a manifest only under the installed pack) and on the
    // language (verdict, accessibility texts, the required-reason line of a
    // main binary that reads the free disk space without a manifest).
    std::filesystem::path demoIPA()
    {
        const auto ipa = work / "Demo.ipa";
        ZipBuilder()
            .file("Payload/Demo.app/Info.plist", infoPlistXML())
            .file("Payload/Demo.app/Demo", machO(std::string("volumeAvailableCapacity\0hello\0", 30)), 0755)
            .file("Payload/Demo.app/Frameworks/Tracker.framework/Tracker", machO("tracker"), 0755)
            .file("Payload/Demo.app/Frameworks/Tracker.framework/Info.plist", infoPlistXML())
            .write(ipa);
        return ipa;
    }

    // The full scan's result and issues; the duration is left out of the
    // comparison, it is the one field that differs between two runs.
    struct Outcome {
        ScanResult result;
        std::vector<AppIssue> issues;
        std::optional<std::string> icon;
        AppInfo appInfo;
        bool operator==(const Outcome&) const = default;
    };
    static Outcome scanned(const ComplianceScanner& scanner, const std::filesystem::path& ipa,
                           const ScanProgressHandler& progress = {})
    {
        auto outcome = scanner.scan(ipa, {}, progress);
        EXPECT_TRUE(outcome.has_value());
        if (!outcome) {
            return {};
        }
        auto& full = *outcome;
        full.result.scanDuration.reset();
        return Outcome{std::move(full.result), std::move(full.issues), std::move(full.iconBase64),
                       std::move(full.appInfo)};
    }

    // Runs the scan once per progress report, doing `disturb` while report k
    // is made, and expects each result to equal the undisturbed one.
    void expectUndisturbedAtEveryStep(const std::filesystem::path& ipa, const Outcome& undisturbed,
                                      const std::function<void()>& before, const std::function<void()>& disturb)
    {
        before();
        std::size_t reports = 0;
        (void)scanned(ComplianceScanner(), ipa, [&](const ScanProgress& report) {
            reports += unpackingDetail(report) ? 0 : 1;
        });
        ASSERT_GT(reports, 20u);
        for (std::size_t k = 0; k < reports; ++k) {
            before();
            const ComplianceScanner scanner;
            std::size_t seen = 0;
            const auto disturbed = scanned(scanner, ipa, [&](const ScanProgress& report) {
                if (!unpackingDetail(report) && seen++ == k) {
                    SCOPED_TRACE(report.step);
                    disturb();
                }
            });
            EXPECT_EQ(disturbed, undisturbed) << "disturbed at report " << k;
        }
    }

private:
    std::optional<std::string> oldDataHome_;
};

TEST_F(ScanSeamsTest, ReportsArriveOneAtATimeInPhaseOrder)
{
    OverlapDetector detector;
    std::mutex mutex;
    std::vector<ScanProgress> reports;
    const auto outcome = ComplianceScanner().scan(demoIPA(), {}, [&](const ScanProgress& report) {
        detector.enter();
        const std::lock_guard lock(mutex);
        reports.push_back(report);
    });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(detector.overlaps.load(), 0);

    // Every phase of a full scan of an archive, in order; a phase may repeat
    // but never comes back once a later one was reported.
    std::vector<ScanPhase> phases;
    for (const auto& report : reports) {
        EXPECT_EQ(scanPhaseOfStep(report.step), report.phase) << report.step;
        if (phases.empty() || phases.back() != report.phase) {
            phases.push_back(report.phase);
        }
    }
    using P = ScanPhase;
    EXPECT_EQ(phases, (std::vector<ScanPhase>{
                          P::extractingArchive, P::locatingApp, P::startingAnalysis, P::inventory, P::binaryScan,
                          P::sensitiveAPIScan, P::privacyManifestChecks, P::appStoreReadiness, P::readinessExtras,
                          P::plistAndSizeChecks, P::binaryMetadata, P::iconValidation, P::policyValidation,
                          P::reviewExtras, P::networkReviewSignals, P::binaryReviewSignals, P::privacyReviewSignals,
                          P::trackingCoherence, P::readinessSummary, P::riskCalculation, P::done, P::appInfo,
                          P::finalizing}));

    // The binary scan counts the executables read; the percent falls back
    // once, from 100 "Done" to 92 "App info".
    std::vector<ScanStepAmount> counted;
    int fallsBack = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (reports[i].phase == P::binaryScan) {
            ASSERT_TRUE(reports[i].amount.has_value());
            counted.push_back(*reports[i].amount);
        }
        if (i > 0 && reports[i].percent < reports[i - 1].percent) {
            ++fallsBack;
            EXPECT_EQ(reports[i].phase, P::appInfo);
        }
    }
    EXPECT_EQ(counted, (std::vector<ScanStepAmount>{{0, 1}, {1, 1}}));
    EXPECT_EQ(fallsBack, 1);
    expectNothingLeft();
}

// Reports made on many threads at once reach the handler one by one.
TEST(ScanProgressReporter, SerialisesReportsFromManyThreads)
{
    OverlapDetector detector;
    int received = 0;  // no lock: the reporter is the only guard
    const ScanProgressReporter reporter([&](const ScanProgress&) {
        detector.enter();
        ++received;
    });
    const auto steps = reporter.stepHandler(ScanPhase::readinessExtras);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 25; ++i) {
                    if (t % 2 == 0) {
                        reporter.report(ScanPhase::binaryScan, 18, "Binary scan 0/1", ScanStepAmount{0, 1});
                    } else {
                        steps(87, "Network review signals");
                    }
                }
            });
        }
    }
    EXPECT_EQ(received, 200);
    EXPECT_EQ(detector.overlaps.load(), 0);

    // A step text the scan does not know keeps the phase it is reported in.
    std::optional<ScanProgress> last;
    const ScanProgressReporter recording([&](const ScanProgress& report) { last = report; });
    recording.stepHandler(ScanPhase::readinessExtras)(80, "Something new");
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->phase, ScanPhase::readinessExtras);
    EXPECT_EQ(last->step, "Something new");
    EXPECT_FALSE(ScanProgressReporter().stepHandler(ScanPhase::done));
}

TEST_F(ScanSeamsTest, CriteriaInstalledDuringAScanDoNotReachIt)
{
    const auto ipa = demoIPA();
    const auto undisturbed = scanned(ComplianceScanner(), ipa);

    // The pack changes what a scan finds when it is in force from the start.
    installCriteriaPack();
    const auto withPack = scanned(ComplianceScanner(), ipa);
    ASSERT_EQ(withPack.result.riskyFrameworks.size(), 1u);
    ASSERT_EQ(withPack.result.missingManifests, std::vector<std::string>{"Tracker"});
    ASSERT_TRUE(undisturbed.result.riskyFrameworks.empty());

    expectUndisturbedAtEveryStep(ipa, undisturbed, removeCriteriaPack, installCriteriaPack);
    expectNothingLeft();
}

TEST_F(ScanSeamsTest, LanguageChosenDuringAScanDoesNotReachIt)
{
    ScopedLanguage language("en");
    const auto ipa = demoIPA();
    const auto undisturbed = scanned(ComplianceScanner(), ipa);

    // French from the start gives other texts.
    language.use("fr");
    const auto french = scanned(ComplianceScanner(), ipa);
    ASSERT_NE(french.result.submissionVerdict->headline, undisturbed.result.submissionVerdict->headline);
    ASSERT_NE(french.result.accessibilityNutritionLabels, undisturbed.result.accessibilityNutritionLabels);
    ASSERT_NE(french.result.appStoreReadiness->checklistToFix, undisturbed.result.appStoreReadiness->checklistToFix);

    expectUndisturbedAtEveryStep(
        ipa, undisturbed, [&] { language.use("en"); }, [&] { language.use("fr"); });
    expectNothingLeft();
}

// Cancelling while a large archive is unpacked stops the unpacking itself;
// the scan fails with the cancellation error and its folder is gone.
// bench/scan-cancel.sh measures how long that takes.
TEST_F(ScanSeamsTest, CancelDuringUnpackingStopsAndCleansUp)
{
    const auto ipa = work / "Large.ipa";
    const auto unpacked = testing::writeLargeIPA(ipa, 1ULL << 30);

    std::stop_source stop;
    std::vector<ScanStepAmount> amounts;
    std::vector<ScanPhase> phases;
    const auto outcome = ComplianceScanner().scan(ipa, {}, [&](const ScanProgress& report) {
        phases.push_back(report.phase);
        if (report.amount) {
            amounts.push_back(*report.amount);
            stop.request_stop();
        }
    }, stop.get_token());

    ASSERT_FALSE(outcome.has_value());
    EXPECT_TRUE(isScanCancelled(outcome.error()));
    ASSERT_FALSE(amounts.empty()) << "no report while unpacking";
    for (const auto& amount : amounts) {
        EXPECT_EQ(amount.total, unpacked);
        EXPECT_LE(amount.done, amount.total);
    }
    EXPECT_LT(amounts.back().done, amounts.back().total) << "stopped before the end";
    // The byte counts are details of the one "Extracting archive" step.
    EXPECT_EQ(phases, std::vector<ScanPhase>(phases.size(), ScanPhase::extractingArchive));
    expectNothingLeft();

    // A handler that throws while the archive is unpacked stops it the same
    // way, and its exception reaches the caller.
    const auto throwing = [](const ScanProgress& report) {
        if (report.amount) {
            throw std::runtime_error("handler gave up");
        }
    };
    EXPECT_THROW((void)ComplianceScanner().scan(ipa, {}, throwing), std::runtime_error);
    expectNothingLeft();
}

}  // namespace
}  // namespace quorvane
