#pragma once
// The in-process commands of the application shell. Menu commands, the
// toolbar, the tray item and the notification service never act on a scan
// themselves: they post a command on the one CommandBus, which hands it to
// exactly one main window, the active one (or, while no main window is
// active, the one that was active last). Each main window owns a
// CommandReceiver whose signals are the commands; its views connect to them.
//
// Commands are named as in the rest of the system ("QuorvaneCommandNewScan"),
// so posters that only know a name (QML, the tray) can use them.

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace quorvane::app {

enum class Command {
    menuBarDidDropFile,  // user information "url": the dropped file's URL
    menuBarPickFile,
    newScan,
    rescan,
    exportPDF,
    copyJSON,
    openHistory,
    searchIssues,
    showOnboarding,
    scanNotificationActivated,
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
    void menuBarDidDropFile(const QVariantMap& userInfo);
    void menuBarPickFile();
    void newScan();
    void rescan();
    void exportPDF();
    void copyJSON();
    void openHistory();
    void searchIssues();
    void showOnboarding();
    void scanNotificationActivated();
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
