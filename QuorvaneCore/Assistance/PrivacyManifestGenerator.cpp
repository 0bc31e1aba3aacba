/*
 * Turns a scan result into the text of a privacy manifest whose accessed-API array is filled from
 * the scan. accessedAPIEntries picks and merges the details, accessedAPITypesBlock puts review
 * comments in front of the XML of the entries, and privacyManifestXML sets that block into a fixed
 * frame. No state is kept between calls. The text-building functions return no final line feed, so
 * their callers supply the breaks between the pieces.
 */
#include "QuorvaneCore/Assistance/PrivacyManifestGenerator.hpp"

#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Infrastructure/XMLEscape.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace quorvane {
namespace {

constexpr std::string_view categoryPrefix = "NSPrivacyAccessedAPICategory";
constexpr std::string_view requiredReasonDocPath =
    "/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api";
// Substring matches on these symbols are no proof of use; never pre-filled.
constexpr std::array<std::string_view, 3> heuristicCategories{"UserDefaults", "SystemBootTime", "ActiveKeyboards"};

// Ends with a line feed, so the root dict that privacyManifestXML appends starts on its own line.
constexpr std::string_view header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                    "<plist version=\"1.0\">\n";

}  // namespace

std::vector<PrivacyManifestGenerator::AccessedAPIEntry> PrivacyManifestGenerator::accessedAPIEntries(
    const ScanResult& result)
{
    // The map and the sets do the merging and the sorting. Two details of one category, with the
    // reasons C617.1 and 3B52.1 in the first and C617.1 in the second, give one entry holding
    // 3B52.1 and C617.1.
    std::map<std::string, std::set<std::string>> reasonsByCategory;
    for (const auto& api : result.sensitiveAPIDetails) {
        // The test for an absent apiType must come first, because the next one dereferences it.
        // Skipping details without reasons is what keeps the reasons of an entry from being empty.
        if (!api.apiType || !api.apiType->starts_with(categoryPrefix) || api.requiredReasons.empty() ||
            api.confidence == IssueConfidence::heuristic) {
            continue;
        }
        reasonsByCategory[*api.apiType].insert(api.requiredReasons.begin(), api.requiredReasons.end());
    }

    // Placeholders are a last resort: one qualifying detail above is enough to suppress them for
    // all names. A name DiskSpace would become NSPrivacyAccessedAPITypeDiskSpace_TODO, which still
    // has to be replaced by hand.
    if (reasonsByCategory.empty() && !result.sensitiveAPIs.empty()) {
        std::set<std::string> heuristicNames;
        for (const auto& api : result.sensitiveAPIDetails) {
            if (api.confidence == IssueConfidence::heuristic) {
                heuristicNames.insert(api.name);
            }
        }
        std::vector<std::string> names = result.sensitiveAPIs;
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            // A name is dropped if even one detail of that name is heuristic. The fixed list also
            // catches names that have no detail at all.
            if (heuristicNames.contains(name) ||
                std::find(heuristicCategories.begin(), heuristicCategories.end(), name) != heuristicCategories.end()) {
                continue;
            }
            reasonsByCategory["NSPrivacyAccessedAPIType" + name + "_TODO"].insert("TODO.1");
        }
    }

    std::vector<AccessedAPIEntry> entries;
    for (auto& [category, reasons] : reasonsByCategory) {
        entries.push_back({category, std::vector<std::string>(reasons.begin(), reasons.end())});
    }
    return entries;
}

// Placeholder entries count too, so true does not mean that a real category was found.
bool PrivacyManifestGenerator::hasEntries(const ScanResult& result) { return !accessedAPIEntries(result).empty(); }

std::string PrivacyManifestGenerator::accessedAPIEntryXML(const AccessedAPIEntry& entry)
{
    std::string out = "        <dict>\n"
                      "            <key>NSPrivacyAccessedAPIType</key>\n"
                      "            <string>" +
                      text::xmlEscaped(entry.category) +
                      "</string>\n"
                      "            <key>NSPrivacyAccessedAPITypeReasons</key>\n"
                      "            <array>\n";
    for (const auto& reason : entry.reasons) {
        out += "                <string>" + text::xmlEscaped(reason) + "</string>\n";
    }
    out += "            </array>\n"
           "        </dict>";
    return out;
}

std::string PrivacyManifestGenerator::accessedAPITypesBlock(const std::vector<AccessedAPIEntry>& entries)
{
    if (entries.empty()) {
        return "        <!-- No Required Reason APIs detected in this build -->";
    }
    // XML forbids two hyphens in a row inside a comment, so new wording here has to keep to the
    // long dash.
    std::string out = "        <!-- Review: keep only the reason codes that apply to your actual usage.     -->\n"
                      "        <!-- Full list: " +
                      AppleDeveloperSite::address(requiredReasonDocPath) +
                      " -->\n"
                      "        <!-- Heuristic detections (UserDefaults, SystemBootTime, ActiveKeyboards) are NOT "
                      "pre-filled here — substring matches on those symbols are not proof of actual usage. If your "
                      "app code really calls them, add the matching NSPrivacyAccessedAPICategory entry manually. -->";
    // The suffix is the one accessedAPIEntries gives its placeholders; the two must change
    // together.
    const bool hasTODO = std::any_of(entries.begin(), entries.end(),
                                     [](const AccessedAPIEntry& e) { return e.category.ends_with("_TODO"); });
    if (hasTODO) {
        out += "\n        <!-- IMPORTANT: entries marked _TODO require manual lookup — replace with exact Apple apiType "
               "key and reason code -->";
    }
    for (const auto& entry : entries) {
        out += "\n" + accessedAPIEntryXML(entry);
    }
    return out;
}

std::string PrivacyManifestGenerator::privacyManifestXML(const ScanResult& result)
{
    // Tracking off and the two empty arrays are fixed starting values; only the last array depends
    // on the scan.
    std::string out(header);
    out += "<dict>\n"
           "    <!-- Set to <true/> only if your app or an SDK uses data for tracking as defined by Apple -->\n"
           "    <key>NSPrivacyTracking</key>\n"
           "    <false/>\n"
           "    <!-- List tracking domains only when NSPrivacyTracking is true -->\n"
           "    <key>NSPrivacyTrackingDomains</key>\n"
           "    <array/>\n"
           "    <!-- Declare each type of data your app collects — see App Store Connect for categories -->\n"
           "    <key>NSPrivacyCollectedDataTypes</key>\n"
           "    <array/>\n"
           "    <!-- Required Reason APIs detected in this build -->\n"
           "    <key>NSPrivacyAccessedAPITypes</key>\n"
           "    <array>\n";
    out += accessedAPITypesBlock(accessedAPIEntries(result));
    out += "\n    </array>\n"
           "</dict>\n"
           "</plist>";
    return out;
}

}  // namespace quorvane
