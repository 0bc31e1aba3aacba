// Application-wide pieces: the update notice's timing and buttons, the
// menu items' effects, the window with its menu bar off screen, and the
// single running instance.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QLocalSocket>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/Quorvane/FakeShell.hpp"
#include "Quorvane/App/SingleInstance.hpp"
#include "Quorvane/Foundation/ApplicationShortcuts.hpp"
#include <QKeyEvent>
#include "Quorvane/Foundation/UpdateNotice.hpp"
#include "QuorvaneDesignSystem/DesignSystem.hpp"

using namespace quorvane;
using namespace quorvane::app;
using quorvane::app::testing::FakeShell;

namespace {
struct NoticeFixture {
    std::shared_ptr<InMemoryPreferences> preferences = std::make_shared<InMemoryPreferences>();
    ManualScheduler clock;
    RecordingUrlOpener opener;
    UpdateNotice notice{preferences, clock, opener, QStringLiteral("2.0.2"), QUrl(QStringLiteral("https://quorvane.app"))};

    void announce(const char* minimum, const char* message = "", const char* url = "")
    {
        preferences->setValue("quorvane.forceUpdate.minVersion", std::string(minimum));
        preferences->setValue("quorvane.forceUpdate.message", std::string(message));
        preferences->setValue("quorvane.forceUpdate.url", std::string(url));
    }
};
}  // namespace

TEST(UpdateNoticeFlow, ShownThreeSecondsAfterAWindowAndOncePerMinimum)
{
    NoticeFixture f;
    QObject window;
    f.notice.scheduleCheck(&window);
    f.clock.advance(2999);
    EXPECT_FALSE(f.notice.shown());
    // Nothing announced: not due.
    f.clock.advance(1);
    EXPECT_FALSE(f.notice.shown());

    f.announce("2.1", "  ");
    f.notice.scheduleCheck(&window);
    f.clock.advance(3000);
    ASSERT_TRUE(f.notice.shown());
    EXPECT_EQ(f.notice.title(), QStringLiteral("Update required"));
    // A blank message gives the default text.
    EXPECT_EQ(f.notice.message(), QStringLiteral("This version of Quorvane is no longer supported. Update to keep "
                                                 "scanning with the latest App Store criteria."));
    // "OK": not again for this minimum.
    f.notice.chooseOK();
    EXPECT_FALSE(f.notice.shown());
    EXPECT_EQ(f.preferences->string("quorvane.updateNotice.dismissedFor"), "2.1");
    f.notice.check();
    EXPECT_FALSE(f.notice.shown());
    // A new minimum makes it due again.
    f.announce("2.2", "Version 2.2 fixes the scanner.");
    f.notice.check();
    ASSERT_TRUE(f.notice.shown());
    EXPECT_EQ(f.notice.message(), QStringLiteral("Version 2.2 fixes the scanner."));
    // "Update Quorvane" with no address opens the home page and dismisses nothing.
    f.notice.chooseUpdate();
    EXPECT_FALSE(f.notice.shown());
    ASSERT_EQ(f.opener.opened().size(), 1u);
    EXPECT_EQ(f.opener.opened()[0], QUrl(QStringLiteral("https://quorvane.app")));
    f.notice.check();
    EXPECT_TRUE(f.notice.shown());

    // A stored download page that is not a web address is not opened.
    f.announce("2.2", "", "javascript:alert(1)");
    EXPECT_EQ(f.notice.downloadPage(), QUrl(QStringLiteral("https://quorvane.app")));
    f.announce("2.2", "", "https://quorvane.app/download");
    EXPECT_EQ(f.notice.downloadPage(), QUrl(QStringLiteral("https://quorvane.app/download")));
}

TEST(UpdateNoticeFlow, AWindowClosedDuringTheWaitStillChecks)
{
    NoticeFixture f;
    f.announce("3.0");
    {
        QObject window;
        f.notice.scheduleCheck(&window);
        f.clock.advance(1000);
    }
    EXPECT_TRUE(f.notice.shown());
    EXPECT_EQ(f.clock.pendingCount(), 0u);
}

// The stored notice texts may have been edited by hand to any length: the
// message is cut as the feed's are, an address too long to be real is not
// opened and a minimum far longer than a version makes no notice.
TEST(UpdateNoticeFlow, StoredTextsOfAnyLengthAreBounded)
{
    NoticeFixture f;
    const std::string message = std::string(3 << 20, 'w');
    const std::string url = "https://quorvane.app/" + std::string(1 << 20, 'd');
    f.announce("9.0", message.c_str(), url.c_str());
    f.notice.check();
    ASSERT_TRUE(f.notice.shown());
    EXPECT_LE(f.notice.message().toUtf8().size(), qsizetype{1000});
    EXPECT_TRUE(f.notice.message().endsWith(QChar(0x2026)));
    EXPECT_EQ(f.notice.downloadPage(), QUrl(QStringLiteral("https://quorvane.app")));

    NoticeFixture g;
    g.announce((std::string(1 << 20, '9')).c_str());
    g.notice.check();
    EXPECT_FALSE(g.notice.shown());
}

// Quit and Show Quorvane are the application's: a key press of theirs is
// taken (whichever window, sheet or item it is for) and acts once; every
// other key goes on to the window. The main windows answer the other
// shortcuts themselves, and only those.
TEST(ApplicationShortcuts, QuitAndShowAnswerFromEveryWindowAndState)
{
    FakeShell shell;
    AppState& state = shell.appState();
    QSignalSpy showWindow(&state, &AppState::showMainWindowRequested);
    QSignalSpy quit(&state, &AppState::quitRequested);
    QSignalSpy posted(&shell.bus, &CommandBus::posted);
    ApplicationShortcuts shortcuts(state);
    QObject anyReceiver;

    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        const char* command;
    } presses[] = {
        {Qt::Key_Q, Qt::ControlModifier, false, "quit"},
        {Qt::Key_0, Qt::ControlModifier, false, "showQuorvane"},
        {Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, false, "showQuorvane"},
        {Qt::Key_0, Qt::ControlModifier, true, ""},  // a held key acts once
        {Qt::Key_Q, Qt::NoModifier, false, ""},
        {Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, false, ""},
        {Qt::Key_0, Qt::AltModifier, false, ""},
        {Qt::Key_R, Qt::ControlModifier, false, ""},  // the window's own
    };
    int shows = 0;
    int quits = 0;
    for (const auto& each : presses) {
        QKeyEvent press(QEvent::KeyPress, each.key, each.modifiers, QString(), each.autoRepeat);
        EXPECT_EQ(ApplicationShortcuts::commandFor(press), QLatin1String(each.command)) << each.key;
        const bool taken = shortcuts.eventFilter(&anyReceiver, &press);
        EXPECT_EQ(taken, *each.command != 0) << each.key;
        shows += QLatin1String(each.command) == QLatin1String("showQuorvane");
        quits += QLatin1String(each.command) == QLatin1String("quit");
        EXPECT_EQ(showWindow.count(), shows) << each.key;
        EXPECT_EQ(quit.count(), quits) << each.key;
        // The release of the key is never taken.
        QKeyEvent release(QEvent::KeyRelease, each.key, each.modifiers);
        EXPECT_FALSE(shortcuts.eventFilter(&anyReceiver, &release));
    }
    EXPECT_EQ(posted.count(), 0);

    QStringList windowShortcuts;
    for (const MenuEntry& entry : state.shortcutItems()) {
        windowShortcuts << entry.shortcut;
    }
    EXPECT_FALSE(windowShortcuts.contains(QStringLiteral("Ctrl+Q")));
    EXPECT_FALSE(windowShortcuts.contains(QStringLiteral("Ctrl+0")));
    EXPECT_TRUE(windowShortcuts.contains(QStringLiteral("Ctrl+R")));
    EXPECT_TRUE(windowShortcuts.contains(QStringLiteral("Ctrl+,")));
}

TEST(AppState, MenuItemsActOnTheApplicationOrPostCommands)
{
    FakeShell shell;
    AppState& state = shell.appState();
    QSignalSpy showWindow(&state, &AppState::showMainWindowRequested);
    QSignalSpy settings(&state, &AppState::openSettingsRequested);
    QSignalSpy updates(&state, &AppState::checkForUpdatesRequested);
    QSignalSpy quit(&state, &AppState::quitRequested);
    QSignalSpy posted(&shell.bus, &CommandBus::posted);

    state.triggerMenuItem(QStringLiteral("about"));
    EXPECT_TRUE(state.showAbout());
    state.triggerMenuItem(QStringLiteral("about"));  // stays presented
    EXPECT_TRUE(state.showAbout());
    state.triggerMenuItem(QStringLiteral("showQuorvane"));
    state.triggerMenuItem(QStringLiteral("settings"));
    state.triggerMenuItem(QStringLiteral("checkForUpdates"));
    state.triggerMenuItem(QStringLiteral("quit"));
    EXPECT_EQ(showWindow.count(), 1);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(posted.count(), 0);

    // "Scan Another File" and "Open IPA…" post the same command.
    state.triggerMenuItem(QStringLiteral("scanAnotherFile"));
    state.triggerMenuItem(QStringLiteral("openIPA"));
    ASSERT_EQ(posted.count(), 2);
    EXPECT_EQ(posted.at(0).at(0).toString(), QStringLiteral("QuorvaneCommandNewScan"));
    EXPECT_EQ(posted.at(1).at(0).toString(), QStringLiteral("QuorvaneCommandNewScan"));

    const QList<MenuEntry> scanMenu = state.menuItems(QStringLiteral("Scan"));
    ASSERT_EQ(scanMenu.size(), 6);
    EXPECT_EQ(scanMenu[4].text, QStringLiteral("Copy JSON Report"));
    EXPECT_EQ(scanMenu[4].shortcutText, QStringLiteral("Ctrl+Shift+E"));
    EXPECT_TRUE(scanMenu[3].divider);
}

TEST(MainWindowQml, TheWindowBuildsItsMenuBarFromTheTable)
{
    FakeShell shell;
    NoticeFixture notice;
    shell.state = std::make_unique<AppState>(shell.bus, &notice.notice, LaunchArguments({"quorvane-app"}));
    auto model = shell.window();
    shell.preferences->setValue("hasSeenOnboarding_v1", true);

    QQmlEngine engine;
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            warnings << error.toString();
        }
    });
    design::installDesignSystem(engine);
    QQmlComponent component(&engine);
    component.setData("import Quorvane\nMainWindow {}\n", QUrl(QStringLiteral("qrc:/test/main-window.qml")));
    std::unique_ptr<QObject> created(component.createWithInitialProperties(
        {{"model", QVariant::fromValue(model.get())}, {"minimumContentWidth", 700.0}, {"minimumContentHeight", 900.0}}));
    ASSERT_TRUE(created) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(created.get());
    ASSERT_TRUE(window);
    window->resize(800, 930);
    window->show();
    QTest::qWait(50);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_GT(window->property("chromeHeight").toDouble(), 0);

    // Every menu of the table, with its items (and dividers) in order.
    for (const QString& key : shell.appState().menuKeys()) {
        QObject* menu = window->findChild<QObject*>(QStringLiteral("menu-") + key);
        ASSERT_TRUE(menu) << key.toStdString();
        QStringList shown;
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            ASSERT_TRUE(item);
            shown << (item->objectName().isEmpty() ? QStringLiteral("|") : item->property("text").toString());
        }
        QStringList expected;
        for (const MenuEntry& entry : shell.appState().menuItems(key)) {
            if (entry.divider) {
                expected << QStringLiteral("|");
            }
            expected << entry.text;
        }
        EXPECT_EQ(shown, expected) << key.toStdString();
    }
    // The About sheet follows the shared flag; the overlay is off.
    shell.appState().setShowAbout(true);
    QTest::qWait(20);
    QObject* sheet = window->findChild<QObject*>(QStringLiteral("aboutSheet"));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->property("visible").toBool());
    QObject* overlay = window->findChild<QObject*>(QStringLiteral("aboutOverlay"));
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->property("visible").toBool());
    // The update notice is presented while due.
    notice.announce("9.0");
    notice.notice.check();
    QTest::qWait(20);
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("updateNotice"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->property("visible").toBool());
    notice.notice.chooseOK();
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }, 2000));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    created.reset();
}

TEST(SingleInstance, ASecondLaunchRaisesTheFirst)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("instance.socket"));
    SingleInstance first(name);
    ASSERT_EQ(first.claim(), SingleInstance::Role::primary);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    QSignalSpy opened(&first, &SingleInstance::openRequested);

    // The second launch hands over its files (absolute paths only), then
    // asks for the window.
    SingleInstance second(name);
    EXPECT_EQ(second.claim({"/builds/App one.ipa", "relative.ipa", "/builds/Two.zip"}),
              SingleInstance::Role::secondary);
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(0).at(0).toString(), QStringLiteral("/builds/App one.ipa"));
    EXPECT_EQ(opened.at(1).at(0).toString(), QStringLiteral("/builds/Two.zip"));
}

TEST(SingleInstance, UnknownRequestsAreIgnored)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("instance.socket"));
    SingleInstance first(name);
    ASSERT_EQ(first.claim(), SingleInstance::Role::primary);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    QSignalSpy opened(&first, &SingleInstance::openRequested);
    QLocalSocket peer;
    peer.connectToServer(name);
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write("quit\nopen relative/path.ipa\nraise now\n" + QByteArray(10000, 'x') + "\nraise\n");
    ASSERT_TRUE(peer.waitForBytesWritten(1000));
    QTest::qWait(300);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(raised.count(), 0);  // the oversized line ends the conversation
}

TEST(SingleInstance, ALeftoverSocketIsTakenOver)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("instance.socket"));
    {
        SingleInstance gone(name);
        ASSERT_EQ(gone.claim(), SingleInstance::Role::primary);
    }
    // A plain file where the socket was (a crashed instance).
    QFile leftover(name);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    SingleInstance next(name);
    EXPECT_EQ(next.claim(), SingleInstance::Role::primary);
}

// Without a runtime folder the socket lies in a private folder of the user's
// own in the shared temporary folder, never at a name another user could
// take first; a place that is not private gives no name at all.
TEST(SingleInstance, TheSocketLiesOnlyInAFolderOfTheUsersOwn)
{
    QTemporaryDir temporary;
    const uid_t user = ::getuid();
    const QString folder = temporary.filePath(QStringLiteral("quorvane-app-%1").arg(user));
    auto mode = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 07777;
    };

    // No runtime folder: a new private folder (and the same one again).
    const QString name = SingleInstance::nameIn({}, temporary.path(), user);
    EXPECT_EQ(name, QDir(folder).filePath(QStringLiteral("instance.socket")));
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_EQ(SingleInstance::nameIn({}, temporary.path(), user), name);
    SingleInstance first(name);
    ASSERT_EQ(first.claim(), SingleInstance::Role::primary);

    // A runtime folder counts only when it is the user's and private.
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    EXPECT_EQ(SingleInstance::nameIn(runtime.path(), temporary.path(), user),
              QDir(runtime.path()).filePath(QStringLiteral("quorvane-app.socket")));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);
    EXPECT_EQ(SingleInstance::nameIn(runtime.path(), temporary.path(), user), name);
    EXPECT_EQ(SingleInstance::nameIn(temporary.filePath(QStringLiteral("missing")), temporary.path(), user), name);

    // What someone else made first at the folder's name is not used, nor
    // changed: open to others, a link to a private folder, a plain file,
    // another user's folder.
    QTemporaryDir other;
    const QString otherFolder = QDir(other.path()).filePath(QStringLiteral("quorvane-app-%1").arg(user));
    ASSERT_EQ(::mkdir(QFile::encodeName(otherFolder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(otherFolder).constData(), 0777), 0);
    EXPECT_EQ(SingleInstance::nameIn({}, other.path(), user), QString());
    EXPECT_EQ(mode(otherFolder), 0777u);
    ASSERT_TRUE(QDir(otherFolder).removeRecursively());
    ASSERT_TRUE(QFile::link(folder, otherFolder));
    EXPECT_EQ(SingleInstance::nameIn({}, other.path(), user), QString());
    ASSERT_TRUE(QFile::remove(otherFolder));
    QFile plain(otherFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(SingleInstance::nameIn({}, other.path(), user), QString());
    ASSERT_TRUE(QFile::remove(otherFolder));
    ASSERT_EQ(::mkdir(QFile::encodeName(otherFolder).constData(), 0700), 0);
    EXPECT_EQ(SingleInstance::nameIn({}, other.path(), user + 1), QString()) << "the folder is not that user's";
}

// A socket held by a process of another user is never handed a path, and
// what another user's process sends is never heard.
TEST(SingleInstance, ThePeerMustBeTheSameUser)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("instance.socket"));
    const uid_t user = ::getuid();

    // The listener expects another user: this process is a stranger to it.
    SingleInstance listener(name, nullptr, user + 1);
    ASSERT_EQ(listener.claim(), SingleInstance::Role::primary);
    QSignalSpy raised(&listener, &SingleInstance::raiseRequested);
    QSignalSpy opened(&listener, &SingleInstance::openRequested);
    QLocalSocket peer;
    peer.connectToServer(name);
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write("open /builds/App.ipa\nraise\n");
    peer.waitForBytesWritten(1000);
    QTest::qWait(300);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(raised.count(), 0);

    // A launch that expects another user finds a stranger listening: it
    // hands nothing over, does not take the socket and runs on its own.
    SingleInstance own(QDir(folder.path()).filePath(QStringLiteral("own.socket")));
    ASSERT_EQ(own.claim(), SingleInstance::Role::primary);
    QSignalSpy ownOpened(&own, &SingleInstance::openRequested);
    SingleInstance launch(QDir(folder.path()).filePath(QStringLiteral("own.socket")), nullptr, user + 1);
    EXPECT_EQ(launch.claim({"/builds/Secret.ipa"}), SingleInstance::Role::failed);
    QTest::qWait(300);
    EXPECT_EQ(ownOpened.count(), 0);
    // The same user is heard as before.
    SingleInstance again(QDir(folder.path()).filePath(QStringLiteral("own.socket")));
    EXPECT_EQ(again.claim({"/builds/App.ipa"}), SingleInstance::Role::secondary);
    EXPECT_TRUE(ownOpened.wait(2000));
}
