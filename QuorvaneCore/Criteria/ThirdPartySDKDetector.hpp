#pragma once
// The SDK inventory of an app bundle: one row per embedded framework and per
// app extension, with its version, whether it ships a privacy manifest, and
// its risk against the risky-framework names of the criteria.

#include "QuorvaneCore/Model/FrameworkInfo.hpp"
#include "QuorvaneCore/Model/ThirdPartySDK.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class BundleModel;

class ThirdPartySDKDetector {
public:
    // Reads the risky-framework names of the criteria under the policy lock
    // (do not call while holding it) and keeps them, lower-cased.
    ThirdPartySDKDetector();
    // Uses the given risky names instead of the criteria.
    explicit ThirdPartySDKDetector(const std::vector<std::string>& riskyNames);

    const std::vector<std::string>& riskyFrameworksLowercased() const { return riskyFrameworksLowercased_; }

    // Rows for the given frameworks (their versions as given; only the
    // manifest is looked for), or for the entries of <app>/Frameworks when
    // none are given, then rows for <app>/PlugIns/*.appex; sorted by name,
    // framework rows before extension rows of the same name.
    std::vector<ThirdPartySDK> detect(const std::filesystem::path& appPath,
                                      const std::optional<std::vector<FrameworkInfo>>& frameworks) const;
    // The same over the scan's model of the app folder, read through it.
    std::vector<ThirdPartySDK> detect(const BundleModel& model,
                                      const std::optional<std::vector<FrameworkInfo>>& frameworks) const;

    ThirdPartySDK frameworkRow(const std::filesystem::path& appPath, const FrameworkInfo& framework) const;
    // Rows of the entries of folder with exactly the given extension ("framework"
    // or "appex"), by entry name, read through model (from the disk when null).
    std::vector<ThirdPartySDK> bundleRows(const BundleModel* model, const std::filesystem::path& appPath,
                                          const std::filesystem::path& folder, std::string_view extension,
                                          SDKType type) const;
    ThirdPartySDK bundleRow(const BundleModel* model, const std::filesystem::path& appPath,
                            const std::filesystem::path& bundlePath, SDKType type) const;

    // high when the lower-cased name equals, starts with or ends with one of
    // the risky names (no word boundary here); low otherwise. Empty risky
    // names match nothing.
    SDKRiskLevel riskLevel(std::string_view name) const;

private:
    std::vector<ThirdPartySDK> detect(const BundleModel* model, const std::filesystem::path& appPath,
                                      const std::optional<std::vector<FrameworkInfo>>& frameworks) const;

    std::vector<std::string> riskyFrameworksLowercased_;
};

}  // namespace quorvane
