#pragma once
// The in-process commands of the application shell. Menu commands, the
// toolbar, the tray item and the notification service never act on a scan
// themselves: they post a command on the one CommandBus, which hands it to
// exactly one main window, the active one (or, while no main window is
// active, the one that was active last). Each main window owns a
// CommandReceiver whose signals are the commands; its views connect to them.
//
// Each command is named for what the window does on it; its text name is
// the one the rest of the system knows ("QuorvaneCommandNewScan"), so
// posters that only know a name (QML, the tray) can use them.

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace quorvane::app {

enum class Command {
    // A file to scan (dropped on the tray's pop-up, or opened by another
    // launch); user information "url": its URL.
    scanFile,
    // The file panel, then a scan of the chosen file (the tray's menu).
    chooseFile,
    newScan,
    rescan,
    exportPDF,
    copyJSON,
    openHistory,
    searchIssues,
    showOnboarding,
    // A scan notification was opened: the window comes forward on its scan.
    showScan,
    // The folder panel for an .xcarchive folder, then its scan.
    pickArchiveFolder,
};

QString commandName(Command command);
std::optional<Command> commandNamed(const QString& name);

class CommandReceiver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each main window has its own")

public:
    using QObject::QObject;
    // Emits the command's signal.
    void deliver(Command command, const QVariantMap& userInfo = {});

signals:
    void scanFile(const QVariantMap& userInfo);
    void chooseFile();
    void newScan();
    void rescan();
    void exportPDF();
    void copyJSON();
    void openHistory();
    void searchIssues();
    void showOnboarding();
    void showScan();
    void pickArchiveFolder();
    // Any command, after its own signal.
    void received(const QString& name);
};

class CommandBus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A main window opened: it takes commands until another one is activated.
    void attach(CommandReceiver* receiver);
    // A main window became the active window.
    void activate(CommandReceiver* receiver);
    // A main window closed (also done when the receiver is destroyed).
    void detach(CommandReceiver* receiver);

    // Where a command goes now: the active main window, else the one active
    // most recently; null when no main window is open.
    CommandReceiver* target() const;
    int windowCount() const;

    // Delivers the command to target() synchronously; false when no main
    // window is open.
    bool post(Command command, const QVariantMap& userInfo = {});
    // The same by name; false (and nothing posted) for an unknown name.
    Q_INVOKABLE bool post(const QString& name, const QVariantMap& userInfo = {});

signals:
    void posted(const QString& name, bool delivered);

private:
    void prune();
    // Most recently active last.
    QList<QPointer<CommandReceiver>> receivers_;
};

}  // namespace quorvane::app
