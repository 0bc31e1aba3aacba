/*
 * Adds up the sizes first so that the text grows within one reservation; counting a separator for
 * each part reserves slightly more than is written.
 */
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"

namespace quorvane::text {

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::size_t size = 0;
    for (const auto& part : parts) {
        size += part.size() + separator.size();
    }
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

}  // namespace quorvane::text
