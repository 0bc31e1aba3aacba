#include <gtest/gtest.h>

#include "Quorvane/Settings/SettingsSearch.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane::app;

namespace {
std::vector<std::string> ids(std::string_view query)
{
    std::vector<std::string> out;
    for (const auto& item : matchingSettingsItems(query)) {
        out.push_back(item.id);
    }
    return out;
}
using Ids = std::vector<std::string>;
}  // namespace

TEST(SettingsSearch, FindsItemsByKeywordInTableOrder)
{
    quorvane::testing::ScopedLanguage english("en");
    const std::vector<std::pair<std::string, Ids>> cases = {
        {"update", {"autoupdate", "version", "directupdate"}},
        {"UPDATE", {"autoupdate", "version", "directupdate"}},
        {"ai", {"language", "ai", "apikey"}},  // "français", then "ai", then "openai"
        {"open", {"ai", "apikey"}},
        {"api", {"apikey"}},
        {"api ", {"apikey"}},  // the keyword "api key" holds the blank
        {"ai ", {}},
        {"  ai", {}},
        {"clé", {"apikey"}},
        {"CLÉ", {"apikey"}},
        {"cle", {}},  // accents count
        {"Dark", {"theme"}},
        {"zz", {}},
        {"signedfeed", {"directupdate"}},
        {"mise à jour", {"directupdate"}},
        {"", {}},
    };
    for (const auto& [query, expected] : cases) {
        EXPECT_EQ(ids(query), expected) << '"' << query << '"';
    }
}

TEST(SettingsSearch, MatchesCanonicallyEquivalentSpellings)
{
    quorvane::testing::ScopedLanguage english("en");
    // "clé" and "thème" typed with combining accents, as some keyboards and
    // pastes deliver them, find what the precomposed spellings find.
    EXPECT_EQ(ids("cle\u0301"), Ids{"apikey"});
    EXPECT_EQ(ids("THE\u0300ME"), Ids{"theme"});
    EXPECT_EQ(ids("Franc\u0327ais"), Ids{"language"});
    EXPECT_EQ(normalizedSettingsQuery("E\u0301"), "\u00e9");
}

TEST(SettingsSearch, SectionLabelsAndTabButtonsFollowTheLanguage)
{
    quorvane::testing::ScopedLanguage language("en");
    auto items = matchingSettingsItems("update");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].sectionLabel, "Compliance Criteria");
    EXPECT_EQ(items[1].sectionLabel, "About");
    EXPECT_EQ(items[2].sectionLabel, "About");
    EXPECT_EQ(settingsSearchItems().size(), 9u);
    EXPECT_EQ(openInLabel(aiTab), "Open in AI");
    EXPECT_EQ(openInLabel(aboutTab), "Open in About");
    EXPECT_EQ(openInLabel(7), "Open in ");

    language.use("fr");
    EXPECT_EQ(openInLabel(generalTab), "Ouvrir dans Général");
    EXPECT_EQ(matchingSettingsItems("nutrition").front().sectionLabel, "Analyse");
}

TEST(SettingsSearch, ResultsReplaceTheTabsFromTwoCharactersOn)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},
        {"a", false},
        {" a ", false},
        {"\ta\t", false},
        {"ab", true},
        {"  ai", true},
        {"\u00a0a\u2003", false},  // no-break and em spaces are blanks too
        {"e\u0301", false},        // one character of two code points
        {"\U0001F1EB\U0001F1F7", false},  // one flag
        {"a\n", true},             // a line break is no blank
        {"\xC3\xA9t", true},
    };
    for (const auto& [text, active] : cases) {
        EXPECT_EQ(isSearchActive(text), active) << '"' << text << '"';
    }
}
