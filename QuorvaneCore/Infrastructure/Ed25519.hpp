#pragma once
// Ed25519 signature checks (OpenSSL underneath) for signed feeds.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane::ed25519 {

using PublicKey = std::array<std::uint8_t, 32>;

// A public key written in Base64 (strict, no whitespace): either the raw 32
// bytes or the 44-byte DER SubjectPublicKeyInfo of an Ed25519 key. Nothing
// for anything else.
std::optional<PublicKey> publicKeyFromBase64(std::string_view text);

// Whether signatureBase64 (Base64 of 64 bytes) is a valid signature of
// message by key.
bool verify(const PublicKey& key, std::string_view message, std::string_view signatureBase64);

}  // namespace quorvane::ed25519
