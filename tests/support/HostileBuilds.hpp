#pragma once
// The crafted builds of scripts/hostile-builds, written into a folder for a
// test: every text a reader takes from the build made long, markup, or
// line breaks and directional formatting.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace quorvane::testing {

struct HostileBuilds {
    std::filesystem::path longTexts;     // texts of textBytes bytes each
    std::filesystem::path markup;        // HTML with an image at fetchURL
    std::filesystem::path controlTexts;  // line breaks, escapes, overrides, isolates
};

// Runs the script (python3) into folder; nothing when it fails.
std::optional<HostileBuilds> writeHostileBuilds(const std::filesystem::path& folder,
                                                std::size_t textBytes = std::size_t{1} << 20,
                                                const std::string& fetchURL = "http://127.0.0.1:9/fetched.png");

}  // namespace quorvane::testing
