/*
 * Adds the header's menus to a registry under a fixed id, with a preview type and a factory that
 * builds their model and its feedback object from a view context.
 */
#include "Quorvane/HeaderMenus/HeaderMenuViews.hpp"

#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/HeaderMenus/HeaderMenuModels.hpp"

namespace quorvane::app {

namespace {

QObject* makeHeaderMenus(const ViewContext& context)
{
    auto* feedback = new FeedbackSink(context.parent);
    // The empty callback leaves HeaderMenus to store a chosen language itself.
    return new HeaderMenus(context.preferences, feedback, {}, context.parent);
}

}  // namespace

void registerHeaderMenuViews(ViewRegistry& registry)
{
    registry.add({QStringLiteral("header-menus"), QStringLiteral("the language, design theme and appearance menus"),
                  QStringLiteral("Quorvane.HeaderMenus"), QStringLiteral("HeaderMenusPreview"), makeHeaderMenus});
}

}  // namespace quorvane::app
