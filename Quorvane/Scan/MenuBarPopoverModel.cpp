#include "Quorvane/Scan/MenuBarPopoverModel.hpp"

#include <QMetaObject>

#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Scan/MenuBarRecents.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

MenuBarPopoverModel::MenuBarPopoverModel(std::shared_ptr<quorvane::Preferences> preferences, CommandBus* bus,
                                         std::function<void()> showApp, std::function<void()> close,
                                         QObject* parent)
    : QObject(parent),
      preferences_(std::move(preferences)),
      bus_(bus),
      showApp_(std::move(showApp)),
      close_(std::move(close)),
      rows_(new GadgetListModel<MenuBarRecentRow>(this))
{
    reload();
}

void MenuBarPopoverModel::reload()
{
    QList<MenuBarRecentRow> rows;
    const auto recents = loadMenuBarRecents(*preferences_);
    for (std::size_t i = 0; i < std::min(recents.size(), menuBarRecentsLimit); ++i) {
        rows.append(menuBarRecentRow(recents[i]));
    }
    const bool had = hasRecentScans();
    rows_->setRows(std::move(rows));
    if (hasRecentScans() != had) {
        emit hasRecentScansChanged();
    }
}

void MenuBarPopoverModel::pickFile()
{
    openApp();
    if (bus_) {
        bus_->post(Command::chooseFile);
    }
}

bool MenuBarPopoverModel::dropFiles(const QList<QUrl>& urls)
{
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return false;
    }
    if (bus_) {
        bus_->post(Command::scanFile, {{QStringLiteral("url"), urls.first()}});
    }
    // The app comes forward and the popup closes once the drop has been
    // answered: the drop is handled inside the popup's own window, which
    // closing destroys (the window system still answers the drag source
    // through it after this returns).
    QMetaObject::invokeMethod(this, &MenuBarPopoverModel::openApp, Qt::QueuedConnection);
    return true;
}

void MenuBarPopoverModel::openHistory()
{
    openApp();
    if (bus_) {
        bus_->post(Command::openHistory);
    }
}

void MenuBarPopoverModel::openApp()
{
    if (showApp_) {
        showApp_();
    }
    close();
}

void MenuBarPopoverModel::close()
{
    if (close_) {
        close_();
    }
}

}  // namespace quorvane::app
