#pragma once
// What the App Store and Build cards show: the readiness checklist without
// the lines the deep checks present, the deep checks in their fourteen
// categories with the counts, score, colour and title, and the size and
// platform rows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane/Results/ResultsValues.hpp"
#include "QuorvaneCore/Model/AppStoreReadinessResult.hpp"
#include "QuorvaneCore/Model/ReadinessFinding.hpp"
#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"

namespace quorvane::app::results {

// ---- Readiness checklist ----

// Subjects the deep checks present category by category: "Icon — ",
// "App Transport Security — ", … (a blank, an em dash and a blank after
// the English subject).
extern const std::array<std::string_view, 11> deepCheckChecklistPrefixes;

// The lines that begin with none of those prefixes (case-sensitive, the
// trailing blank included), in order, duplicates kept.
std::vector<std::string> checklistWithoutDeepChecks(const std::vector<std::string>& lines);

struct ReadinessChecklist {
    std::vector<std::string> toFix;   // kept lines, in the interface language
    std::vector<std::string> passed;
    std::vector<std::string> entitlements;  // verbatim
    std::string languageSummary;            // empty: no language block
    std::int64_t shownCount() const { return static_cast<std::int64_t>(toFix.size() + passed.size()); }
};
ReadinessChecklist readinessChecklist(const quorvane::AppStoreReadinessResult& readiness);
// "01", "09", "10", "100".
std::string checklistIndexText(std::int64_t index);

// ---- Deep checks ----

struct DeepCheckCategory {
    std::string_view id;
    std::string_view englishTitle;
    std::string_view symbol;
    bool alwaysShown;
};
// The fourteen categories in display order.
extern const std::array<DeepCheckCategory, 14> deepCheckCategoryOrder;

// Icon issues (as findings of "icons"), then the Info.plist findings, then
// the review-extras findings, each in their order.
std::vector<quorvane::ReadinessFinding> deepCheckFindings(const quorvane::AppStoreReadinessResult& readiness);

struct DeepCheckSection {
    const DeepCheckCategory* category = nullptr;
    std::string title;                                // localized
    std::vector<quorvane::ReadinessFinding> findings;  // errors, warnings, info; stable
    // "FAIL", "REVIEW", "NOTICE" or "PASS" (localized), its symbol and colour.
    std::string pillText;
    std::string pillSymbol;
    Tone statusTone;
};

struct DeepChecks {
    std::int64_t errorCount = 0;
    std::int64_t warningCount = 0;
    std::int64_t infoCount = 0;
    std::int64_t rawScore = 100;  // 100 − 25 per error − 5 per warning
    std::int64_t score = 100;     // rawScore, but never below 0
    Tone scoreTone;               // "error", "amberForScheme" or "success"
    std::string scoreTitle;       // localized
    std::vector<DeepCheckSection> sections;
};
// Everything the card shows for one severity filter (none: all findings).
DeepChecks deepChecks(const quorvane::AppStoreReadinessResult& readiness,
                      std::optional<quorvane::ReadinessSeverity> filter);

// ---- App size and platform ----

struct LabelledValue {
    std::string label;
    std::string value;
};
// "Main binary", "App bundle" (decimal sizes in bytes, KB or MB, never GB)
// and "Supported platforms" (joined by ", "), each when known, in that order.
std::vector<LabelledValue> sizeAndPlatformRows(const quorvane::AppStoreBundleInfo& info);

}  // namespace quorvane::app::results
