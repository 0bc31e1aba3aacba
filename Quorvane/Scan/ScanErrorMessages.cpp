/*
 * Turns failures into the single lines a window shows, in two separate steps for scans. A typed
 * intake failure is first worded as a description, and a description is then sorted by keywords
 * into a titled line. The second step sees only text, so a change of wording in the first can move
 * a failure to another title. Failed exports have their own line, built from the kind of export,
 * the target and the reason. The functions keep no state between calls apart from constant tables.
 */
#include "Quorvane/Scan/ScanErrorMessages.hpp"

#include <array>

#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Scan/CoreScanner.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

// Tries the most specific source first: the scanner's own error, then cancellation, then the
// system error.
QString describeScanFailure(const quorvane::IntakeFailure& failure, const std::filesystem::path& path)
{
    if (const auto* error = failure.scannerError()) {
        // Each listed case returns, and there is no default, so a new enumerator without a case
        // would fall through to the checks below.
        switch (*error) {
        case quorvane::IPAScannerError::extractionFailed:
            return qText(L::text("The archive could not be unpacked. It may be damaged or not a ZIP archive."));
        case quorvane::IPAScannerError::appNotFound:
            return qText(L::text("No .app bundle was found in the build (looked in Payload and Products/Applications)."));
        case quorvane::IPAScannerError::invalidIPA:
            return qText(L::text("The archive is larger than 4 GB."));
        case quorvane::IPAScannerError::resultTooLarge:
            return qText(L::format(
                "The build holds more findings and texts than a scan result may keep (%@). No real build comes near it.",
                {quorvane::text::byteCountText(static_cast<std::int64_t>(quorvane::ComplianceScanner::maxResultBytes))}));
        case quorvane::IPAScannerError::diskFull:
            return qText(L::text("The build could not be unpacked: the disk is full. Free some space in the temporary "
                                 "folder, then scan again."));
        }
    }
    // Asked before the system error, so a cancelled scan is not described as an unreadable file.
    if (quorvane::isScanCancelled(failure)) {
        return qText(L::text("The scan was cancelled."));
    }
    // Without a system error the message stays empty, and the line ends after the colon.
    const auto* code = failure.systemError();
    const std::string message = code != nullptr ? code->message() : std::string();
    return qText(L::format("The file “%1$@” couldn’t be read: %2$@", {path.filename().string(), message}));
}

// The first group with a matching keyword wins, so the order of the table is a rule: a text with
// both "archive" and "permission" is titled as a damaged archive.
QString scanErrorMessage(const QString& description)
{
    struct Group {
        // Unused places are null and are skipped by the loop.
        std::array<const char*, 4> keywords;
        const char* title;
        const char* context;  // null: the description itself
    };
    // Holds untranslated literals. They pass through L::text at each match, so the table need not
    // be rebuilt when the interface language changes.
    static const std::array<Group, 5> groups{{
        {{"invalid file type", "unsupported folder", nullptr, nullptr},
         "Unsupported File Type",
         "Quorvane only scans .ipa, .xcarchive, and .zip files."},
        {{"corrupt", "zip", "archive", "end of central directory"},
         "Corrupted or Invalid Archive",
         "The file doesn't appear to be a valid IPA or xcarchive. It may be incomplete or corrupted."},
        {{"manifest", "plist", nullptr, nullptr},
         "Privacy Manifest Unreadable",
         "The app's PrivacyInfo.xcprivacy or Info.plist couldn't be parsed. The build may be malformed."},
        {{"permission", "denied", "not permitted", nullptr},
         "Permission Denied",
         "Quorvane doesn't have permission to read this file. Try opening it via File → Open instead of "
         "drag-and-drop."},
        {{"not found", "no such file", nullptr, nullptr}, "File No Longer Found", nullptr},
    }};
    const QString lower = description.toLower();
    for (const Group& group : groups) {
        for (const char* keyword : group.keywords) {
            // Compared with lower-cased text, so keywords must be written in lower case. They
            // match inside words too: "unzip failed" contains "zip".
            if (keyword != nullptr && lower.contains(QString::fromUtf8(keyword))) {
                // Only the last group has no context. "No such file: a.ipa" becomes "File No
                // Longer Found — No such file: a.ipa", which keeps the detail.
                const QString context = group.context ? qText(L::text(group.context)) : description;
                return qText(L::text(group.title)) + QStringLiteral(" — ") + context;
            }
        }
    }
    static const QString prefix = QStringLiteral("Error: ");
    // Cuts the prefix only at the very start and in this exact case: "Error: timeout" becomes
    // "timeout".
    return description.startsWith(prefix) ? description.mid(prefix.size()) : description;
}

QString exportFailureLine(ExportKind kind, const QString& path, const QString& reason)
{
    // The PDF wording is the starting value, and the other kinds replace it. The numbered places
    // let a translation put the reason before the path.
    std::string_view wording = "The PDF report could not be saved to %1$@: %2$@";
    switch (kind) {
    case ExportKind::pdfReport: break;
    case ExportKind::markdownBrief: wording = "The Markdown brief could not be saved to %1$@: %2$@"; break;
    case ExportKind::privacyManifest: wording = "The privacy manifest could not be saved to %1$@: %2$@"; break;
    case ExportKind::submissionPack: wording = "The submission pack could not be saved to %1$@: %2$@"; break;
    }
    return qText(L::text("Export Failed")) + QStringLiteral(" \u2014 ") +
           qText(L::format(wording, {path.toStdString(), reason.toStdString()}));
}

}  // namespace quorvane::app
