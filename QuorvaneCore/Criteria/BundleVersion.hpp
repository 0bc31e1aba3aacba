#pragma once
// Version texts from bundle Info.plist files.

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Versions that bundles carry by default and that say nothing.
bool isPlaceholderVersion(std::string_view trimmedVersion);

}  // namespace quorvane
