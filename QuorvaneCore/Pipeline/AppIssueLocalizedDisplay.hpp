#pragma once
// The texts of an issue in the interface language: each is rendered from its
// key and arguments through the text table of the current language, without
// changing the issue. A text without a key (a checker message that has no
// translation, or one read from a file written before findings carried keys)
// is shown as the English the issue holds.
//
// Pure functions of the issue and the current language; any thread.

#include "QuorvaneCore/Model/AppIssue.hpp"

#include <optional>
#include <string>

namespace quorvane::AppIssueLocalizedDisplay {

std::string localizedTitle(const AppIssue& issue);
std::string localizedImpact(const AppIssue& issue);
// None exactly when the issue has no why.
std::optional<std::string> localizedWhy(const AppIssue& issue);
std::string localizedFix(const AppIssue& issue);

}  // namespace quorvane::AppIssueLocalizedDisplay
