/*
 * Writes small sample app archives: a staging folder is filled with a Payload tree and then packed
 * by an external zip program. Two fixed profiles describe the contents, and writeSampleArchive()
 * walks a profile, calling the helpers for plists, icons, manifests and frameworks. zipPayload()
 * has to come last because it packs whatever is on disk by then. File, encoding and zip failures
 * are thrown as Error.
 */
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"

#include "QuorvaneCore/Infrastructure/ImageCodec.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

namespace quorvane::UITestIPAFixtureBuilder {

namespace {

// Names the app folder, the executable file and CFBundleExecutable. The last two have to match,
// since the plist key is how a bundle's executable is found.
constexpr std::string_view appName = "ScreenshotTestApp";

// System errors carry code 0 and are told apart by their text; the zip and image failures below
// have negative codes of their own.
[[noreturn]] void throwSystem(const std::error_code& error) { throw Error(0, error.message()); }

void createFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // Makes missing parents too and accepts a folder that already exists, so the app folder and
    // Payload above it come from one call.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throwSystem(error);
    }
}

void writeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only on closing, so the stream is tested afterwards. Its
    // error state lasts, so that one test covers opening, writing and closing.
    out.close();
    if (!out) {
        throwSystem(std::make_error_code(std::errc::io_error));
    }
}

void makeExecutable(const std::filesystem::path& file)
{
    std::error_code error;
    // The leading 0 makes the mode octal: all may read and execute, only the owner may write.
    // replace sets exactly these bits whatever the file had before.
    std::filesystem::permissions(file, static_cast<std::filesystem::perms>(0755),
                                 std::filesystem::perm_options::replace, error);
    if (error) {
        throwSystem(error);
    }
}

void writePlist(const std::filesystem::path& file, const PropertyList& plist)
{
    const auto xml = plist.toXML();
    // Empty output counts as a failure, so no empty plist file is written.
    if (xml.empty()) {
        throw Error(0, "property list serialisation failed");
    }
    writeFile(file, xml);
}

PropertyList infoPlist(const InfoPlistExtras& extras)
{
    std::vector<PropertyList::Entry> entries{
        {"CFBundleIdentifier", PropertyList::string("com.quorvane.uitest.ScreenshotTestApp")},
        {"CFBundleExecutable", PropertyList::string(std::string(appName))},
        {"CFBundleName", PropertyList::string(std::string(appName))},
        {"CFBundleShortVersionString", PropertyList::string("1.0")},
        {"CFBundleVersion", PropertyList::string("1")},
        {"MinimumOSVersion", PropertyList::string("14.0")},
        {"UIDeviceFamily", PropertyList::array({PropertyList::integer(1), PropertyList::integer(2)})},
    };
    // Each extra is tested for being present, not for its value. usesNonExemptEncryption set to
    // false still writes its key, with false, while an unset one leaves the key out.
    if (extras.uiUserInterfaceStyle) {
        entries.emplace_back("UIUserInterfaceStyle", PropertyList::string(*extras.uiUserInterfaceStyle));
    }
    if (extras.cfBundleSpokenName) {
        entries.emplace_back("CFBundleSpokenName", PropertyList::string(*extras.cfBundleSpokenName));
    }
    if (extras.appTransportSecurity) {
        entries.emplace_back("NSAppTransportSecurity", PropertyList::dictionary(*extras.appTransportSecurity));
    }
    if (extras.usesNonExemptEncryption) {
        entries.emplace_back("ITSAppUsesNonExemptEncryption", PropertyList::boolean(*extras.usesNonExemptEncryption));
    }
    if (extras.backgroundModes) {
        entries.emplace_back("UIBackgroundModes", PropertyList::stringArray(*extras.backgroundModes));
    }
    if (extras.launchScreen) {
        entries.emplace_back("UILaunchScreen", PropertyList::dictionary(*extras.launchScreen));
    }
    if (extras.trackingUsageDescription) {
        entries.emplace_back("NSUserTrackingUsageDescription", PropertyList::string(*extras.trackingUsageDescription));
    }
    return PropertyList::dictionary(std::move(entries));
}

void writeFramework(const std::filesystem::path& frameworksFolder, const FrameworkConfig& framework)
{
    const auto folder = frameworksFolder / (framework.name + ".framework");
    createFolder(folder);
    // The framework's binary is an empty file. Its name has to equal CFBundleExecutable below.
    writeFile(folder / framework.name, {});
    makeExecutable(folder / framework.name);
    std::vector<PropertyList::Entry> entries{
        {"CFBundleIdentifier", PropertyList::string("com.test." + framework.name)},
        {"CFBundleExecutable", PropertyList::string(framework.name)},
        {"CFBundleName", PropertyList::string(framework.name)},
    };
    // One version fills both keys; without it the plist has neither, as for the frameworks of
    // badProfile().
    if (framework.version) {
        entries.emplace_back("CFBundleShortVersionString", PropertyList::string(*framework.version));
        entries.emplace_back("CFBundleVersion", PropertyList::string(*framework.version));
    }
    writePlist(folder / "Info.plist", PropertyList::dictionary(std::move(entries)));
    if (framework.hasManifest) {
        writePrivacyManifest(folder);
    }
}

// Rounds to the nearest step instead of cutting off: 0.949 * 255 is 241.995 and gives 242. value
// has to lie between 0 and 1 for the result to fit a byte.
std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::lround(value * 255.0)); }

}  // namespace

Profile goodProfile()
{
    Profile profile;
    profile.frameworks = {
        {"SafeKit", true, "2.4.1"},
        {"AcmeCoreLib", true, "5.1.0"},
        {"ProtoLiteHelpers", true, "1.8.3"},
        {"DataSyncKit", true, "3.0.2"},
    };
    profile.writesAppManifest = true;
    profile.archiveFileName = "MossLedger.ipa";
    profile.extras.cfBundleSpokenName = "Moss Ledger";
    profile.extras.usesNonExemptEncryption = false;
    // An empty dictionary isn't the same as an unset one: it makes infoPlist() write
    // UILaunchScreen with no entries.
    profile.extras.launchScreen = std::vector<PropertyList::Entry>{};
    // Sizes are in pixels with the scale already applied: 60 points are 120 at @2x and 180 at @3x.
    profile.icons = {
        {"AppIcon-1024.png", 1024, false},
        {"AppIcon-iphone@2x.png", 120, false},
        {"AppIcon-iphone@3x.png", 180, false},
        {"AppIcon-ipad@2x.png", 152, false},
        {"AppIcon-ipad-pro@2x.png", 167, false},
    };
    return profile;
}

Profile badProfile()
{
    Profile profile;
    for (const char* name : {"AppsFlyer", "FirebaseAnalytics", "GoogleAnalytics", "FBSDKCoreKit", "FBSDKLoginKit",
                             "Adjust", "Branch", "Mixpanel", "AppTrackingTransparency"}) {
        profile.frameworks.push_back({name, false, std::nullopt});
    }
    profile.writesAppManifest = false;
    profile.archiveFileName = "SnapBargain.ipa";
    profile.extras.uiUserInterfaceStyle = "Light";
    profile.extras.appTransportSecurity =
        std::vector<PropertyList::Entry>{{"NSAllowsArbitraryLoads", PropertyList::boolean(true)}};
    profile.extras.backgroundModes = std::vector<std::string>{"audio", "voip", "location"};
    // The first icon is drawn with alpha, which leaves the area around its disc transparent.
    profile.icons = {
        {"AppIcon-1024.png", 1024, true},
        {"AppIcon-iphone@2x.png", 120, false},
    };
    // These end up as plain strings in the executable file, where a search of its bytes can find
    // them.
    profile.executableTexts = {"CCCrypt", "kCCAlgorithmAES", "CC_SHA256"};
    return profile;
}

std::filesystem::path buildSampleArchive(bool bad, const std::optional<std::filesystem::path>& outputFolder)
{
    return writeSampleArchive(bad ? badProfile() : goodProfile(), outputFolder);
}

std::filesystem::path writeSampleArchive(const Profile& profile, const std::optional<std::filesystem::path>& outputFolder,
                                         const std::filesystem::path& zipTool)
{
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        throwSystem(error);
    }
    const auto staging = temporary / ("UITestIPA-" + fs::makeUUID());
    createFolder(staging);
    // The staging folder exists from here on, so whatever can throw while filling it stays inside
    // the try and the handler can remove it.
    try {
        // Without an output folder the archive gets a new one under the temporary folder. That one
        // isn't removed here; clearing it is up to the caller.
        const auto output = outputFolder ? *outputFolder : temporary / ("UITestIPA-out-" + fs::makeUUID());
        createFolder(output);
        const auto app = staging / "Payload" / (std::string(appName) + ".app");
        createFolder(app);
        writePlist(app / "Info.plist", infoPlist(profile.extras));

        // Each text is closed by a zero byte, so "AB" and "C" become five bytes. A std::string may
        // hold zero bytes and writeFile() goes by length, so none are lost. A profile without
        // texts gives an empty executable.
        std::string executable;
        for (const auto& text : profile.executableTexts) {
            executable += text;
            executable.push_back('\0');
        }
        writeFile(app / appName, executable);
        makeExecutable(app / appName);

        for (const auto& icon : profile.icons) {
            writeIconPNG(app / icon.fileName, icon.pixelSize, icon.withAlpha);
        }
        if (profile.writesAppManifest) {
            writePrivacyManifest(app);
        }
        if (!profile.frameworks.empty()) {
            createFolder(app / "Frameworks");
            for (const auto& framework : profile.frameworks) {
                writeFramework(app / "Frameworks", framework);
            }
        }
        const auto archive = output / profile.archiveFileName;
        if (outputFolder) {
            // A file that isn't there is no error for remove(). A newly made folder can't hold an
            // older archive, so it skips this.
            std::filesystem::remove(archive, error);  // zip would add to an older archive
        }
        zipPayload(staging, archive, zipTool);
        // A failed removal is ignored: the archive is already finished and only leftovers would
        // stay behind.
        std::filesystem::remove_all(staging, error);
        return archive;
    } catch (...) {
        // Reports failure through error instead of throwing, so the exception that led here is the
        // one passed on.
        std::filesystem::remove_all(staging, error);
        throw;
    }
}

void writeIconPNG(const std::filesystem::path& file, int pixelSize, bool withAlpha)
{
    // Both limits are checked before the size is used to allocate the pixel buffer, which takes 4
    // bytes a pixel: 4,194,304 for a side of 1024.
    if (pixelSize <= 0 || static_cast<std::uint32_t>(pixelSize) > ImageCodec::kMaxDimension) {
        throw Error(-10, "CGContext allocation failed");
    }
    const auto size = static_cast<std::uint32_t>(pixelSize);
    RGBAImage image;
    image.width = size;
    image.height = size;
    // Zeros mean fully transparent, so a pixel that gets no colour below stays see-through. The
    // cast makes the whole product a size_t, as 32 bits could overflow for a large side.
    image.pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const std::uint8_t background[4] = {channel(0.949), channel(0.992), channel(0.945), 255};
    const std::uint8_t disc[4] = {channel(0.255), channel(0.412), channel(0.882), 255};
    // The disc fills the square inset by a fifth of its side on every side.
    const double centre = pixelSize / 2.0;
    // For a side of 120 this is (120 - 48) / 2 = 36 around the centre 60, so the disc reaches from
    // 24 to 96.
    const double radius = (pixelSize - 2 * 0.2 * pixelSize) / 2.0;
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            // Adding 0.5 measures from the middle of the pixel, which keeps the disc symmetric:
            // for a side of 120, pixels 59 and 60 both lie half a pixel from the centre. Dividing
            // by the radius lets the test below compare with 1.
            const double dx = (x + 0.5 - centre) / radius;
            const double dy = (y + 0.5 - centre) / radius;
            // A null colour means the pixel is left as it was filled, which happens only outside
            // the disc and with alpha wanted.
            const std::uint8_t* colour = dx * dx + dy * dy <= 1.0 ? disc : (withAlpha ? nullptr : background);
            if (colour != nullptr) {
                // Rows follow one another without padding: with a side of 120, x = 5 and y = 2
                // start at (2 * 120 + 5) * 4 = 980.
                std::copy(colour, colour + 4, image.pixels.begin() + (static_cast<std::size_t>(y) * size + x) * 4);
            }
        }
    }
    const auto png = ImageCodec::encodePNG(image);
    if (!png) {
        throw Error(-12, "PNG finalize failed");
    }
    writeFile(file, *png);
}

void writePrivacyManifest(const std::filesystem::path& folder)
{
    // Serves the app and its frameworks alike. The manifest is present but declares no tracking,
    // no collected data and no API reasons.
    writePlist(folder / "PrivacyInfo.xcprivacy", PropertyList::dictionary({
                                                     {"NSPrivacyTracking", PropertyList::boolean(false)},
                                                     {"NSPrivacyTrackingDomains", PropertyList::array()},
                                                     {"NSPrivacyCollectedDataTypes", PropertyList::array()},
                                                     {"NSPrivacyAccessedAPITypes", PropertyList::array()},
                                                 }));
}

void zipPayload(const std::filesystem::path& stagingFolder, const std::filesystem::path& archive,
                const std::filesystem::path& zipTool)
{
    // Everything the child needs is prepared before fork: after it, only
    // chdir, execv and _exit run.
    // zip runs in the staging folder: a relative archive path would land
    // there and be removed with it.
    std::error_code error;
    const auto absoluteArchive = std::filesystem::absolute(archive, error);
    if (error) {
        throwSystem(error);
    }
    const std::string tool = zipTool.string();
    const std::string folder = stagingFolder.string();
    const std::string target = absoluteArchive.string();
    // "Payload" is relative to the staging folder, so the entries in the archive start with it and
    // not with a temporary path. execv doesn't search PATH, so zipTool has to be a path, and a
    // relative one would be resolved from the staging folder.
    std::vector<std::string> arguments{tool, "-r", "-q", target, "Payload"};
    std::vector<char*> argv;
    // argv points into these strings, so arguments mustn't change or grow after this loop; a
    // reallocation would leave the pointers dangling.
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        throwSystem(std::error_code(errno, std::generic_category()));
    }
    if (child == 0) {
        if (chdir(folder.c_str()) == 0) {
            execv(tool.c_str(), argv.data());
        }
        // Reached only when chdir or execv failed, as a successful execv doesn't return. _exit
        // skips the exit handlers and stream flushing inherited from the parent, which would
        // otherwise run twice. The parent sees 127 as a failed zip.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; giving up there would leave the child
    // unreaped and its result unknown.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throwSystem(std::error_code(errno, std::generic_category()));
        }
    }
    // The exit status has meaning only after a normal exit, so that is tested first; a child ended
    // by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw Error(-1, "zip failed");
    }
}

}  // namespace quorvane::UITestIPAFixtureBuilder
