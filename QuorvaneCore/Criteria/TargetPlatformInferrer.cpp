/*
 * Settles on one platform for an app folder by weighing signs from strongest to weakest and
 * stopping at the first that decides. A forced platform ends the work before the bundle is read,
 * and an unreadable Info.plist ends it as undetermined. Otherwise infer gathers the listed
 * platforms and the reason lines, then passes that list to heuristicPlatform and its answer on to
 * confidence. The methods share no state; the optional model travels with the calls so that plist
 * and folder reads can go through it.
 */
#include "QuorvaneCore/Criteria/TargetPlatformInferrer.hpp"

#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <unistd.h>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

using text::joined;

// The name comes from the bundle's own plist and is joined to appPath. A slash could lead out of
// the folder, since an absolute right-hand path replaces the left one, and a NUL would cut short
// the C string given to open.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

TargetPlatformInfo TargetPlatformInferrer::infer(const stdfs::path& appPath,
                                                 const std::optional<AppStoreBundleInfo>& bundleInfo,
                                                 std::optional<AppleTargetPlatform> override,
                                                 const BundleModel* model)
{
    // Fallback family text, used with an override or when UIDeviceFamily gives no summary. An
    // empty join stays nullopt, so it never appears as a blank summary.
    std::optional<std::string> bundleFamilies;
    if (bundleInfo) {
        std::string text = joined(bundleInfo->supportedDeviceFamilies, ", ");
        if (!text.empty()) {
            bundleFamilies = std::move(text);
        }
    }

    // Returns before Info.plist is opened, so a forced platform holds even for a bundle without
    // one; rawSupportedPlatforms is left empty.
    if (override && *override != AppleTargetPlatform::undetermined) {
        TargetPlatformInfo info;
        info.primary = *override;
        info.confidence = PlatformInferenceConfidence::override;
        info.reasons = {kOverrideReason};
        info.deviceFamilySummary = bundleFamilies;
        return info;
    }

    const auto plist = bundle::readDictionary(model, appPath, appPath / "Info.plist");
    if (!plist) {
        TargetPlatformInfo info;
        info.primary = AppleTargetPlatform::undetermined;
        info.confidence = PlatformInferenceConfidence::low;
        info.reasons = {kMissingInfoPlistReason};
        return info;
    }

    TargetPlatformInfo info;
    if (const auto platforms = plist->stringArrayFor("CFBundleSupportedPlatforms")) {
        for (const auto& entry : *platforms) {
            // Only trimmed, not lowercased: this list is also shown in the reason line, and
            // heuristicPlatform lowercases its own copy.
            info.rawSupportedPlatforms.push_back(text::trimmedSpacesAndTabs(entry));
        }
    }
    info.deviceFamilySummary = deviceFamilySummary(plist->get("UIDeviceFamily"));
    if (!info.deviceFamilySummary) {
        info.deviceFamilySummary = bundleFamilies;
    }
    if (!info.rawSupportedPlatforms.empty()) {
        info.reasons.push_back(kSupportedPlatformsReasonPrefix + joined(info.rawSupportedPlatforms, ", "));
    }
    // Noted even when it does not decide: a bundle listing "iPhoneOS" with a watch extension is
    // still iOS, with both reasons given.
    if (hasWatchExtension(appPath, model)) {
        info.reasons.push_back(kWatchExtensionReason);
    }
    info.primary = heuristicPlatform(info.rawSupportedPlatforms, *plist, appPath, model);
    info.confidence = confidence(info.rawSupportedPlatforms, info.primary);
    return info;
}

// Listed names are compared whole and without regard to case, so "iPhoneSimulator" matches no row
// and the later signs are tried. The order of the rows wins over the order of the list:
// {"iPhoneOS", "WatchOS"} gives watchOS.
AppleTargetPlatform TargetPlatformInferrer::heuristicPlatform(const std::vector<std::string>& supportedPlatforms,
                                                              const PropertyList& infoPlist,
                                                              const stdfs::path& appPath,
                                                              const BundleModel* model)
{
    std::vector<std::string> lowered;
    for (const auto& entry : supportedPlatforms) {
        lowered.push_back(text::lowercased(entry));
    }
    auto has = [&](std::initializer_list<std::string_view> names) {
        return std::any_of(lowered.begin(), lowered.end(), [&](const std::string& entry) {
            return std::find(names.begin(), names.end(), entry) != names.end();
        });
    };
    if (has({"watchos"})) {
        return AppleTargetPlatform::watchOS;
    }
    if (has({"appletvos", "tvos"})) {
        return AppleTargetPlatform::tvOS;
    }
    if (has({"macosx", "macos"})) {
        return AppleTargetPlatform::macOS;
    }
    if (has({"xros", "visionos"})) {
        return AppleTargetPlatform::visionOS;
    }
    if (has({"iphoneos", "ios"})) {
        return AppleTargetPlatform::iOS;
    }
    if (hasWatchExtension(appPath, model)) {
        return AppleTargetPlatform::watchOS;
    }
    // Comparing the optional with true makes a missing key count the same as false.
    if (infoPlist.booleanFor("WKWatchKitApp") == true) {
        return AppleTargetPlatform::watchOS;
    }
    if (infoPlist.booleanFor("LSRequiresIPhoneOS") == true) {
        return AppleTargetPlatform::iOS;
    }
    // Presence alone is enough here; the value is not looked at.
    if (infoPlist.contains("UIDeviceFamily")) {
        return AppleTargetPlatform::iOS;
    }
    // Must stay last: iOS, tvOS and watchOS executables are Mach-O too, so the header suggests
    // macOS only once every other sign has failed.
    if (const auto executable = infoPlist.stringFor("CFBundleExecutable"); executable && isPlainFileName(*executable)) {
        const stdfs::path file = appPath / *executable;
        if (bundle::itemExists(appPath, file) && hasMachOMagic(appPath, file, model)) {
            return AppleTargetPlatform::macOS;
        }
    }
    return AppleTargetPlatform::undetermined;
}

// Rates by the number of listed platforms: one entry is high, while two or more are medium because
// a row order had to choose between them. With an empty list, a platform found through another
// sign is medium and undetermined is low.
PlatformInferenceConfidence TargetPlatformInferrer::confidence(const std::vector<std::string>& supportedPlatforms,
                                                               AppleTargetPlatform platform)
{
    if (supportedPlatforms.size() == 1) {
        return PlatformInferenceConfidence::high;
    }
    if (supportedPlatforms.size() >= 2) {
        return PlatformInferenceConfidence::medium;
    }
    return platform == AppleTargetPlatform::undetermined ? PlatformInferenceConfidence::low
                                                         : PlatformInferenceConfidence::medium;
}

// Null means the key is absent. The output order is fixed and duplicates merge, so {2, 1, 1} gives
// "iPhone & iPad".
std::optional<std::string> TargetPlatformInferrer::deviceFamilySummary(const PropertyList* value)
{
    if (value == nullptr) {
        return std::nullopt;
    }
    std::vector<std::int64_t> families;
    if (const auto list = value->asIntegerArray()) {
        families = *list;
    } else if (const auto single = value->asInteger()) {
        families = {*single};
    } else if (value->asBoolean() == true) {
        families = {1};
    } else {
        return std::nullopt;
    }
    std::vector<std::string> names;
    if (std::find(families.begin(), families.end(), 1) != families.end()) {
        names.emplace_back("iPhone");
    }
    if (std::find(families.begin(), families.end(), 2) != families.end()) {
        names.emplace_back("iPad");
    }
    // Numbers other than 1 and 2 are ignored: {2, 4} gives "iPad", while {4} gives nothing and
    // lets infer use its fallback.
    if (names.empty()) {
        return std::nullopt;
    }
    return joined(names, " & ");
}

bool TargetPlatformInferrer::hasWatchExtension(const stdfs::path& appPath, const BundleModel* model)
{
    const auto entries = bundle::listFolder(model, appPath, appPath / "PlugIns");
    if (!entries) {
        return false;
    }
    for (const auto& entry : *entries) {
        const std::string name = entry.path().filename().string();
        // The size test comes first because size() - 6 is unsigned and would wrap round for a
        // shorter name.
        if (name.size() < 6 || name.compare(name.size() - 6, 6, ".appex") != 0) {
            continue;
        }
        const auto plist = bundle::readDictionary(model, appPath, entry.path() / "Info.plist");
        if (!plist) {
            continue;
        }
        if (plist->booleanFor("WKWatchKitApp") == true) {
            return true;
        }
        if (!plist->contains("NSExtension")) {
            continue;
        }
        if (const auto platforms = plist->stringArrayFor("CFBundleSupportedPlatforms")) {
            for (const auto& platform : *platforms) {
                // A substring test, so "WatchSimulator" counts as well as "WatchOS", unlike the
                // whole-name rows of heuristicPlatform.
                if (text::lowercased(platform).find("watch") != std::string::npos) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool TargetPlatformInferrer::hasMachOMagic(const stdfs::path& appPath, const stdfs::path& file,
                                           const BundleModel* model)
{
    if (!bundle::staysInside(appPath, file)) {
        return false;
    }
    unsigned char magic[4] = {};
    // A model that does not hold the file is passed over, and the bytes are read from disk.
    if (model != nullptr && model->holds(file)) {
        const auto leading = model->leadingBytes(file, sizeof magic);
        if (!leading) {
            return false;
        }
        std::copy_n(leading->begin(), sizeof magic, magic);
    } else {
        // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, and
        // O_NONBLOCK keeps a named pipe from blocking until a writer appears.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            return false;
        }
        std::size_t got = 0;
        // read may return fewer bytes than asked, so it is repeated until four have arrived. End
        // of file or an error ends the loop, and a shorter result is rejected below.
        while (got < sizeof magic) {
            const ssize_t n = ::read(fd, magic + got, sizeof magic - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (got < sizeof magic) {
            return false;
        }
    }
    // Kept as bytes in file order, so the host's byte order plays no part: 0xFEEDFACF stored
    // little-endian reads CF FA ED FE.
    static constexpr std::array<std::array<unsigned char, 4>, 3> accepted = {{
        {0xCF, 0xFA, 0xED, 0xFE},
        {0xCA, 0xFE, 0xBA, 0xBE},
        {0xBE, 0xBA, 0xFE, 0xCA},
    }};
    return std::any_of(accepted.begin(), accepted.end(),
                       [&](const auto& m) { return std::equal(m.begin(), m.end(), magic); });
}

}  // namespace quorvane
