#include "QuorvaneDesignSystem/Qml/AccessibilityObject.hpp"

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

}  // namespace quorvane::design
