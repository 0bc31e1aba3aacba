/*
 * Checks how two records about an Apple app bundle are written as JSON and read back, and how the
 * platform record builds its summary line. The expected texts are compared whole, so member order
 * and the omission of absent members are part of what is tested. The two readers differ: the
 * bundle record accepts an empty object, while the platform record refuses a text without its main
 * members.
 */
#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"
#include "QuorvaneCore/Model/TargetPlatformInfo.hpp"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(AppStoreBundleInfo, JSONForm)
{
    // Absent sizes are left out of the text, while empty lists are still written as []. Reading is
    // looser than writing: a missing member and a null one both give the empty value.
    const AppStoreBundleInfo none{};
    EXPECT_EQ(json::encodeText(none),
              R"({"usageDescriptionKeys":[],"supportedDeviceFamilies":[],"localizations":[],"urlSchemes":[]})");
    EXPECT_EQ(json::decodeText<AppStoreBundleInfo>("{}"), none);
    EXPECT_EQ(json::decodeText<AppStoreBundleInfo>(R"({"urlSchemes":null,"mainBinarySizeBytes":null})"), none);

    // The first size does not fit in 32 bits, and the second is a zero that must come back as
    // present, not absent. The repeated "alpha" shows that the list keeps duplicates.
    const AppStoreBundleInfo full{5'000'000'000LL, 0, {"NSCameraUsageDescription"}, {"iPhone", "Device(5)"},
                                  {"Base", "en"}, {"alpha", "alpha"}};
    EXPECT_EQ(json::decodeText<AppStoreBundleInfo>(json::encodeText(full)), full);

    // Null may stand for a whole member but not for an element inside a list, so [null] fails
    // where a null urlSchemes passed above.
    for (const char* bad : {R"({"mainBinarySizeBytes":"1"})", R"({"appBundleSizeBytes":1.5})",
                            R"({"localizations":"en"})", R"({"urlSchemes":[null]})", "[]"}) {
        EXPECT_FALSE(json::decodeText<AppStoreBundleInfo>(bad)) << bad;
    }
}

TEST(TargetPlatformInfo, JSONFormAndUnknown)
{
    const auto& unknown = TargetPlatformInfo::unknown();
    EXPECT_EQ(json::encodeText(unknown),
              R"({"primary":"undetermined","confidence":"low","reasons":[],"rawSupportedPlatforms":[]})");
    const TargetPlatformInfo ios{AppleTargetPlatform::iOS, PlatformInferenceConfidence::high,
                                 {"CFBundleSupportedPlatforms: iPhoneOS", "Extension Watch détectée (PlugIns / métadonnées)"},
                                 {"iPhoneOS"}, "iPhone & iPad"};
    EXPECT_EQ(json::decodeText<TargetPlatformInfo>(json::encodeText(ios)), ios);

    // Each text has one fault, in order: no primary, wrong case, unknown confidence, a missing
    // list, a null list, and a number where the optional summary needs text. Unlike the bundle
    // record, null is no substitute for a list here.
    for (const char* bad : {
             R"({"confidence":"low","reasons":[],"rawSupportedPlatforms":[]})",
             R"({"primary":"ios","confidence":"low","reasons":[],"rawSupportedPlatforms":[]})",
             R"({"primary":"iOS","confidence":"certain","reasons":[],"rawSupportedPlatforms":[]})",
             R"({"primary":"iOS","confidence":"low","reasons":[]})",
             R"({"primary":"iOS","confidence":"low","reasons":null,"rawSupportedPlatforms":[]})",
             R"({"primary":"iOS","confidence":"low","reasons":[],"rawSupportedPlatforms":[],"deviceFamilySummary":2})",
         }) {
        EXPECT_FALSE(json::decodeText<TargetPlatformInfo>(bad)) << bad;
    }
}

TEST(TargetPlatformInfo, Summary)
{
    using P = AppleTargetPlatform;
    using C = PlatformInferenceConfidence;
    struct Case {
        P platform;
        C confidence;
        std::optional<std::string> families;
        const char* summary;
    };
    // Families show in the iOS row that has a non-empty text; an empty text counts as absent, so
    // no "()" appears. The macOS and visionOS rows carry families too, yet their summaries leave
    // them out.
    const Case cases[] = {
        {P::iOS, C::high, "iPhone & iPad", "iOS (iPhone & iPad) (high)"},
        {P::iOS, C::medium, "", "iOS (medium)"},
        {P::iOS, C::low, std::nullopt, "iOS (low)"},
        {P::macOS, C::medium, "iPhone", "macOS (medium)"},
        {P::visionOS, C::override, "iPhone, iPad", "visionOS (override)"},
        {P::undetermined, C::low, std::nullopt, "Unknown (low)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((TargetPlatformInfo{c.platform, c.confidence, {}, {}, c.families}).summary(), c.summary);
    }
    // The short label of an undetermined platform differs from the "Unknown" its summary uses.
    EXPECT_EQ(shortLabel(P::undetermined), "?");
    EXPECT_EQ(shortLabel(P::watchOS), "watchOS");
}
