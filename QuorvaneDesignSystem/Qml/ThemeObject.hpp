#pragma once
// The QML singleton Theme: every token of the design system for the
// current theme and colour scheme. Properties change together when the
// theme, the scheme or the UI font change; the app's appearance service
// (or the screenshot harness) sets them.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "QuorvaneDesignSystem/Tokens/Theme.hpp"

class QQmlEngine;
class QJSEngine;

namespace quorvane::design {

class ThemeObject;

class ThemeColors : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor primaryText READ primaryText NOTIFY changed FINAL)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed FINAL)
    // Fainter than the secondary text (a hint, a faint mark), still readable.
    Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY changed FINAL)
    // The label and marks of a control that cannot be used now (3:1), and
    // the neutral fill a filled button takes then.
    Q_PROPERTY(QColor disabledText READ disabledText NOTIFY changed FINAL)
    Q_PROPERTY(QColor disabledFill READ disabledFill NOTIFY changed FINAL)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed FINAL)
    Q_PROPERTY(QColor success READ success NOTIFY changed FINAL)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed FINAL)
    Q_PROPERTY(QColor error READ error NOTIFY changed FINAL)
    // The accent and the error colour as the fill of a white label: the
    // tokens themselves (the ones above are text colours, pale in the dark
    // scheme) taken darker just enough that white reads on them at 4.5:1.
    Q_PROPERTY(QColor accentFill READ accentFill NOTIFY changed FINAL)
    Q_PROPERTY(QColor errorFill READ errorFill NOTIFY changed FINAL)
    Q_PROPERTY(QColor clear READ clear CONSTANT FINAL)
    Q_PROPERTY(QColor clear2 READ clear CONSTANT FINAL)
    Q_PROPERTY(QColor clear3 READ clear CONSTANT FINAL)
    Q_PROPERTY(QColor blue READ blue NOTIFY changed FINAL)
    Q_PROPERTY(QColor blueLight READ blueLight CONSTANT FINAL)
    Q_PROPERTY(QColor green READ green NOTIFY changed FINAL)
    Q_PROPERTY(QColor greenLight READ greenLight CONSTANT FINAL)
    Q_PROPERTY(QColor orange READ orange NOTIFY changed FINAL)
    Q_PROPERTY(QColor amber READ amber NOTIFY changed FINAL)
    Q_PROPERTY(QColor red READ red NOTIFY changed FINAL)
    Q_PROPERTY(QColor redLight READ redLight CONSTANT FINAL)
    Q_PROPERTY(QColor navy READ navy CONSTANT FINAL)
    Q_PROPERTY(QColor navyLight READ navyLight CONSTANT FINAL)
    Q_PROPERTY(QColor info READ info NOTIFY changed FINAL)
    Q_PROPERTY(QColor successText READ successText NOTIFY changed FINAL)
    Q_PROPERTY(QColor warningText READ warningText NOTIFY changed FINAL)
    Q_PROPERTY(QColor errorText READ errorText NOTIFY changed FINAL)
    Q_PROPERTY(QColor amberForScheme READ amberForScheme NOTIFY changed FINAL)
    Q_PROPERTY(QColor overlaySubtle READ overlaySubtle NOTIFY changed FINAL)
    Q_PROPERTY(QColor overlayStrong READ overlayStrong NOTIFY changed FINAL)
    Q_PROPERTY(QColor overlayMedium READ overlayMedium NOTIFY changed FINAL)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor backdropGlow READ backdropGlow NOTIFY changed FINAL)
    Q_PROPERTY(QColor panelBackground READ panelBackground NOTIFY changed FINAL)

public:
    explicit ThemeColors(ThemeObject* theme);

    QColor primaryText() const;
    QColor secondaryText() const;
    QColor tertiaryText() const;
    QColor disabledText() const;
    QColor disabledFill() const;
    QColor accent() const;
    QColor success() const;
    QColor warning() const;
    QColor error() const;
    QColor accentFill() const;
    QColor errorFill() const;
    QColor clear() const;
    QColor blue() const;
    QColor blueLight() const;
    QColor green() const;
    QColor greenLight() const;
    QColor orange() const;
    QColor amber() const;
    QColor red() const;
    QColor redLight() const;
    QColor navy() const;
    QColor navyLight() const;
    QColor info() const;
    QColor successText() const;
    QColor warningText() const;
    QColor errorText() const;
    QColor amberForScheme() const;
    QColor overlaySubtle() const;
    QColor overlayStrong() const;
    QColor overlayMedium() const;
    QColor windowBackground() const;
    QColor backdropGlow() const;
    QColor panelBackground() const;

    // White at dark (dark scheme) or black at light (light scheme).
    Q_INVOKABLE QColor adaptiveOverlay(double dark, double light) const;
    Q_INVOKABLE QColor cardStroke(double base) const;
    Q_INVOKABLE QColor cardShadow(double base) const;
    // The ink, taken darker or lighter just enough to read on the fill (a
    // translucent fill lies on the theme's hardest ground: the window, a
    // card or an inset) by ratio: 4.5 for text, 3 for large text and symbols.
    Q_INVOKABLE QColor legible(const QColor& ink, const QColor& fill, double ratio = 4.5) const;
    // Black or white, whichever reads better on a fill of the tint.
    Q_INVOKABLE QColor labelOn(const QColor& fill) const;
    // The fill of a white label in the tint: for one of the colours above
    // (accent, error, red, blue …, text colours, pale in the dark scheme)
    // the token it was taken from, else the tint itself; taken darker just
    // enough that white reads on it at 4.5:1.
    Q_INVOKABLE QColor labelFill(const QColor& tint) const;

signals:
    void changed();

private:
    ColorScheme scheme() const;
    QColor readable(Rgba token) const;
    ThemeObject* theme_;
};

class ThemeGradients : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // Colour lists, evenly spaced; rings turn clockwise from the top.
    Q_PROPERTY(QVariantList greenRing READ greenRing CONSTANT FINAL)
    Q_PROPERTY(QVariantList orangeRing READ orangeRing CONSTANT FINAL)
    Q_PROPERTY(QVariantList redRing READ redRing CONSTANT FINAL)
    Q_PROPERTY(QVariantList greenGlow READ greenGlow NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList orangeGlow READ orangeGlow NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList redGlow READ redGlow NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList blueToNavy READ blueToNavy CONSTANT FINAL)
    Q_PROPERTY(double glowStartRadius READ glowStartRadius CONSTANT FINAL)
    Q_PROPERTY(double glowEndRadius READ glowEndRadius CONSTANT FINAL)

public:
    explicit ThemeGradients(ThemeObject* theme);
    QVariantList greenRing() const;
    QVariantList orangeRing() const;
    QVariantList redRing() const;
    QVariantList greenGlow() const;
    QVariantList orangeGlow() const;
    QVariantList redGlow() const;
    QVariantList blueToNavy() const;
    double glowStartRadius() const;
    double glowEndRadius() const;

signals:
    void changed();

private:
    ThemeObject* theme_;
};

class ThemeFonts : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QFont largeTitle READ largeTitle NOTIFY changed FINAL)
    Q_PROPERTY(QFont title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QFont title2 READ title2 NOTIFY changed FINAL)
    Q_PROPERTY(QFont title3 READ title3 NOTIFY changed FINAL)
    Q_PROPERTY(QFont headline READ headline NOTIFY changed FINAL)
    Q_PROPERTY(QFont body READ body NOTIFY changed FINAL)
    Q_PROPERTY(QFont callout READ callout NOTIFY changed FINAL)
    Q_PROPERTY(QFont subheadline READ subheadline NOTIFY changed FINAL)
    Q_PROPERTY(QFont footnote READ footnote NOTIFY changed FINAL)
    Q_PROPERTY(QFont caption READ caption NOTIFY changed FINAL)
    Q_PROPERTY(QFont caption2 READ caption2 NOTIFY changed FINAL)
    Q_PROPERTY(QFont titleRounded READ titleRounded NOTIFY changed FINAL)
    Q_PROPERTY(QFont headlineRounded READ headlineRounded NOTIFY changed FINAL)
    Q_PROPERTY(QFont titleBold READ titleBold NOTIFY changed FINAL)
    Q_PROPERTY(QFont caption2Semibold READ caption2Semibold NOTIFY changed FINAL)

public:
    explicit ThemeFonts(ThemeObject* theme);
    QFont largeTitle() const { return font(Theme::Typography::largeTitle); }
    QFont title() const { return font(Theme::Typography::title); }
    QFont title2() const { return font(Theme::Typography::title2); }
    QFont title3() const { return font(Theme::Typography::title3); }
    QFont headline() const { return font(Theme::Typography::headline); }
    QFont body() const { return font(Theme::Typography::body); }
    QFont callout() const { return font(Theme::Typography::callout); }
    QFont subheadline() const { return font(Theme::Typography::subheadline); }
    QFont footnote() const { return font(Theme::Typography::footnote); }
    QFont caption() const { return font(Theme::Typography::caption); }
    QFont caption2() const { return font(Theme::Typography::caption2); }
    QFont titleRounded() const { return font(Theme::Typography::titleRounded); }
    QFont headlineRounded() const { return font(Theme::Typography::headlineRounded); }
    QFont titleBold() const { return font(Theme::Typography::titleBold); }
    QFont caption2Semibold() const { return font(Theme::Typography::caption2Semibold); }

    QFont font(FontToken token) const;

signals:
    void changed();

private:
    ThemeObject* theme_;
};

class ThemeSpacing : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double xxxs READ xxxs CONSTANT FINAL)
    Q_PROPERTY(double xxs READ xxs CONSTANT FINAL)
    Q_PROPERTY(double xs READ xs CONSTANT FINAL)
    Q_PROPERTY(double sm READ sm CONSTANT FINAL)
    Q_PROPERTY(double md READ md CONSTANT FINAL)
    Q_PROPERTY(double lg READ lg CONSTANT FINAL)
    Q_PROPERTY(double xl READ xl CONSTANT FINAL)
    Q_PROPERTY(double xxl READ xxl CONSTANT FINAL)
    Q_PROPERTY(double xxxl READ xxxl CONSTANT FINAL)
public:
    using QObject::QObject;
    double xxxs() const { return Theme::Spacing::xxxs; }
    double xxs() const { return Theme::Spacing::xxs; }
    double xs() const { return Theme::Spacing::xs; }
    double sm() const { return Theme::Spacing::sm; }
    double md() const { return Theme::Spacing::md; }
    double lg() const { return Theme::Spacing::lg; }
    double xl() const { return Theme::Spacing::xl; }
    double xxl() const { return Theme::Spacing::xxl; }
    double xxxl() const { return Theme::Spacing::xxxl; }
};

class ThemeRadius : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double sm READ sm CONSTANT FINAL)
    Q_PROPERTY(double md READ md CONSTANT FINAL)
    Q_PROPERTY(double lg READ lg CONSTANT FINAL)
    Q_PROPERTY(double xl READ xl CONSTANT FINAL)
    Q_PROPERTY(double xxl READ xxl CONSTANT FINAL)
    Q_PROPERTY(double pill READ pill CONSTANT FINAL)
public:
    using QObject::QObject;
    double sm() const { return Theme::CornerRadius::sm; }
    double md() const { return Theme::CornerRadius::md; }
    double lg() const { return Theme::CornerRadius::lg; }
    double xl() const { return Theme::CornerRadius::xl; }
    double xxl() const { return Theme::CornerRadius::xxl; }
    double pill() const { return Theme::CornerRadius::pill; }
};

class ThemeLayout : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double maxContentWidth READ maxContentWidth CONSTANT FINAL)
public:
    using QObject::QObject;
    double maxContentWidth() const { return Theme::Layout::maxContentWidth; }
};

// One shadow of the theme, for QML.
struct ShadowValues {
    Q_GADGET
    QML_VALUE_TYPE(shadowValues)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(double radius MEMBER radius FINAL)
    Q_PROPERTY(double x MEMBER x FINAL)
    Q_PROPERTY(double y MEMBER y FINAL)
public:
    QColor color;
    double radius = 0;
    double x = 0;
    double y = 0;
    bool operator==(const ShadowValues&) const = default;
};

class ThemeShadows : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(quorvane::design::ShadowValues small READ small NOTIFY changed FINAL)
    Q_PROPERTY(quorvane::design::ShadowValues medium READ medium NOTIFY changed FINAL)
    Q_PROPERTY(quorvane::design::ShadowValues large READ large NOTIFY changed FINAL)
public:
    explicit ThemeShadows(ThemeObject* theme);
    ShadowValues small() const;
    ShadowValues medium() const;
    ShadowValues large() const;
    static ShadowValues values(const ShadowToken& shadow);

signals:
    void changed();

private:
    ThemeObject* theme_;
};

// A badge's colours, for QML.
struct BadgeLookValues {
    Q_GADGET
    QML_VALUE_TYPE(badgeLook)
    Q_PROPERTY(QColor symbol MEMBER symbol FINAL)
    Q_PROPERTY(QColor text MEMBER text FINAL)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor edge MEMBER edge FINAL)
public:
    QColor symbol;
    QColor text;
    QColor fill;
    QColor edge;
    bool operator==(const BadgeLookValues&) const = default;
};

// A chip's text style (a name of Theme.fonts) and padding, for QML.
struct ChipMetricsValues {
    Q_GADGET
    QML_VALUE_TYPE(chipMetrics)
    Q_PROPERTY(QString textStyle MEMBER textStyle FINAL)
    Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding FINAL)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding FINAL)
public:
    QString textStyle;
    double horizontalPadding = 0;
    double verticalPadding = 0;
    bool operator==(const ChipMetricsValues&) const = default;
};

// A button's height, padding, text style (a name of Theme.fonts) and icon
// size, for QML.
struct ButtonMetricsValues {
    Q_GADGET
    QML_VALUE_TYPE(buttonMetrics)
    Q_PROPERTY(double height MEMBER height FINAL)
    Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding FINAL)
    Q_PROPERTY(QString textStyle MEMBER textStyle FINAL)
    Q_PROPERTY(double iconSize MEMBER iconSize FINAL)
public:
    double height = 0;
    double horizontalPadding = 0;
    QString textStyle;
    double iconSize = 0;
    bool operator==(const ButtonMetricsValues&) const = default;
};

class ThemeObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    // The stored value of the theme ("classic", "appleBlack", "tlou",
    // "zen"); any other text written selects classic.
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged FINAL)
    Q_PROPERTY(QString themeDisplayName READ themeDisplayName NOTIFY themeChanged FINAL)
    Q_PROPERTY(QString themeSubtitle READ themeSubtitle NOTIFY themeChanged FINAL)
    Q_PROPERTY(QString themeSymbolName READ themeSymbolName NOTIFY themeChanged FINAL)
    // "light" or "dark"; any other text writes light.
    Q_PROPERTY(QString scheme READ scheme WRITE setScheme NOTIFY schemeChanged FINAL)
    Q_PROPERTY(bool dark READ dark NOTIFY schemeChanged FINAL)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged FINAL)
    Q_PROPERTY(QVariantList themes READ themes CONSTANT FINAL)
    // The same objects throughout; their change signal is the tokens' one,
    // so that a binding calling one of their functions
    // (colors.adaptiveOverlay(…)) is evaluated again in a new scheme or theme.
    Q_PROPERTY(quorvane::design::ThemeColors* colors READ colors NOTIFY tokensChanged FINAL)
    Q_PROPERTY(quorvane::design::ThemeGradients* gradients READ gradients NOTIFY tokensChanged FINAL)
    Q_PROPERTY(quorvane::design::ThemeFonts* fonts READ fonts CONSTANT FINAL)
    Q_PROPERTY(quorvane::design::ThemeSpacing* spacing READ spacing CONSTANT FINAL)
    Q_PROPERTY(quorvane::design::ThemeRadius* radius READ radius CONSTANT FINAL)
    Q_PROPERTY(quorvane::design::ThemeLayout* layout READ layout CONSTANT FINAL)
    Q_PROPERTY(quorvane::design::ThemeShadows* shadows READ shadows NOTIFY tokensChanged FINAL)

public:
    // Not default-constructible, so QML takes the engine's instance from create().
    explicit ThemeObject(QObject* parent);

    // The one instance of an engine, made on first use and owned by it.
    static ThemeObject* forEngine(QQmlEngine* engine);
    static ThemeObject* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QString theme() const;
    void setTheme(const QString& raw);
    DesignTheme designTheme() const { return theme_; }
    void setDesignTheme(DesignTheme theme);
    QString themeDisplayName() const;
    QString themeSubtitle() const;
    QString themeSymbolName() const;

    QString scheme() const;
    void setScheme(const QString& scheme);
    ColorScheme colorScheme() const { return scheme_; }
    void setColorScheme(ColorScheme scheme);
    bool dark() const { return scheme_ == ColorScheme::dark; }

    QString fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& family);
    // Inter when installed, else the application's default family.
    static QString defaultFontFamily();

    QVariantList themes() const;
    ThemeColors* colors() const { return colors_; }
    ThemeGradients* gradients() const { return gradients_; }
    ThemeFonts* fonts() const { return fonts_; }
    ThemeSpacing* spacing() const { return spacing_; }
    ThemeRadius* radius() const { return radius_; }
    ThemeLayout* layout() const { return layout_; }
    ThemeShadows* shadows() const { return shadows_; }

    // A badge's colours for status "success", "warning", "error", "info" or
    // "custom" (with its colour): symbol, text, fill, edge.
    Q_INVOKABLE quorvane::design::BadgeLookValues badgeLook(const QString& scheme, const QString& status,
                                                            const QColor& custom) const;
    // A chip's text style and padding for size "small", "medium" or "large".
    Q_INVOKABLE quorvane::design::ChipMetricsValues chipMetrics(const QString& size) const;
    // A button's height, padding, text style and icon size for control size
    // "small", "regular" or "large".
    Q_INVOKABLE quorvane::design::ButtonMetricsValues buttonMetrics(const QString& size) const;
    // The translucent fill of a material ("ultraThin", "thin", "regular",
    // "thick") in a scheme.
    Q_INVOKABLE QColor materialFill(const QString& scheme, const QString& material) const;
    // The margin and nine-patch border of a card shadow image.
    Q_INVOKABLE int shadowMargin(double blurRadius) const;
    Q_INVOKABLE int shadowBorder(double cornerRadius, double blurRadius) const;

signals:
    void themeChanged();
    void schemeChanged();
    void fontFamilyChanged();
    // Any token may have changed.
    void tokensChanged();

private:
    DesignTheme theme_ = DesignTheme::classic;
    ColorScheme scheme_ = ColorScheme::light;
    QString fontFamily_;
    ThemeColors* colors_;
    ThemeGradients* gradients_;
    ThemeFonts* fonts_;
    ThemeSpacing* spacing_;
    ThemeRadius* radius_;
    ThemeLayout* layout_;
    ThemeShadows* shadows_;
};

}  // namespace quorvane::design
