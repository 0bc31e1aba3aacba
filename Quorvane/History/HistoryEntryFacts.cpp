/*
 * Derives the score, decision, name and tones of a history entry. A stored scan result takes
 * precedence; entries without one fall back to their saved risk score and risk level.
 */
#include "Quorvane/History/HistoryEntryFacts.hpp"

#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

#include <algorithm>
#include <cctype>

namespace quorvane::app::history {

std::string_view toneName(Tone tone)
{
    switch (tone) {
    case Tone::accent: return "accent";
    case Tone::primaryText: return "primaryText";
    case Tone::secondaryText: return "secondaryText";
    case Tone::success: return "success";
    case Tone::successText: return "successText";
    case Tone::error: return "error";
    case Tone::warning: return "warning";
    case Tone::info: return "info";
    // The one token whose text differs from its enumerator's name.
    case Tone::amber: return "amberForScheme";
    }
    return "primaryText";
}

std::int64_t readinessScore(const ScanHistoryEntry& entry)
{
    const std::int64_t score = entry.scanResult ? effectiveVerdictScore(*entry.scanResult)
                                                : ScanResult::complianceScore(entry.riskScore);
    // Keeps the score within 0 to 100 whichever source it came from; 104 would become 100.
    return std::clamp<std::int64_t>(score, 0, 100);
}

AppStoreDecision decision(const ScanHistoryEntry& entry)
{
    if (entry.scanResult) {
        return effectiveVerdict(*entry.scanResult).decision;
    }
    std::string level = entry.riskLevel;
    // Upper-casing makes the comparison ignore case, so "High" matches. The unsigned char
    // parameter matters because std::toupper is undefined for negative values other than EOF.
    std::transform(level.begin(), level.end(), level.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (level == "HIGH") {
        return AppStoreDecision::blocked;
    }
    if (level == "MEDIUM") {
        return AppStoreDecision::risky;
    }
    // Every other level, an empty one included, counts as ready.
    return AppStoreDecision::ready;
}

std::string displayName(const ScanHistoryEntry& entry)
{
    // The file name stands in for a missing bundle name only; an empty bundle name is returned as
    // it is.
    return entry.appInfo.bundleName ? *entry.appInfo.bundleName : entry.fileName;
}

std::string_view decisionSymbol(AppStoreDecision decision)
{
    return systemImage(decision);
}

Tone decisionTone(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return Tone::error;
    // Differs from cardDecisionTone(), which uses warning here and success for ready.
    case AppStoreDecision::risky: return Tone::amber;
    case AppStoreDecision::ready: return Tone::successText;
    }
    return Tone::successText;
}

std::string signedDelta(std::int64_t value)
{
    // Zero carries no sign: 5 gives "+5", 0 gives "0", -5 gives "-5".
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

std::string plusOrMinus(std::int64_t value)
{
    // Unlike signedDelta(), zero gives "+0".
    return value >= 0 ? "+" + std::to_string(value) : std::to_string(value);
}

}  // namespace quorvane::app::history
