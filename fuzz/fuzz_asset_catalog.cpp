// Compiled asset catalogs from nowhere: the reader must answer with a catalog
// or an error, and a catalog must render as the asset tool's listing.

#include "QuorvaneCore/Formats/AssetCatalogReader.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result = quorvane::AssetCatalogReader::parse({data, size});
    if (const auto* catalog = std::get_if<quorvane::AssetCatalog>(&result)) {
        std::size_t icons = 0;
        for (const auto& rendition : catalog->renditions) {
            icons += quorvane::isIconLike(rendition) ? 1 : 0;
        }
        const auto listing = quorvane::assetInfoJSON(*catalog).dump();
        if (listing.empty() || icons > catalog->renditions.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
