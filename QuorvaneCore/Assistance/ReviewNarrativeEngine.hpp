#pragma once
// The digest-level words of the review room: the context-aware verdict, the
// reviewer memo, the executive summary and the fix plan. Texts come from
// the text table of the language given (by default the current interface
// language); decision and severity words are the enumerations' case names
// in upper case and stay English.
// Pure functions; any thread.

#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"

#include <string>
#include <vector>

namespace quorvane::ReviewNarrativeEngine {

// Issues named in the memo and in the fix plan, at most.
inline constexpr std::size_t maxMemoIssues = 5;
inline constexpr std::size_t maxFixPlanIssues = 20;

// The base verdict, or, when the context adds diagnostics or findings and
// some gate blocks, a blocked verdict with every diagnostic and finding of
// the context counted as a further critical issue and its score in the
// blocked band.
AppStoreVerdict contextAwareVerdict(const AppStoreVerdict& base, const std::vector<ReviewGate>& gates,
                                    const ReviewRoomContext& context,
                                    const LocalizationBundle& in = LocalizedString::localizationBundle());

// The offline draft for the App Review notes field: verdict, engine, the
// first five issues, the metadata and ITMS lines, and the manual-gate
// caveat when some gate is manual.
ReviewerMemo reviewerMemo(const AppStoreVerdict& verdict, const std::vector<AppIssue>& issues,
                          const std::vector<ReviewGate>& gates, const ReviewRoomContext& context,
                          const LocalizationBundle& in = LocalizedString::localizationBundle());

// "CRITICAL: <title> — <fix>" with the localized title and fix.
std::string issueBullet(const AppIssue& issue, const LocalizationBundle& in = LocalizedString::localizationBundle());

// "<DECISION> at <score>/100. <b> blocked gate(s), <r> risk gate(s), <m> manual gate(s)."
std::string executiveSummary(const AppStoreVerdict& verdict, const std::vector<ReviewGate>& gates,
                             const LocalizationBundle& in = LocalizedString::localizationBundle());

// The fix plan: summary, the gates still to clear with their next action,
// and the first 20 issues with their fixes.
std::string fixPlanMarkdown(const AppStoreVerdict& verdict, const std::vector<ReviewGate>& gates,
                            const std::vector<AppIssue>& issues,
                            const LocalizationBundle& in = LocalizedString::localizationBundle());

// "BLOCKED", "RISKY", "READY" and "CRITICAL", "WARNING", "INFO".
std::string upperCaseWord(AppStoreDecision decision);
std::string upperCaseWord(AppIssueSeverity severity);

}  // namespace quorvane::ReviewNarrativeEngine
