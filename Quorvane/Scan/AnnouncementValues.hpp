#pragma once
// The remote announcement as its banner shows it. The window hands it over
// typed; a preview writes it as a map ({ id, title, message, tone,
// hasAction, actionTitle }) read through the QML singleton AnnouncementReader.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {

struct AnnouncementValues {
    Q_GADGET
    QML_VALUE_TYPE(announcementValues)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    // "info", "success" or "warning"; "info" for anything else.
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    // The action shows only with both a title and an address that may be
    // opened.
    Q_PROPERTY(bool hasAction MEMBER hasAction FINAL)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle FINAL)
public:
    QString id;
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
