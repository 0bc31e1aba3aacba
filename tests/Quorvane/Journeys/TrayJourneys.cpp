// The tray item: its icon in the desktop's tray (a small tray program of the
// journeys' own, as a panel holds one), a left click on it with the real
// pointer, and a build dragged from another program's window (a file
// manager's) onto the popup's drop area. Needs the private X server and
// XTEST; skips off screen.

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "RealPointer.hpp"

namespace quorvane::journeys {
namespace {

class TrayJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        if (JourneySession::current()->platform() != QLatin1String("xcb")) {
            GTEST_SKIP() << "a tray and a drag between two programs need an X server; the journeys run off screen";
        }
#ifndef QUORVANE_JOURNEY_TRAY_HOST
        GTEST_SKIP() << "the journeys were built without the tray program (no Xlib)";
#else
        pointer_ = std::make_unique<RealPointer>();
        if (!pointer_->unavailable().isEmpty()) {
            GTEST_SKIP() << pointer_->unavailable().toStdString();
        }
        // The tray along the screen's top right edge, as a panel's
        // notification area; started before the app, which looks for it.
        const QSize screen = JourneySession::current()->screen();
        trayAt_ = QPoint(screen.width() - 4 * 24 - 8, 0);
        tray_.setProgram(QStringLiteral(QUORVANE_JOURNEY_TRAY_HOST));
        tray_.setArguments({QString::number(trayAt_.x()), QString::number(trayAt_.y())});
        tray_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tray_.start();
        ASSERT_TRUE(waitForReport(tray_, trayReports_, "ready", 10s)) << "the tray program did not start";
#endif
    }

    void TearDown() override
    {
        pointer_.reset();
        for (QProcess* process : {&source_, &tray_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(2000);
            }
        }
        Journey::TearDown();
    }

    // Waits for process to report line; keeps what it wrote in reports.
    bool waitForReport(QProcess& process, QString& reports, const char* line, std::chrono::milliseconds timeout = 5s)
    {
        return waitUntil(
            [&] {
                reports += QString::fromUtf8(process.readAllStandardOutput());
                return !reports.split(QLatin1Char('\n')).filter(QLatin1String(line)).isEmpty();
            },
            timeout);
    }

    // The first icon docked in the tray: its centre on the screen.
    QPoint trayIcon() const { return trayAt_ + QPoint(12, 12); }

    // A click of the real pointer on the tray. The icon's window is
    // embedded in another program's tray: the press waits until the icon
    // has seen the pointer come over it (a press sent before that was seen
    // to open no popup on a loaded machine), and a short step stays between
    // the press and the release.
    void clickAt(QPoint screenPoint)
    {
        pointer_->moveTo(screenPoint);
        settle(100ms);
        EXPECT_TRUE(waitUntil(iconUnderPointer, 5s)) << "the tray icon never saw the pointer come over it";
        pointer_->pressLeft();
        settle(50ms);
        pointer_->releaseLeft();
    }

    // The app's icon window, embedded in the tray, is on screen (the tray
    // has mapped it and the app has taken in its expose).
    static bool iconShown()
    {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        return std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget* widget) {
            return widget->inherits("QSystemTrayIconSys") && widget->windowHandle() &&
                   widget->windowHandle()->isExposed();
        });
    }

    // The app's icon window has seen the pointer come over it.
    static bool iconUnderPointer()
    {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        return std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget* widget) {
            return widget->inherits("QSystemTrayIconSys") && widget->underMouse();
        });
    }

    // The program the file is dragged from, its window at the given place;
    // its centre on the screen.
    QPoint openDragSource(const QString& file, QPoint at)
    {
        source_.setProgram(QStringLiteral(QUORVANE_JOURNEY_DRAG_SOURCE));
        source_.setArguments({file, QString::number(at.x()), QString::number(at.y())});
        source_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source_.start();
        EXPECT_TRUE(waitForReport(source_, sourceReports_, "ready", 10s)) << "the drag source's window did not come on screen";
        return at + QPoint(40, 40);
    }

    // A person's drag from the source's window to target, held there until
    // over() says the target shows the drag over it.
    void dragTo(QPoint from, QPoint target, const std::function<bool()>& over)
    {
        const auto reported = [this](const char* line, std::chrono::milliseconds timeout) {
            return waitForReport(source_, sourceReports_, line, timeout);
        };
        ASSERT_TRUE(dragWithRealPointer(*pointer_, from, target, reported, over))
            << "the drag never started in the source, or the target never showed it over itself ("
            << sourceReports_.toStdString() << ")";
    }

    bool historyNames(const QString& path) const
    {
        QFile file(historyFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(QFileInfo(path).fileName().toUtf8());
    }

    std::unique_ptr<RealPointer> pointer_;
    QProcess tray_;
    QString trayReports_;
    QPoint trayAt_;
    QProcess source_;
    QString sourceReports_;
};

TEST_F(TrayJourney, ABuildDroppedOnTheTrayPopupIsScannedInTheMainWindow)
{
    const QString build = sampleBuild("full-good");
    ASSERT_FALSE(build.isEmpty());
    Launch how;
    how.arguments << QStringLiteral("-uitest-tray-item");
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForReport(tray_, trayReports_, "docked", 10s)) << "the app's icon never docked in the tray";
    ASSERT_TRUE(waitUntil(iconShown)) << "the app's icon window never came on screen in the tray";

    // A left click on the icon opens the popup with its drop area.
    clickAt(trayIcon());
    QQuickItem* target = waitForShown(QStringLiteral("menuBarDropTarget"), 5s);
    ASSERT_NE(target, nullptr) << "a click on the tray icon opened no popup";
    // The popup's content (it fills the popup; its drop state is read there).
    QQuickItem* popup = target;
    while (popup && popup->objectName() != QLatin1String("menuBarPopover")) {
        popup = popup->parentItem();
    }
    ASSERT_NE(popup, nullptr);
    QQuickWindow* popupWindow = target->window();
    screenshot(QStringLiteral("popup"), popupWindow);

    // The file manager's window below the popup, clear of it.
    const QRect popupFrame = popupWindow->frameGeometry();
    const QPoint from = openDragSource(build, QPoint(popupFrame.center().x() - 40, popupFrame.bottom() + 120));
    ASSERT_FALSE(HasFatalFailure());
    const QPoint over = popupWindow->mapToGlobal(sceneRect(target).center().toPoint());
    dragTo(from, over, [&] { return popup->property("isTargeted").toBool(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return popup->property("isTargeted").toBool(); }, 3s))
        << "the drop area does not show that a file is over it";
    screenshot(QStringLiteral("dragging-over"), popupWindow);

    pointer_->releaseLeft();
    EXPECT_TRUE(waitForReport(source_, sourceReports_, "dropped", 10s)) << "the drag source never heard that its drop ended";
    EXPECT_FALSE(sourceReports_.contains(QLatin1String("dropped 0")))
        << "the popup refused the drop: " << sourceReports_.toStdString();
    // The popup closes; the main window scans the build.
    EXPECT_TRUE(waitForGone(QStringLiteral("menuBarDropTarget"), 5s)) << "the popup stays open after the drop";
    EXPECT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr) << "no results after the drop";
    EXPECT_TRUE(waitForText(QFileInfo(build).fileName()));
    screenshot(QStringLiteral("results"));
    EXPECT_TRUE(waitUntil([&] { return storedHistoryCount() == 1 && historyNames(build); }, 10s))
        << "the history file does not hold the dropped build (" << storedHistoryCount() << " entries)";

    // The popup opens again from the icon, and Escape closes it.
    clickAt(trayIcon());
    QQuickItem* again = waitForShown(QStringLiteral("menuBarDropTarget"), 5s);
    ASSERT_NE(again, nullptr) << "the popup does not open again";
    QQuickWindow* reopened = again->window();
    EXPECT_TRUE(waitUntil([&] { return reopened->isActive(); })) << "the popup does not take the keyboard";
    press(Qt::Key_Escape, Qt::NoModifier, reopened);
    EXPECT_TRUE(waitForGone(QStringLiteral("menuBarDropTarget"), 5s)) << "the popup stays open after Escape";
}

}  // namespace
}  // namespace quorvane::journeys
