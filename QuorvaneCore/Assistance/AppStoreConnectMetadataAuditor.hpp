#pragma once
// Offline audit of an App Store Connect metadata description: one finding
// per gap that would block the submission, each with a fix and a link into
// Apple's App Store Connect help. No network access.

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditResult.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataInput.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::AppStoreConnectMetadataAuditor {

// Metadata larger than this (8 MB) is refused by auditFile and by the app,
// pasted or imported: the one limit of review-context texts.
inline constexpr std::size_t maxFileBytes = 8'000'000;

// Findings in rule order: privacy policy link, support link, age rating, DSA
// trader status, App Privacy answers, export compliance, screenshots,
// in-app purchases, reviewer access. Never fails.
AppStoreConnectMetadataAuditResult audit(const AppStoreConnectMetadataInput& input);

// Reads a regular file (links are not followed, at most maxFileBytes),
// decodes it as AppStoreConnectMetadataInput and audits it. Nothing, with a
// description in error, when the file cannot be read or decoded.
std::optional<AppStoreConnectMetadataAuditResult> auditFile(const std::filesystem::path& path,
                                                            std::string* error = nullptr);

// The rules behind the checks, exposed for tests and for the review room.

// Present, an absolute URL made only of characters URLs allow (no trimming),
// with the scheme http or https in any letter case and a non-empty host.
bool isReachableWebURL(const std::optional<std::string>& text);

// Absent stays absent; trimmed of white space and line breaks; blank gives
// ""; otherwise lower-cased, "_" turned into "-" and every U+0020 removed.
std::optional<std::string> normalizedStatus(const std::optional<std::string>& text);

// Lower-cased; letters and numbers (any script) kept, every other character
// turned into "-"; runs of "-" collapsed; "-" trimmed from both ends.
std::string slug(std::string_view text);

}  // namespace quorvane::AppStoreConnectMetadataAuditor
