/*
 * Renders two kinds of image for QML on request, tinted symbols and soft card shadows, decoding
 * their settings from the image id. A symbol request is split into name and colour, then handed to
 * the shared SymbolRenderer. A shadow request becomes two radii, from which renderShadowImage
 * draws a small rounded square, blurs its alpha and cuts the shape itself out again. The margin
 * and border functions fix the geometry that the drawing and the QML side must agree on.
 */
#include "QuorvaneDesignSystem/Qml/ImageProviders.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>
#include <cmath>
#include <vector>

#include "QuorvaneDesignSystem/Symbols/SymbolRenderer.hpp"

namespace quorvane::design {

SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype query = id.indexOf(QLatin1Char('?'));
    const QString symbol = query < 0 ? id : id.left(query);
    // Black stays in use when the query is absent or its colour does not parse.
    QColor color(Qt::black);
    if (query >= 0) {
        const QUrlQuery params(id.mid(query + 1));
        const QColor parsed(params.queryItemValue(QStringLiteral("color")));
        if (parsed.isValid()) {
            color = parsed;
        }
    }
    // The symbol is square, so the width alone decides; a missing or zero width gives 16 pixels.
    const int pixels = requestedSize.isValid() && requestedSize.width() > 0 ? requestedSize.width() : 16;
    QImage image = SymbolRenderer::shared().render(symbol, color, pixels);
    if (size) {
        *size = image.size();
    }
    return image;
}

// For a blur of 20 this is ceil(30) + 1 = 31 pixels, enough for the 30 that three blurs of radius
// 10 can spread.
int shadowImageMargin(double blurRadius) { return static_cast<int>(std::ceil(blurRadius * 1.5)) + 1; }

int shadowImageBorder(double cornerRadius, double blurRadius)
{
    return shadowImageMargin(blurRadius) + static_cast<int>(std::ceil(cornerRadius));
}

namespace {
// Three box blurs of one channel approximate a Gaussian.
void boxBlur(std::vector<float>& data, int width, int height, int radius)
{
    if (radius <= 0) {
        return;
    }
    std::vector<float> line(static_cast<std::size_t>(std::max(width, height)));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    // Averages along one axis with a running sum, so the cost per pixel does not grow with the
    // radius. Indexes past an end are clamped, which repeats the edge pixel.
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                sum += at(i, std::clamp(k, 0, length - 1));
            }
            for (int j = 0; j < length; ++j) {
                line[static_cast<std::size_t>(j)] = sum * scale;
                // Moves the window on one pixel: the value entering at j + radius + 1 is added and
                // the one leaving at j - radius is dropped.
                sum += at(i, std::min(j + radius + 1, length - 1)) - at(i, std::max(j - radius, 0));
            }
            // Written back after the whole line is done, because the running sum still needs the
            // unblurred values.
            for (int j = 0; j < length; ++j) {
                at(i, j) = line[static_cast<std::size_t>(j)];
            }
        }
    };
    auto horizontal = [&](int y, int x) -> float& { return data[static_cast<std::size_t>(y * width + x)]; };
    auto vertical = [&](int x, int y) -> float& { return data[static_cast<std::size_t>(y * width + x)]; };
    pass(height, width, horizontal);
    pass(width, height, vertical);
}
}  // namespace

QImage renderShadowImage(double cornerRadius, double blurRadius)
{
    const int margin = shadowImageMargin(blurRadius);
    const int border = shadowImageBorder(cornerRadius, blurRadius);
    // The two extra pixels are the straight middle a nine-patch stretches. Corner 12 and blur 20
    // give a border of 43 and a side of 88, with a shape 26 wide starting at 31.
    const int side = 2 * border + 2;
    const QRectF shape(margin, margin, side - 2 * margin, side - 2 * margin);
    QPainterPath path;
    path.addRoundedRect(shape, cornerRadius, cornerRadius);

    QImage mask(side, side, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The painter lives in its own block so that it has finished before the mask is read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::black);
    }
    std::vector<float> alpha(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            alpha[static_cast<std::size_t>(y * side + x)] = row[x] / 255.0f;
        }
    }
    // The blur radius is about two standard deviations.
    const double sigma = blurRadius / 2.0;
    // For a blur of 20, sigma is 10 and sqrt(401) / 2 rounds to 10, a window of 21 pixels.
    const int box = static_cast<int>(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) / 2.0));
    for (int i = 0; i < 3; ++i) {
        boxBlur(alpha, side, side, box);
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* inside = mask.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            // Only outside the shape: a translucent card shows its backdrop,
            // not its own shadow.
            const float a = alpha[static_cast<std::size_t>(y * side + x)] * (1.0f - inside[x] / 255.0f);
            // Black has zero colour channels at every alpha, so the pixel is already
            // premultiplied.
            row[x] = qRgba(0, 0, 0, static_cast<int>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)));
        }
    }
    return image;
}

ShadowImageProvider::ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ShadowImageProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    const double corner = parts.value(0).toDouble();
    const double blur = parts.value(1).toDouble();
    // Missing or unreadable parts count as 0. The upper limits bound the image: corner 200 and
    // blur 100 give a side of 704 pixels.
    QImage image = renderShadowImage(std::clamp(corner, 0.0, 200.0), std::clamp(blur, 0.0, 100.0));
    if (size) {
        *size = image.size();
    }
    return image;
}

}  // namespace quorvane::design
