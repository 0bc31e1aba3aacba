/*
 * Checks which accessed-API entries the generator picks from a scan result and the plist text it
 * writes for them. The table of cases fills a ScanResult, asks for the entries directly, then
 * reads them back out of the generated XML, so choice and output are held to the same expected
 * list. One helper builds a detection and another does the reading back through PropertyList.
 * Layout, hints and escaping are pinned with literal strings, since a parsed document no longer
 * shows them.
 */
#include "QuorvaneCore/Assistance/PrivacyManifestGenerator.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Gen = PrivacyManifestGenerator;
using Entry = PrivacyManifestGenerator::AccessedAPIEntry;

// Confidence defaults to confirmed, so a case spells it out only where it decides the outcome. An
// absent apiType or an empty reason list gives a detection that yields no entry, which the
// fallback case relies on.
DetectedSensitiveAPI detail(std::string name, std::optional<std::string> apiType, std::vector<std::string> reasons,
                            IssueConfidence confidence = IssueConfidence::confirmed)
{
    DetectedSensitiveAPI d;
    d.name = std::move(name);
    d.apiType = std::move(apiType);
    d.requiredReasons = std::move(reasons);
    d.confidence = confidence;
    return d;
}

// The document parsed back: the four keys, and the accessed-API entries as
// (type, reasons) pairs.
std::vector<Entry> parsedEntries(const std::string& xml)
{
    const auto plist = PropertyList::parse(xml);
    EXPECT_TRUE(plist && plist->isDictionary()) << xml;
    // EXPECT_TRUE records a failure but lets the function run on, and the ASSERT_ macros cannot be
    // used in a function that returns a value. This return is what keeps a failed parse from being
    // dereferenced below.
    if (!plist) {
        return {};
    }
    // Tracking, domains and collected data must have these same values in each document read here,
    // whatever entries it carries.
    EXPECT_EQ(plist->booleanFor("NSPrivacyTracking"), false);
    EXPECT_EQ(plist->get("NSPrivacyTrackingDomains")->size(), 0u);
    EXPECT_EQ(plist->get("NSPrivacyCollectedDataTypes")->size(), 0u);
    std::vector<Entry> entries;
    const auto* types = plist->get("NSPrivacyAccessedAPITypes");
    EXPECT_TRUE(types && types->isArray());
    for (const auto& item : types->items()) {
        // A missing type becomes "?" and missing reasons an empty list, so a malformed entry shows
        // up as a difference in the caller's comparison.
        entries.push_back({item.stringFor("NSPrivacyAccessedAPIType").value_or("?"),
                           item.stringArrayFor("NSPrivacyAccessedAPITypeReasons").value_or(std::vector<std::string>{})});
    }
    return entries;
}

TEST(PrivacyManifestGenerator, NothingDetected)
{
    const ScanResult result;
    EXPECT_FALSE(Gen::hasEntries(result));
    const auto xml = Gen::privacyManifestXML(result);
    // The hints in the XML comments, the indentation and the lack of a line feed after the closing
    // tag are invisible to parsedEntries, so this literal is what holds them.
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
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
              "    <array>\n"
              "        <!-- No Required Reason APIs detected in this build -->\n"
              "    </array>\n"
              "</dict>\n"
              "</plist>");
    // An array that holds nothing but a comment must read back as an empty list.
    EXPECT_TRUE(parsedEntries(xml).empty());
}

TEST(PrivacyManifestGenerator, ChoosingEntries)
{
    const std::string fileTimestamp = "NSPrivacyAccessedAPICategoryFileTimestamp";
    // The details go to sensitiveAPIDetails and the names to sensitiveAPIs; entries is what both
    // together must give. The names matter only when no detail qualifies, and then they become
    // _TODO placeholders.
    const struct {
        const char* name;
        std::vector<DetectedSensitiveAPI> details;
        std::vector<std::string> names;
        std::vector<Entry> entries;
    } cases[] = {
        {"detections of one category merge, reasons sorted and unique",
         {detail("FileTimestamp", fileTimestamp, {"C617.1", "3B52.1"}),
          detail("FileTimestamp", fileTimestamp, {"3B52.1"})},
         {"FileTimestamp"},
         {{fileTimestamp, {"3B52.1", "C617.1"}}}},
        {"likely counts, heuristic adds nothing",
         {detail("FileTimestamp", fileTimestamp, {"C617.1"}, IssueConfidence::likely),
          detail("FileTimestamp", fileTimestamp, {"0A2A.1"}, IssueConfidence::heuristic)},
         {},
         {{fileTimestamp, {"C617.1"}}}},
        {"sorted by category",
         {detail("SystemBootTime", "NSPrivacyAccessedAPICategorySystemBootTime", {"35F9.1"}),
          detail("FileTimestamp", fileTimestamp, {"C617.1"}),
          detail("DiskSpace", "NSPrivacyAccessedAPICategoryDiskSpace", {"E174.1"})},
         {},
         {{"NSPrivacyAccessedAPICategoryDiskSpace", {"E174.1"}},
          {fileTimestamp, {"C617.1"}},
          {"NSPrivacyAccessedAPICategorySystemBootTime", {"35F9.1"}}}},
        {"unusable details fall back to the names",
         {detail("DiskSpace", std::nullopt, {"E174.1"}), detail("Other", "NSOtherThing", {"X.1"}),
          detail("FileTimestamp", fileTimestamp, {})},
         {"FileTimestamp", "DiskSpace"},
         {{"NSPrivacyAccessedAPITypeDiskSpace_TODO", {"TODO.1"}},
          {"NSPrivacyAccessedAPITypeFileTimestamp_TODO", {"TODO.1"}}}},
        {"fallback leaves out heuristic names and the three weak categories",
         {detail("DiskSpace", "NSPrivacyAccessedAPICategoryDiskSpace", {"E174.1"}, IssueConfidence::heuristic)},
         {"DiskSpace", "UserDefaults", "SystemBootTime", "ActiveKeyboards", "FileTimestamp", "FileTimestamp"},
         {{"NSPrivacyAccessedAPITypeFileTimestamp_TODO", {"TODO.1"}}}},
        {"older result without details",
         {},
         {"DiskSpace", "UserDefaults"},
         {{"NSPrivacyAccessedAPITypeDiskSpace_TODO", {"TODO.1"}}}},
        {"no fallback once a detail qualified",
         {detail("FileTimestamp", fileTimestamp, {"C617.1"})},
         {"FileTimestamp", "DiskSpace"},
         {{fileTimestamp, {"C617.1"}}}},
    };
    // In the heuristic fallback case DiskSpace is dropped because its detail is heuristic, the
    // three weak categories are dropped by name, and the repeated FileTimestamp gives one
    // placeholder. In the case of unusable details, one lacks a type, one has a type outside the
    // privacy categories and one has no reasons, so both names are used, sorted.
    for (const auto& c : cases) {
        ScanResult result;
        result.sensitiveAPIDetails = c.details;
        result.sensitiveAPIs = c.names;
        // Vectors compare element by element, so the order of categories and of the reasons within
        // each is part of the check.
        EXPECT_EQ(Gen::accessedAPIEntries(result), c.entries) << c.name;
        EXPECT_EQ(Gen::hasEntries(result), !c.entries.empty()) << c.name;
        const auto xml = Gen::privacyManifestXML(result);
        EXPECT_EQ(parsedEntries(xml), c.entries) << c.name;
        const bool hasTODO = xml.find("<!-- IMPORTANT: entries marked _TODO require manual lookup") != std::string::npos;
        // Looking at the first entry is enough, because one qualifying detail switches the
        // fallback off and the two kinds do not mix. The emptiness test must come first, or
        // entries[0] could be read from an empty list.
        EXPECT_EQ(hasTODO, !c.entries.empty() && c.entries[0].category.ends_with("_TODO")) << c.name;
    }
}

TEST(PrivacyManifestGenerator, BlockLayout)
{
    const std::vector<Entry> entries{{"NSPrivacyAccessedAPICategoryDiskSpace", {"85F4.1", "E174.1"}}};
    // The entry text brings its own indentation and ends without a line feed, so a block can
    // append it directly.
    EXPECT_EQ(Gen::accessedAPIEntryXML(entries[0]),
              "        <dict>\n"
              "            <key>NSPrivacyAccessedAPIType</key>\n"
              "            <string>NSPrivacyAccessedAPICategoryDiskSpace</string>\n"
              "            <key>NSPrivacyAccessedAPITypeReasons</key>\n"
              "            <array>\n"
              "                <string>85F4.1</string>\n"
              "                <string>E174.1</string>\n"
              "            </array>\n"
              "        </dict>");
    // The notes come before the first entry. The entry itself is taken from the call checked
    // above, so its layout is spelled out once.
    EXPECT_EQ(Gen::accessedAPITypesBlock(entries),
              "        <!-- Review: keep only the reason codes that apply to your actual usage.     -->\n"
              "        <!-- Full list: developer.apple.com/documentation/bundleresources/privacy_manifest_files/"
              "describing_use_of_required_reason_api -->\n"
              "        <!-- Heuristic detections (UserDefaults, SystemBootTime, ActiveKeyboards) are NOT pre-filled "
              "here — substring matches on those symbols are not proof of actual usage. If your app code really "
              "calls them, add the matching NSPrivacyAccessedAPICategory entry manually. -->\n" +
                  Gen::accessedAPIEntryXML(entries[0]));
}

TEST(PrivacyManifestGenerator, TextsFromTheBuildAreEscaped)
{
    ScanResult result;
    // The type keeps the category prefix, so the detection still qualifies in spite of the markup
    // after it.
    result.sensitiveAPIDetails = {
        detail("X", "NSPrivacyAccessedAPICategory<x>&\"y\"", {"A&B.1", "</string>"}),
    };
    const auto xml = Gen::privacyManifestXML(result);
    EXPECT_NE(xml.find("<string>NSPrivacyAccessedAPICategory&lt;x&gt;&amp;&quot;y&quot;</string>"), std::string::npos);
    // Parsing must give back the original characters. The reasons change places because they are
    // sorted and "<" comes before "A" in ASCII.
    EXPECT_EQ(parsedEntries(xml), (std::vector<Entry>{{"NSPrivacyAccessedAPICategory<x>&\"y\"", {"</string>", "A&B.1"}}}));

    ScanResult fallback;
    fallback.sensitiveAPIs = {"Disk<Space>"};
    // Placeholder names come from the scan as well and need the same escaping, or the angle
    // brackets would break the document.
    EXPECT_EQ(parsedEntries(Gen::privacyManifestXML(fallback)),
              (std::vector<Entry>{{"NSPrivacyAccessedAPITypeDisk<Space>_TODO", {"TODO.1"}}}));
}

}  // namespace
}  // namespace quorvane
