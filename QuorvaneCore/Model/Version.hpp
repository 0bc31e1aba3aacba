#pragma once
// The version of Quorvane as shown to users and written into reports.

#include <string_view>

namespace quorvane::version {

// The program's version text, the one submission packs name as the tool version.
inline constexpr std::string_view current = "2.0.2";

// The same text as the build system knows it (kept equal to current).
std::string_view text();

}  // namespace quorvane::version
