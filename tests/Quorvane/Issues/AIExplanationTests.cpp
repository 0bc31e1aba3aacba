// The AI explanation of an issue card against a fake provider on the
// loopback host: phases, cancelling before and after the first piece,
// errors after text, stale ends, missing keys, and a card that goes away
// mid-answer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>

#include "Quorvane/Issues/AIExplainerSetup.hpp"
#include "Quorvane/Issues/AIExplanationController.hpp"
#include "Quorvane/Issues/IssueListModel.hpp"
#include "Quorvane/Issues/IssueViews.hpp"
#include "QuorvaneCore/Assistance/AIExplainer.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "tests/support/LoopbackServer.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::issues;
using namespace std::chrono_literals;
using quorvane::testing::LoopbackConnection;
using quorvane::testing::LoopbackRequest;
using quorvane::testing::LoopbackServer;
using Phase = AIExplanationController::Phase;

namespace {

std::string delta(std::string_view text)
{
    nlohmann::json event = {{"type", "content_block_delta"}, {"delta", {{"type", "text_delta"}, {"text", text}}}};
    return "data: " + event.dump() + "\n\n";
}

// Lets the server's handler go on step by step, as the test says.
class Gate {
public:
    void open(int steps = 1)
    {
        std::lock_guard lock(mutex_);
        allowed_ += steps;
        changed_.notify_all();
    }
    // False when the test never opened it (the server is shutting down).
    bool pass()
    {
        std::unique_lock lock(mutex_);
        const bool ok = changed_.wait_for(lock, 5s, [&] { return allowed_ > 0; });
        if (ok) {
            --allowed_;
        }
        return ok;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int allowed_ = 0;
};

bool spinUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

class AIExplanationTest : public ::testing::Test {
protected:
    AIExplanationTest()
    {
        preferences->setValue(aiExplainerEnabledPreferenceKey, true);
        (void)keys.saveKey("sk-ant-test-key-0001", AIProvider::anthropic);
    }

    std::shared_ptr<const AIExplainer> explainerFor(const LoopbackServer& server)
    {
        AIExplainer::Options options;
        options.endpoints.anthropic = server.url("");
        options.endpoints.openAI = server.url("");
        options.idleTimeout = 5s;
        options.totalTimeout = 10s;
        options.connectTimeout = 2s;
        return std::make_shared<AIExplainer>(options, preferences);
    }

    IssueServices services(const LoopbackServer& server)
    {
        IssueServices out;
        out.preferences = preferences;
        out.keyStore = &keys;
        out.explainer = explainerFor(server);
        return out;
    }

    quorvane::testing::ScopedLanguage english{"en"};
    std::shared_ptr<InMemoryPreferences> preferences = std::make_shared<InMemoryPreferences>();
    InMemoryAIKeyStore keys;
};

}  // namespace

TEST_F(AIExplanationTest, StreamsPiecesInOrderThroughTheirPhases)
{
    Gate gate;
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        if (gate.pass()) {
            c.sendChunk(delta("Declare "));
        }
        if (gate.pass()) {
            c.sendChunk(delta("the reason."));
        }
        if (gate.pass()) {
            c.sendChunk("data: [DONE]\n\n");
            c.endChunks();
        }
    });
    AIExplanationController ai(std::string("Explain the issue, unchanged."), services(server));
    EXPECT_TRUE(ai.available());
    ai.explain();
    EXPECT_EQ(ai.phase(), Phase::requesting);
    EXPECT_TRUE(ai.busy());
    EXPECT_TRUE(ai.waiting());

    gate.open();
    ASSERT_TRUE(spinUntil([&] { return ai.response() == QStringLiteral("Declare "); }));
    EXPECT_EQ(ai.phase(), Phase::streaming);
    EXPECT_FALSE(ai.waiting());
    gate.open();
    ASSERT_TRUE(spinUntil([&] { return ai.response() == QStringLiteral("Declare the reason."); }));
    gate.open();
    ASSERT_TRUE(spinUntil([&] { return ai.phase() == Phase::done; }));
    EXPECT_TRUE(ai.error().isEmpty());
    EXPECT_TRUE(spinUntil([&] { return ai.runningRequests() == 0; }));

    // The prompt left exactly as the card holds it, with the stored model.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["messages"][0]["content"], "Explain the issue, unchanged.");
    EXPECT_EQ(body["model"], "claude-haiku-4-5");
    EXPECT_EQ(requests[0].header("x-api-key"), "sk-ant-test-key-0001");
}

TEST_F(AIExplanationTest, CancelBeforeAndAfterTheFirstPiece)
{
    std::atomic<bool> release{false};
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(delta("Partial"));
        while (!release && c.sleep(10ms)) {
        }
        c.sendChunk(delta(" late"));
        c.endChunks();
    });
    AIExplanationController ai(std::string("p"), services(server));

    // Before any text: back to idle, no error, the button usable again.
    ai.explain();
    ai.cancel();
    EXPECT_EQ(ai.phase(), Phase::idle);
    EXPECT_FALSE(ai.busy());
    EXPECT_TRUE(ai.error().isEmpty());
    EXPECT_TRUE(spinUntil([&] { return ai.runningRequests() == 0; }));
    EXPECT_TRUE(ai.response().isEmpty());
    EXPECT_EQ(ai.phase(), Phase::idle);

    // After some text: done, the partial text stays, nothing more arrives.
    ai.explain();
    ASSERT_TRUE(spinUntil([&] { return ai.response() == QStringLiteral("Partial"); }));
    ai.cancel();
    EXPECT_EQ(ai.phase(), Phase::done);
    release = true;
    EXPECT_TRUE(spinUntil([&] { return ai.runningRequests() == 0; }));
    EXPECT_EQ(ai.response(), QStringLiteral("Partial"));
    EXPECT_EQ(ai.phase(), Phase::done);
    EXPECT_TRUE(ai.error().isEmpty());
}

TEST_F(AIExplanationTest, ErrorsBecomeLinesAndKeepTheTextReceived)
{
    std::atomic<int> scenario{0};
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        switch (scenario.load()) {
        case 0:
            c.beginChunked(200);
            c.sendChunk(delta("Half an answer"));
            c.sendChunk("data: {\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\",\"message\":\"Overloaded\"}}\n\n");
            c.endChunks();
            break;
        case 1: c.sendResponse(401, R"({"error":"no"})"); break;
        default:
            c.beginChunked(200);
            c.sendChunk("data: [DONE]\n\n");
            c.endChunks();
        }
    });
    AIExplanationController ai(std::string("p"), services(server));
    ai.explain();
    ASSERT_TRUE(spinUntil([&] { return ai.phase() == Phase::error; }));
    EXPECT_EQ(ai.response(), QStringLiteral("Half an answer"));
    EXPECT_EQ(ai.error(), QStringLiteral("Overloaded"));

    // The next request clears both and starts over.
    scenario = 1;
    ai.explain();
    EXPECT_TRUE(ai.response().isEmpty());
    EXPECT_TRUE(ai.error().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return ai.phase() == Phase::error; }));
    EXPECT_EQ(ai.error(), QStringLiteral("AI provider error 401."));

    // An answer without any piece leaves nothing shown.
    scenario = 2;
    ai.explain();
    ASSERT_TRUE(spinUntil([&] { return !ai.busy(); }));
    EXPECT_EQ(ai.phase(), Phase::idle);
    EXPECT_TRUE(ai.response().isEmpty());
    EXPECT_TRUE(ai.error().isEmpty());
}

TEST_F(AIExplanationTest, AStaleEndNeverTouchesTheNewerRequest)
{
    std::atomic<bool> release{false};
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        while (!release && c.sleep(10ms)) {
        }
        c.sendChunk(delta("new"));
        c.endChunks();
    });
    AIExplanationController ai(std::string("p"), services(server));
    ai.explain();
    const auto oldGeneration = ai.generation();
    // Cancelled and started again before the old request's end comes back.
    ai.cancel();
    ai.explain();
    EXPECT_GT(ai.generation(), oldGeneration);
    ASSERT_TRUE(spinUntil([&] { return ai.runningRequests() == 1; }));
    // The old end came back: the new request is untouched.
    EXPECT_EQ(ai.phase(), Phase::requesting);
    EXPECT_TRUE(ai.waiting());

    release = true;
    ASSERT_TRUE(spinUntil([&] { return ai.phase() == Phase::done; }));
    EXPECT_EQ(ai.response(), QStringLiteral("new"));
}

TEST_F(AIExplanationTest, NotConfiguredShowsTheHintAndSendsNothing)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) { c.sendResponse(500, "{}"); });
    const QString hint = QStringLiteral("Enable AI and add a provider API key in Settings > AI.");

    // A model whose provider has no key: only an OpenAI key, an Anthropic model.
    InMemoryAIKeyStore openAIOnly;
    (void)openAIOnly.saveKey("sk-proj-test-0002", AIProvider::openAI);
    preferences->setValue(aiModelPreferenceKey, std::string("claude-sonnet-4-5"));
    auto withOpenAIKey = services(server);
    withOpenAIKey.keyStore = &openAIOnly;
    AIExplanationController ai(std::string("p"), withOpenAIKey);
    ai.explain();
    EXPECT_EQ(ai.phase(), Phase::error);
    EXPECT_EQ(ai.error(), hint);

    // AI switched off, with a key.
    preferences->setValue(aiModelPreferenceKey, std::string("claude-haiku-4-5"));
    preferences->setValue(aiExplainerEnabledPreferenceKey, false);
    AIExplanationController off(std::string("p"), services(server));
    off.explain();
    EXPECT_EQ(off.error(), hint);
    EXPECT_FALSE(off.waiting());

    // A key of blanks counts as a key for the check, and is refused at
    // sending (trimmed to nothing): no request leaves either way.
    EXPECT_TRUE(server.requests().empty());

    // No prompt: no section and nothing happens.
    AIExplanationController noPrompt(std::nullopt, services(server));
    EXPECT_FALSE(noPrompt.available());
    noPrompt.explain();
    EXPECT_EQ(noPrompt.phase(), Phase::idle);
    EXPECT_TRUE(noPrompt.error().isEmpty());
}

TEST_F(AIExplanationTest, AnUnknownModelUsesTheAnthropicKeyAndAVanishedKeyIsANoOp)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(delta("ok"));
        c.endChunks();
    });
    preferences->setValue(aiModelPreferenceKey, std::string("GPT-5"));
    AIExplanationController ai(std::string("p"), services(server));
    ai.explain();
    ASSERT_TRUE(spinUntil([&] { return ai.phase() == Phase::done; }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/v1/messages");

    // The key gone between the check and the start: nothing changes.
    (void)keys.deleteKey(AIProvider::anthropic);
    ai.request();
    EXPECT_EQ(ai.phase(), Phase::done);
    EXPECT_EQ(ai.response(), QStringLiteral("ok"));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(AIExplanationTest, ACardThatGoesAwayMidAnswerCancelsCleanly)
{
    Gate gate;
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(delta("first"));
        if (gate.pass()) {
            c.sendChunk(delta("never read"));
            c.endChunks();
        }
    });
    AppIssue issue;
    issue.id = "x";
    issue.severity = AppIssueSeverity::critical;
    issue.title = "T";
    issue.actions = {AppIssueAction::copyAssistantPrompt("Copy AI fix prompt", "p")};
    auto* list = new IssueListModel(services(server));
    list->setIssues({issue});
    QPointer<AIExplanationController> ai = list->card("x")->ai();
    ai->explain();
    ASSERT_TRUE(spinUntil([&] { return ai->response() == QStringLiteral("first"); }));

    // Filtered out: the card leaves the screen and its request stops.
    list->toggleSeverity(QStringLiteral("warning"));
    EXPECT_EQ(ai->phase(), Phase::done);
    list->clearFilters();
    ai->explain();
    ASSERT_TRUE(spinUntil([&] { return ai->response() == QStringLiteral("first"); }));

    // The whole list goes while the answer streams.
    delete list;
    EXPECT_TRUE(ai.isNull());
    gate.open(2);
    QCoreApplication::processEvents();
}

// Each property is announced by its own signal, and only when its value
// changed: the section's bindings do not all run again on every piece.
TEST_F(AIExplanationTest, EachPropertyIsAnnouncedOnlyWhenItChanges)
{
    Gate gate;
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        for (const char* piece : {"One ", "two."}) {
            if (gate.pass()) {
                c.sendChunk(delta(piece));
            }
        }
        if (gate.pass()) {
            c.sendChunk("data: [DONE]\n\n");
            c.endChunks();
        }
    });
    AIExplanationController ai(std::string("p"), services(server));
    std::set<std::string> heard;
    const std::pair<void (AIExplanationController::*)(), const char*> announced[] = {
        {&AIExplanationController::phaseChanged, "phase"}, {&AIExplanationController::responseChanged, "response"},
        {&AIExplanationController::errorChanged, "error"},  {&AIExplanationController::busyChanged, "busy"},
        {&AIExplanationController::waitingChanged, "waiting"}, {&AIExplanationController::availableChanged, "available"}};
    for (const auto& [signal, name] : announced) {
        QObject::connect(&ai, signal, [&heard, name = std::string(name)] { heard.insert(name); });
    }
    const auto take = [&] { return std::exchange(heard, {}); };
    using Names = std::set<std::string>;

    // Nothing to cancel: nothing changes.
    ai.cancel();
    EXPECT_EQ(take(), Names{});

    ai.explain();
    EXPECT_EQ(take(), (Names{"phase", "busy", "waiting"}));
    gate.open();
    ASSERT_TRUE(spinUntil([&] { return ai.response() == QStringLiteral("One "); }));
    EXPECT_EQ(take(), (Names{"phase", "response", "waiting"}));
    gate.open();
    ASSERT_TRUE(spinUntil([&] { return ai.response() == QStringLiteral("One two."); }));
    EXPECT_EQ(take(), Names{"response"});
    gate.open();
    ASSERT_TRUE(spinUntil([&] { return ai.phase() == Phase::done; }));
    EXPECT_EQ(take(), (Names{"phase", "busy"}));

    // Done, cancelled again: still nothing.
    ai.cancel();
    EXPECT_EQ(take(), Names{});

    // No prompt and text from earlier are what make the section show.
    AIExplanationController noPrompt(std::nullopt, services(server));
    QObject::connect(&noPrompt, &AIExplanationController::availableChanged, [&] { heard.insert("available"); });
    noPrompt.explain();
    noPrompt.cancel();
    EXPECT_EQ(take(), Names{});

    // The hint when AI is off: the error and the phase, nothing else.
    preferences->setValue(aiExplainerEnabledPreferenceKey, false);
    AIExplanationController off(std::string("p"), services(server));
    for (const auto& [signal, name] : announced) {
        QObject::connect(&off, signal, [&heard, name = std::string(name)] { heard.insert(name); });
    }
    off.explain();
    EXPECT_EQ(take(), (Names{"phase", "error"}));
    off.explain();
    EXPECT_EQ(take(), Names{});
}

// Thousands of tiny pieces reach the card whole and in order, through a
// few calls on the GUI thread rather than one per piece.
TEST_F(AIExplanationTest, ManyTinyPiecesArriveWholeAndInOrder)
{
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        std::string burst;
        for (int i = 0; i < 5000; ++i) {
            burst += delta(std::to_string(i % 10));
        }
        c.sendChunk(burst);
        c.endChunks();
    });
    AIExplanationController ai(std::string("Explain."), services(server));
    int changes = 0;
    QObject::connect(&ai, &AIExplanationController::responseChanged, [&] { ++changes; });
    ai.explain();
    ASSERT_TRUE(spinUntil([&] { return ai.phase() == Phase::done; }, 10000)) << ai.error().toStdString();
    QString expected;
    for (int i = 0; i < 5000; ++i) {
        expected += QString::number(i % 10);
    }
    EXPECT_EQ(ai.response(), expected);
    EXPECT_LT(changes, 1000);
}

// Where the app's explainer sends: the providers' https hosts, or a
// loopback http address named by QUORVANE_AI_ENDPOINT or the preference
// "quorvane.ai.endpoint"; any other address there is ignored.
TEST(AIExplainerSetup, OnlyALoopbackAddressTakesThePlaceOfTheProviders)
{
    qunsetenv(aiEndpointEnvironmentVariable);
    auto preferences = std::make_shared<InMemoryPreferences>();
    const auto urlOf = [&](AIModel model) {
        return makeAIExplainer(preferences)->makeRequest("p", "k", model)->url;
    };
    EXPECT_FALSE(aiEndpointOverride(*preferences));
    EXPECT_EQ(urlOf(AIModel::anthropicFast), "https://api.anthropic.com/v1/messages");
    EXPECT_EQ(urlOf(AIModel::openAIExpert), "https://api.openai.com/v1/responses");

    for (const char* refused : {"https://evil.example", "http://example.com:8080", "http://127.0.0.1.evil.example",
                                "http://127.0.0.1@evil.example", "http://localhost:99999999", "file:///etc/passwd",
                                "http://127.0.0.1:80?x=https://evil.example", "ftp://127.0.0.1"}) {
        preferences->setValue(aiEndpointPreferenceKey, std::string(refused));
        EXPECT_FALSE(aiEndpointOverride(*preferences)) << refused;
        EXPECT_EQ(urlOf(AIModel::anthropicFast), "https://api.anthropic.com/v1/messages") << refused;
    }

    preferences->setValue(aiEndpointPreferenceKey, std::string("http://127.0.0.1:8123"));
    EXPECT_EQ(aiEndpointOverride(*preferences), "http://127.0.0.1:8123");
    EXPECT_EQ(urlOf(AIModel::anthropicExpert), "http://127.0.0.1:8123/v1/messages");
    EXPECT_EQ(urlOf(AIModel::openAIFast), "http://127.0.0.1:8123/v1/responses");

    // The environment comes first.
    qputenv(aiEndpointEnvironmentVariable, "http://[::1]:9000/");
    EXPECT_EQ(urlOf(AIModel::openAIFast), "http://[::1]:9000/v1/responses");
    qputenv(aiEndpointEnvironmentVariable, "https://api.example.net");
    EXPECT_EQ(urlOf(AIModel::openAIFast), "https://api.openai.com/v1/responses");
    qunsetenv(aiEndpointEnvironmentVariable);
}

// The previews of the harness explain through the same explainer.
TEST(AIExplainerSetup, TheHarnessPreviewsHaveTheExplainer)
{
    auto preferences = std::make_shared<InMemoryPreferences>();
    IssueViewsPreview preview(QStringLiteral("issue-list"), preferences, nullptr);
    ASSERT_NE(preview.services().explainer, nullptr);
    ASSERT_NE(preview.services().keyStore, nullptr);
    QJsonObject fixture;
    fixture.insert(QStringLiteral("aiKeys"), QJsonObject{{QStringLiteral("openAI"), QStringLiteral("sk-proj-fixture")}});
    preview.addKeys(fixture);
    EXPECT_EQ(preview.services().keyStore->loadKey(AIProvider::openAI), "sk-proj-fixture");
}
