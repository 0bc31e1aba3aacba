/*
 * Runs a callback once when a window has swapped a frame that includes its present scene.
 * watchNextFrame waits for a synchronisation and then a swap, and calls back on the thread that
 * swaps. afterNextFrame carries the call on to the GUI thread, while reportAtNextFrame prints at
 * once.
 */
#include "Quorvane/Results/FrameWatch.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>
#include <memory>

namespace quorvane::app::results {

void watchNextFrame(QQuickWindow* window, std::function<void()> swapped)
{
    struct Watch {
        QMetaObject::Connection synchronised;
        QMetaObject::Connection shown;
        std::atomic<bool> synced{false};
        std::atomic<bool> done{false};
        std::function<void()> swapped;
    };
    // Shared by both connections' lambdas, so the state outlives this call.
    auto watch = std::make_shared<Watch>();
    watch->swapped = std::move(swapped);
    // A direct connection sets the flag on the emitting thread, before the swap that follows; a
    // queued one could set it too late.
    watch->synchronised = QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [watch] { watch->synced = true; }, Qt::DirectConnection);
    watch->shown = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [watch] {
            // The order matters: a swap before any synchronisation returns without setting done.
            // After that, exchange lets one swap through.
            if (!watch->synced || watch->done.exchange(true)) {
                return;
            }
            QObject::disconnect(watch->synchronised);
            QObject::disconnect(watch->shown);
            watch->swapped();
        },
        Qt::DirectConnection);
    // An idle window might draw nothing, so a frame is asked for.
    window->update();
}

void afterNextFrame(QQuickWindow* window, QObject* context, std::function<void()> done)
{
    // With either pointer null, done is never called.
    if (!window || !context) {
        return;
    }
    // Sent to the application (on the GUI thread), where the guard is read.
    QPointer<QObject> guard(context);
    watchNextFrame(window, [guard, done = std::move(done)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done] {
                if (guard) {
                    done();
                }
            },
            Qt::QueuedConnection);
    });
}

bool timingEnabled()
{
    // Read once; later changes to the environment have no effect.
    static const bool enabled = qEnvironmentVariable("QUORVANE_TIMING") == QLatin1String("1");
    return enabled;
}

void reportAtNextFrame(QQuickWindow* window, const QElapsedTimer& since, const QString& what)
{
    if (!window || !since.isValid()) {
        return;
    }
    // Read as the frame is swapped, whatever the GUI thread is busy with.
    watchNextFrame(window, [since, label = what.toUtf8()] {
        std::fprintf(stderr, "quorvane-app: timing: %s %lld ms after the scan ended\n", label.constData(),
                     static_cast<long long>(since.elapsed()));
        std::fflush(stderr);
    });
}

}  // namespace quorvane::app::results
