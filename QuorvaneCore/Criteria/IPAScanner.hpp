#pragma once
// Archive intake: turns what the user hands to a scan into the path of one
// .app bundle, and finds a bundle's main executable.
//
// An .ipa or .zip is unpacked (ZipExtractor, with all its safety rules) into
// a new 0700 folder named by a UUID under the temporary directory; an
// .xcarchive is read in place. The app is looked for under
// Products/Applications, then (archives only) under Payload. The scan
// pipeline removes the extraction folder with removeTemporaryDirectory when
// it is done, on success and on failure.

#include "QuorvaneCore/Formats/ZipExtractor.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace quorvane {

// Intake's own failures. They carry no text: whoever presents one words it.
enum class IPAScannerError {
    extractionFailed,  // the archive could not be unpacked, for any reason
    appNotFound,       // no entry with the extension "app" where it is looked for
    invalidIPA,        // the archive file is larger than 4 GiB
    resultTooLarge,    // the scan's result would be larger than ComplianceScanner::maxResultBytes
    diskFull,          // no room left to unpack it: the temporary folder's disk is full (or the quota used up)
};

// What an intake step gives instead of its result: one of intake's own
// errors, or a file-system error passed on unchanged (a missing archive, a
// folder that cannot be created or listed).
struct IntakeFailure {
    std::variant<IPAScannerError, std::error_code> reason;
    // English detail for the log (what the extractor refused); not part of
    // the error's identity and never shown as its text.
    std::string detail;

    const IPAScannerError* scannerError() const { return std::get_if<IPAScannerError>(&reason); }
    const std::error_code* systemError() const { return std::get_if<std::error_code>(&reason); }
    bool is(IPAScannerError error) const { return scannerError() != nullptr && *scannerError() == error; }

    bool operator==(const IntakeFailure& other) const { return reason == other.reason; }
};

template <typename T>
class IntakeResult {
public:
    IntakeResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    IntakeResult(IntakeFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}
    IntakeResult(IPAScannerError error) : state_(std::in_place_index<1>, IntakeFailure{error, {}}) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    // Moves the value out of a result that is not needed any more.
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    const IntakeFailure& error() const { return std::get<1>(state_); }

private:
    std::variant<T, IntakeFailure> state_;
};

struct IPAScanner {
    // An archive of exactly this size is accepted; one byte more is refused.
    static constexpr std::uint64_t maxArchiveBytes = 4'294'967'296ULL;

    struct ExtractionOptions {
        std::filesystem::path temporaryParent;  // empty: the system's temporary directory
        // The start of the new folder's name, before its UUID.
        std::string folderPrefix;
        ZipLimits limits;
        // Bytes unpacked so far of the total, reported while files are unpacked.
        ZipExtractProgress progress;
    };

    // Unpacks the archive into a new folder and returns the folder's path.
    // invalidIPA for an archive over 4 GiB (before any folder is made); the
    // file-system error when the archive's attributes cannot be read or the
    // folder cannot be made; extractionFailed for everything the extractor
    // refuses, in which case the new folder is removed again. A stop request
    // ends the unpacking within moments with extractionFailed, the folder
    // removed (the caller tells a cancellation by its own stop token).
    static IntakeResult<std::filesystem::path> extractArchive(const std::filesystem::path& archive,
                                                              std::stop_token stop = {},
                                                              const ExtractionOptions& options = {});

    // The first .app (by name) in Products/Applications inside the folder,
    // else in Payload. appNotFound when neither holds one; a listing error is
    // passed on. The app must resolve inside the folder.
    static IntakeResult<std::filesystem::path> locateApp(const std::filesystem::path& extractionFolder);

    // The first .app (by name) in the archive's Products/Applications; no
    // other place is tried.
    static IntakeResult<std::filesystem::path> locateAppInXcarchive(const std::filesystem::path& xcarchive);

    // Removes the folder and everything in it; the file-system error, if any.
    static std::error_code removeTemporaryDirectory(const std::filesystem::path& folder);
};

}  // namespace quorvane
