#pragma once
// Everything one row of the history list shows, computed from its entry and
// the next older entry of the list.

#include "Quorvane/History/HistoryEntryFacts.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::app::history {

struct IssueChangeCounts {
    std::int64_t added = 0;
    std::int64_t resolved = 0;
    bool operator==(const IssueChangeCounts&) const = default;
};

struct EntryCardChip {
    enum class Kind { scoreDelta, newIssues, fixedIssues };
    Kind kind;
    std::string text;
    std::string symbol;
    Tone tone;
    bool operator==(const EntryCardChip&) const = default;
};

struct EntryCardValues {
    std::string entryId;
    std::string displayName;
    std::string dateText;  // medium date, short time
    std::optional<std::string> bundleIdentifier;
    AppStoreDecision decision = AppStoreDecision::ready;
    std::string statusSymbol;  // the card's own symbols
    std::string verdictWord;
    Tone decisionTone = Tone::success;
    std::int64_t score = 0;
    std::optional<std::int64_t> scoreDelta;
    std::optional<IssueChangeCounts> issueChangeCounts;
    std::vector<EntryCardChip> chips;  // in the order shown
    std::string accessibilityLabel;
    std::string accessibilityHint;
    std::string accessibilityIdentifier;
};

// The card's values in the current interface language. previous is the
// next older entry of the list, or null for the oldest.
EntryCardValues entryCardValues(const ScanHistoryEntry& entry, const ScanHistoryEntry* previous);

// The card's symbol and colour of a decision: blocked "xmark.circle.fill"
// in error, risky "exclamationmark.triangle.fill" in warning, ready
// "checkmark.circle.fill" in success.
std::string_view cardStatusSymbol(AppStoreDecision decision);
Tone cardDecisionTone(AppStoreDecision decision);
// "BLOCKED", "RISKY", "READY TO SUBMIT" from the text table.
std::string verdictWord(AppStoreDecision decision);

// The added and resolved issue lines between the two entries' stored
// results; none unless both hold one.
std::optional<IssueChangeCounts> issueChangeCounts(const ScanHistoryEntry& entry, const ScanHistoryEntry* previous);

}  // namespace quorvane::app::history
