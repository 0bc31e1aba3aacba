#pragma once
// The rows of a FormPicker: what choosing a row stores, its title in the
// menu, dimmed extra text after it, and the text the picker's face shows
// while the row is current.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "Quorvane/Foundation/RecordListModel.hpp"

namespace quorvane::app {

struct PickerOption {
    Q_GADGET
    QML_VALUE_TYPE(pickerOption)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(QString faceText MEMBER faceText FINAL)
    Q_PROPERTY(QString spokenName MEMBER spokenName FINAL)
public:
    QString value;
    QString title;
    QString detail;
    // Empty: the title.
    QString faceText;
    // What a screen reader reads for the row (the whole row, where the
    // title alone says too little); empty: the title.
    QString spokenName;
    bool operator==(const PickerOption&) const = default;
};

// A list model straight over RecordListModel (not a template), so QML's
// tools know it for the list model it is.
class PickerOptionList : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("options come from the models")
    // The face text of each row, in row order.
    Q_PROPERTY(QStringList faceTexts READ faceTexts NOTIFY faceTextsChanged FINAL)

public:
    explicit PickerOptionList(QObject* parent = nullptr);

    // Changes the rows in place when only their texts differ.
    void setOptions(QList<PickerOption> options);
    const QList<PickerOption>& rows() const { return rows_; }
    QStringList faceTexts() const { return faceTexts_; }
    // The value of a row; empty out of range.
    Q_INVOKABLE QString valueAt(int row) const;

signals:
    void faceTextsChanged();

protected:
    int rowTotal() const override { return static_cast<int>(rows_.size()); }
    const void* rowAt(int row) const override { return &rows_.at(row); }

private:
    QList<PickerOption> rows_;
    QStringList faceTexts_;
};

}  // namespace quorvane::app
