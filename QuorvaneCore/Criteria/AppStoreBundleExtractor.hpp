#pragma once
// Collects the plain facts of an app bundle that the App Store sections
// show: executable and bundle sizes, usage-description keys, device
// families, localizations and URL schemes. Judges none of them.

#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace quorvane {

class BundleModel;

class AppStoreBundleExtractor {
public:
    // Reads only the bundle's root (Info.plist and the entries directly
    // inside the folder), except for the bundle size, which walks
    // everything. Never fails: each unreadable input empties or drops only
    // the fact that depends on it.
    static AppStoreBundleInfo extract(const std::filesystem::path& appPath, std::stop_token stop = {});
    // The same from the model of the app folder the scan reads (its
    // Info.plist and file tree).
    static AppStoreBundleInfo extract(const BundleModel& model, std::stop_token stop = {});

    // The size of <app>/<app name without extension> when an item exists
    // there (whatever it holds); else the size of the first executable,
    // non-hidden root entry without extension, by name, that is a Mach-O
    // file; else nothing.
    static std::optional<std::int64_t> mainBinarySize(const std::filesystem::path& appPath,
                                                      const BundleModel* model = nullptr);
    // Sum of the sizes of the regular files below the bundle, hidden items
    // (and everything in hidden folders) left out, links not followed,
    // folders more than bundle::kMaxWalkDepth levels down not entered;
    // nothing when the folder cannot be walked.
    static std::optional<std::int64_t> bundleSize(const std::filesystem::path& appPath, std::stop_token stop = {});
    static std::optional<std::int64_t> bundleSize(const BundleModel& model, std::stop_token stop = {});
    // Top-level keys ending in "UsageDescription", in code point order.
    static std::vector<std::string> usageDescriptionKeys(const PropertyList& infoPlist);
    // Names of UIDeviceFamily: an array of integers through the full table,
    // a single integer naming only iPhone (1) and iPad (2); "Device(n)"
    // otherwise; empty for anything else.
    static std::vector<std::string> supportedDeviceFamilies(const PropertyList& infoPlist);
    // Names of the root's "*.lproj" entries without the extension, sorted.
    static std::vector<std::string> localizations(const std::filesystem::path& appPath,
                                                  const BundleModel* model = nullptr);
    // Schemes of CFBundleURLTypes, in order, duplicates kept; empty when the
    // value is not an array of dictionaries.
    static std::vector<std::string> urlSchemes(const PropertyList& infoPlist);

private:
    static AppStoreBundleInfo extractBundle(const std::filesystem::path& appPath, const BundleModel* model,
                                            std::stop_token stop);
};

}  // namespace quorvane
