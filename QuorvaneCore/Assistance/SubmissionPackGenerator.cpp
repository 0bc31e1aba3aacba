/*
 * Builds the files of a submission pack in memory, as payloads with a name and content. The public
 * makePack overloads supply what the caller left out, namely the evaluation of a raw result or the
 * current time, and choose the localization table before they meet in packIn. packIn starts from
 * the fix pack, adds the review guides, JSON summaries and SARIF log under names still free, and
 * sorts the lot into a fixed order. The App Review checklist can also be made by itself, from its
 * own sorted copy of the issues.
 */
#include "QuorvaneCore/Assistance/SubmissionPackGenerator.hpp"

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Assistance/RemediationGuideGenerator.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"
#include "QuorvaneCore/Reports/SARIFReportGenerator.hpp"

#include <algorithm>
#include <set>

namespace quorvane::SubmissionPackGenerator {

namespace {

using Kind = AppStoreFixPayload::Kind;

// Changes only ASCII a to z, so "critical" becomes "CRITICAL" while the bytes of multi-byte UTF-8
// characters pass through untouched. The C locale plays no part.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// Gives nothing when generation throws a standard exception or the text is not valid UTF-8. packIn
// then leaves this one file out and still delivers the others.
std::optional<std::string> sarifLog(const ScanResult& result, const std::optional<std::string>& sourceFileName,
                                    std::string_view toolVersion, const LocalizationBundle& in)
{
    try {
        auto text = SARIFReportGenerator::generate(result, sourceFileName, toolVersion, in);
        if (!SubmissionPackWriter::isValidUTF8(text)) {
            return std::nullopt;
        }
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The pack with every text looked up in `in`, the table of languageCode.
std::vector<AppStoreFixPayload> packIn(const EvaluatedScan& scan, bool includeWarnings,
                                       const std::optional<std::string>& sourceFileName,
                                       const std::optional<AppInfo>& appInfo,
                                       const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                       const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                       std::string_view languageCode, Date generatedAt, const LocalizationBundle& in)
{
    const ScanResult& result = scan.result;
    auto pack = AppStoreFixGenerator::fixPack(scan, includeWarnings, in);
    // Filled with the names from the fix pack first, so its files take precedence over anything
    // added below.
    std::set<std::string, std::less<>> usedNames;
    for (const auto& payload : pack) {
        usedNames.insert(payload.suggestedFilename);
    }
    const auto add = [&](Kind kind, std::string_view displayName, std::string_view filename, std::string content) {
        // insert reports false for a name that is already taken, and the new content is then
        // dropped. The first file under a name wins: if the fix pack already holds a file called
        // sarifFilename, the log generated below is discarded. The order of the add calls
        // therefore matters only for such clashes, because the pack is sorted at the end.
        if (!usedNames.insert(std::string(filename)).second) {
            return;
        }
        pack.push_back({kind, std::string(displayName), std::string(filename), std::move(content)});
    };

    const ReviewRoomContext context{metadataAudit, diagnostics};
    // Computed once and used for the Review Room, the reviewer notes, the fix plan and the digest
    // JSON, so these four rest on the same findings and the same generatedAt.
    const auto digest =
        ReviewRoomMapper::digest(scan, {}, appInfo, sourceFileName, context, generatedAt, languageCode);

    add(Kind::markdownGuide, "Review Room", reviewRoomFilename, ReviewRoomMapper::reviewRoomMarkdown(digest, in));
    add(Kind::markdownGuide, "Reviewer Notes Draft", reviewerNotesFilename, digest.reviewerMemo.draft);
    add(Kind::markdownGuide, "Fix Plan", fixPlanFilename, digest.fixPlanMarkdown);
    add(Kind::markdownGuide, "App Store Connect metadata checklist", metadataChecklistFilename,
        ReviewRoomMapper::metadataChecklistMarkdown(metadataAudit, in));
    // Only this file depends on there being diagnostics. The metadata checklist above is added
    // even without an audit, since its generator takes the optional as it is.
    if (!diagnostics.empty()) {
        add(Kind::markdownGuide, "ITMS errors mapped", itmsErrorsFilename,
            ReviewRoomMapper::itmsErrorsMarkdown(diagnostics, in));
    }
    add(Kind::markdownGuide, "App Store remediation brief", RemediationExport::defaultMarkdownFilename,
        RemediationExport::truncatedPreview(RemediationGuideGenerator::briefMarkdown(scan),
                                            RemediationExport::previewLineLimit));
    add(Kind::jsonSummary, "Review Room digest", reviewDigestFilename, ReviewRoomMapper::digestJSON(digest));
    add(Kind::jsonSummary, "Machine-readable summary", machineSummaryFilename,
        RemediationGuideGenerator::machineSummaryJSON(scan));
    add(Kind::markdownGuide, "App Review checklist", appReviewChecklistFilename,
        appReviewChecklistMarkdown(scan, in));
    if (auto sarif = sarifLog(result, sourceFileName, toolVersion, in)) {
        add(Kind::jsonSummary, "SARIF results", sarifFilename, std::move(*sarif));
    }

    // Must come after the last add, as the files above are not appended in pack order.
    sortIntoPackOrder(pack);
    return pack;
}

}  // namespace

// Stamps the pack with the current time. Pass generatedAt to the longer overload when two runs
// have to carry the same time.
std::vector<AppStoreFixPayload> makePack(const ScanResult& result, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode)
{
    return makePack(result, includeWarnings, sourceFileName, appInfo, metadataAudit, diagnostics, toolVersion,
                    languageCode, Date::now());
}

// Takes a raw result and evaluates it with the same table that packIn then uses, so the evaluation
// and the pack's texts cannot end up in different languages.
std::vector<AppStoreFixPayload> makePack(const ScanResult& result, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode, Date generatedAt)
{
    // The one table every text of the pack comes from.
    const auto in = LocalizedString::localizationBundle(languageCode);
    return packIn(EvaluatedScan::evaluate(result, in), includeWarnings, sourceFileName, appInfo, metadataAudit,
                  diagnostics, toolVersion, languageCode, generatedAt, in);
}

// For callers that already hold an evaluated scan: it is used as given and not evaluated a second
// time. The pack is stamped with the current time.
std::vector<AppStoreFixPayload> makePack(const EvaluatedScan& scan, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode)
{
    return makePack(scan, includeWarnings, sourceFileName, appInfo, metadataAudit, diagnostics, toolVersion,
                    languageCode, Date::now());
}

// languageCode only picks the table for the texts made here; the scan stays as the caller
// evaluated it. The table is created in the call expression itself and lives until packIn has
// returned, which is long enough because the payloads own their strings.
std::vector<AppStoreFixPayload> makePack(const EvaluatedScan& scan, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode, Date generatedAt)
{
    // The one table every text of the pack comes from.
    return packIn(scan, includeWarnings, sourceFileName, appInfo, metadataAudit, diagnostics, toolVersion,
                  languageCode, generatedAt, LocalizedString::localizationBundle(languageCode));
}

// The rank is the position in the table: reviewRoomFilename gets 0, "FIX_NOTES.md" 6 and
// "PrivacyInfo.xcprivacy" 11. A name that is not listed gets 12, the size of the table, and so
// sorts behind all listed ones. Names are compared exactly, including case.
int packFileOrder(const AppStoreFixPayload& payload)
{
    // A new kind of pack file needs an entry here and a larger array size; otherwise it lands
    // among the unlisted files at the end.
    static constexpr std::array<std::string_view, 12> order{
        reviewRoomFilename,
        reviewerNotesFilename,
        fixPlanFilename,
        metadataChecklistFilename,
        itmsErrorsFilename,
        reviewDigestFilename,
        "FIX_NOTES.md",
        appReviewChecklistFilename,
        RemediationExport::defaultMarkdownFilename,
        machineSummaryFilename,
        sarifFilename,
        "PrivacyInfo.xcprivacy",
    };
    const auto found = std::find(order.begin(), order.end(), payload.suggestedFilename);
    return found == order.end() ? static_cast<int>(order.size()) : static_cast<int>(found - order.begin());
}

// Sorts by rank, then by name. Two files with different names can share a rank only when neither
// is listed, so the name comparison orders just that group. Files with the same name keep their
// relative order, because the sort is stable.
void sortIntoPackOrder(std::vector<AppStoreFixPayload>& pack)
{
    std::stable_sort(pack.begin(), pack.end(), [](const AppStoreFixPayload& a, const AppStoreFixPayload& b) {
        const int rankA = packFileOrder(a);
        const int rankB = packFileOrder(b);
        if (rankA != rankB) {
            return rankA < rankB;
        }
        return text::canonicalLess(a.suggestedFilename, b.suggestedFilename);
    });
}

// Orders the issues by severity and, within one severity, by localized title, so the same issues
// can come out in a different order in another language. Each title is looked up once and kept
// beside its issue, instead of being looked up again in every comparison.
void sortForChecklist(std::vector<AppIssue>& issues, const LocalizationBundle& in)
{
    struct Keyed {
        AppIssue issue;
        std::string title;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(issues.size());
    for (auto& issue : issues) {
        // Has to be read before the next line moves the issue away.
        auto title = AppIssueLocalizedDisplay::localizedTitle(issue, in);
        keyed.push_back({std::move(issue), std::move(title)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // The smaller sortOrder comes first. Titles are compared only when the severities are
        // equal.
        if (a.issue.severity != b.issue.severity) {
            return sortOrder(a.issue.severity) < sortOrder(b.issue.severity);
        }
        return text::canonicalLess(a.title, b.title);
    });
    // The issues were moved out above, so these are empty shells. clear keeps the capacity, and
    // refilling with the same number of issues needs no new allocation.
    issues.clear();
    for (auto& k : keyed) {
        issues.push_back(std::move(k.issue));
    }
}

// Evaluates with the table the checklist is written in, then hands over to the overload for
// evaluated scans.
std::string appReviewChecklistMarkdown(const ScanResult& result, const LocalizationBundle& in)
{
    return appReviewChecklistMarkdown(EvaluatedScan::evaluate(result, in), in);
}

// Writes the score and counts, the issues to fix and the manual checks, in that order. The counts
// come from the verdict and not from the list below them, which is cut at maxChecklistIssues, so
// they can exceed the number of items shown.
std::string appReviewChecklistMarkdown(const EvaluatedScan& scan, const LocalizationBundle& in)
{
    const ScanResult& result = scan.result;
    // A copy, because sorting rearranges the vector and the scan belongs to the caller.
    auto issues = scan.issues;
    const AppStoreVerdict& verdict = scan.verdict;
    sortForChecklist(issues, in);

    // The headings and fixed sentences are English in every language; in this function only the
    // issue titles and fixes are looked up in the table.
    std::string out = "# Quorvane App Review Checklist\n\n";
    out += "- Submission readiness: " + std::to_string(verdict.score) + "/100 (" +
           upper(json::toText(verdict.decision)) + ")\n";
    out += "- Critical issues: " + std::to_string(verdict.criticalCount) + "\n";
    out += "- Warnings: " + std::to_string(verdict.warningCount) + "\n";
    out += std::string("- Main PrivacyInfo.xcprivacy: ") + (result.hasMainManifest ? "present" : "missing") + "\n";
    out += "- Target platform: " + text::markdownInline(result.targetPlatform.summary()) + "\n\n";
    out += "## Fix First\n\n";
    // Without issues the section gets one ticked item instead of staying empty, and the loop below
    // then adds nothing.
    if (issues.empty()) {
        out += "- [x] No Quorvane blockers detected in this archive.\n";
    }
    // The list is already sorted, so when there are more issues than maxChecklistIssues, the ones
    // left out are those that sort last. Each issue takes two lines, an open checkbox and its fix
    // indented beneath it.
    for (std::size_t i = 0; i < issues.size() && i < maxChecklistIssues; ++i) {
        const auto& issue = issues[i];
        out += "- [ ] [" + upper(json::toText(issue.severity)) + "] " +
               text::markdownInline(AppIssueLocalizedDisplay::localizedTitle(issue, in)) + "\n";
        out += "  - Fix: " + text::markdownInline(AppIssueLocalizedDisplay::localizedFix(issue, in)) + "\n";
    }
    out += "\n## Manual App Store Connect Checks\n\n";
    // These items do not depend on the scan: every checklist carries all of them unticked, for the
    // submitter to confirm by hand.
    for (const char* line : {
             "- [ ] Privacy Policy URL is live and reachable.",
             "- [ ] Support URL is live and reachable.",
             "- [ ] App Privacy answers match PrivacyInfo.xcprivacy and SDK behavior.",
             "- [ ] Screenshots and previews are uploaded for every platform/localization submitted.",
             "- [ ] IAP/subscription products are review-ready, localized, and include review screenshots.",
             "- [ ] Export compliance is answered for this build.",
             "- [ ] Demo account or reviewer notes are provided if login is required.",
             "- [ ] Accessibility Nutrition Labels are reviewed in App Store Connect.",
         }) {
        out += std::string(line) + "\n";
    }
    out += "\nRe-run Quorvane after applying fixes.\n";
    return out;
}

}  // namespace quorvane::SubmissionPackGenerator
