/*
 * Pins the exact colours, opacities, strokes and shadows that cards, badges and chips get for a
 * theme, a colour scheme and a style or status. The card tests build parameters with
 * GlassCardParameters::make, pass them to cardLook and compare fields of the result, so a failure
 * can come from either step. The last test covers the over function, on which the flat fill check
 * of the glass cards depends. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include "QuorvaneDesignSystem/Components/CardLook.hpp"
#include "QuorvaneDesignSystem/Components/ComponentLooks.hpp"

using namespace quorvane::design;

namespace {
// Fixes every argument but emphasis. The thin material given here is deliberately not what a light
// look ends up with, so the tests can tell a replaced material from one passed through.
GlassCardParameters liquid(bool emphasized = false)
{
    return GlassCardParameters::make(GlassCardStyle::liquid, 24, Material::ultraThin, emphasized, 24);
}
}  // namespace

TEST(GlassCardLook, DocumentCardsIgnoreTheirArguments)
{
    // Each argument after the style differs from the value expected below (24 against 16,
    // ultraThin against thin, true against false, 32 against 16), so a value passed through would
    // fail.
    const auto card = GlassCardParameters::make(GlassCardStyle::document, 24, Material::ultraThin, true, 32);
    EXPECT_EQ(card.cornerRadius, 16);
    EXPECT_EQ(card.contentPadding, 16);
    EXPECT_EQ(card.material, Material::thin);
    EXPECT_FALSE(card.emphasized);
    const CardLook look = cardLook(DesignTheme::classic, ColorScheme::dark, card);
    EXPECT_EQ(look.material, Material::thin);
    // The extra parentheses are needed: the preprocessor splits macro arguments at commas inside
    // braces, but not at those inside parentheses.
    EXPECT_EQ(look.shadow, (ShadowToken{black(4.2 * 0.034), 7, 0, 3}));

    // The liquid style is the counterpart: radius, padding and emphasis come back as given.
    const auto kept = liquid(true);
    EXPECT_EQ(kept.cornerRadius, 24);
    EXPECT_EQ(kept.contentPadding, 24);
    EXPECT_TRUE(kept.emphasized);
}

TEST(GlassCardLook, TheThemeAndSchemeChooseTheLook)
{
    struct Row {
        DesignTheme theme;
        ColorScheme scheme;
        CardLookKind kind;
    };
    // All four themes in both schemes. Only obsidian changes its kind with the scheme; worn and
    // zen are paper in both, classic is glass in both.
    const std::vector<Row> rows = {
        {DesignTheme::classic, ColorScheme::light, CardLookKind::glass},
        {DesignTheme::classic, ColorScheme::dark, CardLookKind::glass},
        {DesignTheme::obsidian, ColorScheme::light, CardLookKind::glass},
        {DesignTheme::obsidian, ColorScheme::dark, CardLookKind::obsidianPanel},
        {DesignTheme::worn, ColorScheme::light, CardLookKind::paperPanel},
        {DesignTheme::worn, ColorScheme::dark, CardLookKind::paperPanel},
        {DesignTheme::zen, ColorScheme::light, CardLookKind::paperPanel},
        {DesignTheme::zen, ColorScheme::dark, CardLookKind::paperPanel},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(cardLook(row.theme, row.scheme, liquid()).kind, row.kind)
            << rawValue(row.theme) << (row.scheme == ColorScheme::dark ? " dark" : " light");
    }
    // Obsidian in light mode is exactly classic.
    const auto a = cardLook(DesignTheme::obsidian, ColorScheme::light, liquid(true));
    const auto b = cardLook(DesignTheme::classic, ColorScheme::light, liquid(true));
    // The table above compares only the kind, which would not notice a different tint or edge.
    // Here the composed fill, the stroke and the shadow must match too.
    EXPECT_EQ(a.flatFill(), b.flatFill());
    EXPECT_EQ(a.stroke, b.stroke);
    EXPECT_EQ(a.shadow, b.shadow);
}

TEST(GlassCardLook, PanelColoursEdgesAndShadows)
{
    const auto obsidian = cardLook(DesignTheme::obsidian, ColorScheme::dark, liquid());
    EXPECT_EQ(obsidian.base, srgb(0.118, 0.118, 0.13));
    EXPECT_EQ(obsidian.stroke, white(0.075));
    EXPECT_EQ(obsidian.strokeWidth, 0.5);
    // The shadow is optional, and this panel has none at all, which is not the same as a shadow of
    // zero opacity.
    EXPECT_FALSE(obsidian.shadow);
    // The zero radius and padding have no effect, because make replaces them for document cards.
    // What matters is the style: the panel base drops from 0.118 to 0.105 in red and green.
    const auto obsidianDocument = cardLook(DesignTheme::obsidian, ColorScheme::dark,
                                           GlassCardParameters::make(GlassCardStyle::document, 0, Material::thin, false, 0));
    EXPECT_EQ(obsidianDocument.base, srgb(0.105, 0.105, 0.117));

    const auto wornDark = cardLook(DesignTheme::worn, ColorScheme::dark, liquid());
    EXPECT_EQ(wornDark.base, srgb(0.145, 0.138, 0.112));
    EXPECT_EQ(wornDark.stroke, srgb(0.76, 0.61, 0.33, 0.3));
    EXPECT_EQ(wornDark.shadow, (ShadowToken{black(0.18), 10, 0, 4}));
    const auto wornLightDocument = cardLook(DesignTheme::worn, ColorScheme::light,
                                            GlassCardParameters::make(GlassCardStyle::document, 0, Material::thin, false, 0));
    EXPECT_EQ(wornLightDocument.base, srgb(0.9, 0.872, 0.78));
    EXPECT_EQ(wornLightDocument.stroke, srgb(0.35, 0.27, 0.14, 0.22));
    EXPECT_EQ(wornLightDocument.shadow, (ShadowToken{black(0.08), 6, 0, 2}));

    const auto zenDark = cardLook(DesignTheme::zen, ColorScheme::dark, liquid());
    EXPECT_EQ(zenDark.base, srgb(0.065, 0.118, 0.092));
    EXPECT_EQ(zenDark.stroke, srgb(0.48, 0.71, 0.52, 0.28));
    const auto zenLight = cardLook(DesignTheme::zen, ColorScheme::light, liquid());
    EXPECT_EQ(zenLight.base, srgb(0.912, 0.93, 0.85));
    EXPECT_EQ(zenLight.stroke, srgb(0.12, 0.33, 0.21, 0.2));
}

TEST(GlassCardLook, GlassLayersStrokeAndShadowFollowTheRules)
{
    // Light liquid: the regular material whatever was given, white tint
    // 0.48, edge black 0.0735, shadow black 0.0594 radius 9 y 3.
    const auto light = cardLook(DesignTheme::classic, ColorScheme::light, liquid());
    EXPECT_EQ(light.material, Material::regular);
    EXPECT_EQ(light.tint, white(0.48));
    EXPECT_EQ(light.sheen, white(0.2));
    EXPECT_EQ(light.dim, black(0));
    // The opacity is a product, 1.05 * 0.07 = 0.0735, so it is compared with a tolerance; rounding
    // could make an exact comparison fail.
    EXPECT_NEAR(light.stroke.a, 0.0735, 1e-12);
    // Opacity alone would not tell a black edge from a white one; the red channel does, 0 here and
    // 1 in the dark look below.
    EXPECT_EQ(light.stroke.r, 0);
    // An ASSERT, since the next lines dereference the shadow and reading an empty optional is
    // undefined behaviour.
    ASSERT_TRUE(light.shadow);
    EXPECT_NEAR(light.shadow->color.a, 0.0594, 1e-12);
    EXPECT_EQ(light.shadow->radius, 9);
    EXPECT_EQ(light.shadow->y, 3);

    // Dark turns the light rules round: the given material is kept, tint and sheen fall to zero
    // opacity, and a black dim layer of 0.06 appears. The shadow is 4.2 * 0.044 = 0.1848.
    const auto dark = cardLook(DesignTheme::classic, ColorScheme::dark, liquid(true));
    EXPECT_EQ(dark.material, Material::ultraThin);
    EXPECT_EQ(dark.tint, white(0));
    EXPECT_EQ(dark.sheen, white(0));
    EXPECT_EQ(dark.dim, black(0.06));
    EXPECT_NEAR(dark.stroke.a, 0.135, 1e-12);
    EXPECT_EQ(dark.stroke.r, 1);
    EXPECT_NEAR(dark.shadow->color.a, 4.2 * 0.044, 1e-12);
    EXPECT_EQ(dark.shadow->radius, 12);
    EXPECT_EQ(dark.shadow->y, 5);

    const auto document = cardLook(DesignTheme::classic, ColorScheme::light,
                                   GlassCardParameters::make(GlassCardStyle::document, 0, Material::thin, false, 0));
    EXPECT_EQ(document.tint, white(0.54));
    EXPECT_NEAR(document.stroke.a, 1.05 * 0.075, 1e-12);
    EXPECT_NEAR(document.shadow->color.a, 1.35 * 0.034, 1e-12);

    // The flat fill is the layers composed in order.
    EXPECT_EQ(light.flatFill(), over(light.dim, over(light.tint, light.base)));
    // The tint adds opacity to a base that is not fully opaque: the result is 0.48 + 0.52 * base
    // alpha, which is greater than the base alpha only while that is below 1.
    EXPECT_GT(light.flatFill().a, light.base.a);
}

TEST(ComponentLooks, StatusBadgeColours)
{
    const Rgba orangeLight = Theme::Colors::warning.light;
    const auto warningLight = badgeLook(BadgeStatus::warning, ColorScheme::light);
    EXPECT_EQ(warningLight.symbol, orangeLight);
    // Warning text in light mode is not the status colour but black at 0.85 * 0.9 = 0.765; in dark
    // mode it is amber.
    EXPECT_EQ(warningLight.text, black(0.85 * 0.9));
    EXPECT_EQ(warningLight.fill, orangeLight.withOpacity(0.24));
    EXPECT_EQ(warningLight.edge, orangeLight.withOpacity(0.36));
    EXPECT_EQ(badgeLook(BadgeStatus::warning, ColorScheme::dark).text, Theme::Colors::amber);

    const Rgba custom = srgb(0.2, 0.4, 0.6);
    const auto customDark = badgeLook(BadgeStatus::custom, ColorScheme::dark, custom);
    // A custom colour is used unchanged twice and at opacities 0.12 and 0.16 for the rest, weaker
    // than the 0.24 and 0.36 of the light warning badge.
    EXPECT_EQ(customDark, (BadgeLook{custom, custom, custom.withOpacity(0.12), custom.withOpacity(0.16)}));

    EXPECT_EQ(badgeLook(BadgeStatus::success, ColorScheme::light).text, Theme::Colors::green);
    EXPECT_EQ(badgeLook(BadgeStatus::error, ColorScheme::dark).symbol, Theme::Colors::red);
    EXPECT_EQ(badgeLook(BadgeStatus::info, ColorScheme::dark).text, Theme::Colors::info.dark);
    EXPECT_EQ(badgeLook(BadgeStatus::info, ColorScheme::light).fill, Theme::Colors::info.light.withOpacity(0.24));
}

TEST(ComponentLooks, ChipSizes)
{
    // Both numbers grow by 4 with each size, and the text style changes along with them.
    EXPECT_EQ(chipMetrics(ChipSize::small), (ChipMetrics{TextStyle::caption2, 8, 4}));
    EXPECT_EQ(chipMetrics(ChipSize::medium), (ChipMetrics{TextStyle::caption, 12, 8}));
    EXPECT_EQ(chipMetrics(ChipSize::large), (ChipMetrics{TextStyle::footnote, 16, 12}));
}

TEST(Colour, SourceOverComposition)
{
    // The first argument lies on top. With zero opacity it must leave the lower colour exactly as
    // it was, even though its own channels are black.
    EXPECT_EQ(over(black(0), white(0.5)), white(0.5));
    EXPECT_EQ(over(white(1), black(0.3)), white(1));
    // Half white over opaque black: alpha is 0.5 + 1 * 0.5 = 1, red is (1 * 0.5 + 0 * 0.5) / 1 =
    // 0.5.
    const Rgba mixed = over(white(0.5), black(1));
    EXPECT_NEAR(mixed.r, 0.5, 1e-12);
    EXPECT_NEAR(mixed.a, 1, 1e-12);
    // The resulting alpha is 0 here, so dividing the channels by it would give NaN, which equals
    // nothing, and the check would fail.
    EXPECT_EQ(over(transparent(), transparent()), transparent());
}
