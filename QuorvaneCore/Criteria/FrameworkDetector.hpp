#pragma once
// Lists the frameworks an app bundle embeds in its Frameworks folder, with
// the version each declares, and picks out those whose names match the
// risky-framework names of the criteria.

#include "QuorvaneCore/Model/FrameworkInfo.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class BundleModel;

class FrameworkDetector {
public:
    // Every entry of <app>/Frameworks whose extension is exactly "framework",
    // sorted by name (canonical code point order). Empty when the folder is
    // missing or cannot be listed.
    static std::vector<FrameworkInfo> detect(const std::filesystem::path& appPath);
    // The same over the scan's model of the app folder, read through it.
    static std::vector<FrameworkInfo> detect(const BundleModel& model);

    // One framework folder: its name (folder name without the last
    // extension) and the normalised CFBundleShortVersionString of its
    // top-level Info.plist, when that is a text. appPath bounds the reads.
    static FrameworkInfo frameworkInfo(const std::filesystem::path& appPath,
                                       const std::filesystem::path& frameworkPath);

    // The frameworks whose names match a risky-framework name of the
    // criteria (loaded under the policy lock; do not call while holding it),
    // in input order, each once.
    static std::vector<FrameworkInfo> riskyFrameworks(const std::vector<FrameworkInfo>& frameworks);
    // The same against a given list of risky names.
    static std::vector<FrameworkInfo> riskyFrameworks(const std::vector<FrameworkInfo>& frameworks,
                                                      const std::vector<std::string>& riskyNames);

    // The match of one lower-cased framework name against one lower-cased
    // risky name: equal, a prefix, or a suffix that starts the name or
    // follows a character that is neither a letter nor numeric. An empty
    // risky name matches nothing.
    static bool matchesRiskyName(std::string_view lowercasedName, std::string_view lowercasedRiskyName);

    // Conveniences over the two main operations.
    static std::vector<std::string> frameworkNames(const std::filesystem::path& appPath);
    static bool containsFramework(std::string_view name, const std::filesystem::path& appPath);
    static std::vector<FrameworkInfo> detectRiskyFrameworks(const std::filesystem::path& appPath);
    static std::vector<std::string> riskyFrameworkNames(const std::filesystem::path& appPath);

private:
    // Both read the bundle through model (from the disk when null).
    static std::vector<FrameworkInfo> detect(const BundleModel* model, const std::filesystem::path& appPath);
    static FrameworkInfo frameworkInfo(const BundleModel* model, const std::filesystem::path& appPath,
                                       const std::filesystem::path& frameworkPath);
};

}  // namespace quorvane
