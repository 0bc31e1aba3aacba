/*
 * Builds the app's menu entries from the shared item table and carries out the one that is chosen.
 * Entries are made afresh at each call, with their texts looked up then, and a choice comes back
 * as the entry's id. triggerMenuItem finds the item by that id and posts its command on the bus,
 * shows the about overlay through setShowAbout, or emits a request signal for others to act on.
 */
#include "Quorvane/Foundation/AppState.hpp"

#include <QKeySequence>

#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/MenuCommands.hpp"
#include "Quorvane/Foundation/UpdateNotice.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Version.hpp"

namespace quorvane::app {

// aboutOverlay_ reads the member arguments_, since the parameter has been moved from by then. The
// class must therefore declare arguments_ before aboutOverlay_.
AppState::AppState(CommandBus& bus, UpdateNotice* updateNotice, LaunchArguments arguments, QObject* parent)
    : QObject(parent),
      bus_(bus),
      updateNotice_(updateNotice),
      arguments_(std::move(arguments)),
      aboutOverlay_(arguments_.showsAboutOverlay())
{
    connect(&altKeys_, &AltKeyWatch::heldChanged, this, &AppState::mnemonicsShownChanged);
}

void AppState::setShowAbout(bool show)
{
    // Setting the same value again emits nothing, which keeps a two-way binding from looping.
    if (showAbout_ != show) {
        showAbout_ = show;
        emit showAboutChanged();
    }
}

QString AppState::version() const
{
    return QString::fromUtf8(quorvane::version::current.data(),
                             static_cast<qsizetype>(quorvane::version::current.size()));
}

QStringList AppState::menuKeys() const
{
    QStringList keys;
    // The app:: prefix is needed: a bare menuKeys() would find this method and call itself without
    // end.
    for (const QString& key : app::menuKeys()) {
        keys << key;
    }
    return keys;
}

namespace {

MenuEntry menuEntry(const MenuItemSpec& item, const QString& text)
{
    MenuEntry entry;
    entry.id = item.id;
    entry.text = text;
    entry.shortcut = item.shortcut;
    // The native form is for display and differs by platform, so the portable shortcut is kept
    // beside it.
    entry.shortcutText = QKeySequence(item.shortcut).toString(QKeySequence::NativeText);
    entry.divider = item.dividerBefore;
    return entry;
}

}  // namespace

QList<MenuEntry> AppState::menuItems(const QString& menuKey) const
{
    QList<MenuEntry> list;
    for (const MenuItemSpec& item : app::menuItems()) {
        if (item.menuKey == menuKey) {
            list << menuEntry(item, text(item.textKey));
        }
    }
    return list;
}

QList<MenuEntry> AppState::shortcutItems() const
{
    QList<MenuEntry> list;
    for (const MenuItemSpec& item : app::menuItems()) {
        // menuItems still lists what is left out here, so a menu can show a shortcut that this
        // list does not hold.
        if (!item.shortcut.isEmpty() && !isApplicationWide(item)) {
            list << menuEntry(item, text(item.textKey));
        }
    }
    return list;
}

QStringList AppState::menuMnemonics(const QStringList& titles) const { return app::menuMnemonics(titles); }

QString AppState::menuTitleMarkup(const QString& title, const QString& letter) const
{
    return app::mnemonicMarkup(title, letter);
}

QString AppState::text(const QString& key) const
{
    return QString::fromStdString(quorvane::LocalizedString::text(key.toStdString()));
}

void AppState::triggerMenuItem(const QString& id)
{
    const MenuItemSpec* item = menuItem(id);
    if (!item) {
        return;
    }
    // There is no default case, so the compiler can warn when a new MenuAction is not handled.
    switch (item->action) {
    case MenuAction::postCommand:
        // An item without a command does nothing when chosen.
        if (item->command) {
            bus_.post(*item->command);
        }
        break;
    case MenuAction::showMainWindow: emit showMainWindowRequested(); break;
    case MenuAction::showAbout: setShowAbout(true); break;
    case MenuAction::checkForUpdates: emit checkForUpdatesRequested(); break;
    case MenuAction::openSettings: emit openSettingsRequested(); break;
    case MenuAction::quit: emit quitRequested(); break;
    }
}

bool AppState::postCommand(const QString& name) { return bus_.post(name); }

}  // namespace quorvane::app
