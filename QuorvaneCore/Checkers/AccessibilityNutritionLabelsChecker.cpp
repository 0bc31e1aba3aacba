/*
 * Gathers hints that an app supports accessibility features and files them under the label they
 * speak for. Info.plist comes first, and without it the check ends there; then come marker names
 * in the binaries, then asset catalogs and interface files in the bundle. Each source feeds
 * recordSignal, which keeps one flat list and one list per label, both without repeats. The same
 * steps serve a folder on disk and a prepared BundleModel: a null model pointer means the folder.
 * Binaries are searched on workers, but their results are merged afterwards in a fixed order.
 */
#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Infrastructure/WorkerPool.hpp"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>

namespace quorvane {

namespace {

namespace stdfs = std::filesystem;
namespace L = LocalizedString;

// Read limit for one asset catalog JSON, storyboard or XIB file.
constexpr std::size_t maxInterfaceFileBytes = 32u * 1024u * 1024u;

// Uses lstat, so a symbolic link is judged as a link and refused, whatever it points to. One
// execute bit of owner, group or others is enough.
bool isExecutableRegularFile(const stdfs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

// Looks for dark and high-contrast variants in one asset catalog file. The flags are only ever set
// to true, so the caller must start them at false; unreadable or malformed files leave them as
// they were.
void scanContentsJSON(const BundleModel* model, const stdfs::path& root, const stdfs::path& file, bool& hasDark,
                      bool& hasContrast)
{
    const auto bytes = bundle::readFile(model, root, file, maxInterfaceFileBytes);
    if (!bytes) return;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // ends the scan on the next line.
    const auto document = nlohmann::json::parse(*bytes, nullptr, false);
    if (!document.is_object()) return;
    for (const char* member : {"images", "colors", "entries"}) {
        auto list = document.find(member);
        if (list == document.end() || !list->is_array()) continue;
        for (const auto& element : *list) {
            if (!element.is_object()) continue;
            auto appearances = element.find("appearances");
            if (appearances == element.end() || !appearances->is_array() || appearances->empty()) continue;
            // One entry that is not an object disqualifies the whole appearances list, even if
            // another entry in it says dark.
            if (!std::all_of(appearances->begin(), appearances->end(), [](const auto& a) { return a.is_object(); }))
                continue;
            for (const auto& appearance : *appearances) {
                const auto kind = appearance.find("appearance");
                const auto value = appearance.find("value");
                // The types are tested before the comparison. An appearance without both strings
                // is skipped, and the rest of the list still counts.
                if (kind == appearance.end() || value == appearance.end() || !kind->is_string() || !value->is_string())
                    continue;
                if (*kind == "luminosity" && *value == "dark") hasDark = true;
                if (*kind == "contrast" && *value == "high") hasContrast = true;
                // Nothing more can be learned from this file once both flags are set.
                if (hasDark && hasContrast) return;
            }
        }
    }
}

}  // namespace

// The two parts are joined as they stand; no slash is added between them.
std::string AccessibilityFeatureCriteria::criteriaURL() const
{
    return std::string(AccessibilityEvaluationCriteria::criteriaBaseURL) + std::string(criteriaPath);
}

// Walks the same table as accessibilityLabelKey, so the two stay inverse to each other. A key
// without a row gives an empty view.
std::string_view rawValue(AccessibilityNutritionLabelKey key)
{
    for (const auto& [k, raw] : json::EnumTable<AccessibilityNutritionLabelKey>::cases) {
        if (k == key) return raw;
    }
    return {};
}

// The match is exact and case-sensitive, and unknown text gives nothing.
std::optional<AccessibilityNutritionLabelKey> accessibilityLabelKey(std::string_view raw)
{
    for (const auto& [k, text] : json::EnumTable<AccessibilityNutritionLabelKey>::cases) {
        if (text == raw) return k;
    }
    return std::nullopt;
}

const std::vector<AccessibilityNutritionLabelsChecker::MarkerGroup>& AccessibilityNutritionLabelsChecker::markerGroups()
{
    using K = AccessibilityNutritionLabelKey;
    // Each group holds a label, the function that makes its signal text, and the names that count
    // as evidence. Storing the function and not the text lets one static table serve every
    // language. Groups may share markers: AVPlayerItem stands under both captions and audio
    // descriptions, so a binary that holds it yields both signals.
    static const std::vector<MarkerGroup> groups{
        {K::voiceOver,
         &L::binarySignalAppReferencesVoiceOver,
         {"accessibilityLabel", "setAccessibilityLabel:", "accessibilityHint", "isAccessibilityElement",
          "accessibilityTraits", "UIAccessibility", "accessibilityValue", "accessibilityActivate",
          "accessibilityElementsHidden", "accessibilityViewIsModal", "shouldGroupAccessibilityChildren"}},
        {K::voiceControl,
         &L::binarySignalAppReferencesVoice,
         {"accessibilityUserInputLabels", "UIAccessibilityCustomAction", "accessibilityCustomActions",
          "accessibilityAttributedLabel", "setAccessibilityUserInputLabels:"}},
        {K::largerText,
         &L::binarySignalAppReferencesDynamic,
         {"preferredFont", "preferredFontForTextStyle", "UIFont.preferredFont", "dynamicTypeSize",
          "preferredContentSizeCategory", "contentSizeCategory", "scalingFont", "adjustsFontForContentSizeCategory"}},
        {K::reducedMotion,
         &L::binarySignalAppReferencesReduced,
         {"reduceMotion", "isReduceMotionEnabled", "UIAccessibilityReduceMotionChanged", "reduceMotionEnabled"}},
        {K::captions,
         &L::binarySignalAppReferencesMedia,
         {"AVMediaCharacteristicLegible", "AVMediaSelectionGroup", "AVMediaSelectionOption", "legible", "AVPlayerItem",
          "AVPlayerViewController", "AVPlayerLayer", "currentMediaSelection", "mediaSelectionGroup"}},
        {K::audioDescriptions,
         &L::binarySignalAppReferencesAudio,
         {"AVMediaCharacteristicAudible", "AVMediaSelectionOption", "audible", "AVPlayerItem",
          "AVPlayerViewController", "alternativeAudioTracks"}},
    };
    return groups;
}

// Joins the markers of the groups in table order. Names shared by two groups, such as
// AVPlayerItem, appear twice.
std::vector<std::string> AccessibilityNutritionLabelsChecker::textPatterns()
{
    std::vector<std::string> patterns;
    for (const auto& group : markerGroups()) {
        patterns.insert(patterns.end(), group.markers.begin(), group.markers.end());
    }
    return patterns;
}

// The two lists are checked for repeats separately, so a signal given for a second label is added
// under that label but stays single in detectedSignals. The first call for a label creates its
// entry in the map.
void AccessibilityNutritionLabelsChecker::recordSignal(const std::string& signal, AccessibilityNutritionLabelKey key,
                                                       std::vector<std::string>& detectedSignals,
                                                       std::map<std::string, std::vector<std::string>>& signalsByLabel)
{
    if (std::find(detectedSignals.begin(), detectedSignals.end(), signal) == detectedSignals.end())
        detectedSignals.push_back(signal);
    auto& list = signalsByLabel[std::string(rawValue(key))];
    if (std::find(list.begin(), list.end(), signal) == list.end()) list.push_back(signal);
}

std::vector<AccessibilityNutritionLabelsChecker::SignalPair> AccessibilityNutritionLabelsChecker::binarySignals(
    const SearchedText& text, const LocalizationBundle& language)
{
    std::vector<SignalPair> pairs;
    for (const auto& group : markerGroups()) {
        for (std::string_view marker : group.markers) {
            if (text.contains(marker)) {
                pairs.emplace_back(group.signalText(language), group.key);
                // One marker is enough: a group gives at most one signal per binary, however many
                // of its names occur.
                break;
            }
        }
    }
    return pairs;
}

// Picks the text source in a fixed order: the prepared texts, then the caller's reader, then the
// model if it holds the file, and last the file on disk. A reader, when given, is therefore used
// even for files the model holds.
std::vector<AccessibilityNutritionLabelsChecker::SignalPair> AccessibilityNutritionLabelsChecker::signalsForBinary(
    const stdfs::path& executable, const BinaryTexts& binaryTexts, const BinaryTextReader& readBinaryText,
    const BundleModel* model, const LocalizationBundle& language)
{
    if (!binaryTexts.empty()) {
        if (auto found = binaryTexts.find(executable); found != binaryTexts.end())
            return binarySignals(found->second, language);
    }
    if (readBinaryText) return binarySignals(readBinaryText(executable), language);
    if (model != nullptr && model->holds(executable)) {
        const auto image = model->image(executable);
        // A file the model holds but has no image for is searched as empty text and gives no
        // signals; the disk is not tried instead.
        return binarySignals(image ? image->binaryText() : std::string(), language);
    }
    return binarySignals(BinaryInspector::binaryText(executable), language);
}

// Works in three steps: list the executables, search each on the workers, then merge. Prepared
// texts replace the listing altogether, so mainExecutablePath and the Frameworks folder are then
// not looked at.
void AccessibilityNutritionLabelsChecker::collectBinarySignals(
    const stdfs::path& bundlePath, const std::optional<stdfs::path>& mainExecutablePath, const BinaryTexts& binaryTexts,
    const BinaryTextReader& readBinaryText, std::vector<std::string>& detectedSignals,
    std::map<std::string, std::vector<std::string>>& signalsByLabel, const BundleModel* model,
    const LocalizationBundle& language)
{
    std::vector<stdfs::path> executables;
    if (!binaryTexts.empty()) {
        for (const auto& [path, text] : binaryTexts) {
            (void)text;
            executables.push_back(path);
        }
    } else {
        // Without a main executable the frameworks are not searched either.
        if (!mainExecutablePath) return;
        executables.push_back(*mainExecutablePath);
        // Only the direct children of Frameworks are considered; if the folder cannot be listed,
        // the main executable is searched alone.
        if (auto listing = bundle::listFolder(model, bundlePath, bundlePath / "Frameworks")) {
            for (const auto& item : *listing) {
                const stdfs::path& path = item.path();
                if (path.extension() != ".framework") continue;
                // A framework's binary is expected under the framework's own name: Kit.framework
                // gives Kit.framework/Kit. Frameworks without such a file are left out.
                const stdfs::path candidate = path / path.stem();
                if (bundle::itemExists(bundlePath, candidate)) executables.push_back(candidate);
            }
        }
    }
    // A few workers, not a thread per executable: a build may hold thousands
    // of frameworks. The signals are taken in the executables' order.
    std::vector<std::vector<SignalPair>> found(executables.size());
    // Each worker writes only to its own slot of found, which has its full size beforehand, so no
    // lock is needed. readBinaryText may be called from several workers at once and has to stand
    // that.
    forEachOnWorkers(executables.size(), workerCount(executables.size()), [&](std::size_t i) {
        found[i] = signalsForBinary(executables[i], binaryTexts, readBinaryText, model, language);
    });
    // Merged after the workers are done, so the order of the signals does not depend on which
    // binary was finished first.
    for (const auto& pairs : found) {
        for (const auto& [signal, key] : pairs) {
            // A signal that an earlier binary or Info.plist already gave is passed over
            // completely, so it is not filed under another label here.
            if (std::find(detectedSignals.begin(), detectedSignals.end(), signal) == detectedSignals.end())
                recordSignal(signal, key, detectedSignals, signalsByLabel);
        }
    }
}

// Tries the bundle's own name first and falls back to the first file in the listing that looks
// like a program. Info.plist is not consulted.
std::optional<stdfs::path> AccessibilityNutritionLabelsChecker::locateMainExecutable(const stdfs::path& bundlePath,
                                                                                   const BundleModel* model)
{
    const auto listing = bundle::listFolder(model, bundlePath, bundlePath);
    if (!listing) return std::nullopt;
    const stdfs::path named = bundlePath / bundlePath.stem();
    // For Demo.app this is Demo.app/Demo. Existence is enough here; the execute bits and the file
    // format are tested only in the fallback below.
    if (bundle::itemExists(bundlePath, named)) return named;
    for (const auto& item : *listing) {
        const stdfs::path& path = item.path();
        const std::string file = path.filename().string();
        // The fallback takes only names without an extension and without a leading dot, which
        // drops most resources before the file itself is looked at.
        if (!path.extension().empty() || file.starts_with(".")) continue;
        if (!isExecutableRegularFile(path)) continue;
        // Scripts can also be executable and have no extension, so the format decides last.
        if (isMachOFile(path)) return path;
    }
    return std::nullopt;
}

AccessibilityNutritionLabelsChecker::BundleFSScanResult AccessibilityNutritionLabelsChecker::scanBundleFileSystem(
    const stdfs::path& bundlePath)
{
    return scanBundleFiles(bundlePath, nullptr);
}

AccessibilityNutritionLabelsChecker::BundleFSScanResult AccessibilityNutritionLabelsChecker::scanBundleFileSystem(
    const BundleModel& model)
{
    return scanBundleFiles(model.appPath(), &model);
}

// Shared by both public overloads. One walk over the bundle collects all the counts, so the tree
// is read only once.
AccessibilityNutritionLabelsChecker::BundleFSScanResult AccessibilityNutritionLabelsChecker::scanBundleFiles(
    const stdfs::path& bundlePath, const BundleModel* model)
{
    BundleFSScanResult counts;
    auto visit = [&](const bundle::WalkItem& item, const stdfs::file_status&) {
        const stdfs::path& path = item.path();
        const std::string name = path.filename().string();
        // Extensions are compared in lower case, so Main.XIB counts; the name Contents.json below
        // must match exactly.
        const std::string extension = text::lowercased(path.extension().string());
        if (extension == ".imageset") {
            // The folder's extension alone counts as an image set; whether it holds any image is
            // not tested.
            ++counts.imageSetCount;
        } else if (extension == ".storyboard" || extension == ".xib") {
            const auto bytes = bundle::readFile(model, bundlePath, path, maxInterfaceFileBytes);
            // An unreadable or too large file adds nothing, and the walk goes on.
            if (!bytes) return bundle::WalkStep::enter;
            for (std::string_view marker :
                 {"accessibilityLabel", "accessibilityHint", "accessibilityIdentifier", "isAccessibilityElement"}) {
                if (bytes->find(marker) != std::string::npos) {
                    // Counts files, not markers: after the first hit the loop ends, so a
                    // storyboard with fifty labels adds 1.
                    ++(extension == ".storyboard" ? counts.storyboardCount : counts.xibCount);
                    break;
                }
            }
        } else if (name == "Contents.json") {
            // Fresh flags for each file, so one file adds at most 1 to each count: a catalog entry
            // with three dark images raises darkCount by 1.
            bool dark = false, contrast = false;
            scanContentsJSON(model, bundlePath, path, dark, contrast);
            counts.darkCount += dark ? 1 : 0;
            counts.contrastCount += contrast ? 1 : 0;
        }
        // Image sets are entered too, because their Contents.json holds the appearances counted
        // above.
        return bundle::WalkStep::enter;
    };
    if (model != nullptr) {
        bundle::walk(*model, bundlePath, bundlePath, visit);
    } else {
        bundle::walk(bundlePath, bundlePath, visit);
    }
    return counts;
}

AccessibilityNutritionLabelsResult AccessibilityNutritionLabelsChecker::check(const stdfs::path& bundlePath,
                                                                              const BinaryTexts& binaryTexts,
                                                                              const BinaryTextReader& readBinaryText,
                                                                              const LocalizationBundle& language)
{
    return checkBundle(bundlePath, nullptr, binaryTexts, readBinaryText, language);
}

AccessibilityNutritionLabelsResult AccessibilityNutritionLabelsChecker::check(const BundleModel& model,
                                                                              const BinaryTexts& binaryTexts,
                                                                              const BinaryTextReader& readBinaryText,
                                                                              const LocalizationBundle& language)
{
    return checkBundle(model.appPath(), &model, binaryTexts, readBinaryText, language);
}

// The sources run in a fixed order, which is also the order of detectedSignals: Info.plist,
// binaries, bundle files.
AccessibilityNutritionLabelsResult AccessibilityNutritionLabelsChecker::checkBundle(
    const stdfs::path& bundlePath, const BundleModel* model, const BinaryTexts& binaryTexts,
    const BinaryTextReader& readBinaryText, const LocalizationBundle& language)
{
    using K = AccessibilityNutritionLabelKey;
    AccessibilityNutritionLabelsResult result;
    // The model's own Info.plist is used when there is a model; otherwise the file is read from
    // the bundle's top folder.
    const auto info =
        model != nullptr ? model->infoPlist() : bundle::readDictionary(bundlePath, bundlePath / "Info.plist");
    if (!info) {
        result.status = AccessibilityNutritionLabelsResult::Status::needsAttention;
        result.recommendations = {L::noInfoPlist(language)};
        // Leaves before any binary or file is searched, so the result holds one recommendation and
        // no signals.
        return result;
    }
    auto& signals = result.detectedSignals;
    auto& byLabel = result.signalsByLabel;

    // An empty spoken name counts as missing.
    if (auto spoken = info->stringFor("CFBundleSpokenName"); spoken && !spoken->empty())
        recordSignal(L::infoPlistSignal(*spoken, language), K::voiceOver, signals, byLabel);

    const auto style = info->stringFor("UIUserInterfaceStyle");
    // Compared in lower case, so "Dark" and "dark" are the same.
    const std::string lowered = style ? text::lowercased(*style) : std::string();
    if (style && lowered == "dark") {
        recordSignal(L::darkInterfaceDetected(language), K::darkInterface, signals, byLabel);
    } else if (style && lowered == "light") {
        // This is the only recommendation added before the status is set, so forcing light mode is
        // what leads to needsAttention below.
        result.recommendations = {L::appForcesLightOnly(language)};
    } else {
        // Also reached when the key is missing or holds another value, such as "Automatic".
        recordSignal(L::darkInterfaceFollowsSystem(language), K::darkInterface, signals, byLabel);
    }

    std::optional<stdfs::path> mainExecutable;
    // Skipped when texts are given, because collectBinarySignals then takes its executables from
    // them.
    if (binaryTexts.empty()) mainExecutable = locateMainExecutable(bundlePath, model);
    collectBinarySignals(bundlePath, mainExecutable, binaryTexts, readBinaryText, signals, byLabel, model, language);

    const auto counts = scanBundleFiles(bundlePath, model);
    // The count is part of the text, so this signal stands beside the one from Info.plist under
    // the same label.
    if (counts.darkCount > 0) recordSignal(L::assetCatalogDark(counts.darkCount, language), K::darkInterface, signals, byLabel);
    if (counts.contrastCount > 0)
        recordSignal(L::assetCatalogContrast(counts.contrastCount, language), K::sufficientContrast, signals, byLabel);
    if (counts.imageSetCount > 0)
        recordSignal(L::assetCatalogImageSetsCount(counts.imageSetCount, language), K::voiceOver, signals, byLabel);
    // One signal covers both kinds of file, so one of the two counts in it may be 0.
    if (counts.storyboardCount > 0 || counts.xibCount > 0)
        recordSignal(L::storyboardXIBSignal(counts.storyboardCount, counts.xibCount, language), K::voiceOver, signals, byLabel);

    // Decided before the general recommendation is added. That one goes into each result that gets
    // this far, so testing afterwards would never give good.
    result.status = result.recommendations.empty() ? AccessibilityNutritionLabelsResult::Status::good
                                                   : AccessibilityNutritionLabelsResult::Status::needsAttention;
    result.recommendations.push_back(L::recommendation(language));
    return result;
}

}  // namespace quorvane
