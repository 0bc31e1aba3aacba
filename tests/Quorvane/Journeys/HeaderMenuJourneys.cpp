// The header's language, theme and appearance menus, used with the mouse
// and with the keyboard.

#include "Journey.hpp"

namespace quorvane::journeys {
namespace {

// Checks the header's menus from the choice of a row to its effect. Each test launches the app,
// opens a menu, chooses a row, then waits first for the preference to be stored and afterwards, in
// most cases, for what the window shows. Rows are named menuRow_ plus the stored value, so one
// string such as "dark" serves both the click and the check. The fixture adds nothing to Journey
// but a name for the group.
class HeaderMenuJourney : public Journey {};

TEST_F(HeaderMenuJourney, FrancaisFromTheLanguageMenuIsStoredAndTheWindowSpeaksFrench)
{
    launch();
    click(QStringLiteral("header-language-menu"));
    screenshot(QStringLiteral("language-menu-open"));
    click(QStringLiteral("menuRow_fr"));
    waitForStoredPreference(QStringLiteral("appLanguage"), QStringLiteral("fr"));
    EXPECT_TRUE(waitForText(QStringLiteral("Analyseur de préparation à la publication")));
    EXPECT_TRUE(waitForText(QStringLiteral("Historique des analyses")));
    // The English row stands for the whole menu: it was not the row clicked, so it goes only when
    // the menu closes.
    EXPECT_TRUE(waitForGone(QStringLiteral("menuRow_en"))) << "the menu stays open after the choice";
    screenshot(QStringLiteral("french"));
}

TEST_F(HeaderMenuJourney, EachThemeFromTheThemeMenuIsStoredAndShown)
{
    launch();
    // value names the row and the stored preference, title the text on screen: "tlou" clicks
    // menuRow_tlou, is stored as "tlou" and shows "Worn".
    const struct {
        const char* value;
        const char* title;
    } themes[] = {{"appleBlack", "Obsidian"}, {"tlou", "Worn"}, {"zen", "Zen Garden"}, {"classic", "Classic"}};
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.value);
        click(QStringLiteral("header-design-theme-menu"));
        click(QStringLiteral("menuRow_") + QLatin1String(theme.value));
        waitForStoredPreference(QStringLiteral("designTheme"), QLatin1String(theme.value));
        QQuickItem* face = waitForShown(QStringLiteral("header-design-theme-menu"));
        // Ends the whole test, not just this theme's round.
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(waitUntil([&] { return shownTexts().contains(QLatin1String(theme.title)); }))
            << "the theme menu's face does not name " << theme.title;
        screenshot(QStringLiteral("theme-") + QLatin1String(theme.value));
    }
}

TEST_F(HeaderMenuJourney, EachAppearanceFromTheAppearanceMenuIsStoredAndApplied)
{
    launch();
    // Ends on "auto", so the dark chosen after the loop is a fresh choice.
    for (const char* value : {"dark", "light", "auto"}) {
        SCOPED_TRACE(value);
        click(QStringLiteral("header-appearance-menu"));
        screenshot(QStringLiteral("appearance-menu-") + QLatin1String(value));
        click(QStringLiteral("menuRow_") + QLatin1String(value));
        waitForStoredPreference(QStringLiteral("colorSchemePreference"), QLatin1String(value));
    }
    // Dark, seen: the window's background turns dark.
    click(QStringLiteral("header-appearance-menu"));
    click(QStringLiteral("menuRow_dark"));
    // The colours' change has played out.
    const auto edge = [&] {
        // Four pixels in from the right edge, at half height: in a 1000 by 800 picture, the pixel
        // at 996, 400.
        const QImage picture = mainWindow()->grabWindow();
        return qGray(picture.pixel(picture.width() - 4, picture.height() / 2));
    };
    // Grabs a new picture at each try, since an early one may still show the old colours; grey
    // runs from 0 (black) to 255.
    EXPECT_TRUE(waitUntil([&] { return edge() < 90; })) << "the window does not look dark (" << edge() << ")";
}

TEST_F(HeaderMenuJourney, TheLanguageMenuWorksFromTheKeyboardAlone)
{
    launch();
    QQuickItem* face = tabTo(QStringLiteral("header-language-menu"));
    ASSERT_NE(face, nullptr);
    press(Qt::Key_Space);
    // The row must be on show before the arrow keys are sent; it is never clicked, so the choice
    // rests on the keys and the row order.
    QQuickItem* spanish = waitForShown(QStringLiteral("menuRow_es"));
    ASSERT_NE(spanish, nullptr);
    // The menu opens at the current row (English); down twice to Español.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    waitForStoredPreference(QStringLiteral("appLanguage"), QStringLiteral("es"));
    EXPECT_TRUE(waitForText(QStringLiteral("Analizador de preparación para la publicación")));
}

}  // namespace
}  // namespace quorvane::journeys
