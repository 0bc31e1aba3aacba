/*
 * Sorts one error line into a class and builds the card's texts from it. The line is first
 * compared with the known wordings in each supported language; only if none fits does the keyword
 * table decide, with generic as the last resort. The class then selects English table keys, which
 * are translated when the card is filled, while three classes show text from the line instead of a
 * fixed message. Nothing is kept between calls.
 */
#include "Quorvane/MainViews/ScanErrorClassification.hpp"

#include <array>
#include <optional>
#include <vector>

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

struct KeywordGroup {
    std::array<std::string_view, 4> keywords;  // empty entries unused
    ScanErrorClass kind;
};

// Order decides, since the first group with a hit wins. The bare ".ipa" stands after the
// missing-file group so that "App.ipa was not found" is a missing file and not an unsupported
// type. Keywords must be lower case, because they are searched in the lower-cased line.
constexpr std::array<KeywordGroup, 8> keywordGroups{{
    {{"invalid file type", "unsupported folder", "please drop an .ipa", "please use an .ipa"},
     ScanErrorClass::unsupportedFileType},
    {{"corrupt", "zip", "archive", "end of central directory"}, ScanErrorClass::corruptedArchive},
    {{"manifest", "plist", "xcprivacy"}, ScanErrorClass::unreadablePrivacyManifest},
    {{"permission", "sandbox", "denied", "not permitted"}, ScanErrorClass::permissionDenied},
    {{"not found", "no such file", "no longer exists", "missing"}, ScanErrorClass::fileNoLongerFound},
    {{".ipa"}, ScanErrorClass::unsupportedFileType},
    {{"network", "internet", "offline", "connection"}, ScanErrorClass::networkUnavailable},
    {{"ios app compliance", "uniquement les apps ios", "solo analiza apps ios"}, ScanErrorClass::iOSAppsOnly},
}};

// Refusals of file admission, by their table keys; "%@" stands for the
// filled-in path, name or kind.
struct AdmissionMessage {
    std::string_view key;
    ScanErrorClass kind;
};
// An entry without "%@" must equal the whole line, so the "Please drop" text needs separate
// entries with and without its "(Found: %@)" ending.
constexpr std::array<AdmissionMessage, 6> admissionMessages{{
    {"File not found at path: %@", ScanErrorClass::fileNoLongerFound},
    {"Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. (Found: %@)",
     ScanErrorClass::unsupportedFileType},
    {"Invalid file type. Please use an .ipa, .xcarchive, or .zip archive.", ScanErrorClass::unsupportedFileType},
    {"Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: %@)",
     ScanErrorClass::unsupportedFileType},
    {"Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive.", ScanErrorClass::unsupportedFileType},
    {"Quorvane currently supports iOS app compliance analysis only.", ScanErrorClass::iOSAppsOnly},
}};

// The titles a failed scan's line starts with, followed by the joiner.
struct ScanLineTitle {
    std::string_view key;
    ScanErrorClass kind;
};
// The keys are the same titles that textsOf gives for these classes; changing one without the
// other breaks recognition. exportFailed is reached only through this table, as no keyword group
// leads to it.
constexpr std::array<ScanLineTitle, 6> scanLineTitles{{
    {"Unsupported File Type", ScanErrorClass::unsupportedFileType},
    {"Corrupted or Invalid Archive", ScanErrorClass::corruptedArchive},
    {"Privacy Manifest Unreadable", ScanErrorClass::unreadablePrivacyManifest},
    {"Permission Denied", ScanErrorClass::permissionDenied},
    {"File No Longer Found", ScanErrorClass::fileNoLongerFound},
    {"Export Failed", ScanErrorClass::exportFailed},
}};
constexpr std::string_view joiner = " \u2014 ";

// The table text of key in each interface language.
std::vector<std::string> wordings(std::string_view key)
{
    // Covering the supported languages, not just the current one, lets a line made before a
    // language switch still be recognised.
    std::vector<std::string> texts;
    for (std::string_view code : L::supportedLanguageCodes) {
        texts.push_back(L::text(L::localizationBundle(code), key));
    }
    return texts;
}

// Compares the text around the first "%@" and accepts anything in its place, even nothing. A
// second "%@" would be compared literally.
bool matchesTemplate(std::string_view line, std::string_view wording)
{
    const std::size_t placeholder = wording.find("%@");
    if (placeholder == std::string_view::npos) {
        return line == wording;
    }
    const std::string_view head = wording.substr(0, placeholder);
    const std::string_view tail = wording.substr(placeholder + 2);
    // The length check keeps head and tail from sharing characters: for "ab%@ba" the line "aba"
    // starts and ends correctly, but its 3 characters are fewer than the 4 needed.
    return line.size() >= head.size() + tail.size() && line.starts_with(head) && line.ends_with(tail);
}

struct Recognised {
    ScanErrorClass kind;
    // For a failed scan's line: what follows its title and the joiner.
    std::optional<std::string> context;
};

// Admission refusals are tried first and carry no context, so a card that shows the line shows it
// whole.
std::optional<Recognised> recogniseOwnLine(std::string_view line)
{
    for (const AdmissionMessage& message : admissionMessages) {
        for (const std::string& wording : wordings(message.key)) {
            if (matchesTemplate(line, wording)) {
                return Recognised{message.kind, std::nullopt};
            }
        }
    }
    for (const ScanLineTitle& title : scanLineTitles) {
        for (const std::string& wording : wordings(title.key)) {
            const std::string head = wording + std::string(joiner);
            // The joiner is part of the match, so a title alone is not recognised here.
            // "Permission Denied — manifest.zip" gives permissionDenied with the context
            // "manifest.zip", though "zip" alone would have meant a corrupted archive.
            if (line.starts_with(head)) {
                return Recognised{title.kind, std::string(line.substr(head.size()))};
            }
        }
    }
    return std::nullopt;
}

struct ClassTexts {
    std::string_view title;
    std::string_view message;  // empty: the line itself
    std::string_view suggestion;
};

// Returns table keys, not translated texts. The views point to string literals, so they stay valid
// after the call. A class with an empty message must be handled separately in classifyScanError.
ClassTexts textsOf(ScanErrorClass kind)
{
    switch (kind) {
    case ScanErrorClass::unsupportedFileType:
        return {"Unsupported File Type", "Quorvane only scans .ipa, .xcarchive, and .zip files.",
                "Export an .ipa from Xcode Organizer or use an .xcarchive folder."};
    case ScanErrorClass::corruptedArchive:
        return {"Corrupted or Invalid Archive",
                "The file doesn't appear to be a valid IPA or xcarchive. It may be incomplete or corrupted.",
                "Try opening a different file, or rebuild the archive in Xcode."};
    case ScanErrorClass::unreadablePrivacyManifest:
        return {"Privacy Manifest Unreadable",
                "The app's PrivacyInfo.xcprivacy or Info.plist couldn't be parsed. The build may be malformed.",
                "Rebuild the archive in Xcode and make sure PrivacyInfo.xcprivacy is included in the target."};
    case ScanErrorClass::permissionDenied:
        return {"Permission Denied",
                "Quorvane doesn't have permission to read this file. Try opening it via File → Open instead of "
                "drag-and-drop.",
                "Try File → Open or move the file out of a protected folder like Downloads."};
    case ScanErrorClass::fileNoLongerFound:
        return {"File No Longer Found", "", "Try opening a different file, or rebuild the archive in Xcode."};
    case ScanErrorClass::networkUnavailable:
        return {"Network Unavailable",
                "This feature requires an internet connection. Check your network and try again.",
                "Check your Wi-Fi or Ethernet connection."};
    case ScanErrorClass::iOSAppsOnly:
        return {"iOS Apps Only", "Quorvane currently supports iOS app compliance analysis only.",
                "Export an iOS .ipa or .xcarchive from Xcode Organizer."};
    case ScanErrorClass::exportFailed:
        return {"Export Failed", "", "Choose a folder you can write to and export again."};
    case ScanErrorClass::generic: break;
    }
    return {"Something went wrong", "",
            "Please try again. If the issue persists, scan another build or restart the app."};
}

}  // namespace

// The order of the groups counts, not the position in the line: "Connection denied" is
// permissionDenied, because that group precedes the network one.
ScanErrorClass classifyByKeywords(std::string_view error)
{
    const std::string lower = quorvane::text::lowercased(error);
    for (const KeywordGroup& group : keywordGroups) {
        for (std::string_view keyword : group.keywords) {
            // An empty keyword is found in any string. Without this check the unused slot in the
            // manifest group would claim each line that the first two groups let pass.
            if (!keyword.empty() && lower.find(keyword) != std::string::npos) {
                return group.kind;
            }
        }
    }
    return ScanErrorClass::generic;
}

// Follows the same order as classifyScanError without building a card; the two must stay in step.
ScanErrorClass scanErrorClass(std::string_view error)
{
    if (const auto own = recogniseOwnLine(error)) {
        return own->kind;
    }
    return classifyByKeywords(error);
}

ScanErrorCard classifyScanError(std::string_view error)
{
    const auto own = recogniseOwnLine(error);
    const ScanErrorClass kind = own ? own->kind : classifyByKeywords(error);
    const ClassTexts texts = textsOf(kind);
    ScanErrorCard card;
    card.kind = kind;
    card.title = L::text(texts.title);
    card.suggestion = L::text(texts.suggestion);
    if (kind == ScanErrorClass::fileNoLongerFound || kind == ScanErrorClass::exportFailed) {
        // Only a line recognised by its title has a context. "File No Longer Found — /a/b.ipa"
        // shows "/a/b.ipa", while an admission refusal or a keyword match shows the full line.
        card.message = own && own->context ? *own->context : std::string(error);
    } else if (kind == ScanErrorClass::generic) {
        // The prefix is matched in exact case and removed once: "Error: disk full" shows "disk
        // full".
        constexpr std::string_view prefix = "Error: ";
        card.message = std::string(error.starts_with(prefix) ? error.substr(prefix.size()) : error);
    } else {
        card.message = L::text(texts.message);
    }
    return card;
}

std::string scanErrorAccessibilityLabel(const ScanErrorCard& card)
{
    // Title and message are joined first because the format has a single placeholder.
    const std::string joined = card.title + ": " + card.message;
    return L::format("Error: %@", {joined});
}

}  // namespace quorvane::app
