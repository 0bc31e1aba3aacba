#pragma once
// Small synthetic PDFs for tests, and reading back what a PDF shows with
// poppler's pdftotext (text with its boxes, in points from the page's top
// left corner).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::testing {

struct TestPDFText {
    double x = 0;  // baseline origin, PDF coordinates (y grows upward)
    double y = 0;
    std::string text;  // ASCII
    double size = 10;
};

struct TestPDFPage {
    double width = 595.28;
    double height = 841.89;
    std::vector<TestPDFText> texts;
};

// A PDF whose pages show the given texts in Helvetica.
std::string makeTestPDF(const std::vector<TestPDFPage>& pages);

struct PDFWord {
    std::string text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

struct PDFPageText {
    double width = 0;
    double height = 0;
    std::vector<PDFWord> words;

    // The first word with this text, if any.
    const PDFWord* find(const std::string& text) const;
};

// Every page of the PDF with its words; nothing when pdftotext fails.
std::optional<std::vector<PDFPageText>> readPDFText(const std::filesystem::path& pdf);
std::optional<std::vector<PDFPageText>> readPDFText(const std::string& pdfBytes);

}  // namespace quorvane::testing
