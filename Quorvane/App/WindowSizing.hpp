#pragma once
// The main window's sizes: its default size and the minimum size of its
// content, with the automated runs' overrides, and how the window is fitted
// to a screen that is smaller than that minimum (the window never grows
// beyond the screen; its content scrolls instead).

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QWindow;

namespace quorvane::app {

class LaunchArguments;

struct MainWindowSizes {
    QSizeF defaultSize{800, 900};
    QSizeF minimumContentSize{700, 900};
};

// 800 x 900 and 700 x 900, or the values of "-uitest-window-width" and
// "-uitest-window-height" (each for both the default and the minimum).
MainWindowSizes mainWindowSizes(const LaunchArguments& arguments);

struct WindowPlacement {
    // The window's first size and its minimum, both within the screen.
    QSize initialSize;
    QSize minimumSize;
};

// available: the screen's available area (an empty size when unknown: the
// sizes are then used as they are).
WindowPlacement placeOnScreen(const MainWindowSizes& sizes, const QSize& available);

// The window's own area (client, in screen coordinates) shrunk and moved
// so that with the window manager's frame around it (its title bar and
// borders, frame) it lies within available; as it is when it does.
QRect fitFrameWithin(const QRect& client, const QMargins& frame, const QRect& available);

// Once window first shows, when its frame (known only then) runs off its
// screen's available area, it is shrunk and moved into that area; its
// minimum size shrinks along. Nothing happens later: a person may still
// move the window anywhere.
void keepFrameOnScreenAtFirstShow(QWindow* window);

}  // namespace quorvane::app
