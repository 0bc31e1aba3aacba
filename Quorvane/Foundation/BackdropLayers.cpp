/*
 * Turns the layers of chromeBackground into rows with a fixed set of three stops. A setter that
 * sees a real change emits its own signal first and then has update() rebuild the rows and tell
 * the views.
 */
#include "Quorvane/Foundation/BackdropLayers.hpp"

#include "Quorvane/Foundation/ChromeBackground.hpp"
#include "QuorvaneDesignSystem/Qml/QtColor.hpp"

namespace quorvane::app {

BackdropLayerList::BackdropLayerList(QObject* parent) : RecordListModel(BackdropLayerValues::staticMetaObject, parent)
{
    rows_ = layersOf(storedTheme_, dark_);
}

void BackdropLayerList::update()
{
    QList<BackdropLayerValues> layers = layersOf(storedTheme_, dark_);
    if (layers.size() != rows_.size()) {
        resetWith([&] { rows_ = std::move(layers); });
    } else if (layers != rows_) {
        rows_ = std::move(layers);
        // The sizes match and the contents differ, so there is at least one row and the last index
        // is valid.
        emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
    }
}

void BackdropLayerList::setStoredTheme(const QString& theme)
{
    if (theme == storedTheme_) {
        return;
    }
    storedTheme_ = theme;
    emit storedThemeChanged();
    update();
}

void BackdropLayerList::setDark(bool dark)
{
    if (dark == dark_) {
        return;
    }
    dark_ = dark;
    emit darkChanged();
    update();
}

QList<BackdropLayerValues> BackdropLayerList::layersOf(const QString& storedTheme, bool dark)
{
    QList<BackdropLayerValues> layers;
    const std::string theme = storedTheme.toStdString();
    for (const BackdropLayer& layer :
         chromeBackground(theme, dark ? design::ColorScheme::dark : design::ColorScheme::light)) {
        QList<QColor> colors;
        for (std::size_t i = 0; i < layer.colors.size(); ++i) {
            design::Rgba color = layer.colors[i];
            // A fully clear stop fades the colour before it instead of
            // passing through black.
            if (color.a == 0 && i > 0) {
                // Opaque white followed by a clear black stop becomes white at opacity 0, so the
                // blend stays white while it fades. A clear first stop has no colour before it and
                // is kept as it is.
                color = layer.colors[i - 1].withOpacity(0);
            }
            colors << design::toQColor(color);
        }
        // A gradient needs two colours, so a shorter layer gives no row and the list can be
        // shorter than its source.
        if (colors.size() < 2) {
            continue;
        }
        BackdropLayerValues values;
        values.x1 = layer.start.x;
        values.y1 = layer.start.y;
        values.x2 = layer.end.x;
        values.y2 = layer.end.y;
        values.startColor = colors.first();
        values.middleColor = colors.at(1);
        // With two colours the middle and end stops are the same colour, both at 1; with three the
        // middle one sits at 0.5.
        values.middleAt = colors.size() > 2 ? 0.5 : 1;
        values.endColor = colors.last();
        layers << values;
    }
    return layers;
}

}  // namespace quorvane::app
