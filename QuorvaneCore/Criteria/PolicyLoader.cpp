/*
 * Supplies the criteria tables of a scan, each taken from the first copy of its file that decodes
 * and is accepted, or from a built-in table when no copy qualifies. The copies are tried in the
 * order policyFileCandidates lists them. Loaded tables stay in one process-wide cache that has no
 * lock of its own, so the plain load functions and resetCaches that touch it belong inside
 * withPolicyLock, as snapshot and the locked functions show. The policy lock is a plain mutex, so
 * code that already holds it must call the plain functions and not the locked ones.
 */
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

// Passed to the reads from disk only; a copy in the resource bundle is taken whole, whatever its
// size.
constexpr std::size_t maxCriteriaFileBytes = 4 * 1024 * 1024;
constexpr std::string_view categoryPrefix = "NSPrivacyAccessedAPICategory";
constexpr std::string_view typePrefix = "NSPrivacyAccessedAPIType";

// An empty optional means "not loaded yet", which keeps a loaded but empty table distinct from a
// missing one. The risk scoring values are held without an optional, so a flag does that job for
// them. Access is not synchronised here; the policy lock covers it.
struct CacheState {
    std::optional<std::vector<std::string>> riskyFrameworks;
    std::optional<std::vector<std::string>> requiredManifestSDKs;
    std::optional<PolicyLoader::SensitiveAPIMap> sensitiveAPIs;
    std::optional<PolicyLoader::SymbolMap> sensitiveAPISymbols;
    PolicyLoader::RiskScoringConfig riskScoringConfig{};
    bool reloadRiskScoringConfig = true;
};

CacheState& cache()
{
    static CacheState state;
    return state;
}

// The override has its own mutex because policyFileCandidates reads it while a load may already
// hold the policy lock; sharing that lock would make the thread wait for itself.
struct LookupState {
    std::mutex mutex;
    std::optional<PolicyLoader::LookupOverride> lookup;
};

LookupState& lookupState()
{
    static LookupState state;
    return state;
}

bool isRegularFile(const stdfs::path& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link to a criteria file is not accepted
    // as a copy. A missing path or a failed query gives another type and therefore false, which is
    // why ec is not looked at.
    return stdfs::symlink_status(path, ec).type() == stdfs::file_type::regular;
}

std::optional<stdfs::path> executableFolder()
{
    std::error_code ec;
    // Linux offers the running program's path as this link. Where it cannot be read, the program's
    // folder simply drops out of the search.
    const auto exe = stdfs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return std::nullopt;
    }
    return exe.parent_path();
}

// The bytes of one copy, or nothing when it cannot be read.
std::optional<std::string> readCandidate(const PolicyLoader::Candidate& candidate)
{
    if (candidate.source == PolicyLoader::CandidateSource::resourceBundle) {
        if (const auto data = ResourceBundle::file(candidate.path.string())) {
            return std::string(*data);
        }
        return std::nullopt;
    }
    return fs::readFile(candidate.path, maxCriteriaFileBytes);
}

// Walks the copies of fileName and returns the first value that `take`
// accepts from a copy that decodes as Record.
template <typename Record, typename Value>
std::optional<Value> firstAccepted(std::string_view fileName,
                                   const std::function<std::optional<Value>(const Record&)>& take)
{
    // A copy that cannot be read, does not decode or is turned down by take only moves the search
    // on, so a damaged file in an early place does not hide a good one in a later place. The value
    // comes whole from one copy; copies are not merged.
    for (const auto& candidate : PolicyLoader::policyFileCandidates(fileName)) {
        const auto bytes = readCandidate(candidate);
        if (!bytes) {
            continue;
        }
        const auto record = decodeCriteriaFile<Record>(*bytes);
        if (!record) {
            continue;
        }
        if (auto value = take(*record)) {
            return value;
        }
    }
    return std::nullopt;
}

std::string asciiLowercased(std::string_view s)
{
    std::string out(s);
    // The result has as many bytes as the input, so positions found in it hold for the original
    // text too. The unsigned char parameter is needed because tolower is undefined for negative
    // values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// http and https only: the URL ends up as a link in reports.
std::optional<std::string> parseSourceURL(const std::string& text)
{
    // Lower-casing serves only the scheme test. An address with an upper-case scheme is accepted,
    // and it is returned in its original spelling.
    const auto lower = asciiLowercased(text);
    std::size_t schemeLength = 0;
    if (lower.rfind("https://", 0) == 0) {
        schemeLength = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        schemeLength = 7;
    } else {
        return std::nullopt;
    }
    if (text.size() == schemeLength || text[schemeLength] == '/') {
        return std::nullopt;
    }
    // Spaces, control characters and DEL make the address unusable. Bytes from 0x80 up pass, so
    // UTF-8 text is kept; without the cast they would be negative where char is signed and would
    // fail the first test.
    const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
    return clean ? std::optional(text) : std::nullopt;
}

// This list and the four after it feed both builtInSensitiveAPIs and builtInSensitiveAPISymbols,
// so an edit here changes the two tables together. The static inside the function is built on
// first use, which makes it ready whichever table asks first.
const std::vector<std::string>& fileTimestampSymbols()
{
    static const std::vector<std::string> symbols = {
        "creationDate", "modificationDate", "fileCreationDate", "fileModificationDate",
        "contentModificationDate", "contentModificationDateKey", "creationDateKey", "NSFileCreationDate",
        "NSFileModificationDate", "NSURLCreationDateKey", "NSURLContentModificationDateKey", "getattrlist",
        "getattrlistbulk", "fgetattrlist", "getattrlistat"};
    return symbols;
}

const std::vector<std::string>& systemBootTimeSymbols()
{
    static const std::vector<std::string> symbols = {"systemUptime", "mach_absolute_time", "bootTime",
                                                     "KERN_BOOTTIME"};
    return symbols;
}

const std::vector<std::string>& diskSpaceSymbols()
{
    static const std::vector<std::string> symbols = {
        "volumeAvailableCapacity", "volumeAvailableCapacityForImportantUsage",
        "volumeAvailableCapacityForOpportunisticUsage", "volumeTotalCapacity", "systemFreeSize", "systemSize",
        "NSFileSystemFreeSize", "NSFileSystemSize", "NSURLVolumeAvailableCapacityKey",
        "NSURLVolumeTotalCapacityKey", "statfs", "statvfs", "fstatfs", "fstatvfs"};
    return symbols;
}

const std::vector<std::string>& activeKeyboardsSymbols()
{
    static const std::vector<std::string> symbols = {"activeInputModes", "UITextInputMode"};
    return symbols;
}

const std::vector<std::string>& userDefaultsSymbols()
{
    static const std::vector<std::string> symbols = {"UserDefaults", "NSUserDefaults", "AppStorage"};
    return symbols;
}

}  // namespace

// ------------------------------------------------------------ built-in tables

const std::vector<std::string>& PolicyLoader::builtInRiskyFrameworks()
{
    static const std::vector<std::string> names = {
        "AppsFlyer", "FirebaseAnalytics", "GoogleAnalytics", "FBSDKCoreKit", "FBSDKLoginKit",
        "Adjust",    "Branch",            "Mixpanel",        "Amplitude",    "Segment",
        "Braze",     "CleverTap",         "Airship",         "OneSignal",    "Crashlytics"};
    return names;
}

const std::vector<std::string>& PolicyLoader::builtInRequiredManifestSDKs()
{
    // The SDKs on Apple's list of commonly used SDKs.
    static const std::vector<std::string> names = {
        "Abseil", "AFNetworking", "Alamofire", "AppAuth", "BoringSSL", "openssl_grpc", "Capacitor", "Charts",
        "connectivity_plus", "Cordova", "device_info_plus", "DKImagePickerController", "DKPhotoGallery",
        "FBAEMKit", "FBLPromises", "FBSDKCoreKit", "FBSDKCoreKit_Basics", "FBSDKLoginKit", "FBSDKShareKit",
        "file_picker", "FirebaseABTesting", "FirebaseAuth", "FirebaseCore", "FirebaseCoreDiagnostics",
        "FirebaseCoreExtension", "FirebaseCoreInternal", "FirebaseCrashlytics", "FirebaseDynamicLinks",
        "FirebaseFirestore", "FirebaseInstallations", "FirebaseMessaging", "FirebaseRemoteConfig", "Flutter",
        "flutter_inappwebview", "flutter_local_notifications", "fluttertoast", "FMDB", "geolocator_apple",
        "GoogleDataTransport", "GoogleSignIn", "GoogleToolboxForMac", "GoogleUtilities", "grpcpp", "GTMAppAuth",
        "GTMSessionFetcher", "hermes", "image_picker_ios", "IQKeyboardManager", "IQKeyboardManagerSwift",
        "Kingfisher", "leveldb", "Lottie", "MBProgressHUD", "nanopb", "OneSignal", "OneSignalCore",
        "OneSignalExtension", "OneSignalOutcomes", "OpenSSL", "OrderedSet", "package_info", "package_info_plus",
        "path_provider", "path_provider_ios", "Promises", "Protobuf", "Reachability", "RealmSwift", "RxCocoa",
        "RxRelay", "RxSwift", "SDWebImage", "share_plus", "shared_preferences_ios", "SnapKit", "sqflite",
        "Starscream", "SVProgressHUD", "SwiftyGif", "SwiftyJSON", "Toast", "UnityFramework", "url_launcher",
        "url_launcher_ios", "video_player_avfoundation", "wakelock", "webview_flutter_wkwebview"};
    return names;
}

// Used when no copy of the sensitive API file yields an entry with symbols. The confidences agree
// with defaultConfidence, so change both together, or a category will be rated differently
// depending on whether it came from here or from a file that states no confidence. Every entry
// carries a category type, so requiredReasonView keeps all five.
const PolicyLoader::SensitiveAPIMap& PolicyLoader::builtInSensitiveAPIs()
{
    static const SensitiveAPIMap map = {
        {"FileTimestamp",
         {fileTimestampSymbols(), "NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1", "3B52.1", "DDA9.1", "0A2A.1"},
          IssueConfidence::confirmed}},
        {"SystemBootTime",
         {systemBootTimeSymbols(), "NSPrivacyAccessedAPICategorySystemBootTime", {"35F9.1", "8FFB.1", "3D61.1"},
          IssueConfidence::heuristic}},
        {"DiskSpace",
         {diskSpaceSymbols(), "NSPrivacyAccessedAPICategoryDiskSpace", {"E174.1", "85F4.1", "7D9E.1", "B728.1"},
          IssueConfidence::confirmed}},
        {"ActiveKeyboards",
         {activeKeyboardsSymbols(), "NSPrivacyAccessedAPICategoryActiveKeyboards", {"54BD.1", "3EC4.1"},
          IssueConfidence::heuristic}},
        {"UserDefaults",
         {userDefaultsSymbols(), "NSPrivacyAccessedAPICategoryUserDefaults", {"CA92.1", "1C8F.1", "AC6B.1", "C56D.1"},
          IssueConfidence::heuristic}},
    };
    return map;
}

// Wider than builtInSensitiveAPIs: the five shared categories plus AdSupport, CoreLocation and
// HealthKit, which have no entry there. Code that looks up a name from this map in the other must
// allow for its absence.
const PolicyLoader::SymbolMap& PolicyLoader::builtInSensitiveAPISymbols()
{
    static const SymbolMap map = {
        {"AdSupport", {"ASIdentifierManager", "advertisingIdentifier", "isAdvertisingTrackingEnabled", "ATTrackingManager"}},
        {"CoreLocation", {"CLLocationManager", "startUpdatingLocation", "requestLocation", "requestWhenInUseAuthorization"}},
        {"HealthKit", {"HKHealthStore", "HKWorkoutType", "requestAuthorization", "HKObjectType"}},
        {"UserDefaults", userDefaultsSymbols()},
        {"FileTimestamp", fileTimestampSymbols()},
        {"SystemBootTime", systemBootTimeSymbols()},
        {"DiskSpace", diskSpaceSymbols()},
        {"ActiveKeyboards", activeKeyboardsSymbols()},
    };
    return map;
}

PolicyLoader::RiskScoringConfig PolicyLoader::builtInRiskScoringConfig()
{
    // The values go by position, in the same order as in loadRiskScoringConfig: missing manifest
    // 3, no main manifest 10, risky framework 2, sensitive API 2, accessibility 2, then the
    // thresholds high 10 and medium 5. Reordering the fields of the struct would silently shift
    // both places.
    return {3, 10, 2, 2, 2, 10, 5};
}

const std::map<std::string, std::set<std::string>>& PolicyLoader::sdkAliasGroups()
{
    // Keys and members are lower-case, so a name has to be lower-cased before it is looked up. The
    // relation is not symmetric throughout: "firebasecore" lists "firebasecoreinternal", but the
    // latter is no key, while "boringssl" and "openssl_grpc" list each other.
    static const std::map<std::string, std::set<std::string>> groups = {
        {"boringssl", {"boringssl-grpc", "openssl_grpc"}},
        {"openssl_grpc", {"boringssl-grpc", "boringssl"}},
        {"firebasecore", {"firebasecoreinternal", "firebasecoreextension"}},
        {"onesignal", {"onesignalcore", "onesignalextension", "onesignaloutcomes"}},
    };
    return groups;
}

const PolicyLoader::CriteriaMetadata& PolicyLoader::CriteriaMetadata::empty()
{
    static const CriteriaMetadata value;
    return value;
}

// ------------------------------------------------------------------- lookup

void PolicyLoader::setLookupOverride(std::optional<LookupOverride> lookup)
{
    // Tables already in the cache stay as they are; the new lookup reaches them only after
    // resetCaches.
    auto& state = lookupState();
    std::lock_guard lock(state.mutex);
    state.lookup = std::move(lookup);
}

std::filesystem::path PolicyLoader::installedCriteriaDirectory()
{
    return fs::applicationSupportDirectory() / "criteria";
}

std::vector<PolicyLoader::Candidate> PolicyLoader::policyFileCandidates(std::string_view fileName)
{
    // The override is copied out so that its mutex is held for the copy alone and not during the
    // file checks below.
    std::optional<LookupOverride> lookup;
    {
        auto& state = lookupState();
        std::lock_guard lock(state.mutex);
        lookup = state.lookup;
    }
    const std::string name(fileName);
    std::vector<Candidate> out;

    // The order of these blocks is the order of preference, because firstAccepted stops at the
    // first copy it can use. The override has no effect on this place or on the current directory.
    if (const auto installed = installedCriteriaDirectory() / name; isRegularFile(installed)) {
        out.push_back({CandidateSource::installedFolder, installed});
    }
    if (!lookup || lookup->useResourceBundle) {
        const std::string resource = "criteria/" + name;
        if (ResourceBundle::file(resource)) {
            out.push_back({CandidateSource::resourceBundle, resource});
        }
    }
    // An override that names no folder falls back to the real program's folder, so it can redirect
    // this place but not switch it off.
    const auto exeFolder = lookup && lookup->executableFolder ? lookup->executableFolder : executableFolder();
    if (exeFolder) {
        if (const auto beside = *exeFolder / name; isRegularFile(beside)) {
            out.push_back({CandidateSource::executableFolder, beside});
        }
    }
    std::error_code ec;
    // current_path fails, for instance, when the working directory has been deleted; that place is
    // then left out.
    if (const auto cwd = stdfs::current_path(ec); !ec) {
        if (const auto here = cwd / name; isRegularFile(here)) {
            out.push_back({CandidateSource::currentDirectory, here});
        }
    }
    return out;
}

// ------------------------------------------------------------------ loaders

IssueConfidence PolicyLoader::defaultConfidence(std::string_view entryName)
{
    // The names are compared exactly, including case. The answer applies when a file entry states
    // no confidence or one that convertSensitiveAPIs does not recognise.
    if (entryName == "UserDefaults" || entryName == "SystemBootTime" || entryName == "ActiveKeyboards") {
        return IssueConfidence::heuristic;
    }
    return IssueConfidence::confirmed;
}

PolicyLoader::SensitiveAPIMap PolicyLoader::convertSensitiveAPIs(
    const std::map<std::string, SensitiveAPIEntry>& entries)
{
    SensitiveAPIMap out;
    for (const auto& [name, entry] : entries) {
        // An entry without symbols is dropped here, which is how a file made up of such entries
        // ends as an empty map and is passed over by loadSensitiveAPIs.
        if (entry.symbols.empty()) {
            continue;
        }
        SensitiveAPIDetail detail;
        detail.symbols = entry.symbols;
        if (entry.requiredReason) {
            // Splits the reasons at commas, trims each piece and drops blank ones: "C617.1,
            // ,3B52.1" gives C617.1 and 3B52.1. When no comma is left, substr takes the whole
            // rest, so the last piece goes through the same steps before the loop ends.
            std::string_view rest = *entry.requiredReason;
            for (;;) {
                const auto comma = rest.find(',');
                auto piece = text::trimmedSpacesAndTabs(rest.substr(0, comma));
                if (!piece.empty()) {
                    detail.requiredReasons.push_back(std::move(piece));
                }
                if (comma == std::string_view::npos) {
                    break;
                }
                rest.remove_prefix(comma + 1);
            }
        }
        // The default is set first, so that an unknown word in the file leaves it in place instead
        // of failing the entry.
        detail.confidence = defaultConfidence(name);
        if (entry.confidence) {
            const auto lower = text::lowercased(*entry.confidence);
            if (lower == "confirmed") {
                detail.confidence = IssueConfidence::confirmed;
            } else if (lower == "likely") {
                detail.confidence = IssueConfidence::likely;
            } else if (lower == "heuristic") {
                detail.confidence = IssueConfidence::heuristic;
            }
        }
        if (entry.apiType) {
            const std::string& type = *entry.apiType;
            // Rewrites the Type spelling to the Category one: "NSPrivacyAccessedAPITypeDiskSpace"
            // becomes "NSPrivacyAccessedAPICategoryDiskSpace". Without this requiredReasonView,
            // which goes by the category prefix, would drop the entry. Other values, the empty one
            // included, are kept as they stand.
            if (!type.empty() && type.rfind(categoryPrefix, 0) != 0 && type.rfind(typePrefix, 0) == 0) {
                detail.apiType = std::string(categoryPrefix) + type.substr(typePrefix.size());
            } else {
                detail.apiType = type;
            }
        }
        out.emplace(name, std::move(detail));
    }
    return out;
}

std::vector<std::string> PolicyLoader::loadRiskyFrameworks()
{
    auto& state = cache();
    if (!state.riskyFrameworks) {
        // The std::function type is spelled out because firstAccepted deduces its template
        // arguments from it, which it could not do from a bare lambda. The list is not tested for
        // being empty, so a copy with an empty list counts and the built-in names stay out.
        const std::function<std::optional<std::vector<std::string>>(const RiskyFrameworksFile&)> take =
            [](const RiskyFrameworksFile& file) { return std::optional(file.riskyFrameworks); };
        state.riskyFrameworks = firstAccepted(FileNames::riskyFrameworks, take).value_or(builtInRiskyFrameworks());
    }
    return *state.riskyFrameworks;
}

std::vector<std::string> PolicyLoader::loadRequiredManifestSDKs()
{
    auto& state = cache();
    if (!state.requiredManifestSDKs) {
        // Reads the same file as loadRiskyFrameworks but searches it separately: if the first copy
        // has no SDK list, or an empty one, a later copy can supply it. The two lists may
        // therefore come from different copies.
        const std::function<std::optional<std::vector<std::string>>(const RiskyFrameworksFile&)> take =
            [](const RiskyFrameworksFile& file) -> std::optional<std::vector<std::string>> {
            if (file.requiredManifestSDKs && !file.requiredManifestSDKs->empty()) {
                return file.requiredManifestSDKs;
            }
            return std::nullopt;
        };
        state.requiredManifestSDKs =
            firstAccepted(FileNames::riskyFrameworks, take).value_or(builtInRequiredManifestSDKs());
    }
    return *state.requiredManifestSDKs;
}

PolicyLoader::SensitiveAPIMap PolicyLoader::loadSensitiveAPIs()
{
    auto& state = cache();
    if (!state.sensitiveAPIs) {
        // Acceptance is judged after conversion, so a copy that decodes but leaves no entry with
        // symbols gives way to the next one.
        const std::function<std::optional<SensitiveAPIMap>(const SensitiveAPIsFile&)> take =
            [](const SensitiveAPIsFile& file) -> std::optional<SensitiveAPIMap> {
            auto converted = convertSensitiveAPIs(file.sensitiveApis);
            if (converted.empty()) {
                return std::nullopt;
            }
            return converted;
        };
        state.sensitiveAPIs = firstAccepted(FileNames::sensitiveAPIs, take).value_or(builtInSensitiveAPIs());
    }
    return *state.sensitiveAPIs;
}

PolicyLoader::SymbolMap PolicyLoader::loadSensitiveAPISymbols()
{
    auto& state = cache();
    if (!state.sensitiveAPISymbols) {
        // Takes the first copy that decodes. Entries without symbols stay in the map with an empty
        // list, unlike in convertSensitiveAPIs, so its keys can outnumber those of
        // loadSensitiveAPIs.
        const std::function<std::optional<SymbolMap>(const SensitiveAPIsFile&)> take =
            [](const SensitiveAPIsFile& file) {
                SymbolMap symbols;
                for (const auto& [name, entry] : file.sensitiveApis) {
                    symbols.emplace(name, entry.symbols);
                }
                return std::optional(std::move(symbols));
            };
        state.sensitiveAPISymbols =
            firstAccepted(FileNames::sensitiveAPIs, take).value_or(builtInSensitiveAPISymbols());
    }
    return *state.sensitiveAPISymbols;
}

PolicyLoader::RiskScoringConfig PolicyLoader::loadRiskScoringConfig()
{
    auto& state = cache();
    // The flag is cleared once a load has finished, also when that load ended with the built-in
    // values, so the files are not searched again until resetCaches.
    if (!state.reloadRiskScoringConfig) {
        return state.riskScoringConfig;
    }
    const std::function<std::optional<RiskScoringConfig>(const RiskScoringFile&)> take =
        [](const RiskScoringFile& file) -> std::optional<RiskScoringConfig> {
        const auto weight = [&](const char* key) { return file.riskWeights.find(key); };
        const auto threshold = [&](const char* key) { return file.riskThresholds.find(key); };
        const auto missing = weight("missing_manifest_per_framework");
        const auto noMain = weight("no_main_manifest");
        const auto risky = weight("risky_framework_per_sdk");
        const auto sensitive = weight("sensitive_api_per_detection");
        const auto high = threshold("high");
        const auto medium = threshold("medium");
        // Four weights and both thresholds must be present, or the copy is refused as a whole; a
        // score thus never mixes numbers from a file with built-in ones for these six.
        if (missing == file.riskWeights.end() || noMain == file.riskWeights.end() ||
            risky == file.riskWeights.end() || sensitive == file.riskWeights.end() ||
            high == file.riskThresholds.end() || medium == file.riskThresholds.end()) {
            return std::nullopt;
        }
        // The one optional weight: a file without it still counts and gets 2, the same value as in
        // builtInRiskScoringConfig.
        const auto accessibility = weight("accessibility_nutrition_needs_attention");
        return RiskScoringConfig{missing->second,
                                 noMain->second,
                                 risky->second,
                                 sensitive->second,
                                 accessibility != file.riskWeights.end() ? accessibility->second : 2,
                                 high->second,
                                 medium->second};
    };
    state.riskScoringConfig = firstAccepted(FileNames::riskScoring, take).value_or(builtInRiskScoringConfig());
    state.reloadRiskScoringConfig = false;
    return state.riskScoringConfig;
}

PolicyLoader::CriteriaMetadata PolicyLoader::loadCriteriaMetadata()
{
    // Neither reads nor fills the cache, so each call searches the files again and needs no policy
    // lock. The search is separate from that of loadRiskScoringConfig: a copy lacking a weight can
    // still supply the metadata.
    const std::function<std::optional<CriteriaMetadata>(const RiskScoringFile&)> take =
        [](const RiskScoringFile& file) -> std::optional<CriteriaMetadata> {
        if (!file.criteriaMetadata) {
            return std::nullopt;
        }
        CriteriaMetadata metadata;
        metadata.lastVerified = file.criteriaMetadata->lastVerified;
        // An address that parseSourceURL refuses costs only the link; lastVerified is kept and the
        // copy still counts.
        if (file.criteriaMetadata->sourceUrl) {
            metadata.sourceURL = parseSourceURL(*file.criteriaMetadata->sourceUrl);
        }
        return metadata;
    };
    return firstAccepted(FileNames::riskScoring, take).value_or(CriteriaMetadata::empty());
}

void PolicyLoader::resetCaches()
{
    // The load functions return copies, so tables handed out earlier, and snapshots, are not
    // changed by this. The caller must hold the policy lock, as lockedResetCaches does.
    auto& state = cache();
    state.riskyFrameworks.reset();
    state.requiredManifestSDKs.reset();
    state.sensitiveAPIs.reset();
    state.sensitiveAPISymbols.reset();
    state.riskScoringConfig = RiskScoringConfig{};
    state.reloadRiskScoringConfig = true;
}

std::shared_ptr<const PolicyLoader::Snapshot> PolicyLoader::snapshot()
{
    auto taken = std::make_shared<Snapshot>();
    // All five tables are taken in one hold of the lock, so a reset cannot fall between them and
    // leave the snapshot half old and half new. With an empty cache the files are read during this
    // hold, and other users of the lock wait that long.
    withPolicyLock([&] {
        taken->riskyFrameworks = loadRiskyFrameworks();
        taken->requiredManifestSDKs = loadRequiredManifestSDKs();
        taken->sensitiveAPIs = loadSensitiveAPIs();
        taken->sensitiveAPISymbols = loadSensitiveAPISymbols();
        taken->riskScoring = loadRiskScoringConfig();
    });
    return taken;
}

std::mutex& PolicyLoader::policyLock()
{
    static std::mutex lock;
    return lock;
}

// Like the other locked functions, returns a copy made while the lock is held, so the caller can
// use it afterwards without the lock. Calling it from inside withPolicyLock would lock the same
// mutex twice.
std::vector<std::string> PolicyLoader::lockedRiskyFrameworks()
{
    return withPolicyLock([] { return loadRiskyFrameworks(); });
}

PolicyLoader::SensitiveAPIMap PolicyLoader::lockedSensitiveAPIs()
{
    return withPolicyLock([] { return loadSensitiveAPIs(); });
}

std::vector<std::string> PolicyLoader::lockedRequiredManifestSDKs()
{
    return withPolicyLock([] { return loadRequiredManifestSDKs(); });
}

PolicyLoader::SymbolMap PolicyLoader::lockedSensitiveAPISymbols()
{
    return withPolicyLock([] { return loadSensitiveAPISymbols(); });
}

void PolicyLoader::lockedResetCaches()
{
    withPolicyLock([] { resetCaches(); });
}

// -------------------------------------------------------------------- views

PolicyLoader::SensitiveAPIMap PolicyLoader::requiredReasonView(const SensitiveAPIMap& all)
{
    SensitiveAPIMap out;
    for (const auto& [name, detail] : all) {
        // An entry without an API type, or with one outside the category family, is left out. The
        // test relies on convertSensitiveAPIs having already rewritten the Type spelling.
        if (detail.apiType && detail.apiType->rfind(categoryPrefix, 0) == 0) {
            out.emplace(name, detail);
        }
    }
    return out;
}

PolicyLoader::SensitiveAPIMap PolicyLoader::scannerView(const SensitiveAPIMap& all)
{
    // If no entry has a category type, the scanner gets the whole map instead of an empty one: a
    // file holding just an untyped "HealthKit" entry still leads to a search for its symbols.
    auto view = requiredReasonView(all);
    return view.empty() ? all : view;
}

// Spellings that differ only in case become one element, so "OpenSSL" and "openssl" both give
// "openssl". A name has to go through the same lower-casing before it is looked up in the set.
std::set<std::string> PolicyLoader::requiredSDKNameSet(const std::vector<std::string>& names)
{
    std::set<std::string> out;
    for (const auto& name : names) {
        out.insert(text::lowercased(name));
    }
    return out;
}

}  // namespace quorvane
