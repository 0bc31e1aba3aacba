#pragma once
// What the history views read of a stored scan: its readiness score, its
// decision, the name it is shown under, and the colours they are drawn in.
//
// History entries come from a file the user can edit by hand: a stored
// score outside 0-100 is held to that range here, so that no later
// difference of two scores can overflow and no chart is stretched by a
// number no scan can give.

#include "QuorvaneCore/Model/AppStoreDecision.hpp"
#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::app::history {

// The colours of the history views, by meaning. Each is the name of the
// design system's colour token of the same name (toneName), so a view
// model hands the name and the view looks the colour up in the theme.
enum class Tone { accent, primaryText, secondaryText, success, successText, error, warning, info, amber };

// "accent", "primaryText", "secondaryText", "success", "successText",
// "error", "warning", "info", "amberForScheme".
std::string_view toneName(Tone tone);

// The readiness score, 0 to 100: with a stored result, the score of its
// stored verdict (or of the verdict evaluated from it when none is
// stored); without one, the compliance score of the entry's risk score.
std::int64_t readinessScore(const ScanHistoryEntry& entry);

// With a stored result, the decision of the same verdict; without one, the
// risk level text upper-cased: "HIGH" blocked, "MEDIUM" risky, else ready.
AppStoreDecision decision(const ScanHistoryEntry& entry);

// The app's bundle name when it has one, else the entry's file name.
std::string displayName(const ScanHistoryEntry& entry);

// The decision's symbol and colour in the overview strip and the
// monitoring rows: blocked "xmark.octagon.fill" in error, risky
// "exclamationmark.triangle.fill" in amber, ready "checkmark.seal.fill" in
// successText.
std::string_view decisionSymbol(AppStoreDecision decision);
Tone decisionTone(AppStoreDecision decision);

// "+7" for a positive number, "0" for zero, "-4" for a negative one.
std::string signedDelta(std::int64_t value);
// "+" before zero and positive numbers: "+0", "+12", "-5".
std::string plusOrMinus(std::int64_t value);

}  // namespace quorvane::app::history
