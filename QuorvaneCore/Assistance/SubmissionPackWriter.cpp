/*
 * Checks generated files and then writes them into one folder. The write runs in two passes: the
 * first looks at each payload's name and, for privacy manifests, its content, and the second
 * touches the disk only once the first has passed the whole list. The checks hold no state, so
 * they can also be called on their own. Problems come back as values: an empty optional means
 * success, and a Failure carries the name and a message.
 */
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <system_error>

namespace quorvane::SubmissionPackWriter {

namespace L = LocalizedString;

bool isValidUTF8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t scalar = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms, and F5 to FF would lie beyond U+10FFFF. Both
        // groups, and a stray continuation byte, end in the refusal below.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            scalar = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            scalar = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            scalar = c & 0x07;
        } else {
            return false;
        }
        // Checked before the inner loop, which reads length - 1 bytes past i without a test of its
        // own.
        if (bytes.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            scalar = (scalar << 6) | (next & 0x3F);
        }
        // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below
        // 0x800, and ED A0 80 decodes to 0xD800, a surrogate.
        if ((length == 3 && scalar < 0x800) || (length == 4 && (scalar < 0x10000 || scalar > 0x10FFFF)) ||
            (scalar >= 0xD800 && scalar <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool isSafeFileName(std::string_view name)
{
    // The explicit length 3 keeps the NUL in the set; taken as a C string, the literal would end
    // after the backslash.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) ==
                                                               std::string_view::npos;
}

std::optional<std::string> validatePrivacyManifest(std::string_view content, const LocalizationBundle& in)
{
    if (!isValidUTF8(content)) {
        return L::text(in, "Generated PrivacyInfo.xcprivacy is not valid UTF-8.");
    }
    const auto plist = PropertyList::parse(content);
    if (!plist || !plist->isDictionary()) {
        return L::text(in, "Generated PrivacyInfo.xcprivacy is not a valid property-list dictionary.");
    }
    return std::nullopt;
}

std::optional<Failure> write(const std::filesystem::path& folder, const std::vector<AppStoreFixPayload>& pack,
                             const LocalizationBundle& in)
{
    for (const auto& payload : pack) {
        if (!isSafeFileName(payload.suggestedFilename)) {
            return Failure{payload.suggestedFilename,
                           L::format(in, "Submission pack file name is not allowed: %@", {payload.suggestedFilename})};
        }
        if (payload.suggestedFilename.ends_with(".xcprivacy")) {
            if (auto problem = validatePrivacyManifest(payload.content, in)) {
                return Failure{payload.suggestedFilename, std::move(*problem)};
            }
        }
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // Only the folder failed here, so the name stays empty.
        return Failure{{}, error.message()};
    }
    for (const auto& payload : pack) {
        if (const auto written = fs::writeAtomically(folder / payload.suggestedFilename, payload.content)) {
            return Failure{payload.suggestedFilename, written.message()};
        }
    }
    return std::nullopt;
}

}  // namespace quorvane::SubmissionPackWriter
