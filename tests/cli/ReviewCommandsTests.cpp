// `quorvane pack`, `review` and `manifest` end to end on the built-in bad
// sample, with and without the sample review contexts as imported context.

#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace sfs = std::filesystem;

using Outcome = testing::CommandOutcome;

// Runs the built quorvane program as a separate process and judges it by its exit code, its
// printed text and the files it writes. The fixture writes a fresh bad sample archive into the
// work folder before each test, and the tests pass that archive to the commands through run().
// Sample, pack and manifest end with 0 on success, review ends with 2 because the sample is
// blocked, and rejected arguments or inputs end with 3. Each test closes by checking that the
// private temporary folder holds nothing but the work folder.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // A final newline adds no empty entry, so "a\nb\n" gives two lines, while an empty line in the
    // middle is kept as an empty string.
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

class ReviewCommandsTest : public ::testing::Test {
protected:
    // Must stay declared before work, whose initializer calls tmp.path(); members are initialized
    // in declaration order.
    testing::PrivateTmpdir tmp;
    sfs::path work = tmp.path() / "work";
    // Empty until SetUp has run the sample command and found the file it wrote.
    sfs::path archive;

    void SetUp() override
    {
        sfs::create_directories(work);
        const auto written = run({"sample", "full-bad", "--out", work.string()});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
        // archive that was never written.
        ASSERT_EQ(written.exitCode, 0) << written.err;
        archive = work / "SnapBargain.ipa";
        ASSERT_TRUE(sfs::exists(archive));
    }

    // Runs quorvane with TMPDIR set to the private folder and a C locale.
    Outcome run(const std::vector<std::string>& arguments)
    {
        return testing::runQuorvane(arguments, tmp.path(), tmp.path());
    }

    // The sample context files of a scenario copied into the work folder.
    std::pair<std::string, std::string> contextFiles(ReviewContextSampleScenario scenario)
    {
        const auto log = work / (std::string(SampleReviewContext::logResourceName(scenario)) + ".txt");
        const auto metadata = work / (std::string(SampleReviewContext::metadataResourceName(scenario)) + ".json");
        // Both streams are temporaries, closed at the end of their statements, so the files are
        // complete on disk before a command reads them. The dereference requires the scenario's
        // resource to be in the bundle.
        std::ofstream(log) << *ResourceBundle::file(SampleReviewContext::logResourcePath(scenario));
        std::ofstream(metadata) << *ResourceBundle::file(SampleReviewContext::metadataResourcePath(scenario));
        return {log.string(), metadata.string()};
    }

    // Compares the whole listing, so an extraction folder left beside work fails the test, while
    // files a test puts inside work do not matter.
    void expectNothingLeft() { EXPECT_EQ(tmp.entries(), std::vector<std::string>{"work"}); }
};

TEST_F(ReviewCommandsTest, PackWritesItsFilesInTheFixedOrder)
{
    const std::vector<std::string> documents{"REVIEW_ROOM.md",
                                             "REVIEWER_NOTES_DRAFT.md",
                                             "FIX_PLAN.md",
                                             "APP_STORE_CONNECT_METADATA_CHECKLIST.md",
                                             "ITMS_ERRORS_MAPPED.md",
                                             "REVIEW_ROOM_DIGEST.json",
                                             "FIX_NOTES.md",
                                             "APP_REVIEW_CHECKLIST.md",
                                             "APP_STORE_REMEDIATION_BRIEF.md",
                                             "QUORVANE_MACHINE_SUMMARY.json",
                                             "QUORVANE_RESULTS.sarif.json",
                                             "PrivacyInfo.xcprivacy"};
    auto withoutITMS = documents;
    // Index 4 is ITMS_ERRORS_MAPPED.md, which is expected only when an upload log is imported;
    // reordering the list above means changing this number.
    withoutITMS.erase(withoutITMS.begin() + 4);

    const auto [log, metadata] = contextFiles(ReviewContextSampleScenario::mixed);
    struct Case {
        std::vector<std::string> extra;
        // Points at one of the two lists above, which outlive the loop.
        const std::vector<std::string>* head;
    };
    for (const auto& c : {Case{{}, &withoutITMS}, Case{{"--itms", log, "--metadata", metadata}, &documents}}) {
        SCOPED_TRACE(c.extra.size());
        // The extra arguments number 0 or 4, giving pack0 and pack4. Separate folders keep the
        // first run's files out of the second run's count.
        const auto folder = work / ("pack" + std::to_string(c.extra.size()));
        std::vector<std::string> arguments{"pack", archive.string(), "--out", folder.string()};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const auto result = run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;

        std::vector<std::string> names;
        for (const auto& line : lines(result.out)) {
            ASSERT_EQ(sfs::path(line).parent_path(), folder);
            EXPECT_TRUE(sfs::is_regular_file(line)) << line;
            names.push_back(sfs::path(line).filename().string());
        }
        // Strictly more, because at least one fix file must follow the fixed documents. It also
        // keeps the iterator ranges below within names.
        ASSERT_GT(names.size(), c.head->size());
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(c.head->size())),
                  *c.head);
        // The remaining fix files by name.
        EXPECT_TRUE(std::is_sorted(names.begin() + static_cast<long>(c.head->size()), names.end()));
        // Every printed path was found to be a file directly in this folder, so with distinct
        // names an equal count means that nothing was written without being printed.
        std::size_t onDisk = 0;
        for ([[maybe_unused]] const auto& entry : sfs::directory_iterator(folder)) {
            ++onDisk;
        }
        EXPECT_EQ(onDisk, names.size());

        const auto digest =
            json::decodeText<ReviewRoomDigest>(fs::readFile(folder / "REVIEW_ROOM_DIGEST.json", 1 << 24).value());
        ASSERT_TRUE(digest);
        // The command was given a full path, but the digest records only the file name, so the
        // temporary folder does not show up in this field.
        EXPECT_EQ(digest->dossierMetadata->sourceArtifactPath, "SnapBargain.ipa");
        EXPECT_EQ(digest->verdict.decision, AppStoreDecision::blocked);
        EXPECT_TRUE(PropertyList::readDictionaryFile(folder / "PrivacyInfo.xcprivacy"));
        const auto sarif =
            nlohmann::json::parse(fs::readFile(folder / "QUORVANE_RESULTS.sarif.json", 1 << 24).value());
        EXPECT_EQ(sarif["version"], "2.1.0");
    }
    // pack4 is the run with the mixed context, whose metadata leads to this open checklist item.
    const auto checklist = fs::readFile(work / "pack4" / "APP_STORE_CONNECT_METADATA_CHECKLIST.md", 1 << 20).value();
    EXPECT_NE(checklist.find("- [ ] **Reviewer access is missing for a login-gated app** \u2014 "), std::string::npos);
    expectNothingLeft();
}

TEST_F(ReviewCommandsTest, ReviewPrintsTheDigestAndTheMemo)
{
    const auto both = run({"review", archive.string()});
    EXPECT_EQ(both.exitCode, 2) << both.err;
    const auto json = run({"review", archive.string(), "--json"});
    EXPECT_EQ(json.exitCode, 2);
    const auto digest = json::decodeText<ReviewRoomDigest>(json.out);
    ASSERT_TRUE(digest) << json.out;
    // Fatal, because the checks below index gates 0 and 3.
    ASSERT_EQ(digest->gates.size(), 6u);
    EXPECT_EQ(digest->dossierMetadata->languageCode, "en");
    EXPECT_EQ(digest->dossierMetadata->sourceArtifactPath, "SnapBargain.ipa");
    // Without metadata the App Store Connect gate cannot pass.
    EXPECT_NE(digest->gates[3].status, ReviewGateStatus::pass);

    const auto memo = run({"review", archive.string(), "--memo"});
    EXPECT_EQ(memo.exitCode, 2);
    EXPECT_TRUE(memo.out.starts_with("# Reviewer Notes Draft\n\n")) << memo.out;
    // The memo comes from a different process than the digest, so the draft must be identical from
    // run to run and printed with nothing added.
    EXPECT_EQ(memo.out, digest->reviewerMemo.draft);
    // Both: the JSON, an empty line, the memo.
    EXPECT_TRUE(both.out.starts_with("{\n"));
    EXPECT_NE(both.out.find("}\n\n# Reviewer Notes Draft\n"), std::string::npos);
    // The two flags exclude each other; asking for both outputs means giving neither.
    EXPECT_EQ(run({"review", archive.string(), "--json", "--memo"}).exitCode, 3);

    // Imported context: complete metadata lets the App Store Connect gate out of manual; the upload errors block.
    const auto [log, metadata] = contextFiles(ReviewContextSampleScenario::itmsBlockers);
    const auto withContext = run({"review", archive.string(), "--json", "--itms", log, "--metadata", metadata});
    EXPECT_EQ(withContext.exitCode, 2);
    const auto contextDigest = json::decodeText<ReviewRoomDigest>(withContext.out);
    ASSERT_TRUE(contextDigest);
    EXPECT_NE(contextDigest->gates[3].status, ReviewGateStatus::manual);
    EXPECT_EQ(contextDigest->gates[0].appleCode, "ITMS-91053");
    // Compared with the digest made without context, so the increase comes from the imported
    // files.
    EXPECT_GT(contextDigest->verdict.criticalCount, digest->verdict.criticalCount);

    const auto french = run({"review", archive.string(), "--memo", "--language", "fr"});
    EXPECT_EQ(french.exitCode, 2);
    EXPECT_FALSE(french.out.starts_with("# Reviewer Notes Draft")) << french.out;
    // The heading is translated, but the French memo still contains the English verdict word.
    EXPECT_NE(french.out.find("BLOCKED"), std::string::npos);
    expectNothingLeft();
}

TEST_F(ReviewCommandsTest, ManifestPrintsAPropertyListDictionary)
{
    const auto result = run({"manifest", archive.string()});
    // Unlike review, manifest does not turn the blocked verdict into its exit code.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto plist = PropertyList::parse(result.out);
    ASSERT_TRUE(plist);
    EXPECT_TRUE(plist->isDictionary());
    EXPECT_NE(result.out.find("NSPrivacyAccessedAPITypes"), std::string::npos);
    expectNothingLeft();
}

TEST_F(ReviewCommandsTest, BadInputsFailWithOneLine)
{
    // A regular file at the path given to --out, so the pack folder cannot be created there.
    const auto blocker = work / "blocker";
    std::ofstream(blocker) << "a file where the pack folder should go";
    const auto notJSON = work / "notes.json";
    std::ofstream(notJSON) << "plain prose";
    const auto notUTF8 = work / "log.txt";
    // The bytes FF and FE never occur in UTF-8, so the text is invalid despite its readable start.
    std::ofstream(notUTF8) << "ERROR ITMS-90809 \xFF\xFE";
    const auto clean = work / "clean.txt";
    std::ofstream(clean) << "Upload succeeded.\n";
    const auto huge = work / "huge.json";
    std::ofstream(huge) << "{}";
    // Growing the file pads it with zero bytes to 8,000,001, one byte past the limit.
    std::filesystem::resize_file(huge, 8'000'000 + 1);
    const auto wrongType = work / "metadata.json";
    // Well-formed JSON with a number under the key, so the failure comes from decoding the field
    // and not from parsing.
    std::ofstream(wrongType) << R"({"privacyPolicyURL": 42})";

    struct Case {
        std::vector<std::string> arguments;
        // A part of the expected error text, searched for anywhere in standard error.
        std::string message;
    };
    const std::vector<Case> cases{
        {{"review", archive.string(), "--itms", (work / "missing.txt").string()}, "cannot read the file"},
        {{"review", archive.string(), "--metadata", notJSON.string()}, "could not be decoded"},
        // Each says why: the kind of file, the limit, the key that failed.
        {{"review", archive.string(), "--itms", work.string()}, "cannot read the file (not a regular file)"},
        {{"review", archive.string(), "--metadata", huge.string()},
         "cannot read the file (8000001 bytes, more than the limit of 8000000 bytes)"},
        {{"review", archive.string(), "--metadata", wrongType.string()}, "privacyPolicyURL"},
        {{"review", archive.string(), "--itms", notUTF8.string()}, "not UTF-8 text"},
        {{"pack", archive.string(), "--out", blocker.string()}, "could not write the submission pack"},
        {{"pack", archive.string()}, "--out"},
        {{"manifest", (work / "missing.ipa").string()}, "cannot read the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const auto result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 3);
        // Standard output stays empty on failure, so a caller that reads it never gets a partial
        // report.
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // A log without ITMS codes is accepted, with a note.
    const auto noted = run({"review", archive.string(), "--memo", "--itms", clean.string()});
    // The 2 is the sample's blocked verdict; a rejected log would have ended with 3, as in the
    // cases above.
    EXPECT_EQ(noted.exitCode, 2);
    EXPECT_NE(noted.err.find("No ITMS diagnostics found in imported text."), std::string::npos);
    expectNothingLeft();
}

}  // namespace
}  // namespace quorvane
