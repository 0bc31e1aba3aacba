// "Explain with AI" against the stand-in provider the README documents: a
// server on this machine named by QUORVANE_AI_ENDPOINT=http://127.0.0.1:PORT.
// The program allows plain http to the loopback host only as the installed
// app does (for the AI stand-in alone), so the journey proves the app itself
// takes that address. The key lies in a throw-away GNOME Keyring on the
// journey's private bus. An answer streams into an issue card; one is
// cancelled mid-stream; a server error, a stream that stalls and is cut, and
// an answer that is not a provider's stream each end with their line.

#include <QQuickItem>
#include <atomic>
#include <nlohmann/json.hpp>
#include <string>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "QuorvaneCore/Assistance/SecretServiceKeyStore.hpp"
#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"
#include "tests/support/LoopbackServer.hpp"

namespace quorvane::journeys {
namespace {

using quorvane::testing::LoopbackConnection;
using quorvane::testing::LoopbackRequest;
using quorvane::testing::LoopbackServer;

std::string delta(std::string_view text)
{
    const nlohmann::json event = {
        {"type", "content_block_delta"}, {"index", 0}, {"delta", {{"type", "text_delta"}, {"text", text}}}};
    return "event: content_block_delta\ndata: " + event.dump() + "\n\n";
}

QQuickItem* childNamed(QQuickItem* root, const QString& name)
{
    if (root == nullptr) {
        return nullptr;
    }
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name && child->isVisible()) {
            return child;
        }
        if (QQuickItem* found = childNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class AIJourney : public Journey {
protected:
    void TearDown() override
    {
        Journey::TearDown();
        qunsetenv("QUORVANE_AI_ENDPOINT");
        quorvane::HTTPClient::allowLoopbackHTTP(true);
    }
};

TEST_F(AIJourney, AnAnswerFromTheLocalStandInStreamsIntoTheCardAndEachFailureSaysWhy)
{
    if (!JourneySession::current()->startKeyring()) {
        ASSERT_EQ(qgetenv("QUORVANE_REQUIRE_SECRET_SERVICE"), QByteArray()) << "no Secret Service could be started";
        GTEST_SKIP() << "no Secret Service can be started here";
    }
    std::atomic<bool> hungUp = false;
    LoopbackServer provider;
    // As in the installed app: no process-wide allowance of plain http.
    quorvane::HTTPClient::allowLoopbackHTTP(false);
    qputenv("QUORVANE_AI_ENDPOINT", QByteArray::fromStdString(provider.url("")));
    quorvane::SecretServiceKeyStore keyring;
    ASSERT_EQ(keyring.saveKey("sk-ant-api03-journey-0001", quorvane::AIProvider::anthropic), std::nullopt);

    provider.setHandler([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk("event: message_start\ndata: {\"type\":\"message_start\"}\n\n");
        for (const char* piece : {"Add a privacy manifest ", "to the app bundle ", "and declare each reason."}) {
            c.sendChunk(delta(piece));
            c.sleep(std::chrono::milliseconds(30));
        }
        c.sendChunk("event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n");
        c.endChunks();
    });

    Launch how;
    how.preferences = {{QStringLiteral("aiExplainerEnabled"), true},
                       {QStringLiteral("aiModel"), QStringLiteral("claude-haiku-4-5")}};
    launchWithSampleResults(how);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForText(QStringLiteral("AI Enhanced"), 10s)) << "the header does not say AI is on";
    if (shownItem(QStringLiteral("aiModeBarTipClose")) != nullptr) {
        click(QStringLiteral("aiModeBarTipClose"));
    }
    click(QStringLiteral("reviewRoomTab_fixes"));
    // The first card with an explanation to offer, opened by its header.
    QQuickItem* explain = nullptr;
    const auto explainShown = [&] { return (explain = shownItem(QStringLiteral("aiExplainButton"))) != nullptr; };
    if (!waitUntil(explainShown, 3s)) {
        for (QQuickItem* header : itemsNamed(QStringLiteral("issueCardHeader"))) {
            if (!whyNotShown(header).isEmpty() && !scrollIntoView(header)) {
                continue;
            }
            click(header);
            if (waitUntil(explainShown, 3s)) {
                break;
            }
        }
    }
    ASSERT_NE(explain, nullptr) << "no issue card offers an explanation";
    QQuickItem* section = explain;
    while (section != nullptr && section->objectName() != QStringLiteral("aiSection")) {
        section = section->parentItem();
    }
    ASSERT_NE(section, nullptr);
    const auto textOf = [&](const char* name) {
        QQuickItem* item = childNamed(section, QLatin1String(name));
        return item != nullptr && whyNotShown(item).isEmpty() ? item->property("text").toString() : QString();
    };
    const auto answer = [&] { return textOf("aiExplanationText"); };
    const auto errorLine = [&] { return textOf("aiErrorLine"); };
    const auto pressExplain = [&] {
        QQuickItem* button = childNamed(section, QStringLiteral("aiExplainButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, 10s));
        click(button);
    };

    // The answer, streamed from the stand-in with the keyring's key.
    pressExplain();
    EXPECT_TRUE(waitUntil(
        [&] { return answer() == QStringLiteral("Add a privacy manifest to the app bundle and declare each reason."); },
        20s))
        << answer().toStdString() << " / " << errorLine().toStdString();
    EXPECT_TRUE(errorLine().isEmpty()) << errorLine().toStdString();
    ASSERT_EQ(provider.requests().size(), 1u);
    EXPECT_EQ(provider.requests().front().path, "/v1/messages");
    EXPECT_EQ(provider.requests().front().header("x-api-key"), "sk-ant-api03-journey-0001");
    screenshot(QStringLiteral("answer"));

    // A stream that goes on and on: the partial answer shows, Cancel stops
    // it and hangs up on the stand-in; no error line.
    provider.setHandler([&hungUp](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(delta("Thinking about it"));
        for (int i = 0; i < 3000; ++i) {
            if (!c.sleep(std::chrono::milliseconds(10))) {
                return;
            }
            if (!c.sendChunk(": keep-alive\n\n")) {
                hungUp = true;
                return;
            }
        }
    });
    pressExplain();
    ASSERT_TRUE(waitUntil([&] { return answer() == QStringLiteral("Thinking about it"); }, 20s)) << answer().toStdString();
    QQuickItem* cancel = childNamed(section, QStringLiteral("aiCancelButton"));
    ASSERT_NE(cancel, nullptr);
    click(cancel);
    EXPECT_TRUE(waitUntil([&] { return childNamed(section, QStringLiteral("aiCancelButton")) == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return hungUp.load(); }, 10s)) << "the stand-in was not hung up on";
    EXPECT_EQ(answer(), QStringLiteral("Thinking about it"));
    EXPECT_TRUE(errorLine().isEmpty()) << errorLine().toStdString();
    screenshot(QStringLiteral("cancelled"));

    // A server error, a stream that stalls and is then cut, and noise in
    // place of a provider's stream: each ends with its line.
    struct Failure {
        const char* name;
        quorvane::testing::LoopbackHandler handler;
        std::function<bool(const QString&)> shows;
    };
    const Failure failures[] = {
        {"server error",
         [](const LoopbackRequest&, LoopbackConnection& c) {
             c.sendResponse(500, R"({"type":"error","error":{"type":"api_error","message":"Internal server error"}})");
         },
         [](const QString& line) { return line == QStringLiteral("AI provider error 500."); }},
        {"stalled stream",
         [](const LoopbackRequest&, LoopbackConnection& c) {
             c.beginChunked(200);
             c.sendChunk(delta("Half an answ"));
             c.sleep(std::chrono::milliseconds(1500));
             c.close();
         },
         [](const QString& line) { return !line.isEmpty(); }},
        {"malformed stream",
         [](const LoopbackRequest&, LoopbackConnection& c) {
             c.beginChunked(200);
             c.sendChunk("<html><body>502 Bad Gateway</body></html>\n");
             c.endChunks();
         },
         [](const QString& line) { return line == QStringLiteral("Unexpected response format."); }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        provider.setHandler(failure.handler);
        pressExplain();
        EXPECT_TRUE(waitUntil([&] { return failure.shows(errorLine()); }, 30s)) << errorLine().toStdString();
        screenshot(QStringLiteral("failure-") + QString::fromLatin1(failure.name).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
    EXPECT_EQ(provider.requests().size(), 5u);
    (void)keyring.deleteKey(quorvane::AIProvider::anthropic);
}

}  // namespace
}  // namespace quorvane::journeys
