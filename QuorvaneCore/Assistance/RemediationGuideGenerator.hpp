#pragma once
// The remediation brief (Markdown: scan facts, the readiness rows still
// open, the project files they point to, a block to paste into an AI coding
// assistant) and the machine summary (JSON with snake-case keys for scripts).
// English whatever the interface language; pure functions of the result.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

struct AppStoreVerdict;
struct EvaluatedScan;
struct ScanResult;

// The readiness score shown is the one of the evaluated scan's verdict (for
// a bare result: its stored verdict, else the one of its issues).
struct RemediationGuideGenerator {
    // The whole brief, ending with a line feed. Never fails.
    static std::string briefMarkdown(const EvaluatedScan& scan);
    static std::string briefMarkdown(const ScanResult& result);
    static std::string briefMarkdown(const ScanResult& result, const AppStoreVerdict& verdict);

    // Pretty-printed JSON with the keys in code-point order:
    // apple_distribution_target, checklist_to_fix, compliance_score,
    // has_main_privacy_manifest, missing_framework_manifests, pack_scope,
    // risk_level, risk_score, risky_framework_names, schema_version,
    // sensitive_api_categories. The target is the platform summary of the
    // result, or distributionTarget when given. "{}" if it cannot be encoded.
    static std::string machineSummaryJSON(const EvaluatedScan& scan);
    static std::string machineSummaryJSON(const ScanResult& result);
    static std::string machineSummaryJSON(const ScanResult& result, std::string_view distributionTarget);
    static std::string machineSummaryJSON(const ScanResult& result, const AppStoreVerdict& verdict,
                                          std::string_view distributionTarget);

    // The brief's sections; each ends with a line feed.
    static std::string scanFactsMarkdown(const ScanResult& result);
    static std::string scanFactsMarkdown(const ScanResult& result, const AppStoreVerdict& verdict);
    static std::string fixChecklistMarkdown(const ScanResult& result);
    static std::string filesToChangeMarkdown(const ScanResult& result);
    // One "- [ ] …" line (no line feed) for one readiness row.
    static std::string checklistRow(std::string_view row);
};

namespace RemediationExport {

inline constexpr std::string_view defaultMarkdownFilename = "APP_STORE_REMEDIATION_BRIEF.md";
inline constexpr std::size_t previewLineLimit = 120;

// truncatedPreview(briefMarkdown(result), previewLineLimit). The language
// is accepted for the callers' sake; the brief is English.
std::string previewMarkdown(const ScanResult& result, std::string_view languageCode);

// The text unchanged when it has at most lineLimit line-feed-separated
// pieces; otherwise its first lineLimit - 2 pieces, an empty line and
// "_(Output truncated to N lines.)_" with a final line feed. A limit below 2
// counts as 2.
std::string truncatedPreview(std::string_view text, std::size_t lineLimit);

}  // namespace RemediationExport

}  // namespace quorvane
