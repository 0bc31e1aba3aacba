// A scan reads each file of the bundle once: the analysis builds a bundle
// model and every checker takes the bundle's files from it.

#include "QuorvaneCore/Criteria/ThirdPartySDKDetector.hpp"
#include "QuorvaneCore/Criteria/FrameworkDetector.hpp"
#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"
#include "tests/support/PrivateTmpdir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane {
namespace {

ScanResult withoutDuration(ScanResult result)
{
    result.scanDuration.reset();
    return result;
}

TEST(BundleReadOnce, TheBadSampleIsReadOnceAndScansAsBefore)
{
    const testing::PrivateTmpdir tmp;
    const auto archive = UITestIPAFixtureBuilder::buildSampleArchive(true, tmp.path());
    auto unpacked = IPAScanner::extractArchive(archive);
    ASSERT_TRUE(unpacked);
    const auto app = IPAScanner::locateApp(*unpacked);
    ASSERT_TRUE(app);

    const ComplianceScanner scanner;
    ScanOptions options;
    options.includeAccessibilityNutritionLabels = true;
    const auto model = BundleModel::build(*app);
    std::optional<ScanResult> readOnce;
    {
        auto result = scanner.analyze(model, options);
        ASSERT_TRUE(result);
        readOnce = withoutDuration(std::move(*result));
    }
    // The sample's executable holds only the names it is meant to show (no
    // Mach-O header), so it is the file CFBundleExecutable names.
    ASSERT_TRUE(model->infoPlist());
    const auto executableName = model->infoPlist()->stringFor("CFBundleExecutable");
    ASSERT_TRUE(executableName);
    EXPECT_EQ(model->diskReads(*app / *executableName), 1u);
    EXPECT_EQ(model->diskReads(*app / "Info.plist"), 1u);
    ASSERT_FALSE(model->frameworkBinaries().empty());
    for (const auto& binary : model->frameworkBinaries()) {
        EXPECT_EQ(model->diskReads(binary), 1u) << binary;
        EXPECT_LE(model->diskReads(binary.parent_path() / "Info.plist"), 1u) << binary;
    }
    // Every walk of the bundle (sizes, interface files, framework
    // manifests, binary review signals) went over one file tree: each item
    // was looked at once.
    const auto* tree = model->fileTree();
    ASSERT_TRUE(tree);
    ASSERT_FALSE(tree->items.empty());
    for (const auto& item : tree->items) {
        EXPECT_EQ(model->walkStats(*app / item.path), 1u) << item.path;
    }

    // The same analysis over a model of its own.
    auto again = scanner.analyze(*app, options);
    ASSERT_TRUE(again);
    EXPECT_EQ(readOnce->toJSON(), withoutDuration(std::move(*again)).toJSON());
    IPAScanner::removeTemporaryDirectory(*unpacked);
}

// The checkers handed the model answer as they do from the app's path (with
// no model installed, reading the disk): the bad sample with an App Clip,
// a debug-symbol folder and a link added, so the walks over the model's
// file tree meet every kind of item.
TEST(BundleReadOnce, CheckersGivenTheModelAnswerAsFromThePath)
{
    const testing::PrivateTmpdir tmp;
    const auto archive = UITestIPAFixtureBuilder::buildSampleArchive(true, tmp.path());
    auto unpacked = IPAScanner::extractArchive(archive);
    ASSERT_TRUE(unpacked);
    const auto app = IPAScanner::locateApp(*unpacked);
    ASSERT_TRUE(app);
    fs::writeAtomically(*app / "AppClips/Clip.app/Info.plist",
                        "<plist><dict><key>MinimumOSVersion</key><string>15.0</string></dict></plist>");
    fs::writeAtomically(*app / "AppClips/Clip.app/Clip", std::string(11u * 1024u * 1024u, 'x'));
    fs::writeAtomically(*app / "Symbols.dSYM/Contents/Resources/DWARF/App", "dwarf");
    std::filesystem::create_directory_symlink("AppClips", *app / "ClipsLink");

    const auto model = BundleModel::build(*app);
    ASSERT_EQ(model->appPath(), *app);

    const ManifestChecker manifests;
    EXPECT_EQ(manifests.requiredSDKMatches(*model), manifests.requiredSDKMatches(*app));
    EXPECT_EQ(manifests.requiredSDKsMissingManifests(*model), manifests.requiredSDKsMissingManifests(*app));
    EXPECT_EQ(ManifestChecker::hasMainManifest(*model), ManifestChecker::hasMainManifest(*app));
    EXPECT_EQ(AccessibilityNutritionLabelsChecker::check(*model, {}), AccessibilityNutritionLabelsChecker::check(*app, {}));
    // The detectors handed the model read the frameworks' Info.plist files
    // through it, each once, and find what a read from the disk finds.
    const auto frameworks = FrameworkDetector::detect(*model);
    ASSERT_FALSE(frameworks.empty());
    EXPECT_EQ(frameworks, FrameworkDetector::detect(*app));
    const ThirdPartySDKDetector sdks;
    EXPECT_EQ(sdks.detect(*model, std::nullopt), sdks.detect(*app, std::nullopt));
    for (const auto& binary : model->frameworkBinaries()) {
        EXPECT_EQ(model->diskReads(binary.parent_path() / "Info.plist"), 1u) << binary;
    }

    const auto bundleInfo = AppStoreBundleExtractor::extract(*model);
    EXPECT_EQ(bundleInfo, AppStoreBundleExtractor::extract(*app));
    ASSERT_TRUE(bundleInfo.appBundleSizeBytes);
    EXPECT_GT(*bundleInfo.appBundleSizeBytes, 11 * 1024 * 1024);

    const auto readiness = CheckerWiring::readinessChecker();
    const auto fromModel = readiness.check(*model, bundleInfo, {}, {}, {}, std::nullopt);
    EXPECT_EQ(fromModel.toJSON(), readiness.check(*app, bundleInfo, {}, {}, {}, std::nullopt).toJSON());
    // The clip's size was taken from the tree and judged.
    ASSERT_TRUE(fromModel.reviewExtras);
    EXPECT_NE(fromModel.reviewExtras->toJSON().dump().find("appclip.sizeRisk"), std::string::npos);
    IPAScanner::removeTemporaryDirectory(*unpacked);
}

TEST(BundleReadOnce, KeptFilesAreReadOnceAndTheSafetyRulesStillHold)
{
    const testing::PrivateTmpdir tmp;
    const auto app = tmp.path() / "Demo.app";
    std::filesystem::create_directories(app);
    fs::writeAtomically(app / "Info.plist", "<plist><dict><key>A</key><string>1</string></dict></plist>");
    fs::writeAtomically(tmp.path() / "outside.txt", "secret");
    std::filesystem::create_symlink(tmp.path() / "outside.txt", app / "leak.txt");

    const auto model = BundleModel::build(app);
    const BundleModel* reads = model.get();
    ASSERT_TRUE(model->infoPlist());
    EXPECT_EQ(model->infoPlist()->stringFor("A"), "1");

    // Changed on the disk after the model read it: the scan keeps seeing what it read.
    fs::writeAtomically(app / "Info.plist", "changed");
    const auto info = bundle::readDictionary(reads, app, app / "Info.plist");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->stringFor("A"), "1");
    EXPECT_EQ(model->diskReads(app / "Info.plist"), 1u);
    const auto fromPropertyList = bundle::readDictionaryFile(reads, app / "Info.plist", bundle::kMaxPropertyListBytes,
                                                             bundle::kMaxPropertyListObjects);
    ASSERT_TRUE(fromPropertyList);
    EXPECT_EQ(fromPropertyList->stringFor("A"), "1");
    // A reader handed no model reads the disk.
    EXPECT_FALSE(bundle::readDictionary(app, app / "Info.plist"));

    // A link out of the bundle is refused before the model is asked; a file
    // outside the bundle is read, never kept.
    EXPECT_FALSE(bundle::readFile(reads, app, app / "leak.txt", 1024));
    EXPECT_EQ(model->diskReads(app / "leak.txt"), 0u);
    EXPECT_EQ(bundle::readFile(reads, tmp.path(), tmp.path() / "outside.txt", 1024), "secret");
    EXPECT_EQ(model->diskReads(tmp.path() / "outside.txt"), 0u);
}

}  // namespace
}  // namespace quorvane
