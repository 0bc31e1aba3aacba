#pragma once
// What one issue card shows besides its state: the issue as Markdown (the
// context menu's copy and the drag payload), its badges, its evidence
// lines and its action chips. Texts are in the interface language.

#include "QuorvaneCore/Model/AppIssue.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::issues {

// Seven lines: "## [CRITICAL] title", "", "**Impact:** …", "", "**Fix:** …",
// "", "*via Quorvane*"; no line feed at the end. Title, impact and fix are
// the displayed (localized) texts.
std::string issueMarkdown(const AppIssue& issue);

// The content of the first assistant-prompt action; later ones are ignored.
std::optional<std::string> assistantPrompt(const AppIssue& issue);

struct SeverityBadge {
    std::string symbol;  // "xmark.octagon.fill", ...
    std::string text;    // "WILL REJECT", "MAY DELAY REVIEW", "OPTIONAL"
};
SeverityBadge severityBadge(AppIssueSeverity severity);

// The theme colour a severity is drawn in: "error" (critical),
// "amberForScheme" (warning) or "info".
std::string_view severityTone(AppIssueSeverity severity);

// "Likely" or "Heuristic"; nothing for confirmed findings.
std::optional<std::string> confidenceChip(IssueConfidence confidence);

// "• line" per evidence string, then "Apple code: …" when the issue has a
// non-empty code and at least one evidence line (the box needs evidence).
struct EvidenceBox {
    std::vector<std::string> lines;
    std::optional<std::string> appleCodeLine;
};
std::optional<EvidenceBox> evidenceBox(const AppIssue& issue);

// One chip of the actions row, in the issue's action order, then the
// documentation chip for the issue's own docURL.
struct ActionChip {
    enum class Kind { copyPayload, copyCodeSnippet, copyAssistantPrompt, generateFile, openDocumentation, appleDocs };
    Kind kind = Kind::copyPayload;
    int actionIndex = -1;  // index into issue.actions; -1 for the docs chip
    std::string symbol;
    std::string title;
    // "Paste into your coding assistant" under prompt chips.
    std::optional<std::string> caption;
    // What the chip copies or saves, or the address it opens.
    std::string content;
    std::string suggestedFilename;  // generateFile
};
std::vector<ActionChip> actionChips(const AppIssue& issue);

// The feedback line after a copy: "Copied %@" or "Fix prompt copied".
std::string copyFeedback(const ActionChip& chip);

}  // namespace quorvane::issues
