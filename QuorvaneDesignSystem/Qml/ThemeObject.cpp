/*
 * Exposes the design tokens to QML as one ThemeObject per engine, with child objects for colours,
 * gradients, fonts and shadows. The theme object holds the state: design theme, colour scheme and
 * font family. The children shown here keep no values of their own but compute them from that
 * state on every read. A setter stores the new value, emits its own signal and then tokensChanged,
 * which the children forward as changed so that bindings read again. Text colours take an extra
 * step through readable, which adapts a token to the current theme.
 */
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>

#include "QuorvaneDesignSystem/Components/CardLook.hpp"
#include "QuorvaneDesignSystem/Components/ComponentLooks.hpp"
#include "QuorvaneDesignSystem/Components/Readability.hpp"
#include "QuorvaneDesignSystem/Qml/CardLookObject.hpp"
#include "QuorvaneDesignSystem/Qml/ImageProviders.hpp"
#include "QuorvaneDesignSystem/Qml/QtColor.hpp"
#include "QuorvaneDesignSystem/Tokens/Contrast.hpp"

namespace quorvane::design {

namespace {
// The dynamic property on the engine under which forEngine keeps its instance.
constexpr const char* engineInstanceProperty = "_quorvaneThemeObject";

QString textStyleName(TextStyle style)
{
    switch (style) {
    case TextStyle::largeTitle: return QStringLiteral("largeTitle");
    case TextStyle::title: return QStringLiteral("title");
    case TextStyle::title2: return QStringLiteral("title2");
    case TextStyle::title3: return QStringLiteral("title3");
    case TextStyle::headline: return QStringLiteral("headline");
    case TextStyle::body: return QStringLiteral("body");
    case TextStyle::callout: return QStringLiteral("callout");
    case TextStyle::subheadline: return QStringLiteral("subheadline");
    case TextStyle::footnote: return QStringLiteral("footnote");
    case TextStyle::caption: return QStringLiteral("caption");
    case TextStyle::caption2: return QStringLiteral("caption2");
    }
    // Reached with a value outside the enum, which is then treated as body text.
    return QStringLiteral("body");
}

QFont::Weight qtWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::regular: return QFont::Normal;
    case FontWeight::medium: return QFont::Medium;
    case FontWeight::semibold: return QFont::DemiBold;
    case FontWeight::bold: return QFont::Bold;
    }
    return QFont::Normal;
}

// Matching is exact and case-sensitive; an unknown or empty name gives the regular size.
ControlSize controlSizeFrom(const QString& name)
{
    if (name == QLatin1String("small")) {
        return ControlSize::small;
    }
    if (name == QLatin1String("large")) {
        return ControlSize::large;
    }
    return ControlSize::regular;
}
}  // namespace

// --- colours

ThemeColors::ThemeColors(ThemeObject* theme) : QObject(theme), theme_(theme)
{
    // The colours depend on the theme and scheme held by the parent, so its single signal is
    // enough to refresh them all.
    connect(theme, &ThemeObject::tokensChanged, this, &ThemeColors::changed);
}

ColorScheme ThemeColors::scheme() const { return theme_->colorScheme(); }

// The colours views write text and draw marks in: each token taken just far
// enough (darker in the light scheme, lighter in the dark one) that it reads
// at 4.5:1 on the hardest ground of the current theme, a wash of its own
// colour included; tokens that read already stay as they are.
QColor ThemeColors::readable(Rgba token) const
{
    return toQColor(readableIn(token, theme_->designTheme(), scheme()));
}

QColor ThemeColors::primaryText() const { return readable(Theme::Colors::primaryText.resolve(scheme())); }
QColor ThemeColors::secondaryText() const { return readable(Theme::Colors::secondaryText.resolve(scheme())); }
QColor ThemeColors::tertiaryText() const
{
    // There is no token for this one: it starts from white(0.4) on dark or black(0.4) on light,
    // and readable then strengthens it as far as needed.
    return readable(scheme() == ColorScheme::dark ? white(0.4) : black(0.4));
}
// Bypasses readable, since the ink is already computed for the current theme and scheme.
QColor ThemeColors::disabledText() const { return toQColor(disabledInk(theme_->designTheme(), scheme())); }
// Without the qualifier the name would find this member instead of the free function.
QColor ThemeColors::disabledFill() const { return toQColor(design::disabledFill(scheme())); }
QColor ThemeColors::accent() const { return readable(Theme::Colors::accent.resolve(scheme())); }
QColor ThemeColors::success() const { return readable(Theme::Colors::success); }
QColor ThemeColors::warning() const { return readable(Theme::Colors::warning.resolve(scheme())); }
QColor ThemeColors::error() const { return readable(Theme::Colors::error); }
// The accent passed in is already adapted for text; labelFill recognises it and goes back to the
// raw token before adjusting it for a white label.
QColor ThemeColors::accentFill() const { return labelFill(accent()); }
QColor ThemeColors::errorFill() const { return labelFill(error()); }
QColor ThemeColors::clear() const { return toQColor(Theme::Colors::clear); }
QColor ThemeColors::blue() const { return readable(Theme::Colors::blue); }
QColor ThemeColors::blueLight() const { return toQColor(Theme::Colors::blueLight); }
QColor ThemeColors::green() const { return readable(Theme::Colors::green); }
QColor ThemeColors::greenLight() const { return toQColor(Theme::Colors::greenLight); }
QColor ThemeColors::orange() const { return readable(Theme::Colors::orange); }
QColor ThemeColors::amber() const { return readable(Theme::Colors::amber); }
QColor ThemeColors::red() const { return readable(Theme::Colors::red); }
QColor ThemeColors::redLight() const { return toQColor(Theme::Colors::redLight); }
QColor ThemeColors::navy() const { return toQColor(Theme::Colors::navy); }
QColor ThemeColors::navyLight() const { return toQColor(Theme::Colors::navyLight); }
QColor ThemeColors::info() const { return readable(Theme::Colors::info.resolve(scheme())); }
QColor ThemeColors::successText() const { return readable(Theme::Colors::successText.resolve(scheme())); }
QColor ThemeColors::warningText() const { return readable(Theme::Colors::warningText.resolve(scheme())); }
QColor ThemeColors::errorText() const { return readable(Theme::Colors::errorText.resolve(scheme())); }
QColor ThemeColors::amberForScheme() const { return readable(Theme::Colors::amberForScheme(scheme())); }
QColor ThemeColors::overlaySubtle() const { return toQColor(Theme::Colors::overlaySubtle(scheme())); }
QColor ThemeColors::overlayStrong() const { return toQColor(Theme::Colors::overlayStrong(scheme())); }
QColor ThemeColors::overlayMedium() const { return toQColor(Theme::Colors::overlayMedium(scheme())); }
QColor ThemeColors::windowBackground() const
{
    return toQColor(Theme::Brand::windowBackground(theme_->designTheme(), scheme()));
}
QColor ThemeColors::backdropGlow() const
{
    return toQColor(Theme::Brand::backdropGlow(theme_->designTheme(), scheme()));
}
QColor ThemeColors::panelBackground() const
{
    return toQColor(Theme::Brand::panelBackground(theme_->designTheme(), scheme()));
}
QColor ThemeColors::adaptiveOverlay(double dark, double light) const
{
    return toQColor(Theme::Colors::adaptiveOverlay(scheme(), dark, light));
}
QColor ThemeColors::legible(const QColor& ink, const QColor& fill, double ratio) const
{
    // A translucent fill lies on the hardest ground of the theme (the
    // window, a card or an inset), so the ink reads on all of them.
    const Rgba ground = hardestTextGround(theme_->designTheme(), scheme());
    return toQColor(legibleOn(fromQColor(ink), fromQColor(fill), ground, ratio));
}

// Picks the label colour for a given fill. The hardest ground of the theme stands behind the fill,
// which matters when the fill is translucent.
QColor ThemeColors::labelOn(const QColor& fill) const
{
    return toQColor(design::labelOn(fromQColor(fill), hardestTextGround(theme_->designTheme(), scheme())));
}

// Turns a tint into a fill that can carry a white label. Tints from this object have been darkened
// or lightened to read as text, which is the wrong starting point for a fill, so the raw token is
// looked up first. A tint that matches no token is used as it is.
QColor ThemeColors::labelFill(const QColor& tint) const
{
    Rgba fill = fromQColor(tint);
    const Rgba tokens[] = {Theme::Colors::accent.resolve(scheme()),
                           Theme::Colors::error,
                           Theme::Colors::red,
                           Theme::Colors::blue,
                           Theme::Colors::green,
                           Theme::Colors::success,
                           Theme::Colors::orange,
                           Theme::Colors::amber,
                           Theme::Colors::warning.resolve(scheme()),
                           Theme::Colors::info.resolve(scheme())};
    for (const Rgba& token : tokens) {
        // Compares the adapted form of the token with the tint exactly, so the tint must come from
        // the current theme and scheme. If two tokens adapt to the same colour, the earlier one in
        // the list wins.
        if (readable(token) == tint) {
            fill = token;
            break;
        }
    }
    // The fill is passed as the ink on white. Contrast is the same in both directions, so a fill
    // that reads on white also lets white read on it.
    return toQColor(legibleOn(fill, white(1), white(1), textContrast));
}

QColor ThemeColors::cardStroke(double base) const { return toQColor(Theme::Colors::cardStroke(scheme(), base)); }
QColor ThemeColors::cardShadow(double base) const { return toQColor(Theme::Colors::cardShadow(scheme(), base)); }

// --- gradients

ThemeGradients::ThemeGradients(ThemeObject* theme) : QObject(theme), theme_(theme)
{
    // The glows vary with the scheme, while the rings and blueToNavy are fixed; one signal covers
    // them all.
    connect(theme, &ThemeObject::tokensChanged, this, &ThemeGradients::changed);
}

QVariantList ThemeGradients::greenRing() const { return toColorList(Theme::Gradients::greenRing.stops); }
QVariantList ThemeGradients::orangeRing() const { return toColorList(Theme::Gradients::orangeRing.stops); }
QVariantList ThemeGradients::redRing() const { return toColorList(Theme::Gradients::redRing.stops); }
QVariantList ThemeGradients::greenGlow() const
{
    return toColorList(Theme::Gradients::greenGlow(theme_->colorScheme()).stops);
}
QVariantList ThemeGradients::orangeGlow() const
{
    return toColorList(Theme::Gradients::orangeGlow(theme_->colorScheme()).stops);
}
QVariantList ThemeGradients::redGlow() const
{
    return toColorList(Theme::Gradients::redGlow(theme_->colorScheme()).stops);
}
QVariantList ThemeGradients::blueToNavy() const { return toColorList(Theme::Gradients::blueToNavy.stops); }
// One pair of radii serves the green, orange and red glows in both schemes, read from the light
// green one. Giving a glow radii of its own would need separate properties here.
double ThemeGradients::glowStartRadius() const { return Theme::Gradients::greenGlow(ColorScheme::light).startRadius; }
double ThemeGradients::glowEndRadius() const { return Theme::Gradients::greenGlow(ColorScheme::light).endRadius; }

// --- fonts

ThemeFonts::ThemeFonts(ThemeObject* theme) : QObject(theme), theme_(theme)
{
    connect(theme, &ThemeObject::tokensChanged, this, &ThemeFonts::changed);
}

QFont ThemeFonts::font(FontToken token) const
{
    // No rounded face ships with the desktop: the rounded tokens use the
    // UI family too.
    QFont font(theme_->fontFamily());
    // Qt takes whole pixels, so a fractional size is cut down: 12.8 would become 12.
    font.setPixelSize(static_cast<int>(Theme::Typography::pixelSize(token.style)));
    font.setWeight(qtWeight(token.weight));
    // Leaves glyph outlines unadjusted to the pixel grid, which keeps their shapes even when text
    // is scaled.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// --- shadows

ThemeShadows::ThemeShadows(ThemeObject* theme) : QObject(theme), theme_(theme)
{
    // The font and shadow groups follow the same pattern: nothing is cached, so forwarding the
    // signal is all a refresh takes.
    connect(theme, &ThemeObject::tokensChanged, this, &ThemeShadows::changed);
}

// Copies a token field by field into the value type QML reads, converting the colour on the way.
ShadowValues ThemeShadows::values(const ShadowToken& shadow)
{
    ShadowValues values;
    values.color = toQColor(shadow.color);
    values.radius = shadow.radius;
    values.x = shadow.x;
    values.y = shadow.y;
    return values;
}
ShadowValues ThemeShadows::small() const { return values(Theme::Shadow::small(theme_->colorScheme())); }
ShadowValues ThemeShadows::medium() const { return values(Theme::Shadow::medium(theme_->colorScheme())); }
ShadowValues ThemeShadows::large() const { return values(Theme::Shadow::large(theme_->colorScheme())); }

// --- the singleton

ThemeObject::ThemeObject(QObject* parent)
    : QObject(parent),
      fontFamily_(defaultFontFamily()),
      colors_(new ThemeColors(this)),
      gradients_(new ThemeGradients(this)),
      fonts_(new ThemeFonts(this)),
      spacing_(new ThemeSpacing(this)),
      radius_(new ThemeRadius(this)),
      layout_(new ThemeLayout(this)),
      shadows_(new ThemeShadows(this))
{
}

// Returns the engine's instance, creating it on the first call. C++ callers and the QML singleton
// both come through here, so a theme set from C++ is the one QML sees.
ThemeObject* ThemeObject::forEngine(QQmlEngine* engine)
{
    // Gives null when the property was never set.
    auto* existing = engine->property(engineInstanceProperty).value<ThemeObject*>();
    if (existing) {
        return existing;
    }
    auto* theme = new ThemeObject(engine);
    // The engine deletes the theme as its child; without this the JavaScript collector could also
    // claim it.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    engine->setProperty(engineInstanceProperty, QVariant::fromValue(theme));
    return theme;
}

ThemeObject* ThemeObject::create(QQmlEngine* engine, QJSEngine*) { return forEngine(engine); }

QString ThemeObject::theme() const { return QString::fromUtf8(rawValue(theme_)); }

void ThemeObject::setTheme(const QString& raw)
{
    // The string view below does not own its bytes, so this buffer must stay alive until the call
    // returns.
    const QByteArray utf8 = raw.toUtf8();
    setDesignTheme(designThemeFromStored(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

void ThemeObject::setDesignTheme(DesignTheme theme)
{
    // The early return keeps a repeated value from re-evaluating every token binding.
    if (theme == theme_) {
        return;
    }
    // Stored before the signals, because listeners read the new state back while they run.
    theme_ = theme;
    emit themeChanged();
    emit tokensChanged();
}

QString ThemeObject::themeDisplayName() const { return QString::fromUtf8(displayName(theme_)); }
QString ThemeObject::themeSubtitle() const { return QString::fromUtf8(subtitle(theme_)); }
QString ThemeObject::themeSymbolName() const { return QString::fromUtf8(symbolName(theme_)); }

QString ThemeObject::scheme() const
{
    return scheme_ == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

void ThemeObject::setScheme(const QString& scheme)
{
    // Anything other than exactly "dark", an empty string included, selects the light scheme.
    setColorScheme(scheme == QLatin1String("dark") ? ColorScheme::dark : ColorScheme::light);
}

void ThemeObject::setColorScheme(ColorScheme scheme)
{
    if (scheme == scheme_) {
        return;
    }
    scheme_ = scheme;
    emit schemeChanged();
    // Follows schemeChanged and reaches the groups, whose colours, glows and shadows are then read
    // again.
    emit tokensChanged();
}

void ThemeObject::setFontFamily(const QString& family)
{
    if (family == fontFamily_) {
        return;
    }
    fontFamily_ = family;
    emit fontFamilyChanged();
    // Fonts share the common signal with the other tokens, so a new family refreshes colours and
    // shadows too.
    emit tokensChanged();
}

// Prefers Inter when it is installed and otherwise takes the application's font. The font database
// needs a running QGuiApplication, so a ThemeObject must not be constructed before one exists.
QString ThemeObject::defaultFontFamily()
{
    if (QFontDatabase::families().contains(QStringLiteral("Inter"))) {
        return QStringLiteral("Inter");
    }
    return QGuiApplication::font().family();
}

// One map per design theme, in the order of allDesignThemes. The rawValue entry is the string
// theme() reports for that theme, so a picker can compare the two.
QVariantList ThemeObject::themes() const
{
    QVariantList list;
    for (DesignTheme theme : allDesignThemes) {
        list.append(QVariantMap{{QStringLiteral("rawValue"), QString::fromUtf8(rawValue(theme))},
                                {QStringLiteral("displayName"), QString::fromUtf8(displayName(theme))},
                                {QStringLiteral("subtitle"), QString::fromUtf8(subtitle(theme))},
                                {QStringLiteral("symbolName"), QString::fromUtf8(symbolName(theme))}});
    }
    return list;
}

// The scheme comes from the caller, so a badge can be drawn for a scheme other than the current
// one, while the design theme is still this object's own.
BadgeLookValues ThemeObject::badgeLook(const QString& scheme, const QString& status, const QColor& custom) const
{
    const ColorScheme colorScheme = scheme == QLatin1String("dark") ? ColorScheme::dark : ColorScheme::light;
    // Stays in force for a status that matches none of the names below.
    BadgeStatus kind = BadgeStatus::custom;
    if (status == QLatin1String("success")) {
        kind = BadgeStatus::success;
    } else if (status == QLatin1String("warning")) {
        kind = BadgeStatus::warning;
    } else if (status == QLatin1String("error")) {
        kind = BadgeStatus::error;
    } else if (status == QLatin1String("info")) {
        kind = BadgeStatus::info;
    }
    // The custom colour is passed along for every status, not just for custom.
    const BadgeLook look = design::badgeLook(kind, colorScheme, fromQColor(custom));
    // The symbol and the text as drawn: taken just far enough that they
    // read on the badge's own wash in the current theme (3:1 and 4.5:1).
    return {toQColor(readableIn(look.symbol, designTheme(), colorScheme, largeTextContrast)),
            toQColor(readableIn(look.text, designTheme(), colorScheme)), toQColor(look.fill), toQColor(look.edge)};
}

ChipMetricsValues ThemeObject::chipMetrics(const QString& size) const
{
    // An unknown or empty size counts as medium.
    ChipSize chip = ChipSize::medium;
    if (size == QLatin1String("small")) {
        chip = ChipSize::small;
    } else if (size == QLatin1String("large")) {
        chip = ChipSize::large;
    }
    const ChipMetrics metrics = design::chipMetrics(chip);
    // The text style goes out by name, because QML looks fonts up by that name and not by the C++
    // enum.
    return {textStyleName(metrics.textStyle), metrics.horizontalPadding, metrics.verticalPadding};
}

ButtonMetricsValues ThemeObject::buttonMetrics(const QString& size) const
{
    const ButtonMetrics metrics = design::buttonMetrics(controlSizeFrom(size));
    return {metrics.height, metrics.horizontalPadding, textStyleName(metrics.textStyle), metrics.iconSize};
}

QColor ThemeObject::materialFill(const QString& scheme, const QString& material) const
{
    // As with badges, the scheme is the caller's argument and not the current one, and any name
    // but "dark" means light.
    return toQColor(design::materialFill(materialNamed(material),
                                         scheme == QLatin1String("dark") ? ColorScheme::dark : ColorScheme::light));
}

// Uses the same function as the shadow renderer, so QML can place the image exactly: with a blur
// of 20 it must extend 31 pixels beyond the card on each side.
int ThemeObject::shadowMargin(double blurRadius) const { return shadowImageMargin(blurRadius); }

int ThemeObject::shadowBorder(double cornerRadius, double blurRadius) const
{
    // For corner 12 and blur 20 this gives 43, the margin of 31 plus the corner. A different
    // border would stretch part of the rounded corners.
    return shadowImageBorder(cornerRadius, blurRadius);
}

}  // namespace quorvane::design
