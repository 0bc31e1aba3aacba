/*
 * One bundle with frameworks and extensions is scanned three ways: with a given framework list,
 * with none, and with an empty one. The rows show how names, versions, privacy manifests and risk
 * come together and in which order they are returned. The other tests check the two rules behind
 * those rows on their own: matching names against the risky list, and dropping versions that say
 * nothing.
 */
#include "QuorvaneCore/Criteria/ThirdPartySDKDetector.hpp"
#include "QuorvaneCore/Criteria/BundleVersion.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using PL = PropertyList;
using testing::BundleFixture;

PL versionPlist(const std::string& version)
{
    return PL::dictionary({{"CFBundleShortVersionString", PL::string(version)}});
}

TEST(ThirdPartySDKDetector, BuildsRowsForFrameworksAndExtensions)
{
    BundleFixture bundle;
    bundle.write("Frameworks/Kit.framework/PrivacyInfo.xcprivacy", PL::dictionary().toXML());
    bundle.writePlist("Frameworks/Kit.framework/Info.plist", versionPlist("5.0"));
    bundle.writePlist("PlugIns/Share.appex/Info.plist", versionPlist(" 3.2 "));
    // A version of 1.0 is treated as no version, so this row is expected without one.
    bundle.writePlist("PlugIns/Old.appex/Info.plist", versionPlist("1.0"));
    bundle.makeFolder("PlugIns/Widget.appex");
    // The upper-case suffix keeps this folder out of every result below.
    bundle.makeFolder("PlugIns/Other.APPEX");
    bundle.makeFolder("Frameworks/Widget.framework");

    // With no risky names every row must come out low.
    const ThirdPartySDKDetector detector(std::vector<std::string>{});
    // Given frameworks are not read again: no version although Kit's plist has one.
    const auto rows = detector.detect(bundle.app(), std::vector<FrameworkInfo>{{"Widget", "2.0"}, {"Kit", std::nullopt},
                                                                                {"Gone", std::nullopt}});
    // Rows are sorted by name across both kinds. For the two Widgets the framework comes first,
    // although its id would sort after the extension's. Gone has no folder and still gets a row,
    // because the given list is taken as it is.
    const std::vector<ThirdPartySDK> expected = {
        {"framework-Gone", "Gone", std::nullopt, SDKType::framework, false, SDKRiskLevel::low},
        {"framework-Kit", "Kit", std::nullopt, SDKType::framework, true, SDKRiskLevel::low},
        {"appExtension-Old", "Old", std::nullopt, SDKType::appExtension, false, SDKRiskLevel::low},
        {"appExtension-Share", "Share", "3.2", SDKType::appExtension, false, SDKRiskLevel::low},
        {"framework-Widget", "Widget", "2.0", SDKType::framework, false, SDKRiskLevel::low},
        {"appExtension-Widget", "Widget", std::nullopt, SDKType::appExtension, false, SDKRiskLevel::low},
    };
    EXPECT_EQ(rows, expected);

    // Without a given list the Frameworks folder is read, versions included.
    const auto listed = detector.detect(bundle.app(), std::nullopt);
    // Two framework folders and three extensions make five. The check stops the test here, before
    // the rows are indexed.
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0], (ThirdPartySDK{"framework-Kit", "Kit", "5.0", SDKType::framework, true, SDKRiskLevel::low}));
    EXPECT_EQ(listed[1].name, "Old");

    // An empty list is an answer, not a missing one, so the Frameworks folder is not read.
    EXPECT_EQ(detector.detect(bundle.app(), std::vector<FrameworkInfo>{}).size(), 3u);  // extensions only
    BundleFixture empty;
    EXPECT_TRUE(detector.detect(empty.app(), std::vector<FrameworkInfo>{}).empty());
}

TEST(ThirdPartySDKDetector, RatesByLooseNameMatch)
{
    const ThirdPartySDKDetector detector(std::vector<std::string>{"Tracker", "ADSDK", ""});
    EXPECT_EQ(detector.riskyFrameworksLowercased(), (std::vector<std::string>{"tracker", "adsdk", ""}));
    struct Case {
        const char* name;
        SDKRiskLevel level;
    };
    // An entry matches when it occurs anywhere in the name, ignoring case. It does not work the
    // other way round: "Track" is only a part of "tracker" and stays low.
    for (const Case& c : std::vector<Case>{{"TrackerCore", SDKRiskLevel::high},
                                           {"MyTracker", SDKRiskLevel::high},
                                           {"my_tracker", SDKRiskLevel::high},
                                           {"adsdk", SDKRiskLevel::high},
                                           {"Trackers", SDKRiskLevel::high},
                                           {"Core", SDKRiskLevel::low},
                                           {"Track", SDKRiskLevel::low}}) {
        EXPECT_EQ(detector.riskLevel(c.name), c.level) << c.name;
    }
}

TEST(ThirdPartySDKDetector, NormalisesVersions)
{
    EXPECT_EQ(normalizedBundleVersion(std::nullopt), std::nullopt);
    EXPECT_EQ(normalizedBundleVersion(" 3.2 "), "3.2");
    // Tabs and line breaks are trimmed before the comparison, so this is recognised as 1.0.0 and
    // dropped.
    EXPECT_EQ(normalizedBundleVersion("\t1.0.0\n"), std::nullopt);
    EXPECT_EQ(normalizedBundleVersion(""), std::nullopt);
    EXPECT_EQ(normalizedBundleVersion("0.1"), "0.1");
}

}  // namespace
}  // namespace quorvane
