#pragma once
// Finds the icon of an unpacked .app bundle among its loose image files and
// returns it as base64 PNG text. The compiled asset catalog is not examined.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace quorvane {

class BundleModel;

class AppIconExtractor {
public:
    // Candidate image files larger than this are passed over.
    static constexpr std::size_t kMaxImageFileBytes = 20u * 1024u * 1024u;

    // The first candidate that decodes as an image, re-encoded as PNG and
    // written as base64 (standard alphabet, padded, one line). Candidates, in
    // order: AppIcon.png, Icon.png, icon.png; top-folder PNG files whose name
    // mentions "icon" (any case), by name; the names of CFBundleIconFiles;
    // the names of CFBundleIcons/CFBundlePrimaryIcon/CFBundleIconFiles, each
    // as given, with "@2x" and with "@3x". Nothing when none decodes, when
    // the decoded image cannot be written as PNG, or when the search reaches
    // Info.plist and it is not a readable dictionary. A stop request ends the
    // search before the next candidate, with nothing. Never throws.
    // Info.plist is read through model when one is given (the scan's).
    static std::optional<std::string> extractIcon(const std::filesystem::path& appPath, std::stop_token stop = {},
                                                  const BundleModel* model = nullptr);

    // A decoded image file re-encoded as base64 PNG; nothing when the bytes
    // are not an image this build can decode or the PNG cannot be written.
    static std::optional<std::string> pngBase64(std::string_view imageFileBytes);
};

}  // namespace quorvane
