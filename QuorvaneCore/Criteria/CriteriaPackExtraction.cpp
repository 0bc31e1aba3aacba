/*
 * Unpacks a criteria pack into a folder it creates itself, and deletes that folder again when the
 * extractor reports an error.
 */
#include "QuorvaneCore/Criteria/CriteriaPackExtraction.hpp"

#include "QuorvaneCore/Formats/ZipExtractor.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"

#include <sys/stat.h>

namespace quorvane {

bool extractCriteriaPack(const std::filesystem::path& archive, const std::filesystem::path& destination,
                         const CriteriaPackLimits& limits, std::stop_token stop)
{
    // mkdir also fails when the path already exists, so a folder made by someone else never
    // reaches the remove_all below.
    if (::mkdir(destination.c_str(), 0700) != 0) {
        return false;
    }
    ZipLimits zipLimits;
    zipLimits.maxTotalBytes = limits.maxUnpackedBytes;
    zipLimits.maxEntries = limits.maxEntries;
    zipLimits.workers = 1;  // a pack is a handful of small text files
    const auto result = ZipExtractor::extract(archive, destination, zipLimits, stop);
    if (!result) {
        log::warning("criteria", std::string("Criteria pack refused: ") + toString(result.error->kind));
        std::error_code ec;
        std::filesystem::remove_all(destination, ec);
        return false;
    }
    return true;
}

}  // namespace quorvane
