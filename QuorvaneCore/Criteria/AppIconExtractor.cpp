/*
 * Searches an app folder for an icon in three rounds, from fixed names through a folder listing to
 * the names in Info.plist, and stops at the first usable image. Each round hands its paths to
 * tryCandidate, whose nested optional tells "try the next one" from "the search is over".
 * Decoding, PNG encoding and base64 all happen in convert, which pngBase64 shares for bytes
 * already in memory.
 */
#include "QuorvaneCore/Criteria/AppIconExtractor.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Infrastructure/ImageCodec.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

namespace quorvane {

namespace {

namespace stdfs = std::filesystem;

// Changes only the ASCII letters A to Z, whatever the locale: 'I' (73) becomes 'i' (105). Bytes of
// multi-byte UTF-8 characters pass through unchanged.
std::string asciiLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// Names from Info.plist are taken as file names in the top folder only.
bool isPlainFileName(const std::string& name)
{
    // A slash would lead to another folder, and an embedded NUL would cut the name short once the
    // path is used as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The two failures differ in effect: notAnImage lets the search go on, encodingFailed ends it.
enum class Outcome { notAnImage, encoded, encodingFailed };

struct Attempt {
    // This default is what makes the empty return in convert mean "not an image".
    Outcome outcome = Outcome::notAnImage;
    std::string base64PNG;
};

Attempt convert(std::string_view bytes)
{
    const auto image = ImageCodec::decode(bytes);
    if (!image) {
        return {};
    }
    const auto png = ImageCodec::encodePNG(*image);
    // An empty PNG counts as a failure, so the outcome "encoded" comes with text that is not
    // empty.
    if (!png || png->empty()) {
        return {Outcome::encodingFailed, {}};
    }
    return {Outcome::encoded, base64Encode(*png)};
}

// Nothing when the candidate is passed over; an optional holding nothing
// when the search ends without an icon; the icon otherwise.
std::optional<std::optional<std::string>> tryCandidate(const stdfs::path& file, const std::stop_token& stop)
{
    // Checked before the file is read. The outer optional holds a value and the inner one does
    // not, so the caller's "return *found" ends the search with nothing.
    if (stop.stop_requested()) {
        return std::optional<std::string>{};
    }
    // A file that yields no bytes under the size limit is passed over like a missing one, and the
    // next candidate gets its turn.
    const auto bytes = fs::readFile(file, AppIconExtractor::kMaxImageFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    Attempt attempt = convert(*bytes);
    switch (attempt.outcome) {
    case Outcome::notAnImage:
        return std::nullopt;
    case Outcome::encodingFailed:
        // The image was recognised but could not be written, so later candidates are not tried in
        // its place.
        return std::optional<std::string>{};
    case Outcome::encoded:
        return std::optional<std::string>{std::move(attempt.base64PNG)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AppIconExtractor::pngBase64(std::string_view imageFileBytes)
{
    Attempt attempt = convert(imageFileBytes);
    if (attempt.outcome != Outcome::encoded) {
        return std::nullopt;
    }
    // The explicit move is needed because returning a member of a local object would otherwise
    // copy the string.
    return std::move(attempt.base64PNG);
}

std::optional<std::string> AppIconExtractor::extractIcon(const stdfs::path& appPath, std::stop_token stop,
                                                        const BundleModel* model)
{
    // 1. Fixed names.
    for (const char* name : {"AppIcon.png", "Icon.png", "icon.png"}) {
        // Dereferencing removes only the outer layer; what is returned may still be nothing.
        if (auto found = tryCandidate(appPath / name, stop)) {
            return *found;
        }
    }

    // 2. PNG files of the top folder whose name mentions an icon, by name so
    // that the pick does not depend on the file system.
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing. If listing fails
    // midway, the names gathered so far are still tried.
    for (stdfs::directory_iterator it(appPath, ec), end; !ec && it != end; it.increment(ec)) {
        const stdfs::path& entry = it->path();
        // Lowercased copies serve the comparison only, so "MyICON.PNG" qualifies. The name is
        // stored as spelled, since the file system may distinguish case.
        if (asciiLower(entry.filename().string()).find("icon") != std::string::npos &&
            asciiLower(entry.extension().string()) == ".png") {
            names.push_back(entry.filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        if (auto found = tryCandidate(appPath / name, stop)) {
            return *found;
        }
    }

    // 3. The names that Info.plist lists.
    const auto info = bundle::readDictionaryFile(model, appPath / "Info.plist", bundle::kMaxPropertyListBytes,
                                                 bundle::kMaxPropertyListObjects);
    // Both remaining sources of names lie in this dictionary, so the search ends without it.
    if (!info) {
        return std::nullopt;
    }
    if (const auto files = info->stringArrayFor("CFBundleIconFiles")) {
        for (const auto& name : *files) {
            // An unsuitable entry is skipped by itself; the rest of the list is still tried.
            if (!isPlainFileName(name)) {
                continue;
            }
            if (auto found = tryCandidate(appPath / name, stop)) {
                return *found;
            }
        }
    }
    const PropertyList* primary = info->get("CFBundleIcons", "CFBundlePrimaryIcon");
    if (primary != nullptr) {
        if (const auto files = primary->stringArrayFor("CFBundleIconFiles")) {
            for (const auto& name : *files) {
                for (const char* suffix : {"", "@2x", "@3x"}) {
                    const std::string candidate = name + suffix;
                    // Tests the joined name, not the listed one: an empty entry is refused as it
                    // stands, yet still tried as "@2x" and "@3x".
                    if (!isPlainFileName(candidate)) {
                        continue;
                    }
                    if (auto found = tryCandidate(appPath / candidate, stop)) {
                        return *found;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace quorvane
