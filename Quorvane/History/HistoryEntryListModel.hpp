#pragma once
// The rows of the history list: one card per entry, newest first, each
// with the next older entry as its previous one.

// moc cannot read the core's C++20 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "Quorvane/History/HistoryEntryCardValues.hpp"
#endif

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace quorvane::app::history {

class HistoryEntryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the history view model")
public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        DisplayNameRole,
        DateTextRole,
        BundleIdentifierRole,  // "" when absent
        StatusSymbolRole,
        VerdictWordRole,
        DecisionToneRole,  // a colour token name
        ScoreRole,
        ChipsRole,  // list of {kind, text, symbol, tone}
        AccessibilityLabelRole,
        AccessibilityHintRole,
        AccessibilityIdentifierRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Computes every card of the history (newest first).
    void setEntries(const std::vector<ScanHistoryEntry>& history);
    const EntryCardValues& card(int row) const { return cards_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<EntryCardValues> cards_;
};

}  // namespace quorvane::app::history
