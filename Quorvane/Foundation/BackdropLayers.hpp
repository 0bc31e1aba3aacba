#pragma once
// The window backdrop's gradient layers of a stored theme in a scheme, back
// to front, as a list for the AppChromeBackground item every screen lies
// on: each layer runs from (x1, y1) to (x2, y2), in fractions of the
// window, through three stops.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Quorvane/Foundation/RecordListModel.hpp"

namespace quorvane::app {

struct BackdropLayerValues {
    Q_GADGET
    QML_VALUE_TYPE(backdropLayer)
    Q_PROPERTY(double x1 MEMBER x1 FINAL)
    Q_PROPERTY(double y1 MEMBER y1 FINAL)
    Q_PROPERTY(double x2 MEMBER x2 FINAL)
    Q_PROPERTY(double y2 MEMBER y2 FINAL)
    Q_PROPERTY(QColor startColor MEMBER startColor FINAL)
    // The second colour, halfway (at the end for a layer of two colours).
    Q_PROPERTY(QColor middleColor MEMBER middleColor FINAL)
    Q_PROPERTY(double middleAt MEMBER middleAt FINAL)
    Q_PROPERTY(QColor endColor MEMBER endColor FINAL)
public:
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    QColor startColor;
    QColor middleColor;
    double middleAt = 1;
    QColor endColor;
    bool operator==(const BackdropLayerValues&) const = default;
};

// Made in QML with the stored theme and the scheme; its rows follow them.
// A list model straight over RecordListModel (not a template), so QML's
// tools know it for the list model it is.
class BackdropLayerList : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    // The stored design theme (any other text reads as classic).
    Q_PROPERTY(QString storedTheme READ storedTheme WRITE setStoredTheme NOTIFY storedThemeChanged FINAL)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged FINAL)

public:
    explicit BackdropLayerList(QObject* parent = nullptr);

    const QList<BackdropLayerValues>& rows() const { return rows_; }
    QString storedTheme() const { return storedTheme_; }
    void setStoredTheme(const QString& theme);
    bool dark() const { return dark_; }
    void setDark(bool dark);

    // The layers of a stored theme in a scheme.
    static QList<BackdropLayerValues> layersOf(const QString& storedTheme, bool dark);

signals:
    void storedThemeChanged();
    void darkChanged();

protected:
    int rowTotal() const override { return static_cast<int>(rows_.size()); }
    const void* rowAt(int row) const override { return &rows_.at(row); }

private:
    // The layers of the current theme and scheme; a change of the number
    // of layers resets the list, a change of colours changes it in place.
    void update();

    QList<BackdropLayerValues> rows_;
    QString storedTheme_;
    bool dark_ = false;
};

}  // namespace quorvane::app
