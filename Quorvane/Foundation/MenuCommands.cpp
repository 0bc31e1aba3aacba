/*
 * Holds the application's menu as one table and derives the rest from it: the menu order, lookup
 * by id and which items are application-wide. An item either posts a command or carries an action
 * of its own. For Alt navigation, menuMnemonics() gives each title a letter of its own where one
 * is free, mnemonicMarkup() underlines that letter, and AltKeyWatch tracks whether Alt is held.
 */
#include "Quorvane/Foundation/MenuCommands.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace quorvane::app {

namespace {
// The menu and item texts are read as UTF-8 because some contain "…"; ids and shortcuts are plain
// Latin-1.
MenuItemSpec post(const char* id, const char* menu, const char* text, const char* shortcut, Command command,
                  bool divider = false)
{
    return {QString::fromLatin1(id), QString::fromUtf8(menu), QString::fromUtf8(text), QString::fromLatin1(shortcut),
            MenuAction::postCommand, command, divider};
}
MenuItemSpec act(const char* id, const char* menu, const char* text, const char* shortcut, MenuAction action,
                 bool divider = false)
{
    return {QString::fromLatin1(id), QString::fromUtf8(menu), QString::fromUtf8(text), QString::fromLatin1(shortcut),
            action, std::nullopt, divider};
}
}  // namespace

const std::vector<MenuItemSpec>& menuItems()
{
    // Shortcuts use Ctrl where the Mac uses Command.
    static const std::vector<MenuItemSpec> items = {
        post("scanAnotherFile", "File", "Scan Another File", "Ctrl+N", Command::newScan),
        act("settings", "File", "Settings…", "Ctrl+,", MenuAction::openSettings, true),
        act("quit", "File", "Quit Quorvane", "Ctrl+Q", MenuAction::quit, true),

        post("openIPA", "Scan", "Open IPA…", "Ctrl+O", Command::newScan),
        post("openArchiveFolder", "Scan", "Open xcarchive Folder…", "Ctrl+Shift+O", Command::pickArchiveFolder),
        post("rescan", "Scan", "Rescan", "Ctrl+R", Command::rescan),
        post("exportPDF", "Scan", "Export PDF…", "Ctrl+E", Command::exportPDF, true),
        post("copyJSON", "Scan", "Copy JSON Report", "Ctrl+Shift+E", Command::copyJSON),
        post("scanHistory", "Scan", "Scan History", "Ctrl+H", Command::openHistory, true),

        act("showQuorvane", "Window", "Show Quorvane", "Ctrl+0", MenuAction::showMainWindow),

        post("welcomeGuide", "Help", "Welcome Guide", "", Command::showOnboarding),
        act("checkForUpdates", "Help", "Check for Updates…", "", MenuAction::checkForUpdates, true),
        act("about", "Help", "About Quorvane", "", MenuAction::showAbout),
    };
    return items;
}

std::vector<QString> menuKeys()
{
    std::vector<QString> keys;
    for (const MenuItemSpec& item : menuItems()) {
        // Compares with the previous key only, so the items of one menu must stay together in the
        // table; a menu split in two would be listed twice.
        if (keys.empty() || keys.back() != item.menuKey) {
            keys.push_back(item.menuKey);
        }
    }
    return keys;
}

const MenuItemSpec* menuItem(const QString& id)
{
    for (const MenuItemSpec& item : menuItems()) {
        if (item.id == id) {
            // Points into the static table, so it stays valid while the program runs; an unknown
            // id gives nullptr.
            return &item;
        }
    }
    return nullptr;
}

bool isApplicationWide(const MenuItemSpec& item)
{
    return item.action == MenuAction::quit || item.action == MenuAction::showMainWindow;
}

// Earlier titles choose first. After "Scan" has taken S, "Settings" gets E. The result has one
// entry per title, in the same order, and the entry is empty when no letter from A to Z is free.
QStringList menuMnemonics(const QStringList& titles)
{
    QStringList letters;
    QString taken;
    for (const QString& title : titles) {
        QString letter;
        // "Fenêtre" offers F, E, N, E, T, R, E: the accents go with their
        // base letter, which is what Alt with a letter can type.
        const QString plain = title.normalized(QString::NormalizationForm_KD);
        for (const QChar c : plain) {
            const QChar upper = c.toUpper();
            // The range check also passes over the combining accents that the decomposition splits
            // off.
            if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z') && !taken.contains(upper)) {
                letter = upper;
                taken += upper;
                break;
            }
        }
        letters << letter;
    }
    return letters;
}

QString mnemonicMarkup(const QString& title, const QString& letter)
{
    if (letter.size() == 1) {
        const QChar wanted = letter.at(0).toUpper();
        // The first character that offers the letter is the one the Alt
        // letter was taken from: an earlier one would have given it first.
        for (qsizetype at = 0; at < title.size(); ++at) {
            // A surrogate pair is handled as one character, so the markup never lands between its
            // halves.
            const qsizetype length = title.at(at).isHighSurrogate() && at + 1 < title.size() ? 2 : 1;
            const QString character = title.mid(at, length);
            const QString plain = character.normalized(QString::NormalizationForm_KD);
            if (!plain.isEmpty() && plain.at(0).toUpper() == wanted) {
                // The three pieces are escaped separately, so "&" or "<" in a title shows as
                // itself while the underline tags still work.
                return title.left(at).toHtmlEscaped() + QLatin1String("<u>") + character.toHtmlEscaped() +
                       QLatin1String("</u>") + title.mid(at + length).toHtmlEscaped();
            }
            at += length - 1;
        }
    }
    // Reached when there is no letter or the title does not offer it: the title is shown without
    // an underline.
    return title.toHtmlEscaped();
}

AltKeyWatch::AltKeyWatch(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // A filter on the application object sees the events of the objects in its thread,
        // whichever window has the focus. Without an application nothing is watched.
        application->installEventFilter(this);
    }
}

bool AltKeyWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt) {
            setHeld(event->type() == QEvent::KeyPress);
        } else if (!(key->modifiers() & Qt::AltModifier)) {
            // (Alt let go where the app did not hear it.)
            setHeld(false);
        }
        break;
    }
    case QEvent::ApplicationStateChange:
    case QEvent::WindowDeactivate:
        // Alt may be released while another window or application has the focus, as after Alt+Tab,
        // and that release does not arrive here.
        setHeld(false);
        break;
    default:
        break;
    }
    // The event is passed on, not consumed, so watching Alt does not change how keys work
    // elsewhere.
    return QObject::eventFilter(watched, event);
}

void AltKeyWatch::setHeld(bool held)
{
    // One key press can pass the filter several times, by auto-repeat or on its way through
    // several objects; heldChanged() goes out only on a real change.
    if (held_ != held) {
        held_ = held;
        emit heldChanged();
    }
}

}  // namespace quorvane::app
