#pragma once
// A list of records for QML: a list model whose roles are the properties of
// a Q_GADGET record, named as the record names them, so a delegate declares
// `required property string title` for a record's `title`. A new list of the
// same length changes the rows in place (the delegates stay); a list of
// another length resets the model.

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QVariant>

namespace quorvane {

template <typename Record>
class GadgetListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<Record>& rows() const { return rows_; }
    const Record& at(qsizetype row) const { return rows_.at(row); }
    qsizetype size() const { return rows_.size(); }

    void setRows(QList<Record> rows)
    {
        if (rows.size() != rows_.size()) {
            beginResetModel();
            rows_ = std::move(rows);
            endResetModel();
            return;
        }
        if (rows == rows_) {
            return;
        }
        rows_ = std::move(rows);
        if (!rows_.isEmpty()) {
            emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
        }
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return {};
        }
        const QMetaObject& meta = Record::staticMetaObject;
        const int property = role - firstRole + meta.propertyOffset();
        if (role < firstRole || property >= meta.propertyCount()) {
            return {};
        }
        return meta.property(property).readOnGadget(&rows_.at(index.row()));
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        const QMetaObject& meta = Record::staticMetaObject;
        for (int property = meta.propertyOffset(); property < meta.propertyCount(); ++property) {
            names.insert(firstRole + property - meta.propertyOffset(), meta.property(property).name());
        }
        return names;
    }

private:
    static constexpr int firstRole = Qt::UserRole + 1;
    QList<Record> rows_;
};

}  // namespace quorvane
