// The scan makes one pass over the main executable's text for every pattern
// its checks look for; each check then answers from it. The checks answer
// the same with the pass as with a search of their own, and no question of
// theirs escapes the pass.

#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"
#include "QuorvaneCore/Criteria/BinaryInspector.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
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

TextAnswers answersFor(const stdfs::path& app, const std::string& text)
{
    const auto readiness = CheckerWiring::readinessChecker();
    const auto bundleInfo = AppStoreBundleExtractor::extract(app);
    const auto executable = IPAScanner::mainExecutableURL(app);
    TextAnswers answers;
    answers.readiness = readiness.check(app, bundleInfo, {}, {}, {}, text).toJSON().dump();
    answers.accessibility = AccessibilityNutritionLabelsChecker::binarySignals(text);
    if (executable) {
        const SensitiveAPIScanner sensitive(
            SensitiveAPIScanner::requiredReasonCategoryFilter(PolicyLoader::snapshot()->sensitiveAPIs));
        answers.sensitive = sensitive.scan(app, {{*executable, text}});
    }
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
    for (const auto& archive : archives) {
        if (!stdfs::exists(archive)) {
            continue;
        }
        SCOPED_TRACE(archive.filename().string());
        auto unpacked = IPAScanner::extractArchive(archive);
        ASSERT_TRUE(unpacked);
        const auto app = IPAScanner::locateApp(*unpacked);
        ASSERT_TRUE(app);
        const auto executable = IPAScanner::mainExecutableURL(*app);
        ASSERT_TRUE(executable);
        const std::string text = BinaryInspector::binaryText(*executable);
        ASSERT_FALSE(text.empty());

        const TextAnswers searched = answersFor(*app, text);
        const std::size_t before = SearchedText::directSearchesOfRegisteredTexts();
        {
            const SearchedText::Registration pass(text, scanner.mainTextPatterns());
            ASSERT_TRUE(SearchedText(text).hasPass());
            EXPECT_EQ(answersFor(*app, text), searched);
        }
        EXPECT_EQ(SearchedText::directSearchesOfRegisteredTexts(), before) << "a check asked for a pattern the pass lacks";
        IPAScanner::removeTemporaryDirectory(*unpacked);
    }
}

}  // namespace
}  // namespace quorvane
