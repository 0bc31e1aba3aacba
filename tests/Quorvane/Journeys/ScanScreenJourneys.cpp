// The scan screen with a result: the toolbar's search and export, an
// export that fails, and the menus that reach the window.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class ScanScreenJourney : public Journey {
protected:
    // The colour a person sees in the middle of item's right end.
    static QRgb colourAtRightEnd(QQuickItem* item)
    {
        const QImage picture = item->window()->grabWindow();
        const QPointF point = item->mapToScene(QPointF(item->width() - 6, item->height() / 2));
        return picture.pixel(qRound(point.x() * picture.devicePixelRatio()), qRound(point.y() * picture.devicePixelRatio()));
    }
};

TEST_F(ScanScreenJourney, CtrlFOpensTheFixesTabAndFocusesItsFilter)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    // The review room opens on its Review tab; the filter is on the Fixes tab.
    ASSERT_EQ(shownItem(QStringLiteral("issueSearchInput")), nullptr);
    press(Qt::Key_F, Qt::ControlModifier, mainWindow());
    QQuickItem* filter = waitForShown(QStringLiteral("issueSearchInput"));
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(waitUntil([&] { return filter->hasActiveFocus(); })) << "the filter does not have the focus";
    type(QStringLiteral("privacy"));
    EXPECT_EQ(filter->property("text").toString(), QStringLiteral("privacy"));
}

TEST_F(ScanScreenJourney, TheToolbarsSearchButtonOpensTheFixesTabAndFocusesItsFilter)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("toolbarSearchIssues"));
    QQuickItem* filter = waitForShown(QStringLiteral("issueSearchInput"));
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(waitUntil([&] { return filter->hasActiveFocus(); })) << "the filter does not have the focus";
}

// From the Pack tab, with the results scrolled down past the review room
// (to the Privacy & SDKs section, opened), by the shortcut and by the
// toolbar: the filter comes into view, focused.
TEST_F(ScanScreenJourney, SearchIssuesFromAnotherTabScrolledAwayBringsTheFilterIntoView)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("deep-section-privacy-header"));
    const auto searchFrom = [&](const char* how, const std::function<void()>& search) {
        SCOPED_TRACE(how);
        click(QStringLiteral("reviewRoomTab_dossier"));
        QQuickItem* card = waitForShown(QStringLiteral("packAction_exportPDF"));
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(shownItem(QStringLiteral("issueSearchInput")), nullptr);
        QQuickItem* results = waitForShown(QStringLiteral("scan-results-panel"));
        ASSERT_NE(results, nullptr);
        wheel(results, -120 * 30);
        ASSERT_TRUE(waitForGone(QStringLiteral("reviewRoomTab_dossier"))) << "the review room is still in view";
        search();
        QQuickItem* filter = waitForShown(QStringLiteral("issueSearchInput"));
        ASSERT_NE(filter, nullptr);
        EXPECT_TRUE(waitUntil([&] { return filter->hasActiveFocus(); })) << "the filter does not have the focus";
        screenshot(QLatin1String(how));
    };
    searchFrom("shortcut", [&] { press(Qt::Key_F, Qt::ControlModifier, mainWindow()); });
    searchFrom("toolbar", [&] { click(QStringLiteral("toolbarSearchIssues")); });
}

TEST_F(ScanScreenJourney, TheExportMenuCopiesTheJSONReportAndIsDarkInTheDarkScheme)
{
    Launch how;
    how.arguments << QStringLiteral("-uitest-appearance-dark");
    launchWithSampleResults(how);
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("toolbarExport"));
    QQuickItem* copy = waitForShown(QStringLiteral("toolbarCopyJSON"));
    ASSERT_NE(copy, nullptr);
    screenshot(QStringLiteral("export-menu-dark"));
    EXPECT_LT(qGray(colourAtRightEnd(copy)), 110) << "the Export menu is light in the dark scheme";
    click(copy);
    EXPECT_TRUE(waitForGone(QStringLiteral("toolbarCopyJSON"))) << "the menu stays open";
    EXPECT_TRUE(waitUntil([] { return QJsonDocument::fromJson(QGuiApplication::clipboard()->text().toUtf8()).isObject(); }))
        << "the clipboard holds no JSON report";
}

TEST_F(ScanScreenJourney, AnExportThatFailsNamesItsFileAndKeepsTheResult)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    // The prepared privacy manifest, from the Privacy & SDKs section.
    click(QStringLiteral("deep-section-privacy-header"));
    click(QStringLiteral("exportPrivacyManifest"));
    // A place nobody may write in (root neither): a "folder" that is a file.
    const QString blocker = JourneySession::current()->home() + QStringLiteral("/notes.txt");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString target = blocker + QStringLiteral("/PrivacyInfo.xcprivacy");
    answerFileDialog(target);
    QQuickItem* card = waitForShown(QStringLiteral("scan-error-card"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(waitForText(target)) << "the error does not name the file";
    screenshot(QStringLiteral("export-failed"));
    EXPECT_NE(shownItem(QStringLiteral("scan-results-panel")), nullptr) << "the result left the screen";
    // Closing the error leaves the result.
    click(QStringLiteral("errorClose"));
    EXPECT_TRUE(waitForGone(QStringLiteral("scan-error-card")));
    EXPECT_NE(shownItem(QStringLiteral("scan-results-panel")), nullptr);
}

// Read down the results, then rescan from the keyboard: the scanning card
// and then the new results open at the column's top, under the header, and
// the menu bar's recents the scan saved reach the settings file.
TEST_F(ScanScreenJourney, ARescanFromReadDownResultsOpensTheNewResultsAtTheTop)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    const QString recentsKey = QStringLiteral("quorvane_menubar_recents");
    ASSERT_TRUE(waitUntil([&] { return storedPreference(recentsKey).isValid(); })) << "the first scan's recents were not saved";
    const QString recentsBefore = storedPreference(recentsKey).toString();
    ASSERT_NE(shownItem(QStringLiteral("header")), nullptr);
    QQuickItem* results = waitForShown(QStringLiteral("scan-results-panel"));
    ASSERT_NE(results, nullptr);
    wheel(results, -120 * 30);
    ASSERT_TRUE(waitForGone(QStringLiteral("header"))) << "the header is still in view";

    press(Qt::Key_R, Qt::ControlModifier, mainWindow());
    // The scan's own column while it runs, from its top.
    EXPECT_NE(waitForShown(QStringLiteral("scan-progress-card"), 60s), nullptr);
    EXPECT_NE(shownItem(QStringLiteral("header")), nullptr) << "the scanning column did not open at its top";
    ASSERT_TRUE(waitUntil([&] { return storedPreference(recentsKey).toString() != recentsBefore; }, 60s))
        << "the rescan's recents never reached the settings file";
    ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr);
    EXPECT_NE(waitForShown(QStringLiteral("header")), nullptr) << "the new results did not open at their top";
    EXPECT_NE(shownItem(QStringLiteral("verdictHeader")), nullptr);
    screenshot(QStringLiteral("rescanned"));
}

}  // namespace
}  // namespace quorvane::journeys
