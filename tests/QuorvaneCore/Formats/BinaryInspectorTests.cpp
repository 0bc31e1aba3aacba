/*
 * Checks the Mach-O readers of BinaryInspector against files put together in memory, plus some
 * that are written to or found on disk. The usual path is that MachOBuilder lays out a thin slice,
 * buildFat may wrap slices into a universal file, view() lends the bytes to a reader, and the
 * answer is compared with a literal value. Universal files show how slices combine: text sizes are
 * added, names and libraries are merged, and isPIE answers for the first slice. Broken input is
 * expected to give a default or a partial answer, not an error. The tests share no mutable state,
 * so they can run in any order.
 */
#include "QuorvaneCore/Formats/BinaryInspector.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/MappedFile.hpp"
#include "tests/support/MachOBuilder.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace quorvane {
namespace {

namespace BI = BinaryInspector;
namespace stdfs = std::filesystem;
using testing::buildFat;
using testing::MachOBuilder;
using Info = BI::MachOSliceInfo;

// The result is built from the string's own pointer and size, so the string has to outlive it. A
// temporary passed straight into a reader call is fine, because it lives until the end of the full
// expression; keeping the view of a temporary in a variable would leave it dangling.
BI::Bytes view(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Header fields are built byte by byte, so the result doesn't depend on the byte order of the
// machine running the tests. For example, 0x0100000C gives 0C 00 00 01 by default and 01 00 00 0C
// with big set.
std::string put32(std::uint32_t v, bool big = false)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        // Step i takes the i-th lowest byte; big-endian output stores it from the far end, so the
        // lowest byte lands at index 3.
        out[static_cast<std::size_t>(big ? 3 - i : i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}

// The x86_64 slice of the universal test file: PIE, a library, 0x3000 of text.
std::string intelSlice()
{
    // The __PAGEZERO segment is there to be ignored: if its 0x1000 were counted as text, the total
    // expected of the universal file would be off by that much.
    return MachOBuilder(MachOBuilder::x86_64)
        .fileType(MachOBuilder::fileTypeDylib)
        .pie()
        .idDylib("@rpath/Intel.framework/Intel")
        .segment("__PAGEZERO", 0x1000)
        .segment("__TEXT", 0x3000)
        .versionMin(MachOBuilder::versionMinMacOSX)
        .build();
}

// Differs from intelSlice() in each property the universal test reads: no PIE flag, another
// install name, 0x5000 of text and an iOS build version. An answer therefore shows which slice, or
// which sum, it came from.
std::string armSlice()
{
    return MachOBuilder(MachOBuilder::arm64)
        .fileType(MachOBuilder::fileTypeDylib)
        .idDylib("@rpath/Arm.framework/Arm")
        .segment("__TEXT", 0x5000)
        .buildVersion(MachOBuilder::platformIOS)
        .build();
}

TEST(BinaryInspector, ReadsUniversalFilesInEitherByteOrder)
{
    // Only the fat header and its entries change byte order here; the slices inside are the same
    // both times, so the answers must be too.
    for (const bool littleEndian : {false, true}) {
        SCOPED_TRACE(littleEndian ? "little-endian fat header" : "big-endian fat header");
        // The third argument selects wide fat entries and the fourth little-endian header fields.
        // The string is kept in a variable because the view below points into it.
        const auto fat = buildFat({{intelSlice(), MachOBuilder::x86_64}, {armSlice(), MachOBuilder::arm64}}, false, littleEndian);
        const auto bytes = view(fat);
        EXPECT_EQ(BI::architectures(bytes), (std::vector<std::string>{"x86_64", "arm64"}));
        EXPECT_EQ(BI::sliceInfos(bytes), (std::vector<Info>{{"x86_64", "macOS"}, {"arm64", "iOS"}}));
        // The slices add up: 0x3000 from x86_64 plus 0x5000 from arm64 is 0x8000.
        EXPECT_EQ(BI::textSegmentSize(bytes), 0x8000);
        EXPECT_TRUE(BI::isPIE(bytes)) << "the first slice decides";
        EXPECT_EQ(BI::installName(bytes), "@rpath/Intel.framework/Intel");
    }
}

// Pins down a deliberate split between the readers: slice infos, imported names and text are found
// through wide fat entries, while the others answer as if there were no Mach-O at all. Code that
// moves a reader from one group to the other has to change these expectations.
TEST(BinaryInspector, ReadsOnlySomeThingsOfFatFilesWithWideEntries)
{
    // The explicit length of 5 keeps the NUL after "Wide" in the section; a plain literal would
    // lose it, and an unterminated name is not reported.
    const auto slice = MachOBuilder(MachOBuilder::arm64)
                           .pie()
                           .idDylib("@rpath/Wide")
                           .segment("__TEXT", 0x4000, {{"__objc_classname", "__TEXT", std::string("Wide\0", 5)}})
                           .symbols({MachOBuilder::Symbol::undefined("_stat")})
                           .build();
    const auto fat = buildFat({{slice, MachOBuilder::arm64}}, true);
    const auto bytes = view(fat);
    // No version command was added, so the slice is listed but has no platform.
    EXPECT_EQ(BI::sliceInfos(bytes), (std::vector<Info>{{"arm64", std::nullopt}}));
    EXPECT_EQ(BI::runtimeNameSet(bytes, {"_stat"}), std::set<std::string>{"_stat"});
    EXPECT_EQ(BI::binaryText(bytes).substr(0, 6), "_stat\n");
    EXPECT_TRUE(BI::architectures(bytes).empty());
    EXPECT_FALSE(BI::textSegmentSize(bytes));
    EXPECT_FALSE(BI::isPIE(bytes));
    EXPECT_FALSE(BI::installName(bytes));
    EXPECT_TRUE(BI::objcRuntimeNames(bytes).empty());
    // The same slice read on its own does yield the name, which shows that the empty set above
    // comes from the wide container and not from the slice.
    EXPECT_EQ(BI::objcRuntimeNames(view(slice)), std::set<std::string>{"Wide"});
}

// Bytes without a Mach-O magic are no error: lists and sets come back empty, optionals have no
// value, flags are false. Only the text reader still finds something, because the seven letters
// form a printable run that is long enough to keep.
TEST(BinaryInspector, GivesDefaultsForTextThatIsNoMachO)
{
    const std::string letters = "letters";
    const auto bytes = view(letters);
    EXPECT_TRUE(BI::architectures(bytes).empty());
    EXPECT_TRUE(BI::sliceInfos(bytes).empty());
    EXPECT_FALSE(BI::textSegmentSize(bytes));
    EXPECT_FALSE(BI::isPIE(bytes));
    EXPECT_FALSE(BI::installName(bytes));
    EXPECT_TRUE(BI::objcRuntimeNames(bytes).empty());
    EXPECT_TRUE(BI::runtimeNameSet(bytes, {"letters"}).empty());
    EXPECT_TRUE(BI::linkedDylibs(bytes).empty());
    EXPECT_TRUE(BI::signedEntitlementKeys(bytes).empty());
    EXPECT_EQ(BI::binaryText(bytes), "letters");
}

TEST(BinaryInspector, NamesCPUsAndPlatforms)
{
    // The 64-bit names belong to a CPU number with a high flag set: 0x01000007 is 7 with
    // 0x01000000 added, and 0x0200000C is 12 with 0x02000000. Unknown numbers are printed as
    // signed decimals, hence "cpu(-1)". The subtype does not alter the name, as the two arm64 rows
    // show.
    const struct {
        std::int32_t cpu;
        std::uint32_t subtype;
        const char* name;
    } cpus[] = {
        {7, 3, "i386"},
        {12, 9, "arm"},
        {0x01000007, 3, "x86_64"},
        {0x0100000C, 0, "arm64"},
        {0x0100000C, 2, "arm64"},  // arm64e
        {0x0200000C, 1, "arm64_32"},
        {18, 0, "cpu(18)"},
        {-1, 0, "cpu(-1)"},
    };
    for (const auto& c : cpus) {
        // The file has a header and no commands, so the name must come from the CPU field alone.
        const auto file = MachOBuilder(c.cpu).cpuSubtype(c.subtype).build();
        EXPECT_EQ(BI::architectures(view(file)), std::vector<std::string>{c.name});
        EXPECT_EQ(BI::sliceInfos(view(file)).at(0).architecture, c.name);
    }

    using Build = std::function<void(MachOBuilder&)>;
    // The rows fix the precedence of the version commands. Among minimum-version commands the
    // later one wins; a build version replaces what was found before it, even when its number has
    // no name, and nothing after it counts. A build version with an empty payload has no platform
    // field to read, so the earlier tvOS minimum stands.
    const struct {
        const char* what;
        Build commands;
        std::optional<std::string> platform;
    } platforms[] = {
        {"none", [](MachOBuilder&) {}, std::nullopt},
        {"simulator", [](MachOBuilder& b) { b.buildVersion(7); }, "iOSSimulator"},
        {"visionOS", [](MachOBuilder& b) { b.buildVersion(11); }, "visionOS"},
        {"platform 10", [](MachOBuilder& b) { b.buildVersion(10); }, std::nullopt},
        {"platform 99", [](MachOBuilder& b) { b.buildVersion(99); }, std::nullopt},
        {"later minimum wins", [](MachOBuilder& b) { b.versionMin(MachOBuilder::versionMinMacOSX).versionMin(MachOBuilder::versionMinIPhoneOS); }, "iOS"},
        {"build version clears a minimum", [](MachOBuilder& b) { b.versionMin(MachOBuilder::versionMinIPhoneOS).buildVersion(99); }, std::nullopt},
        {"build version ends the walk", [](MachOBuilder& b) { b.buildVersion(3).versionMin(MachOBuilder::versionMinWatchOS); }, "tvOS"},
        {"short build version passed over", [](MachOBuilder& b) { b.versionMin(MachOBuilder::versionMinTvOS).rawCommand(0x32, std::string(0, '\0')); }, "tvOS"},
    };
    for (const auto& p : platforms) {
        SCOPED_TRACE(p.what);
        // A fresh builder for each row keeps the commands of one row out of the next; its default
        // CPU is the arm64 expected below.
        MachOBuilder builder;
        p.commands(builder);
        const auto file = builder.build();
        EXPECT_EQ(BI::sliceInfos(view(file)), (std::vector<Info>{{"arm64", p.platform}}));
    }
}

TEST(BinaryInspector, ReadsThePIEFlagInEveryLayout)
{
    // The claimed command size is absurd, yet the flag is still read, since it sits in the header
    // and needs no walk over the commands.
    EXPECT_TRUE(BI::isPIE(view(MachOBuilder(MachOBuilder::i386, false).pie().commandBytes(0xFFFFFFFF).build())));
    // The builder's second argument selects the 64-bit layout and the third big-endian fields, so
    // this reads the flag from a byte-swapped header.
    EXPECT_TRUE(BI::isPIE(view(MachOBuilder(MachOBuilder::arm64, true, true).pie().build())));
    EXPECT_FALSE(BI::isPIE(view(MachOBuilder(MachOBuilder::arm64).build())));
    // A 32-bit Mach-O header is 28 bytes long and its flags are the last four, at offsets 24 to
    // 27. With 27 bytes the field is cut and the answer is false; with 28 it is whole, although
    // nothing follows it.
    const auto pie = MachOBuilder(MachOBuilder::i386, false).pie().build();
    EXPECT_FALSE(BI::isPIE(view(pie.substr(0, 27))));
    EXPECT_TRUE(BI::isPIE(view(pie.substr(0, 28))));
}

TEST(BinaryInspector, StopsTheCommandWalkAtABrokenCommand)
{
    // The third command claims a size of 4, less than the 8 bytes of its own type and size fields,
    // so there is no sound place to look for the next one. What was read before it is kept, 0x1000
    // + 0x2000 = 0x3000, and the 0x4000 behind it is never reached.
    const auto file = MachOBuilder()
                          .segment("__TEXT", 0x1000)
                          .segment("__TEXT", 0x2000)
                          .rawCommand(0x99, std::string(8, '\0'), 4)
                          .segment("__TEXT", 0x4000)
                          .build();
    EXPECT_EQ(BI::textSegmentSize(view(file)), 0x3000);

    const auto thirtyTwo = MachOBuilder(MachOBuilder::arm, false).segment("__TEXT", 0x1234).segment("__DATA", 0x9999).build();
    EXPECT_EQ(BI::textSegmentSize(view(thirtyTwo)), 0x1234);
    // A file without a __TEXT segment gives no value, which callers can tell apart from a size of
    // zero.
    EXPECT_FALSE(BI::textSegmentSize(view(MachOBuilder().segment("__DATA", 0x1000).build())));

    // Unsigned 64-bit addition would wrap this sum to 0xF0, and the first size alone is already
    // too large for a signed result. The reader must clamp to INT64_MAX instead of returning a
    // small or negative number.
    const auto huge = MachOBuilder().segment("__TEXT", 0xFFFFFFFFFFFFFFF0ULL).segment("__TEXT", 0x100).build();
    EXPECT_EQ(BI::textSegmentSize(view(huge)), INT64_MAX) << "sums saturate";
}

TEST(BinaryInspector, ReadsTheInstallName)
{
    // When a file has two install-name commands, the first one is the answer.
    EXPECT_EQ(BI::installName(view(MachOBuilder().idDylib("@rpath/A.framework/A").idDylib("second").build())),
              "@rpath/A.framework/A");
    // The second argument is the name's offset from the start of the command. The fixed fields
    // take 24 bytes, so an offset of 20 would point into them and the name is refused.
    EXPECT_FALSE(BI::installName(view(MachOBuilder().idDylib("offset too small", 20).build())));
    // An empty name counts as no name, even though its offset is valid.
    EXPECT_FALSE(BI::installName(view(MachOBuilder().idDylib("", 24).build())));
    // A library the file links against uses the same layout but is not the file's own name.
    EXPECT_FALSE(BI::installName(view(MachOBuilder().dylib(MachOBuilder::loadDylib, "/usr/lib/libz.dylib").build())));

    // A name without a NUL runs to the end of the command.
    std::string payload = put32(24) + put32(0) + put32(0) + put32(0) + "ABCDEFGH";
    // The offset of 24 in the payload is counted from the start of the command: 8 bytes for the
    // type and size that rawCommand puts in front, then the four 32-bit fields. The name therefore
    // starts right after them.
    EXPECT_EQ(BI::installName(view(MachOBuilder().rawCommand(0xD, payload).build())), "ABCDEFGH");
    // Ill-formed UTF-8 is repaired.
    payload = put32(24) + put32(0) + put32(0) + put32(0) + "lib\xFF\xC3.a" + std::string(1, '\0');
    // 0xFF can never occur in UTF-8, and 0xC3 needs a continuation byte but is followed by a dot.
    // Each is replaced by one U+FFFD and the dot survives.
    EXPECT_EQ(BI::installName(view(MachOBuilder().rawCommand(0xD, payload).build())), "lib\uFFFD\uFFFD.a");
}

TEST(BinaryInspector, ExtractsPrintableRunsAndSymbolNames)
{
    // The length is given because the text holds a NUL. "abc" is one byte short of the minimum of
    // 4 and disappears, "defg" just meets it, and binaryText applies the same minimum.
    const std::string runs = std::string("abc\0defg\x01hijkl", 14);
    EXPECT_EQ(BI::printableText(view(runs), 4), "defg\nhijkl");
    EXPECT_EQ(BI::binaryText(view(runs)), "defg\nhijkl");

    // The last symbol ends in two bytes outside printable ASCII, so its whole name can only come
    // from the symbol table; the search for printable runs would cut it to "_caf".
    const auto file = MachOBuilder(MachOBuilder::arm64)
                          .symbols({MachOBuilder::Symbol::undefined("_stat"), MachOBuilder::Symbol::defined("_main", 0x100),
                                    MachOBuilder::Symbol::undefined("_caf\xC3\xA9")})
                          .append(std::string("\0\0PRINTABLE-TAIL\0", 17))
                          .build();
    const auto text = BI::binaryText(view(file));
    // rfind with a start of 0 is a "starts with" test: the symbol names come first, in table
    // order, and imported and defined ones are both listed.
    EXPECT_EQ(text.rfind("_stat\n_main\n_caf\xC3\xA9\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nPRINTABLE-TAIL"), std::string::npos);
    // The symbol list opens the text, so its own "_stat" has no line break before it. A match with
    // one must be the second copy, found as a printable run in the string table.
    EXPECT_NE(text.find("\n_stat\n"), std::string::npos) << "the names are printable too";

    // Both slices of a fat file contribute their names, in entry order.
    const auto first = MachOBuilder(MachOBuilder::x86_64).symbols({MachOBuilder::Symbol::undefined("_first")}).build();
    // This slice is big-endian while the first is little-endian, so the byte order has to be
    // worked out for each slice separately.
    const auto second = MachOBuilder(MachOBuilder::arm64, true, true).symbols({MachOBuilder::Symbol::undefined("_second")}).build();
    const auto fat = buildFat({{first, MachOBuilder::x86_64}, {second, MachOBuilder::arm64}});
    EXPECT_EQ(BI::binaryText(view(fat)).rfind("_first\n_second\n", 0), 0u);
}

TEST(BinaryInspector, LeavesTheCodeSignatureOutOfTheText)
{
    // The signature's entitlement plist carries Apple's DTD address; the
    // signing identity is in the CodeDirectory. Neither is text of the app.
    const std::string entitlements =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict><key>aps-environment</key>"
        "<string>production</string></dict></plist>";
    // The string outside the signature is the control: it must survive, or the test would also
    // pass with a reader that drops far too much.
    const auto signedFile = MachOBuilder()
                                .append(std::string("\0CODE-STRING http://api.example-host.com\0", 42))
                                .codeSignature({.identifier = "com.vendor.signedapp", .entitlementsXML = entitlements})
                                .build();
    const auto text = BI::binaryText(view(signedFile));
    EXPECT_NE(text.find("CODE-STRING http://api.example-host.com"), std::string::npos) << text;
    for (const char* fromSignature : {"www.apple.com", "com.vendor.signedapp", "aps-environment"}) {
        EXPECT_EQ(text.find(fromSignature), std::string::npos) << fromSignature;
    }
    // Both slices of a universal file lose their signatures.
    const auto fat = buildFat({{signedFile, MachOBuilder::arm64}, {signedFile, MachOBuilder::arm64}});
    const auto fatText = BI::binaryText(view(fat));
    EXPECT_NE(fatText.find("CODE-STRING"), std::string::npos);
    EXPECT_EQ(fatText.find("www.apple.com"), std::string::npos);

    // A code-signature command that points at anything but a signature does
    // not hide those bytes.
    std::string forged = MachOBuilder().append(std::string("\0HIDDEN-UIWebView-TEXT\0", 24)).build();
    // Finds where the text lands in a file without the extra command. Adding that command, 8 bytes
    // of type and size plus two 32-bit fields, pushes everything after it 16 bytes further, hence
    // the at + 16 below.
    const auto at = forged.find("HIDDEN");
    forged = MachOBuilder()
                 .rawCommand(0x1D, put32(static_cast<std::uint32_t>(at + 16)) + put32(64))
                 .append(std::string("\0HIDDEN-UIWebView-TEXT\0", 24))
                 .build();
    EXPECT_NE(BI::binaryText(view(forged)).find("HIDDEN-UIWebView-TEXT"), std::string::npos);
}

TEST(BinaryInspector, MatchesOnlyImportedSymbols)
{
    using S = MachOBuilder::Symbol;
    // The dollar sign is an ordinary part of a symbol name; candidates are compared as whole
    // strings, underscore included.
    const std::set<std::string> candidates{"_stat", "_fstat$INODE64"};
    // An import is an undefined external symbol with a value of zero. A common symbol has the same
    // type but keeps its size, here 8, in the value field. The debug entry's type 0x21 has the
    // external bit and would look undefined, but 0x20 falls in the mask 0xE0 that marks debug
    // entries, so that mask must be tested first.
    const struct {
        const char* what;
        std::vector<S> symbols;
        std::set<std::string> expected;
    } cases[] = {
        {"import", {S::undefined("_stat"), S::undefined("_open")}, {"_stat"}},
        {"private external import", {S::undefinedPrivate("_stat")}, {"_stat"}},
        {"both", {S::undefined("_fstat$INODE64"), S::undefined("_stat")}, {"_stat", "_fstat$INODE64"}},
        {"common symbol", {S::common("_stat", 8)}, {}},
        {"defined", {S::defined("_stat", 0x10)}, {}},
        {"debug entry", {{"_stat", 0x21, 0, 0, 0}}, {}},
        {"longer name", {S::undefined("_stat64"), S::undefined("_statfs")}, {}},
    };
    // Symbol entries differ in size between 32-bit and 64-bit files and in byte order, so all the
    // cases run in each of the four layouts.
    for (const bool is64 : {true, false}) {
        for (const bool big : {false, true}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (is64 ? " 64" : " 32") + (big ? " BE" : " LE"));
                const auto file = MachOBuilder(is64 ? MachOBuilder::arm64 : MachOBuilder::arm, is64, big).symbols(c.symbols).build();
                EXPECT_EQ(BI::runtimeNameSet(view(file), candidates), c.expected);
            }
        }
    }
    const auto file = MachOBuilder().symbols({S::undefined("_stat")}).build();
    // Without candidates there is nothing to match, so the set is empty although the file does
    // import a symbol.
    EXPECT_TRUE(BI::runtimeNameSet(view(file), {}).empty());

    // The union over the slices of a fat file.
    const auto a = MachOBuilder(MachOBuilder::x86_64).symbols({S::undefined("_stat")}).build();
    const auto b = MachOBuilder(MachOBuilder::arm64).symbols({S::undefined("_fstat$INODE64")}).build();
    // Each slice imports only one of the two names, so the full set appears only if both slices
    // are searched.
    EXPECT_EQ(BI::runtimeNameSet(view(buildFat({{a, MachOBuilder::x86_64}, {b, MachOBuilder::arm64}})), candidates), candidates);
}

TEST(BinaryInspector, CollectsObjectiveCNamesOf64BitSlices)
{
    const std::string classes("ViewController\0AppDelegate\0", 27);
    // The 30 bytes stop right after "unterminated", without a final NUL. That name is left out
    // because it may have been cut, and the two NULs in a row must not add an empty name.
    const std::string methods("viewDidLoad\0\0init\0unterminated", 30);
    // The sections are chosen by their own name: one sits in __TEXT and the other in __DATA, and
    // both count, while the neighbouring __cstring section must not add "Nope".
    const auto file = MachOBuilder()
                          .segment("__TEXT", 0x4000, {{"__objc_classname", "__TEXT", classes}, {"__cstring", "__TEXT", std::string("Nope\0", 5)}})
                          .segment("__DATA", 0x4000, {{"__objc_methname", "__DATA", methods}})
                          .build();
    const std::set<std::string> expected{"ViewController", "AppDelegate", "viewDidLoad", "init"};
    EXPECT_EQ(BI::objcRuntimeNames(view(file)), expected);
    EXPECT_EQ(BI::objcRuntimeNames(view(buildFat({{file, MachOBuilder::arm64}}))), expected);

    // The section is the one that works in a 64-bit file; in a 32-bit slice it is passed over and
    // the set stays empty.
    const auto thirtyTwo = MachOBuilder(MachOBuilder::arm, false).segment("__TEXT", 0x4000, {{"__objc_classname", "__TEXT", classes}}).build();
    EXPECT_TRUE(BI::objcRuntimeNames(view(thirtyTwo)).empty());
}

TEST(BinaryInspector, ListsLinkedLibrariesAndEncryption)
{
    // UIKit is linked twice and must be listed once, at the place where it first appears. Each of
    // the four ways of linking maps to its own kind.
    const auto file = MachOBuilder()
                          .dylib(MachOBuilder::loadDylib, "/System/Library/Frameworks/UIKit.framework/UIKit")
                          .dylib(MachOBuilder::loadWeakDylib,
                                 "/System/Library/Frameworks/AppTrackingTransparency.framework/AppTrackingTransparency")
                          .dylib(MachOBuilder::reexportDylib, "@rpath/Re.framework/Re")
                          .dylib(MachOBuilder::lazyLoadDylib, "/usr/lib/liblazy.dylib")
                          .dylib(MachOBuilder::loadDylib, "/System/Library/Frameworks/UIKit.framework/UIKit")
                          .encryptionInfo(1)
                          .build();
    using K = BI::LinkedDylib::Kind;
    EXPECT_EQ(BI::linkedDylibs(view(file)),
              (std::vector<BI::LinkedDylib>{
                  {"/System/Library/Frameworks/UIKit.framework/UIKit", K::load},
                  {"/System/Library/Frameworks/AppTrackingTransparency.framework/AppTrackingTransparency", K::weak},
                  {"@rpath/Re.framework/Re", K::reexport},
                  {"/usr/lib/liblazy.dylib", K::lazy},
              }));
    EXPECT_TRUE(BI::isEncrypted(view(file)));
    EXPECT_FALSE(BI::isEncrypted(view(MachOBuilder().encryptionInfo(0).build())));
    // Any encryption number but zero means encrypted, here 3 in a 32-bit file.
    EXPECT_TRUE(BI::isEncrypted(view(MachOBuilder(MachOBuilder::arm, false).encryptionInfo(3).build())));

    const auto other = MachOBuilder(MachOBuilder::x86_64).dylib(MachOBuilder::loadDylib, "/usr/lib/libSystem.B.dylib").build();
    const auto fat = buildFat({{other, MachOBuilder::x86_64}, {file, MachOBuilder::arm64}});
    // One library from the first slice plus the four of the second. The assertion stops the test
    // before front() could be called on an empty list.
    ASSERT_EQ(BI::linkedDylibs(view(fat)).size(), 5u);
    EXPECT_EQ(BI::linkedDylibs(view(fat)).front().path, "/usr/lib/libSystem.B.dylib");
}

// Duplicates used to be found by a search through the list for every
// command: 200,000 load commands took minutes.
TEST(BinaryInspector, ListsEachOfManyLinkedLibrariesOnce)
{
    // With each name used twice, the list must shrink to 100,000 entries. The size is what makes
    // the test useful: work that grows with the square of the count would show up as a very long
    // run.
    constexpr std::uint32_t count = 200'000;
    std::string commands;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every other command repeats the one before it.
        const std::string name = "/usr/lib/lib" + std::to_string(i / 2) + ".dylib";
        std::string command = put32(24) + put32(0) + put32(0) + put32(0) + name;
        // Pads the payload so that the whole command, with its 8-byte head and a closing NUL, is a
        // multiple of 8. For the first name of 19 characters the payload is 35 bytes; (8 + 35 + 1
        // + 7) / 8 * 8 gives 48, less the head 40, so five NULs are added.
        command.resize((8 + command.size() + 1 + 7) / 8 * 8 - 8, '\0');
        commands += put32(MachOBuilder::loadDylib) + put32(static_cast<std::uint32_t>(command.size() + 8)) + command;
    }
    // The 64-bit header is written by hand as eight 32-bit fields. The command count and total
    // size must agree with the commands that follow, or the walk would end early and the count
    // below would be wrong.
    const std::string file = put32(0xFEEDFACF) + put32(MachOBuilder::arm64) + put32(0) + put32(2) + put32(count) +
                             put32(static_cast<std::uint32_t>(commands.size())) + put32(0) + put32(0) + commands;
    const auto dylibs = BI::linkedDylibs(view(file));
    ASSERT_EQ(dylibs.size(), count / 2);
    EXPECT_EQ(dylibs.back().path, "/usr/lib/lib" + std::to_string(count / 2 - 1) + ".dylib");
}

// The runs are found a word of bytes at a time; a byte-by-byte reading is
// the reference. The inputs put runs across word and poll-block edges, at
// the ends of the bytes, and of every length around the minimum.
TEST(BinaryInspector, PrintableRunsMatchAByteByByteReading)
{
    // Kept as plain as possible so that it can be checked by eye. Runs that are too short leave no
    // trace, not even a line break, and the cap applies to the joined text, line breaks included.
    const auto reference = [](const std::string& bytes, std::size_t minimumRun, std::size_t cap) {
        std::string out;
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto printable = [&](std::size_t at) {
                return static_cast<unsigned char>(bytes[at]) >= 0x20 && static_cast<unsigned char>(bytes[at]) <= 0x7E;
            };
            if (!printable(i)) {
                ++i;
                continue;
            }
            // The byte at i is known to be printable, so end moves at least one step and the outer
            // loop always advances.
            std::size_t end = i;
            while (end < bytes.size() && printable(end)) {
                ++end;
            }
            if (end - i >= minimumRun) {
                // The separator goes in front of each run but the first, so the text neither
                // starts nor ends with a line break.
                out += (out.empty() ? "" : "\n") + bytes.substr(i, end - i);
            }
            i = end;
        }
        return out.substr(0, std::min(cap, out.size()));
    };

    std::vector<std::pair<std::string, std::string>> inputs;
    // Runs of every length from 0 to 70 at every offset into a word.
    for (std::size_t offset : {0, 1, 3, 60, 61, 62, 63}) {
        // Shifts everything after it by an unprintable filler, so that the first runs start at the
        // beginning, near the beginning and at the very end of a 64-byte word.
        std::string bytes(offset, '\x01');
        for (std::size_t length = 0; length <= 70; ++length) {
            // 0x7F is the first value above the printable range, which makes it the strictest
            // separator. The letter changes with the length, so a run that is lost or joined to
            // its neighbour shows in the output.
            bytes += std::string(length, static_cast<char>('a' + length % 26)) + '\x7F';
        }
        inputs.emplace_back("lengths at offset " + std::to_string(offset), bytes);
    }
    // Printable at both ends, a run over a 64-byte edge and over the 16 KiB
    // edge where a stop is polled, bytes 0x1F/0x20/0x7E/0x7F/0x80/0xFF.
    std::string edges = "edge" + std::string(58, '\0') + "crossing-the-word" + std::string(16384 - 79 - 4, '\0') +
                        "over-the-poll-block" + "\x1F\x20\x7E\x7F\x80\xFF" + "tail";
    // The first 4 + 58 bytes put "crossing-the-word" at offset 62, over the edge at 64. It ends at
    // 79, and the zeros after it reach up to 16380, so "over-the-poll-block" starts 4 bytes before
    // the edge at 16384.
    inputs.emplace_back("edges", edges);
    // One run fills two poll blocks and five more bytes, so it must be carried over both edges and
    // finished without a separator.
    inputs.emplace_back("all printable", std::string(16384 * 2 + 5, 'p'));
    inputs.emplace_back("none printable", std::string(200, '\x80'));
    inputs.emplace_back("empty", "");
    // Random bytes, mostly printable or mostly not.
    std::uint32_t seed = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same bytes on every run, so a failure
    // can be repeated.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (unsigned printableShare : {20u, 60u, 95u}) {
        std::string bytes(40000, '\0');
        for (auto& b : bytes) {
            // The lowest bits of such a generator repeat after a short period, so they are
            // dropped.
            const std::uint32_t r = next() >> 8;
            // The remainder modulo 100 decides whether the byte is printable. If so, 0x20 plus 0
            // to 94 covers exactly 0x20 to 0x7E; if not, the byte is a line feed or 0x90, and both
            // end a run.
            b = static_cast<char>(r % 100 < printableShare ? 0x20 + (r >> 8) % 95 : (r >> 8) % 2 ? 0x0A : 0x90);
        }
        inputs.emplace_back("random " + std::to_string(printableShare) + "%", bytes);
    }

    for (const auto& [label, bytes] : inputs) {
        // The minimums of 64 and 65 need runs that fill a whole 64-byte word or more, which cannot
        // be judged from one word alone.
        for (std::size_t minimumRun : {1, 2, 4, 7, 64, 65}) {
            SCOPED_TRACE(label + ", runs of " + std::to_string(minimumRun));
            const auto whole = reference(bytes, minimumRun, SIZE_MAX);
            EXPECT_EQ(BI::printableText(view(bytes), minimumRun), whole);
            // A capped read must equal the start of the full text even where the cap falls inside
            // a run or on a line break.
            for (std::size_t cap : {std::size_t{0}, std::size_t{3}, whole.size() / 2, whole.size()}) {
                EXPECT_EQ(BI::printableText(view(bytes), minimumRun, {}, cap), whole.substr(0, cap)) << cap;
            }
        }
    }
}

// Read from the file a piece at a time, the text is the one of the bytes:
// runs across the pieces (1 MiB) and the poll blocks, a run longer than a
// piece, short runs cut by a piece edge, and caps that fall in such runs.
TEST(BinaryInspector, TextReadInPiecesIsTheTextOfTheBytes)
{
    std::string body(3 * MappedFile::kPieceBytes + 123, '\x01');
    std::uint32_t seed = 99;
    for (std::size_t i = 0; i < body.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // About a third of the bytes are unprintable, so the filler holds many short runs on both
        // sides of the minimum length.
        body[i] = static_cast<char>((seed >> 24) % 3 == 0 ? 0x90 : 0x20 + (seed >> 8) % 95);
    }
    // Overwrites bytes in place, so what was placed earlier stays where it is. Only a piece that
    // reaches past the end makes the body longer, because replace() clips the range it removes but
    // inserts all of the new text.
    const auto place = [&](std::size_t at, const std::string& what) { body.replace(at, what.size(), what); };
    const std::size_t piece = MappedFile::kPieceBytes;
    // The literal is split on purpose: written in one piece, the hex escape would swallow the
    // letters a and b as further digits.
    place(piece - 3, "\x01" "ab|cd" "\x01");                                // short run over a piece edge
    place(2 * piece - 10, "\x01" + std::string(30, 'L') + "\x01");      // long one over the next
    place(16384 * 5 - 2, "\x01" + std::string(9, 'p') + "\x01");        // over a poll block
    // This starts at 2 pieces + 500 and is 1 piece + 1000 long, so it ends at 3 pieces + 1500 and
    // extends the body, which was 3 pieces + 123. The run has no separator after it.
    place(2 * piece + 500, std::string(piece + 1000, 'W'));              // longer than a piece, to the end
    const auto file = MachOBuilder(MachOBuilder::arm64)
                          .symbols({MachOBuilder::Symbol::undefined("_stat")})
                          .append(body)
                          .build();
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    const auto path = dir->path() / "Big";
    // The returned value tests true on failure, so false means that the file was written.
    ASSERT_FALSE(fs::writeAtomically(path, file));
    const auto mapped = MappedFile::open(path);
    ASSERT_TRUE(mapped);

    // The in-memory reading is the reference here; it is itself compared with a byte-by-byte
    // reading in the test above.
    const auto whole = BI::binaryText(view(file));
    ASSERT_GT(whole.size(), piece);
    EXPECT_EQ(BI::binaryText(*mapped), whole);
    const auto longRun = whole.find(std::string(30, 'L'));
    ASSERT_NE(longRun, std::string::npos);
    // The caps fall in the symbol names and first runs, five letters into the long run, exactly at
    // its end before the line break, and inside the final run of W.
    for (std::size_t cap : {std::size_t{10}, longRun + 5, longRun + 30, whole.size() - 10}) {
        SCOPED_TRACE(cap);
        EXPECT_EQ(BI::binaryText(*mapped, {}, cap), whole.substr(0, cap));
    }
}

// The text is cut at the cap, and the reading stops there: a build whose
// binary inflates to gigabytes of printable bytes held all of it in memory.
TEST(BinaryInspector, CutsTheTextAtItsCap)
{
    const auto file = MachOBuilder(MachOBuilder::arm64)
                          .symbols({MachOBuilder::Symbol::undefined("_stat"), MachOBuilder::Symbol::undefined("_open")})
                          .append(std::string("\0\0PRINTABLE-TAIL\0more text\0", 28))
                          .build();
    const auto whole = BI::binaryText(view(file));
    // Makes sure that the caps counted back from the end are positive and lie well beyond the
    // small ones.
    ASSERT_GT(whole.size(), 40u);
    // The text starts with "_stat\n_open\n", so 5 and 11 end right after a name and 6 and 12 after
    // its line break. A cap one larger than the text must change nothing.
    for (std::size_t cap : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{6}, std::size_t{11},
                            std::size_t{12}, whole.size() - 10, whole.size() - 1, whole.size(), whole.size() + 1}) {
        SCOPED_TRACE(cap);
        EXPECT_EQ(BI::binaryText(view(file), {}, cap), whole.substr(0, cap));
    }

    // One run 8 MiB longer than the default cap: the first check relies on that default, the
    // second shows that a cap passed by the caller replaces it.
    const std::string printable(BI::kMaxBinaryTextBytes + (8u << 20), 'A');
    EXPECT_EQ(BI::binaryText(view(printable)).size(), BI::kMaxBinaryTextBytes);
    EXPECT_EQ(BI::printableText(view(printable), 4, {}, 1000), std::string(1000, 'A'));
}

// Hostile layouts: every reader must come back with a default or partial
// answer, quickly, without reading outside the bytes (the sanitizer build
// checks the latter).
TEST(BinaryInspector, SurvivesHostileLayouts)
{
    const auto fatHeader = [](std::uint32_t magic, std::uint32_t count) { return put32(magic, true) + put32(count, true); };
    // A narrow fat entry is five big-endian 32-bit fields, 20 bytes in all: CPU, subtype, offset,
    // size and alignment.
    const auto entry20 = [](std::uint32_t offset, std::uint32_t size) {
        return put32(0x0100000C, true) + put32(0, true) + put32(offset, true) + put32(size, true) + put32(0, true);
    };
    // In a wide entry the offset and size take 64 bits each. They are written as two halves, the
    // high one first to match big-endian order, and a reserved field brings the entry to 32 bytes.
    const auto entry32 = [](std::uint64_t offset, std::uint64_t size) {
        return put32(0x0100000C, true) + put32(0, true) + put32(static_cast<std::uint32_t>(offset >> 32), true) +
               put32(static_cast<std::uint32_t>(offset), true) + put32(static_cast<std::uint32_t>(size >> 32), true) +
               put32(static_cast<std::uint32_t>(size), true) + put32(0, true) + put32(0, true);
    };
    const auto thin = MachOBuilder().segment("__TEXT", 0x1000).symbols({MachOBuilder::Symbol::undefined("_stat")}).build();

    // All 40,000 entries name the same slice. The header and table take 8 + 40,000 * 20 = 800,008
    // bytes; the resize below pads them to 800,032, the offset that each entry gives.
    std::string manySlices = fatHeader(0xCAFEBABE, 40000);
    for (int i = 0; i < 40000; ++i) {
        manySlices += entry20(800032, static_cast<std::uint32_t>(thin.size()));
    }
    manySlices.resize(800032, '\0');
    manySlices += thin;

    // A symbol table whose count and string size are both the largest 32-bit value, starting at
    // offset 0. Trusting the count would mean billions of steps over a tiny file.
    std::string symbolsEverywhere = MachOBuilder().rawCommand(0x2, put32(0) + put32(0xFFFFFFFF) + put32(0) + put32(0xFFFFFFFF)).build();
    // The 56 zero bytes stand for the segment's name, addresses, sizes and protections, which puts
    // the huge number in the section count. No section follows it.
    std::string segmentsEverywhere = MachOBuilder().rawCommand(0x19, std::string(56, '\0') + put32(0xFFFFFFFF) + put32(0)).build();

    // Some rows aim at arithmetic: 0xFFFFFFFFFFFFFFF0 + 0x20 wraps to 0x10, so a bounds check on
    // the plain sum would accept that slice. The entry with offset 0 and size 28 covers exactly
    // the header and its one entry, so the slice is the fat file itself and must not be opened
    // again and again.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"absurd nfat_arch", fatHeader(0xCAFEBABE, 0xFFFFFFFF) + entry20(0, 8)},
        {"absurd nfat_arch, wide", fatHeader(0xCAFEBABF, 0xFFFFFFFF)},
        {"offset near 2^64", fatHeader(0xCAFEBABF, 2) + entry32(0xFFFFFFFFFFFFFFF0ULL, 0x20) + entry32(64, 0xFFFFFFFFFFFFFFFFULL)},
        {"slice past the end", fatHeader(0xCAFEBABE, 1) + entry20(0x1000, 0x1000)},
        {"slice is the fat header", fatHeader(0xCAFEBABE, 1) + entry20(0, 28)},
        {"overlapping slices", manySlices},
        {"huge symbol table", symbolsEverywhere},
        {"huge section count", segmentsEverywhere},
        {"huge ncmds", MachOBuilder().commandCount(0xFFFFFFFF).build()},
        {"sizeofcmds past the end", MachOBuilder().segment("__TEXT", 1).commandBytes(0xFFFFFF00).build()},
        {"zero cmdsize", MachOBuilder().rawCommand(0x19, std::string(64, '\0'), 0).build()},
        {"cmdsize past the end", MachOBuilder().rawCommand(0x19, std::string(64, '\0'), 0xFFFFFFF0).build()},
        {"truncated header", thin.substr(0, 20)},
        {"truncated commands", thin.substr(0, 40)},
        {"signature past the end", MachOBuilder().rawCommand(0x1D, put32(0xFFFFFFF0) + put32(0x100)).build()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock covers all the readers of one case together. Their results are dropped, since
        // what matters here is that they return, and soon.
        const auto started = std::chrono::steady_clock::now();
        const auto bytes = view(c.bytes);
        (void)BI::architectures(bytes);
        (void)BI::sliceInfos(bytes);
        (void)BI::textSegmentSize(bytes);
        (void)BI::isPIE(bytes);
        (void)BI::installName(bytes);
        (void)BI::objcRuntimeNames(bytes);
        (void)BI::runtimeNameSet(bytes, {"_stat"});
        (void)BI::binaryText(bytes);
        (void)BI::linkedDylibs(bytes);
        (void)BI::isEncrypted(bytes);
        (void)BI::signedEntitlementKeys(bytes);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
    // Overlapping slices are read only until they add up to the file's size,
    // so the work stays proportional to the file.
    EXPECT_LE(BI::sliceInfos(view(manySlices)).size() * thin.size(), manySlices.size());
}

TEST(BinaryInspector, StopsWhenCancelled)
{
    const auto file = MachOBuilder().symbols({MachOBuilder::Symbol::undefined("_stat")}).append("printable text").build();
    std::stop_source stop;
    // The stop is requested before any reader starts, so the results don't depend on timing.
    stop.request_stop();
    // Even the symbol names are missing, although they would come first in the text.
    EXPECT_EQ(BI::binaryText(view(file), stop.get_token()), "");
    EXPECT_TRUE(BI::runtimeNameSet(view(file), {"_stat"}, stop.get_token()).empty());
    // One slice is tolerated because the reader may look at the stop request only after it has
    // read an entry.
    EXPECT_TRUE(BI::sliceInfos(view(file), stop.get_token()).size() <= 1);

    auto dir = fs::TemporaryDirectory::create("inspector-");
    ASSERT_TRUE(dir);
    const auto path = dir->path() / "bin";
    testing::writeFile(path, file);
    EXPECT_EQ(BI::binaryText(path, stop.get_token()), "");
    EXPECT_TRUE(BI::architectures(path, stop.get_token()).empty());
    // The same file without a stop token gives its architecture, so the empty answer above is due
    // to the stop and not to the file.
    EXPECT_EQ(BI::architectures(path), std::vector<std::string>{"arm64"});
    EXPECT_TRUE(BI::architectures(dir->path() / "missing").empty());
    EXPECT_TRUE(BI::architectures(dir->path()).empty()) << "a folder is not read";
}

TEST(BinaryInspector, RecognisesMachOFilesByTheirFirstBytes)
{
    auto dir = fs::TemporaryDirectory::create("inspector-");
    ASSERT_TRUE(dir);
    // The test accepts less than the readers do: big-endian thin files and wide fat files are
    // turned down here, though isPIE reads the former and sliceInfos the latter. Four matching
    // bytes are enough, whatever comes after them.
    const struct {
        std::string bytes;
        bool machO;
    } cases[] = {
        {"\xCE\xFA\xED\xFE", true},          // thin 32, little-endian
        {"\xCF\xFA\xED\xFE rest", true},     // thin 64, little-endian
        {"\xCA\xFE\xBA\xBE", true},          // fat
        {"\xBE\xBA\xFE\xCA", true},          // fat, little-endian fields
        {"\xFE\xED\xFA\xCF", false},         // thin 64, big-endian
        {"\xCA\xFE\xBA\xBF", false},         // fat with wide entries
        {"\xCF\xFA\xED", false},             // too short
        {"#!/bin/sh", false},
    };
    for (const auto& c : cases) {
        // The same path is rewritten for each row, so an answer remembered by path would give
        // wrong results.
        const auto path = dir->path() / "f";
        testing::writeFile(path, c.bytes);
        EXPECT_EQ(isMachOFile(path), c.machO) << ::testing::PrintToString(c.bytes);
    }
    EXPECT_FALSE(isMachOFile(dir->path() / "missing"));
}

TEST(BinaryInspector, ReadsRealBinaries)
{
    const auto real = testing::realFixtures();
    // The fixtures are optional; without them the test is reported as skipped and not as failed.
    if (!real) {
        GTEST_SKIP() << "no real fixtures";
    }
    const auto macho = *real / "macho";
    EXPECT_EQ(BI::architectures(macho / "x86_64__hello.bin"), std::vector<std::string>{"x86_64"});
    EXPECT_EQ(BI::architectures(macho / "fat-i386-x86_64__hello.bin"), (std::vector<std::string>{"i386", "x86_64"}));
    EXPECT_EQ(BI::sliceInfos(macho / "fat-i386-x86_64__hello.bin").size(), 2u);
    EXPECT_TRUE(BI::installName(macho / "x86_64__libhello.dylib").has_value());
    // An executable has no install name of its own, in contrast to the library in the line above.
    EXPECT_FALSE(BI::installName(macho / "x86_64__hello.bin").has_value());
    // A missing size is turned into 0, so it fails the comparison instead of being read from an
    // empty optional.
    EXPECT_TRUE(BI::textSegmentSize(macho / "x86_64__hello.bin").value_or(0) > 0);
    EXPECT_NE(BI::binaryText(macho / "x86_64__hello.bin").find("_main"), std::string::npos);
    EXPECT_FALSE(BI::linkedDylibs(macho / "x86_64__hello.bin").empty());
    EXPECT_EQ(BI::sliceInfos(macho / "yaml2obj__build-version.macho").size(), 1u);

    // Every file, malformed ones included, goes through every reader.
    for (const auto& entry : stdfs::directory_iterator(macho)) {
        // Names the file in any failure message. The calls below check no values; a file passes
        // when each reader returns without crashing or throwing.
        SCOPED_TRACE(entry.path().filename().string());
        const auto& p = entry.path();
        (void)BI::architectures(p);
        (void)BI::sliceInfos(p);
        (void)BI::textSegmentSize(p);
        (void)BI::isPIE(p);
        (void)BI::installName(p);
        (void)BI::objcRuntimeNames(p);
        (void)BI::binaryText(p);
        (void)BI::linkedDylibs(p);
        (void)BI::signedEntitlementKeys(p);
    }
}

}  // namespace
}  // namespace quorvane
