#pragma once
// The score line chart drawn in the window: a dashed grid, the shaded area
// under the line, the line and a dot per score, the newest one larger. The
// Max and Min labels are items of the view laid over it.
//
// The plot fills the item less an inset on every side (overhang), where the
// dots on the plot's edges reach out by half their width: the view places
// the item that much outside the chart's frame.

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace quorvane::app::history {

class TrendChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TrendChart)
    // Whole-number scores, oldest first.
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged FINAL)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged FINAL)
    // The grid's colour (the secondary text colour; drawn at 16 %).
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged FINAL)
    Q_PROPERTY(int minimum READ minimum NOTIFY valuesChanged FINAL)
    Q_PROPERTY(int maximum READ maximum NOTIFY valuesChanged FINAL)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY valuesChanged FINAL)
    Q_PROPERTY(double overhang READ overhang CONSTANT FINAL)

public:
    explicit TrendChartItem(QQuickItem* parent = nullptr);

    QVariantList values() const;
    void setValues(const QVariantList& values);
    QColor lineColor() const { return lineColor_; }
    void setLineColor(const QColor& color);
    QColor gridColor() const { return gridColor_; }
    void setGridColor(const QColor& color);
    int minimum() const;
    int maximum() const;
    int pointCount() const { return static_cast<int>(values_.size()); }
    static constexpr double overhang() { return 5; }

    // The point of the score at index, in the plot's frame (the item less
    // the overhang).
    Q_INVOKABLE QPointF pointAt(int index) const;

    void paint(QPainter* painter) override;

signals:
    void valuesChanged();
    void lineColorChanged();
    void gridColorChanged();

private:
    std::vector<std::int64_t> values_;
    QColor lineColor_{0, 122, 255};
    QColor gridColor_{128, 128, 128};
};

}  // namespace quorvane::app::history
