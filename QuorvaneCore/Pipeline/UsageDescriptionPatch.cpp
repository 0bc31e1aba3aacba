/*
 * Turns an Info.plist key into a snippet ready to paste. usageDescriptionPatch asks
 * sampleUsageDescription for a sentence and wraps key and sentence in XML; the lookup runs over a
 * fixed table, so nothing is kept between calls.
 */
#include "QuorvaneCore/Pipeline/UsageDescriptionPatch.hpp"

#include "QuorvaneCore/Infrastructure/XMLEscape.hpp"

#include <array>
#include <utility>

namespace quorvane::AppIssueCatalog {
namespace {

// Whole key names, first match wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> samplePurposes{{
    {"NSCameraUsageDescription",
     "We use the camera so you can take photos and scan documents directly inside the app."},
    {"NSMicrophoneUsageDescription", "We use the microphone so you can record voice notes and join voice calls."},
    {"NSPhotoLibraryUsageDescription",
     "We access your photo library so you can pick existing photos to attach in the app."},
    {"NSLocationWhenInUseUsageDescription",
     "We use your location to show nearby content and improve relevance of recommendations."},
    {"NSLocationAlwaysAndWhenInUseUsageDescription",
     "We use your location to show nearby content and improve relevance of recommendations."},
    {"NSContactsUsageDescription", "We access your contacts so you can invite friends and start conversations faster."},
    {"NSUserTrackingUsageDescription",
     "We ask for permission to track in order to deliver more relevant advertising. You can opt out at any time in "
     "iOS Settings."},
}};

// Fallback for a key outside the table; it keeps the patch's string element from being empty.
constexpr std::string_view genericPurpose = "Your app uses this capability to deliver a feature visible to the user.";

}  // namespace

std::string sampleUsageDescription(std::string_view key)
{
    // The match is exact and case-sensitive: a key with a trailing blank gets the generic
    // sentence.
    for (const auto& [name, sentence] : samplePurposes) {
        if (name == key) {
            return std::string(sentence);
        }
    }
    return std::string(genericPurpose);
}

std::string usageDescriptionPatch(std::string_view key)
{
    // Key and sentence are escaped before they meet the markup, since a key such as A&B would
    // otherwise make the pasted XML malformed.
    return "<!-- Add inside <dict> of Info.plist -->\n<key>" + text::xmlEscaped(key) + "</key>\n<string>" +
           text::xmlEscaped(sampleUsageDescription(key)) + "</string>";
}

}  // namespace quorvane::AppIssueCatalog
