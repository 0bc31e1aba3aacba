#pragma once
// The tray item's popup: a drop target for a build, the three most recent
// scans and buttons to the main window and its history. It scans nothing
// itself: every action brings the app forward and, where the main window
// has to act, posts a command to it.

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "Quorvane/Foundation/GadgetListModel.hpp"
#include "Quorvane/Scan/MenuBarRecents.hpp"

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

class CommandBus;

class MenuBarPopoverModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray item")
    // Rows: name, score, verdict, symbol, tint ("success", "warning", "red").
    Q_PROPERTY(quorvane::app::RecordListModel* recentScans READ recentScansModel CONSTANT FINAL)
    Q_PROPERTY(bool hasRecentScans READ hasRecentScans NOTIFY hasRecentScansChanged FINAL)

public:
    // showApp: brings a main window forward (opening one when none is open).
    // close: closes the popup.
    MenuBarPopoverModel(std::shared_ptr<quorvane::Preferences> preferences, CommandBus* bus,
                        std::function<void()> showApp, std::function<void()> close, QObject* parent = nullptr);

    const QList<MenuBarRecentRow>& recentScans() const { return rows_->rows(); }
    RecordListModel* recentScansModel() const { return rows_; }
    bool hasRecentScans() const { return rows_->size() > 0; }

    // Reads the recent scans again (each time the popup opens).
    Q_INVOKABLE void reload();
    // A tap on the drop target: the open panel of the main window.
    Q_INVOKABLE void pickFile();
    // A drop: the first local file goes to the main window; the app comes
    // forward and the popup closes right after the drop (never inside it).
    // False when the drop offers none (nothing happens then).
    Q_INVOKABLE bool dropFiles(const QList<QUrl>& urls);
    Q_INVOKABLE void openHistory();
    Q_INVOKABLE void openApp();
    Q_INVOKABLE void close();

signals:
    void hasRecentScansChanged();

private:
    std::shared_ptr<quorvane::Preferences> preferences_;
    CommandBus* bus_;
    std::function<void()> showApp_;
    std::function<void()> close_;
    GadgetListModel<MenuBarRecentRow>* rows_;
};

}  // namespace quorvane::app
