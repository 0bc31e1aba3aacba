#pragma once
// Ready-made fix texts for issues: the template file behind each fix kind,
// the fix pack of a scan, sample purpose sentences of Info.plist usage
// descriptions, the patch that adds one, and the paste-ready prompts for an
// AI coding assistant. Pure functions; nothing here is localized except the
// reply-language line of localizedAssistantPrompt, in the language given
// (by default the interface language).

#include "QuorvaneCore/Assistance/AppStoreFixPayload.hpp"
#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Pipeline/UsageDescriptionPatch.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct EvaluatedScan;
struct ScanResult;

namespace AppStoreFixGenerator {

// ---- Templates and the fix pack ----

// The template file of a fix kind; nothing for the eleven kinds without one
// (infoPlistUsageDescription, riskySDKAuditPrompt, sensitiveAPIDeclaration,
// mobileprovisionMismatch, trackingDomainUndeclared,
// privacyManifestDeepValidation, binaryPrivateAPI, binaryDebugSymbols,
// fingerprintingRisk, modernAPISuggestion, generic). No two templates share
// a file name.
std::optional<AppStoreFixPayload> fixPayload(AppIssueFixKind fixKind);

// The files a developer works through for one scan: the critical issues of
// the catalog (and the warnings when includeWarnings), in catalog order; for
// each, the template of its fix kind the first time that kind comes up, then
// its AI prompt file; last, FIX_NOTES.md. Prompt files whose names would
// clash get "_2", "_3", … before ".md". The prompts ask for a reply in the
// language given. Never fails.
std::vector<AppStoreFixPayload> fixPack(const EvaluatedScan& scan, bool includeWarnings,
                                        const LocalizationBundle& in = LocalizedString::localizationBundle());
std::vector<AppStoreFixPayload> fixPack(const ScanResult& result, bool includeWarnings,
                                        const LocalizationBundle& in = LocalizedString::localizationBundle());

// The Markdown of one issue's AI_PROMPT file: title, severity, impact, why,
// fix (these four Markdown-escaped), documentation link and the issue's
// first assistant prompt in a fenced block (the fence is longer than any
// backtick run inside). No final line feed.
std::string aiPromptMarkdown(const AppIssue& issue);

// FIX_NOTES.md: the scan's verdict (stored when the result has one), counts
// and score, the issues of the pack and how to apply it; English whatever
// the language. No final line feed.
std::string fixPackNotesMarkdown(const std::vector<AppIssue>& issues, const EvaluatedScan& scan);
std::string fixPackNotesMarkdown(const std::vector<AppIssue>& issues, const ScanResult& result);

// "AI_PROMPT_" + the issue id with every scalar other than a letter, mark,
// digit, ".", "_" or "-" turned into "_" + ".md". An id can quote a long text
// of the build: past 160 bytes it keeps its start (whole characters) and
// "-" and eight hex digits of a hash of the whole, so the name fits a file
// system's 255 bytes and two long ids still give two names.
std::string promptFilename(std::string_view issueID);

// ---- Usage descriptions and prompts ----

// The sample purpose sentence of a usage-description key and the Info.plist
// patch that adds it: the issue catalog's (it offers the patch on the issue).
using AppIssueCatalog::sampleUsageDescription;
using AppIssueCatalog::usageDescriptionPatch;

// The English prompt for an AI coding assistant about one issue: promptID is
// an issue id without trailing subject ("privacy.frameworkManifestMissing")
// or a fixed id ("ats.allowArbitraryLoads"); subject is the framework, API,
// list of names … the issue is about, already formatted. An id without a
// template of its own gets the generic prompt. Never fails.
std::string assistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                            const ScanResult& result);

// The 24 issue ids that have a prompt of their own, in table order.
std::vector<std::string_view> knownPromptIDs();

// assistantPrompt preceded, when the language given is French or Spanish, by
// the line asking the assistant to reply in that language and a blank line.
std::string localizedAssistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                                     const ScanResult& result,
                                     const LocalizationBundle& in = LocalizedString::localizationBundle());

// Fills in every assistant prompt the issue catalog named (promptID set,
// content empty) with localizedAssistantPrompt(promptID, subject, result, in).
// Prompts that already have their text are left as they are.
void renderPrompts(std::vector<AppIssue>& issues, const ScanResult& result,
                   const LocalizationBundle& in = LocalizedString::localizationBundle());

// The issue catalog's issues for the result, in the language given, with
// their prompts rendered: what a screen shows and copies.
std::vector<AppIssue> catalogIssues(const ScanResult& result,
                                    const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace AppStoreFixGenerator
}  // namespace quorvane
