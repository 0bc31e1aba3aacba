#pragma once
// Unpacking a downloaded criteria pack, through the project's one ZIP
// extractor with the pack's own limits.

#include <cstdint>
#include <filesystem>
#include <stop_token>

namespace quorvane {

struct CriteriaPackLimits {
    std::uint64_t maxUnpackedBytes = 64ull * 1024 * 1024;
    std::uint64_t maxEntries = 2000;
};

// Creates destination (it must not exist yet) and unpacks archive into it.
// False on any failure, after removing what was created.
bool extractCriteriaPack(const std::filesystem::path& archive, const std::filesystem::path& destination,
                         const CriteriaPackLimits& limits, std::stop_token stop);

}  // namespace quorvane
