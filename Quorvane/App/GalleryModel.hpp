#pragma once
// The design-system gallery: every token, gradient and component on one
// page, for looking at each theme and scheme. Its model lists what the
// page cannot enumerate by itself.

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {

class ViewRegistry;

class GalleryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view registry")
    // Every symbol name the views may use (drawn or from the icon set), sorted.
    Q_PROPERTY(QStringList symbolNames READ symbolNames CONSTANT FINAL)

public:
    using QObject::QObject;
    QStringList symbolNames() const;
};

void registerGalleryView(ViewRegistry& registry);

}  // namespace quorvane::app
