#pragma once
// The main window's sizes: its default size and the minimum size of its
// content, with the automated runs' overrides, and how the window is fitted
// to a screen that is smaller than that minimum (the window never grows
// beyond the screen; its content scrolls instead).

#include <QRect>
#include <QSize>
#include <QSizeF>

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

}  // namespace quorvane::app
