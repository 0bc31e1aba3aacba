/*
 * Collects the issues of the rule families into one sorted list and holds the helpers those rules
 * share. The helpers make id parts from build names, fill the texts of an issue, shape its actions
 * and filter documentation links. Rules pass IssueText values to setTexts, which stores both the
 * keys and their English sentences; sortIssues then orders by those English titles, so the order
 * does not change with the interface language.
 */
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <numeric>

namespace quorvane::AppIssueCatalog {

namespace L = LocalizedString;

// ---- Assembly and ordering ----

std::vector<AppIssue> issues(const ScanResult& result, const LocalizationBundle& in)
{
    std::vector<AppIssue> all;
    const auto append = [&all](std::vector<AppIssue> family) {
        all.insert(all.end(), std::make_move_iterator(family.begin()), std::make_move_iterator(family.end()));
    };
    append(privacyManifestIssues(result, in));
    append(attIssues(result, in));
    append(requiredReasonIssues(result, in));
    append(riskySDKIssues(result, in));
    append(readinessIssues(result, in));
    append(usageDescriptionIssues(result, in));
    append(accessibilityIssues(result, in));
    append(sizeIssues(result, in));
    append(appStoreConnectChecklistIssue(result, in));
    // The sort is stable, so the append order above decides between issues of equal severity and
    // title.
    sortIssues(all);
    return all;
}

void sortIssues(std::vector<AppIssue>& issues)
{
    // Normalise each title once rather than on every comparison.
    std::vector<std::string> titles;
    titles.reserve(issues.size());
    for (const auto& issue : issues) {
        titles.push_back(text::canonical(issue.title));
    }
    // Indices are sorted instead of the issues, so titles[i] keeps belonging to issues[i] while
    // the comparisons run.
    std::vector<std::size_t> order(issues.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int sa = sortOrder(issues[a].severity);
        const int sb = sortOrder(issues[b].severity);
        if (sa != sb) {
            return sa < sb;
        }
        return titles[a] < titles[b];  // UTF-8 byte order is code point order
    });
    std::vector<AppIssue> sorted;
    sorted.reserve(issues.size());
    for (const std::size_t index : order) {
        // Each index occurs once in order, so no issue is moved from twice.
        sorted.push_back(std::move(issues[index]));
    }
    issues = std::move(sorted);
}

std::string idComponent(std::string_view text)
{
    // Marks are kept with letters and numbers, so a letter followed by a combining accent keeps
    // that accent.
    constexpr auto kept = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int64_t>(text.size());
    int64_t i = 0;
    while (i < length) {
        const int64_t start = i;
        UChar32 c = 0;
        // U8_NEXT moves i past what it reads and sets c negative for ill-formed input. The bytes
        // from start to i are therefore the whole scalar, copied unchanged when kept: "Foo Kit+é"
        // becomes "Foo_Kit_é".
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            out += '_';
            continue;
        }
        if (c == '.' || c == '_' || c == '-' || (U_GET_GC_MASK(c) & kept) != 0) {
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        }
        else {
            out += '_';
        }
    }
    return out;
}

// ---- Texts ----

void setTexts(AppIssue& issue, IssueText title, IssueText impact, std::optional<IssueText> why, IssueText fix)
{
    // The English sentences are rendered first because the moves below empty the arguments.
    issue.title = title.english();
    issue.impact = impact.english();
    issue.why = why ? std::optional(why->english()) : std::nullopt;
    issue.fix = fix.english();
    issue.titleText = std::move(title);
    issue.impactText = std::move(impact);
    issue.whyText = std::move(why);
    issue.fixText = std::move(fix);
}

std::optional<IssueText> tableText(std::string_view english)
{
    // Looks in the English table whatever the interface language is, because the message itself
    // serves as the key.
    if (english.empty() || !L::localizationBundle("en").lookup(english)) {
        return std::nullopt;
    }
    return IssueText(std::string(english));
}

// ---- Action shapes ----

AppIssueAction promptAction(std::string_view promptID, std::optional<std::string_view> subject,
                            const ScanResult& /*result*/, PromptLabel label, const LocalizationBundle& in)
{
    auto name = label == PromptLabel::auditPrompt ? L::issueCardActionCopyAuditPrompt(in)
                                                  : L::issueCardActionCopyFixPrompt(in);
    // The prompt id and subject are copied into strings the action owns, so the caller's views
    // need not outlive this call.
    return AppIssueAction::namedAssistantPrompt(std::move(name), std::string(promptID),
                                                subject ? std::optional<std::string>(*subject) : std::nullopt);
}

AppIssueAction plistPatchAction(std::string content, const LocalizationBundle& in)
{
    return AppIssueAction::copyPayload(L::issueCardActionCopyPlistPatch(in), std::move(content));
}

AppIssueAction codeSnippetAction(std::string content, const LocalizationBundle& in)
{
    return AppIssueAction::copyCodeSnippet(L::issueCardActionCopySwiftOr(in), std::move(content));
}

AppIssueAction templateAction(std::string content, const LocalizationBundle& in)
{
    return AppIssueAction::copyPayload(L::text(in, "Generate PrivacyInfo.xcprivacy"), std::move(content));
}

std::optional<std::string> documentationURL(std::string_view text)
{
    std::size_t hostStart = 0;
    // The comparison is case-sensitive, so an upper-case scheme gives no link. hostStart is the
    // length of the scheme prefix, 8 or 7.
    if (text.starts_with("https://")) {
        hostStart = 8;
    }
    else if (text.starts_with("http://")) {
        hostStart = 7;
    }
    else {
        return std::nullopt;
    }
    // Checks the whole text, not just the host: a space, control character, non-ASCII byte or one
    // of the listed characters anywhere drops the link.
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
            c == '{' || c == '|' || c == '}') {
            return std::nullopt;
        }
    }
    // The host part runs to the first slash, question mark or hash, or to the end of the text when
    // there is none. It may still include a port.
    const auto hostEnd = text.find_first_of("/?#", hostStart);
    const auto host = text.substr(hostStart, hostEnd == std::string_view::npos ? std::string_view::npos
                                                                                : hostEnd - hostStart);
    // An "@" here would put user information in front of the real host, and a leading colon would
    // be a port without a host.
    if (host.empty() || host.find('@') != std::string_view::npos || host.starts_with(":")) {
        return std::nullopt;
    }
    return std::string(text);
}

}  // namespace quorvane::AppIssueCatalog
