/*
 * Supplies the gallery page with one sorted list of symbol names and registers the view whose
 * factory builds a new model on each call.
 */
#include "Quorvane/App/GalleryModel.hpp"

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "QuorvaneDesignSystem/Symbols/DrawnSymbols.hpp"
#include "QuorvaneDesignSystem/Symbols/SymbolTable.hpp"

namespace quorvane::app {

QStringList GalleryModel::symbolNames() const
{
    QStringList names = design::drawnSymbolNames();
    for (const auto& entry : design::symbolTable()) {
        names << QString::fromUtf8(entry.symbol.data(), static_cast<qsizetype>(entry.symbol.size()));
    }
    // Sorted only after both sources are joined; a name present in both would be listed twice.
    names.sort();
    return names;
}

void registerGalleryView(ViewRegistry& registry)
{
    registry.add({QStringLiteral("gallery"), QStringLiteral("every design token, gradient and component"),
                  QStringLiteral("Quorvane"), QStringLiteral("Gallery"),
                  [](const ViewContext& context) -> QObject* { return new GalleryModel(context.parent); }});
}

}  // namespace quorvane::app
