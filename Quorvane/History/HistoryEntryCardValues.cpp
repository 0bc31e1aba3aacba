/*
 * Computes what a history row shows by comparing an entry with the next older one.
 * entryCardValues() gathers the texts first, then the score and issue changes, and finally derives
 * the chips and the accessibility texts from the values already in the card.
 */
#include "Quorvane/History/HistoryEntryCardValues.hpp"

#include "Quorvane/History/HistoryDates.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

std::string_view cardStatusSymbol(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return "xmark.circle.fill";
    case AppStoreDecision::risky: return "exclamationmark.triangle.fill";
    case AppStoreDecision::ready: return "checkmark.circle.fill";
    }
    // Reached just for a value outside the enumerators; it falls back to the ready symbol, as
    // cardDecisionTone() does with its tone.
    return "checkmark.circle.fill";
}

Tone cardDecisionTone(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return Tone::error;
    case AppStoreDecision::risky: return Tone::warning;
    case AppStoreDecision::ready: return Tone::success;
    }
    return Tone::success;
}

std::string verdictWord(AppStoreDecision decision)
{
    return L::text(headline(decision));
}

std::optional<IssueChangeCounts> issueChangeCounts(const ScanHistoryEntry& entry, const ScanHistoryEntry* previous)
{
    // No value means the entries can't be compared, which differs from a comparison that found
    // zero changes.
    if (!entry.scanResult || !previous || !previous->scanResult) {
        return std::nullopt;
    }
    // The older result goes first, so added lines are those new in this entry.
    const auto diff = ComplianceArtifacts::diff(*previous->scanResult, *entry.scanResult, "old", "new");
    return IssueChangeCounts{static_cast<std::int64_t>(diff.addedIssues.size()),
                             static_cast<std::int64_t>(diff.resolvedIssues.size())};
}

EntryCardValues entryCardValues(const ScanHistoryEntry& entry, const ScanHistoryEntry* previous)
{
    EntryCardValues card;
    card.entryId = entry.id;
    card.displayName = displayName(entry);
    card.dateText = formattedDate(entry.scanDate, HistoryDateStyle::medium);
    card.bundleIdentifier = entry.appInfo.bundleIdentifier;
    // Symbol, word and tone all follow from this one decision, so it is set before them and they
    // can't disagree.
    card.decision = decision(entry);
    card.statusSymbol = std::string(cardStatusSymbol(card.decision));
    card.verdictWord = verdictWord(card.decision);
    card.decisionTone = cardDecisionTone(card.decision);
    card.score = readinessScore(entry);
    // A score of 82 after 90 gives -8. The oldest entry gets no delta and therefore no delta chip.
    // Unlike the issue counts, the delta needs no stored results, as readinessScore() can work
    // from the risk score.
    if (previous) {
        card.scoreDelta = card.score - readinessScore(*previous);
    }
    card.issueChangeCounts = issueChangeCounts(entry, previous);

    if (card.scoreDelta) {
        // Zero counts as not falling: an unchanged score still gets a chip, with the text "0" and
        // the upward arrow.
        const bool falling = *card.scoreDelta < 0;
        card.chips.push_back({EntryCardChip::Kind::scoreDelta, signedDelta(*card.scoreDelta),
                              falling ? "arrow.down.right" : "arrow.up.right",
                              falling ? Tone::error : Tone::successText});
    }
    // A count of zero adds no chip, so a card has between none and three, in the order pushed
    // here.
    if (card.issueChangeCounts && card.issueChangeCounts->added > 0) {
        card.chips.push_back({EntryCardChip::Kind::newIssues, L::format("%d new", {card.issueChangeCounts->added}),
                              "exclamationmark.circle.fill", Tone::error});
    }
    if (card.issueChangeCounts && card.issueChangeCounts->resolved > 0) {
        card.chips.push_back({EntryCardChip::Kind::fixedIssues,
                              L::format("%d fixed", {card.issueChangeCounts->resolved}), "checkmark.circle.fill",
                              Tone::successText});
    }

    // The arguments fill the placeholders in order: name, verdict word, date.
    card.accessibilityLabel =
        L::format("%@, %@ risk, scanned %@", {card.displayName, card.verdictWord, card.dateText});
    card.accessibilityHint = L::text("Double tap to view results, right-click for options");
    card.accessibilityIdentifier = "history-entry-card-" + entry.id;
    return card;
}

}  // namespace quorvane::app::history
