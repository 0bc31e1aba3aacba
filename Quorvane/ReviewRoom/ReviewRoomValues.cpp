/*
 * Answers Qt's list-model calls by reflection: a role is Qt::UserRole plus a property's index in
 * the row type's meta-object, and a value is read from the row through that property.
 */
#include "Quorvane/ReviewRoom/ReviewRoomValues.hpp"

#include <QMetaProperty>

namespace quorvane::app::reviewroom {

RowsModel::RowsModel(const QMetaObject& rowType, QObject* parent) : QAbstractListModel(parent), rowType_(rowType) {}

int RowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    // Roles below Qt::UserRole, such as Qt::DisplayRole, come out negative here and so give an
    // empty value.
    const int property = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= size() || property < 0 || property >= rowType_.propertyCount()) {
        return {};
    }
    return rowType_.property(property).readOnGadget(rowAt(index.row()));
}

QHash<int, QByteArray> RowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = rowType_.propertyOffset(); i < rowType_.propertyCount(); ++i) {
        names.insert(Qt::UserRole + i, rowType_.property(i).name());
    }
    return names;
}

}  // namespace quorvane::app::reviewroom
