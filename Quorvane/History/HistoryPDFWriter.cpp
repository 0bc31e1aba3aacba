#include "Quorvane/History/HistoryPDFWriter.hpp"

#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Reports/ReportError.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <signal.h>
#include <unistd.h>

namespace quorvane::app::history {

namespace {
QString conversionFailed()
{
    return QString::fromStdString(ReportError::pdfConversionFailed().localizedDescription());
}

// The renderer leads a process group of its own, so stopping it also stops
// the web engine's helper processes it started.
void stopRenderer(QProcess* process)
{
    const qint64 pid = process->processId();
    if (pid > 0) {
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    }
    process->kill();
}
}  // namespace

RendererProcessPDFWriter::RendererProcessPDFWriter(QString program, QObject* parent)
    : QObject(parent), program_(std::move(program))
{
}

RendererProcessPDFWriter::~RendererProcessPDFWriter()
{
    // Renderers still running are children of this object: stop them
    // before they are deleted.
    for (QProcess* process : findChildren<QProcess*>()) {
        process->disconnect();
        stopRenderer(process);
        process->waitForFinished(2000);
    }
}

QString RendererProcessPDFWriter::findRenderer() { return bundledCommandLine(); }

void RendererProcessPDFWriter::write(Request request, QObject* context, Done done)
{
    QPointer<QObject> guard(context);
    auto finish = [guard, done = std::move(done)](const std::optional<QString>& error) {
        if (guard && done) {
            done(error);
        }
    };
    const QString program = program_.isEmpty() ? findRenderer() : program_;
    // The renderer's working and temporary folder (0700), removed with
    // everything the renderer and its web engine leave in it.
    auto folder = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvane-pdf-XXXXXX"));
    if (program.isEmpty() || !folder->isValid()) {
        QTimer::singleShot(0, this, [finish] { finish(conversionFailed()); });
        return;
    }
    const QString pagePath = folder->filePath(QStringLiteral("page.html"));
    QFile page(pagePath);
    if (!page.open(QIODevice::WriteOnly) ||
        page.write(request.html.data(), static_cast<qint64>(request.html.size())) !=
            static_cast<qint64>(request.html.size())) {
        QTimer::singleShot(0, this, [finish] { finish(conversionFailed()); });
        return;
    }
    page.close();

    auto* process = new QProcess(this);
    process->setProgram(program);
    QStringList arguments{QStringLiteral("render-html"), pagePath, request.path};
    if (request.languageCode == "en" || request.languageCode == "fr" || request.languageCode == "es") {
        arguments << QStringLiteral("--lang") << QString::fromStdString(request.languageCode);
    }
    process->setArguments(arguments);
    process->setWorkingDirectory(folder->path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder->path());
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setChildProcessModifier([] { ::setpgid(0, 0); });

    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, process, [process] { stopRenderer(process); });
    ++running_;
    connect(process, &QProcess::finished, this,
            [this, process, folder, finish, timer](int exitCode, QProcess::ExitStatus status) {
                timer->stop();
                --running_;
                std::optional<QString> error;
                if (status != QProcess::NormalExit || exitCode != 0) {
                    // The renderer's own message ("quorvane: …"), else the
                    // conversion failure.
                    QString message = QString::fromUtf8(process->readAllStandardError()).trimmed();
                    message = message.section(QLatin1Char('\n'), -1).trimmed();
                    if (message.startsWith(QStringLiteral("quorvane: "))) {
                        message = message.mid(10);
                    }
                    error = (status == QProcess::NormalExit && !message.isEmpty()) ? message : conversionFailed();
                }
                process->deleteLater();
                folder->remove();
                finish(error);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process, folder, finish, timer](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) {
            return;  // the finished signal follows
        }
        timer->stop();
        --running_;
        process->deleteLater();
        folder->remove();
        finish(conversionFailed());
    });
    timer->start(timeLimit_);
    process->start();
}

}  // namespace quorvane::app::history
