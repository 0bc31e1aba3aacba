// What the window says about state it finds damaged or oversized at start:
// a history file with a broken entry, a cached announcement of 200 KB.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "tests/support/SampleRecords.hpp"

namespace quorvane::journeys {
namespace {

unsigned modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}

QStringList setAsideFiles()
{
    return QDir(JourneySession::current()->appDataFolder())
        .entryList({QStringLiteral("scan_history.json.corrupt-*")}, QDir::Files);
}

class NoticeJourney : public Journey {};

// One entry whose date is a word used to take the whole history with it:
// the screen said "No Scan History" and nothing else.
TEST_F(NoticeJourney, AHistoryFileWithABrokenEntryKeepsTheRestAndSaysWhereTheFileWent)
{
    const QString folder = JourneySession::current()->appDataFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string kept =
        quorvane::testing::minimalHistoryEntry("/builds/Kept.ipa", quorvane::Date::fromUnixSeconds(1'765'000'000))
            .toJSON()
            .dump();
    auto broken = quorvane::testing::minimalHistoryEntry("/builds/Broken.ipa", quorvane::Date{1}).toJSON();
    broken["scanDate"] = "yesterday";
    const QByteArray original = QByteArray::fromStdString("[" + kept + ",\n" + broken.dump() + "]");
    {
        QFile file(historyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }

    launch({});
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("header-history-button"));
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    QQuickItem* notice = waitForShown(QStringLiteral("historyRecoveryNotice"), 10s);
    ASSERT_NE(notice, nullptr);

    // The file is kept as it was, beside the new history of what read.
    const QStringList aside = setAsideFiles();
    ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
    QFile asideFile(folder + QLatin1Char('/') + aside.front());
    ASSERT_TRUE(asideFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(asideFile.readAll(), original);
    EXPECT_EQ(storedHistoryCount(), 1);

    // What a person reads: the title, and where the file went.
    EXPECT_TRUE(waitForText(QStringLiteral("Some scan history could not be read")));
    EXPECT_TRUE(waitForText(QStringLiteral("The scans that could be read are listed here")));
    EXPECT_TRUE(waitForText(aside.front()));
    // The entry that read is listed; the empty state is not shown.
    EXPECT_EQ(shownItem(QStringLiteral("historyEmptyState")), nullptr);
    EXPECT_NE(waitForShown(QStringLiteral("historyEntriesGrid")), nullptr);
    // A screen reader hears the same.
    EXPECT_TRUE(accessibleName(notice).contains(QStringLiteral("Some scan history could not be read")));
    screenshot(QStringLiteral("history-recovery-notice"));

    // Dismissed, it goes; the history stays.
    click(QStringLiteral("historyRecoveryDismiss"));
    EXPECT_TRUE(waitForGone(QStringLiteral("historyRecoveryNotice")));
    EXPECT_NE(shownItem(QStringLiteral("historyEntriesGrid")), nullptr);
    EXPECT_EQ(storedHistoryCount(), 1);
}

// A cached announcement of 200 KB (a message of a whole document) held the
// first frame for seconds and filled the window: it shows cut to a few
// lines, its action a 28 point arrow whose title is its help text. The
// settings file that holds it is private.
TEST_F(NoticeJourney, ALongCachedAnnouncementShowsCutAndTheSettingsStayPrivate)
{
    const QString settingsFile = JourneySession::current()->settingsFile();
    const QString actionTitle = QStringLiteral("Read the notice");
    const std::string body = R"({"enabled": true, "announcement": {"id": "long", "title": ")" +
                             std::string(600, 'T') + R"(", "message": ")" + std::string(200'000, 'm') +
                             R"(", "actionTitle": ")" + actionTitle.toStdString() +
                             R"(", "actionURL": "https://quorvane.app/notice", "tone": "warning"}})";
    Launch how;
    how.preferences.insert(QStringLiteral("quorvane.productAnnouncement.cache"), QString::fromStdString(body));
    // The file as a umask of 022 leaves it: readable by everyone.
    QSettings(settingsFile, QSettings::IniFormat).sync();
    ::chmod(QFile::encodeName(settingsFile).constData(), 0644);
    ::chmod(QFile::encodeName(QFileInfo(settingsFile).absolutePath()).constData(), 0755);

    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(modeOf(settingsFile), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(settingsFile).absolutePath()), 0700u);

    // The fetch finds no server here and falls back to the cached copy.
    QQuickItem* banner = waitForShown(QStringLiteral("announcementBanner"), 20s);
    ASSERT_NE(banner, nullptr);
    QQuickItem* title = waitForShown(QStringLiteral("announcementTitle"));
    QQuickItem* message = waitForShown(QStringLiteral("announcementMessage"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_LE(title->property("lineCount").toInt(), 2);
    EXPECT_LE(message->property("lineCount").toInt(), 4);
    EXPECT_TRUE(message->property("truncated").toBool());
    EXPECT_LT(banner->height(), 220.0) << "the banner fills the window";
    EXPECT_TRUE(message->property("text").toString().endsWith(QChar(0x2026)));

    QQuickItem* action = waitForShown(QStringLiteral("announcementAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->width(), 28.0);
    EXPECT_EQ(action->height(), 28.0);
    EXPECT_EQ(accessibleName(action), actionTitle);
    // No words on the button: its title is the help text under the pointer.
    for (const QString& shown : shownTexts(mainWindow())) {
        EXPECT_FALSE(shown.contains(actionTitle)) << "the title shows before the pointer is over the button";
    }
    hover(action);
    EXPECT_TRUE(waitForText(actionTitle));
    screenshot(QStringLiteral("long-announcement"));
}

}  // namespace
}  // namespace quorvane::journeys
