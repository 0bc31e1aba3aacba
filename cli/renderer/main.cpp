// quorvane-pdf-renderer INPUT.html OUTPUT.pdf [--lang CODE]: renders a
// complete HTML page to an A4 PDF with the off-screen web engine, the way
// the PDF reports are made. Exit code 0 when the PDF was written, 3
// otherwise, with one "quorvane: ..." line on standard error.
//
// The command line runs this program for every PDF it writes (see
// PDFExportJob), so the web engine and Qt are mapped only by a process that
// renders a page, never by a scan.

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Reports/PDF/OffscreenPDF.hpp"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

namespace {

constexpr int exitError = 3;
constexpr std::size_t maxHTMLBytes = 64 * 1024 * 1024;

int failure(const std::string& message)
{
    std::cerr << "quorvane: " << quorvane::text::plainLine(message) << '\n';
    return exitError;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Renders an HTML page to an A4 PDF."};
    app.name("quorvane-pdf-renderer");
    std::string input;
    std::string output;
    std::string language;
    app.add_option("input", input, "HTML file")->required();
    app.add_option("output", output, "PDF file to write")->required();
    app.add_option("--lang", language, "Language of the footer date")->check(CLI::IsMember({"en", "fr", "es"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : exitError;
    }

    try {
        const auto html = quorvane::fs::readFile(input, maxHTMLBytes);
        if (!html) {
            return failure("cannot read " + input);
        }
        quorvane::PDFRenderOptions options;
        options.languageCode = language;
        if (const auto error = quorvane::pdf::renderHTMLToPDFFile(*html, output, options)) {
            return failure(error->localizedDescription());
        }
    } catch (const std::exception& e) {
        return failure(e.what());
    }
    return 0;
}
