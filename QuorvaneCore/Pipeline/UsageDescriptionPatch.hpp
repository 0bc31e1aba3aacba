#pragma once
// The Info.plist patch the issue catalog offers for a missing or weak usage
// description: a sample purpose sentence for the key and the XML that adds it.

#include <string>
#include <string_view>

namespace quorvane::AppIssueCatalog {

// A sample user-facing purpose sentence for an Info.plist usage-description
// key: its own sentence for the camera, microphone, photo library, contacts
// and tracking keys, one sentence for both location keys, a generic one for
// any other text. Never empty.
std::string sampleUsageDescription(std::string_view key);

// "<!-- Add inside <dict> of Info.plist -->", the key element and a string
// element with the sample sentence, on three lines, no final line feed. The
// key and the sentence are XML-escaped.
std::string usageDescriptionPatch(std::string_view key);

}  // namespace quorvane::AppIssueCatalog
