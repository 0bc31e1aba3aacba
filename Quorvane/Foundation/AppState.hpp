#pragma once
// What every main window shares with the application: the About sheet's
// flag, the About overlay of automated runs, the update notice, the command
// bus and the menu bar. Actions that concern the application itself (show
// the main window, settings, the update check, quit) are handed on as
// signals to whoever runs the windows.

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/Foundation/MenuCommands.hpp"
#include "Quorvane/Foundation/UpdateNotice.hpp"

namespace quorvane::app {

class CommandBus;

// One item of the menu bar as the window shows it.
struct MenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(menuEntry)
    Q_PROPERTY(QString id MEMBER id FINAL)
    // In the interface language.
    Q_PROPERTY(QString text MEMBER text FINAL)
    // As Qt reads it ("Ctrl+Shift+E"); empty without one.
    Q_PROPERTY(QString shortcut MEMBER shortcut FINAL)
    // As the desktop writes it.
    Q_PROPERTY(QString shortcutText MEMBER shortcutText FINAL)
    // A divider above the item.
    Q_PROPERTY(bool divider MEMBER divider FINAL)
public:
    QString id;
    QString text;
    QString shortcut;
    QString shortcutText;
    bool divider = false;
    bool operator==(const MenuEntry&) const = default;
};

class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool showAbout READ showAbout WRITE setShowAbout NOTIFY showAboutChanged FINAL)
    Q_PROPERTY(bool aboutOverlay READ aboutOverlay CONSTANT FINAL)
    Q_PROPERTY(bool uiTesting READ uiTesting CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::UpdateNotice* updateNotice READ updateNotice CONSTANT FINAL)
    Q_PROPERTY(QString version READ version CONSTANT FINAL)
    Q_PROPERTY(QStringList menuKeys READ menuKeys CONSTANT FINAL)
    // The menu bar underlines its Alt letters now (while Alt is held).
    Q_PROPERTY(bool mnemonicsShown READ mnemonicsShown NOTIFY mnemonicsShownChanged FINAL)

public:
    // updateNotice may be null (views shown alone).
    AppState(CommandBus& bus, UpdateNotice* updateNotice, LaunchArguments arguments, QObject* parent = nullptr);

    bool showAbout() const { return showAbout_; }
    void setShowAbout(bool show);
    bool aboutOverlay() const { return aboutOverlay_; }
    bool uiTesting() const { return arguments_.uiTesting(); }
    UpdateNotice* updateNotice() const { return updateNotice_; }
    QString version() const;
    CommandBus& commandBus() const { return bus_; }
    const LaunchArguments& arguments() const { return arguments_; }

    QStringList menuKeys() const;
    // The items of one menu, in order.
    Q_INVOKABLE QList<quorvane::app::MenuEntry> menuItems(const QString& menuKey) const;
    // Every item with a shortcut that a main window answers while it is
    // the active window (the application-wide ones are answered by the
    // application, see isApplicationWide).
    Q_INVOKABLE QList<quorvane::app::MenuEntry> shortcutItems() const;
    // The Alt letters of the menu bar's menus, for their shown titles.
    Q_INVOKABLE QStringList menuMnemonics(const QStringList& titles) const;
    // A menu's title with its Alt letter underlined (styled text).
    Q_INVOKABLE QString menuTitleMarkup(const QString& title, const QString& letter) const;
    bool mnemonicsShown() const { return altKeys_.held(); }
    Q_INVOKABLE QString text(const QString& key) const;
    // Does what the menu item with that id does.
    Q_INVOKABLE void triggerMenuItem(const QString& id);
    // Posts a command by name on the bus (to the active main window).
    Q_INVOKABLE bool postCommand(const QString& name);

signals:
    void showAboutChanged();
    void mnemonicsShownChanged();
    void showMainWindowRequested();
    void openSettingsRequested();
    void checkForUpdatesRequested();
    void quitRequested();

private:
    CommandBus& bus_;
    UpdateNotice* updateNotice_;
    AltKeyWatch altKeys_;
    LaunchArguments arguments_;
    bool showAbout_ = false;
    bool aboutOverlay_ = false;
};

}  // namespace quorvane::app
