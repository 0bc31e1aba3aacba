// Slices, SDK signatures, hardening and API signals of the review extras.

#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"
#include "QuorvaneCore/Checkers/CodeSignatureVerifier.hpp"
#include "QuorvaneCore/Formats/MachOFlagReader.hpp"

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "tests/support/BundleFixture.hpp"
#include "tests/support/MachOBuilder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace {

namespace CheckerWiring = quorvane::CheckerWiring;
using quorvane::AppStoreReviewExtrasChecker;
using quorvane::CodeSignatureVerifier;
using quorvane::PropertyList;
using quorvane::ReadinessFinding;
using quorvane::ReadinessSeverity;
using quorvane::SDKSignatureStatus;
using quorvane::testing::BundleFixture;
using quorvane::testing::buildFat;
using quorvane::testing::MachOBuilder;
using Checker = AppStoreReviewExtrasChecker;
namespace status = quorvane::codesign::status;

// Keeps the order of the findings, so comparing the result with a list also checks the order in
// which a checker reports.
std::vector<std::string> ids(const std::vector<ReadinessFinding>& findings)
{
    std::vector<std::string> out;
    for (const auto& finding : findings) {
        out.push_back(finding.id);
    }
    return out;
}

// The span does not own its bytes, so the string must outlive it. A temporary passed straight into
// a call, as in view(withCount(0)), is fine because it lives until the end of the full expression.
std::span<const std::uint8_t> view(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Names no platform and only gives device family 1, which is enough for the slice check to examine
// the bundle. The macOS plist at the end of the slice test is its counterpart.
const PropertyList iosPlist = PropertyList::dictionary({{"UIDeviceFamily", PropertyList::array({PropertyList::integer(1)})}});

TEST(ReviewExtrasSlices, SimulatorMissingArm64AndLegacySlices)
{
    BundleFixture fixture;
    const auto arm64 = MachOBuilder(MachOBuilder::arm64).buildVersion(MachOBuilder::platformIOS).build();
    // Carries no build version, unlike intelSim below. It still counts as a simulator slice by its
    // architecture alone, and the message then reads "x86_64" without a platform name.
    const auto intel = MachOBuilder(MachOBuilder::x86_64).build();
    const auto intelSim = MachOBuilder(MachOBuilder::x86_64).buildVersion(MachOBuilder::platformIOSSimulator).build();
    // Has the same architecture as a device build and differs only in its platform, so it can be
    // recognised as a simulator slice by the build version alone.
    const auto armSim = MachOBuilder(MachOBuilder::arm64).buildVersion(MachOBuilder::platformIOSSimulator).build();
    const auto i386 = MachOBuilder(MachOBuilder::i386, false).build();
    const auto arm32 = MachOBuilder(MachOBuilder::arm, false).build();
    // A watch executable that mixes arm64_32 with an i386 simulator slice.
    const auto watch = buildFat({{MachOBuilder(MachOBuilder::arm64_32, false).build(), MachOBuilder::arm64_32},
                                 {i386, MachOBuilder::i386}});

    // A plain device executable, which must add nothing to the expected list.
    fixture.write("App", arm64, true);
    fixture.write("Frameworks/Ads.framework/Ads", buildFat({{arm64, MachOBuilder::arm64}, {intel, MachOBuilder::x86_64}}));
    fixture.write("Frameworks/Sim.framework/Sim", buildFat({{arm64, MachOBuilder::arm64}, {intelSim, MachOBuilder::x86_64}}));
    fixture.write("Frameworks/Arm.framework/Arm", armSim);
    // A lone i386 file breaks three rules at once: it is a simulator slice, it lacks arm64, and it
    // is a legacy architecture. The arm file below breaks only the last two.
    fixture.write("Helpers/old", i386);
    fixture.write("Helpers/thumb", arm32);
    // Under Watch the arm64 rule does not apply and 32-bit arm is accepted, so W gives no finding.
    // Both is still reported for its i386 slice, as simulator and as legacy, but not for missing
    // arm64.
    fixture.write("Watch/W.app/W", arm32);
    fixture.write("Watch/W.app/Both", watch);
    // The remaining files must all be passed over: debug symbols in a dSYM, a hidden file, a file
    // of three bytes that is too short for a four-byte magic number, and plain text.
    fixture.write("App.dSYM/Contents/Resources/DWARF/App", i386);
    fixture.write(".hidden", i386);
    fixture.write("tiny", "\xCF\xFA\xED");
    fixture.write("notes.txt", "plain text file");

    const auto findings = Checker::checkArchitectureSlices(fixture.app(), iosPlist);
    // Findings are ordered by path, and within one file the simulator finding precedes the missing
    // arm64 one, which precedes the legacy one. The id ends in the path in lower case with dots
    // for slashes, so Helpers/old becomes helpers.old.
    EXPECT_EQ(ids(findings), (std::vector<std::string>{
                                 "architecture.simulatorSlice.frameworks.ads.framework.ads",
                                 "architecture.simulatorSlice.frameworks.arm.framework.arm",
                                 "architecture.simulatorSlice.frameworks.sim.framework.sim",
                                 "architecture.simulatorSlice.helpers.old",
                                 "architecture.missingArm64.helpers.old",
                                 "architecture.unsupportedLegacy.helpers.old",
                                 "architecture.missingArm64.helpers.thumb",
                                 "architecture.unsupportedLegacy.helpers.thumb",
                                 "architecture.simulatorSlice.watch.w.app.both",
                                 "architecture.unsupportedLegacy.watch.w.app.both",
                             }));
    // Gives an empty string for an id that was not reported, so a lost finding shows as a failed
    // comparison below instead of a bad access.
    auto message = [&](const std::string& id) {
        for (const auto& finding : findings) {
            if (finding.id == id) {
                return finding.message;
            }
        }
        return std::string();
    };
    EXPECT_EQ(message("architecture.simulatorSlice.frameworks.ads.framework.ads"),
              "Frameworks/Ads.framework/Ads contains simulator slice(s): x86_64. App Store uploads must contain device "
              "slices only; remove simulator architectures from every embedded executable/framework.");
    // The colon before and the full stop after pin the whole slice list: the arm64 device slice in
    // the same file must not be named.
    EXPECT_NE(message("architecture.simulatorSlice.frameworks.sim.framework.sim").find(": x86_64 iOSSimulator."),
              std::string::npos);
    EXPECT_EQ(message("architecture.missingArm64.helpers.thumb"),
              "Helpers/thumb has no arm64 device slice (found: arm). iOS App Store uploads require arm64 for every "
              "embedded executable/framework.");
    EXPECT_EQ(message("architecture.unsupportedLegacy.helpers.thumb"),
              "Helpers/thumb contains unsupported legacy architecture(s): arm. Strip 32-bit/simulator slices before App "
              "Store upload.");
    EXPECT_EQ(findings.front().docURL, "https://developer.apple.com/help/app-store-connect/manage-builds/upload-builds/");

    // A macOS build is not examined.
    const auto mac = PropertyList::dictionary({{"DTPlatformName", PropertyList::string("macosx")}});
    EXPECT_TRUE(Checker::checkArchitectureSlices(fixture.app(), mac).empty());
}

TEST(ReviewExtrasHardening, MarkerCountAndPIELines)
{
    // The second argument caps the count. Text without a marker gives zero, however long it is.
    EXPECT_EQ(Checker::countMarkerOccurrences(std::string(1200 * 3, 'x').replace(0, 0, ""), 1201), 0);
    std::string exactly;
    for (int i = 0; i < 1200; ++i) {
        exactly += "_OBJC_CLASS_$_A ";
    }
    // 1200 markers stay one below the cap of 1201 and are counted exactly. One more "_$s" on the
    // next line reaches the cap.
    EXPECT_EQ(Checker::countMarkerOccurrences(exactly, 1201), 1200);
    EXPECT_EQ(Checker::countMarkerOccurrences(exactly + "_$s", 1201), 1201);
    std::string overlapping;
    for (int i = 0; i < 700; ++i) {
        overlapping += "_$sSS";
    }
    // The text repeats only 700 times, so the cap of 1201 can be reached only if overlapping
    // markers in "_$sSS" each count. Two per repeat make 1400, which is cut to 1201.
    EXPECT_EQ(Checker::countMarkerOccurrences(overlapping, 1201), 1201);

    BundleFixture fixture;
    // The bundle has no Info.plist yet, so no executable is named and the PIE line is left out,
    // leaving two lines. A missing stack canary does not by itself ask for attention.
    auto assessed = Checker::assessBinaryHardening(fixture.app(), "ten _$s _$s");
    EXPECT_EQ(assessed.lines, (std::vector<std::string>{
                                  "Stack canary symbol not visible (normal for a stripped release binary — not a defect)",
                                  "Few mangled symbols visible"}));
    EXPECT_FALSE(assessed.needsAttention);

    fixture.writePlist("Info.plist", PropertyList::dictionary({{"CFBundleExecutable", PropertyList::string("App")}}));
    fixture.write("App", MachOBuilder().pie().build(), true);
    // The 1200 class markers plus the final "$sSS" make 1201, which is enough for the "Mangled
    // symbols present" wording. That line is advisory, so needsAttention stays false.
    assessed = Checker::assessBinaryHardening(fixture.app(), "__stack_chk_fail" + exactly + "$sSS");
    EXPECT_EQ(assessed.lines,
              (std::vector<std::string>{"Stack canary symbol present", "PIE flag detected",
                                        "Mangled symbols present — release builds usually strip them (advisory, not an "
                                        "App Store rejection)"}));
    EXPECT_FALSE(assessed.needsAttention);

    // The same executable without the flag. The PIE line is the second of three, and in this test
    // a missing flag is the one result that sets needsAttention.
    fixture.write("App", MachOBuilder().build(), true);
    assessed = Checker::assessBinaryHardening(fixture.app(), "");
    EXPECT_EQ(assessed.lines[1], "PIE flag not detected");
    EXPECT_TRUE(assessed.needsAttention);

    // An executable that is not Mach-O at all (empty, or a script) has no
    // PIE flag either: App Store uploads need a position-independent binary.
    for (const std::string& contents : {std::string(), std::string("#!/bin/sh\necho hi\n")}) {
        fixture.write("App", contents, true);
        assessed = Checker::assessBinaryHardening(fixture.app(), "");
        // Asserted first because the next line reads the second entry, and a result without a PIE
        // line would put the symbol line there instead.
        ASSERT_EQ(assessed.lines.size(), 3u);
        EXPECT_EQ(assessed.lines[1], "PIE flag not detected");
        EXPECT_TRUE(assessed.needsAttention);
    }
    // A named executable that is missing gives no PIE line.
    std::filesystem::remove(fixture.app() / "App");
    assessed = Checker::assessBinaryHardening(fixture.app(), "");
    EXPECT_EQ(assessed.lines.size(), 2u);
    EXPECT_FALSE(assessed.needsAttention);
}

TEST(ReviewExtrasHardening, FlagReaderHeadersAndFatFiles)
{
    namespace R = quorvane::MachOFlagReader;
    const auto pie = MachOBuilder().pie().build();
    const auto plain = MachOBuilder().build();
    // Stored in the opposite byte order, so its fields come out right only through the swapping
    // reader used for it below.
    const auto pieBig = MachOBuilder(MachOBuilder::arm64, true, true).pie().build();
    const auto pie32 = MachOBuilder(MachOBuilder::arm, false).pie().build();
    EXPECT_TRUE(R::hasPIEFlag(view(pie), R::readUInt32));
    EXPECT_FALSE(R::hasPIEFlag(view(plain), R::readUInt32));
    EXPECT_TRUE(R::hasPIEFlag(view(pieBig), R::readSwappedUInt32));
    // A 64-bit Mach-O header is 32 bytes long with its flags at offset 24. At 31 bytes the flags
    // are still present, but a header that is not complete is refused.
    EXPECT_FALSE(R::hasPIEFlag(view(pie.substr(0, 31)), R::readUInt32));

    // The PIE slice that counts is the arm64 one in second place, so the search has to go on past
    // the first entry. The case with only the 32-bit slice below is false even though that slice
    // has the flag.
    EXPECT_TRUE(R::fatHasPIESlice(view(buildFat({{pie32, MachOBuilder::arm}, {pie, MachOBuilder::arm64}}))));
    EXPECT_TRUE(R::fatHasPIESlice(view(buildFat({{pie32, MachOBuilder::arm}, {pie, MachOBuilder::arm64}}, true))));
    EXPECT_FALSE(R::fatHasPIESlice(view(buildFat({{pie32, MachOBuilder::arm}}))));
    EXPECT_FALSE(R::fatHasPIESlice(view(buildFat({{plain, MachOBuilder::arm64}}))));

    // Entry counts outside 1 to 31 and slices past the end are refused.
    auto fat = buildFat({{pie, MachOBuilder::arm64}});
    // Writes the entry count into bytes 4 to 7 of the fat header, high byte first, and leaves the
    // rest alone. The slice stays intact, so a refusal can come only from the count: 32 is stored
    // as 00 00 00 20.
    auto withCount = [&](std::uint32_t count) {
        std::string copy = fat;
        copy[4] = static_cast<char>(count >> 24);
        copy[5] = static_cast<char>(count >> 16);
        copy[6] = static_cast<char>(count >> 8);
        copy[7] = static_cast<char>(count);
        return copy;
    };
    EXPECT_FALSE(R::fatHasPIESlice(view(withCount(0))));
    EXPECT_FALSE(R::fatHasPIESlice(view(withCount(32))));
    // The only slice is the last thing in the file, so the size difference is its offset. Keeping
    // 31 bytes after that leaves it one byte short of a 64-bit header.
    EXPECT_FALSE(R::fatHasPIESlice(view(fat.substr(0, fat.size() - pie.size() + 31))));

    // Three bytes cannot hold a 32-bit value, and the reader then gives zero instead of reading
    // past the end. The swapped reader below takes the first byte as the highest, so 01 02 03 04
    // becomes 0x01020304.
    EXPECT_EQ(R::readUInt32(view(std::string("\x01\x02\x03", 3)), 0), 0u);
    EXPECT_EQ(R::readSwappedUInt32(view(std::string("\x01\x02\x03\x04", 4)), 0), 0x01020304u);
}

TEST(ReviewExtrasAPISignals, PrivateAPIConfirmedAgainstRuntimeNames)
{
    BundleFixture fixture;
    // MobileInstallationHelper is reported as MobileInstallation, so names are found as substrings
    // and not as whole words.
    const std::string text = "LSApplicationWorkspace MobileInstallationHelper";
    // The bundle has no executable to check the names against, so what is found stays a warning
    // about strings.
    auto findings = Checker::checkPrivateAPIUsage(text, fixture.app());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].severity, ReadinessSeverity::warning);
    EXPECT_TRUE(findings[0].message.starts_with(
        "Private / SPI symbol(s) found as strings in binary: LSApplicationWorkspace, MobileInstallation. Not present"));

    fixture.writePlist("Info.plist", PropertyList::dictionary({{"CFBundleExecutable", PropertyList::string("App")}}));
    // The explicit length of 30 keeps the embedded NULs: 23 characters and a NUL, then 5 and a
    // NUL. Without it the string would end at the first NUL. The leading underscore must not
    // prevent the match.
    const std::string classes("_LSApplicationWorkspace\0Other\0", 30);
    fixture.write("App", MachOBuilder().segment("__TEXT", 0x4000, {{"__objc_classname", "__TEXT", classes}}).build(), true);
    findings = Checker::checkPrivateAPIUsage(text, fixture.app());
    // One name is now confirmed in the class-name section, which raises the finding to an error
    // that lists just that name. MobileInstallation remains a mere string and gets no second
    // finding of its own.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].severity, ReadinessSeverity::error);
    EXPECT_NE(findings[0].message.find("not just a string constant): LSApplicationWorkspace. App Store"), std::string::npos);

    // Eight names are present but the message lists five and ends in an ellipsis, so this also
    // pins the order in which they are listed.
    const std::string all = "SBApplicationController SpringBoardServices BackBoardServices LSApplicationWorkspace "
                            "MobileInstallation _UIBackdropView _UIStatusBarWindow UIApplicationPrivate";
    BundleFixture empty;
    EXPECT_NE(Checker::checkPrivateAPIUsage(all, empty.app())[0].message.find(
                  "SBApplicationController, SpringBoardServices, BackBoardServices, LSApplicationWorkspace, "
                  "MobileInstallation…. Not present"),
              std::string::npos);
    EXPECT_TRUE(Checker::checkPrivateAPIUsage("", empty.app()).empty());
}

TEST(ReviewExtrasAPISignals, DebugDeprecatedFingerprintingAndModernAPIs)
{
    // Both path-like strings lead to one finding, whose label names only the DerivedData part.
    auto debug = Checker::checkDebugSymbols("/Users/me /DerivedData/x");
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_TRUE(debug[0].message.starts_with("Path-like strings present in binary (/DerivedData/…). These"));

    // The text has keyWindow first but the message puts UIAlertView first, so the order does not
    // follow the text. Both are joined in a single finding.
    auto deprecated = Checker::checkDeprecatedAPIs("keyWindow UIAlertView");
    ASSERT_EQ(deprecated.size(), 1u);
    EXPECT_NE(deprecated[0].message.find("verify call sites): UIAlertView (deprecated since iOS 9); "
                                         "UIApplication.keyWindow (use UIWindowScene.windows) (deprecated since iOS 15). "
                                         "Not an App Store rejection"),
              std::string::npos);

    // Three signals stay below the threshold and ProcessInfo on the next line makes four. The
    // message again uses its own order, with process info last although it stands first in the
    // text.
    EXPECT_TRUE(Checker::checkFingerprinting("identifierForVendor systemUptime preferredLanguages").empty());
    auto fingerprint = Checker::checkFingerprinting("ProcessInfo identifierForVendor systemUptime preferredLanguages");
    ASSERT_EQ(fingerprint.size(), 1u);
    EXPECT_TRUE(fingerprint[0].message.starts_with(
        "Possible device-fingerprinting pattern: 4 device-signal symbols co-occur (vendor ID, system uptime, preferred "
        "languages, process info). "));

    struct Case {
        std::string text;
        std::vector<std::string> frameworks;
        std::vector<std::string> findingIDs;
    };
    // Each finding needs an older API to be present and its replacement to be absent, and either
    // may show in the text or in the framework list. INExtension alone is reported, but
    // AppShortcutsProvider beside it silences the finding. In the seventh row ActivityAttributes
    // likewise suppresses the Live Activities finding, leaving the App Intents one.
    const Case cases[] = {
        {"INExtension", {}, {"modernapi.appIntentsMissing"}},
        {"INExtension AppShortcutsProvider", {}, {}},
        {"", {"AppIntents"}, {}},
        {"", {"intents"}, {"modernapi.appIntentsMissing"}},
        {"didReceiveRemoteNotification", {}, {"modernapi.liveActivitiesMissing"}},
        {"didReceiveRemoteNotification", {"activitykit"}, {}},
        {"UNUserNotificationCenter ActivityAttributes INIntention", {}, {"modernapi.appIntentsMissing"}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(Checker::checkModernAPIAdoption(c.text, c.frameworks)), c.findingIDs) << c.text;
    }
    EXPECT_TRUE(Checker::checkDebugSymbols("").empty());
    EXPECT_TRUE(Checker::checkDeprecatedAPIs("").empty());
}

// ---------------------------------------------------------------- signatures

struct SignedFramework {
    // The exact bytes that are both signed and written to disk. The four strings depend on each
    // other: codeResources holds a hash of resource, and the signature in binary covers infoPlist
    // and codeResources. Changing one of them afterwards breaks the seal.
    std::string infoPlist;
    std::string resource = "resource bytes";
    std::string codeResources;
    std::string binary;
};

// Returns the raw 32-byte digest and not hex text, because the value goes into the resource list
// as property-list data.
std::string sha256(const std::string& bytes)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &length, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<const char*>(out), length);
}

// Builds the parts in the order the signature needs: the resource list first, since it hashes the
// resource, and the executable last, since its signature takes in both lists. In Apple's code
// directory format hash type 2 is SHA-256 and 1 is SHA-1.
SignedFramework makeFramework(std::uint8_t hashType = 2, bool withSHA1Directory = false,
                              std::int32_t cpuType = MachOBuilder::arm64)
{
    SignedFramework framework;
    // Serialised once and kept as text, so the bytes that are signed are the very bytes that
    // install writes.
    framework.infoPlist = PropertyList::dictionary({{"CFBundleExecutable", PropertyList::string("Ads")},
                                                    {"CFBundleIdentifier", PropertyList::string("com.ads")}})
                              .toXML();
    // res.txt is sealed with its true hash. opt.txt has a made-up hash and install never writes
    // it. It is marked optional, so its absence must not spoil an otherwise valid signature.
    framework.codeResources =
        PropertyList::dictionary(
            {{"files2", PropertyList::dictionary({{"res.txt", PropertyList::dictionary({{"hash2", PropertyList::data(
                                                                                                    sha256(framework.resource))}})},
                                                  {"opt.txt", PropertyList::dictionary({{"hash2", PropertyList::data(std::string(32, 'a'))},
                                                                                        {"optional", PropertyList::boolean(true)}})}})}})
            .toXML();
    MachOBuilder::Signature signature;
    signature.identifier = "com.ads";
    signature.hashType = hashType;
    signature.infoPlist = framework.infoPlist;
    signature.codeResources = framework.codeResources;
    signature.entitlementsXML = quorvane::testing::xmlEntitlements({"get-task-allow"});
    signature.alternateSHA1Directory = withSHA1Directory;
    // The 9000 filler bytes come before the signature and make the signed code long enough to
    // contain offset 5000, which the tampering tests flip.
    framework.binary = MachOBuilder(cpuType)
                           .segment("__TEXT", 0x8000)
                           .append(std::string(9000, 'c'))
                           .codeSignature(signature)
                           .build();
    return framework;
}

void install(const BundleFixture& fixture, const SignedFramework& framework, const std::string& folder = "Frameworks/Ads.framework")
{
    fixture.write(folder + "/Ads", framework.binary);
    fixture.write(folder + "/Info.plist", framework.infoPlist);
    fixture.write(folder + "/_CodeSignature/CodeResources", framework.codeResources);
    fixture.write(folder + "/res.txt", framework.resource);
}

TEST(CodeSignatureVerifier, ConsistentSignaturesAreValid)
{
    // Covers SHA-256 alone, SHA-1 alone, and SHA-256 with an additional SHA-1 directory. The hash
    // type is turned into an int for the failure message because a uint8_t would print as a
    // character.
    for (const auto& [hashType, alternate] : {std::pair{std::uint8_t{2}, false}, std::pair{std::uint8_t{1}, false},
                                             std::pair{std::uint8_t{2}, true}}) {
        BundleFixture fixture;
        install(fixture, makeFramework(hashType, alternate));
        EXPECT_EQ(CodeSignatureVerifier::verifyBundle(fixture.app(), fixture.app() / "Frameworks/Ads.framework"),
                  SDKSignatureStatus::valid())
            << int(hashType);
    }
}

TEST(CodeSignatureVerifier, TamperingIsCaught)
{
    // Built once and shared by the cases, which capture it by reference. They change only files in
    // their own fixture or a copy of the bytes, so the original stays intact for the next case.
    const auto framework = makeFramework();
    struct Case {
        const char* what;
        // Run after install has written a valid framework, so the one change made here is what the
        // expected status has to explain.
        std::function<void(const BundleFixture&)> tamper;
        SDKSignatureStatus expected;
    };
    const auto folder = std::filesystem::path("Frameworks/Ads.framework");
    // Appending one space to either list leaves its XML meaning as it was, so those two cases show
    // that bytes are compared and not parsed values. Nearly all cases are invalid with their own
    // status, but a missing folder is unreadable instead.
    const Case cases[] = {
        {"code page byte flipped",
         [&](const BundleFixture& f) {
             std::string bytes = framework.binary;
             // Flips a single bit in the second 4096-byte block of the file, away from the Mach-O
             // header.
             bytes[5000] ^= 0x01;
             f.write(folder / "Ads", bytes);
         },
         SDKSignatureStatus::invalid(status::signatureFailed)},
        {"Info.plist edited",
         [&](const BundleFixture& f) { f.write(folder / "Info.plist", framework.infoPlist + " "); },
         SDKSignatureStatus::invalid(status::infoPlistFailed)},
        {"CodeResources edited",
         [&](const BundleFixture& f) { f.write(folder / "_CodeSignature/CodeResources", framework.codeResources + " "); },
         SDKSignatureStatus::invalid(status::resourceDirectoryFailed)},
        {"CodeResources removed",
         [&](const BundleFixture& f) { std::filesystem::remove(f.app() / folder / "_CodeSignature/CodeResources"); },
         SDKSignatureStatus::invalid(status::resourcesNotFound)},
        {"sealed resource edited",
         [&](const BundleFixture& f) { f.write(folder / "res.txt", "other bytes"); },
         SDKSignatureStatus::invalid(status::badResource)},
        {"sealed resource removed",
         [&](const BundleFixture& f) { std::filesystem::remove(f.app() / folder / "res.txt"); },
         SDKSignatureStatus::invalid(status::badResource)},
        {"sealed resource replaced by a link",
         [&](const BundleFixture& f) {
             // The target lies outside the app and holds the same bytes as the sealed resource. A
             // check that followed the link would find a matching hash, so the link itself must be
             // what is refused.
             const auto target = f.write("../elsewhere.txt", framework.resource);
             std::filesystem::remove(f.app() / folder / "res.txt");
             std::filesystem::create_symlink(target, f.app() / folder / "res.txt");
         },
         SDKSignatureStatus::invalid(status::badResource)},
        {"sealed resource replaced by a named pipe",
         [&](const BundleFixture& f) {
             std::filesystem::remove(f.app() / folder / "res.txt");
             // Opening a pipe for reading waits until something writes to it, so a verifier that
             // simply opened the file would hang here. ASSERT_EQ is allowed in the lambda because
             // it returns void.
             ASSERT_EQ(::mkfifo((f.app() / folder / "res.txt").c_str(), 0600), 0);
         },
         SDKSignatureStatus::invalid(status::badResource)},
        {"unsigned executable",
         [&](const BundleFixture& f) { f.write(folder / "Ads", MachOBuilder().segment("__TEXT", 0x4000).build()); },
         SDKSignatureStatus::invalid(status::unsigned_)},
        {"no executable", [&](const BundleFixture& f) { std::filesystem::remove(f.app() / folder / "Ads"); },
         SDKSignatureStatus::invalid(status::noMainExecutable)},
        {"not Mach-O", [&](const BundleFixture& f) { f.write(folder / "Ads", "just text, no header here"); },
         SDKSignatureStatus::invalid(status::badObjectFormat)},
        {"folder missing", [&](const BundleFixture& f) { std::filesystem::remove_all(f.app() / folder); },
         SDKSignatureStatus::unreadable(status::staticCodeNotFound)},
    };
    for (const auto& c : cases) {
        // A new bundle for each case, so the damage done by one does not carry over into the next.
        BundleFixture fixture;
        install(fixture, framework);
        c.tamper(fixture);
        EXPECT_EQ(CodeSignatureVerifier::verifyBundle(fixture.app(), fixture.app() / folder), c.expected) << c.what;
    }

    // The stop is requested before the call and the framework is intact, so the status can come
    // only from the cancellation. A check that was stopped must not be reported as valid.
    std::stop_source stopped;
    stopped.request_stop();
    BundleFixture fixture;
    install(fixture, framework);
    EXPECT_EQ(CodeSignatureVerifier::verifyBundle(fixture.app(), fixture.app() / folder, stopped.get_token()),
              SDKSignatureStatus::invalid(status::internalComponent));
}

// A universal executable is checked slice by slice, each at its place in
// the file, as the file's slice view gives the slices: an entry whose slice
// lies past the end of the file is passed over, the others are checked.
TEST(CodeSignatureVerifier, FatExecutablesAreCheckedSliceBySlice)
{
    const auto arm = makeFramework();
    // Differs from arm in the CPU type alone. Its signature covers the same Info.plist and
    // resource list, so both slices agree with the one set of files that install writes.
    const auto intel = makeFramework(2, false, MachOBuilder::x86_64);
    const std::string fat = buildFat({{arm.binary, MachOBuilder::arm64}, {intel.binary, MachOBuilder::x86_64}});
    // The second entry's offset (big-endian, at 8 + 20 + 8) moved past the end.
    const auto withSecondSliceAt = [&](std::uint64_t offset) {
        std::string bytes = fat;
        for (int i = 0; i < 4; ++i) {
            // Writes the offset high byte first: 0x00012000 is stored as 00 01 20 00.
            bytes[36 + i] = static_cast<char>((offset >> (24 - 8 * i)) & 0xFF);
        }
        return bytes;
    };
    // The second slice is the last thing in the file, so the difference in size is its offset.
    // Adding 5000 then hits the same signed code as in the single-slice test.
    const std::size_t secondSlice = fat.size() - intel.binary.size();
    std::string tamperedSecond = fat;
    tamperedSecond[secondSlice + 5000] ^= 0x01;
    // Leaves 4096 bytes of a slice that is longer than 9000, so its entry reaches past the end of
    // the file.
    std::string cutShort = fat.substr(0, secondSlice + 4096);
    struct Case {
        const char* what;
        std::string binary;
        SDKSignatureStatus expected;
    };
    // Damage inside a slice that is fully present fails the whole file, while a slice that does
    // not fit is passed over and the arm64 one decides. If no slice is left to check, the result
    // is a bad object format and not valid.
    const Case cases[] = {
        {"two signed slices", fat, SDKSignatureStatus::valid()},
        {"a code byte of the second slice flipped", tamperedSecond, SDKSignatureStatus::invalid(status::signatureFailed)},
        {"the second slice past the end", withSecondSliceAt(fat.size() + 0x1000), SDKSignatureStatus::valid()},
        {"the second slice cut short by the end", cutShort, SDKSignatureStatus::valid()},
        {"the only slice past the end", buildFat({{arm.binary, MachOBuilder::arm64}}).substr(0, 4096),
         SDKSignatureStatus::invalid(status::badObjectFormat)},
    };
    const auto folder = std::filesystem::path("Frameworks/Ads.framework");
    for (const auto& c : cases) {
        BundleFixture fixture;
        install(fixture, arm);
        // Replaces only the executable that install has just written, so the plist, the resource
        // list and the resource stay the ones both slices were signed over.
        fixture.write(folder / "Ads", c.binary);
        EXPECT_EQ(CodeSignatureVerifier::verifyBundle(fixture.app(), fixture.app() / folder), c.expected) << c.what;
    }
}

TEST(CodeSignatureVerifier, StatusDescriptions)
{
    EXPECT_EQ(SDKSignatureStatus::valid().description(), "valid");
    EXPECT_EQ(SDKSignatureStatus::invalid(-67062).description(), "invalid, OSStatus -67062");
    // A code of zero is still printed, so an unreadable status is worded the same way whatever its
    // code.
    EXPECT_EQ(SDKSignatureStatus::unreadable(0).description(), "unreadable, OSStatus 0");
}

TEST(ReviewExtrasSignatures, FindingsNameTheFrameworkByItsPlaceInTheBundle)
{
    BundleFixture fixture;
    install(fixture, makeFramework(), "Frameworks/Good.framework");
    auto broken = makeFramework();
    // Flips one bit in the signed part near the start of the file. The expected message shows this
    // as OSStatus -67061, the signature-failed status.
    broken.binary[100] ^= 0x01;
    install(fixture, broken, "Frameworks/Bad.framework");

    // Keeps the services the wiring supplies and replaces only the SDK matcher, so the signatures
    // of the two frameworks are really verified. The replacement is made before the checker is
    // constructed from the services.
    Checker::Services services = CheckerWiring::reviewExtrasServices();
    int calls = 0;
    services.requiredSDKMatches = [&](const std::filesystem::path& app, const quorvane::BundleModel*) {
        // Counts the calls, because the check is expected to ask for the matches once and not once
        // for each framework.
        ++calls;
        return std::vector<Checker::RequiredSDKMatch>{{"Good", "GoodSDK", app / "Frameworks/Good.framework"},
                                                      {"Bad", "BadSDK", app / "Frameworks/Bad.framework"}};
    };
    const Checker checker(services);
    const auto findings = checker.checkRequiredSDKSignatures(fixture.app());
    EXPECT_EQ(calls, 1);
    // Good is matched too but gives no finding, as its signature holds.
    ASSERT_EQ(findings.size(), 1u);
    // Both frameworks contain an executable called Ads with the same bundle identifier, so only
    // the folder path in the id tells them apart.
    EXPECT_EQ(findings[0].id, "signature.requiredSDKInvalid.frameworks.bad.framework");
    EXPECT_EQ(findings[0].message,
              "Bad matches Apple-listed SDK BadSDK but its embedded framework code signature is not valid (invalid, "
              "OSStatus -67061). Rebuild/re-embed the vendor SDK with a valid signature before App Store upload.");
    EXPECT_EQ(findings[0].docURL, "https://developer.apple.com/support/third-party-SDK-requirements/");
}

}  // namespace
