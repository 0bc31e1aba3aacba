// `quorvane render-html IN.html OUT.pdf [--lang CODE]`: renders a complete
// HTML page to an A4 PDF the way the PDF reports are made. A debugging aid,
// hidden from help, and the renderer the desktop app runs. The web engine
// lives in quorvane-pdf-renderer, which this command becomes (same process,
// same arguments), so the command line itself never maps it.

#include "cli/Commands.hpp"
#include "cli/ReportOutputs.hpp"
#include "cli/ScanSupport.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::cli {

namespace {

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
        const auto renderer = pdfRenderer(std::cerr);
        if (!renderer) {
            throw CLI::RuntimeError(exitError);
        }
        std::vector<std::string> arguments{renderer->program.string()};
        arguments.insert(arguments.end(), renderer->arguments.begin(), renderer->arguments.end());
        // "--" keeps an input or output named like an option a file name.
        arguments.insert(arguments.end(), {"--", options->input, options->output});
        if (!options->language.empty()) {
            arguments.insert(arguments.end() - 3, {"--lang", options->language});
        }
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::cout.flush();
        std::cerr.flush();
        ::execv(renderer->program.c_str(), argv.data());
        fail("cannot start the PDF renderer: " + std::string(std::strerror(errno)));
    });
}

}  // namespace quorvane::cli
