/*
 * Turns a list of issues and a filter into plain values for display: counts, chips, severity
 * sections and Markdown. Four constant category lists define the groups, and categories() is the
 * shared lookup behind groupOf(), filteredIssues() and availableGroups(). sections() filters
 * first, then spreads what passed over the severities and flags the cards. reconciledFilter()
 * belongs before sections() when the issues change, so that a control no longer shown cannot go on
 * filtering. No function here keeps state between calls.
 */
#include "Quorvane/Issues/IssueListLogic.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>

namespace quorvane::issues {

namespace {

using C = AppIssueCategory;

// Each category stands in just one of these four lists, so groupOf() has one answer. A category in
// none of them would still count as appStore in groupOf(), but with a group chip on
// filteredIssues() would drop it, and availableGroups() would offer no chip for it.
const std::vector<AppIssueCategory> privacyCategories{C::privacyManifest, C::sensitiveAPI, C::tracking,
                                                      C::usageDescription};
const std::vector<AppIssueCategory> sdkCategories{C::riskySDK};
const std::vector<AppIssueCategory> entitlementCategories{C::entitlements, C::backgroundModes};
const std::vector<AppIssueCategory> appStoreCategories{C::ats,        C::signInWithApple, C::exportCompliance,
                                                       C::icon,       C::localization,    C::minimumOS,
                                                       C::scenes,     C::ipad,            C::deprecatedAPI,
                                                       C::accessibility, C::binarySize,   C::other};

int countOf(const std::vector<AppIssue>& issues, AppIssueSeverity severity)
{
    return static_cast<int>(
        std::count_if(issues.begin(), issues.end(), [&](const AppIssue& i) { return i.severity == severity; }));
}

// Takes the first prompt among the actions and ignores later ones; null means the issue has none.
// The result points at the action's own text instead of a copy, so it must not outlive the issue.
const std::string* assistantPrompt(const AppIssue& issue)
{
    for (const auto& action : issue.actions) {
        if (const auto* prompt = action.as<AppIssueAction::CopyAssistantPrompt>()) {
            return &prompt->content;
        }
    }
    return nullptr;
}

}  // namespace

std::string_view rawValue(IssueCategoryGroup group)
{
    switch (group) {
    case IssueCategoryGroup::privacy: return "privacy";
    case IssueCategoryGroup::sdks: return "sdks";
    case IssueCategoryGroup::entitlements: return "entitlements";
    case IssueCategoryGroup::appStore: return "appStore";
    }
    // Reached only when group holds a value outside the four enumerators, for example after a
    // cast.
    return "privacy";
}

// Searches through rawValue() instead of keeping a second table, so the two directions cannot
// drift apart. The match is exact, case included: "sdks" gives a group, "SDKs" gives nullopt.
std::optional<IssueCategoryGroup> issueCategoryGroupFromRawValue(std::string_view raw)
{
    for (auto group : allIssueCategoryGroups) {
        if (rawValue(group) == raw) {
            return group;
        }
    }
    return std::nullopt;
}

std::string_view titleKey(IssueCategoryGroup group)
{
    switch (group) {
    case IssueCategoryGroup::privacy: return "Privacy";
    case IssueCategoryGroup::sdks: return "SDKs";
    case IssueCategoryGroup::entitlements: return "Entitlements";
    case IssueCategoryGroup::appStore: return "App Store";
    }
    return "Privacy";
}

std::string_view systemImage(IssueCategoryGroup group)
{
    switch (group) {
    case IssueCategoryGroup::privacy: return "lock.shield.fill";
    case IssueCategoryGroup::sdks: return "shippingbox.fill";
    case IssueCategoryGroup::entitlements: return "checkmark.seal.fill";
    case IssueCategoryGroup::appStore: return "storefront.fill";
    }
    return "lock.shield.fill";
}

// Returns a reference to one of the constant lists above, so callers can take begin() and end()
// from separate calls and still walk the same vector.
const std::vector<AppIssueCategory>& categories(IssueCategoryGroup group)
{
    switch (group) {
    case IssueCategoryGroup::privacy: return privacyCategories;
    case IssueCategoryGroup::sdks: return sdkCategories;
    case IssueCategoryGroup::entitlements: return entitlementCategories;
    case IssueCategoryGroup::appStore: return appStoreCategories;
    }
    return appStoreCategories;
}

IssueCategoryGroup groupOf(AppIssueCategory category)
{
    for (auto group : allIssueCategoryGroups) {
        const auto& members = categories(group);
        if (std::find(members.begin(), members.end(), category) != members.end()) {
            return group;
        }
    }
    return IssueCategoryGroup::appStore;
}

int criticalCount(const std::vector<AppIssue>& issues) { return countOf(issues, AppIssueSeverity::critical); }
int warningCount(const std::vector<AppIssue>& issues) { return countOf(issues, AppIssueSeverity::warning); }

std::string headerSubtitle(const std::vector<AppIssue>& issues)
{
    std::vector<std::string> parts;
    if (const int critical = criticalCount(issues); critical > 0) {
        parts.push_back(LocalizedString::format("%d critical", {critical}));
    }
    if (const int warnings = warningCount(issues); warnings > 0) {
        parts.push_back(LocalizedString::format("%d warnings", {warnings}));
    }
    if (parts.empty()) {
        return LocalizedString::text("Sorted by severity");
    }
    // At most two parts, critical before warnings: 2 critical and 3 warning issues give two parts
    // with one separator, while 3 warnings alone give one part and the loop does not run. The
    // escaped bytes are the UTF-8 form of the middle dot.
    std::string joined = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        joined += " \xC2\xB7 " + parts[i];
    }
    return joined;
}

bool matchesSearch(const AppIssue& issue, std::string_view searchText)
{
    if (searchText.empty()) {
        return true;
    }
    // Blanks in the query count, so "icon " does not match a field that merely ends in "icon". The
    // fields are tried one by one, never joined, so a match cannot span two of them.
    const std::string query = text::lowercased(searchText);
    const auto contains = [&](const std::string& field) {
        return text::lowercased(field).find(query) != std::string::npos;
    };
    return contains(issue.title) || contains(issue.impact) || contains(issue.fix) || (issue.why && contains(*issue.why));
}

std::vector<AppIssue> filteredIssues(const std::vector<AppIssue>& issues, const IssueFilter& filter)
{
    // Groups widen each other, while search, severity and group must all pass. With privacy and
    // sdks on, allowed holds 4 + 1 = 5 categories.
    std::set<AppIssueCategory> allowed;
    for (auto group : filter.groups) {
        allowed.insert(categories(group).begin(), categories(group).end());
    }
    std::vector<AppIssue> out;
    for (const auto& issue : issues) {
        if (!matchesSearch(issue, filter.searchText)) {
            continue;
        }
        if (!filter.severities.empty() && !filter.severities.contains(issue.severity)) {
            continue;
        }
        // The test is on filter.groups, not on allowed: no active group means no restriction,
        // whereas an empty allowed set taken by itself would reject every issue.
        if (!filter.groups.empty() && !allowed.contains(issue.category)) {
            continue;
        }
        out.push_back(issue);
    }
    return out;
}

std::vector<IssueCategoryGroup> availableGroups(const std::vector<AppIssue>& issues)
{
    // Collecting the categories first keeps the result in chip order, whatever the order of the
    // issues, and lists a group once however many issues fall into it.
    std::set<AppIssueCategory> present;
    for (const auto& issue : issues) {
        present.insert(issue.category);
    }
    std::vector<IssueCategoryGroup> out;
    for (auto group : allIssueCategoryGroups) {
        const auto& members = categories(group);
        if (std::any_of(members.begin(), members.end(), [&](AppIssueCategory c) { return present.contains(c); })) {
            out.push_back(group);
        }
    }
    return out;
}

std::optional<std::string> firstCriticalIssueID(const std::vector<AppIssue>& issues)
{
    for (const auto& issue : issues) {
        if (issue.severity == AppIssueSeverity::critical) {
            return issue.id;
        }
    }
    return std::nullopt;
}

IssueSections sections(const std::vector<AppIssue>& issues, const IssueFilter& filter)
{
    IssueSections out;
    const auto shown = filteredIssues(issues, filter);
    // An empty result counts as "nothing matches" only when something was filtering. A list
    // without issues and without a filter falls through and returns no sections and no empty
    // state.
    if (shown.empty() && (!filter.searchText.empty() || filter.hasActiveFilters())) {
        out.showsEmptyState = true;
        return out;
    }
    // Looked up in the full list, not in shown: if a chip hides the first critical issue, the mark
    // does not move on to the next critical card.
    const auto firstCritical = firstCriticalIssueID(issues);
    const struct {
        AppIssueSeverity severity;
        const char* title;
    } order[] = {{AppIssueSeverity::critical, "Critical (will be rejected)"},
                 {AppIssueSeverity::warning, "Warnings (likely to trigger Information Needed)"},
                 {AppIssueSeverity::info, "Recommendations"}};
    for (const auto& [severity, title] : order) {
        IssueSection section{severity, title, {}};
        for (const auto& issue : shown) {
            if (issue.severity != severity) {
                continue;
            }
            IssueSection::Card card{issue, false, false};
            if (severity == AppIssueSeverity::critical) {
                // Must be read before the card is appended: the section is still empty only for
                // its first card. This follows the filtered list, unlike the "Fix first" mark, so
                // the two can fall on different cards.
                card.startsExpanded = section.cards.empty();
                card.showsFixFirst = firstCritical && *firstCritical == issue.id && filter.searchText.empty();
            }
            section.cards.push_back(std::move(card));
        }
        if (!section.cards.empty()) {
            out.sections.push_back(std::move(section));
        }
    }
    return out;
}

std::optional<std::string> allCriticalFixesMarkdown(const std::vector<AppIssue>& issues,
                                                    const std::function<std::string(const AppIssue&)>& title)
{
    std::vector<std::string> parts;
    int number = 0;
    for (const auto& issue : issues) {
        if (issue.severity != AppIssueSeverity::critical) {
            continue;
        }
        // Counted before the prompt is looked up, so numbers follow the critical issues and may
        // have gaps: of three critical issues where the second has no prompt, the headings read 1
        // and 3.
        ++number;
        if (const std::string* prompt = assistantPrompt(issue)) {
            parts.push_back("## Critical Fix " + std::to_string(number) + ": " + title(issue) + "\n\n" + *prompt);
        }
    }
    if (parts.empty()) {
        return std::nullopt;
    }
    std::string text = "# All Critical Fixes \xE2\x80\x94 paste in your AI assistant\n\n";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The rule goes between parts only; a single prompt has none.
        if (i > 0) {
            text += "\n\n---\n\n";
        }
        text += parts[i];
    }
    return text;
}

IssueFilter reconciledFilter(IssueFilter filter, const std::vector<AppIssue>& issues)
{
    // With 3 issues the whole filter is reset; with 4 the search text and severity chips survive
    // and only groups are checked.
    if (issues.size() < searchThreshold) {
        return {};
    }
    const auto offered = availableGroups(issues);
    // Group chips are offered only for groups that have issues. A group left active without its
    // chip would go on narrowing the list unseen. The severity chips do not depend on the issues,
    // so they stay as they are.
    std::erase_if(filter.groups, [&](IssueCategoryGroup group) {
        return std::find(offered.begin(), offered.end(), group) == offered.end();
    });
    return filter;
}

}  // namespace quorvane::issues
