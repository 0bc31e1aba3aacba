#pragma once
// Ready-made fix texts for issues: sample purpose sentences of Info.plist
// usage descriptions, the patch that adds one, and the paste-ready prompts
// for an AI coding assistant. Pure functions; nothing here is localized
// except the reply-language line of localizedAssistantPrompt.

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct ScanResult;

namespace AppStoreFixGenerator {

// A sample user-facing purpose sentence for an Info.plist usage-description
// key: its own sentence for the camera, microphone, photo library, contacts
// and tracking keys, one sentence for both location keys, a generic one for
// any other text. Never empty.
std::string sampleUsageDescription(std::string_view key);

// "<!-- Add inside <dict> of Info.plist -->", the key element and a string
// element with the sample sentence, on three lines, no final line feed. The
// key and the sentence are XML-escaped.
std::string usageDescriptionPatch(std::string_view key);

// The English prompt for an AI coding assistant about one issue: promptID is
// an issue id without trailing subject ("privacy.frameworkManifestMissing")
// or a fixed id ("ats.allowArbitraryLoads"); subject is the framework, API,
// list of names … the issue is about, already formatted. An id without a
// template of its own gets the generic prompt. Never fails.
std::string assistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                            const ScanResult& result);

// assistantPrompt preceded, in a French or Spanish interface, by the line
// asking the assistant to reply in that language and a blank line.
std::string localizedAssistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                                     const ScanResult& result);

}  // namespace AppStoreFixGenerator
}  // namespace quorvane
