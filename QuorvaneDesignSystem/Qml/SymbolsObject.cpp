/*
 * Builds the image URL that SymbolImageProvider takes apart again, and asks the shared renderer
 * about icons.
 */
#include "QuorvaneDesignSystem/Qml/SymbolsObject.hpp"

#include "QuorvaneDesignSystem/Symbols/SymbolRenderer.hpp"

namespace quorvane::design {

QUrl SymbolsObject::source(const QString& symbol, const QColor& color) const
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QStringLiteral("quorvanesymbol"));
    // An empty name would leave the path without an id.
    url.setPath(QLatin1Char('/') + (symbol.isEmpty() ? QStringLiteral("none") : symbol));
    // The colour name starts with #, which unescaped would begin the URL fragment.
    url.setQuery(QStringLiteral("color=") + QString::fromLatin1(QUrl::toPercentEncoding(color.name(QColor::HexArgb))));
    return url;
}

bool SymbolsObject::hasIcon(const QString& symbol) const { return SymbolRenderer::shared().hasIcon(symbol); }

}  // namespace quorvane::design
