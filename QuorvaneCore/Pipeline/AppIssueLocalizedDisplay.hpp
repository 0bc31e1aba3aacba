#pragma once
// The texts of an issue in the interface language: each is rendered from its
// key and arguments through the text table of the language given (by
// default the current one), without changing the issue. A text without a
// key (a checker message that has no translation, or one read from a file
// written before findings carried keys) is shown as the English the issue
// holds.
//
// Pure functions of the issue and the language; any thread.

#include "QuorvaneCore/Model/AppIssue.hpp"

#include <optional>
#include <string>

namespace quorvane::AppIssueLocalizedDisplay {

std::string localizedTitle(const AppIssue& issue, const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string localizedImpact(const AppIssue& issue,
                            const LocalizationBundle& in = LocalizedString::localizationBundle());
// None exactly when the issue has no why.
std::optional<std::string> localizedWhy(const AppIssue& issue,
                                        const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string localizedFix(const AppIssue& issue, const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane::AppIssueLocalizedDisplay
