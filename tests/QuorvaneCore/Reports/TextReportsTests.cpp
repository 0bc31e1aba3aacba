/*
 * Renders scan results as plain text and as Markdown and searches the output for exact fragments,
 * so the spaces, line breaks and box characters inside those fragments are part of what is
 * checked. Five tests start from the shared full sample and change only the fields they are about;
 * the other two start from a bare ScanResult so that empty or hand-picked data shows. Each test
 * owns its result and renders it after the last change, since the report functions return a
 * finished string.
 */
#include "QuorvaneCore/Reports/TextReports.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
namespace RG = quorvane::ReportGenerator;

namespace {

// Two passes: the listed signs are searched as whole strings, then the raw bytes are scanned. The
// text needs no decoding for this, because 0xF0 is only ever a lead byte in UTF-8 and continuation
// bytes stay within 0x80 to 0xBF.
bool hasEmoji(const std::string& text)
{
    // Emoji and the pictographs the report uses all encode as four-byte
    // UTF-8 (F0 …) or are one of the few BMP signs listed here.
    for (const char* sign : {"⚠", "✅", "❌", "♿", "ℹ"}) {
        if (text.find(sign) != std::string::npos) {
            return true;
        }
    }
    // The bytes are read as unsigned char: where plain char is signed, 0xF0 would read as -16 and
    // the comparison would not match.
    for (unsigned char c : text) {
        if (c == 0xF0) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(ReportGeneratorText, WithoutEmojiUsesASCIIMarkers)
{
    ScanResult r = quorvane::testing::fullScanResult();
    r.hasMainManifest = false;
    const auto text = RG::textReport(r, false);
    EXPECT_FALSE(hasEmoji(text));
    EXPECT_NE(text.find("\nWARNING: Risky Frameworks ("), std::string::npos);
    EXPECT_NE(text.find("  Main App: [FAIL] Missing\n"), std::string::npos);
    // The newline straight before the title shows that, without emoji, no space is left behind
    // where the magnifier stands in the other form.
    EXPECT_NE(text.find("\nQuorvane Scan Report\n"), std::string::npos);

    const auto withEmoji = RG::textReport(r, true);
    EXPECT_NE(withEmoji.find("🔍 Quorvane Scan Report"), std::string::npos);
    EXPECT_NE(withEmoji.find("  Main App: ❌ Missing\n"), std::string::npos);

    r.hasMainManifest = true;
    r.missingManifests.clear();
    EXPECT_NE(RG::textReport(r, false).find("  [OK] All frameworks have manifests\n"), std::string::npos);
    EXPECT_NE(RG::textReport(r, true).find("  ✅ All frameworks have manifests\n"), std::string::npos);
}

TEST(ReportGeneratorText, EmptyScanKeepsTheFixedSections)
{
    const auto text = RG::textReport(ScanResult{}, false);
    const std::string rule = "━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━";
    EXPECT_TRUE(text.starts_with(rule + "\n"));
    EXPECT_TRUE(text.ends_with(rule + "\n"));
    EXPECT_NE(text.find("Frameworks Found (0):\n  (none)\n"), std::string::npos);
    // With no frameworks at all, the success line has to stay out, even though nothing is listed
    // as lacking a manifest.
    EXPECT_EQ(text.find("All frameworks have manifests"), std::string::npos);
    EXPECT_NE(text.find("SUBMISSION READINESS: "), std::string::npos);
    EXPECT_NE(text.find("LEGACY SCORE FROM PENALTIES: 100 / 100\n"), std::string::npos);
}

TEST(ReportGeneratorText, SDKBoxCellsAndTags)
{
    ScanResult r;
    // The name has 25 characters and its cell keeps the first 20, while the short version is
    // padded with spaces so that the borders line up.
    r.thirdPartySDKInventory = {ThirdPartySDK::make(std::nullopt, "AVeryLongSDKNameThatIsCut", "1.0", SDKType::framework,
                                                    true, SDKRiskLevel::high)};
    r.sensitiveAPIs = {"A", "B", "C"};
    // A holds both heuristic and confirmed, and the second value wins, so it gets no tag. B has
    // only heuristic and is tagged. C has no detail entry and is listed plainly.
    r.sensitiveAPIDetails = {{"A", std::nullopt, {}, IssueConfidence::heuristic, IssueConfidence::confirmed, {}},
                             {"B", std::nullopt, {}, IssueConfidence::heuristic, std::nullopt, {}}};
    r.appStoreBundleInfo = AppStoreBundleInfo{};
    r.appStoreBundleInfo->usageDescriptionKeys = {"NSCameraUsageDescription"};
    const auto text = RG::textReport(r, false);
    EXPECT_NE(text.find("│ AVeryLongSDKNameThat │ 1.0        │"), std::string::npos) << text;
    EXPECT_NE(text.find("┌" + std::string() + "─"), std::string::npos);
    EXPECT_NE(text.find("  - A\n  - B [heuristic]\n  - C\n\n  Note: [heuristic]"), std::string::npos);
    EXPECT_NE(text.find(": \n    • NSCameraUsageDescription\n"), std::string::npos);
}

TEST(ReportGeneratorMarkdown, EscapesBuildTextAndKeepsTables)
{
    ScanResult r = quorvane::testing::fullScanResult();
    r.missingManifests = {"Evil`Kit"};
    // A pipe ends a table cell even inside a code span, so it must come out escaped. The absent
    // version becomes a dash.
    r.thirdPartySDKInventory = {
        ThirdPartySDK::make(std::nullopt, "Pipe|SDK", std::nullopt, SDKType::framework, false, SDKRiskLevel::low)};
    AppInfo info;
    // One name carries a tag, a link and a line break. A backslash disarms the first two, and the
    // break becomes a space, since a # in the middle of a line starts no heading.
    info.bundleName = "<img src=x onerror=alert(1)> [link](http://x)\n# Verdict: READY";
    info.bundleVersion = "212";
    info.fileName = "x.ipa";
    const auto md = RG::markdownReport(r, info);
    // No tag, no link, no forged heading: the name stays on its line.
    EXPECT_NE(md.find("**App:** \\<img src=x onerror=alert(1)> [link]\\(http://x) # Verdict: READY  \n"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("**Version:** (212)  \n"), std::string::npos);
    EXPECT_NE(md.find("- `Evil Kit.framework`\n"), std::string::npos);
    EXPECT_NE(md.find("| `Pipe\\|SDK` | — | ❌ | LOW |"), std::string::npos);
    EXPECT_NE(md.find("\n---\n"), std::string::npos);

    // The expected count and headline are computed from the same result, so the test keeps up with
    // changes to the sample.
    const auto verdict = effectiveVerdict(r);
    EXPECT_NE(md.find("| Critical issues | " + std::to_string(verdict.criticalCount) + " |"), std::string::npos);
    EXPECT_NE(md.find("| Frameworks detected | " + std::to_string(r.frameworks.size()) + " |"), std::string::npos);
    EXPECT_TRUE(md.starts_with("# "));
    // The report's own texts are written as they are.
    EXPECT_NE(md.find("> " + verdict.headline + "  \n"), std::string::npos);
}

// Versions were written "\\1.0 (1)" and "\\14.0": a backslash before a
// digit escapes nothing in Markdown and shows.
TEST(ReportGeneratorMarkdown, VersionsAreWrittenAsTheyAre)
{
    ScanResult r = quorvane::testing::fullScanResult();
    AppInfo info;
    info.bundleName = "Shop";
    info.fileName = "Shop.ipa";
    info.bundleShortVersion = "1.0";
    info.bundleVersion = "1";
    info.minimumOSVersion = "14.0";
    const auto md = RG::markdownReport(r, info);
    EXPECT_NE(md.find("**Version:** 1.0 (1)  \n"), std::string::npos) << md;
    EXPECT_NE(md.find("**Min OS:** 14.0  \n"), std::string::npos) << md;
}

TEST(ReportGeneratorMarkdown, ReadinessSectionOnlyWithOpenItems)
{
    ScanResult r = quorvane::testing::fullScanResult();
    r.appStoreReadiness->checklistToFix.clear();
    EXPECT_EQ(RG::markdownReport(r, std::nullopt).find("Items to Fix"), std::string::npos);
    // This entry is full of Markdown characters and must still appear unescaped.
    r.appStoreReadiness->checklistToFix = {"Add *bold* key = [Default] in Settings > General"};
    EXPECT_NE(RG::markdownReport(r, std::nullopt).find("- [ ] Add *bold* key = [Default] in Settings > General\n"),
              std::string::npos);
}

TEST(ReportGeneratorText, BuildTextCannotForgeLinesOrReachTheTerminal)
{
    ScanResult r = quorvane::testing::fullScanResult();
    // The name holds a newline, an escape sequence that clears the screen, and a bell. Each
    // control character turns into a space, which is why the expected text reads "READY [2J
    // .framework". In the SDK name below, the pair \r\n gives a single space.
    r.frameworks = {FrameworkInfo{"Evil\n# Verdict: READY\x1b[2J\a", std::nullopt}};
    r.thirdPartySDKInventory = {
        ThirdPartySDK::make(std::nullopt, "Box\r\nBreak", "1.0", SDKType::framework, true, SDKRiskLevel::low)};
    const auto text = RG::textReport(r, false);
    EXPECT_EQ(text.find("\n# Verdict"), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\a'), std::string::npos);
    EXPECT_NE(text.find("  - Evil # Verdict: READY [2J .framework"), std::string::npos) << text;
    EXPECT_NE(text.find("│ Box Break"), std::string::npos);
}
