/*
 * Derives from an AppIssue the strings, symbols and chip records that a card displays, copies,
 * saves or opens. The functions keep nothing between calls, so a caller gets texts in another
 * language by calling them again. Each chip carries its own title and content, which lets
 * copyFeedback work from the chip without the issue.
 */
#include "Quorvane/Issues/IssueCardLogic.hpp"

#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include <algorithm>

namespace quorvane::issues {

namespace {

// Works byte by byte, which suits the plain severity names passed in here. The lambda takes
// unsigned char because std::toupper is undefined for negative char values other than EOF.
std::string upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

std::string issueMarkdown(const AppIssue& issue)
{
    namespace display = AppIssueLocalizedDisplay;
    // The severity tag comes from the stored name, not from a localized badge, so "critical" gives
    // "[CRITICAL]" in every language. The bold labels are fixed English too; only title, impact
    // and fix are localized.
    return "## [" + upper(json::toText(issue.severity)) + "] " + display::localizedTitle(issue) +
           "\n\n**Impact:** " + display::localizedImpact(issue) + "\n\n**Fix:** " + display::localizedFix(issue) +
           "\n\n*via Quorvane*";
}

std::optional<std::string> assistantPrompt(const AppIssue& issue)
{
    for (const auto& action : issue.actions) {
        if (const auto* prompt = action.as<AppIssueAction::CopyAssistantPrompt>()) {
            return prompt->content;
        }
    }
    return std::nullopt;
}

SeverityBadge severityBadge(AppIssueSeverity severity)
{
    switch (severity) {
    case AppIssueSeverity::critical: return {"xmark.octagon.fill", LocalizedString::text("WILL REJECT")};
    case AppIssueSeverity::warning: return {"exclamationmark.triangle.fill", LocalizedString::text("MAY DELAY REVIEW")};
    case AppIssueSeverity::info: return {"info.circle.fill", LocalizedString::text("OPTIONAL")};
    }
    // Reached only by a value outside the enumerators; the badge then has an empty symbol and
    // text.
    return {};
}

std::string_view severityTone(AppIssueSeverity severity)
{
    switch (severity) {
    case AppIssueSeverity::critical: return "error";
    case AppIssueSeverity::warning: return "amberForScheme";
    case AppIssueSeverity::info: return "info";
    }
    return "info";
}

std::optional<std::string> confidenceChip(IssueConfidence confidence)
{
    switch (confidence) {
    case IssueConfidence::confirmed: return std::nullopt;
    case IssueConfidence::likely: return LocalizedString::text("Likely");
    case IssueConfidence::heuristic: return LocalizedString::text("Heuristic");
    }
    return std::nullopt;
}

std::optional<EvidenceBox> evidenceBox(const AppIssue& issue)
{
    // The evidence decides whether there is a box at all: an issue with an Apple code but no
    // evidence lines gets none, and its code is not shown here.
    if (issue.evidence.empty()) {
        return std::nullopt;
    }
    EvidenceBox box;
    for (const auto& line : issue.evidence) {
        // The escapes are the UTF-8 bytes of the bullet, written out so that the result does not
        // depend on the source file's encoding.
        box.lines.push_back(LocalizedString::format("\xE2\x80\xA2 %@", {LocalizedString::storedText(line)}));
    }
    if (issue.appleRejectionCode && !issue.appleRejectionCode->empty()) {
        box.appleCodeLine = LocalizedString::format("Apple code: %@", {*issue.appleRejectionCode});
    }
    return box;
}

std::vector<ActionChip> actionChips(const AppIssue& issue)
{
    using Kind = ActionChip::Kind;
    std::vector<ActionChip> chips;
    for (std::size_t i = 0; i < issue.actions.size(); ++i) {
        const auto& action = issue.actions[i];
        ActionChip chip;
        // Every action yields exactly one chip, so chip i belongs to action i. Two actions plus a
        // docURL give the indexes 0, 1 and -1 in rows 0, 1 and 2.
        chip.actionIndex = static_cast<int>(i);
        chip.title = action.displayName();
        chip.content = action.content();
        if (action.as<AppIssueAction::CopyPayload>()) {
            chip.kind = Kind::copyPayload;
            chip.symbol = "doc.on.doc";
        } else if (action.as<AppIssueAction::CopyCodeSnippet>()) {
            chip.kind = Kind::copyCodeSnippet;
            chip.symbol = "curlybraces";
        } else if (action.as<AppIssueAction::CopyAssistantPrompt>()) {
            chip.kind = Kind::copyAssistantPrompt;
            chip.symbol = "sparkles";
            chip.caption = LocalizedString::text("Paste into your coding assistant");
        } else if (const auto* file = action.as<AppIssueAction::GenerateFile>()) {
            chip.kind = Kind::generateFile;
            chip.symbol = "square.and.arrow.down";
            chip.suggestedFilename = file->suggestedFilename;
        } else {
            // Takes every action that matched none of the types above, so a new action type would
            // show up as a documentation chip until it gets its own branch.
            chip.kind = Kind::openDocumentation;
            chip.symbol = "arrow.up.forward";
        }
        chips.push_back(std::move(chip));
    }
    if (issue.docURL) {
        ActionChip docs;
        docs.kind = Kind::appleDocs;
        docs.symbol = "arrow.up.forward";
        docs.title = LocalizedString::text("Apple docs");
        docs.content = *issue.docURL;
        chips.push_back(std::move(docs));
    }
    return chips;
}

std::string copyFeedback(const ActionChip& chip)
{
    if (chip.kind == ActionChip::Kind::copyAssistantPrompt) {
        return LocalizedString::text("Fix prompt copied");
    }
    return LocalizedString::format("Copied %@", {chip.title});
}

}  // namespace quorvane::issues
