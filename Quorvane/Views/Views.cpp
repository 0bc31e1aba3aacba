#include "Quorvane/Views/Views.hpp"

#include "Quorvane/Views/Gallery/GalleryModel.hpp"

namespace quorvane::app {

void registerAppViews(ViewRegistry& registry)
{
    registerGalleryView(registry);
}

}  // namespace quorvane::app
