#pragma once
// The criteria feed: a JSON manifest announces the newest criteria pack; a
// newer pack is downloaded, verified (SHA-256 when announced, Ed25519
// signature always) and its YAML files are installed into the user's
// criteria folder, where the criteria policy looks first.
//
// Safety: the feed is fetched over https only; a pack without a valid
// signature is refused; checksum names may not leave the pack; the pack is
// unpacked and checked in a staging folder before anything is moved into
// place, so a failed install leaves the installed criteria as they were;
// download and unpacked sizes are capped.
//
// Operations run synchronously on the calling thread (call them from a
// worker) and can be cancelled through their stop token.

#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace quorvane {

class Preferences;

// The parsed manifest.
struct CriteriaUpdateInfo {
    std::string version;
    std::string downloadURL;
    std::optional<std::string> changelog;
    std::optional<std::string> sha256;
    std::optional<std::string> manifestVersion;
    // Path inside the pack to the expected SHA-256 (hex, "sha256:" removed).
    std::optional<std::map<std::string, std::string>> fileChecksums;
    // Base64 of the Ed25519 signature of the whole archive.
    std::optional<std::string> signature;
};

// The feed's own errors. Their descriptions are fixed texts in the interface
// language (the message of downloadFailed translated when the table holds it).
class CriteriaUpdaterError {
public:
    enum class Code { downloadFailed, invalidManifest, extractionFailed, checksumMismatch, signatureInvalid };

    static CriteriaUpdaterError downloadFailed(std::string message) { return {Code::downloadFailed, std::move(message)}; }
    static CriteriaUpdaterError invalidManifest() { return {Code::invalidManifest, {}}; }
    static CriteriaUpdaterError extractionFailed() { return {Code::extractionFailed, {}}; }
    static CriteriaUpdaterError checksumMismatch() { return {Code::checksumMismatch, {}}; }
    static CriteriaUpdaterError signatureInvalid() { return {Code::signatureInvalid, {}}; }

    Code code() const { return code_; }
    // The message of downloadFailed; empty for the other cases.
    const std::string& message() const { return message_; }
    std::string description() const;

private:
    CriteriaUpdaterError(Code code, std::string message) : code_(code), message_(std::move(message)) {}
    Code code_;
    std::string message_;
};

// Why a feed operation failed: one of the feed's errors, a network error, or
// a file-system error, each passed on as it happened.
class CriteriaUpdateFailure {
public:
    CriteriaUpdateFailure(CriteriaUpdaterError error) : cause_(std::move(error)) {}
    CriteriaUpdateFailure(HTTPError error) : cause_(std::move(error)) {}
    CriteriaUpdateFailure(std::error_code error) : cause_(error) {}

    const CriteriaUpdaterError* feedError() const { return std::get_if<CriteriaUpdaterError>(&cause_); }
    const HTTPError* networkError() const { return std::get_if<HTTPError>(&cause_); }
    const std::error_code* fileSystemError() const { return std::get_if<std::error_code>(&cause_); }
    bool is(CriteriaUpdaterError::Code code) const { return feedError() != nullptr && feedError()->code() == code; }

    std::string description() const;

private:
    std::variant<CriteriaUpdaterError, HTTPError, std::error_code> cause_;
};

using CriteriaCheckResult = std::variant<CriteriaUpdateInfo, CriteriaUpdateFailure>;

class CriteriaUpdater {
public:
    // Base64 of the DER SubjectPublicKeyInfo (44 bytes) of the feed's Ed25519
    // key; the last 32 bytes are the raw key.
    static constexpr std::string_view builtInPublicKey = "MCowBQYDK2VwAyEAE/Z8io9pMlt/KUNbuUHsil0yIxjfr+RHe1g8vp1zY8w=";
    // Preference that replaces the built-in key (same form).
    static constexpr std::string_view publicKeyPreferenceKey = "quorvane.criteria.publicKey";
    // Redirects followed for the manifest and the pack (https hops only).
    static constexpr int maxFeedRedirects = 5;

    struct Settings {
        std::string publicKey = std::string(builtInPublicKey);
        std::uint64_t maxManifestBytes = 1024 * 1024;
        std::uint64_t maxArchiveBytes = 32ull * 1024 * 1024;
        std::uint64_t maxUnpackedBytes = 64ull * 1024 * 1024;
        std::uint64_t maxEntries = 2000;
        std::chrono::milliseconds timeout{120'000};

        // The defaults, with the public key taken from the preferences when set.
        static Settings fromPreferences(const Preferences& preferences);
    };

    // client: the HTTP client to use; nullptr for the standard one. It must
    // outlive the updater.
    CriteriaUpdater();
    explicit CriteriaUpdater(Settings settings, const HTTPClient* client = nullptr);

    // The folder a pack is installed into (PolicyLoader::installedCriteriaDirectory).
    static std::filesystem::path criteriaDirectory();
    // The trimmed contents of version.txt in the criteria folder, when it
    // is a version (isVersionText).
    static std::optional<std::string> installedVersion();
    // Whether text has the form of a criteria pack's version: 1 to 64
    // ASCII letters, digits, ".", "-", "+" and "_", starting with a letter
    // or digit ("2.4.1", "2025.1", "3.0-beta"). Anything else (a paragraph,
    // a line break, half a megabyte) is not shown as a version.
    static bool isVersionText(std::string_view text);
    // Whether the criteria folder holds one of the three criteria files.
    static bool hasInstalledPack();
    // Dotted-number comparison; any version is newer than none.
    static bool isNewerVersion(std::string_view announced, const std::optional<std::string>& installed);
    // The manifest document; nothing when it is not a valid manifest (its
    // version must be isVersionText).
    static std::optional<CriteriaUpdateInfo> parseManifest(std::string_view json);

    CriteriaCheckResult checkForUpdate(const std::string& manifestURL, std::stop_token stop = {}) const;
    // Nothing on success.
    std::optional<CriteriaUpdateFailure> downloadAndInstall(const CriteriaUpdateInfo& info,
                                                            std::stop_token stop = {}) const;
    // Ed25519 over the archive bytes exactly as downloaded. Nothing when valid.
    std::optional<CriteriaUpdaterError> verifySignature(std::string_view archive, std::string_view signature) const;

    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    const HTTPClient* client_;
};

}  // namespace quorvane
