// The remote app configuration: the strict decoder, the apply steps, what a
// fetch leaves behind in every outcome, and the fetch itself over a local
// server (the address rule, the time limit, the body cap).

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include "Quorvane/Foundation/AppConfig.hpp"
#include "Quorvane/Foundation/AppConfigFetcher.hpp"
#include "QuorvaneCore/Assistance/AIModel.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"
#include "tests/support/LoopbackServer.hpp"

using namespace quorvane;
using namespace quorvane::app;

namespace {

const std::string announcementBody = R"({
  "enabled": true,
  "announcement": {"id": "a1", "title": "New criteria", "message": "Rescan before you submit.",
                   "actionTitle": "Read more", "actionURL": "https://quorvane.app/news", "tone": "info"},
  "aiModels": {"anthropicFast": "claude-haiku-9"},
  "forceUpdate": {"minVersion": "3.0", "message": "Please update", "downloadURL": "https://quorvane.app/download"},
  "futureKey": [1, 2, 3]
})";

std::string withReplaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(AppConfig, DecodesTheFullDocumentAndIgnoresUnknownKeys)
{
    const auto envelope = decodeAppConfig(announcementBody);
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(envelope->enabled);
    ASSERT_TRUE(envelope->announcement);
    EXPECT_EQ(envelope->announcement->id, "a1");
    EXPECT_EQ(envelope->announcement->tone, AnnouncementTone::info);
    EXPECT_EQ(envelope->announcement->actionURL, "https://quorvane.app/news");
    EXPECT_EQ(envelope->aiModels->at("anthropicFast"), "claude-haiku-9");
    EXPECT_EQ(envelope->forceUpdate->minVersion, "3.0");

    // Optional keys absent or null.
    const auto bare = decodeAppConfig(R"({"enabled": false, "announcement": null, "aiModels": null,
                                          "forceUpdate": null})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->announcement || bare->aiModels || bare->forceUpdate);
    const auto plain = decodeAppConfig(R"({"enabled": true, "announcement": {"id": "x", "title": "t",
        "message": "m", "tone": "success", "actionTitle": null}})");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->announcement->actionTitle);
    EXPECT_FALSE(plain->announcement->actionURL);
}

TEST(AppConfig, RefusesEveryMalformedDocumentWhole)
{
    const std::vector<std::pair<std::string, std::string>> replacements = {
        {R"("enabled": true)", R"("enabled": 1)"},
        {R"("enabled": true)", R"("enabled": null)"},
        {R"("enabled": true)", R"("enabled": "true")"},
        {R"("tone": "info")", R"("tone": "error")"},
        {R"("tone": "info")", R"("tone": "Info")"},
        {R"(, "tone": "info")", ""},
        {R"("id": "a1", )", ""},
        {R"("title": "New criteria")", R"("title": 5)"},
        {R"("message": "Rescan before you submit.")", R"("message": null)"},
        {R"("actionURL": "https://quorvane.app/news")", R"("actionURL": "not a url with spaces")"},
        {R"("actionURL": "https://quorvane.app/news")", R"("actionURL": "")"},
        {R"("actionURL": "https://quorvane.app/news")", R"("actionURL": 7)"},
        {R"("claude-haiku-9")", "12"},
        {R"({"anthropicFast": "claude-haiku-9"})", R"(["claude-haiku-9"])"},
        {R"("minVersion": "3.0")", R"("minVersion": 3.0)"},
        {R"("minVersion": "3.0", )", ""},
        {R"("downloadURL": "https://quorvane.app/download")", R"("downloadURL": false)"},
    };
    for (const auto& [from, to] : replacements) {
        EXPECT_FALSE(decodeAppConfig(withReplaced(announcementBody, from, to))) << from << " -> " << to;
    }
    for (const char* broken : {"", "[]", "null", "{", R"({"announcement": {}})", "\xff\xfe"}) {
        EXPECT_FALSE(decodeAppConfig(broken)) << broken;
    }
    // Any scheme is a URL (only http and https are ever opened).
    EXPECT_TRUE(decodeAppConfig(withReplaced(announcementBody, "https://quorvane.app/news", "mailto:team@quorvane.app")));
}

TEST(AppConfig, ApplyStepsForModelOverridesAndTheUpdateNotice)
{
    InMemoryPreferences preferences;
    applyAIModelOverrides(preferences, std::map<std::string, std::string>{{"openAIFast", "gpt-9"}});
    EXPECT_EQ(decodeAIModelOverrides(*preferences.string(aiModelOverridesPreferenceKey))->at("openAIFast"), "gpt-9");
    applyAIModelOverrides(preferences, std::map<std::string, std::string>{});
    EXPECT_FALSE(preferences.value(aiModelOverridesPreferenceKey));
    applyAIModelOverrides(preferences, std::map<std::string, std::string>{{"openAIFast", "gpt-9"}});
    applyAIModelOverrides(preferences, std::nullopt);
    EXPECT_FALSE(preferences.value(aiModelOverridesPreferenceKey));

    preferences.setValue("quorvane.updateNotice.dismissedFor", std::string("2.0"));
    applyForceUpdate(preferences, ForceUpdate{" 3.0 ", std::nullopt, std::nullopt});
    EXPECT_EQ(preferences.string("quorvane.forceUpdate.minVersion"), " 3.0 ");  // as received
    EXPECT_EQ(preferences.string("quorvane.forceUpdate.message"), "");
    EXPECT_EQ(preferences.string("quorvane.forceUpdate.url"), "");
    applyForceUpdate(preferences, ForceUpdate{" \t ", std::string("m"), std::string("u")});
    EXPECT_FALSE(preferences.value("quorvane.forceUpdate.minVersion"));
    EXPECT_FALSE(preferences.value("quorvane.forceUpdate.message"));
    EXPECT_FALSE(preferences.value("quorvane.forceUpdate.url"));
    applyForceUpdate(preferences, ForceUpdate{"3.0", std::string("m"), std::string("u")});
    applyForceUpdate(preferences, std::nullopt);
    EXPECT_FALSE(preferences.value("quorvane.forceUpdate.minVersion"));
    // Nobody removes the dismissed-for value.
    EXPECT_EQ(preferences.string("quorvane.updateNotice.dismissedFor"), "2.0");
}

TEST(AppConfig, WhatEachFetchOutcomeShowsAppliesAndCaches)
{
    InMemoryPreferences preferences;
    const AppConfigResponse good{true, 200, announcementBody};

    // A good enabled document: shown, applied and cached as received.
    auto shown = applyAppConfigResponse(preferences, good);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "New criteria");
    EXPECT_EQ(preferences.string(AppConfigKeys::cache), announcementBody);
    EXPECT_EQ(preferences.string("quorvane.forceUpdate.minVersion"), "3.0");

    // Failures fall back to the cache and apply nothing.
    preferences.setValue(aiModelOverridesPreferenceKey, std::string(R"({"openAIFast":"kept"})"));
    for (const AppConfigResponse& failed :
         {AppConfigResponse{false, 0, ""}, AppConfigResponse{true, 500, R"({"enabled": false})"},
          AppConfigResponse{true, 304, ""}, AppConfigResponse{true, 200, ""},
          AppConfigResponse{true, 200, withReplaced(announcementBody, R"("tone": "info")", R"("tone": "error")")}}) {
        const auto fallback = applyAppConfigResponse(preferences, failed);
        ASSERT_TRUE(fallback) << failed.status;
        EXPECT_EQ(fallback->id, "a1");
        EXPECT_EQ(preferences.string(aiModelOverridesPreferenceKey), R"({"openAIFast":"kept"})");
        EXPECT_EQ(preferences.string("quorvane.forceUpdate.minVersion"), "3.0");
    }

    // Enabled without an announcement: nothing shown, the cache goes, and the
    // absent overrides and minimum are removed.
    EXPECT_FALSE(applyAppConfigResponse(preferences, {true, 204, R"({"enabled": true})"}));
    EXPECT_FALSE(preferences.value(AppConfigKeys::cache));
    EXPECT_FALSE(preferences.value(aiModelOverridesPreferenceKey));
    EXPECT_FALSE(preferences.value("quorvane.forceUpdate.minVersion"));

    // Disabled with an announcement: no banner, no cache, still applied.
    applyAppConfigResponse(preferences, good);
    const std::string disabled = withReplaced(announcementBody, R"("enabled": true)", R"("enabled": false)");
    EXPECT_FALSE(applyAppConfigResponse(preferences, {true, 200, disabled}));
    EXPECT_FALSE(preferences.value(AppConfigKeys::cache));
    EXPECT_EQ(preferences.string("quorvane.forceUpdate.minVersion"), "3.0");
    EXPECT_TRUE(preferences.value(aiModelOverridesPreferenceKey));
    // ... so a later failed fetch shows nothing.
    EXPECT_FALSE(applyAppConfigResponse(preferences, {false, 0, ""}));
}

TEST(AppConfig, CachedCopyIsReadStrictly)
{
    InMemoryPreferences preferences;
    EXPECT_FALSE(loadCachedAnnouncement(preferences));
    preferences.setValue(AppConfigKeys::cache, std::string("{not json"));
    EXPECT_FALSE(loadCachedAnnouncement(preferences));
    EXPECT_TRUE(preferences.value(AppConfigKeys::cache));  // left in place
    preferences.setValue(AppConfigKeys::cache,
                         withReplaced(announcementBody, R"("enabled": true)", R"("enabled": false)"));
    EXPECT_FALSE(loadCachedAnnouncement(preferences));
    preferences.setValue(AppConfigKeys::cache, announcementBody);
    EXPECT_EQ(loadCachedAnnouncement(preferences)->id, "a1");
}

// A cached announcement of 200 KB held the first frame 18 s and one of
// megabytes (a settings file edited by hand) never drew: the texts of the
// document are cut where they are read, fetched and cached alike, and a
// cache beyond the fetch's own limit is not read at all.
TEST(AppConfig, LongTextsAreCutWhereverTheDocumentComesFrom)
{
    const std::string longTitle(300, 'T');
    const std::string longMessage = std::string(150'000, 'm') + "\u202e";
    const std::string body = R"({"enabled": true, "announcement": {"id": "long", "title": ")" + longTitle +
                             R"(", "message": ")" + longMessage +
                             R"(", "actionTitle": ")" + std::string(5000, 'a') +
                             R"(", "actionURL": "https://quorvane.app/", "tone": "warning"},
        "forceUpdate": {"minVersion": "9.0", "message": ")" + std::string(100'000, 'u') +
                             R"(", "downloadURL": "https://quorvane.app/)" + std::string(5000, 'd') + R"("}})";
    ASSERT_LT(body.size(), AppConfigLimits::maxDocumentBytes);

    const auto check = [](const ProductAnnouncement& a) {
        EXPECT_EQ(a.title.size(), AppConfigLimits::maxTitleBytes);
        EXPECT_TRUE(a.title.ends_with("\u2026"));
        EXPECT_LE(a.message.size(), AppConfigLimits::maxMessageBytes);
        EXPECT_TRUE(a.message.starts_with("mmmm"));
        EXPECT_TRUE(a.message.ends_with("\u2026"));
        ASSERT_TRUE(a.actionTitle);
        EXPECT_LE(a.actionTitle->size(), AppConfigLimits::maxTitleBytes);
        EXPECT_EQ(a.actionURL, "https://quorvane.app/");
    };
    InMemoryPreferences preferences;
    const auto fetched = applyAppConfigResponse(preferences, {true, 200, body});
    ASSERT_TRUE(fetched);
    check(*fetched);
    EXPECT_LE(preferences.string("quorvane.forceUpdate.message")->size(), AppConfigLimits::maxMessageBytes);
    // Cut, a download address would lead elsewhere: none is kept.
    EXPECT_EQ(preferences.string("quorvane.forceUpdate.url"), "");
    const auto cached = loadCachedAnnouncement(preferences);
    ASSERT_TRUE(cached);
    check(*cached);

    // An address too long to be real takes the action away.
    const auto noAction = decodeAppConfig(withReplaced(announcementBody, "https://quorvane.app/news",
                                                       "https://quorvane.app/" + std::string(3000, 'x')));
    ASSERT_TRUE(noAction);
    EXPECT_FALSE(noAction->announcement->actionURL);

    // A minimum far longer than a version is none.
    applyAppConfigResponse(preferences,
                           {true, 200, withReplaced(announcementBody, R"("3.0")", "\"" + std::string(100, '9') + "\"")});
    EXPECT_FALSE(preferences.value("quorvane.forceUpdate.minVersion"));

    // A cache of megabytes, as no fetch writes it, is not read.
    preferences.setValue(AppConfigKeys::cache,
                         withReplaced(announcementBody, "Rescan before you submit.", std::string(4 << 20, 'x')));
    EXPECT_FALSE(loadCachedAnnouncement(preferences));
    EXPECT_TRUE(preferences.value(AppConfigKeys::cache));  // left in place, as any cache that does not read
    EXPECT_FALSE(decodeAppConfig(std::string(AppConfigLimits::maxDocumentBytes + 1, ' ') + announcementBody));
}

namespace {

struct FetchOutcome {
    bool answered = false;
    std::optional<ProductAnnouncement> announcement;
};

FetchOutcome fetchOnce(AppConfigFetcher& fetcher, const QUrl& url, int waitMs = 5000)
{
    FetchOutcome outcome;
    QObject context;
    fetcher.fetch(url, &context, [&outcome](std::optional<ProductAnnouncement> announcement) {
        outcome.answered = true;
        outcome.announcement = std::move(announcement);
    });
    (void)QTest::qWaitFor([&outcome] { return outcome.answered; }, waitMs);
    return outcome;
}

}  // namespace

TEST(AppConfigFetcher, FetchesOverTheNetworkAndFallsBackSilently)
{
    auto preferences = std::make_shared<InMemoryPreferences>();
    QNetworkAccessManager network;
    AppConfigFetcher fetcher(&network, preferences, {800, 4096});

    quorvane::testing::LoopbackServer server([](const quorvane::testing::LoopbackRequest& request,
                                                quorvane::testing::LoopbackConnection& connection) {
        if (request.path == "/app-config/v1.json") {
            connection.sendResponse(200, announcementBody);
        } else if (request.path == "/error") {
            connection.sendResponse(500, "{}");
        } else if (request.path == "/slow") {
            connection.sleep(std::chrono::milliseconds(3000));
            connection.sendResponse(200, R"({"enabled": false})");
        } else if (request.path == "/large") {
            connection.sendResponse(200, R"({"enabled": false, "pad": ")" + std::string(10000, 'x') + R"("})");
        } else if (request.path == "/redirect") {
            connection.sendResponse(302, "", {{"Location", "/app-config/v1.json"}});
        }
    });

    const FetchOutcome good = fetchOnce(fetcher, QUrl(QString::fromStdString(server.url("/app-config/v1.json"))));
    ASSERT_TRUE(good.answered);
    ASSERT_TRUE(good.announcement);
    EXPECT_EQ(good.announcement->title, "New criteria");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_TRUE(requests[0].body.empty());

    // Each failure shows the cached announcement and changes nothing.
    preferences->setValue("quorvane.forceUpdate.minVersion", std::string("kept"));
    QElapsedTimer clock;
    clock.start();
    for (const char* path : {"/error", "/slow", "/large", "/redirect"}) {
        const FetchOutcome failed = fetchOnce(fetcher, QUrl(QString::fromStdString(server.url(path))));
        ASSERT_TRUE(failed.answered) << path;
        ASSERT_TRUE(failed.announcement) << path;
        EXPECT_EQ(failed.announcement->id, "a1") << path;
        EXPECT_EQ(preferences->string("quorvane.forceUpdate.minVersion"), "kept") << path;
    }
    // The slow answer was cut at the time limit, not waited for.
    EXPECT_LT(clock.elapsed(), 3000);

    // Only https leaves the machine: plain http elsewhere is never requested.
    const std::size_t before = server.requests().size();
    for (const char* url : {"http://quorvane.app/app-config/v1.json", "file:///etc/passwd", "ftp://x/y", "not a url"}) {
        const FetchOutcome refused = fetchOnce(fetcher, QUrl(QString::fromUtf8(url)));
        ASSERT_TRUE(refused.answered) << url;
        EXPECT_TRUE(refused.announcement) << url;  // the cached one
    }
    EXPECT_EQ(server.requests().size(), before);
    // Plain http to this machine only in a test process that allowed it:
    // the app never does, so a configured loopback address fetches nothing.
    quorvane::HTTPClient::allowLoopbackHTTP(false);
    const FetchOutcome loopback = fetchOnce(fetcher, QUrl(QString::fromStdString(server.url("/app-config/v1.json"))));
    quorvane::HTTPClient::allowLoopbackHTTP(true);
    ASSERT_TRUE(loopback.answered);
    EXPECT_EQ(server.requests().size(), before);
}

TEST(AppConfigFetcher, AnswersNobodyWhenTheAskerIsGone)
{
    auto preferences = std::make_shared<InMemoryPreferences>();
    QNetworkAccessManager network;
    AppConfigFetcher fetcher(&network, preferences);
    quorvane::testing::LoopbackServer server([](const quorvane::testing::LoopbackRequest&,
                                                quorvane::testing::LoopbackConnection& connection) {
        connection.sendResponse(200, announcementBody);
    });
    bool answered = false;
    {
        QObject context;
        fetcher.fetch(QUrl(QString::fromStdString(server.url("/app-config/v1.json"))), &context,
                      [&answered](std::optional<ProductAnnouncement>) { answered = true; });
    }
    (void)QTest::qWaitFor([&server] { return !server.requests().empty(); }, 3000);
    QTest::qWait(200);
    EXPECT_FALSE(answered);
    // The document was still applied and cached.
    EXPECT_TRUE(preferences->value(AppConfigKeys::cache));
}
