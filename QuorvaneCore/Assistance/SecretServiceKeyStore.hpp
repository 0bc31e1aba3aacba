#pragma once
// AI keys in the Secret Service (GNOME Keyring, KWallet and the like) over
// libsecret: one item per provider in the default collection, attributes
// service "com.quorvane.app" and the provider's account. There is no
// plain-file fallback: without a keyring, saving fails and loading finds
// nothing.

#include "QuorvaneCore/Assistance/AIKeyStore.hpp"

#include <chrono>
#include <cstddef>
#include <string>

namespace quorvane {

inline constexpr std::string_view aiKeyringService = "com.quorvane.app";

class SecretServiceKeyStore final : public AIKeyStore {
public:
    struct Availability {
        bool available = false;
        std::string reason;  // why not, for logs and skipped tests
    };

    // The service name is fixed for the app; the tests use one of their own.
    explicit SecretServiceKeyStore(std::string service = std::string(aiKeyringService));

    // Asks the session bus whether a Secret Service answers and its default
    // collection can be used without a prompt. Bounded by the time-out, and
    // immediate when no session bus is configured.
    static Availability probe(std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // How many items the keyring holds for the provider's account (for
    // diagnostics; a healthy store holds zero or one).
    std::size_t itemCount(AIProvider provider) const;

protected:
    // A stop requested while the keyring works (or waits on its unlock
    // prompt) cancels the request: the keyring is told to dismiss the prompt
    // and the request ends with noAnswer.
    std::optional<AIKeyStoreError> storeSecret(AIProvider provider, const std::string& key,
                                               std::stop_token stop) override;
    AIKeyRead readSecret(AIProvider provider, std::stop_token stop) const override;
    std::optional<AIKeyStoreError> removeSecret(AIProvider provider, std::stop_token stop) override;

private:
    std::string service_;
};

}  // namespace quorvane
