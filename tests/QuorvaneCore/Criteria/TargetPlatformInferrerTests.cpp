/*
 * Each table row builds a small app bundle on disk, runs the inferrer on it and compares the
 * platform, confidence, reasons, listed platforms, families and summary text with expected values.
 * A row's build function only writes files; the loop at the end of the first test owns the bundle,
 * calls infer and does the comparing. Rows differ in one or two inputs from a neighbour, so
 * together they show which source decides: override, Info.plist keys, extensions or executable
 * header. The second test pins the watch reason's wording, which the table takes from the
 * constant.
 */
#include "QuorvaneCore/Criteria/TargetPlatformInferrer.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace quorvane {
namespace {

using PL = PropertyList;
using testing::BundleFixture;
using P = AppleTargetPlatform;
using C = PlatformInferenceConfidence;

// The rows below use this constant as their expected reason, so they prove that the reason is
// given but not how it reads.
const std::string kWatchReason = TargetPlatformInferrer::kWatchExtensionReason;

// Pads the given values with 60 zeros, so four header bytes make a 64-byte file with more behind
// the header than the header alone.
std::string bytes(std::initializer_list<unsigned char> values)
{
    return std::string(values.begin(), values.end()) + std::string(60, '\0');
}

// NSExtension may be empty, but it has to be there: a later row writes the same platform list
// without it and expects no watch extension.
void writeWatchExtension(const BundleFixture& b, const std::string& name = "Watch.appex")
{
    b.writePlist("PlugIns/" + name + "/Info.plist",
                 PL::dictionary({{"NSExtension", PL::dictionary()},
                                 {"CFBundleSupportedPlatforms", PL::stringArray({"WatchSimulator"})}}));
}

TEST(TargetPlatformInferrer, InfersPlatformConfidenceReasonsAndFamilies)
{
    // Rows are filled by position, so a new field must go at the end or every row must change with
    // it.
    struct Case {
        const char* name;
        std::function<void(const BundleFixture&)> build;
        std::optional<AppStoreBundleInfo> bundleInfo;
        std::optional<P> override;
        TargetPlatformInfo expected;
        std::string summary;
    };
    // These families are expected back joined by a comma, "iPhone, iPad", while families read from
    // UIDeviceFamily give "iPhone & iPad". The separator therefore shows which source supplied the
    // summary.
    AppStoreBundleInfo phoneAndPad;
    phoneAndPad.supportedDeviceFamilies = {"iPhone", "iPad"};
    // The returned function holds its own copy of dict, because it is stored in the table and runs
    // long after this call has ended.
    auto info = [](PL dict) { return [dict](const BundleFixture& b) { b.writePlist("Info.plist", dict); }; };
    // Expected values stand in the order platform, confidence, reasons, listed platforms, family
    // summary. One listed platform that decides gives high, as iPhoneOS does. Two entries give
    // medium, even where only XROS matches. Keys other than the platform list give medium, and
    // nothing usable gives low. An override still reports the families from the bundle facts, but
    // a missing Info.plist drops them.
    const std::vector<Case> cases = {
        {"override wins", info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({"iPhoneOS"})}})),
         phoneAndPad, P::visionOS,
         {P::visionOS, C::override, {"Override explicite (options / CLI)"}, {}, "iPhone, iPad"},
         "visionOS (override)"},
        {"undetermined override is no override",
         info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({"MacOSX"})}})), std::nullopt,
         P::undetermined,
         {P::macOS, C::high, {"CFBundleSupportedPlatforms: MacOSX"}, {"MacOSX"}, std::nullopt},
         "macOS (high)"},
        {"no Info.plist", [](const BundleFixture&) {}, phoneAndPad, std::nullopt,
         {P::undetermined, C::low, {"Info.plist absent ou illisible"}, {}, std::nullopt}, "Unknown (low)"},
        {"Info.plist that is an array", info(PL::array()), std::nullopt, std::nullopt,
         {P::undetermined, C::low, {"Info.plist absent ou illisible"}, {}, std::nullopt}, "Unknown (low)"},
        {"iPhoneOS with both families",
         info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({"iPhoneOS"})},
                              {"UIDeviceFamily", PL::array({PL::integer(1), PL::integer(2)})}})),
         std::nullopt, std::nullopt,
         {P::iOS, C::high, {"CFBundleSupportedPlatforms: iPhoneOS"}, {"iPhoneOS"}, "iPhone & iPad"},
         "iOS (iPhone & iPad) (high)"},
        {"watchOS wins over list order",
         info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({"iPhoneOS", "WatchOS"})}})),
         std::nullopt, std::nullopt,
         {P::watchOS, C::medium, {"CFBundleSupportedPlatforms: iPhoneOS, WatchOS"}, {"iPhoneOS", "WatchOS"},
          std::nullopt},
         "watchOS (medium)"},
        // The kept line break stops the tvOS entry from matching.
        {"entries trimmed of spaces, not line breaks",
         info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({" XROS\t", "\nAppleTVOS"})}})),
         std::nullopt, std::nullopt,
         {P::visionOS, C::medium, {"CFBundleSupportedPlatforms: XROS, \nAppleTVOS"}, {"XROS", "\nAppleTVOS"},
          std::nullopt},
         "visionOS (medium)"},
        {"single XROS", info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({" XROS "})}})),
         std::nullopt, std::nullopt,
         {P::visionOS, C::high, {"CFBundleSupportedPlatforms: XROS"}, {"XROS"}, std::nullopt}, "visionOS (high)"},
        {"simulator entry leaves it to LSRequiresIPhoneOS",
         info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({"iPhoneSimulator"})},
                              {"LSRequiresIPhoneOS", PL::boolean(true)}})),
         std::nullopt, std::nullopt,
         {P::iOS, C::high, {"CFBundleSupportedPlatforms: iPhoneSimulator"}, {"iPhoneSimulator"}, std::nullopt},
         "iOS (high)"},
        {"single family integer", info(PL::dictionary({{"UIDeviceFamily", PL::integer(2)}})), std::nullopt,
         std::nullopt, {P::iOS, C::medium, {}, {}, "iPad"}, "iOS (iPad) (medium)"},
        {"family true counts as iPhone", info(PL::dictionary({{"UIDeviceFamily", PL::boolean(true)}})),
         std::nullopt, std::nullopt, {P::iOS, C::medium, {}, {}, "iPhone"}, "iOS (iPhone) (medium)"},
        {"TV and watch families fall back to the bundle facts",
         info(PL::dictionary({{"UIDeviceFamily", PL::array({PL::integer(3), PL::integer(4)})}})), phoneAndPad,
         std::nullopt, {P::iOS, C::medium, {}, {}, "iPhone, iPad"}, "iOS (iPhone, iPad) (medium)"},
        {"supported platforms that are not all texts are ignored",
         info(PL::dictionary({{"CFBundleSupportedPlatforms", PL::array({PL::string("iPhoneOS"), PL::integer(1)})},
                              {"LSRequiresIPhoneOS", PL::string("YES")}})),
         std::nullopt, std::nullopt, {P::undetermined, C::low, {}, {}, std::nullopt}, "Unknown (low)"},
        {"WKWatchKitApp", info(PL::dictionary({{"WKWatchKitApp", PL::boolean(true)}})), std::nullopt, std::nullopt,
         {P::watchOS, C::medium, {}, {}, std::nullopt}, "watchOS (medium)"},
        {"watch extension decides without platforms",
         [](const BundleFixture& b) {
             // A readable plist that names no platform leaves the extension as the only evidence,
             // which is worth medium.
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleName", PL::string("App")}}));
             writeWatchExtension(b);
         },
         std::nullopt, std::nullopt, {P::watchOS, C::medium, {kWatchReason}, {}, std::nullopt}, "watchOS (medium)"},
        {"watch extension beside iPhoneOS",
         [](const BundleFixture& b) {
             b.writePlist("Info.plist",
                          PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({"iPhoneOS"})}}));
             // The extension adds its reason after the platform reason but changes neither
             // platform nor confidence. The order counts, since the reasons are compared as a
             // list.
             writeWatchExtension(b);
         },
         std::nullopt, std::nullopt,
         {P::iOS, C::high, {"CFBundleSupportedPlatforms: iPhoneOS", kWatchReason}, {"iPhoneOS"}, std::nullopt},
         "iOS (high)"},
        {"extension that declares WKWatchKitApp",
         [](const BundleFixture& b) {
             // An empty dictionary still counts as a readable Info.plist, so no reason about a
             // missing file is expected, unlike the array row above.
             b.writePlist("Info.plist", PL::dictionary());
             b.writePlist("PlugIns/Old.appex/Info.plist", PL::dictionary({{"WKWatchKitApp", PL::string("YES")}}));
             // Neither extension has NSExtension or a platform list, so WKWatchKitApp has to
             // decide. Two extensions are present, yet the reason is expected once.
             b.writePlist("PlugIns/W.appex/Info.plist", PL::dictionary({{"WKWatchKitApp", PL::boolean(true)}}));
         },
         std::nullopt, std::nullopt, {P::watchOS, C::medium, {kWatchReason}, {}, std::nullopt}, "watchOS (medium)"},
        {"extension without NSExtension is no watch extension",
         [](const BundleFixture& b) {
             b.writePlist("Info.plist", PL::dictionary());
             b.writePlist("PlugIns/W.appex/Info.plist",
                          PL::dictionary({{"CFBundleSupportedPlatforms", PL::stringArray({"WatchSimulator"})}}));
             // The key that sufficed in the row above has no effect here, because the folder
             // suffix is matched with its case: .APPEX is not .appex.
             b.writePlist("PlugIns/K.APPEX/Info.plist", PL::dictionary({{"WKWatchKitApp", PL::boolean(true)}}));
         },
         std::nullopt, std::nullopt, {P::undetermined, C::low, {}, {}, std::nullopt}, "Unknown (low)"},
        {"64-bit Mach-O executable",
         [](const BundleFixture& b) {
             // With no platform, family or watch key in the plist, the inferrer is left with the
             // header of the file named here.
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleExecutable", PL::string("Tool")}}));
             b.write("Tool", bytes({0xCF, 0xFA, 0xED, 0xFE}), true);
         },
         std::nullopt, std::nullopt, {P::macOS, C::medium, {}, {}, std::nullopt}, "macOS (medium)"},
        {"fat executable in either byte order",
         [](const BundleFixture& b) {
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleExecutable", PL::string("Tool")}}));
             // These are the bytes of the fat magic CA FE BA BE in reverse order.
             b.write("Tool", bytes({0xBE, 0xBA, 0xFE, 0xCA}), true);
         },
         std::nullopt, std::nullopt, {P::macOS, C::medium, {}, {}, std::nullopt}, "macOS (medium)"},
        {"32-bit Mach-O executable",
         [](const BundleFixture& b) {
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleExecutable", PL::string("Tool")}}));
             // Only the first byte differs from the accepted 64-bit header, CE instead of CF.
             b.write("Tool", bytes({0xCE, 0xFA, 0xED, 0xFE}), true);
         },
         std::nullopt, std::nullopt, {P::undetermined, C::low, {}, {}, std::nullopt}, "Unknown (low)"},
        {"64-bit fat header is not accepted",
         [](const BundleFixture& b) {
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleExecutable", PL::string("Tool")}}));
             // Only the last byte differs from the fat magic, BF instead of BE, so a check of the
             // first three bytes would wrongly accept it.
             b.write("Tool", bytes({0xCA, 0xFE, 0xBA, 0xBF}), true);
         },
         std::nullopt, std::nullopt, {P::undetermined, C::low, {}, {}, std::nullopt}, "Unknown (low)"},
        {"missing executable", info(PL::dictionary({{"CFBundleExecutable", PL::string("Tool")}})), std::nullopt,
         std::nullopt, {P::undetermined, C::low, {}, {}, std::nullopt}, "Unknown (low)"},
        {"executable named outside the bundle",
         [](const BundleFixture& b) {
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleExecutable", PL::string("../Tool")}}));
             // The header is one that gives macOS inside the bundle, so the undetermined result
             // comes from the location and not from the content. The stream is a temporary, so the
             // file is flushed and closed before infer runs.
             std::ofstream(b.root() / "Tool", std::ios::binary) << bytes({0xCF, 0xFA, 0xED, 0xFE});
         },
         std::nullopt, std::nullopt, {P::undetermined, C::low, {}, {}, std::nullopt}, "Unknown (low)"},
        {"executable linked to a file outside the bundle",
         [](const BundleFixture& b) {
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleExecutable", PL::string("Tool")}}));
             std::ofstream(b.root() / "Outside", std::ios::binary) << bytes({0xCF, 0xFA, 0xED, 0xFE});
             // The name itself stays inside the bundle, so only resolving the link shows that the
             // file lies elsewhere.
             std::filesystem::create_symlink(b.root() / "Outside", b.app() / "Tool");
         },
         std::nullopt, std::nullopt, {P::undetermined, C::low, {}, {}, std::nullopt}, "Unknown (low)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bundle for each row keeps files written by one row from deciding the next.
        BundleFixture bundle;
        c.build(bundle);
        const TargetPlatformInfo result = TargetPlatformInferrer::infer(bundle.app(), c.bundleInfo, c.override);
        EXPECT_EQ(result.primary, c.expected.primary);
        EXPECT_EQ(result.confidence, c.expected.confidence);
        EXPECT_EQ(result.reasons, c.expected.reasons);
        EXPECT_EQ(result.rawSupportedPlatforms, c.expected.rawSupportedPlatforms);
        EXPECT_EQ(result.deviceFamilySummary, c.expected.deviceFamilySummary);
        // The families appear in this text for iOS, as in "iOS (iPad) (medium)", but not for the
        // visionOS override row, although its result carries them.
        EXPECT_EQ(result.summary(), c.summary);
    }
}

TEST(TargetPlatformInferrer, ReasonTextsAreExact)
{
    // The accented letters are written as escapes, so the expected text does not depend on how
    // this source file is saved.
    EXPECT_EQ(kWatchReason, "Extension Watch d\u00e9tect\u00e9e (PlugIns / m\u00e9tadonn\u00e9es)");
}

}  // namespace
}  // namespace quorvane
