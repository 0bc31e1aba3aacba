// The AI keys over a keyring that takes its time or never answers: the GUI
// thread is never held, a wait ends with noAnswer at the answer limit or
// when its caller stops it, the application's end waits for none of it, and
// what the keyring did in the end still becomes known.

#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>
#include <optional>

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "tests/Quorvane/BlockingKeyStore.hpp"

using namespace quorvane;
using namespace quorvane::app;
using namespace std::chrono_literals;
using quorvane::testing::BlockingKeyStore;

namespace {

using Outcome = std::optional<std::optional<AIKeyStoreError>>;

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

}  // namespace

TEST(AIKeys, TheKeysAreReadOffTheGUIThreadAndKnownOnceTheKeyringAnswers)
{
    auto store = std::make_shared<BlockingKeyStore>(false);
    store->put(AIProvider::anthropic, "sk-ant-api03-abcdEFGH");
    AIKeys keys(store);
    QSignalSpy changed(&keys, &AIKeys::changed);
    // Constructed, and the read waits: nothing is known, nothing blocks.
    EXPECT_TRUE(keys.isReading());
    EXPECT_FALSE(keys.isKnown(AIProvider::anthropic));
    EXPECT_FALSE(keys.hasKey(AIProvider::anthropic));
    EXPECT_FALSE(keys.known().hasKey(AIProvider::anthropic));
    ASSERT_TRUE(waitFor([&] { return store->waiting() == 1; }));

    store->open();
    ASSERT_TRUE(waitFor([&] { return !keys.isReading(); }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(keys.isKnown(AIProvider::anthropic));
    EXPECT_TRUE(keys.isKnown(AIProvider::openAI));
    EXPECT_EQ(keys.key(AIProvider::anthropic), "sk-ant-api03-abcdEFGH");
    EXPECT_EQ(keys.maskedKey(AIProvider::anthropic), "sk-ant-\u2026EFGH");
    EXPECT_FALSE(keys.hasKey(AIProvider::openAI));
    EXPECT_EQ(keys.known().loadKey(AIProvider::anthropic), "sk-ant-api03-abcdEFGH");

    // Read again: the same keys change nothing.
    keys.refresh();
    ASSERT_TRUE(waitFor([&] { return !keys.isReading(); }));
    EXPECT_EQ(changed.count(), 1);
}

// A keyring stuck behind an unlock prompt that never shows, and that lets go
// of nothing when asked to stop.
TEST(AIKeys, ASaveTheKeyringNeverAnswersEndsWithNoAnswerAtTheLimitAndHoldsUpNothing)
{
    auto store = std::make_shared<BlockingKeyStore>(false);
    auto keys = std::make_unique<AIKeys>(store, 300ms);
    QObject guard;
    Outcome outcome;
    int answers = 0;
    AIKeys::Request request = keys->save(AIProvider::openAI, "  sk-proj-0123456789WXYZ ", &guard,
                                         [&](std::optional<AIKeyStoreError> error) {
                                             ++answers;
                                             outcome = error;
                                         });
    // The call came back at once; the keyring is asked elsewhere.
    EXPECT_TRUE(request.isWaiting());
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ((*outcome)->kind, AIKeyStoreError::Kind::noAnswer);
    EXPECT_FALSE(request.isWaiting());
    EXPECT_FALSE(keys->hasKey(AIProvider::openAI));
    // The stuck requests (the first read and the save) hold up nothing that
    // waits for the application's background work as it ends.
    EXPECT_GE(store->waiting(), 1);
    EXPECT_TRUE(waitForBackgroundWork(2s));

    // When the keyring lets go after all, what it did becomes known; the
    // caller heard its answer once and hears nothing more.
    QSignalSpy changed(keys.get(), &AIKeys::changed);
    store->open();
    ASSERT_TRUE(waitFor([&] { return keys->hasKey(AIProvider::openAI); }));
    EXPECT_EQ(keys->key(AIProvider::openAI), "sk-proj-0123456789WXYZ");
    EXPECT_GE(changed.count(), 1);
    QTest::qWait(50);
    EXPECT_EQ(answers, 1);
}

TEST(AIKeys, ARequestItsCallerStopsIsAskedToGiveUpAndReportsNothing)
{
    auto store = std::make_shared<BlockingKeyStore>(true);
    store->put(AIProvider::anthropic, "sk-ant-api03-abcdEFGH");
    AIKeys keys(store);
    QObject guard;
    int answers = 0;
    AIKeys::Request request =
        keys.remove(AIProvider::anthropic, &guard, [&](std::optional<AIKeyStoreError>) { ++answers; });
    ASSERT_TRUE(waitFor([&] { return store->waiting() == 2; }));  // the first read and the removal
    request.cancel();
    EXPECT_FALSE(request.isWaiting());
    ASSERT_TRUE(waitFor([&] { return store->stopsSeen() == 1 && store->waiting() == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(store->waiting(), 1);  // the read still waits

    // Letting a request go stops it as well; so does the keys' end.
    {
        AIKeys::Request dropped =
            keys.save(AIProvider::openAI, "sk-proj-0123456789WXYZ", &guard, [&](std::optional<AIKeyStoreError>) { ++answers; });
        ASSERT_TRUE(waitFor([&] { return store->waiting() == 2; }));
    }
    ASSERT_TRUE(waitFor([&] { return store->stopsSeen() == 2 && store->waiting() == 1; }));
    EXPECT_EQ(answers, 0);
}

TEST(AIKeys, TheKeysEndAskingEveryWaitingRequestToGiveUp)
{
    auto store = std::make_shared<BlockingKeyStore>(true);
    QObject guard;
    int answers = 0;
    AIKeys::Request request;
    {
        AIKeys keys(store);
        request = keys.save(AIProvider::anthropic, "sk-ant-api03-abcdEFGH", &guard,
                            [&](std::optional<AIKeyStoreError>) { ++answers; });
        ASSERT_TRUE(waitFor([&] { return store->waiting() == 2; }));
    }
    // The read (of each provider's key) and the save all let go.
    ASSERT_TRUE(waitFor([&] { return store->waiting() == 0; }));
    EXPECT_GE(store->stopsSeen(), 2);
    QTest::qWait(50);
    EXPECT_EQ(answers, 0);
}

TEST(AIKeys, AnAnswerReachesOnlyACallerThatStillLives)
{
    auto store = std::make_shared<BlockingKeyStore>(false);
    AIKeys keys(store);
    int answers = 0;
    AIKeys::Request request;
    {
        QObject guard;
        request = keys.save(AIProvider::anthropic, "sk-ant-api03-abcdEFGH", &guard,
                            [&](std::optional<AIKeyStoreError>) { ++answers; });
    }
    store->open();
    ASSERT_TRUE(waitFor([&] { return keys.hasKey(AIProvider::anthropic); }));
    QTest::qWait(50);
    EXPECT_EQ(answers, 0);
}
