/*
 * Checks the fix pack that Gen::fixPack builds from a scan result: which files it holds, in what
 * order, under which names and with what text. Most pack tests start from a fixture result, clean
 * or rich, and compare the pack with expectations drawn from the same issue catalog and verdict
 * evaluation, so fixture changes carry through to both sides. Order matters throughout: a template
 * sits before the first prompt that needs it, and the notes come last. Two further tests take the
 * single prompt's Markdown and the list formatter by themselves, without a scan result.
 */
#include "QuorvaneCore/Assistance/AppStoreFixActionFormatter.hpp"
#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "../Pipeline/CatalogTestFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quorvane {
namespace {

namespace Gen = AppStoreFixGenerator;
using Kind = AppStoreFixPayload::Kind;

// Keeps the pack's order, so an index found in the names is also the file's index in the pack.
std::vector<std::string> filenames(const std::vector<AppStoreFixPayload>& pack)
{
    std::vector<std::string> out;
    for (const auto& p : pack) {
        out.push_back(p.suggestedFilename);
    }
    return out;
}

// Gives -1 for an absent name, which is why the result is signed: callers test presence with >= 0
// and absence with == -1.
std::ptrdiff_t position(const std::vector<std::string>& names, std::string_view name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : it - names.begin();
}

// Warnings are asked for here, so the lone notes file shows that informational issues add nothing
// even at the wider setting.
TEST(FixPack, OnlyInformationalIssuesGiveTheNotesAlone)
{
    const auto result = catalogtest::cleanResult();
    const auto pack = Gen::fixPack(result, true);
    // Has to be an ASSERT: the lines below index pack[0], which is undefined on an empty vector.
    ASSERT_EQ(pack.size(), 1u);
    EXPECT_EQ(pack[0].kind, Kind::markdownGuide);
    EXPECT_EQ(pack[0].displayName, "Fix-pack notes");
    EXPECT_EQ(pack[0].suggestedFilename, "FIX_NOTES.md");
    // The score is taken from the evaluator instead of being written into the expected text. The
    // decision is asserted because the text below spells out READY.
    const auto verdict = evaluateScanVerdict(result);
    ASSERT_EQ(verdict.decision, AppStoreDecision::ready);
    // The comparison is exact, to the missing newline at the end. With no issues the list is
    // empty, so its heading is followed by two blank lines.
    EXPECT_EQ(pack[0].content,
              "# Quorvane fix pack\n"
              "\n"
              "- **Verdict:** READY\n"
              "- **Critical:** 0\n"
              "- **Warnings:** 0\n"
              "- **Submission readiness:** " +
                  std::to_string(verdict.score) +
                  "/100\n"
                  "\n"
                  "## Issues addressed by this pack\n"
                  "\n"
                  "\n"
                  "## How to apply\n"
                  "\n"
                  "1. Open this folder in your IDE (Xcode, VS Code, Cursor, Zed, JetBrains, …).\n"
                  "2. For each `AI_PROMPT_*.md` file, paste the prompt block into your AI assistant of choice "
                  "(Cursor, GitHub Copilot, Claude Code, Codex, Continue, Cline, ChatGPT, …) scoped to your iOS "
                  "project.\n"
                  "3. Apply the matching `INFO_PLIST_*.txt`, `PrivacyInfo.xcprivacy`, or `*.swift` snippet.\n"
                  "4. Re-run `quorvane scan <path>` to confirm the verdict moves to READY.");
}

TEST(FixPack, CriticalOnlyAndWithWarnings)
{
    const auto result = catalogtest::richResult();
    const auto issues = AppIssueCatalog::issues(result);

    for (const bool includeWarnings : {false, true}) {
        const auto pack = Gen::fixPack(result, includeWarnings);
        const auto names = filenames(pack);
        SCOPED_TRACE(includeWarnings);

        // One prompt per kept issue, in catalog order, and nothing for info issues.
        std::vector<std::string> expectedPrompts;
        // Builds the expectation from severities alone: critical issues count in both passes,
        // warnings only in the second, and any other severity is skipped.
        for (const auto& issue : issues) {
            if (issue.severity == AppIssueSeverity::critical ||
                (includeWarnings && issue.severity == AppIssueSeverity::warning)) {
                expectedPrompts.push_back(Gen::promptFilename(issue.id));
            }
        }
        std::vector<std::string> prompts;
        for (const auto& p : pack) {
            if (p.kind == Kind::assistantPrompt) {
                prompts.push_back(p.suggestedFilename);
                EXPECT_TRUE(p.displayName.starts_with("AI prompt — ")) << p.displayName;
            }
        }
        // Comparing whole vectors catches a missing, extra or reordered prompt at once.
        EXPECT_EQ(prompts, expectedPrompts);
        EXPECT_EQ(names.back(), "FIX_NOTES.md");
        // A set drops duplicates, so equal sizes mean that no two files of the pack would
        // overwrite each other when written to one folder.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "names are unique";

        // Each template once, just before the prompt of the first issue asking for it.
        EXPECT_EQ(std::count(names.begin(), names.end(), "PrivacyInfo.xcprivacy"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "INFO_PLIST_PATCH_ATS.txt"), 1);
        // Adjacency is tested as index + 1. An absent template would give -1 + 1 = 0, the index of
        // a prompt standing first, so the counts above must hold for this to mean anything.
        EXPECT_EQ(position(names, "INFO_PLIST_PATCH_ATS.txt") + 1, position(names, "AI_PROMPT_ats.allowArbitraryLoads.md"));
        EXPECT_EQ(position(names, "PrivacyInfo.xcprivacy") + 1,
                  position(names, "AI_PROMPT_privacy.frameworkManifestMissing.FBSDKCoreKit.md"));
        // A fix kind without template still gets its prompt.
        EXPECT_GE(position(names, "AI_PROMPT_entitlements.provisioningMismatch.aps-environment.md"), 0);
        // The encryption template belongs to a warning only.
        if (includeWarnings) {
            EXPECT_EQ(position(names, "INFO_PLIST_PATCH_ENCRYPTION.txt") + 1,
                      position(names, "AI_PROMPT_export.missingDeclaration.md"));
            EXPECT_GE(position(names, "AI_PROMPT_sdk.riskyFrameworksDetected.md"), 0);
        }
        else {
            EXPECT_EQ(position(names, "INFO_PLIST_PATCH_ENCRYPTION.txt"), -1);
            EXPECT_EQ(position(names, "ENTITLEMENTS_PATCH_SIWA.txt"), -1);
        }
        // The only .xcprivacy file of the pack parses as a dictionary.
        for (const auto& p : pack) {
            if (p.suggestedFilename.ends_with(".xcprivacy")) {
                // The parse result is tested before it is dereferenced, so text that fails to
                // parse fails the expectation instead of crashing the test.
                const auto plist = PropertyList::parse(p.content);
                EXPECT_TRUE(plist && plist->isDictionary()) << p.suggestedFilename;
            }
        }
    }
}

TEST(FixPack, NotesListThePackAndTheScansVerdict)
{
    auto result = catalogtest::richResult();
    // Without a stored verdict the evaluation has to judge the issues themselves, which gives the
    // blocked decision that the stored one later contradicts.
    result.submissionVerdict.reset();
    const auto current = evaluateScanVerdict(result);
    ASSERT_EQ(current.decision, AppStoreDecision::blocked);
    // Returns the four lines as one block, so a find also proves that they are adjacent and in
    // this order. The decision word is passed separately because the notes print it in capitals.
    const auto verdictLines = [](std::string_view decision, const AppStoreVerdict& verdict) {
        return "- **Verdict:** " + std::string(decision) + "\n- **Critical:** " + std::to_string(verdict.criticalCount) +
               "\n- **Warnings:** " + std::to_string(verdict.warningCount) +
               "\n- **Submission readiness:** " + std::to_string(verdict.score) + "/100\n";
    };

    const auto pack = Gen::fixPack(result, false);
    // This reference points into pack, which therefore has to stay alive and unchanged while notes
    // is used.
    const auto& notes = pack.back().content;
    EXPECT_NE(notes.find(verdictLines("BLOCKED", current)), std::string::npos) << notes;
    std::string expectedList = "## Issues addressed by this pack\n\n";
    for (const auto& issue : AppIssueCatalog::issues(result)) {
        if (issue.severity == AppIssueSeverity::critical) {
            expectedList += "- [CRITICAL] " + text::markdownInline(issue.title) + "\n";
        }
    }
    // Ending the expected text with the next heading proves that nothing follows the last critical
    // issue, such as a warning let in by mistake.
    expectedList += "\n## How to apply";
    EXPECT_NE(notes.find(expectedList), std::string::npos) << notes;

    // A stored verdict is the scan's verdict, as in every other output, even
    // when the catalog would judge the result differently today.
    AppStoreVerdict stored;
    // Ready at 95 is chosen to disagree with the blocked decision above, so the notes can only
    // pass by using the stored verdict.
    stored.decision = AppStoreDecision::ready;
    stored.score = 95;
    result.submissionVerdict = stored;
    // Copied, not bound by reference to the content: the pack is a temporary that is gone after
    // this statement.
    const auto storedNotes = Gen::fixPack(result, false).back().content;
    EXPECT_NE(storedNotes.find(verdictLines("READY", stored)), std::string::npos) << storedNotes;
    // The stored verdict changes the summary lines only; the list still names the critical issues
    // of the catalog.
    EXPECT_NE(storedNotes.find(expectedList), std::string::npos) << storedNotes;
}

TEST(FixPack, PromptFilesThatWouldClashGetDistinctNames)
{
    auto result = catalogtest::cleanResult();
    result.missingManifests = {"My SDK+", "My SDK!", "Other Kit"};
    const auto pack = Gen::fixPack(result, false);
    const auto names = filenames(pack);
    // "My SDK+" and "My SDK!" both turn into My_SDK_, so the second takes the suffix _2 and ends
    // in My_SDK__2. The three issues share one manifest template, placed before the first of their
    // prompts.
    EXPECT_EQ(names, (std::vector<std::string>{"PrivacyInfo.xcprivacy",
                                               "AI_PROMPT_privacy.frameworkManifestMissing.My_SDK_.md",
                                               "AI_PROMPT_privacy.frameworkManifestMissing.My_SDK__2.md",
                                               "AI_PROMPT_privacy.frameworkManifestMissing.Other_Kit.md",
                                               "FIX_NOTES.md"}));
    // Renaming must not hide a repeated file: the two clashing prompts differ in text too.
    EXPECT_NE(pack[1].content, pack[2].content);
    // Space, plus and slash become underscores, while letters, the accented one included, dots,
    // hyphens and underscores stay.
    EXPECT_EQ(Gen::promptFilename("a b+c/d.é-_"), "AI_PROMPT_a_b_c_d.é-_.md");
    // An id quoting a long text of the build still names a file: at most
    // 255 bytes, whole characters, two ids two names, the same on every run.
    const std::string longID = "privacy.manifestUnknownCollectedDataType." + std::string(3000, 'x');
    // The ASCII part is 10 + 149 = 159 bytes long, so the two-byte letters start at offsets 159,
    // 161 and 163. Cutting the id after 160 bytes would split the first of them, which the UTF-8
    // check below would catch.
    const std::string accented = "privacy.x." + std::string(149, 'a') + "\u00e9\u00e9\u00e9";
    for (const auto& id : {longID, longID + "y", accented}) {
        const std::string name = Gen::promptFilename(id);
        // Stricter than the 255 bytes named above, which leaves room for a suffix such as _2.
        EXPECT_LE(name.size(), 200u) << name;
        EXPECT_TRUE(name.starts_with("AI_PROMPT_privacy.")) << name;
        EXPECT_TRUE(name.ends_with(".md")) << name;
        EXPECT_TRUE(quorvane::text::isValidUTF8(name)) << name;
        EXPECT_EQ(Gen::promptFilename(id), name);
    }
    // The ids differ only in their last byte, far beyond the length limit, so plain truncation
    // would give both the same name.
    EXPECT_NE(Gen::promptFilename(longID), Gen::promptFilename(longID + "y"));
}

TEST(FixPack, PromptMarkdown)
{
    AppIssue issue;
    issue.id = "x.y";
    issue.severity = AppIssueSeverity::warning;
    issue.title = "Some title";
    issue.impact = "Some impact";
    issue.fix = "Do the thing.";
    // With no reason, link or actions set, their sections are missing altogether, but the prompt
    // block remains as an empty fence.
    EXPECT_EQ(Gen::aiPromptMarkdown(issue),
              "# AI assistant prompt — Some title\n"
              "\n"
              "> Plain-Markdown prompt. Paste into any AI assistant (Cursor, GitHub Copilot, Claude Code, Codex, "
              "Continue, Cline, ChatGPT, …) inside any IDE (Xcode, VS Code, Zed, JetBrains, …).\n"
              "\n"
              "**Severity:** WARNING\n"
              "**Impact:** Some impact\n"
              "\n"
              "## Fix in one sentence\n"
              "Do the thing.\n"
              "\n"
              "## Paste-ready prompt\n"
              "```text\n"
              "```");

    issue.why = "";  // an empty why is left out like an absent one
    issue.severity = AppIssueSeverity::critical;
    issue.docURL = "https://developer.apple.com/x";
    // Only the first assistant prompt belongs in the block: the payload before it and the second
    // prompt after it must both be passed over.
    issue.actions = {AppIssueAction::copyPayload("Copy", "not a prompt"),
                     AppIssueAction::copyAssistantPrompt("Copy AI fix prompt", "PROMPT ONE"),
                     AppIssueAction::copyAssistantPrompt("Copy AI audit prompt", "PROMPT TWO")};
    auto text = Gen::aiPromptMarkdown(issue);
    EXPECT_EQ(text.find("## Why this matters"), std::string::npos);
    EXPECT_NE(text.find("**Severity:** CRITICAL\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n**Apple documentation:** https://developer.apple.com/x\n\n## Paste-ready prompt\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("\n```text\nPROMPT ONE\n```"));

    issue.why = "Because.";
    text = Gen::aiPromptMarkdown(issue);
    EXPECT_NE(text.find("\n\n## Why this matters\nBecause.\n\n## Fix in one sentence\n"), std::string::npos);

    // Texts of the issue show as written, but what would become a link or
    // a tag is made inert; the prompt is copied as it is.
    issue.title = "[My SDK](http://x.example) <b>";
    issue.fix = "Add <key>ITSAppUsesNonExemptEncryption</key> = [Default] in Settings > General";
    text = Gen::aiPromptMarkdown(issue);
    // In the title a backslash goes before the parenthesis that follows a closing bracket and
    // before the <b> tag. Brackets with no parenthesis after them, like [Default] in the fix, stay
    // untouched.
    EXPECT_TRUE(text.starts_with("# AI assistant prompt — [My SDK]\\(http://x.example) \\<b>\n")) << text;
    EXPECT_NE(text.find("\nAdd <key>ITSAppUsesNonExemptEncryption</key> = [Default] in Settings > General\n"),
              std::string::npos)
        << text;

    // A prompt holding its own fenced code gets a longer outer fence.
    issue.actions = {AppIssueAction::copyAssistantPrompt("Copy", "A\n```swift\ncode\n```\nB")};
    // The prompt contains a run of three backticks, so the outer fence uses four. With three, the
    // inner closing fence would end the block early and leave B outside it.
    EXPECT_TRUE(Gen::aiPromptMarkdown(issue).ends_with("\n````text\nA\n```swift\ncode\n```\nB\n````"));
}

TEST(FixActionFormatter, RowsAndLists)
{
    namespace F = AppStoreFixActionFormatter;
    EXPECT_EQ(F::normalizedActions({"  a \n", "", " \t\n ", "b"}), (std::vector<std::string>{"a", "b"}));
    // Rows are trimmed first and then split at a dash with a space on both sides. "A—B" has no
    // such spaces and stays whole; "X — " loses its last space in trimming, so no separator is
    // left and the dash stays in the title. The blank row is dropped.
    EXPECT_EQ(F::checklistRows({"  Privacy manifest  —  Add the file  ", "No separator here", "   ", "A—B", "X — "}),
              (std::vector<F::AIChecklistRow>{{"Privacy manifest", "Add the file"},
                                              {"No separator here", ""},
                                              {"A—B", ""},
                                              {"X —", ""}}));
    // Only the first separator splits; later ones stay in the detail.
    EXPECT_EQ(F::checklistRows({"a — b — c"}), (std::vector<F::AIChecklistRow>{{"a", "b — c"}}));
    EXPECT_EQ(F::numberedList({"first", "second"}), "1. first\n2. second");
    EXPECT_EQ(F::numberedList({}), "");
    // Unlike normalizedActions, this neither trims nor drops items: " a" keeps its space and an
    // empty item still gets a bullet. The lines are joined without a final newline.
    EXPECT_EQ(F::bulletList({" a", ""}), "-  a\n- ");
    EXPECT_EQ(F::bulletList({}), "");
}

}  // namespace
}  // namespace quorvane
