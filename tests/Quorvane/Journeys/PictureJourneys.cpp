// Every menu, picker, popover and dialog of the app opened in the real
// window, in the light and the dark scheme, and pictured (the pictures go
// to QUORVANE_JOURNEY_SCREENSHOTS, to be looked at).

#include "Journey.hpp"

namespace quorvane::journeys {
namespace {

class PictureJourney : public Journey, public ::testing::WithParamInterface<const char*> {
protected:
    QString scheme() const { return QLatin1String(GetParam()); }
    QString name(const char* what) const { return QLatin1String(what) + QLatin1Char('-') + scheme(); }

    // Opens what the click on opener opens, waits for shown, pictures it,
    // and closes it with Escape.
    void picture(const char* opener, const char* shown, const char* what, QQuickWindow* window = nullptr)
    {
        SCOPED_TRACE(what);
        click(QLatin1String(opener));
        QQuickItem* item = waitForShown(QLatin1String(shown));
        if (!item) {
            return;
        }
        // Its entrance has played.
        waitForSteady(item);
        screenshot(name(what), window);
        press(Qt::Key_Escape, Qt::NoModifier, window);
        EXPECT_TRUE(waitForGone(QLatin1String(shown))) << what << " stays open after Escape";
        // Its fade-out ends before the person acts again (a modal sheet
        // holds the window's shortcuts until it has closed).
        EXPECT_TRUE(waitForClosed(QLatin1String(shown))) << what << " never finishes closing";
    }
};

TEST_P(PictureJourney, EveryMenuPickerPopoverAndDialogOpen)
{
    Launch how;
    how.arguments << QStringLiteral("-uitest-appearance-") + scheme();
    launchWithSampleResults(how);
    ASSERT_FALSE(HasFatalFailure());
    picture("header-language-menu", "menuRow_fr", "language-menu");
    picture("header-design-theme-menu", "menuRow_zen", "theme-menu");
    picture("header-appearance-menu", "menuRow_dark", "appearance-menu");
    picture("headerAIModePill", "aiModePopoverView", "ai-mode-popover");
    picture("toolbarExport", "toolbarCopyJSON", "export-menu");
    picture("toolbarHelp", "helpDocumentationLink", "help-popover");
    picture("toolbarCriteria", "criteriaStatusPopoverView", "criteria-popover");
    picture("menuBarItem-Scan", "menuItem-rescan", "scan-menu");
    picture("results-inspector-toggle", "build-inspector-view", "build-inspector");
    picture("reviewRoomContextChip", "reviewContextLab", "review-context-lab");

    click(QStringLiteral("menuBarItem-Help"));
    picture("menuItem-about", "about-view", "about-sheet");

    // The settings window's pickers and its reset alert.
    press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
    ASSERT_TRUE(waitUntil([&] { return settingsWindow() != nullptr; }));
    QQuickWindow* settings = settingsWindow();
    settings->requestActivate();
    waitUntil([&] { return settings->isActive(); });
    picture("languagePicker", "pickerRow1", "settings-language-picker", settings);
    picture("designThemePicker", "pickerRow3", "settings-theme-picker", settings);
    picture("resetButton", "alertReject", "settings-reset-alert", settings);
    click(QStringLiteral("settingsTab1"));
    picture("modelPicker", "pickerRow3", "settings-model-picker", settings);
    settings->close();

    // The history's clear alert.
    mainWindow()->requestActivate();
    click(QStringLiteral("header-history-button"));
    picture("history-clear-button", "historyClearAlertReject", "history-clear-alert");
}

INSTANTIATE_TEST_SUITE_P(Schemes, PictureJourney, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<const char*>& value) { return std::string(value.param); });

}  // namespace
}  // namespace quorvane::journeys
