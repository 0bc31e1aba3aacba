#pragma once
// The user's AI provider keys, one secret per provider. The desktop app uses
// the Secret Service (SecretServiceKeyStore); the tests and the command line
// keep keys in memory. A key is never written to a plain file or a log.

#include "QuorvaneCore/Assistance/AIProvider.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace quorvane {

// Why a key could not be saved or deleted.
struct AIKeyStoreError {
    enum class Kind {
        emptyKey,           // nothing left once surrounding whitespace is trimmed
        invalidCharacters,  // control characters or bytes that are not UTF-8
        unavailable,        // no keyring service answers
        failed,             // the keyring refused the request
        noAnswer,           // the keyring did not answer before the request was given up
                            // (a locked keyring whose unlock prompt nobody answers)
    };
    Kind kind = Kind::failed;
    // The keyring's own explanation, when it gave one. Never holds the key.
    std::string detail;

    // The line the settings show under the key field, in the language given.
    std::string description(const LocalizationBundle& in = LocalizedString::localizationBundle()) const;

    bool operator==(const AIKeyStoreError&) const = default;
};

// A key as the user pasted it, made fit to store and to send: whitespace
// (spaces, tabs, line breaks, no-break and zero-width spaces, byte-order
// marks) is trimmed from both ends; control characters anywhere else and
// malformed UTF-8 refuse the key.
struct CheckedAPIKey {
    std::string key;  // the trimmed key; empty when refused
    std::optional<AIKeyStoreError::Kind> problem;
};
CheckedAPIKey checkAPIKey(std::string_view raw);

// The display form of a stored key: the provider's mask prefix, "…" and the
// key's last four user-perceived characters; nothing for keys of seven
// characters or fewer.
std::optional<std::string> maskAPIKey(std::string_view key, AIProvider provider);

// What reading a provider's key found: the key, nothing when none is
// stored, or why the keyring could not be read.
struct AIKeyRead {
    std::optional<std::string> key;
    std::optional<AIKeyStoreError> error;

    bool operator==(const AIKeyRead&) const = default;
};

// A keyring may wait for a person (its unlock prompt) or not answer at all,
// so every request may take long: the desktop app makes them off its GUI
// thread. The stop token asks a request still waiting to give up; it then
// ends with noAnswer (or as it ended, when it ended first).
class AIKeyStore {
public:
    virtual ~AIKeyStore() = default;

    // Stores the checked key, replacing any earlier one for the provider.
    // Returns the reason when nothing was stored.
    [[nodiscard]] std::optional<AIKeyStoreError> saveKey(std::string_view key, AIProvider provider,
                                                         std::stop_token stop = {});
    // The stored key, or nothing when none is stored or the keyring cannot
    // be read.
    std::optional<std::string> loadKey(AIProvider provider, std::stop_token stop = {}) const;
    // The same, saying why when the keyring could not be read.
    AIKeyRead readKey(AIProvider provider, std::stop_token stop = {}) const;
    // Removes the provider's key; removing a key that is not there succeeds.
    [[nodiscard]] std::optional<AIKeyStoreError> deleteKey(AIProvider provider, std::stop_token stop = {});
    // A key is stored and it is not empty.
    bool hasKey(AIProvider provider) const;
    std::optional<std::string> maskedKey(AIProvider provider) const;

protected:
    virtual std::optional<AIKeyStoreError> storeSecret(AIProvider provider, const std::string& key,
                                                       std::stop_token stop) = 0;
    virtual AIKeyRead readSecret(AIProvider provider, std::stop_token stop) const = 0;
    virtual std::optional<AIKeyStoreError> removeSecret(AIProvider provider, std::stop_token stop) = 0;
};

// Keys in memory only, for the tests and for runs without a keyring.
class InMemoryAIKeyStore final : public AIKeyStore {
public:
    // Puts a value in place as another program might have stored it,
    // bypassing the checks of saveKey.
    void setRawSecret(AIProvider provider, std::string value);

protected:
    std::optional<AIKeyStoreError> storeSecret(AIProvider provider, const std::string& key,
                                               std::stop_token stop) override;
    AIKeyRead readSecret(AIProvider provider, std::stop_token stop) const override;
    std::optional<AIKeyStoreError> removeSecret(AIProvider provider, std::stop_token stop) override;

private:
    mutable std::mutex mutex_;
    std::map<AIProvider, std::string> secrets_;
};

}  // namespace quorvane
