/*
 * Registers the scan views that can be shown on their own, and builds the models two of them need.
 * A registry entry ties an id to a QML module and type, a size and, where the view needs data, a
 * factory function. A factory takes its data from the context's fixture document and hands its
 * model to the context's parent. A fixture key that is absent or not an array changes nothing in
 * the preferences for the popup, and selects the built-in texts for the banners.
 */
#include "Quorvane/Scan/ScanViews.hpp"

#include "Quorvane/Foundation/CommandBus.hpp"
#include <QJsonArray>
#include <QJsonDocument>

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Scan/AnnouncementValues.hpp"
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
        // Stored before the model below is made, so the model finds the fixture's list in the
        // preferences from its start. An empty array counts too and replaces the stored list with
        // an empty one.
        context.preferences->setValue(
            MenuBarRecentsKeys::recents,
            QJsonDocument(recents.toArray()).toJson(QJsonDocument::Compact).toStdString());
    }
    auto* bus = new CommandBus(context.parent);
    return new MenuBarPopoverModel(context.preferences, bus, {}, {}, context.parent);
}
// The banners of the picture, in the app configuration's form.
constexpr const char* builtInAnnouncements = R"json([
  {"id": "info", "tone": "info", "title": "New in this version",
   "message": "Build comparison now shows which privacy findings changed since the last scan.",
   "actionTitle": "Read more", "actionURL": "https://quorvane.app/news"},
  {"id": "success", "tone": "success", "title": "Rules updated",
   "message": "The required-reason API list is current."},
  {"id": "warning", "tone": "warning", "title": "Privacy manifests are now enforced for new submissions",
   "message": "Builds that use a listed API without a declared reason are turned away at upload. Scan every build before you submit it and add the missing reasons to its privacy manifest; third-party SDKs on the list need manifests of their own.",
   "actionTitle": "Open the guide", "actionURL": "https://quorvane.app/guide"},
  {"id": "cut", "tone": "info",
   "title": "@TITLE@", "message": "@MESSAGE@",
   "actionTitle": "Read the notice", "actionURL": "https://quorvane.app/notice"}
])json";

QObject* makeAnnouncementPreview(const ViewContext& context)
{
    json::Json list;
    const QJsonValue given = context.fixture.document.value(QStringLiteral("announcements"));
    if (given.isArray()) {
        // The two JSON libraries share no type, so the array crosses over as compact text. An
        // empty array stays empty and does not bring back the built-in banners.
        list = json::Json::parse(QJsonDocument(given.toArray()).toJson(QJsonDocument::Compact).toStdString());
    } else {
        list = json::Json::parse(builtInAnnouncements);
        // Texts far longer than a server should send: the reader cuts them.
        std::string title;
        std::string message;
        for (int i = 0; i < 3; ++i) {
            title += "A title far longer than a banner's, as a server might send it ";
        }
        for (int i = 0; i < 14; ++i) {
            message += "A message of a whole document, which the banner cuts after four lines. ";
        }
        // The markers sit in the last built-in entry, so that entry has to stay last. Its title
        // becomes 3 × 62 = 186 characters and its message 14 × 71 = 994.
        list.back()["title"] = title;
        list.back()["message"] = message;
    }
    std::vector<ProductAnnouncement> announcements;
    for (const json::Json& item : list) {
        // The try sits inside the loop, so a refused item drops out alone and the others keep
        // their order.
        try {
            announcements.push_back(ProductAnnouncement::fromJSON(item));
        } catch (const std::exception&) {
            // Refused as the configuration would refuse it: no banner.
        }
    }
    return new AnnouncementBannerPreviewModel(std::move(announcements), context.parent);
}
}  // namespace

void registerScanViews(ViewRegistry& registry)
{
    registry.add({QStringLiteral("menu-bar-popover"), QStringLiteral("the tray item's popup with the recent scans"),
                  QStringLiteral("Quorvane.Scan"), QStringLiteral("MenuBarPopoverView"), makePopoverModel,
                  QSize(280, 320)});
    registry.add({QStringLiteral("announcement-banner"),
                  QStringLiteral("the announcement banner in each tone, short and wrapping"), QStringLiteral("Quorvane.Scan"),
                  QStringLiteral("AnnouncementBannerPreview"), makeAnnouncementPreview,
                  QSize(760, 305)});
    // The empty braces stand where the other entries name their factory: this view gets no model.
    registry.add({QStringLiteral("drop-overlay"), QStringLiteral("the window while a build is dragged over it"),
                  QStringLiteral("Quorvane.Scan"), QStringLiteral("DropOverlayPreview"), {}, QSize(900, 600)});
}

}  // namespace quorvane::app
