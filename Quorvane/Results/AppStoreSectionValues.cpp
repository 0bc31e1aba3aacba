/*
 * Turns a readiness result and bundle info into the ready-made texts, tones and rows of the cards.
 * deepCheckFindings is the common source: it merges the three optional checks into one list, which
 * deepChecks counts, scores and groups, and which the checklist uses to translate its lines.
 * Matching and grouping work on English prefixes and category ids; words are localized only as the
 * output is built. The results hold finished strings, so they must be built again after a change
 * of language.
 */
#include "Quorvane/Results/AppStoreSectionValues.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

namespace quorvane::app::results {

namespace L = quorvane::LocalizedString;
using quorvane::ReadinessFinding;
using quorvane::ReadinessSeverity;

// ---- Readiness checklist ----

const std::array<std::string_view, 11> deepCheckChecklistPrefixes{
    "Icon \u2014 ",
    "App Transport Security \u2014 ",
    "Export compliance \u2014 ",
    "App Tracking Transparency \u2014 ",
    "Sign in with Apple \u2014 ",
    "Scene manifest \u2014 ",
    "iPad support \u2014 ",
    "Minimum OS \u2014 ",
    "Entitlements \u2014 ",
    "Background modes \u2014 ",
    "Localizations \u2014 ",
};

std::vector<std::string> checklistWithoutDeepChecks(const std::vector<std::string>& lines)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        const bool dropped = std::any_of(deepCheckChecklistPrefixes.begin(), deepCheckChecklistPrefixes.end(),
                                         [&line](std::string_view prefix) { return line.starts_with(prefix); });
        if (!dropped) {
            kept.push_back(line);
        }
    }
    return kept;
}

namespace {
using Messages = std::map<std::string, std::string, std::less<>>;

// The findings' English messages with their words in the interface language.
Messages findingMessages(const quorvane::AppStoreReadinessResult& readiness)
{
    Messages messages;
    for (const ReadinessFinding& finding : deepCheckFindings(readiness)) {
        // emplace keeps the first entry, so when two findings share an English message the earlier
        // one's wording is used.
        messages.emplace(finding.message, finding.shownMessage());
    }
    return messages;
}

// A line of the checklist in the interface language, its message in the
// words of the finding that says it.
std::string checklistLine(const std::string& line, const Messages& messages)
{
    return L::readinessLine(line, [&messages](std::string_view message) -> std::optional<std::string> {
        // The map's transparent comparator lets a string_view be looked up without making a
        // string. A message no finding carries gives nullopt, which leaves the wording to
        // readinessLine.
        const auto found = messages.find(message);
        return found != messages.end() ? std::optional<std::string>(found->second) : std::nullopt;
    });
}
}  // namespace

ReadinessChecklist readinessChecklist(const quorvane::AppStoreReadinessResult& readiness)
{
    ReadinessChecklist checklist;
    // Built once and shared by both lists. The lines are filtered while still in English, because
    // the prefixes would not match translated text.
    const Messages messages = findingMessages(readiness);
    for (const std::string& line : checklistWithoutDeepChecks(readiness.checklistToFix)) {
        checklist.toFix.push_back(checklistLine(line, messages));
    }
    for (const std::string& line : checklistWithoutDeepChecks(readiness.checklistOk)) {
        checklist.passed.push_back(checklistLine(line, messages));
    }
    checklist.entitlements = readiness.entitlementsList;
    if (readiness.languageMetrics) {
        checklist.languageSummary = L::languageMetricsSummary(*readiness.languageMetrics);
    }
    return checklist;
}

std::string checklistIndexText(std::int64_t index)
{
    char buffer[32];
    // Two is a minimum width, so 7 gives "07" and 123 stays "123". The buffer has room for any
    // 64-bit number with its sign.
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(index));
    return buffer;
}

// ---- Deep checks ----

const std::array<DeepCheckCategory, 14> deepCheckCategoryOrder{{
    {"icons", "App Icon", "app.fill", true},
    {"ats", "App Transport Security", "lock.shield.fill", true},
    {"att", "App Tracking Transparency", "eye.slash.fill", true},
    {"siwa", "Sign in with Apple", "person.badge.key.fill", true},
    {"export", "Export compliance", "lock.rectangle.fill", true},
    {"entitlements", "Entitlements", "key.fill", true},
    {"bgmodes", "Background modes", "moon.zzz.fill", true},
    {"i18n", "Localizations", "globe", true},
    {"network", "Network Domains", "network", false},
    {"extensions", "App Extensions", "puzzlepiece.extension", false},
    {"hardening", "Binary Hardening", "lock.laptopcomputer", false},
    {"ipad", "iPad support", "ipad", false},
    {"scenes", "Scene manifest", "rectangle.on.rectangle", false},
    {"minos", "Minimum OS", "arrow.up.circle.fill", false},
}};

namespace {

ReadinessSeverity readinessSeverity(quorvane::IconIssueSeverity severity)
{
    switch (severity) {
    case quorvane::IconIssueSeverity::error: return ReadinessSeverity::error;
    case quorvane::IconIssueSeverity::warning: return ReadinessSeverity::warning;
    case quorvane::IconIssueSeverity::info: return ReadinessSeverity::info;
    }
    // Reached only by a value outside the enumerators, which is treated as info.
    return ReadinessSeverity::info;
}

// A lower rank sorts earlier, so errors come first.
int severityRank(ReadinessSeverity severity)
{
    switch (severity) {
    case ReadinessSeverity::error: return 0;
    case ReadinessSeverity::warning: return 1;
    case ReadinessSeverity::info: return 2;
    }
    return 2;
}

}  // namespace

std::vector<ReadinessFinding> deepCheckFindings(const quorvane::AppStoreReadinessResult& readiness)
{
    std::vector<ReadinessFinding> findings;
    if (readiness.iconCheck) {
        // The catalog call takes a scan result as well; an empty one is passed, as only the text
        // about the icon is wanted.
        const quorvane::ScanResult none;
        for (const quorvane::IconIssue& issue : readiness.iconCheck->issues) {
            ReadinessFinding finding{"icons", readinessSeverity(issue.severity), issue.id, issue.message, issue.docURL};
            // The issue list's words for the icon, so that it reads in the
            // interface language.
            finding.messageText = quorvane::AppIssueCatalog::iconIssue(issue, none).whyText;
            findings.push_back(std::move(finding));
        }
    }
    // A check that is absent adds no findings, so a result without any of the three gives an empty
    // list.
    if (readiness.plistCompliance) {
        findings.insert(findings.end(), readiness.plistCompliance->findings.begin(),
                        readiness.plistCompliance->findings.end());
    }
    if (readiness.reviewExtras) {
        findings.insert(findings.end(), readiness.reviewExtras->findings.begin(), readiness.reviewExtras->findings.end());
    }
    return findings;
}

DeepChecks deepChecks(const quorvane::AppStoreReadinessResult& readiness, std::optional<ReadinessSeverity> filter)
{
    std::vector<ReadinessFinding> shown;
    // Filtering comes before everything else, so counts, score, title and pills describe the
    // chosen severity only. With 2 errors and 3 warnings, the warning filter gives a score of 85.
    // Moving out of the loop's list is fine, as it is a temporary that lives until the loop ends.
    for (ReadinessFinding& finding : deepCheckFindings(readiness)) {
        if (!filter || finding.severity == *filter) {
            shown.push_back(std::move(finding));
        }
    }

    DeepChecks checks;
    std::map<std::string, std::vector<ReadinessFinding>, std::less<>> groups;
    for (const ReadinessFinding& finding : shown) {
        switch (finding.severity) {
        case ReadinessSeverity::error: ++checks.errorCount; break;
        case ReadinessSeverity::warning: ++checks.warningCount; break;
        case ReadinessSeverity::info: ++checks.infoCount; break;
        }
        // Sections are made only for ids in deepCheckCategoryOrder. A finding with another
        // category would be counted and scored but shown in no section, so a new category needs a
        // row in that table.
        groups[finding.category].push_back(finding);
    }

    // One error and three warnings give 100 - 25 - 15 = 60. Five errors give -25, which score
    // shows as 0 while rawScore keeps it.
    checks.rawScore = 100 - 25 * checks.errorCount - 5 * checks.warningCount;
    checks.score = std::max<std::int64_t>(checks.rawScore, 0);
    // One error is enough for the error tone. Without errors it takes nine warnings (100 - 45 =
    // 55), as eight stop at 60.
    if (checks.errorCount > 0 || checks.rawScore <= 59) {
        checks.scoreTone = "error";
    } else if (checks.warningCount > 0 || checks.rawScore <= 89) {
        // Any warning gives amber here. With neither errors nor warnings the raw score is 100, so
        // success means that only infos, or nothing, are left.
        checks.scoreTone = "amberForScheme";
    } else {
        checks.scoreTone = "success";
    }
    // The title goes by the counts alone, not by the score.
    if (checks.errorCount >= 1) {
        checks.scoreTitle = L::text("Not ready: fix critical issues");
    } else if (checks.warningCount == 0) {
        checks.scoreTitle = L::text("Ready to submit");
    } else {
        checks.scoreTitle = L::text("Warnings may delay review");
    }

    // Walking the table gives the display order; the map is sorted by id.
    for (const DeepCheckCategory& category : deepCheckCategoryOrder) {
        std::vector<ReadinessFinding> findings;
        if (const auto found = groups.find(category.id); found != groups.end()) {
            findings = found->second;
        }
        // An empty category is skipped unless it is marked alwaysShown, in which case it appears
        // as a PASS.
        if (findings.empty() && !category.alwaysShown) {
            continue;
        }
        // The stable sort keeps findings of equal severity in the order the checks reported them.
        std::stable_sort(findings.begin(), findings.end(), [](const ReadinessFinding& a, const ReadinessFinding& b) {
            return severityRank(a.severity) < severityRank(b.severity);
        });
        DeepCheckSection section;
        // Points into the constant table, which lasts as long as the program, so sections can be
        // copied freely.
        section.category = &category;
        section.title = L::text(category.englishTitle);
        // Looks at findings by reference, so the pill must be settled before the list is moved
        // into the section below.
        const auto has = [&findings](ReadinessSeverity severity) {
            return std::any_of(findings.begin(), findings.end(),
                               [severity](const ReadinessFinding& finding) { return finding.severity == severity; });
        };
        // The worst finding decides the pill: one error among several warnings gives FAIL.
        if (has(ReadinessSeverity::error)) {
            section.pillText = L::text("FAIL");
            section.pillSymbol = "xmark.circle.fill";
            section.statusTone = "error";
        } else if (has(ReadinessSeverity::warning)) {
            section.pillText = L::text("REVIEW");
            section.pillSymbol = "exclamationmark.triangle.fill";
            section.statusTone = "amberForScheme";
        } else {
            // Infos alone change only the word, to NOTICE; symbol and tone stay those of a PASS.
            section.pillText = L::text(findings.empty() ? "PASS" : "NOTICE");
            section.pillSymbol = "checkmark.seal.fill";
            section.statusTone = "success";
        }
        section.findings = std::move(findings);
        checks.sections.push_back(std::move(section));
    }
    return checks;
}

// ---- App size and platform ----

std::vector<LabelledValue> sizeAndPlatformRows(const quorvane::AppStoreBundleInfo& info)
{
    std::vector<LabelledValue> rows;
    // A size that is not known leaves its row out rather than showing zero.
    if (info.mainBinarySizeBytes) {
        rows.push_back({L::text("Main binary"),
                        quorvane::text::byteCountText(*info.mainBinarySizeBytes, L::localizationBundle())});
    }
    if (info.appBundleSizeBytes) {
        rows.push_back({L::text("App bundle"),
                        quorvane::text::byteCountText(*info.appBundleSizeBytes, L::localizationBundle())});
    }
    if (!info.supportedDeviceFamilies.empty()) {
        std::string joined;
        for (const std::string& family : info.supportedDeviceFamilies) {
            // The separator goes before each name but the first, so a single family stands without
            // a comma. The names are joined as they come, untranslated.
            if (!joined.empty()) {
                joined += ", ";
            }
            joined += family;
        }
        rows.push_back({L::text("Supported platforms"), joined});
    }
    return rows;
}

}  // namespace quorvane::app::results
