/*
 * Routes a command, given as a value or by its text name, to one receiver, which turns it into a
 * Qt signal. The bus keeps guarded pointers in a list ordered by activation, and a post goes to
 * the last one still alive. A receiver has to be attached before it can be activated; activating
 * an unlisted one changes nothing. The bus reports each post of a command value after the
 * delivery, also when there was no receiver to take it.
 */
#include "Quorvane/Foundation/CommandBus.hpp"

#include <array>
#include <utility>

namespace quorvane::app {

namespace {
// Both lookups read this one table. A new command needs a row here and a case in deliver; without
// the row its name comes out empty and it cannot be posted by name.
constexpr std::array<std::pair<Command, const char*>, 11> names{{
    {Command::scanFile, "QuorvaneMenuBarDidDropFile"},
    {Command::chooseFile, "QuorvaneMenuBarPickFile"},
    {Command::newScan, "QuorvaneCommandNewScan"},
    {Command::rescan, "QuorvaneCommandRescan"},
    {Command::exportPDF, "QuorvaneCommandExportPDF"},
    {Command::copyJSON, "QuorvaneCommandCopyJSON"},
    {Command::openHistory, "QuorvaneCommandOpenHistory"},
    {Command::searchIssues, "QuorvaneCommandSearchIssues"},
    {Command::showOnboarding, "QuorvaneCommandShowOnboarding"},
    {Command::showScan, "QuorvaneScanNotificationActivated"},
    {Command::pickArchiveFolder, "QuorvaneCommandPickArchiveFolder"},
}};
}  // namespace

QString commandName(Command command)
{
    for (const auto& [value, name] : names) {
        if (value == command) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

std::optional<Command> commandNamed(const QString& name)
{
    for (const auto& [value, text] : names) {
        if (name == QLatin1String(text)) {
            return value;
        }
    }
    return std::nullopt;
}

void CommandReceiver::deliver(Command command, const QVariantMap& userInfo)
{
    // Only scanFile passes the user information on; for the other commands it is dropped.
    switch (command) {
    case Command::scanFile: emit scanFile(userInfo); break;
    case Command::chooseFile: emit chooseFile(); break;
    case Command::newScan: emit newScan(); break;
    case Command::rescan: emit rescan(); break;
    case Command::exportPDF: emit exportPDF(); break;
    case Command::copyJSON: emit copyJSON(); break;
    case Command::openHistory: emit openHistory(); break;
    case Command::searchIssues: emit searchIssues(); break;
    case Command::showOnboarding: emit showOnboarding(); break;
    case Command::showScan: emit showScan(); break;
    case Command::pickArchiveFolder: emit pickArchiveFolder(); break;
    }
    emit received(commandName(command));
}

void CommandBus::prune()
{
    // A QPointer turns null by itself when its object dies, but its entry stays in the list until
    // it is removed here.
    receivers_.removeIf([](const QPointer<CommandReceiver>& receiver) { return receiver.isNull(); });
}

void CommandBus::attach(CommandReceiver* receiver)
{
    if (!receiver) {
        return;
    }
    // Detaching first keeps a repeated attach from leaving two entries and two destroyed
    // connections; the receiver just moves to the end.
    detach(receiver);
    receivers_.append(receiver);
    // QObject clears its guarded pointers before it emits destroyed, so prune already finds this
    // entry null.
    connect(receiver, &QObject::destroyed, this, [this] { prune(); });
}

void CommandBus::activate(CommandReceiver* receiver)
{
    prune();
    // With A, B, C in the list, activating A gives B, C, A. The null entries are gone by now, so a
    // null receiver matches nothing.
    const qsizetype index = receivers_.indexOf(receiver);
    if (index >= 0) {
        receivers_.move(index, receivers_.size() - 1);
    }
}

void CommandBus::detach(CommandReceiver* receiver)
{
    receivers_.removeAll(receiver);
    prune();
    if (receiver) {
        disconnect(receiver, &QObject::destroyed, this, nullptr);
    }
}

CommandReceiver* CommandBus::target() const
{
    for (qsizetype i = receivers_.size() - 1; i >= 0; --i) {
        if (receivers_[i]) {
            return receivers_[i];
        }
    }
    return nullptr;
}

int CommandBus::windowCount() const
{
    int count = 0;
    for (const auto& receiver : receivers_) {
        // Counts live entries rather than the list's size, which may include null ones.
        count += receiver ? 1 : 0;
    }
    return count;
}

bool CommandBus::post(Command command, const QVariantMap& userInfo)
{
    CommandReceiver* receiver = target();
    if (receiver) {
        receiver->deliver(command, userInfo);
    }
    // The pointer is only compared with null here, so the result tells whether a receiver was
    // found, not whether a slot acted on the command.
    emit posted(commandName(command), receiver != nullptr);
    return receiver != nullptr;
}

bool CommandBus::post(const QString& name, const QVariantMap& userInfo)
{
    const auto command = commandNamed(name);
    return command && post(*command, userInfo);
}

}  // namespace quorvane::app
