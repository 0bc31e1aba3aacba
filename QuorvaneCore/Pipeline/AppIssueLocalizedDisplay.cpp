#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

namespace quorvane::AppIssueLocalizedDisplay {

std::string localizedTitle(const AppIssue& issue) { return shownText(issue.titleText, issue.title); }

std::string localizedImpact(const AppIssue& issue) { return shownText(issue.impactText, issue.impact); }

std::optional<std::string> localizedWhy(const AppIssue& issue)
{
    if (!issue.why) {
        return std::nullopt;
    }
    return shownText(issue.whyText, *issue.why);
}

std::string localizedFix(const AppIssue& issue) { return shownText(issue.fixText, issue.fix); }

}  // namespace quorvane::AppIssueLocalizedDisplay
