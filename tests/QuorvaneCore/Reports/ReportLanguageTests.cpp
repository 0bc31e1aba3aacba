// Every report writer speaks the language handed to it, whatever the
// interface language of the preferences is while it runs.

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/TextReports.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace quorvane;
namespace RG = quorvane::ReportGenerator;
namespace L = quorvane::LocalizedString;

namespace {

// Both values are constants because outputs of separate calls are compared character by character.
// The date text is passed ready-made, so it is the same in each language and cannot account for a
// difference between them.
constexpr Date fixedMoment{760000000.5};
constexpr std::string_view fixedReportDate = "1 December 2025";

AppInfo sampleAppInfo()
{
    // The values go in by position and most of them are strings, so two swapped ones would still
    // compile.
    AppInfo info{"com.example.app", "Example", "42", "1.4", "15.0", 12'345'678, Date{700000000.125}, "Example.ipa"};
    return info;
}

// The result's SDKs without the one that has no version: the diff names the
// removed one with "N/A" in its language.
ScanResult withoutUnversionedSDKs(ScanResult result)
{
    // Works on the by-value copy, so the caller's record keeps its full inventory and can serve as
    // the other side of the diff.
    std::erase_if(result.thirdPartySDKInventory, [](const ThirdPartySDK& sdk) { return !sdk.version; });
    return result;
}

// Which languages' outputs differ from one another.
enum class Differs {
    everyLanguage,
    fromEnglish,  // French and Spanish share the only text it carries ("N/D")
    never,        // machine-readable: the same texts in every language
};

struct Writer {
    // Shown in the failure trace, and its beginning also decides whether the test looks for the
    // html lang attribute.
    const char* name;
    std::function<std::string(const ScanResult&, const LocalizationBundle&)> write;
    Differs differs = Differs::everyLanguage;
};

const std::vector<Writer>& writers()
{
    // Built on the first call and shared afterwards. The lambdas capture nothing, so a call leaves
    // no state behind for the next language.
    static const std::vector<Writer> all{
        {"HTML report",
         [](const ScanResult& r, const LocalizationBundle& in) {
             return RG::htmlReport(r, sampleAppInfo(), std::nullopt, "2026.01", fixedMoment, "Criteria are old",
                                   fixedReportDate, in);
         }},
        {"HTML report of an evaluated scan",
         [](const ScanResult& r, const LocalizationBundle& in) {
             // Evaluation takes a bundle too, so the language has to be handed over in both calls.
             // The optional arguments are all absent here, while the row above fills most of them.
             return RG::htmlReport(EvaluatedScan::evaluate(r, in), sampleAppInfo(), std::nullopt, std::nullopt,
                                   std::nullopt, std::nullopt, fixedReportDate, in);
         }},
        {"cover page",
         [](const ScanResult& r, const LocalizationBundle& in) {
             return RG::coverPageHTML(r, sampleAppInfo(), fixedReportDate, in);
         }},
        {"branded page",
         [](const ScanResult&, const LocalizationBundle& in) {
             return RG::brandedHTMLDocument("Title", "Subtitle", "<p>body</p>", fixedMoment, in);
         }},
        {"report date", [](const ScanResult&, const LocalizationBundle& in) { return RG::reportDateText(fixedMoment, in); }},
        {"text report", [](const ScanResult& r, const LocalizationBundle& in) { return RG::textReport(r, true, in); }},
        {"Markdown report",
         [](const ScanResult& r, const LocalizationBundle& in) {
             return RG::markdownReport(r, sampleAppInfo(), fixedMoment, in);
         }},
        {"scan diff",
         [](const ScanResult& r, const LocalizationBundle& in) {
             // The full record is the old side and the reduced one the new side, which makes the
             // unversioned SDK a removal.
             const auto diff = ComplianceArtifacts::diff(r, withoutUnversionedSDKs(r), "old", "new", in);
             // Joining the JSON and the summary lets one string comparison cover both.
             return diff.toJSON().dump() + "\n" + ComplianceArtifacts::diffSummaryText(diff);
         },
         Differs::fromEnglish},
        {"CI report",
         [](const ScanResult& r, const LocalizationBundle& in) {
             return ComplianceArtifacts::versionedReport(r, "1.0", "QV-1", fixedMoment, in).toJSON().dump();
         },
         Differs::never},
    };
    return all;
}

}  // namespace

// For each record and writer, a first pass stores one text per language with the preferences in
// agreement, and a second repeats the call under each other preference and expects the same text.
// Three languages would give 3 stored texts and 6 comparisons. A writer that read the preferences
// instead of its bundle would pass the first pass unnoticed, but asked for French under English
// preferences it would return English and fail.
TEST(ReportLanguage, EveryWriterSpeaksTheLanguageHandedToItWhateverThePreferencesSay)
{
    ScanResult withoutVerdict = quorvane::testing::fullScanResult();
    // Without a stored verdict the writers have to cope with its absence, so both states of the
    // record are run.
    withoutVerdict.submissionVerdict.reset();
    const std::vector<std::pair<const char*, ScanResult>> results{
        {"stored verdict", quorvane::testing::fullScanResult()},
        {"no stored verdict", withoutVerdict},
    };
    // The fixture shows issues of every severity, so every part of the reports is made.
    const auto issues = EvaluatedScan::evaluate(withoutVerdict).issues;
    // Guards the sample itself: if it lost a severity, the comparisons below would still pass
    // while covering less.
    for (const auto severity : {AppIssueSeverity::critical, AppIssueSeverity::warning, AppIssueSeverity::info}) {
        EXPECT_TRUE(std::ranges::any_of(issues, [&](const AppIssue& i) { return i.severity == severity; }));
    }

    quorvane::testing::ScopedLanguage preferences("en");
    for (const auto& [resultName, result] : results) {
        for (const auto& writer : writers()) {
            SCOPED_TRACE(std::string(writer.name) + ", " + resultName);
            // Each language's output, made while the preferences name that language.
            std::map<std::string, std::string> outputs;
            for (const auto code : L::supportedLanguageCodes) {
                // The preference must be switched before the writer runs, since the stored text
                // stands for the case where both languages agree.
                preferences.use(std::string(code));
                outputs[std::string(code)] = writer.write(result, L::localizationBundle(code));
            }
            // The same while the preferences name each other language.
            for (const auto code : L::supportedLanguageCodes) {
                for (const auto other : L::supportedLanguageCodes) {
                    if (other == code) {
                        continue;
                    }
                    preferences.use(std::string(other));
                    EXPECT_EQ(writer.write(result, L::localizationBundle(code)), outputs[std::string(code)])
                        << "asked for " << code << " while the preferences name " << other;
                }
            }
            // Matches the two HTML report rows. The cover page and branded page have other names
            // and are not checked for the attribute.
            if (std::string_view(writer.name).starts_with("HTML")) {
                for (const auto code : L::supportedLanguageCodes) {
                    EXPECT_NE(outputs[std::string(code)].find("<html lang=\"" + std::string(code) + "\">"),
                              std::string::npos);
                }
            }
            // The three comparisons encode the enum: everyLanguage expects false, false, false;
            // fromEnglish false, false, true; never true, true, true. Indexing the map creates an
            // empty text for an absent code, so en, fr and es must be among the supported codes.
            EXPECT_EQ(outputs["en"] == outputs["fr"], writer.differs == Differs::never);
            EXPECT_EQ(outputs["en"] == outputs["es"], writer.differs == Differs::never);
            EXPECT_EQ(outputs["fr"] == outputs["es"], writer.differs != Differs::everyLanguage);
        }
    }
}
