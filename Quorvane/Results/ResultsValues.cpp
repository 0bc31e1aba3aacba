/*
 * Turns a scan result, the one before it and the app's context into the values, texts and
 * show-or-hide flags of the results screen. A review digest leads to one gate, and a second digest
 * is asked for only when the first has no gates. Lists of issues are filtered, sorted, compared
 * with an earlier scan's or written out as Markdown, and the sorted ones share one comparison. The
 * functions keep no state between calls but read the interface language as they run, so their
 * texts must be computed again to follow a language change.
 */
#include "Quorvane/Results/ResultsValues.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "QuorvaneCore/Assistance/PrivacyManifestGenerator.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

namespace quorvane::app::results {

namespace L = quorvane::LocalizedString;
using quorvane::AppIssue;
using quorvane::AppIssueSeverity;
using quorvane::ReviewGate;
using quorvane::ReviewGateStatus;
using quorvane::ReviewRoomDigest;

namespace {

// Sorting goes through this rank, so it does not depend on the numeric values of the enumerators.
// A value outside the three cases falls past the switch and ranks with info.
int severityRank(AppIssueSeverity severity)
{
    switch (severity) {
    case AppIssueSeverity::critical: return 0;
    case AppIssueSeverity::warning: return 1;
    case AppIssueSeverity::info: return 2;
    }
    return 2;
}

std::string upperSeverityWord(AppIssueSeverity severity)
{
    switch (severity) {
    case AppIssueSeverity::critical: return "CRITICAL";
    case AppIssueSeverity::warning: return "WARNING";
    case AppIssueSeverity::info: return "INFO";
    }
    return "INFO";
}

// The first issue of each id, in list order.
std::vector<AppIssue> firstOfEachID(const std::vector<AppIssue>& issues)
{
    std::vector<AppIssue> kept;
    std::unordered_set<std::string> seen;
    for (const AppIssue& issue : issues) {
        // insert reports true only the first time an id is seen, so later issues with that id are
        // dropped even if their other fields differ.
        if (seen.insert(issue.id).second) {
            kept.push_back(issue);
        }
    }
    return kept;
}

}  // namespace

// ---- Review digest and gates ----

ReviewRoomDigest reviewDigest(const ResultsInputs& inputs, quorvane::Date now)
{
    // A cached digest wins outright: now and the current language have no effect on it.
    if (inputs.cachedReviewDigest) {
        return *inputs.cachedReviewDigest;
    }
    return quorvane::ReviewRoomMapper::digest(inputs.result, inputs.previousResult, inputs.appInfo,
                                              inputs.analyzedFileFullPath, inputs.reviewContext, now,
                                              L::currentLanguageCode());
}

ReviewRoomDigest fallbackDigest(const quorvane::ScanResult& result, quorvane::Date now)
{
    return quorvane::ReviewRoomMapper::digest(result, std::nullopt, std::nullopt, std::nullopt,
                                              quorvane::ReviewRoomContext::empty(), now, L::currentLanguageCode());
}

std::optional<std::size_t> gateChosenFirst(const std::vector<ReviewGate>& gates)
{
    if (gates.empty()) {
        return std::nullopt;
    }
    // The status is the outer loop, so a worse gate later in the list beats a milder one before
    // it: for risk, manual, block the first pass already returns index 2.
    for (ReviewGateStatus wanted : {ReviewGateStatus::block, ReviewGateStatus::risk, ReviewGateStatus::manual}) {
        for (std::size_t index = 0; index < gates.size(); ++index) {
            if (gates[index].status == wanted) {
                return index;
            }
        }
    }
    return 0;
}

// The fallback is a function so that its digest is built only when this one has no gates. If that
// is empty too, the caller gets a default-constructed gate, not an error.
ReviewGate defaultReviewGate(const ReviewRoomDigest& digest, const std::function<ReviewRoomDigest()>& fallback)
{
    if (const auto index = gateChosenFirst(digest.gates)) {
        return digest.gates[*index];
    }
    const ReviewRoomDigest other = fallback();
    return other.gates.empty() ? ReviewGate{} : other.gates.front();
}

ReviewGate selectedReviewGate(const ReviewRoomDigest& digest, quorvane::ReviewGateKind kind,
                              const std::function<ReviewRoomDigest()>& fallback)
{
    for (const ReviewGate& gate : digest.gates) {
        if (gate.kind == kind) {
            return gate;
        }
    }
    // When no gate has the wanted kind, the first one is taken whatever its status; unlike
    // defaultReviewGate, nothing here looks for the worst.
    if (!digest.gates.empty()) {
        return digest.gates.front();
    }
    const ReviewRoomDigest other = fallback();
    return other.gates.empty() ? ReviewGate{} : other.gates.front();
}

// ---- Issues ----

bool issueSortsBefore(const AppIssue& a, const AppIssue& b)
{
    // Titles are looked up only when the severities are equal. Two issues equal in both give false
    // either way round, as the standard sorts require.
    if (a.severity != b.severity) {
        return severityRank(a.severity) < severityRank(b.severity);
    }
    return quorvane::text::canonicalLess(quorvane::AppIssueLocalizedDisplay::localizedTitle(a),
                                         quorvane::AppIssueLocalizedDisplay::localizedTitle(b));
}

std::vector<AppIssue> issuesOfSeverity(const std::vector<AppIssue>& catalog, AppIssueSeverity severity)
{
    std::vector<AppIssue> kept;
    std::copy_if(catalog.begin(), catalog.end(), std::back_inserter(kept),
                 [severity](const AppIssue& issue) { return issue.severity == severity; });
    // The sort is stable, so issues with the same title keep their catalog order.
    std::stable_sort(kept.begin(), kept.end(), issueSortsBefore);
    return kept;
}

// The returned view points at a string literal, so it stays valid after the catalog is gone.
Tone statusTint(const std::vector<AppIssue>& catalog)
{
    const auto has = [&catalog](AppIssueSeverity severity) {
        return std::any_of(catalog.begin(), catalog.end(),
                           [severity](const AppIssue& issue) { return issue.severity == severity; });
    };
    if (has(AppIssueSeverity::critical)) {
        return "error";
    }
    if (has(AppIssueSeverity::warning)) {
        return "amberForScheme";
    }
    return "successText";
}

std::string submissionChecklistLine(const AppIssue& issue)
{
    std::string line = issue.severity == AppIssueSeverity::critical ? "- [ ]" : "- [~]";
    line += " **[";
    line += upperSeverityWord(issue.severity);
    line += "]** ";
    line += quorvane::AppIssueLocalizedDisplay::localizedTitle(issue);
    // The two spaces after the line feed keep the fix inside the same Markdown list item as the
    // title.
    line += "\n  \u21B3 ";
    line += quorvane::AppIssueLocalizedDisplay::localizedFix(issue);
    return line;
}

std::string submissionChecklistMarkdown(const std::vector<AppIssue>& catalog, std::int64_t score)
{
    std::string text = "# " + L::text("App Store Submission Checklist");
    text += "\n";
    text += L::format("Generated by Quorvane \u00B7 Submission Readiness: %d/100", {score});
    text += "\n\n";
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        // The blank line goes between items only, so none is left over after the last one.
        if (index > 0) {
            text += "\n\n";
        }
        text += submissionChecklistLine(catalog[index]);
    }
    // The blank line before the dashes matters: directly under a line of text, Markdown would read
    // them as a heading underline instead of a rule.
    text += "\n\n---\n";
    text += L::text("Re-run Quorvane after each fix to verify the score improves.");
    return text;
}

// Only ids are compared, so an issue whose severity or text changed under the same id is in
// neither list. With A, B, B before and B, C now, fixed holds A and added holds C.
IssueDiff issueDiff(const std::vector<AppIssue>& previous, const std::vector<AppIssue>& current)
{
    const std::vector<AppIssue> before = firstOfEachID(previous);
    const std::vector<AppIssue> now = firstOfEachID(current);
    std::unordered_set<std::string> beforeIDs;
    std::unordered_set<std::string> nowIDs;
    for (const AppIssue& issue : before) {
        beforeIDs.insert(issue.id);
    }
    for (const AppIssue& issue : now) {
        nowIDs.insert(issue.id);
    }
    IssueDiff diff;
    // Fixed issues are copied from the previous scan's list, the only one that still has them.
    for (const AppIssue& issue : before) {
        if (!nowIDs.contains(issue.id)) {
            diff.fixed.push_back(issue);
        }
    }
    for (const AppIssue& issue : now) {
        if (!beforeIDs.contains(issue.id)) {
            diff.added.push_back(issue);
        }
    }
    std::stable_sort(diff.fixed.begin(), diff.fixed.end(), issueSortsBefore);
    std::stable_sort(diff.added.begin(), diff.added.end(), issueSortsBefore);
    return diff;
}

std::optional<IssueDiff> scanIssueDiff(const quorvane::ScanResult& result,
                                       const std::optional<quorvane::ScanResult>& previous)
{
    if (!previous) {
        return std::nullopt;
    }
    return issueDiff(quorvane::AppIssueCatalog::issues(*previous), quorvane::AppIssueCatalog::issues(result));
}

// ---- What the screen shows ----

bool hasPrivacySectionContent(const quorvane::ScanResult& result)
{
    // The cheap field checks come first; the manifest generator is asked only when none of them
    // has settled the answer.
    if (!result.thirdPartySDKInventory.empty() || !result.frameworks.empty() || !result.missingManifests.empty() ||
        result.appStoreReadiness || !result.hasMainManifest) {
        return true;
    }
    return quorvane::PrivacyManifestGenerator::hasEntries(result);
}

bool offersPrivacyManifestExport(const quorvane::ScanResult& result)
{
    if (!result.hasMainManifest) {
        return true;
    }
    if (result.appStoreReadiness) {
        const auto prefix = L::requiredReasonAPITitlePrefix();
        for (const std::string& line : result.appStoreReadiness->checklistToFix) {
            // Only a line that starts with the prefix counts, not one that mentions it further on.
            if (std::string_view(line).starts_with(prefix)) {
                return true;
            }
        }
    }
    return quorvane::PrivacyManifestGenerator::hasEntries(result);
}

SectionPlan sectionPlan(const quorvane::ScanResult& result, bool scanLogEmpty)
{
    SectionPlan plan;
    if (const auto& readiness = result.appStoreReadiness) {
        plan.appStore = true;
        plan.deepChecks = readiness->iconCheck || readiness->plistCompliance || readiness->reviewExtras;
    }
    plan.privacy = hasPrivacySectionContent(result);
    // Each flag set here rests on a condition that also makes hasPrivacySectionContent true, so
    // this guard never hides a part that has something to show. Keep the two in step when adding a
    // part.
    if (plan.privacy) {
        plan.privacyHighlights = result.appStoreReadiness.has_value();
        plan.sdkInventory = !result.thirdPartySDKInventory.empty();
        plan.frameworks = !result.frameworks.empty();
        plan.missingManifests = !result.missingManifests.empty();
        plan.manifestBanner = offersPrivacyManifestExport(result);
    }
    plan.sizeAndPlatform = result.appStoreBundleInfo.has_value();
    plan.suggestions = !result.suggestions.empty();
    plan.nutritionLabels = result.accessibilityNutritionLabels.has_value();
    plan.performance = !scanLogEmpty;
    // Must come after the four flags it combines. A scan log with entries is enough by itself to
    // show the Build card.
    plan.build = plan.sizeAndPlatform || plan.suggestions || plan.nutritionLabels || plan.performance;
    return plan;
}

QString criteriaSnapshotLabel(const std::optional<QString>& version, const std::optional<QDateTime>& checkedAt,
                              const QString& timeZoneID)
{
    const std::string shownVersion =
        L::criteriaVersionLabel(version ? std::optional<std::string>(version->toStdString()) : std::nullopt);
    // A missing date and an invalid one are treated alike: the label leaves out the verified part.
    if (!checkedAt || !checkedAt->isValid()) {
        return QString::fromStdString(L::format("Report generated with criteria %@", {shownVersion}));
    }
    const icu::Locale locale(L::currentLocale().c_str());
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
    std::string dateText;
    if (formatter) {
        if (!timeZoneID.isEmpty()) {
            // The formatter takes ownership of the new time zone, so it must not be deleted here.
            // With an empty id the formatter keeps the default zone.
            formatter->adoptTimeZone(
                icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneID.toStdString())));
        }
        icu::UnicodeString formatted;
        // Both sides count milliseconds since the Unix epoch, so no scaling is needed.
        formatter->format(static_cast<UDate>(checkedAt->toMSecsSinceEpoch()), formatted);
        formatted.toUTF8String(dateText);
    } else {
        // Without an ICU formatter the date is written in ISO form, and timeZoneID plays no part.
        dateText = checkedAt->toString(Qt::ISODate).toStdString();
    }
    return QString::fromStdString(L::format("Report generated with criteria %@, verified %@", {shownVersion, dateText}));
}

QString formatScanDuration(double seconds)
{
    // This check must precede the cast below, since converting NaN, infinity or a number too large
    // for long long is undefined behaviour.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12) {
        return QStringLiteral("\u2014");
    }
    // Rounding comes before the split into minutes, so 59.5 becomes 60 and reads "1m 00s", never
    // "60s". A small negative such as -3 is then raised to 0 and reads "0s".
    auto whole = static_cast<long long>(std::round(seconds));
    if (whole < 0) {
        whole = 0;
    }
    if (whole >= 60) {
        // The seconds are padded to two digits with zeros: 65 gives 1 and 5, shown as "1m 05s".
        return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1s").arg(whole);
}

}  // namespace quorvane::app::results
