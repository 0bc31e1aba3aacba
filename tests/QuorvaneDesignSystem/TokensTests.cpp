/*
 * Holds the design tokens to literal values: colours, gradients, fonts, spacing, radii and
 * shadows, along with the names of the themes and the way a stored name is read back. Larger sets
 * are tables of actual and expected values walked by a loop, so a new token needs a new row and no
 * new code. Computed colours go through sameColor, which allows for rounding. The last test checks
 * a relation instead of fixed values: it feeds the panel, window and text colours of each theme
 * through channel, luminance and contrast. The tests share no mutable state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "QuorvaneDesignSystem/Tokens/Theme.hpp"

using namespace quorvane::design;
namespace C = Theme::Colors;

namespace {
::testing::AssertionResult sameColor(Rgba actual, Rgba expected)
{
    // The tolerance is absolute and far below any visible step. It is needed because some tokens
    // are products, and 1.5 * 0.1 in floating point is not exactly 0.15.
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours when they
    // differ.
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ", " << expected.a << ")";
}

// One token, already resolved for both schemes. Dark comes before light in both pairs, and the
// rows below rely on that order; a token that ignores the scheme simply stands twice.
struct ColorCase {
    std::string name;
    Rgba dark;
    Rgba light;
    Rgba expectedDark;
    Rgba expectedLight;
};
}  // namespace

TEST(DesignTokens, EveryColourTokenInBothSchemes)
{
    const auto d = ColorScheme::dark;
    const auto l = ColorScheme::light;
    // Overlays are white on dark and black on light, and adaptiveOverlay takes the dark opacity
    // first. Strokes and shadows scale the opacity they are given: cardStroke(0.1) is 1.5 * 0.1 =
    // 0.15 in dark and 1.05 * 0.1 = 0.105 in light, cardShadow(0.044) is 4.2 * 0.044 = 0.1848 and
    // 1.35 * 0.044 = 0.0594.
    const std::vector<ColorCase> cases = {
        {"blue", C::blue, C::blue, srgb(0.0, 0.478, 1.0), srgb(0.0, 0.478, 1.0)},
        {"blueLight", C::blueLight, C::blueLight, srgb(0.2, 0.624, 1.0), srgb(0.2, 0.624, 1.0)},
        {"green", C::green, C::green, srgb(0.196, 0.769, 0.451), srgb(0.196, 0.769, 0.451)},
        {"greenLight", C::greenLight, C::greenLight, srgb(0.302, 0.847, 0.561), srgb(0.302, 0.847, 0.561)},
        {"orange", C::orange, C::orange, srgb(0.961, 0.643, 0.149), srgb(0.961, 0.643, 0.149)},
        {"amber", C::amber, C::amber, srgb(1.0, 0.722, 0.231), srgb(1.0, 0.722, 0.231)},
        {"red", C::red, C::red, srgb(0.937, 0.231, 0.353), srgb(0.937, 0.231, 0.353)},
        {"redLight", C::redLight, C::redLight, srgb(1.0, 0.349, 0.451), srgb(1.0, 0.349, 0.451)},
        {"navy", C::navy, C::navy, srgb(0.094, 0.227, 0.475), srgb(0.094, 0.227, 0.475)},
        {"navyLight", C::navyLight, C::navyLight, srgb(0.196, 0.341, 0.612), srgb(0.196, 0.341, 0.612)},
        {"success is green", C::success, C::success, C::green, C::green},
        {"error is red", C::error, C::error, C::red, C::red},
        {"clear", C::clear, C::clear, transparent(), transparent()},
        {"clear2", C::clear2, C::clear2, transparent(), transparent()},
        {"clear3", C::clear3, C::clear3, transparent(), transparent()},
        {"info", C::info.resolve(d), C::info.resolve(l), srgb(0.38, 0.69, 1.0), srgb(0.0, 0.38, 0.78)},
        {"successText", C::successText.resolve(d), C::successText.resolve(l), srgb(0.302, 0.847, 0.561),
         srgb(0.102, 0.478, 0.22)},
        {"warningText", C::warningText.resolve(d), C::warningText.resolve(l), srgb(1.0, 0.722, 0.231),
         srgb(0.627, 0.361, 0.0)},
        {"errorText", C::errorText.resolve(d), C::errorText.resolve(l), srgb(1.0, 0.349, 0.451),
         srgb(0.69, 0.09, 0.165)},
        {"amberForScheme", C::amberForScheme(d), C::amberForScheme(l), C::amber, srgb(0.627, 0.361, 0.0)},
        {"overlaySubtle", C::overlaySubtle(d), C::overlaySubtle(l), white(0.045), black(0.028)},
        {"overlayStrong", C::overlayStrong(d), C::overlayStrong(l), white(0.1), black(0.075)},
        {"overlayMedium", C::overlayMedium(d), C::overlayMedium(l), white(0.08), black(0.06)},
        {"adaptiveOverlay(0.3, 0.2)", C::adaptiveOverlay(d, 0.3, 0.2), C::adaptiveOverlay(l, 0.3, 0.2), white(0.3),
         black(0.2)},
        {"cardStroke(0.1)", C::cardStroke(d, 0.1), C::cardStroke(l, 0.1), white(0.15), black(0.105)},
        {"cardShadow(0.044)", C::cardShadow(d, 0.044), C::cardShadow(l, 0.044), black(0.1848), black(0.0594)},
        {"shadow colour", Theme::Shadow::color(d), Theme::Shadow::color(l), black(0.3), black(0.06)},
    };
    // EXPECT does not stop the loop, so one run reports every wrong token, and the name tells
    // which row and scheme failed.
    for (const auto& c : cases) {
        EXPECT_TRUE(sameColor(c.dark, c.expectedDark)) << c.name << " (dark)";
        EXPECT_TRUE(sameColor(c.light, c.expectedLight)) << c.name << " (light)";
    }
}

TEST(DesignTokens, DynamicColoursTakeTheLightValueUnlessDark)
{
    // An appearance that is not dark (or not known) resolves to light.
    EXPECT_EQ(C::info.resolve(ColorScheme::light), srgb(0.0, 0.38, 0.78));
    EXPECT_EQ(C::info.resolve(ColorScheme::dark), srgb(0.38, 0.69, 1.0));
}

TEST(DesignTokens, GradientsHaveTheirStopsAndGeometry)
{
    using namespace Theme::Gradients;
    // From -pi/2 to 3 * pi/2 is one full turn. Each ring below ends on the colour it starts with,
    // so the two ends meet without a visible seam.
    EXPECT_DOUBLE_EQ(greenRing.startAngle, -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(greenRing.endAngle, 3 * std::numbers::pi / 2);
    EXPECT_EQ(greenRing.center, (UnitPoint{0.5, 0.5}));
    // The number after the colours is how many of them count as stops: 4 for the rings, 3 for the
    // glows, 2 for blueToNavy.
    EXPECT_EQ(greenRing.stops, (ColorStops{{C::green, srgb(0.396, 0.847, 0.561), C::blue, C::green}, 4}));
    EXPECT_EQ(orangeRing.stops,
              (ColorStops{{C::orange, srgb(1.0, 0.769, 0.349), srgb(0.961, 0.498, 0.149), C::orange}, 4}));
    EXPECT_EQ(redRing.stops, (ColorStops{{C::red, C::redLight, srgb(0.835, 0.18, 0.302), C::red}, 4}));
    // Stops are spread evenly from 0 to 1, so the second of four lies at 1 / (4 - 1).
    EXPECT_DOUBLE_EQ(greenRing.stops.position(1), 1.0 / 3);

    const auto d = ColorScheme::dark;
    const auto l = ColorScheme::light;
    struct Glow {
        RadialGradient gradient;
        ColorStops expected;
    };
    // Each glow appears for dark and then for light, with the weaker opacities in light: green
    // starts at 0.32 against 0.22. All of them end in clear, so the glow fades out instead of
    // stopping at an edge.
    const std::vector<Glow> glows = {
        {greenGlow(d), {{C::green.withOpacity(0.32), C::blue.withOpacity(0.18), C::clear}, 3}},
        {greenGlow(l), {{C::green.withOpacity(0.22), C::blue.withOpacity(0.1), C::clear}, 3}},
        {orangeGlow(d), {{C::orange.withOpacity(0.34), srgb(0.961, 0.498, 0.149, 0.16), C::clear}, 3}},
        {orangeGlow(l), {{C::orange.withOpacity(0.24), srgb(0.961, 0.498, 0.149, 0.08), C::clear}, 3}},
        {redGlow(d), {{C::red.withOpacity(0.36), srgb(0.835, 0.18, 0.302, 0.18), C::clear}, 3}},
        {redGlow(l), {{C::red.withOpacity(0.24), srgb(0.835, 0.18, 0.302, 0.1), C::clear}, 3}},
    };
    for (const auto& glow : glows) {
        EXPECT_EQ(glow.gradient.stops, glow.expected);
        // The radii are the same for every glow and scheme; only the stops differ.
        EXPECT_EQ(glow.gradient.startRadius, 8);
        EXPECT_EQ(glow.gradient.endRadius, 260);
    }
    // Unit points are fractions of the area filled, so this gradient runs along the diagonal from
    // one corner to the opposite one whatever the size.
    EXPECT_EQ(blueToNavy.start, (UnitPoint{0, 0}));
    EXPECT_EQ(blueToNavy.end, (UnitPoint{1, 1}));
    EXPECT_EQ(blueToNavy.stops, (ColorStops{{C::blue, C::navy}, 2}));
}

TEST(DesignTokens, TypographySpacingRadiiLayoutAndShadows)
{
    using namespace Theme::Typography;
    // Pairs of token and expected font. The rounded tokens differ from title and headline only in
    // their design, and titleBold is compared with title itself, so the two must change together.
    const std::vector<std::pair<FontToken, FontToken>> fonts = {
        {largeTitle, {TextStyle::largeTitle, FontDesign::standard, FontWeight::bold}},
        {title, {TextStyle::title, FontDesign::standard, FontWeight::bold}},
        {title2, {TextStyle::title2, FontDesign::standard, FontWeight::bold}},
        {title3, {TextStyle::title3, FontDesign::standard, FontWeight::semibold}},
        {headline, {TextStyle::headline, FontDesign::standard, FontWeight::semibold}},
        {body, {TextStyle::body, FontDesign::standard, FontWeight::regular}},
        {callout, {TextStyle::callout, FontDesign::standard, FontWeight::regular}},
        {subheadline, {TextStyle::subheadline, FontDesign::standard, FontWeight::regular}},
        {footnote, {TextStyle::footnote, FontDesign::standard, FontWeight::regular}},
        {caption, {TextStyle::caption, FontDesign::standard, FontWeight::regular}},
        {caption2, {TextStyle::caption2, FontDesign::standard, FontWeight::regular}},
        {titleRounded, {TextStyle::title, FontDesign::rounded, FontWeight::bold}},
        {headlineRounded, {TextStyle::headline, FontDesign::rounded, FontWeight::semibold}},
        {titleBold, title},
        {caption2Semibold, {TextStyle::caption2, FontDesign::standard, FontWeight::semibold}},
    };
    for (const auto& [token, expected] : fonts) {
        EXPECT_EQ(token, expected);
    }

    namespace S = Theme::Spacing;
    // Comparing whole lists checks each value against its place in the scale, and a failure prints
    // both lists.
    EXPECT_EQ((std::vector<double>{S::xxxs, S::xxs, S::xs, S::sm, S::md, S::lg, S::xl, S::xxl, S::xxxl}),
              (std::vector<double>{2, 3, 4, 8, 12, 16, 24, 32, 48}));
    namespace R = Theme::CornerRadius;
    EXPECT_EQ((std::vector<double>{R::sm, R::md, R::lg, R::xl, R::xxl, R::pill}),
              (std::vector<double>{8, 12, 16, 20, 24, 999}));
    EXPECT_EQ(Theme::Layout::maxContentWidth, 880);

    // All three sizes share the colour of the scheme and differ only in radius and vertical
    // offset: 8 and 2, 16 and 4, 20 and 8. The horizontal offset stays 0.
    for (auto scheme : {ColorScheme::dark, ColorScheme::light}) {
        const Rgba color = black(scheme == ColorScheme::dark ? 0.3 : 0.06);
        EXPECT_EQ(Theme::Shadow::small(scheme), (ShadowToken{color, 8, 0, 2}));
        EXPECT_EQ(Theme::Shadow::medium(scheme), (ShadowToken{color, 16, 0, 4}));
        EXPECT_EQ(Theme::Shadow::large(scheme), (ShadowToken{color, 20, 0, 8}));
    }
}

TEST(DesignTheme, StoredValuesNamesAndTheCurrentThemeRule)
{
    struct Row {
        DesignTheme theme;
        const char* raw;
        const char* display;
        const char* subtitle;
        const char* symbol;
    };
    // The raw values are what gets stored, and for obsidian and worn they differ from both the
    // case name and the display name. A changed raw value would turn a choice saved earlier into
    // an unknown one, which reads as classic.
    const std::vector<Row> rows = {
        {DesignTheme::classic, "classic", "Classic", "Quorvane base", "app"},
        {DesignTheme::obsidian, "appleBlack", "Obsidian", "Deep black", "moon.stars.fill"},
        {DesignTheme::worn, "tlou", "Worn", "Muted survival", "leaf.fill"},
        {DesignTheme::zen, "zen", "Zen Garden", "Garden calm", "circle.grid.cross"},
    };
    // An ASSERT, because the loop indexes allDesignThemes up to the number of rows and would read
    // past its end if it were shorter. The loop also fixes the order of the themes.
    ASSERT_EQ(allDesignThemes.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(allDesignThemes[i], rows[i].theme);
        EXPECT_EQ(rawValue(rows[i].theme), rows[i].raw);
        EXPECT_EQ(displayName(rows[i].theme), rows[i].display);
        EXPECT_EQ(subtitle(rows[i].theme), rows[i].subtitle);
        EXPECT_EQ(symbolName(rows[i].theme), rows[i].symbol);
        // Reading back the raw value must give the same theme, so no two themes can share one.
        EXPECT_EQ(designThemeFromRaw(rows[i].raw), rows[i].theme);
    }
    EXPECT_EQ(designThemeStorageKey, "designTheme");

    // The optional separates nothing stored from a stored text that is not recognised; both end in
    // classic, so reading a stored theme always gives a usable one in these cases.
    const std::vector<std::pair<std::optional<std::string_view>, DesignTheme>> stored = {
        {std::nullopt, DesignTheme::classic},
        {"appleBlack", DesignTheme::obsidian},
        {"tlou", DesignTheme::worn},
        {"zen", DesignTheme::zen},
        {"obsidian", DesignTheme::classic},  // a case name is no stored value
        {"worn", DesignTheme::classic},
        {"Classic", DesignTheme::classic},   // nor a display name
        {"Worn", DesignTheme::classic},
        {"ZEN", DesignTheme::classic},       // case-sensitive
        {"", DesignTheme::classic},
    };
    for (const auto& [text, theme] : stored) {
        // The text is dereferenced for the message only when present, since the first row has
        // none.
        EXPECT_EQ(designThemeFromStored(text), theme) << (text ? std::string(*text) : "(absent)");
    }
    // The raw lookup reports an unknown name as empty and leaves the fallback to
    // designThemeFromStored, so a caller can still tell unknown from classic.
    EXPECT_FALSE(designThemeFromRaw("obsidian"));
}

namespace {
// Turns an sRGB channel from 0 to 1 into linear light: a straight line near black, a power curve
// above it. For 0.5 this gives (0.555 / 1.055) ^ 2.4, about 0.214.
double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// The weights add up to 1, so white has luminance 1 and black 0. Alpha is ignored, so a
// translucent colour has to be composed over its background first.
double luminance(Rgba c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
// The WCAG contrast ratio, from 1 for equal luminance to (1 + 0.05) / (0 + 0.05) = 21 for black
// and white. Taking the larger one as numerator makes the order of the arguments irrelevant.
double contrast(Rgba a, Rgba b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

TEST(DesignTokens, PanelsAreOpaqueLiftedFromTheWindowAndKeepTheirTextLegible)
{
    for (const DesignTheme theme : allDesignThemes) {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            // Names the theme and scheme in any failure inside this pass, since the checks
            // themselves print only numbers.
            SCOPED_TRACE(std::string(rawValue(theme)) + (scheme == ColorScheme::dark ? " dark" : " light"));
            const Rgba panel = Theme::Brand::panelBackground(theme, scheme);
            const Rgba window = Theme::Brand::windowBackground(theme, scheme);
            // The checks below need an opaque panel: luminance does not look at alpha, and the
            // contrast would otherwise depend on what lies behind the panel.
            EXPECT_EQ(panel.a, 1.0);
            EXPECT_NE(panel, window);
            // Lighter than the window in both schemes: a step up from it.
            EXPECT_GT(luminance(panel), luminance(window));
            // The text is composed over the panel before measuring, so any transparency in it
            // lowers the contrast as it does on screen. Primary text must reach 7, secondary text
            // only 3.5.
            EXPECT_GE(contrast(over(C::primaryText.resolve(scheme), panel), panel), 7.0);
            EXPECT_GE(contrast(over(C::secondaryText.resolve(scheme), panel), panel), 3.5);
        }
    }
}
