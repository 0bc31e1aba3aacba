/*
 * Lists the frameworks embedded in an app bundle and picks out those whose names match the
 * policy's risky names. The public detect overloads meet in one that takes an optional model, and
 * frameworkInfo fills in each entry it finds. riskyFrameworks loads the names from PolicyLoader,
 * lower-cases both sides and lets matchesRiskyName decide. The remaining methods reduce these
 * results to plain names or test for a single framework.
 */
#include "QuorvaneCore/Criteria/FrameworkDetector.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Criteria/BundleVersion.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>

namespace quorvane {

namespace stdfs = std::filesystem;

std::vector<FrameworkInfo> FrameworkDetector::detect(const stdfs::path& appPath)
{
    return detect(nullptr, appPath);
}

std::vector<FrameworkInfo> FrameworkDetector::detect(const BundleModel& model) { return detect(&model, model.appPath()); }

std::vector<FrameworkInfo> FrameworkDetector::detect(const BundleModel* model, const stdfs::path& appPath)
{
    const stdfs::path folder = appPath / "Frameworks";
    const auto entries = bundle::listFolder(model, appPath, folder);
    // An app whose Frameworks folder cannot be listed gives an empty result, not an error.
    if (!entries) {
        return {};
    }
    std::vector<FrameworkInfo> frameworks;
    for (const auto& entry : *entries) {
        if (entry.path().extension() == ".framework") {
            frameworks.push_back(frameworkInfo(model, appPath, entry.path()));
        }
    }
    // The stable sort keeps frameworks with equal names in the order they were listed.
    std::stable_sort(frameworks.begin(), frameworks.end(),
                     [](const FrameworkInfo& a, const FrameworkInfo& b) { return text::canonicalLess(a.name, b.name); });
    return frameworks;
}

FrameworkInfo FrameworkDetector::frameworkInfo(const stdfs::path& appPath, const stdfs::path& frameworkPath)
{
    return frameworkInfo(nullptr, appPath, frameworkPath);
}

FrameworkInfo FrameworkDetector::frameworkInfo(const BundleModel* model, const stdfs::path& appPath,
                                               const stdfs::path& frameworkPath)
{
    FrameworkInfo info;
    info.name = text::buildPathText(frameworkPath.stem());
    const auto plist = bundle::readDictionary(model, appPath, frameworkPath / "Info.plist");
    // The name comes from the folder, not from the property list, so a framework without a
    // readable Info.plist is still reported, just without a version being set.
    if (plist) {
        info.version = normalizedBundleVersion(plist->stringFor("CFBundleShortVersionString"));
    }
    return info;
}

// Does not fold case itself; riskyFrameworks passes both names in lower case.
bool FrameworkDetector::matchesRiskyName(std::string_view name, std::string_view risky)
{
    // An empty risky name would otherwise count as a prefix of every framework name.
    if (risky.empty()) {
        return false;
    }
    if (text::canonicallyEqual(name, risky) || text::hasCharacterPrefix(name, risky)) {
        return true;
    }
    if (!text::hasCharacterSuffix(name, risky)) {
        return false;
    }
    // The suffix must start the name or follow a separator.
    const auto before = text::scalarBeforeCharacterSuffix(name, risky);
    if (!before) {
        return true;
    }
    // With the risky name "ads", "my-ads" matches because a dash comes before it, while "loads"
    // and "sdk2ads" do not. A match at the start needs no separator after it, so "adskit" matches
    // too.
    return !text::isAlphabetic(*before) && !text::hasNumericValue(*before);
}

std::vector<FrameworkInfo> FrameworkDetector::riskyFrameworks(const std::vector<FrameworkInfo>& frameworks)
{
    // Returns before the policy lock is taken or any policy is loaded.
    if (frameworks.empty()) {
        return {};
    }
    // The names are copied out under the lock, and the matching runs after it has been released.
    const auto riskyNames = PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskyFrameworks(); });
    return riskyFrameworks(frameworks, riskyNames);
}

std::vector<FrameworkInfo> FrameworkDetector::riskyFrameworks(const std::vector<FrameworkInfo>& frameworks,
                                                              const std::vector<std::string>& riskyNames)
{
    // Lower-cased once up front instead of again for each framework.
    std::vector<std::string> lowered;
    lowered.reserve(riskyNames.size());
    for (const auto& name : riskyNames) {
        lowered.push_back(text::lowercased(name));
    }
    std::vector<FrameworkInfo> risky;
    for (const auto& framework : frameworks) {
        const std::string name = text::lowercased(framework.name);
        const bool matches = std::any_of(lowered.begin(), lowered.end(),
                                         [&](const std::string& r) { return matchesRiskyName(name, r); });
        if (matches) {
            // Adds the original entry, so its spelling and the input order are kept, and any_of
            // adds it once however many risky names match.
            risky.push_back(framework);
        }
    }
    return risky;
}

std::vector<std::string> FrameworkDetector::frameworkNames(const stdfs::path& appPath)
{
    std::vector<std::string> names;
    for (const auto& framework : detect(appPath)) {
        names.push_back(framework.name);
    }
    return names;
}

bool FrameworkDetector::containsFramework(std::string_view name, const stdfs::path& appPath)
{
    // The name must be a single path component; a slash would make the path below point somewhere
    // other than a direct child of Frameworks.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
        return false;
    }
    return bundle::itemExists(appPath, appPath / "Frameworks" / (std::string(name) + ".framework"));
}

std::vector<FrameworkInfo> FrameworkDetector::detectRiskyFrameworks(const stdfs::path& appPath)
{
    return riskyFrameworks(detect(appPath));
}

std::vector<std::string> FrameworkDetector::riskyFrameworkNames(const stdfs::path& appPath)
{
    std::vector<std::string> names;
    for (const auto& framework : detectRiskyFrameworks(appPath)) {
        names.push_back(framework.name);
    }
    return names;
}

}  // namespace quorvane
