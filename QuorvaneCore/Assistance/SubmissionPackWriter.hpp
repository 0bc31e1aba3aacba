#pragma once
// Puts a submission pack (or any list of generated files) into a folder.
//
// File names come from generated payloads and may carry parts of the
// scanned build (issue ids in prompt file names), so each must be a plain
// name: not empty, not "." or "..", without "/", "\" or NUL. Every name and
// every prepared privacy manifest is checked before the first file is
// written, so a refused pack leaves nothing behind. Each file is written to
// a temporary file beside its place and renamed over it: a failed write
// never leaves half a file. A write that fails part-way keeps the files
// already written and writes no further one.

#include "QuorvaneCore/Assistance/AppStoreFixPayload.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::SubmissionPackWriter {

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUTF8(std::string_view bytes);

// A bare file name that stays inside the folder it is written to.
bool isSafeFileName(std::string_view name);

// Nothing when content is a property list (any format) whose root is a
// dictionary; else the user-facing reason ("Generated PrivacyInfo.xcprivacy
// is not valid UTF-8." / "… is not a valid property-list dictionary."), in
// the language given.
std::optional<std::string> validatePrivacyManifest(
    std::string_view content, const LocalizationBundle& in = LocalizedString::localizationBundle());

struct Failure {
    std::string fileName;  // the payload's name; empty for the folder itself
    std::string message;   // user-facing, in the language handed to write()

    bool operator==(const Failure&) const = default;
};

// Creates folder (and missing parents) and writes every payload as a file
// named by its suggested file name, in list order. Payloads whose name ends
// in ".xcprivacy" (case-sensitive) must pass validatePrivacyManifest.
// Nothing on success. A failure's message is in the language given.
std::optional<Failure> write(const std::filesystem::path& folder, const std::vector<AppStoreFixPayload>& pack,
                             const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane::SubmissionPackWriter
