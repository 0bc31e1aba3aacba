// A window's criteria status: when a check or an install runs, what it
// leaves, the freshness values and the toolbar item in every state; the
// feed the app uses answering on the GUI thread.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "tests/Quorvane/FakeShell.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/Foundation/CriteriaCheck.hpp"
#include "Quorvane/Foundation/CriteriaFeed.hpp"

using namespace quorvane;
using namespace quorvane::app;
using quorvane::app::testing::criteriaPack;
using quorvane::app::testing::FakeCriteriaFeed;

namespace {
// The feed shares its state with the tests, so a callback handed to the feed waits in that state
// until a test answers it by hand. The members are declared in the order they need each other:
// state before the feed built from it, feed and clock before the check that takes both.
struct Fixture {
    std::shared_ptr<FakeCriteriaFeed::State> state = std::make_shared<FakeCriteriaFeed::State>();
    FakeCriteriaFeed feed{state};
    ManualScheduler clock;
    CriteriaCheck check{feed, clock};
    int syncs = 0;
    std::vector<std::string> found;

    // Counts the sync requests and keeps the version of every pack announced as newer. The lambdas
    // capture this, so the fixture has to stay where it was built.
    Fixture()
    {
        QObject::connect(&check, &CriteriaCheck::syncRequested, [this] { ++syncs; });
        QObject::connect(&check, &CriteriaCheck::newerCriteriaFound,
                         [this](const CriteriaUpdateInfo& info) { found.push_back(info.version); });
    }
    // Delivers a result to the check that has waited longest. The callback leaves the queue before
    // it runs, so a callback that starts another check finds the queue in order. A failed ASSERT
    // ends only this helper, and the calling test goes on.
    void answerCheck(CriteriaFeed::CheckResult result)
    {
        ASSERT_FALSE(state->checks.empty());
        auto done = std::move(state->checks.front());
        state->checks.pop_front();
        done(std::move(result));
    }
    // Does the same for installs, whose queue holds pairs with the callback second. No value means
    // the install succeeded; a text is the reason it failed.
    void answerInstall(std::optional<std::string> failure)
    {
        ASSERT_FALSE(state->installs.empty());
        auto done = std::move(state->installs.front().second);
        state->installs.pop_front();
        done(std::move(failure));
    }
};
}  // namespace

// The state before any check has run: the rules count as current although the last check time is
// still invalid, and the success flag is true although there is no message.
TEST(CriteriaCheck, StartsWithCurrentRulesAndNoStatus)
{
    Fixture f;
    EXPECT_EQ(f.check.freshnessLabel(), QStringLiteral("Current rules"));
    EXPECT_EQ(f.check.freshnessIcon(), QStringLiteral("checkmark.seal.fill"));
    EXPECT_EQ(f.check.freshnessTint(), QStringLiteral("success"));
    EXPECT_FALSE(f.check.hasStatusMessage());
    EXPECT_TRUE(f.check.statusIsSuccess());
    EXPECT_FALSE(f.check.lastCheckedAt().isValid());
    EXPECT_EQ(f.check.toolbarState(), QStringLiteral("current"));
    EXPECT_EQ(f.check.toolbarLabel(), QStringLiteral("Compliance criteria are up to date"));
    EXPECT_EQ(f.check.toolbarSymbol(), QStringLiteral("checkmark.circle"));
}

TEST(CriteriaCheck, WithOnlyTheBuiltInCriteriaAFoundPackIsNewer)
{
    Fixture f;
    // The argument tells whether the user asked: false is an automatic check, true a user's one.
    f.check.check(false);
    EXPECT_TRUE(f.check.checking());
    // While checking: the label says so, the tint stays green.
    EXPECT_EQ(f.check.freshnessLabel(), QStringLiteral("Checking…"));
    EXPECT_EQ(f.check.freshnessIcon(), QStringLiteral("arrow.triangle.2.circlepath"));
    EXPECT_EQ(f.check.freshnessTint(), QStringLiteral("success"));
    EXPECT_EQ(f.check.toolbarState(), QStringLiteral("busy"));
    // A second request while busy starts nothing.
    f.check.check(true);
    f.check.startAction();
    // Still one check, so the two requests made while busy were dropped, not queued for later.
    EXPECT_EQ(f.state->checkCount, 1);

    f.answerCheck(criteriaPack("1.3.0", "New rules"));
    EXPECT_FALSE(f.check.checking());
    EXPECT_TRUE(f.check.updateAvailable());
    EXPECT_EQ(f.check.freshnessLabel(), QStringLiteral("Update 1.3.0 available"));
    EXPECT_EQ(f.check.freshnessIcon(), QStringLiteral("arrow.down.circle.fill"));
    EXPECT_EQ(f.check.freshnessTint(), QStringLiteral("amber"));
    EXPECT_EQ(f.check.toolbarLabel(), QStringLiteral("Update available"));
    EXPECT_EQ(f.check.toolbarTooltip(), QStringLiteral("Criteria update available: tap to install"));
    // The manual clock moves only when a test advances it, so the time stamp can be compared
    // exactly.
    EXPECT_EQ(f.check.lastCheckedAt(), f.clock.now());
    EXPECT_FALSE(f.check.hasStatusMessage());
    // The whole round from request to answer asks for one sync and announces the version once.
    EXPECT_EQ(f.syncs, 1);
    EXPECT_EQ(f.found, std::vector<std::string>{"1.3.0"});
}

TEST(CriteriaCheck, NothingNewerSaysSoOnlyWhenAskedFor)
{
    Fixture f;
    // The same version as the pack offered next, so this covers the equal case: equal is not
    // newer.
    f.state->installed = "1.3.0";
    f.check.check(false);
    f.answerCheck(criteriaPack("1.3.0"));
    EXPECT_FALSE(f.check.updateAvailable());
    EXPECT_FALSE(f.check.hasStatusMessage());
    EXPECT_TRUE(f.found.empty());

    f.check.check(true);
    // 1.2.9 is older than the installed 1.3.0. It is reported as up to date and not offered as a
    // step back.
    f.answerCheck(criteriaPack("1.2.9"));
    EXPECT_EQ(f.check.statusMessage(), QStringLiteral("Criteria are up to date."));
    EXPECT_TRUE(f.check.statusIsSuccess());
    // An automatic check leaves the status line as it was.
    f.check.check(false);
    f.answerCheck(criteriaPack("1.3.0"));
    EXPECT_EQ(f.check.statusMessage(), QStringLiteral("Criteria are up to date."));
}

TEST(CriteriaCheck, FailuresSetTheFlagAndReportOnlyWhenAskedFor)
{
    Fixture f;
    // An automatic check without network.
    f.check.check(false);
    // A result holds either a pack or an error text; the text is what makes this a failure. No
    // check has succeeded yet, so the last check time stays invalid below.
    f.answerCheck(std::string("Download failed: no route to host"));
    EXPECT_TRUE(f.check.checkFailed());
    EXPECT_FALSE(f.check.hasStatusMessage());
    EXPECT_EQ(f.check.freshnessLabel(), QStringLiteral("Verification unavailable"));
    EXPECT_EQ(f.check.freshnessIcon(), QStringLiteral("wifi.exclamationmark"));
    EXPECT_EQ(f.check.freshnessTint(), QStringLiteral("amber"));
    EXPECT_FALSE(f.check.lastCheckedAt().isValid());

    // A user-initiated one reports the error; a known update and the last
    // check time stay.
    f.check.check(true);
    f.answerCheck(criteriaPack("2.0"));
    // Taken before the clock moves on by a minute. If the failed check stamped its own time, the
    // comparison further down would differ by 60 seconds.
    const QDateTime checkedAt = f.check.lastCheckedAt();
    f.clock.advance(60'000);
    f.check.check(true);
    EXPECT_FALSE(f.check.hasStatusMessage());  // cleared when the check starts
    f.answerCheck(std::string("Invalid manifest"));
    EXPECT_EQ(f.check.statusMessage(), QStringLiteral("Invalid manifest"));
    EXPECT_FALSE(f.check.statusIsSuccess());
    EXPECT_TRUE(f.check.updateAvailable());
    EXPECT_EQ(f.check.lastCheckedAt(), checkedAt);
    // The failure wins over the known update in the label; the toolbar still
    // offers the update.
    EXPECT_EQ(f.check.freshnessLabel(), QStringLiteral("Verification unavailable"));
    EXPECT_EQ(f.check.toolbarState(), QStringLiteral("update"));
}

TEST(CriteriaCheck, InstallsTheKnownUpdateAndKeepsItAfterAFailure)
{
    Fixture f;
    f.check.check(false);
    f.answerCheck(criteriaPack("1.3.0"));

    f.check.checkOrInstallUpdate();  // an update is known: install it
    EXPECT_TRUE(f.check.installing());
    EXPECT_EQ(f.state->installCount, 1);
    EXPECT_EQ(f.check.toolbarState(), QStringLiteral("busy"));
    // A second request during the install starts neither another install nor a queued one, so the
    // count stays at one.
    f.check.checkOrInstallUpdate();
    EXPECT_EQ(f.state->installCount, 1);
    f.answerInstall(std::string("Signature invalid"));
    EXPECT_FALSE(f.check.installing());
    EXPECT_EQ(f.check.statusMessage(), QStringLiteral("Signature invalid"));
    EXPECT_FALSE(f.check.statusIsSuccess());
    EXPECT_TRUE(f.check.checkFailed());
    // The update stays known after the failed install, which is what lets the next action install
    // again without a new check.
    EXPECT_TRUE(f.check.updateAvailable());

    f.clock.advance(5000);
    // With an update known, startAction installs, as checkOrInstallUpdate does. The old error goes
    // as soon as the install starts, before its answer.
    f.check.startAction();
    EXPECT_FALSE(f.check.hasStatusMessage());
    f.answerInstall(std::nullopt);
    EXPECT_EQ(f.check.statusMessage(), QStringLiteral("Criteria updated to 1.3.0"));
    EXPECT_TRUE(f.check.statusIsSuccess());
    EXPECT_FALSE(f.check.updateAvailable());
    EXPECT_FALSE(f.check.checkFailed());
    // A successful install counts as a check too. The clock moved 5 seconds after the pack was
    // found, so this time can only come from the install.
    EXPECT_EQ(f.check.lastCheckedAt(), f.clock.now());
    EXPECT_EQ(f.check.freshnessLabel(), QStringLiteral("Current rules"));

    // With nothing known the action checks (user-initiated).
    f.check.startAction();
    EXPECT_TRUE(f.check.checking());
    // One check at the top of the test and this one; the two installs ran none.
    EXPECT_EQ(f.state->checkCount, 2);
}

TEST(CriteriaCheck, FreshnessWarningForResultsMadeWithOlderCriteria)
{
    Fixture f;
    // No newer pack is known yet, so even an older version gives no warning.
    EXPECT_FALSE(f.check.freshnessWarning(std::string("1.2.0")));
    f.check.check(false);
    f.answerCheck(criteriaPack("1.3.0"));
    EXPECT_EQ(f.check.freshnessWarning(std::string("1.2.0")),
              QStringLiteral("Criteria 1.3.0 is now available. Rescan recommended before submission."));
    // The warning compares a result's version with the pack that was found: 1.2.0 is below 1.3.0
    // and warns, 1.3.0 is equal and does not. A result without a version gives no warning either.
    EXPECT_FALSE(f.check.freshnessWarning(std::string("1.3.0")));
    EXPECT_FALSE(f.check.freshnessWarning(std::nullopt));
    // "bundled" is older than any pack.
    EXPECT_TRUE(f.check.freshnessWarning(std::string("bundled")));
}

// Each value tells its bindings of its own changes, and only of real ones:
// every step of a window's checks and installs notifies exactly the signals
// of the values it changed, the ones the table names.
TEST(CriteriaCheck, EachValueNotifiesOnlyWhenItChanges)
{
    // Declared before the spies, so the spies are destroyed before the object they watch.
    Fixture fixture;
    const QMetaObject& meta = CriteriaCheck::staticMetaObject;
    std::map<QByteArray, std::unique_ptr<QSignalSpy>> spies;  // by signal name
    // Starting at propertyOffset leaves out the properties inherited from the base class. Each
    // remaining property must have a notify signal, or a QML binding to it would not learn of a
    // change.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaMethod notify = meta.property(i).notifySignal();
        ASSERT_TRUE(notify.isValid()) << meta.property(i).name();
        // Properties may share a notify signal; keying by name gives such a group one spy, so an
        // emission is not counted twice.
        if (!spies.count(notify.name())) {
            // "2" marks a signal's signature, as SIGNAL() does.
            spies[notify.name()] = std::make_unique<QSignalSpy>(&fixture.check, "2" + notify.methodSignature());
        }
    }
    // Fixes the number of distinct signals. A property added with a signal of its own has to raise
    // this number, and the table below has to name the signal wherever the value changes.
    ASSERT_EQ(spies.size(), 15u);
    // Takes a snapshot of every property in meta-object order, so two snapshots can be compared
    // position by position.
    const auto values = [&] {
        std::vector<QVariant> all;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            all.push_back(meta.property(i).read(&fixture.check));
        }
        return all;
    };

    using Names = std::set<std::string>;
    // The values that change both when a check starts and when it ends. The tint is not among
    // them, because a running check keeps the tint it found.
    const Names idleToChecking{"checkingChanged", "busyChanged", "freshnessLabelChanged", "freshnessIconChanged",
                               "toolbarStateChanged"};
    // Takes the set by value, so adding names leaves the shared base set as it was.
    const auto with = [](Names names, std::initializer_list<const char*> more) {
        names.insert(more.begin(), more.end());
        return names;
    };
    struct Step {
        const char* what;
        std::function<void(Fixture&)> act;
        Names notified;
    };
    // The steps run in order on one fixture, and each starts from what the one before left, so a
    // step added or moved changes what later ones must expect. The same pack found again notifies
    // nothing of its own because the clock has not moved and the check time is equal. The first
    // failure leaves the tint out because a known update and a failure are both amber.
    const std::vector<Step> steps{
        {"an automatic check starts", [](Fixture& f) { f.check.check(false); }, idleToChecking},
        {"requests while busy", [](Fixture& f) { f.check.check(true); f.check.startAction(); }, {}},
        {"a newer pack is found",
         [](Fixture& f) { f.answerCheck(criteriaPack("1.3.0", "New rules")); },
         with(idleToChecking, {"updateAvailableChanged", "updateVersionChanged", "updateChangelogChanged",
                               "lastCheckedAtChanged", "freshnessTintChanged"})},
        {"a user check starts with no status to clear", [](Fixture& f) { f.check.check(true); }, idleToChecking},
        {"the same pack at the same time", [](Fixture& f) { f.answerCheck(criteriaPack("1.3.0", "New rules")); },
         idleToChecking},
        {"an automatic check starts", [](Fixture& f) { f.check.check(false); }, idleToChecking},
        {"it fails without a word",
         [](Fixture& f) {
             // Time passes before the failure, yet the step does not list lastCheckedAtChanged: a
             // failed check leaves the time alone.
             f.clock.advance(60'000);
             f.answerCheck(std::string("Download failed: no route to host"));
         },
         with(idleToChecking, {"checkFailedChanged"})},
        {"a user check starts", [](Fixture& f) { f.check.check(true); }, idleToChecking},
        {"it fails and says so",
         [](Fixture& f) { f.answerCheck(std::string("Invalid manifest")); },
         with(idleToChecking, {"hasStatusMessageChanged", "statusMessageChanged", "statusIsSuccessChanged"})},
        {"an install starts and clears the status",
         [](Fixture& f) { f.check.startAction(); },
         {"installingChanged", "busyChanged", "hasStatusMessageChanged", "statusMessageChanged",
          "statusIsSuccessChanged", "toolbarStateChanged"}},
        {"the install fails",
         [](Fixture& f) { f.answerInstall(std::string("Signature invalid")); },
         {"installingChanged", "busyChanged", "hasStatusMessageChanged", "statusMessageChanged",
          "statusIsSuccessChanged", "toolbarStateChanged"}},
        {"another install starts", [](Fixture& f) { f.check.checkOrInstallUpdate(); },
         {"installingChanged", "busyChanged", "hasStatusMessageChanged", "statusMessageChanged",
          "statusIsSuccessChanged", "toolbarStateChanged"}},
        {"the pack is installed",
         [](Fixture& f) {
             f.clock.advance(5000);
             // Set by hand before the success is delivered, so the last check compares 1.3.0 with
             // 1.3.0 and finds nothing newer. This step does not list statusIsSuccessChanged,
             // because clearing the earlier error had already turned the flag back to true.
             f.state->installed = "1.3.0";
             f.answerInstall(std::nullopt);
         },
         {"installingChanged", "busyChanged", "updateAvailableChanged", "updateVersionChanged",
          "updateChangelogChanged", "hasStatusMessageChanged", "statusMessageChanged", "lastCheckedAtChanged",
          "checkFailedChanged", "freshnessLabelChanged", "freshnessIconChanged", "freshnessTintChanged",
          "toolbarStateChanged"}},
        {"a user check starts and clears the status", [](Fixture& f) { f.check.checkOrInstallUpdate(); },
         with(idleToChecking, {"hasStatusMessageChanged", "statusMessageChanged"})},
        {"nothing newer, and it says so",
         [](Fixture& f) { f.answerCheck(criteriaPack("1.3.0")); },
         with(idleToChecking, {"hasStatusMessageChanged", "statusMessageChanged"})},
    };

    for (const Step& step : steps) {
        for (auto& [name, spy] : spies) {
            // Emissions of the step before must not count for this one.
            spy->clear();
        }
        const std::vector<QVariant> before = values();
        step.act(fixture);
        const std::vector<QVariant> after = values();

        Names notified;
        for (const auto& [name, spy] : spies) {
            // A signal sent twice in one step fails here even if its value did change; the sets
            // below would hide the repeat.
            EXPECT_LE(spy->size(), 1) << step.what << ": " << name.constData();
            if (!spy->isEmpty()) {
                notified.insert(name.toStdString());
            }
        }
        // The table catches a value that changes when it should not, with its signal. The
        // comparison with the snapshots below catches a signal without a change and a change
        // without a signal.
        EXPECT_EQ(notified, step.notified) << step.what;
        // What was notified is exactly what changed.
        Names changed;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            // Snapshots start at zero and property indexes at the offset: with an offset of 1,
            // property 1 is at position 0.
            const std::size_t at = static_cast<std::size_t>(i - meta.propertyOffset());
            if (before[at] != after[at]) {
                changed.insert(meta.property(i).notifySignal().name().toStdString());
            }
        }
        EXPECT_EQ(notified, changed) << step.what;
    }
}

// The feed the app uses answers every check once, on the GUI thread, even
// when the next check starts before the answer has arrived; a feed that is
// gone answers nothing.
TEST(CoreCriteriaFeed, EveryCheckIsAnsweredOnceOnTheGuiThread)
{
    // An address that is no address: each check fails at once.
    const std::string nowhere = "not an address";
    // The application object lives in the GUI thread, so its thread is the one the answers must
    // arrive on.
    QThread* const gui = QCoreApplication::instance()->thread();
    std::vector<CriteriaFeed::CheckResult> answers;
    {
        CoreCriteriaFeed feed(nowhere);
        const auto answer = [&](CriteriaFeed::CheckResult result) {
            EXPECT_EQ(QThread::currentThread(), gui);
            answers.push_back(std::move(result));
        };
        feed.check(answer);
        // The first answer waits for the GUI thread while the second check starts.
        ASSERT_TRUE(waitForBackgroundWork(std::chrono::seconds(10)));
        feed.check(answer);
        // Waiting here runs the event loop, which lets the answers reach this thread. Nothing has
        // run it since the first check, so both may arrive now.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
        for (const auto& result : answers) {
            EXPECT_TRUE(std::holds_alternative<std::string>(result));
        }
    }
    bool answered = false;
    {
        CoreCriteriaFeed gone(nowhere);
        // The feed is destroyed at the end of this block, right after the check was started and
        // perhaps while it still runs.
        gone.check([&answered](CriteriaFeed::CheckResult) { answered = true; });
    }
    // The work has to be finished first, or a missing answer could just be a late one. The short
    // wait after it runs the event loop, so an answer already posted would show.
    ASSERT_TRUE(waitForBackgroundWork(std::chrono::seconds(10)));
    QTest::qWait(20);
    EXPECT_FALSE(answered);
    // Also shows that the first feed sent no extra answer after the wait for two had ended.
    EXPECT_EQ(answers.size(), 2u);
}
