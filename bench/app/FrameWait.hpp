#pragma once
// Asks a shown window for a frame and waits, up to timeoutMs, until it is on
// screen; whether it came.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

namespace quorvane::bench {

inline bool waitForFrame(QQuickWindow* window, int timeoutMs)
{
    QEventLoop loop;
    bool swapped = false;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return swapped;
}

// Shows a loaded window and waits (up to timeoutMs) for its first frame (the timed part), then
// hides it again outside the timing. False, with the run marked as failed,
// when no frame came.
inline bool showUntilFirstFrame(benchmark::State& state, QQuickWindow* window, int timeoutMs = 5000)
{
    window->show();
    if (!waitForFrame(window, timeoutMs)) {
        state.SkipWithError("the window never showed a frame");
        return false;
    }
    state.PauseTiming();
    window->hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    return true;
}

}  // namespace quorvane::bench
