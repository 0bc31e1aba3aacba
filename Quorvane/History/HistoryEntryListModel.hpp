#pragma once
// The rows of the history list: one card per entry, newest first, each
// with the next older entry as its previous one.

// moc cannot read the core's C++20 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "Quorvane/History/HistoryEntryCardValues.hpp"
#endif

#include "Quorvane/Foundation/GadgetListModel.hpp"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace quorvane::app::history {

// One chip of a card: the score's change or a count of new or fixed
// issues. kind: "scoreDelta", "newIssues" or "fixedIssues"; tone: a
// colour token name.
struct HistoryEntryChip {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
public:
    QString kind;
    QString text;
    QString symbol;
    QString tone;
    bool operator==(const HistoryEntryChip&) const = default;
};

using HistoryEntryChips = GadgetListModel<HistoryEntryChip>;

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
        ChipsRole,  // a RecordListModel of HistoryEntryChip
        AccessibilityLabelRole,
        AccessibilityHintRole,
        AccessibilityIdentifierRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Computes every card of the history (newest first).
    void setEntries(const std::vector<ScanHistoryEntry>& history);
    const EntryCardValues& card(int row) const { return cards_.at(static_cast<std::size_t>(row)); }
    // The chips of a card as its delegate shows them.
    static QList<HistoryEntryChip> chipRows(const EntryCardValues& card);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<EntryCardValues> cards_;
    // Each card's chips, one list per row (children of this model).
    std::vector<HistoryEntryChips*> chips_;
};

}  // namespace quorvane::app::history
