/*
 * Works out how large the main window starts and keeps its frame on the screen. mainWindowSizes()
 * gives the wanted sizes and placeOnScreen() rounds them and limits them to the screen; neither
 * needs a window. The frame's margins come in later: keepFrameOnScreenAtFirstShow() attaches a
 * filter that waits for the first exposure and then applies fitFrameWithin() once.
 */
#include "Quorvane/App/WindowSizing.hpp"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "Quorvane/Foundation/LaunchArguments.hpp"

namespace quorvane::app {

MainWindowSizes mainWindowSizes(const LaunchArguments& arguments)
{
    MainWindowSizes sizes;
    if (const auto width = arguments.number(QString::fromLatin1(LaunchArgument::windowWidth))) {
        sizes.defaultSize.setWidth(*width);
        sizes.minimumContentSize.setWidth(*width);
    }
    if (const auto height = arguments.number(QString::fromLatin1(LaunchArgument::windowHeight))) {
        sizes.defaultSize.setHeight(*height);
        sizes.minimumContentSize.setHeight(*height);
    }
    return sizes;
}

namespace {
// Rounds up, so 700.2 becomes 701; the cap keeps a huge override within the range of int.
int whole(double value) { return static_cast<int>(std::ceil(std::min(value, 100000.0))); }
}  // namespace

WindowPlacement placeOnScreen(const MainWindowSizes& sizes, const QSize& available)
{
    QSize minimum(whole(sizes.minimumContentSize.width()), whole(sizes.minimumContentSize.height()));
    QSize initial(std::max(whole(sizes.defaultSize.width()), minimum.width()),
                  std::max(whole(sizes.defaultSize.height()), minimum.height()));
    // On an area of 1280 x 720 the built-in sizes give 800 x 720 at first and 700 x 720 as the
    // minimum.
    if (available.width() > 0 && available.height() > 0) {
        minimum = minimum.boundedTo(available);
        initial = initial.boundedTo(available);
    }
    return {initial, minimum};
}

QRect fitFrameWithin(const QRect& client, const QMargins& frame, const QRect& available)
{
    if (available.isEmpty() || client.isEmpty()) {
        return client;
    }
    // Example: area 1280 x 720 at 0,0, client 800 x 720 at 100,50, frame 30 on top and 4 on the
    // other sides. The height becomes 720 - 34 = 686 and the frame's top min(20, 0) = 0, so the
    // client lands at 100,30.
    const int width = std::max(1, std::min(client.width(), available.width() - frame.left() - frame.right()));
    const int height = std::max(1, std::min(client.height(), available.height() - frame.top() - frame.bottom()));
    const int outerWidth = width + frame.left() + frame.right();
    const int outerHeight = height + frame.top() + frame.bottom();
    // The frame's top-left corner, kept inside (the top and left edges win
    // when the frame is larger than the area: the title bar stays reachable).
    const int left = std::max(available.left(),
                              std::min(client.left() - frame.left(), available.left() + available.width() - outerWidth));
    const int top = std::max(available.top(),
                             std::min(client.top() - frame.top(), available.top() + available.height() - outerHeight));
    return {left + frame.left(), top + frame.top(), width, height};
}

namespace {

// Waits for the window's first exposure, fits it, and goes.
class FirstShowFit final : public QObject {
public:
    explicit FirstShowFit(QWindow* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An expose event also comes when a window stops being visible, hence isExposed().
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            // Removed before fit(), so that the resize cannot lead back here. deleteLater() is
            // used because this object is still running its own eventFilter.
            window_->removeEventFilter(this);
            fit();
            deleteLater();
        }
        return false;
    }

private:
    void fit()
    {
        QScreen* screen = window_->screen();
        if (!screen) {
            return;
        }
        const QRect client = window_->geometry();
        const QRect fitted = fitFrameWithin(client, window_->frameMargins(), screen->availableGeometry());
        if (fitted == client) {
            return;
        }
        // Lowered first, since the old minimum could hold the window larger than the fitted size.
        window_->setMinimumSize(window_->minimumSize().boundedTo(fitted.size()));
        window_->setGeometry(fitted);
    }

    QPointer<QWindow> window_;
};

}  // namespace

void keepFrameOnScreenAtFirstShow(QWindow* window)
{
    if (window) {
        // The window is the parent and deletes the filter if no exposure ever comes.
        new FirstShowFit(window);
    }
}

}  // namespace quorvane::app
