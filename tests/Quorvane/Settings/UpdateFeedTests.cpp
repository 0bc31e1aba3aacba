#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Settings/DirectUpdateController.hpp"
#include "Quorvane/Settings/UpdateFeed.hpp"
#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"
#include "SigningKey.hpp"
#include "tests/support/LoopbackServer.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::app;
using quorvane::testing::LoopbackServer;
using quorvane::testing::SigningKey;

namespace {

std::string item(std::string_view version, std::string_view page = "https://example.com/download")
{
    return nlohmann::json{{"version", version}, {"downloadPage", page}, {"notes", "Faster scans."}}.dump();
}

std::string envelope(const std::string& feed, const std::string& signature)
{
    return nlohmann::json{{"feed", feed}, {"signature", signature}}.dump();
}

std::string signedFeed(const SigningKey& key, const std::string& feed) { return envelope(feed, key.signBase64(feed)); }

// A feed server answering every request with one document.
struct Feed {
    explicit Feed(std::string body, int status = 200)
        : server([body, status](const quorvane::testing::LoopbackRequest&, quorvane::testing::LoopbackConnection& c) {
              c.sendResponse(status, body);
          })
    {
    }
    LoopbackServer server;
};

UpdateCheckOutcome check(const std::string& url, const std::string& key, std::string running = "2.0.2")
{
    return SignedFeedChecker().check({url, key, std::move(running)});
}

}  // namespace

TEST(UpdateVersions, CompareDottedNumbersPartByPart)
{
    using std::strong_ordering;
    const std::vector<std::tuple<const char*, const char*, std::optional<strong_ordering>>> cases = {
        {"2.0.3", "2.0.2", strong_ordering::greater},
        {"2.1", "2.0.9", strong_ordering::greater},
        {"2.10", "2.9", strong_ordering::greater},  // numbers, not text
        {"2.1", "2.1.0", strong_ordering::equal},    // a missing part is 0
        {"2.1.0.0", "2.1", strong_ordering::equal},
        {"1.9.9", "2.0", strong_ordering::less},
        {" 3.0 ", "3.0", strong_ordering::equal},
        {"010.1", "10.1", strong_ordering::equal},
        {"2.0-beta", "2.0", std::nullopt},
        {"2..0", "2.0", std::nullopt},
        {"v2.0", "2.0", std::nullopt},
        {"", "2.0", std::nullopt},
        {"2.0.", "2.0", std::nullopt},
        {"1234567890", "1", std::nullopt},  // a part of ten digits
        {"1.2.3.4.5.6.7.8.9", "1", std::nullopt},
        {"-1", "1", std::nullopt},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(compareVersions(a, b), expected) << a << " vs " << b;
    }
}

TEST(UpdateFeedDocument, OnlyASignatureOfTheFeedsOwnKeyIsAccepted)
{
    SigningKey key;
    SigningKey other;
    const std::string feed = item("2.1.0");
    const auto read = readSignedFeed(signedFeed(key, feed), key.publicKeyBase64());
    ASSERT_TRUE(read.item) << static_cast<int>(*read.problem);
    EXPECT_EQ(read.item->version, "2.1.0");
    EXPECT_EQ(read.item->downloadPage, "https://example.com/download");
    EXPECT_EQ(read.item->notes, "Faster scans.");

    // The DER form of the same key is accepted as well.
    const auto raw = base64Decode(key.publicKeyBase64());
    std::string der("\x30\x2a\x30\x05\x06\x03\x2b\x65\x70\x03\x21\x00", 12);
    der.append(reinterpret_cast<const char*>(raw->data()), raw->size());
    EXPECT_TRUE(readSignedFeed(signedFeed(key, feed), base64Encode(der)).item);

    std::string tampered = feed;
    tampered.replace(tampered.find("2.1.0"), 5, "9.9.9");
    const std::vector<std::pair<std::string, FeedDocumentProblem>> refused = {
        {signedFeed(other, feed), FeedDocumentProblem::signatureInvalid},
        {envelope(tampered, key.signBase64(feed)), FeedDocumentProblem::signatureInvalid},
        {envelope(feed, ""), FeedDocumentProblem::signatureInvalid},
        {envelope(feed, "not base64!"), FeedDocumentProblem::signatureInvalid},
        {envelope(feed, base64Encode(std::string(63, 'x'))), FeedDocumentProblem::signatureInvalid},
        {feed, FeedDocumentProblem::malformed},  // an unsigned item
        {"[]", FeedDocumentProblem::malformed},
        {"{", FeedDocumentProblem::malformed},
        {R"({"feed": {"version": "3.0"}, "signature": "x"})", FeedDocumentProblem::malformed},
        {signedFeed(key, item("3.0", "http://example.com/download")), FeedDocumentProblem::itemInvalid},
        {signedFeed(key, item("3.0", "https://user:pw@example.com/")), FeedDocumentProblem::itemInvalid},
        {signedFeed(key, item("3.0", "javascript:alert(1)")), FeedDocumentProblem::itemInvalid},
        {signedFeed(key, item("three")), FeedDocumentProblem::itemInvalid},
        {signedFeed(key, R"({"version": "3.0"})"), FeedDocumentProblem::itemInvalid},
        {signedFeed(key, R"({"version": "3.0", "downloadPage": "https://e.com/", "notes": 4})"),
         FeedDocumentProblem::itemInvalid},
    };
    for (const auto& [document, problem] : refused) {
        const auto result = readSignedFeed(document, key.publicKeyBase64());
        EXPECT_FALSE(result.item) << document;
        EXPECT_EQ(result.problem, problem) << document;
    }
}

TEST(UpdateCheck, OffersOnlyANewerSignedVersionFromTheFeed)
{
    quorvane::testing::ScopedLanguage english("en");
    SigningKey key;
    {
        Feed feed(signedFeed(key, item("2.1.0")));
        const auto outcome = check(feed.server.url("/feed.json"), key.publicKeyBase64());
        ASSERT_EQ(outcome.status, UpdateCheckStatus::updateAvailable) << outcome.detail;
        EXPECT_EQ(outcome.item->version, "2.1.0");
        EXPECT_EQ(describeUpdateOutcome(outcome, "2.0.2"), "Quorvane 2.1.0 is available.");
        ASSERT_EQ(feed.server.requests().size(), 1u);
        EXPECT_EQ(feed.server.requests()[0].method, "GET");
    }
    {
        Feed feed(signedFeed(key, item("2.0.2.0")));
        const auto outcome = check(feed.server.url("/feed.json"), key.publicKeyBase64());
        EXPECT_EQ(outcome.status, UpdateCheckStatus::upToDate);
        EXPECT_EQ(describeUpdateOutcome(outcome, "2.0.2"), "Quorvane 2.0.2 is the newest version.");
    }
    {
        // A signed feed that names an older version is no reason to go back.
        Feed feed(signedFeed(key, item("1.9.0")));
        const auto outcome = check(feed.server.url("/feed.json"), key.publicKeyBase64());
        EXPECT_EQ(outcome.status, UpdateCheckStatus::olderVersionRefused);
        EXPECT_FALSE(outcome.isFailure());
        EXPECT_EQ(describeUpdateOutcome(outcome, "2.0.2"),
                  "The update feed offers the older version 1.9.0; it was ignored.");
    }
    {
        // A newer version signed by someone else is refused.
        SigningKey stranger;
        Feed feed(signedFeed(stranger, item("9.0")));
        const auto outcome = check(feed.server.url("/feed.json"), key.publicKeyBase64());
        EXPECT_EQ(outcome.status, UpdateCheckStatus::signatureInvalid);
        EXPECT_TRUE(outcome.isFailure());
        EXPECT_FALSE(outcome.item);
    }
}

TEST(UpdateCheck, SaysWhatIsMissingOrWrong)
{
    quorvane::testing::ScopedLanguage english("en");
    SigningKey key;
    Feed notFound("{}", 404);
    Feed garbage("<html>not a feed</html>");
    Feed cut(std::string(70 * 1024, ' '));  // beyond the size cap
    LoopbackServer closed;
    const std::string url = closed.url("/feed.json");
    const std::string good = key.publicKeyBase64();
    const std::vector<std::tuple<std::string, std::string, UpdateCheckStatus, std::string>> cases = {
        {"", good, UpdateCheckStatus::noFeedURL, "No update feed is set."},
        {"  ", good, UpdateCheckStatus::noFeedURL, "No update feed is set."},
        {url, "", UpdateCheckStatus::noPublicKey, "No update signing key is set."},
        {url, "c2hvcnQ=", UpdateCheckStatus::invalidPublicKey, "The update signing key is not an Ed25519 public key."},
        {"http://example.com/feed.json", good, UpdateCheckStatus::invalidFeedURL, "The update feed address must use https."},
        {"ftp://example.com/feed.json", good, UpdateCheckStatus::invalidFeedURL, "The update feed address must use https."},
        {notFound.server.url("/feed.json"), good, UpdateCheckStatus::badResponse,
         "The update feed answered with status 404."},
        {garbage.server.url("/feed.json"), good, UpdateCheckStatus::invalidFeed,
         "The update feed is not in the expected form."},
    };
    for (const auto& [feedURL, publicKey, status, text] : cases) {
        const auto outcome = check(feedURL, publicKey);
        EXPECT_EQ(outcome.status, status) << feedURL << " / " << publicKey;
        EXPECT_EQ(describeUpdateOutcome(outcome, "2.0.2"), text);
        EXPECT_TRUE(outcome.isFailure());
    }
    EXPECT_EQ(check(cut.server.url("/feed.json"), good).status, UpdateCheckStatus::unreachable);
    // Plain http to this machine is for the tests alone: where the process
    // did not allow it (the app), a loopback feed is refused unasked.
    HTTPClient::allowLoopbackHTTP(false);
    const auto local = check(garbage.server.url("/feed.json"), good);
    HTTPClient::allowLoopbackHTTP(true);
    EXPECT_EQ(local.status, UpdateCheckStatus::invalidFeedURL);
    // Nothing listens on a port of a server that is gone.
    std::string goneURL;
    {
        LoopbackServer gone;
        goneURL = gone.url("/feed.json");
    }
    const auto unreachable = check(goneURL, good);
    EXPECT_EQ(unreachable.status, UpdateCheckStatus::unreachable);
    EXPECT_TRUE(describeUpdateOutcome(unreachable, "2.0.2").starts_with("The update feed could not be reached: "));
}

TEST(UpdateDiagnostics, TwelveLinesThatNeverShowTheKey)
{
    AppInfoDictionary info;
    info.entries = {{"CFBundleDisplayName", std::string("Quorvane")},
                    {"CFBundleName", std::string("Quorvane app")},
                    {"CFBundleShortVersionString", std::string("2.1")},
                    {"CFBundleVersion", std::string("57")},
                    {std::string(InfoKeys::updateFeedURL), std::string("https://updates.example.com/feed.json")},
                    {std::string(InfoKeys::updatePublicKey), std::string("c2VjcmV0LWtleS1ieXRlcw==")},
                    {std::string(InfoKeys::installerLauncherService), true}};
    info.bundleIdentifier = "com.quorvane.app";
    info.bundlePath = "/Applications/Utilities/Quorvane.app";
    EXPECT_EQ(updateDiagnostics(info),
              "Quorvane Direct update diagnostics\n"
              "App name: Quorvane\n"
              "Version: 2.1\n"
              "Build: 57\n"
              "Bundle ID: com.quorvane.app\n"
              "Feed URL: https://updates.example.com/feed.json\n"
              "Public ED key: present\n"
              "Installer launcher service: enabled\n"
              "App path: /Applications/Utilities/Quorvane.app\n"
              "In /Applications: yes\n"
              "App translocation: no\n"
              "SignedFeed: enabled");

    // Missing and mistyped entries.
    AppInfoDictionary sparse;
    sparse.entries = {{"CFBundleName", std::string("Quorvane app")},
                      {std::string(InfoKeys::updatePublicKey), std::string()},
                      {std::string(InfoKeys::installerLauncherService), std::string("true")}};
    sparse.bundlePath = "/private/var/folders/x/AppTranslocation/1234/d/Quorvane.app";
    const std::string text = updateDiagnostics(sparse);
    for (const char* line : {"App name: Quorvane app\n", "Version: \u2014\n", "Build: \u2014\n", "Bundle ID: \u2014\n",
                             "Feed URL: \u2014\n", "Public ED key: missing\n", "Installer launcher service: disabled\n",
                             "In /Applications: no\n", "App translocation: yes\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_FALSE(text.ends_with("\n"));
    AppInfoDictionary nameless;
    nameless.entries = {{std::string(InfoKeys::updatePublicKey), std::int64_t{4}}};
    nameless.bundlePath = "/home/me/Applications/Quorvane";
    const std::string bare = updateDiagnostics(nameless);
    EXPECT_NE(bare.find("App name: \u2014\n"), std::string::npos);
    EXPECT_NE(bare.find("Public ED key: missing\n"), std::string::npos);
    EXPECT_NE(bare.find("In /Applications: no\n"), std::string::npos);

    // Credentials written into the feed address are never shown.
    AppInfoDictionary withPassword;
    withPassword.entries = {{std::string(InfoKeys::updateFeedURL), std::string("https://me:hunter2@example.com/f.json")}};
    EXPECT_EQ(updateFeedURL(withPassword), "https://example.com/f.json");
    EXPECT_EQ(updateDiagnostics(withPassword).find("hunter2"), std::string::npos);
    EXPECT_EQ(updateDiagnostics(info).find("c2VjcmV0"), std::string::npos);

    // Tokens in the query or fragment are left out as well, and an address
    // that does not parse is not shown at all (it may be all secret).
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"https://updates.example.com/feed.json?token=s3cr3t&channel=beta", "https://updates.example.com/feed.json"},
        {"https://me:hunter2@updates.example.com:8443/a/feed.json?token=s3cr3t#key=s3cr3t",
         "https://updates.example.com:8443/a/feed.json"},
        {"  https://updates.example.com/feed.json  ", "https://updates.example.com/feed.json"},
        {"https://me:hunter2@exa mple.com/f.json?token=s3cr3t", "(invalid address)"},
        {"me:hunter2@s3cr3t", "(invalid address)"},
        {"s3cr3t", "(invalid address)"},
        {"", "(invalid address)"},
    };
    for (const auto& [address, expected] : shown) {
        AppInfoDictionary withToken;
        withToken.entries = {{std::string(InfoKeys::updateFeedURL), address}};
        EXPECT_EQ(updateFeedURL(withToken), expected) << address;
        const std::string diagnostics = updateDiagnostics(withToken);
        EXPECT_EQ(diagnostics.find("s3cr3t"), std::string::npos) << address;
        EXPECT_EQ(diagnostics.find("hunter2"), std::string::npos) << address;
        EXPECT_NE(diagnostics.find("Feed URL: " + expected + "\n"), std::string::npos) << address;
    }
}

TEST(DirectUpdateController, ChecksOnAWorkerAndOpensOnlyTheAnnouncedPage)
{
    quorvane::testing::ScopedLanguage english("en");
    SigningKey key;
    Feed feed(signedFeed(key, item("3.0", "https://example.com/get")));
    AppInfoDictionary info;
    info.entries = {{"CFBundleShortVersionString", std::string("2.0.2")},
                    {std::string(InfoKeys::updateFeedURL), feed.server.url("/feed.json")},
                    {std::string(InfoKeys::updatePublicKey), key.publicKeyBase64()}};
    RecordingUrlOpener opener;
    DirectUpdateController controller([&] { return info; }, &opener);
    EXPECT_FALSE(controller.openDownloadPage());
    EXPECT_EQ(controller.statusText(), QString());

    QSignalSpy finished(&controller, &DirectUpdateController::checkFinished);
    controller.checkForUpdates();
    EXPECT_TRUE(controller.checking());
    EXPECT_EQ(controller.statusText(), QStringLiteral("Checking for updates…"));
    controller.checkForUpdates();  // a second press while checking starts nothing
    EXPECT_EQ(controller.checksStarted(), 1);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(controller.checking());
    EXPECT_TRUE(controller.updateAvailable());
    EXPECT_EQ(controller.availableVersion(), QStringLiteral("3.0"));
    EXPECT_EQ(controller.statusKind(), QStringLiteral("info"));
    EXPECT_EQ(controller.statusText(), QStringLiteral("Quorvane 3.0 is available."));
    EXPECT_TRUE(controller.openDownloadPage());
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], QUrl(QStringLiteral("https://example.com/get")));

    // Without a feed the check says so, and nothing can be opened.
    info.entries.erase(std::string(InfoKeys::updateFeedURL));
    controller.checkForUpdates();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(controller.statusText(), QStringLiteral("No update feed is set."));
    EXPECT_EQ(controller.statusKind(), QStringLiteral("error"));
    EXPECT_FALSE(controller.openDownloadPage());
    EXPECT_EQ(opener.opened().size(), 1u);
}

TEST(DirectUpdateController, GoingAwayDuringACheckCancelsIt)
{
    // A feed that answers only after a long while.
    LoopbackServer slow([](const quorvane::testing::LoopbackRequest&, quorvane::testing::LoopbackConnection& c) {
        c.sleep(std::chrono::seconds(20));
    });
    SigningKey key;
    AppInfoDictionary info;
    info.entries = {{"CFBundleShortVersionString", std::string("2.0.2")},
                    {std::string(InfoKeys::updateFeedURL), slow.url("/feed.json")},
                    {std::string(InfoKeys::updatePublicKey), key.publicKeyBase64()}};
    const auto started = std::chrono::steady_clock::now();
    {
        DirectUpdateController controller([&] { return info; }, nullptr);
        controller.checkForUpdates();
        QTest::qWait(50);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}
