#include "Quorvane/History/HistoryEntryListModel.hpp"

#include <QVariantList>
#include <QVariantMap>

#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/QtText.hpp"

namespace quorvane::app::history {

namespace {
QString chipKind(EntryCardChip::Kind kind)
{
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
    for (std::size_t i = 0; i < history.size(); ++i) {
        cards_.push_back(entryCardValues(history[i], i + 1 < history.size() ? &history[i + 1] : nullptr));
    }
    endResetModel();
}

int HistoryEntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

QVariant HistoryEntryListModel::data(const QModelIndex& index, int role) const
{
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
    case ChipsRole: {
        QVariantList chips;
        for (const auto& chip : c.chips) {
            chips.append(QVariantMap{{QStringLiteral("kind"), chipKind(chip.kind)},
                                     {QStringLiteral("text"), qText(chip.text)},
                                     {QStringLiteral("symbol"), qText(chip.symbol)},
                                     {QStringLiteral("tone"), qText(toneName(chip.tone))}});
        }
        return chips;
    }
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
