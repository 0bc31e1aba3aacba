#pragma once
// Images the components draw with: tinted symbols and blurred card
// shadows, both rendered on the CPU so they look the same under every
// scene-graph renderer.

#include <QImage>
#include <QQuickImageProvider>

namespace quorvane::design {

// image://quorvanesymbol/<symbol>?color=<#aarrggbb>
class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// image://quorvaneshadow/<corner radius>/<blur radius>: a nine-patch of a
// rounded rectangle's soft black shadow, transparent inside the shape; its
// border (for BorderImage) is shadowImageBorder().
class ShadowImageProvider : public QQuickImageProvider {
public:
    ShadowImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// How far a shadow of the given blur reaches beyond its shape.
int shadowImageMargin(double blurRadius);
// The nine-patch border of the shadow image.
int shadowImageBorder(double cornerRadius, double blurRadius);
QImage renderShadowImage(double cornerRadius, double blurRadius);

}  // namespace quorvane::design
