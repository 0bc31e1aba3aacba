#include "Quorvane/Scan/ScanViews.hpp"

#include "Quorvane/Foundation/CommandBus.hpp"
#include <QJsonArray>
#include <QJsonDocument>

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Scan/MenuBarPopoverModel.hpp"
#include "Quorvane/Scan/MenuBarRecents.hpp"

namespace quorvane::app {

namespace {
// A fixture gives the popup's recent scans as "menuBarRecents": an array in
// the stored form (name, score, verdict, date).
QObject* makePopoverModel(const ViewContext& context)
{
    const QJsonValue recents = context.fixture.document.value(QStringLiteral("menuBarRecents"));
    if (recents.isArray()) {
        context.preferences->setValue(
            MenuBarRecentsKeys::recents,
            QJsonDocument(recents.toArray()).toJson(QJsonDocument::Compact).toStdString());
    }
    auto* bus = new CommandBus(context.parent);
    return new MenuBarPopoverModel(context.preferences, bus, {}, {}, context.parent);
}
}  // namespace

void registerScanViews(ViewRegistry& registry)
{
    registry.add({QStringLiteral("menu-bar-popover"), QStringLiteral("the tray item's popup with the recent scans"),
                  QStringLiteral("Quorvane.Scan"), QStringLiteral("MenuBarPopoverView"), makePopoverModel,
                  QSize(280, 320)});
    registry.add({QStringLiteral("announcement-banner"),
                  QStringLiteral("the announcement banner in each tone, short and wrapping"), QStringLiteral("Quorvane.Scan"),
                  QStringLiteral("AnnouncementBannerPreview"), {}, QSize(760, 305)});
    registry.add({QStringLiteral("drop-overlay"), QStringLiteral("the window while a build is dragged over it"),
                  QStringLiteral("Quorvane.Scan"), QStringLiteral("DropOverlayPreview"), {}, QSize(900, 600)});
}

}  // namespace quorvane::app
