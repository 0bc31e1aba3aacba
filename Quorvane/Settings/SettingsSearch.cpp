/*
 * Finds settings by keyword and names the tab each one lives in. The item table is built anew at
 * every call, so section and tab titles follow the current language. Keywords and query are
 * brought to the same canonical lower-case form, after which a plain substring search decides.
 * isSearchActive() is a separate test of whether the typed text is long enough to count as a
 * search.
 */
#include "Quorvane/Settings/SettingsSearch.hpp"

#include <QString>
#include <QTextBoundaryFinder>

#include "Quorvane/Settings/UpdateFeed.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

namespace quorvane::app {

namespace L = LocalizedString;

std::vector<SettingsSearchItem> settingsSearchItems()
{
    const std::string appearance = L::settingsGeneralAppearanceSectionHeader();
    const std::string scanning = L::settingsGeneralScanningSectionHeader();
    const std::string criteria = L::settingsGeneralCriteriaUpdateSectionHeader();
    const std::string ai = settingsTabTitle(aiTab);
    const std::string about = settingsTabTitle(aboutTab);
    // Queries are lower-cased, so a name with capitals would never match.
    std::string framework = text::lowercased(updateFrameworkName);
    std::vector<SettingsSearchItem> items = {
        {"language", {"language", "langue", "idioma", "english", "français", "español", "locale"}, generalTab, appearance},
        {"theme", {"theme", "thème", "tema", "dark", "light", "appearance", "mode", "color", "colour"}, generalTab, appearance},
        {"nutrition", {"nutrition", "accessibility", "accessibilité", "label", "hint"}, generalTab, scanning},
        {"notifications", {"notification", "notifications", "alert", "scan", "finished", "done"}, generalTab, scanning},
        {"autoupdate", {"auto", "update", "criteria", "automatic"}, generalTab, criteria},
        {"ai", {"ai", "explainer", "anthropic", "claude", "gpt", "openai"}, aiTab, ai},
        {"apikey", {"api key", "clé", "key", "token", "secret", "anthropic", "openai"}, aiTab, ai},
        {"version", {"version", "build", "about", "v1", "update"}, aboutTab, about},
        {"directupdate", {framework, "direct", "appcast", "update feed", "diagnostic", "mise à jour"}, aboutTab, about},
    };
    // The search compares bytes, so "é" as one code point would miss "e" plus a combining accent.
    // New keywords must be written in lower case, since only the canonical form is applied here.
    for (auto& item : items) {
        for (auto& keyword : item.keywords) {
            keyword = text::canonical(keyword);
        }
    }
    return items;
}

std::string normalizedSettingsQuery(std::string_view query)
{
    // Lower-casing can leave a text that is no longer canonical (a capital
    // with a dot above, for one), so the canonical form is taken last.
    return text::canonical(text::lowercased(text::canonical(query)));
}

std::vector<SettingsSearchItem> matchingSettingsItems(std::string_view query)
{
    const std::string needle = normalizedSettingsQuery(query);
    std::vector<SettingsSearchItem> matches;
    // An empty needle is found in every keyword and would return the whole table.
    if (needle.empty()) {
        return matches;
    }
    for (auto& item : settingsSearchItems()) {
        for (const auto& keyword : item.keywords) {
            // A part of a word is enough: "lang" finds the language item through "language".
            if (keyword.find(needle) != std::string::npos) {
                // The item comes from this call's own table and may be moved. The break keeps it
                // from being added twice and from reading its moved-out keywords.
                matches.push_back(std::move(item));
                break;
            }
        }
    }
    return matches;
}

std::string settingsTabTitle(int tab)
{
    // An unknown tab gives an empty title, which openInLabel() would then put in its label.
    switch (tab) {
    case generalTab: return L::settingsTabGeneral();
    case aiTab: return L::settingsTabAIExplanations();
    case aboutTab: return L::settingsTabAbout();
    default: return {};
    }
}

std::string openInLabel(int tab) { return L::settingsSearchResultActionTabName(settingsTabTitle(tab)); }

bool isSearchActive(std::string_view searchText)
{
    const QString trimmed = QString::fromStdString(text::trimmedSpacesAndTabs(searchText));
    // Counts characters as the user sees them: "e" plus a combining accent is one, not two.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    // Each step ends one character, so "ab" counts 1, then 2, then gets -1. Empty text gets -1 at
    // once and is not a search.
    while (graphemes.toNextBoundary() != -1) {
        if (++count >= minimumQueryLength) {
            return true;
        }
    }
    return false;
}

}  // namespace quorvane::app
