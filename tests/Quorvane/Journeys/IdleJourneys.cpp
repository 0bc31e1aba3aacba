// The main window left alone on the drop zone: it draws while the drop
// zone's motion plays and nothing between two motions, and nothing at all
// while it is minimised, until it is shown again.

#include <QElapsedTimer>
#include <algorithm>

#include "Journey.hpp"

namespace quorvane::journeys {
namespace {

class IdleJourney : public Journey {
protected:
    // The times (ms since start) at which the main window showed a frame.
    QList<qint64> frameTimes;
    QElapsedTimer clock;

    void watchFrames()
    {
        clock.start();
        QObject::connect(mainWindow(), &QQuickWindow::frameSwapped, mainWindow(),
                         [this] { frameTimes << clock.elapsed(); });
    }
    int framesSince(qint64 time) const
    {
        return static_cast<int>(std::count_if(frameTimes.cbegin(), frameTimes.cend(),
                                              [time](qint64 frame) { return frame >= time; }));
    }
    // The longest stretch without a frame between from and to.
    qint64 longestStillness(qint64 from, qint64 to) const
    {
        qint64 last = from;
        qint64 longest = 0;
        for (qint64 frame : frameTimes) {
            if (frame < from || frame > to) {
                continue;
            }
            longest = std::max(longest, frame - last);
            last = frame;
        }
        return std::max(longest, to - last);
    }
};

TEST_F(IdleJourney, TheIdleWindowDrawsOnlyWhileSomethingMovesAndNothingWhileMinimised)
{
    launch();
    ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    watchFrames();

    // The drop zone's motions (a pulse every 3.5 s, the ghosts every
    // 3.3 s): it draws while they move, and nothing while all of them rest.
    // The two cycles drift against each other, and a loaded machine fires
    // their timers late, so a rest of all of them may take a few cycles to
    // come round.
    EXPECT_TRUE(waitUntil([&] { return framesSince(0) > 20; }, 10s)) << "the drop zone does not move";
    EXPECT_TRUE(waitUntil([&] { return longestStillness(0, clock.elapsed()) >= 300; }, 20s))
        << "the window never rests for 300 ms between motions; the longest rest was "
        << longestStillness(0, clock.elapsed()) << " ms";

    // Minimised (what the window manager's button asks of the window): the
    // drop zone learns it is off screen and stops every motion (the pulse's
    // loop, its animation and its rest, and the ghosts' cycles), so nothing
    // asks for a frame; and none is drawn from the moment it is minimised.
    QQuickItem* zone = waitForItem(QStringLiteral("scan-drop-zone"));
    ASSERT_NE(zone, nullptr);
    const auto running = [zone](const char* name) {
        QObject* motion = zone->findChild<QObject*>(QLatin1String(name));
        return motion && motion->property("running").toBool();
    };
    // The ghost files (the items that keep a loop of their own).
    const auto ghostsLooping = [zone] {
        const QList<QQuickItem*> items = zone->findChildren<QQuickItem*>();
        return std::count_if(items.cbegin(), items.cend(), [](QQuickItem* item) {
            return item->property("looping").toBool();
        });
    };
    EXPECT_GT(ghostsLooping(), 0) << "the ghosts do not move while the window shows";
    mainWindow()->showMinimized();
    ASSERT_TRUE(waitUntil([&] {
        return mainWindow()->visibility() == QWindow::Minimized && !zone->property("onScreen").toBool();
    }))
        << "the window is not minimised";
    EXPECT_TRUE(waitUntil([&] {
        return !zone->property("idlePulseActive").toBool() && !running("idlePulse") && !running("idlePulseRest");
    })) << "the drop zone's pulse goes on while the window is minimised";
    EXPECT_TRUE(waitUntil([&] { return ghostsLooping() == 0; })) << "the ghosts move on while the window is minimised";
    // The motions put their items back at rest as they stop, which is drawn
    // (once or twice, as the render loop takes the changes in). Once the
    // window has rested (no frame for 400 ms, the frame log's own state),
    // nothing may ask for another: a frame within the next second and a
    // half would be a motion the states above do not cover.
    const auto lastFrame = [&] { return frameTimes.isEmpty() ? qint64(0) : frameTimes.last(); };
    EXPECT_TRUE(waitUntil([&] { return clock.elapsed() - lastFrame() >= 400; }, 10s))
        << "the minimised window keeps drawing";
    const qint64 minimised = clock.elapsed();
    EXPECT_FALSE(waitUntil([&] { return framesSince(minimised) > 0; }, 1500ms))
        << framesSince(minimised) << " frames drawn while minimised";

    // Shown again, the motion comes back.
    mainWindow()->showNormal();
    const qint64 shown = clock.elapsed();
    EXPECT_TRUE(waitUntil([&] { return framesSince(shown) > 10; }, 3s));
    EXPECT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace quorvane::journeys
