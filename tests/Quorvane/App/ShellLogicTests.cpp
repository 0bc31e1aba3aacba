// The application shell's rules that need no window: launch arguments,
// window sizes, the detail column's layout rules, the update notice's
// version order, the menu table, the preference reset and the sidebar's
// history rows.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QSet>

#include "Quorvane/App/DetailLayout.hpp"
#include "Quorvane/App/HistoryRows.hpp"
#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/Foundation/MenuCommands.hpp"
#include "Quorvane/Foundation/UpdateNotice.hpp"
#include "Quorvane/App/WindowSizing.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "tests/support/SampleRecords.hpp"

using namespace quorvane;
using namespace quorvane::app;

namespace {
// Puts a program path in front, as a real launch does, so each test lists just what follows it.
// The files() tests below rely on that first entry being left out of the result.
LaunchArguments launched(QStringList arguments)
{
    arguments.prepend(QStringLiteral("/usr/bin/quorvane-app"));
    return LaunchArguments(arguments);
}
}  // namespace

// number() gives a value when "-uitesting" stands anywhere in the list and the text right after
// the option's first occurrence is wholly a finite number above zero. Anything else gives nullopt,
// so the caller keeps its default instead of receiving zero or half-read text such as "12px".
TEST(LaunchArguments, NumbersNeedTheSwitchAndAWholePositiveValue)
{
    const QString width = QStringLiteral("-uitest-window-width");
    struct Case {
        QStringList arguments;
        // Nullopt covers a missing switch, a missing value and a bad value alike; number() doesn't
        // tell them apart.
        std::optional<double> expected;
    };
    // The two rows with a repeated option show that a bad first value isn't skipped: "abc" then
    // "900" gives nullopt, while "640" then "900" gives 640.
    const std::vector<Case> cases = {
        {{"-uitest-window-width", "1200"}, std::nullopt},  // no "-uitesting"
        {{"-uitesting", "-uitest-window-width", "1200"}, 1200},
        {{"-uitest-window-width", "1200", "-uitesting"}, 1200},
        {{"-uitesting", "-uitest-window-width", "1200.5"}, 1200.5},
        {{"-uitesting", "-uitest-window-width", "0"}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", "-5"}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", "abc"}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", " 1200"}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", "1200 "}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", "12px"}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", ""}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", "inf"}, std::nullopt},
        {{"-uitesting", "-uitest-window-width"}, std::nullopt},  // the last argument
        // Only the first occurrence counts.
        {{"-uitesting", "-uitest-window-width", "abc", "-uitest-window-width", "900"}, std::nullopt},
        {{"-uitesting", "-uitest-window-width", "640", "-uitest-window-width", "900"}, 640},
    };
    for (const Case& c : cases) {
        // The joined arguments name the failing row, and EXPECT lets the remaining rows run.
        EXPECT_EQ(launched(c.arguments).number(width), c.expected) << c.arguments.join(' ').toStdString();
    }
}

// A flag is on when it ends the list or when another option follows it; otherwise the next word
// decides. Yes, true and 1 turn it on in the letter cases tried, and a word it doesn't know, such
// as "maybe", turns it off.
TEST(LaunchArguments, FlagsFollowTheirNextArgument)
{
    const QString openAbout = QStringLiteral("-uitest-open-about");
    struct Case {
        QStringList arguments;
        bool expected;
    };
    // The last row fixes which occurrence counts: "no" after the first one wins over the bare
    // repeat at the end, which alone would mean true.
    const std::vector<Case> cases = {
        {{"-uitesting", "-uitest-open-about"}, true},
        {{"-uitesting", "-uitest-open-about", "-uitest-appearance-dark"}, true},
        {{"-uitesting", "-uitest-open-about", "YES"}, true},
        {{"-uitesting", "-uitest-open-about", "True"}, true},
        {{"-uitesting", "-uitest-open-about", "1"}, true},
        {{"-uitesting", "-uitest-open-about", "0"}, false},
        {{"-uitesting", "-uitest-open-about", "false"}, false},
        {{"-uitesting", "-uitest-open-about", "no"}, false},
        {{"-uitesting", "-uitest-open-about", "maybe"}, false},
        {{"-uitest-open-about", "yes"}, false},  // no "-uitesting"
        {{"-uitesting"}, false},
        {{"-uitesting", "-uitest-open-about", "no", "-uitest-open-about"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(launched(c.arguments).flag(openAbout), c.expected) << c.arguments.join(' ').toStdString();
    }

    // The forced overlay counts by plain presence.
    EXPECT_TRUE(launched({"-uitest-force-about-overlay"}).showsAboutOverlay());
    // The second way to the overlay is an ordinary flag, so unlike the forced one it needs
    // "-uitesting", as the next check shows.
    EXPECT_TRUE(launched({"-uitesting", "-uitest-open-about"}).showsAboutOverlay());
    EXPECT_FALSE(launched({"-uitest-open-about"}).showsAboutOverlay());
    EXPECT_FALSE(launched({}).showsAboutOverlay());

    // The tray item: always for a person's launch; in automated runs only
    // when the run asks for it.
    EXPECT_TRUE(launched({}).setsUpTrayItem());
    // Without "-uitesting" the flag and its "no" are ignored, so the launch counts as a person's
    // and gets its tray item.
    EXPECT_TRUE(launched({"-uitest-tray-item", "no"}).setsUpTrayItem());
    EXPECT_FALSE(launched({"-uitesting"}).setsUpTrayItem());
    EXPECT_TRUE(launched({"-uitesting", "-uitest-tray-item"}).setsUpTrayItem());
    EXPECT_FALSE(launched({"-uitesting", "-uitest-tray-item", "no"}).setsUpTrayItem());
}

TEST(LaunchArguments, AppearanceAndSampleProfile)
{
    using design::ColorScheme;
    EXPECT_EQ(launched({"-uitesting", "-uitest-appearance-dark"}).appearance(), ColorScheme::dark);
    EXPECT_EQ(launched({"-uitesting", "-uitest-appearance-light"}).appearance(), ColorScheme::light);
    // With both arguments present the answer is dark.
    EXPECT_EQ(launched({"-uitesting", "-uitest-appearance-light", "-uitest-appearance-dark"}).appearance(),
              ColorScheme::dark);
    // Nullopt means that no appearance was asked for, which differs from asking for light.
    EXPECT_EQ(launched({"-uitest-appearance-dark"}).appearance(), std::nullopt);
    EXPECT_EQ(launched({"-uitesting"}).appearance(), std::nullopt);

    EXPECT_EQ(launched({"-uitesting", "-uitest-ipa-profile", "full-bad"}).sampleProfile(), SampleProfile::bad);
    EXPECT_EQ(launched({"-uitesting", "-uitest-ipa-profile", "full-good"}).sampleProfile(), SampleProfile::good);
    // The profile name is matched by exact letter case, unlike the yes and true of a flag.
    EXPECT_EQ(launched({"-uitesting", "-uitest-ipa-profile", "Full-Good"}).sampleProfile(), std::nullopt);
    // As with numbers, the first occurrence settles it: the unknown "other" gives nullopt and the
    // valid name after it isn't tried.
    EXPECT_EQ(launched({"-uitesting", "-uitest-ipa-profile", "other", "-uitest-ipa-profile", "full-good"})
                  .sampleProfile(),
              std::nullopt);
    EXPECT_EQ(launched({"-uitesting", "-uitest-ipa-profile"}).sampleProfile(), std::nullopt);
    EXPECT_EQ(launched({"-uitest-ipa-profile", "full-bad"}).sampleProfile(), std::nullopt);
}

TEST(LaunchArguments, FilesToOpenAreTheArgumentsThatAreNoOptionOrValue)
{
    // Relative paths come back absolute against the current directory, so the expected path is
    // built at run time and the test passes wherever it is started.
    const QString here = QDir::currentPath();
    EXPECT_EQ(launched({"/builds/App.ipa", "relative/Other.zip"}).files(),
              (QStringList{"/builds/App.ipa", here + "/relative/Other.zip"}));
    // The words 900, full-bad, yes and /tmp/x.png each belong to the option before them, so one
    // path remains. A new option that takes a value must be known to files() too, or its value
    // would be opened as a file.
    EXPECT_EQ(launched({"-uitesting", "-uitest-window-width", "900", "-uitest-ipa-profile", "full-bad",
                        "-uitest-open-about", "yes", "--smoke-screenshot", "/tmp/x.png", "/builds/App.ipa"})
                  .files(),
              QStringList{"/builds/App.ipa"});
    // A flag followed by a file keeps the file.
    EXPECT_EQ(launched({"-uitesting", "-uitest-open-about", "/builds/App.ipa"}).files(), QStringList{"/builds/App.ipa"});
    EXPECT_TRUE(launched({"-uitesting", "-uitest-appearance-dark"}).files().isEmpty());
}

TEST(WindowSizing, DefaultsOverridesAndSmallScreens)
{
    // These sizes are used again below as input to placeOnScreen, so a changed default shifts
    // those expectations as well.
    const MainWindowSizes plain = mainWindowSizes(launched({}));
    EXPECT_EQ(plain.defaultSize, QSizeF(800, 900));
    EXPECT_EQ(plain.minimumContentSize, QSizeF(700, 900));

    // Ignored without "-uitesting".
    EXPECT_EQ(mainWindowSizes(launched({"-uitest-window-width", "1200"})).defaultSize, QSizeF(800, 900));

    // An override replaces the width in both the default and the minimum size, here 800 and 700 by
    // 1200. The height "0" isn't positive, so number() yields nothing and 900 stays.
    const MainWindowSizes wide =
        mainWindowSizes(launched({"-uitesting", "-uitest-window-width", "1200", "-uitest-window-height", "0"}));
    EXPECT_EQ(wide.defaultSize, QSizeF(1200, 900));
    EXPECT_EQ(wide.minimumContentSize, QSizeF(1200, 900));

    // A large screen takes the sizes as they are.
    const WindowPlacement roomy = placeOnScreen(plain, QSize(1920, 1080));
    EXPECT_EQ(roomy.initialSize, QSize(800, 900));
    EXPECT_EQ(roomy.minimumSize, QSize(700, 900));
    // A screen lower than the minimum: the window stays within it (its
    // content scrolls).
    const WindowPlacement low = placeOnScreen(plain, QSize(1366, 700));
    // The height of 900 is cut to the screen's 700 in both sizes, since a minimum left at 900
    // would force the window past the screen. The widths are below 1366 and stay.
    EXPECT_EQ(low.initialSize, QSize(800, 700));
    EXPECT_EQ(low.minimumSize, QSize(700, 700));
    // Unknown screen.
    EXPECT_EQ(placeOnScreen(plain, QSize()).initialSize, QSize(800, 900));
    // A default smaller than the minimum grows to it.
    const WindowPlacement narrow = placeOnScreen({QSizeF(500, 400), QSizeF(700, 900)}, QSize(1920, 1080));
    // Each dimension is raised by itself, 500 to 700 and 400 to 900, and the result still fits the
    // screen.
    EXPECT_EQ(narrow.initialSize, QSize(700, 900));
}

// A window manager's frame (title bar and borders) comes around the
// window: the window shrinks and moves so that the whole frame lies within
// the screen's available area.
TEST(WindowSizing, TheFrameIsFittedWithinTheAvailableArea)
{
    const QRect screen(0, 0, 1024, 700);
    const struct {
        const char* what;
        // The window's own area, without the frame around it.
        QRect client;
        // Frame thickness in the order of QMargins: left, top, right, bottom.
        QMargins frame;
        QRect available;
        // The expected client area, again without the frame. With title bar and borders the height
        // becomes 700 - 28 - 2 = 670 and the top moves to 28. In the row that is moved in, the
        // frame is 802 wide and fits, so the size stays and the left edge becomes 1024 - 1 - 800 =
        // 223. The row wider than the screen gets 1024 - 1 - 1 = 1022.
        QRect fitted;
    } cases[] = {
        {"no frame, fits", {0, 0, 800, 700}, {}, screen, {0, 0, 800, 700}},
        {"a title bar pushes the foot 20 past", {0, 20, 800, 700}, {0, 20, 0, 0}, screen, {0, 20, 800, 680}},
        {"title bar and borders", {112, 30, 800, 700}, {2, 28, 2, 2}, screen, {112, 28, 800, 670}},
        {"a top panel takes room", {0, 40, 800, 700}, {0, 20, 0, 0}, {0, 20, 1024, 680}, {0, 40, 800, 660}},
        {"too far right and down: moved in", {600, 300, 800, 300}, {1, 20, 1, 1}, screen, {223, 300, 800, 300}},
        {"wider than the screen", {0, 20, 1600, 600}, {1, 20, 1, 1}, screen, {1, 20, 1022, 600}},
        {"fits already, left alone", {100, 100, 800, 500}, {1, 20, 1, 1}, screen, {100, 100, 800, 500}},
        {"unknown screen", {0, 20, 800, 900}, {0, 20, 0, 0}, QRect(), {0, 20, 800, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect fitted = fitFrameWithin(c.client, c.frame, c.available);
        EXPECT_EQ(fitted, c.fitted);
        // An unknown screen is an empty rectangle, which can contain nothing; its row expects the
        // client area back unchanged.
        if (!c.available.isEmpty()) {
            // Adding the margins back gives the outer frame, and that is what must lie inside, not
            // just the client area.
            EXPECT_TRUE(c.available.contains(fitted.marginsAdded(c.frame)));
        }
    }
}

TEST(DetailLayout, SidePaddingAtAndBeyondItsBounds)
{
    const std::vector<std::pair<double, double>> cases = {
        {0, 20},     {200, 20},     {333, 20},  {1000, 60},
        {1466, 87.96}, {1466.67, 88}, {2000, 88}, {10000, 88},
    };
    for (const auto& [width, padding] : cases) {
        // Values such as 87.96 have no exact binary form, so the comparison allows a small
        // difference.
        EXPECT_NEAR(sidePadding(width), padding, 0.01) << width;
    }
}

// Three functions read the same state separately and have to agree on it, so each row checks all
// three together.
TEST(DetailLayout, ColumnWorkBlockAndErrorPlacement)
{
    struct Case {
        // Four flags, told apart by position in the rows, so reordering the members of DetailState
        // would silently change what the rows test.
        DetailState state;
        DetailColumn column;
        WorkBlock block;
        bool floats;
    };
    // The second flag outranks the others: with it set the column is the scan and the block is
    // scanning, even when the first or third is set too. The first flag alone gives the results
    // column, which has no work block. The third turns idle into empty, and the fourth leaves the
    // idle block as it is but makes the error float.
    const std::vector<Case> cases = {
        {{true, false, false, false}, DetailColumn::results, WorkBlock::none, true},
        {{true, true, false, false}, DetailColumn::scan, WorkBlock::scanning, true},
        {{false, true, true, false}, DetailColumn::scan, WorkBlock::scanning, true},
        {{false, false, false, false}, DetailColumn::scan, WorkBlock::idle, false},
        {{false, false, true, false}, DetailColumn::scan, WorkBlock::empty, false},
        {{false, false, false, true}, DetailColumn::scan, WorkBlock::idle, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detailColumn(c.state), c.column);
        EXPECT_EQ(workBlock(c.state), c.block);
        EXPECT_EQ(errorFloats(c.state), c.floats);
    }
    EXPECT_EQ(overlayErrorTopPadding(true), 56);
    EXPECT_EQ(overlayErrorTopPadding(false), 16);
}

// Versions are compared part by part between the dots, by number and not as text, so 1.9 comes
// before 1.10. When one is the beginning of the other, the shorter comes first, which makes "2"
// older than "2.0".
TEST(UpdateNotice, VersionOrder)
{
    struct Case {
        const char* own;
        const char* minimum;
        // True when the own version comes strictly before the minimum; equal versions need no
        // notice.
        bool due;
    };
    // Space around the minimum is dropped, and a blank minimum asks for nothing. The twenty-digit
    // parts exceed a 64-bit integer, so a plain conversion to one would fail to order them. A
    // letter after the number sorts later, so "2.0b" satisfies "2.0" but not the reverse.
    const std::vector<Case> cases = {
        {"1.9.3", "2.0", true},
        {"1.9", "1.10", true},
        {"2.0", "2.0", false},
        {"2", "2.0", true},
        {"2.1", " 2.1\n", false},
        {"2.1", "   ", false},
        {"2.1", "", false},
        {"0", "0.1", true},
        {"10.0", "9.9", false},
        {"1.2.10", "1.2.9", false},
        {"1.2.9", "1.2.10", true},
        {"1.01", "1.1", false},
        {"99999999999999999999.1", "99999999999999999999.2", true},
        {"2.0b", "2.0", false},
        {"2.0", "2.0b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(needsUpdateNotice(QString::fromUtf8(c.own), QString::fromUtf8(c.minimum)), c.due)
            << c.own << " against " << c.minimum;
    }
    // The result follows the usual sign convention: negative when the first version is older, zero
    // when equal, positive when newer.
    EXPECT_EQ(compareVersions("1.2", "1.2"), 0);
    EXPECT_LT(compareVersions("1.2", "1.2.0"), 0);
    EXPECT_GT(compareVersions("b", "a"), 0);
}

TEST(MenuCommands, EveryItemWithItsTextShortcutAndEffect)
{
    struct Expected {
        const char* menu;
        const char* text;
        const char* shortcut;
        MenuAction action;
        // Set exactly in the rows whose action is postCommand; the other actions carry nullopt.
        std::optional<Command> command;
    };
    // The order counts, since the loop compares by index. Two rows post newScan under different
    // texts and shortcuts, so a command doesn't identify a single item.
    const std::vector<Expected> expected = {
        {"File", "Scan Another File", "Ctrl+N", MenuAction::postCommand, Command::newScan},
        {"File", "Settings…", "Ctrl+,", MenuAction::openSettings, std::nullopt},
        {"File", "Quit Quorvane", "Ctrl+Q", MenuAction::quit, std::nullopt},
        {"Scan", "Open IPA…", "Ctrl+O", MenuAction::postCommand, Command::newScan},
        {"Scan", "Open xcarchive Folder…", "Ctrl+Shift+O", MenuAction::postCommand, Command::pickArchiveFolder},
        {"Scan", "Rescan", "Ctrl+R", MenuAction::postCommand, Command::rescan},
        {"Scan", "Export PDF…", "Ctrl+E", MenuAction::postCommand, Command::exportPDF},
        {"Scan", "Copy JSON Report", "Ctrl+Shift+E", MenuAction::postCommand, Command::copyJSON},
        {"Scan", "Scan History", "Ctrl+H", MenuAction::postCommand, Command::openHistory},
        {"Window", "Show Quorvane", "Ctrl+0", MenuAction::showMainWindow, std::nullopt},
        {"Help", "Welcome Guide", "", MenuAction::postCommand, Command::showOnboarding},
        {"Help", "Check for Updates…", "", MenuAction::checkForUpdates, std::nullopt},
        {"Help", "About Quorvane", "", MenuAction::showAbout, std::nullopt},
    };
    const auto& items = menuItems();
    // ASSERT ends the test here on a difference in length, because the loop indexes both lists
    // with the same i and would read past the shorter one.
    ASSERT_EQ(items.size(), expected.size());
    QStringList shortcuts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].menuKey, QString::fromUtf8(expected[i].menu)) << i;
        EXPECT_EQ(items[i].textKey, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(items[i].shortcut, QString::fromUtf8(expected[i].shortcut)) << i;
        EXPECT_EQ(items[i].action, expected[i].action) << i;
        EXPECT_EQ(items[i].command, expected[i].command) << i;
        // Every text is in the table (the ellipses are one character).
        EXPECT_TRUE(quorvane::LocalizedString::localizationBundle().contains(items[i].textKey.toStdString()))
            << items[i].textKey.toStdString();
        // Items without a shortcut are left out, or the Help items would clash with each other on
        // the empty string.
        if (!items[i].shortcut.isEmpty()) {
            EXPECT_FALSE(shortcuts.contains(items[i].shortcut)) << "two items share " << items[i].shortcut.toStdString();
            shortcuts << items[i].shortcut;
        }
    }
    // The order is that of the menu bar from left to right, and menuMnemonics depends on it: an
    // earlier title has first choice of letter.
    EXPECT_EQ(menuKeys(), (std::vector<QString>{"File", "Scan", "Window", "Help"}));
    for (const QString& key : menuKeys()) {
        EXPECT_TRUE(quorvane::LocalizedString::localizationBundle().contains(key.toStdString()));
    }
}

namespace {
// The menu bar's titles as the given interface language words them.
QStringList menuTitlesIn(const char* language)
{
    QStringList titles;
    // The titles keep the order of menuKeys(), so they can go straight into menuMnemonics and the
    // result lines up with them by index.
    for (const QString& key : menuKeys()) {
        titles << QString::fromStdString(
            quorvane::LocalizedString::localizationBundle(language).localizedString(key.toStdString()));
    }
    return titles;
}
}  // namespace

// Alt with a letter opens a menu of the menu bar: the first letter of its
// title that no menu to its left has taken, the accents left aside.
TEST(MenuCommands, EachMenuHasItsOwnAltLetterInEveryLanguage)
{
    const struct {
        QStringList titles;
        // One upper-case entry for each title, empty when no letter is left for it. In the French
        // row F is taken by Fichier, so Fenêtre gets E, and A is taken by Analyser, so Aide gets
        // I. The second "AB" finds both its letters gone, and "…" has none to offer.
        QStringList letters;
    } cases[] = {
        {{"File", "Scan", "Window", "Help"}, {"F", "S", "W", "H"}},
        {{"Fichier", "Analyser", "Fenêtre", "Aide"}, {"F", "A", "E", "I"}},
        {{"Archivo", "Analizar", "Ventana", "Ayuda"}, {"A", "N", "V", "Y"}},
        {{"Édition", "Écran"}, {"E", "C"}},
        {{"AB", "BA", "AB"}, {"A", "B", ""}},
        {{"", "…", "x"}, {"", "", "X"}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(menuMnemonics(each.titles), each.letters) << each.titles.join(',').toStdString();
    }
    // The menu bar's own titles in every language: four distinct letters.
    for (const char* language : {"en", "fr", "es"}) {
        const QStringList titles = menuTitlesIn(language);
        const QStringList letters = menuMnemonics(titles);
        // The set drops repeats, so a size of four proves the letters distinct. A single empty
        // entry would still count as one of the four, hence the separate check after it.
        EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), 4) << language;
        EXPECT_FALSE(letters.contains(QString())) << language;
    }
}

// The menu bar underlines the letter its Alt letter comes from, in the title
// as shown (an accented letter underlined whole), the rest of the title
// escaped: a title is never read as markup.
TEST(MenuCommands, TheAltLetterIsUnderlinedWhereTheTitleHoldsIt)
{
    const struct {
        const char* title;
        // The plain upper-case letter as menuMnemonics returns it; it is matched in the title
        // without regard to case or accents.
        const char* letter;
        // The first match is underlined and no other: in Fenêtre that is the plain e, not the
        // later ê. The letter has to be sought in the title itself and not in the escaped text,
        // where the letters of an entity such as &lt; could match. An empty or absent letter
        // leaves the title escaped and without an underline.
        const char* markup;
    } cases[] = {
        {"File", "F", "<u>F</u>ile"},
        {"Fenêtre", "E", "F<u>e</u>nêtre"},
        {"Aide", "I", "A<u>i</u>de"},
        {"Analizar", "N", "A<u>n</u>alizar"},
        {"Édition", "E", "<u>É</u>dition"},
        {"Écran", "C", "É<u>c</u>ran"},
        {"Fenêtre", "T", "Fenê<u>t</u>re"},
        {"Sc<a>n & Co", "A", "Sc&lt;<u>a</u>&gt;n &amp; Co"},
        {"Help", "", "Help"},
        {"Help", "Z", "Help"},
        {"", "A", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(mnemonicMarkup(QString::fromUtf8(each.title), QString::fromUtf8(each.letter)),
                  QString::fromUtf8(each.markup))
            << each.title << " " << each.letter;
    }
    // The menu bar's own titles, in every language, each with its letter.
    for (const char* language : {"en", "fr", "es"}) {
        const QStringList titles = menuTitlesIn(language);
        const QStringList letters = menuMnemonics(titles);
        for (qsizetype i = 0; i < titles.size(); ++i) {
            // Proves that each letter chosen by menuMnemonics can be found again by
            // mnemonicMarkup, so the two agree on how accents are set aside.
            EXPECT_TRUE(mnemonicMarkup(titles[i], letters[i]).contains(QLatin1String("<u>")))
                << language << " " << titles[i].toStdString();
        }
    }
}

// The letters show while Alt is held, wherever the key goes in the app, and
// no longer once it is let go or the app is left.
TEST(MenuCommands, TheAltLettersShowWhileAltIsHeld)
{
    // The watch has to exist before the first event is sent, since it learns the state of the key
    // from events as they pass.
    AltKeyWatch watch;
    // Nothing connects this object to the watch, so held() can change only if the watch sees
    // events meant for other objects.
    QObject target;
    const auto key = [&](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, code, modifiers);
        // sendEvent delivers at once and doesn't take ownership, so the event can live on the
        // stack and held() can be read right after the call.
        QCoreApplication::sendEvent(&target, &event);
    };
    EXPECT_FALSE(watch.held());
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(watch.held());
    // Alt+F opens a menu: the letters stay while Alt is down.
    key(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier);
    // The press of F still carries the Alt modifier; that, and not which key was pressed, keeps
    // the state.
    EXPECT_TRUE(watch.held());
    key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(watch.held());
    // A key without Alt says Alt is up, though its release went elsewhere.
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // No release of Alt is sent before this press, so the missing modifier is the sole sign that
    // the key is up.
    key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(watch.held());
    // Leaving the window (Alt+Tab) takes them away.
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // Alt is still down as far as the watch knows, since no release was sent; the deactivation
    // alone has to clear the state.
    QEvent leave(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&target, &leave);
    EXPECT_FALSE(watch.held());
}

TEST(Preferences, ResetWritesTheEightKeysAndKeepsTheOnboardingFlag)
{
    InMemoryPreferences preferences;
    // The values written here for the language, the theme and the explainer differ from their
    // reset values, so a key that the reset skipped would show up below.
    preferences.setValue(PreferenceKeys::hasSeenOnboarding, true);
    preferences.setValue(PreferenceKeys::appLanguage, std::string("fr"));
    preferences.setValue(PreferenceKeys::designTheme, std::string("zen"));
    preferences.setValue(PreferenceKeys::aiExplainerEnabled, true);
    preferences.setValue("AppleLanguages", std::vector<std::string>{"fr"});
    preferences.setValue("quorvane.forceUpdate.minVersion", std::string("9"));

    PreferenceKeys::resetPreferences(preferences);

    // The checks spell out the stored names instead of using the constants. A constant whose text
    // changed would lose touch with values already saved, and this is where it would show.
    EXPECT_EQ(preferences.string("appLanguage"), "en");
    EXPECT_EQ(preferences.string("colorSchemePreference"), "auto");
    EXPECT_EQ(preferences.string("designTheme"), "classic");
    EXPECT_EQ(preferences.boolean("accessibilityNutritionEnabled"), true);
    EXPECT_EQ(preferences.boolean("scanNotificationsEnabled"), true);
    EXPECT_EQ(preferences.boolean("autoCheckCriteriaUpdates"), true);
    EXPECT_EQ(preferences.boolean("aiExplainerEnabled"), false);
    EXPECT_EQ(preferences.string("aiModel"), "claude-haiku-4-5");
    // Untouched.
    EXPECT_EQ(preferences.boolean("hasSeenOnboarding_v1"), true);
    // This key and the next are set beforehand and lie outside the reset list; clearing the whole
    // store in place of writing the listed keys would lose them.
    EXPECT_EQ(preferences.stringList("AppleLanguages"), std::vector<std::string>{"fr"});
    EXPECT_EQ(preferences.string("quorvane.forceUpdate.minVersion"), "9");

    // The reset order is the settings' order.
    std::vector<std::string_view> keys;
    for (const auto& entry : PreferenceKeys::resetValues()) {
        // The views hold no copy of the text, so the key names must outlive the loop.
        keys.push_back(entry.key);
    }
    // Comparing whole lists catches a key that is added, missing or moved, not just a wrong name.
    EXPECT_EQ(keys, (std::vector<std::string_view>{"appLanguage", "colorSchemePreference", "designTheme",
                                                   "accessibilityNutritionEnabled", "scanNotificationsEnabled",
                                                   "autoCheckCriteriaUpdates", "aiExplainerEnabled", "aiModel"}));
}

TEST(HistoryRows, EightRowsThenTheWayIntoTheFullHistory)
{
    std::vector<ScanHistoryEntry> history;
    for (int i = 0; i < 9; ++i) {
        // Each entry is a minute older than the one before, so the history runs from newest to
        // oldest.
        history.push_back(quorvane::testing::minimalHistoryEntry("/builds/App" + std::to_string(i) + ".ipa",
                                                       Date::fromUnixSeconds(1'700'000'000 - i * 60)));
    }
    std::vector<ScanHistoryEntry> eight(history.begin(), history.begin() + 8);
    EXPECT_EQ(sidebarHistory(eight).rows.size(), 8u);
    // Eight entries fit completely, so there is nothing further to open; the ninth switches the
    // way in on without adding a row.
    EXPECT_FALSE(sidebarHistory(eight).showsOpenHistory);
    const SidebarHistory nine = sidebarHistory(history);
    EXPECT_EQ(nine.rows.size(), 8u);
    EXPECT_TRUE(nine.showsOpenHistory);
    EXPECT_TRUE(sidebarHistory({}).rows.empty());
}

TEST(HistoryRows, NameDecisionAndScoreOfAnEntry)
{
    ScanHistoryEntry entry = quorvane::testing::minimalHistoryEntry("/builds/Plain.ipa", Date{});
    entry.fileName = "Plain.ipa";
    // Without a bundle name the row falls back to the file name; once one is set below, it takes
    // precedence.
    entry.appInfo.bundleName.reset();
    EXPECT_EQ(historyName(entry), QStringLiteral("Plain.ipa"));
    entry.appInfo.bundleName = "Plain App";
    EXPECT_EQ(historyName(entry), QStringLiteral("Plain App"));

    // Without a stored result: the risk level (any letter case) and the
    // compliance score of the risk score.
    struct Case {
        const char* level;
        std::int64_t risk;
        AppStoreDecision decision;
        // The rows fit a scale on which a risk of 30 or more leaves nothing: 15 gives 50, 3 gives
        // 90, and 45 stops at 0 instead of going negative.
        std::int64_t score;
    };
    // The decision follows the level and the score follows the number, each by itself. A level
    // that isn't recognised counts as ready, as LOW does.
    for (const Case& c : std::vector<Case>{{"HIGH", 30, AppStoreDecision::blocked, 0},
                                           {"high", 45, AppStoreDecision::blocked, 0},
                                           {"MEDIUM", 15, AppStoreDecision::risky, 50},
                                           {"LOW", 0, AppStoreDecision::ready, 100},
                                           {"unknown", 3, AppStoreDecision::ready, 90}}) {
        entry.riskLevel = c.level;
        entry.riskScore = c.risk;
        EXPECT_EQ(historyDecision(entry), c.decision) << c.level;
        EXPECT_EQ(historyScore(entry), c.score) << c.level;
    }

    // With a stored result: its stored verdict wins over the risk level.
    ScanHistoryEntry full = quorvane::testing::fullHistoryEntry("/builds/Full.ipa", Date{});
    // LOW by itself would mean ready, so the stored verdict and the risk level can disagree here.
    full.riskLevel = "LOW";
    // The checks below dereference both optionals, so the test must stop here if the sample lacks
    // either one.
    ASSERT_TRUE(full.scanResult && full.scanResult->submissionVerdict);
    EXPECT_EQ(historyDecision(full), full.scanResult->submissionVerdict->decision);
    EXPECT_EQ(historyScore(full), full.scanResult->submissionVerdict->score);
}

TEST(HistoryRows, AgeInTheInterfaceLanguage)
{
    // Ages are in seconds. Zero and negative ages, as from a clock that was set back, both read as
    // "now" and not as a time in the future.
    EXPECT_EQ(relativeAge(0, "en"), QStringLiteral("now"));
    EXPECT_EQ(relativeAge(-30, "en"), QStringLiteral("now"));
    EXPECT_EQ(relativeAge(45, "en"), QStringLiteral("45 seconds ago"));
    // Units are cut off, not rounded: 359 seconds is 5 minutes and 59 seconds and reads as 5
    // minutes. In the same way 400 days reads as 1 year.
    EXPECT_EQ(relativeAge(5 * 60 + 59, "en"), QStringLiteral("5 minutes ago"));
    EXPECT_EQ(relativeAge(3600, "en"), QStringLiteral("1 hour ago"));
    EXPECT_EQ(relativeAge(3 * 86400, "en"), QStringLiteral("3 days ago"));
    EXPECT_EQ(relativeAge(400 * 86400, "en"), QStringLiteral("1 year ago"));
    // Just the count and the unit are checked for French and Spanish, which leaves the words
    // around them free.
    EXPECT_TRUE(relativeAge(2 * 3600, "fr").contains(QStringLiteral("2 heures")));
    EXPECT_TRUE(relativeAge(2 * 3600, "es").contains(QStringLiteral("2 horas")));
}
