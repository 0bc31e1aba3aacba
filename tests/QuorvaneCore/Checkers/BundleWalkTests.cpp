// The walks over a whole bundle (the privacy-manifest check, the
// accessibility file scan, the bundle size, the App Clip size) go no deeper
// than the house depth limit: a build with one item thousands of folders
// down used to take a minute and gigabytes before anything was reported.

#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::BundleFixture;

TEST(BundleWalks, ItemsBelowTheDepthLimitAreLeftOut)
{
    BundleFixture bundle;
    const std::size_t limit = bundle::kMaxWalkDepth;
    // Within reach: the deepest folder a walk lists lies kMaxWalkDepth
    // levels down; its items count.
    for (const char* leaf : {"Shallow.framework", "near.imageset"}) {
        bundle.writeNested("Kit", "k", limit - 1, leaf, "");
    }
    bundle.writeNested("Kit", "k", limit - 1, "near.bin", std::string(100, 'x'));
    // Out of reach: thousands of folders down.
    for (const char* leaf : {"Deep.framework", "far.imageset"}) {
        bundle.writeNested("Abyss", "d", 5000, leaf, "");
    }
    bundle.writeNested("Abyss", "d", 5000, "far.bin", std::string(1000, 'x'));

    const ManifestChecker checker(std::vector<std::string>{"Shallow", "Deep"});
    EXPECT_EQ(checker.requiredSDKsMissingManifests(bundle.app()), std::vector<std::string>{"Shallow"});
    EXPECT_EQ(AccessibilityNutritionLabelsChecker::scanBundleFileSystem(bundle.app()).imageSetCount, 1);
    EXPECT_EQ(AppStoreBundleExtractor::bundleSize(bundle.app()), 100);
    EXPECT_EQ(AppStoreReviewExtrasChecker::directorySize(bundle.app()), 100);
}

}  // namespace
}  // namespace quorvane
