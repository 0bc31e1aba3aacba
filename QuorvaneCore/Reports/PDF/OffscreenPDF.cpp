#include "QuorvaneCore/Reports/PDF/OffscreenPDF.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Reports/PDF/QtWebRenderEngine.hpp"

#include <QApplication>
#include <QThread>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace quorvane::pdf {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt's and the web engine's chatter (no GPU here, no sandbox as root, ...)
// is only of interest when debugging.
void forwardQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const auto text = message.toStdString();
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        log::error("report", text);
    } else {
        log::debug("report", text);
    }
}

}  // namespace

void prepareEnvironment()
{
    // The PDF never needs a display. Without a choice of the user's the
    // off-screen platform is used, also where DISPLAY names a display that
    // cannot be opened (Qt would abort); a choice of the user's falls back
    // to it when that platform cannot start.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!isSet("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else if (std::string(platform).find("offscreen") == std::string::npos) {
        ::setenv("QT_QPA_PLATFORM", (std::string(platform) + ";offscreen").c_str(), 1);
    }
    if (::geteuid() == 0 && !isSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    // Without a runtime folder Qt makes runtime-<user> in the temporary
    // directory and leaves it there: give it a private one that goes when
    // the process ends.
    if (!isSet("XDG_RUNTIME_DIR")) {
        static std::optional<fs::TemporaryDirectory> runtime = fs::TemporaryDirectory::create("quorvane-runtime-");
        if (runtime) {
            ::setenv("XDG_RUNTIME_DIR", runtime->path().c_str(), 1);
        }
    }
}

bool ensureApplication()
{
    if (auto* existing = QCoreApplication::instance()) {
        return qobject_cast<QApplication*>(existing) != nullptr && QThread::currentThread() == existing->thread();
    }
    prepareEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(forwardQtMessages);
    // QApplication keeps references to these for its whole life. It is never
    // deleted: the web engine cannot start a second time in one process, and
    // tearing it down while the process exits gains nothing.
    static int argc = 1;
    static char name[] = "quorvane";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

std::optional<PDFExportError> renderHTMLToPDFFile(std::string_view html, const std::filesystem::path& path,
                                                  const PDFRenderOptions& options)
{
    if (!ensureApplication()) {
        log::error("report", "The PDF renderer cannot run in this application");
        return PDFExportError{ReportError::pdfConversionFailed()};
    }
    QtWebRenderEngine engine;
    return ReportGenerator::writePDF(engine, html, path, options);
}

}  // namespace quorvane::pdf
