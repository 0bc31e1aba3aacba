/*
 * Checks a bundle's privacy manifest for structure and policy and turns each broken rule into an
 * error finding with a documentation link. Data flows one way: the path overloads check that the
 * file exists, read it under a size limit and parse it, then validateManifest walks the root
 * dictionary and hands the collected-data entries to validateCollectedDataTypes. The accepted
 * reason codes come from a criteria snapshot, regrouped by API category before the checks start.
 * No state is kept between calls, and an absent manifest gives an empty list, not a finding. A bad
 * root ends the run with one finding, while problems below the root are gathered so that one pass
 * reports as many as it can.
 */
#include "QuorvaneCore/Checkers/PrivacyManifestValidator.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace quorvane {

namespace {

// These constants are paths only. privacyError passes them through checkers::docURL, so a full
// address must not be put here.
constexpr std::string_view invalidManifestDoc = "/documentation/technotes/tn3181-debugging-invalid-privacy-manifest";
constexpr std::string_view manifestFilesDoc = "/documentation/bundleresources/privacy-manifest-files";
constexpr std::string_view trackingKeysDoc =
    "/documentation/technotes/tn3182-adding-privacy-tracking-keys-to-your-privacy-manifest";
constexpr std::string_view collectedDataDoc = "/documentation/bundleresources/app-privacy-configuration/"
                                              "nsprivacycollecteddatatypes";
constexpr std::string_view collectedDataTypeDoc = "/documentation/bundleresources/app-privacy-configuration/"
                                                  "nsprivacycollecteddatatypes/nsprivacycollecteddatatype";
constexpr std::string_view purposesDoc = "/documentation/bundleresources/app-privacy-configuration/"
                                         "nsprivacycollecteddatatypes/nsprivacycollecteddatatypepurposes";
constexpr std::string_view accessedAPIsDoc = "/documentation/bundleresources/app-privacy-configuration/"
                                             "nsprivacyaccessedapitypes";
constexpr std::string_view accessedAPITypeDoc = "/documentation/bundleresources/app-privacy-configuration/"
                                                "nsprivacyaccessedapitypes/nsprivacyaccessedapitype";

// Doc-less findings never occur here: every rule has its page.
ReadinessFinding privacyError(std::string id, IssueText message, std::string_view docPath)
{
    // Category and severity are fixed here, so a caller chooses only the id, the text and the
    // page. The ids built below either stand alone or end in an entry index or a subject suffix.
    return ReadinessFinding::keyed("privacy", ReadinessSeverity::error, std::move(id), std::move(message),
                                   checkers::docURL(docPath));
}

using text::joined;

// The table size is a template parameter, so the same helper serves tables of 4, 6 and 35 names.
// The match is exact and case-sensitive: a key that differs only in case counts as unknown.
template <std::size_t N>
bool inTable(const std::array<std::string_view, N>& table, std::string_view value)
{
    return std::find(table.begin(), table.end(), value) != table.end();
}

// An array whose every element is a dictionary (an empty array counts).
const std::vector<PropertyList>* dictionaryArray(const PropertyList* value)
{
    // A missing value and a wrongly typed one both give null, so callers test for a missing key
    // first and can then read null as "wrong type". The returned pointer refers to the list inside
    // value and must not outlive it.
    if (value == nullptr || !value->isArray()) return nullptr;
    for (const auto& item : value->items()) {
        // One element of another type rejects the whole array, so callers can treat each item as a
        // dictionary without testing it again.
        if (!item.isDictionary()) return nullptr;
    }
    return &value->items();
}

// Taking the table as auto lets the manifest and collected-data tables share this function. The
// result is empty when each key is allowed, which callers use as the "no finding" case.
std::vector<std::string> unexpectedKeys(const PropertyList& dictionary, auto allowed)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary.entries()) {
        (void)value;
        if (!inTable(allowed, key)) keys.push_back(key);
    }
    // Sorting makes the finding's text independent of the order in which the dictionary yields its
    // entries.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A non-empty text value, or nothing.
std::optional<std::string> nonEmptyText(const PropertyList& dictionary, std::string_view key)
{
    // Missing text and empty text give the same answer, so an entry whose type is "" is reported
    // exactly like one without a type.
    auto text = dictionary.stringFor(key);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// Works on a decoded code point rather than a byte, which is why isValidLabel decodes the label
// before testing its characters.
bool isLetterOrNumber(UChar32 c) { return text::isAlphabetic(static_cast<char32_t>(c)) || text::hasNumericValue(static_cast<char32_t>(c)); }

// Accepts one dot-free part of a domain: 1 to 63 code points, a letter or number at both ends, and
// hyphens only in between. "my-app" passes; "-app" fails on its first character and "my_app" on
// the underscore.
bool isValidLabel(std::string_view label)
{
    if (label.empty()) return false;
    std::vector<UChar32> scalars;
    std::int32_t i = 0;
    const auto length = static_cast<std::int32_t>(label.size());
    while (i < length) {
        UChar32 c;
        // U8_NEXT moves i past one UTF-8 sequence and sets c negative when the sequence is
        // malformed, so broken text is refused instead of being judged byte by byte.
        U8_NEXT(reinterpret_cast<const std::uint8_t*>(label.data()), i, length, c);
        if (c < 0) return false;
        scalars.push_back(c);
    }
    if (scalars.size() > 63) return false;
    // front() and back() are valid here because the label was not empty, so the loop has stored at
    // least one code point.
    if (!isLetterOrNumber(scalars.front()) || !isLetterOrNumber(scalars.back())) return false;
    return std::all_of(scalars.begin(), scalars.end(), [](UChar32 c) { return c == '-' || isLetterOrNumber(c); });
}

}  // namespace

std::string PrivacyManifestValidator::findingIDSuffix(std::string_view text)
{
    return checkers::findingIDSuffix(text);
}

bool PrivacyManifestValidator::isBareTrackingDomain(std::string_view domain)
{
    const std::string trimmed = text::trimmedWhitespaceAndNewlines(domain);
    if (trimmed.empty()) return false;
    if (text::lowercased(trimmed) != trimmed) return false;
    // These characters mark a scheme, port, path, query, fragment or wildcard, none of which
    // belongs to a bare domain.
    if (trimmed.find_first_of("/:?#*") != std::string::npos) return false;
    // A doubled dot inside the name is not caught here. It produces an empty label in the split
    // below, which isValidLabel refuses.
    if (trimmed.front() == '.' || trimmed.back() == '.') return false;
    // The labels are views into trimmed, so they are usable only while that string lives and stays
    // unchanged.
    std::vector<std::string_view> labels;
    std::string_view rest = trimmed;
    while (true) {
        std::size_t dot = rest.find('.');
        // When no dot is left, substr(0, npos) takes the whole remainder, so the last label is
        // stored before the loop ends. "a.example.com" gives "a", "example" and "com".
        labels.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (labels.size() < 2) return false;
    return std::all_of(labels.begin(), labels.end(), isValidLabel);
}

// Regroups the criteria from one entry per API to one reason set per category. The API names
// themselves are dropped, as a manifest declares categories only.
PrivacyManifestValidator::AllowedReasons PrivacyManifestValidator::allowedReasons(const PolicyLoader::Snapshot& criteria)
{
    AllowedReasons allowed;
    for (const auto& [name, detail] : criteria.sensitiveAPIs) {
        (void)name;
        // Entries without a type, or with a type that is not an accessed-API category, are skipped
        // and so never make a category known.
        if (!detail.apiType || !detail.apiType->starts_with("NSPrivacyAccessedAPICategory")) continue;
        // Indexing creates the category even when the entry lists no reasons. The category is then
        // known but accepts no code, so a declared code is reported as invalid rather than the
        // category as unknown. Several APIs may share a category, and their reasons are merged:
        // {A, B} and {B, C} give {A, B, C}.
        auto& reasons = allowed[*detail.apiType];
        reasons.insert(detail.requiredReasons.begin(), detail.requiredReasons.end());
    }
    return allowed;
}

std::vector<ReadinessFinding> PrivacyManifestValidator::validate(const std::filesystem::path& appPath,
                                                                 const PolicyLoader::Snapshot& criteria,
                                                                 const BundleModel* model)
{
    const auto manifest = appPath / std::string(manifestFileName);
    // Tested before the reason map is built, so a bundle without a manifest costs no pass over the
    // criteria. The overload below tests again because it can also be called directly.
    if (!bundle::itemExists(appPath, manifest)) return {};
    return validate(appPath, allowedReasons(criteria), model);
}

std::vector<ReadinessFinding> PrivacyManifestValidator::validate(const std::filesystem::path& appPath,
                                                                 const AllowedReasons& allowedReasonsByCategory,
                                                                 const BundleModel* model)
{
    const auto manifest = appPath / std::string(manifestFileName);
    if (!bundle::itemExists(appPath, manifest)) return {};
    auto bytes = bundle::readFile(model, appPath, manifest, bundle::kMaxPropertyListBytes);
    // A failed read and a failed parse both leave root empty, so they share one finding with a
    // root that parses but is not a dictionary.
    std::optional<PropertyList> root = bytes ? PropertyList::parse(*bytes) : std::nullopt;
    if (!root || !root->isDictionary()) {
        return {privacyError("privacy.manifestInvalidFormat",
                             IssueText("PrivacyInfo.xcprivacy is not a readable property-list dictionary. App Store "
                                       "Connect rejects invalid privacy manifest files."),
                             invalidManifestDoc)};
    }
    return validateManifest(*root, allowedReasonsByCategory);
}

std::vector<ReadinessFinding> PrivacyManifestValidator::validateManifest(const PropertyList& root,
                                                                         const AllowedReasons& allowedReasonsByCategory)
{
    // Repeats the caller's test because this function is public and accepts any value. It returns
    // at once, since the key lookups below make sense only on a dictionary.
    if (!root.isDictionary()) {
        return {privacyError("privacy.manifestInvalidFormat",
                             IssueText("PrivacyInfo.xcprivacy is not a readable property-list dictionary. App Store "
                                       "Connect rejects invalid privacy manifest files."),
                             invalidManifestDoc)};
    }
    std::vector<ReadinessFinding> findings;

    // Unexpected keys do not stop the run; the known keys are still checked below.
    if (auto keys = unexpectedKeys(root, allowedManifestKeys); !keys.empty()) {
        findings.push_back(privacyError(
            "privacy.manifestUnexpectedKeys", IssueText("finding.manifest.unexpectedKeys", {joined(keys, ", ")}),
            "/documentation/bundleresources/adding-a-privacy-manifest-to-your-app-or-third-party-sdk"));
    }

    // Tracking.
    const PropertyList* tracking = root.get("NSPrivacyTracking");
    if (tracking != nullptr && !tracking->isBoolean()) {
        findings.push_back(privacyError("privacy.manifestTrackingWrongType",
                                        IssueText("NSPrivacyTracking must be a Boolean in PrivacyInfo.xcprivacy."),
                                        manifestFilesDoc));
    }
    // A missing flag counts as off. Domains listed without the flag are therefore reported below
    // just as if it were false.
    const bool trackingOn = tracking != nullptr && tracking->asBoolean() == true;
    const PropertyList* domainsValue = root.get("NSPrivacyTrackingDomains");
    // The domain checks need the key to be present: tracking switched on with an empty array gives
    // a finding here, a missing key does not.
    if (domainsValue != nullptr) {
        auto domains = domainsValue->asStringArray();
        if (!domains) {
            findings.push_back(privacyError(
                "privacy.manifestTrackingDomainsWrongType",
                IssueText("NSPrivacyTrackingDomains must be an array of domain strings in PrivacyInfo.xcprivacy."),
                manifestFilesDoc));
        } else {
            // Flag and list must agree: on with domains and off without domains both pass, and the
            // two mixed cases each have their own finding.
            if (trackingOn && domains->empty()) {
                findings.push_back(privacyError(
                    "privacy.manifestTrackingDomainsEmpty",
                    IssueText("NSPrivacyTracking is true but NSPrivacyTrackingDomains is empty. Declare each tracking "
                              "domain as a bare domain name, or set NSPrivacyTracking to false if the app does not "
                              "track."),
                    trackingKeysDoc));
            } else if (!trackingOn && !domains->empty()) {
                findings.push_back(privacyError("privacy.manifestTrackingDomainsWithoutTracking",
                                                IssueText("NSPrivacyTrackingDomains lists domains while "
                                                          "NSPrivacyTracking is false. Remove the domains or set "
                                                          "NSPrivacyTracking to true."),
                                                trackingKeysDoc));
            }
            // The spelling of the domains is checked whatever the flag says, so one list can give
            // both a mismatch finding and this one. The texts are reported as written in the
            // manifest, not in trimmed form.
            std::vector<std::string> invalid;
            for (const auto& domain : *domains) {
                if (!isBareTrackingDomain(domain)) invalid.push_back(domain);
            }
            if (!invalid.empty()) {
                findings.push_back(privacyError("privacy.manifestInvalidTrackingDomain",
                                                IssueText("finding.manifest.invalidTrackingDomain",
                                                          {joined(invalid, ", ")}),
                                                invalidManifestDoc));
            }
        }
    }

    // Collected data.
    const PropertyList* collected = root.get("NSPrivacyCollectedDataTypes");
    if (collected != nullptr) {
        // The key is known to exist here, so null can only mean a wrong type. An empty array is
        // accepted and yields no findings.
        if (const auto* entries = dictionaryArray(collected)) {
            // The root flag goes along because an entry that declares tracking has to be compared
            // with it.
            auto entryFindings = validateCollectedDataTypes(*entries, trackingOn);
            findings.insert(findings.end(), entryFindings.begin(), entryFindings.end());
        } else {
            findings.push_back(privacyError("privacy.manifestCollectedDataWrongType",
                                            IssueText("NSPrivacyCollectedDataTypes must be an array of dictionaries "
                                                      "in PrivacyInfo.xcprivacy."),
                                            collectedDataDoc));
        }
    }

    // Accessed APIs.
    const PropertyList* accessed = root.get("NSPrivacyAccessedAPITypes");
    if (accessed != nullptr) {
        const auto* entries = dictionaryArray(accessed);
        if (entries == nullptr) {
            findings.push_back(privacyError(
                "privacy.manifestAccessedAPIsWrongType",
                IssueText("NSPrivacyAccessedAPITypes must be an array of dictionaries in PrivacyInfo.xcprivacy."),
                accessedAPIsDoc));
        } else {
            // Each entry passes through category, known category, reasons present and reasons
            // accepted, in that order. The first three stop at a failure, because the next step
            // needs their result; an entry therefore gives at most one finding.
            for (std::size_t i = 0; i < entries->size(); ++i) {
                const PropertyList& entry = (*entries)[i];
                // The zero-based position identifies an entry that has no category to name it.
                const std::string index = std::to_string(i);
                auto category = nonEmptyText(entry, "NSPrivacyAccessedAPIType");
                if (!category) {
                    findings.push_back(privacyError("privacy.manifestAccessedAPITypeMissing." + index,
                                                    IssueText("finding.manifest.accessedAPITypeMissing", {index}),
                                                    accessedAPITypeDoc));
                    continue;
                }
                // From here on the id is built from the category instead of the position, so it
                // stays the same when entries are reordered.
                const std::string suffix = findingIDSuffix(*category);
                auto allowed = allowedReasonsByCategory.find(*category);
                // An unknown category has no reason set to compare with, so its reasons are not
                // judged.
                if (allowed == allowedReasonsByCategory.end()) {
                    findings.push_back(privacyError("privacy.manifestUnknownAccessedAPIType." + suffix,
                                                    IssueText("finding.manifest.unknownAccessedAPIType", {*category}),
                                                    accessedAPITypeDoc));
                    continue;
                }
                auto reasons = entry.stringArrayFor("NSPrivacyAccessedAPITypeReasons");
                if (!reasons || reasons->empty()) {
                    findings.push_back(privacyError(
                        "privacy.manifestAccessedAPIReasonsMissing." + suffix,
                        IssueText("finding.manifest.accessedAPIReasonsMissing", {*category}),
                        "/documentation/bundleresources/app-privacy-configuration/nsprivacyaccessedapitypes/"
                        "nsprivacyaccessedapitypereasons"));
                    continue;
                }
                std::vector<std::string> invalid;
                for (const auto& reason : *reasons) {
                    // A code is looked up only in the set of its own category. One that is
                    // accepted for another category still counts as invalid here.
                    if (!allowed->second.contains(reason)) invalid.push_back(reason);
                }
                if (!invalid.empty()) {
                    findings.push_back(privacyError(
                        "privacy.manifestInvalidAccessedAPIReason." + suffix,
                        IssueText("finding.manifest.invalidAccessedAPIReason", {*category, joined(invalid, ", ")}),
                        "/documentation/bundleresources/privacy_manifest_files/"
                        "describing_use_of_required_reason_api"));
                }
            }
        }
    }
    return findings;
}

// Checks each entry on its own, then compares all of them with the root flag. Unlike the
// accessed-API loop, an entry can give several findings, since its fields do not depend on one
// another once the type is known.
std::vector<ReadinessFinding> PrivacyManifestValidator::validateCollectedDataTypes(
    const std::vector<PropertyList>& entries, bool rootTracking)
{
    std::vector<ReadinessFinding> findings;
    // Filled during the loop and reported once after it, so many tracking entries give one finding
    // instead of one each.
    std::vector<std::string> trackingTypes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PropertyList& entry = entries[i];
        const std::string index = std::to_string(i);
        if (auto keys = unexpectedKeys(entry, allowedCollectedDataKeys); !keys.empty()) {
            findings.push_back(privacyError("privacy.manifestCollectedDataUnexpectedKeys." + index,
                                            IssueText("finding.manifest.collectedDataUnexpectedKeys",
                                                      {index, joined(keys, ", ")}),
                                            "/documentation/technotes/"
                                            "tn3184-adding-data-collection-details-to-your-privacy-manifest"));
        }
        auto type = nonEmptyText(entry, "NSPrivacyCollectedDataType");
        if (!type) {
            findings.push_back(privacyError("privacy.manifestCollectedDataTypeMissing." + index,
                                            IssueText("finding.manifest.collectedDataTypeMissing", {index}),
                                            collectedDataTypeDoc));
            // The remaining findings need the type for their id and text, so the entry is left
            // here. Its tracking flag is then not counted for the root comparison either.
            continue;
        }
        const std::string& T = *type;
        const std::string S = findingIDSuffix(T);
        // An unknown type does not end the entry: its flags and purposes are still checked, and it
        // can still count as tracking.
        if (!inTable(knownCollectedDataTypes, T)) {
            findings.push_back(privacyError("privacy.manifestUnknownCollectedDataType." + S,
                                            IssueText("finding.manifest.unknownCollectedDataType", {T}),
                                            collectedDataTypeDoc));
        }
        // Tests whether a Boolean is there, not what it says; an explicit false is a complete
        // answer.
        if (!entry.booleanFor("NSPrivacyCollectedDataTypeLinked")) {
            findings.push_back(privacyError("privacy.manifestCollectedDataLinkedMissingOrWrongType." + S,
                                            IssueText("finding.manifest.collectedDataLinkedMissing", {T}),
                                            "/documentation/bundleresources/app-privacy-configuration/"
                                            "nsprivacycollecteddatatypes/nsprivacycollecteddatatypelinked"));
        }
        // The value matters as well as its presence here: true adds the type to the list that is
        // compared with the root flag.
        auto tracks = entry.booleanFor("NSPrivacyCollectedDataTypeTracking");
        if (!tracks) {
            findings.push_back(privacyError("privacy.manifestCollectedDataTrackingMissingOrWrongType." + S,
                                            IssueText("finding.manifest.collectedDataTrackingMissing", {T}),
                                            "/documentation/bundleresources/app-privacy-configuration/"
                                            "nsprivacycollecteddatatypes/nsprivacycollecteddatatypetracking"));
        } else if (*tracks) {
            trackingTypes.push_back(T);
        }
        auto purposes = entry.stringArrayFor("NSPrivacyCollectedDataTypePurposes");
        // Missing and empty purposes share the finding in the else branch. One unknown purpose
        // among valid ones is reported alone: with Analytics and an unknown name, only the unknown
        // name is listed.
        if (purposes && !purposes->empty()) {
            std::vector<std::string> invalid;
            for (const auto& purpose : *purposes) {
                if (!inTable(collectedDataPurposes, purpose)) invalid.push_back(purpose);
            }
            if (!invalid.empty()) {
                findings.push_back(privacyError("privacy.manifestInvalidCollectedDataPurpose." + S,
                                                IssueText("finding.manifest.invalidCollectedDataPurpose",
                                                          {T, joined(invalid, ", ")}),
                                                purposesDoc));
            }
        } else {
            findings.push_back(privacyError("privacy.manifestCollectedDataPurposesMissing." + S,
                                            IssueText("finding.manifest.collectedDataPurposesMissing", {T}),
                                            purposesDoc));
        }
    }
    // Only this direction is checked: a root flag that is on while no entry tracks gives no
    // finding here. With the flag off and tracking set for EmailAddress and DeviceID, one finding
    // names both, DeviceID first after sorting.
    if (!trackingTypes.empty() && !rootTracking) {
        std::sort(trackingTypes.begin(), trackingTypes.end());
        findings.push_back(privacyError("privacy.manifestCollectedDataTrackingWithoutRootTracking",
                                        IssueText("finding.manifest.trackingWithoutRootTracking",
                                                  {joined(trackingTypes, ", ")}),
                                        manifestFilesDoc));
    }
    // Findings follow the order of the entries in the manifest, with the root comparison last;
    // validateManifest appends them in that order.
    return findings;
}

}  // namespace quorvane
