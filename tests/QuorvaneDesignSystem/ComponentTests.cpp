// The QML components loaded off screen: each test builds a small scene,
// fails on any QML warning and reads the items it finds by objectName.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQmlEngine>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <array>
#include <memory>

#include "QuorvaneDesignSystem/Components/Readability.hpp"
#include "QuorvaneDesignSystem/DesignSystem.hpp"
#include "QuorvaneDesignSystem/Layout/ScrollReveal.hpp"
#include "QuorvaneDesignSystem/Qml/AccessibilityObject.hpp"
#include "QuorvaneDesignSystem/Qml/MotionObject.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"
#include "QuorvaneDesignSystem/Qml/QtColor.hpp"
#include "QuorvaneDesignSystem/Symbols/DrawnSymbols.hpp"
#include "QuorvaneDesignSystem/Symbols/SymbolRenderer.hpp"
#include "QuorvaneDesignSystem/Symbols/SymbolTable.hpp"
#include "QuorvaneDesignSystem/Tokens/Contrast.hpp"

// A statically linked QML plugin is not loaded by itself. Without this line the engine could not
// resolve the import of QuorvaneDesignSystem that Scene puts in front of each body.
Q_IMPORT_QML_PLUGIN(QuorvaneDesignSystemPlugin)

using namespace quorvane::design;

namespace {

// Holds one QML engine, one window and the root item built from a snippet. Engine warnings and
// creation errors end up in the same list, so a test asserts that warnings() is empty before it
// trusts what it reads. Items are then reached by objectName, and theme() and motion() change the
// live settings the scene's bindings depend on.
class Scene {
public:
    // The design system is installed and the theme and scheme are set before the component is
    // created, so the first evaluation of the bindings already sees them. When creation fails,
    // root_ stays null, the window is not shown and the reason is in warnings_.
    explicit Scene(const QString& body, const QString& theme = QStringLiteral("classic"),
                   const QString& scheme = QStringLiteral("light"))
    {
        // The handles point at the theme and motion objects behind the QML names. Scene keeps the
        // pointers and does not delete them.
        auto handles = installDesignSystem(engine_);
        theme_ = handles.theme;
        motion_ = handles.motion;
        // One pinned font: sizes must not depend on what is installed.
        theme_->setFontFamily(QStringLiteral("DejaVu Sans"));
        theme_->setTheme(theme);
        theme_->setScheme(scheme);
        // Connected before the component is created, so that warnings raised while the first
        // bindings run are caught as well.
        QObject::connect(&engine_, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const auto& error : errors) {
                warnings_ << error.toString();
            }
        });
        QQmlComponent component(&engine_);
        component.setData(("import QtQuick\nimport QtQuick.Layouts\nimport QuorvaneDesignSystem\n" + body).toUtf8(),
                          QUrl(QStringLiteral("qrc:/component-test.qml")));
        // The cast also gives null for a root that is not an item. An entry is appended in that
        // case too, so the list is not empty even if the error text is.
        root_ = qobject_cast<QQuickItem*>(component.create());
        if (!root_) {
            warnings_ << component.errorString();
            return;
        }
        window_.resize(600, 400);
        // This sets the visual parent only. The object still belongs to Scene, which is why the
        // destructor deletes it.
        root_->setParentItem(window_.contentItem());
        window_.show();
        // Grabbing forces a polish and a render pass, so layouts have settled before the first
        // read.
        window_.grabWindow();  // polish and render once
    }
    // The body runs before the members are destroyed, so the items go while the window and the
    // engine they use still exist. Deleting a null root does nothing.
    ~Scene() { delete root_; }

    // Looks at the root first, because find() only tests descendants. The result is null when
    // nothing carries the name or the scene failed to load.
    QQuickItem* item(const char* name) const
    {
        if (!root_) {
            return nullptr;
        }
        if (root_->objectName() == QLatin1String(name)) {
            return root_;
        }
        return find(root_, QString::fromLatin1(name));
    }
    // An absent item gives an invalid QVariant, which converts to 0, false or an empty string. A
    // test that expects such a value learns nothing about whether the item exists.
    QVariant read(const char* name, const char* property) const
    {
        QQuickItem* found = item(name);
        return found ? found->property(property) : QVariant();
    }
    // Besides returning the picture, this runs pending layout work, and several tests call it for
    // that effect alone.
    QImage render() { return window_.grabWindow(); }
    QQuickWindow* window() { return &window_; }
    QQuickItem* root() const { return root_; }
    QQmlEngine& engine() { return engine_; }
    QStringList warnings() const { return warnings_; }
    ThemeObject* theme() const { return theme_; }
    MotionObject* motion() const { return motion_; }

private:
    // Walks the visual tree depth first, testing a child before its subtree, so the first match in
    // that order wins. After the visual children of an item are exhausted, its QObject children
    // are searched too, which reaches items that have no visual parent in the scene.
    static QQuickItem* find(QQuickItem* item, const QString& name)
    {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == name) {
                return child;
            }
            if (QQuickItem* found = find(child, name)) {
                return found;
            }
        }
        return item->findChild<QQuickItem*>(name);
    }

    QQmlEngine engine_;
    QQuickWindow window_;
    QQuickItem* root_ = nullptr;
    ThemeObject* theme_ = nullptr;
    MotionObject* motion_ = nullptr;
    QStringList warnings_;
};

// Components run from 0 to 1. The casts are needed because QColor takes float here, while the
// expected values are written as double.
QColor rgba(double r, double g, double b, double a = 1) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

::testing::AssertionResult near(const QColor& actual, const QColor& expected)
{
    // One step of an 8-bit channel, about 0.0039, plus a little for rounding. 0.5 against 128/255
    // differs by 0.002 and passes; 0.5 against 0.51 differs by 0.01 and does not.
    const double tolerance = 1.0 / 255 + 1e-6;
    if (std::abs(actual.redF() - expected.redF()) <= tolerance &&
        std::abs(actual.greenF() - expected.greenF()) <= tolerance &&
        std::abs(actual.blueF() - expected.blueF()) <= tolerance &&
        std::abs(actual.alphaF() - expected.alphaF()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}

}  // namespace

// Builds a new scene for each row and compares the look the card reports with what its layers
// really draw. The shadow, the stroke and the panel kind depend on theme and scheme together:
// appleBlack is an obsidianPanel in dark but plain glass in light.
TEST(GlassCard, LooksFollowThemeSchemeAndStyle)
{
    struct Row {
        const char* theme;
        const char* scheme;
        const char* style;
        const char* kind;
        bool shadow;
        QColor stroke;
    };
    const std::vector<Row> rows = {
        {"appleBlack", "dark", "liquid", "obsidianPanel", false, rgba(1, 1, 1, 0.075)},
        {"appleBlack", "light", "liquid", "glass", true, rgba(0, 0, 0, 0.0735)},
        {"tlou", "dark", "liquid", "paperPanel", true, rgba(0.76, 0.61, 0.33, 0.3)},
        {"zen", "light", "document", "paperPanel", true, rgba(0.12, 0.33, 0.21, 0.2)},
        {"obsidian", "dark", "liquid", "glass", true, rgba(1, 1, 1, 0.135)},  // a case name reads as classic
        {"classic", "dark", "document", "glass", true, rgba(1, 1, 1, 0.15)},
    };
    for (const auto& row : rows) {
        Scene scene(QStringLiteral("GlassCard { objectName: \"card\"; style: \"%1\"; cornerRadius: 24; contentPadding: 32;"
                                   " emphasized: true; Text { text: \"Body\" } }")
                        .arg(QLatin1String(row.style)),
                    QLatin1String(row.theme), QLatin1String(row.scheme));
        SCOPED_TRACE(std::string(row.theme) + " " + row.scheme + " " + row.style);
        // ASSERT leaves the whole test at the first row that fails to load. The reads below use
        // the items without a null check and rely on that.
        ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
        EXPECT_EQ(scene.read("card", "lookKind").toString(), QLatin1String(row.kind));
        EXPECT_EQ(scene.read("cardShadow", "visible").toBool(), row.shadow);
        EXPECT_TRUE(near(scene.read("card", "strokeColor").value<QColor>(), row.stroke));
        // Exactly one layer draws the edge.
        int edges = 0;
        for (const char* layer : {"cardFill", "cardSheen"}) {
            QQuickItem* item = scene.item(layer);
            // A rectangle's border is a grouped property, an object of its own, so its width and
            // colour have to be read through that object.
            QObject* border = qvariant_cast<QObject*>(item->property("border"));
            // A layer counts only when it is visible and its border has a width. Two such layers
            // would paint a translucent stroke twice and make it look stronger than the expected
            // colour.
            if (item->isVisible() && border->property("width").toDouble() > 0) {
                ++edges;
                EXPECT_TRUE(near(border->property("color").value<QColor>(), row.stroke));
            }
        }
        EXPECT_EQ(edges, 1);
        // The card asks for a radius of 24 and a padding of 32. The liquid style keeps both, while
        // the document style brings both to 16.
        const bool document = std::string(row.style) == "document";
        EXPECT_EQ(scene.read("cardFill", "radius").toDouble(), document ? 16 : 24);
        EXPECT_EQ(scene.read("card", "padding").toDouble(), document ? 16 : 32);
    }
}

TEST(GlassCard, FollowsAThemeChangeAtOnce)
{
    Scene scene(QStringLiteral("GlassCard { objectName: \"card\"; Item { implicitWidth: 10; implicitHeight: 10 } }"),
                QStringLiteral("classic"), QStringLiteral("dark"));
    EXPECT_EQ(scene.read("card", "lookKind").toString(), QLatin1String("glass"));
    // No frame is rendered between the setter and the reads: the bindings update during the call,
    // so the new look must already be there.
    scene.theme()->setTheme(QStringLiteral("appleBlack"));
    EXPECT_EQ(scene.read("card", "lookKind").toString(), QLatin1String("obsidianPanel"));
    EXPECT_TRUE(near(scene.read("cardFill", "color").value<QColor>(), rgba(0.118, 0.118, 0.13)));
    // The theme stays appleBlack here. Only the scheme changes, and that alone takes the card back
    // to glass.
    scene.theme()->setScheme(QStringLiteral("light"));
    EXPECT_EQ(scene.read("card", "lookKind").toString(), QLatin1String("glass"));
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

// A colour a binding takes from one of the theme's colour functions follows a
// live change of the scheme (the desktop switching to dark), as one taken
// from a colour property does.
TEST(ThemeColors, BindingsThroughTheColourFunctionsFollowALiveSchemeChange)
{
    Scene scene(QStringLiteral("Rectangle { objectName: \"dot\"; width: 6; height: 6; "
                               "color: Theme.colors.adaptiveOverlay(0.2, 0.2) }"));
    // A lambda rather than a stored colour, because the value has to be read again after each
    // change of scheme.
    const auto dot = [&] { return scene.read("dot", "color").value<QColor>(); };
    EXPECT_EQ(dot(), scene.theme()->colors()->adaptiveOverlay(0.2, 0.2));
    // Lightness runs from 0 to 255 and ignores alpha, so a faint black overlay still measures as
    // black and a faint white one as white.
    EXPECT_LT(dot().lightness(), 50) << "black ink in the light scheme";
    scene.theme()->setScheme(QStringLiteral("dark"));
    EXPECT_GT(dot().lightness(), 200) << "white ink in the dark scheme";
    EXPECT_EQ(dot(), scene.theme()->colors()->adaptiveOverlay(0.2, 0.2));
    // Going back shows that the binding is still alive after the first change and was not replaced
    // by a fixed value.
    scene.theme()->setScheme(QStringLiteral("light"));
    EXPECT_LT(dot().lightness(), 50);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

TEST(StatusBadge, ColoursSymbolAndAccessibleLabel)
{
    // The three badges cover a status with a symbol, a status without one, and a colour supplied
    // by the caller.
    Scene scene(QStringLiteral(R"(Column {
        StatusBadge { objectName: "warning"; icon: "exclamationmark.triangle.fill"; text: "Risky"; status: "warning" }
        StatusBadge { objectName: "plain"; text: "Ready"; status: "success" }
        StatusBadge { objectName: "custom"; text: "Mine"; status: "custom"; customColor: "#336699" }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    QQuickItem* warning = scene.item("warning");
    ASSERT_NE(warning, nullptr);
    const QColor orange = rgba(1.0, 0.584, 0.0);
    // The badge's background is the status colour at an alpha of 0.24. In the light scheme the
    // text is near-black instead of orange.
    EXPECT_TRUE(near(warning->property("color").value<QColor>(), rgba(1.0, 0.584, 0.0, 0.24)));
    EXPECT_TRUE(near(warning->property("textColor").value<QColor>(), rgba(0, 0, 0, 0.765)));
    QQuickItem* symbol = warning->findChild<QQuickItem*>(QStringLiteral("badgeSymbol"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->isVisible());
    EXPECT_EQ(symbol->property("symbolName").toString(), QStringLiteral("exclamationmark.triangle.fill"));
    // The status colour, taken just far enough to read on the badge's wash.
    EXPECT_TRUE(near(symbol->property("color").value<QColor>(),
                     toQColor(readableIn(fromQColor(orange), scene.theme()->designTheme(), ColorScheme::light,
                                         largeTextContrast))));
    // 16 by 8 around the content.
    QQuickItem* text = warning->findChild<QQuickItem*>(QStringLiteral("badgeText"));
    // The 16 is 8 above and 8 below. The taller of text and symbol decides, so either may grow
    // without breaking the sum.
    EXPECT_EQ(warning->implicitHeight(), std::max(text->implicitHeight(), symbol->implicitHeight()) + 16);

    QQuickItem* plain = scene.item("plain");
    EXPECT_FALSE(plain->findChild<QQuickItem*>(QStringLiteral("badgeSymbol"))->isVisible());
    // 32 is 16 on both sides. The exact match also shows that a hidden symbol takes no width and
    // leaves no gap before the text.
    EXPECT_EQ(plain->implicitWidth(), plain->findChild<QQuickItem*>(QStringLiteral("badgeText"))->implicitWidth() + 32);

    // The light checks come first because this changes the same scene. The item pointers stay
    // valid, since a scheme change updates bindings and does not rebuild the badges.
    scene.theme()->setScheme(QStringLiteral("dark"));
    QQuickItem* custom = scene.item("custom");
    // #336699 is 51, 102 and 153 out of 255, which gives 0.2, 0.4 and 0.6. Background and border
    // share that colour and differ in alpha, 0.12 against 0.16.
    EXPECT_TRUE(near(custom->property("color").value<QColor>(), rgba(0.2, 0.4, 0.6, 0.12)));
    QObject* border = qvariant_cast<QObject*>(custom->property("border"));
    EXPECT_TRUE(near(border->property("color").value<QColor>(), rgba(0.2, 0.4, 0.6, 0.16)));
    // In the dark scheme the text takes the status colour, adjusted for reading at the default
    // contrast. The symbol above was held to largeTextContrast instead.
    EXPECT_TRUE(near(warning->property("textColor").value<QColor>(),
                     toQColor(readableIn(fromQColor(rgba(1.0, 0.722, 0.231)), scene.theme()->designTheme(),
                                         ColorScheme::dark))));
}

TEST(Chip, SizesSetFontAndPadding)
{
    Scene scene(QStringLiteral(R"(Column {
        Chip { objectName: "small"; text: "arm64"; size: "small" }
        Chip { objectName: "large"; text: "arm64"; size: "large" }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    // The values are the horizontal and vertical padding on one side and the font size in pixels.
    // A large chip has 16 and 12 where a small one has 8 and 4, yet both write at 10 pixels, so
    // the size shows in the padding alone.
    for (auto [name, h, v, pixels] : {std::tuple{"small", 8, 4, 10}, std::tuple{"large", 16, 12, 10}}) {
        QQuickItem* chip = scene.item(name);
        QQuickItem* text = chip->findChild<QQuickItem*>(QStringLiteral("chipText"));
        // Compared with the text's own measured width, so the check does not depend on how wide
        // the font makes "arm64".
        EXPECT_EQ(chip->implicitWidth(), text->implicitWidth() + 2 * h) << name;
        EXPECT_EQ(chip->implicitHeight(), text->implicitHeight() + 2 * v) << name;
        EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), pixels) << name;
        EXPECT_EQ(text->property("font").value<QFont>().weight(), QFont::Medium) << name;
    }
}

TEST(Buttons, FillTheWidthAndShowTheirSymbolOnlyWhenGiven)
{
    Scene scene(QStringLiteral(R"(ColumnLayout {
        width: 400
        PrimaryButton { objectName: "primary"; title: "Export"; symbolName: "square.and.arrow.up" }
        SecondaryButton { objectName: "secondary"; title: "Close"; size: "large" }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    QQuickItem* primary = scene.item("primary");
    QQuickItem* secondary = scene.item("secondary");
    // Neither button sets a width. The 400 comes from the layout around them, which shows that
    // they ask to be stretched.
    EXPECT_EQ(primary->width(), 400);
    EXPECT_EQ(secondary->width(), 400);
    // The default size gives 30 and the large one 38. Only the second button names a size.
    EXPECT_EQ(primary->height(), 30);
    EXPECT_EQ(secondary->height(), 38);
    EXPECT_TRUE(primary->findChild<QQuickItem*>(QStringLiteral("buttonSymbol"))->isVisible());
    EXPECT_FALSE(secondary->findChild<QQuickItem*>(QStringLiteral("buttonSymbol"))->isVisible());
    // The accent, dark enough that the white label reads on it.
    const QColor fill = primary->findChild<QQuickItem*>(QStringLiteral("buttonFill"))->property("color").value<QColor>();
    const QColor accent = scene.theme()->colors()->accent();
    EXPECT_TRUE(near(fill, scene.theme()->colors()->labelFill(accent)));
    // 4.5 to 1 is the contrast WCAG asks for normal text at level AA.
    EXPECT_GE(contrastRatio(fromQColor(fill), white(1)), 4.5);
    // Hue runs from 0 to 1 around the colour circle, so 0.02 allows about 7 degrees of drift while
    // the accent is being darkened.
    EXPECT_NEAR(fill.hueF(), accent.hueF(), 0.02);
    // The button is given a title, and the control's text property must carry it too.
    EXPECT_EQ(primary->property("text").toString(), QStringLiteral("Export"));
}

// The fill of a white label keeps its tint's own colour in every theme and
// scheme: the accent and the error colours that text is written in are pale
// in the dark scheme, and a pale fill taken darker turns grey, so a filled
// button, a highlighted menu row and an alert's destructive button start from
// the tokens themselves.
TEST(LabelFills, WhiteReadsOnThemAndTheyKeepTheirTokensColour)
{
    // One scene serves all eight combinations of theme and scheme. They are switched live, so the
    // buttons also have to follow the changes.
    Scene scene(QStringLiteral(R"(Column {
        DialogButton { objectName: "destructive"; text: "Clear"; role: "destructive" }
        DialogButton { objectName: "default"; text: "OK" }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    struct Tint {
        const char* name;
        DynamicColor token;
    };
    // The name is used to look up a property of the theme's colours, and the token is the value
    // that property starts from. Error and blue are wrapped with the same value twice, so they
    // resolve alike in both schemes.
    const std::array tints{Tint{"accent", Theme::Colors::accent},
                           Tint{"error", DynamicColor{Theme::Colors::error, Theme::Colors::error}},
                           Tint{"blue", DynamicColor{Theme::Colors::blue, Theme::Colors::blue}},
                           Tint{"warning", Theme::Colors::warning}};
    for (const char* theme : {"classic", "appleBlack", "tlou", "zen"}) {
        for (const char* scheme : {"light", "dark"}) {
            SCOPED_TRACE(std::string(theme) + " " + scheme);
            scene.theme()->setTheme(QLatin1String(theme));
            scene.theme()->setScheme(QLatin1String(scheme));
            ThemeColors* colors = scene.theme()->colors();
            for (const Tint& tint : tints) {
                // The colour as the theme shows it in this scheme, which may have been made paler
                // than its token. The fill is requested from this shown colour and then compared
                // with the token.
                const QColor shown = colors->property(tint.name).value<QColor>();
                const QColor fill = colors->labelFill(shown);
                const QColor token = toQColor(tint.token.resolve(scene.theme()->colorScheme()));
                EXPECT_GE(contrastRatio(fromQColor(fill), white(1)), 4.5) << tint.name;
                EXPECT_NEAR(fill.hsvHueF(), token.hsvHueF(), 0.02) << tint.name;
                // Only a lower bound: a darker fill may be more saturated than its token, but it
                // must not turn greyer by more than 0.02.
                EXPECT_GE(fill.hsvSaturationF(), token.hsvSaturationF() - 0.02) << tint.name;
            }
            // The ready-made fills must equal what labelFill gives for the same colour, so that
            // QML may use either.
            EXPECT_TRUE(near(colors->accentFill(), colors->labelFill(colors->accent())));
            EXPECT_TRUE(near(colors->errorFill(), colors->labelFill(colors->error())));
            scene.render();
            for (const char* button : {"destructive", "default"}) {
                const QColor fill = scene.item(button)->property("fillColor").value<QColor>();
                // The button with the destructive role takes the error fill, and the one without a
                // role takes the accent fill.
                EXPECT_TRUE(near(fill, QLatin1String(button) == QLatin1String("destructive") ? colors->errorFill()
                                                                                             : colors->accentFill()))
                    << button;
            }
        }
    }
}

// A glow is smooth through its centre: the software renderer leaves a stray
// pixel at the centre of a gradient with a focal circle.
TEST(GlowBackdrop, IsSmoothThroughItsCentre)
{
    // An odd size gives the glow a true middle pixel: 100 pixels lie on either side of number 100.
    Scene scene(QStringLiteral(R"(GlowBackdrop { objectName: "glow"; width: 201; height: 201; startRadius: 28; endRadius: 520 })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    const QImage picture = scene.render();
    // mapToScene works in logical units and the picture in device pixels, so the point is scaled
    // by the ratio. On a display with ratio 2 the unscaled point would miss the centre.
    const QPointF centre = scene.item("glow")->mapToScene(QPointF(100, 100)) * picture.devicePixelRatio();
    const QColor middle = picture.pixelColor(centre.toPoint());
    for (const QPoint step : {QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)}) {
        // This local hides the near() helper inside the loop. The sample lies two pixels from the
        // centre, where a smooth gradient has hardly changed, so the three channel differences
        // together may reach 6.
        const QColor near = picture.pixelColor(centre.toPoint() + step);
        EXPECT_LE(std::abs(middle.red() - near.red()) + std::abs(middle.green() - near.green()) +
                      std::abs(middle.blue() - near.blue()),
                  6)
            << middle.name().toStdString() << " beside " << near.name().toStdString();
    }
}

TEST(FlowLayoutItem, PlacesChildrenInRows)
{
    // With a width of 100 and a gap of 8, a fills 0 to 40 and b 48 to 88. c would end at 136, so
    // it starts a new row. The hidden child is larger than the whole layout and would upset each
    // of the checks below if it were counted.
    Scene scene(QStringLiteral(R"(FlowLayout {
        objectName: "flow"
        width: 100
        spacing: 8
        Rectangle { objectName: "a"; implicitWidth: 40; implicitHeight: 20 }
        Rectangle { objectName: "b"; implicitWidth: 40; implicitHeight: 30 }
        Rectangle { objectName: "c"; implicitWidth: 40; implicitHeight: 10 }
        Rectangle { objectName: "hidden"; visible: false; implicitWidth: 400; implicitHeight: 400 }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    EXPECT_EQ(scene.item("b")->position(), QPointF(48, 0));
    // The first row is as high as its tallest child, b with 30, so c starts at 30 + 8 = 38. Its
    // own 10 brings the total height to 48.
    EXPECT_EQ(scene.item("c")->position(), QPointF(0, 38));
    EXPECT_EQ(scene.item("flow")->implicitHeight(), 48);

    // A child growing wider moves the rows on the next frame.
    scene.item("a")->setImplicitWidth(70);
    // The new width only marks the layout as outdated. The rows move during the polish that this
    // render triggers.
    scene.render();
    // a now ends at 70, so b would end at 118 and wraps. The first row holds only a, 20 high,
    // which puts the second at 28, where c fits beside b at 48.
    EXPECT_EQ(scene.item("b")->position(), QPointF(0, 28));
    EXPECT_EQ(scene.item("c")->position(), QPointF(48, 28));
}

namespace {
// The item a pop-up draws in (its content's parent).
QQuickItem* popupItem(QObject* popup)
{
    // The content item covers only the inner area, while its parent also spans the padding and the
    // background. A null pop-up or one without content gives null.
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? content->parentItem() : nullptr;
}
}  // namespace

TEST(Popups, PopupMenuAndDialogTakeTheirContentsSizeAndTheThemesPanel)
{
    for (const char* theme : {"classic", "appleBlack", "tlou", "zen"}) {
        for (const char* scheme : {"light", "dark"}) {
            SCOPED_TRACE(std::string(theme) + " " + scheme);
            // A new scene for each combination, so no pop-up carries over a size or an open state
            // from the previous theme.
            Scene scene(QStringLiteral(R"(Item {
                width: 600; height: 400
                ThemedPopup {
                    objectName: "popup"
                    Text { objectName: "popupText"; text: "A popover line of some length" }
                }
                ThemedMenu {
                    objectName: "menu"
                    ThemedMenuItem { objectName: "first"; text: "Export PDF…"; shortcutText: "Ctrl+E" }
                    ThemedMenuSeparator {}
                    ThemedMenuItem { text: "A much longer menu item title than the others"; checkable: true; checked: true }
                }
                AlertDialog {
                    objectName: "alert"
                    title: "Clear History"
                    message: "This removes every stored scan. It cannot be undone."
                    acceptTitle: "Clear"
                    rejectTitle: "Cancel"
                    destructive: true
                }
            })"),
                        QString::fromLatin1(theme), QString::fromLatin1(scheme));
            ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
            QQuickItem* root = scene.root();
            // Pop-ups are plain objects and not visual items, so Scene::item() cannot return them
            // and they are looked up in the object tree.
            auto* popup = root->findChild<QObject*>(QStringLiteral("popup"));
            auto* menu = root->findChild<QObject*>(QStringLiteral("menu"));
            auto* alert = root->findChild<QObject*>(QStringLiteral("alert"));
            ASSERT_TRUE(popup && menu && alert);
            for (QObject* each : {popup, menu, alert}) {
                // The types are defined in QML and have no C++ header here, so open() is called by
                // name.
                QMetaObject::invokeMethod(each, "open");
            }
            scene.render();
            // Sizes are read only after this pause, which lets an opening transition and the
            // layout it triggers run out. The second render then draws the settled state.
            QTest::qWait(400);
            scene.render();

            auto* text = root->findChild<QQuickItem*>(QStringLiteral("popupText"));
            ASSERT_NE(text, nullptr);
            QQuickItem* drawn = popupItem(popup);
            ASSERT_NE(drawn, nullptr);
            // The pop-up is given no size of its own, so it must grow at least as large as the
            // text inside it.
            EXPECT_GE(drawn->width(), text->implicitWidth());
            EXPECT_GE(drawn->height(), text->implicitHeight());
            QQuickItem* menuPanel = popupItem(menu);
            // 40 is less than two menu rows and a separator need. The bound catches a menu that
            // collapsed and does not pin the exact row height.
            EXPECT_GT(menuPanel->height(), 2 * 20.0) << "the menu has no height for its items";
            EXPECT_GT(menuPanel->width(), 250.0) << "the menu is narrower than its longest item";
            QQuickItem* alertPanel = popupItem(alert);
            EXPECT_GT(alertPanel->height(), 100.0) << "the alert has no height for its text and buttons";
            for (QObject* each : {popup, menu, alert}) {
                // All three kinds draw their panel through a background item that contains a
                // panelFill, and its colour must be the theme's panel colour.
                auto* background = each->property("background").value<QQuickItem*>();
                ASSERT_NE(background, nullptr);
                auto* fill = background->findChild<QQuickItem*>(QStringLiteral("panelFill"));
                ASSERT_NE(fill, nullptr);
                EXPECT_TRUE(near(fill->property("color").value<QColor>(), scene.theme()->colors()->panelBackground()));
            }
            // The alert's buttons lie inside its panel.
            for (const char* name : {"alertAccept", "alertReject", "alertTitle", "alertMessage"}) {
                QQuickItem* part = alert->findChild<QQuickItem*>(QString::fromLatin1(name));
                ASSERT_NE(part, nullptr) << name;
                // The part's rectangle is converted into the panel's coordinates. Its own x and y
                // count from its direct parent, and comparing those with the panel would say
                // nothing.
                const QRectF inPanel = part->mapRectToItem(alertPanel, QRectF(0, 0, part->width(), part->height()));
                EXPECT_TRUE(QRectF(0, 0, alertPanel->width(), alertPanel->height()).contains(inPanel)) << name;
            }
        }
    }
}

// First checks the arithmetic through the static function, then the same rule on a real Flickable
// when the focus moves.
TEST(ScrollReveal, ScrollsJustFarEnoughToShowTheFocus)
{
    struct Case {
        const char* name;
        double offset, start, end, expected;
    };
    // A 100-high viewport over 1000 of content, margin 10.
    const Case cases[] = {
        {"in view stays", 0, 20, 60, 0},
        {"below the fold", 0, 150, 170, 80},
        {"above the view", 500, 300, 320, 290},
        {"larger than the viewport shows its start", 0, 400, 700, 390},
        {"near the end clamps", 0, 980, 1000, 900},
        {"near the start clamps", 300, 5, 20, 0},
    };
    // The end of the span plus the margin must fit: 170 + 10 - 100 = 80. A span above the view
    // aligns its start: 300 - 10 = 290. Results stay between 0 and 1000 - 100 = 900, so the 910
    // computed for the span ending at 1000 becomes 900, and the -5 for the one starting at 5
    // becomes 0.
    for (const Case& each : cases) {
        EXPECT_EQ(ScrollReveal::revealedOffset(each.offset, 100, 1000, each.start, each.end, 10), each.expected)
            << each.name;
    }
    // Content of 50 in a viewport of 100 leaves no scroll range, so the offset must stay 0 instead
    // of going negative.
    EXPECT_EQ(ScrollReveal::revealedOffset(0, 100, 50, 10, 20, 10), 0) << "nothing to scroll";

    // Both controls lie far below the 100-high view. The second sits inside a focus scope as high
    // as the whole content, which matters once that control disappears.
    Scene scene(QStringLiteral(R"(Item {
        width: 300; height: 100
        Flickable {
            id: flick
            objectName: "flick"
            anchors.fill: parent
            contentHeight: 1000
            ScrollReveal { flickable: flick; margin: 10 }
            Rectangle { objectName: "far"; y: 500; width: 100; height: 20; activeFocusOnTab: true }
            FocusScope {
                objectName: "page"
                width: 300; height: 1000
                Rectangle { objectName: "pageControl"; y: 900; width: 100; height: 20; activeFocusOnTab: true }
            }
        }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    scene.item("far")->forceActiveFocus();
    // 500 + 20 + 10 - 100 = 430: the control's lower edge ends up 10 above the bottom of the view.
    EXPECT_EQ(scene.read("flick", "contentY").toDouble(), 430.0);
    // A control that acted and hid itself leaves the focus to the scope
    // around it: the page stays where it is rather than jumping to the
    // scope's top.
    scene.item("pageControl")->forceActiveFocus();
    // By the same sum, 900 + 20 + 10 - 100 = 830.
    EXPECT_EQ(scene.read("flick", "contentY").toDouble(), 830.0);
    scene.item("pageControl")->setVisible(false);
    // Confirms that the focus really fell back to the scope. Without that, an unchanged offset on
    // the next line would prove nothing.
    ASSERT_TRUE(scene.item("page")->hasActiveFocus());
    EXPECT_EQ(scene.read("flick", "contentY").toDouble(), 830.0);
}

// A control clicked at the viewport's edge takes the focus where it is: the
// page does not move under the pointer between the press and the release
// (the click would be lost). The same control reached by Tab comes clear
// of the edge.
TEST(ScrollReveal, AClickedControlStaysUnderThePointer)
{
    // The button spans 85 to 105 in a view of 100, so its last 5 units are cut off and a reveal
    // would have a reason to scroll.
    Scene scene(QStringLiteral(R"(Item {
        width: 300; height: 100
        Flickable {
            id: flick
            objectName: "flick"
            anchors.fill: parent
            contentHeight: 1000
            ScrollReveal { flickable: flick; margin: 10 }
            ControlButton { objectName: "edge"; y: 85; width: 100; height: 20; text: "Edge" }
        }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    QQuickItem* edge = scene.item("edge");
    ASSERT_NE(edge, nullptr);
    // The focus reason stands in for a real click: it is what separates a mouse press from Tab.
    edge->forceActiveFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(edge->hasActiveFocus());
    EXPECT_EQ(scene.read("flick", "contentY").toDouble(), 0.0) << "the page moved under a click";
    // The focus has to be given up first, so that the second request is a real change of focus and
    // not a repeat on an item that already has it.
    edge->setFocus(false);
    ASSERT_FALSE(edge->hasActiveFocus());
    edge->forceActiveFocus(Qt::TabFocusReason);
    // 85 + 20 + 10 - 100 = 15, the shortest move that shows the whole button with its margin.
    EXPECT_EQ(scene.read("flick", "contentY").toDouble(), 15.0) << "the control reached by Tab is not brought clear of the edge";
}

// A disclosure opened below the fold: the span from its toggle to what it
// opened comes into view, in the scroll areas around it (the inner one
// first); when the span is higher than the view, the toggle stays in view.
TEST(ScrollReveal, RevealShowsTheSpanFromAToggleToWhatItOpened)
{
    // The toggle is known only by its QML id, so the test goes through the function open(), which
    // can see it. The inner area lies at 300 in the outer one, out of view at the start.
    Scene scene(QStringLiteral(R"(Item {
        width: 300; height: 100
        function open(last) { Reveal.inView(toggle, last) }
        Flickable {
            objectName: "outer"
            anchors.fill: parent
            contentHeight: 2000
            Flickable {
                objectName: "inner"
                y: 300; width: 300; height: 150
                contentHeight: 1000
                Rectangle { id: toggle; y: 400; width: 100; height: 20 }
                Rectangle { objectName: "short"; y: 440; width: 100; height: 40 }
                Rectangle { objectName: "tall"; y: 440; width: 100; height: 400 }
            }
        }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    // Arguments of an untyped QML function are passed as QVariant, so the item is wrapped as a
    // QObject pointer.
    QMetaObject::invokeMethod(scene.root(), "open", Q_ARG(QVariant, QVariant::fromValue<QObject*>(scene.item("short"))));
    // Inner: 400..480 shown with 16 around it in a view of 150.
    EXPECT_EQ(scene.read("inner", "contentY").toDouble(), 480.0 + 16 - 150);
    // Outer: the span now lies at 300 + 400 - 346 = 354 .. 434, with its
    // margins higher than the view of 100: its top (the toggle) shows.
    EXPECT_EQ(scene.read("outer", "contentY").toDouble(), 354.0 - 16);
    // Starts from the offsets the first call left. The span is now 400 to 840, higher than the
    // view of 150, so its start wins: 400 - 16 = 384.
    QMetaObject::invokeMethod(scene.root(), "open", Q_ARG(QVariant, QVariant::fromValue<QObject*>(scene.item("tall"))));
    EXPECT_EQ(scene.read("inner", "contentY").toDouble(), 400.0 - 16);
}

TEST(ReduceMotion, EveryAnimationBecomesAnImmediateChange)
{
    // Covers both permitted forms: a plain Behavior that is switched off by its enabled binding,
    // and AccessibleBehavior, which needs no such line.
    Scene scene(QStringLiteral(R"(Item {
        Rectangle {
            objectName: "box"
            width: 10; height: 10
            Behavior on x { enabled: !Motion.reduceMotion; StandardSpring {} }
            Behavior on y { enabled: !Motion.reduceMotion; SnappySpring {} }
            AccessibleBehavior on width { GentleSpring {} }
        }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    QQuickItem* box = scene.item("box");

    // Set explicitly, so the result does not depend on the setting of the desktop the tests run
    // on.
    scene.motion()->setReduceMotion(false);
    // The Behavior intercepts this write and starts an animation. No events are processed before
    // the reads below, so a running spring cannot have arrived at 100 yet.
    box->setProperty("x", 100);
    box->setProperty("y", 100);
    box->setProperty("width", 100);
    EXPECT_LT(box->x(), 100) << "the spring runs";
    EXPECT_LT(box->width(), 100) << "the spring runs";
    EXPECT_LT(box->y(), 100) << "the spring runs";
    EXPECT_GT(scene.motion()->standard()->duration(), 300);

    // The springs towards 100 have not finished at this point. Even so, the next writes must take
    // effect directly and leave the box at 200.
    scene.motion()->setReduceMotion(true);
    box->setProperty("x", 200);
    box->setProperty("y", 200);
    box->setProperty("width", 200);
    EXPECT_EQ(box->x(), 200);
    EXPECT_EQ(box->width(), 200);
    EXPECT_EQ(box->y(), 200);
    EXPECT_EQ(scene.motion()->standard()->duration(), 0);
    EXPECT_EQ(scene.motion()->snappy()->duration(), 0);
    EXPECT_EQ(scene.motion()->gentle()->duration(), 0);
    // A duration passed through Motion is also reduced to 0, so animations that are not springs
    // follow the setting in the same way.
    EXPECT_EQ(scene.motion()->duration(250), 0);
}

// A view with an enter transition: at rest while it was there from the
// start; coming in from its outside look when shown turns true; at rest at
// once under Reduce Motion.
TEST(EnterTransition, BringsAViewInFromItsOutsideLookAndAtOnceUnderReduceMotion)
{
    struct Case {
        const char* kind;
        double opacity;
        double scale;
        double y;
    };
    // Opacity, scale and vertical offset of the first frame. The slides start 40 below or above at
    // full size; the other two stay in place and grow.
    const Case cases[] = {
        {"SlideFromBottom", 0, 1, 40},
        {"SlideFromTop", 0, 1, -40},
        {"ScaleFade", 0, 0, 0},
        {"SubtleScale", 0, 0.95, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The transition does not move the box itself: the box binds its opacity and its two
        // transforms to it. The present property drives visibility, and through it the
        // transition's shown.
        Scene scene(QStringLiteral(R"(Item {
            Rectangle {
                id: box
                objectName: "box"
                width: 100; height: 40
                property bool present: true
                visible: present
                opacity: enter.frame.opacity
                transform: [enter.zoom, enter.shift]
                EnterTransition {
                    id: enter
                    objectName: "enter"
                    kind: Motion.%1
                    shown: box.visible
                    itemWidth: box.width
                    itemHeight: box.height
                }
            }
        })").arg(QString::fromLatin1(c.kind)));
        ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
        QQuickItem* box = scene.item("box");
        ASSERT_NE(box, nullptr);
        auto* enter = box->findChild<QObject*>(QStringLiteral("enter"));
        ASSERT_NE(enter, nullptr);
        // Mapping to the scene includes the transforms, which the item's own x, y and width do not
        // show.
        const auto look = [&] { return box->mapRectToScene(QRectF(0, 0, 100, 40)); };
        // Where the box stands at rest (transforms are drawn in single precision).
        const auto atRest = [&] {
            const QRectF rect = look();
            return std::abs(rect.x()) < 1e-3 && std::abs(rect.y()) < 1e-3 && std::abs(rect.width() - 100) < 1e-3 &&
                   std::abs(rect.height() - 40) < 1e-3;
        };

        // There from the start (shown while the scene was put together): at rest.
        EXPECT_EQ(box->opacity(), 1);
        EXPECT_TRUE(atRest()) << look().width() << " at " << look().y();
        // Being visible during construction must not count as an entrance. The test waits until
        // the transition reports itself armed, because only changes after that are meant to run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return enter->property("armed").toBool(); }, 2000));
        EXPECT_FALSE(enter->property("running").toBool());

        scene.motion()->setReduceMotion(false);
        // Hidden and shown again without processing events in between, so the transition sees both
        // changes before any frame is drawn.
        box->setProperty("present", false);
        box->setProperty("present", true);
        // Shown again: it starts from outside and runs.
        EXPECT_TRUE(enter->property("running").toBool());
        // Still the starting frame, since no time has passed for the animation to advance.
        EXPECT_DOUBLE_EQ(box->opacity(), c.opacity);
        const QRectF outside = look();
        // The resting centre of a box 40 high is at 20, so SlideFromBottom starts at 60 and
        // SlideFromTop at -20. Scaling keeps the centre in place, which is why the other two
        // expect 20.
        EXPECT_NEAR(outside.center().y(), 20 + c.y, 1e-3);
        // SubtleScale begins 95 wide and ScaleFade 0 wide; the slides keep the full 100.
        EXPECT_NEAR(outside.width(), 100 * c.scale, 1e-3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !enter->property("running").toBool(); }, 5000));
        EXPECT_EQ(box->opacity(), 1);
        EXPECT_TRUE(atRest()) << look().width() << " at " << look().y();

        // Under Reduce Motion it is there at once.
        scene.motion()->setReduceMotion(true);
        box->setProperty("present", false);
        box->setProperty("present", true);
        EXPECT_FALSE(enter->property("running").toBool());
        EXPECT_EQ(box->opacity(), 1);
        EXPECT_TRUE(atRest()) << look().width() << " at " << look().y();
    }
}

// Reads the QML sources as text, so an animation in a component that no test loads is covered as
// well.
TEST(ReduceMotion, EveryAnimationInTheQmlSourcesHonoursIt)
{
    // A Behavior must be an AccessibleBehavior or be disabled under Reduce
    // Motion; every animation's duration must come from Motion.
    const QRegularExpression behavior(QStringLiteral("\\bBehavior on \\w+\\s*\\{([^}]*)"));
    // The pattern does not cross a line break: enabled and !Motion.reduceMotion must be on the
    // same line to be recognised.
    const QRegularExpression offUnderReduceMotion(QStringLiteral("enabled:[^\\n]*!Motion\\.reduceMotion"));
    const QRegularExpression animation(
        QStringLiteral("\\b(NumberAnimation|ColorAnimation|PropertyAnimation|RotationAnimation|SpringAnimation|"
                       "SmoothedAnimation)\\s*\\{([^}]*)\\}"));
    // Counted because a wrong or empty folder would let both loops pass without looking at
    // anything. The check at the end demands more than five files.
    int files = 0;
    for (const char* folder : {QUORVANE_DESIGN_SYSTEM_QML_DIR, QUORVANE_APP_QML_DIR}) {
        QDirIterator it(QString::fromUtf8(folder), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            ++files;
            for (auto match = behavior.globalMatch(text); match.hasNext();) {
                const auto m = match.next();
                EXPECT_TRUE(m.captured(1).contains(offUnderReduceMotion))
                    << path.toStdString() << ": " << m.captured(0).toStdString();
            }
            // Files whose names end in Spring.qml are exempt from the duration rule only. The
            // Behavior rule above has already been applied to them.
            if (path.endsWith(QStringLiteral("Spring.qml"))) {
                continue;
            }
            for (auto match = animation.globalMatch(text); match.hasNext();) {
                const auto m = match.next();
                // A body with only "duration: 250" fails, while "duration: Motion.duration(250)"
                // passes.
                EXPECT_TRUE(m.captured(2).contains(QStringLiteral("Motion.")))
                    << path.toStdString() << ": " << m.captured(0).toStdString();
            }
        }
    }
    EXPECT_GT(files, 5);
}

TEST(Symbols, TableResolvesToInstalledIconsOrTheDrawnFallback)
{
    const auto table = symbolTable();
    // Strictly ascending order rules out duplicates along with misplaced entries.
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_LT(table[i - 1].symbol, table[i].symbol) << "sorted and unique";
    }
    EXPECT_NE(findSymbol("magnifyingglass"), nullptr);
    EXPECT_EQ(findSymbol("no.such.symbol"), nullptr);

    SymbolRenderer renderer;
    // The status symbols are drawn in code, never by the icon set.
    for (const QString& name : drawnSymbolNames()) {
        // A drawn symbol must not have a table entry as well, so that a name has one source for
        // its picture.
        EXPECT_EQ(findSymbol(name.toStdString()), nullptr) << name.toStdString();
        EXPECT_TRUE(renderer.hasIcon(name));
        const QImage image = renderer.render(name, QColor(Qt::black), 20);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts pixels more than half opaque. Over 12 of them in a 20 by 20 picture shows
                // that something was drawn, and the comparison after the loop shows that it is not
                // the fallback.
                inked += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 12) << name.toStdString();
        EXPECT_NE(image, SymbolRenderer::renderFallback(QColor(Qt::black), 20)) << name.toStdString();
    }
    // A filled badge shows its glyph as a hole: the centre of the check's
    // stroke is clear while the shape around it is ink.
    const QImage badge = renderer.render(QStringLiteral("checkmark.circle.fill"), QColor(Qt::black), 40);
    // The first point lies on the stroke of the check and the second near the top of the disc.
    // They are fixed for a size of 40 and have to move if the glyph or the size changes.
    EXPECT_EQ(badge.pixelColor(17, 26).alpha(), 0);
    EXPECT_EQ(badge.pixelColor(20, 6).alpha(), 255);
    const QColor red(200, 20, 20);
    // An unknown name is not an error: it gives the fallback picture in the requested size and
    // colour.
    const QImage fallback = renderer.render(QStringLiteral("no.such.symbol"), red, 24);
    EXPECT_EQ(fallback.size(), QSize(24, 24));
    EXPECT_EQ(fallback, SymbolRenderer::renderFallback(red, 24));

    // Skipping ends the test here, so the checks that need no installed icons stand above this
    // line and run on any machine.
    if (!QDir(QStringLiteral("/usr/share/icons/breeze")).exists()) {
        GTEST_SKIP() << "the icon set is not installed";
    }
    QStringList missing;
    for (const auto& entry : table) {
        // The length is passed along with the pointer, so the conversion does not depend on a
        // terminating zero.
        const QString name = QString::fromUtf8(entry.symbol.data(), static_cast<qsizetype>(entry.symbol.size()));
        if (!renderer.hasIcon(name)) {
            missing << name;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();

    // A tinted icon carries the tint and nothing else.
    const QImage icon = renderer.render(QStringLiteral("magnifyingglass"), red, 22);
    int inked = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor pixel = icon.pixelColor(x, y);
            // Half-transparent edge pixels are left out, and a tolerance of 2 covers rounding. The
            // count makes sure that enough solid pixels were compared.
            if (pixel.alpha() > 200) {
                ++inked;
                EXPECT_NEAR(pixel.red(), 200, 2);
                EXPECT_NEAR(pixel.green(), 20, 2);
            }
        }
    }
    EXPECT_GT(inked, 10);
}

// The sheet of every symbol the app can show, by name, at two sizes, for a
// person to look at (symbol-sheet.png beside the test program); each symbol
// stands for its own meaning: where the icon set has no icon of it, it is
// drawn.
TEST(Symbols, EverySymbolIsDrawnAsItselfOnTheSheet)
{
    QStringList names = drawnSymbolNames();
    for (const auto& entry : symbolTable()) {
        names << QString::fromUtf8(entry.symbol.data(), static_cast<qsizetype>(entry.symbol.size()));
    }
    names.sort();
    // removeDuplicates returns how many names it dropped. Zero means that the drawn symbols and
    // the table have none in common.
    EXPECT_EQ(names.removeDuplicates(), 0);

    // Symbols that once stood for something else are drawn now, or taken
    // from an icon of their meaning.
    for (const char* drawnNow : {"arrow.up.forward", "arrow.up.forward.circle.fill", "arrow.up.right", "arrow.down.right",
                                 "arrow.up", "arrow.down", "arrow.right", "hammer.fill", "storefront.fill", "gearshape",
                                 "clock.badge.questionmark", "app", "app.badge", "app.fill", "moon.stars.fill",
                                 "leaf.fill", "exclamationmark.triangle", "arrow.up.right.square"}) {
        EXPECT_TRUE(isDrawnSymbol(QString::fromLatin1(drawnNow))) << drawnNow;
    }
    SymbolRenderer renderer;
    // Only these two checks need the icon set, so they are made conditional instead of skipping
    // the test, and the sheet is written either way.
    if (QDir(QStringLiteral("/usr/share/icons/breeze")).exists()) {
        EXPECT_TRUE(renderer.iconFile(QStringLiteral("lightbulb.fill"), 16).endsWith(QStringLiteral("/games-hint.svg")));
        EXPECT_TRUE(renderer.iconFile(QStringLiteral("sparkles"), 16).endsWith(QStringLiteral("/kstars_stars.svg")));
    }
    // The outlined warning triangle is hollow where the filled one is ink.
    const QImage outlined = renderer.render(QStringLiteral("exclamationmark.triangle"), QColor(Qt::black), 48);
    const QImage filled = renderer.render(QStringLiteral("exclamationmark.triangle.fill"), QColor(Qt::black), 48);
    // The point lies inside the lower left part of the triangle, clear of the outline. The limit
    // of 40 leaves room for soft edges.
    EXPECT_LT(outlined.pixelColor(14, 36).alpha(), 40);
    EXPECT_EQ(filled.pixelColor(14, 36).alpha(), 255);

    const int columns = 4;
    const QSize cell(300, 52);
    // Division rounded up, so a last row that is only partly filled still gets its height: 9 names
    // in 4 columns give (9 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    QImage sheet(columns * cell.width(), rows * cell.height(), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The remainder picks the column and the quotient the row: number 5 lands at x 300 and y
        // 52.
        const int x = static_cast<int>(i % columns) * cell.width();
        const int y = static_cast<int>(i / columns) * cell.height();
        const QImage large = renderer.render(names[i], QColor(0x1d, 0x1d, 0x1f), 32);
        const QImage small = renderer.render(names[i], QColor(0x00, 0x61, 0xc7), 16);
        // A name that falls through to the fallback makes the test fail here, with the name in the
        // message.
        EXPECT_NE(large, SymbolRenderer::renderFallback(QColor(0x1d, 0x1d, 0x1f), 32)) << names[i].toStdString();
        // Both sizes are centred in the 52-high cell: (52 - 32) / 2 = 10 and (52 - 16) / 2 = 18.
        // The large one ends at 40, the small one runs from 46 to 62, and the text starts at 70.
        painter.drawImage(x + 8, y + 10, large);
        painter.drawImage(x + 46, y + 18, small);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 70, y, cell.width() - 74, cell.height()), Qt::AlignVCenter | Qt::TextWrapAnywhere,
                         names[i]);
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    // The path is relative, so the sheet lands in the directory the test is run from.
    EXPECT_TRUE(sheet.save(QStringLiteral("symbol-sheet.png")));
}

TEST(Symbols, TintReplacesTheIconSetsStyleColours)
{
    // Covers the forms a colour can take: style classes, currentColor in a style and in an
    // attribute, literal hex values long and short, and white.
    const QByteArray svg = R"(<style>.ColorScheme-Text { color:#232629; } .ColorScheme-NegativeText{color:#da4453;}</style>
<path style="fill:currentColor" class="ColorScheme-Text"/><path fill="currentColor"/>
<path fill="#d24d57"/><path style="stroke:#abc"/><path fill="#fff"/>)";
    const QString tinted = QString::fromUtf8(SymbolRenderer::tintSvg(svg, QColor(0x11, 0x22, 0x33)));
    EXPECT_FALSE(tinted.contains(QStringLiteral("#232629")));
    EXPECT_FALSE(tinted.contains(QStringLiteral("#da4453")));
    EXPECT_FALSE(tinted.contains(QStringLiteral("currentColor")));
    EXPECT_FALSE(tinted.contains(QStringLiteral("#d24d57")));
    // Six replacements: two class colours, two uses of currentColor, the fill #d24d57 and the
    // stroke #abc. White is not among them.
    EXPECT_EQ(tinted.count(QStringLiteral("#112233")), 6);
    EXPECT_TRUE(tinted.contains(QStringLiteral("fill=\"#ffffff\""))) << "white knock-outs stay";
}


TEST(Accessibility, LabelsAndHints)
{
    AccessibilityObject accessibility(nullptr);
    EXPECT_EQ(accessibility.statusLabel(QStringLiteral("Blocked")), QStringLiteral("Status: Blocked"));
    EXPECT_EQ(accessibility.badgeLabel(QStringLiteral("Ready")), QStringLiteral("Ready status"));
    // An unset value gives an empty hint, so QML can pass a property on without checking it first.
    EXPECT_EQ(accessibility.hint(QVariant()), QString());
    EXPECT_EQ(accessibility.hint(QStringLiteral("Opens the report")), QStringLiteral("Opens the report"));

    Scene scene(QStringLiteral(R"(Column {
        StatusBadge { objectName: "badge"; text: "Ready"; status: "success" }
        Chip { objectName: "chip"; text: "arm64" }
        PrimaryButton { objectName: "button"; title: "Export" }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    auto accessibleName = [&](const char* name) {
        // Asks through the accessibility interface, as assistive tools do. An item that has no
        // interface gives an empty name, which fails the comparison.
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(scene.item(name));
        return element ? element->text(QAccessible::Name) : QString();
    };
    // The badge announces itself as a status, while the chip and the button are read out by their
    // plain text.
    EXPECT_EQ(accessibleName("badge"), QStringLiteral("Ready status"));
    EXPECT_EQ(accessibleName("chip"), QStringLiteral("arm64"));
    EXPECT_EQ(accessibleName("button"), QStringLiteral("Export"));
}

namespace {

// Asks for the press action as a screen reader does; false when the item
// offers none.
bool accessiblePress(QQuickItem* item)
{
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(item);
    // An item may have no interface, an interface without actions, or actions without a press. All
    // three count as not pressable.
    if (!element || !element->actionInterface() ||
        !element->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        return false;
    }
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// A tooltip shows once `shown` has held for its wait, and only for an item
// still in a window: one whose item leaves the window during the wait never
// opens (no "cannot find any window" from the popup), and one whose item
// comes back waits afresh.
TEST(PlainToolTip, ShowsAfterItsWaitAndNeverForAnItemThatLeftItsWindow)
{
    // The scene provides only a window and a parent. The item with the tooltip is built
    // separately, so that it can be put in and taken out.
    Scene scene(QStringLiteral("Item { width: 300; height: 200 }"));
    ASSERT_NE(scene.root(), nullptr) << scene.warnings().join('\n').toStdString();
    // The tooltip asks to be shown from the start, with a wait of 200 ms, so only the presence of
    // a window varies between the three cases.
    const QByteArray tipped = "import QtQuick\nimport QuorvaneDesignSystem\n"
                              "Item { x: 20; y: 20; width: 80; height: 30\n"
                              "  PlainToolTip { objectName: \"tip\"; shown: true; showAfter: 200; text: \"Copy the brief\" } }";
    enum class Then { stays, leaves, leavesAndComesBack };
    for (const Then then : {Then::stays, Then::leaves, Then::leavesAndComesBack}) {
        SCOPED_TRACE(static_cast<int>(then));
        QQmlComponent component(&scene.engine());
        component.setData(tipped, QUrl(QStringLiteral("qrc:/tipped.qml")));
        // The visual parent set later does not own the item, so the pointer deletes it at the end
        // of each turn, before the component declared above it.
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(item) << component.errorString().toStdString();
        QElapsedTimer waited;
        // Started before the item enters the window, so the measured time cannot come out shorter
        // than the tooltip's real wait.
        waited.start();
        item->setParentItem(scene.root());
        QObject* tip = item->findChild<QObject*>(QStringLiteral("tip"));
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->property("visible").toBool()) << "shown before its wait";
        QTest::qWait(50);
        // 50 ms of the 200 have passed, so the item leaves in the middle of the wait.
        if (then != Then::stays) {
            item->setParentItem(nullptr);
        }
        if (then == Then::leavesAndComesBack) {
            QTest::qWait(20);
            // Measured afresh from the return. If the tooltip resumed its old wait, it would open
            // before the 190 ms demanded below.
            waited.restart();
            item->setParentItem(scene.root());
        }
        // 800 ms is four times the wait, long enough to conclude that the tooltip of the item that
        // left is not going to open.
        const bool opened = QTest::qWaitFor([&] { return tip->property("visible").toBool(); }, 800);
        if (then == Then::leaves) {
            EXPECT_FALSE(opened);
        } else {
            EXPECT_TRUE(opened);
            // 10 ms less than the wait, to allow for the imprecision of timers.
            EXPECT_GE(waited.elapsed(), 190) << "shown before its wait";
        }
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

}  // namespace

// A click, Space, a screen reader's press and (where the control takes it)
// Return each reach the control's one handler once; a disabled control
// answers none of them.
TEST(Controls, EveryWayOfPressingReachesTheOneHandler)
{
    // The flag tells whether Return presses the control. The last two entries wrap an area in an
    // item and expose it as a property, since there the area handles the presses and not the item
    // itself.
    const struct {
        const char* control;
        bool pressesOnReturn;
    } controls[] = {
        {"ControlButton { implicitWidth: 80; implicitHeight: 30 }", false},
        {"ControlButton { pressesOnReturn: true; implicitWidth: 80; implicitHeight: 30 }", true},
        {"PrimaryButton { title: \"Export\" }", false},
        {"SecondaryButton { title: \"Copy brief\" }", false},
        {"DialogButton { text: \"OK\" }", true},
        {"Item { implicitWidth: 80; implicitHeight: 30; property alias area: area; signal clicked()\n"
         "  PressArea { id: area; text: \"Card\"; onClicked: parent.clicked() } }", true},
        {"Item { implicitWidth: 80; implicitHeight: 30; property alias area: area; signal clicked()\n"
         "  TabPressArea { id: area; text: \"Tab\"; onClicked: parent.clicked() } }", true},
    };
    for (const auto& each : controls) {
        SCOPED_TRACE(each.control);
        // The control under test, named and counting its clicks.
        const QString control = QString::fromLatin1(each.control).replace(
            QRegularExpression(QStringLiteral("^(\\w+) \\{")),
            QStringLiteral("\\1 { objectName: \"control\"; x: 20; y: 20; onClicked: parent.clicks++;"));
        // The replacement above is anchored to the start of the text, so the name, the position
        // and the counter go into the outermost control only, and a nested area keeps its own
        // handler.
        Scene scene(QStringLiteral("Item {\n property int clicks: 0\n width: 300; height: 200\n") + control +
                    QStringLiteral("\n}"));
        ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
        QQuickItem* shown = scene.item("control");
        ASSERT_NE(shown, nullptr);
        // The item that takes the focus and answers the screen reader.
        QQuickItem* pressed = shown->property("area").value<QQuickItem*>();
        // Controls without an area property give null here, and then the control itself takes the
        // focus.
        if (!pressed) {
            pressed = shown;
        }
        auto clicks = [&] { return scene.root()->property("clicks").toInt(); };

        // A real mouse event sent to the window at the control's centre, so it passes through hit
        // testing and is not delivered to the item directly.
        QTest::mouseClick(scene.window(), Qt::LeftButton, {},
                          shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2)).toPoint());
        EXPECT_EQ(clicks(), 1) << "a click";
        // The keyboard's focus (the click's focus taken away first).
        scene.root()->forceActiveFocus(Qt::MouseFocusReason);
        // Tab is given as the reason because the focus ring checked below belongs to keyboard
        // focus.
        pressed->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(pressed->hasActiveFocus());
        QTest::keyClick(scene.window(), Qt::Key_Space);
        EXPECT_EQ(clicks(), 2) << "Space";
        EXPECT_TRUE(accessiblePress(pressed)) << "no press action";
        EXPECT_EQ(clicks(), 3) << "a screen reader's press";
        QTest::keyClick(scene.window(), Qt::Key_Return);
        // The count runs on from the three presses before: it reaches 4 where Return is accepted
        // and has to stay at 3 elsewhere.
        EXPECT_EQ(clicks(), each.pressesOnReturn ? 4 : 3) << "Return";
        // The keyboard's focus shows as the design system's ring.
        scene.render();
        QQuickItem* ring = pressed->findChild<QQuickItem*>(QStringLiteral("pressAreaFocusRing"));
        ASSERT_NE(ring, nullptr) << "no focus ring";
        EXPECT_TRUE(ring->isVisible());

        // The count is 3 or 4 depending on the control, so it is remembered instead of written
        // out.
        const int before = clicks();
        pressed->setEnabled(false);
        shown->setEnabled(false);
        // The result is not checked: a disabled control may offer no press action or ignore it, as
        // long as the counter stands still.
        accessiblePress(pressed);
        QTest::keyClick(scene.window(), Qt::Key_Space);
        QTest::keyClick(scene.window(), Qt::Key_Return);
        EXPECT_EQ(clicks(), before) << "a disabled control answered";
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

// A menu's item offers the press action; it chooses the item (triggered,
// and the menu closes) as a click, Space or Return does.
TEST(Controls, AMenuItemIsChosenByAScreenReadersPress)
{
    // The first item adds 1 and the generated ones add 100, so the total tells which handler ran.
    // The Instantiator makes its items at run time and inserts them into the menu, a different way
    // in from the items written out directly.
    Scene scene(QStringLiteral(R"(Item {
        width: 400; height: 300
        property int chosen: 0
        property alias menu: menu
        ThemedMenu {
            id: menu
            ThemedMenuItem { objectName: "row"; text: "Dark"; showsCheck: true; onTriggered: menu.parent.chosen++ }
            ThemedMenuItem { objectName: "other"; text: "Light" }
            Instantiator {
                model: ["a", "b"]
                delegate: ThemedMenuItem {
                    required property string modelData
                    objectName: "made_" + modelData
                    text: modelData
                    onTriggered: menu.parent.chosen += 100
                }
                onObjectAdded: (index, object) => menu.insertItem(index, object)
                onObjectRemoved: (index, object) => menu.takeItem(index)
            }
        }
    })"));
    ASSERT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    auto* menu = scene.root()->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    auto chosen = [&] { return scene.root()->property("chosen").toInt(); };
    // 0 stands for the screen reader's press; the other two are sent as key events.
    const int keys[] = {0, Qt::Key_Space, Qt::Key_Return};
    int expected = 0;
    for (int key : keys) {
        QMetaObject::invokeMethod(menu, "open");
        // Waits for the fully opened state, since the menu may still be in transition when open()
        // returns.
        QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 5000);
        auto* row = menu->findChild<QQuickItem*>(QStringLiteral("row"));
        ASSERT_NE(row, nullptr);
        if (key == 0) {
            EXPECT_TRUE(accessiblePress(row)) << "the menu item offers no press action";
        } else {
            // Key events go to the item with the focus, so the row has to have it before the key
            // is sent.
            row->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(scene.window(), Qt::Key(key));
        }
        EXPECT_EQ(chosen(), ++expected) << key;
        // The menu must have closed before the next turn opens it again; this also checks that
        // choosing an item closes it.
        QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 5000);
    }
    QMetaObject::invokeMethod(menu, "open");
    QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 5000);
    auto* made = menu->findChild<QQuickItem*>(QStringLiteral("made_a"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(accessiblePress(made));
    // Three choices of the first row came before, so the total goes from 3 to 103, and exactly one
    // generated item answered.
    EXPECT_EQ(chosen(), expected + 100);
}
