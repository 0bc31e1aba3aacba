// A locked keyring: the session's throw-away GNOME Keyring, locked over the
// Secret Service's own D-Bus interface as a screen lock or a timeout locks
// it. Its unlock prompt never comes on screen here (as on a desktop where
// it opens behind everything), so the keyring never answers: the window
// must stay alive, show the wait and the failure, and still end on SIGTERM.

#include <csignal>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "Quorvane/App/TerminationSignals.hpp"

namespace quorvane::journeys {
namespace {

// Ends the journey program when the GUI thread stops answering (a window
// frozen in a call that never returns): nothing else would end it before
// the test's time limit, and the journey's failure would not say why.
class FreezeWatch {
public:
    explicit FreezeWatch(std::chrono::seconds limit)
    {
        beat_.setInterval(100);
        QObject::connect(&beat_, &QTimer::timeout, [this] { last_ = now(); });
        beat_.start();
        last_ = now();
        watcher_ = std::jthread([this, limit](std::stop_token stop) {
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                if (now() - last_.load() > std::chrono::duration_cast<std::chrono::milliseconds>(limit).count()) {
                    std::fprintf(stderr, "journey: the window stopped answering for %lld s (frozen GUI thread)\n",
                                 static_cast<long long>(limit.count()));
                    std::fflush(stderr);
                    std::_Exit(1);
                }
            }
        });
    }

private:
    static long long now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    QTimer beat_;
    std::atomic<long long> last_{0};
    std::jthread watcher_;
};

class KeyringJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        if (!JourneySession::current()->startKeyring()) {
            // Where a keyring is promised (scripts/with-keyring), its absence is a fault.
            ASSERT_EQ(qgetenv("QUORVANE_REQUIRE_SECRET_SERVICE"), QByteArray()) << "no Secret Service could be started";
            GTEST_SKIP() << "no Secret Service can be started here";
        }
    }

    // Locks the keyring's default collection; false when it is not locked
    // afterwards.
    static bool lockKeyring()
    {
        const QString secrets = QStringLiteral("org.freedesktop.secrets");
        QDBusInterface service(secrets, QStringLiteral("/org/freedesktop/secrets"),
                               QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
        const QDBusReply<QDBusObjectPath> collection = service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
        if (!collection.isValid() || collection.value().path() == QLatin1String("/")) {
            return false;
        }
        service.call(QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{collection.value()}));
        QDBusInterface locked(secrets, collection.value().path(), QStringLiteral("org.freedesktop.Secret.Collection"),
                              QDBusConnection::sessionBus());
        return locked.property("Locked").toBool();
    }

    // Opens the settings window's AI tab with its shortcut and a click.
    void openAITab()
    {
        press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
        QQuickWindow* window = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (window = settingsWindow()) != nullptr; })) << "Ctrl+, opened no settings window";
        window->requestActivate();
        waitUntil([&] { return window->isActive(); });
        ASSERT_NE(waitForShown(QStringLiteral("settingsTab1")), nullptr);
        click(QStringLiteral("settingsTab1"));
        ASSERT_NE(waitForShown(QStringLiteral("keyField")), nullptr);
    }
};

TEST_F(KeyringJourney, SavingAKeyInALockedKeyringWaitsWithoutFreezingAndSIGTERMStillEndsTheApp)
{
    const FreezeWatch watch(std::chrono::seconds(20));
    Launch how;
    how.preferences = {{QStringLiteral("aiExplainerEnabled"), true}};
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForText(QStringLiteral("100% Offline")));
    ASSERT_TRUE(lockKeyring()) << "the keyring could not be locked";

    openAITab();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("keyField"));
    type(QStringLiteral("sk-ant-journey-0123456789abcdef"));
    click(QStringLiteral("saveKeyButton"));

    // The window waits for the keyring and says so; it still answers.
    ASSERT_NE(waitForShown(QStringLiteral("keyringWaitingText"), 5s), nullptr) << "the tab does not show the wait";
    screenshot(QStringLiteral("waiting"), settingsWindow());
    EXPECT_EQ(shownItem(QStringLiteral("savedLabel")), nullptr) << "\"Saved\" shows before the keyring answered";
    click(QStringLiteral("showKeyButton"));
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* field = shownItem(QStringLiteral("keyField"));
        return field && !field->property("secret").toBool();
    })) << "the eye button does not answer while the keyring is asked";

    // Nobody can answer the prompt here: the person stops waiting.
    click(QStringLiteral("stopWaitingForKeyringButton"));
    EXPECT_TRUE(waitForText(QStringLiteral("The keyring did not answer. If it is locked, unlock it and try again.")))
        << "the failure is not shown";
    EXPECT_TRUE(waitForGone(QStringLiteral("keyringWaitingText"))) << "the wait stays after it was stopped";
    EXPECT_EQ(shownItem(QStringLiteral("savedLabel")), nullptr) << "a key that was not saved shows as \"Saved\"";
    EXPECT_EQ(shownItem(QStringLiteral("removeKeyButton")), nullptr);
    EXPECT_TRUE(shownTexts(mainWindow()).contains(QStringLiteral("100% Offline")));
    screenshot(QStringLiteral("failed"), settingsWindow());

    // Saved again, and while that waits, the session ends (SIGTERM): the
    // window reads the signal and the app ends without waiting for the
    // keyring.
    click(QStringLiteral("saveKeyButton"));
    ASSERT_NE(waitForShown(QStringLiteral("keyringWaitingText"), 5s), nullptr)
        << "the second save shows no wait; the tab shows: "
        << shownTexts(settingsWindow()).join(QStringLiteral(" | ")).toStdString();
    app::TerminationSignals termination;
    int received = 0;
    QObject::connect(&termination, &app::TerminationSignals::terminationRequested, [&](int signal) { received = signal; });
    ::kill(::getpid(), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return received == SIGTERM; }, 5s)) << "the window never read SIGTERM";
    QElapsedTimer ending;
    ending.start();
    quit();
    EXPECT_LT(ending.elapsed(), 10000) << "ending the app waited for the keyring";
}

// The same from the header's AI-mode popover.
TEST_F(KeyringJourney, SavingAKeyFromTheAIModePopoverInALockedKeyringWaitsAndFails)
{
    const FreezeWatch watch(std::chrono::seconds(20));
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(lockKeyring()) << "the keyring could not be locked";

    click(QStringLiteral("headerAIModePill"));
    ASSERT_NE(waitForShown(QStringLiteral("aiKeyField")), nullptr) << "the popover offers no key entry";
    click(QStringLiteral("aiKeyField"));
    type(QStringLiteral("sk-ant-journey-0123456789abcdef"));
    click(QStringLiteral("aiSaveKey"));
    ASSERT_NE(waitForShown(QStringLiteral("aiKeyringWaiting"), 5s), nullptr) << "the popover does not show the wait";
    screenshot(QStringLiteral("popover-waiting"));
    click(QStringLiteral("aiStopWaitingForKeyring"));
    EXPECT_TRUE(waitForText(QStringLiteral("The keyring did not answer. If it is locked, unlock it and try again.")))
        << "the failure is not shown";
    EXPECT_TRUE(waitForGone(QStringLiteral("aiKeyringWaiting")));
    EXPECT_NE(shownItem(QStringLiteral("aiKeyField")), nullptr) << "the entry went although nothing was saved";
    EXPECT_TRUE(shownTexts(mainWindow()).contains(QStringLiteral("100% Offline")));
    screenshot(QStringLiteral("popover-failed"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("aiKeyField")));
}

}  // namespace
}  // namespace quorvane::journeys
