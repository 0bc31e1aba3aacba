/*
 * Exercises the off-screen view harness from its text inputs to its image output. Command-line
 * arguments and JSON fixtures are parsed first, with refusals checked by their error text.
 * Registered views are then loaded into a ViewHost with a fixture and options, drawn with grab,
 * and examined through the host's warnings, theme and named items. The last test runs the whole
 * path through runSnapshot and reads its exit codes and the PNG back. A host changes the process's
 * language while it lives, so the tests that load views keep each host in a narrow scope.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>

#include "Quorvane/App/QmlModules.hpp"
#include "Quorvane/Foundation/Fixture.hpp"
#include "Quorvane/Foundation/Snapshot.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"

QUORVANE_IMPORT_QML_MODULES()

using namespace quorvane;
using namespace quorvane::app;

TEST(SnapshotArguments, ParsesAndRefusesClearly)
{
    // The theme is given here by its stored name, which differs from the enum's case: "appleBlack"
    // parses to obsidian. Further down, "worn" shows that a case name is accepted as well, while
    // "Obsidian" with a capital is refused, so matching is case-sensitive.
    const auto ok = parseSnapshotArguments({"--snapshot", "gallery", "--fixture", "f.json", "--theme", "appleBlack",
                                            "--scheme", "dark", "--size", "800x600", "--out", "g.png"});
    // Stops the test here on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(ok.options) << ok.error.toStdString();
    EXPECT_EQ(ok.options->view, QStringLiteral("gallery"));
    EXPECT_EQ(ok.options->fixturePath, QStringLiteral("f.json"));
    EXPECT_EQ(ok.options->theme, design::DesignTheme::obsidian);
    EXPECT_EQ(ok.options->scheme, design::ColorScheme::dark);
    EXPECT_EQ(ok.options->size, QSize(800, 600));
    EXPECT_EQ(ok.options->out, QStringLiteral("g.png"));
    EXPECT_TRUE(ok.options->focus.isEmpty());
    EXPECT_EQ(parseSnapshotArguments({"--snapshot", "g", "--out", "x", "--focus", "errorClose"}).options->focus,
              QStringLiteral("errorClose"));

    // The case names are understood too.
    EXPECT_EQ(parseSnapshotArguments({"--snapshot", "g", "--theme", "worn", "--out", "x"}).options->theme,
              design::DesignTheme::worn);

    // Each row pairs an argument list with a fragment its error must contain. The first two leave
    // out one required argument each. The three sizes fail for different reasons: "800" has no
    // height, "0x10" has a zero width and "9000x10" is too wide. A trailing "--out" has nothing
    // after it to take as its value.
    const std::vector<std::pair<QStringList, const char*>> refused = {
        {{"--snapshot", "g"}, "--out"},
        {{"--out", "x.png"}, "--snapshot"},
        {{"--snapshot", "g", "--out", "x", "--theme", "Obsidian"}, "unknown theme"},
        {{"--snapshot", "g", "--out", "x", "--scheme", "dim"}, "light or dark"},
        {{"--snapshot", "g", "--out", "x", "--size", "800"}, "WIDTHxHEIGHT"},
        {{"--snapshot", "g", "--out", "x", "--size", "0x10"}, "WIDTHxHEIGHT"},
        {{"--snapshot", "g", "--out", "x", "--size", "9000x10"}, "WIDTHxHEIGHT"},
        {{"--snapshot", "g", "--out"}, "needs a value"},
        {{"--snapshot", "g", "--out", "x", "--verbose"}, "unknown argument"},
    };
    for (const auto& [arguments, message] : refused) {
        const auto parsed = parseSnapshotArguments(arguments);
        EXPECT_FALSE(parsed.options) << arguments.join(' ').toStdString();
        // Only a fragment is matched, so a message can be reworded around it without breaking this
        // test.
        EXPECT_TRUE(parsed.error.contains(QLatin1String(message)))
            << arguments.join(' ').toStdString() << ": " << parsed.error.toStdString();
    }
}

TEST(Fixture, ReadsSettingsAndRefusesBadDocuments)
{
    const auto loaded = parseFixture(R"({"settings": {"designTheme": "zen", "aiExplainerEnabled": true,
        "count": 3, "languages": ["en", "fr"]}})");
    ASSERT_TRUE(loaded.fixture) << loaded.error.toStdString();
    EXPECT_EQ(loaded.fixture->settings.at("designTheme"), PreferenceValue(std::string("zen")));
    EXPECT_EQ(loaded.fixture->settings.at("aiExplainerEnabled"), PreferenceValue(true));
    // A whole JSON number is expected as a 64-bit integer, so the literal is typed to match.
    EXPECT_EQ(loaded.fixture->settings.at("count"), PreferenceValue(std::int64_t{3}));
    // A document without a scan result still parses and leaves that field empty.
    EXPECT_FALSE(loaded.fixture->scanResult);

    // In order: a top level that is not an object, truncated JSON, settings that are not an
    // object, a setting holding a nested object, and a scan result whose frameworks have the wrong
    // type.
    for (const char* bad : {"[1, 2]", "{", R"({"settings": 3})", R"({"settings": {"x": {"nested": 1}}})",
                            R"({"scanResult": {"frameworks": "not a list"}})"}) {
        const auto refused = parseFixture(bad);
        EXPECT_FALSE(refused.fixture) << bad;
        EXPECT_FALSE(refused.error.isEmpty()) << bad;
    }
    // A missing file is reported through the same empty optional as a bad document.
    EXPECT_FALSE(loadFixture(QStringLiteral("/nonexistent/fixture.json")).fixture);
}

// Every registered view loads off screen without a single QML warning.
TEST(Views, EveryRegisteredViewLoadsWithoutWarnings)
{
    const ViewRegistry& registry = ViewRegistry::app();
    // With an empty registry the loop below would run no checks and the test would pass.
    ASSERT_FALSE(registry.names().isEmpty());
    for (const QString& name : registry.names()) {
        for (auto scheme : {design::ColorScheme::light, design::ColorScheme::dark}) {
            // A new host for each view and scheme keeps one load's warnings from being counted
            // against the next.
            ViewHost host;
            ViewHostOptions options;
            options.scheme = scheme;
            options.size = QSize(1100, 900);
            options.fontFamily = QStringLiteral("DejaVu Sans");
            ASSERT_TRUE(host.load(*registry.find(name), Fixture{}, options)) << host.error().toStdString();
            // Drawn before the warnings are read, so that those raised while rendering count too.
            const QImage frame = host.grab();
            EXPECT_EQ(frame.size(), QSize(1100, 900)) << name.toStdString();
            EXPECT_TRUE(host.warnings().isEmpty()) << name.toStdString() << ": "
                                                   << host.warnings().join('\n').toStdString();
        }
    }
}

// A fixture's language reaches every view's texts while it is shown (the
// text table reads the standard preferences, which the host makes its own),
// and the language in force before comes back when the view goes.
TEST(Views, EveryViewShowsTheFixturesLanguage)
{
    // Taken before any host exists, as the value each view must hand back.
    const auto before = quorvane::LocalizedString::currentLanguageCode();
    const ViewRegistry& registry = ViewRegistry::app();
    for (const QString& name : registry.names()) {
        auto loaded = parseFixture(R"({"settings": {"appLanguage": "es"}})");
        ASSERT_TRUE(loaded.fixture);
        {
            // The inner braces end the host's life before the language is compared again below;
            // inside them "es" is still in force.
            ViewHost host;
            ViewHostOptions options;
            options.size = QSize(900, 700);
            options.fontFamily = QStringLiteral("DejaVu Sans");
            ASSERT_TRUE(host.load(*registry.find(name), *loaded.fixture, options)) << host.error().toStdString();
            EXPECT_EQ(quorvane::LocalizedString::currentLanguageCode(), "es") << name.toStdString();
            // The expected word comes from the Spanish bundle itself, so a changed translation
            // needs no edit here.
            EXPECT_EQ(QCoreApplication::translate("", "Rescan"),
                      QString::fromStdString(quorvane::LocalizedString::localizationBundle("es").localizedString("Rescan")))
                << name.toStdString();
        }
        EXPECT_EQ(quorvane::LocalizedString::currentLanguageCode(), before) << name.toStdString();
    }
}

TEST(GalleryView, ShowsTheThemeFromTheFixtureAndEverySection)
{
    // The options below set neither theme nor scheme, so both must come from these settings. The
    // stored name "tlou" is the theme the gallery titles "Worn".
    auto loaded = parseFixture(R"({"settings": {"designTheme": "tlou", "colorSchemePreference": "dark"}})");
    ASSERT_TRUE(loaded.fixture);
    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(1200, 1800);
    options.fontFamily = QStringLiteral("DejaVu Sans");
    ASSERT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("gallery")), *loaded.fixture, options));
    // Qt Quick settles layouts while preparing a frame, so this comes before any height or
    // position is read.
    host.grab();
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();

    EXPECT_EQ(host.theme()->theme(), QStringLiteral("tlou"));
    EXPECT_TRUE(host.theme()->dark());
    ASSERT_NE(host.find(QStringLiteral("galleryThemeLine")), nullptr);
    EXPECT_EQ(host.find(QStringLiteral("galleryThemeLine"))->property("text").toString(),
              QStringLiteral("Worn · Muted survival"));
    EXPECT_EQ(host.find(QStringLiteral("themeSymbol"))->property("symbolName").toString(), QStringLiteral("leaf.fill"));
    for (const char* section : {"colorsSection", "gradientsSection", "typographySection", "cardsSection",
                                "badgesSection", "buttonsSection", "measuresSection", "symbolsSection"}) {
        QQuickItem* item = host.find(QString::fromLatin1(section));
        ASSERT_NE(item, nullptr) << section;
        // Catches a section that exists but has collapsed to little or no height.
        EXPECT_GT(item->height(), 40) << section;
    }
    EXPECT_EQ(host.find(QStringLiteral("sampleCard0"))->property("lookKind").toString(), QStringLiteral("paperPanel"));
    EXPECT_FALSE(host.find(QStringLiteral("fallbackSymbol"))->property("fromIconSet").toBool());

    // The chips of the flow wrap within its width: none sticks out.
    QQuickItem* flow = host.find(QStringLiteral("chipFlow"));
    ASSERT_NE(flow, nullptr);
    for (QQuickItem* chip : flow->childItems()) {
        // A chip's x is relative to the flow. The half pixel allows for fractional layout: in a
        // flow 300 wide, a chip ending at 300.4 passes and one ending at 301 fails.
        EXPECT_LE(chip->x() + chip->width(), flow->width() + 0.5);
    }
}

TEST(SnapshotHarness, WritesAPngOfTheRequestedSize)
{
    QTemporaryDir folder;
    SnapshotOptions options;
    options.view = QStringLiteral("gallery");
    options.theme = design::DesignTheme::zen;
    options.scheme = design::ColorScheme::light;
    options.size = QSize(640, 480);
    options.out = folder.filePath(QStringLiteral("gallery.png"));
    options.fontFamily = QStringLiteral("DejaVu Sans");
    ASSERT_EQ(runSnapshot(ViewRegistry::app(), options), 0);
    const QImage image(options.out);
    // An unreadable file gives a null image of size 0x0, so this also fails when no valid PNG was
    // written.
    EXPECT_EQ(image.size(), QSize(640, 480));
    // The zen backdrop, not an empty frame.
    EXPECT_NE(image.pixelColor(5, 470), QColor(Qt::transparent));

    // The output path is still valid, so the code 2 can only come from the unknown view.
    options.view = QStringLiteral("no-such-view");
    EXPECT_EQ(runSnapshot(ViewRegistry::app(), options), 2);
    // The known view is restored so that only the path is wrong: its folder does not exist, and
    // the run ends with 4 instead of creating it.
    options.view = QStringLiteral("gallery");
    options.out = folder.filePath(QStringLiteral("missing/folder/gallery.png"));
    EXPECT_EQ(runSnapshot(ViewRegistry::app(), options), 4);
}
