// The tray item: its icon in the desktop's tray (a small tray program of the
// journeys' own, as a panel holds one), a left click on it with the real
// pointer, and a build dragged from another program's window (a file
// manager's) onto the popup's drop area. Needs the private X server and
// XTEST; skips off screen.

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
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
        const QPoint trayAt(screen.width() - 4 * 24 - 8, 0);
        tray_.setProgram(QStringLiteral(QUORVANE_JOURNEY_TRAY_HOST));
        tray_.setArguments({QString::number(trayAt.x()), QString::number(trayAt.y())});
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

    // Where the tray host put the icon it docked last: its X window and its
    // square on the screen.
    struct Docked {
        WId window = 0;
        QRect square;
    };
    Docked lastDocked()
    {
        trayReports_ += QString::fromUtf8(tray_.readAllStandardOutput());
        Docked docked;
        const QStringList lines = trayReports_.split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 5 && words[0] == QLatin1String("docked")) {
                const int side = words[4].toInt();
                docked = {static_cast<WId>(words[1].toULongLong()), QRect(words[2].toInt(), words[3].toInt(), side, side)};
            }
        }
        return docked;
    }

    // The app's icon window, the one the tray docked last.
    QWidget* iconWidget()
    {
        const WId docked = lastDocked().window;
        const QWidgetList widgets = QApplication::topLevelWidgets();
        const auto found = std::find_if(widgets.cbegin(), widgets.cend(), [docked](QWidget* widget) {
            return widget->inherits("QSystemTrayIconSys") && widget->windowHandle() && widget->winId() == docked;
        });
        return found == widgets.cend() ? nullptr : *found;
    }

    // The app's icon window, embedded in the tray, is on screen (the tray
    // has mapped it and the app has taken in its expose).
    bool iconShown()
    {
        QWidget* icon = iconWidget();
        return icon && icon->windowHandle()->isExposed();
    }

    // The tray icon's centre on the screen.
    QPoint trayIcon() { return lastDocked().square.center(); }

    // A click of the real pointer on the tray icon. The icon's window is
    // embedded in another program's tray: the press waits until the icon
    // has seen the pointer come over it (a press sent before that was seen
    // to open no popup on a loaded machine), and a short step stays between
    // the press and the release.
    void clickOnTrayIcon()
    {
        const QPoint icon = trayIcon();
        pointer_->moveTo(icon);
        settle(100ms);
        EXPECT_TRUE(waitUntil(
            [this] {
                QWidget* shown = iconWidget();
                return shown && shown->underMouse();
            },
            5s))
            << "the tray icon never saw the pointer come over it: " << whatIsUnder(icon);
        pointer_->pressLeft();
        settle(50ms);
        pointer_->releaseLeft();
    }

    // For a failure: what the pointer was over, what the tray reported and
    // where the app's windows were on the screen.
    std::string whatIsUnder(QPoint screenPoint)
    {
        QString text = QStringLiteral("the pointer at %1,%2 is over X window %3; the tray reported \"%4\"; the app's windows:")
                           .arg(screenPoint.x())
                           .arg(screenPoint.y())
                           .arg(pointer_->windowUnder())
                           .arg(trayReports_.trimmed().replace(QLatin1Char('\n'), QLatin1String(" | ")));
        const QWindowList windows = QGuiApplication::allWindows();
        for (const QWindow* window : windows) {
            if (window->isVisible()) {
                const QPoint corner = window->mapToGlobal(QPoint(0, 0));
                text += QStringLiteral(" [%1 %2 at %3,%4 %5×%6%7]")
                            .arg(window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                                : window->objectName())
                            .arg(window->winId())
                            .arg(corner.x())
                            .arg(corner.y())
                            .arg(window->width())
                            .arg(window->height())
                            .arg(window->isExposed() ? QString() : QStringLiteral(", not shown"));
            }
        }
        return text.toStdString();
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
    ASSERT_TRUE(waitUntil([this] { return iconShown(); })) << "the app's icon window never came on screen in the tray";

    // A left click on the icon opens the popup with its drop area.
    clickOnTrayIcon();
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
    clickOnTrayIcon();
    QQuickItem* again = waitForShown(QStringLiteral("menuBarDropTarget"), 5s);
    ASSERT_NE(again, nullptr) << "the popup does not open again";
    QQuickWindow* reopened = again->window();
    EXPECT_TRUE(waitUntil([&] { return reopened->isActive(); })) << "the popup does not take the keyboard";
    press(Qt::Key_Escape, Qt::NoModifier, reopened);
    EXPECT_TRUE(waitForGone(QStringLiteral("menuBarDropTarget"), 5s)) << "the popup stays open after Escape";
}

}  // namespace
}  // namespace quorvane::journeys
