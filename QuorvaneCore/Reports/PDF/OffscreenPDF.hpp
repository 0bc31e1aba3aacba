#pragma once
// Rendering HTML to a PDF file from a program that has no GUI of its own,
// such as the command line.

#include "QuorvaneCore/Reports/PDFReportWriter.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvane::pdf {

// Sets what QtWebEngine needs to start here, before any QApplication exists:
// the off-screen platform (a platform the user chose comes first, with the
// off-screen one behind it), no Chromium sandbox when running as root (the
// sandbox refuses to start then), and a private runtime folder, removed when
// the process ends, when the session has none. Other variables the user set
// are left alone.
void prepareEnvironment();

// Makes a QApplication when there is none and keeps it until the process
// ends. False when another kind of application object exists or when called
// off the thread that owns it.
bool ensureApplication();

// Renders a complete HTML page to an A4 PDF file at path. Errors as
// ReportGenerator::writePDF.
std::optional<PDFExportError> renderHTMLToPDFFile(std::string_view html, const std::filesystem::path& path,
                                                  const PDFRenderOptions& options = {});

}  // namespace quorvane::pdf
