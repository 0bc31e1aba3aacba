#include "Quorvane/History/HistoryPDFWriter.hpp"

#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Reports/ReportError.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvane::app::history {

namespace {

QString conversionFailed()
{
    return QString::fromStdString(ReportError::pdfConversionFailed().localizedDescription());
}

// One export as the worker runs it: everything it needs, owned.
struct RenderJob {
    std::string html;
    QString path;
    std::string languageCode;
    QString program;
    std::chrono::milliseconds timeLimit;
};

// How the renderer ended.
struct RendererEnd {
    bool started = false;
    bool stopped = false;  // by the time limit or a stop request
    int status = -1;       // waitpid's; -1 (not an exit) until reaped
};

// Blocking waitpid that goes on after a signal.
void reap(pid_t pid, int& status)
{
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Runs the renderer in a process group of its own (so stopping it also
// stops the web engine's helper processes it started), in folder, with
// its error output in errorFile, until it ends, the time limit passes or
// the work is asked to stop.
RendererEnd runRenderer(const RenderJob& job, const std::vector<std::string>& arguments, const QString& folder,
                        const QString& errorFile, const WorkContext& context)
{
    RendererEnd end;
    std::vector<char*> argv;
    std::vector<std::string> owned = arguments;
    for (auto& argument : owned) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // The environment with the private folder as TMPDIR.
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable) {
        if (std::string_view(*variable).starts_with("TMPDIR=")) {
            continue;
        }
        variables.emplace_back(*variable);
    }
    variables.push_back("TMPDIR=" + folder.toStdString());
    std::vector<char*> envp;
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const std::string folderPath = folder.toStdString();
    const std::string errorPath = errorFile.toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    ::posix_spawn_file_actions_addchdir_np(&actions, folderPath.c_str());
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        return end;
    }
    end.started = true;

    const auto deadline = std::chrono::steady_clock::now() + job.timeLimit;
    std::mutex mutex;
    std::condition_variable_any wake;
    const std::stop_token stop = context.stopToken();
    for (;;) {
        // Ended, but not reaped yet: its number stays its group's while the
        // rest of the group is stopped.
        siginfo_t info{};
        const int waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        const bool ended = waited == 0 && info.si_pid == pid;
        if (ended || (waited < 0 && errno != EINTR)) {
            break;
        }
        if (stop.stop_requested() || std::chrono::steady_clock::now() >= deadline) {
            end.stopped = true;
            break;
        }
        std::unique_lock lock(mutex);
        wake.wait_for(lock, stop, std::chrono::milliseconds(50), [] { return false; });
    }
    // Nothing of the renderer's outlives it.
    ::kill(-pid, SIGKILL);
    reap(pid, end.status);
    return end;
}

// The renderer's own message ("quorvane: …", its last line), else the
// conversion failure.
QString failureText(const RendererEnd& end, const QString& errorFile)
{
    if (end.stopped || !WIFEXITED(end.status)) {
        return conversionFailed();
    }
    QFile file(errorFile);
    QString message;
    if (file.open(QIODevice::ReadOnly)) {
        message = QString::fromUtf8(file.read(64 * 1024)).trimmed();
    }
    message = message.section(QLatin1Char('\n'), -1).trimmed();
    if (message.startsWith(QStringLiteral("quorvane: "))) {
        message = message.mid(10);
    }
    return message.isEmpty() ? conversionFailed() : message;
}

// Puts the finished PDF where it goes in one step: a rename, or across
// file systems a copy beside the destination renamed over it.
std::optional<QString> place(const QString& from, const QString& to, const std::stop_token& stop)
{
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (!error) {
        return std::nullopt;
    }
    if (error != std::errc::cross_device_link) {
        return QString::fromStdString(PDFExportError{error}.localizedDescription());
    }
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly)) {
        return conversionFailed();
    }
    if (!target.open(QIODevice::WriteOnly)) {
        return target.errorString();
    }
    while (!source.atEnd()) {
        if (stop.stop_requested()) {
            target.cancelWriting();
            return conversionFailed();
        }
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return target.errorString().isEmpty() ? conversionFailed() : target.errorString();
        }
    }
    if (!target.commit()) {
        return target.errorString();
    }
    return std::nullopt;
}

// The whole export, on a worker thread. Its private folder goes with
// everything the renderer and its web engine left in it.
std::optional<QString> render(const RenderJob& job, const WorkContext& context)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvane-pdf-XXXXXX"));
    if (!folder.isValid()) {
        return conversionFailed();
    }
    const QString pagePath = folder.filePath(QStringLiteral("page.html"));
    const QString pdfPath = folder.filePath(QStringLiteral("report.pdf"));
    const QString errorFile = folder.filePath(QStringLiteral("renderer.log"));
    QFile page(pagePath);
    if (!page.open(QIODevice::WriteOnly) ||
        page.write(job.html.data(), static_cast<qint64>(job.html.size())) != static_cast<qint64>(job.html.size())) {
        return conversionFailed();
    }
    page.close();

    std::vector<std::string> arguments{job.program.toStdString(), "render-html", pagePath.toStdString(),
                                       pdfPath.toStdString()};
    if (job.languageCode == "en" || job.languageCode == "fr" || job.languageCode == "es") {
        arguments.insert(arguments.end(), {"--lang", job.languageCode});
    }
    const RendererEnd end = runRenderer(job, arguments, folder.path(), errorFile, context);
    if (!end.started) {
        return conversionFailed();
    }
    if (end.stopped || !WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) {
        return failureText(end, errorFile);
    }
    if (context.stopRequested()) {
        return conversionFailed();
    }
    if (!QFile::exists(pdfPath)) {
        return conversionFailed();
    }
    return place(pdfPath, job.path, context.stopToken());
}

}  // namespace

RendererProcessPDFWriter::RendererProcessPDFWriter(QString program, QObject* parent)
    : QObject(parent), program_(std::move(program))
{
    // The application's end stops the renderers too, so nothing keeps it
    // waiting for an export nobody will see.
    if (auto* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &RendererProcessPDFWriter::stopAll);
    }
}

RendererProcessPDFWriter::~RendererProcessPDFWriter() { stopAll(); }

void RendererProcessPDFWriter::stopAll()
{
    // Each handle cancels its task as it goes; none waits.
    tasks_.clear();
    running_ = 0;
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
    if (program.isEmpty()) {
        QTimer::singleShot(0, this, [finish] { finish(conversionFailed()); });
        return;
    }
    RenderJob job{std::move(request.html), std::move(request.path), std::move(request.languageCode), program,
                  timeLimit_};
    const std::uint64_t id = nextTask_++;
    ++running_;
    tasks_.emplace(id, runInBackground(
                           this,
                           [job = std::move(job)](const WorkContext& work) { return render(job, work); },
                           [this, id, finish](std::optional<QString> error) {
                               --running_;
                               tasks_.erase(id);
                               finish(error);
                           }));
}

}  // namespace quorvane::app::history
