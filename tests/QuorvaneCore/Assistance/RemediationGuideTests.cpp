/*
 * Pins the Markdown brief, its sections, the shortened preview and the JSON summary, which are all
 * built from a ScanResult. One whole brief is compared as literal text to fix the order and
 * spacing of the sections, and the section functions are then tested alone with richer data.
 * Checklist rows feed two sections: they are listed as fixes, and their wording helps decide which
 * files are named for change. The preview is the brief cut to a number of lines, and the JSON is
 * parsed back to check its keys and values.
 */
#include "QuorvaneCore/Assistance/RemediationGuideGenerator.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

#include <gtest/gtest.h>

#include <cstdio>

namespace quorvane {
namespace {

using Gen = RemediationGuideGenerator;

// The main manifest is marked as present, so the PrivacyInfo group appears in the files section
// only if a row or another field asks for it.
ScanResult resultWithChecklist(std::vector<std::string> rows)
{
    ScanResult result;
    result.hasMainManifest = true;
    // The readiness result is optional and must hold a value before its checklist can be reached
    // through the arrow.
    result.appStoreReadiness = AppStoreReadinessResult{};
    result.appStoreReadiness->checklistToFix = std::move(rows);
    return result;
}

TEST(RemediationBrief, WholeBriefOfAPlainScan)
{
    ScanResult result;
    result.hasMainManifest = true;
    AppStoreVerdict stored;
    stored.decision = AppStoreDecision::blocked;
    stored.score = 40;
    result.submissionVerdict = stored;  // shown as stored, even if the catalog would score otherwise
    result.riskLevel = RiskLevel::medium;
    result.riskScore = 12;
    // Empty lists have their own wording: the linked frameworks line has no count, and the
    // sensitive API line carries an extra "(required-reason)" that disappears once there are
    // categories to name.
    EXPECT_EQ(Gen::briefMarkdown(result),
              "# Quorvane — App Store fix brief\n"
              "\n"
              "## Scan facts\n"
              "\n"
              "- **Target platform:** " +
                  result.targetPlatform.summary() +
                  "\n"
                  "- **Submission readiness:** 40/100 (blocked)\n"
                  "- **Internal risk level:** MEDIUM (penalty points 12)\n"
                  "- **Main app PrivacyInfo.xcprivacy:** present\n"
                  "- **Linked frameworks:** none\n"
                  "- **Risky frameworks:** none flagged\n"
                  "- **Sensitive API categories (required-reason):** none reported\n"
                  "- **Embedded targets missing PrivacyInfo.xcprivacy:** none listed\n"
                  "\n"
                  "## Fix checklist\n"
                  "\n"
                  "_No blocking issues found. Manually verify: 1024×1024 icon (no alpha), ATT usage description, "
                  "ITSAppUsesNonExemptEncryption, and App Review notes._\n"
                  "\n"
                  "## Files to change\n"
                  "\n"
                  "Review **Info.plist**, **PrivacyInfo.xcprivacy**, and **Assets.xcassets** if Evidence or "
                  "checklist implies plist, manifest, or icon work.\n"
                  "\n"
                  "---\n"
                  "\n"
                  "**Paste this into Cursor / Copilot / ChatGPT:**\n"
                  "\n"
                  "```text\n"
                  "Fix every item in the checklist above. Output only file diffs or complete file contents — no "
                  "explanations. Use exact Apple API names, plist keys, and reason codes from Apple's documentation. "
                  "Do not invent SDK names or entitlements. If a file path is ambiguous, ask before writing.\n"
                  "```\n");
    // The JSON must take its score from the stored verdict too, so that brief and summary agree on
    // 40.
    EXPECT_NE(Gen::machineSummaryJSON(result).find("\"compliance_score\": 40"), std::string::npos);
}

TEST(RemediationBrief, ScanFactsWithData)
{
    ScanResult result;
    // The names are given in reverse alphabetical order, so the checks below can tell a sorted
    // line from one left in stored order.
    result.frameworks = {{"Zeta", std::nullopt}, {"Alpha", "1.0"}};
    result.riskyFrameworks = {{"Zeta", std::nullopt}, {"Alpha", "1.0"}};
    result.sensitiveAPIs = {"FileTimestamp", "DiskSpace"};
    result.missingManifests = {"Zeta", "Alpha"};
    const auto facts = Gen::scanFactsMarkdown(result);
    // No verdict is stored here, so the facts must match a fresh evaluation. Computing the
    // expected score and decision keeps this test independent of the scoring rules.
    const auto verdict = evaluateScanVerdict(result);
    EXPECT_NE(facts.find("- **Submission readiness:** " + std::to_string(verdict.score) + "/100 (" +
                         std::string(json::toText(verdict.decision)) + ")\n"),
              std::string::npos);
    EXPECT_NE(facts.find("- **Main app PrivacyInfo.xcprivacy:** missing\n"), std::string::npos);
    // Sorted, and without versions: Alpha is stored with "1.0", but the line shows the name alone.
    EXPECT_NE(facts.find("- **Linked frameworks (2):** Alpha, Zeta\n"), std::string::npos);
    EXPECT_NE(facts.find("- **Risky frameworks:** Zeta, Alpha\n"), std::string::npos);  // stored order
    EXPECT_NE(facts.find("- **Sensitive API categories:** DiskSpace, FileTimestamp\n"), std::string::npos);
    EXPECT_NE(facts.find("- **Embedded targets missing PrivacyInfo.xcprivacy:** Alpha, Zeta\n"), std::string::npos);

    // Names from the build cannot add links or HTML.
    result.frameworks = {{"[x](http://e.example)<b>", std::nullopt}};
    // The backslash before the parenthesis breaks the link and the one before the angle bracket
    // stops the tag; the other characters stay readable.
    EXPECT_NE(Gen::scanFactsMarkdown(result).find("- **Linked frameworks (1):** [x]\\(http://e.example)\\<b>\n"),
              std::string::npos);
}

TEST(RemediationBrief, LongFrameworkListIsCutByCharacters)
{
    ScanResult result;
    for (int i = 0; i < 600; ++i) {
        // "F" with three digits and the closing null takes five bytes, so eight are enough for
        // numbers up to 599.
        char name[8];
        // Names of equal length make the total easy to work out: 600 names of 4 characters and 599
        // separators of 2 give 3598, far over the limit of 500.
        std::snprintf(name, sizeof name, "F%03d", i);
        result.frameworks.push_back({name, std::nullopt});
    }
    const auto facts = Gen::scanFactsMarkdown(result);
    const std::string prefix = "- **Linked frameworks (600):** ";
    const auto start = facts.find(prefix);
    ASSERT_NE(start, std::string::npos);
    // The length is the position of the line feed less the start and the prefix, which leaves just
    // the list of names.
    const auto line = facts.substr(start + prefix.size(), facts.find('\n', start) - start - prefix.size());
    // size() counts bytes. The names are ASCII, so 497 characters are 497 bytes, and the ellipsis
    // adds its three UTF-8 bytes.
    EXPECT_EQ(line.size(), 497u + std::string("…").size());
    EXPECT_TRUE(line.starts_with("F000, F001, "));
    EXPECT_TRUE(line.ends_with("…"));

    // Characters, not bytes: 501 two-byte letters are cut after 497 of them.
    result.frameworks = {{std::string(), std::nullopt}};
    // One character over the limit but 1002 bytes long, so a cut made by bytes would give a
    // different result.
    for (int i = 0; i < 501; ++i) {
        result.frameworks[0].name += "é";
    }
    const auto accented = Gen::scanFactsMarkdown(result);
    std::string expected;
    for (int i = 0; i < 497; ++i) {
        expected += "é";
    }
    EXPECT_NE(accented.find("(1):** " + expected + "…\n"), std::string::npos);
    // Exactly 500 stays whole.
    result.frameworks[0].name = std::string(500, 'a');
    EXPECT_NE(Gen::scanFactsMarkdown(result).find("(1):** " + std::string(500, 'a') + "\n"), std::string::npos);
}

TEST(RemediationBrief, ChecklistRows)
{
    const struct {
        std::string_view row;
        std::string_view line;
    } cases[] = {
        {"  Privacy manifest —   Add PrivacyInfo.xcprivacy  \n", "- [ ] Privacy manifest → Add PrivacyInfo.xcprivacy"},
        {"Tracking — a — b", "- [ ] Tracking → a — b"},
        {"No separator", "- [ ] No separator → Apply project changes that resolve this finding for the scanned binary."},
        {" \t\n ", "- [ ] (empty row)"},
        {"", "- [ ] (empty row)"},
    };
    // A row splits at its first separator only, so "Tracking — a — b" keeps "a — b" as the fix.
    // Runs of blanks shrink to one, and a row of nothing but blanks counts as empty.
    for (const auto& c : cases) {
        EXPECT_EQ(Gen::checklistRow(c.row), c.line) << c.row;
    }
    // Rows keep the order of the checklist, and each ends with its own line feed, the last one
    // included.
    EXPECT_EQ(Gen::fixChecklistMarkdown(resultWithChecklist({"A — b", "C"})),
              "- [ ] A → b\n- [ ] C → Apply project changes that resolve this finding for the scanned binary.\n");
}

TEST(RemediationBrief, FilesToChange)
{
    // These reasons are named because more than one expectation below needs the exact text or
    // combines it with others.
    const std::string plistReason =
        "- Checklist references plist / ATT / launch / ATS / encryption / scenes / background modes\n";
    const std::string sensitiveReason = "- Sensitive API categories require matching usage strings / configuration\n";

    // The manifest is present and no sensitive API is set, so the row alone decides, and it must
    // raise the icon group and nothing else.
    EXPECT_EQ(Gen::filesToChangeMarkdown(resultWithChecklist({"Icon — Marketing icon has ALPHA"})),
              "### Assets.xcassets (App Icon set)\n\n- Icon or asset-catalog signals in checklist\n\n");

    // Entitlements comes before the privacy manifest in the rows but after it in the expected
    // text: the groups have a fixed order that does not follow the checklist.
    auto result = resultWithChecklist({"Info.plist — Missing NSCameraUsageDescription", "Entitlements — mismatch",
                                       "Privacy manifest — missing"});
    result.hasMainManifest = false;
    // A single sensitive API adds a reason to two groups, Info.plist and PrivacyInfo.xcprivacy.
    result.sensitiveAPIs = {"DiskSpace"};
    EXPECT_EQ(Gen::filesToChangeMarkdown(result),
              "### Info.plist\n\n" + plistReason + sensitiveReason +
                  "\n"
                  "### PrivacyInfo.xcprivacy\n\n"
                  "- Main app PrivacyInfo.xcprivacy is missing\n"
                  "- Required Reason API declarations must cover sensitive API categories listed in Evidence\n"
                  "- Privacy manifest or Required Reason / tracking coherence\n"
                  "\n"
                  "### Entitlements (.entitlements)\n\n- Entitlements called out in checklist\n\n");

    // Without a readiness result only the manifest flag and the sensitive APIs count.
    ScanResult bare;
    bare.hasMainManifest = false;
    EXPECT_EQ(Gen::filesToChangeMarkdown(bare),
              "### PrivacyInfo.xcprivacy\n\n- Main app PrivacyInfo.xcprivacy is missing\n\n");
    // The loose keyword "ats" matches inside ordinary words.
    EXPECT_EQ(Gen::filesToChangeMarkdown(resultWithChecklist({"Whatsoever — thing"})),
              "### Info.plist\n\n" + plistReason + "\n");
    // A listing of groups leaves two empty lines before the rule.
    EXPECT_NE(Gen::briefMarkdown(bare).find("- Main app PrivacyInfo.xcprivacy is missing\n\n\n---\n"),
              std::string::npos);
}

TEST(RemediationBrief, PreviewCut)
{
    namespace Export = RemediationExport;
    std::string text;
    for (int i = 1; i <= 119; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    // 119 line feeds: 120 pieces, kept whole.
    EXPECT_EQ(Export::truncatedPreview(text, 120), text);
    const auto longer = text + "line 120\n";  // 121 pieces
    std::string expected;
    // With a limit of 120, 118 lines are kept, and the empty line and the notice fill the other
    // two. The last kept line gets no line feed here because the notice text starts with two.
    for (int i = 1; i <= 118; ++i) {
        expected += "line " + std::to_string(i) + (i < 118 ? "\n" : "");
    }
    expected += "\n\n_(Output truncated to 120 lines.)_\n";
    EXPECT_EQ(Export::truncatedPreview(longer, 120), expected);
    // The notice needs two lines, so a limit of 2 leaves no room for content.
    EXPECT_EQ(Export::truncatedPreview("a\nb\nc", 2), "\n\n_(Output truncated to 2 lines.)_\n");
    // A limit below 2 is raised to 2, and the notice reports the raised number.
    EXPECT_EQ(Export::truncatedPreview("a\nb\nc", 0), "\n\n_(Output truncated to 2 lines.)_\n");
    // Empty text stays empty and gets no notice.
    EXPECT_EQ(Export::truncatedPreview("", 120), "");

    // 200 rows make the brief longer than 120 lines, so the preview has to be cut.
    const auto result = resultWithChecklist(std::vector<std::string>(200, "Row — fix"));
    const auto preview = Export::previewMarkdown(result, "en");
    // The language argument does not change the preview: all three codes give the same text.
    EXPECT_EQ(preview, Export::previewMarkdown(result, "fr"));
    EXPECT_EQ(preview, Export::previewMarkdown(result, "es"));
    EXPECT_EQ(preview, Export::truncatedPreview(Gen::briefMarkdown(result), 120));
    EXPECT_TRUE(preview.ends_with("\n\n_(Output truncated to 120 lines.)_\n"));
    EXPECT_EQ(Export::defaultMarkdownFilename, "APP_STORE_REMEDIATION_BRIEF.md");
}

TEST(MachineSummary, KeysAndValues)
{
    // The rows are out of alphabetical order on purpose. The checklist must keep its order, while
    // the manifest and API lists below must come out sorted.
    auto result = resultWithChecklist({"B — second", "A — first"});
    result.riskLevel = RiskLevel::high;
    result.riskScore = 31;
    result.sensitiveAPIs = {"FileTimestamp", "DiskSpace"};
    result.missingManifests = {"Zeta", "Alpha"};
    const auto text = Gen::machineSummaryJSON(result);
    const auto parsed = json::parse(text);
    ASSERT_TRUE(parsed) << text;
    std::vector<std::string> keys;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        keys.push_back(it.key());
    }
    // Comparing the whole list also catches an added key, which the checks by value below would
    // not show.
    EXPECT_EQ(keys, (std::vector<std::string>{"apple_distribution_target", "checklist_to_fix", "compliance_score",
                                              "has_main_privacy_manifest", "missing_framework_manifests",
                                              "pack_scope", "risk_level", "risk_score", "risky_framework_names",
                                              "schema_version", "sensitive_api_categories"}));
    EXPECT_EQ((*parsed)["apple_distribution_target"], result.targetPlatform.summary());
    EXPECT_EQ((*parsed)["checklist_to_fix"], json::Json::array({"B — second", "A — first"}));
    // Without a stored verdict the score must still be the effective one, so it is computed here
    // and not written as a number.
    EXPECT_EQ((*parsed)["compliance_score"], effectiveVerdict(result).score);
    EXPECT_EQ((*parsed)["has_main_privacy_manifest"], true);
    EXPECT_EQ((*parsed)["missing_framework_manifests"], json::Json::array({"Alpha", "Zeta"}));
    EXPECT_EQ((*parsed)["pack_scope"], "full");
    EXPECT_EQ((*parsed)["risk_level"], "HIGH");
    EXPECT_EQ((*parsed)["risk_score"], 31);
    EXPECT_EQ((*parsed)["risky_framework_names"], json::Json::array());
    EXPECT_EQ((*parsed)["schema_version"], 1);
    EXPECT_EQ((*parsed)["sensitive_api_categories"], json::Json::array({"DiskSpace", "FileTimestamp"}));
    EXPECT_NE(text.find('\n'), std::string::npos) << "pretty-printed";

    // A target given as second argument replaces the platform summary of the result. A result
    // without a checklist still writes the key, with an empty array.
    const auto other = json::parse(Gen::machineSummaryJSON(ScanResult{}, "watchOS (high)"));
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)["apple_distribution_target"], "watchOS (high)");
    EXPECT_EQ((*other)["checklist_to_fix"], json::Json::array());
}

}  // namespace
}  // namespace quorvane
