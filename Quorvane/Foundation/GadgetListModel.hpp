#pragma once
// A list of records for QML held in a QList (see RecordListModel.hpp for
// the roles): a new list of the same length changes the rows in place (the
// delegates stay); a list of another length resets the model.

#include <QList>

#include "Quorvane/Foundation/RecordListModel.hpp"

namespace quorvane {

template <typename Record>
class GadgetListModel : public app::RecordListModel {
public:
    explicit GadgetListModel(QObject* parent = nullptr) : RecordListModel(Record::staticMetaObject, parent) {}

    const QList<Record>& rows() const { return rows_; }
    const Record& at(qsizetype row) const { return rows_.at(row); }
    qsizetype size() const { return rows_.size(); }

    void setRows(QList<Record> rows)
    {
        if (rows.size() != rows_.size()) {
            resetWith([&] { rows_ = std::move(rows); });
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

protected:
    int rowTotal() const override { return static_cast<int>(rows_.size()); }
    const void* rowAt(int row) const override { return &rows_.at(row); }

private:
    QList<Record> rows_;
};

}  // namespace quorvane
