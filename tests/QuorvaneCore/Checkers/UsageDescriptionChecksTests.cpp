/*
 * Tests two checks on the usage descriptions of an app. One looks for API names in a text and
 * reports the keys they need that the bundle lacks; the other goes through an Info.plist and
 * reports descriptions that are empty or read like placeholders. Both return finished sentences,
 * and the tests compare whole lists, so a change of wording or order fails them too. Absent input
 * means different things to the two: without bundle facts every needed key counts as missing,
 * while without an Info.plist there is nothing to report.
 */
#include "QuorvaneCore/Checkers/UsageDescriptionChecks.hpp"

#include <gtest/gtest.h>

using quorvane::UsageDescriptionChecks;
using P = quorvane::PropertyList;

TEST(UsageDescriptionChecks, CapabilitiesWithoutTheirKeyInTableOrderWithoutDeduplication)
{
    quorvane::AppStoreBundleInfo info;
    // The one declared key, so no line about the microphone is expected below.
    info.usageDescriptionKeys = {"NSMicrophoneUsageDescription"};
    auto gaps = UsageDescriptionChecks::missingCapabilityDescriptions(
        "AVCaptureDevice CLLocationManager requestAlwaysAuthorization AVAudioSession", info);
    // The camera line comes twice with a location line between, so the result is neither sorted
    // nor made unique.
    EXPECT_EQ(gaps, (std::vector<std::string>{
                        "App may use capability requiring NSCameraUsageDescription.",
                        "App may use capability requiring NSLocationWhenInUseUsageDescription.",
                        "App may use capability requiring NSCameraUsageDescription.",
                        "App may use capability requiring NSLocationAlwaysAndWhenInUseUsageDescription.",
                    }));
    // A single API name can need several keys: HKHealthStore gives both the share and the update
    // line.
    gaps = UsageDescriptionChecks::missingCapabilityDescriptions("HKHealthStore", std::nullopt);
    EXPECT_EQ(gaps, (std::vector<std::string>{"App may use capability requiring NSHealthShareUsageDescription.",
                                              "App may use capability requiring NSHealthUpdateUsageDescription."}));
    // Pins the size of the table, so this number must change together with its entries.
    EXPECT_EQ(UsageDescriptionChecks::capabilityUsageTable().size(), 18u);
}

TEST(UsageDescriptionChecks, EmptyAndPlaceholderDescriptions)
{
    const auto info = P::dictionary({
        {"NSMicrophoneUsageDescription", P::string("TODO: explain the recording")},
        {"NSCameraUsageDescription", P::string("  \n")},
        {"NSCalendarsUsageDescription", P::string("N/A")},
        {"NSContactsUsageDescription", P::string("We need to do this to do things")},
        {"NSSpeechRecognitionUsageDescription", P::string("Testing the speech engine")},
        {"NSFaceIDUsageDescription", P::string("Lorem ipsum")},
        {"NSPhotoLibraryUsageDescription", P::integer(3)},
        {"NSHomeKitUsageDescription", P::dictionary()},
        {"NSMotionUsageDescription", P::string("Détecte tes pas, sans placeholder")},
    });
    const auto gaps = UsageDescriptionChecks::weakUsageDescriptions(info);
    // The lines come in key order, not in the order written above. The camera text holds only
    // white space and counts as empty.
    EXPECT_EQ(gaps, (std::vector<std::string>{
                        "NSCalendarsUsageDescription looks too generic/placeholder (\u201CN/A\u201D); App Review "
                        "expects a specific reason.",
                        "NSCameraUsageDescription is empty; provide a clear user-facing purpose.",
                        "NSFaceIDUsageDescription looks too generic/placeholder (\u201CLorem ipsum\u201D); App Review "
                        "expects a specific reason.",
                        "NSMicrophoneUsageDescription looks too generic/placeholder (\u201CTODO: explain the "
                        "recording\u201D); App Review expects a specific reason.",
                        "NSMotionUsageDescription looks too generic/placeholder (\u201CDétecte tes pas, sans "
                        "placeholder\u201D); App Review expects a specific reason.",
                    }));
    EXPECT_TRUE(UsageDescriptionChecks::weakUsageDescriptions(std::nullopt).empty());
}

// Each weak description becomes an issue: a crafted Info.plist with
// hundreds of thousands of them grew the issue list (built more than once
// per scan) to gigabytes.
TEST(UsageDescriptionChecks, WeakDescriptionsAreCapped)
{
    std::vector<P::Entry> entries;
    for (std::size_t i = 0; i < UsageDescriptionChecks::maxWeakDescriptions + 50; ++i) {
        // Counting from 1000 gives the first names equal length, so that sorting by name agrees
        // with counting; from 0, "10" would come before "2".
        entries.emplace_back("NS" + std::to_string(1000 + i) + "UsageDescription", P::string("x"));
    }
    const auto gaps = UsageDescriptionChecks::weakUsageDescriptions(P::dictionary(std::move(entries)));
    ASSERT_EQ(gaps.size(), UsageDescriptionChecks::maxWeakDescriptions);
    // The cap keeps the start of the key order and drops the end.
    EXPECT_TRUE(gaps.front().starts_with("NS1000UsageDescription "));
}
