// The two history reports end to end: pages built from the views' data,
// rendered by the command line's renderer in its own process, read back
// with poppler's tools.

#include "Quorvane/History/BuildComparison.hpp"
#include "Quorvane/History/HistoryPDFWriter.hpp"
#include "Quorvane/History/HistoryReports.hpp"
#include "Quorvane/History/MonitoringFigures.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"
#include "QuorvaneCore/Reports/ReportError.hpp"
#include "tests/Quorvane/History/HistoryTestData.hpp"
#include "tests/support/PDFInspection.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/ScopedLanguage.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <regex>

#include <signal.h>

using namespace quorvane;
using namespace quorvane::app::history;
using namespace quorvane::testing::history;
using quorvane::testing::ScopedLanguage;

namespace {

// The core's text for a conversion that did not produce a PDF.
QString conversionFailedText()
{
    return QString::fromStdString(ReportError::pdfConversionFailed().localizedDescription());
}

// Runs the writer and waits for its answer with the event loop.
std::optional<QString> writeAndWait(RendererProcessPDFWriter& writer, std::string html, const QString& path)
{
    QObject context;
    QEventLoop loop;
    bool answered = false;
    std::optional<QString> outcome;
    writer.write({std::move(html), path, "en"}, &context, [&](const std::optional<QString>& error) {
        answered = true;
        outcome = error;
        loop.quit();
    });
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(answered) << "the renderer did not answer";
    return outcome;
}

// A process that exists and is not a zombie.
bool isAlive(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) {
        return false;
    }
    const char state = line.at(close + 2);
    return state != 'Z' && state != 'X';
}

}  // namespace

TEST(HistoryReportPDF, ARendererThatHangsIsStoppedAtTheTimeLimit)
{
    // A renderer that never finishes, with a helper of its own.
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("hanging-renderer"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nsleep 60 &\nsleep 60\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    RendererProcessPDFWriter writer(script);
    writer.setTimeLimit(std::chrono::milliseconds(300));
    QElapsedTimer timer;
    timer.start();
    const auto error = writeAndWait(writer, "<html></html>", folder.filePath(QStringLiteral("out.pdf")));
    EXPECT_LT(timer.elapsed(), 20'000);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, conversionFailedText());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out.pdf"))));
    EXPECT_EQ(writer.running(), 0);
}

// Destroying the writer while a renderer runs (a window closing mid-export)
// returns without waiting for the renderer: it is stopped in the background,
// with the helper it started, and the export writes nothing, not even the
// part the renderer had written.
TEST(HistoryReportPDF, AWriterDestroyedMidRenderStopsItsRendererWithoutWaiting)
{
    QTemporaryDir folder;
    const QString started = folder.filePath(QStringLiteral("started"));
    const QString script = folder.filePath(QStringLiteral("endless-renderer"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // render-html PAGE OUT …: half a PDF, then the pids of the renderer and
    // its helper, then never an end (TERM is ignored).
    file.write(QStringLiteral("#!/bin/sh\ntrap '' TERM\necho 'PDF, partial' > \"$3\"\n"
                              "sleep 600 &\necho \"$$ $! $TMPDIR\" > '%1.tmp'\nmv '%1.tmp' '%1'\n"
                              "while :; do sleep 1; done\n")
                   .arg(started)
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString out = folder.filePath(QStringLiteral("report.pdf"));
    QObject context;
    bool answered = false;
    {
        RendererProcessPDFWriter writer(script);
        writer.write({"<html></html>", out, "en"}, &context,
                     [&](const std::optional<QString>&) { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 60'000));
        EXPECT_EQ(writer.running(), 1);
    }
    // The destructor has returned; the renderer is stopped off this thread.
    QFile pids(started);
    ASSERT_TRUE(pids.open(QIODevice::ReadOnly));
    const QStringList fields = QString::fromUtf8(pids.readAll()).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(fields.size(), 3);
    const pid_t renderer = fields[0].toInt();
    const pid_t helper = fields[1].toInt();
    ASSERT_GT(renderer, 0);
    ASSERT_GT(helper, 0);

    quorvane::app::waitForBackgroundWork();
    // The renderer is gone and reaped; its helper, killed with it, is gone
    // (or a zombie its new parent has yet to reap).
    EXPECT_NE(::kill(renderer, 0), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isAlive(helper); }, 10'000));
    // Nothing written where the PDF would go, and the private folder removed.
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QDir(fields[2]).exists());
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered) << "a dropped export is never answered";
}

// A quorvane on the PATH is not the app's: anyone who can change the PATH
// could put one there. Without the one that comes with the app the export
// fails, and the one on the PATH never runs.
TEST(HistoryReportPDF, AQuorvaneOnThePathIsNeverRun)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("ran"));
    const QString impostor = folder.filePath(QStringLiteral("quorvane"));
    QFile file(impostor);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", folder.path().toUtf8() + ":" + savedPath);

    // This test program has no quorvane beside it.
    EXPECT_EQ(RendererProcessPDFWriter::findRenderer(), QString());
    EXPECT_EQ(quorvane::app::bundledCommandLine(), QString());
    RendererProcessPDFWriter writer;
    const auto error = writeAndWait(writer, "<html></html>", folder.filePath(QStringLiteral("out.pdf")));
    qputenv("PATH", savedPath);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, conversionFailedText());
    EXPECT_FALSE(QFile::exists(marker));
}

#if QUORVANE_HISTORY_PDF_TESTS

namespace {

int pageCount(const QString& pdf)
{
    const auto info = quorvane::testing::runProgram({"pdfinfo", pdf.toStdString()});
    std::smatch match;
    if (info.exitCode != 0 || !std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))"))) {
        return 0;
    }
    return std::stoi(match[1]);
}

std::string allText(const QString& pdf)
{
    std::string text;
    if (const auto pages = quorvane::testing::readPDFText(std::filesystem::path(pdf.toStdString()))) {
        for (const auto& page : *pages) {
            for (const auto& word : page.words) {
                text += word.text + " ";
            }
        }
    }
    return text;
}

}  // namespace

TEST(HistoryReportPDF, ComparisonAndMonitoringRenderAndReadBack)
{
    ScopedLanguage language("en");
    QTemporaryDir folder;
    RendererProcessPDFWriter writer(QString::fromStdString(quorvane::testing::cliBinary().string()));

    // The comparison of two builds, one named with markup characters.
    ResultSpec older;
    older.missingManifests = {"<Kit>"};
    older.verdictScore = 40;
    older.sdks = {{"Tom & Jerry", "1.0"}};
    ResultSpec newer;
    newer.sensitiveAPIs = {"DiskSpace"};
    newer.verdictScore = 82;
    std::vector<HistoryComparisonCandidate> candidates = {
        {"n", "QV-n", "Shop \"2\".ipa", dateAt(day), result(newer)},
        {"o", "QV-o", "Shop <1>.ipa", dateAt(), result(older)},
    };
    HistoryDiffModel model;
    model.previousFileName = "Shop <1>.ipa";
    model.latestFileName = "Shop \"2\".ipa";
    const BuildComparison comparison(model, candidates);
    const QString comparisonPDF = folder.filePath(QString::fromStdString(reportFileName(comparisonReportBaseName, "en")));
    const auto comparisonError =
        writeAndWait(writer, comparisonReportPage(comparisonReportInput(comparison)), comparisonPDF);
    ASSERT_FALSE(comparisonError) << comparisonError->toStdString();
    EXPECT_GE(pageCount(comparisonPDF), 1);
    const std::string comparisonText = allText(comparisonPDF);
    for (const char* expected : {"Scan Report", "Scan diff", "Compliance score: 40", "Improving", "Min 40",
                                 "Max 82", "Delta +42", "Shop <1>.ipa", "Missing manifest: <Kit>",
                                 "Tom & Jerry v1.0", "Sensitive API: DiskSpace", "Removed SDKs"}) {
        EXPECT_NE(comparisonText.find(expected), std::string::npos) << expected << " in: " << comparisonText;
    }

    // The monitoring report of three scans in the window.
    const std::vector<ScanHistoryEntry> history = {scoredEntry("c", dateAt(3 * day), 61),
                                                   scoredEntry("b", dateAt(2 * day), 92),
                                                   scoredEntry("a", dateAt(day), 75)};
    const auto figures = monitoringFigures(history, dateAt(4 * day));
    const QString monitoringPDF = folder.filePath(QStringLiteral("Quorvane-Monitoring_EN.pdf"));
    const auto monitoringError = writeAndWait(writer, monitoringReportPage(figures), monitoringPDF);
    ASSERT_FALSE(monitoringError) << monitoringError->toStdString();
    EXPECT_EQ(pageCount(monitoringPDF), 1);
    const std::string monitoringText = allText(monitoringPDF);
    for (const char* expected : {"Monitoring", "30-day score evolution", "Latest: 61", "Monthly average: 76",
                                 "Trend: -14", "Scans: 3", "Min 61", "Max 92", "Delta -14"}) {
        EXPECT_NE(monitoringText.find(expected), std::string::npos) << expected << " in: " << monitoringText;
    }
    EXPECT_EQ(writer.running(), 0);
}

// A comparison long enough for several pages: every page after the first
// keeps the top margin, and no page but the last ends more than a quarter of
// a page above its footer (a card that did not fit breaks between its items
// instead of moving whole to the next page).
TEST(HistoryReportPDF, LongReportsKeepTheirMarginsAndFillTheirPages)
{
    ScopedLanguage language("en");
    QTemporaryDir folder;
    RendererProcessPDFWriter writer(QString::fromStdString(quorvane::testing::cliBinary().string()));
    ResultSpec older;
    older.verdictScore = 35;
    for (int i = 0; i < 70; ++i) {
        older.missingManifests.push_back("Kit" + std::to_string(i) + ".framework");
    }
    ResultSpec newer;
    newer.verdictScore = 88;
    for (int i = 0; i < 40; ++i) {
        newer.sdks.push_back({"Vendor SDK " + std::to_string(i), "2." + std::to_string(i)});
    }
    std::vector<HistoryComparisonCandidate> candidates = {
        {"n", "QV-n", "Shop 2.ipa", dateAt(day), result(newer)},
        {"o", "QV-o", "Shop 1.ipa", dateAt(), result(older)},
    };
    HistoryDiffModel model;
    model.previousFileName = "Shop 1.ipa";
    model.latestFileName = "Shop 2.ipa";
    const BuildComparison comparison(model, candidates);
    const QString pdf = folder.filePath(QStringLiteral("long.pdf"));
    const auto error = writeAndWait(writer, comparisonReportPage(comparisonReportInput(comparison)), pdf);
    ASSERT_FALSE(error) << error->toStdString();
    const auto pages = quorvane::testing::readPDFText(std::filesystem::path(pdf.toStdString()));
    ASSERT_TRUE(pages);
    ASSERT_GE(pages->size(), 3u);
    for (std::size_t i = 0; i < pages->size(); ++i) {
        SCOPED_TRACE(i);
        double top = 1e9;
        double bottom = 0;
        for (const auto& word : (*pages)[i].words) {
            if (word.yMin < quorvane::pdfpage::contentHeight) {  // not the footer
                top = std::min(top, word.yMin);
                bottom = std::max(bottom, word.yMax);
            }
        }
        if (i > 0) {
            EXPECT_GE(top, quorvane::pdfpage::continuationTopMargin);
        }
        if (i + 1 < pages->size()) {
            EXPECT_GT(bottom, quorvane::pdfpage::contentHeight * 0.75 - 24);
        }
    }
}

TEST(HistoryReportPDF, AFailedWriteIsReportedAndLeavesNoFile)
{
    QTemporaryDir folder;
    RendererProcessPDFWriter writer(QString::fromStdString(quorvane::testing::cliBinary().string()));
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/report.pdf"));
    const auto error = writeAndWait(writer, "<!DOCTYPE html><html><body><p>x</p></body></html>", missing);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
    EXPECT_FALSE(QFile::exists(missing));

    // A renderer that cannot be started.
    RendererProcessPDFWriter absent(folder.filePath(QStringLiteral("no-such-renderer")));
    const auto notStarted = writeAndWait(absent, "<html></html>", folder.filePath(QStringLiteral("x.pdf")));
    ASSERT_TRUE(notStarted);
    EXPECT_EQ(*notStarted, conversionFailedText());
}

#endif
