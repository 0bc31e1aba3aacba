#pragma once
// Asks a shown window for a frame and waits, up to timeoutMs, until it is on
// screen; whether it came.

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

}  // namespace quorvane::bench
