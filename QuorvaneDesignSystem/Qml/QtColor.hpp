/*
 * Converts colours and colour stops between the token types and the Qt types that QML understands.
 */
#pragma once
// Conversions between the design system's plain values and Qt's.

#include <QColor>
#include <QVariantList>

#include "QuorvaneDesignSystem/Tokens/Theme.hpp"

namespace quorvane::design {

inline QColor toQColor(Rgba c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

inline Rgba fromQColor(const QColor& c)
{
    // The colour may be held as HSV or another model; converting first makes the four components
    // read below plain RGB.
    const QColor rgb = c.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

inline QVariantList toColorList(const ColorStops& stops)
{
    QVariantList list;
    for (std::size_t i = 0; i < stops.count; ++i) {
        list.append(toQColor(stops.colors[i]));
    }
    return list;
}

}  // namespace quorvane::design
