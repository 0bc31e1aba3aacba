/*
 * Renders a scan result as a Markdown fix brief and as a JSON summary, and shortens the brief for
 * a preview. Overloads that get no verdict obtain one from effectiveVerdict, those for an
 * EvaluatedScan pass on the one it carries, and both kinds end in the overload that takes result
 * and verdict. briefMarkdown strings together the facts, the checklist and the files to change;
 * the last two read the same readiness rows through checklistRows. Nothing is stored between
 * calls.
 */
#include "QuorvaneCore/Assistance/RemediationGuideGenerator.hpp"

#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace quorvane {
namespace {

constexpr std::size_t frameworkNamesLimit = 500;

using text::joined;

// Works on a copy, so the lists in the result keep their order. Sorting is by bytes: "Zeta" comes
// before "alpha".
std::vector<std::string> sorted(std::vector<std::string> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<std::string> names(const std::vector<FrameworkInfo>& frameworks)
{
    std::vector<std::string> out;
    out.reserve(frameworks.size());
    for (const auto& f : frameworks) {
        out.push_back(f.name);
    }
    return out;
}

// Kept whole when it has at most `limit` user-perceived characters, else its
// first limit - 3 characters and "…".
std::string cutToCharacters(const std::string& value, std::size_t limit)
{
    // ICU reports break positions as UTF-16 offsets, so the cut is made on the converted string
    // and not on the UTF-8 bytes of value.
    const auto unicode = icu::UnicodeString::fromUTF8(value);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator the text stays uncut, so callers cannot count on the limit.
    if (U_FAILURE(status) || !characters) {
        return value;
    }
    characters->setText(unicode);
    std::size_t count = 0;
    std::int32_t cutAt = 0;
    for (auto end = characters->next(); end != icu::BreakIterator::DONE; end = characters->next()) {
        ++count;
        // With limit 500 the position after character 497 is remembered, but used only once
        // character 501 turns up; the result then has 498 characters, the ellipsis included. A
        // text of exactly 500 passes whole. The limit must be above 3, or cutAt stays 0 and a
        // longer text shrinks to the ellipsis alone.
        if (count == limit - 3) {
            cutAt = end;
        }
        if (count > limit) {
            std::string out;
            unicode.tempSubString(0, cutAt).toUTF8String(out);
            return out + "…";
        }
    }
    return value;
}

// The search is case-sensitive, so needles have to be lower case like the text
// filesToChangeMarkdown passes in.
bool containsAny(const std::string& haystack, std::initializer_list<std::string_view> needles)
{
    return std::any_of(needles.begin(), needles.end(),
                       [&](std::string_view n) { return haystack.find(n) != std::string::npos; });
}

const std::vector<std::string>& checklistRows(const ScanResult& result)
{
    // Static, so that a reference can be returned when there is no readiness part. Otherwise the
    // reference points into result, which must outlive its use.
    static const std::vector<std::string> none;
    return result.appStoreReadiness ? result.appStoreReadiness->checklistToFix : none;
}

}  // namespace

std::string RemediationGuideGenerator::scanFactsMarkdown(const ScanResult& result)
{
    return scanFactsMarkdown(result, effectiveVerdict(result));
}

std::string RemediationGuideGenerator::scanFactsMarkdown(const ScanResult& result, const AppStoreVerdict& verdict)
{
    using text::markdownInline;
    std::string out;
    out += "- **Target platform:** " + markdownInline(result.targetPlatform.summary()) + "\n";
    out += "- **Submission readiness:** " + std::to_string(verdict.score) + "/100 (" +
           std::string(json::toText(verdict.decision)) + ")\n";
    out += "- **Internal risk level:** " + std::string(json::toText(result.riskLevel)) + " (penalty points " +
           std::to_string(result.riskScore) + ")\n";
    out += std::string("- **Main app PrivacyInfo.xcprivacy:** ") + (result.hasMainManifest ? "present" : "missing") +
           "\n";
    if (result.frameworks.empty()) {
        out += "- **Linked frameworks:** none\n";
    }
    else {
        // The list is cut before it is made inline Markdown, so the limit counts the characters of
        // the names themselves. The number in the heading counts all frameworks, including those
        // cut away.
        const auto list = cutToCharacters(joined(sorted(names(result.frameworks)), ", "), frameworkNamesLimit);
        out += "- **Linked frameworks (" + std::to_string(result.frameworks.size()) +
               "):** " + markdownInline(list) + "\n";
    }
    if (result.riskyFrameworks.empty()) {
        out += "- **Risky frameworks:** none flagged\n";
    }
    else {
        out += "- **Risky frameworks:** " + markdownInline(joined(names(result.riskyFrameworks), ", ")) + "\n";
    }
    if (result.sensitiveAPIs.empty()) {
        out += "- **Sensitive API categories (required-reason):** none reported\n";
    }
    else {
        out += "- **Sensitive API categories:** " + markdownInline(joined(sorted(result.sensitiveAPIs), ", ")) +
               "\n";
    }
    if (result.missingManifests.empty()) {
        out += "- **Embedded targets missing PrivacyInfo.xcprivacy:** none listed\n";
    }
    else {
        out += "- **Embedded targets missing PrivacyInfo.xcprivacy:** " +
               markdownInline(joined(sorted(result.missingManifests), ", ")) + "\n";
    }
    return out;
}

std::string RemediationGuideGenerator::checklistRow(std::string_view row)
{
    constexpr std::string_view separator = " — ";
    const auto trimmed = text::trimmedWhitespaceAndNewlines(row);
    if (trimmed.empty()) {
        return "- [ ] (empty row)";
    }
    // Only the first separator splits the row: "Icon has alpha — Export again — rescan" becomes "-
    // [ ] Icon has alpha → Export again — rescan".
    const auto at = trimmed.find(separator);
    // A row that ends in the dash also comes here, since trimming took away the blank the
    // separator needs; the general advice then stands in for the fix.
    if (at == std::string::npos) {
        return "- [ ] " + text::markdownInline(trimmed) +
               " → Apply project changes that resolve this finding for the scanned binary.";
    }
    const std::string_view whole = trimmed;
    return "- [ ] " + text::markdownInline(text::trimmedSpacesAndTabs(whole.substr(0, at))) + " → " +
           text::markdownInline(text::trimmedSpacesAndTabs(whole.substr(at + separator.size())));
}

std::string RemediationGuideGenerator::fixChecklistMarkdown(const ScanResult& result)
{
    const auto& rows = checklistRows(result);
    // Also true for a result without a readiness part, for which checklistRows returns its empty
    // list.
    if (rows.empty()) {
        return "_No blocking issues found. Manually verify: 1024×1024 icon (no alpha), ATT usage description, "
               "ITSAppUsesNonExemptEncryption, and App Review notes._\n";
    }
    std::string out;
    for (const auto& row : rows) {
        out += checklistRow(row) + "\n";
    }
    return out;
}

std::string RemediationGuideGenerator::filesToChangeMarkdown(const ScanResult& result)
{
    // All rows are searched as one lower-case text, and one row can name several files: "Missing
    // NSUserTrackingUsageDescription" brings in Info.plist through "nsusertracking" and
    // PrivacyInfo.xcprivacy through "tracking". The blank keeps the end of one row and the start
    // of the next from running into one word.
    const auto t = text::lowercased(joined(checklistRows(result), " "));
    const bool hasSensitive = !result.sensitiveAPIs.empty();

    std::vector<std::string> plist;
    if (containsAny(t, {"nsusertracking", "usage description", "usage", "plist", "launch screen", "uilaunch",
                        "app transport", "ats", "encryption", "itsappuses", "scene", "background"})) {
        plist.emplace_back("Checklist references plist / ATT / launch / ATS / encryption / scenes / background modes");
    }
    if (hasSensitive || containsAny(t, {"plist"})) {
        plist.emplace_back("Sensitive API categories require matching usage strings / configuration");
    }
    std::vector<std::string> assets;
    if (containsAny(t, {"icon", "1024", "alpha", "asset"})) {
        assets.emplace_back("Icon or asset-catalog signals in checklist");
    }
    std::vector<std::string> manifest;
    // This reason and the next come from the scan and not from the checklist, so the manifest can
    // be listed although no row is open.
    if (!result.hasMainManifest) {
        manifest.emplace_back("Main app PrivacyInfo.xcprivacy is missing");
    }
    if (hasSensitive) {
        manifest.emplace_back("Required Reason API declarations must cover sensitive API categories listed in Evidence");
    }
    if (containsAny(t, {"privacy", "manifest", "nsprivacy", "tracking", "required reason"})) {
        manifest.emplace_back("Privacy manifest or Required Reason / tracking coherence");
    }
    std::vector<std::string> entitlements;
    if (containsAny(t, {"entitlement"})) {
        entitlements.emplace_back("Entitlements called out in checklist");
    }

    std::string out;
    // Appends a heading with its reasons, or nothing when there are none. So out stays empty
    // exactly when no file was named, which the fallback after the calls relies on.
    const auto group = [&out](std::string_view heading, const std::vector<std::string>& reasons) {
        if (reasons.empty()) {
            return;
        }
        out += "### ";
        out += heading;
        out += "\n\n";
        for (const auto& reason : reasons) {
            out += "- " + reason + "\n";
        }
        out += "\n";
    };
    group("Info.plist", plist);
    group("Assets.xcassets (App Icon set)", assets);
    group("PrivacyInfo.xcprivacy", manifest);
    group("Entitlements (.entitlements)", entitlements);
    if (out.empty()) {
        return "Review **Info.plist**, **PrivacyInfo.xcprivacy**, and **Assets.xcassets** if Evidence or checklist "
               "implies plist, manifest, or icon work.\n";
    }
    return out;
}

std::string RemediationGuideGenerator::briefMarkdown(const ScanResult& result)
{
    return briefMarkdown(result, effectiveVerdict(result));
}

std::string RemediationGuideGenerator::briefMarkdown(const EvaluatedScan& scan)
{
    return briefMarkdown(scan.result, scan.verdict);
}

std::string RemediationGuideGenerator::briefMarkdown(const ScanResult& result, const AppStoreVerdict& verdict)
{
    std::string out = "# Quorvane — App Store fix brief\n\n## Scan facts\n\n";
    out += scanFactsMarkdown(result, verdict);
    out += "\n## Fix checklist\n\n";
    out += fixChecklistMarkdown(result);
    out += "\n## Files to change\n\n";
    out += filesToChangeMarkdown(result);
    // The line feed in front is needed: dashes directly below a line of text would turn that line
    // into a Markdown heading.
    out += "\n---\n\n**Paste this into Cursor / Copilot / ChatGPT:**\n\n```text\n";
    out += "Fix every item in the checklist above. "
           "Output only file diffs or complete file contents — no explanations. "
           "Use exact Apple API names, plist keys, and reason codes from Apple's documentation. "
           "Do not invent SDK names or entitlements. "
           "If a file path is ambiguous, ask before writing.\n";
    out += "```\n";
    return out;
}

std::string RemediationGuideGenerator::machineSummaryJSON(const ScanResult& result)
{
    return machineSummaryJSON(result, result.targetPlatform.summary());
}

std::string RemediationGuideGenerator::machineSummaryJSON(const ScanResult& result,
                                                          std::string_view distributionTarget)
{
    return machineSummaryJSON(result, effectiveVerdict(result), distributionTarget);
}

std::string RemediationGuideGenerator::machineSummaryJSON(const EvaluatedScan& scan)
{
    return machineSummaryJSON(scan.result, scan.verdict, scan.result.targetPlatform.summary());
}

std::string RemediationGuideGenerator::machineSummaryJSON(const ScanResult& result, const AppStoreVerdict& verdict,
                                                          std::string_view distributionTarget)
{
    // An exception while filling or serializing ends in the same "{}" as an empty serialized text,
    // so a script gets a JSON object either way.
    try {
        // Inserted in code-point order of the keys.
        json::Json o = json::Json::object();
        o["apple_distribution_target"] = std::string(distributionTarget);
        // The rows keep the order of the result, while the name lists below are sorted.
        o["checklist_to_fix"] = checklistRows(result);
        o["compliance_score"] = verdict.score;
        o["has_main_privacy_manifest"] = result.hasMainManifest;
        o["missing_framework_manifests"] = sorted(result.missingManifests);
        o["pack_scope"] = "full";
        o["risk_level"] = std::string(json::toText(result.riskLevel));
        o["risk_score"] = result.riskScore;
        o["risky_framework_names"] = sorted(names(result.riskyFrameworks));
        o["schema_version"] = 1;
        o["sensitive_api_categories"] = sorted(result.sensitiveAPIs);
        auto text = json::serialize(o, 2);
        return text.empty() ? std::string("{}") : text;
    } catch (const std::exception&) {
        return "{}";
    }
}

namespace RemediationExport {

std::string previewMarkdown(const ScanResult& result, std::string_view /*languageCode*/)
{
    return truncatedPreview(RemediationGuideGenerator::briefMarkdown(result), previewLineLimit);
}

std::string truncatedPreview(std::string_view text, std::size_t lineLimit)
{
    // The floor of 2 keeps limit - 2 from wrapping around, as the type is unsigned.
    const auto limit = std::max<std::size_t>(lineLimit, 2);
    std::size_t pieces = 1;
    std::size_t cut = std::string_view::npos;  // end of piece number limit - 2
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // Checked before the counter moves on, so this line feed is the one that ends piece
            // number limit - 2. For the five lines a to e with limit 4, the cut falls after b;
            // five pieces exceed 4, and the result is a, b, an empty line and the notice, which
            // makes four lines.
            if (pieces == limit - 2) {
                cut = i;
            }
            ++pieces;
        }
    }
    // A final line feed opens one more, empty piece: three lines that each end with a line feed
    // count as 4.
    if (pieces <= limit) {
        return std::string(text);
    }
    // With limit 2 no cut is ever set, because pieces starts at 1 and never equals 0; only the
    // notice is then returned.
    std::string out(text.substr(0, cut == std::string_view::npos ? 0 : cut));
    out += "\n\n_(Output truncated to " + std::to_string(limit) + " lines.)_\n";
    return out;
}

}  // namespace RemediationExport

}  // namespace quorvane
