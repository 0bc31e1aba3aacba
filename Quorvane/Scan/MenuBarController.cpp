/*
 * Puts an icon with a menu in the system tray and opens a small popup window next to it. setup has
 * to run first: it creates the popup's model, the menu and the icon, while the window is built by
 * the first showPopover and reused after that. Menu entries and the popup's model both act through
 * AppState and its command bus.
 */
#include "Quorvane/Scan/MenuBarController.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSystemTrayIcon>

#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Scan/MenuBarPopoverModel.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneDesignSystem/Symbols/SymbolRenderer.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

// These repeat the width and height in the QML text of showPopover. Change both together, or the
// popup is placed for a size it doesn't have.
constexpr int popoverWidth = 280;
constexpr int popoverHeight = 320;

QIcon trayIcon()
{
    const QColor color = QGuiApplication::palette().color(QPalette::WindowText);
    QIcon icon;
    // Several pixmaps let the tray pick a fitting size. A size that fails to render is left out,
    // and the app icon stands in only when none rendered.
    for (int size : {16, 22, 24, 32, 48}) {
        const QImage image = design::SymbolRenderer::shared().render(QStringLiteral("lock.shield.fill"), color, size);
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon.isNull() ? QIcon(QStringLiteral(":/qt/qml/Quorvane/app-icon.png")) : icon;
}
}  // namespace

MenuBarController::MenuBarController(QQmlEngine& engine, AppState& app,
                                     std::shared_ptr<quorvane::Preferences> preferences, QObject* parent)
    : QObject(parent), engine_(engine), app_(app), preferences_(std::move(preferences))
{
}

MenuBarController::~MenuBarController()
{
    // The order matters: the window uses model_, a child that ~QObject deletes later, so it goes
    // first. The icon points to menu_ without owning it, so it goes before the unique_ptr frees
    // the menu.
    delete popover_.data();
    delete icon_;
}

bool MenuBarController::setup()
{
    // icon_ marks setup as done. Without this test a second call would add another tray icon and
    // replace the menu the first one points to.
    if (icon_) {
        return true;
    }
    // Nothing has been created at this point, so a later call can try again.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return false;
    }
    // The model exists before the popup window does, which is why its close callback tests
    // popover_ first.
    model_ = new MenuBarPopoverModel(
        preferences_, &app_.commandBus(), [this] { app_.triggerMenuItem(QStringLiteral("showQuorvane")); },
        [this] {
            if (popover_) {
                popover_->close();
            }
        },
        this);

    menu_ = std::make_unique<QMenu>();
    menu_->addAction(qText(L::text("Scan IPA…")), this, [this] {
        // The window is brought forward before the command is posted, the same order as in
        // MenuBarPopoverModel::pickFile.
        app_.triggerMenuItem(QStringLiteral("showQuorvane"));
        app_.commandBus().post(Command::chooseFile);
    });
    menu_->addSeparator();
    menu_->addAction(qText(L::text("Open Quorvane")), this,
                     [this] { app_.triggerMenuItem(QStringLiteral("showQuorvane")); });
    menu_->addAction(qText(L::text("History")), this, [this] {
        app_.triggerMenuItem(QStringLiteral("showQuorvane"));
        app_.commandBus().post(Command::openHistory);
    });
    menu_->addSeparator();
    menu_->addAction(qText(L::text("Quit Quorvane")), this, [this] { app_.triggerMenuItem(QStringLiteral("quit")); });

    icon_ = new QSystemTrayIcon(trayIcon(), this);
    icon_->setToolTip(QStringLiteral("Quorvane"));
    icon_->setContextMenu(menu_.get());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            togglePopover();
        }
    });
    icon_->show();
    return true;
}

void MenuBarController::togglePopover()
{
    if (popover_ && popover_->isVisible()) {
        popover_->close();
        return;
    }
    showPopover();
}

void MenuBarController::showPopover()
{
    // Nothing to show before the item is set up (or where there is no tray).
    if (!model_) {
        return;
    }
    if (!popover_) {
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nimport Quorvane.Scan\n"
                          "Window {\n"
                          "    id: window\n"
                          "    required property MenuBarPopoverModel model\n"
                          "    flags: Qt.Popup | Qt.FramelessWindowHint\n"
                          "    width: 280; height: 320\n"
                          "    MenuBarPopoverView { anchors.fill: parent; model: window.model }\n"
                          "    Shortcut { sequences: [StandardKey.Cancel]; onActivated: window.close() }\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/quorvane-app/tray-popover.qml")));
        // model is a required property, so it must be given at creation; set afterwards, it would
        // come too late and creation would fail. The caller owns the created object.
        QObject* created = component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(model_)}}, engine_.rootContext());
        popover_ = qobject_cast<QQuickWindow*>(created);
        // Covers both a failed creation (null, where delete does nothing) and a root that is no
        // window. popover_ stays null, so the next call builds it again.
        if (!popover_) {
            delete created;
            return;
        }
    }
    model_->reload();
    // Beside the tray icon when the tray says where it is, else at the pointer.
    QRect anchor = icon_ ? icon_->geometry() : QRect();
    if (!anchor.isValid()) {
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    }
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    int x = anchor.center().x() - popoverWidth / 2;
    int y = anchor.bottom() + 4;
    // Below the icon if it fits, else above. With the area's bottom at 1079 and an icon from 1050
    // to 1073, y is 1077; 1077 + 320 passes 1079, so y becomes 1050 - 320 - 4 = 726.
    if (y + popoverHeight > area.bottom()) {
        y = anchor.top() - popoverHeight - 4;
    }
    // An icon centred at 1900 on an area from 0 to 1919 gives x = 1760, pulled back to 1919 - 280
    // = 1639. The inner max keeps the upper bound from falling below the lower one on a small
    // area, which std::clamp doesn't allow.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - popoverWidth));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - popoverHeight));
    popover_->setPosition(x, y);
    popover_->show();
    popover_->requestActivate();
}

}  // namespace quorvane::app
