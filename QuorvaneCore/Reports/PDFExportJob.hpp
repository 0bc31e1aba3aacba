#pragma once
// A PDF export that runs beside its caller: start it, get told when it is
// finished (a callback, or wait() for callers that may block), cancel it.
//
// The page is rendered by a renderer process -- a program that takes
// "INPUT.html OUTPUT.pdf --lang CODE" after its own arguments, renders the
// page as ReportGenerator::writePDF does and exits 0 when it wrote the PDF;
// quorvane-pdf-renderer is one, and `quorvane render-html` runs it. The caller's thread never waits and runs no
// event loop for it: the web engine runs in the renderer's own process, so
// a window stays responsive, and a renderer that crashes or hangs takes
// nothing down with it.
//
// The renderer works in a private folder (0700, under the temporary
// directory) that also serves as its temporary directory; the job removes
// it on every outcome, so nothing the renderer or its web engine leave
// behind outlives the job. The PDF is then written to the chosen path
// atomically: a cancelled or failed export never leaves half a file there.
//
// Outcomes: nothing on success; ReportError::pdfConversionFailed when the
// renderer fails, crashes, writes nothing or outlives the time limit; the
// file system's error when the PDF cannot be written to the path (a folder
// that does not exist is not created); std::errc::operation_canceled after
// cancel().

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/ReportError.hpp"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorvane {

// The file name of the web-engine renderer program.
inline constexpr std::string_view pdfRendererProgramName = "quorvane-pdf-renderer";

// How to start the renderer: a program and the arguments that come before
// the job's own.
struct PDFRendererCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};

class PDFExportJob {
public:
    using Outcome = std::optional<PDFExportError>;
    // Called once, on the job's own thread, when the job has finished and
    // cleaned up; a caller with a user interface moves it to that thread.
    // It must not destroy the job.
    using Completion = std::function<void(const Outcome& outcome)>;

    struct Options {
        // Language of the footer date ("en", "fr" or "es"); empty for the
        // language handed to the job.
        std::string languageCode;
        // A renderer still running after this is stopped.
        std::chrono::milliseconds timeLimit{std::chrono::minutes(2)};
    };

    // Starts rendering html to an A4 PDF at path and returns at once.
    PDFExportJob(PDFRendererCommand renderer, std::string html, std::filesystem::path path, Options options,
                 Completion onFinished = {}, const LocalizationBundle& in = LocalizedString::localizationBundle());
    PDFExportJob(PDFRendererCommand renderer, std::string html, std::filesystem::path path,
                 const LocalizationBundle& in = LocalizedString::localizationBundle())
        : PDFExportJob(std::move(renderer), std::move(html), std::move(path), Options{}, {}, in)
    {
    }
    // Cancels a job still running and waits until it has cleaned up.
    ~PDFExportJob();
    PDFExportJob(const PDFExportJob&) = delete;
    PDFExportJob& operator=(const PDFExportJob&) = delete;

    // Stops the renderer (its whole process group); the job then finishes
    // with the cancellation error, unless it had already finished.
    void cancel();
    bool isFinished() const;
    // Blocks until the job has finished and its completion has returned; its
    // outcome.
    Outcome wait() const;

    // The renderer that comes with the running program: quorvane-pdf-renderer
    // in the running executable's own folder (a build tree), else in
    // ../libexec/quorvane/ from there (an installation). Both are found from
    // the executable's own path, never from the current directory or the
    // PATH. Nothing when neither exists (a build without the web engine).
    static std::optional<PDFRendererCommand> commandLineRenderer();

private:
    void run(PDFRendererCommand renderer, std::string html, std::filesystem::path path, Options options);
    void finish(Outcome outcome);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool cancelRequested_ = false;
    bool finished_ = false;
    bool completed_ = false;  // finished and the completion has returned
    Outcome outcome_;
    // Cleared when the job is destroyed from its own completion.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Completion onFinished_;
    std::thread worker_;
};

}  // namespace quorvane
