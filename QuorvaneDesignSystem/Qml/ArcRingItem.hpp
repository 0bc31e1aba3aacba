#pragma once
// ArcRing: a ring of a given line width, a full track and over it an arc
// from the top turning clockwise to progress (0 to 1), with round caps.
// Painted with QPainter into the item's texture, so it looks the same,
// smooth, on the software renderer and on OpenGL (no multisampled layer,
// which the software renderer does not draw).

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane::design {

class ArcRingItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ArcRing)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(QColor arcColor READ arcColor WRITE setArcColor NOTIFY appearanceChanged FINAL)
    // At or below this the arc is not drawn at all.
    Q_PROPERTY(double minimumProgress READ minimumProgress WRITE setMinimumProgress NOTIFY appearanceChanged FINAL)
    // Whether the arc is drawn now (progress above the minimum).
    Q_PROPERTY(bool arcShown READ arcShown NOTIFY appearanceChanged FINAL)

public:
    explicit ArcRingItem(QQuickItem* parent = nullptr);

    double progress() const { return progress_; }
    void setProgress(double progress);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width);
    QColor trackColor() const { return trackColor_; }
    void setTrackColor(const QColor& color);
    QColor arcColor() const { return arcColor_; }
    void setArcColor(const QColor& color);
    double minimumProgress() const { return minimumProgress_; }
    void setMinimumProgress(double minimum);
    bool arcShown() const { return progress_ > minimumProgress_; }

    void paint(QPainter* painter) override;

signals:
    void appearanceChanged();

private:
    template <typename T>
    void assign(T& field, const T& value);

    double progress_ = 0;
    double lineWidth_ = 12;
    QColor trackColor_{0, 0, 0, 0x22};
    QColor arcColor_{Qt::green};
    double minimumProgress_ = 0.001;
};

}  // namespace quorvane::design
