#pragma once
// Joining a list of texts with a separator, the one helper every output uses.

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::text {

// The parts in order with separator between each two; "" for no parts. Empty
// parts are kept ("a, , b").
std::string joined(const std::vector<std::string>& parts, std::string_view separator = ", ");

}  // namespace quorvane::text
