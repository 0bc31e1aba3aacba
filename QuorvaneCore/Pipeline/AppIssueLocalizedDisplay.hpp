#pragma once
// The texts of an issue in the interface language. Issues are built in
// English; these functions show their title, impact, why and fix in English,
// French or Spanish without changing the issue.
//
// For each text, in order:
// - a template: the English sentence is recognised (by the issue id, and
//   where the sentence carries a subject, by a pattern over the English text
//   or the id), its subject (a framework, an API, a domain, a permission, a
//   size …) is taken out and put into the translated sentence;
// - the generic key "issue.<id>.<field>" (with "/" in the id written "_");
// - the English text itself as a key, for the catalog's fixed sentences;
// - the English text unchanged.
//
// Pure functions of the issue and the current language; any thread.

#include "QuorvaneCore/Model/AppIssue.hpp"

#include <optional>
#include <string>

namespace quorvane::AppIssueLocalizedDisplay {

std::string localizedTitle(const AppIssue& issue);
// The template part of localizedTitle alone: none when no title template
// applies to the issue.
std::optional<std::string> templatedTitle(const AppIssue& issue);
std::string localizedImpact(const AppIssue& issue);
// None exactly when the issue has no why.
std::optional<std::string> localizedWhy(const AppIssue& issue);
std::string localizedFix(const AppIssue& issue);

}  // namespace quorvane::AppIssueLocalizedDisplay
