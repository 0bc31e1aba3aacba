#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Settings/SupportBundle.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::app;

namespace {

AppInfoDictionary sampleInfo()
{
    AppInfoDictionary info;
    info.entries = {{"CFBundleDisplayName", std::string("Quorvane")},
                    {"CFBundleShortVersionString", std::string("2.1")},
                    {"CFBundleVersion", std::string("57")},
                    {std::string(InfoKeys::updateFeedURL),
                     std::string("https://user:pw@updates.example.com/feed.json?token=s3cr3t")},
                    {std::string(InfoKeys::updatePublicKey), std::string("S0VZLW1hdGVyaWFs")}};
    info.bundleIdentifier = "com.quorvane.app";
    info.bundlePath = "/opt/quorvane/bin/quorvane-app";
    return info;
}

SupportBundleFacts facts(const Preferences& preferences, std::optional<std::string> criteria = std::nullopt)
{
    const QDateTime at(QDate(2026, 3, 1), QTime(9, 30, 0, 450), QTimeZone::utc());
    return SupportBundleFacts::collect(at, sampleInfo(), preferences, std::move(criteria));
}

std::string readAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SupportBundle, ReportsWhatIsStoredAndTellsAbsentKeysApart)
{
    quorvane::testing::ScopedLanguage english("en");
    PreferenceStore preferences;
    const auto never = nlohmann::json::parse(supportBundleJSON(facts(preferences)));
    EXPECT_EQ(never["generatedAt"], "2026-03-01T09:30:00Z");
    EXPECT_EQ(never["environment"]["appLanguage"], "system");
    EXPECT_EQ(never["environment"]["appearance"], "auto");
    EXPECT_EQ(never["environment"]["designTheme"], "classic");
    EXPECT_EQ(never["criteria"]["installedVersion"], "bundled");
    EXPECT_EQ(never["criteria"]["autoCheckEnabled"], true);
    EXPECT_EQ(never["app"], (nlohmann::json{{"name", "Quorvane"},
                                            {"version", "2.1"},
                                            {"build", "57"},
                                            {"bundleIdentifier", "com.quorvane.app"},
                                            {"distribution", "Direct"}}));
    EXPECT_EQ(never["privacy"], (nlohmann::json{{"containsUserArchives", false},
                                                {"containsScanHistory", false},
                                                {"containsReports", false},
                                                {"containsAPIKeys", false}}));
    EXPECT_FALSE(never["environment"]["macOS"].get<std::string>().empty());
    EXPECT_FALSE(never["environment"]["architecture"].get<std::string>().empty());
    EXPECT_EQ(never["directUpdate"]["feedURL"], "https://updates.example.com/feed.json");
    EXPECT_EQ(never.dump().find("s3cr3t"), std::string::npos);
    EXPECT_EQ(never.dump().find("user:pw"), std::string::npos);

    // Stored values as they stand, unvalidated.
    preferences.setValue("appLanguage", std::string("en"));
    preferences.setValue("colorSchemePreference", std::string(""));
    preferences.setValue("designTheme", std::string("appleBlack"));
    preferences.setValue("autoCheckCriteriaUpdates", false);
    const auto stored = nlohmann::json::parse(supportBundleJSON(facts(preferences, "2025.1")));
    EXPECT_EQ(stored["environment"]["appLanguage"], "en");
    EXPECT_EQ(stored["environment"]["appearance"], "");
    EXPECT_EQ(stored["environment"]["designTheme"], "appleBlack");
    EXPECT_EQ(stored["criteria"]["installedVersion"], "2025.1");
    EXPECT_EQ(stored["criteria"]["autoCheckEnabled"], false);

    AppInfoDictionary anonymous;
    const auto nameless = nlohmann::json::parse(supportBundleJSON(
        SupportBundleFacts::collect(QDateTime::currentDateTimeUtc(), anonymous, preferences, std::nullopt)));
    EXPECT_EQ(nameless["app"]["bundleIdentifier"], "unknown");
    EXPECT_EQ(nameless["app"]["version"], "\u2014");
    EXPECT_EQ(nameless["directUpdate"]["feedURL"], "\u2014");
    EXPECT_NE(nameless["directUpdate"]["diagnostics"].get<std::string>().find("Feed URL: \u2014"), std::string::npos);
}

TEST(SupportBundle, SortedIndentedUnescapedAndFreeOfSecrets)
{
    quorvane::testing::ScopedLanguage english("en");
    PreferenceStore preferences;
    // Secrets elsewhere in the preferences never reach the bundle.
    preferences.setValue("quorvane.update.publicKey", std::string("S0VZLW1hdGVyaWFs"));
    preferences.setValue("designTheme", std::string("zen\xff"));  // ill-formed text is replaced, never fatal
    const std::string text = supportBundleJSON(facts(preferences));

    EXPECT_EQ(text.find("S0VZLW1hdGVyaWFs"), std::string::npos);
    EXPECT_EQ(text.find("pw@"), std::string::npos);
    EXPECT_NE(text.find("Public ED key: present"), std::string::npos);
    EXPECT_NE(text.find("App path: /opt/quorvane/bin/quorvane-app"), std::string::npos);  // slashes as they are
    EXPECT_EQ(text.find("\\/"), std::string::npos);
    EXPECT_NE(text.find("\n  \"app\": {\n    \"build\": \"57\",\n"), std::string::npos);  // one member per line

    // The members of every object stand in sorted order.
    const auto parsed = nlohmann::ordered_json::parse(text);
    std::vector<std::string> top;
    for (const auto& [key, value] : parsed.items()) {
        top.push_back(key);
        if (value.is_object()) {
            std::vector<std::string> inner;
            for (const auto& [innerKey, innerValue] : value.items()) {
                inner.push_back(innerKey);
            }
            EXPECT_TRUE(std::is_sorted(inner.begin(), inner.end())) << key;
        }
    }
    EXPECT_EQ(top, (std::vector<std::string>{"app", "criteria", "directUpdate", "environment", "generatedAt", "privacy"}));
}

TEST(SupportBundle, FileNameAndAtomicWrite)
{
    const QDateTime local(QDate(2026, 3, 1), QTime(21, 5, 9), Qt::LocalTime);
    EXPECT_EQ(supportBundleFileName(local), QStringLiteral("Quorvane-Support-Bundle-20260301-210509.json"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Quorvane-Support-Bundle-\\d{8}-\\d{6}\\.json$"))
                    .match(supportBundleFileName(QDateTime::currentDateTime()))
                    .hasMatch());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bundle.json"));
    ASSERT_FALSE(writeSupportBundle(path.toStdString(), "{\"first\": 1}\n"));
    ASSERT_FALSE(writeSupportBundle(path.toStdString(), "{\"second\": 2}\n"));  // replaces
    EXPECT_EQ(readAll(path), "{\"second\": 2}\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bundle.json")});

    // A folder that cannot be made: an error, and no file left behind.
    EXPECT_TRUE(writeSupportBundle("/dev/null/bundle.json", "{}"));
}
