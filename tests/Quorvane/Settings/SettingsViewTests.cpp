#include <QAccessible>
#include <gtest/gtest.h>

#include <algorithm>

#include <QDirIterator>
#include <QFile>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include "Quorvane/App/QmlModules.hpp"
#include "Quorvane/App/MainWindowModel.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Onboarding/OnboardingModel.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Settings/SettingsWindowModel.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"
#include "SettingsFakes.hpp"
#include "tests/support/SampleRecords.hpp"

QUORVANE_IMPORT_QML_MODULES()

using namespace quorvane;
using namespace quorvane::app;

namespace {

struct Loaded {
    // The window's store becomes the standard one; put back after it.
    quorvane::testing::KeepStandardPreferences keepStandard;
    std::unique_ptr<ViewHost> host = std::make_unique<ViewHost>();

    QQuickItem* item(const char* name) const { return host->find(QString::fromLatin1(name)); }
    QString text(const char* name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    // Visible on screen: the item and every ancestor.
    bool shown(const char* name) const
    {
        for (QQuickItem* at = item(name); at; at = at->parentItem()) {
            if (!at->isVisible() || at->opacity() == 0) {
                return false;
            }
        }
        return item(name) != nullptr;
    }
};

Loaded load(const char* view, const char* fixtureJSON, QSize size, design::ColorScheme scheme = design::ColorScheme::light)
{
    Loaded loaded;
    auto fixture = parseFixture(fixtureJSON);
    EXPECT_TRUE(fixture.fixture) << fixture.error.toStdString();
    ViewHostOptions options;
    options.size = size;
    options.scheme = scheme;
    options.fontFamily = QStringLiteral("DejaVu Sans");
    EXPECT_TRUE(loaded.host->load(*ViewRegistry::app().find(QString::fromLatin1(view)), *fixture.fixture, options))
        << loaded.host->error().toStdString();
    loaded.host->grab();
    return loaded;
}

SettingsWindowModel* windowModel(const Loaded& loaded) { return qobject_cast<SettingsWindowModel*>(loaded.host->model()); }

void expectNoWarnings(const Loaded& loaded, const char* what)
{
    EXPECT_TRUE(loaded.host->warnings().isEmpty()) << what << ": " << loaded.host->warnings().join('\n').toStdString();
}

}  // namespace

TEST(SettingsView, EveryTabAndTheSearchShowTheirItems)
{
    Loaded loaded = load("settings", R"({"settingsWindow": {"criteriaVersion": "2025.1"}})", QSize(560, 460));
    SettingsWindowModel* model = windowModel(loaded);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(loaded.shown("generalTab"));
    EXPECT_FALSE(loaded.shown("aiTab"));
    EXPECT_FALSE(loaded.shown("settingsSearchResults"));
    EXPECT_EQ(loaded.text("criteriaVersion"), QStringLiteral("2025.1"));
    EXPECT_EQ(loaded.item("languagePicker")->property("displayText").toString(), QStringLiteral("English"));
    EXPECT_FALSE(loaded.shown("criteriaStatus"));
    EXPECT_FALSE(loaded.shown("settingsSearchClear"));

    model->setSelectedTab(1);
    loaded.host->grab();
    EXPECT_TRUE(loaded.shown("aiTab"));
    EXPECT_FALSE(loaded.shown("generalTab"));
    EXPECT_EQ(loaded.text("usageLine"), QStringLiteral("Usage: low \u00b7 Billed directly by Anthropic."));
    EXPECT_FALSE(loaded.shown("removeKeyButton"));
    EXPECT_FALSE(loaded.shown("maskedKey"));
    EXPECT_FALSE(loaded.item("saveKeyButton")->isEnabled());
    EXPECT_EQ(loaded.item("keyField")->property("placeholderText").toString(), QStringLiteral("sk-ant-\u2026"));
    EXPECT_EQ(loaded.item("keyField")->property("echoMode").toInt(), 2);  // dots

    model->setSelectedTab(2);
    loaded.host->grab();
    EXPECT_TRUE(loaded.shown("aboutTab"));
    EXPECT_EQ(loaded.text("distributionValue"), QStringLiteral("Direct"));
    EXPECT_EQ(loaded.text("updateFeedValue"), QStringLiteral("\u2014"));
    EXPECT_FALSE(loaded.shown("bundleStatus"));
    EXPECT_FALSE(loaded.shown("diagnosticsCopied"));

    model->setSearchText(QStringLiteral("update"));
    loaded.host->grab();
    EXPECT_TRUE(loaded.shown("settingsSearchResults"));
    EXPECT_FALSE(loaded.shown("settingsTabView"));
    EXPECT_TRUE(loaded.shown("searchResult_autoupdate"));
    EXPECT_TRUE(loaded.shown("searchResult_version"));
    EXPECT_TRUE(loaded.shown("searchResult_directupdate"));
    EXPECT_FALSE(loaded.shown("searchResult_ai"));
    EXPECT_EQ(loaded.item("openIn_version")->property("title").toString(), QStringLiteral("Open in About"));
    EXPECT_FALSE(loaded.shown("searchEmptyState"));

    model->setSearchText(QStringLiteral("zz"));
    loaded.host->grab();
    EXPECT_TRUE(loaded.shown("searchEmptyState"));
    EXPECT_EQ(loaded.text("searchEmptyText"), QStringLiteral("No settings match your search"));
    EXPECT_TRUE(loaded.shown("settingsSearchClear"));
    expectNoWarnings(loaded, "settings");
}

TEST(SettingsView, ControlsWriteThePreferencesAndFollowThem)
{
    Loaded loaded = load("settings", "{}", QSize(560, 460));
    SettingsWindowModel* model = windowModel(loaded);
    auto preferences = loaded.host->preferences();
    QQuickItem* nutrition = loaded.item("nutritionSwitch");
    ASSERT_NE(nutrition, nullptr);
    EXPECT_TRUE(nutrition->property("checked").toBool());
    QMetaObject::invokeMethod(nutrition, "toggle");
    QMetaObject::invokeMethod(nutrition, "toggled");
    EXPECT_EQ(preferences->boolean("accessibilityNutritionEnabled"), false);

    // A reset elsewhere moves the pickers and switches back.
    preferences->setValue("designTheme", std::string("zen"));
    EXPECT_EQ(loaded.item("designThemePicker")->property("currentIndex").toInt(), 3);
    QQuickItem* picker = loaded.item("designThemePicker");
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 1));
    EXPECT_EQ(preferences->string("designTheme", ""), "appleBlack");
    EXPECT_EQ(loaded.host->theme()->theme(), QStringLiteral("appleBlack"));  // the open window follows
    model->general()->confirmReset();
    EXPECT_EQ(loaded.item("designThemePicker")->property("currentIndex").toInt(), 0);
    EXPECT_TRUE(nutrition->property("checked").toBool());
    expectNoWarnings(loaded, "settings");
}

TEST(SettingsView, ALanguageChangeReachesTheOpenWindowAtOnce)
{
    Loaded loaded = load("settings", "{}", QSize(560, 460));
    SettingsWindowModel* model = windowModel(loaded);
    auto preferences = loaded.host->preferences();
    EXPECT_EQ(loaded.item("settingsTab0")->property("title").toString(), QStringLiteral("General"));
    EXPECT_EQ(loaded.item("settingsSearchField")->property("placeholderText").toString(), QStringLiteral("Search settings…"));
    EXPECT_EQ(loaded.item("appearanceSection")->property("header").toString(), QStringLiteral("Appearance"));

    preferences->setValue("appLanguage", std::string("fr"));
    loaded.host->grab();
    EXPECT_EQ(loaded.item("settingsTab0")->property("title").toString(), QStringLiteral("Général"));
    EXPECT_EQ(loaded.item("settingsSearchField")->property("placeholderText").toString(),
              QStringLiteral("Rechercher dans les réglages…"));
    EXPECT_EQ(loaded.item("appearanceSection")->property("header").toString(), QStringLiteral("Apparence"));
    EXPECT_EQ(loaded.item("appearancePicker")->property("displayText").toString(), QStringLiteral("Clair"));  // the harness stores the scheme
    // The General tab was on screen: the restart alert is up, in French.
    EXPECT_TRUE(model->general()->showRestartAlert());
    QObject* alert = loaded.host->rootItem()->findChild<QObject*>(QStringLiteral("restartAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->property("visible").toBool());
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Redémarrage nécessaire"));
    QMetaObject::invokeMethod(alert, "close");
    EXPECT_FALSE(model->general()->showRestartAlert());  // closing counts as "Later"

    model->setSelectedTab(1);
    preferences->setValue("appLanguage", std::string("es"));
    loaded.host->grab();
    EXPECT_TRUE(loaded.text("usageLine").startsWith(QStringLiteral("Uso:"))) << loaded.text("usageLine").toStdString();
    EXPECT_EQ(loaded.item("aiExplanationsSection")->property("header").toString(), QStringLiteral("Explicaciones con IA"));
    expectNoWarnings(loaded, "settings");
}

TEST(SettingsView, OpensInTheStoredLanguage)
{
    Loaded loaded = load("settings", R"({"settings": {"appLanguage": "es"}})", QSize(560, 460));
    EXPECT_EQ(loaded.item("settingsSearchField")->property("placeholderText").toString(),
              QStringLiteral("Buscar en los ajustes…"));
    EXPECT_EQ(loaded.item("criteriaSection")->property("header").toString(), QStringLiteral("Criterios de cumplimiento"));
    Loaded guide = load("onboarding", R"({"settings": {"appLanguage": "fr"}})", QSize(520, 500));
    EXPECT_EQ(guide.text("onboardingTitle0"), QStringLiteral("Votre copilote avant soumission."));
}

TEST(OnboardingView, PagesButtonsAndAccent)
{
    Loaded loaded = load("onboarding", "{}", QSize(520, 500), design::ColorScheme::dark);
    auto* guide = qobject_cast<OnboardingModel*>(loaded.host->model());
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(loaded.shown("onboardingSkip"));
    EXPECT_FALSE(loaded.shown("onboardingBack"));
    EXPECT_TRUE(loaded.shown("onboardingNext"));
    EXPECT_FALSE(loaded.shown("onboardingOpenFile"));
    EXPECT_TRUE(loaded.shown("onboardingIllustration0"));
    EXPECT_FALSE(loaded.shown("onboardingIllustration1"));
    // A screen reader reads the guide by the title of the page it shows.
    const auto guideName = [&] {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(loaded.item("onboarding-sheet"));
        return element ? element->text(QAccessible::Name) : QString();
    };
    const auto titleOf = [&](const char* page) { return loaded.item(page)->property("text").toString(); };
    EXPECT_FALSE(titleOf("onboardingTitle0").isEmpty());
    EXPECT_EQ(guideName(), titleOf("onboardingTitle0"));
    EXPECT_EQ(loaded.item("pageCapsule0")->width(), 18);
    EXPECT_EQ(loaded.item("pageCapsule1")->width(), 6);
    const QColor accent = loaded.host->theme()->colors()->accent();
    const QColor wash = loaded.item("onboardingHeader")->property("color").value<QColor>();
    EXPECT_NEAR(wash.alphaF(), 0.22, 0.01);  // dark scheme
    EXPECT_NEAR(wash.redF(), accent.redF(), 0.01);

    QMetaObject::invokeMethod(loaded.item("onboardingNext"), "clicked");
    loaded.host->grab();
    EXPECT_EQ(guide->page(), 1);
    EXPECT_EQ(guideName(), titleOf("onboardingTitle1"));
    EXPECT_TRUE(loaded.shown("onboardingBack"));
    EXPECT_FALSE(loaded.shown("onboardingSkip"));
    EXPECT_TRUE(loaded.shown("onboardingIllustration1"));
    EXPECT_EQ(loaded.item("pageCapsule1")->width(), 18);  // Reduce Motion: at once
    const QColor page1 = loaded.item("onboardingHeader")->property("color").value<QColor>();
    EXPECT_NEAR(page1.redF(), 0.22, 0.01);
    EXPECT_NEAR(page1.greenF(), 0.58, 0.01);

    QMetaObject::invokeMethod(loaded.item("onboardingNext"), "clicked");
    loaded.host->grab();
    EXPECT_FALSE(loaded.shown("onboardingNext"));
    EXPECT_TRUE(loaded.shown("onboardingTrySample"));
    EXPECT_TRUE(loaded.shown("onboardingOpenFile"));
    EXPECT_EQ(loaded.item("onboarding-sheet")->width(), 520);
    expectNoWarnings(loaded, "onboarding");

    Loaded withoutSample = load("onboarding", R"({"onboarding": {"page": 2, "withoutSample": true}})", QSize(520, 500));
    EXPECT_FALSE(withoutSample.shown("onboardingTrySample"));
    EXPECT_TRUE(withoutSample.shown("onboardingOpenFile"));
}

TEST(HeaderMenusView, ChoicesReachEveryOpenWindow)
{
    Loaded first = load("header-menus", "{}", QSize(720, 330));
    ASSERT_NE(first.item("header-appearance-menu"), nullptr);
    ASSERT_NE(first.item("header-design-theme-menu"), nullptr);
    ASSERT_NE(first.item("header-language-menu"), nullptr);
    EXPECT_EQ(first.item("header-design-theme-menu")->property("accessibleLabel").toString(), QStringLiteral("Theme"));
    EXPECT_EQ(first.item("header-language-menu")->property("hint").toString(),
              QStringLiteral("Opens menu to select language"));

    // A second window over the same preferences, as a second main window has.
    Loaded second = load("settings", "{}", QSize(560, 460));
    (void)second;
    QQuickItem* zenRow = first.item("menuRow_zen");
    ASSERT_NE(zenRow, nullptr);
    QMetaObject::invokeMethod(zenRow, "clicked");
    EXPECT_EQ(first.host->preferences()->string("designTheme", ""), "zen");
    EXPECT_EQ(first.host->theme()->theme(), QStringLiteral("zen"));
    expectNoWarnings(first, "header menus");
}

namespace {
// The sheet's content lives in the window's overlay, outside the root item.
QQuickItem* findInWindow(ViewHost& host, const char* name)
{
    if (QQuickItem* found = host.find(QString::fromLatin1(name))) {
        return found;
    }
    const auto all = host.window()->contentItem()->findChildren<QQuickItem*>(QString::fromLatin1(name));
    return all.isEmpty() ? nullptr : all.first();
}

// By the item tree: a repeater's rows hang below their column as items only.
QQuickItem* findItemBelow(QQuickItem* item, const char* name)
{
    if (item == nullptr || item->objectName() == QLatin1String(name)) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItemBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Whether an item below shows exactly this text.
bool showsTextBelow(QQuickItem* item, const QString& text)
{
    if (item == nullptr) {
        return false;
    }
    if (item->isVisible() && item->property("text").toString() == text) {
        return true;
    }
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return showsTextBelow(child, text); });
}
}  // namespace

TEST(OnboardingView, TheMainWindowShowsTheGuideOnceAndAgainFromTheMenu)
{
    const quorvane::testing::KeepStandardPreferences keepStandard;
    auto preferences = std::make_shared<PreferenceStore>();
    ViewHostOptions options;
    options.size = QSize(1000, 900);
    options.preferences = preferences;
    ViewHost host;
    auto fixture = parseFixture(R"({"settings": {"hasSeenOnboarding_v1": false}})");
    ASSERT_TRUE(fixture.fixture);
    ASSERT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("main-window")), *fixture.fixture, options))
        << host.error().toStdString();
    host.grab();

    // The first appearance shows it, on its first page, and counts it seen.
    QObject* sheet = host.rootItem()->findChild<QObject*>(QStringLiteral("onboardingSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_TRUE(preferences->boolean("hasSeenOnboarding_v1"));
    QQuickItem* guide = findInWindow(host, "onboarding-sheet");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->width(), 520);
    QQuickItem* next = findInWindow(host, "onboardingNext");
    ASSERT_NE(next, nullptr);
    QMetaObject::invokeMethod(next, "clicked");
    QMetaObject::invokeMethod(sheet, "close");  // Escape, or any other way out
    host.grab();
    EXPECT_FALSE(sheet->property("visible").toBool());
    auto* model = qobject_cast<MainWindowModel*>(host.model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->showOnboarding());

    // A second window over the same preferences does not show it again.
    MainWindowModel* second = nullptr;
    {
        ViewHost other;
        auto plain = parseFixture("{}");
        ASSERT_TRUE(other.load(*ViewRegistry::app().find(QStringLiteral("main-window")), *plain.fixture, options));
        other.grab();
        second = qobject_cast<MainWindowModel*>(other.model());
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->showOnboarding());
        EXPECT_TRUE(other.warnings().isEmpty()) << other.warnings().join('\n').toStdString();
    }

    // The Help menu's "Welcome Guide" shows it again, from the first page.
    model->setShowOnboarding(true);
    host.grab();
    EXPECT_TRUE(sheet->property("visible").toBool());
    QQuickItem* skip = findInWindow(host, "onboardingSkip");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->isVisible()) << "the guide reopened past its first page";
    QMetaObject::invokeMethod(skip, "clicked");
    host.grab();
    EXPECT_FALSE(sheet->property("visible").toBool());
    EXPECT_FALSE(model->showOnboarding());
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

TEST(HeaderMenusView, LanguageThemeAndAppearanceReachAnOpenResultsScreen)
{
    // One store for the window and the text table, as in the application.
    struct StandardStore {
        std::shared_ptr<Preferences> saved = Preferences::standard();
        std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
        StandardStore() { Preferences::setStandard(store); }
        ~StandardStore() { Preferences::setStandard(saved); }
    } standard;
    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(1100, 900);
    options.preferences = standard.store;
    const QByteArray fixtureText = QByteArray(R"({"window": {"selectedFile": "/builds/Shown.ipa"}, "scanResult": )") +
                                   QByteArray::fromStdString(quorvane::testing::fullScanResult().toJSON().dump()) + "}";
    auto fixture = parseFixture(fixtureText);
    ASSERT_TRUE(fixture.fixture) << fixture.error.toStdString();
    ASSERT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("main-window")), *fixture.fixture, options))
        << host.error().toStdString();
    host.grab();
    ASSERT_NE(host.find(QStringLiteral("scan-results-panel")), nullptr);
    EXPECT_TRUE(showsTextBelow(host.find(QStringLiteral("scan-results-panel")), QStringLiteral("Details")));
    EXPECT_EQ(host.find(QStringLiteral("sidebarNewScan"))->property("text").toString(), QStringLiteral("Open IPA…"));
    const struct {
        const char* menu;
        const char* row;
        const char* key;
        const char* stored;
    } choices[] = {
        {"header-design-theme-menu", "menuRow_zen", "designTheme", "zen"},
        {"header-appearance-menu", "menuRow_dark", "colorSchemePreference", "dark"},
        {"header-language-menu", "menuRow_fr", "appLanguage", "fr"},
    };
    for (const auto& choice : choices) {
        // Opens the menu as a click on its face does, then picks the row.
        QQuickItem* menu = host.find(QString::fromLatin1(choice.menu));
        ASSERT_NE(menu, nullptr) << choice.menu;
        auto* popup = menu->findChild<QObject*>(QStringLiteral("menuPopup"));
        ASSERT_NE(popup, nullptr) << choice.menu;
        QMetaObject::invokeMethod(popup, "open");
        host.grab();
        QQuickItem* row = findItemBelow(popup->property("contentItem").value<QQuickItem*>(), choice.row);
        ASSERT_NE(row, nullptr) << choice.row;
        QMetaObject::invokeMethod(row, "clicked");
        host.grab();
        EXPECT_EQ(host.preferences()->string(choice.key, ""), choice.stored) << choice.row;
        EXPECT_FALSE(popup->property("visible").toBool()) << choice.menu;
    }
    EXPECT_EQ(host.theme()->theme(), QStringLiteral("zen"));
    EXPECT_TRUE(host.theme()->property("dark").toBool());
    // The results screen is still there, its window now in French.
    QQuickItem* results = host.find(QStringLiteral("scan-results-panel"));
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_TRUE(showsTextBelow(results, QString::fromUtf8("D\u00e9tails")));
    EXPECT_EQ(host.find(QStringLiteral("sidebarNewScan"))->property("text").toString(), QStringLiteral("Ouvrir une IPA…"));
    EXPECT_EQ(host.find(QStringLiteral("header-language-menu"))->property("hint").toString(),
              QStringLiteral("Ouvre le menu de choix de la langue"));
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

// A main window opened over a store that holds a language shows that
// language from its first frame: the shell's texts and the header menus.
TEST(HeaderMenusView, TheWindowOpensInTheStoredLanguage)
{
    const quorvane::testing::KeepStandardPreferences keepStandard;
    {
        ViewHost host;
        ViewHostOptions options;
        options.size = QSize(1100, 900);
        auto fixture = parseFixture(R"({"settings": {"appLanguage": "es"}})");
        ASSERT_TRUE(fixture.fixture) << fixture.error.toStdString();
        ASSERT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("main-window")), *fixture.fixture, options))
            << host.error().toStdString();
        host.grab();
        EXPECT_EQ(host.find(QStringLiteral("sidebarNewScan"))->property("text").toString(), QString::fromUtf8("Abrir IPA\u2026"));
        EXPECT_EQ(host.find(QStringLiteral("header-language-menu"))->property("hint").toString(),
                  QString::fromUtf8("Abre el men\u00fa para elegir el idioma"));
        EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    }
}

// Every text the views look up (qsTr with a literal text, in every feature)
// is in every text table.
TEST(SettingsTexts, EveryQmlTextIsInEveryTable)
{
    std::map<std::string, nlohmann::json> tables;
    for (const char* code : {"en", "fr", "es"}) {
        QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/QuorvaneCore/Resources/%1.lproj/Localizable.json").arg(QLatin1String(code)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        tables[code] = nlohmann::json::parse(file.readAll().toStdString());
    }
    const QRegularExpression call(QStringLiteral("qsTr\\(\"((?:[^\"\\\\]|\\\\.)*)\"\\)"));
    const QRegularExpression unicodeEscape(QStringLiteral("\\\\u([0-9A-Fa-f]{4})"));
    int found = 0;
    QDirIterator files(QStringLiteral(QUORVANE_SOURCE_DIR "/Quorvane"), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The design system's gallery is a developer's page, in English.
        if (path.endsWith(QStringLiteral("/Gallery.qml"))) {
            continue;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(source); match.hasNext();) {
            QString literal = match.next().captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
            // \uXXXX escapes stand for their character.
            for (auto escape = unicodeEscape.match(literal); escape.hasMatch(); escape = unicodeEscape.match(literal)) {
                literal.replace(escape.capturedStart(), escape.capturedLength(),
                                QChar(escape.captured(1).toUShort(nullptr, 16)));
            }
            const std::string key = literal.toStdString();
            ++found;
            for (const auto& [code, table] : tables) {
                EXPECT_TRUE(table.contains(key)) << code << " lacks \"" << key << "\" (" << file.fileName().toStdString() << ")";
            }
        }
    }
    EXPECT_GT(found, 400);
}
