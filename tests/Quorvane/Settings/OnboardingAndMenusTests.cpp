/*
 * Checks the onboarding guide and the header menus without a window, by calling their models
 * directly and reading back the state. The guide tests record callbacks, signals and feedback in
 * locals that the lambdas capture by reference. The menu tests cover face colours as plain
 * functions of stored text and scheme, then measure the contrast those colours give. The last two
 * tests drive the menus through a preference store: a choice goes in through choose(), and its
 * effect is read from the store, the face and the checked rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Quorvane/HeaderMenus/HeaderMenuModels.hpp"
#include "Quorvane/Onboarding/OnboardingModel.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneDesignSystem/Tokens/Theme.hpp"
#include "SettingsFakes.hpp"

using namespace quorvane;
using namespace quorvane::app;
using design::ColorScheme;

// ------------------------------------------------------------------ guide

TEST(OnboardingGuide, PagesButtonsAndActions)
{
    // Declared before the model, as are the counters below: the guide keeps a pointer to the sink
    // and its lambdas refer to the locals, so these must outlive it. Locals are destroyed in
    // reverse order.
    FeedbackSink feedback;
    int opened = 0;
    int samples = 0;
    int dismissed = 0;
    std::vector<std::string> order;
    OnboardingModel guide([&] { ++opened; order.push_back("open"); }, [&] { ++samples; order.push_back("sample"); },
                          &feedback);
    QObject::connect(&guide, &OnboardingModel::dismissRequested, [&] { ++dismissed; order.push_back("dismiss"); });

    EXPECT_EQ(guide.pageCount(), 3);
    EXPECT_TRUE(guide.isFirstPage());  // Skip, no Back
    EXPECT_FALSE(guide.isLastPage());  // Next
    EXPECT_FALSE(guide.pageAccent().isValid());  // the app's accent
    // Going back from the first page leaves the page at 0 and gives no feedback, so a refused step
    // is silent.
    guide.back();
    EXPECT_EQ(guide.page(), 0);
    EXPECT_EQ(feedback.total(), 0);

    guide.next();
    EXPECT_EQ(guide.page(), 1);
    EXPECT_EQ(guide.pageAccent(), QColor::fromRgbF(0.22f, 0.58f, 0.92f));
    guide.next();
    EXPECT_TRUE(guide.isLastPage());  // Back, Try sample, Open a File; no Next
    EXPECT_EQ(guide.pageAccent(), QColor::fromRgbF(0.18f, 0.72f, 0.52f));
    // A step past the last page is refused too. The impact read below is still the one left by the
    // previous next().
    guide.next();
    EXPECT_EQ(guide.page(), 2);
    EXPECT_EQ(guide.lastImpact(), OnboardingModel::ImpactWeight::light);

    guide.trySample();
    EXPECT_EQ(guide.lastImpact(), OnboardingModel::ImpactWeight::light);
    guide.openFile();
    EXPECT_EQ(guide.lastImpact(), OnboardingModel::ImpactWeight::medium);
    // Both actions dismiss the guide first and act second, so whatever an action opens comes after
    // the request to close.
    EXPECT_EQ(order, (std::vector<std::string>{"dismiss", "sample", "dismiss", "open"}));
    // Two page turns, the sample and the open make 4. The refused back() and the third next() add
    // nothing.
    EXPECT_EQ(feedback.count(FeedbackKind::impact), 4);

    // Skip closes without feedback or action.
    guide.skip();
    // Three dismissals: sample, open and skip. The actions stay at two because skip runs neither
    // callback.
    EXPECT_EQ(dismissed, 3);
    EXPECT_EQ(opened + samples, 2);
    EXPECT_EQ(feedback.count(FeedbackKind::impact), 4);

    // An empty sample callback is what hides the button. The sink is null here as well, so the
    // model has to work without one.
    OnboardingModel withoutSample([] {}, nullptr, nullptr);
    EXPECT_FALSE(withoutSample.hasTrySample());
    withoutSample.trySample();  // no such button: nothing happens

    // Made in QML, the guide's actions are its signals, after the dismissal.
    OnboardingModel signalled;
    // The same sink serves both guides, so its count carries on from 4: one page turn and two
    // actions bring it to 7 below.
    signalled.setFeedbackObject(&feedback);
    std::vector<std::string> events;
    QObject::connect(&signalled, &OnboardingModel::dismissRequested, [&] { events.push_back("dismiss"); });
    QObject::connect(&signalled, &OnboardingModel::trySampleRequested, [&] { events.push_back("sample"); });
    QObject::connect(&signalled, &OnboardingModel::openFileRequested, [&] { events.push_back("open"); });
    // With no callbacks given at all the sample button is still offered, unlike the guide above
    // that was handed a null one.
    EXPECT_TRUE(signalled.hasTrySample());
    signalled.next();
    // This guide is on page 1, not the last page: the model itself does not tie the actions to the
    // page that shows their buttons.
    signalled.trySample();
    signalled.openFile();
    EXPECT_EQ(events, (std::vector<std::string>{"dismiss", "sample", "dismiss", "open"}));
    EXPECT_EQ(feedback.count(FeedbackKind::impact), 7);
    signalled.reset();
    EXPECT_EQ(signalled.page(), 0);
}

// ------------------------------------------------------------------- menus

TEST(HeaderMenus, FaceColoursFollowTheChoiceAndTheScheme)
{
    // Expected colours are built through fromRgbF from floats, and QColor compares its stored
    // components exactly, so a small change to an alpha in the model fails the test.
    const auto white = [](double a) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(a)); };
    const auto black = [](double a) { return QColor::fromRgbF(0, 0, 0, static_cast<float>(a)); };
    const auto rgb = [](double r, double g, double b, double a = 1) {
        return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                                static_cast<float>(a));
    };
    // An empty first member means the face has no text colour of its own. Every stored text
    // without a tint, known or unknown, is expected to give one of these two.
    const MenuFaceColors neutralDark{std::nullopt, white(0.045), white(0.1)};
    const MenuFaceColors neutralLight{std::nullopt, black(0.028), black(0.075)};
    EXPECT_EQ(languageFaceColors(ColorScheme::dark), neutralDark);
    EXPECT_EQ(languageFaceColors(ColorScheme::light), neutralLight);

    const std::vector<std::tuple<std::string, ColorScheme, MenuFaceColors>> themes = {
        {"classic", ColorScheme::dark, neutralDark},
        {"nonsense", ColorScheme::light, neutralLight},
        {"appleBlack", ColorScheme::dark, {white(0.88), white(0.06), white(0.14)}},
        {"appleBlack", ColorScheme::light, {black(0.72), black(0.035), black(0.08)}},
        {"tlou", ColorScheme::dark, {rgb(0.82, 0.61, 0.30), rgb(0.76, 0.58, 0.30, 0.18), rgb(0.76, 0.58, 0.30, 0.34)}},
        {"tlou", ColorScheme::light, {rgb(0.46, 0.31, 0.10), rgb(0.76, 0.58, 0.30, 0.16), rgb(0.76, 0.58, 0.30, 0.34)}},
        {"zen", ColorScheme::dark, {rgb(0.36, 0.68, 0.46), rgb(0.27, 0.56, 0.36, 0.18), rgb(0.27, 0.56, 0.36, 0.30)}},
        {"zen", ColorScheme::light, {rgb(0.16, 0.40, 0.22), rgb(0.27, 0.56, 0.36, 0.14), rgb(0.27, 0.56, 0.36, 0.30)}},
    };
    for (const auto& [stored, scheme, expected] : themes) {
        EXPECT_EQ(designThemeFaceColors(stored, scheme), expected) << stored;
    }
    const std::vector<std::tuple<std::string, ColorScheme, MenuFaceColors>> appearances = {
        {"light", ColorScheme::light, {rgb(0.50, 0.33, 0.04), rgb(1.0, 0.78, 0.22, 0.16), rgb(0.95, 0.62, 0.12, 0.28)}},
        {"light", ColorScheme::dark, {rgb(0.78, 0.52, 0.11), rgb(1.0, 0.78, 0.22, 0.12), rgb(0.95, 0.62, 0.12, 0.28)}},
        {"dark", ColorScheme::dark, {white(0.88), white(0.06), white(0.14)}},
        {"dark", ColorScheme::light, {black(0.70), black(0.04), black(0.10)}},
        {"auto", ColorScheme::dark, neutralDark},
        {"Dark", ColorScheme::light, neutralLight},  // the stored text itself is compared
    };
    for (const auto& [stored, scheme, expected] : appearances) {
        EXPECT_EQ(appearanceFaceColors(stored, scheme), expected) << stored;
    }
}

namespace {
// Relative luminance from 0 (black) to 1 (white). Each sRGB channel is made linear before
// weighting, so 0.5 counts as about 0.214, not as half. Alpha is ignored, so a translucent colour
// must be laid over its background first.
double relativeLuminance(design::Rgba colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

design::Rgba fromQColor(const QColor& colour)
{
    return design::srgb(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
}

// The face's text against its fill on the window's backdrop with its glow.
double faceContrast(const MenuFaceColors& face, design::DesignTheme theme, ColorScheme scheme)
{
    // Layers are composited from the bottom up: glow over window, fill over that, text last. The
    // order matters because the fills and some text colours are translucent, and their visible
    // colour depends on what lies beneath.
    const design::Rgba backdrop = design::over(design::Theme::Brand::backdropGlow(theme, scheme),
                                               design::Theme::Brand::windowBackground(theme, scheme));
    const design::Rgba behind = design::over(fromQColor(face.fill), backdrop);
    // The foreground is dereferenced unchecked, so callers must pass a face that has one.
    const double text = relativeLuminance(design::over(fromQColor(*face.foreground), behind));
    const double ground = relativeLuminance(behind);
    // Taking the larger luminance on top makes the ratio at least 1 for light text on dark and
    // dark on light alike. White on black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05);
}
}  // namespace

// Caption-sized text on a tinted face stays readable on every backdrop it
// can be drawn on: each theme's face on its own theme, the Light face on
// every light backdrop.
TEST(HeaderMenus, TintedFacesKeepTheirTextReadable)
{
    for (const design::DesignTheme theme : design::allDesignThemes) {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const MenuFaceColors themeFace = designThemeFaceColors(design::rawValue(theme), scheme);
            // Faces without their own text colour are skipped: there is nothing to measure, and
            // faceContrast would dereference an empty optional.
            if (themeFace.foreground) {
                EXPECT_GE(faceContrast(themeFace, theme, scheme), 4.5)
                    << design::rawValue(theme) << (scheme == ColorScheme::dark ? " dark" : " light");
            }
        }
        // The appearance faces do not depend on the theme but the backdrop does, hence one check
        // per theme. Both stored texts have a foreground in their matching scheme, as the table in
        // the previous test shows, so no guard is needed. 4.5 is the usual accessibility minimum
        // for normal-sized text.
        EXPECT_GE(faceContrast(appearanceFaceColors("light", ColorScheme::light), theme, ColorScheme::light), 4.5)
            << design::rawValue(theme);
        EXPECT_GE(faceContrast(appearanceFaceColors("dark", ColorScheme::dark), theme, ColorScheme::dark), 4.5)
            << design::rawValue(theme);
    }
}

namespace {
// Collects the values of the chosen rows in menu order. Returning a list rather than one value
// lets a test tell no check mark from one, and would expose two.
QStringList checkedRows(const HeaderMenuModel& menu)
{
    QStringList out;
    for (const HeaderMenuRow& row : menu.rows()) {
        if (row.chosen) {
            out << row.value;
        }
    }
    return out;
}
}  // namespace

TEST(HeaderMenus, ThemeAndAppearanceWriteThePreferences)
{
    // Must come before setStandard: its constructor saves the store that is standard at that
    // moment. Being the first local, it is also destroyed last, after the menus are gone.
    const quorvane::testing::KeepStandardPreferences keepStandard;
    auto preferences = std::make_shared<PreferenceStore>();
    Preferences::setStandard(preferences);
    // Pins the language, since the titles compared below are the English ones.
    preferences->setValue("appLanguage", std::string("en"));
    FeedbackSink feedback;
    HeaderMenus menus(preferences, &feedback);

    DesignThemeSelectorModel& theme = *menus.designTheme();
    EXPECT_EQ(theme.faceSymbol(), QStringLiteral("app"));
    EXPECT_EQ(theme.faceText(), QStringLiteral("Classic"));
    // This is the title shown for appleBlack, not its stored value. The menu falls back to Classic
    // for both face and check mark, and reading it does not rewrite the store.
    preferences->setValue("designTheme", std::string("Obsidian"));  // not a stored value
    EXPECT_EQ(theme.faceText(), QStringLiteral("Classic"));
    EXPECT_EQ(checkedRows(theme), QStringList{QStringLiteral("classic")});
    EXPECT_EQ(preferences->string("designTheme", ""), "Obsidian");  // left as it stands
    theme.choose(QStringLiteral("appleBlack"));
    EXPECT_EQ(preferences->string("designTheme", ""), "appleBlack");
    EXPECT_EQ(theme.faceSymbol(), QStringLiteral("moon.stars.fill"));
    EXPECT_EQ(theme.faceText(), QStringLiteral("Obsidian"));
    EXPECT_EQ(checkedRows(theme), QStringList{QStringLiteral("appleBlack")});
    EXPECT_EQ(theme.rows()[2].caption, QStringLiteral("Amber, ink, restraint"));
    EXPECT_TRUE(theme.darkLook().hasForeground);
    EXPECT_EQ(theme.darkLook().foreground, QColor::fromRgbF(1, 1, 1, 0.88f));

    AppearanceSelectorModel& appearance = *menus.appearance();
    // An unknown appearance also gets a fallback face, but here no row is checked, whereas the
    // theme menu checks its Classic row.
    preferences->setValue("colorSchemePreference", std::string("sepia"));
    EXPECT_EQ(appearance.faceSymbol(), QStringLiteral("circle.lefthalf.filled"));
    EXPECT_EQ(appearance.faceText(), QStringLiteral("System"));
    EXPECT_TRUE(checkedRows(appearance).isEmpty());
    EXPECT_FALSE(appearance.lightLook().hasForeground);
    appearance.choose(QStringLiteral("light"));
    EXPECT_EQ(preferences->string("colorSchemePreference", ""), "light");
    EXPECT_EQ(appearance.faceSymbol(), QStringLiteral("sun.max.fill"));
    appearance.choose(QStringLiteral("light"));  // the current row again: feedback and write again
    // One theme choice and two appearance choices. Values written straight to the store give no
    // selection feedback.
    EXPECT_EQ(feedback.count(FeedbackKind::selection), 3);

    // Titles follow the language; language names never do.
    preferences->setValue("appLanguage", std::string("fr"));
    // The same model object answers in French at once, so the title is looked up when asked for
    // and not kept from construction.
    EXPECT_EQ(appearance.faceText(), QStringLiteral("Clair"));
    EXPECT_EQ(menus.language()->rows()[2].title, QStringLiteral("Español"));
}

TEST(HeaderMenus, LanguageMenuHandsTheCodeToItsOwner)
{
    auto preferences = std::make_shared<PreferenceStore>();
    FeedbackSink feedback;
    QStringList chosen;
    // The third argument makes the caller the owner of the language: a choice is passed to it as a
    // code, and the menu changes nothing itself.
    HeaderMenus owned(preferences, &feedback, [&](const QString& code) { chosen << code; });
    LanguageSelectorModel& language = *owned.language();
    EXPECT_EQ(language.faceText(), QStringLiteral("EN"));  // no current language
    EXPECT_TRUE(checkedRows(language).isEmpty());
    language.choose(QStringLiteral("fr"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("fr")});
    EXPECT_EQ(language.faceText(), QStringLiteral("EN"));  // the owner has not changed the binding
    // The owner completes the round trip by setting the current language; until then the face and
    // the check mark stay as they were.
    language.setCurrentLanguage(QStringLiteral("fr"));
    EXPECT_EQ(language.faceText(), QStringLiteral("FR"));
    EXPECT_EQ(checkedRows(language), QStringList{QStringLiteral("fr")});
    // With an owner, neither the choice nor the new current language reaches the store.
    EXPECT_FALSE(preferences->value("appLanguage"));

    // Without an owner the choice becomes the interface language.
    HeaderMenus standalone(preferences, &feedback);
    standalone.language()->choose(QStringLiteral("es"));
    EXPECT_EQ(preferences->string("appLanguage", ""), "es");
    // The choice is written under two keys: as a single string and as a one-element list.
    EXPECT_EQ(preferences->stringList("AppleLanguages"), (std::vector<std::string>{"es"}));
    EXPECT_EQ(standalone.language()->faceText(), QStringLiteral("ES"));
    standalone.language()->choose(QStringLiteral("de"));  // not offered: nothing changes
    EXPECT_EQ(preferences->string("appLanguage", ""), "es");
}
