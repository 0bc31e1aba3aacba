// Damaged and hostile catalogs: every one gives a typed error (or, where the
// damage only touches what the reader skips, a catalog), never a crash, a
// read outside the file or an endless walk. Also the file checks and the
// command line's behaviour on both kinds of file.

#include "QuorvaneCore/Formats/AssetCatalogReader.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/AssetCatalogBuilder.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

using quorvane::AssetCatalog;
using quorvane::AssetCatalogError;
using quorvane::AssetCatalogFailure;
using quorvane::AssetCatalogReader;
using quorvane::testing::AssetCatalogBuilder;
using quorvane::testing::BuiltCatalog;
using quorvane::testing::getBE32;
using quorvane::testing::putBE32;
using quorvane::testing::putLE32;
using quorvane::testing::SyntheticRendition;

namespace {

// The reader gets a view of the string's own memory, without a copy, so the string must live until
// the call returns.
quorvane::AssetCatalogResult parse(const std::string& bytes)
{
    return AssetCatalogReader::parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// An empty result means that the catalog was read, which is why the tests assert that this is
// false before they take the catalog out.
std::optional<AssetCatalogError> errorOf(const quorvane::AssetCatalogResult& result)
{
    if (const auto* failure = std::get_if<AssetCatalogFailure>(&result)) return failure->error;
    return std::nullopt;
}

// A catalog with one rendition of each payload kind the reader looks into.
BuiltCatalog everyKind()
{
    SyntheticRendition sizes;
    sizes.facet = "AppIcon";
    sizes.renditionName = "AppIcon";
    sizes.part = 218;
    sizes.layout = 1010;
    sizes.pixelFormat = "";
    sizes.sizeTable = {60, 60, 1};
    SyntheticRendition jpeg = AssetCatalogBuilder::image("photo", 0, 0, 1, false);
    jpeg.pixelFormat = "JPEG";
    // The length is given because the data contains zero bytes; without it the string would end
    // before the first of them, after four bytes.
    jpeg.rawData = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x10\x00\x20\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 23);
    SyntheticRendition color;
    color.facet = "Tint";
    color.renditionName = "Tint";
    color.part = 217;
    color.layout = 1009;
    color.pixelFormat = "";
    color.colorComponents = {1, 0, 0, 1};
    SyntheticRendition atlas;
    atlas.renditionName = "ZZZZPackedAsset-1.1.0";
    atlas.element = 9;
    atlas.layout = 1004;
    atlas.width = atlas.height = 64;
    atlas.opaque = true;
    // This rendition points at an atlas page, and its record carries a property list that the
    // damage table below overwrites.
    SyntheticRendition crop = AssetCatalogBuilder::image("small", 16, 16, 1, false);
    crop.layout = 1003;
    crop.linkedAtlasPage = 0;
    return AssetCatalogBuilder()
        .appearance("UIAppearanceAny", 0)
        .appearance("UIAppearanceDark", 1)
        .add(AssetCatalogBuilder::iconImage(1024, 1, 6, true))
        .add(sizes)
        .add(jpeg)
        .add(color)
        .add(atlas)
        .add(crop)
        .build();
}

// Offset of the block-table entry of a block.
std::size_t tableEntry(const BuiltCatalog& built, const std::string& role)
{
    // The table starts with a 4-byte count, followed by 8 bytes for each block: address, then
    // length. Block 5 is therefore at 4 + 5 * 8 = 44 bytes into the table, and its length 4 bytes
    // further on.
    return built.offsets.at("blockTable") + 4 + std::size_t(built.blocks.at(role)) * 8;
}

// Finds a record by its name, so that callers need not know in which order the builder stored
// them. The loop has no bound of its own: for an unknown name, at() throws once the numbered
// values run out.
std::size_t renditionRecord(const BuiltCatalog& built, std::string_view renditionName)
{
    for (std::size_t i = 0;; ++i) {
        const auto at = built.offsets.at("RENDITIONS.value" + std::to_string(i));
        // The terminating zero is compared as well, so "AppIcon" does not match a longer name that
        // begins with it.
        if (built.bytes.compare(at + 40, renditionName.size() + 1, std::string(renditionName) + '\0') == 0) return at;
    }
}

std::size_t payloadOf(const BuiltCatalog& built, std::size_t record)
{
    // Reads the low two bytes of the little-endian property length, which is enough while the
    // properties stay below 65536 bytes. The casts keep bytes from 0x80 up from turning negative.
    // With a length of 28 the payload starts at 184 + 28 = 212 bytes into the record.
    const auto tlv = std::uint8_t(built.bytes[record + 168]) | (std::uint8_t(built.bytes[record + 169]) << 8);
    return record + 184 + std::size_t(tlv);
}

}  // namespace

TEST(AssetCatalogReaderHostile, TheUndamagedCatalogReads)
{
    // The input string is gone after this statement, so the checks below rely on the catalog
    // holding its own data.
    const auto result = parse(everyKind().bytes);
    ASSERT_FALSE(errorOf(result));
    const auto& catalog = std::get<AssetCatalog>(result);
    // One for each add() in everyKind. This is the baseline for the damage tests: an error there
    // must come from the damage.
    EXPECT_EQ(catalog.renditions.size(), 6u);
    EXPECT_TRUE(catalog.notes.empty());
}

TEST(AssetCatalogReaderHostile, DamagedStructuresGiveTypedErrors)
{
    // The damage function gets the intact catalog for its offsets and a separate copy of the bytes
    // to change.
    struct Case {
        const char* what;
        std::function<void(const BuiltCatalog&, std::string&)> damage;
        AssetCatalogError expected;
    };
    // The expected errors follow a pattern. Content that is not a catalog at all gives
    // notACatalog, and so does an empty file. A file that ends before something it should hold
    // gives truncated, even when only five signature bytes are left. Counts, links and lengths
    // that contradict the structure around them give corrupt.
    const Case cases[] = {
        {"empty file", [](const BuiltCatalog&, std::string& b) { b.clear(); }, AssetCatalogError::notACatalog},
        {"other file", [](const BuiltCatalog&, std::string& b) { b.replace(0, 8, "PK\x03\x04zip!"); }, AssetCatalogError::notACatalog},
        {"cut in the signature", [](const BuiltCatalog&, std::string& b) { b.resize(5); }, AssetCatalogError::truncated},
        {"cut in the header", [](const BuiltCatalog&, std::string& b) { b.resize(20); }, AssetCatalogError::truncated},
        {"block table past the end",
         [](const BuiltCatalog&, std::string& b) { putBE32(b, 16, std::uint32_t(b.size() - 8)); }, AssetCatalogError::truncated},
        {"block table count absurd",
         [](const BuiltCatalog& c, std::string& b) { putBE32(b, c.offsets.at("blockTable"), 0xFFFFFFFF); }, AssetCatalogError::corrupt},
        {"variable table count absurd",
         [](const BuiltCatalog& c, std::string& b) { putBE32(b, c.offsets.at("variableTable"), 0x7FFFFFFF); }, AssetCatalogError::corrupt},
        {"no renditions tree",
         [](const BuiltCatalog& c, std::string& b) {
             // The search starts at the variable table, so that it changes the name listed there
             // and not an earlier occurrence in the file.
             const auto at = b.find("RENDITIONS", c.offsets.at("variableTable"));
             // Replaces the last of the ten letters, which keeps the length and everything after
             // it in place; only the lookup by name fails.
             b[at + 9] = 'X';
         },
         AssetCatalogError::notACatalog},
        {"not a CoreUI catalog",
         [](const BuiltCatalog& c, std::string& b) { b[c.offsets.at("CARHEADER")] = 'X'; }, AssetCatalogError::notACatalog},
        {"tree root past the block table",
         [](const BuiltCatalog& c, std::string& b) { putBE32(b, c.offsets.at("RENDITIONS.tree") + 8, 99999); }, AssetCatalogError::corrupt},
        {"tree header is not a tree",
         [](const BuiltCatalog& c, std::string& b) { b[c.offsets.at("FACETKEYS.tree")] = 'X'; }, AssetCatalogError::corrupt},
        {"leaf linked to itself",
         [](const BuiltCatalog& c, std::string& b) {
             // The link to the next leaf is at offset 4. Pointing it at its own block makes the
             // shortest possible cycle.
             putBE32(b, c.offsets.at("RENDITIONS.leaf0") + 4, c.blocks.at("RENDITIONS.leaf0"));
         },
         AssetCatalogError::corrupt},
        {"node count beyond its block",
         [](const BuiltCatalog& c, std::string& b) {
             // The count takes two bytes, so setting both claims 65535 entries.
             b[c.offsets.at("RENDITIONS.leaf0") + 2] = '\xFF';
             b[c.offsets.at("RENDITIONS.leaf0") + 3] = '\xFF';
         },
         AssetCatalogError::corrupt},
        {"entry names a block past the table",
         [](const BuiltCatalog& c, std::string& b) { putBE32(b, c.offsets.at("RENDITIONS.leaf0") + 12, 0xFFFFFFF0); },
         AssetCatalogError::corrupt},
        {"block past the end of the file",
         [](const BuiltCatalog& c, std::string& b) { putBE32(b, tableEntry(c, "RENDITIONS.value0"), std::uint32_t(b.size() - 10)); },
         AssetCatalogError::truncated},
        {"block address and length overflow",
         [](const BuiltCatalog& c, std::string& b) {
             // Address and length together are 0x100000010. Added in 32 bits they would wrap to
             // 0x10, which lies inside the file, so the range check must not overflow. The entry
             // needs both values for this.
             putBE32(b, tableEntry(c, "RENDITIONS.value0"), 0xFFFFFFF0);
             putBE32(b, tableEntry(c, "RENDITIONS.value0") + 4, 0x20);
         },
         AssetCatalogError::truncated},
        {"key format count absurd",
         [](const BuiltCatalog& c, std::string& b) { putLE32(b, c.offsets.at("KEYFORMAT") + 8, 0x7FFFFFFF); }, AssetCatalogError::corrupt},
        {"facet token count absurd",
         [](const BuiltCatalog& c, std::string& b) {
             b[c.offsets.at("FACETKEYS.value0") + 4] = '\xFF';
             b[c.offsets.at("FACETKEYS.value0") + 5] = '\xFF';
         },
         AssetCatalogError::corrupt},
        {"appearance id block empty",
         [](const BuiltCatalog& c, std::string& b) { putBE32(b, tableEntry(c, "APPEARANCEKEYS.value0") + 4, 0); },
         AssetCatalogError::corrupt},
        {"record without its tag",
         [](const BuiltCatalog& c, std::string& b) { b[c.offsets.at("RENDITIONS.value0")] = 'X'; }, AssetCatalogError::corrupt},
        {"record shorter than its header",
         [](const BuiltCatalog& c, std::string& b) { putBE32(b, tableEntry(c, "RENDITIONS.value0") + 4, 100); },
         AssetCatalogError::corrupt},
        {"properties longer than the record",
         [](const BuiltCatalog& c, std::string& b) { putLE32(b, c.offsets.at("RENDITIONS.value0") + 168, 0xFFFFFFF0); },
         AssetCatalogError::corrupt},
        {"payload longer than the record",
         [](const BuiltCatalog& c, std::string& b) { putLE32(b, c.offsets.at("RENDITIONS.value0") + 180, 0x7FFFFFFF); },
         AssetCatalogError::corrupt},
        {"property longer than the properties",
         [](const BuiltCatalog& c, std::string& b) { putLE32(b, renditionRecord(c, "small.png") + 184 + 4, 0x10000); },
         AssetCatalogError::corrupt},
        {"size table count absurd",
         [](const BuiltCatalog& c, std::string& b) { putLE32(b, payloadOf(c, renditionRecord(c, "AppIcon")) + 8, 0x40000000); },
         AssetCatalogError::corrupt},
        {"colour component count absurd",
         [](const BuiltCatalog& c, std::string& b) { putLE32(b, payloadOf(c, renditionRecord(c, "Tint")) + 12, 0x40000000); },
         AssetCatalogError::corrupt},
        {"raw data longer than the payload",
         [](const BuiltCatalog& c, std::string& b) { putLE32(b, payloadOf(c, renditionRecord(c, "photo.png")) + 8, 0xFFFFFFFF); },
         AssetCatalogError::corrupt},
    };
    for (const auto& c : cases) {
        // The layout is built once per case and stays unchanged, because several damage functions
        // look up names and lengths in it while they edit the copy.
        const BuiltCatalog built = everyKind();
        std::string bytes = built.bytes;
        c.damage(built, bytes);
        const auto result = parse(bytes);
        EXPECT_EQ(errorOf(result), c.expected) << c.what;
        // The error kind alone does not say what was wrong, so each failure must also carry a
        // text.
        if (const auto* failure = std::get_if<AssetCatalogFailure>(&result)) {
            EXPECT_FALSE(failure->detail.empty()) << c.what;
        }
    }
}

TEST(AssetCatalogReaderHostile, TreeWalksEndOnCyclesAndDepth)
{
    AssetCatalogBuilder builder;
    // One entry per leaf turns the 40 images into 40 leaves, leaf0 to leaf39, below an inner node.
    // That gives the cases below enough blocks to relink.
    builder.leafCapacity(1);
    for (int i = 0; i < 40; ++i) builder.add(AssetCatalogBuilder::image("i" + std::to_string(i), 4, 4, 1, true));
    const BuiltCatalog built = builder.build();
    // The long chain has to read normally first, otherwise the errors below would prove nothing
    // about cycles.
    ASSERT_FALSE(errorOf(parse(built.bytes)));

    // The inner node's first child is the inner node itself.
    {
        std::string b = built.bytes;
        // Offset 12 holds the first entry's block number, so the descent to the first leaf never
        // leaves this node.
        putBE32(b, built.offsets.at("RENDITIONS.inner") + 12, built.blocks.at("RENDITIONS.inner"));
        EXPECT_EQ(errorOf(parse(b)), AssetCatalogError::corrupt);
    }
    // The last leaf links back to the first.
    {
        std::string b = built.bytes;
        putBE32(b, built.offsets.at("RENDITIONS.leaf39") + 4, built.blocks.at("RENDITIONS.leaf0"));
        EXPECT_EQ(errorOf(parse(b)), AssetCatalogError::corrupt);
    }
    // A leaf links forward to the inner node.
    {
        std::string b = built.bytes;
        // The chain of leaves meets a block that is valid as a node but is not a leaf.
        putBE32(b, built.offsets.at("RENDITIONS.leaf3") + 4, built.blocks.at("RENDITIONS.inner"));
        EXPECT_EQ(errorOf(parse(b)), AssetCatalogError::corrupt);
    }
    // Forty nested inner nodes, each leading to the next without a cycle.
    {
        std::string b = built.bytes;
        // Turns leaf0 to leaf38 into inner nodes. With the existing inner node that makes 39 + 1 =
        // 40 levels, and leaf39 remains as the leaf at the bottom.
        for (int i = 0; i < 39; ++i) {
            const auto at = built.offsets.at("RENDITIONS.leaf" + std::to_string(i));
            b[at] = 0;
            b[at + 1] = 0;  // inner
            putBE32(b, at + 12, built.blocks.at("RENDITIONS.leaf" + std::to_string(i + 1)));
        }
        const auto result = parse(b);
        ASSERT_EQ(errorOf(result), AssetCatalogError::corrupt);
        // Cycles give the same error kind, so the text is what shows that the depth limit ended
        // this walk. No block repeats here, so a check for visited blocks would not stop it.
        EXPECT_NE(std::get<AssetCatalogFailure>(result).detail.find("deeper"), std::string::npos);
    }
    // An empty inner node.
    {
        std::string b = built.bytes;
        // With 40 leaves the count fits in its low byte, so clearing that byte makes it zero.
        b[built.offsets.at("RENDITIONS.inner") + 3] = 0;
        EXPECT_EQ(errorOf(parse(b)), AssetCatalogError::corrupt);
    }
}

TEST(AssetCatalogReaderHostile, EveryTruncationIsAnErrorOrTheWholeCatalog)
{
    // The number is the step between cut lengths. The synthetic file is cut at every third byte,
    // and the real one, if present, at every 53rd to limit the number of parses.
    std::vector<std::pair<std::string, std::size_t>> files = {{everyKind().bytes, 3}};
    if (const auto real = quorvane::testing::realFixtures()) {
        std::ifstream in(*real / "assetscar/AssetsParser_OriginalAssets.car", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files.emplace_back(s.str(), 53);
    }
    for (const auto& [bytes, step] : files) {
        const auto whole = parse(bytes);
        // A fixture that cannot be opened gives an empty string and fails here, instead of passing
        // with no lengths to try.
        ASSERT_FALSE(errorOf(whole));
        for (std::size_t length = 0; length < bytes.size(); length += step) {
            const auto result = AssetCatalogReader::parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), length});
            // A cut may go unnoticed if it only removes bytes the reader skips. The result must
            // then equal the whole catalog, so one with renditions silently missing fails.
            if (!errorOf(result)) {
                EXPECT_EQ(std::get<AssetCatalog>(result), std::get<AssetCatalog>(whole)) << "cut at " << length;
            }
        }
    }
}

TEST(AssetCatalogReaderHostile, RandomDamageNeverCrashes)
{
    std::vector<std::string> files = {everyKind().bytes};
    if (const auto real = quorvane::testing::realFixtures()) {
        std::ifstream in(*real / "assetscar/appium_UIKitCatalog_sim_2023-06_Assets.car", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files.push_back(s.str());
    }
    // The seed is fixed and the raw generator output is reduced with %, so each run makes the same
    // choices. The standard defines this generator's sequence exactly, but not that of its
    // distributions.
    std::mt19937 random(20240611);
    std::size_t errors = 0, reads = 0;
    for (auto& bytes : files) {
        // Damage lands where the structures are: the header, the tables and
        // the first blocks, or anywhere. It is undone after each round.
        for (int round = 0; round < 400; ++round) {
            std::vector<std::pair<std::size_t, char>> undo;
            const int flips = 1 + int(random() % 8);
            for (int f = 0; f < flips; ++f) {
                // About one change in three is confined to the first 4096 bytes, or to the whole
                // file if it is shorter. The choice is made anew for each change, so one round can
                // mix both.
                const std::size_t region = random() % 3 == 0 ? std::min<std::size_t>(bytes.size(), 4096) : bytes.size();
                const std::size_t at = random() % region;
                undo.emplace_back(at, bytes[at]);
                switch (random() % 3) {
                case 0: bytes[at] = char(random()); break;
                case 1: bytes[at] = char(bytes[at] ^ (1 << (random() % 8))); break;
                default: bytes[at] = char(0xFF); break;
                }
            }
            const auto result = parse(bytes);
            // The undo runs backwards because one offset can be hit twice. If A became B and then
            // C, the saved values are A and B; restoring B first and A last brings back the
            // original.
            for (auto it = undo.rbegin(); it != undo.rend(); ++it) bytes[it->first] = it->second;
            (errorOf(result) ? errors : reads) += 1;
            const auto* catalog = std::get_if<AssetCatalog>(&result);
            // Every fourth successful read is also turned into JSON text. The dump throws on
            // strings that are not valid UTF-8, so this shows that damaged names do not reach it
            // unchecked.
            if (catalog != nullptr && reads % 4 == 0) {
                EXPECT_NO_THROW((void)quorvane::assetInfoJSON(*catalog).dump());
            }
        }
    }
    // Both counts must be above zero, or the rounds would have exercised only one of the two
    // outcomes.
    EXPECT_GT(errors, 0u);
    EXPECT_GT(reads, 0u);
}

TEST(AssetCatalogReaderHostile, FilesThatAreNotReadable)
{
    auto dir = quorvane::fs::TemporaryDirectory::create("qv-car-");
    ASSERT_TRUE(dir);
    const auto good = dir->path() / "Assets.car";
    quorvane::testing::writeBytes(good.string(), everyKind().bytes);
    // The link below points at this same file, so its failure comes from being a link and not from
    // the content.
    ASSERT_FALSE(errorOf(AssetCatalogReader::read(good)));

    std::filesystem::create_symlink(good, dir->path() / "link.car");
    std::filesystem::create_directory(dir->path() / "folder.car");
    quorvane::testing::writeBytes((dir->path() / "empty.car").string(), "");
    EXPECT_EQ(errorOf(AssetCatalogReader::read(dir->path() / "missing.car")), AssetCatalogError::unreadable);
    EXPECT_EQ(errorOf(AssetCatalogReader::read(dir->path() / "link.car")), AssetCatalogError::unreadable);
    EXPECT_EQ(errorOf(AssetCatalogReader::read(dir->path() / "folder.car")), AssetCatalogError::unreadable);
    // An empty file can be opened and read, so the error comes from parsing and differs from the
    // others here.
    EXPECT_EQ(errorOf(AssetCatalogReader::read(dir->path() / "empty.car")), AssetCatalogError::notACatalog);
    // A device that yields no bytes is refused as unreadable, not treated like the empty file
    // above, because it is not a regular file.
    EXPECT_EQ(errorOf(AssetCatalogReader::read("/dev/null")), AssetCatalogError::unreadable);
}

namespace {

struct CommandRun {
    // Stays -1 if the program could not be started or was ended by a signal.
    int status = -1;
    std::string out;
    std::string err;
};

// Both outputs go to files and not to pipes, so the child cannot block on a full pipe while this
// process waits for it to end. The files are read only after that.
CommandRun runCLI(const std::vector<std::string>& args, const std::filesystem::path& scratch)
{
    const auto outPath = scratch / "stdout";
    const auto errPath = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Runs share the same scratch folder, so O_TRUNC is needed to keep the tail of a longer
    // earlier output out of this one.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all = {quorvane::testing::cliBinary().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, which must not be changed or resized from here
    // until the child has been started.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    CommandRun run;
    pid_t pid = 0;
    // posix_spawn reports failure through its return value and does not search PATH, so argv[0]
    // has to be the path of the binary.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The limits are 16 MiB for standard output and 1 MiB for standard error. Output that cannot
    // be read counts as empty.
    run.out = quorvane::fs::readFile(outPath, 1 << 24).value_or("");
    run.err = quorvane::fs::readFile(errPath, 1 << 20).value_or("");
    return run;
}

}  // namespace

TEST(AssetsCommand, PrintsTheListingOrOneLineAndExitThree)
{
    auto dir = quorvane::fs::TemporaryDirectory::create("qv-car-cli-");
    ASSERT_TRUE(dir);
    const auto good = dir->path() / "Assets.car";
    quorvane::testing::writeBytes(good.string(), everyKind().bytes);
    const CommandRun ok = runCLI({"assets", good.string()}, dir->path());
    EXPECT_EQ(ok.status, 0) << ok.err;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the array check
    // below instead of throwing.
    const auto listing = nlohmann::json::parse(ok.out, nullptr, false);
    ASSERT_TRUE(listing.is_array());
    // The listing has one element more than the six renditions in the catalog.
    EXPECT_EQ(listing.size(), 7u);
    EXPECT_EQ(listing, quorvane::assetInfoJSON(std::get<AssetCatalog>(AssetCatalogReader::read(good))));

    std::string damaged = everyKind().bytes;
    damaged.resize(damaged.size() / 2);
    quorvane::testing::writeBytes((dir->path() / "half.car").string(), damaged);
    // One file exists but is damaged, the other is missing; both must end with the same status and
    // the same form of message.
    for (const auto& bad : {dir->path() / "half.car", dir->path() / "missing.car"}) {
        const CommandRun failed = runCLI({"assets", bad.string()}, dir->path());
        EXPECT_EQ(failed.status, 3);
        EXPECT_TRUE(failed.out.empty());
        // Must come before the next check. For an empty text, find gives npos and size() - 1 wraps
        // to the same value, so that check would pass.
        ASSERT_FALSE(failed.err.empty());
        // The first line break is also the last character, so the message is exactly one complete
        // line.
        EXPECT_EQ(failed.err.find('\n'), failed.err.size() - 1) << failed.err;
        EXPECT_NE(failed.err.find(bad.filename().string()), std::string::npos) << failed.err;
    }
}
