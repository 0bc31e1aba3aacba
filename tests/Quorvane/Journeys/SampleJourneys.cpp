// "Try with sample IPA" again and again, as a curious person does: the
// sample lies in the app's cache folder, written again at the same path, so
// the history keeps one entry for it; the sidebar's "… seconds ago" moves on
// by itself while it shows; and once the app has quit, nothing of it is left
// in the temporary folder.

#include <QDir>
#include <QFile>
#include <QQuickItem>

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class SampleJourney : public Journey {};

// The app's leftovers in the temporary folder: sample staging and output
// folders, and its extraction folders.
QStringList leftovers()
{
    const QDir temporary(QDir::tempPath());
    return temporary.entryList({QStringLiteral("UITestIPA*"), QStringLiteral("quorvane-app-*")},
                               QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST_F(SampleJourney, TheSampleIsKeptOnceAndNothingIsLeftInTheTemporaryFolderAfterQuitting)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        click(QStringLiteral("trySampleButton"));
        ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr) << "the sample's results";
        EXPECT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s))
            << "history entries: " << storedHistoryCount();
        press(Qt::Key_N, Qt::ControlModifier, mainWindow());
        ASSERT_NE(waitForShown(QStringLiteral("trySampleButton"), 10s), nullptr) << "back to the drop zone";
    }
    EXPECT_TRUE(QFile::exists(JourneySession::current()->root() +
                              QStringLiteral("/cache/Quorvane/Samples/MossLedger.ipa")))
        << "the sample is not in the cache folder";

    // The sidebar's one row says how long ago; the words move on by
    // themselves while it shows.
    QQuickItem* row = waitForShown(QStringLiteral("sidebarHistoryRow0"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(itemsNamed(QStringLiteral("sidebarHistoryRow1")).size(), 0) << "the sample shows twice in the sidebar";
    const QString before = row->property("age").toString();
    EXPECT_TRUE(waitUntil([&] { return row->property("age").toString() != before; }, 5s))
        << "the age stays \"" << before.toStdString() << "\"";
    EXPECT_EQ(accessibleName(row).section(QStringLiteral(", "), -1), row->property("age").toString());
    screenshot(QStringLiteral("sidebar-age"));

    quit();
    EXPECT_EQ(leftovers(), QStringList()) << "left in " << QDir::tempPath().toStdString();
}

}  // namespace
}  // namespace quorvane::journeys
