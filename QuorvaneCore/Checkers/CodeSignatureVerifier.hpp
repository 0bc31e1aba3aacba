#pragma once
// Verifies the embedded code signature of a bundle (an embedded framework)
// for internal consistency: for every slice of its executable, each
// CodeDirectory's page hashes over the signed code, its special slots
// (Info.plist, requirements, CodeResources, entitlements) and, when the
// bundle has one, the file hashes of _CodeSignature/CodeResources.
//
// "Valid" means the signature is whole and matches the files. Apple's
// certificate chain and the CMS signature around the CodeDirectory cannot be
// evaluated here, so a signature that is consistent but made by anyone (an
// ad-hoc one included) counts as valid.
//
// Status codes follow the platform's code-signing result codes.

#include "QuorvaneCore/Model/IssueText.hpp"

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>

namespace quorvane {

struct SDKSignatureStatus {
    enum class Kind { valid, invalid, unreadable };
    Kind kind = Kind::valid;
    std::int32_t code = 0;

    static SDKSignatureStatus valid() { return {Kind::valid, 0}; }
    static SDKSignatureStatus invalid(std::int32_t code) { return {Kind::invalid, code}; }
    static SDKSignatureStatus unreadable(std::int32_t code) { return {Kind::unreadable, code}; }

    // "valid", "invalid, OSStatus <code>" or "unreadable, OSStatus <code>".
    std::string description() const;
    // The same as a text of the text table.
    IssueText text() const;
    bool operator==(const SDKSignatureStatus&) const = default;
};

namespace codesign::status {
inline constexpr std::int32_t internalComponent = -2070;     // also used for a cancelled check
inline constexpr std::int32_t unsupportedDigestAlgorithm = -67000;
inline constexpr std::int32_t resourceDirectoryFailed = -67023;
inline constexpr std::int32_t noMainExecutable = -67029;
inline constexpr std::int32_t infoPlistFailed = -67030;
inline constexpr std::int32_t badObjectFormat = -67049;
inline constexpr std::int32_t badResource = -67054;
inline constexpr std::int32_t resourcesNotFound = -67056;
inline constexpr std::int32_t signatureFailed = -67061;
inline constexpr std::int32_t unsigned_ = -67062;
inline constexpr std::int32_t staticCodeNotFound = -67068;
}  // namespace codesign::status

class BundleModel;

class CodeSignatureVerifier {
public:
    // Verifies the bundle folder `bundle`, which must lie inside `root` (the
    // app folder); nothing is read through a link that leaves root. Its
    // files are read through model when one is given (the scan's).
    static SDKSignatureStatus verifyBundle(const std::filesystem::path& root, const std::filesystem::path& bundle,
                                           std::stop_token stop = {}, const BundleModel* model = nullptr);
};

}  // namespace quorvane
