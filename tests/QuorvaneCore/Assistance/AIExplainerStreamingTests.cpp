#include "QuorvaneCore/Assistance/AIExplainer.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

#include "tests/support/LoopbackServer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <thread>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackConnection;
using testing::LoopbackRequest;
using testing::LoopbackServer;
using Kind = AIExplainerError::Kind;

constexpr std::string_view anthropicKey = "sk-ant-api03-SECRET-test-key-0001";
constexpr std::string_view openAIKey = "sk-proj-SECRET-test-key-0002";

std::string anthropicDelta(std::string_view text)
{
    nlohmann::json event = {{"type", "content_block_delta"},
                            {"index", 0},
                            {"delta", {{"type", "text_delta"}, {"text", text}}}};
    return "event: content_block_delta\ndata: " + event.dump() + "\n\n";
}

std::string openAIDelta(std::string_view text)
{
    nlohmann::json event = {{"type", "response.output_text.delta"}, {"item_id", "msg_1"}, {"delta", text}};
    return "event: response.output_text.delta\ndata: " + event.dump() + "\n\n";
}

// Waits, boundedly, for a server thread to report.
bool waitFor(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 300 && !flag; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    return flag;
}

struct Outcome {
    std::vector<std::string> pieces;
    std::optional<AIExplainerError> error;
    std::string text() const
    {
        std::string out;
        for (const auto& p : pieces) {
            out += p;
        }
        return out;
    }
};

// A fake provider on 127.0.0.1 and an explainer pointed at it.
class AIExplainerStreaming : public ::testing::Test {
protected:
    AIExplainer explainerFor(const LoopbackServer& server, std::chrono::milliseconds idle = 5s) const
    {
        AIExplainer::Options options;
        options.endpoints.anthropic = server.url("");
        options.endpoints.openAI = server.url("");
        options.idleTimeout = idle;
        options.totalTimeout = 10s;
        options.connectTimeout = 2s;
        return AIExplainer(options, preferences);
    }

    Outcome run(const AIExplainer& explainer, AIModel model, std::string_view key, std::string_view prompt = "Explain")
    {
        Outcome out;
        out.error = explainer.explain(prompt, key, model, {}, [&](std::string_view p) { out.pieces.emplace_back(p); });
        return out;
    }

    std::shared_ptr<InMemoryPreferences> preferences = std::make_shared<InMemoryPreferences>();
};

TEST_F(AIExplainerStreaming, AnthropicRequestAndStreamedAnswer)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk("event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"id\":\"m\"}}\n\n");
        c.sendChunk(anthropicDelta("Add the key "));
        c.sendChunk(anthropicDelta(""));
        c.sendChunk(anthropicDelta("to Info.plist."));
        c.sendChunk("event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n");
        c.endChunks();
    });
    const auto explainer = explainerFor(server);
    const std::string prompt = "Why is \"NSCameraUsageDescription\" missing?\nR\xC3\xA9ponds / d\xC3\xA9taille.";
    const auto outcome = run(explainer, AIModel::anthropicExpert, anthropicKey, prompt);

    EXPECT_FALSE(outcome.error) << outcome.error->description();
    EXPECT_EQ(outcome.pieces, (std::vector<std::string>{"Add the key ", "", "to Info.plist."}));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/v1/messages");
    EXPECT_EQ(r.body,
              "{\"model\":\"claude-sonnet-4-5\",\"max_tokens\":512,\"stream\":true,\"messages\":[{\"role\":\"user\","
              "\"content\":\"Why is \\\"NSCameraUsageDescription\\\" missing?\\nR\xC3\xA9ponds / d\xC3\xA9taille.\"}]}");
    EXPECT_EQ(r.header("x-api-key"), std::string(anthropicKey));
    EXPECT_EQ(r.header("anthropic-version"), "2023-06-01");
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.header("user-agent"), "quorvane-app/1.0");
    EXPECT_FALSE(r.header("authorization"));
    // Our headers go out in their order.
    std::vector<std::string> ours;
    for (const auto& [name, value] : r.headers) {
        if (name == "x-api-key" || name == "anthropic-version" || name == "content-type" || name == "user-agent") {
            ours.push_back(name);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"x-api-key", "anthropic-version", "content-type", "user-agent"}));
}

// The stand-in provider on this machine is reached by a program that never
// allowed plain http for the whole process, as the app is; the providers'
// own https hosts are never asked with that allowance.
TEST_F(AIExplainerStreaming, ALoopbackStandInIsReachedWithoutTheProcessWideAllowance)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(anthropicDelta("From this machine."));
        c.endChunks();
    });
    HTTPClient::allowLoopbackHTTP(false);
    const auto explainer = explainerFor(server);
    const auto outcome = run(explainer, AIModel::anthropicFast, anthropicKey);
    HTTPClient::allowLoopbackHTTP(true);
    EXPECT_FALSE(outcome.error) << outcome.error->description();
    EXPECT_EQ(outcome.text(), "From this machine.");
    ASSERT_EQ(server.requests().size(), 1u);

    for (const AIModel model : {AIModel::anthropicFast, AIModel::openAIFast}) {
        const auto toStandIn = explainer.makeRequest("Explain", anthropicKey, model);
        ASSERT_TRUE(toStandIn);
        EXPECT_TRUE(toStandIn->allowLoopbackHTTP);
        const auto toProvider = AIExplainer(AIExplainer::Options{}, preferences).makeRequest("Explain", anthropicKey, model);
        ASSERT_TRUE(toProvider);
        EXPECT_FALSE(toProvider->allowLoopbackHTTP);
        EXPECT_EQ(toProvider->url.rfind("https://", 0), 0u) << toProvider->url;
    }
}

TEST_F(AIExplainerStreaming, OpenAIRequestAndStreamedAnswer)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk("event: response.created\ndata: {\"type\":\"response.created\",\"response\":{}}\n\n");
        c.sendChunk(openAIDelta("Declare "));
        c.sendChunk(openAIDelta("the reason."));
        c.sendChunk("event: response.completed\ndata: {\"type\":\"response.completed\",\"response\":{}}\n\n");
        c.endChunks();
    });
    const auto explainer = explainerFor(server);
    // Surrounding whitespace of a pasted key is trimmed before it is sent.
    const auto outcome = run(explainer, AIModel::openAIFast, "  " + std::string(openAIKey) + "\n", "Explain it");

    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.text(), "Declare the reason.");
    const auto r = server.requests().at(0);
    EXPECT_EQ(r.target, "/v1/responses");
    EXPECT_EQ(r.body, R"({"model":"gpt-5-mini","input":"Explain it","max_output_tokens":512,"stream":true})");
    EXPECT_EQ(r.header("authorization"), "Bearer " + std::string(openAIKey));
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.header("user-agent"), "quorvane-app/1.0");
    EXPECT_FALSE(r.header("x-api-key"));
    EXPECT_FALSE(r.header("anthropic-version"));
}

TEST_F(AIExplainerStreaming, EmptyKeyIsStillSent)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) { c.sendResponse(401, "{}"); });
    const auto explainer = explainerFor(server);
    EXPECT_EQ(run(explainer, AIModel::anthropicFast, "").error, (AIExplainerError{Kind::httpError, 401, {}}));
    EXPECT_EQ(run(explainer, AIModel::openAIExpert, " ").error, (AIExplainerError{Kind::httpError, 401, {}}));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("x-api-key"), "");
    EXPECT_EQ(requests[1].header("authorization"), "Bearer");  // "Bearer " as sent, trimmed by the server's reader
}

TEST_F(AIExplainerStreaming, AwkwardlySplitStream)
{
    // The body of three deltas cut inside a UTF-8 character, inside the
    // "data: " prefix and between CR and LF, with pauses so the pieces
    // arrive apart.
    const std::string body = "data: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\"R\xC3\xA9sum\xC3\xA9\"}}\r\n"
                             "data: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\" \xF0\x9F\x93\xA6\"}}\r\n"
                             "data: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\" ok\"}}";
    const std::size_t firstE = body.find("\xC3\xA9") + 1;
    const std::size_t inPrefix = body.find("data: ", 10) + 3;
    const std::size_t betweenCRLF = body.find("\r\n", inPrefix) + 1;
    const std::size_t inEmoji = body.find("\xF0\x9F") + 2;
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        std::size_t from = 0;
        for (std::size_t cut : {firstE, inPrefix, inEmoji, betweenCRLF, body.size()}) {
            c.sendChunk(body.substr(from, cut - from));
            from = cut;
            c.sleep(5ms);
        }
        c.endChunks();
    });
    ASSERT_LT(firstE, inPrefix);
    ASSERT_LT(inPrefix, inEmoji);
    ASSERT_LT(inEmoji, betweenCRLF);
    const auto outcome = run(explainerFor(server), AIModel::anthropicFast, anthropicKey);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.pieces, (std::vector<std::string>{"R\xC3\xA9sum\xC3\xA9", " \xF0\x9F\x93\xA6", " ok"}));
}

TEST_F(AIExplainerStreaming, EndMarkerStopsReadingAndHangsUp)
{
    std::atomic<bool> peerHungUp = false;
    {
        LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
            c.beginChunked(200);
            c.sendChunk(openAIDelta("Done soon."));
            c.sendChunk("data: [DONE]\n\n" + openAIDelta(" Never shown."));
            // Keep talking; the client must hang up rather than read on.
            for (int i = 0; i < 300; ++i) {
                if (!c.sendChunk(openAIDelta(" more"))) {
                    peerHungUp = true;
                    return;
                }
                if (!c.sleep(10ms)) {
                    return;
                }
            }
        });
        const auto outcome = run(explainerFor(server), AIModel::openAIFast, openAIKey);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.text(), "Done soon.");
        EXPECT_TRUE(waitFor(peerHungUp));
    }
}

TEST_F(AIExplainerStreaming, ErrorEventsEndTheStreamWithTheirMessage)
{
    const struct {
        const char* label;
        AIModel model;
        std::string body;
        std::string text;
        std::string message;
    } cases[] = {
        {"anthropic", AIModel::anthropicFast,
         anthropicDelta("Partial") +
             "event: error\ndata: {\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\",\"message\":\"Overloaded\"}}\n\n" +
             anthropicDelta(" ignored"),
         "Partial", "Overloaded"},
        {"openai error event", AIModel::openAIFast,
         openAIDelta("Half") +
             "event: error\ndata: {\"type\":\"error\",\"code\":\"rate_limit_exceeded\",\"message\":\"Rate limit reached\",\"param\":null}\n\n",
         "Half", "Rate limit reached"},
        {"openai failed response", AIModel::openAIExpert,
         "data: {\"type\":\"response.failed\",\"response\":{\"status\":\"failed\",\"error\":{\"code\":\"server_error\","
         "\"message\":\"The model failed.\"}}}\n\n",
         "", "The model failed."},
    };
    for (const auto& c : cases) {
        LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& conn) {
            conn.beginChunked(200);
            conn.sendChunk(c.body);
            conn.endChunks();
        });
        const auto outcome = run(explainerFor(server), c.model, openAIKey);
        EXPECT_EQ(outcome.text(), c.text) << c.label;
        ASSERT_TRUE(outcome.error) << c.label;
        EXPECT_EQ(outcome.error->kind, Kind::apiError) << c.label;
        EXPECT_EQ(outcome.error->description(), c.message) << c.label;
    }
}

TEST_F(AIExplainerStreaming, StatusOtherThan200IsAnErrorAndTheBodyIsNotShown)
{
    for (int status : {401, 500, 201}) {
        LoopbackServer server([status](const LoopbackRequest&, LoopbackConnection& c) {
            if (status == 201) {
                c.beginChunked(201);
                c.sendChunk(anthropicDelta("not an answer"));
                c.endChunks();
            } else {
                c.sendResponse(status, R"({"type":"error","error":{"type":"authentication_error","message":"invalid x-api-key"}})");
            }
        });
        const auto outcome = run(explainerFor(server), AIModel::anthropicFast, anthropicKey);
        EXPECT_TRUE(outcome.pieces.empty()) << status;
        ASSERT_TRUE(outcome.error) << status;
        EXPECT_EQ(outcome.error->kind, Kind::httpError);
        EXPECT_EQ(outcome.error->description(), "AI provider error " + std::to_string(status) + ".");
    }
}

TEST_F(AIExplainerStreaming, StallAndCutConnectionEndWithATransportError)
{
    LoopbackServer server([&](const LoopbackRequest& r, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(anthropicDelta("Before "));
        if (r.body.find("stall") != std::string::npos) {
            c.sleep(5s);  // woken early when the server shuts down
        } else {
            c.send("40\r\npartial");  // a chunk that never completes
            c.close();
        }
    });

    // A stall ends with the idle time-out. (On a loaded machine the time-out
    // may even strike before the first piece, so the text is not checked.)
    const auto stalled = run(explainerFor(server, 500ms), AIModel::anthropicFast, anthropicKey, "stall");
    EXPECT_TRUE(stalled.text().empty() || stalled.text() == "Before ") << stalled.text();
    ASSERT_TRUE(stalled.error);
    EXPECT_EQ(stalled.error->kind, Kind::transport);
    EXPECT_FALSE(stalled.error->description().empty());

    // A cut keeps the text received before it.
    const auto cut = run(explainerFor(server), AIModel::anthropicFast, anthropicKey, "cut");
    EXPECT_EQ(cut.text(), "Before ");
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->kind, Kind::transport);
    EXPECT_FALSE(cut.error->description().empty());

    // No server at all.
    AIExplainer::Options options;
    {
        LoopbackServer closed;
        options.endpoints.anthropic = closed.url("");
    }
    options.connectTimeout = 1s;
    const auto refused = run(AIExplainer(options, preferences), AIModel::anthropicFast, anthropicKey);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind, Kind::transport);
}

TEST_F(AIExplainerStreaming, CancellingAbortsTheTransfer)
{
    std::atomic<bool> peerHungUp = false;
    std::promise<void> firstSent;
    {
        LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
            c.beginChunked(200);
            c.sendChunk(anthropicDelta("First"));
            for (int i = 0; i < 300; ++i) {
                if (!c.sleep(10ms)) {
                    return;
                }
                if (!c.sendChunk(": ping\n\n")) {
                    peerHungUp = true;
                    return;
                }
            }
        });
        const auto explainer = explainerFor(server);

        // Pulled stream: the first piece, then cancel.
        auto stream = explainer.stream("Explain", std::string(anthropicKey), AIModel::anthropicFast);
        EXPECT_EQ(stream->next(), "First");
        stream->cancel();
        EXPECT_EQ(stream->next(), std::nullopt);
        EXPECT_EQ(stream->error(), (AIExplainerError{Kind::cancelled, 0, {}}));

        // Handler task: cancelled after the first piece; finish reported once.
        std::promise<void> gotText;
        std::atomic<int> finishes = 0;
        std::optional<AIExplainerError> finishError;
        {
            auto task = explainer.start("Explain", std::string(anthropicKey), AIModel::anthropicFast,
                                        {[&](const std::string& piece) {
                                             if (piece == "First") {
                                                 gotText.set_value();
                                             }
                                         },
                                         [&](std::optional<AIExplainerError> error) {
                                             finishError = std::move(error);
                                             ++finishes;
                                         }});
            ASSERT_EQ(gotText.get_future().wait_for(5s), std::future_status::ready);
            task->cancel();
        }  // joins
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(finishError, (AIExplainerError{Kind::cancelled, 0, {}}));
        EXPECT_TRUE(waitFor(peerHungUp));
    }
}

TEST_F(AIExplainerStreaming, StreamDeliversEverythingThenEnds)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        for (int i = 0; i < 50; ++i) {
            c.sendChunk(openAIDelta(std::to_string(i) + ","));
        }
        c.sendChunk("data: {\"type\":\"error\",\"message\":\"cut short\"}\n");
        c.endChunks();
    });
    auto stream = explainerFor(server).stream("p", std::string(openAIKey), AIModel::openAIExpert);
    std::string text;
    while (auto piece = stream->next()) {
        text += *piece;
    }
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        expected += std::to_string(i) + ",";
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(stream->error(), (AIExplainerError{Kind::apiError, 0, "cut short"}));
    EXPECT_EQ(stream->next(), std::nullopt);
}

// What a provider sends back that is not its stream ends as an error, never
// as a finished answer with nothing in it; a stream of events without text
// is an empty answer.
TEST_F(AIExplainerStreaming, ABodyThatIsNotAProvidersStreamCannotBeRead)
{
    const struct {
        const char* label;
        std::string body;
        bool readable;
    } cases[] = {
        {"noise", "\x89PNG\r\n\x1a\n\xff garbage\nmore noise without any event\n", false},
        {"web page", "<!doctype html><html><body>Gateway</body></html>\n", false},
        {"plain JSON", R"({"id":"msg_1","content":[{"type":"text","text":"hi"}]})", false},
        {"data lines of no JSON", "data: hello\ndata: {broken\ndata: [1,2]\n\n", false},
        {"objects without a type", "data: {\"delta\":{\"text\":\"x\"}}\n\n", false},
        {"empty body", "", false},
        {"events without text", "data: {\"type\":\"message_start\"}\n\ndata: {\"type\":\"message_stop\"}\n\n", true},
        {"end marker alone", "data: [DONE]\n\n", true},
    };
    for (const auto& c : cases) {
        LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& conn) {
            conn.beginChunked(200);
            if (!c.body.empty()) {
                conn.sendChunk(c.body);
            }
            conn.endChunks();
        });
        const auto outcome = run(explainerFor(server), AIModel::anthropicFast, anthropicKey);
        EXPECT_EQ(outcome.text(), "") << c.label;
        if (c.readable) {
            EXPECT_FALSE(outcome.error) << c.label;
            continue;
        }
        ASSERT_TRUE(outcome.error) << c.label;
        EXPECT_EQ(outcome.error->kind, Kind::invalidResponse) << c.label;
        EXPECT_EQ(outcome.error->description(), "Unexpected response format.") << c.label;
    }
}

// A provider that goes on and on is stopped: 100 MB of stream, or far more
// text than 512 tokens; the text before the limit stays, the error says why.
TEST_F(AIExplainerStreaming, AnAnswerPastTheLimitsIsStoppedWithAClearError)
{
    std::atomic<bool> peerHungUp = false;
    LoopbackServer server([&](const LoopbackRequest& r, LoopbackConnection& c) {
        c.beginChunked(200);
        const bool text = r.body.find("text") != std::string::npos;
        c.sendChunk(anthropicDelta("Start. "));
        const std::string block = text ? anthropicDelta(std::string(1000, 'a'))
                                       : ": " + std::string(64 * 1024, 'p') + "\n";
        for (std::uint64_t sent = 0; sent < 100ull * 1024 * 1024; sent += block.size()) {
            if (!c.sendChunk(block)) {
                peerHungUp = true;
                return;
            }
        }
        c.endChunks();
    });
    const auto explainer = explainerFor(server);
    for (const char* prompt : {"padding", "text"}) {
        SCOPED_TRACE(prompt);
        peerHungUp = false;
        const auto outcome = run(explainer, AIModel::anthropicFast, anthropicKey, prompt);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind, Kind::tooLarge);
        EXPECT_EQ(outcome.error->description(), "The AI provider's answer was larger than allowed and was stopped.");
        EXPECT_TRUE(outcome.text().starts_with("Start. "));
        EXPECT_LE(outcome.text().size(), AIExplainer::maxAnswerBytes);
        EXPECT_TRUE(waitFor(peerHungUp));
    }
}

// A provider's error message is shown as one line of bounded length.
TEST_F(AIExplainerStreaming, AProvidersErrorMessageIsCappedToOneShortLine)
{
    std::string message = "Overloaded:\n";
    while (message.size() < 256 * 1024) {
        message += "r\xC3\xA9" "essayez plus tard \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\r\n";
    }
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk("data: " + nlohmann::json{{"type", "error"}, {"error", {{"message", message}}}}.dump() + "\n\n");
        c.endChunks();
    });
    const auto outcome = run(explainerFor(server), AIModel::anthropicFast, anthropicKey);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, Kind::apiError);
    const std::string shown = outcome.error->description();
    EXPECT_LE(shown.size(), AIExplainer::maxMessageBytes);
    EXPECT_TRUE(shown.starts_with("Overloaded: r\xC3\xA9" "essayez")) << shown;
    EXPECT_TRUE(shown.ends_with("\xE2\x80\xA6")) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    EXPECT_EQ(shown.find('\r'), std::string::npos);
    // Never cut inside a character: the thumbs-up keeps its skin tone or goes whole.
    const std::size_t lastThumb = shown.rfind("\xF0\x9F\x91\x8D");
    if (lastThumb != std::string::npos) {
        EXPECT_EQ(shown.substr(lastThumb + 4, 4), "\xF0\x9F\x8F\xBD") << shown;
    }
}

TEST_F(AIExplainerStreaming, KeysNeverReachTheLogOrAForgedHeader)
{
    std::vector<std::string> messages;
    std::mutex mutex;
    log::setSink([&](log::Level, std::string_view category, std::string_view message) {
        std::lock_guard lock(mutex);
        messages.emplace_back(std::string(category) + ": " + std::string(message));
    });
    LoopbackServer server([](const LoopbackRequest& r, LoopbackConnection& c) {
        if (r.body.find("fail") != std::string::npos) {
            c.sendResponse(401, "{}");
            return;
        }
        c.beginChunked(200);
        c.sendChunk(anthropicDelta("fine"));
        c.sendChunk("data: {\"type\":\"error\",\"error\":{\"message\":\"boom\"}}\n");
        c.endChunks();
    });
    const auto explainer = explainerFor(server);
    run(explainer, AIModel::anthropicFast, anthropicKey, "ok");
    run(explainer, AIModel::openAIFast, openAIKey, "fail");

    // A key with a line break inside could smuggle a header: refused unsent.
    const auto forged = run(explainer, AIModel::anthropicFast, "sk-ant-x\r\nX-Injected: 1");
    EXPECT_EQ(forged.error, (AIExplainerError{Kind::invalidAPIKey, 0, {}}));
    EXPECT_EQ(server.requests().size(), 2u);

    // Saving and failing to save keys logs nothing of them either.
    InMemoryAIKeyStore keys;
    (void)keys.saveKey(anthropicKey, AIProvider::anthropic);
    (void)keys.saveKey("sk-ant-\x01SECRET", AIProvider::anthropic);
    log::setSink({});

    EXPECT_FALSE(messages.empty());
    for (const auto& m : messages) {
        EXPECT_EQ(m.find("SECRET"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace quorvane
