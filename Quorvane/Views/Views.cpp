#include "Quorvane/Views/Views.hpp"

#include "Quorvane/Views/Gallery/GalleryModel.hpp"
#include "Quorvane/Views/MainWindow/MainWindowView.hpp"

namespace quorvane::app {

void registerAppViews(ViewRegistry& registry)
{
    registerGalleryView(registry);
    registerMainWindowView(registry);
}

}  // namespace quorvane::app
