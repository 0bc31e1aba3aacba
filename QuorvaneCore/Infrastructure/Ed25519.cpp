/*
 * Decodes Ed25519 public keys and checks detached signatures through OpenSSL. Both functions take
 * Base64 and treat input that does not decode or has the wrong length as a plain refusal, without
 * an exception of their own.
 */
#include "QuorvaneCore/Infrastructure/Ed25519.hpp"

#include "QuorvaneCore/Infrastructure/Base64.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace quorvane::ed25519 {

namespace {
// SEQUENCE { SEQUENCE { OID 1.3.101.112 }, BIT STRING (33 bytes) }
constexpr std::array<std::uint8_t, 12> spkiPrefix{0x30, 0x2a, 0x30, 0x05, 0x06, 0x03,
                                                  0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};
}  // namespace

std::optional<PublicKey> publicKeyFromBase64(std::string_view text)
{
    const auto bytes = base64Decode(text);
    if (!bytes) {
        return std::nullopt;
    }
    PublicKey key{};
    if (bytes->size() == key.size()) {
        std::copy(bytes->begin(), bytes->end(), key.begin());
        return key;
    }
    // The 12-byte prefix is fixed for this key type, so a 44-byte input is compared with it
    // instead of being parsed as DER; the key is the last 32 bytes.
    if (bytes->size() == spkiPrefix.size() + key.size() &&
        std::equal(spkiPrefix.begin(), spkiPrefix.end(), bytes->begin())) {
        std::copy(bytes->begin() + static_cast<std::ptrdiff_t>(spkiPrefix.size()), bytes->end(), key.begin());
        return key;
    }
    return std::nullopt;
}

bool verify(const PublicKey& key, std::string_view message, std::string_view signatureBase64)
{
    const auto signature = base64Decode(signatureBase64);
    if (!signature || signature->size() != 64) {
        return false;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), EVP_PKEY_free);
    if (!publicKey) {
        return false;
    }
    // The smart pointers free the OpenSSL objects on each return path.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 hashes internally, and OpenSSL rejects a
    // separate digest here.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) {
        return false;
    }
    // Only 1 means a valid signature; 0 and negative results both become false.
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace quorvane::ed25519
