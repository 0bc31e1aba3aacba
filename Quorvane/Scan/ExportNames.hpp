#pragma once
// The names proposed for exported files and folders.

#include <QDateTime>
#include <QString>
#include <optional>

#include "QuorvaneCore/Model/AppInfo.hpp"

namespace quorvane::app {

// The PDF report's base name: "report" without app facts; otherwise the
// file name with every ".ipa", then every ".xcarchive" removed (exact,
// case-sensitive; other extensions stay). A name that comes to nothing
// gives "report" too.
QString pdfReportBaseName(const std::optional<quorvane::AppInfo>& appInfo);
// base + "_report_" + the language in upper case + ".pdf".
QString pdfReportFileName(const QString& base, const QString& languageCode);

// Keeps letters, marks and digits of any script, "-" and "_"; every other
// character becomes "_", runs of "_" become one, "_", "-", "." and spaces
// are trimmed from both ends; nothing left gives "App".
QString sanitizedNameComponent(const QString& text);

// "QuorvaneSubmissionPack", the name (the selected file's name without its
// extension, else the bundle name, else the file name, else "App"), the
// short version and build, the local date and time ("yyyy-MM-dd_HH-mm") and
// the language in upper case, joined with "_", empty parts left out.
QString submissionPackFolderName(const QDateTime& date, const std::optional<QString>& selectedFile,
                                 const std::optional<quorvane::AppInfo>& appInfo, const QString& languageCode);

}  // namespace quorvane::app
