/*
 * Gathers the review-risk findings of a build and the lists they are drawn from. The check
 * overloads all end in run, which reads the Info.plist, calls the injected services and the single
 * checks in a fixed order, and appends what each one finds to one shared result. The binary's text
 * and a few Info.plist strings are joined into one searched text: the later symbol checks see all
 * of it, while the account, network and tracking-domain checks see a capped prefix. Stop requests
 * are looked at between steps, so a stopped run returns what it had gathered by then.
 */
#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"

#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace quorvane {

namespace stdfs = std::filesystem;
using checkers::docURL;

namespace {

// Callers pass the documentation path alone, with its leading slash, and docURL completes it. The
// id comes in finished: callers write its category prefix out themselves, so category and id have
// to be kept in step at each call.
ReadinessFinding finding(std::string category, ReadinessSeverity severity, std::string id, IssueText message,
                         std::string_view docPath)
{
    return ReadinessFinding::keyed(std::move(category), severity, std::move(id), std::move(message), docURL(docPath));
}

// Takes its source by value, so a check's returned temporary goes in without a copy and a scan's
// list can be moved in. The elements are moved on in order, which leaves the findings in the order
// in which run calls its checks.
void append(std::vector<ReadinessFinding>& to, std::vector<ReadinessFinding> from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// A string_view may be passed as the text too, since it converts to SearchedText;
// checkAccountSignals relies on this.
bool contains(const SearchedText& text, std::string_view needle)
{
    return text.contains(needle);
}

struct SensitiveEntitlement {
    std::string_view fragment;
    std::string_view label;
    std::string_view docPath;
};

// checkEntitlements looks for the fragments anywhere in a key, ignoring case, so the CarPlay row
// with its trailing hyphen covers every key that continues it. Rows with the same label yield one
// finding, with the docPath of the row that matched first; the two iCloud rows therefore carry the
// same path. The label also goes into the finding id, so rewording a label changes the id.
constexpr SensitiveEntitlement kSensitiveEntitlements[] = {
    {"com.apple.developer.homekit", "HomeKit", "/homekit/"},
    {"com.apple.developer.healthkit", "HealthKit", "/health-fitness/"},
    {"com.apple.developer.carplay-", "CarPlay", "/carplay/"},
    {"com.apple.developer.networking.networkextension", "Network Extension", "/documentation/networkextension"},
    {"com.apple.developer.networking.vpn.api", "Personal VPN", "/documentation/networkextension/personal_vpn"},
    {"com.apple.developer.networking.HotspotConfiguration", "Hotspot Configuration",
     "/documentation/networkextension/wi-fi_hotspots"},
    {"aps-environment", "Push Notifications", "/documentation/usernotifications"},
    {"com.apple.developer.icloud-services", "iCloud", "/icloud/"},
    {"com.apple.developer.icloud-container-identifiers", "iCloud", "/icloud/"},
    {"com.apple.developer.associated-domains", "Associated Domains (Universal Links)",
     "/documentation/xcode/supporting-associated-domains"},
    {"com.apple.developer.in-app-payments", "Apple Pay", "/apple-pay/"},
    {"com.apple.developer.applesignin", "Sign in with Apple", "/sign-in-with-apple/"},
    {"com.apple.developer.driverkit", "DriverKit", "/documentation/driverkit"},
    {"com.apple.developer.endpoint-security", "Endpoint Security", "/documentation/endpointsecurity"},
    {"com.apple.developer.kernel.extended-virtual-addressing", "Extended Virtual Addressing",
     "/contact/request/extended-virtual-addressing/"},
};

// Compared with the start of the lowercased key, so entries must be in lower case; one with a
// capital letter would match nothing. They are plain prefixes, not whole segments:
// com.apple.private-x matches just as com.apple.private.x does.
constexpr std::string_view kPrivateEntitlementPrefixes[] = {"com.apple.private", "com.apple.springboard",
                                                            "com.apple.backboardd"};

// The keys are UIBackgroundModes values, spelled exactly as in the Info.plist because they are
// looked up without folding case. One symbol of a row is enough to justify its mode, so each added
// symbol makes the check more lenient; a mode without a row is not judged at all. The table is
// built once, on the first call, even when several threads arrive together.
const std::map<std::string, std::vector<std::string>>& backgroundModeEvidence()
{
    static const std::map<std::string, std::vector<std::string>> table{
        {"audio", {"AVAudioSession", "AVAudioPlayer", "AVPlayer"}},
        {"location", {"CLLocationManager", "startMonitoring", "allowsBackgroundLocationUpdates"}},
        {"voip", {"CXProvider", "PKPushRegistry", "CallKit"}},
        {"newsstand-content", {"NKAssetDownload"}},
        {"external-accessory", {"EAAccessoryManager"}},
        {"bluetooth-central", {"CBCentralManager"}},
        {"bluetooth-peripheral", {"CBPeripheralManager"}},
        {"fetch", {"application:performFetchWithCompletionHandler", "BGAppRefreshTask"}},
        {"remote-notification", {"didReceiveRemoteNotification", "UNUserNotificationCenter"}},
        {"processing", {"BGProcessingTask", "BGTaskScheduler"}},
        {"nearby-interaction", {"NISession"}},
        {"push-to-talk", {"PTChannelManager"}},
    };
    return table;
}

// The phrases must be in lower case, as they are sought in lowercased text. checkAccountSignals
// counts how many entries occur, not how often, and wants two: a text with both "sign in" and
// "signin" already qualifies. An entry that contains another one would let a single phrase count
// twice.
constexpr std::string_view kAccountCreationKeywords[] = {
    "sign in",  "signin",     "create account",   "createaccount",    "register account",
    "sign up",  "signup",     "my account",       "myaccount",        "account settings",
    "accountsettings",        "log in to your account",
};

// One hit is enough here, unlike for the creation phrases. The forms without a space catch
// identifiers: deleteAccountButton is lowercased to deleteaccountbutton, which contains
// deleteaccount.
constexpr std::string_view kAccountDeletionKeywords[] = {
    "deleteaccount",      "delete account",  "removeaccount",  "remove account",
    "eraseaccount",       "closeaccount",    "close account",  "deactivate account",
    "deletionrequest",    "delete-profile",  "delete_profile", "account/delete",
};

constexpr std::string_view kUIWebViewNames[] = {"UIWebView", "_OBJC_CLASS_$_UIWebView", "UIWebViewDelegate"};

// Gives the language part of a localization name in lower case: zh-Hans becomes zh, pt-BR becomes
// pt and en stays en. Only hyphens split, so pt_BR becomes pt_br. When no piece is left, as for a
// lone hyphen, the declared text itself is used.
std::string localizationBase(std::string_view declared)
{
    const auto pieces = checkers::splitNonEmpty(declared, '-');
    return text::lowercased(pieces.empty() ? declared : std::string_view(pieces.front()));
}

// The ellipsis shows that something was left out: with a limit of 8, eight items are listed
// without it, and nine give the first eight with the ellipsis directly behind them.
std::string listWithEllipsis(const std::vector<std::string>& items, std::size_t limit, std::string_view ellipsis)
{
    std::string out = checkers::join(items, ", ", limit);
    if (items.size() > limit) {
        out += ellipsis;
    }
    return out;
}

}  // namespace

// The names of heuristic APIs are copied out of the criteria here, so a later change of the
// current criteria does not reach a checker already built. The end of run needs them to keep
// heuristic detections from turning into required-reason errors.
AppStoreReviewExtrasChecker::AppStoreReviewExtrasChecker(Services services,
                                                         std::shared_ptr<const PolicyLoader::Snapshot> criteria)
    : services_(std::move(services))
{
    if (criteria == nullptr) {
        criteria = PolicyLoader::snapshot();
    }
    for (const auto& [name, detail] : criteria->sensitiveAPIs) {
        if (detail.confidence == IssueConfidence::heuristic) {
            heuristicAPINames_.insert(name);
        }
    }
    // An empty std::function converts to false, and calling one would throw std::bad_function_call
    // in the middle of a run, so a missing service is refused at construction; the message names
    // the first one missing. The table must test services_, because the services parameter has
    // been moved from by now.
    const std::pair<bool, const char*> required[] = {
        {static_cast<bool>(services_.validatePrivacyManifest), "validatePrivacyManifest"},
        {static_cast<bool>(services_.requiredSDKMatches), "requiredSDKMatches"},
        {static_cast<bool>(services_.missingRequiredReasonDeclarations), "missingRequiredReasonDeclarations"},
    };
    for (const auto& [wired, name] : required) {
        if (!wired) {
            throw std::invalid_argument(std::string("review-extras checker built without its service ") + name);
        }
    }
}

// ---------------------------------------------------------------- helpers

std::string AppStoreReviewExtrasChecker::findingIDSuffix(std::string_view input)
{
    return checkers::findingIDSuffix(input);
}

// The file is tested on disk first, even when a model is given. The byte and object limits bound
// what reading a very large property list can cost. An empty result is an ordinary outcome that
// callers handle: run goes on with an empty dictionary.
std::optional<PropertyList> AppStoreReviewExtrasChecker::readPlistDictionary(const stdfs::path& file,
                                                                            const BundleModel* model)
{
    if (!checkers::isRegularFile(file)) {
        return std::nullopt;
    }
    return bundle::readDictionaryFile(model, file, bundle::kMaxPropertyListBytes, bundle::kMaxPropertyListObjects);
}

namespace {

// CFBundleName, CFBundleDisplayName and one line per URL type's schemes.
std::vector<std::string> reviewSearchLines(const PropertyList& infoPlist)
{
    std::vector<std::string> lines;
    if (const auto* name = infoPlist.get("CFBundleName"); name && name->isString()) {
        lines.push_back(*name->stringValue());
    }
    if (const auto* name = infoPlist.get("CFBundleDisplayName"); name && name->isString()) {
        lines.push_back(*name->stringValue());
    }
    if (const auto* types = infoPlist.get("CFBundleURLTypes"); types && types->isArray()) {
        const auto& items = types->items();
        // A single entry that is not a dictionary makes the whole array count for nothing, not
        // just that entry. For an empty array all_of is true, and the loop then adds nothing.
        const bool allDictionaries =
            std::all_of(items.begin(), items.end(), [](const PropertyList& item) { return item.isDictionary(); });
        if (allDictionaries) {
            for (const auto& item : items) {
                if (item.size() == 0) {
                    continue;
                }
                // The schemes of one URL type share a line: myapp and myapp-beta become "myapp
                // myapp-beta". A type without a string array under this key adds no line.
                if (const auto schemes = item.stringArrayFor("CFBundleURLSchemes")) {
                    lines.push_back(checkers::join(*schemes, " "));
                }
            }
        }
    }
    return lines;
}

// The lines joined by line feeds, after a leading text when there is one.
std::string reviewSearchTail(const std::vector<std::string>& lines, bool afterLeadingText)
{
    std::string tail;
    for (const auto& line : lines) {
        // Addresses are compared, not contents, because two lines may hold equal text, such as the
        // same bundle name and display name. Lines A and B give A, line feed, B; after a leading
        // text a line feed comes before A as well, so that the binary's last string and the first
        // name do not run together.
        if (afterLeadingText || &line != &lines.front()) {
            tail += '\n';
        }
        tail += line;
    }
    return tail;
}

}  // namespace

// Builds one owned string, copying the leading text. It takes its tail from the same helpers as
// reviewSearchedText, so a new kind of line added to reviewSearchLines shows up in both forms.
std::string AppStoreReviewExtrasChecker::reviewSearchText(const PropertyList& infoPlist,
                                                          const std::optional<std::string>& leadingText)
{
    const std::string tail = reviewSearchTail(reviewSearchLines(infoPlist), leadingText.has_value());
    return leadingText ? *leadingText + tail : tail;
}

// Holds the leading text and the tail as two parts, which spares a copy of a large binary text.
// The string behind leadingText has to outlive the returned object; in run it does, since it
// belongs to the caller.
SearchedText AppStoreReviewExtrasChecker::reviewSearchedText(const PropertyList& infoPlist,
                                                             const std::optional<std::string>& leadingText)
{
    std::string tail = reviewSearchTail(reviewSearchLines(infoPlist), leadingText.has_value());
    if (!leadingText) {
        return SearchedText().followedBy(std::move(tail));
    }
    return SearchedText(*leadingText).followedBy(std::move(tail));
}

// The cap counts UTF-16 units, while the cut is made at the byte length that prefixUTF16Length
// returns. The tail gets what the text leaves of the cap. With a cap of 100, a text of 70 units
// and a tail of 50 give 70 plus 30; a text of 120 gives its first 100 and no tail.
std::string AppStoreReviewExtrasChecker::cappedSearchText(const SearchedText& text)
{
    std::size_t units = 0;
    const std::size_t head = checkers::prefixUTF16Length(text.text(), searchTextCap, &units);
    std::string capped(text.text().substr(0, head));
    // The tail may follow only a text that fitted whole; after a cut text it would join strings
    // that do not stand next to each other in the searched text.
    if (head == text.text().size()) {
        capped.append(text.tail(), 0, checkers::prefixUTF16Length(text.tail(), searchTextCap - units));
    }
    return capped;
}

// Collects the symbols from the same tables the checks read, so a symbol added to a background
// mode or to the UIWebView names is included without further work; a new table has to be appended
// here. The account phrases are absent because they are sought in a separate, lowercased text.
std::vector<std::string> AppStoreReviewExtrasChecker::textPatterns()
{
    std::vector<std::string> patterns = reviewBinaryCheckPatterns();
    const auto tracking = reviewTrackingCheckPatterns();
    patterns.insert(patterns.end(), tracking.begin(), tracking.end());
    for (const auto& [mode, symbols] : backgroundModeEvidence()) {
        patterns.insert(patterns.end(), symbols.begin(), symbols.end());
    }
    patterns.insert(patterns.end(), std::begin(kUIWebViewNames), std::end(kUIWebViewNames));
    return patterns;
}

// ---------------------------------------------------------------- entitlements, modes, localizations

AppStoreReviewExtrasChecker::EntitlementScan AppStoreReviewExtrasChecker::checkEntitlements(
    const std::vector<std::string>& entitlements)
{
    EntitlementScan scan;
    if (entitlements.empty()) {
        return scan;
    }
    std::vector<std::string> found;
    // First pass: capabilities that are allowed but looked at closely. The inner loop does not
    // stop at a match, so one key can yield several labels if it contains several fragments.
    for (const auto& key : entitlements) {
        for (const auto& row : kSensitiveEntitlements) {
            if (!checkers::containsIgnoringCase(key, row.fragment)) {
                continue;
            }
            const std::string label(row.label);
            // A label is reported once, however many keys or rows lead to it: an app with both
            // iCloud entitlements gets one iCloud finding.
            if (std::find(found.begin(), found.end(), label) != found.end()) {
                continue;
            }
            found.push_back(label);
            // Only spaces are replaced, other signs stay: "Network Extension" gives
            // entitlements.network_extension, and "Associated Domains (Universal Links)" gives
            // entitlements.associated_domains_(universal_links).
            std::string id = "entitlements." + text::lowercased(label);
            std::replace(id.begin(), id.end(), ' ', '_');
            scan.findings.push_back(finding("entitlements", ReadinessSeverity::info, std::move(id),
                                            IssueText("finding.entitlements.sensitive", {label}), row.docPath));
        }
    }
    // The returned list is sorted, so it does not depend on the order of the entitlements; the
    // findings keep the order in which the labels were met.
    scan.riskyEntitlements = found;
    std::sort(scan.riskyEntitlements.begin(), scan.riskyEntitlements.end());

    // Second pass, independent of the first: a key may appear in both. These findings are errors,
    // where the first pass gives information.
    std::vector<std::string> reservedKeys;
    for (const auto& key : entitlements) {
        const std::string lowered = text::lowercased(key);
        const bool reserved = std::any_of(std::begin(kPrivateEntitlementPrefixes), std::end(kPrivateEntitlementPrefixes),
                                          [&](std::string_view prefix) { return lowered.starts_with(prefix); });
        if (!reserved) {
            continue;
        }
        // The key is recorded before the limit is tested, because moreValuesFinding below needs
        // the full list to account for the keys that get no finding of their own.
        reservedKeys.push_back(key);
        if (reservedKeys.size() > checkers::kMaxFindingsPerKey) {
            continue;
        }
        std::string subject;
        bool inRun = false;
        // Builds the id part from the lowercased key: letters a to z and digits stay, and each run
        // of other characters becomes one underscore. Thus com.apple.private.foo--bar becomes
        // com_apple_private_foo_bar. The message keeps the key as it was declared.
        for (const char c : lowered) {
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
                subject += c;
                inRun = false;
            } else if (!inRun) {
                subject += '_';
                inRun = true;
            }
        }
        scan.findings.push_back(finding(
            "entitlements", ReadinessSeverity::error, "entitlements.privateEntitlement." + subject,
            IssueText("finding.entitlements.private", {key}), "/app-store/review/guidelines/#software-requirements"));
    }
    if (auto more = checkers::moreValuesFinding(reservedKeys, "Entitlements", "entitlements", ReadinessSeverity::error,
                                                "entitlements.privateEntitlement",
                                                "/app-store/review/guidelines/#software-requirements")) {
        scan.findings.push_back(std::move(*more));
    }
    return scan;
}

AppStoreReviewExtrasChecker::BackgroundModeScan AppStoreReviewExtrasChecker::checkBackgroundModes(
    const PropertyList& infoPlist, const std::optional<std::string>& binaryText)
{
    BackgroundModeScan scan;
    // A missing UIBackgroundModes counts as an empty list.
    scan.declared = infoPlist.stringArrayFor("UIBackgroundModes").value_or(std::vector<std::string>{});
    // Without the binary's text nothing can be said about use, so the declared modes are returned
    // and none is called unused; treating the missing text as empty would flag every mode that has
    // a row.
    if (scan.declared.empty() || !binaryText) {
        return scan;
    }
    const auto& evidence = backgroundModeEvidence();
    const SearchedText text(*binaryText);
    for (const auto& mode : scan.declared) {
        const auto row = evidence.find(mode);
        // A mode the table does not know is passed over, since there are no symbols to look for;
        // it appears in declared but not in withoutAPI.
        if (row == evidence.end()) {
            continue;
        }
        const bool justified = std::any_of(row->second.begin(), row->second.end(),
                                           [&](const std::string& symbol) { return contains(text, symbol); });
        if (!justified) {
            scan.withoutAPI.push_back(mode);
        }
    }
    static constexpr std::string_view docPath =
        "/documentation/bundleresources/information_property_list/uibackgroundmodes";
    // withoutAPI keeps every unjustified mode for the result, while single findings stop at the
    // limit; the full list then goes to moreValuesFinding.
    for (std::size_t i = 0; i < scan.withoutAPI.size() && i < checkers::kMaxFindingsPerKey; ++i) {
        const std::string& mode = scan.withoutAPI[i];
        scan.findings.push_back(finding("bgmodes", ReadinessSeverity::warning, "bgmodes.unused." + mode,
                                        IssueText(std::string(FindingTextKey::unusedBackgroundMode), {mode}),
                                        docPath));
    }
    if (auto more = checkers::moreValuesFinding(scan.withoutAPI, "UIBackgroundModes", "bgmodes",
                                                ReadinessSeverity::warning, "bgmodes.unused", docPath)) {
        scan.findings.push_back(std::move(*more));
    }
    return scan;
}

AppStoreReviewExtrasChecker::LocalizationScan AppStoreReviewExtrasChecker::checkLocalizations(
    const PropertyList& infoPlist, const std::vector<std::string>& bundled)
{
    static constexpr std::string_view docPath =
        "/documentation/bundleresources/information_property_list/cfbundlelocalizations";
    LocalizationScan scan;
    scan.declared = infoPlist.stringArrayFor("CFBundleLocalizations").value_or(std::vector<std::string>{});

    for (const auto& declared : scan.declared) {
        // A declared name is present if a bundled folder equals it or its language part, ignoring
        // case: pt-BR is satisfied by a pt-BR or a pt folder, but not by pt-PT. With no bundled
        // folders, every declared name is missing.
        const std::string base = localizationBase(declared);
        const bool present =
            std::any_of(bundled.begin(), bundled.end(),
                        [&](const std::string& folder) { return checkers::equalsIgnoringCase(folder, declared); }) ||
            std::any_of(bundled.begin(), bundled.end(),
                        [&](const std::string& folder) { return checkers::equalsIgnoringCase(folder, base); });
        if (!present) {
            scan.missing.push_back(declared);
        }
    }
    for (std::size_t i = 0; i < scan.missing.size() && i < checkers::kMaxFindingsPerKey; ++i) {
        const std::string& declared = scan.missing[i];
        scan.findings.push_back(finding("i18n", ReadinessSeverity::warning, "i18n.missingLproj." + declared,
                                        IssueText(std::string(FindingTextKey::missingLproj), {declared}),
                                        docPath));
    }
    if (auto more = checkers::moreValuesFinding(scan.missing, "CFBundleLocalizations", "i18n",
                                                ReadinessSeverity::warning, "i18n.missingLproj", docPath)) {
        scan.findings.push_back(std::move(*more));
    }

    if (!bundled.empty()) {
        std::vector<std::string> undeclared;
        for (const auto& folder : bundled) {
            // Base holds the development resources shared by the languages and is not a language
            // itself, so it need not be declared.
            if (folder == "Base") {
                continue;
            }
            const std::string loweredFolder = text::lowercased(folder);
            // The reverse direction: a folder is covered by an equal declared name or by one whose
            // language part it is. A pt folder is covered by a declared pt-BR, but a pt-BR folder
            // is not covered by a declared pt.
            const bool declared = std::any_of(scan.declared.begin(), scan.declared.end(), [&](const std::string& item) {
                return localizationBase(item) == loweredFolder || checkers::equalsIgnoringCase(item, folder);
            });
            if (!declared) {
                undeclared.push_back(folder);
            }
        }
        // An app that declares no localizations at all is not told about its folders; the note is
        // meant for a list that exists but is incomplete.
        if (!undeclared.empty() && !scan.declared.empty()) {
            std::sort(undeclared.begin(), undeclared.end());
            scan.findings.push_back(
                finding("i18n", ReadinessSeverity::info, "i18n.undeclared",
                        IssueText(std::string(FindingTextKey::undeclaredLproj), {checkers::listedValues(undeclared)}),
                        docPath));
        }
    }
    return scan;
}

// ---------------------------------------------------------------- account signals

AppStoreReviewExtrasChecker::AccountSignals AppStoreReviewExtrasChecker::checkAccountSignals(
    std::string_view lowered)
{
    static constexpr std::string_view docPath = "/app-store/review/guidelines/#data-collection-and-storage";
    AccountSignals signals;
    // Expects text that is already in lower case; the method does not fold it, and "Sign In" would
    // not match. Each phrase adds at most one hit, however often it occurs.
    const auto creationHits =
        std::count_if(std::begin(kAccountCreationKeywords), std::end(kAccountCreationKeywords),
                      [&](std::string_view phrase) { return contains(lowered, phrase); });
    signals.accountDeletionSignalsDetected =
        std::any_of(std::begin(kAccountDeletionKeywords), std::end(kAccountDeletionKeywords),
                    [&](std::string_view phrase) { return contains(lowered, phrase); });
    // Two different phrases are needed, since one alone, such as "sign in", is weak evidence. The
    // deletion flag is set independently, but it leads to a finding only when account signals were
    // seen as well.
    signals.accountSignalsDetected = creationHits >= 2;
    if (signals.accountSignalsDetected) {
        if (signals.accountDeletionSignalsDetected) {
            signals.findings.push_back(finding("account", ReadinessSeverity::info, "account.deletionSignalPresent",
                                               IssueText("Account creation/login and account-deletion signals were "
                                                         "both detected."),
                                               docPath));
        } else {
            signals.findings.push_back(finding(
                "account", ReadinessSeverity::warning, "account.deletionMissingSignal",
                IssueText("Login/account signals detected, but no account-deletion path was found in the binary/plist "
                          "strings. App Review Guideline 5.1.1 requires in-app account deletion when account creation "
                          "is supported."),
                docPath));
        }
    }
    return signals;
}

// ---------------------------------------------------------------- the run

AppStoreReviewExtrasResult AppStoreReviewExtrasChecker::check(const stdfs::path& appPath,
                                                              const std::vector<std::string>& entitlements,
                                                              const std::optional<std::string>& binaryText,
                                                              const std::vector<std::string>& detectedAPINames,
                                                              const std::vector<FrameworkInfo>& frameworks,
                                                              const checkers::ProgressHandler& progress,
                                                              std::stop_token stop) const
{
    // This overload needs only the frameworks' names, which is all that the later steps read.
    std::vector<std::string> names;
    names.reserve(frameworks.size());
    for (const auto& framework : frameworks) {
        names.push_back(framework.name);
    }
    return check(appPath, entitlements, binaryText, detectedAPINames, names, progress, std::move(stop));
}

AppStoreReviewExtrasResult AppStoreReviewExtrasChecker::check(const stdfs::path& appPath,
                                                              const std::vector<std::string>& entitlements,
                                                              const std::optional<std::string>& binaryText,
                                                              const std::vector<std::string>& detectedAPINames,
                                                              const std::vector<std::string>& frameworkNames,
                                                              const checkers::ProgressHandler& progress,
                                                              std::stop_token stop) const
{
    // The null model makes the readers work from the disk.
    return run(appPath, nullptr, entitlements, binaryText, detectedAPINames, frameworkNames, progress,
               std::move(stop));
}

AppStoreReviewExtrasResult AppStoreReviewExtrasChecker::check(const BundleModel& model,
                                                              const std::vector<std::string>& entitlements,
                                                              const std::optional<std::string>& binaryText,
                                                              const std::vector<std::string>& detectedAPINames,
                                                              const std::vector<std::string>& frameworkNames,
                                                              const checkers::ProgressHandler& progress,
                                                              std::stop_token stop) const
{
    return run(model.appPath(), &model, entitlements, binaryText, detectedAPINames, frameworkNames, progress,
               std::move(stop));
}

// Each check adds to result, which is returned by value at every stop point, so a stopped run has
// the fields of its finished steps and defaults in the others. The percentages reported here rise
// from 87 to 89; the caller runs this beside other checks on its own thread, so the progress
// handler has to cope with that.
AppStoreReviewExtrasResult AppStoreReviewExtrasChecker::run(const stdfs::path& appPath, const BundleModel* model,
                                                            const std::vector<std::string>& entitlements,
                                                            const std::optional<std::string>& binaryText,
                                                            const std::vector<std::string>& detectedAPINames,
                                                            const std::vector<std::string>& frameworkNames,
                                                            const checkers::ProgressHandler& progress,
                                                            std::stop_token stop) const
{
    const auto report = [&](int percent, const char* step) {
        if (progress) {
            progress(percent, step);
        }
    };
    AppStoreReviewExtrasResult result;
    auto& findings = result.findings;
    if (stop.stop_requested()) {
        return result;
    }

    // 1. Info.plist.
    const PropertyList infoPlist = readPlistDictionary(appPath / "Info.plist", model).value_or(PropertyList::dictionary());

    // 2-4. Privacy manifest, slices, required-SDK signatures.
    append(findings, services_.validatePrivacyManifest(appPath, model));
    append(findings, checkArchitectureSlices(appPath, infoPlist, stop, model));
    append(findings, checkRequiredSDKSignatures(appPath, stop, model));

    if (stop.stop_requested()) {
        return result;
    }

    // 5. Entitlements.
    auto entitlementScan = checkEntitlements(entitlements);
    result.riskyEntitlements = std::move(entitlementScan.riskyEntitlements);
    append(findings, std::move(entitlementScan.findings));

    // 6. Background modes.
    auto modes = checkBackgroundModes(infoPlist, binaryText);
    // The scans return separate members, so each can be moved out on its own; none is read again
    // after its move.
    result.declaredBackgroundModes = std::move(modes.declared);
    result.backgroundModesWithoutAPI = std::move(modes.withoutAPI);
    append(findings, std::move(modes.findings));
    if (stop.stop_requested()) {
        return result;
    }

    // 7-8. Localizations.
    result.bundledLocalizations = bundledLocalizations(appPath, model);
    // Reads the folder list from result, so bundledLocalizations has to be filled before this
    // call.
    auto localizations = checkLocalizations(infoPlist, result.bundledLocalizations);
    result.declaredLocalizations = std::move(localizations.declared);
    result.missingLocalizations = std::move(localizations.missing);
    append(findings, std::move(localizations.findings));

    // 9. The texts searched: the binary's text (not copied) and the Info.plist
    // lines after it; the network and account scans look at its start only.
    const SearchedText searchText = reviewSearchedText(infoPlist, binaryText);
    // Lowercasing and the scans for hosts work on the capped copy, which bounds their cost for a
    // large binary; the symbol checks below take searchText, because a symbol may stand beyond the
    // cap.
    const std::string cappedText = cappedSearchText(searchText);
    const std::string loweredText = text::lowercased(cappedText);

    if (stop.stop_requested()) {
        return result;
    }

    // 10. Account signals.
    auto account = checkAccountSignals(loweredText);
    result.accountSignalsDetected = account.accountSignalsDetected;
    result.accountDeletionSignalsDetected = account.accountDeletionSignalsDetected;
    append(findings, std::move(account.findings));

    // 11-12. Network.
    report(87, "Network review signals");
    // The DOCTYPE of an XML property list carries a plain-http DTD address. Left in, it would make
    // every binary with an embedded property list look as if it contacted an insecure host.
    const std::string networkText = withoutPropertyListDoctypes(cappedText);
    result.networkDomainsDetected = detectNetworkDomains(networkText);
    result.insecureNetworkHosts = detectInsecureHTTPHosts(networkText);
    static constexpr std::string_view atsDoc = "/documentation/bundleresources/information_property_list/nsapptransportsecurity";
    if (!result.networkDomainsDetected.empty()) {
        // The finding shows at most eight domains, while networkDomainsDetected in the result
        // keeps the whole list; the same holds for the insecure hosts below.
        findings.push_back(finding("network", ReadinessSeverity::info, "network.detectedDomains",
                                   IssueText(std::string(FindingTextKey::networkDomains),
                                             {listWithEllipsis(result.networkDomainsDetected, 8, "...")}),
                                   atsDoc));
    }
    if (!result.insecureNetworkHosts.empty()) {
        findings.push_back(finding("network", ReadinessSeverity::warning, "network.insecureHttpHosts",
                                   IssueText(std::string(FindingTextKey::insecureHosts),
                                             {listWithEllipsis(result.insecureNetworkHosts, 8, "...")}),
                                   atsDoc));
    }

    // 13. App extensions.
    for (IssueText& line : appExtensionTexts(appPath, model)) {
        // The English text has to be taken before line is moved into the finding. The id is
        // derived from it, so the id stays the same whatever language the message is shown in.
        std::string english = line.english();
        findings.push_back(finding("extensions", ReadinessSeverity::warning, "extensions." + findingIDSuffix(english),
                                   std::move(line),
                                   "/documentation/bundleresources/information-property-list/nsextension"));
        result.appExtensionFindings.push_back(std::move(english));
    }

    // 14-15. Hardening.
    report(88, "Binary review signals");
    auto hardening = assessBinaryHardening(appPath, searchText, stop, model);
    result.binaryHardeningSummary = hardening.lines;
    // The summary lines are stored in the result in any case; a finding is added only when they
    // call for attention and there is at least one to show.
    if (hardening.needsAttention && !hardening.lines.empty()) {
        // Each line is its own entry of the text table.
        std::vector<IssueText> lines(hardening.lines.begin(), hardening.lines.end());
        findings.push_back(finding("hardening", ReadinessSeverity::warning, "hardening.needsAttention",
                                   IssueText("finding.hardening.summary", {IssueTextArgument::list(std::move(lines), " | ")}),
                                   "/documentation/xcode/building_a_binary_with_debug_symbols"));
    }

    if (stop.stop_requested()) {
        return result;
    }

    // 16. Binary API signals.
    append(findings, checkPrivateAPIUsage(searchText, appPath, stop, model));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkDebugSymbols(searchText));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkDeprecatedAPIs(searchText));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkFingerprinting(searchText));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkModernAPIAdoption(searchText, frameworkNames));
    if (stop.stop_requested()) {
        return result;
    }

    // 17. UIWebView.
    if (std::any_of(std::begin(kUIWebViewNames), std::end(kUIWebViewNames),
                    [&](std::string_view name) { return contains(searchText, name); })) {
        // Searches the whole text, not the capped copy, and adds one finding whichever of the
        // names is found.
        findings.push_back(finding("deprecated", ReadinessSeverity::error, "deprecated.uiwebview",
                                   IssueText("UIWebView symbol detected in binary — ITMS-90809. App Store Connect will "
                                             "automatically reject this binary. UIWebView has been deprecated since "
                                             "iOS 12 and is banned for all new submissions."),
                                   "/documentation/uikit/uiwebview"));
    }

    // 18. Provisioning.
    append(findings, checkProvisioningProfile(appPath, entitlements, model));
    if (stop.stop_requested()) {
        return result;
    }

    // 19-20. Privacy and tracking.
    report(89, "Privacy review signals");
    append(findings, checkTrackingDomains(appPath, loweredText, model));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkPrivacyPolicyURL(appPath, infoPlist, model));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkCollectedDataDisclosure(appPath, searchText, model));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkIDFAUsageDescription(searchText, infoPlist));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkSKAdNetwork(infoPlist, frameworkNames));
    if (stop.stop_requested()) {
        return result;
    }
    append(findings, checkAppClips(appPath, model));
    if (stop.stop_requested()) {
        return result;
    }

    // 21. Required-reason declarations of the main app.
    if (!detectedAPINames.empty()) {
        std::vector<std::string> candidates;
        // Names the criteria rate as heuristic are dropped, because a missing declaration is
        // reported as an error and a guess should not cause one. If only such names were detected,
        // the service is not called.
        for (const auto& name : detectedAPINames) {
            if (!heuristicAPINames_.contains(name)) {
                candidates.push_back(name);
            }
        }
        if (!candidates.empty()) {
            const auto messages =
                services_.missingRequiredReasonDeclarations(appPath / "PrivacyInfo.xcprivacy", candidates, "Main app",
                                                            model);
            for (const auto& [message, englishMessage] : messages) {
                // An empty message stands for nothing to report and would otherwise become a blank
                // error.
                if (message.empty()) {
                    continue;
                }
                // The English text is preferred for the id, so that it does not change with the
                // display language; the shown message is the fallback. The suffix is then cut to
                // 40 bytes.
                const std::string subject = findingIDSuffix(englishMessage.empty() ? message : englishMessage);
                // Built directly rather than through finding, because the service returns finished
                // strings and not an IssueText.
                findings.push_back(ReadinessFinding{
                    "privacy", ReadinessSeverity::error, "privacy.requiredReasonMissing." + subject.substr(0, 40),
                    message,
                    docURL("/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api")});
            }
        }
    }
    return result;
}

}  // namespace quorvane
