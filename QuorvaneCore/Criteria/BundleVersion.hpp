#pragma once
// Version texts from bundle Info.plist files: the one rule the detectors
// (frameworks, third-party SDKs) read a bundle's version by.

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Versions that bundles carry by default and that say nothing: "1.0", "1",
// "1.0.0", "0", "0.0", "0.0.0", "1.0.0.0".
bool isPlaceholderVersion(std::string_view trimmedVersion);

// A bundle's version as the scan reports it: trimmed of white space and line
// breaks; nothing for an absent or empty text and for a placeholder version.
std::optional<std::string> normalizedBundleVersion(const std::optional<std::string>& version);

}  // namespace quorvane
