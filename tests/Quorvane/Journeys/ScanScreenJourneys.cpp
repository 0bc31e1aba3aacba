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
        settle(200ms);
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

}  // namespace
}  // namespace quorvane::journeys
