#pragma once
// An Ed25519 key pair made for one test, to sign feed documents.

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

#include "QuorvaneCore/Infrastructure/Base64.hpp"

namespace quorvane::testing {

class SigningKey {
public:
    SigningKey() : key_(nullptr, EVP_PKEY_free)
    {
        EVP_PKEY* made = nullptr;
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &made);
        EVP_PKEY_CTX_free(context);
        key_.reset(made);
    }

    // Base64 of the raw 32-byte public key.
    std::string publicKeyBase64() const
    {
        unsigned char raw[32];
        std::size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_.get(), raw, &length);
        return base64Encode(std::string_view(reinterpret_cast<const char*>(raw), length));
    }

    std::string signBase64(std::string_view message) const
    {
        unsigned char signature[64];
        std::size_t length = sizeof signature;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_.get());
        EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size());
        EVP_MD_CTX_free(context);
        return base64Encode(std::string_view(reinterpret_cast<const char*>(signature), length));
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

}  // namespace quorvane::testing
