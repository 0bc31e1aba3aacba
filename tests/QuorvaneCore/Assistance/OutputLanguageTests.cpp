// The review room, the submission pack and the SARIF log speak the language
// they are handed, whatever the interface language of the moment.

#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackGenerator.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/SARIFReportGenerator.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

namespace L = LocalizedString;

// The named texts of one output, in a fixed order.
using Texts = std::vector<std::pair<std::string, std::string>>;

// Path and time are fixed so that two runs can differ only through language.
const std::string artifactPath = "/builds/Moss.ipa";
const Date generatedAt = Date::fromUnixSeconds(1'765'789'500);

// Critical, warning and info issues, a previous scan with other issues in
// the same gates, and an imported context with metadata findings and ITMS
// diagnostics: every kind of text of the room shows.
struct Input {
    ScanResult result;
    // Holds different issues from the current result, so that the comparison between scans has
    // something to report.
    ScanResult previous;
    ReviewRoomContext context;
    AppInfo appInfo;
};

// Built once, on first use, and handed out as const, so all three generators and each language
// read identical data.
const Input& input()
{
    static const Input made = [] {
        Input in;
        in.result = testing::fullScanResult();
        in.previous.missingManifests = {"LedgerCharts.framework"};
        in.previous.riskyFrameworks = {{"AdsKit", std::nullopt}};
        const auto sample = SampleReviewContext::load(ReviewContextSampleScenario::mixed);
        // A fatal assertion can't be used here, because it returns without a value and this lambda
        // returns an Input. The check records the failure and the condition below guards the
        // access.
        EXPECT_TRUE(sample.has_value());
        if (sample) {
            in.context = sample->context;
        }
        in.appInfo.bundleIdentifier = "com.example.moss";
        in.appInfo.bundleName = "Moss";
        in.appInfo.bundleVersion = "42";
        in.appInfo.bundleShortVersion = "1.4";
        in.appInfo.fileName = "Moss.ipa";
        return in;
    }();
    return made;
}

// The language goes in twice: as a code for building the digest, and as a bundle for the functions
// that render it. The checklist and the ITMS map are also made from no data, since their empty
// forms have texts of their own.
Texts digestTexts(const std::string& code)
{
    const auto& in = input();
    const auto bundle = L::localizationBundle(code);
    const auto digest =
        ReviewRoomMapper::digest(in.result, in.previous, in.appInfo, artifactPath, in.context, generatedAt, code);
    Texts out{
        {"verdict", digest.verdict.toJSON().dump()},
        {"memo", digest.reviewerMemo.toJSON().dump()},
        {"summary", digest.executiveSummary},
        {"fix plan", digest.fixPlanMarkdown},
        {"dossier", digest.dossierMetadata ? digest.dossierMetadata->toJSON().dump() : ""},
        {"digest JSON", ReviewRoomMapper::digestJSON(digest)},
        {"REVIEW_ROOM.md", ReviewRoomMapper::reviewRoomMarkdown(digest, bundle)},
        {"metadata checklist", ReviewRoomMapper::metadataChecklistMarkdown(in.context.metadataAudit, bundle)},
        {"metadata checklist without audit", ReviewRoomMapper::metadataChecklistMarkdown(std::nullopt, bundle)},
        {"ITMS map", ReviewRoomMapper::itmsErrorsMarkdown(in.context.transporterDiagnostics, bundle)},
        {"ITMS map without diagnostics", ReviewRoomMapper::itmsErrorsMarkdown({}, bundle)},
    };
    // One entry per gate, so a mismatch names the gate instead of pointing at the whole digest.
    for (const auto& gate : digest.gates) {
        out.emplace_back("gate " + std::string(json::toText(gate.kind)), gate.toJSON().dump());
    }
    return out;
}

// Uses the file name as the label and puts the display name in front of the content, so all three
// are compared.
Texts packTexts(const std::string& code)
{
    const auto& in = input();
    Texts out;
    for (const auto& payload :
         SubmissionPackGenerator::makePack(in.result, true, std::string("Moss.ipa"), in.appInfo,
                                           in.context.metadataAudit, in.context.transporterDiagnostics, "2.0.2", code,
                                           generatedAt)) {
        out.emplace_back(payload.suggestedFilename, payload.displayName + "\n" + payload.content);
    }
    return out;
}

// The log is a single text, kept in a list of one so that the test can treat it like the other
// outputs.
Texts sarifTexts(const std::string& code)
{
    return {{"SARIF log", SARIFReportGenerator::generate(input().result, artifactPath, "2.0.2",
                                                         L::localizationBundle(code))}};
}

// Builds a reference with interface and requested language equal, then repeats each request under
// the two other interface languages. That makes six crossed pairs per output, such as French
// requested with an English interface, and each must match its reference exactly.
TEST(AssistanceOutputLanguage, EveryTextFollowsTheLanguageHandedInNotTheInterfaceLanguage)
{
    struct Output {
        const char* name;
        Texts (*make)(const std::string& code);
    };
    const std::vector<Output> outputs{
        {"review-room digest", digestTexts},
        {"submission pack", packTexts},
        {"SARIF log", sarifTexts},
    };
    const std::vector<std::string> codes{"en", "fr", "es"};

    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        std::map<std::string, Texts> reference;
        for (const auto& code : codes) {
            // Created inside the loop body, so each setting lasts for one pass only.
            testing::ScopedLanguage preference(code);
            reference[code] = output.make(code);
            ASSERT_FALSE(reference[code].empty());
        }
        for (const auto& code : codes) {
            for (const auto& other : codes) {
                if (other == code) {
                    continue;
                }
                testing::ScopedLanguage preference(other);
                const auto made = output.make(code);
                // Stops before the loop below, which indexes both lists with one counter.
                ASSERT_EQ(made.size(), reference[code].size()) << code << " with the interface in " << other;
                for (std::size_t i = 0; i < made.size(); ++i) {
                    EXPECT_EQ(made[i], reference[code][i]) << code << " with the interface in " << other;
                }
            }
        }
        // Equal texts under a changed interface would also come from a generator that ignores the
        // requested code and always writes one language. These three comparisons rule that out.
        EXPECT_NE(reference["en"], reference["fr"]);
        EXPECT_NE(reference["en"], reference["es"]);
        EXPECT_NE(reference["fr"], reference["es"]);
    }
}

}  // namespace
}  // namespace quorvane
