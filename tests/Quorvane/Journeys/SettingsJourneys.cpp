// The settings window: opened from the menu and its shortcut, every picker
// of the General and AI tabs, the language restart alert and the reset.

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class SettingsJourney : public Journey {
protected:
    // Opens the settings window with its shortcut and waits for it.
    QQuickWindow* openSettings()
    {
        press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
        QQuickWindow* window = nullptr;
        waitUntil([&] { return (window = settingsWindow()) != nullptr; });
        if (!window) {
            ADD_FAILURE() << "Ctrl+, opened no settings window";
            return nullptr;
        }
        window->requestActivate();
        waitUntil([&] { return window->isActive(); });
        waitForShown(QStringLiteral("settingsTab0"));
        return window;
    }

    // Opens the picker named picker and chooses its row.
    void choose(const QString& picker, int row)
    {
        click(picker);
        click(QStringLiteral("pickerRow%1").arg(row));
        EXPECT_TRUE(waitForGone(QStringLiteral("pickerRow%1").arg(row))) << picker.toStdString() << " stays open";
    }
};

TEST_F(SettingsJourney, TheFileMenusSettingsItemOpensTheSettingsWindow)
{
    launch();
    click(QStringLiteral("menuBarItem-File"));
    click(QStringLiteral("menuItem-settings"));
    EXPECT_TRUE(waitUntil([&] { return settingsWindow() != nullptr; })) << "File → Settings… opened nothing";
    EXPECT_NE(waitForShown(QStringLiteral("generalTab")), nullptr);
}

TEST_F(SettingsJourney, TheAppearanceAndThemePickersStoreEachChoice)
{
    launch();
    ASSERT_NE(openSettings(), nullptr);
    // Appearance: System, Light, Dark.
    const char* schemes[] = {"auto", "light", "dark"};
    for (int row : {2, 1, 0}) {
        SCOPED_TRACE(schemes[row]);
        choose(QStringLiteral("appearancePicker"), row);
        waitForStoredPreference(QStringLiteral("colorSchemePreference"), QLatin1String(schemes[row]));
    }
    // Theme: Classic, Obsidian, Worn, Zen Garden.
    const char* themes[] = {"classic", "appleBlack", "tlou", "zen"};
    for (int row : {3, 1, 2, 0}) {
        SCOPED_TRACE(themes[row]);
        choose(QStringLiteral("designThemePicker"), row);
        waitForStoredPreference(QStringLiteral("designTheme"), QLatin1String(themes[row]));
    }
    click(QStringLiteral("designThemePicker"));
    screenshot(QStringLiteral("theme-picker-open"), settingsWindow());
    press(Qt::Key_Escape);
}

TEST_F(SettingsJourney, TheLanguagePickerStoresFrenchAndAsksForARestart)
{
    launch();
    ASSERT_NE(openSettings(), nullptr);
    click(QStringLiteral("languagePicker"));
    screenshot(QStringLiteral("language-picker-open"), settingsWindow());
    click(QStringLiteral("pickerRow1"));
    waitForStoredPreference(QStringLiteral("appLanguage"), QStringLiteral("fr"));
    // "Restart Required", in French now: its buttons are inside its panel.
    QQuickItem* later = waitForShown(QStringLiteral("alertReject"));
    ASSERT_NE(later, nullptr);
    screenshot(QStringLiteral("restart-alert"), settingsWindow());
    click(later);
    EXPECT_TRUE(waitForGone(QStringLiteral("alertReject")));
    EXPECT_EQ(storedPreference(QStringLiteral("appLanguage")).toString(), QStringLiteral("fr"));
}

TEST_F(SettingsJourney, TheModelPickerReachesTheOpenAIModels)
{
    launch();
    ASSERT_NE(openSettings(), nullptr);
    click(QStringLiteral("settingsTab1"));
    click(QStringLiteral("modelPicker"));
    screenshot(QStringLiteral("model-picker-open"), settingsWindow());
    click(QStringLiteral("pickerRow3"));
    waitForStoredPreference(QStringLiteral("aiModel"), QStringLiteral("gpt-5"));
    EXPECT_TRUE(waitForText(QStringLiteral("OpenAI")));
    choose(QStringLiteral("modelPicker"), 2);
    waitForStoredPreference(QStringLiteral("aiModel"), QStringLiteral("gpt-5-mini"));
    choose(QStringLiteral("modelPicker"), 0);
    waitForStoredPreference(QStringLiteral("aiModel"), QStringLiteral("claude-haiku-4-5"));
}

TEST_F(SettingsJourney, ResetAllSettingsKeepsThemOnLaterAndResetsThemOnReset)
{
    Launch how;
    how.preferences = {{QStringLiteral("designTheme"), QStringLiteral("zen")},
                       {QStringLiteral("colorSchemePreference"), QStringLiteral("dark")}};
    launch(how);
    ASSERT_NE(openSettings(), nullptr);
    click(QStringLiteral("resetButton"));
    EXPECT_TRUE(waitForText(QStringLiteral("Reset All Settings?")));
    screenshot(QStringLiteral("reset-alert"), settingsWindow());
    click(QStringLiteral("alertReject"));
    EXPECT_TRUE(waitForGone(QStringLiteral("alertReject")));
    waitForWrites();
    EXPECT_EQ(storedPreference(QStringLiteral("designTheme")).toString(), QStringLiteral("zen"));

    click(QStringLiteral("resetButton"));
    click(QStringLiteral("alertAccept"));
    EXPECT_TRUE(waitUntil([&] { return storedPreference(QStringLiteral("designTheme")).toString() != QLatin1String("zen"); }))
        << "Reset left the theme";
    EXPECT_NE(storedPreference(QStringLiteral("colorSchemePreference")).toString(), QStringLiteral("dark"));
}

TEST_F(SettingsJourney, CheckForUpdatesInTheSearchResultsShowsItsOutcomeThere)
{
    launch();
    ASSERT_NE(openSettings(), nullptr);
    click(QStringLiteral("settingsSearchField"));
    type(QStringLiteral("update"));
    click(QStringLiteral("resultCheckUpdates"));
    QQuickItem* status = waitForShown(QStringLiteral("resultUpdateStatus"), 15s);
    EXPECT_NE(status, nullptr) << "the check's outcome shows nowhere in the results";
    screenshot(QStringLiteral("search-update-status"), settingsWindow());
}

TEST_F(SettingsJourney, AKeySavedOrRemovedTurnsTheWindowsAIModeOnOrOffAtOnce)
{
    if (!JourneySession::current()->startKeyring()) {
        // Where a keyring is promised (scripts/with-keyring), its absence is a fault.
        ASSERT_EQ(qgetenv("QUORVANE_REQUIRE_SECRET_SERVICE"), QByteArray()) << "no Secret Service could be started";
        GTEST_SKIP() << "no Secret Service can be started here";
    }
    Launch how;
    how.preferences = {{QStringLiteral("aiExplainerEnabled"), true}};
    launch(how);
    EXPECT_TRUE(waitForText(QStringLiteral("100% Offline")));
    ASSERT_NE(openSettings(), nullptr);
    click(QStringLiteral("settingsTab1"));
    click(QStringLiteral("keyField"));
    type(QStringLiteral("sk-ant-journey-0123456789abcdef"));
    click(QStringLiteral("saveKeyButton"));
    EXPECT_NE(waitForShown(QStringLiteral("removeKeyButton")), nullptr) << "the key was not saved";
    EXPECT_TRUE(waitUntil([&] { return shownTexts(mainWindow()).contains(QStringLiteral("AI Enhanced")); }))
        << "the main window's AI mode did not follow the saved key";
    click(QStringLiteral("removeKeyButton"));
    EXPECT_TRUE(waitUntil([&] {
        const QStringList texts = shownTexts(mainWindow());
        return texts.contains(QStringLiteral("100% Offline")) && !texts.contains(QStringLiteral("AI Enhanced"));
    })) << "the main window's AI mode did not follow the removed key";
}

}  // namespace
}  // namespace quorvane::journeys
