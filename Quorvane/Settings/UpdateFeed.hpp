#pragma once
// The application's own update check, "SignedFeed": one https request for a
// small signed document that names the newest version and the page to
// download it from. The check never downloads, installs or runs a program;
// it only tells the user and opens the download page on request.
//
// The feed document is a JSON object of two texts:
//   { "feed": "<JSON text of the item>", "signature": "<Base64>" }
// where signature is the Ed25519 signature, by the feed's key, of the UTF-8
// bytes of "feed" exactly as they stand. The item is a JSON object:
//   { "version": "2.1.0", "downloadPage": "https://…", "notes": "…" }
// version is dotted decimal numbers; downloadPage must be https; notes is
// optional.
//
// Refused: a missing feed URL or key (the check says which), a key that is
// not an Ed25519 public key, anything but https (plain http to the loopback
// host only in the tests, HTTPClient::allowLoopbackHTTP), a response other than 2xx, a document that
// does not have the form above, a bad signature, and an announced version
// that is not newer than the running one (an older one is never offered).

#include <compare>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane/Settings/AppInfoDictionary.hpp"

namespace quorvane {
class HTTPClient;
}

namespace quorvane::app {

// The update check's name, on the diagnostics' last line and in the search.
inline constexpr std::string_view updateFrameworkName = "SignedFeed";

// "1", "2.10.3": dotted decimal numbers, at most 8 parts of at most 9
// digits each, surrounding blanks ignored. Nothing for anything else.
std::optional<std::vector<std::uint32_t>> parseDottedVersion(std::string_view text);
// Part by part as numbers, a missing part counting as 0 ("2.1" equals
// "2.1.0"). Nothing when either is not a dotted version.
std::optional<std::strong_ordering> compareVersions(std::string_view a, std::string_view b);

struct UpdateFeedItem {
    std::string version;
    std::string downloadPage;
    std::optional<std::string> notes;

    bool operator==(const UpdateFeedItem&) const = default;
};

// The signed envelope's item, when its signature holds. Nothing when the
// document is malformed, the signature is wrong or the item is malformed.
enum class FeedDocumentProblem { malformed, signatureInvalid, itemInvalid };
struct FeedDocumentRead {
    std::optional<UpdateFeedItem> item;
    std::optional<FeedDocumentProblem> problem;
};
FeedDocumentRead readSignedFeed(std::string_view document, std::string_view publicKeyBase64);

enum class UpdateCheckStatus {
    noFeedURL,            // no feed address is set
    noPublicKey,          // no signing key is set
    invalidPublicKey,     // the key setting is not an Ed25519 public key
    invalidFeedURL,       // the address is not https (or is broken)
    unreachable,          // no complete response
    badResponse,          // a status other than 2xx
    invalidFeed,          // not a feed document, or its item is malformed
    signatureInvalid,     // the signature does not hold
    upToDate,             // the feed names the running version
    olderVersionRefused,  // the feed names an older version: never offered
    updateAvailable,      // a newer version: item holds it
};

struct UpdateCheckOutcome {
    UpdateCheckStatus status = UpdateCheckStatus::noFeedURL;
    // The network's description for unreachable, the status code for
    // badResponse.
    std::string detail;
    std::optional<UpdateFeedItem> item;

    bool isFailure() const;
};

struct UpdateCheckSettings {
    std::string feedURL;
    std::string publicKey;
    std::string runningVersion;

    // From the application's facts (feed URL and key entries, version).
    static UpdateCheckSettings from(const AppInfoDictionary& info);
};

class SignedFeedChecker {
public:
    // client: nullptr for the standard one; it must outlive the checker.
    explicit SignedFeedChecker(const HTTPClient* client = nullptr);
    // Synchronous; call it from a worker. A stop request ends the transfer.
    UpdateCheckOutcome check(const UpdateCheckSettings& settings, std::stop_token stop = {}) const;

private:
    const HTTPClient* client_;
};

// The line the user reads about an outcome, in the current language.
std::string describeUpdateOutcome(const UpdateCheckOutcome& outcome, std::string_view runningVersion);

// The feed URL as shown (shownAddress: no credentials, query or fragment;
// an address that does not parse is not shown), or the em dash when none is
// set.
std::string updateFeedURL(const AppInfoDictionary& info);

// The twelve lines of the update diagnostics, joined by line feeds. The
// public key is reported as present or missing, never shown.
std::string updateDiagnostics(const AppInfoDictionary& info);

}  // namespace quorvane::app
