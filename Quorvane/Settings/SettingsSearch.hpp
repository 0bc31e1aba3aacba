#pragma once
// The settings search: a fixed table of searchable settings, each found by
// keywords in English, French and Spanish and shown with its own control
// and a button to the tab that holds it.

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::app {

// The tabs of the settings window, by their tags.
enum SettingsTab : int { generalTab = 0, aiTab = 1, aboutTab = 2 };

struct SettingsSearchItem {
    std::string id;
    std::vector<std::string> keywords;  // lower case, NFC
    int tab = generalTab;
    std::string sectionLabel;  // in the current language
};

// The nine items in table order, section labels looked up anew.
std::vector<SettingsSearchItem> settingsSearchItems();

// The form a query is matched in: canonical (NFC) and lower-cased, nothing
// trimmed, folded or split, so accents and blanks count as typed.
std::string normalizedSettingsQuery(std::string_view query);

// The items with a keyword containing the normalized query, in table order,
// each once.
std::vector<SettingsSearchItem> matchingSettingsItems(std::string_view query);

// "General", "AI", "About" in the current language; empty for other tags.
std::string settingsTabTitle(int tab);
// "Open in General" and so on.
std::string openInLabel(int tab);

// The search replaces the tabs once the text, with spaces and tabs trimmed
// at both ends (line breaks are kept), has at least this many characters.
inline constexpr int minimumQueryLength = 2;
bool isSearchActive(std::string_view searchText);

}  // namespace quorvane::app
