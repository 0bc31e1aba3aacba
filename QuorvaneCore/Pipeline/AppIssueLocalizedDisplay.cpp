/*
 * Pairs each keyed text of an issue with its stored English and leaves the choice between them to
 * shownText.
 */
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

namespace quorvane::AppIssueLocalizedDisplay {

std::string LocalizedTitle::operator()(const AppIssue& issue, const LocalizationBundle& in) const
{
    return shownText(issue.titleText, issue.title, in);
}

std::string localizedImpact(const AppIssue& issue, const LocalizationBundle& in)
{
    return shownText(issue.impactText, issue.impact, in);
}

std::optional<std::string> localizedWhy(const AppIssue& issue, const LocalizationBundle& in)
{
    // The stored why decides: without it there is no text, even if whyText were set, and the
    // dereference below relies on this.
    if (!issue.why) {
        return std::nullopt;
    }
    return shownText(issue.whyText, *issue.why, in);
}

std::string localizedFix(const AppIssue& issue, const LocalizationBundle& in)
{
    return shownText(issue.fixText, issue.fix, in);
}

}  // namespace quorvane::AppIssueLocalizedDisplay
