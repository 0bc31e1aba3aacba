/*
 * Turns the gradient layers that chromeBackground gives for a theme and scheme into plain maps and
 * lists of colours, in the same order and with no state kept between calls.
 */
#include "Quorvane/Foundation/AppChromeObject.hpp"

#include "Quorvane/Foundation/ChromeBackground.hpp"
#include "QuorvaneDesignSystem/Qml/QtColor.hpp"

namespace quorvane::app {

QVariantList AppChromeObject::backdropLayers(const QString& storedTheme, bool dark) const
{
    QVariantList layers;
    const std::string theme = storedTheme.toStdString();
    for (const BackdropLayer& layer :
         chromeBackground(theme, dark ? design::ColorScheme::dark : design::ColorScheme::light)) {
        QVariantList colors;
        for (std::size_t i = 0; i < layer.colors.size(); ++i) {
            design::Rgba color = layer.colors[i];
            // A fully clear stop fades the colour before it instead of
            // passing through black.
            if (color.a == 0 && i > 0) {
                // With the stops red and clear black, the second becomes red at opacity 0. The
                // neighbour is read from the layer, not from colors, so it is the stop before any
                // such change.
                color = layer.colors[i - 1].withOpacity(0);
            }
            colors << design::toQColor(color);
        }
        layers << QVariantMap{
            {QStringLiteral("x1"), layer.start.x}, {QStringLiteral("y1"), layer.start.y},
            {QStringLiteral("x2"), layer.end.x},   {QStringLiteral("y2"), layer.end.y},
            {QStringLiteral("colors"), colors},
        };
    }
    return layers;
}

}  // namespace quorvane::app
