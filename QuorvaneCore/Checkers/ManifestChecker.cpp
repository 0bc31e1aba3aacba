/*
 * Finds the embedded frameworks that belong to a required SDK and tells which of them have no
 * privacy manifest. The constructor fills name tables that the later const queries share. A query
 * walks the app folder, gathers the names a framework goes by (folder, Info.plist, install name),
 * normalizes them in the same way as the required list and looks for an equal name or an alias.
 * The matches then go through a test for the manifest file. A model, when given, serves the walk,
 * the Info.plist and the image; the manifest tests take paths alone.
 */
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/ByteText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>

namespace quorvane {

namespace stdfs = std::filesystem;

ManifestChecker::ManifestChecker(std::optional<std::vector<std::string>> requiredSDKs)
{
    // Keys and aliases are compared with normalized names, so they must be written in lower case
    // and without a bundle suffix. An alias group has no effect unless its key is also in the
    // required list.
    aliasesByRequiredName_ = {
        {"boringssl", {"boringssl-grpc", "openssl_grpc"}},
        {"openssl_grpc", {"boringssl-grpc", "boringssl"}},
        {"firebasecore", {"firebasecoreinternal", "firebasecoreextension"}},
        {"onesignal", {"onesignalcore", "onesignalextension", "onesignaloutcomes"}},
    };
    // Only an absent list falls back to the criteria. A list that is given but empty stays empty,
    // and then nothing matches.
    const auto list = requiredSDKs ? *requiredSDKs : PolicyLoader::lockedRequiredManifestSDKs();
    for (const auto& entry : list) {
        const std::string name = normalizedSDKName(entry);
        requiredSDKNames_.insert(name);
        requiredSDKDisplayNames_.emplace(name, entry);  // the first listing of a name wins
    }
}

std::string ManifestChecker::normalizedSDKName(const std::string& input)
{
    std::string name = input;
    // A package product name is cut at its first "_-", so "Alamofire_-12AB_PackageProduct" becomes
    // "Alamofire". Both marks must be present; a name with only one of them is left whole.
    if (auto cut = name.find("_-"); cut != std::string::npos && name.ends_with("_PackageProduct")) name.resize(cut);
    // The suffix is tested on a lowercased copy because the name still has its own case here:
    // "Foo.Framework" loses its ending too. At most one suffix is taken off in this loop.
    const std::string lower = text::lowercased(name);
    for (std::string_view suffix : {".framework", ".dylib", ".a"}) {
        if (lower.ends_with(suffix) && name.size() >= suffix.size()) {
            name.resize(name.size() - suffix.size());
            break;
        }
    }
    name = text::lowercased(name);
    name = bytes::replacingAll(name, ".framework", "");
    name = bytes::replacingAll(name, ".dylib", "");
    name = bytes::replacingAll(name, ".a", "");
    return text::trimmedWhitespaceAndNewlines(name);
}

std::vector<std::string> ManifestChecker::bundleSignals(const stdfs::path& framework, const BundleModel* model)
{
    // A set, since the folder, the executable and the bundle name are often the same word. The
    // signals stay raw here; matchRequiredSDK normalizes them.
    std::set<std::string> signals;
    const std::string folderName = framework.stem().string();
    const std::string folderText = text::buildPathText(framework.stem());
    signals.insert(folderText);
    if (auto info = bundle::readDictionary(model, framework, framework / "Info.plist")) {
        if (auto executable = info->stringFor("CFBundleExecutable")) signals.insert(*executable);
        if (auto name = info->stringFor("CFBundleName")) signals.insert(*name);
        if (auto identifier = info->stringFor("CFBundleIdentifier")) {
            std::size_t start = 0;
            // The identifier is split at its dots and only the pieces become signals:
            // "org.example.OneSignal" gives "org", "example" and "OneSignal". The bound is <= so
            // that a trailing dot ends in one empty piece, which is dropped.
            while (start <= identifier->size()) {
                auto dot = identifier->find('.', start);
                auto piece = identifier->substr(start, dot == std::string::npos ? std::string::npos : dot - start);
                if (!piece.empty()) signals.insert(piece);
                if (dot == std::string::npos) break;
                start = dot + 1;
            }
        }
    }
    const stdfs::path executable = framework / folderName;
    if (bundle::itemExists(framework, executable)) {
        signals.insert(folderText);
        // The binary is opened only when its path stays within the framework, so a link that leads
        // elsewhere adds no install name.
        if (bundle::staysInside(framework, executable)) {
            const auto image = bundle::openImage(model, executable);
            // The install name can keep the library's own name after the folder was renamed. For
            // "@rpath/libfoo.dylib" both "libfoo" and "libfoo.dylib" are added.
            if (auto installName = image ? image->installName() : std::nullopt) {
                const stdfs::path last = stdfs::path(*installName).filename();
                signals.insert(last.stem().string());
                signals.insert(last.string());
            }
        }
    }
    return {signals.begin(), signals.end()};
}

std::optional<std::pair<std::string, std::string>> ManifestChecker::matchRequiredSDK(
    const std::vector<std::string>& signals) const
{
    std::set<std::string> normalized;
    for (const auto& signal : signals) {
        auto name = normalizedSDKName(signal);
        // Signals that normalize to nothing are dropped, so an empty entry in the required list
        // can never match.
        if (!name.empty()) normalized.insert(std::move(name));
    }
    // Required names are tried in their sorted order and the first hit ends the search, so a
    // framework is assigned to one SDK at most. The order of the signals has no influence.
    for (const auto& required : requiredSDKNames_) {
        bool matches = normalized.contains(required);
        if (!matches) {
            if (auto aliases = aliasesByRequiredName_.find(required); aliases != aliasesByRequiredName_.end())
                matches = std::any_of(aliases->second.begin(), aliases->second.end(),
                                      [&](const std::string& alias) { return normalized.contains(alias); });
        }
        if (matches) {
            auto display = requiredSDKDisplayNames_.find(required);
            return std::pair{required, display == requiredSDKDisplayNames_.end() ? required : display->second};
        }
    }
    return std::nullopt;
}

std::vector<ManifestChecker::RequiredSDKMatch> ManifestChecker::requiredSDKMatches(const stdfs::path& appPath) const
{
    return requiredSDKMatchesIn(appPath, nullptr);
}

std::vector<ManifestChecker::RequiredSDKMatch> ManifestChecker::requiredSDKMatches(const BundleModel& model) const
{
    return requiredSDKMatchesIn(model.appPath(), &model);
}

std::vector<ManifestChecker::RequiredSDKMatch> ManifestChecker::requiredSDKMatchesIn(const stdfs::path& appPath,
                                                                                     const BundleModel* model) const
{
    std::vector<RequiredSDKMatch> matches;
    auto visit = [&](const bundle::WalkItem& item, const stdfs::file_status&) {
        const stdfs::path& path = item.path();
        // Other folders are entered, so frameworks are found at any depth the walk reaches. A
        // framework itself is skipped after its test, which means that frameworks nested inside it
        // are not looked at. The extension is compared with its case.
        if (path.extension() != ".framework") return bundle::WalkStep::enter;
        auto signals = bundleSignals(path, model);
        if (auto match = matchRequiredSDK(signals)) {
            std::sort(signals.begin(), signals.end(), text::canonicalLess);
            matches.push_back({text::buildPathText(path.stem()), match->second, path, std::move(signals)});
        }
        return bundle::WalkStep::skip;
    };
    if (model != nullptr) {
        bundle::walk(*model, appPath, appPath, visit);
    } else {
        bundle::walk(appPath, appPath, visit);
    }
    // Sorting by path makes the result independent of the order in which the walk met the folders.
    std::sort(matches.begin(), matches.end(),
              [](const RequiredSDKMatch& a, const RequiredSDKMatch& b) { return a.bundleURL < b.bundleURL; });
    return matches;
}

std::vector<std::string> ManifestChecker::missingManifestsOf(const std::vector<RequiredSDKMatch>& matches) const
{
    // Names are collected in a set, so two copies of one framework that both lack the manifest are
    // listed once. The manifest counts only directly inside the framework folder.
    std::set<std::string> missing;
    for (const auto& match : matches) {
        if (!bundle::itemExists(match.bundleURL, match.bundleURL / "PrivacyInfo.xcprivacy"))
            missing.insert(match.detectedName);
    }
    std::vector<std::string> out(missing.begin(), missing.end());
    std::sort(out.begin(), out.end(), text::canonicalLess);
    return out;
}

std::vector<std::string> ManifestChecker::requiredSDKsMissingManifests(const stdfs::path& appPath) const
{
    return missingManifestsOf(requiredSDKMatches(appPath));
}

std::vector<std::string> ManifestChecker::requiredSDKsMissingManifests(const BundleModel& model) const
{
    return missingManifestsOf(requiredSDKMatches(model));
}

bool ManifestChecker::hasMainManifest(const stdfs::path& appPath)
{
    return bundle::itemExists(appPath, appPath / "PrivacyInfo.xcprivacy");
}

bool ManifestChecker::hasMainManifest(const BundleModel& model)
{
    // Only the app path is taken from the model; the test itself is the same as for a plain path.
    return hasMainManifest(model.appPath());
}

}  // namespace quorvane
