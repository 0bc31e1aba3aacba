#pragma once
// Small synthetic PDFs for tests, and reading back what a PDF shows with
// poppler's pdftotext (text with its boxes, in points from the page's top
// left corner).

#include <array>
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

// An XObject of a test page, named /name in the page's resources: dict holds
// its dictionary's entries besides /Type and /Length (a form's may use the
// font /F1, Helvetica).
struct TestPDFXObject {
    std::string name;
    std::string dict;
    std::string data;
};

struct TestPDFPage {
    double width = 595.28;
    double height = 841.89;
    std::vector<TestPDFText> texts;
    // Raw content-stream operations drawn after the texts.
    std::string content;
    std::vector<TestPDFXObject> xobjects;
};

// A PDF whose pages show the given texts in Helvetica, then their own content.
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

// The object ids ("12 0") of the fonts (pdffonts) and of the images
// (pdfimages -list, one per use) of a PDF; nothing when the tool fails.
std::optional<std::vector<std::string>> pdfFontObjects(const std::filesystem::path& pdf);
std::optional<std::vector<std::string>> pdfImageObjects(const std::filesystem::path& pdf);

// One page (counted from 1) rendered by pdftoppm, in RGB.
struct PDFRaster {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Red, green and blue of a pixel, 0 to 255.
    std::array<int, 3> at(int x, int y) const;
};
std::optional<PDFRaster> renderPDFPage(const std::filesystem::path& pdf, int page, int dpi);

}  // namespace quorvane::testing
