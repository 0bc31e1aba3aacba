/*
 * Compares MachOImage, which opens a file and keeps its answers, with the BinaryInspector
 * functions, which read bytes in memory. One sample image serves most tests: it is written to disk
 * to be opened, and the same bytes go to the inspector for the expected values. Other tests stop a
 * query before it starts, to show that an unfinished answer isn't kept, and patch single header
 * fields to see whether findMachOFault names the right place. A last test repeats the fault checks
 * on ready-made files where these are present.
 */
#include "QuorvaneCore/Formats/MachOImage.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "tests/support/BundleFixture.hpp"
#include "tests/support/MachOBuilder.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace quorvane {
namespace {

using testing::MachOBuilder;

// Views the string without copying it, so the string must stay alive and unchanged while the
// result is in use.
BinaryInspector::Bytes asBytes(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Writes in the host's byte order, which matches the little-endian sample on a little-endian host.
// memcpy allows any alignment, but the position must leave room for 4 bytes.
void put32(std::string& bytes, std::size_t at, std::uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// Offset of the first load command cmd of a thin little-endian 64-bit file.
std::size_t commandAt(const std::string& bytes, std::uint32_t cmd)
{
    std::uint32_t count = 0;
    // The number of commands is at offset 16, and the 64-bit header is 32 bytes long, so the first
    // command starts at 32.
    std::memcpy(&count, bytes.data() + 16, 4);
    std::size_t at = 32;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t command = 0;
        std::uint32_t size = 0;
        std::memcpy(&command, bytes.data() + at, 4);
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (command == cmd) {
            return at;
        }
        // A command states its own size, which leads to the next one. The walk trusts these sizes,
        // so it must be given an intact image.
        at += size;
    }
    // Records a failure but lets the caller go on, with 0 as the position.
    ADD_FAILURE() << "no command " << cmd;
    return 0;
}

// Builds an image with something for each reader to find: a method name, a linked library, an
// imported and a defined symbol, and loose text. The literals are passed with their lengths, 12
// and 20, so that the closing zero byte is included.
std::string sampleApp()
{
    return MachOBuilder(MachOBuilder::arm64)
        .pie()
        .segment("__TEXT", 0x4000, {{"__objc_methname", "__TEXT", std::string("viewDidLoad\0", 12)}})
        .buildVersion(MachOBuilder::platformIOS)
        .dylib(MachOBuilder::loadDylib, "/System/Library/Frameworks/UIKit.framework/UIKit")
        .symbols({MachOBuilder::Symbol::undefined("_stat"), MachOBuilder::Symbol::defined("_main", 0x1000)})
        .append(std::string("some printable text\0", 20))
        .build();
}

TEST(MachOImage, AnswersAsTheReadersDoAndKeepsTheAnswers)
{
    const testing::BundleFixture bundle;
    const std::string thin = sampleApp();
    // Both entries hold the same arm64 image; just the CPU type in the fat table differs.
    const std::string universal = testing::buildFat({{thin, MachOBuilder::arm64}, {thin, MachOBuilder::x86_64}});
    for (const auto& file : {thin, universal}) {
        const auto view = asBytes(file);
        const auto image = MachOImage::open(bundle.write("Demo", file, true));
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->hasMachOMagic());
        // The message is built only when the check fails, and then a fault exists, so the
        // dereference is valid.
        EXPECT_FALSE(image->fault()) << image->fault()->what;
        for (int round = 0; round < 2; ++round) {  // the second round answers from what was kept
            EXPECT_EQ(image->architectures(), BinaryInspector::architectures(view));
            EXPECT_EQ(image->isPIE(), BinaryInspector::isPIE(view));
            EXPECT_EQ(image->sliceInfos(), BinaryInspector::sliceInfos(view));
            EXPECT_EQ(image->linkedDylibs(), BinaryInspector::linkedDylibs(view));
            EXPECT_EQ(image->objcRuntimeNames(), BinaryInspector::objcRuntimeNames(view));
            EXPECT_EQ(image->textSegmentSize(), BinaryInspector::textSegmentSize(view));
            EXPECT_EQ(image->runtimeNameSet({"_stat", "_fstat"}), std::set<std::string>{"_stat"});
            // The sample defines _main itself. Only _stat is imported, so _main is not among the
            // names asked of the runtime.
            EXPECT_EQ(image->runtimeNameSet({"_main"}), std::set<std::string>{});
            EXPECT_EQ(image->binaryText(), BinaryInspector::binaryText(view));
        }
    }
    EXPECT_FALSE(MachOImage::open(bundle.root() / "missing"));
}

TEST(MachOImage, AStoppedReaderLeavesNothingKept)
{
    const testing::BundleFixture bundle;
    const auto image = MachOImage::open(bundle.write("Demo", sampleApp(), true));
    ASSERT_TRUE(image);
    std::stop_source stopped;
    // The stop comes before the first query, so an empty answer would be the first thing the image
    // could keep.
    stopped.request_stop();
    (void)image->sliceInfos(stopped.get_token());
    EXPECT_EQ(image->runtimeNameSet({"_stat"}, stopped.get_token()), std::set<std::string>{});
    // If the stopped calls had stored their results, this and the next check would get those back
    // instead of reading the file.
    EXPECT_EQ(image->sliceInfos().size(), 1u);
    EXPECT_EQ(image->runtimeNameSet({"_stat"}), std::set<std::string>{"_stat"});
}

TEST(MachOImage, SaysWhereAMalformedFileBreaks)
{
    const std::string good = sampleApp();
    // 0x2 is LC_SYMTAB, whose string table offset is damaged in one of the cases.
    const std::size_t symtab = commandAt(good, 0x2);
    const std::size_t firstCommand = 32;
    // Here says is a fragment of the expected message. An offset of 0 means that the position
    // isn't compared, except for the cut-short header, where 0 is the real answer.
    struct Case {
        const char* name;
        std::function<std::string()> make;
        std::uint64_t offset;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"header cut short", [&] { return good.substr(0, 20); }, 0, "header cut short"},
        {"commands past the image",
         [&] {
             auto bytes = good;
             // Offset 20 holds the total size of the commands. They start after the 32-byte
             // header, so a total equal to the file size ends 32 bytes past the image.
             put32(bytes, 20, static_cast<std::uint32_t>(bytes.size()));
             return bytes;
         },
         20, "run past the image"},
        {"command size under 8",
         [&] {
             auto bytes = good;
             // A command needs 8 bytes for its type and size alone, so 4 can't be right.
             put32(bytes, firstCommand + 4, 4);
             return bytes;
         },
         firstCommand + 4, "has cmdsize 4"},
        {"command past the commands",
         [&] {
             auto bytes = good;
             put32(bytes, firstCommand + 4, 0x10000);
             return bytes;
         },
         firstCommand + 4, "runs past the commands"},
        {"more commands than there is room for",
         [&] {
             auto bytes = good;
             // Only the count grows, not the space for the commands, so the walk reaches the end
             // of that space before command 200.
             put32(bytes, 16, 200);
             return bytes;
         },
         0, "starts past the commands"},
        {"string table past the image",
         [&] {
             auto bytes = good;
             // In this command the string table's offset comes after type, size, symbol offset and
             // symbol count, at byte 16.
             put32(bytes, symtab + 16, 0x7FFFFFF0);
             return bytes;
         },
         symtab + 16, "string table"},
        {"fat slice past the file",
         [&] {
             auto fat = testing::buildFat({{good, MachOBuilder::arm64}});
             // fat_arch: cputype, cpusubtype, offset, size (big-endian) at 8.
             fat[8 + 12] = '\x7F';
             return fat;
         },
         8, "runs past the file"},
        {"slice without a magic",
         [&] {
             auto fat = testing::buildFat({{good, MachOBuilder::arm64}});
             std::uint32_t offset = 0;
             for (int i = 0; i < 4; ++i) {
                 // Reads the slice's big-endian offset byte by byte; the cast to unsigned keeps
                 // bytes above 0x7F from being sign-extended.
                 offset = (offset << 8) | static_cast<std::uint8_t>(fat[8 + 8 + i]);
             }
             fat[offset] = 'X';
             return fat;
         },
         0, "no Mach-O magic"},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.make();
        const auto fault = findMachOFault(asBytes(bytes));
        ASSERT_TRUE(fault) << c.name;
        if (c.offset != 0 || std::string(c.name) == "header cut short") {
            EXPECT_EQ(fault->offset, c.offset) << c.name << ": " << fault->what;
        }
        EXPECT_NE(fault->what.find(c.says), std::string::npos) << c.name << ": " << fault->what;
    }
    EXPECT_FALSE(findMachOFault(asBytes(good)));
    // Text that isn't a Mach-O has no fault: a fault means a file that claims the format and then
    // breaks it.
    EXPECT_FALSE(findMachOFault(asBytes(std::string("plain text, not a binary"))));
}

TEST(MachOImage, RealFilesAreReadAsTheyAreBuilt)
{
    const auto real = testing::realFixtures();
    // The fixture files are optional, so their absence skips the test.
    if (!real || !std::filesystem::exists(*real / "macho")) {
        GTEST_SKIP() << "real fixtures absent";
    }
    // Built broken on purpose, each where its name says.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"yaml2obj__truncated-load-command-region.macho", "run past the image"},
        {"yaml2obj__load-cmdsize-too-large.macho", "runs past the commands"},
        {"yaml2obj__truncated-load-commands.macho", "starts past the commands"},
    };
    for (const auto& [name, says] : broken) {
        const auto image = MachOImage::open(*real / "macho" / name);
        ASSERT_TRUE(image) << name;
        ASSERT_TRUE(image->fault()) << name;
        EXPECT_NE(image->fault()->what.find(says), std::string::npos) << name << ": " << image->fault()->what;
    }
    for (const std::string name : {"fat-i386-x86_64__hello.bin", "fat-i386-x86_64__libhello.dylib", "i386__hello.bin",
                                   "x86_64__hello.bin", "x86_64__libdupe.dylib", "x86_64__hello_unk_lc.bin",
                                   "yaml2obj__minimal.macho", "yaml2obj__build-version.macho",
                                   "yaml2obj__big-endian.macho"}) {
        const auto image = MachOImage::open(*real / "macho" / name);
        ASSERT_TRUE(image) << name;
        EXPECT_TRUE(image->hasMachOMagic()) << name;
        // These files must pass without a fault, which keeps the checks from becoming too strict
        // for unusual but readable images.
        EXPECT_FALSE(image->fault()) << name << ": " << image->fault()->what;
    }
}

}  // namespace
}  // namespace quorvane
