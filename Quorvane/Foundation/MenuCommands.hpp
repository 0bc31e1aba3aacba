#pragma once
// The menu bar: every item with its text key (looked up in the interface
// language when shown), its shortcut and what choosing it does. The menus
// follow the desktop's order (File, Scan, Window, Help); the window's menu
// bar is built from this table.
//
// Most items post a command on the command bus (it reaches the active main
// window only); "Show Quorvane", "About Quorvane", "Check for Updates…",
// "Settings…" and "Quit Quorvane" act on the application directly. Items are
// never disabled here: a window with nothing to act on ignores the command.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Quorvane/Foundation/CommandBus.hpp"

namespace quorvane::app {

enum class MenuAction { postCommand, showMainWindow, showAbout, checkForUpdates, openSettings, quit };

struct MenuItemSpec {
    // Stable name of the item (objectName of its menu entry).
    QString id;
    // Text key of the menu the item sits in.
    QString menuKey;
    QString textKey;
    // Portable text ("Ctrl+Shift+E"); empty for none.
    QString shortcut;
    MenuAction action = MenuAction::postCommand;
    std::optional<Command> command;
    // A divider goes above the item.
    bool dividerBefore = false;
};

// Every item, menu by menu, in menu order.
const std::vector<MenuItemSpec>& menuItems();
// The text keys of the menus, in menu-bar order.
std::vector<QString> menuKeys();
const MenuItemSpec* menuItem(const QString& id);

// "Quit Quorvane" and "Show Quorvane" act from whatever window has the
// keyboard and whatever it shows (a sheet, the guide, the settings): their
// shortcuts belong to the application, not to one main window.
bool isApplicationWide(const MenuItemSpec& item);

// The letter that opens each menu of the menu bar with Alt, for the titles
// in menu-bar order (in the interface language): the first letter a to z of
// the title, accents left aside, that no menu before it has taken; an empty
// string when every letter of a title is taken. Upper case.
QStringList menuMnemonics(const QStringList& titles);

// A menu's title with its Alt letter underlined, as styled text: the title
// escaped, the first of its characters whose letter (accents aside) is
// letter between <u> and </u> ("Fen<u>ê</u>tre" for E). Without a letter,
// or one the title does not hold, the title escaped alone.
QString mnemonicMarkup(const QString& title, const QString& letter);

// Whether the menu bar shows its Alt letters, as the desktop does: while the
// Alt key is held down anywhere in the app; no longer once it is let go, or
// the app stops being the active one (Alt+Tab away).
class AltKeyWatch : public QObject {
    Q_OBJECT
public:
    // Watches every event of the application.
    explicit AltKeyWatch(QObject* parent = nullptr);
    bool held() const { return held_; }

signals:
    void heldChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeld(bool held);
    bool held_ = false;
};

}  // namespace quorvane::app
