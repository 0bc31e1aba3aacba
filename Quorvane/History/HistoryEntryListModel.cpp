/*
 * Holds the history list as ready-made card values, so that the views asking for a role only have
 * stored values converted to Qt types. setEntries computes all cards in one model reset and builds
 * a chip list for each; data then reads both by row. cards_ and chips_ run in parallel, with the
 * same index meaning the same row, so they must be refilled together.
 */
#include "Quorvane/History/HistoryEntryListModel.hpp"

#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/QtText.hpp"

namespace quorvane::app::history {

namespace {
QString chipKind(EntryCardChip::Kind kind)
{
    // With no default case, a compiler can warn when a kind is added and not named here; the
    // return below covers values outside the enumeration.
    switch (kind) {
    case EntryCardChip::Kind::scoreDelta: return QStringLiteral("scoreDelta");
    case EntryCardChip::Kind::newIssues: return QStringLiteral("newIssues");
    case EntryCardChip::Kind::fixedIssues: return QStringLiteral("fixedIssues");
    }
    return {};
}
}  // namespace

void HistoryEntryListModel::setEntries(const std::vector<ScanHistoryEntry>& history)
{
    beginResetModel();
    cards_.clear();
    cards_.reserve(history.size());
    // The old rows' chips go once the views have let go of them.
    for (HistoryEntryChips* chips : chips_) {
        // deleteLater waits for the event loop, so a delegate still holding the pointer during the
        // reset does not see it vanish under it.
        chips->deleteLater();
    }
    chips_.clear();
    chips_.reserve(history.size());
    for (std::size_t i = 0; i < history.size(); ++i) {
        // With three entries, row 0 is compared with entry 1, row 1 with entry 2, and row 2, the
        // oldest, gets null.
        cards_.push_back(entryCardValues(history[i], i + 1 < history.size() ? &history[i + 1] : nullptr));
        // Parented to this model, which frees the lists still held when it is destroyed itself.
        auto* chips = new HistoryEntryChips(this);
        chips->setRows(chipRows(cards_.back()));
        chips_.push_back(chips);
    }
    endResetModel();
}

QList<HistoryEntryChip> HistoryEntryListModel::chipRows(const EntryCardValues& card)
{
    QList<HistoryEntryChip> rows;
    for (const auto& chip : card.chips) {
        rows.append({chipKind(chip.kind), qText(chip.text), qText(chip.symbol), qText(toneName(chip.tone))});
    }
    return rows;
}

int HistoryEntryListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a row, and a flat list has none.
    return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

QVariant HistoryEntryListModel::data(const QModelIndex& index, int role) const
{
    // Keeps a stale or foreign row from reaching the at() calls below, which throw when out of
    // range.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const EntryCardValues& c = card(index.row());
    switch (role) {
    case EntryIdRole: return qText(c.entryId);
    case DisplayNameRole: return nameLine(c.displayName);
    case DateTextRole: return qText(c.dateText);
    case BundleIdentifierRole: return c.bundleIdentifier ? nameLine(*c.bundleIdentifier) : QString();
    case StatusSymbolRole: return qText(c.statusSymbol);
    case VerdictWordRole: return qText(c.verdictWord);
    case DecisionToneRole: return qText(toneName(c.decisionTone));
    case ScoreRole: return static_cast<qlonglong>(c.score);
    case ChipsRole:
        // fromValue records the static type, so the cast makes the variant hold the base model
        // pointer. The model keeps ownership: the pointer is good until the next setEntries.
        return QVariant::fromValue(static_cast<RecordListModel*>(chips_.at(static_cast<std::size_t>(index.row()))));
    case AccessibilityLabelRole: return qText(c.accessibilityLabel);
    case AccessibilityHintRole: return qText(c.accessibilityHint);
    case AccessibilityIdentifierRole: return qText(c.accessibilityIdentifier);
    default: return {};
    }
}

QHash<int, QByteArray> HistoryEntryListModel::roleNames() const
{
    return {
        {EntryIdRole, "entryId"},
        {DisplayNameRole, "displayName"},
        {DateTextRole, "dateText"},
        {BundleIdentifierRole, "bundleIdentifier"},
        {StatusSymbolRole, "statusSymbol"},
        {VerdictWordRole, "verdictWord"},
        {DecisionToneRole, "decisionTone"},
        {ScoreRole, "score"},
        {ChipsRole, "chips"},
        {AccessibilityLabelRole, "accessibilityLabel"},
        {AccessibilityHintRole, "accessibilityHint"},
        {AccessibilityIdentifierRole, "accessibilityIdentifier"},
    };
}

}  // namespace quorvane::app::history
