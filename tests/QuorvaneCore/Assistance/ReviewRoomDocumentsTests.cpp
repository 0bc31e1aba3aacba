/*
 * Pins the exact text that ReviewRoomMapper writes for a review room: three Markdown documents and
 * the JSON form of a digest. smallDigest builds a digest by hand, so the tests that use it
 * exercise rendering alone, with no scan behind it. The ITMS cases start from raw log text and go
 * through TransporterLogParser first. Labels depend on the interface language and the comparisons
 * are literal, so the fixture sets English before each test body.
 */
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"

#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quorvane {
namespace {

using Kind = ReviewGateKind;
using Status = ReviewGateStatus;

// The two gates are opposites: plain leaves its code, issue ids, evidence and diff at their
// defaults, while full fills them. One rendering therefore shows both the omitted and the printed
// form of each optional line.
ReviewRoomDigest smallDigest()
{
    ReviewRoomDigest digest;
    digest.executiveSummary = "RISKY at 80/100. 0 blocked gate(s), 1 risk gate(s), 0 manual gate(s).";
    ReviewGate plain;
    plain.kind = Kind::binaryUpload;
    plain.status = Status::pass;
    plain.title = "Binary Upload";
    plain.summary = "No blocking signal found for this gate.";
    plain.topAction = {"No action needed", "Keep it green.", std::nullopt, std::nullopt};
    ReviewGate full;
    full.kind = Kind::privacy;
    full.status = Status::risk;
    full.title = "Privacy";
    full.summary = "Something. Next fix: Do it";
    // The title differs from the detail on purpose: the Markdown must print "The detail" after
    // "Top action", and the title must not appear in its place.
    full.topAction = {"A different title", "The detail", "privacy.a", "ITMS-91053"};
    full.appleCode = "ITMS-91053";
    full.confidence = IssueConfidence::likely;
    full.issueIDs = {"privacy.a", "privacy.b"};
    // Evidence and diff do not show up in the expected Markdown; they are here so that the JSON
    // round trip has nested values to carry.
    full.evidence = {{"issue.privacy.a", "A", "d", "Scan evidence", std::nullopt, IssueConfidence::likely}};
    full.diff = ReviewGateDiff{1, 2, "1 fixed, 2 new since previous scan."};
    digest.gates = {plain, full};
    // The .75 in the timestamp proves that fractions are cut, not rounded: the JSON must say
    // 09:05:00, where rounding would give 09:05:01.
    digest.dossierMetadata = SubmissionDossierMetadata{"Moss",      "com.example.moss",
                                                       "1.2",       "45",
                                                       "Moss.ipa",  Date::fromUnixSeconds(1'765'789'500.75),
                                                       "en"};
    return digest;
}

class ReviewRoomDocuments : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a test that switches the language
    // does not change the starting language of the next one.
    testing::ScopedLanguage language_{"en"};
};

TEST_F(ReviewRoomDocuments, ReviewRoomMarkdown)
{
    // The first gate sets no confidence, so its "Confirmed" comes from the default value. It also
    // has no "Apple code" or "Linked issues" line, because lines without a value are left out
    // instead of printed empty. A blank line closes each gate, the last one included.
    EXPECT_EQ(ReviewRoomMapper::reviewRoomMarkdown(smallDigest()),
              "# Review Room\n\n"
              "RISKY at 80/100. 0 blocked gate(s), 1 risk gate(s), 0 manual gate(s).\n\n"
              "## Apple gates\n\n"
              "### Binary Upload \u2014 PASS\n\n"
              "No blocking signal found for this gate.\n\n"
              "- Top action: Keep it green.\n"
              "- Confidence: Confirmed\n"
              "\n"
              "### Privacy \u2014 RISK\n\n"
              "Something. Next fix: Do it\n\n"
              "- Top action: The detail\n"
              "- Apple code: ITMS-91053\n"
              "- Confidence: Likely\n"
              "- Linked issues: privacy.a, privacy.b\n"
              "\n");

    // With no gates the section heading still stands and nothing follows it.
    ReviewRoomDigest none;
    none.executiveSummary = "S";
    EXPECT_EQ(ReviewRoomMapper::reviewRoomMarkdown(none), "# Review Room\n\nS\n\n## Apple gates\n\n");
}

TEST_F(ReviewRoomDocuments, MetadataChecklist)
{
    // Nullopt means no metadata was imported, so the whole manual list is printed unticked. An
    // audit with no findings, just below, is a different state and gives a single ticked line.
    EXPECT_EQ(ReviewRoomMapper::metadataChecklistMarkdown(std::nullopt),
              "# App Store Connect Metadata Checklist\n\n"
              "- [ ] Privacy Policy URL is live and reachable.\n"
              "- [ ] Support URL is live and reachable.\n"
              "- [ ] Screenshots and previews exist for each submitted platform/localization.\n"
              "- [ ] App Privacy answers match PrivacyInfo.xcprivacy and SDK behavior.\n"
              "- [ ] Export compliance is answered for this build.\n"
              "- [ ] Reviewer access, demo account, or notes are provided if login is required.\n");
    EXPECT_EQ(ReviewRoomMapper::metadataChecklistMarkdown(AppStoreConnectMetadataAuditResult{"ready", {}}),
              "# App Store Connect Metadata Checklist\n\n"
              "- [x] Imported metadata passes Quorvane's offline checklist.\n");
    const AppStoreConnectMetadataAuditResult one{
        "blocked", {{"metadata.ageRating", "blocked", "Age rating questionnaire not declared", "Complete it.",
                     "https://developer.apple.com/help/x"}}};
    // Each finding becomes one unticked item made of its title and fix; its status and help link
    // are not printed.
    EXPECT_EQ(ReviewRoomMapper::metadataChecklistMarkdown(one),
              "# App Store Connect Metadata Checklist\n\n"
              "- [ ] **Age rating questionnaire not declared** \u2014 Complete it.\n");
}

TEST_F(ReviewRoomDocuments, ITMSErrorsMapped)
{
    EXPECT_EQ(ReviewRoomMapper::itmsErrorsMarkdown({}),
              "# ITMS Errors Mapped\n\nNo ITMS diagnostics were imported.\n");
    // One line has the "ERROR " prefix and the other does not, yet both give a diagnostic. The
    // evidence text below starts at the code, so the prefix is dropped.
    const auto diagnostics = TransporterLogParser::parse("ERROR ITMS-90809: old web view\nITMS-12345: new thing");
    ASSERT_EQ(diagnostics.size(), 2u);
    // The fix texts are read from the parsed diagnostics, so rewording a fix does not break this
    // test. A code with a known rule prints that rule and "covered"; ITMS-12345 has none, so the
    // rule line is absent and the status is "gap".
    EXPECT_EQ(ReviewRoomMapper::itmsErrorsMarkdown(diagnostics),
              "# ITMS Errors Mapped\n\n"
              "### ITMS-90809\n\n"
              "- Evidence: ITMS-90809: old web view\n"
              "- Top action: " +
                  diagnostics[0].fix +
                  "\n"
                  "- Quorvane rule: deprecated.uiwebview\n"
                  "- Status: covered\n\n"
                  "### ITMS-12345\n\n"
                  "- Evidence: ITMS-12345: new thing\n"
                  "- Top action: " +
                  diagnostics[1].fix +
                  "\n"
                  "- Status: gap\n\n");
}

TEST_F(ReviewRoomDocuments, TextsFromTheBuildOrTheImportsAreEscaped)
{
    auto digest = smallDigest();
    digest.gates[1].summary = "Kit<img src=x>[a](http://e). Next fix: `rm`";
    // A line break inside the detail would end the list item early, so it must come out as a
    // space.
    digest.gates[1].topAction.detail = "Line one\nline [two]";
    const auto markdown = ReviewRoomMapper::reviewRoomMarkdown(digest);
    // Each doubled backslash is a single one in the output. The opening angle bracket, the
    // backtick and the parenthesis right after a closing bracket are escaped, which is enough to
    // stop tags, code spans and links; square brackets and the closing angle bracket stay as they
    // are.
    EXPECT_NE(markdown.find("Kit\\<img src=x>[a]\\(http://e). Next fix: \\`rm\\`\n"), std::string::npos)
        << markdown;
    EXPECT_NE(markdown.find("- Top action: Line one line [two]\n"), std::string::npos) << markdown;

    auto diagnostics = TransporterLogParser::parse("ERROR ITMS-90809: <script>x</script> [see](http://e)");
    const auto itms = ReviewRoomMapper::itmsErrorsMarkdown(diagnostics);
    EXPECT_NE(itms.find("- Evidence: ITMS-90809: \\<script>x\\</script> [see]\\(http://e)\n"), std::string::npos)
        << itms;
    // The fix holds a plain "App Store Connect > App Information" path, which must stay readable
    // and so comes out unchanged.
    const AppStoreConnectMetadataAuditResult audit{
        "blocked",
        {{"metadata.iapScreenshot.x", "blocked", "IAP review screenshot missing: <b>[x]", "Open App Store Connect > App Information.", "u"}}};
    EXPECT_NE(ReviewRoomMapper::metadataChecklistMarkdown(audit).find(
                  "- [ ] **IAP review screenshot missing: \\<b>[x]** \u2014 Open App Store Connect > App Information.\n"),
              std::string::npos);
}

TEST_F(ReviewRoomDocuments, LabelsFollowTheInterfaceLanguage)
{
    language_.use("fr");
    const auto checklist = ReviewRoomMapper::metadataChecklistMarkdown(std::nullopt);
    // The checks look for the absence of the English text instead of for French wording, so
    // translations can be edited freely.
    EXPECT_EQ(checklist.find("Privacy Policy URL is live"), std::string::npos);
    const auto markdown = ReviewRoomMapper::reviewRoomMarkdown(smallDigest());
    EXPECT_NE(markdown.find("\u2014 PASS\n"), std::string::npos);  // status words are never translated
    EXPECT_NE(markdown.find(": Confirmed\n"), std::string::npos);
    EXPECT_EQ(markdown.find("- Top action:"), std::string::npos);
}

TEST_F(ReviewRoomDocuments, DigestJSONHasSortedKeysISODatesAndReadsBack)
{
    const auto digest = smallDigest();
    const auto text = ReviewRoomMapper::digestJSON(digest);
    // Pretty-printed, one member per line.
    EXPECT_NE(text.find("\n  \"dossierMetadata\": {"), std::string::npos);
    // The offsets of the keys show their order. A key that is not found gives npos, the largest
    // value, so it fails the comparison in which it should come first.
    const auto dossier = text.find("\"dossierMetadata\"");
    const auto summary = text.find("\"executiveSummary\"");
    const auto plan = text.find("\"fixPlanMarkdown\"");
    const auto gates = text.find("\"gates\"");
    const auto memo = text.find("\"reviewerMemo\"");
    const auto verdict = text.find("\"verdict\"");
    EXPECT_LT(dossier, summary);
    EXPECT_LT(summary, plan);
    EXPECT_LT(plan, gates);
    EXPECT_LT(gates, memo);
    EXPECT_LT(memo, verdict);
    // Inside a gate appleCode precedes confidence and criticalCount.
    const auto gateText = text.substr(text.find("\"appleCode\": \"ITMS-91053\""));
    EXPECT_LT(gateText.find("\"appleCode\""), gateText.find("\"confidence\""));
    EXPECT_LT(gateText.find("\"confidence\""), gateText.find("\"criticalCount\""));
    EXPECT_NE(text.find("\"generatedAt\": \"2025-12-15T09:05:00Z\""), std::string::npos);

    const auto parsed = nlohmann::json::parse(text);
    // Empty optionals are left out of the object altogether; a null value would still make
    // contains() return true.
    EXPECT_FALSE(parsed["gates"][0].contains("appleCode"));
    EXPECT_FALSE(parsed["gates"][0].contains("diff"));
    EXPECT_EQ(parsed["gates"][1]["status"], "risk");

    auto back = json::decodeText<ReviewRoomDigest>(text);
    ASSERT_TRUE(back);
    auto expected = digest;
    expected.dossierMetadata->generatedAt = Date::fromUnixSeconds(1'765'789'500);  // whole seconds only
    EXPECT_EQ(*back, expected);
}

TEST_F(ReviewRoomDocuments, DigestThatCannotBeEncodedGivesEmptyObject)
{
    auto digest = smallDigest();
    // Byte C3 opens a two-byte UTF-8 sequence, but a space follows, so the string is not valid
    // UTF-8. digestJSON must then return an empty object and not let an exception out.
    digest.executiveSummary = std::string("bad \xC3 text");
    EXPECT_EQ(ReviewRoomMapper::digestJSON(digest), "{}");
}

}  // namespace
}  // namespace quorvane
