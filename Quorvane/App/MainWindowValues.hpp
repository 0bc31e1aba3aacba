#pragma once
// The records the main window shows: a recent scan of the sidebar (the
// announcement's banner reads the scan feature's AnnouncementValues).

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

}  // namespace quorvane::app
