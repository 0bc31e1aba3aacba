#pragma once
// The scan error card's reading of the window's one error line: which of
// eight classes it falls in, and the title, message and hint shown for it
// in the interface language.
//
// Lines the window makes itself are read for what they say: the refusals of
// file admission ("File not found at path: …", "Unsupported folder. …",
// "Invalid file type. …", the iOS-only refusal), the lines of a failed
// scan ("Permission Denied — …") and of a failed export ("Export Failed —
// The PDF report could not be saved to …") are recognised by their wording
// in any of the three interface languages, so a file name or path inside
// them (an ".zip", a folder named "manifest") cannot turn them into another
// class. Any other line goes through the keyword table.

#include <string>
#include <string_view>

namespace quorvane::app {

enum class ScanErrorClass {
    unsupportedFileType,
    corruptedArchive,
    unreadablePrivacyManifest,
    permissionDenied,
    fileNoLongerFound,
    networkUnavailable,
    iOSAppsOnly,
    // An export of the shown result (its line names the export and the path).
    exportFailed,
    generic,
};

// The class by the keyword table alone: the first group with a keyword
// inside the lower-cased line decides.
ScanErrorClass classifyByKeywords(std::string_view error);

// The class of a line, the window's own wordings first.
ScanErrorClass scanErrorClass(std::string_view error);

struct ScanErrorCard {
    ScanErrorClass kind = ScanErrorClass::generic;
    std::string title;
    std::string message;
    std::string suggestion;

    bool operator==(const ScanErrorCard&) const = default;
};

// The card's three texts: fixed texts per class, except that a missing file
// shows the line itself (after a scan's "File No Longer Found — " title the
// part after it), a failed export what follows its title and the generic
// class the line less a leading "Error: ".
ScanErrorCard classifyScanError(std::string_view error);

// The card's spoken label: "Error: %@" filled with title, ": " and message.
std::string scanErrorAccessibilityLabel(const ScanErrorCard& card);

}  // namespace quorvane::app
