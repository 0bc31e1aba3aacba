#pragma once
// Byte counts as the issue texts write them: decimal multiples (1 KB =
// 1,000 bytes), units limited to bytes, KB and MB (never GB), English digits
// with "," between thousands. "512 bytes", "1 byte", "38 KB", "209.7 MB",
// "4,295 MB": kilobytes whole, megabytes with one decimal unless it is 0.

#include <cstdint>
#include <string>

namespace quorvane::text {

std::string byteCountText(std::int64_t bytes);

}  // namespace quorvane::text
