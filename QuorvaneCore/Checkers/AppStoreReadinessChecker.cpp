/*
 * Turns an app folder into a readiness result: facts read from its Info.plist and main executable,
 * the findings of three deeper checks, and a checklist of what to fix and what passed. Both check
 * overloads enter run, which takes its answers from a BundleModel when given one and otherwise
 * reads the files. Helper threads capture run's locals by reference, so each is awaited before
 * those locals go. buildChecklist comes last because it reads only the finished result and the
 * inputs beside it. The marker tables feed both the searches and textPatterns, so one change to a
 * table reaches both.
 */
#include "QuorvaneCore/Checkers/AppStoreReadinessChecker.hpp"

#include "QuorvaneCore/Checkers/UsageDescriptionChecks.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Criteria/ScanContext.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

// One hit is enough to set exportComplianceUsesEncryption. CC_SHA256 is a hash function, so an app
// that only hashes is flagged too; the checklist therefore says "may use encryption".
const std::vector<std::string> kEncryptionSymbols{"CCCrypt",      "SecKeyEncrypt",   "SecKeyDecrypt",
                                                  "CommonCrypto", "kCCAlgorithmAES", "CC_SHA256",
                                                  "SecCertificateCopyKey"};

// The symbol is what the executable's text is searched for, the label is what the result shows.
// Several symbols may share one label, and run then lists that label once.
struct DeprecatedSymbol {
    std::string_view symbol;
    std::string_view label;
};

// Labels reach the result in the order of this table, not in the order the symbols occur in the
// binary.
constexpr DeprecatedSymbol kDeprecatedAPISymbols[] = {
    {"UIWebView", "UIWebView"},
    {"glBindFramebuffer", "OpenGL ES"},
    {"glGenFramebuffers", "OpenGL ES"},
    {"EAGLContext", "OpenGL ES"},
    {"openURL:", "UIApplication openURL (deprecated)"},
    {"keyWindow", "UIApplication keyWindow (deprecated)"},
};

// These decide swiftRuntimePresent, while the next list is used for language detection and adds
// the mangled-name prefix. A text whose only marker is "_$s" gives swiftDetected true but
// swiftRuntimePresent false.
const std::vector<std::string> kSwiftRuntimeMarkers{"swift_", "_swift", "Swift.", "objc_class_name_$s"};
const std::vector<std::string> kSwiftLanguageMarkers{"_$s", "swift_", "_swift"};
// Objective-C metadata names and the openings of instance and class method names. The short "-["
// and "+[" can turn up in other strings as well, so a hit is a signal and not proof.
const std::vector<std::string> kObjectiveCLanguageMarkers{"__OBJC_CLASS_$_", "__OBJC_", "-[", "+["};

// The limits are binary units and are compared with a strict "greater than", so a size equal to a
// limit passes. formatByteCount prints decimal units, so a bundle one byte over 4 GiB is reported
// as 4.29 GB.
constexpr std::int64_t kLargeBinaryBytes = 62'914'560;       // 60 MiB
constexpr std::int64_t kVeryLargeBinaryBytes = 209'715'200;  // 200 MiB
constexpr std::int64_t kBundleLimitBytes = 4'294'967'296;    // 4 GiB
constexpr std::int64_t kTextSegmentLimitBytes = 524'288'000; // 500 MiB

constexpr std::string_view kNoIconWarning =
    "No icon signal found: no Assets.car, no CFBundleIcons / CFBundleIconName, no legacy CFBundleIconFile(s). Verify "
    "the AppIcon set is wired into the target.";

// Starts work on its own thread; runs it on first get() when no thread can
// be made. The future's destructor joins, so no
// task outlives the run.
template <typename Work>
auto spawn(Work&& work) -> std::future<decltype(work())>
{
    try {
        return std::async(std::launch::async, std::forward<Work>(work));
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::forward<Work>(work));
    }
}

// Fallback wording for categories without a label of their own. Every byte that is not an ASCII
// letter or digit is copied and starts a new word: "data-safety URL" becomes "Data-Safety Url". A
// digit also uses up the start of a word, so "3d touch" becomes "3d Touch".
std::string capitalizedWords(std::string_view category)
{
    std::string out;
    bool startOfWord = true;
    for (const char c : category) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || digit) {
            if (startOfWord && c >= 'a' && c <= 'z') {
                out += static_cast<char>(c - 'a' + 'A');
            } else if (!startOfWord && c >= 'A' && c <= 'Z') {
                out += static_cast<char>(c - 'A' + 'a');
            } else {
                out += c;
            }
            startOfWord = false;
        } else {
            out += c;
            startOfWord = true;
        }
    }
    return out;
}

// Tests for info rather than for the graver levels, so a severity added to the enum later lands
// under "to fix" until someone decides otherwise.
bool isToFix(ReadinessSeverity severity) { return severity != ReadinessSeverity::info; }

}  // namespace

// The order here is the order in which missing keys are named in the checklist. The list is built
// on the first call and shared afterwards, so callers may keep the reference.
const std::vector<std::string>& AppStoreReadinessChecker::requiredInfoPlistKeys()
{
    static const std::vector<std::string> keys{"CFBundleIdentifier", "CFBundleVersion", "CFBundleShortVersionString",
                                               "CFBundleName",       "CFBundleExecutable", "MinimumOSVersion"};
    return keys;
}

// The one way this checker loads a property list, used for Info.plist and for the privacy
// manifest. Passing model along keeps both on the same source, and callers must handle an empty
// optional.
std::optional<PropertyList> AppStoreReadinessChecker::loadPropertyList(const stdfs::path& file, const BundleModel* model)
{
    return AppStoreReviewExtrasChecker::readPlistDictionary(file, model);
}

// Device family 2 is the iPad. The key may hold an array or a single number, so both shapes are
// tried: [1, 2] and 2 give true, [1] and 1 give false. A missing plist or key, or a value of
// another type, also counts as no iPad support.
bool AppStoreReadinessChecker::supportsIPad(const std::optional<PropertyList>& infoPlist)
{
    if (!infoPlist) {
        return false;
    }
    const PropertyList* family = infoPlist->get("UIDeviceFamily");
    if (family == nullptr) {
        return false;
    }
    if (const auto list = family->asIntegerArray()) {
        return std::find(list->begin(), list->end(), 2) != list->end();
    }
    if (const auto single = family->asInteger()) {
        return *single == 2;
    }
    return false;
}

// True at the first symbol found. An empty text gives false at once, so callers cannot tell
// "nothing found" from "nothing to search" by this answer alone.
bool AppStoreReadinessChecker::textContainsAny(const std::vector<std::string>& symbols, const SearchedText& text)
{
    if (text.empty()) {
        return false;
    }
    return std::any_of(symbols.begin(), symbols.end(), [&](const std::string& symbol) { return text.contains(symbol); });
}

// Gathers the strings this checker and two of its helpers look for, so that one pass over a binary
// can serve them all. Duplicates stay in: "swift_" and "_swift" stand in both Swift lists. The
// tables are built during static initialization, so this must not be called from another file's
// static initializer.
std::vector<std::string> AppStoreReadinessChecker::textPatterns()
{
    std::vector<std::string> patterns = kEncryptionSymbols;
    for (const auto& row : kDeprecatedAPISymbols) {
        patterns.emplace_back(row.symbol);
    }
    patterns.insert(patterns.end(), kSwiftRuntimeMarkers.begin(), kSwiftRuntimeMarkers.end());
    patterns.insert(patterns.end(), kSwiftLanguageMarkers.begin(), kSwiftLanguageMarkers.end());
    patterns.insert(patterns.end(), kObjectiveCLanguageMarkers.begin(), kObjectiveCLanguageMarkers.end());
    for (auto& pattern : UsageDescriptionChecks::textPatterns()) {
        patterns.push_back(std::move(pattern));
    }
    for (auto& pattern : AppStoreReviewExtrasChecker::textPatterns()) {
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

// The two counts are presence flags, 0 or 1, not tallies. With an empty text only the caller's
// swiftRuntimePresent is carried over and both counts keep their defaults, even when that flag is
// true.
LanguageMetrics AppStoreReadinessChecker::languageMetrics(const SearchedText& text, bool swiftRuntimePresent)
{
    LanguageMetrics metrics;
    if (text.empty()) {
        metrics.swiftDetected = swiftRuntimePresent;
        return metrics;
    }
    metrics.swiftDetected = swiftRuntimePresent || textContainsAny(kSwiftLanguageMarkers, text);
    metrics.objectiveCDetected = textContainsAny(kObjectiveCLanguageMarkers, text);
    metrics.swiftSymbolCount = metrics.swiftDetected ? 1 : 0;
    metrics.objectiveCClassCount = metrics.objectiveCDetected ? 1 : 0;
    return metrics;
}

// Returns no warning at the first icon signal, or exactly one when there is none. The tests run
// from a file lookup to the plist, so an app with an Assets.car needs no plist read here. This
// looks only for presence; the icons themselves are examined by validateIcons.
std::vector<std::string> AppStoreReadinessChecker::iconPresenceWarnings(const stdfs::path& appPath,
                                                                        const BundleModel* model) const
{
    if (bundle::itemExists(appPath, appPath / "Assets.car")) {
        return {};
    }
    if (subChecks_.infoPlistDeclaresIcon(appPath, model)) {
        return {};
    }
    if (const auto plist = loadPropertyList(appPath / "Info.plist", model)) {
        // Only the presence of a key counts, whatever its value. CFBundleIconFiles and
        // CFBundleIconFile are the legacy forms, which let older bundles without an asset catalog
        // pass.
        if (plist->contains("CFBundleIconFiles") || plist->contains("CFBundleIconFile") || plist->contains("CFBundleIcons")) {
            return {};
        }
    }
    return {std::string(kNoIconWarning)};
}

// Examples: 62,914,561 gives "62.9 MB", 5,000,000 gives "5.0" and then "5 MB", 1,500,000,000 gives
// "1.50" and then "1.5 GB".
std::string AppStoreReadinessChecker::formatByteCount(std::int64_t bytes)
{
    // Decimal units, as file sizes are shown: megabytes with one decimal,
    // gigabytes with two; trailing zeros dropped.
    const bool gigabytes = bytes >= 1'000'000'000;
    const double value = static_cast<double>(bytes) / (gigabytes ? 1e9 : 1e6);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, gigabytes ? "%.2f" : "%.1f", value);
    std::string number(buffer);
    // Zeros are stripped only when there is a decimal point, so digits of the whole part are never
    // lost. snprintf follows the C locale: with a comma as the separator the number keeps its
    // trailing zeros.
    if (number.find('.') != std::string::npos) {
        while (number.ends_with('0')) {
            number.pop_back();
        }
        if (number.ends_with('.')) {
            number.pop_back();
        }
    }
    return number + (gigabytes ? " GB" : " MB");
}

// Gives at most one warning for the main binary and one for the bundle. The larger limit is tested
// first, since a size above it is also above the smaller one: 250,000,000 bytes is "very large",
// 100,000,000 is "large". A size that is not known gives no warning.
std::vector<std::string> AppStoreReadinessChecker::sizeWarnings(const AppStoreBundleInfo& bundleInfo)
{
    std::vector<std::string> warnings;
    if (const auto size = bundleInfo.mainBinarySizeBytes) {
        if (*size > kVeryLargeBinaryBytes) {
            warnings.push_back("Main binary is very large (" + formatByteCount(*size) +
                               ") — review App Thinning slicing. Apple does not reject on main-binary size for "
                               "arm64-only builds, but cellular OTA installs are gated at 200 MB total bundle.");
        } else if (*size > kLargeBinaryBytes) {
            warnings.push_back("Main binary is large (" + formatByteCount(*size) +
                               ") — consider App Thinning. Not a rejection signal on modern arm64-only builds.");
        }
    }
    if (const auto size = bundleInfo.appBundleSizeBytes; size && *size > kBundleLimitBytes) {
        warnings.push_back("App bundle exceeds 4 GB limit (" + formatByteCount(*size) + ").");
    }
    return warnings;
}

// An unknown size is treated like one within the limit and gives no warning. 524,288,000 bytes
// still passes; one byte more is reported as 524.3 MB.
std::optional<std::string> AppStoreReadinessChecker::textSegmentWarning(std::optional<std::int64_t> textSize)
{
    if (!textSize || *textSize <= kTextSegmentLimitBytes) {
        return std::nullopt;
    }
    return "Main executable __TEXT size exceeds Apple's 500 MB upload limit (" + formatByteCount(*textSize) +
           "). App Store Connect rejects iOS/iPadOS apps whose executable __TEXT total exceeds the documented limit.";
}

// Takes the risky framework list from the given criteria, or from the loader's snapshot when
// criteria is null. The list is settled here, so later checks with this object use the same one.
AppStoreReadinessChecker::AppStoreReadinessChecker(SubChecks subChecks, AppStoreReviewExtrasChecker extras,
                                                   std::shared_ptr<const PolicyLoader::Snapshot> criteria)
    : subChecks_(std::move(subChecks)), extras_(std::move(extras)),
      riskyFrameworks_((criteria ? criteria : PolicyLoader::snapshot())->riskyFrameworks)
{
    // Reads the member subChecks_ because the parameter has been moved from by now. The five
    // functions are later called without a test, two of them on helper threads, so an unset one is
    // refused here with its name instead of failing in the middle of a scan.
    const std::pair<bool, const char*> required[] = {
        {static_cast<bool>(subChecks_.validateIcons), "validateIcons"},
        {static_cast<bool>(subChecks_.infoPlistDeclaresIcon), "infoPlistDeclaresIcon"},
        {static_cast<bool>(subChecks_.validatePolicy), "validatePolicy"},
        {static_cast<bool>(subChecks_.missingCapabilityDescriptions), "missingCapabilityDescriptions"},
        {static_cast<bool>(subChecks_.weakUsageDescriptions), "weakUsageDescriptions"},
    };
    for (const auto& [wired, name] : required) {
        if (!wired) {
            throw std::invalid_argument(std::string("readiness checker built without its sub-check ") + name);
        }
    }
}

// A null model makes run read the plist and the executable from disk.
AppStoreReadinessResult AppStoreReadinessChecker::check(const stdfs::path& appPath,
                                                        const std::optional<AppStoreBundleInfo>& bundleInfo,
                                                        const std::vector<std::string>& detectedAPINames,
                                                        const std::vector<FrameworkInfo>& frameworks,
                                                        const std::vector<std::string>& requiredReasonIssues,
                                                        const std::optional<std::string>& binaryText,
                                                        const checkers::ProgressHandler& progress,
                                                        std::stop_token stop) const
{
    return run(appPath, nullptr, bundleInfo, detectedAPINames, frameworks, requiredReasonIssues, binaryText, progress,
               std::move(stop));
}

AppStoreReadinessResult AppStoreReadinessChecker::check(const BundleModel& model,
                                                        const std::optional<AppStoreBundleInfo>& bundleInfo,
                                                        const std::vector<std::string>& detectedAPINames,
                                                        const std::vector<FrameworkInfo>& frameworks,
                                                        const std::vector<std::string>& requiredReasonIssues,
                                                        const std::optional<std::string>& binaryText,
                                                        const checkers::ProgressHandler& progress,
                                                        std::stop_token stop) const
{
    // The path is taken from the model itself, so the files looked up by path and the answers of
    // the model concern the same app folder.
    return run(model.appPath(), &model, bundleInfo, detectedAPINames, frameworks, requiredReasonIssues, binaryText,
               progress, std::move(stop));
}

// The numbered steps depend on their order: sizeWarnings and usageDescriptionGaps are first
// assigned and later appended to, and the policy and extras checks need the entitlements,
// libraries and encryption flag found in the binary. Without a main executable step 5 is skipped
// and the rest still runs on empty binary facts.
AppStoreReadinessResult AppStoreReadinessChecker::run(const stdfs::path& appPath, const BundleModel* model,
                                                      const std::optional<AppStoreBundleInfo>& bundleInfo,
                                                      const std::vector<std::string>& detectedAPINames,
                                                      const std::vector<FrameworkInfo>& frameworks,
                                                      const std::vector<std::string>& requiredReasonIssues,
                                                      const std::optional<std::string>& binaryText,
                                                      const checkers::ProgressHandler& progress,
                                                      std::stop_token stop) const
{
    // The handler is optional, so every report from run goes through this test. Percentages start
    // at 70, as this check is given the last part of a longer scale.
    const auto report = [&](int percent, const char* step) {
        if (progress) {
            progress(percent, step);
        }
    };
    AppStoreReadinessResult result;

    // 1. Info.plist and main executable.
    report(70, "Plist and size checks");
    const std::optional<PropertyList> infoPlist = loadPropertyList(appPath / "Info.plist", model);
    const std::optional<stdfs::path> executable =
        model != nullptr ? model->mainExecutable() : bundle::mainExecutable(appPath);

    // 2. Required keys.
    for (const auto& key : requiredInfoPlistKeys()) {
        // An unreadable Info.plist reports all six keys as missing. A key that is present with an
        // empty value is not reported here.
        if (!infoPlist || !infoPlist->contains(key)) {
            result.missingRequiredPlistKeys.push_back(key);
        }
    }

    // 3. Versions and launch screen.
    if (infoPlist) {
        result.versionShort = infoPlist->stringFor("CFBundleShortVersionString");
        result.versionBuild = infoPlist->stringFor("CFBundleVersion");
        const PropertyList* screen = infoPlist->get("UILaunchScreen");
        const PropertyList* storyboard = infoPlist->get("UILaunchStoryboardName");
        // The type matters as well as the key: UILaunchScreen must be a dictionary, though an
        // empty one is enough, and UILaunchStoryboardName must be a string.
        result.launchScreenPresent = (screen && screen->isDictionary()) || (storyboard && storyboard->isString());
    }

    // 4. Size limits.
    if (bundleInfo) {
        // This assigns the list, so it has to come before the __TEXT warning that step 5 appends
        // to it.
        result.sizeWarnings = sizeWarnings(*bundleInfo);
    }

    // 5. Binary metadata.
    report(73, "Binary metadata");
    // The executable's text: the one given (not copied: it runs to tens of
    // MiB), else read here; none without an executable.
    std::optional<std::string> readText;
    // Points at whichever optional holds the text, so that a given text is never copied. Both
    // targets outlive the helper threads: readText is a local declared before them and binaryText
    // belongs to the caller.
    const std::optional<std::string>* textOfExecutable = &readText;
    std::vector<std::string> linkedLibraries;
    if (executable) {
        // Through the model, its one image of the executable answers every
        // question; else the file is read for each.
        const auto image = model != nullptr && model->holds(*executable) ? model->image(*executable) : nullptr;
        // Once the model holds the executable, the model is the only source. If its image is null,
        // or a stop was asked for, the answers are empty and the file on disk is not tried
        // instead.
        const bool throughModel = model != nullptr && model->holds(*executable);
        // The two tasks run while this thread extracts the text, so the image must allow its const
        // questions to be asked at the same time. The futures are declared after the values they
        // capture and are therefore destroyed, and joined, before them if something throws.
        auto architectures = spawn([&] {
            if (throughModel) {
                return image && !stop.stop_requested() ? image->architectures() : std::vector<std::string>{};
            }
            return BinaryInspector::architectures(*executable, stop);
        });
        auto entitlements = spawn([&] {
            if (throughModel) {
                return image && !stop.stop_requested() ? image->signedEntitlementKeys() : std::vector<std::string>{};
            }
            return BinaryInspector::signedEntitlementKeys(appPath, stop);
        });
        // A text given by the caller wins over both the model and the file, since extraction is
        // the costly step.
        if (binaryText) {
            textOfExecutable = &binaryText;
        } else if (throughModel) {
            // Without an image, or after a stop, this stores an empty string. The extras check is
            // then handed an empty text, not an absent one.
            readText = image && !stop.stop_requested() ? image->binaryText(stop) : std::string();
        } else {
            readText = BinaryInspector::binaryText(*executable, stop);
        }
        // Searched as one text: answered from the scan's pass over it when there is one.
        const SearchedText executableText = textOfExecutable->has_value() ? SearchedText(**textOfExecutable)
                                                                           : SearchedText();
        // Waits for the tasks started above and rethrows what they threw. The entitlements must be
        // in place before the policy and extras checks get their copy.
        result.binaryArchitectures = architectures.get();
        result.entitlementsList = entitlements.get();

        auto libraries = throughModel ? (image && !stop.stop_requested() ? image->linkedDylibs(stop)
                                                                          : std::vector<BinaryInspector::LinkedDylib>{})
                                      : BinaryInspector::linkedDylibs(*executable, stop);
        for (auto& library : libraries) {
            linkedLibraries.push_back(std::move(library.path));
        }
        if (throughModel) {
            result.executableTextSizeBytes =
                image && !stop.stop_requested() ? image->textSegmentSize() : std::optional<std::int64_t>{};
        } else {
            result.executableTextSizeBytes = BinaryInspector::textSegmentSize(*executable, stop);
        }
        // Joins the other size warnings, so it reaches the checklist through the same step. It can
        // appear even when no bundleInfo was given.
        if (auto warning = textSegmentWarning(result.executableTextSizeBytes)) {
            result.sizeWarnings.push_back(std::move(*warning));
        }
        // A stopped run returns what it has so far, with both checklist lists still empty. Callers
        // must look at the stop token before they read an empty "to fix" list as a pass.
        if (stop.stop_requested()) {
            return result;
        }
        result.exportComplianceUsesEncryption = textContainsAny(kEncryptionSymbols, executableText);
        for (const auto& row : kDeprecatedAPISymbols) {
            if (!executableText.contains(row.symbol)) {
                continue;
            }
            const std::string label(row.label);
            // Keeps each label once. A binary naming both glBindFramebuffer and EAGLContext lists
            // "OpenGL ES" a single time.
            if (std::find(result.deprecatedAPIsDetected.begin(), result.deprecatedAPIsDetected.end(), label) ==
                result.deprecatedAPIsDetected.end()) {
                result.deprecatedAPIsDetected.push_back(label);
            }
        }
        result.swiftRuntimePresent = textContainsAny(kSwiftRuntimeMarkers, executableText);
        result.languageMetrics = languageMetrics(executableText, result.swiftRuntimePresent);
        // An assignment, so it must stay before step 7, which appends the weak descriptions. Gaps
        // found from the binary therefore come first in the checklist.
        result.usageDescriptionGaps = subChecks_.missingCapabilityDescriptions(executableText, bundleInfo);
    }

    // The last look at the stop token in this function. After it only the extras check is given
    // the token; the icon and policy checks run to their end.
    if (stop.stop_requested()) {
        return result;
    }

    // 7. Placeholder and empty usage descriptions.
    for (auto& gap : subChecks_.weakUsageDescriptions(infoPlist)) {
        result.usageDescriptionGaps.push_back(std::move(gap));
    }

    // 8-9. Icon presence.
    report(78, "Icon validation");
    result.iconWarnings = iconPresenceWarnings(appPath, model);

    // 10-11. The three deeper checks, side by side; awaited in a fixed order.
    const bool iPad = supportsIPad(infoPlist);
    // Needs only the path, the model and the iPad flag, so it can start before the inputs of the
    // other two are ready.
    auto icons = spawn([&] { return subChecks_.validateIcons(appPath, model, iPad); });
    report(82, "Policy validation");
    std::vector<std::string> frameworkNames;
    for (const auto& framework : frameworks) {
        frameworkNames.push_back(framework.name);
    }
    // Copies for the helper threads. This thread writes to result while some of them may still be
    // running, so the tasks must not read from it.
    const std::vector<std::string> entitlementKeys = result.entitlementsList;
    const bool usesEncryption = result.exportComplianceUsesEncryption;
    auto policy = spawn([&] {
        return subChecks_.validatePolicy(appPath, model, frameworkNames, entitlementKeys, usesEncryption,
                                         linkedLibraries);
    });
    report(86, "Review extras");
    // The extras check gets the progress handler on its own thread. This thread reports nothing
    // more until extras.get() has returned, so its own calls to the handler cannot overlap with
    // those of the check.
    auto extras = spawn([&] {
        if (model != nullptr) {
            return extras_.check(*model, entitlementKeys, *textOfExecutable, detectedAPINames, frameworkNames,
                                 progress, stop);
        }
        return extras_.check(appPath, entitlementKeys, *textOfExecutable, detectedAPINames, frameworkNames,
                             progress, stop);
    });
    // All three must be in before the checklist is built, as it reads their findings. If one get
    // throws, the remaining futures still wait for their tasks as they are destroyed.
    result.iconCheck = icons.get();
    result.plistCompliance = policy.get();
    result.reviewExtras = extras.get();

    // 12. Checklist.
    ChecklistInput input;
    // The input mostly holds pointers to locals, parameters and a member of this call, so it must
    // not be kept after buildChecklist returns. The checklist is moved into result only
    // afterwards, because the steps read result through this pointer.
    input.result = &result;
    input.mainExecutableFound = executable.has_value();
    input.bundleInfoGiven = bundleInfo.has_value();
    input.infoPlist = &infoPlist;
    input.appPath = appPath;
    input.frameworks = &frameworks;
    input.requiredReasonIssues = &requiredReasonIssues;
    input.model = model;
    input.riskyFrameworks = &riskyFrameworks_;
    auto checklist = buildChecklist(input, progress);
    result.checklistToFix = std::move(checklist.toFix);
    result.checklistOk = std::move(checklist.ok);
    return result;
}

// ---------------------------------------------------------------- checklist

std::string AppStoreReadinessChecker::policyCategoryLabel(std::string_view category)
{
    // Keys are matched exactly, including case. A category outside the table is still shown,
    // through capitalizedWords: "ATS" does not match "ats" and comes out as "Ats".
    static const std::pair<std::string_view, std::string_view> labels[] = {
        {"ats", "App Transport Security"}, {"export", "Export compliance"}, {"att", "App Tracking Transparency"},
        {"siwa", "Sign in with Apple"},    {"scenes", "Scene manifest"},   {"ipad", "iPad support"},
        {"minos", "Minimum OS"},           {"toolchain", "Xcode / SDK"},
    };
    for (const auto& [key, label] : labels) {
        if (key == category) {
            return std::string(label);
        }
    }
    return capitalizedWords(category);
}

std::string AppStoreReadinessChecker::extrasCategoryLabel(std::string_view category)
{
    // A separate table from the policy one, since the two checks use their own sets of categories.
    // A new category works without an entry but then gets only the capitalized form of its key.
    static const std::pair<std::string_view, std::string_view> labels[] = {
        {"entitlements", "Entitlements"}, {"bgmodes", "Background modes"},  {"i18n", "Localizations"},
        {"account", "Account deletion"},  {"appclip", "App Clip"},          {"skadnetwork", "SKAdNetwork"},
        {"privacy", "Privacy"},           {"tracking", "Tracking"},         {"network", "Network"},
        {"binary", "Binary"},             {"architecture", "Architectures"}, {"signature", "Code signature"},
        {"hardening", "Binary hardening"}, {"modernapi", "Modern API"},
    };
    for (const auto& [key, label] : labels) {
        if (key == category) {
            return std::string(label);
        }
    }
    return capitalizedWords(category);
}

// Reads only the manifest at the top of the app folder. Manifests inside embedded frameworks play
// no part in the tracking comparison.
std::optional<PropertyList> AppStoreReadinessChecker::loadMainPrivacyManifest(const stdfs::path& appPath,
                                                                              const BundleModel* model)
{
    return loadPropertyList(appPath / "PrivacyInfo.xcprivacy", model);
}

// Matches when either name contains the other. With the risky name "adkit", "AdKitCore" matches
// because it contains it, and "Ad" matches because it is contained in it. riskyNames must already
// be in lower case, as only the framework name is lowered here.
bool AppStoreReadinessChecker::matchesRiskyName(std::string_view frameworkName, const std::set<std::string>& riskyNames)
{
    const std::string lowered = text::lowercased(frameworkName);
    return std::any_of(riskyNames.begin(), riskyNames.end(), [&](const std::string& risky) {
        return lowered.find(risky) != std::string::npos || risky.find(lowered) != std::string::npos;
    });
}

bool AppStoreReadinessChecker::usesRiskyFramework(const std::vector<FrameworkInfo>& frameworks,
                                                  const std::set<std::string>& riskyNames)
{
    return std::any_of(frameworks.begin(), frameworks.end(),
                       [&](const FrameworkInfo& framework) { return matchesRiskyName(framework.name, riskyNames); });
}

namespace {

// The steps of the checklist, in the order its items appear. Each adds what
// is to fix and what passed.
using ChecklistInput = AppStoreReadinessChecker::ChecklistInput;
using Checklist = AppStoreReadinessChecker::Checklist;

// Steps 1-3: the required keys, the usage descriptions and the sizes.
void addPlistKeysUsageAndSize(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    auto& ok = list.ok;
    const AppStoreReadinessResult& r = *input.result;
    if (!r.missingRequiredPlistKeys.empty()) {
        toFix.push_back("Missing required Info.plist keys: " + checkers::join(r.missingRequiredPlistKeys, ", "));
    } else {
        ok.emplace_back("Required Info.plist keys present");
    }
    if (!r.usageDescriptionGaps.empty()) {
        // With no gaps and no main executable neither list gets an item: the code was never
        // compared with the descriptions, so a pass would say too much.
        toFix.insert(toFix.end(), r.usageDescriptionGaps.begin(), r.usageDescriptionGaps.end());
    } else if (input.mainExecutableFound) {
        ok.emplace_back("Usage descriptions consistent with capabilities");
    }
    if (!r.sizeWarnings.empty()) {
        // The same rule for sizes: a pass needs bundleInfo, while a warning is shown whether or
        // not it was given.
        toFix.insert(toFix.end(), r.sizeWarnings.begin(), r.sizeWarnings.end());
    } else if (input.bundleInfoGiven) {
        ok.emplace_back("Binary and bundle size within limits");
    }
}

// Step 4: the architectures. A 32-bit "arm" slice is as dead as armv7.
void addArchitectures(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    auto& ok = list.ok;
    const AppStoreReadinessResult& r = *input.result;
    const std::optional<PropertyList>& infoPlist = *input.infoPlist;
    // An empty list means that the architectures are not known, so the step adds nothing.
    if (!r.binaryArchitectures.empty()) {
        const auto& architectures = r.binaryArchitectures;
        // The presence of UIDeviceFamily marks the app as an iOS build. Without that key, or
        // without a plist, every set of architectures is listed as passed.
        const bool iOSBuild = infoPlist && infoPlist->contains("UIDeviceFamily");
        const auto has = [&](std::string_view name) {
            return std::find(architectures.begin(), architectures.end(), name) != architectures.end();
        };
        const std::string joined = checkers::join(architectures, ", ");
        if (has("arm64")) {
            // A 32-bit slice is a finding even beside arm64. On an iOS build "arm64, armv7" goes
            // to the fixes, while "arm64, x86_64" passes because x86_64 is not among the names
            // tested.
            if (iOSBuild && (has("armv7") || has("armv7s") || has("i386") || has("arm"))) {
                toFix.push_back("Legacy 32-bit slice detected (" + joined +
                                "). Strip armv7 / armv7s / i386 from build settings — Apple has not accepted them since "
                                "iOS 11, and the dead slice inflates the binary unnecessarily.");
            } else {
                ok.push_back("Architectures: " + joined);
            }
        } else if (iOSBuild) {
            toFix.push_back("iOS App Store requires arm64 — current architectures: " + joined +
                            ". Apple has rejected non-arm64 iOS builds since iOS 11 (2017).");
        } else {
            ok.push_back("Architectures: " + joined);
        }
    }
}

// Steps 5-11: launch screen, icons, export compliance, deprecated APIs,
// Swift runtime, version and entitlements.
void addBundleBasics(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    auto& ok = list.ok;
    const AppStoreReadinessResult& r = *input.result;
    if (r.launchScreenPresent) {
        ok.emplace_back("Launch screen present");
    } else {
        toFix.emplace_back("Launch screen (UILaunchScreen or UILaunchStoryboardName) not found");
    }
    if (!r.iconWarnings.empty()) {
        toFix.insert(toFix.end(), r.iconWarnings.begin(), r.iconWarnings.end());
    } else {
        ok.emplace_back("App icon assets found");
    }
    if (r.exportComplianceUsesEncryption) {
        toFix.emplace_back("App may use encryption; declare in App Store Connect (Export Compliance)");
    } else {
        ok.emplace_back("No obvious encryption symbols (export compliance)");
    }
    if (!r.deprecatedAPIsDetected.empty()) {
        toFix.push_back("Deprecated APIs detected: " + checkers::join(r.deprecatedAPIsDetected, ", "));
    } else {
        ok.emplace_back("No deprecated APIs detected");
    }
    if (r.swiftRuntimePresent) {
        ok.emplace_back("Swift runtime present");
    }
    // Either value is enough for the line, with "?" for the other: a short version 1.2 without a
    // build number reads "Version: 1.2 (?)".
    if (r.versionShort || r.versionBuild) {
        ok.push_back("Version: " + r.versionShort.value_or("?") + " (" + r.versionBuild.value_or("?") + ")");
    }
    // The ellipsis starts at the sixth key, the same limit that is passed to join; the two numbers
    // must be changed together.
    if (!r.entitlementsList.empty()) {
        ok.push_back("Entitlements: " + checkers::join(r.entitlementsList, ", ", 5) +
                     (r.entitlementsList.size() > 5 ? "…" : ""));
    }
}

// Steps 12-13: the findings of the icon validation.
void addIconValidation(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    auto& ok = list.ok;
    const AppStoreReadinessResult& r = *input.result;
    if (r.iconCheck) {
        for (const auto& issue : r.iconCheck->issues) {
            (issue.severity == IconIssueSeverity::info ? ok : toFix).push_back("Icon — " + issue.message);
        }
        // Judged from the fields and not from the issues, so this summary can appear next to an
        // icon finding on another matter.
        if (r.iconCheck->marketingIconPresent && !r.iconCheck->marketingIconHasAlpha &&
            r.iconCheck->missingRequiredSizes.empty()) {
            ok.emplace_back("App Icon: 1024×1024 marketing icon present, opaque, all required sizes shipped");
        }
    }
}

// Steps 14-17: the findings of the Info.plist policy check.
void addInfoPlistPolicy(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    auto& ok = list.ok;
    const AppStoreReadinessResult& r = *input.result;
    if (r.plistCompliance) {
        const auto& policy = *r.plistCompliance;
        for (const auto& finding : policy.findings) {
            (isToFix(finding.severity) ? toFix : ok)
                .push_back(AppStoreReadinessChecker::policyCategoryLabel(finding.category) + " — " +
                           finding.message);
        }
        // This and the two passes below come from the policy fields, in addition to the findings
        // already listed.
        if (!policy.allowsArbitraryLoads && policy.insecureExceptionDomains.empty()) {
            ok.emplace_back("App Transport Security: HTTPS enforced (no insecure exceptions)");
        }
        // Either answer counts as declared, true or false, because only the presence of a value is
        // tested. The general encryption reminder from the earlier step stays in the list beside
        // it.
        if (r.exportComplianceUsesEncryption && policy.usesNonExemptEncryptionDeclared.has_value()) {
            ok.emplace_back("Export compliance: ITSAppUsesNonExemptEncryption declared in Info.plist");
        }
        if (policy.usesThirdPartyLogin && policy.signInWithAppleEntitlementPresent) {
            ok.emplace_back("Sign in with Apple: present alongside third-party login providers");
        }
    }
}

// Steps 18-21: the findings of the review extras.
void addReviewExtras(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    auto& ok = list.ok;
    const AppStoreReadinessResult& r = *input.result;
    if (r.reviewExtras) {
        const auto& extras = *r.reviewExtras;
        for (const auto& finding : extras.findings) {
            (isToFix(finding.severity) ? toFix : ok)
                .push_back(AppStoreReadinessChecker::extrasCategoryLabel(finding.category) + " — " +
                           finding.message);
        }
        // Passes only when something was declared and nothing is left unmatched. An app without
        // background modes gets no line at all; the localizations below follow the same rule.
        if (!extras.declaredBackgroundModes.empty() && extras.backgroundModesWithoutAPI.empty()) {
            ok.emplace_back("Background modes: every declared mode matches at least one API call in the binary");
        }
        if (!extras.declaredLocalizations.empty() && extras.missingLocalizations.empty()) {
            ok.emplace_back("Localizations: declared languages all ship with matching .lproj folders");
        }
        if (extras.accountSignalsDetected && extras.accountDeletionSignalsDetected) {
            ok.emplace_back("Account deletion: account + deletion signals detected");
        }
    }
}

// Steps 22-23: whether the privacy manifest, the tracking description and
// the SDKs agree on tracking.
void addTrackingCoherence(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    auto& ok = list.ok;
    const std::optional<PropertyList>& infoPlist = *input.infoPlist;
    std::set<std::string> riskyNames;
    // A null pointer selects the loader's locked list. It is kept in a named local so that the
    // loop below has something that lives long enough to walk over.
    const auto current = input.riskyFrameworks == nullptr ? PolicyLoader::lockedRiskyFrameworks()
                                                          : std::vector<std::string>{};
    for (const auto& name : input.riskyFrameworks != nullptr ? *input.riskyFrameworks : current) {
        // Lowered here because matchesRiskyName lowers only the framework's side. The set also
        // drops names that differ only in case.
        riskyNames.insert(text::lowercased(name));
    }
    const bool riskySDK = AppStoreReadinessChecker::usesRiskyFramework(*input.frameworks, riskyNames);
    const bool trackingDescription = infoPlist && infoPlist->stringFor("NSUserTrackingUsageDescription").has_value();
    const auto manifest = AppStoreReadinessChecker::loadMainPrivacyManifest(input.appPath, input.model);
    // Without a manifest there is nothing to compare, so the tracking description is not judged.
    // The missing file is reported only when a risky framework is present.
    if (!manifest) {
        if (riskySDK) {
            toFix.emplace_back("Privacy manifest — tracking/risky SDK detected but main PrivacyInfo.xcprivacy is missing.");
        }
    } else {
        // An absent key or one that is not a boolean counts as "no tracking", and an absent domain
        // list counts as empty.
        const bool tracking = manifest->booleanFor("NSPrivacyTracking").value_or(false);
        const auto domains = manifest->stringArrayFor("NSPrivacyTrackingDomains").value_or(std::vector<std::string>{});
        if (riskySDK && !tracking) {
            toFix.emplace_back("Privacy manifest — risky/tracking SDK detected but NSPrivacyTracking is false.");
        }
        // The flag and the domain list must agree. True with no domains asks for domains; false
        // with three domains reports "lists 3 domain(s)".
        if (tracking && domains.empty()) {
            toFix.emplace_back("Privacy manifest — NSPrivacyTracking is true but NSPrivacyTrackingDomains is empty.");
        } else if (!tracking && !domains.empty()) {
            toFix.push_back("Privacy manifest — NSPrivacyTracking is false but NSPrivacyTrackingDomains lists " +
                            std::to_string(domains.size()) +
                            " domain(s). Remove the domains or set NSPrivacyTracking to true.");
        }
        // Compares the flag with the usage description. When both are present the pair agrees and
        // no line is added. When both are absent a pass is added, unless a risky framework was
        // found.
        if (trackingDescription && !tracking) {
            toFix.emplace_back("Privacy manifest — NSUserTrackingUsageDescription present but NSPrivacyTracking is false.");
        } else if (!trackingDescription && tracking) {
            toFix.emplace_back("Tracking — NSPrivacyTracking is true but NSUserTrackingUsageDescription is missing.");
        } else if (!trackingDescription && !tracking && !riskySDK) {
            ok.emplace_back("Privacy manifest tracking posture looks consistent (no tracking signals detected).");
        }
    }
}

// Step 24: the required-reason API findings.
void addRequiredReasonIssues(const ChecklistInput& input, Checklist& list)
{
    auto& toFix = list.toFix;
    // Empty strings are skipped so that no item consists of the prefix alone. An empty list adds
    // no pass, so silence here is the only sign that nothing was found.
    for (const auto& issue : *input.requiredReasonIssues) {
        if (!issue.empty()) {
            toFix.push_back("Required Reason API — " + issue);
        }
    }
}

}  // namespace

// The order of the calls is the order of the items the user sees. The result, infoPlist,
// frameworks and requiredReasonIssues pointers of the input are followed without a test and must
// be set; riskyFrameworks and model may be null.
AppStoreReadinessChecker::Checklist AppStoreReadinessChecker::buildChecklist(const ChecklistInput& input,
                                                                             const checkers::ProgressHandler& progress)
{
    Checklist list;
    addPlistKeysUsageAndSize(input, list);
    addArchitectures(input, list);
    addBundleBasics(input, list);
    addIconValidation(input, list);
    addInfoPlistPolicy(input, list);
    addReviewExtras(input, list);
    // Reported before the tracking step because that step reads the privacy manifest, and the
    // values 90 and 91 continue from run's last report of 86.
    if (progress) {
        progress(90, "Tracking coherence");
    }
    addTrackingCoherence(input, list);
    addRequiredReasonIssues(input, list);
    if (progress) {
        progress(91, "Readiness summary");
    }
    return list;
}

}  // namespace quorvane
