#pragma once
// The issue catalog: turns one scan result into the ordered list of issues
// that every screen, report, verdict and pack uses. It keeps no state and
// reads nothing but the result it is given and the interface language (for
// action labels and the reply line of AI prompts), so the same result gives
// the same issues in the same order.
//
// Nine rule families, appended in this order and then sorted by severity and
// title: privacy manifests, App Tracking Transparency, required-reason APIs,
// risky SDKs, readiness findings (icon, Info.plist, review extras), usage
// descriptions, accessibility, binary size, App Store Connect checklist.
//
// Issue texts (title, impact, why, fix) are keys of the text table with
// their arguments, kept beside the English sentences they render to (the
// English of evidence has no key); AppIssueLocalizedDisplay shows them in
// the interface language. Ids are dotted and never depend on the language:
// the first component names the family or the finding group, and a variable
// part taken from the build goes through idComponent.

#include "QuorvaneCore/Model/IconCheckResult.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/ReadinessFinding.hpp"
#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::AppIssueCatalog {

// ---- Assembly and ordering ----

// Every issue of the result, sorted (see sortIssues). Never empty: the
// App Store Connect checklist issue is always there. The texts made here
// (action names, checklist lines) are in the language given, by default the
// interface language of the moment; a scan gives its own.
std::vector<AppIssue> issues(const ScanResult& result,
                             const LocalizationBundle& in = LocalizedString::localizationBundle());

// Stable sort: critical, then warning, then info; within a severity by
// title, comparing the Unicode scalars of the NFC forms (so case-sensitive,
// upper case before lower case). Equal keys keep their order.
void sortIssues(std::vector<AppIssue>& issues);

// text with every Unicode scalar that is neither a letter, a mark, a number
// nor one of "." "_" "-" replaced by one "_"; the number of scalars is kept.
// Bytes that are not UTF-8 are each replaced by "_".
std::string idComponent(std::string_view text);

// ---- Texts ----

// Sets the four texts of issue: their keys and arguments, and the English
// sentences rendered from them.
void setTexts(AppIssue& issue, IssueText title, IssueText impact, std::optional<IssueText> why, IssueText fix);
// A checker's English message as its own key, when the English table holds
// it; none otherwise (the message is then shown as it stands).
std::optional<IssueText> tableText(std::string_view english);

// ---- Action shapes ----

enum class PromptLabel {
    fixPrompt,    // "Copy AI fix prompt"
    auditPrompt,  // "Copy AI audit prompt"
};

// An assistant prompt with the localized label, named by promptID and
// subject; its text is left to the assistance layer, which renders it
// (AppStoreFixGenerator::renderPrompts: the assistant prompt for promptID
// and subject, preceded in a French or Spanish interface by the
// reply-language line and a blank line). The result is what the rendered
// prompt will describe.
AppIssueAction promptAction(std::string_view promptID, std::optional<std::string_view> subject,
                            const ScanResult& result, PromptLabel label = PromptLabel::fixPrompt,
                            const LocalizationBundle& in = LocalizedString::localizationBundle());
// copyPayload labelled "Copy Info.plist patch" (also used for the one
// entitlements patch).
AppIssueAction plistPatchAction(std::string content,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());
// copyCodeSnippet labelled "Copy code snippet".
AppIssueAction codeSnippetAction(std::string content,
                                 const LocalizationBundle& in = LocalizedString::localizationBundle());
// copyPayload labelled "Generate PrivacyInfo.xcprivacy".
AppIssueAction templateAction(std::string content,
                              const LocalizationBundle& in = LocalizedString::localizationBundle());

// A documentation link from a checker's text: kept when it is an absolute
// http or https address with a host and nothing but printable ASCII, none
// otherwise (a link the user opens must be a web page).
std::optional<std::string> documentationURL(std::string_view text);

// ---- Privacy, tracking, required-reason and SDK families ----

// The missing main manifest (critical) when the app has none and some
// detected required-reason API is not heuristic, then one critical issue
// per framework without a manifest, in missingManifests order.
std::vector<AppIssue> privacyManifestIssues(const ScanResult& result,
                                            const LocalizationBundle& in = LocalizedString::localizationBundle());
// The linked tracking framework without NSUserTrackingUsageDescription.
std::vector<AppIssue> attIssues(const ScanResult& result,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());
// One issue per name of sensitiveAPIs: a warning when its effective
// confidence is confirmed or likely, info when heuristic.
std::vector<AppIssue> requiredReasonIssues(const ScanResult& result,
                                           const LocalizationBundle& in = LocalizedString::localizationBundle());
// One warning naming every risky framework.
std::vector<AppIssue> riskySDKIssues(const ScanResult& result,
                                     const LocalizationBundle& in = LocalizedString::localizationBundle());

// The privacy manifest the main-manifest issue offers to generate.
std::string privacyManifestTemplate();

// ---- Readiness and icon findings ----

// One issue per icon issue, Info.plist finding and review-extras finding, in
// that order; empty without a readiness result.
std::vector<AppIssue> readinessIssues(const ScanResult& result,
                                      const LocalizationBundle& in = LocalizedString::localizationBundle());
AppIssue iconIssue(const IconIssue& icon, const ScanResult& result,
                   const LocalizationBundle& in = LocalizedString::localizationBundle());
AppIssue readinessIssue(const ReadinessFinding& finding, const ScanResult& result,
                        const LocalizationBundle& in = LocalizedString::localizationBundle());

// The rules of a readiness issue, by finding group (exact) and keyword in
// the id (case-sensitive substring); the first matching row of each table
// wins.
AppIssueCategory issueCategory(std::string_view group);
// The finding id when it already begins with group and a dot, else
// group + "." + id.
std::string readinessIssueID(std::string_view findingID, std::string_view group);
std::string readinessTitle(std::string_view findingID, std::string_view group, std::string_view message);
// By the finding's own severity (before any downgrade).
std::string readinessImpact(ReadinessSeverity severity, std::string_view group);
std::string readinessFix(std::string_view findingID, std::string_view group);
std::optional<AppIssueFixKind> readinessFixKind(std::string_view findingID, std::string_view group);
// A patch for the "ats", "export", "siwa" and "scenes" groups, then the
// fix prompt.
std::vector<AppIssueAction> readinessActions(std::string_view issueID, std::string_view group,
                                             const ScanResult& result,
                                             const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string iconTitle(const IconIssue& icon);
std::string iconFix(const IconIssue& icon);

// ---- Usage descriptions, accessibility, size, App Store Connect ----

std::vector<AppIssue> usageDescriptionIssues(const ScanResult& result,
                                             const LocalizationBundle& in = LocalizedString::localizationBundle());
std::vector<AppIssue> accessibilityIssues(const ScanResult& result,
                                          const LocalizationBundle& in = LocalizedString::localizationBundle());
// Main executable over 200 MiB (info), bundle over 4 GiB (critical),
// executable __TEXT over 500 MiB (critical); none without bundle facts.
std::vector<AppIssue> sizeIssues(const ScanResult& result,
                                 const LocalizationBundle& in = LocalizedString::localizationBundle());
// The one checklist issue (info).
std::vector<AppIssue> appStoreConnectChecklistIssue(
    const ScanResult& result, const LocalizationBundle& in = LocalizedString::localizationBundle());

// The localized pre-submit checklist: seven standing lines, then the lines
// for the tracking, encryption, login and in-app purchase signals of the
// build, each when it holds.
std::vector<std::string> appStoreConnectChecklist(const ScanResult& result,
                                                  const LocalizationBundle& in = LocalizedString::localizationBundle());

// The 19 usage-description keys the catalog knows, in search order.
std::vector<std::string_view> knownUsageDescriptionKeys();

// The Info.plist key a readiness gap text names: the first word ending in
// "UsageDescription" (the checker's three gap forms all lead with their
// key), else the first known key the text contains, else nothing.
std::optional<std::string> usageDescriptionKey(std::string_view gapText);
// "Camera", "Location", … for the known keys that have a label; the key
// itself for any other text.
std::string usageDescriptionLabel(std::string_view key);

enum class UsageGapKind { missing, empty, placeholder };
// Of the lower-cased gap text: "is empty" -> empty; else "looks too generic"
// or "placeholder" -> placeholder; else missing.
UsageGapKind usageGapKind(std::string_view gapText);
// "missing", "empty", "placeholder": the last component of a usage issue id.
std::string_view usageGapKindWord(UsageGapKind kind);

}  // namespace quorvane::AppIssueCatalog
