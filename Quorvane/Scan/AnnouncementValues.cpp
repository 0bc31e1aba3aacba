#include "Quorvane/Scan/AnnouncementValues.hpp"

#include <QVariantMap>

namespace quorvane::app {

AnnouncementValues announcementValues(const QVariant& announcement)
{
    const QVariantMap map = announcement.toMap();
    AnnouncementValues values;
    values.id = map.value(QStringLiteral("id")).toString();
    values.title = map.value(QStringLiteral("title")).toString();
    values.message = map.value(QStringLiteral("message")).toString();
    const QString tone = map.value(QStringLiteral("tone")).toString();
    if (!tone.isEmpty()) {
        values.tone = tone;
    }
    const QVariant hasAction = map.value(QStringLiteral("hasAction"));
    values.hasAction = hasAction.typeId() == QMetaType::Bool && hasAction.toBool();
    values.actionTitle = map.value(QStringLiteral("actionTitle")).toString();
    return values;
}

}  // namespace quorvane::app
