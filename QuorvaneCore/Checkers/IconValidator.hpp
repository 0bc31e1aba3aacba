#pragma once
// App icon validation of an extracted .app bundle: the icon renditions of the
// compiled asset catalog (described by the asset tool, or by our own catalog
// reader where the tool is not installed) and the loose icon PNGs at the top
// of the bundle; the 1024×1024 marketing icon (present, opaque), the required
// pixel sizes and a tintable variant. Never fails.

#include "QuorvaneCore/Model/IconCheckResult.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class BundleModel;

struct IconValidatorOptions {
    // The asset tool, run as `<tool> --info <Assets.car>` without a shell.
    std::filesystem::path assetToolPath = "/usr/bin/assetutil";
    // After this the tool is killed and reaped, and its output dropped.
    std::chrono::milliseconds toolTimeout{2000};
    // Output beyond this makes the run count as failed.
    std::size_t maxToolOutputBytes = 64u * 1024u * 1024u;
    // Without the tool, read the catalog ourselves.
    bool useCatalogReaderWithoutTool = true;
    // The scan's model of the app folder, read through when given.
    const BundleModel* model = nullptr;
};

struct IconValidator {
    using Options = IconValidatorOptions;


    struct RequiredSize {
        std::string_view label;
        std::int64_t width;
        std::int64_t height;
    };
    static constexpr RequiredSize requiredSizes[] = {
        {"1024×1024 marketing", 1024, 1024},
        {"120×120 (iPhone @2x)", 120, 120},
        {"180×180 (iPhone @3x)", 180, 180},
        {"152×152 (iPad @2x)", 152, 152},
        {"167×167 (iPad Pro @2x)", 167, 167},
    };

    // The renditions of a catalog and whether the catalog could be read at
    // all. A tool run that yields nothing counts as not inspectable; our own
    // reader's clean read of a catalog without icons is inspectable. A
    // thinned catalog (App Store downloads, device-specific exports) holds
    // one device class's renditions only, so what it lacks says nothing
    // about the uploaded build.
    struct CatalogIcons {
        std::vector<IconAssetEntry> entries;
        bool inspectable = false;
        bool thinned = false;
    };

    static IconCheckResult validate(const std::filesystem::path& bundlePath, bool supportsIPad,
                                    const Options& options = {});

    static CatalogIcons catalogIcons(const std::filesystem::path& catalog, const Options& options = {});

    // Runs the tool; the empty list on any failure, non-zero exit or time-out.
    static std::vector<IconAssetEntry> runAssetutil(const std::filesystem::path& catalog, const Options& options = {});

    // The tool's output as JSON; null on failure, non-zero exit or time-out.
    static nlohmann::json runAssetutilDocument(const std::filesystem::path& catalog, const Options& options = {});

    static std::vector<IconAssetEntry> parseAssetutilOutput(std::string_view output);
    // Whether a listing's header object (the element without `AssetType`)
    // carries non-empty `ThinningParameters`.
    static bool listingIsThinned(const nlohmann::json& document);
    static std::vector<IconAssetEntry> parseAssetutilDocument(const nlohmann::json& document);
    static std::optional<IconAssetEntry> renditionEntry(const nlohmann::json& object);

    // Lenient readers of one member of a rendition object (nullptr: absent).
    static std::optional<std::string> stringValue(const nlohmann::json* value);
    static std::optional<std::int64_t> intValue(const nlohmann::json* value);
    static std::optional<bool> boolValue(const nlohmann::json* value);
    static std::optional<std::string> appearanceValue(const nlohmann::json& object);

    static bool infoPlistDeclaresIcon(const std::filesystem::path& bundlePath, const BundleModel* model = nullptr);
    static std::vector<IconAssetEntry> looseIconEntries(const std::filesystem::path& bundlePath,
                                                        const BundleModel* model = nullptr);
    static std::vector<std::string> missingRequiredSizes(const std::vector<IconAssetEntry>& entries, bool supportsIPad);
    static std::optional<std::int64_t> scaleFromName(std::string_view lowercasedBaseName);

    // Width, height and alpha from a PNG header (standard or Xcode CgBI);
    // nothing when the bytes are not a PNG.
    struct PNGInfo {
        std::int64_t width = 0;
        std::int64_t height = 0;
        bool hasAlpha = false;
    };
    static std::optional<PNGInfo> pngInfo(std::string_view bytes);
};

}  // namespace quorvane
