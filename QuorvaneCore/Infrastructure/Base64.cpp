/*
 * Converts between bytes and base64 text with OpenSSL's block functions; decoding checks length,
 * padding and letters itself before OpenSSL sees the text.
 */
#include "QuorvaneCore/Infrastructure/Base64.hpp"

#include <openssl/evp.h>

namespace quorvane {

std::string base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string out;
    // Four letters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends: 4 bytes need 4 * 2 + 1 = 9. The resize below drops the NUL.
    out.resize(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

namespace {

bool isBase64Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Stops short of the trailing padding, so a '=' further forward is refused, as in "A=BC" or
    // "====".
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!isBase64Letter(text[i])) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::vector<std::uint8_t>{};
    }
    // EVP_DecodeBlock takes an int length; history files are capped far below.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) < padding) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" yields n = 3, and taking off 2 leaves
    // the single byte 'A'.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

}  // namespace quorvane
