/*
 * Checks how frameworks found in an app bundle are matched by name against a list of SDKs, and
 * which matches lack a privacy manifest. One test pins the name normalisation first, then fills a
 * bundle on disk and queries a checker built from seven names. The steps share one fixture, so the
 * manifest added at the root near the end must come after the check that there is none.
 */
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

using quorvane::ManifestChecker;
using P = quorvane::PropertyList;

TEST(ManifestChecker, NormalisationAndMatching)
{
    EXPECT_EQ(ManifestChecker::normalizedSDKName("FirebaseCore_-9F8E7D_PackageProduct"), "firebasecore");
    // The suffix goes only together with the hash part before it; alone it stays and is merely
    // lowercased.
    EXPECT_EQ(ManifestChecker::normalizedSDKName("Foo_PackageProduct"), "foo_packageproduct");
    EXPECT_EQ(ManifestChecker::normalizedSDKName("FirebaseCore.framework"), "firebasecore");
    // The characters ".a" are dropped even inside a name: foo.analytics becomes foonalytics.
    EXPECT_EQ(ManifestChecker::normalizedSDKName("Foo.Analytics"), "foonalytics");

    quorvane::testing::BundleFixture fixture;
    fixture.write("Frameworks/FirebaseCore_-9F8E7D_PackageProduct.framework/x", "");
    fixture.write("Frameworks/BoringSSL-GRPC.framework/x", "");
    // The name Engine is not in the list; the match comes from Flutter in the bundle identifier.
    fixture.writePlist("Frameworks/Engine.framework/Info.plist",
                       P::dictionary({{"CFBundleIdentifier", P::string("io.Flutter.engine")}}));
    // Inner is listed too, but a framework nested in another one is not reported.
    fixture.write("Frameworks/Declared.framework/Inner.framework/x", "");
    fixture.writePlist("Frameworks/Declared.framework/PrivacyInfo.xcprivacy", P::dictionary());
    // A manifest in a nested resource bundle does not count as the framework's own, so Missing
    // stays among those without one.
    fixture.write("Frameworks/Missing.framework/Res.bundle/PrivacyInfo.xcprivacy", "");
    fixture.write("Frameworks/libOther.dylib", "");

    const ManifestChecker checker(std::vector<std::string>{"FirebaseCore.framework", "BoringSSL", "Flutter", "Declared",
                                                           "Inner", "Missing", "Other"});
    const auto matches = checker.requiredSDKMatches(fixture.app());
    std::vector<std::string> names;
    for (const auto& m : matches) names.push_back(m.detectedName);
    EXPECT_EQ(names, (std::vector<std::string>{"BoringSSL-GRPC", "Declared", "Engine",
                                               "FirebaseCore_-9F8E7D_PackageProduct", "Missing"}));
    // The fourth match in sorted order: canonicalName keeps the list's spelling, detectedName the
    // one on disk.
    EXPECT_EQ(matches[3].canonicalName, "FirebaseCore.framework");
    EXPECT_EQ(checker.requiredSDKsMissingManifests(fixture.app()),
              (std::vector<std::string>{"BoringSSL-GRPC", "Engine", "FirebaseCore_-9F8E7D_PackageProduct", "Missing"}));
    EXPECT_FALSE(ManifestChecker::hasMainManifest(fixture.app()));
    fixture.writePlist("PrivacyInfo.xcprivacy", P::dictionary());
    EXPECT_TRUE(ManifestChecker::hasMainManifest(fixture.app()));

    const ManifestChecker none(std::vector<std::string>{"Unrelated"});
    EXPECT_TRUE(none.requiredSDKMatches(fixture.app()).empty());
}
