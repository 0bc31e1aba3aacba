/*
 * Cleans up lists of action texts and lays them out as issue/fix rows or as Markdown lists. Only
 * the checklist path runs the normalizing step first; the two list builders take their items as
 * they come.
 */
#include "QuorvaneCore/Assistance/AppStoreFixActionFormatter.hpp"

#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <string_view>

namespace quorvane::AppStoreFixActionFormatter {

std::vector<std::string> normalizedActions(const std::vector<std::string>& actions)
{
    std::vector<std::string> out;
    for (const auto& action : actions) {
        auto trimmed = text::trimmedWhitespaceAndNewlines(action);
        if (!trimmed.empty()) {
            out.push_back(std::move(trimmed));
        }
    }
    return out;
}

std::vector<AIChecklistRow> checklistRows(const std::vector<std::string>& actions)
{
    // The dash is an em dash with a space on both sides, so a plain hyphen doesn't split. Trimming
    // comes first: "Icons — " has lost its last space by now, finds no separator and stays whole
    // as the issue.
    constexpr std::string_view separator = " — ";
    std::vector<AIChecklistRow> rows;
    for (const auto& action : normalizedActions(actions)) {
        const auto at = action.find(separator);
        if (at == std::string::npos) {
            rows.push_back({action, {}});
        }
        else {
            // Only the first separator counts: "Icons — add one — now" gives "Icons" and "add one
            // — now".
            rows.push_back({text::trimmedSpacesAndTabs(std::string_view(action).substr(0, at)),
                            text::trimmedSpacesAndTabs(std::string_view(action).substr(at + separator.size()))});
        }
    }
    return rows;
}

std::string bulletList(const std::vector<std::string>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) {
            out += '\n';
        }
        out += "- " + items[i];
    }
    return out;
}

std::string numberedList(const std::vector<std::string>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) {
            out += '\n';
        }
        out += std::to_string(i + 1) + ". " + items[i];
    }
    return out;
}

}  // namespace quorvane::AppStoreFixActionFormatter
