// The "System" appearance follows the desktop while the app runs: a stand-in
// for the desktop's settings portal on the journey's private session bus
// (portal_standin.py) says light at first, then announces dark, then light
// again, as a desktop does when its user switches; the window and the open
// first-run guide, its page marks included, follow each time.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class AppearanceJourney : public Journey {
protected:
    // Starts the stand-in portal with the desktop's first scheme (0 no
    // preference, 1 dark, 2 light); false when it cannot run here.
    bool startPortal(int scheme)
    {
        if (!JourneySession::current()->hasBus() || !QFile::exists(QStringLiteral("/usr/bin/python3"))) {
            return false;
        }
        portal_.setProcessChannelMode(QProcess::SeparateChannels);
        portal_.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(QUORVANE_JOURNEY_PORTAL), QString::number(scheme)});
        return readLine(QByteArrayLiteral("ready"));
    }

    // Announces a new scheme and waits until the portal has sent it.
    bool announce(int scheme)
    {
        portal_.write(QByteArray::number(scheme) + '\n');
        return readLine("changed " + QByteArray::number(scheme));
    }

    void TearDown() override
    {
        if (portal_.state() != QProcess::NotRunning) {
            portal_.closeWriteChannel();
            if (!portal_.waitForFinished(3000)) {
                portal_.kill();
                portal_.waitForFinished(3000);
            }
        }
        Journey::TearDown();
    }

    // The window's ground, seen at its right edge.
    bool windowLooksDark() const
    {
        const QImage picture = mainWindow()->grabWindow();
        return !picture.isNull() && qGray(picture.pixel(picture.width() - 4, picture.height() / 2)) < 90;
    }

private:
    bool readLine(const QByteArray& expected)
    {
        for (int i = 0; i < 100; ++i) {
            while (portal_.canReadLine()) {
                if (portal_.readLine().trimmed() == expected) {
                    return true;
                }
            }
            if (portal_.state() == QProcess::NotRunning) {
                return false;
            }
            portal_.waitForReadyRead(100);
        }
        return false;
    }

    QProcess portal_;
};

TEST_F(AppearanceJourney, TheSystemAppearanceFollowsTheDesktopsSwitchWhileTheAppRuns)
{
    if (!startPortal(2)) {
        GTEST_SKIP() << "needs Debian's python3 with python3-dbus and python3-gi, and a private D-Bus session";
    }
    Launch how;
    how.preferences = {{QStringLiteral("colorSchemePreference"), QStringLiteral("auto")}};
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return !windowLooksDark(); })) << "the desktop says light";
    screenshot(QStringLiteral("desktop-light"));

    ASSERT_TRUE(announce(1));
    EXPECT_TRUE(waitUntil([&] { return windowLooksDark(); }, 10s)) << "the window did not follow the desktop to dark";
    screenshot(QStringLiteral("desktop-dark"));

    // The guide, open while the desktop switches back to light: its page
    // marks that are not current take the light scheme's ink (black), as
    // they had the dark one's (white) before.
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-welcomeGuide"));
    ASSERT_NE(waitForShown(QStringLiteral("onboarding-sheet")), nullptr);
    QQuickItem* inactive = waitForShown(QStringLiteral("pageCapsule1"));
    ASSERT_NE(inactive, nullptr);
    const auto markLightness = [&] { return inactive->property("color").value<QColor>().lightness(); };
    EXPECT_TRUE(waitUntil([&] { return markLightness() > 200; })) << "in the dark scheme the marks are white ink";
    screenshot(QStringLiteral("guide-dark"));

    ASSERT_TRUE(announce(2));
    EXPECT_TRUE(waitUntil([&] { return markLightness() < 60; }, 10s))
        << "the guide's page marks kept the dark scheme's ink: lightness " << markLightness();
    screenshot(QStringLiteral("guide-light"));
}

}  // namespace
}  // namespace quorvane::journeys
