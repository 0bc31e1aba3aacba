#pragma once
// The tray item's "Recent" list: the last three finished scans, newest
// first, kept in the preferences under "quorvane_menubar_recents" as a JSON
// array of objects {"name", "score", "verdict", "date"} (date: seconds since
// 1970). A stored value that is not an array of objects reads as none.

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <string_view>
#include <vector>

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

namespace MenuBarRecentsKeys {
inline constexpr std::string_view recents = "quorvane_menubar_recents";
}

inline constexpr std::size_t menuBarRecentsLimit = 3;

std::vector<QJsonObject> loadMenuBarRecents(const quorvane::Preferences& preferences);
// Puts the scan first and keeps the first three; no de-duplication.
void updateMenuBarRecents(quorvane::Preferences& preferences, const QString& name, int score, const QString& verdict,
                          double date);

// One row of the tray popup, from one stored object.
struct MenuBarRecentRow {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(int score MEMBER score FINAL)
    Q_PROPERTY(QString verdict MEMBER verdict FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
public:
    QString name;     // "name" when it is text, else "Unknown"
    int score = 0;    // "score" when it is a whole number, else 0
    QString verdict;  // "verdict" lower-cased when it is text, else "unknown"
    // "xmark.circle.fill" for blocked, "exclamationmark.triangle.fill" for
    // risky, "checkmark.circle.fill" for anything else.
    QString symbol;
    // "success" from 80, "warning" from 50, "red" below.
    QString tint;
    bool operator==(const MenuBarRecentRow&) const = default;
};
MenuBarRecentRow menuBarRecentRow(const QJsonObject& stored);

}  // namespace quorvane::app
