#pragma once
// What the issue list shows, derived from its issues and the state of its
// own controls (search text, severity and group chips): the header counts,
// the chips on offer, the filtered severity sections, which card starts
// expanded, which card carries "Fix first", and the Markdown of all
// critical fix prompts. Plain functions of their inputs; no Qt.

#include "QuorvaneCore/Model/AppIssue.hpp"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::issues {

// The category groups behind the list's group chips, in chip order.
enum class IssueCategoryGroup { privacy, sdks, entitlements, appStore };

inline constexpr std::array<IssueCategoryGroup, 4> allIssueCategoryGroups{
    IssueCategoryGroup::privacy, IssueCategoryGroup::sdks, IssueCategoryGroup::entitlements,
    IssueCategoryGroup::appStore};

// "privacy", "sdks", "entitlements", "appStore".
std::string_view rawValue(IssueCategoryGroup group);
std::optional<IssueCategoryGroup> issueCategoryGroupFromRawValue(std::string_view raw);
// The chip title as the text table keys it ("Privacy", "SDKs", ...).
std::string_view titleKey(IssueCategoryGroup group);
std::string_view systemImage(IssueCategoryGroup group);
// The categories of a group, in their fixed order.
const std::vector<AppIssueCategory>& categories(IssueCategoryGroup group);
// The one group a category belongs to.
IssueCategoryGroup groupOf(AppIssueCategory category);

// The list's own controls.
struct IssueFilter {
    std::string searchText;  // never trimmed: one blank is a search
    std::set<AppIssueSeverity> severities;
    std::set<IssueCategoryGroup> groups;

    // A chip is on (the search text does not count).
    bool hasActiveFilters() const { return !severities.empty() || !groups.empty(); }
    bool operator==(const IssueFilter&) const = default;
};

// Search field and chips are offered from this many issues on.
inline constexpr std::size_t searchThreshold = 4;

int criticalCount(const std::vector<AppIssue>& issues);
int warningCount(const std::vector<AppIssue>& issues);

// "2 critical · 3 warnings", one part alone, or "Sorted by severity"; in
// the interface language. Counts all issues, never the filtered ones.
std::string headerSubtitle(const std::vector<AppIssue>& issues);

// The search: the query lower-cased (root locale) is a substring of the
// issue's title, impact, fix or why, each lower-cased the same way. These
// are the stored English texts, not the displayed ones.
bool matchesSearch(const AppIssue& issue, std::string_view searchText);

// The issues passing the search (when there is one), the severity chips and
// the union of the active groups' categories, in list order.
std::vector<AppIssue> filteredIssues(const std::vector<AppIssue>& issues, const IssueFilter& filter);

// The groups with at least one category among all issues, in chip order.
std::vector<IssueCategoryGroup> availableGroups(const std::vector<AppIssue>& issues);

// The id of the first critical issue of the whole list.
std::optional<std::string> firstCriticalIssueID(const std::vector<AppIssue>& issues);

struct IssueSection {
    AppIssueSeverity severity = AppIssueSeverity::critical;
    std::string titleKey;   // "Critical (will be rejected)", ...
    struct Card {
        AppIssue issue;
        bool startsExpanded = false;  // only the first card of the critical section
        bool showsFixFirst = false;
    };
    std::vector<Card> cards;
};

struct IssueSections {
    // "No matching issues": nothing passes and a search or a chip is on.
    bool showsEmptyState = false;
    // The non-empty sections, critical, warning, info.
    std::vector<IssueSection> sections;
};

IssueSections sections(const std::vector<AppIssue>& issues, const IssueFilter& filter);

// The text "Copy all critical fixes" puts on the clipboard: every critical
// issue of the list (filters do not apply) numbered by position, those with
// an assistant prompt as sections. Nothing when no critical issue has a
// prompt. title gives an issue's title as shown (the interface language).
std::optional<std::string> allCriticalFixesMarkdown(const std::vector<AppIssue>& issues,
                                                    const std::function<std::string(const AppIssue&)>& title);

// The filter after the issues changed: chips and search that are no longer
// on screen cannot be turned off by the user, so they are cleared. With
// fewer than four issues neither the field nor the chips show: everything
// is cleared. A group chip whose group no issue belongs to any more is
// dropped.
IssueFilter reconciledFilter(IssueFilter filter, const std::vector<AppIssue>& issues);

}  // namespace quorvane::issues
