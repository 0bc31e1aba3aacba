#include "Quorvane/App/WindowSizing.hpp"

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
int whole(double value) { return static_cast<int>(std::ceil(std::min(value, 100000.0))); }
}  // namespace

WindowPlacement placeOnScreen(const MainWindowSizes& sizes, const QSize& available)
{
    QSize minimum(whole(sizes.minimumContentSize.width()), whole(sizes.minimumContentSize.height()));
    QSize initial(std::max(whole(sizes.defaultSize.width()), minimum.width()),
                  std::max(whole(sizes.defaultSize.height()), minimum.height()));
    if (available.width() > 0 && available.height() > 0) {
        minimum = minimum.boundedTo(available);
        initial = initial.boundedTo(available);
    }
    return {initial, minimum};
}

}  // namespace quorvane::app
