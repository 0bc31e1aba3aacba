/*
 * Writes small PDF 1.4 files from page descriptions and reads PDFs back through poppler's
 * command-line tools. makeTestPDF works in memory alone; the readers run a tool through
 * runProgram, return nothing when it exits with a non-zero code, and otherwise parse what it
 * produced. The font and image listings share one table parser, while renderPDFPage picks up its
 * pixels from a file the tool writes to a temporary folder. Parsing leans on the tools' printed
 * layout, so a change there can show up as missing words or ids instead of a failure.
 */
#include "tests/support/PDFInspection.hpp"

#include "tests/support/RunProgram.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <cstdio>
#include <iterator>
#include <regex>
#include <sstream>

namespace quorvane::testing {

namespace {

// Fixed notation, because PDF numbers have no exponent form: 595.28 becomes 595.2800.
std::string number(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

std::string unescape(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    // The ampersand entity comes last, so "&amp;lt;" ends as "&lt;" and is not decoded again to
    // "<". Searching on from at + 1 likewise leaves "&amp;amp;" as "&amp;".
    for (const auto& [from, to] : entities) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
            text.replace(at, std::string(from).size(), to);
        }
    }
    return text;
}

}  // namespace

std::string makeTestPDF(const std::vector<TestPDFPage>& pages)
{
    // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content
    // stream for each page, then the XObjects of all pages.
    std::vector<std::string> objects;
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The page objects don't exist yet, so their numbers are worked out ahead and the
        // push_back order below has to match. With two pages, the pages are objects 4 and 6, their
        // contents 5 and 7, and the first XObject is 8.
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    }
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    auto stream = [](const std::string& dict, const std::string& data) {
        // The length covers the data only, not the line break before endstream.
        return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    };
    std::vector<std::string> xobjectObjects;
    std::size_t nextXObject = 4 + 2 * pages.size();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto& page = pages[i];
        std::string content;
        for (const auto& text : page.texts) {
            content += "BT /F1 " + number(text.size) + " Tf " + number(text.x) + " " + number(text.y) + " Td (" +
                       text.text + ") Tj ET\n";
        }
        content += page.content;
        std::string xobjects;
        for (const auto& xobject : page.xobjects) {
            xobjects += "/" + xobject.name + " " + std::to_string(nextXObject++) + " 0 R ";
            // Kept aside until all pages are in, since these numbers lie past the last page's
            // content; the order must follow nextXObject.
            xobjectObjects.push_back(stream("/Type /XObject " + xobject.dict, xobject.data));
        }
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(page.width) + " " +
                          number(page.height) + "] /Resources << /Font << /F1 3 0 R >> /XObject << " + xobjects +
                          ">> >> /Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
        objects.push_back(stream("", content));
    }
    objects.insert(objects.end(), xobjectObjects.begin(), xobjectObjects.end());
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const auto offset : offsets) {
        char line[32];
        // Each entry must be exactly 20 bytes, hence the zero padding and the blank before the
        // line break.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The pointer leads into words, so it is good only until that vector changes or goes away.
const PDFWord* PDFPageText::find(const std::string& text) const
{
    for (const auto& word : words) {
        if (word.text == text) {
            return &word;
        }
    }
    return nullptr;
}

std::optional<std::vector<PDFPageText>> readPDFText(const std::filesystem::path& pdf)
{
    const auto result = runProgram({"pdftotext", "-bbox", pdf.string(), "-"});
    if (result.exitCode != 0) {
        return std::nullopt;
    }
    static const std::regex pageRE(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex wordRE(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*)</word>)re");
    std::vector<PDFPageText> pages;
    std::istringstream lines(result.output);
    std::string line;
    std::smatch match;
    // A word belongs to the page opened last. Output without page lines gives an empty list, not
    // nothing.
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, pageRE)) {
            pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
        } else if (!pages.empty() && std::regex_search(line, match, wordRE)) {
            pages.back().words.push_back({unescape(match[5]), std::stod(match[1]), std::stod(match[2]),
                                          std::stod(match[3]), std::stod(match[4])});
        }
    }
    return pages;
}

// Chosen for a std::string argument, so a file name held in a string would be taken as PDF
// contents; pass a path instead.
std::optional<std::vector<PDFPageText>> readPDFText(const std::string& pdfBytes)
{
    auto folder = fs::TemporaryDirectory::create("quorvane-test-pdf-");
    if (!folder) {
        return std::nullopt;
    }
    const auto path = folder->path() / "document.pdf";
    if (fs::writeAtomically(path, pdfBytes)) {
        return std::nullopt;
    }
    return readPDFText(path);
}

namespace {

// Object ids ("12 0") from a tool's table: the column holding the id and the
// one after it, in every row after the header's rule. A negative column
// counts from the row's end.
std::optional<std::vector<std::string>> objectColumn(const std::vector<std::string>& command, int column)
{
    const auto result = runProgram(command);
    if (result.exitCode != 0) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    std::istringstream lines(result.output);
    std::string line;
    bool pastRule = false;
    while (std::getline(lines, line)) {
        if (!pastRule) {
            pastRule = line.starts_with("---");
            continue;
        }
        std::istringstream fields(line);
        const std::vector<std::string> row{std::istream_iterator<std::string>(fields),
                                           std::istream_iterator<std::string>()};
        // With column -2, a row of nine fields gives index 7, and fields 7 and 8 form the id. Rows
        // too short to hold both are skipped.
        const auto at = column < 0 ? static_cast<long>(row.size()) + column : column;
        if (at >= 0 && static_cast<std::size_t>(at) + 1 < row.size()) {
            ids.push_back(row[static_cast<std::size_t>(at)] + " " + row[static_cast<std::size_t>(at) + 1]);
        }
    }
    return ids;
}

}  // namespace

// A type such as "Type 1" splits into two fields and shifts those after it, so the id is counted
// from the row's end.
std::optional<std::vector<std::string>> pdfFontObjects(const std::filesystem::path& pdf)
{
    // name, type (with blanks), encoding, emb, sub, uni, id, generation
    return objectColumn({"pdffonts", pdf.string()}, -2);
}

// Counted from 0 at the row's start, because more columns follow the generation.
std::optional<std::vector<std::string>> pdfImageObjects(const std::filesystem::path& pdf)
{
    // page num type width height color comp bpc enc interp id generation ...
    return objectColumn({"pdfimages", "-list", pdf.string()}, 10);
}

// Rows run one after another, three bytes a pixel: at width 100, pixel (2, 1) starts at (100 + 2)
// * 3 = 306. Coordinates must lie inside the image; x equal to width would land in the next row.
std::array<int, 3> PDFRaster::at(int x, int y) const
{
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::optional<PDFRaster> renderPDFPage(const std::filesystem::path& pdf, int page, int dpi)
{
    auto folder = fs::TemporaryDirectory::create("quorvane-test-render-");
    if (!folder) {
        return std::nullopt;
    }
    const auto root = folder->path() / "page";
    const auto n = std::to_string(page);
    // The -singlefile option keeps the page number out of the output name, so the result is
    // page.ppm.
    if (runProgram({"pdftoppm", "-r", std::to_string(dpi), "-f", n, "-l", n, "-singlefile", pdf.string(),
                    root.string()})
            .exitCode != 0) {
        return std::nullopt;
    }
    const auto ppm = fs::readFile(root.string() + ".ppm", 256 * 1024 * 1024);
    if (!ppm) {
        return std::nullopt;
    }
    // Binary PPM: "P6", width, height, maximum, one white-space byte, then
    // RGB triples.
    std::istringstream header(*ppm);
    std::string magic;
    PDFRaster raster;
    int maximum = 0;
    header >> magic >> raster.width >> raster.height >> maximum;
    // A maximum of 255 means one byte per sample, which the size calculation relies on.
    if (magic != "P6" || maximum != 255 || raster.width <= 0 || raster.height <= 0) {
        return std::nullopt;
    }
    // Just one byte is skipped, as the first pixel may itself look like white space. For a 2 by 1
    // image with an 11-byte header, start is 11 and size 6, so the file must be 17 bytes long.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    const auto size = static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 3;
    if (ppm->size() != start + size) {
        return std::nullopt;
    }
    raster.rgb.assign(ppm->begin() + static_cast<std::ptrdiff_t>(start), ppm->end());
    return raster;
}

}  // namespace quorvane::testing
