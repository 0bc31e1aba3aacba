// Tracking and data-collection declarations against what the build shows.

#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Infrastructure/ByteText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <set>

namespace quorvane {

namespace stdfs = std::filesystem;
using checkers::docURL;

namespace {

// Compares what an app's privacy manifest and Info.plist declare with what the build's text and
// framework names reveal, and reports the gaps as findings. Constant tables map API names,
// tracking hosts and ad framework names to what they imply, and the checks walk these tables in
// order, which fixes the order of the findings. The checks are independent of one another and keep
// no state. Those that need the manifest read it anew and return nothing when it cannot be read.
struct DataCollectionGroup {
    std::vector<std::string_view> signals;
    std::string_view label;
    std::vector<std::string_view> impliedTypes;
};

// The text-table key of a data-collection group's label ("Location").
std::string dataGroupKey(std::string_view label) { return "finding.dataGroup." + std::string(label); }

// Rows are tried in this order, which is also the order of the labels in a finding. One signal is
// enough to detect a row. A row with no implied types, such as the calendar one, can appear in the
// undisclosed-collection finding but cannot cause a finding about a particular type.
const std::vector<DataCollectionGroup>& dataCollectionAPIGroups()
{
    static const std::vector<DataCollectionGroup> table{
        {{"CLLocationManager", "startUpdatingLocation", "requestLocation"},
         "Location",
         {"NSPrivacyCollectedDataTypePreciseLocation", "NSPrivacyCollectedDataTypeCoarseLocation"}},
        {{"AVCaptureSession", "AVCaptureDevice"}, "Camera", {"NSPrivacyCollectedDataTypePhotosorVideos"}},
        {{"AVAudioSession", "requestRecordPermission"}, "Microphone", {"NSPrivacyCollectedDataTypeAudioData"}},
        {{"CNContactStore", "requestAccess"}, "Contacts", {"NSPrivacyCollectedDataTypeContacts"}},
        {{"HKHealthStore", "requestAuthorizationToShareTypes"},
         "HealthKit",
         {"NSPrivacyCollectedDataTypeHealth", "NSPrivacyCollectedDataTypeFitness"}},
        {{"EKEventStore"}, "Calendar/Reminders", {}},
        {{"ASIdentifierManager", "advertisingIdentifier"},
         "Advertising data (IDFA)",
         {"NSPrivacyCollectedDataTypeDeviceID", "NSPrivacyCollectedDataTypeAdvertisingData"}},
        {{"PHPhotoLibrary", "PHPickerViewController"}, "Photos", {"NSPrivacyCollectedDataTypePhotosorVideos"}},
    };
    return table;
}

// Any one of these names counts as a call site. Two of them also stand in the advertising row of
// the data-collection table, so one name in the binary can feed both checks.
constexpr std::string_view kIDFACallSiteNames[] = {"requestTrackingAuthorization", "ATTrackingManager",
                                                   "advertisingIdentifier", "ASIdentifierManager"};

struct AdNetworkSDK {
    std::string_view pattern;
    std::string_view label;
};

// The pattern is looked for inside framework names without regard to case, and the label is what
// the finding shows. Rows with different patterns are detected separately, so several can be
// listed in one finding.
constexpr AdNetworkSDK kAdNetworkSDKs[] = {
    {"AppLovin", "AppLovin SDK"},
    {"IronSource", "ironSource"},
    {"FBAudienceNetwork", "Meta Audience Network"},
    {"UnityAds", "Unity Ads"},
    {"Vungle", "Vungle / Liftoff"},
    {"AdColony", "AdColony"},
    {"Chartboost", "Chartboost"},
    {"GoogleMobileAds", "Google AdMob"},
    {"MoPub", "MoPub"},
    {"SnapAudienceNetwork", "Snap Audience Network"},
    {"InMobi", "InMobi"},
    {"Criteo", "Criteo"},
    {"TradeDeskSDK", "The Trade Desk"},
};

bool contains(const SearchedText& text, std::string_view needle)
{
    return text.contains(needle);
}

std::optional<PropertyList> readManifest(const stdfs::path& appPath, const BundleModel* model)
{
    return bundle::readDictionary(model, appPath, appPath / "PrivacyInfo.xcprivacy");
}

// A missing flag reads as false, so a manifest that says nothing about tracking is treated like
// one that denies it.
bool trackingDeclared(const PropertyList& manifest)
{
    return manifest.booleanFor("NSPrivacyTracking").value_or(false);
}

// The entries of NSPrivacyCollectedDataTypes when it is an array of
// dictionaries, else none.
std::vector<PropertyList> collectedDataEntries(const PropertyList& manifest)
{
    const PropertyList* value = manifest.get("NSPrivacyCollectedDataTypes");
    if (value == nullptr || !value->isArray()) {
        return {};
    }
    const auto& items = value->items();
    // A single item of another type discards the whole array, so callers see such a manifest as
    // declaring no collected data. Beyond this point they may treat each entry as a dictionary.
    if (!std::all_of(items.begin(), items.end(), [](const PropertyList& item) { return item.isDictionary(); })) {
        return {};
    }
    return items;
}

// Only a string with content counts. A missing key, an empty string and a value of another type
// all read as not provided.
bool hasNonEmptyString(const PropertyList& dictionary, std::string_view key)
{
    const PropertyList* value = dictionary.get(key);
    return value != nullptr && value->isString() && !value->stringValue()->empty();
}

}  // namespace

// Returns the names that checkIDFAUsageDescription and checkCollectedDataDisclosure look up in a
// SearchedText. It is built from the same tables, so a signal added there is included here without
// further work. Names that stand in both tables appear twice, since duplicates are not removed.
std::vector<std::string> reviewTrackingCheckPatterns()
{
    std::vector<std::string> patterns(std::begin(kIDFACallSiteNames), std::end(kIDFACallSiteNames));
    for (const auto& group : dataCollectionAPIGroups()) {
        patterns.insert(patterns.end(), group.signals.begin(), group.signals.end());
    }
    return patterns;
}

// Entries must be lower case, because checkTrackingDomains searches for them as they stand in
// lower-cased text. The list order is the order of its findings.
const std::vector<std::string>& AppStoreReviewExtrasChecker::knownTrackingDomains()
{
    // Collection, attribution, advertising and engagement endpoints of widely
    // used services. Not exhaustive; maintained with the program.
    static const std::vector<std::string> hosts{
        "app-measurement.com",
        "firebaselogging-pa.googleapis.com",
        "googleads.g.doubleclick.net",
        "pagead2.googlesyndication.com",
        "graph.facebook.com",
        "an.facebook.com",
        "app.adjust.com",
        "s2s.adjust.com",
        "t.appsflyer.com",
        "inapps.appsflyer.com",
        "api2.branch.io",
        "api.mixpanel.com",
        "api2.amplitude.com",
        "api.segment.io",
        "sdk.iad-01.braze.com",
        "api.onesignal.com",
        "ms.applovin.com",
        "outcome-ssp.supersonicads.com",
        "control.kochava.com",
        "sdk-api-v1.singular.net",
        "ads.mopub.com",
        "tr.snapchat.com",
    };
    return hosts;
}

// Runs only when the manifest declares tracking, and gives one warning for each known host that
// occurs in the text without a matching declared domain. The caller must pass text that is already
// lower-cased; a host written in capitals would otherwise be missed.
std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkTrackingDomains(const stdfs::path& appPath,
                                                                                std::string_view loweredSearchText,
                                                                                const BundleModel* model)
{
    std::vector<ReadinessFinding> findings;
    const auto manifest = readManifest(appPath, model);
    if (!manifest || !trackingDeclared(*manifest)) {
        return findings;
    }
    std::vector<std::string> declared;
    for (const auto& domain : manifest->stringArrayFor("NSPrivacyTrackingDomains").value_or(std::vector<std::string>{})) {
        // The manifest's spelling may use capitals while the host table does not, so the domains
        // are lowered once here, before the comparisons.
        declared.push_back(text::lowercased(domain));
    }
    for (const auto& host : knownTrackingDomains()) {
        if (!bytes::contains(loweredSearchText, host)) {
            continue;
        }
        const bool covered = std::any_of(declared.begin(), declared.end(), [&](const std::string& domain) {
            // The suffix test works in both directions. A declared "facebook.com" covers the host
            // "graph.facebook.com", and a declared "eu.app.adjust.com" covers the host
            // "app.adjust.com".
            return domain.ends_with(host) || host.ends_with(domain);
        });
        if (covered) {
            continue;
        }
        findings.push_back(ReadinessFinding::keyed(
            "privacy", ReadinessSeverity::warning, "privacy.trackingDomainUndeclared." + findingIDSuffix(host),
            IssueText("finding.privacy.trackingDomainUndeclared", {host}),
            docURL("/documentation/bundleresources/privacy_manifest_files/"
                   "adding-a-privacy-manifest-to-your-app-or-third-party-sdk")));
    }
    return findings;
}

// Asks for a policy URL only when the manifest declares tracking or at least one collected data
// type. It gives at most one warning, and when both apply the tracking text is used.
std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkPrivacyPolicyURL(const stdfs::path& appPath,
                                                                                 const PropertyList& infoPlist,
                                                                                 const BundleModel* model)
{
    std::vector<ReadinessFinding> findings;
    const auto manifest = readManifest(appPath, model);
    if (!manifest) {
        return findings;
    }
    const bool tracking = trackingDeclared(*manifest);
    const bool collecting = !collectedDataEntries(*manifest).empty();
    if (!tracking && !collecting) {
        return findings;
    }
    if (hasNonEmptyString(infoPlist, "NSPrivacyPolicyURL")) {
        return findings;
    }
    findings.push_back(ReadinessFinding::keyed(
        "privacy", ReadinessSeverity::warning, "privacy.privacyPolicyUrlMissing",
        IssueText(tracking ? "finding.privacy.policyURLMissing.tracking" : "finding.privacy.policyURLMissing.collection"),
        docURL("/app-store/review/guidelines/#privacy")));
    return findings;
}

// Works in one of two modes. If the manifest lists collected data, each detected group whose
// implied types are all undeclared gets its own warning. If it lists none, the detected groups are
// gathered into a single warning instead, so an app without any declaration is not flooded with
// one finding per group.
std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkCollectedDataDisclosure(const stdfs::path& appPath,
                                                                                        const SearchedText& searchText,
                                                                                        const BundleModel* model)
{
    static constexpr std::string_view docPath =
        "/documentation/bundleresources/privacy_manifest_files/describing_data_use_in_privacy_manifests";
    std::vector<ReadinessFinding> findings;
    const auto manifest = readManifest(appPath, model);
    if (!manifest) {
        return findings;
    }
    const auto entries = collectedDataEntries(*manifest);
    std::set<std::string> declaredTypes;
    for (const auto& entry : entries) {
        if (auto type = entry.stringFor("NSPrivacyCollectedDataType")) {
            declaredTypes.insert(std::move(*type));
        }
    }
    // Depends on the entries, not on the types read from them. An entry without a type string
    // still switches to the per-group mode, although it adds nothing to declaredTypes.
    const bool declaresData = !entries.empty();

    std::vector<IssueText> detectedLabels;
    for (const auto& group : dataCollectionAPIGroups()) {
        const bool detected = std::any_of(group.signals.begin(), group.signals.end(),
                                          [&](std::string_view name) { return contains(searchText, name); });
        if (!detected) {
            continue;
        }
        // The label is recorded before the group can be skipped, because the combined warning at
        // the end needs the groups that have no implied types as well.
        detectedLabels.emplace_back(dataGroupKey(group.label));
        if (!declaresData || group.impliedTypes.empty()) {
            continue;
        }
        // One declared type satisfies the group. For Location, declaring only the coarse type is
        // enough, and the precise one is not asked for.
        const bool anyDeclared = std::any_of(group.impliedTypes.begin(), group.impliedTypes.end(),
                                             [&](std::string_view type) { return declaredTypes.contains(std::string(type)); });
        if (anyDeclared) {
            continue;
        }
        std::vector<std::string> implied(group.impliedTypes.begin(), group.impliedTypes.end());
        findings.push_back(ReadinessFinding::keyed(
            "privacy", ReadinessSeverity::warning, "privacy.undeclaredDataType." + findingIDSuffix(group.label),
            IssueText("finding.privacy.undeclaredDataType",
                      {IssueTextArgument::key(dataGroupKey(group.label)), checkers::join(implied, ", ")}),
            docURL(docPath)));
    }
    if (!declaresData && !detectedLabels.empty()) {
        findings.push_back(ReadinessFinding::keyed(
            "privacy", ReadinessSeverity::warning, "privacy.collectsDataUndisclosed",
            IssueText("finding.privacy.collectsDataUndisclosed",
                      {IssueTextArgument::list(std::move(detectedLabels), ", ")}),
            docURL(docPath)));
    }
    return findings;
}

// Reports an error when at least one IDFA or tracking-prompt name is found and Info.plist has no
// usable usage description. The names are only searched for as text, so a reference counts whether
// or not it is ever called.
std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkIDFAUsageDescription(const SearchedText& searchText,
                                                                                     const PropertyList& infoPlist)
{
    std::vector<ReadinessFinding> findings;
    const bool callSite = std::any_of(std::begin(kIDFACallSiteNames), std::end(kIDFACallSiteNames),
                                      [&](std::string_view name) { return contains(searchText, name); });
    if (!callSite || hasNonEmptyString(infoPlist, "NSUserTrackingUsageDescription")) {
        return findings;
    }
    findings.push_back(ReadinessFinding::keyed(
        "tracking", ReadinessSeverity::error, "tracking.idfaCallSiteUndeclared",
        IssueText("IDFA / ATTrackingManager call site detected in binary (requestTrackingAuthorization or "
                  "advertisingIdentifier) but NSUserTrackingUsageDescription is missing from Info.plist. iOS 14+ will "
                  "not display the ATT prompt without it — the permission is silently denied and App Review "
                  "hard-rejects."),
        docURL("/documentation/apptrackingtransparency")));
    return findings;
}

// Does nothing unless a framework name matches a known ad SDK. Then either the list of network
// items is missing, which ends the check, or the items are counted by the validity of their
// identifiers. The result is therefore at most one finding.
std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkSKAdNetwork(const PropertyList& infoPlist,
                                                                            const std::vector<std::string>& frameworkNames)
{
    std::vector<ReadinessFinding> findings;
    std::vector<std::string> detected;
    for (const auto& row : kAdNetworkSDKs) {
        const bool present = std::any_of(frameworkNames.begin(), frameworkNames.end(), [&](const std::string& name) {
            return checkers::containsIgnoringCase(name, row.pattern);
        });
        if (present) {
            detected.emplace_back(row.label);
        }
    }
    if (detected.empty()) {
        return findings;
    }
    std::vector<PropertyList> items;
    if (const PropertyList* value = infoPlist.get("SKAdNetworkItems"); value && value->isArray()) {
        const auto& all = value->items();
        // As with the collected data, one item that is not a dictionary leaves the list empty, so
        // the finding then says the items are missing and does not count bad ones.
        if (std::all_of(all.begin(), all.end(), [](const PropertyList& item) { return item.isDictionary(); })) {
            items = all;
        }
    }
    if (items.empty()) {
        findings.push_back(ReadinessFinding::keyed("skadnetwork", ReadinessSeverity::warning, "skadnetwork.missingItems",
                                                   IssueText("finding.skadnetwork.missingItems",
                                                             {checkers::join(detected, ", ")}),
                                                   docURL("/documentation/storekit/skadnetwork")));
        return findings;
    }
    // An item is valid only if its identifier is a string ending in ".skadnetwork". The comparison
    // is case-sensitive, so "abc.SKAdNetwork" is counted as invalid.
    const auto invalid = std::count_if(items.begin(), items.end(), [](const PropertyList& item) {
        if (item.size() == 0) {
            return true;
        }
        const PropertyList* identifier = item.get("SKAdNetworkIdentifier");
        return identifier == nullptr || !identifier->isString() || identifier->stringValue()->empty() ||
               !identifier->stringValue()->ends_with(".skadnetwork");
    });
    if (invalid >= 1) {
        // The singular text takes no argument, while the plural one receives the count. Of three
        // items with two bad identifiers, the plural text is given 2.
        const bool one = invalid == 1;
        findings.push_back(ReadinessFinding::keyed(
            "skadnetwork", ReadinessSeverity::warning, "skadnetwork.invalidFormat",
            one ? IssueText("finding.skadnetwork.invalidFormat.one")
                : IssueText("finding.skadnetwork.invalidFormat.other", {static_cast<std::int64_t>(invalid)}),
            docURL("/documentation/storekit/skadnetwork/registering_an_ad_network")));
    }
    return findings;
}

}  // namespace quorvane
