// The interface language switched live from the header's language menu, as a
// person does, and every screen read (as shown, names for screen readers
// included) in the new language: no text of the previous language stays,
// whether QML or the window's C++ made it. Spanish → English, then Spanish →
// French → English; the home screen, the About panel, the settings, the
// results with the review room and the context lab.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QMap>
#include <QQuickItem>
#include <QSet>
#include <map>
#include <nlohmann/json.hpp>

#include "Journey.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

namespace quorvane::journeys {
namespace {

using Table = std::map<std::string, std::string>;

Table table(const std::string& language)
{
    Table values;
    const auto data = quorvane::ResourceBundle::file(language + ".lproj/Localizable.json");
    if (!data) {
        return values;
    }
    const nlohmann::json parsed = nlohmann::json::parse(*data);
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        values[it.key()] = it.value().get<std::string>();
    }
    return values;
}

class LanguageJourney : public Journey {
protected:
    void choose(const char* language)
    {
        click(QStringLiteral("header-language-menu"));
        click(QStringLiteral("menuRow_") + QLatin1String(language));
        ASSERT_TRUE(waitForStoredPreference(QStringLiteral("appLanguage"), QLatin1String(language)));
        current_ = language;
        // The menu has closed and the window shows the texts of the switch.
        EXPECT_TRUE(waitForClosed(QStringLiteral("menuRow_") + QLatin1String(language))) << "the language menu stays open";
        EXPECT_TRUE(waitForFrame(mainWindow()));
    }

    // Every text a person or a screen reader meets in the app's windows and
    // their pop-ups: the text of each item on screen or scrolled out of
    // view (a screen reader reads those too), and the accessible names and
    // descriptions.
    QStringList everythingRead() const
    {
        QStringList read;
        for (QWindow* top : QGuiApplication::topLevelWindows()) {
            auto* window = qobject_cast<QQuickWindow*>(top);
            if (window == nullptr || !window->isVisible()) {
                continue;
            }
            QQuickItem* root = window->contentItem();
            while (root->parentItem() != nullptr) {
                root = root->parentItem();
            }
            QList<QQuickItem*> pending{root};
            while (!pending.isEmpty()) {
                QQuickItem* item = pending.takeLast();
                if (!item->isVisible() || item->opacity() <= 0) {
                    continue;
                }
                pending << item->childItems();
                const QVariant text = item->property("text");
                if (text.isValid() && text.canConvert<QString>()) {
                    read << text.toString();
                }
                if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item)) {
                    read << face->text(QAccessible::Name) << face->text(QAccessible::Description);
                }
            }
        }
        read.removeAll(QString());
        return read;
    }

    // Fails on each text read that is a text of one of the other languages
    // and not a text of the current one (a word both share, "Navigation" or
    // "App Store", is not counted).
    void expectNoOtherLanguage(const QString& where)
    {
        SCOPED_TRACE(where.toStdString());
        const Table now = table(current_);
        QSet<QString> ours;
        for (const auto& [key, value] : now) {
            ours.insert(QString::fromStdString(value));
        }
        QMap<QString, QString> others;
        for (const char* other : {"en", "fr", "es"}) {
            if (current_ == other) {
                continue;
            }
            for (const auto& [key, value] : table(other)) {
                const QString text = QString::fromStdString(value);
                if (!ours.contains(text) && value.find('%') == std::string::npos && text.size() > 2) {
                    others.insert(text, QLatin1String(other));
                }
            }
        }
        QStringList found;
        for (const QString& text : everythingRead()) {
            if (others.contains(text)) {
                found << QStringLiteral("\"%1\" (%2)").arg(text, others.value(text));
            }
        }
        found.removeDuplicates();
        EXPECT_TRUE(found.isEmpty()) << "in " << current_ << ": " << found.join(QStringLiteral(", ")).toStdString();
        screenshot(QStringLiteral("%1-%2").arg(where, QString::fromStdString(current_)));
    }

    QString textOf(const char* name) const
    {
        QQuickItem* item = shownItem(QLatin1String(name));
        return item != nullptr ? item->property("text").toString() : QString();
    }

    std::string current_ = "es";
};

TEST_F(LanguageJourney, TheHomeScreenAndTheAboutPanelFollowEachSwitch)
{
    Launch how;
    how.preferences = {{QStringLiteral("appLanguage"), QStringLiteral("es")}};
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForText(QStringLiteral("integrados")));

    choose("en");
    EXPECT_TRUE(waitForText(QStringLiteral("bundled"))) << "the readiness card's criteria label";
    expectNoOtherLanguage(QStringLiteral("home"));

    choose("es");
    choose("fr");
    EXPECT_TRUE(waitForText(QStringLiteral("intégrés")));
    expectNoOtherLanguage(QStringLiteral("home"));
    choose("en");
    EXPECT_TRUE(waitForText(QStringLiteral("bundled")));
    expectNoOtherLanguage(QStringLiteral("home"));

    // The About panel, opened in Spanish, then read in English.
    choose("es");
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-about"));
    ASSERT_NE(waitForShown(QStringLiteral("about-view")), nullptr);
    EXPECT_TRUE(textOf("aboutVersion").startsWith(QStringLiteral("Versión"))) << textOf("aboutVersion").toStdString();
    EXPECT_EQ(textOf("aboutCriteriaVersion"), QStringLiteral("N/D")) << "no pack installed";
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("about-view")));
    choose("en");
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-about"));
    ASSERT_NE(waitForShown(QStringLiteral("about-view")), nullptr);
    EXPECT_TRUE(textOf("aboutVersion").startsWith(QStringLiteral("Version ")) &&
                textOf("aboutVersion").contains(QStringLiteral("(Build ")))
        << textOf("aboutVersion").toStdString();
    EXPECT_EQ(textOf("aboutCriteriaVersion"), QStringLiteral("N/A"));
    expectNoOtherLanguage(QStringLiteral("about"));
}

// Words built into longer texts follow the language too: the review room's
// summary is the language's sentence around the decision's raw word (which
// the review documents never translate), the criteria popover shows an em
// dash for a pack never installed (never "bundled"), and French names the
// build number in its own word.
TEST_F(LanguageJourney, TheSummaryThePopoverAndTheVersionLineUseTheLanguagesWords)
{
    Launch how;
    how.preferences = {{QStringLiteral("appLanguage"), QStringLiteral("es")}};
    launchWithSampleResults(how);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* summary = waitForItem(QStringLiteral("reviewRoomExecutiveSummary"));
    ASSERT_NE(summary, nullptr);
    const QString summaryText = summary->property("text").toString();
    EXPECT_TRUE(summaryText.startsWith(QStringLiteral("BLOCKED con "))) << summaryText.toStdString();

    click(QStringLiteral("toolbarCriteria"));
    QQuickItem* version = waitForShown(QStringLiteral("criteriaCurrentVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->property("value").toString(), QStringLiteral("\u2014"));
    screenshot(QStringLiteral("criteria-popover"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForClosed(QStringLiteral("criteriaCurrentVersion")));

    choose("fr");
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-about"));
    ASSERT_NE(waitForShown(QStringLiteral("about-view")), nullptr);
    EXPECT_TRUE(textOf("aboutVersion").contains(QStringLiteral("(Compilation "))) << textOf("aboutVersion").toStdString();
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("about-view")));
}

TEST_F(LanguageJourney, TheResultsTheReviewRoomAndTheLabFollowEachSwitch)
{
    Launch how;
    how.preferences = {{QStringLiteral("appLanguage"), QStringLiteral("es")}};
    launchWithSampleResults(how);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForItem(QStringLiteral("review-room")), nullptr);
    EXPECT_TRUE(waitUntil([&] { return everythingRead().contains(QStringLiteral("Sala de revisión")); }))
        << "the review room's title in Spanish";
    expectNoOtherLanguage(QStringLiteral("results"));

    for (const char* language : {"fr", "en"}) {
        choose(language);
        ASSERT_NE(waitForItem(QStringLiteral("scan-results-panel"), 20s), nullptr);
        expectNoOtherLanguage(QStringLiteral("results"));

        // The review-context lab.
        click(QStringLiteral("reviewRoomContextChip"));
        ASSERT_NE(waitForShown(QStringLiteral("reviewContextLab")), nullptr);
        expectNoOtherLanguage(QStringLiteral("lab"));
        click(QStringLiteral("reviewContextLabClose"));
        EXPECT_TRUE(waitForGone(QStringLiteral("reviewContextLab")));
    }
    EXPECT_TRUE(everythingRead().contains(QStringLiteral("Review Room")));
}

TEST_F(LanguageJourney, TheSettingsFollowEachSwitch)
{
    Launch how;
    how.preferences = {{QStringLiteral("appLanguage"), QStringLiteral("es")}};
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
    ASSERT_TRUE(waitUntil([&] { return settingsWindow() != nullptr && settingsWindow()->isVisible(); }));
    QQuickItem* version = waitForItem(QStringLiteral("criteriaVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->property("text").toString(), QStringLiteral("N/D")) << "no pack installed";
    expectNoOtherLanguage(QStringLiteral("settings"));
    for (const char* language : {"fr", "en"}) {
        mainWindow()->requestActivate();
        choose(language);
        EXPECT_TRUE(waitUntil([&] {
            const QList<QQuickItem*> rows = itemsNamed(QStringLiteral("criteriaVersion"));
            QQuickItem* row = rows.isEmpty() ? nullptr : rows.first();
            return row != nullptr && row->property("text").toString() == QLatin1String(current_ == "en" ? "N/A" : "N/D");
        }));
        expectNoOtherLanguage(QStringLiteral("settings"));
    }
}

}  // namespace
}  // namespace quorvane::journeys
