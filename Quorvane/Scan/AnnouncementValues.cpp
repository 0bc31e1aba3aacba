/*
 * Turns configured announcements into the values a banner shows. The preview model keeps its
 * announcements and converts them anew on each request, and its list of banners goes through the
 * same bounds-checked lookup as a single one.
 */
#include "Quorvane/Scan/AnnouncementValues.hpp"

#include <QUrl>

#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"

namespace quorvane::app {

AnnouncementValues announcementValues(const ProductAnnouncement& announcement)
{
    AnnouncementValues card;
    card.id = qText(announcement.id);
    card.title = nameLine(announcement.title);
    card.message = qText(announcement.message);
    const QString tone = QString::fromUtf8(quorvane::json::toText(announcement.tone).data());
    // An empty tone leaves the card's default, "info", in place.
    if (!tone.isEmpty()) {
        card.tone = tone;
    }
    // Strict parsing makes a malformed address an invalid URL instead of a silently corrected one.
    card.hasAction = announcement.actionTitle && announcement.actionURL &&
                     isOpenableUrl(QUrl(qText(*announcement.actionURL), QUrl::StrictMode));
    // Filled even when the address fails the test, so hasAction, not this text, tells whether to
    // show the action.
    card.actionTitle = announcement.actionTitle ? nameLine(*announcement.actionTitle) : QString();
    return card;
}

AnnouncementBannerPreviewModel::AnnouncementBannerPreviewModel(std::vector<ProductAnnouncement> announcements,
                                                               QObject* parent)
    : QObject(parent), announcements_(std::move(announcements))
{
}

AnnouncementValues AnnouncementBannerPreviewModel::banner(int index) const
{
    if (index < 0 || index >= count()) {
        return {};
    }
    return announcementValues(announcements_[static_cast<std::size_t>(index)]);
}

QVariantList AnnouncementBannerPreviewModel::banners() const
{
    QVariantList list;
    for (int i = 0; i < count(); ++i) {
        list << QVariant::fromValue(banner(i));
    }
    return list;
}

}  // namespace quorvane::app
