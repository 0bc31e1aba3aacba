/*
 * Builds one row per framework and app extension of a bundle, with its version, whether it carries
 * a privacy manifest, and a risk level. Both public detect calls lead to the private one, which
 * takes frameworks from the caller's list or else from the Frameworks folder, adds the extensions
 * in PlugIns and sorts everything by name. Risk comes from comparing each name with a list that is
 * lowercased once, at construction.
 */
#include "QuorvaneCore/Criteria/ThirdPartySDKDetector.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Criteria/BundleVersion.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

constexpr std::string_view kPrivacyManifest = "PrivacyInfo.xcprivacy";

// riskLevel lowercases only the name it is given, so the stored list must already have gone
// through the same function.
std::vector<std::string> lowercasedAll(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& name : names) {
        out.push_back(text::lowercased(name));
    }
    return out;
}

}  // namespace

// The names are loaded inside the policy lock and handed to the other constructor, which prepares
// them for comparison.
ThirdPartySDKDetector::ThirdPartySDKDetector()
    : ThirdPartySDKDetector(PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskyFrameworks(); }))
{
}

ThirdPartySDKDetector::ThirdPartySDKDetector(const std::vector<std::string>& riskyNames)
    : riskyFrameworksLowercased_(lowercasedAll(riskyNames))
{
}

std::vector<ThirdPartySDK> ThirdPartySDKDetector::detect(
    const stdfs::path& appPath, const std::optional<std::vector<FrameworkInfo>>& frameworks) const
{
    return detect(nullptr, appPath, frameworks);
}

std::vector<ThirdPartySDK> ThirdPartySDKDetector::detect(
    const BundleModel& model, const std::optional<std::vector<FrameworkInfo>>& frameworks) const
{
    return detect(&model, model.appPath(), frameworks);
}

std::vector<ThirdPartySDK> ThirdPartySDKDetector::detect(
    const BundleModel* model, const stdfs::path& appPath,
    const std::optional<std::vector<FrameworkInfo>>& frameworks) const
{
    std::vector<ThirdPartySDK> rows;
    // A list that is present but empty means no frameworks; only nullopt makes the folder be read.
    if (frameworks) {
        for (const auto& framework : *frameworks) {
            rows.push_back(frameworkRow(appPath, framework));
        }
    } else {
        rows = bundleRows(model, appPath, appPath / "Frameworks", "framework", SDKType::framework);
    }
    auto extensions = bundleRows(model, appPath, appPath / "PlugIns", "appex", SDKType::appExtension);
    rows.insert(rows.end(), std::make_move_iterator(extensions.begin()), std::make_move_iterator(extensions.end()));
    // Stable, so a framework and an extension with equal names keep the order they were added in,
    // framework first.
    std::stable_sort(rows.begin(), rows.end(), [](const ThirdPartySDK& a, const ThirdPartySDK& b) {
        return text::canonicalLess(a.name, b.name);
    });
    return rows;
}

// Name and version are taken from the caller's record as they are; only the manifest is looked up
// in the bundle.
ThirdPartySDK ThirdPartySDKDetector::frameworkRow(const stdfs::path& appPath, const FrameworkInfo& framework) const
{
    const stdfs::path bundlePath = appPath / "Frameworks" / (framework.name + ".framework");
    // A name with a slash would point outside its own entry in Frameworks, so it is not looked up
    // and the row reports no manifest.
    const bool manifest = framework.name.find('/') == std::string::npos &&
                          bundle::itemExists(appPath, bundlePath / kPrivacyManifest);
    return ThirdPartySDK::make(std::nullopt, framework.name, framework.version, SDKType::framework, manifest,
                               riskLevel(framework.name));
}

std::vector<ThirdPartySDK> ThirdPartySDKDetector::bundleRows(const BundleModel* model, const stdfs::path& appPath,
                                                             const stdfs::path& folder, std::string_view extension,
                                                             SDKType type) const
{
    const auto entries = bundle::listFolder(model, appPath, folder);
    if (!entries) {
        return {};
    }
    const std::string wanted = "." + std::string(extension);
    std::vector<ThirdPartySDK> rows;
    for (const auto& entry : *entries) {
        // extension() includes the dot, hence the one in wanted. The comparison is case-sensitive,
        // so "X.Framework" is skipped.
        if (entry.path().extension() == wanted) {
            rows.push_back(bundleRow(model, appPath, entry.path(), type));
        }
    }
    return rows;
}

ThirdPartySDK ThirdPartySDKDetector::bundleRow(const BundleModel* model, const stdfs::path& appPath,
                                               const stdfs::path& bundlePath, SDKType type) const
{
    // stem drops only the last extension: "Foo.Bar.framework" becomes "Foo.Bar".
    const std::string name = text::buildPathText(bundlePath.stem());
    std::optional<std::string> version;
    // An unreadable plist costs only the version; the row is still made.
    if (const auto plist = bundle::readDictionary(model, appPath, bundlePath / "Info.plist")) {
        version = normalizedBundleVersion(plist->stringFor("CFBundleShortVersionString"));
    }
    const bool manifest = bundle::itemExists(appPath, bundlePath / kPrivacyManifest);
    return ThirdPartySDK::make(std::nullopt, name, version, type, manifest, riskLevel(name));
}

// A listed name counts at the start or end of the name, not in its middle. With "adkit" listed,
// "AdKitCore" and "MyAdKit" are high, but "MyAdKitCore" is low.
SDKRiskLevel ThirdPartySDKDetector::riskLevel(std::string_view name) const
{
    const std::string lowered = text::lowercased(name);
    for (const auto& risky : riskyFrameworksLowercased_) {
        // Every name begins with the empty string, so a blank entry must not reach the prefix
        // test, where it could mark everything as high.
        if (risky.empty()) {
            continue;
        }
        if (text::canonicallyEqual(lowered, risky) || text::hasCharacterPrefix(lowered, risky) ||
            text::hasCharacterSuffix(lowered, risky)) {
            return SDKRiskLevel::high;
        }
    }
    return SDKRiskLevel::low;
}

}  // namespace quorvane
