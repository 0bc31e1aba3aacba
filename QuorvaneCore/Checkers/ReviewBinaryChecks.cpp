// Binary signals of the review extras: slices, SDK signatures, hardening and
// API use found in the build's text.

#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"

#include "QuorvaneCore/Checkers/CodeSignatureVerifier.hpp"
#include "QuorvaneCore/Formats/MachOFlagReader.hpp"
#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <set>

namespace quorvane {

namespace stdfs = std::filesystem;
using checkers::docURL;

namespace {

// Searched as plain substrings and counted separately, so a symbol starting "_$sSS" adds one for
// "_$s" and one for "$sSS".
constexpr std::string_view kMangledSymbolMarkers[] = {"_$s", "$sSS", "_OBJC_CLASS_$_"};
// Serves as both the cap on counting and the threshold for the advisory line, so counting ends
// once the answer is settled: 1200 hits still read as few, 1201 do not.
constexpr std::int64_t kMangledSymbolLimit = 1201;

// A name found in the text makes a candidate. checkPrivateAPIUsage then looks for it among the
// executable's Objective-C runtime names before calling it confirmed.
constexpr std::string_view kPrivateSPIMarkers[] = {"SBApplicationController", "SpringBoardServices",
                                                   "BackBoardServices",       "LSApplicationWorkspace",
                                                   "MobileInstallation",      "_UIBackdropView",
                                                   "_UIStatusBarWindow",      "UIApplicationPrivate"};

// Order matters here, because checkDebugSymbols reports the first marker that matches: a text
// holding both "/DerivedData/" and "/Users/" is reported with "/DerivedData/".
constexpr std::string_view kDebugPathMarkers[] = {"/DerivedData/", "/Users/", ".xcworkspace/", "__debug_info"};

// pattern is what the text is searched for, while display is what the finding shows and also
// serves as a translation key, so rewording it detaches any translation stored under it.
struct DeprecatedAPI {
    std::string_view pattern;
    std::string_view display;
    std::string_view since;
};

// Each row is tested by itself and reported in this order, so a build with both EAGLContext and
// glGenFramebuffers lists OpenGL ES twice.
constexpr DeprecatedAPI kDeprecatedAPITable[] = {
    {"UIAlertView", "UIAlertView", "iOS 9"},
    {"UIActionSheet", "UIActionSheet", "iOS 8"},
    {"openURL:", "UIApplication.openURL (use open(_:options:completionHandler:))", "iOS 10"},
    {"NSURLConnection", "NSURLConnection (use URLSession)", "iOS 9"},
    {"ABAddressBook", "AddressBook framework (use Contacts framework)", "iOS 9"},
    {"EAGLContext", "OpenGL ES / EAGLContext (use Metal)", "iOS 12"},
    {"glGenFramebuffers", "OpenGL ES (use Metal)", "iOS 12"},
    {"MPMoviePlayerController", "MPMoviePlayerController (use AVPlayerViewController)", "iOS 9"},
    {"keyWindow", "UIApplication.keyWindow (use UIWindowScene.windows)", "iOS 15"},
    {"statusBarStyle", "UIApplication.statusBarStyle (use UIViewController preferred)", "iOS 13"},
};

struct FingerprintSignal {
    std::string_view symbol;
    std::string_view label;
};

// The symbol is both the text searched for and the end of a message key, as in
// "finding.signal.systemUptime", so a new row also needs its message under that key.
constexpr FingerprintSignal kFingerprintingSignals[] = {
    {"identifierForVendor", "vendor ID"},      {"systemUptime", "system uptime"},
    {"preferredLanguages", "preferred languages"}, {"processorCount", "CPU count"},
    {"systemFreeSize", "disk space"},          {"carrierName", "carrier"},
    {"deviceModel", "device model"},           {"WiFiAddress", "MAC / Wi-Fi address"},
    {"sysctlbyname", "low-level device sysctl"}, {"ProcessInfo", "process info"},
};
// Counts distinct rows that match, not occurrences: three of the ten signals give no finding, four
// give the warning.
constexpr std::size_t kFingerprintingThreshold = 4;

constexpr std::string_view kUploadDoc = "/help/app-store-connect/manage-builds/upload-builds/";

bool contains(const SearchedText& text, std::string_view needle)
{
    // An empty needle counts as absent and is not passed on to the search.
    return !needle.empty() && text.contains(needle);
}

// A substring match without regard to case, so a framework named AppIntents also answers to
// "Intents". checkModernAPIAdoption has to allow for that.
bool anyFrameworkContains(const std::vector<std::string>& names, std::string_view needle)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return checkers::containsIgnoringCase(name, needle); });
}

std::string listWithEllipsis(const std::vector<std::string>& items, std::size_t limit)
{
    std::string out = checkers::join(items, ", ", limit);
    // The ellipsis marks a shortened list: with a limit of 5, seven items get it and exactly five
    // do not.
    if (items.size() > limit) {
        out += "…";
    }
    return out;
}

// Regular files below folder, depth first, entries by name; hidden items
// skipped, .dSYM folders not entered, links never followed.
// With a model, from its file tree.
std::vector<stdfs::path> bundleFiles(const stdfs::path& root, const std::stop_token& stop, const BundleModel* model)
{
    std::vector<stdfs::path> out;
    auto visit = [&](const bundle::WalkItem& item, const stdfs::file_status& status) {
        // Tested before the file type, so a plain file with this extension is left out as well as
        // a folder.
        if (item.path().extension() == ".dSYM") {
            return bundle::WalkStep::skip;
        }
        if (stdfs::is_regular_file(status)) {
            out.push_back(item.path());
        }
        return bundle::WalkStep::enter;
    };
    // Both walks share one visitor, so the choice between model and disk does not change which
    // kinds of item are kept.
    if (model != nullptr) {
        bundle::walk(*model, root, root, visit, stop);
    } else {
        bundle::walk(root, root, visit, stop);
    }
    return out;
}

// The fixed texts the binary checks below look for.
constexpr std::string_view kBinaryCheckLiterals[] = {
    "__stack_chk_fail", "INIntention", "INExtension", "AppIntent", "AppShortcutsProvider",
    "UNUserNotificationCenter", "didReceiveRemoteNotification", "ActivityKit", "ActivityAttributes"};

}  // namespace

// Gathers the literals that the checks below look for in the build's text. A new text literal must
// go into one of the tables or kBinaryCheckLiterals to be part of this list. Needles used on
// framework names alone, such as "Intents", are not included, since they are matched against names
// and not the text.
std::vector<std::string> reviewBinaryCheckPatterns()
{
    std::vector<std::string> patterns(std::begin(kBinaryCheckLiterals), std::end(kBinaryCheckLiterals));
    for (const auto marker : kMangledSymbolMarkers) {
        patterns.emplace_back(marker);
    }
    for (const auto marker : kPrivateSPIMarkers) {
        patterns.emplace_back(marker);
    }
    for (const auto marker : kDebugPathMarkers) {
        patterns.emplace_back(marker);
    }
    for (const auto& row : kDeprecatedAPITable) {
        patterns.emplace_back(row.pattern);
    }
    for (const auto& row : kFingerprintingSignals) {
        patterns.emplace_back(row.symbol);
    }
    return patterns;
}

// ---------------------------------------------------------------- hardening

std::int64_t AppStoreReviewExtrasChecker::countMarkerOccurrences(const SearchedText& text, std::int64_t limit)
{
    std::int64_t total = 0;
    for (const auto marker : kMangledSymbolMarkers) {
        // Leaves before limit - total could reach zero or less; a negative value would turn into a
        // huge size_t in the cast below.
        if (total >= limit) {
            break;
        }
        // Each marker gets what is left of the limit: after 1000 hits for the first marker under a
        // limit of 1201, the second may add at most 201.
        total += static_cast<std::int64_t>(text.count(marker, static_cast<std::size_t>(limit - total)));
    }
    return total;
}

// Builds the lines in a fixed order: stack canary, PIE when an executable is found, then mangled
// symbols. The canary and symbol lines are advisory, and the PIE result alone sets needsAttention.
AppStoreReviewExtrasChecker::HardeningAssessment AppStoreReviewExtrasChecker::assessBinaryHardening(
    const stdfs::path& appPath, const SearchedText& searchText, std::stop_token stop, const BundleModel* model)
{
    HardeningAssessment assessment;
    const auto executable = mainExecutablePath(appPath, model);
    assessment.lines.emplace_back(contains(searchText, "__stack_chk_fail")
                                      ? "Stack canary symbol present"
                                      : "Stack canary symbol not visible (normal for a stripped release binary — not a "
                                        "defect)");
    // Any named executable that exists gets the PIE line; one that is not
    // Mach-O at all (an empty placeholder, a script) has no PIE flag.
    if (executable) {
        // The main executable's one image (the model's, when it holds the
        // file) and its slice view, read by both flag readers. The header
        // reader takes a regular file only, never one through a link.
        const auto image = bundle::openImage(model, *executable);
        // The error code overload keeps a failed status lookup from throwing; the file then counts
        // as not regular and the header reader is left out.
        std::error_code ec;
        const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(*executable, ec));
        // Either reader finding the flag is enough. The first needs a regular file, while the
        // second also serves a linked one and is left out once a stop is requested. An image that
        // cannot be opened reads as not detected.
        const bool pie = image && ((regular && MachOFlagReader::isPIE(image->slices())) ||
                                   (!stop.stop_requested() && image->isPIE()));
        assessment.lines.emplace_back(pie ? "PIE flag detected" : "PIE flag not detected");
        assessment.needsAttention = !pie;
    }
    const std::int64_t count = countMarkerOccurrences(searchText, kMangledSymbolLimit);
    assessment.lines.emplace_back(count >= kMangledSymbolLimit
                                      ? "Mangled symbols present — release builds usually strip them (advisory, not "
                                        "an App Store rejection)"
                                      : "Few mangled symbols visible");
    return assessment;
}

// ---------------------------------------------------------------- binary API signals

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkPrivateAPIUsage(const SearchedText& searchText,
                                                                                const stdfs::path& appPath,
                                                                                std::stop_token stop,
                                                                                const BundleModel* model)
{
    std::vector<ReadinessFinding> findings;
    std::vector<std::string> candidates;
    for (const auto marker : kPrivateSPIMarkers) {
        if (contains(searchText, marker)) {
            candidates.emplace_back(marker);
        }
    }
    // Most of the cost lies in opening the executable, so that is put off until some marker has
    // matched.
    if (candidates.empty()) {
        return findings;
    }
    // Stays empty when there is no main executable, its image cannot be opened or a stop is
    // requested. Nothing is then confirmed, and the finding remains a warning.
    std::set<std::string> runtimeNames;
    if (const auto executable = mainExecutablePath(appPath, model)) {
        if (const auto image = bundle::openImage(model, *executable); image && !stop.stop_requested()) {
            runtimeNames = image->objcRuntimeNames();
        }
    }
    std::vector<std::string> confirmed;
    for (const auto& marker : candidates) {
        // Tries the name with its leading underscore toggled as well: "_UIBackdropView" also
        // matches "UIBackdropView", and "LSApplicationWorkspace" also matches
        // "_LSApplicationWorkspace".
        const std::string variant = marker.starts_with('_') ? marker.substr(1) : "_" + marker;
        if (runtimeNames.contains(marker) || runtimeNames.contains(variant)) {
            confirmed.push_back(marker);
        }
    }
    // One confirmed name raises the finding to an error, and the message then lists the confirmed
    // names alone. With none confirmed, all candidates are listed under a warning. Either list
    // shows up to five names.
    const bool isConfirmed = !confirmed.empty();
    findings.push_back(ReadinessFinding::keyed(
        "binary", isConfirmed ? ReadinessSeverity::error : ReadinessSeverity::warning, "binary.privateAPIDetected",
        isConfirmed ? IssueText("finding.binary.privateAPI.confirmed", {listWithEllipsis(confirmed, 5)})
                    : IssueText("finding.binary.privateAPI.stringsOnly", {listWithEllipsis(candidates, 5)}),
        docURL("/app-store/review/guidelines/#software-requirements")));
    return findings;
}

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkDebugSymbols(const SearchedText& searchText)
{
    std::vector<ReadinessFinding> findings;
    for (const auto marker : kDebugPathMarkers) {
        if (contains(searchText, marker)) {
            findings.push_back(ReadinessFinding::keyed(
                "binary", ReadinessSeverity::info, "binary.debugSymbolsLeaked",
                IssueText("finding.binary.debugPaths", {std::string(marker)}),
                docURL("/documentation/xcode/building_a_binary_with_debug_symbols")));
            // The finding's id is fixed, so stopping at the first marker keeps it from appearing
            // more than once.
            break;
        }
    }
    return findings;
}

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkDeprecatedAPIs(const SearchedText& searchText)
{
    // The text is UTF-8 already: a byte search over it is the search the
    // check asks for.
    std::vector<ReadinessFinding> findings;
    // Entries are kept as IssueText and not as finished strings, so each can be worded along with
    // the message that contains it.
    std::vector<IssueText> entries;
    for (const auto& row : kDeprecatedAPITable) {
        if (contains(searchText, row.pattern)) {
            // The API's name is its own key: the few that give advice carry
            // a translation of it.
            entries.emplace_back("finding.binary.deprecatedAPI.entry",
                                 std::vector<IssueTextArgument>{IssueTextArgument::key(std::string(row.display)),
                                                                std::string(row.since)});
        }
    }
    if (entries.empty()) {
        return findings;
    }
    // All matches go into one finding, joined with "; ", so the number of old APIs changes its
    // text and not the number of findings.
    findings.push_back(ReadinessFinding::keyed(
        "binary", ReadinessSeverity::warning, "binary.deprecatedModernAPIs",
        IssueText("finding.binary.deprecatedAPIs", {IssueTextArgument::list(std::move(entries), "; ")}),
        docURL("/documentation/ios-ipados-release-notes")));
    return findings;
}

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkFingerprinting(const SearchedText& searchText)
{
    std::vector<ReadinessFinding> findings;
    std::vector<IssueText> labels;
    for (const auto& row : kFingerprintingSignals) {
        if (contains(searchText, row.symbol)) {
            // Only the key is stored; the signal's wording is resolved with the rest of the
            // message.
            labels.emplace_back("finding.signal." + std::string(row.symbol));
        }
    }
    if (labels.size() < kFingerprintingThreshold) {
        return findings;
    }
    // Taken before labels is moved into the list argument, after which its size can no longer be
    // relied on.
    const auto count = static_cast<std::int64_t>(labels.size());
    findings.push_back(ReadinessFinding::keyed(
        "privacy", ReadinessSeverity::warning, "privacy.fingerprintingRisk",
        IssueText("finding.privacy.fingerprinting", {count, IssueTextArgument::list(std::move(labels), ", ")}),
        docURL("/app-store/review/guidelines/#data-collection-and-storage")));
    return findings;
}

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkModernAPIAdoption(
    const SearchedText& searchText, const std::vector<std::string>& frameworkNames)
{
    std::vector<ReadinessFinding> findings;
    // The "Intents" needle also matches a linked AppIntents framework. That does no harm, because
    // the same name sets appIntents below and so rules the finding out.
    const bool legacySiriKit = contains(searchText, "INIntention") || contains(searchText, "INExtension") ||
                               anyFrameworkContains(frameworkNames, "Intents");
    // Either a linked framework or a trace in the text counts as adoption, since one of the two
    // may be all that is visible.
    const bool appIntents = anyFrameworkContains(frameworkNames, "AppIntents") || contains(searchText, "AppIntent") ||
                            contains(searchText, "AppShortcutsProvider");
    if (legacySiriKit && !appIntents) {
        findings.push_back(ReadinessFinding::keyed(
            "modernapi", ReadinessSeverity::info, "modernapi.appIntentsMissing",
            IssueText("Legacy SiriKit Intents detected but App Intents framework not linked. App Intents (iOS 16+) "
                      "enables deeper Siri, Shortcuts, and Spotlight integration. Apple features apps that adopt it "
                      "during reviews for editorial placement."),
            docURL("/documentation/appintents")));
    }
    // Independent of the Siri check above, so a build can get both findings, one or neither.
    const bool push =
        contains(searchText, "UNUserNotificationCenter") || contains(searchText, "didReceiveRemoteNotification");
    const bool liveActivities = anyFrameworkContains(frameworkNames, "ActivityKit") ||
                                contains(searchText, "ActivityKit") || contains(searchText, "ActivityAttributes");
    if (push && !liveActivities) {
        findings.push_back(ReadinessFinding::keyed(
            "modernapi", ReadinessSeverity::info, "modernapi.liveActivitiesMissing",
            IssueText("Push notifications detected but ActivityKit (Live Activities) not linked. Live Activities "
                      "(iOS 16.1+) surface real-time updates on the Lock Screen and Dynamic Island — Apple prioritises "
                      "apps that adopt it for featuring."),
            docURL("/documentation/activitykit")));
    }
    return findings;
}

// ---------------------------------------------------------------- slices

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkArchitectureSlices(const stdfs::path& appPath,
                                                                                   const PropertyList& infoPlist,
                                                                                   std::stop_token stop,
                                                                                   const BundleModel* model)
{
    std::vector<ReadinessFinding> findings;
    // The slice rules below are those for device builds, so other targets leave before the bundle
    // is walked.
    if (!targetsAppleDevicePlatform(infoPlist)) {
        return findings;
    }
    for (const auto& file : bundleFiles(appPath, stop, model)) {
        // A stop ends the walk over files but keeps the findings made so far, so the result may
        // cover part of the bundle.
        if (stop.stop_requested()) {
            break;
        }
        const auto image = bundle::openImage(model, file);
        const auto slices = image ? image->sliceInfos(stop) : std::vector<BinaryInspector::MachOSliceInfo>{};
        // Resources and other files without Mach-O slices drop out here, which is why the walk
        // does not have to filter by name.
        if (slices.empty()) {
            continue;
        }
        const std::string relative = bundleRelativePath(file, appPath);
        // Put at the end of each id below, so that findings of the same kind in different files
        // are told apart by their place in the bundle.
        const std::string subject = findingIDSuffix(relative);
        // The set removes repeats and sorts, while simulatorEntries keeps one entry for each
        // simulator slice.
        std::set<std::string> architectures;
        std::vector<std::string> simulatorEntries;
        for (const auto& slice : slices) {
            architectures.insert(slice.architecture);
            // Intel slices count as simulator code whatever platform they state. An arm64 slice is
            // valid on devices too, so it counts only when its platform name contains "simulator"
            // in any case.
            const bool simulator = slice.architecture == "i386" || slice.architecture == "x86_64" ||
                                   (slice.platform && text::lowercased(*slice.platform).find("simulator") != std::string::npos);
            if (simulator) {
                simulatorEntries.push_back(slice.architecture + (slice.platform ? " " + *slice.platform : ""));
            }
        }
        // Sorted so that the message does not depend on the order of slices in the file.
        std::sort(simulatorEntries.begin(), simulatorEntries.end());
        if (!simulatorEntries.empty()) {
            findings.push_back(ReadinessFinding::keyed(
                "architecture", ReadinessSeverity::error, "architecture.simulatorSlice." + subject,
                IssueText("finding.architecture.simulatorSlice", {relative, checkers::join(simulatorEntries, ", ")}),
                docURL(kUploadDoc)));
        }
        // Watch binaries are exempt from the arm64 rule and from the ban on "arm" below, but not
        // from the simulator check above.
        const bool watch = isWatchBinary(relative, slices);
        const std::vector<std::string> sorted(architectures.begin(), architectures.end());
        // The three checks add up instead of excluding each other: outside a watch binary, a file
        // with just an i386 slice gets the simulator, missing arm64 and legacy findings.
        if (!watch && !architectures.contains("arm64")) {
            findings.push_back(ReadinessFinding::keyed(
                "architecture", ReadinessSeverity::error, "architecture.missingArm64." + subject,
                IssueText("finding.architecture.missingArm64", {relative, checkers::join(sorted, ", ")}),
                docURL(kUploadDoc)));
        }
        // A 32-bit "arm" slice is as dead as armv7 outside a watch binary.
        std::vector<std::string> legacy;
        // i386 is reported even in a watch binary, while "arm" is let through there. Reading from
        // the sorted list names each architecture once, so a file with both gives "arm, i386".
        for (const auto& architecture : sorted) {
            if (architecture == "i386" || (!watch && architecture == "arm")) {
                legacy.push_back(architecture);
            }
        }
        if (!legacy.empty()) {
            findings.push_back(ReadinessFinding::keyed(
                "architecture", ReadinessSeverity::error, "architecture.unsupportedLegacy." + subject,
                IssueText("finding.architecture.legacy", {relative, checkers::join(legacy, ", ")}),
                docURL(kUploadDoc)));
        }
    }
    return findings;
}

// ---------------------------------------------------------------- SDK signatures

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkRequiredSDKSignatures(const stdfs::path& appPath,
                                                                                      std::stop_token stop,
                                                                                      const BundleModel* model) const
{
    std::vector<ReadinessFinding> findings;
    for (const auto& match : services_.requiredSDKMatches(appPath, model)) {
        // Each matched SDK is verified separately, so one bad signature does not hide the next.
        const SDKSignatureStatus status = CodeSignatureVerifier::verifyBundle(appPath, match.bundleURL, stop, model);
        // Any status other than valid becomes an error, and its own text is nested in the message
        // to give the reason.
        if (status.kind == SDKSignatureStatus::Kind::valid) {
            continue;
        }
        // The id names the framework by its place in the bundle, so it does
        // not change with the folder the build was unpacked into.
        const std::string relative = bundleRelativePath(match.bundleURL, appPath);
        // Both names are passed on, since the name detected in the bundle can differ from the one
        // on the required list.
        findings.push_back(ReadinessFinding::keyed(
            "signature", ReadinessSeverity::error, "signature.requiredSDKInvalid." + findingIDSuffix(relative),
            IssueText("finding.signature.requiredSDKInvalid",
                      {match.detectedName, match.canonicalName, IssueTextArgument::nested(status.text())}),
            docURL("/support/third-party-SDK-requirements/")));
    }
    return findings;
}

}  // namespace quorvane
