/*
 * Checks the code signature reader on Mach-O files built in memory, written into a bundle, damaged
 * on purpose and produced by a real linker. The well-formed cases recompute page and blob hashes
 * with OpenSSL and compare them with the slots the reader found, so offsets and lengths must be
 * exact for a test to pass. The damage cases first parse a good file to learn where its structures
 * lie, then overwrite one field in a copy. Parsed slices hand out views into the input, so the
 * strings and mapped files stay alive while results are examined.
 */
#include "QuorvaneCore/Formats/CodeSignature.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/MachOBuilder.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace quorvane::codesign {
namespace {

using testing::buildFat;
using testing::MachOBuilder;

// The result points into the string's own storage and copies nothing, so the string must outlive
// it. A temporary made from a literal lasts until the end of the full expression, which is enough
// for a hash call.
Bytes view(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Returns the 32 raw digest bytes, not hex digits, so the result compares directly with a hash
// slot. OpenSSL sets length to the number of bytes written.
std::string sha256(Bytes data)
{
    unsigned char out[32];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), out, &length, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<const char*>(out), length);
}

// Copies the bytes into a string, which the test macros can compare and print.
std::string text(Bytes b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

// The signature shared by most tests here. The entitlement keys are deliberately not in
// alphabetical order, which lets a test tell a sorted result from one that keeps the stored order.
MachOBuilder::Signature fullSignature()
{
    MachOBuilder::Signature s;
    s.identifier = "com.example.demo";
    s.teamIdentifier = "ABCDE12345";
    s.entitlementsXML = testing::xmlEntitlements({"get-task-allow", "application-identifier", "aps-environment"});
    s.entitlementsDER = testing::derEntitlements({"get-task-allow", "application-identifier", "aps-environment"});
    s.cmsWrapper = true;
    s.infoPlist = "<plist/>";
    return s;
}

TEST(CodeSignature, ReadsTheSuperBlobOfASignedBinary)
{
    // The 9000 filler bytes alone are more than two 4096-byte pages, so the hash loop below has
    // several pages to check.
    const auto file = MachOBuilder().segment("__TEXT", 0x8000).append(std::string(9000, 'x')).codeSignature(fullSignature()).build();
    const auto slices = readCodeSignatures(view(file));
    ASSERT_EQ(slices.size(), 1u);
    const auto& sig = slices[0];
    ASSERT_TRUE(sig.hasSignatureCommand);
    ASSERT_TRUE(sig.isSigned());
    EXPECT_EQ(sig.sliceOffset, 0u);
    // A thin file is its own single slice, starting at 0 and as long as the file.
    EXPECT_EQ(sig.sliceSize, file.size());
    EXPECT_EQ(sig.blobs.size(), 5u);  // code directory, requirements, entitlements, DER entitlements, CMS wrapper
    EXPECT_TRUE(sig.hasRequirements);
    EXPECT_TRUE(sig.cmsSignature.empty()) << "an empty wrapper, as ad-hoc signing writes";

    const CodeDirectory* cd = sig.primaryCodeDirectory();
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->identifier, "com.example.demo");
    EXPECT_EQ(cd->teamIdentifier, "ABCDE12345");
    EXPECT_EQ(cd->version, 0x20400u);
    EXPECT_EQ(cd->hashType, HashType::sha256);
    EXPECT_EQ(cd->hashSize, 32u);
    EXPECT_EQ(cd->pageSize(), 4096u);
    // The hashed code ends where the signature data begins, because a signature can't contain its
    // own hash.
    EXPECT_EQ(cd->codeLimit, sig.dataOffset);
    // Adding 4095 rounds up, so a partly filled last page gets a slot too: 9000 bytes would give
    // 13095 / 4096 = 3.
    EXPECT_EQ(cd->codeSlotCount, (sig.dataOffset + 4095) / 4096);
    EXPECT_EQ(cd->specialSlotCount, 7u);
    ASSERT_TRUE(cd->slotsInBounds);
    // The directory is the first blob and the second follows it without a gap. fileOffset counts
    // from the start of the file, while a blob's offset counts from the start of the SuperBlob,
    // hence the added dataOffset.
    EXPECT_EQ(cd->fileOffset + cd->bytes.size(), sig.dataOffset + sig.blobs[1].offset);

    // Everything a verifier needs lines up: page hashes, special slots.
    const Bytes whole = view(file);
    for (std::uint32_t page = 0; page < cd->codeSlotCount; ++page) {
        const auto start = std::uint64_t{page} * 4096;
        // The last page is hashed up to codeLimit and not padded. With a limit of 9000, page 2
        // starts at 8192 and covers 808 bytes.
        const auto length = std::min<std::uint64_t>(4096, cd->codeLimit - start);
        EXPECT_EQ(text(cd->codeSlot(page)), sha256(whole.subspan(start, length))) << "page " << page;
    }
    // The first index past the end gives an empty view instead of bytes from whatever follows the
    // slots.
    EXPECT_TRUE(cd->codeSlot(cd->codeSlotCount).empty());
    EXPECT_EQ(text(cd->specialSlot(entitlementsSlot)), sha256(sig.blob(entitlementsSlot)));
    EXPECT_EQ(text(cd->specialSlot(derEntitlementsSlot)), sha256(sig.blob(derEntitlementsSlot)));
    EXPECT_EQ(text(cd->specialSlot(requirementsSlot)), sha256(sig.blob(requirementsSlot)));
    // The signature carries just the hash of the Info.plist, not its content, so the expected
    // value is computed from the text given to the builder.
    EXPECT_EQ(text(cd->specialSlot(infoSlot)), sha256(view("<plist/>")));
    // No resource directory was supplied. Its slot still exists, because higher slots are in use,
    // and is filled with zeros.
    EXPECT_EQ(text(cd->specialSlot(resourceDirectorySlot)), std::string(32, '\0'));
    EXPECT_TRUE(cd->specialSlot(8).empty());

    // entitlementKeys sorts its result; derEntitlementKeys below keeps the order in which the keys
    // are stored.
    EXPECT_EQ(entitlementKeys(sig), (std::vector<std::string>{"application-identifier", "aps-environment", "get-task-allow"}));
    EXPECT_EQ(derEntitlementKeys(sig.derEntitlements),
              (std::vector<std::string>{"get-task-allow", "application-identifier", "aps-environment"}));
}

TEST(CodeSignature, ReadsEverySliceAndItsAlternateDirectories)
{
    auto withSHA1 = fullSignature();
    withSHA1.alternateSHA1Directory = true;
    // This key differs from those in the arm64 slice, so the last check can tell which slice's
    // entitlements were taken.
    withSHA1.entitlementsXML = testing::xmlEntitlements({"com.apple.security.app-sandbox"});
    const auto intel = MachOBuilder(MachOBuilder::x86_64).codeSignature(withSHA1).build();
    const auto arm = MachOBuilder(MachOBuilder::arm64).codeSignature(fullSignature()).build();
    const auto unsignedSlice = MachOBuilder(MachOBuilder::i386, false).build();
    // The arm64 slice comes last, behind a signed and an unsigned one, so a reader that simply
    // took the first signed slice would be caught.
    const auto fat = buildFat({{intel, MachOBuilder::x86_64}, {unsignedSlice, MachOBuilder::i386}, {arm, MachOBuilder::arm64}});

    const auto slices = readCodeSignatures(view(fat));
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].codeDirectories.size(), 2u);
    // The SHA-256 directory is primary even though the slice also carries a SHA-1 one.
    EXPECT_EQ(slices[0].primaryCodeDirectory()->hashType, HashType::sha256);
    EXPECT_EQ(slices[0].codeDirectories[1].hashType, HashType::sha1);
    EXPECT_EQ(slices[0].codeDirectories[1].slotType, alternateCodeDirectorySlot);
    EXPECT_FALSE(slices[1].hasSignatureCommand);
    EXPECT_FALSE(slices[1].isSigned());
    // The last slice runs to the end of the file, so its start is the difference of the two sizes.
    EXPECT_EQ(slices[2].sliceOffset, static_cast<std::uint64_t>(fat.size() - arm.size()));
    // dataOffset counts from the slice and fileOffset from the whole file. The directory follows
    // the SuperBlob's 12-byte header and five 8-byte index entries, 52 bytes in.
    EXPECT_EQ(slices[2].primaryCodeDirectory()->fileOffset, slices[2].sliceOffset + slices[2].dataOffset + 12 + 8 * 5);

    // The arm64 slice's entitlements win.
    EXPECT_EQ(BinaryInspector::signedEntitlementKeys(view(fat)),
              (std::vector<std::string>{"application-identifier", "aps-environment", "get-task-allow"}));
}

TEST(CodeSignature, FindsEntitlementKeysThroughTheBundle)
{
    auto dir = fs::TemporaryDirectory::create("codesign-");
    ASSERT_TRUE(dir);
    const auto app = dir->path() / "Demo.app";

    // Without XML entitlements the keys have to come from the DER blob.
    MachOBuilder::Signature derOnly;
    derOnly.entitlementsDER = testing::derEntitlements({"zeta", "alpha"});
    testing::writeFile(app / "Demo", MachOBuilder().codeSignature(derOnly).build(), 0755);
    // The bundle has no Info.plist, just an executable named like the folder, and that is enough
    // to find it. The path of the executable itself works as well.
    EXPECT_EQ(BinaryInspector::signedEntitlementKeys(app), (std::vector<std::string>{"alpha", "zeta"}));
    EXPECT_EQ(BinaryInspector::signedEntitlementKeys(app / "Demo"), (std::vector<std::string>{"alpha", "zeta"}));

    // The same path now holds an unsigned binary. The answer must follow the new content, so
    // nothing may be remembered from the calls above.
    testing::writeFile(app / "Demo", MachOBuilder().build(), 0755);
    EXPECT_TRUE(BinaryInspector::signedEntitlementKeys(app).empty()) << "unsigned";
    EXPECT_TRUE(BinaryInspector::signedEntitlementKeys(dir->path() / "Missing.app").empty());

    std::stop_source stop;
    stop.request_stop();
    testing::writeFile(app / "Demo", MachOBuilder().codeSignature(fullSignature()).build(), 0755);
    // A stopped lookup returns the same empty result as an unsigned file. The next call, without
    // the token, finds three keys in the same file and so proves that the stop was the cause.
    EXPECT_TRUE(BinaryInspector::signedEntitlementKeys(app, stop.get_token()).empty());
    EXPECT_EQ(BinaryInspector::signedEntitlementKeys(app).size(), 3u);

    const auto opened = SignedFile::open(app / "Demo");
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->slices().size(), 1u);
    EXPECT_TRUE(opened->slices()[0].isSigned());
    EXPECT_FALSE(SignedFile::open(dir->path() / "missing"));
}

TEST(CodeSignature, ReadsDamagedSignaturesPartlyAndSafely)
{
    // Signature structures are big-endian even inside a little-endian Mach-O, so the high byte
    // goes first: 0x12345678 is stored as 12 34 56 78.
    const auto put32be = [](std::string& s, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        }
    };
    const auto good = MachOBuilder().codeSignature(fullSignature()).build();
    // Copying the slice out keeps it past the temporary vector. Its offsets hold for the damaged
    // copies too, as patching doesn't change a length.
    const auto sig = readCodeSignatures(view(good)).at(0);
    const std::size_t superBlob = sig.dataOffset;
    const std::size_t cd = superBlob + sig.blobs[0].offset;

    {
        auto bad = good;
        // The count claims over four billion index entries of 8 bytes. The reader has to stop at
        // what the data has room for, and the blob still counts as readable.
        put32be(bad, superBlob + 8, 0xFFFFFFFF);  // blob count
        const auto slices = readCodeSignatures(view(bad));
        ASSERT_EQ(slices.size(), 1u);
        EXPECT_TRUE(slices[0].superBlobReadable);
        EXPECT_LT(slices[0].blobs.size(), 1000u);
    }
    {
        auto bad = good;
        put32be(bad, cd + 16, 0xFFFFFFF0);  // hashOffset
        const auto slices = readCodeSignatures(view(bad));
        ASSERT_EQ(slices.at(0).codeDirectories.size(), 1u);
        // Bad slot bounds don't discard the directory: its identifier can still be read, and
        // asking for a slot gives an empty view.
        EXPECT_FALSE(slices[0].codeDirectories[0].slotsInBounds);
        EXPECT_TRUE(slices[0].codeDirectories[0].codeSlot(0).empty());
        EXPECT_EQ(slices[0].codeDirectories[0].identifier, "com.example.demo");
    }
    {
        auto bad = good;
        // Special slots lie in front of hashOffset, so this many would start long before the
        // directory. Times 32 bytes, the count also no longer fits in 32 bits.
        put32be(bad, cd + 24, 0x7FFFFFFF);  // special slot count
        EXPECT_FALSE(readCodeSignatures(view(bad)).at(0).codeDirectories.at(0).slotsInBounds);
    }
    {
        auto bad = good;
        // The first index entry starts after the 12-byte header, with the type first and the
        // offset 4 bytes later. A value this close to 2^32 would wrap if a length were added in 32
        // bits.
        put32be(bad, superBlob + 12 + 4, 0xFFFFFFF8);  // the directory's offset
        const auto slices = readCodeSignatures(view(bad));
        EXPECT_TRUE(slices.at(0).codeDirectories.empty());
        EXPECT_FALSE(slices[0].isSigned());
    }
    {
        auto bad = good;
        put32be(bad, superBlob, 0x12345678);  // magic
        EXPECT_FALSE(readCodeSignatures(view(bad)).at(0).superBlobReadable);
    }
    {
        // Twenty bytes hold the header and one index entry, 12 + 8. The load command is intact, so
        // the slice is still reported.
        const auto truncated = good.substr(0, superBlob + 20);
        const auto slices = readCodeSignatures(view(truncated));
        ASSERT_EQ(slices.size(), 1u);
        EXPECT_TRUE(slices[0].hasSignatureCommand);
        EXPECT_FALSE(slices[0].superBlobReadable) << "the SuperBlob leaves the file";
    }
    // Strings that may contain a zero byte are given with their length, because the plain
    // constructor would stop at the first zero.
    const std::string brokenDER[] = {"", "\x70", std::string("\x70\x85\xFF\xFF\xFF\xFF\xFF", 7), std::string("\x30\x00", 2),
                                     std::string("\x70\x03\x02\x01\x01", 5)};
    for (const auto& der : brokenDER) {
        EXPECT_TRUE(derEntitlementKeys(view(der)).empty());
    }
}

// Binaries from a real linker: its layout and its ad-hoc signature, page
// hashes included, must read as the hand-built ones do.
TEST(CodeSignature, ReadsWhatARealLinkerWrites)
{
    const auto folder = testing::toolchainMachOs();
    // These binaries depend on a toolchain on the machine; without one the test is skipped, not
    // failed.
    if (!folder) {
        GTEST_SKIP() << "no LLVM toolchain";
    }
    namespace BI = BinaryInspector;
    const auto app = folder->string() + "/app";
    const auto kit = folder->string() + "/kit";
    EXPECT_EQ(BI::architectures(app), std::vector<std::string>{"arm64"});
    EXPECT_EQ(BI::sliceInfos(app), (std::vector<BI::MachOSliceInfo>{{"arm64", "iOS"}}));
    EXPECT_TRUE(BI::isPIE(app));
    EXPECT_GT(BI::textSegmentSize(app).value_or(0), 0);
    EXPECT_TRUE(BI::isEncrypted(app) == false);
    EXPECT_EQ(BI::architectures(kit), (std::vector<std::string>{"x86_64", "arm64"}));
    EXPECT_EQ(BI::sliceInfos(kit), (std::vector<BI::MachOSliceInfo>{{"x86_64", "iOSSimulator"}, {"arm64", "iOS"}}));
    EXPECT_EQ(BI::installName(kit), "@rpath/Kit.framework/Kit");
    EXPECT_FALSE(BI::installName(app));

    // The mappings have to stay open to the end of the test, as slices and directories refer to
    // their bytes.
    const auto appFile = MappedFile::open(app);
    const auto kitFile = MappedFile::open(kit);
    ASSERT_TRUE(appFile && kitFile);
    EXPECT_EQ(BI::runtimeNameSet(appFile->bytes(), {"_stat", "_fstat"}), std::set<std::string>{"_stat"});
    EXPECT_EQ(BI::runtimeNameSet(kitFile->bytes(), {"_stat", "_fstat"}), std::set<std::string>{"_fstat"});

    for (const auto* file : {&*appFile, &*kitFile}) {
        for (const auto& slice : readCodeSignatures(file->bytes())) {
            // In these files just the arm64 slices are signed, so the kit's x86_64 slice must show
            // no signature command at all.
            if (slice.cpuType != MachOBuilder::arm64) {
                EXPECT_FALSE(slice.hasSignatureCommand);
                continue;
            }
            ASSERT_TRUE(slice.isSigned());
            const auto* cd = slice.primaryCodeDirectory();
            ASSERT_TRUE(cd && cd->slotsInBounds);
            EXPECT_EQ(cd->hashType, HashType::sha256);
            EXPECT_EQ(cd->codeLimit, slice.dataOffset);
            EXPECT_FALSE(cd->identifier.empty());
            // The page size comes from the file and is a divisor two lines below, so zero has to
            // end the test here.
            ASSERT_GT(cd->pageSize(), 0u);
            // codeLimit counts from the start of the slice, which in the universal kit is not the
            // start of the file.
            const Bytes code = file->bytes().subspan(slice.sliceOffset, cd->codeLimit);
            ASSERT_EQ(cd->codeSlotCount, (code.size() + cd->pageSize() - 1) / cd->pageSize());
            for (std::uint32_t page = 0; page < cd->codeSlotCount; ++page) {
                const auto start = page * cd->pageSize();
                // The last page may be short, so its length is capped at the bytes that remain.
                EXPECT_EQ(text(cd->codeSlot(page)), sha256(code.subspan(start, std::min<std::size_t>(cd->pageSize(), code.size() - start))))
                    << "page " << page;
            }
        }
    }
}

}  // namespace
}  // namespace quorvane::codesign
