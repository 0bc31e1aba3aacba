// The results of a build whose texts are a megabyte each (the long-texts
// build of scripts/hostile-builds, a few kilobytes of archive): how long the
// app takes from the scan result to the first frame of the results screen
// and of the whole window (goal: under a second each), and how large that
// scan's outputs are (goal: a few hundred KB at most; the counters are in
// bytes). Before texts were cut where they are read, the results screen
// took over a minute and the JSON was megabytes.
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/app/bench_HostileResults
//
// TEXT_BYTES in the environment changes the length of each text (default
// 1 MiB).

#include "Quorvane/App/QmlModules.hpp"
#include "Quorvane/Scan/CoreScanner.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/app/FrameWait.hpp"
#include "Quorvane/Foundation/Fixture.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/SARIFReportGenerator.hpp"
#include "QuorvaneCore/Reports/TextReports.hpp"

QUORVANE_IMPORT_QML_MODULES()

namespace {

struct HostileScan {
    quorvane::ComplianceScanner::Scan scan;
    quorvane::app::Fixture fixture;
    qint64 archiveBytes = 0;
};

// The build, written by the script, scanned once for every benchmark.
const HostileScan* hostileScan()
{
    static std::optional<HostileScan> made = []() -> std::optional<HostileScan> {
        static QTemporaryDir folder;
        const QString script = QStringLiteral(QUORVANE_SOURCE_DIR "/scripts/hostile-builds");
        const QString bytes = qEnvironmentVariable("TEXT_BYTES", QStringLiteral("1048576"));
        if (QProcess::execute(QStringLiteral("python3"), {script, QStringLiteral("--text-bytes"), bytes, folder.path()}) !=
            0) {
            return std::nullopt;
        }
        const QString archive = QDir(folder.path()).filePath(QStringLiteral("long-texts.ipa"));
        auto scanned = quorvane::ComplianceScanner().scan(archive.toStdString());
        if (!scanned) {
            return std::nullopt;
        }
        HostileScan out{std::move(*scanned), {}, QFileInfo(archive).size()};
        const auto loaded = quorvane::app::parseFixture(
            QJsonDocument(QJsonObject{{QStringLiteral("scanResult"),
                                       QJsonDocument::fromJson(QByteArray::fromStdString(out.scan.result.toJSON().dump()))
                                           .object()}})
                .toJson());
        if (!loaded.fixture) {
            return std::nullopt;
        }
        out.fixture = *loaded.fixture;
        return out;
    }();
    return made ? &*made : nullptr;
}

// From the scan result to the view's first frame on screen.
void showView(benchmark::State& state, const char* view)
{
    const HostileScan* hostile = hostileScan();
    if (hostile == nullptr) {
        state.SkipWithError("the long-texts build could not be written or scanned (python3, scripts/hostile-builds)");
        return;
    }
    const quorvane::app::ViewEntry* entry = quorvane::app::ViewRegistry::app().find(QString::fromLatin1(view));
    for (auto _ : state) {
        quorvane::app::ViewHost host;
        quorvane::app::ViewHostOptions options;
        options.size = QSize(1200, 900);
        if (!host.load(*entry, hostile->fixture, options)) {
            state.SkipWithError(host.error().toUtf8().constData());
            return;
        }
        if (!quorvane::bench::showUntilFirstFrame(state, host.window(), 120000)) {
            return;
        }
    }
    state.counters["archive_bytes"] = static_cast<double>(hostile->archiveBytes);
}

void ResultsScreenFirstFrame(benchmark::State& state) { showView(state, "results"); }
void MainWindowFirstFrame(benchmark::State& state) { showView(state, "main-window"); }

// The size of each output of that scan, in bytes; the time is the writing.
void OutputSizes(benchmark::State& state)
{
    const HostileScan* hostile = hostileScan();
    if (hostile == nullptr) {
        state.SkipWithError("the long-texts build could not be written or scanned");
        return;
    }
    const auto evaluated = quorvane::EvaluatedScan::evaluate(hostile->scan.result, hostile->scan.issues);
    std::size_t json = 0, sarif = 0, markdown = 0, text = 0, html = 0;
    for (auto _ : state) {
        json = hostile->scan.result.toJSON().dump(2).size();
        sarif = quorvane::SARIFReportGenerator::generate(hostile->scan.result, std::string("long-texts.ipa"), "bench").size();
        markdown = quorvane::ReportGenerator::markdownReport(evaluated, hostile->scan.appInfo).size();
        text = quorvane::ReportGenerator::textReport(evaluated, true).size();
        html = quorvane::ReportGenerator::htmlReport(evaluated, hostile->scan.appInfo, std::nullopt, std::nullopt,
                                                     std::nullopt, std::nullopt)
                   .size();
    }
    state.counters["json"] = static_cast<double>(json);
    state.counters["sarif"] = static_cast<double>(sarif);
    state.counters["markdown"] = static_cast<double>(markdown);
    state.counters["text"] = static_cast<double>(text);
    state.counters["html"] = static_cast<double>(html);
}

}  // namespace

BENCHMARK(ResultsScreenFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MainWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OutputSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
