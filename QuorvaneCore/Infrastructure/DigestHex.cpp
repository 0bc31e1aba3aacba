/*
 * Turns digest bytes into lowercase hexadecimal, high nibble first, as one string per byte or as
 * one joined string; an empty digest gives an empty result.
 */
#include "QuorvaneCore/Infrastructure/DigestHex.hpp"

namespace quorvane {

namespace {
constexpr char hexDigits[] = "0123456789abcdef";
}

std::vector<std::string> hexStrings(std::span<const std::uint8_t> digest)
{
    std::vector<std::string> out;
    out.reserve(digest.size());
    for (const auto byte : digest) {
        // The braces build a two-character string: 0x0a gives "0a".
        out.push_back({hexDigits[byte >> 4], hexDigits[byte & 0x0F]});
    }
    return out;
}

std::string hexString(std::span<const std::uint8_t> digest)
{
    std::string out;
    out.reserve(digest.size() * 2);
    for (const auto byte : digest) {
        out.push_back(hexDigits[byte >> 4]);
        out.push_back(hexDigits[byte & 0x0F]);
    }
    return out;
}

}  // namespace quorvane
