/*
 * Tests how a submission pack is put together from a scan result and how it is written to disk.
 * The generator yields an ordered list of payloads, each with a name, a kind and its text; the
 * tests look at the order through the list of names and at the content by searching for a name.
 * The writer takes such a list and a folder and returns a failure or nothing, so a false result
 * means success. It checks the whole pack before it creates the folder, and several tests rely on
 * that by looking for a folder that must not exist. The fixture holds the language at English,
 * because document text depends on it.
 */
#include "QuorvaneCore/Assistance/SubmissionPackGenerator.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Assistance/RemediationGuideGenerator.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace quorvane {
namespace {

namespace Pack = SubmissionPackGenerator;

std::vector<std::string> names(const std::vector<AppStoreFixPayload>& pack)
{
    std::vector<std::string> out;
    for (const auto& payload : pack) {
        out.push_back(payload.suggestedFilename);
    }
    return out;
}

// Returns a reference into the pack, which must therefore outlive the result. When names repeat,
// the first match wins. A missing name throws, which GoogleTest reports as a failure of the
// running test.
const AppStoreFixPayload& payload(const std::vector<AppStoreFixPayload>& pack, std::string_view name)
{
    for (const auto& p : pack) {
        if (p.suggestedFilename == name) {
            return p;
        }
    }
    throw std::runtime_error("no " + std::string(name));
}

// Fixes the inputs the tests don't vary, among them the artifact name, the version "2.0.2" and the
// creation time. Tests compare against these literals, so a change here must be repeated there.
std::vector<AppStoreFixPayload> packOf(const ScanResult& result, std::vector<ITMSDiagnostic> diagnostics = {},
                                       std::optional<AppStoreConnectMetadataAuditResult> audit = std::nullopt,
                                       std::string_view languageCode = "en")
{
    return Pack::makePack(result, true, std::string("Moss.ipa"), std::nullopt, audit, diagnostics, "2.0.2",
                          languageCode, Date::fromUnixSeconds(1'765'789'500));
}

class SubmissionPack : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the language is set before the test body
    // runs and the object is destroyed after it.
    testing::ScopedLanguage language_{"en"};
};

TEST_F(SubmissionPack, FileOrderWithAndWithoutImportedContext)
{
    const auto result = testing::fullScanResult();
    const auto fixPack = AppStoreFixGenerator::fixPack(result, true);
    ASSERT_FALSE(fixPack.empty());

    const auto plain = packOf(result);
    const auto withContext = packOf(result, TransporterLogParser::parse("ERROR ITMS-90809: web view"),
                                    AppStoreConnectMetadataAuditResult{"ready", {}});
    // Ten fixed files lead a pack without imported context, but FIX_NOTES.md is one of them and
    // already counts in the fix pack, so 9 are added. With a diagnostic, ITMS_ERRORS_MAPPED.md
    // joins them and makes it 10.
    EXPECT_EQ(plain.size(), fixPack.size() + 9);
    EXPECT_EQ(withContext.size(), fixPack.size() + 10);

    const std::vector<std::string> head{"REVIEW_ROOM.md",
                                        "REVIEWER_NOTES_DRAFT.md",
                                        "FIX_PLAN.md",
                                        "APP_STORE_CONNECT_METADATA_CHECKLIST.md",
                                        "ITMS_ERRORS_MAPPED.md",
                                        "REVIEW_ROOM_DIGEST.json",
                                        "FIX_NOTES.md",
                                        "APP_REVIEW_CHECKLIST.md",
                                        "APP_STORE_REMEDIATION_BRIEF.md",
                                        "QUORVANE_MACHINE_SUMMARY.json",
                                        "QUORVANE_RESULTS.sarif.json"};
    auto withoutITMS = head;
    // Index 4 is ITMS_ERRORS_MAPPED.md. Inserting a name before it in the list above would make
    // this drop the wrong file.
    withoutITMS.erase(withoutITMS.begin() + 4);
    const auto plainNames = names(plain);
    const auto contextNames = names(withContext);
    EXPECT_EQ(std::vector<std::string>(contextNames.begin(), contextNames.begin() + 11), head);
    EXPECT_EQ(std::vector<std::string>(plainNames.begin(), plainNames.begin() + 10), withoutITMS);

    // Then PrivacyInfo.xcprivacy when the fix pack has it, then every other fix file by name.
    std::vector<std::string> rest(contextNames.begin() + 11, contextNames.end());
    auto expectedRest = names(fixPack);
    // FIX_NOTES.md comes from the fix pack but has its place among the leading files, so it must
    // not be expected a second time in the tail.
    expectedRest.erase(std::remove(expectedRest.begin(), expectedRest.end(), "FIX_NOTES.md"), expectedRest.end());
    const bool hasManifest =
        std::find(expectedRest.begin(), expectedRest.end(), "PrivacyInfo.xcprivacy") != expectedRest.end();
    std::sort(expectedRest.begin(), expectedRest.end());
    // The manifest is taken out of the sorted names and put in front, since it precedes files such
    // as AI_PROMPT_b.md that sort before it.
    if (hasManifest) {
        expectedRest.erase(std::find(expectedRest.begin(), expectedRest.end(), "PrivacyInfo.xcprivacy"));
        expectedRest.insert(expectedRest.begin(), "PrivacyInfo.xcprivacy");
    }
    EXPECT_EQ(rest, expectedRest);

    // Every payload of the fix pack is there unchanged.
    for (const auto& fix : fixPack) {
        // The lookup finds the first file of that name, so this also fails if a generated document
        // hides a fix file with the same name but other content.
        EXPECT_EQ(payload(withContext, fix.suggestedFilename), fix);
    }
}

TEST_F(SubmissionPack, DocumentKindsNamesAndContents)
{
    const auto result = testing::fullScanResult();
    const auto diagnostics = TransporterLogParser::parse("ERROR ITMS-90809: web view");
    const auto pack = packOf(result, diagnostics);

    struct Expected {
        std::string name;
        std::string display;
        AppStoreFixPayload::Kind kind;
    };
    using K = AppStoreFixPayload::Kind;
    // Entries are looked up by name, so their order here means nothing. FIX_NOTES.md is absent
    // because it comes from the fix pack, which the order test compares as a whole.
    const std::vector<Expected> documents{
        {"REVIEW_ROOM.md", "Review Room", K::markdownGuide},
        {"REVIEWER_NOTES_DRAFT.md", "Reviewer Notes Draft", K::markdownGuide},
        {"FIX_PLAN.md", "Fix Plan", K::markdownGuide},
        {"APP_STORE_CONNECT_METADATA_CHECKLIST.md", "App Store Connect metadata checklist", K::markdownGuide},
        {"ITMS_ERRORS_MAPPED.md", "ITMS errors mapped", K::markdownGuide},
        {"APP_STORE_REMEDIATION_BRIEF.md", "App Store remediation brief", K::markdownGuide},
        {"REVIEW_ROOM_DIGEST.json", "Review Room digest", K::jsonSummary},
        {"QUORVANE_MACHINE_SUMMARY.json", "Machine-readable summary", K::jsonSummary},
        {"APP_REVIEW_CHECKLIST.md", "App Review checklist", K::markdownGuide},
        {"QUORVANE_RESULTS.sarif.json", "SARIF results", K::jsonSummary},
    };
    for (const auto& d : documents) {
        const auto& p = payload(pack, d.name);
        EXPECT_EQ(p.displayName, d.display);
        EXPECT_EQ(p.kind, d.kind) << d.name;
    }

    // These two files must equal what the stand-alone exports give for the same scan, so the pack
    // cannot drift away from them.
    EXPECT_EQ(payload(pack, "APP_STORE_REMEDIATION_BRIEF.md").content, RemediationExport::previewMarkdown(result, "en"));
    EXPECT_EQ(payload(pack, "QUORVANE_MACHINE_SUMMARY.json").content,
              RemediationGuideGenerator::machineSummaryJSON(result));
    // The prefix is exactly 46 characters: 38 for the heading, 2 line breaks and 6 for the opening
    // of the first checkbox.
    EXPECT_EQ(payload(pack, "APP_STORE_CONNECT_METADATA_CHECKLIST.md").content.substr(0, 46),
              "# App Store Connect Metadata Checklist\n\n- [ ] ");
    EXPECT_NE(payload(pack, "ITMS_ERRORS_MAPPED.md").content.find("### ITMS-90809"), std::string::npos);

    // The digest: stamped with the pack's time, no diff in any gate, the same memo and plan as the files.
    const auto& digestText = payload(pack, "REVIEW_ROOM_DIGEST.json").content;
    const auto digest = json::decodeText<ReviewRoomDigest>(digestText);
    ASSERT_TRUE(digest);
    ASSERT_TRUE(digest->dossierMetadata);
    EXPECT_EQ(digest->dossierMetadata->generatedAt, Date::fromUnixSeconds(1'765'789'500));
    EXPECT_EQ(digest->dossierMetadata->sourceArtifactPath, "Moss.ipa");
    EXPECT_EQ(digest->verdict.decision, AppStoreDecision::blocked);
    // Searches the raw text, because a decoded digest cannot tell a missing diff from one written
    // as null. The key itself must be absent.
    EXPECT_EQ(digestText.find("\"diff\""), std::string::npos);
    EXPECT_EQ(payload(pack, "REVIEWER_NOTES_DRAFT.md").content, digest->reviewerMemo.draft);
    EXPECT_EQ(payload(pack, "FIX_PLAN.md").content, digest->fixPlanMarkdown);

    const auto sarif = nlohmann::json::parse(payload(pack, "QUORVANE_RESULTS.sarif.json").content);
    EXPECT_EQ(sarif["version"], "2.1.0");
    // 2.1.0 above is the version of the SARIF format, while 2.0.2 is the tool version handed to
    // makePack. The search covers the whole log and does not fix where the version stands.
    EXPECT_NE(sarif.dump().find("2.0.2"), std::string::npos);
}

TEST_F(SubmissionPack, SARIFLogThatCannotBeMadeIsLeftOut)
{
    auto result = testing::fullScanResult();
    // 0xC3 opens a two-byte UTF-8 sequence, but a space follows, so the name is invalid UTF-8 and
    // cannot go into JSON text.
    result.sensitiveAPIs.push_back(std::string("Broken \xC3 name"));
    const auto pack = packOf(result);
    const auto packNames = names(pack);
    // Only the SARIF entry is dropped. The pack is still returned, with the checklist in it, so a
    // caller cannot count on the file being present.
    EXPECT_EQ(std::find(packNames.begin(), packNames.end(), "QUORVANE_RESULTS.sarif.json"), packNames.end());
    EXPECT_NE(std::find(packNames.begin(), packNames.end(), "APP_REVIEW_CHECKLIST.md"), packNames.end());
}

TEST_F(SubmissionPack, PackOrderRanksAndTies)
{
    using K = AppStoreFixPayload::Kind;
    // The input is deliberately out of order. The two INFO_PLIST_PATCH_ATS.txt entries differ only
    // in their content, "1" and "2", which lets the test tell them apart after sorting.
    std::vector<AppStoreFixPayload> pack{
        {K::infoPlistPatch, "", "INFO_PLIST_PATCH_ATS.txt", "1"},
        {K::xcprivacyFile, "", "PrivacyInfo.xcprivacy", ""},
        {K::entitlementsPatch, "", "ENTITLEMENTS_PATCH_SIWA.txt", ""},
        {K::assistantPrompt, "", "AI_PROMPT_b.md", ""},
        {K::assistantPrompt, "", "AI_PROMPT_B.md", ""},
        {K::infoPlistPatch, "", "INFO_PLIST_PATCH_ATS.txt", "2"},
        {K::markdownGuide, "", "FIX_NOTES.md", ""},
        {K::markdownGuide, "", "REVIEW_ROOM.md", ""},
    };
    // The rank is the zero-based place in the full list of leading files: REVIEW_ROOM.md is 0 and
    // FIX_NOTES.md is 6. After those eleven files the manifest gets 11, and other names share 12.
    // These checks must run before the sort, which moves the entries in place.
    EXPECT_EQ(Pack::packFileOrder(pack[7]), 0);
    EXPECT_EQ(Pack::packFileOrder(pack[6]), 6);
    EXPECT_EQ(Pack::packFileOrder(pack[1]), 11);
    EXPECT_EQ(Pack::packFileOrder(pack[0]), 12);
    EXPECT_EQ(Pack::packFileOrder({K::markdownGuide, "", "review_room.md", ""}), 12);  // exact, case-sensitive
    Pack::sortIntoPackOrder(pack);
    // Within rank 12 the names are compared by character code, so AI_PROMPT_B.md comes before
    // AI_PROMPT_b.md. The manifest stays ahead of both through its lower rank.
    EXPECT_EQ(names(pack), (std::vector<std::string>{"REVIEW_ROOM.md", "FIX_NOTES.md", "PrivacyInfo.xcprivacy",
                                                     "AI_PROMPT_B.md", "AI_PROMPT_b.md",
                                                     "ENTITLEMENTS_PATCH_SIWA.txt", "INFO_PLIST_PATCH_ATS.txt",
                                                     "INFO_PLIST_PATCH_ATS.txt"}));
    // Equal names keep their order.
    EXPECT_EQ(pack[6].content, "1");
    EXPECT_EQ(pack[7].content, "2");
}

TEST_F(SubmissionPack, AppReviewChecklist)
{
    auto result = testing::fullScanResult();
    // Fourteen extra missing manifests push the number of issues past 12, so that the limit on
    // listed issues can be seen at work.
    for (int i = 0; i < 14; ++i) {
        result.missingManifests.push_back("Kit" + std::to_string(i));
    }
    const auto issues = AppIssueCatalog::issues(result);
    ASSERT_GE(issues.size(), 13u);
    // A made-up verdict of 77 with no critical issues, which contradicts the scan. It can only
    // appear in the text if the stored verdict is used and not worked out again.
    result.submissionVerdict = AppStoreVerdict{AppStoreDecision::risky, 0, 7, 0, 7, 77, "h", "s"};
    const auto text = Pack::appReviewChecklistMarkdown(result);

    // The stored verdict is printed even though the issues say otherwise.
    EXPECT_EQ(text.substr(0, text.find("- Target platform: ")),
              "# Quorvane App Review Checklist\n\n"
              "- Submission readiness: 77/100 (RISKY)\n"
              "- Critical issues: 0\n"
              "- Warnings: 7\n"
              "- Main PrivacyInfo.xcprivacy: " +
                  std::string(result.hasMainManifest ? "present" : "missing") + "\n");
    EXPECT_NE(text.find("- Target platform: " + result.targetPlatform.summary() + "\n\n## Fix First\n\n- [ ] ["),
              std::string::npos);
    std::size_t listed = 0;
    // Counts the listed issues by their fix lines. The search resumes one character after the last
    // hit; starting again at the hit itself would never end.
    for (auto at = text.find("\n  - Fix: "); at != std::string::npos; at = text.find("\n  - Fix: ", at + 1)) {
        ++listed;
    }
    // At least 13 issues exist, yet 12 are listed, so the rest are cut off without making the call
    // fail.
    EXPECT_EQ(listed, 12u);
    EXPECT_TRUE(text.ends_with("\n## Manual App Store Connect Checks\n\n"
                               "- [ ] Privacy Policy URL is live and reachable.\n"
                               "- [ ] Support URL is live and reachable.\n"
                               "- [ ] App Privacy answers match PrivacyInfo.xcprivacy and SDK behavior.\n"
                               "- [ ] Screenshots and previews are uploaded for every platform/localization "
                               "submitted.\n"
                               "- [ ] IAP/subscription products are review-ready, localized, and include review "
                               "screenshots.\n"
                               "- [ ] Export compliance is answered for this build.\n"
                               "- [ ] Demo account or reviewer notes are provided if login is required.\n"
                               "- [ ] Accessibility Nutrition Labels are reviewed in App Store Connect.\n"
                               "\nRe-run Quorvane after applying fixes.\n"));

    // Without a stored verdict the issues' own verdict is printed.
    result.submissionVerdict.reset();
    // The expected score is computed from the same issues rather than written down, so a change in
    // scoring doesn't break this test. The word BLOCKED is fixed, so the sample scan must keep a
    // critical issue.
    const auto evaluated = AppStoreVerdict::evaluate(issues);
    EXPECT_NE(Pack::appReviewChecklistMarkdown(result).find("- Submission readiness: " +
                                                            std::to_string(evaluated.score) + "/100 (BLOCKED)\n"),
              std::string::npos);
}

TEST_F(SubmissionPack, ChecklistEscapesNamesFromTheBuild)
{
    ScanResult result;
    // A framework name is text taken from the build, and this one would turn into a link and an
    // HTML tag if it were copied into Markdown as it is.
    result.missingManifests = {"Evil[x](http://e)<b>"};
    const auto text = Pack::appReviewChecklistMarkdown(result);
    EXPECT_EQ(text.find("[x](http://e)"), std::string::npos) << text;
    // A backslash before the opening parenthesis separates it from the bracket, which breaks the
    // link, and one before "<" breaks the tag. The other characters stay as they are, so the name
    // remains readable.
    EXPECT_NE(text.find("Evil[x]\\(http://e)\\<b>"), std::string::npos) << text;
}

TEST_F(SubmissionPack, ChecklistOrderBySeverityThenLocalizedTitle)
{
    // The id is built before the title is moved away; the other way round it would be made from a
    // moved-from string.
    const auto issue = [](std::string title, AppIssueSeverity severity) {
        AppIssue i;
        i.id = "test." + title;
        i.title = std::move(title);
        i.severity = severity;
        return i;
    };
    std::vector<AppIssue> issues{issue("beta", AppIssueSeverity::warning), issue("Zeta", AppIssueSeverity::info),
                                 issue("Beta", AppIssueSeverity::warning), issue("alpha", AppIssueSeverity::critical)};
    // Severity goes first: alpha is critical and leads, and Zeta is only info and comes last. The
    // two warnings start as beta, Beta and must swap, which shows that titles differing only in
    // case still have a fixed order and don't keep their input order.
    Pack::sortForChecklist(issues);
    std::vector<std::string> titles;
    for (const auto& i : issues) {
        titles.push_back(i.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"alpha", "Beta", "beta", "Zeta"}));
}

TEST_F(SubmissionPack, SameNamesAndOrderInEveryLanguage)
{
    const auto result = testing::fullScanResult();
    const auto english = packOf(result);
    const auto french = packOf(result, {}, std::nullopt, "fr");
    // File names do not depend on the language, so a folder written in one language is overwritten
    // name by name by a pack in another.
    EXPECT_EQ(names(english), names(french));
    EXPECT_NE(payload(english, "REVIEW_ROOM.md").content, payload(french, "REVIEW_ROOM.md").content);
    // The fixed lines of the App Review checklist stay English.
    EXPECT_NE(payload(french, "APP_REVIEW_CHECKLIST.md").content.find("## Manual App Store Connect Checks"),
              std::string::npos);
}

// ---- writing ----------------------------------------------------------------------------------

std::string readText(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as they are on disk, so the result can be compared byte for
    // byte. A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no guaranteed order, hence the sort. Subfolders are listed as well, and
// a folder that does not exist throws.
std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

const std::string validManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>NSPrivacyTracking</key><false/>"
    "</dict></plist>";

TEST_F(SubmissionPack, WriterRefusesNamesThatLeaveTheFolderAndWritesNothing)
{
    auto temp = fs::TemporaryDirectory::create();
    ASSERT_TRUE(temp);
    using K = AppStoreFixPayload::Kind;
    // The length 7 is needed for the last name: without it the string would end at the NUL
    // character and become a plain "nul". Backslashes are refused along with forward slashes.
    const std::vector<std::string> badNames{"",        ".",       "..", "../escape.md", "sub/file.md",
                                            "/abs.md", "back\\slash.md", std::string("nul\0.md", 7)};
    for (const auto& bad : badNames) {
        const auto folder = temp->path() / "pack";
        // The bad name comes second on purpose. If names were checked one at a time while writing,
        // FIRST.md and the folder would already be there when the failure is returned.
        const std::vector<AppStoreFixPayload> pack{{K::markdownGuide, "", "FIRST.md", "first"},
                                                   {K::markdownGuide, "", bad, "x"}};
        const auto failure = SubmissionPackWriter::write(folder, pack);
        ASSERT_TRUE(failure) << bad;
        EXPECT_EQ(failure->fileName, bad);
        EXPECT_NE(failure->message.find("not allowed"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder)) << bad;
    }
    // From inside "pack", "../escape.md" would land directly in the temporary folder, so that
    // folder has to be empty too.
    EXPECT_EQ(folderEntries(temp->path()), std::vector<std::string>{});
}

TEST_F(SubmissionPack, WriterChecksPrivacyManifestsFirst)
{
    auto temp = fs::TemporaryDirectory::create();
    ASSERT_TRUE(temp);
    using K = AppStoreFixPayload::Kind;
    const auto folder = temp->path() / "pack";

    // The manifest is well-formed but its top level is an array, where a dictionary is required.
    // It also follows a harmless file, so the missing folder shows that manifests are checked
    // before the first write.
    std::vector<AppStoreFixPayload> pack{{K::markdownGuide, "", "REVIEW_ROOM.md", "a"},
                                         {K::xcprivacyFile, "", "PrivacyInfo.xcprivacy", "<plist><array/></plist>"}};
    auto failure = SubmissionPackWriter::write(folder, pack);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, (SubmissionPackWriter::Failure{
                            "PrivacyInfo.xcprivacy",
                            "Generated PrivacyInfo.xcprivacy is not a valid property-list dictionary."}));
    EXPECT_FALSE(std::filesystem::exists(folder));

    // The bytes 0xFF and 0xFE never occur in UTF-8. This case has its own message, separate from
    // the one about the property list.
    pack[1].content = "\xFF\xFE";
    failure = SubmissionPackWriter::write(folder, pack);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "Generated PrivacyInfo.xcprivacy is not valid UTF-8.");

    // A snippet whose name only contains ".xcprivacy" is not checked.
    pack[1] = {K::xcprivacyFile, "", "PrivacyInfo.tracking.xcprivacy.snippet", "<key>NSPrivacyTracking</key>"};
    // The kind is still xcprivacyFile, so it is the file name that decides about the check. The
    // content is a fragment that would not pass as a manifest, yet it is written unchanged.
    EXPECT_FALSE(SubmissionPackWriter::write(folder, pack));
    EXPECT_EQ(readText(folder / "PrivacyInfo.tracking.xcprivacy.snippet"), "<key>NSPrivacyTracking</key>");
}

TEST_F(SubmissionPack, WriterWritesEveryFileAndReplacesOnlyItsOwn)
{
    auto temp = fs::TemporaryDirectory::create();
    ASSERT_TRUE(temp);
    // Neither "deep" nor the folder below it exists yet, so the writer has to create the parent
    // folders as well.
    const auto folder = temp->path() / "deep" / "QuorvaneSubmissionPack_App_EN";
    const auto pack = packOf(testing::fullScanResult());
    ASSERT_FALSE(SubmissionPackWriter::write(folder, pack));
    // Has no effect on a folder that already exists. The two small files below are closed at the
    // end of their statements, so their content is on disk before the second write.
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "mine.txt") << "keep"; }
    { std::ofstream(folder / "REVIEW_ROOM.md") << "old"; }
    // The second run must replace the old REVIEW_ROOM.md and leave mine.txt alone, as that name is
    // not in the pack.
    ASSERT_FALSE(SubmissionPackWriter::write(folder, pack));

    auto expected = names(pack);
    expected.push_back("mine.txt");
    // Sorting matches the order of folderEntries and puts equal names side by side, which
    // std::unique needs. Payloads with the same name would share one file on disk.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(folderEntries(folder), expected);
    EXPECT_EQ(readText(folder / "mine.txt"), "keep");
    for (const auto& p : pack) {
        EXPECT_EQ(readText(folder / p.suggestedFilename), p.content) << p.suggestedFilename;
    }
}

TEST_F(SubmissionPack, WriterStopsAtTheFirstFailedWriteWithoutHalfFiles)
{
    auto temp = fs::TemporaryDirectory::create();
    ASSERT_TRUE(temp);
    using K = AppStoreFixPayload::Kind;
    const auto folder = temp->path() / "pack";
    // A folder that is not empty stands where the second file should go, so a file can't take its
    // place and the write fails partway through.
    std::filesystem::create_directories(folder / "FIX_PLAN.md" / "inside");
    const std::vector<AppStoreFixPayload> pack{{K::markdownGuide, "", "REVIEW_ROOM.md", "one"},
                                               {K::markdownGuide, "", "FIX_PLAN.md", "two"},
                                               {K::markdownGuide, "", "APP_REVIEW_CHECKLIST.md", "three"}};
    const auto failure = SubmissionPackWriter::write(folder, pack);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->fileName, "FIX_PLAN.md");
    EXPECT_FALSE(failure->message.empty());
    // The first file stays, so a failed write is not rolled back. The third was never tried, and
    // no temporary or partial file is left beside them.
    EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"FIX_PLAN.md", "REVIEW_ROOM.md"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "FIX_PLAN.md"));
    EXPECT_EQ(readText(folder / "REVIEW_ROOM.md"), "one");
}

TEST(SubmissionPackWriter, UTF8Validation)
{
    EXPECT_TRUE(SubmissionPackWriter::isValidUTF8(""));
    EXPECT_TRUE(SubmissionPackWriter::isValidUTF8("plain ✓ 名前 \xF0\x9F\x98\x80"));
    // One case for each way to break UTF-8: a lead byte without its follower, overlong forms in
    // two and three bytes, a surrogate half (U+D800), a value just above the limit of U+10FFFF,
    // and a continuation byte on its own. A check that only counts the following bytes would let
    // the middle four through.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(SubmissionPackWriter::isValidUTF8(bad));
    }
}

}  // namespace
}  // namespace quorvane
