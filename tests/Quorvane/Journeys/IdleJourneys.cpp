// The main window left alone on the drop zone: it draws while the drop
// zone's motion plays and nothing between two motions, and nothing at all
// while it is minimised, until it is shown again.

#include <QElapsedTimer>
#include <QTest>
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
    QTest::qWait(1000);
    EXPECT_TRUE(waitUntil([&] { return framesSince(0) > 20; }, 10s)) << "the drop zone does not move";
    EXPECT_TRUE(waitUntil([&] { return longestStillness(0, clock.elapsed()) >= 300; }, 20s))
        << "the window never rests for 300 ms between motions; the longest rest was "
        << longestStillness(0, clock.elapsed()) << " ms";

    // Minimised (what the window manager's button asks of the window):
    // nothing moves, nothing is drawn.
    mainWindow()->showMinimized();
    settle(300ms);
    const qint64 minimised = clock.elapsed();
    QTest::qWait(4000);
    EXPECT_EQ(framesSince(minimised), 0);

    // Shown again, the motion comes back.
    mainWindow()->showNormal();
    const qint64 shown = clock.elapsed();
    EXPECT_TRUE(waitUntil([&] { return framesSince(shown) > 10; }, 3s));
    EXPECT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace quorvane::journeys
