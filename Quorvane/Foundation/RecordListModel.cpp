/*
 * Exposes a gadget's own properties as model roles, numbering each role Qt::UserRole plus the
 * property's index.
 */
#include "Quorvane/Foundation/RecordListModel.hpp"

#include <QMetaProperty>

namespace quorvane::app {

// Kept by reference, so recordType must outlive the model, as a staticMetaObject does.
RecordListModel::RecordListModel(const QMetaObject& recordType, QObject* parent)
    : QAbstractListModel(parent), recordType_(recordType)
{
}

int RecordListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowTotal(); }

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    // Must mirror roleNames(): PickerOption's title has index 1, hence role 257. Built-in roles
    // such as DisplayRole turn negative and yield nothing.
    const int property = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= rowTotal() || property < recordType_.propertyOffset() ||
        property >= recordType_.propertyCount()) {
        return {};
    }
    return recordType_.property(property).readOnGadget(rowAt(index.row()));
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = recordType_.propertyOffset(); i < recordType_.propertyCount(); ++i) {
        names.insert(Qt::UserRole + i, recordType_.property(i).name());
    }
    return names;
}

}  // namespace quorvane::app
