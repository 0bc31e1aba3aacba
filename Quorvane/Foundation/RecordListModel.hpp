#pragma once
// A list of records for QML: a list model whose roles are the properties of
// a Q_GADGET record, named as the record names them, so a delegate declares
// `required property string title` for a record's `title`; `count` is its
// length. Two ways to hold the rows share it: Rows<Row> (a std::vector,
// reset only when the rows differ, or changed in place by update) and
// GadgetListModel<Record> (a QList, changed in place when only the values
// differ, see GadgetListModel.hpp).

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <utility>
#include <vector>

namespace quorvane::app {

class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists come from the models")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowTotal(); }

signals:
    void countChanged();

protected:
    RecordListModel(const QMetaObject& recordType, QObject* parent);
    virtual int rowTotal() const = 0;
    virtual const void* rowAt(int row) const = 0;
    // Resets the views around replace.
    template <class Replace>
    void resetWith(Replace&& replace)
    {
        const int before = rowTotal();
        beginResetModel();
        std::forward<Replace>(replace)();
        endResetModel();
        if (rowTotal() != before) {
            emit countChanged();
        }
    }

private:
    const QMetaObject& recordType_;
};

template <class Row>
class Rows final : public RecordListModel {
public:
    explicit Rows(QObject* parent = nullptr) : RecordListModel(Row::staticMetaObject, parent) {}
    // True when the rows changed.
    bool set(std::vector<Row> rows)
    {
        if (rows == rows_) {
            return false;
        }
        resetWith([&] { rows_ = std::move(rows); });
        return true;
    }
    // As set, but rows of the same length change in place: the delegates
    // stay (and so does the keyboard focus on one of them). For lists whose
    // rows keep their places, as a row of tabs whose selection moves.
    bool update(std::vector<Row> rows)
    {
        if (rows.size() != rows_.size()) {
            return set(std::move(rows));
        }
        if (rows == rows_) {
            return false;
        }
        rows_ = std::move(rows);
        emit dataChanged(index(0), index(rowTotal() - 1));
        return true;
    }
    const std::vector<Row>& rows() const { return rows_; }

protected:
    int rowTotal() const override { return static_cast<int>(rows_.size()); }
    const void* rowAt(int row) const override { return &rows_[static_cast<std::size_t>(row)]; }

private:
    std::vector<Row> rows_;
};

}  // namespace quorvane::app
