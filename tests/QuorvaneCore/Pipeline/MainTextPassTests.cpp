// The scan makes one pass over the main executable's text for every pattern
// its checks look for; each check then answers from it. The checks answer
// the same with the pass as with a search of their own, and no question of
// theirs escapes the pass.

#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"
#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Criteria/SensitiveAPIScanner.hpp"
#include "QuorvaneCore/Infrastructure/SearchedText.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvane {
namespace {

namespace stdfs = std::filesystem;

// What every check that searches the main executable's text says about an app.
struct TextAnswers {
    std::string readiness;
    std::vector<AccessibilityNutritionLabelsChecker::SignalPair> accessibility;
    std::vector<DetectedSensitiveAPI> sensitive;
    bool operator==(const TextAnswers&) const = default;
};

TextAnswers answersFor(const stdfs::path& app, const stdfs::path& executable, const std::string& text)
{
    const auto readiness = CheckerWiring::readinessChecker();
    const auto bundleInfo = AppStoreBundleExtractor::extract(app);
    TextAnswers answers;
    answers.readiness = readiness.check(app, bundleInfo, {}, {}, {}, text).toJSON().dump();
    answers.accessibility = AccessibilityNutritionLabelsChecker::binarySignals(text);
    const SensitiveAPIScanner sensitive(
        SensitiveAPIScanner::requiredReasonCategoryFilter(PolicyLoader::snapshot()->sensitiveAPIs));
    answers.sensitive = sensitive.scan(app, {{executable, text}});
    return answers;
}

TEST(MainTextPass, ChecksAnswerAsWithoutThePassAndAskNothingElse)
{
    const testing::PrivateTmpdir tmp;
    stdfs::create_directories(tmp.path() / "bad");
    stdfs::create_directories(tmp.path() / "good");
    std::vector<stdfs::path> archives = {UITestIPAFixtureBuilder::buildSampleArchive(true, tmp.path() / "bad"),
                                         UITestIPAFixtureBuilder::buildSampleArchive(false, tmp.path() / "good")};
    if (const auto real = testing::realFixtures()) {
        archives.push_back(*real / "ipa/fastlane_example_cocoapods_ExampleProductName.ipa");
        archives.push_back(*real / "ipa/fastlane_core_very-capable-app.ipa");
    }
    const ComplianceScanner scanner;
    std::size_t checked = 0;
    for (const auto& archive : archives) {
        if (!stdfs::exists(archive)) {
            continue;
        }
        SCOPED_TRACE(archive.filename().string());
        auto unpacked = IPAScanner::extractArchive(archive);
        ASSERT_TRUE(unpacked);
        const auto app = IPAScanner::locateApp(*unpacked);
        ASSERT_TRUE(app);
        // The samples' executables hold only the names they are meant to
        // show (no Mach-O header): the file CFBundleExecutable names.
        const auto plist = PropertyList::readDictionaryFile(*app / "Info.plist", 1 << 20, 10000);
        ASSERT_TRUE(plist);
        const auto name = plist->stringFor("CFBundleExecutable");
        ASSERT_TRUE(name);
        const auto executable = std::optional<stdfs::path>(*app / *name);
        const std::string text = BinaryInspector::binaryText(*executable);
        if (text.empty()) {  // the good sample's executable holds no names
            IPAScanner::removeTemporaryDirectory(*unpacked);
            continue;
        }
        ++checked;

        const TextAnswers searched = answersFor(*app, *executable, text);
        const std::size_t before = SearchedText::directSearchesOfRegisteredTexts();
        {
            const SearchedText::Registration pass(text, scanner.mainTextPatterns());
            ASSERT_TRUE(SearchedText(text).hasPass());
            EXPECT_EQ(answersFor(*app, *executable, text), searched);
        }
        EXPECT_EQ(SearchedText::directSearchesOfRegisteredTexts(), before) << "a check asked for a pattern the pass lacks";
        IPAScanner::removeTemporaryDirectory(*unpacked);
    }
    EXPECT_GE(checked, 1u);
}

}  // namespace
}  // namespace quorvane
