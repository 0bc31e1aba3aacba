#pragma once
// Writing a report page to a PDF file without blocking the window: the one
// place the history views hand a page to the PDF renderer.
//
// The page is rendered by the command line's renderer (`quorvane
// render-html PAGE.html OUT.pdf --lang CODE`) in a process of its own, so
// the web engine never runs in the window's process and a renderer that
// hangs or crashes takes nothing with it. The renderer runs, and is waited
// for, off the GUI thread; it writes into a private folder, and only a
// finished PDF is moved to where it goes (replacing a file there in one
// step): a failed or cancelled export never leaves half a file.

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Quorvane/Foundation/BackgroundWork.hpp"

namespace quorvane::app::history {

class HistoryPDFWriter {
public:
    struct Request {
        std::string html;  // a complete page
        QString path;      // where the PDF goes; an existing file is replaced
        std::string languageCode;  // of the footer date: "en", "fr" or "es"
    };
    // Nothing on success, else the text to show.
    using Done = std::function<void(const std::optional<QString>& error)>;

    virtual ~HistoryPDFWriter() = default;
    // Starts the export and returns at once. done runs once, on the GUI
    // thread, unless context is gone by then.
    virtual void write(Request request, QObject* context, Done done) = 0;
};

// The renderer process.
class RendererProcessPDFWriter final : public QObject, public HistoryPDFWriter {
    Q_OBJECT
public:
    // program: the quorvane binary; empty takes the one that comes with
    // the app (bundledCommandLine: beside it or in the build tree's cli
    // folder, never from the PATH).
    explicit RendererProcessPDFWriter(QString program = {}, QObject* parent = nullptr);
    // Stops the renderers still running without waiting for them: they end
    // in the background (waitForBackgroundWork() waits for that), their
    // exports are dropped and write nothing. The application's end does
    // the same.
    ~RendererProcessPDFWriter() override;

    void write(Request request, QObject* context, Done done) override;

    // A renderer still running after this is stopped and the export fails.
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    // Exports not yet answered.
    int running() const { return running_; }

    static QString findRenderer();

private:
    void stopAll();

    QString program_;
    std::chrono::milliseconds timeLimit_{std::chrono::minutes(2)};
    int running_ = 0;
    std::uint64_t nextTask_ = 0;
    std::map<std::uint64_t, BackgroundTask> tasks_;
};

}  // namespace quorvane::app::history
