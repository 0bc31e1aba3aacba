// `quorvane render-html IN.html OUT.pdf`: renders a complete HTML page to an
// A4 PDF the way the PDF reports are made. A debugging aid, hidden from help.

#include "cli/Commands.hpp"
#include "cli/ScanSupport.hpp"

#if QUORVANE_HAVE_PDF

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Reports/PDF/OffscreenPDF.hpp"

#include <iostream>
#include <memory>

namespace quorvane::cli {

namespace {

constexpr std::size_t maxHTMLBytes = 64 * 1024 * 1024;

struct RenderHtmlOptions {
    std::string input;
    std::string output;
    std::string language;  // the interface language
};

}  // namespace

void addRenderHtmlCommand(CLI::App& app)
{
    auto options = std::make_shared<RenderHtmlOptions>();
    auto* command = app.add_subcommand("render-html", "Render an HTML page to an A4 PDF");
    command->group("");  // hidden
    command->add_option("input", options->input, "HTML file")->required();
    command->add_option("output", options->output, "PDF file to write")->required();
    command->add_option("--lang", options->language, "Language of the footer date")
        ->check(CLI::IsMember({"en", "fr", "es"}));
    command->callback([options] {
        const auto html = fs::readFile(options->input, maxHTMLBytes);
        if (!html) {
            std::cerr << "quorvane: cannot read " << printable(options->input) << '\n';
            throw CLI::RuntimeError(exitError);
        }
        PDFRenderOptions renderOptions;
        renderOptions.languageCode = options->language;
        if (const auto error = pdf::renderHTMLToPDFFile(*html, options->output, renderOptions)) {
            std::cerr << "quorvane: " << error->localizedDescription() << '\n';
            throw CLI::RuntimeError(exitError);
        }
    });
}

}  // namespace quorvane::cli

#else

namespace quorvane::cli {
void addRenderHtmlCommand(CLI::App&) {}
}  // namespace quorvane::cli

#endif
