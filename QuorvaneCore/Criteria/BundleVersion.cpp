#include "QuorvaneCore/Criteria/BundleVersion.hpp"

#include <array>

namespace quorvane {

bool isPlaceholderVersion(std::string_view trimmedVersion)
{
    static constexpr std::array<std::string_view, 7> placeholders = {"1.0", "1", "1.0.0", "0", "0.0", "0.0.0",
                                                                     "1.0.0.0"};
    for (auto placeholder : placeholders) {
        if (trimmedVersion == placeholder) {
            return true;
        }
    }
    return false;
}

}  // namespace quorvane
