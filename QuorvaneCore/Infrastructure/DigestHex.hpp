#pragma once
// Hexadecimal text of a digest, one two-digit lowercase text per byte.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

// {0x0a, 0xff} gives {"0a", "ff"}. Join with no separator for the usual
// 64-character text of a SHA-256 digest.
std::vector<std::string> hexStrings(std::span<const std::uint8_t> digest);

// hexStrings joined with no separator.
std::string hexString(std::span<const std::uint8_t> digest);

}  // namespace quorvane
