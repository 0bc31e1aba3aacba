#include "Quorvane/Foundation/PickerOptions.hpp"

namespace quorvane::app {

PickerOptionList::PickerOptionList(QObject* parent) : GadgetListModel<PickerOption>(parent) {}

void PickerOptionList::setOptions(QList<PickerOption> options)
{
    QStringList faces;
    for (PickerOption& option : options) {
        if (option.faceText.isEmpty()) {
            option.faceText = option.title;
        }
        faces << option.faceText;
    }
    setRows(std::move(options));
    if (faces != faceTexts_) {
        faceTexts_ = faces;
        emit faceTextsChanged();
    }
}

QString PickerOptionList::valueAt(int row) const
{
    return row >= 0 && row < size() ? at(row).value : QString();
}

}  // namespace quorvane::app
