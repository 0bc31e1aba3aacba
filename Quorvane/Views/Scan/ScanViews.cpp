/*
 * Offers the tray popup as a named view whose model a factory builds on demand, from the context's
 * preferences and a command bus of its own.
 */
#include "Quorvane/Views/Scan/ScanViews.hpp"

#include "Quorvane/App/CommandBus.hpp"
#include "Quorvane/Harness/ViewRegistry.hpp"
#include "Quorvane/Platform/PreferenceStore.hpp"
#include "Quorvane/Scan/MenuBarPopoverModel.hpp"

namespace quorvane::app {

namespace {
QObject* makePopoverModel(const ViewContext& context)
{
    auto* bus = new CommandBus(context.parent);
    // Bus and model are both handed context.parent, and nothing here deletes them.
    return new MenuBarPopoverModel(context.preferences, bus, {}, {}, context.parent);
}
}  // namespace

void registerScanViews(ViewRegistry& registry)
{
    registry.add({QStringLiteral("menu-bar-popover"), QStringLiteral("the tray item's popup with the recent scans"),
                  QStringLiteral("Quorvane"), QStringLiteral("MenuBarPopoverView"), makePopoverModel});
}

}  // namespace quorvane::app
