#pragma once
// The frames a window shows, for the results screen: its blocks below the
// verdict are made once the verdict has been drawn, and with
// QUORVANE_TIMING=1 in the environment the app prints how long after a
// scan's end those frames came (for the benchmark that measures it).
//
// "The next frame" is the first frame swapped after the window synchronised
// its scene as it stands now: under a threaded render loop a frame already
// being drawn when the call is made shows the scene as it was, and does not
// count.

#include <QElapsedTimer>
#include <QString>
#include <functional>

class QObject;
class QQuickWindow;

namespace quorvane::app::results {

// Calls swapped once, as window swaps its next frame: on the render thread
// (or the GUI thread, under the basic render loop), so it must only read
// what it owns.
void watchNextFrame(QQuickWindow* window, std::function<void()> swapped);

// Calls done on the GUI thread once window has shown its next frame, unless
// context is gone by then.
void afterNextFrame(QQuickWindow* window, QObject* context, std::function<void()> done);

// QUORVANE_TIMING is "1".
bool timingEnabled();

// Prints "quorvane-app: timing: <what> <N> ms after the scan ended" on
// standard error as window swaps its next frame (since: started as the scan
// ended; nothing when it is invalid).
void reportAtNextFrame(QQuickWindow* window, const QElapsedTimer& since, const QString& what);

}  // namespace quorvane::app::results
