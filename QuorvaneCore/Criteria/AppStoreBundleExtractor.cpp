/*
 * Gathers the facts about an app bundle that later checks rely on: sizes, declared usage keys,
 * device families, localizations and URL schemes. Both extract overloads lead into extractBundle,
 * which carries a model pointer that may be null; with a model, Info.plist comes from it,
 * otherwise from disk. Facts that need Info.plist keep their defaults when it cannot be read,
 * while sizes and localizations are gathered either way.
 */
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <limits>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

// Uses lstat, so for a symbolic link this is the size of the link itself, not of its target.
std::optional<std::int64_t> entrySize(const stdfs::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::string deviceName(std::int64_t value)
{
    switch (value) {
    case 1: return "iPhone";
    case 2: return "iPad";
    case 3: return "Apple TV";
    case 4: return "Apple Watch";
    case 6: return "Mac";
    case 7: return "Vision";
    // A number without a name stays visible in the result: 9 becomes "Device(9)".
    default: return "Device(" + std::to_string(value) + ")";
    }
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The length test must come first. For a text shorter than the suffix the subtraction would
    // wrap around, and compare() would throw for a position beyond the end.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

AppStoreBundleInfo AppStoreBundleExtractor::extract(const stdfs::path& appPath, std::stop_token stop)
{
    return extractBundle(appPath, nullptr, std::move(stop));
}

AppStoreBundleInfo AppStoreBundleExtractor::extract(const BundleModel& model, std::stop_token stop)
{
    return extractBundle(model.appPath(), &model, std::move(stop));
}

AppStoreBundleInfo AppStoreBundleExtractor::extractBundle(const stdfs::path& appPath, const BundleModel* model,
                                                          std::stop_token stop)
{
    AppStoreBundleInfo info;
    info.mainBinarySizeBytes = mainBinarySize(appPath, model);
    // The stop token reaches only this step; the other facts are still gathered after a stop
    // request.
    info.appBundleSizeBytes = model != nullptr ? bundleSize(*model, stop) : bundleSize(appPath, stop);
    const auto plist =
        model != nullptr ? model->infoPlist() : bundle::readDictionary(appPath, appPath / "Info.plist");
    if (plist) {
        info.usageDescriptionKeys = usageDescriptionKeys(*plist);
        info.supportedDeviceFamilies = supportedDeviceFamilies(*plist);
    }
    info.localizations = localizations(appPath, model);
    if (plist) {
        info.urlSchemes = urlSchemes(*plist);
    }
    return info;
}

std::optional<std::int64_t> AppStoreBundleExtractor::mainBinarySize(const stdfs::path& appPath,
                                                                    const BundleModel* model)
{
    // "Foo.app/" names the same bundle as "Foo.app".
    const stdfs::path bundlePath = appPath.has_filename() ? appPath : appPath.parent_path();
    // For "Foo.app" this is "Foo.app/Foo", the usual place of the executable. If its size cannot
    // be had, the listing below is searched instead.
    const stdfs::path preferred = bundlePath / bundlePath.stem();
    if (bundle::itemExists(appPath, preferred)) {
        if (auto size = entrySize(preferred)) {
            return size;
        }
    }
    const auto entries = bundle::listFolder(model, appPath, appPath);
    if (!entries) {
        return std::nullopt;
    }
    for (const auto& entry : *entries) {
        const stdfs::path& path = entry.path();
        const std::string name = path.filename().string();
        // A name such as ".hidden" has no extension by the rules of std::filesystem, so names with
        // a leading dot need their own test.
        if (!path.extension().empty() || name.empty() || name.front() == '.') {
            continue;
        }
        // The executable flag as the process sees it; a link that leaves
        // the bundle is not looked into.
        if (!bundle::staysInside(appPath, path) || ::access(path.c_str(), X_OK) != 0) {
            continue;
        }
        // The executable flag is also set on scripts and on folders that can be entered, so the
        // flag alone does not identify the binary.
        if (!isMachOFile(path)) {
            continue;
        }
        // The first match in listing order decides; further executables are not compared with it.
        return entrySize(path);
    }
    return std::nullopt;
}

std::optional<std::int64_t> AppStoreBundleExtractor::bundleSize(const stdfs::path& appPath, std::stop_token stop)
{
    return bundle::regularFileBytes(appPath, appPath, std::move(stop));
}

std::optional<std::int64_t> AppStoreBundleExtractor::bundleSize(const BundleModel& model, std::stop_token stop)
{
    return bundle::regularFileBytes(model, model.appPath(), model.appPath(), std::move(stop));
}

std::vector<std::string> AppStoreBundleExtractor::usageDescriptionKeys(const PropertyList& infoPlist)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : infoPlist.entries()) {
        // Only the key's name is looked at, so a key with an empty text still counts as declared.
        // The wording itself is judged by UsageDescriptionChecks::weakUsageDescriptions.
        if (endsWith(key, "UsageDescription")) {
            keys.push_back(key);
        }
    }
    // UTF-8 byte order is Unicode scalar order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> AppStoreBundleExtractor::supportedDeviceFamilies(const PropertyList& infoPlist)
{
    // The value may be a list or a single integer; both forms are handled below, and anything else
    // gives an empty result.
    const PropertyList* value = infoPlist.get("UIDeviceFamily");
    if (value == nullptr) {
        return {};
    }
    std::vector<std::string> names;
    if (const auto list = value->asIntegerArray()) {
        // Order and repeats are kept as listed: [1, 2] gives "iPhone", "iPad".
        for (std::int64_t family : *list) {
            names.push_back(deviceName(family));
        }
    } else if (const auto single = value->asInteger()) {
        // A lone number gets a name only for 1 and 2: 2 gives "iPad" but 3 gives "Device(3)",
        // whereas the list [3] gives "Apple TV".
        names.push_back(*single == 1 || *single == 2 ? deviceName(*single) : "Device(" + std::to_string(*single) + ")");
    }
    return names;
}

std::vector<std::string> AppStoreBundleExtractor::localizations(const stdfs::path& appPath, const BundleModel* model)
{
    const auto entries = bundle::listFolder(model, appPath, appPath);
    if (!entries) {
        return {};
    }
    std::vector<std::string> names;
    for (const auto& entry : *entries) {
        // The comparison is case-sensitive, and the stem becomes the name: "en.lproj" gives "en".
        if (entry.path().extension() == ".lproj") {
            names.push_back(text::buildPathText(entry.path().stem()));
        }
    }
    // Makes the result independent of the order in which the folder was listed.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> AppStoreBundleExtractor::urlSchemes(const PropertyList& infoPlist)
{
    const PropertyList* types = infoPlist.get("CFBundleURLTypes");
    if (types == nullptr || !types->isArray()) {
        return {};
    }
    // One entry that is not a dictionary voids the whole list. Checking them all before collecting
    // means no partial result can be returned.
    for (const auto& item : types->items()) {
        if (!item.isDictionary()) {
            return {};
        }
    }
    std::vector<std::string> schemes;
    for (const auto& item : types->items()) {
        const PropertyList* value = item.get("CFBundleURLSchemes");
        // An entry without schemes is skipped by itself and does not affect its neighbours.
        if (value == nullptr) {
            continue;
        }
        // Accepts a list of strings or one bare string; a value of another kind adds nothing.
        // Schemes keep their order in the file, and repeats are not removed.
        if (const auto list = value->asStringArray()) {
            schemes.insert(schemes.end(), list->begin(), list->end());
        } else if (const std::string* single = value->stringValue()) {
            schemes.push_back(*single);
        }
    }
    return schemes;
}

}  // namespace quorvane
