#pragma once
// The version of Quorvane as shown to users and written into reports.

#include <string_view>

namespace quorvane::version {

std::string_view text();

}  // namespace quorvane::version
