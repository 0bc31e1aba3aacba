#pragma once
// The error of the PDF export, and the error a PDF export hands to its caller
// (a conversion failure or the file system's error when writing).

#include <string>
#include <system_error>
#include <variant>

namespace quorvane {

struct ReportError {
    enum class Kind {
        pdfToolNotFound,
        pdfConversionFailed,
    };

    Kind kind = Kind::pdfConversionFailed;
    // Only for pdfToolNotFound: where the HTML report was saved instead.
    std::string htmlPath;

    static ReportError pdfToolNotFound(std::string htmlPath) { return {Kind::pdfToolNotFound, std::move(htmlPath)}; }
    static ReportError pdfConversionFailed() { return {Kind::pdfConversionFailed, {}}; }

    // Fixed English text; it is not looked up in the text table.
    std::string localizedDescription() const;

    bool operator==(const ReportError&) const = default;
};

// Why writing a PDF file failed.
struct PDFExportError {
    std::variant<ReportError, std::error_code> cause;

    const ReportError* reportError() const { return std::get_if<ReportError>(&cause); }
    const std::error_code* fileError() const { return std::get_if<std::error_code>(&cause); }

    // What the user sees: the ReportError's text, or the system's message for
    // a file-system error.
    std::string localizedDescription() const;

    bool operator==(const PDFExportError&) const = default;
};

}  // namespace quorvane
