/*
 * Words the labels through tr, so they can be translated, and maps Qt key codes to ArrowKey before
 * handing the focus step to the free function arrowStep.
 */
#include "QuorvaneDesignSystem/Qml/AccessibilityObject.hpp"

#include <optional>

#include "QuorvaneDesignSystem/Layout/ArrowSteps.hpp"

namespace quorvane::design {

QString AccessibilityObject::statusLabel(const QString& text) const { return tr("Status: %1").arg(text); }

QString AccessibilityObject::badgeLabel(const QString& text) const { return tr("%1 status").arg(text); }

QString AccessibilityObject::hint(const QVariant& hint) const
{
    if (hint.isNull() || !hint.isValid()) {
        return {};
    }
    return hint.toString();
}

int AccessibilityObject::arrowStep(int index, int count, int columns, int key, bool rightToLeft) const
{
    std::optional<ArrowKey> arrow;
    switch (key) {
    case Qt::Key_Left:
        arrow = ArrowKey::left;
        break;
    case Qt::Key_Right:
        arrow = ArrowKey::right;
        break;
    case Qt::Key_Up:
        arrow = ArrowKey::up;
        break;
    case Qt::Key_Down:
        arrow = ArrowKey::down;
        break;
    case Qt::Key_Home:
        arrow = ArrowKey::home;
        break;
    case Qt::Key_End:
        arrow = ArrowKey::end;
        break;
    default:
        // Leaving here guarantees that arrow holds a value when it is dereferenced after the
        // switch.
        return -1;
    }
    // The design:: qualifier is needed: inside the class, the bare name finds this method and
    // hides the free function.
    return design::arrowStep(index, count, columns, *arrow, rightToLeft);
}

}  // namespace quorvane::design
