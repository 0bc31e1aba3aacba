#pragma once
// The one line the window shows when a scan fails, and the descriptions of
// the scan's own failures.

#include <QString>
#include <filesystem>

namespace quorvane {
struct IntakeFailure;
}

namespace quorvane::app {

// The user-facing description of a failed scan of path: intake's own
// failures worded here, a file-system error with the file's name and the
// system's message.
QString describeScanFailure(const quorvane::IntakeFailure& failure, const std::filesystem::path& path);

// Sorts a failure's description into one of five known kinds by keywords
// of its lower-cased text (in this order: wrong type, damaged archive,
// unreadable manifest or property list, no permission, missing file) and
// gives "Title — context" in the interface language; a description of no
// known kind is passed through, without a leading "Error: ".
QString scanErrorMessage(const QString& description);

// The exports of a shown result, for their failure line.
enum class ExportKind { pdfReport, markdownBrief, privacyManifest, submissionPack };

// "Export Failed — The … could not be saved to PATH: REASON" in the
// interface language: the export, where it was to go and why it did not.
QString exportFailureLine(ExportKind kind, const QString& path, const QString& reason);

}  // namespace quorvane::app
