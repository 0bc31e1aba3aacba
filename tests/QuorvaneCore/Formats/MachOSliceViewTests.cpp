/*
 * Checks how SliceView turns a thin or fat Mach-O into table entries, readable slices and a first
 * fault, and how readers choose among the slices. Fat files are mostly assembled by hand, so their
 * headers can state counts, offsets and sizes that don't match the content. A large table of cases
 * goes through SliceView, and the results are then compared with findMachOFault, BinaryInspector
 * and the signature reader, which must agree on the same bytes. The remaining tests cover the
 * named slice choices and the preference for arm64.
 */
#include "QuorvaneCore/Formats/MachOSliceView.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/CodeSignature.hpp"
#include "QuorvaneCore/Formats/MachOImage.hpp"
#include "tests/support/MachOBuilder.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::MachOBuilder;
using macho::SliceChoice;
using macho::SliceView;
using Kind = macho::FileKind;
constexpr std::int32_t kArm64 = MachOBuilder::arm64;
constexpr std::int32_t kIntel = MachOBuilder::x86_64;

// Points into the string without copying, so the string has to outlive the view and whatever is
// read from it.
macho::Bytes view(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Fat headers are normally big-endian, so the high byte comes first; each cast keeps the low eight
// bits of the shifted value. 0xCAFEBABE becomes CA FE BA BE.
std::string big32(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// One 20-byte row of a fat table: CPU type, subtype 0, offset, size and alignment. The alignment
// is a power of two, so 12 means 4096, the 0x1000 used for most offsets below.
std::string entry20(std::int32_t cpu, std::uint32_t offset, std::uint32_t size)
{
    return big32(static_cast<std::uint32_t>(cpu)) + big32(0) + big32(offset) + big32(size) + big32(12);
}

// The 32-byte row of a 64-bit fat table. Offset and size take two words each, high half first, and
// a reserved word closes the row.
std::string entry32(std::int32_t cpu, std::uint64_t offset, std::uint64_t size)
{
    return big32(static_cast<std::uint32_t>(cpu)) + big32(0) + big32(static_cast<std::uint32_t>(offset >> 32)) +
           big32(static_cast<std::uint32_t>(offset)) + big32(static_cast<std::uint32_t>(size >> 32)) +
           big32(static_cast<std::uint32_t>(size)) + big32(12) + big32(0);
}

// A fat file laid out by hand: the header with count, the given entries as
// they are, then each image at its offset (zeros between).
std::string fat(std::uint32_t magic, std::uint32_t count, const std::vector<std::string>& entries,
                const std::map<std::uint64_t, std::string>& images = {})
{
    // The count is written as given and not taken from entries, so a case can claim more rows than
    // it has.
    std::string out = big32(magic) + big32(count);
    for (const auto& entry : entries) {
        out += entry;
    }
    for (const auto& [offset, bytes] : images) {
        // Pads only when the file is still too short. The map runs in ascending offset order, so
        // the file grows from image to image, and an empty image serves purely as padding.
        if (out.size() < offset) {
            out.resize(offset, '\0');
        }
        // Overwrites what is there and extends the string when the image reaches past its end. An
        // offset equal to the size appends.
        out.replace(offset, bytes.size(), bytes);
    }
    return out;
}

// Built on the first call and shared afterwards, so the returned reference stays valid for the
// whole run.
const std::string& arm64Image()
{
    static const std::string image = MachOBuilder(kArm64).pie().segment("__TEXT", 0x4000).build();
    return image;
}

const std::string& intelImage()
{
    static const std::string image = MachOBuilder(kIntel).segment("__TEXT", 0x2000).build();
    return image;
}

std::uint32_t size32(const std::string& s) { return static_cast<std::uint32_t>(s.size()); }

TEST(MachOSliceView, ChecksEveryFatHeaderAndSliceWhenItIsMade)
{
    const std::string& arm = arm64Image();
    const std::string& intel = intelImage();
    const std::uint32_t armSize = size32(arm);

    std::vector<std::string> thirtyOne;
    std::map<std::uint64_t, std::string> thirtyOneImages;
    for (std::uint32_t i = 0; i < 31; ++i) {
        // The slices lie back to back, each starting where the one before ends, which must not
        // count as overlap. The table takes 8 + 31 * 20 = 628 bytes, well before the first slice
        // at 0x1000.
        thirtyOne.push_back(entry20(kArm64, 0x1000 + i * armSize, armSize));
        thirtyOneImages[0x1000 + i * armSize] = arm;
    }

    // What a readable slice should report. In a case of kind fat, an offset of 0 means that it
    // isn't compared.
    struct Slices {
        std::uint64_t offset;
        std::int32_t cpuType;
    };
    // The number of entries can exceed the number of slices: entries are rows of the table, while
    // slices are the rows that lead to a usable image. Just the first fault is expected, even if
    // later rows are broken too.
    struct Case {
        const char* what;
        std::string bytes;
        macho::FileKind kind;
        std::size_t entries;
        std::vector<Slices> slices;
        std::optional<macho::Fault> fault;
    };
    // Fault offsets point into the table where a row is to blame: row 1 starts at 8 + 20 = 28, row
    // 2 at 48, and row 1 of a 64-bit table at 8 + 32 = 40. In the reaching slice, 0x1000 + 0x1008
    // ends at 0x2008, 8 bytes into the slice at 0x2000. In the 64-bit case, 0xFFFFFFFFFFFFF000 +
    // 0x2000 wraps to 0x1000, so a plain sum would seem to fit.
    const std::vector<Case> cases = {
        {"a thin file is one slice", arm, Kind::thin64, 1, {{0, kArm64}}, std::nullopt},
        {"a thin file cut short keeps its CPU type, no slice", arm.substr(0, 20), Kind::thin64, 1, {},
         macho::Fault{0, "header cut short (20 of 32 bytes)"}},
        {"no Mach-O at all", "plain letters", Kind::none, 0, {}, std::nullopt},
        {"two slices",
         fat(0xCAFEBABE, 2, {entry20(kArm64, 0x1000, armSize), entry20(kIntel, 0x3000, size32(intel))},
             {{0x1000, arm}, {0x3000, intel}}),
         Kind::fat, 2, {{0x1000, kArm64}, {0x3000, kIntel}}, std::nullopt},
        {"fat header cut short", std::string("\xCA\xFE\xBA\xBE\x00\x00", 6), Kind::fat, 0, {},
         macho::Fault{0, "fat header cut short"}},
        {"zero slices", fat(0xCAFEBABE, 0, {}, {{0x1000, arm}}), Kind::fat, 0, {},
         macho::Fault{4, "the fat header lists no slices"}},
        {"a slice past the end",
         fat(0xCAFEBABE, 2, {entry20(kArm64, 0x1000, armSize), entry20(kIntel, 0x100000, 0x1000)},
             {{0x1000, arm}}),
         Kind::fat, 2, {{0x1000, kArm64}},
         macho::Fault{28, "slice 1 (0x100000, 4096 bytes) runs past the file"}},
        {"the same slice twice",
         fat(0xCAFEBABE, 2, {entry20(kArm64, 0x1000, armSize), entry20(kArm64, 0x1000, armSize)},
             {{0x1000, arm}}),
         Kind::fat, 2, {{0x1000, kArm64}},
         macho::Fault{28, "slice 1 (0x1000, " + std::to_string(armSize) + " bytes) overlaps slice 0"}},
        {"a slice reaching into the next one",
         fat(0xCAFEBABE, 2, {entry20(kArm64, 0x2000, armSize), entry20(kIntel, 0x1000, 0x1008)},
             {{0x1000, intel}, {0x2000, arm}}),
         Kind::fat, 2, {{0x2000, kArm64}},
         macho::Fault{28, "slice 1 (0x1000, 4104 bytes) overlaps slice 0"}},
        // The entry's CPU type field reads as a thin magic: without the
        // check the fat table itself would pass for a 64-bit image.
        {"a slice over the fat header",
         fat(0xCAFEBABE, 1, {entry20(static_cast<std::int32_t>(0xCFFAEDFE), 8, 32)}, {{0x40, ""}}),
         Kind::fat, 1, {}, macho::Fault{8, "slice 0 (0x8, 32 bytes) overlaps the fat header"}},
        {"a slice without a magic",
         fat(0xCAFEBABE, 1, {entry20(kArm64, 0x1000, 0x100)}, {{0x1000, std::string(0x100, '\0')}}),
         Kind::fat, 1, {}, macho::Fault{0x1000, "no Mach-O magic"}},
        {"a slice shorter than its header", fat(0xCAFEBABE, 1, {entry20(kArm64, 0x1000, 16)}, {{0x1000, arm}}),
         Kind::fat, 1, {}, macho::Fault{0x1000, "header cut short (16 of 32 bytes)"}},
        {"thirty-one slices are read", fat(0xCAFEBABE, 31, thirtyOne, thirtyOneImages), Kind::fat, 31,
         std::vector<Slices>(31, {0, kArm64}), std::nullopt},
        {"too many slices", fat(0xCAFEBABE, 32, {entry20(kArm64, 0x1000, armSize)}, {{0x1000, arm}}),
         Kind::fat, 0, {}, macho::Fault{4, "the fat header lists 32 slices, more than 31"}},
        {"absurd count", fat(0xCAFEBABE, 0xFFFFFFFF, {entry20(kArm64, 0x1000, armSize)}, {{0x1000, arm}}),
         Kind::fat, 0, {}, macho::Fault{4, "the fat header lists 4294967295 slices, more than 31"}},
        {"entries past the file",
         fat(0xCAFEBABE, 3, {entry20(kArm64, 0x1000, armSize), entry20(kArm64, 0x1000, armSize)}),
         Kind::fat, 0, {}, macho::Fault{48, "fat entry 2 of 3 runs past the file"}},
        {"64-bit fat header", fat(0xCAFEBABF, 1, {entry32(kArm64, 0x1000, armSize)}, {{0x1000, arm}}),
         Kind::fat64, 1, {{0x1000, kArm64}}, std::nullopt},
        {"64-bit fat header, a slice beyond 4 GiB",
         fat(0xCAFEBABF, 2, {entry32(kArm64, 0x1000, armSize), entry32(kArm64, 0xFFFFFFFFFFFFF000ULL, 0x2000)},
             {{0x1000, arm}}),
         Kind::fat64, 2, {{0x1000, kArm64}},
         macho::Fault{40, "slice 1 (0xfffffffffffff000, 8192 bytes) runs past the file"}},
        {"little-endian fat header", testing::buildFat({{arm, kArm64}}, false, true), Kind::fat, 1,
         {{0x1000, kArm64}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Adds the case's name to the failures in this round, since the checks below print just
        // values.
        SCOPED_TRACE(c.what);
        const auto slices = SliceView::of(view(c.bytes));
        EXPECT_EQ(slices.kind(), c.kind);
        EXPECT_EQ(slices.entries().size(), c.entries);
        const auto read = slices.slices();
        // Stops before the loop indexes both lists together.
        ASSERT_EQ(read.size(), c.slices.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            // The thirty-one slices are listed with offset 0 to keep the table short, so they are
            // checked by CPU type alone. A thin file's 0 is a real offset and is compared.
            if (c.slices[i].offset != 0 || c.kind != Kind::fat) {
                EXPECT_EQ(read[i].offset, c.slices[i].offset) << i;
            }
            EXPECT_EQ(read[i].cpuType, c.slices[i].cpuType) << i;
        }
        // Compares position and wording together, so changing a message means changing the table.
        EXPECT_EQ(slices.firstFault(), c.fault);
        // A Mach-O image reports the view's fault as where the file breaks,
        // and every reader reads the view's slices.
        const auto imageFault = findMachOFault(view(c.bytes));
        // The two fault types hold the same values but are distinct, so one is converted for the
        // comparison.
        const auto asViewFault = [](const MachOFault& fault) { return macho::Fault{fault.offset, fault.what}; };
        EXPECT_EQ(imageFault ? std::optional<macho::Fault>(asViewFault(*imageFault)) : std::nullopt, c.fault);
        // A reader that parsed the fat table on its own could accept a slice the view refuses;
        // equal counts rule that out for these files.
        EXPECT_EQ(BinaryInspector::sliceInfos(view(c.bytes)).size(), c.slices.size());
        EXPECT_EQ(codesign::readCodeSignatures(view(c.bytes)).size(), c.slices.size());
    }
}

TEST(MachOSliceView, EachReaderTakesItsNamedChoiceOfSlices)
{
    // The two images differ in word size and install name, so the name a reader returns shows
    // which slice it used.
    const auto wide = MachOBuilder(kArm64).pie().idDylib("@rpath/Wide").build();
    const auto narrow32 = MachOBuilder(MachOBuilder::arm, false).idDylib("@rpath/Narrow").build();
    // The 32-bit slice comes first, so taking the first slice and taking the 64-bit ones give
    // different results.
    const auto file = testing::buildFat({{narrow32, MachOBuilder::arm}, {wide, kArm64}});
    const auto slices = SliceView::of(view(file));

    const auto cpus = [](const std::vector<macho::Slice>& picked) {
        std::vector<std::int32_t> out;
        for (const auto& slice : picked) {
            out.push_back(slice.cpuType);
        }
        return out;
    };
    using Pick = SliceChoice::Pick;
    EXPECT_EQ(cpus(slices.slices({Pick::every, macho::FatTables::any})),
              (std::vector<std::int32_t>{MachOBuilder::arm, kArm64}));
    EXPECT_EQ(cpus(slices.slices({Pick::every64Bit, macho::FatTables::any})), std::vector<std::int32_t>{kArm64});
    EXPECT_EQ(cpus(slices.slices({Pick::first, macho::FatTables::any})), std::vector<std::int32_t>{MachOBuilder::arm});
    // The first entry speaks for the file: when it holds no slice, nothing
    // does, though a later entry holds one.
    auto brokenFirst = file;
    // Setting the offset's top byte moves the slice to 0x7F000000 or beyond, while the row and its
    // CPU type stay readable.
    brokenFirst[8 + 8] = '\x7F';  // entry 0's offset, far past the end
    const auto broken = SliceView::of(view(brokenFirst));
    EXPECT_TRUE(broken.slices({Pick::first, macho::FatTables::any}).empty());
    // The default choice still finds the arm64 slice, so the empty result above comes from the
    // pick and not from a file given up as a whole.
    EXPECT_EQ(broken.slices().size(), 1u);
    // The install name is taken from the first entry. It doesn't fall back to "@rpath/Wide", which
    // would describe a different slice.
    EXPECT_FALSE(BinaryInspector::installName(view(brokenFirst)));
    EXPECT_EQ(BinaryInspector::installName(view(file)), "@rpath/Narrow");
    EXPECT_EQ(BinaryInspector::architectures(view(brokenFirst)), (std::vector<std::string>{"arm", "arm64"}))
        << "the CPU names come from the entries";

    // A reader of 20-byte tables only passes over a wide one.
    const auto wideTable = SliceView::of(view(testing::buildFat({{wide, kArm64}}, true)));
    EXPECT_TRUE(wideTable.reads(macho::FatTables::any));
    EXPECT_FALSE(wideTable.reads(macho::FatTables::narrowOnly));
    // A table the reader doesn't handle gives no slices, although the same view yields one when
    // both widths are allowed.
    EXPECT_TRUE(wideTable.slices({Pick::every, macho::FatTables::narrowOnly}).empty());
    EXPECT_EQ(wideTable.slices({Pick::every, macho::FatTables::any}).size(), 1u);
}

TEST(MachOSliceView, PrefersTheArm64ItemOfThoseThatQualify)
{
    // The template is given a plain local type here, with a cpuType of its own and a separate test
    // for whether it qualifies.
    struct Item {
        std::int32_t cpuType;
        bool qualifies;
    };
    const auto pick = [](const std::vector<Item>& items) -> std::optional<std::size_t> {
        const Item* chosen =
            macho::preferArm64(std::span<const Item>(items), [](const Item& item) { return item.qualifies; });
        if (chosen == nullptr) {
            return std::nullopt;
        }
        // The chosen pointer refers to an element of items, so subtracting the start gives its
        // index. Null was handled above, as it has no place in the vector.
        return static_cast<std::size_t>(chosen - items.data());
    };
    const std::int32_t arm64 = kArm64;
    const std::int32_t intel = kIntel;
    // A qualifying arm64 item wins over an earlier Intel one.
    EXPECT_EQ(pick({{intel, true}, {arm64, true}}), 1u);
    // Being arm64 isn't enough without qualifying; the choice then falls to the first item that
    // does, which in the next check is at index 2.
    EXPECT_EQ(pick({{intel, true}, {arm64, false}}), 0u);
    EXPECT_EQ(pick({{arm64, false}, {intel, false}, {intel, true}}), 2u);
    EXPECT_EQ(pick({{intel, false}}), std::nullopt);
    // An empty list gives no choice, just like a list where nothing qualifies.
    EXPECT_EQ(pick({}), std::nullopt);
}

}  // namespace
}  // namespace quorvane
