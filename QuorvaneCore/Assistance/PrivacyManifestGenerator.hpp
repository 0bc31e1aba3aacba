#pragma once
// Prepares a PrivacyInfo.xcprivacy for an app that ships none: tracking off,
// no tracking domains, no collected data types, and one accessed-API entry
// per required-reason category the scan found with enough confidence, with
// the reason codes the criteria give for it. English comments explain what
// to review.

#include <string>
#include <vector>

namespace quorvane {

struct ScanResult;

struct PrivacyManifestGenerator {
    // One NSPrivacyAccessedAPITypes entry.
    struct AccessedAPIEntry {
        std::string category;              // the NSPrivacyAccessedAPIType value
        std::vector<std::string> reasons;  // sorted, unique, never empty
        bool operator==(const AccessedAPIEntry&) const = default;
    };

    // The whole property-list document; lines separated by a line feed, no
    // final line feed. Category keys and reason codes are XML-escaped, so the
    // document always parses. Never fails.
    static std::string privacyManifestXML(const ScanResult& result);

    // accessedAPIEntries(result) is not empty.
    static bool hasEntries(const ScanResult& result);

    // The details whose apiType begins with "NSPrivacyAccessedAPICategory",
    // whose reasons are not empty and whose confidence is confirmed or likely,
    // merged by category. When none qualifies, the names of sensitiveAPIs
    // (ascending; heuristic ones and UserDefaults, SystemBootTime and
    // ActiveKeyboards left out) as "NSPrivacyAccessedAPIType<name>_TODO"
    // with the reason "TODO.1". Sorted by category.
    static std::vector<AccessedAPIEntry> accessedAPIEntries(const ScanResult& result);

    // The lines inside the NSPrivacyAccessedAPITypes array (no final line
    // feed): a "none detected" comment, or the review comments and entries.
    static std::string accessedAPITypesBlock(const std::vector<AccessedAPIEntry>& entries);

    // One entry's <dict> element, indented for its place in the document.
    static std::string accessedAPIEntryXML(const AccessedAPIEntry& entry);
};

}  // namespace quorvane
