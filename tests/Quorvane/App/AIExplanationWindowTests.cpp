// "Explain with AI" in the real window: AI switched on in the settings file,
// the key in the desktop's keyring, a stand-in provider on the loopback host
// (QUORVANE_AI_ENDPOINT). The sample build's results, the review room's
// Fixes tab, an issue card opened and its Explain button clicked: the
// answer streams into the card; a refused key, a stream that never ends
// (cancelled), a flood and noise each end with their line.
//
// The keyring is a throw-away one: these run inside scripts/with-keyring
// (CI does) and skip otherwise, so a developer's own keys are never touched.

#include <QQuickItem>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/Quorvane/LaunchedApp.hpp"
#include "QuorvaneCore/Assistance/SecretServiceKeyStore.hpp"
#include "tests/support/LoopbackServer.hpp"

using namespace quorvane::app;
using quorvane::app::testing::LaunchedApp;
using quorvane::app::testing::pumpUntil;
using quorvane::testing::LoopbackConnection;
using quorvane::testing::LoopbackRequest;
using quorvane::testing::LoopbackServer;
using namespace std::chrono_literals;

namespace {

std::string delta(std::string_view text)
{
    const nlohmann::json event = {{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"type", "text_delta"}, {"text", text}}}};
    return "event: content_block_delta\ndata: " + event.dump() + "\n\n";
}

// Answers by the key it is sent.
void provide(const LoopbackRequest& request, LoopbackConnection& connection, std::atomic<bool>& stalledHungUp)
{
    const std::string key = request.header("x-api-key").value_or("");
    if (key.find("revoked") != std::string::npos) {
        connection.sendResponse(401, R"({"type":"error","error":{"type":"authentication_error","message":"invalid x-api-key"}})");
        return;
    }
    connection.beginChunked(200);
    if (key.find("stall") != std::string::npos) {
        connection.sendChunk(delta("Thinking about it"));
        for (int i = 0; i < 3000; ++i) {
            if (!connection.sleep(10ms)) {
                return;
            }
            if (!connection.sendChunk(": keep-alive\n\n")) {
                stalledHungUp = true;
                return;
            }
        }
        return;
    }
    if (key.find("flood") != std::string::npos) {
        const std::string block = ": " + std::string(64 * 1024, 'x') + "\n";
        for (std::uint64_t sent = 0; sent < 100ull * 1024 * 1024; sent += block.size()) {
            if (!connection.sendChunk(block)) {
                return;
            }
        }
        connection.endChunks();
        return;
    }
    if (key.find("noise") != std::string::npos) {
        connection.sendChunk("<html><body>502 Bad Gateway</body></html>\n");
        connection.endChunks();
        return;
    }
    connection.sendChunk("event: message_start\ndata: {\"type\":\"message_start\"}\n\n");
    for (const char* piece : {"Add a privacy manifest ", "to the app bundle ", "and declare each reason."}) {
        connection.sendChunk(delta(piece));
        connection.sleep(20ms);
    }
    connection.endChunks();
}

}  // namespace

TEST(AIExplanationWindow, TheAnswerStreamsIntoTheCardAndEveryFailureSaysWhy)
{
    if (std::getenv("QUORVANE_REQUIRE_SECRET_SERVICE") == nullptr) {
        GTEST_SKIP() << "runs inside scripts/with-keyring, with a throw-away keyring";
    }
    const auto availability = quorvane::SecretServiceKeyStore::probe(std::chrono::seconds(2));
    ASSERT_TRUE(availability.available) << availability.reason;

    std::atomic<bool> stalledHungUp = false;
    LoopbackServer provider([&](const LoopbackRequest& r, LoopbackConnection& c) { provide(r, c, stalledHungUp); });
    qputenv("QUORVANE_AI_ENDPOINT", QByteArray::fromStdString(provider.url("")));
    quorvane::SecretServiceKeyStore keyring;
    const auto saveKey = [&](const std::string& key) {
        ASSERT_EQ(keyring.saveKey(key, quorvane::AIProvider::anthropic), std::nullopt);
    };
    saveKey("sk-ant-api03-good-key-0001");

    LaunchedApp::Options options;
    options.arguments = {QStringLiteral("-uitest-ipa-profile"), QStringLiteral("full-bad")};
    options.settings = {QStringLiteral("aiExplainerEnabled=true"), QStringLiteral("aiModel=claude-haiku-4-5")};
    LaunchedApp app(options);
    ASSERT_NE(app.window(), nullptr);

    // The sample's results. The header says AI is on; its first-time tip is
    // closed. Then the review room's Fixes tab, and its first card opened.
    QQuickItem* fixesTab = app.waitShown(QStringLiteral("reviewRoomTab_fixes"), 90s);
    ASSERT_NE(fixesTab, nullptr);
    EXPECT_TRUE(app.text(QStringLiteral("aiModeBarText")).contains(QStringLiteral("AI Enhanced")))
        << app.text(QStringLiteral("aiModeBarText")).toStdString();
    if (QQuickItem* close = app.waitShown(QStringLiteral("aiModeBarTipClose"), 2s)) {
        ASSERT_TRUE(app.click(close));
    }
    ASSERT_TRUE(app.click(fixesTab));
    // The first card to fix opens by itself; if it is closed, its header opens it.
    QQuickItem* header = app.waitShown(QStringLiteral("issueCardHeader"), 10s);
    ASSERT_NE(header, nullptr);
    QQuickItem* explain = app.waitShown(QStringLiteral("aiExplainButton"), 3s);
    if (!explain) {
        ASSERT_TRUE(app.click(header));
        explain = app.waitShown(QStringLiteral("aiExplainButton"), 10s);
    }
    ASSERT_NE(explain, nullptr);
    QQuickItem* section = explain;
    while (section && section->objectName() != QStringLiteral("aiSection")) {
        section = section->parentItem();
    }
    ASSERT_NE(section, nullptr);
    const auto answer = [&] { return app.text(QStringLiteral("aiExplanationText"), section); };
    const auto errorLine = [&] { return app.text(QStringLiteral("aiErrorLine"), section); };

    // The answer, streamed from the provider with the keyring's key.
    ASSERT_TRUE(app.click(explain));
    EXPECT_TRUE(pumpUntil([&] {
        return answer() == QStringLiteral("Add a privacy manifest to the app bundle and declare each reason.");
    }, 20s)) << answer().toStdString() << " / " << errorLine().toStdString();
    EXPECT_TRUE(errorLine().isEmpty());
    ASSERT_EQ(provider.requests().size(), 1u);
    const LoopbackRequest sent = provider.requests().front();
    EXPECT_EQ(sent.path, "/v1/messages");
    EXPECT_EQ(sent.header("x-api-key"), "sk-ant-api03-good-key-0001");
    const auto body = nlohmann::json::parse(sent.body);
    EXPECT_EQ(body["model"], "claude-haiku-4-5");
    EXPECT_FALSE(body["messages"][0]["content"].get<std::string>().empty());

    struct Failure {
        const char* key;
        const char* line;
    };
    for (const Failure& failure : {Failure{"sk-ant-api03-revoked-0002", "AI provider error 401."},
                                   Failure{"sk-ant-api03-flood-0003",
                                           "The AI provider's answer was larger than allowed and was stopped."},
                                   Failure{"sk-ant-api03-noise-0004", "Unexpected response format."}}) {
        SCOPED_TRACE(failure.key);
        saveKey(failure.key);
        ASSERT_TRUE(app.click(app.waitShown(QStringLiteral("aiExplainButton"), 5s, section)));
        EXPECT_TRUE(pumpUntil([&] { return errorLine() == QString::fromUtf8(failure.line); }, 60s))
            << errorLine().toStdString();
        EXPECT_TRUE(answer().isEmpty());
    }

    // A stream that never ends: the partial answer shows, Cancel stops it and
    // hangs up on the provider; no error line.
    saveKey("sk-ant-api03-stall-0005");
    ASSERT_TRUE(app.click(app.waitShown(QStringLiteral("aiExplainButton"), 5s, section)));
    ASSERT_TRUE(pumpUntil([&] { return answer() == QStringLiteral("Thinking about it"); }, 20s));
    ASSERT_TRUE(app.click(app.waitShown(QStringLiteral("aiCancelButton"), 5s, section)));
    EXPECT_TRUE(pumpUntil([&] { return app.shown(QStringLiteral("aiCancelButton"), section) == nullptr; }, 5s));
    EXPECT_TRUE(pumpUntil([&] { return stalledHungUp.load(); }, 10s));
    EXPECT_EQ(answer(), QStringLiteral("Thinking about it"));
    EXPECT_TRUE(errorLine().isEmpty());

    (void)keyring.deleteKey(quorvane::AIProvider::anthropic);
    qunsetenv("QUORVANE_AI_ENDPOINT");
}
