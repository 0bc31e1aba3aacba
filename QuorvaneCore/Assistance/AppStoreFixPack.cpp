// The fix pack: templates, one AI prompt file per issue and the notes file.

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"

#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include <cstdint>
#include <cstdio>
#include <set>

namespace quorvane::AppStoreFixGenerator {
namespace {

// Changes only the bytes a to z, so the result doesn't depend on the locale and the bytes of
// multi-byte characters pass through untouched.
std::string upper(std::string_view ascii)
{
    std::string out(ascii);
    for (auto& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// Line feeds go only between entries: {"a", "", "b"} gives "a", a blank line and "b", with nothing
// after the last. An empty list gives an empty string.
std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) {
            out += '\n';
        }
        out += lines[i];
    }
    return out;
}

// Three backticks, or one more than the longest run of backticks in the
// content, so that a prompt holding its own fenced code stays one block.
std::string fenceFor(std::string_view content)
{
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : content) {
        // Any other character resets the run, so only adjacent backticks add up.
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // A longest run of 3 gives a fence of 4; a run of 1, or empty content, gives the minimum of 3.
    return std::string(std::max<std::size_t>(3, longest + 1), '`');
}

// The pointer leads into the issue's own action list, so it holds only while the issue lives and
// its actions stay unchanged. Null means that no action carries a prompt.
const std::string* firstPrompt(const AppIssue& issue)
{
    for (const auto& action : issue.actions) {
        if (const auto* prompt = action.as<AppIssueAction::CopyAssistantPrompt>()) {
            return &prompt->content;
        }
    }
    return nullptr;
}

// name, or name with "_2", "_3", … before its extension when taken.
std::string uniqueName(const std::string& name, std::set<std::string>& taken)
{
    // The insert both tests and reserves the name, so each name handed out counts as taken for
    // later calls.
    if (taken.insert(name).second) {
        return name;
    }
    // Splits at the last dot: a second "AI_PROMPT_x.md" becomes "AI_PROMPT_x_2.md". A name without
    // a dot gets the number at its end.
    const auto dot = name.rfind('.');
    const auto stem = dot == std::string::npos ? name : name.substr(0, dot);
    const auto extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (std::size_t n = 2;; ++n) {
        auto candidate = stem + "_" + std::to_string(n) + extension;
        if (taken.insert(candidate).second) {
            return candidate;
        }
    }
}

}  // namespace

// The longest result is 10 + 160 + 9 + 3 = 182 bytes, which leaves room for the number uniqueName
// may add. Two ids that differ only in replaced characters give the same name here; fixPack
// separates them through uniqueName.
std::string promptFilename(std::string_view issueID)
{
    constexpr std::size_t maxIDBytes = 160;
    std::string id = AppIssueCatalog::idComponent(issueID);
    if (id.size() > maxIDBytes) {
        std::size_t end = maxIDBytes;
        // id[end] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
        // would fall inside a character, so it moves back: with a two-byte character at 159 and
        // 160, end becomes 159 and the whole character goes.
        while (end > 0 && (static_cast<unsigned char>(id[end]) & 0xC0) == 0x80) {
            --end;
        }
        // FNV-1a: the same id gives the same name on every run.
        std::uint32_t hash = 2166136261u;
        for (const char c : id) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would change the hash between platforms. The unsigned product wraps at 32 bits, as
            // the algorithm expects.
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        // Eight hex digits, padded with zeros, and the terminating null.
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash));
        id = id.substr(0, end) + "-" + digits;
    }
    return "AI_PROMPT_" + id + ".md";
}

std::string aiPromptMarkdown(const AppIssue& issue)
{
    // Issue texts can quote names and values from the build: made inert in
    // Markdown (their own wording, "<key>…</key>" fragments included, shows
    // as written). The prompt itself sits in a code block and is copied as it is.
    using text::markdownInline;
    std::vector<std::string> lines{
        "# AI assistant prompt — " + markdownInline(issue.title),
        "",
        "> Plain-Markdown prompt. Paste into any AI assistant (Cursor, GitHub Copilot, Claude Code, Codex, Continue, "
        "Cline, ChatGPT, …) inside any IDE (Xcode, VS Code, Zed, JetBrains, …).",
        "",
        "**Severity:** " + upper(json::toText(issue.severity)),
        "**Impact:** " + markdownInline(issue.impact),
        "",
    };
    if (issue.why && !issue.why->empty()) {
        lines.push_back("## Why this matters");
        lines.push_back(markdownInline(*issue.why));
        lines.push_back("");
    }
    lines.push_back("## Fix in one sentence");
    lines.push_back(markdownInline(issue.fix));
    lines.push_back("");
    if (issue.docURL) {
        lines.push_back("**Apple documentation:** " + *issue.docURL);
        lines.push_back("");
    }
    lines.push_back("## Paste-ready prompt");
    const auto* prompt = firstPrompt(issue);
    // An issue without a prompt still gets its block, with a three-backtick fence and nothing
    // inside.
    const auto fence = fenceFor(prompt ? std::string_view(*prompt) : std::string_view());
    lines.push_back(fence + "text");
    if (prompt != nullptr) {
        lines.push_back(*prompt);
    }
    lines.push_back(fence);
    return joinedLines(lines);
}

std::string fixPackNotesMarkdown(const std::vector<AppIssue>& issues, const ScanResult& result)
{
    // Only the decision and the counts show: the language of the verdict's words does not matter.
    return fixPackNotesMarkdown(issues, EvaluatedScan::evaluate(result, LocalizedString::localizationBundle("en")));
}

// The counts and score come from the verdict on the whole scan, while the list shows just the
// issues passed in. A pack without warnings can therefore report a warning count and list none of
// them.
std::string fixPackNotesMarkdown(const std::vector<AppIssue>& issues, const EvaluatedScan& scan)
{
    const AppStoreVerdict& verdict = scan.verdict;
    std::vector<std::string> lines{
        "# Quorvane fix pack",
        "",
        "- **Verdict:** " + upper(json::toText(verdict.decision)),
        "- **Critical:** " + std::to_string(verdict.criticalCount),
        "- **Warnings:** " + std::to_string(verdict.warningCount),
        "- **Submission readiness:** " + std::to_string(verdict.score) + "/100",
        "",
        "## Issues addressed by this pack",
        "",
    };
    for (const auto& issue : issues) {
        lines.push_back("- [" + upper(json::toText(issue.severity)) + "] " + text::markdownInline(issue.title));
    }
    // The leading empty entry separates the heading from the issue list; without it the heading
    // would follow the last bullet directly.
    lines.insert(lines.end(),
                 {
                     "",
                     "## How to apply",
                     "",
                     "1. Open this folder in your IDE (Xcode, VS Code, Cursor, Zed, JetBrains, …).",
                     "2. For each `AI_PROMPT_*.md` file, paste the prompt block into your AI assistant of choice "
                     "(Cursor, GitHub Copilot, Claude Code, Codex, Continue, Cline, ChatGPT, …) scoped to your iOS "
                     "project.",
                     "3. Apply the matching `INFO_PLIST_*.txt`, `PrivacyInfo.xcprivacy`, or `*.swift` snippet.",
                     "4. Re-run `quorvane scan <path>` to confirm the verdict moves to READY.",
                 });
    return joinedLines(lines);
}

std::vector<AppStoreFixPayload> fixPack(const ScanResult& result, bool includeWarnings, const LocalizationBundle& in)
{
    return fixPack(EvaluatedScan::evaluate(result, in), includeWarnings, in);
}

// Filters the issues, renders their prompts, then builds the files in one pass. An issue's
// template comes directly before its prompt file, so the order of the issues decides the order of
// the pack.
std::vector<AppStoreFixPayload> fixPack(const EvaluatedScan& scan, bool includeWarnings, const LocalizationBundle& in)
{
    // Copies, because renderPrompts writes into the issues and the scan is const.
    std::vector<AppIssue> kept;
    for (const auto& issue : scan.issues) {
        if (issue.severity == AppIssueSeverity::critical ||
            (includeWarnings && issue.severity == AppIssueSeverity::warning)) {
            kept.push_back(issue);
        }
    }
    // Has to run before the loop: aiPromptMarkdown copies the prompt content as it stands, and a
    // prompt not yet rendered would leave an empty block.
    renderPrompts(kept, scan.result, in);

    std::vector<AppStoreFixPayload> pack;
    std::set<AppIssueFixKind> usedKinds;
    // Reserved from the start because the notes are added last under this fixed name, without
    // going through uniqueName.
    std::set<std::string> takenNames{"FIX_NOTES.md"};
    for (const auto& issue : kept) {
        if (issue.fixKind && !usedKinds.contains(*issue.fixKind)) {
            if (auto payload = fixPayload(*issue.fixKind)) {
                // Marked only once a template was found. A kind without one is looked up again for
                // the next issue, with the same empty result.
                usedKinds.insert(*issue.fixKind);
                payload->suggestedFilename = uniqueName(payload->suggestedFilename, takenNames);
                pack.push_back(std::move(*payload));
            }
        }
        pack.push_back(AppStoreFixPayload{AppStoreFixPayload::Kind::assistantPrompt, "AI prompt — " + issue.title,
                                          uniqueName(promptFilename(issue.id), takenNames),
                                          aiPromptMarkdown(issue)});
    }
    // Added even when no issue was kept, so the pack always holds at least this file.
    pack.push_back(AppStoreFixPayload{AppStoreFixPayload::Kind::markdownGuide, "Fix-pack notes", "FIX_NOTES.md",
                                      fixPackNotesMarkdown(kept, scan)});
    return pack;
}

}  // namespace quorvane::AppStoreFixGenerator
