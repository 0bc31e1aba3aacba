#pragma once
// The texts of an issue as shown: each is rendered from its key and
// arguments through the text table of the language given (by default the
// interface language of the moment), without changing the issue. A text without a
// key (a checker message that has no translation, or one read from a file
// written before findings carried keys) is shown as the English the issue
// holds.
//
// Pure functions of the issue and the language; any thread.

#include "QuorvaneCore/Model/AppIssue.hpp"

#include <optional>
#include <string>

namespace quorvane::AppIssueLocalizedDisplay {

// localizedTitle(issue) or localizedTitle(issue, in). A function object, so
// that it also stands where a function of the issue alone is asked for (a
// std::function<std::string(const AppIssue&)>).
struct LocalizedTitle {
    std::string operator()(const AppIssue& issue,
                           const LocalizationBundle& in = LocalizedString::localizationBundle()) const;
};
inline constexpr LocalizedTitle localizedTitle{};

std::string localizedImpact(const AppIssue& issue, const LocalizationBundle& in = LocalizedString::localizationBundle());
// None exactly when the issue has no why.
std::optional<std::string> localizedWhy(const AppIssue& issue,
                                        const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string localizedFix(const AppIssue& issue, const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane::AppIssueLocalizedDisplay
