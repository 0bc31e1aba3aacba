/*
 * Keeps a picker's rows and the face texts derived from them, and signals the two apart, so a
 * changed detail leaves the faces alone.
 */
#include "Quorvane/Foundation/PickerOptions.hpp"

namespace quorvane::app {

PickerOptionList::PickerOptionList(QObject* parent) : RecordListModel(PickerOption::staticMetaObject, parent) {}

void PickerOptionList::setOptions(QList<PickerOption> options)
{
    QStringList faces;
    for (PickerOption& option : options) {
        if (option.faceText.isEmpty()) {
            option.faceText = option.title;
        }
        faces << option.faceText;
    }
    // Past the size test, unequal lists hold at least one row, so the last index is valid: three
    // rows with one new title signal rows 0 to 2.
    if (options.size() != rows_.size()) {
        resetWith([&] { rows_ = std::move(options); });
    } else if (options != rows_) {
        // Only the texts differ: the rows change in place.
        rows_ = std::move(options);
        emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
    }
    if (faces != faceTexts_) {
        faceTexts_ = faces;
        emit faceTextsChanged();
    }
}

QString PickerOptionList::valueAt(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_.at(row).value : QString();
}

}  // namespace quorvane::app
