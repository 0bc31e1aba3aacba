#pragma once
// The remote announcement as the banner shows it, read from the window's
// announcement ({ id, title, message, tone, hasAction, actionTitle }, or
// nothing), through the QML singleton AnnouncementReader.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {

struct AnnouncementValues {
    Q_GADGET
    QML_VALUE_TYPE(announcementValues)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    // "info", "success" or "warning"; "info" for anything else.
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(bool hasAction MEMBER hasAction FINAL)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle FINAL)
public:
    QString title;
    QString message;
    QString tone = QStringLiteral("info");
    bool hasAction = false;
    QString actionTitle;
    bool operator==(const AnnouncementValues&) const = default;
};

AnnouncementValues announcementValues(const QVariant& announcement);

class AnnouncementReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE quorvane::app::AnnouncementValues read(const QVariant& announcement) const
    {
        return announcementValues(announcement);
    }
};

}  // namespace quorvane::app
