// What a person sees when a popover, a sheet or a dialog opens: where it
// opens, that it holds its whole content (nothing cut, nothing left blank)
// and that no tooltip covers it.

#include <QProcess>
#include <QQuickWindow>

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class PopupJourney : public Journey {
protected:
    // Every item drawn inside item (its visual children, theirs and so on).
    static QList<QQuickItem*> descendants(QQuickItem* item)
    {
        QList<QQuickItem*> all;
        for (QQuickItem* child : item->childItems()) {
            all << child << descendants(child);
        }
        return all;
    }
    // The descendants of item named name.
    static QList<QQuickItem*> named(QQuickItem* item, const QString& name)
    {
        QList<QQuickItem*> found;
        for (QQuickItem* child : descendants(item)) {
            if (child->objectName() == name) {
                found << child;
            }
        }
        return found;
    }

    // The panel of the pop-up (sheet, dialog, menu) that shows item.
    static QQuickItem* panelOf(QQuickItem* item)
    {
        QQuickItem* panel = item;
        while (panel && !panel->inherits("QQuickPopupItem")) {
            panel = panel->parentItem();
        }
        return panel;
    }

    // Every shown text of the panel lies inside it, whole: not cut at the
    // panel's edges, not cut at its own (elided or clipped lines).
    void expectTextsInside(QQuickItem* panel, QQuickItem* content)
    {
        const QRectF inside = sceneRect(panel);
        for (QQuickItem* child : descendants(content)) {
            if (!child->inherits("QQuickText") || !whyNotShown(child).isEmpty() || child->property("text").toString().isEmpty()) {
                continue;
            }
            const QString text = child->property("text").toString();
            const QRectF rect = sceneRect(child);
            EXPECT_TRUE(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect))
                << "\"" << text.toStdString() << "\" runs out of its panel";
            EXPECT_FALSE(child->property("truncated").toBool()) << "\"" << text.toStdString() << "\" is cut";
            EXPECT_LE(child->property("contentHeight").toDouble(), child->height() + 1)
                << "\"" << text.toStdString() << "\" is taller than its room";
        }
    }

    // The panel ends where its content ends (no blank below or beside it
    // beyond its padding).
    static void expectNoBlank(QQuickItem* panel, QQuickItem* content, double slack)
    {
        QRectF used;
        for (QQuickItem* child : descendants(content)) {
            if (child->isVisible() && child->inherits("QQuickText") && !child->property("text").toString().isEmpty()) {
                used |= sceneRect(child);
            }
        }
        const QRectF whole = sceneRect(panel);
        EXPECT_LE(whole.bottom() - used.bottom(), slack) << "a blank of " << whole.bottom() - used.bottom() << " below the content";
        EXPECT_LE(whole.right() - used.right(), slack) << "a blank of " << whole.right() - used.right() << " beside the content";
    }

    // No tooltip shows in window.
    void expectNoToolTip(QQuickWindow* window)
    {
        for (QQuickItem* item : descendants(window->contentItem())) {
            if (item->inherits("QQuickPopupItem") && item->isVisible() && item->parent() && item->parent()->inherits("QQuickToolTip")) {
                ADD_FAILURE() << "a tooltip shows over the pop-up: " << item->parent()->property("text").toString().toStdString();
            }
        }
    }
};

TEST_F(PopupJourney, TheScanDiffPopoverOpensBelowItsChipWithItsRowsInOrder)
{
    const QString good = sampleBuild("full-good");
    Launch how;
    how.singleInstance = true;
    launchWithSampleResults(how);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s));
    // The good build of the same app, handed over by a second launch.
    QProcess second;
    second.start(QStringLiteral(QUORVANE_APP_BINARY), {good});
    ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }, 30s));
    QQuickItem* chip = waitForShown(QStringLiteral("scan-diff-badge"), 60s);
    ASSERT_NE(chip, nullptr);
    ASSERT_TRUE(waitUntil([&] { return chip->isEnabled(); }));
    // The new results settle first (on a busy machine the chip may still be
    // moving into place); then the person rests the mouse on the chip (its
    // tooltip shows) and clicks.
    waitForSteady(chip);
    hover(chip);
    EXPECT_TRUE(waitForToolTip()) << "the chip shows no tooltip under the resting mouse";
    click(chip);
    QQuickItem* detail = waitForShown(QStringLiteral("scanIssueDiffDetail"));
    ASSERT_NE(detail, nullptr);
    waitForSteady(panelOf(detail));
    screenshot(QStringLiteral("scan-diff-popover"));
    QQuickItem* panel = panelOf(detail);
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(sceneRect(panel).top(), sceneRect(chip).bottom()) << "the popover is not below its chip";
    EXPECT_LE(std::abs(sceneRect(panel).left() - sceneRect(chip).left()), 12) << "the popover does not hang from its chip";
    expectNoToolTip(mainWindow());
    // Each row: its title and severity side by side on its first line, its
    // fix below them, all inside the row.
    QQuickItem* section = waitForShown(QStringLiteral("resolvedIssuesSection"));
    ASSERT_NE(section, nullptr);
    int rows = 0;
    for (QQuickItem* row : named(section, QStringLiteral("scanDiffIssueRow"))) {
        if (!row->isVisible()) {
            continue;
        }
        ++rows;
        QQuickItem* title = named(row, QStringLiteral("scanDiffIssueTitle")).value(0);
        QQuickItem* severity = named(row, QStringLiteral("scanDiffIssueSeverity")).value(0);
        QQuickItem* fix = named(row, QStringLiteral("scanDiffIssueFix")).value(0);
        ASSERT_TRUE(title && severity && fix);
        const QRectF box = sceneRect(row);
        // What each text draws (its lines), not the room its layout gave it.
        const auto drawn = [](QQuickItem* part) {
            const QRectF rect = sceneRect(part);
            if (!part->property("contentHeight").isValid()) {
                return rect;
            }
            return QRectF(rect.topLeft(), QSizeF(std::min(rect.width(), part->property("contentWidth").toDouble()),
                                                 part->property("contentHeight").toDouble()));
        };
        for (QQuickItem* part : {title, severity, fix}) {
            EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn(part))) << part->objectName().toStdString() << " runs out of its row";
            EXPECT_GE(part->width(), 1);
        }
        EXPECT_LE(drawn(title).right(), sceneRect(severity).left() + 0.5) << "the severity covers the title";
        EXPECT_LT(std::abs(sceneRect(title).top() - sceneRect(severity).top()), 4) << "the severity is not beside the title";
        EXPECT_GE(sceneRect(fix).top(), std::max(drawn(title).bottom(), sceneRect(severity).bottom()) - 0.5)
            << "the fix does not stand below the title";
        if (rows >= 3) {
            break;
        }
    }
    EXPECT_GT(rows, 0) << "no row of a resolved issue";
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("scanIssueDiffDetail")));
}

TEST_F(PopupJourney, TheUpdateNoticeHoldsItsTextWithoutABlank)
{
    Launch how;
    how.preferences.insert(QStringLiteral("quorvane.forceUpdate.minVersion"), QStringLiteral("999.0"));
    how.preferences.insert(QStringLiteral("quorvane.forceUpdate.message"),
                           QStringLiteral("This version can no longer check builds against the current review rules. "
                                          "Install the new version to keep your results accurate."));
    launch(how);
    QQuickItem* message = waitForShown(QStringLiteral("updateNoticeMessage"), 10s);
    ASSERT_NE(message, nullptr);
    waitForSteady(panelOf(message));
    screenshot(QStringLiteral("update-notice"));
    QQuickItem* panel = panelOf(message);
    ASSERT_NE(panel, nullptr);
    expectTextsInside(panel, panel);
    expectNoBlank(panel, panel, 40);
    QQuickItem* update = waitForShown(QStringLiteral("updateNoticeUpdate"));
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(sceneRect(panel).contains(sceneRect(update))) << "the button runs out of the dialog";
    click(QStringLiteral("updateNoticeOK"));
    EXPECT_TRUE(waitForGone(QStringLiteral("updateNoticeMessage")));
}

TEST_F(PopupJourney, TheModelPickersDetailsStayInsideTheirMenu)
{
    launch();
    press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
    ASSERT_TRUE(waitUntil([&] { return settingsWindow() != nullptr; }));
    QQuickWindow* settings = settingsWindow();
    settings->requestActivate();
    waitUntil([&] { return settings->isActive(); });
    click(QStringLiteral("settingsTab1"));
    click(QStringLiteral("modelPicker"));
    QQuickItem* first = waitForShown(QStringLiteral("pickerRow0"));
    ASSERT_NE(first, nullptr);
    waitForSteady(panelOf(first));
    screenshot(QStringLiteral("model-picker"), settings);
    QQuickItem* menu = panelOf(first);
    ASSERT_NE(menu, nullptr);
    const QRectF inside = sceneRect(menu).adjusted(4, 0, -4, 0);
    for (int index = 0; index < 4; ++index) {
        QQuickItem* row = shownItem(QStringLiteral("pickerRow%1").arg(index));
        ASSERT_NE(row, nullptr) << "row " << index;
        for (QQuickItem* text : descendants(row)) {
            if (text->inherits("QQuickText") && text->isVisible() && !text->property("text").toString().isEmpty()) {
                EXPECT_TRUE(inside.contains(sceneRect(text)))
                    << "\"" << text->property("text").toString().toStdString() << "\" reaches the menu's edge";
                EXPECT_FALSE(text->property("truncated").toBool()) << text->property("text").toString().toStdString();
            }
        }
    }
    press(Qt::Key_Escape, Qt::NoModifier, settings);
    EXPECT_TRUE(waitForGone(QStringLiteral("pickerRow0")));
}

// A menu of the menu bar closed with Escape under the resting mouse: the
// next click on another title opens that title's menu.
TEST_F(PopupJourney, AMenuClosedWithEscapeLetsTheNextTitleOpenItsMenu)
{
    launch();
    click(QStringLiteral("menuBarItem-Scan"));
    ASSERT_NE(waitForShown(QStringLiteral("menuItem-openIPA")), nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitForGone(QStringLiteral("menuItem-openIPA")));
    click(QStringLiteral("menuBarItem-Help"));
    EXPECT_NE(waitForShown(QStringLiteral("menuItem-about")), nullptr) << "the Help menu did not open";
    click(QStringLiteral("menuItem-about"));
    EXPECT_NE(waitForShown(QStringLiteral("about-view")), nullptr);
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("about-view")));
    // The title clicked again after Escape opens its menu at once.
    click(QStringLiteral("menuBarItem-Scan"));
    ASSERT_NE(waitForShown(QStringLiteral("menuItem-openIPA")), nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitForGone(QStringLiteral("menuItem-openIPA")));
    click(QStringLiteral("menuBarItem-Scan"));
    EXPECT_NE(waitForShown(QStringLiteral("menuItem-openIPA")), nullptr) << "the Scan menu did not open again";
    press(Qt::Key_Escape);
}

}  // namespace
}  // namespace quorvane::journeys
