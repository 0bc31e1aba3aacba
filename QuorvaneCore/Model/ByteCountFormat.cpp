#include "QuorvaneCore/Model/ByteCountFormat.hpp"

namespace quorvane::text {
namespace {

std::string grouped(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    std::string out;
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i % 3) == lead) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string byteCountText(std::int64_t bytes)
{
    const bool negative = bytes < 0;
    // Magnitude without overflow for the most negative value.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(bytes + 1)) + 1u : static_cast<std::uint64_t>(bytes);
    std::string out = negative ? "-" : "";
    if (magnitude < 1000u) {
        out += std::to_string(magnitude);
        out += magnitude == 1u ? " byte" : " bytes";
        return out;
    }
    const std::uint64_t kilobytes = (magnitude + 500u) / 1000u;  // halves up
    if (kilobytes < 1000u) {
        out += grouped(kilobytes) + " KB";
        return out;
    }
    const std::uint64_t tenthsOfMB = magnitude / 100000u + ((magnitude % 100000u) >= 50000u ? 1u : 0u);
    out += grouped(tenthsOfMB / 10u);
    if (tenthsOfMB % 10u != 0u) {
        out += '.';
        out += static_cast<char>('0' + tenthsOfMB % 10u);
    }
    out += " MB";
    return out;
}

}  // namespace quorvane::text
