#pragma once
// FlowLayout: an item that lays its visible children out left to right at
// their implicit sizes and wraps them into rows within its width. Its
// implicit height follows the rows; its implicit width is the width it
// was given, or the unspecified width when it has none.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane::design {

class FlowLayoutItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FlowLayout)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged FINAL)

public:
    explicit FlowLayoutItem(QQuickItem* parent = nullptr);

    double spacing() const { return spacing_; }
    void setSpacing(double spacing);

    // Lays the children out now (it happens on its own before painting).
    Q_INVOKABLE void relayout();

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem* child);
    void unwatch(QQuickItem* child);

    double spacing_ = 8;
};

}  // namespace quorvane::design
