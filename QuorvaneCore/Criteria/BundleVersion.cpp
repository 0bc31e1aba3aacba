/*
 * Reduces a raw version text to one worth reporting: " 2.1 " becomes "2.1", while blank texts and
 * listed placeholders become nothing.
 */
#include "QuorvaneCore/Criteria/BundleVersion.hpp"

#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <array>

namespace quorvane {

bool isPlaceholderVersion(std::string_view trimmedVersion)
{
    static constexpr std::array<std::string_view, 7> placeholders = {"1.0", "1", "1.0.0", "0", "0.0", "0.0.0",
                                                                     "1.0.0.0"};
    // Whole texts are compared, not numbers: "1.0.1" and "1.00" are no placeholders. The caller
    // must trim first, or "1.0 " would pass as a real version.
    for (auto placeholder : placeholders) {
        if (trimmedVersion == placeholder) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> normalizedBundleVersion(const std::optional<std::string>& version)
{
    if (!version) {
        return std::nullopt;
    }
    std::string trimmed = text::trimmedWhitespaceAndNewlines(*version);
    if (trimmed.empty() || isPlaceholderVersion(trimmed)) {
        return std::nullopt;
    }
    return trimmed;
}

}  // namespace quorvane
