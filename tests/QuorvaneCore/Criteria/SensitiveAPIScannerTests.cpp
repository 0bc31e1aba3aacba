/*
 * Tests how the scanner turns a binary's imported symbols and text into detected API categories
 * with a confidence and a line of evidence. Most tests build small Mach-O files inside a temporary
 * app bundle, scan them against one shared policy table and compare the sorted result. The rest
 * call the static helpers directly with bytes, text or names. Together they fix which binaries are
 * read, how hits from several binaries merge, and what comes back when nothing matches.
 */
#include "QuorvaneCore/Criteria/SensitiveAPIScanner.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"

#include "tests/support/BundleFixture.hpp"
#include "tests/support/MachOBuilder.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::BundleFixture;
using testing::MachOBuilder;
using Symbol = MachOBuilder::Symbol;
using Detail = PolicyLoader::SensitiveAPIDetail;

// The table shared by the tests, built once on first use and handed out as a const reference; a
// test that needs other entries copies it or makes its own. Its confidences differ on purpose, so
// a result shows whether it took the entry's level or was lowered to heuristic.
const SensitiveAPIScanner::Policies& policies()
{
    static const SensitiveAPIScanner::Policies map = {
        {"FileTimestamp",
         Detail{{"creationDate", "getattrlist"}, "NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1"},
                IssueConfidence::confirmed}},
        {"DiskSpace",
         Detail{{"volumeAvailableCapacity", "statfs"}, "NSPrivacyAccessedAPICategoryDiskSpace", {"E174.1"},
                IssueConfidence::confirmed}},
        {"UserDefaults",
         Detail{{"", "NSUserDefaults"}, "NSPrivacyAccessedAPICategoryUserDefaults", {"CA92.1"},
                IssueConfidence::heuristic}},
        {"SystemBootTime",
         Detail{{"systemUptime"}, "NSPrivacyAccessedAPICategorySystemBootTime", {"35F9.1"}, IssueConfidence::likely}},
    };
    return map;
}

// A 64-bit executable importing the given symbols, with the given strings
// among its bytes.
std::string binary(std::vector<std::string> imports, const std::string& strings = "")
{
    std::vector<Symbol> symbols;
    for (auto& name : imports) {
        // An undefined symbol is one the binary expects from elsewhere, that is, an import. Names
        // are passed with the leading underscore of Mach-O C symbols, while the evidence shows
        // them without it.
        symbols.push_back(Symbol::undefined(std::move(name)));
    }
    MachOBuilder builder(MachOBuilder::arm64);
    builder.symbols(std::move(symbols));
    if (!strings.empty()) {
        // The zero bytes on both sides keep the strings from running into neighbouring bytes and
        // being read as part of a longer word.
        builder.append(std::string(1, '\0') + strings + std::string(1, '\0'));
    }
    return builder.build();
}

// One expected detection. It holds a single evidence string because each detection compared this
// way must carry exactly one.
struct Expected {
    std::string name;
    IssueConfidence confidence;
    std::string evidence;
};

// Compares in order, so the expected entries must be listed sorted by name, as the scanner returns
// them. The type and reasons are looked up in the shared table, and at() throws for a name it
// lacks; tests with their own table therefore check their results by hand.
void expectDetections(const std::vector<DetectedSensitiveAPI>& actual, const std::vector<Expected>& expected)
{
    // Stops this helper on a size mismatch, which keeps the indexing below in range. The calling
    // test still goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].confidence, expected[i].confidence);
        EXPECT_EQ(actual[i].evidence, std::vector<std::string>{expected[i].evidence});
        EXPECT_EQ(actual[i].apiType, policies().at(expected[i].name).apiType);
        EXPECT_EQ(actual[i].requiredReasons, policies().at(expected[i].name).requiredReasons);
        // A plain scan leaves this field unset, even when the hit comes from the main executable.
        EXPECT_FALSE(actual[i].mainBinaryConfidence);
    }
}

TEST(SensitiveAPIScanner, MatchesImportsAndTextByTheirOwnRules)
{
    struct Case {
        const char* name;
        std::string executable;
        std::vector<Expected> expected;
    };
    // File-system functions count only as imports: "statfs" in the text gives nothing, though
    // DiskSpace lists it. Functions the table doesn't list can still hit, as stat does for
    // FileTimestamp. The getattrlist family could mean DiskSpace or FileTimestamp, so it yields
    // both as heuristic until a clearer symbol decides: with _getattrlist and _statfs, DiskSpace
    // becomes confirmed through statfs while FileTimestamp stays heuristic.
    const std::vector<Case> cases = {
        {"attribute function alone is heuristic, extras included",
         binary({"_getattrlist"}),
         {{"DiskSpace", IssueConfidence::heuristic, "symbol getattrlist in Shop"},
          {"FileTimestamp", IssueConfidence::heuristic, "symbol getattrlist in Shop"}}},
        {"stat imported with the inode suffix",
         binary({"_stat$INODE64"}),
         {{"FileTimestamp", IssueConfidence::confirmed, "symbol stat in Shop"}}},
        {"stat in the text without an import", binary({}, "stat lstat fstatfs statfs"), {}},
        {"own symbol beats the ambiguous one",
         binary({"_getattrlist", "_statfs"}),
         {{"DiskSpace", IssueConfidence::confirmed, "symbol statfs in Shop"},
          {"FileTimestamp", IssueConfidence::heuristic, "symbol getattrlist in Shop"}}},
        {"text symbols, first in entry order",
         binary({}, "systemUptime NSUserDefaults creationDate volumeAvailableCapacity"),
         {{"DiskSpace", IssueConfidence::confirmed, "symbol volumeAvailableCapacity in Shop"},
          {"FileTimestamp", IssueConfidence::confirmed, "symbol creationDate in Shop"},
          {"SystemBootTime", IssueConfidence::likely, "symbol systemUptime in Shop"},
          {"UserDefaults", IssueConfidence::heuristic, "symbol NSUserDefaults in Shop"}}},
        {"text match after an ambiguous import decides",
         binary({"_fgetattrlist"}, "creationDate"),
         {{"DiskSpace", IssueConfidence::heuristic, "symbol fgetattrlist in Shop"},
          {"FileTimestamp", IssueConfidence::confirmed, "symbol creationDate in Shop"}}},
        {"case matters", binary({}, "nsuserdefaults SYSTEMUPTIME"), {}},
    };
    const SensitiveAPIScanner scanner(policies());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bundle for each case, so no executable from an earlier case can add hits.
        BundleFixture bundle("Shop.app");
        bundle.write("Shop", c.executable, true);
        expectDetections(scanner.scan(bundle.app(), {}), c.expected);
        // The same through a binary text handed in.
        SensitiveAPIScanner::BinaryTexts texts;
        // The key is the binary's full path; the evidence uses only its file name. Both ways of
        // scanning must give the same detections.
        texts[bundle.app() / "Shop"] = BinaryInspector::binaryText(bundle.app() / "Shop");
        expectDetections(scanner.scan(bundle.app(), texts), c.expected);
    }
}

TEST(SensitiveAPIScanner, ChoosesTheBinaries)
{
    BundleFixture bundle("Shop.app");
    bundle.write("Frameworks/Alpha.framework/Alpha", binary({}, "NSUserDefaults"), true);
    bundle.write("Frameworks/Beta.framework/Beta", binary({}, "systemUptime"), true);
    // The file name differs from the framework's name, so this isn't taken as its executable. The
    // next one is skipped too, as its folder is a .bundle and not a .framework.
    bundle.write("Frameworks/Gamma.framework/Other", binary({}, "creationDate"), true);
    bundle.write("Frameworks/Delta.bundle/Delta", binary({}, "volumeAvailableCapacity"), true);
    const SensitiveAPIScanner scanner(policies());

    // No main executable: both framework executables are scanned.
    expectDetections(scanner.scan(bundle.app(), {}),
                     {{"SystemBootTime", IssueConfidence::likely, "symbol systemUptime in Beta"},
                      {"UserDefaults", IssueConfidence::heuristic, "symbol NSUserDefaults in Alpha"}});
    EXPECT_EQ(scanner.scanNames(bundle.app(), {}), (std::vector<std::string>{"SystemBootTime", "UserDefaults"}));
    // Without a main executable the map is empty, which differs from the later result where a
    // category is present with the value false.
    EXPECT_TRUE(scanner.mainExecutablePresence(bundle.app()).empty());

    // With a main executable; given texts restrict the scan to exactly those binaries.
    bundle.write("Shop", binary({"_statfs"}), true);
    SensitiveAPIScanner::BinaryTexts texts;
    texts[bundle.app() / "Shop"] = BinaryInspector::binaryText(bundle.app() / "Shop");
    expectDetections(scanner.scan(bundle.app(), texts),
                     {{"DiskSpace", IssueConfidence::confirmed, "symbol statfs in Shop"}});
    // With no texts given, all three usable binaries count: statfs in Shop, NSUserDefaults in
    // Alpha and systemUptime in Beta.
    EXPECT_EQ(scanner.scan(bundle.app(), {}).size(), 3u);
    EXPECT_EQ(scanner.mainExecutablePresence(bundle.app()),
              (std::map<std::string, bool>{
                  {"DiskSpace", true}, {"FileTimestamp", false}, {"SystemBootTime", false}, {"UserDefaults", false}}));

    // A binary given but missing on disk adds nothing.
    SensitiveAPIScanner::BinaryTexts missing;
    // The text alone would match UserDefaults, so the empty result shows that the file must also
    // exist.
    missing[bundle.app() / "Gone"] = "NSUserDefaults";
    EXPECT_TRUE(scanner.scan(bundle.app(), missing).empty());
}

TEST(SensitiveAPIScanner, MergesByNameInPathOrder)
{
    BundleFixture bundle("Shop.app");
    // A.framework comes first: heuristic there, confirmed in B.
    bundle.write("Frameworks/A.framework/A", binary({"_getattrlist"}), true);
    bundle.write("Frameworks/B.framework/B", binary({"_lstat"}), true);
    const SensitiveAPIScanner scanner(policies());
    // The merge works per name, not per binary: DiskSpace keeps its only hit, from A, while
    // FileTimestamp moves to B because confirmed outranks heuristic.
    expectDetections(scanner.scan(bundle.app(), {}),
                     {{"DiskSpace", IssueConfidence::heuristic, "symbol getattrlist in A"},
                      {"FileTimestamp", IssueConfidence::confirmed, "symbol lstat in B"}});

    // Confirmed first stays before a later heuristic; likely replaces heuristic.
    const SensitiveAPIScanner::Policies likelyMap = {
        {"Clock", Detail{{"getattrlist", "uptimeClock"}, "NSPrivacyAccessedAPICategoryClock", {}, IssueConfidence::likely}}};
    BundleFixture second("Shop.app");
    second.write("Frameworks/A.framework/A", binary({"_getattrlist"}), true);
    second.write("Frameworks/B.framework/B", binary({}, "uptimeClock"), true);
    second.write("Frameworks/C.framework/C", binary({"_getattrlist"}), true);
    // A and C import only getattrlist, and B holds the text match. The result must name B, so
    // neither the earlier nor the later binary may win over its likely hit.
    const auto merged = SensitiveAPIScanner(likelyMap).scan(second.app(), {});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].confidence, IssueConfidence::likely);
    EXPECT_EQ(merged[0].evidence, std::vector<std::string>{"symbol uptimeClock in B"});

    // Equal confidences: the first binary in path order keeps the name,
    // however the workers finish.
    const SensitiveAPIScanner::Policies twoLevels = {
        {"Clock", Detail{{"uptimeClock"}, "NSPrivacyAccessedAPICategoryClock", {}, IssueConfidence::likely}}};
    BundleFixture third("Shop.app");
    third.write("Frameworks/A.framework/A", binary({}, "uptimeClock"), true);
    third.write("Frameworks/B.framework/B", binary({}, "uptimeClock"), true);
    SensitiveAPIScanner::BinaryTexts texts;
    // Both texts are identical, so only the path order can decide which binary is named. The files
    // are written as well because a path missing on disk adds nothing.
    texts[third.app() / "Frameworks/A.framework/A"] = "uptimeClock";
    texts[third.app() / "Frameworks/B.framework/B"] = "uptimeClock";
    const auto kept = SensitiveAPIScanner(twoLevels).scan(third.app(), texts);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].confidence, IssueConfidence::likely);
    EXPECT_EQ(kept[0].evidence, std::vector<std::string>{"symbol uptimeClock in A"});
}

TEST(SensitiveAPIScanner, StopsWhenAsked)
{
    BundleFixture bundle("Shop.app");
    bundle.write("Shop", binary({"_stat"}, "NSUserDefaults"), true);
    std::stop_source source;
    // The stop is requested before the scan starts. Without it, this executable would give
    // FileTimestamp through stat and UserDefaults through the text.
    source.request_stop();
    EXPECT_TRUE(SensitiveAPIScanner(policies()).scan(bundle.app(), {}, source.get_token()).empty());
}

TEST(SensitiveAPIScanner, FiltersToRequiredReasonCategories)
{
    SensitiveAPIScanner::Policies mixed = policies();
    mixed["AdSupport"] = Detail{{"ASIdentifierManager"}, std::nullopt, {}, IssueConfidence::confirmed};
    mixed["Other"] = Detail{{"x"}, "SomethingElse", {}, IssueConfidence::confirmed};
    // Entries without a type, or with one outside the required-reason categories, are dropped,
    // which leaves exactly the original table.
    EXPECT_EQ(SensitiveAPIScanner::requiredReasonCategoryFilter(mixed), policies());

    SensitiveAPIScanner::Policies none = {
        {"AdSupport", Detail{{"ASIdentifierManager"}, std::nullopt, {}, IssueConfidence::confirmed}}};
    // When filtering would leave nothing, the input comes back unchanged instead of an empty
    // table.
    EXPECT_EQ(SensitiveAPIScanner::requiredReasonCategoryFilter(none), none);
    // These counts are fixed here, so adding or removing a function or import symbol means
    // updating them.
    EXPECT_EQ(SensitiveAPIScanner::fileSystemImportSymbols().size(), 24u);
    EXPECT_EQ(SensitiveAPIScanner::fileSystemFunctions().size(), 12u);
}

TEST(SensitiveAPIScanner, FileSystemCategoryHitsSearchesBytesWithoutText)
{
    const Detail& timestamps = policies().at("FileTimestamp");
    // The explicit length keeps the leading zero bytes, at which a plain C string would end. It
    // covers 2 zeros, 12 letters, the written zero and the literal's own terminator: 16.
    const std::string bytes = std::string("\0\0creationDate\0", 16);
    const auto fromBytes =
        SensitiveAPIScanner::fileSystemCategoryHits("FileTimestamp", timestamps, "Kit", {}, std::nullopt, bytes);
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->evidence, std::vector<std::string>{"symbol creationDate in Kit"});
    // A text given is searched instead of the bytes.
    EXPECT_FALSE(SensitiveAPIScanner::fileSystemCategoryHits("FileTimestamp", timestamps, "Kit", {},
                                                              std::string_view("nothing"), bytes));
    // The one-pass form agrees, entry by entry.
    const auto all =
        SensitiveAPIScanner::fileSystemCategoryHits(policies(), "Kit", {"_statfs"}, std::nullopt, bytes);
    // One category comes from the bytes and one from the import; categories without a hit get no
    // entry at all.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("FileTimestamp"), *fromBytes);
    EXPECT_EQ(all.at("DiskSpace").evidence, std::vector<std::string>{"symbol statfs in Kit"});
}

TEST(SensitiveAPIScanner, DetailsForNames)
{
    // Results follow the requested names one for one, in order and with duplicates kept, so the
    // indexes below match the list. Without a label the evidence says "main binary".
    const auto details = SensitiveAPIScanner::detailsForNames(
        policies(), {"UserDefaults", "Unknown", "UserDefaults", "SystemBootTime", "ActiveKeyboards", "DiskSpace"},
        std::string_view("statfs getattrlist NSUserDefaults volumeAvailableCapacity"), std::nullopt);
    ASSERT_EQ(details.size(), 6u);
    EXPECT_EQ(details[0].evidence, std::vector<std::string>{"symbol NSUserDefaults in main binary"});
    EXPECT_EQ(details[0], details[2]);
    // A name the table lacks still gets an entry, with no type, reasons or evidence. Its
    // confidence depends on the name: confirmed here, heuristic for ActiveKeyboards below.
    EXPECT_EQ(details[1].confidence, IssueConfidence::confirmed);
    EXPECT_FALSE(details[1].apiType);
    EXPECT_TRUE(details[1].requiredReasons.empty());
    EXPECT_TRUE(details[1].evidence.empty());
    EXPECT_TRUE(details[3].evidence.empty());  // systemUptime is not in the text
    EXPECT_EQ(details[4].confidence, IssueConfidence::heuristic);  // a name the map lacks
    // "statfs" stands earlier in the text but is passed over, since a file-system function name in
    // text is no evidence.
    EXPECT_EQ(details[5].evidence, std::vector<std::string>{"symbol volumeAvailableCapacity in main binary"});

    // Only file-system function names in the text: no evidence.
    const auto fsOnly = SensitiveAPIScanner::detailsForNames(policies(), {"DiskSpace"},
                                                             std::string_view("statfs getattrlist"), "Kit");
    EXPECT_TRUE(fsOnly.at(0).evidence.empty());
    const auto labelled = SensitiveAPIScanner::detailsForNames(policies(), {"DiskSpace"},
                                                               std::string_view("volumeAvailableCapacity"), "Kit");
    EXPECT_EQ(labelled.at(0).evidence, std::vector<std::string>{"symbol volumeAvailableCapacity in Kit"});
    // Names only.
    const auto bare = SensitiveAPIScanner::detailsForNames(policies(), {"UserDefaults"}, std::nullopt, std::nullopt);
    EXPECT_TRUE(bare.at(0).evidence.empty());
    EXPECT_TRUE(SensitiveAPIScanner::detailsForNames({}).empty());
}

}  // namespace
}  // namespace quorvane
