/*
 * Answers lookups by walking the embedded file table from front to back, so a call's cost grows
 * with the table.
 */
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

#include <algorithm>

namespace quorvane {

std::optional<std::string_view> ResourceBundle::file(std::string_view relativePath)
{
    for (std::size_t i = 0; i < resources_detail::fileCount; ++i) {
        if (resources_detail::files[i].path == relativePath) {
            return resources_detail::files[i].data;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ResourceBundle::list(std::string_view prefix)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < resources_detail::fileCount; ++i) {
        const auto path = resources_detail::files[i].path;
        // substr stops at the path's end, so a path shorter than prefix just compares unequal; an
        // empty prefix matches each path.
        if (path.substr(0, prefix.size()) == prefix) {
            out.emplace_back(path);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace quorvane
