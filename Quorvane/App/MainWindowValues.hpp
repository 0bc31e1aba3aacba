#pragma once
// The records the main window shows: a recent scan of the sidebar and the
// remote announcement's banner.

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {

// One row of the sidebar's recent scans (and of the window's whole history).
struct SidebarHistoryItem {
    Q_GADGET
    QML_VALUE_TYPE(sidebarHistoryItem)
    Q_PROPERTY(QString name MEMBER name FINAL)
    // "ready", "risky" or "blocked".
    Q_PROPERTY(QString decision MEMBER decision FINAL)
    // "72/100".
    Q_PROPERTY(QString score MEMBER score FINAL)
    // "5 minutes ago", in the interface language.
    Q_PROPERTY(QString age MEMBER age FINAL)
public:
    QString name;
    QString decision;
    QString score;
    QString age;
    bool operator==(const SidebarHistoryItem&) const = default;
};

// The announcement as its banner shows it. The action shows only with both
// a title and an address that may be opened (hasAction).
struct AnnouncementCard {
    Q_GADGET
    QML_VALUE_TYPE(announcementCard)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    // "info", "success" or "warning".
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(bool hasAction MEMBER hasAction FINAL)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle FINAL)
public:
    QString id;
    QString title;
    QString message;
    QString tone;
    bool hasAction = false;
    QString actionTitle;
    bool operator==(const AnnouncementCard&) const = default;
};

}  // namespace quorvane::app
