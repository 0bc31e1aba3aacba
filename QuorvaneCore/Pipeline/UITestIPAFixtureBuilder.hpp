#pragma once
// Small synthetic iOS app archives that the scan reads like real builds: a
// clean profile ("good", MossLedger.ipa) and one full of review problems
// ("bad", SnapBargain.ipa: tracking SDKs without privacy manifests,
// arbitrary loads, background modes, an icon with alpha, encryption symbols
// in the executable, no app privacy manifest).
//
// The Payload folder is staged in a new "UITestIPA-<UUID>" folder under the
// temporary directory and compressed by /usr/bin/zip (run directly, no
// shell); the staging folder is removed on every path. The archive goes into
// a new "UITestIPA-out-<UUID>" folder, or into a folder the caller names,
// and is left there.

#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane::UITestIPAFixtureBuilder {

// A failure of the builder itself (codes -1 "zip failed", -10, -11, -12 for
// the image steps) or of the file system (code 0, the system's description).
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& description) : std::runtime_error(description), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

struct InfoPlistExtras {
    std::optional<std::string> uiUserInterfaceStyle;
    std::optional<std::string> cfBundleSpokenName;
    std::optional<std::vector<PropertyList::Entry>> appTransportSecurity;
    std::optional<bool> usesNonExemptEncryption;
    std::optional<std::vector<std::string>> backgroundModes;
    std::optional<std::vector<PropertyList::Entry>> launchScreen;
    std::optional<std::string> trackingUsageDescription;
};

struct IconConfig {
    std::string fileName;
    int pixelSize = 0;
    bool withAlpha = false;
};

struct FrameworkConfig {
    std::string name;
    bool hasManifest = false;
    std::optional<std::string> version;
};

struct Profile {
    std::vector<FrameworkConfig> frameworks;
    bool writesAppManifest = false;
    std::string archiveFileName;
    InfoPlistExtras extras;
    std::vector<IconConfig> icons;
    std::vector<std::string> executableTexts;
};

Profile goodProfile();
Profile badProfile();

// Writes the bad profile when bad is true, the good one otherwise, into a new
// output folder (or outputFolder when given, which must exist). Returns the
// archive's path; throws Error.
std::filesystem::path buildSampleArchive(bool bad, const std::optional<std::filesystem::path>& outputFolder = {});
std::filesystem::path writeSampleArchive(const Profile& profile,
                                         const std::optional<std::filesystem::path>& outputFolder = {},
                                         const std::filesystem::path& zipTool = "/usr/bin/zip");

// A square opaque (or, with alpha, transparent-backed) PNG with a blue disc.
void writeIconPNG(const std::filesystem::path& file, int pixelSize, bool withAlpha);
// PrivacyInfo.xcprivacy with no tracking, no domains, no data, no API entries.
void writePrivacyManifest(const std::filesystem::path& folder);
// Runs `zip -r -q <archive> Payload` in the staging folder; -1 "zip failed"
// on a non-zero exit. zipTool is for tests; the default is /usr/bin/zip.
void zipPayload(const std::filesystem::path& stagingFolder, const std::filesystem::path& archive,
                const std::filesystem::path& zipTool = "/usr/bin/zip");

}  // namespace quorvane::UITestIPAFixtureBuilder
