#pragma once
// The tray item: a status icon with a popup (left click) and a short menu
// (right click). Set up by the first main window unless the app runs an
// automated run; on a desktop without a tray nothing is shown.

#include <QObject>
#include <QPointer>
#include <memory>

class QMenu;
class QQmlEngine;
class QQuickWindow;
class QSystemTrayIcon;

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

class AppState;
class CommandBus;
class MenuBarPopoverModel;

class MenuBarController : public QObject {
    Q_OBJECT
public:
    MenuBarController(QQmlEngine& engine, AppState& app, std::shared_ptr<quorvane::Preferences> preferences,
                      QObject* parent = nullptr);
    ~MenuBarController() override;

    // Shows the item (once; later calls do nothing). False when the desktop
    // has no tray.
    bool setup();
    bool isShown() const { return icon_ != nullptr; }

    void togglePopover();

private:
    void showPopover();

    QQmlEngine& engine_;
    AppState& app_;
    std::shared_ptr<quorvane::Preferences> preferences_;
    QSystemTrayIcon* icon_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    MenuBarPopoverModel* model_ = nullptr;
    QPointer<QQuickWindow> popover_;
};

}  // namespace quorvane::app
