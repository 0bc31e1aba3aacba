#pragma once
// Byte counts as the issue texts write them: decimal multiples (1 KB =
// 1,000 bytes), units limited to bytes, KB and MB (never GB), English digits
// with "," between thousands. "512 bytes", "1 byte", "38 KB", "209.7 MB",
// "4,295 MB": kilobytes whole, megabytes with one decimal unless it is 0.
//
// The same in an interface language: its digits (grouping and decimal
// separator) and its unit names ("209,7 Mo", "4 295 Mo", "512 octets" in
// French; "209,7 MB" in Spanish).

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {
class LocalizationBundle;
}

namespace quorvane::text {

std::string byteCountText(std::int64_t bytes);
// In the language of the bundle.
std::string byteCountText(std::int64_t bytes, const LocalizationBundle& bundle);

// A number written the way the language ("en", "fr" or "es"; anything else
// counts as English) writes it, with at most maxFractionDigits decimals.
std::string localizedNumber(double value, int maxFractionDigits, std::string_view language);
// The same with exactly fractionDigits decimals ("12.0", "12,0").
std::string localizedDecimal(double value, int fractionDigits, std::string_view language);

// A file size in kilobytes and megabytes only (never bytes or gigabytes),
// in the language's digits and unit names: "Zero KB" in English for nothing
// (or less), "0 ko" / "0 KB" in the others; anything above nothing is at
// least 1 KB; "340 KB", "12.4 MB", "4,200 MB", "12,4 Mo".
std::string kilobyteCountText(std::int64_t bytes, std::string_view language);

}  // namespace quorvane::text
