// Prompts for an AI coding assistant, one per issue id.
//
// The prompts written for particular issues are looked up by their id in
// promptTemplates; any other id gets the generic prompt, which names the id
// and the subject. The table is empty for now: every id gets the generic
// prompt until the issue-specific prompts are written.

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <span>

namespace quorvane::AppStoreFixGenerator {
namespace {

using PromptBuilder = std::string (*)(std::optional<std::string_view> subject, const ScanResult& result);

struct PromptTemplate {
    std::string_view id;
    PromptBuilder build;
};

constexpr std::span<const PromptTemplate> promptTemplates{};

std::string genericPrompt(std::string_view promptID, std::optional<std::string_view> subject)
{
    std::string out = "PROBLEM: App Store compliance issue — ";
    out += promptID;
    if (subject) {
        out += " (";
        out += *subject;
        out += ")";
    }
    out += ".\n";
    out += "REJECTION RISK: May block submission or trigger App Review Information Needed.\n"
           "\n"
           "FIX: Locate the relevant configuration file or source file and apply the minimal required change.\n"
           "\n"
           "IMPLEMENTATION:\n"
           "1. Search the project for the key, entitlement, or API mentioned in the issue id above.\n"
           "2. Apply the minimal correct change (add the missing key, remove the offending value, or add the required "
           "declaration).\n"
           "3. Rescan with Quorvane to confirm the issue is resolved.\n"
           "\n"
           "OUTPUT: complete content of each changed file, no prose explanation.";
    return out;
}

}  // namespace

std::string assistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                            const ScanResult& result)
{
    for (const auto& entry : promptTemplates) {
        if (entry.id == promptID) {
            return entry.build(subject, result);
        }
    }
    return genericPrompt(promptID, subject);
}

std::string localizedAssistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                                     const ScanResult& result)
{
    auto prompt = assistantPrompt(promptID, subject, result);
    if (const auto instruction = LocalizedString::aiReplyLanguageInstruction()) {
        return *instruction + "\n\n" + prompt;
    }
    return prompt;
}

}  // namespace quorvane::AppStoreFixGenerator
