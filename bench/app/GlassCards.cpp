// A window of 100 glass cards: how long it takes to create and show the
// first frame, and how long each frame takes after that while every card
// changes its look (the emphasis flips, so each frame redraws all cards).
// The renderer is the process's: run it through bench/app/glass-cards.sh.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <benchmark/benchmark.h>

#include "Quorvane/Harness/ViewHost.hpp"

Q_IMPORT_QML_PLUGIN(QuorvaneDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(QuorvanePlugin)

namespace {

const QByteArray cardsQml = R"(
import QtQuick
import QuorvaneDesignSystem

Rectangle {
    property bool flip: false
    color: Theme.colors.windowBackground
    Grid {
        x: 16; y: 16
        columns: 10
        spacing: 12
        Repeater {
            model: 100
            GlassCard {
                required property int index
                width: 104
                height: 72
                contentPadding: 12
                emphasized: (index % 2 === 0) !== parent.parent.flip
                Column {
                    spacing: 4
                    Text { text: "Card " + (parent.parent.index + 1); font: Theme.fonts.headline; color: Theme.colors.primaryText }
                    Text { text: "glass"; font: Theme.fonts.caption; color: Theme.colors.secondaryText }
                }
            }
        }
    }
}
)";

quorvane::app::ViewHostOptions options(bool dark)
{
    quorvane::app::ViewHostOptions result;
    result.scheme = dark ? quorvane::design::ColorScheme::dark : quorvane::design::ColorScheme::light;
    result.size = QSize(1200, 880);
    return result;
}

void CreateAndFirstFrame(benchmark::State& state)
{
    const bool dark = state.range(0) != 0;
    for (auto _ : state) {
        quorvane::app::ViewHost host;
        if (!host.loadText(cardsQml, options(dark))) {
            state.SkipWithError(host.error().toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(host.grab());
        state.PauseTiming();
        host.window()->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(dark ? "dark" : "light");
}

// Asks the shown window for a frame and waits until it is on screen.
bool waitForFrame(QQuickWindow* window)
{
    QEventLoop loop;
    bool swapped = false;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return swapped;
}

// Frames as the window shows them: flip, then wait for the swap.
void ShownFrame(benchmark::State& state)
{
    const bool dark = state.range(0) != 0;
    quorvane::app::ViewHost host;
    if (!host.loadText(cardsQml, options(dark))) {
        state.SkipWithError(host.error().toUtf8().constData());
        return;
    }
    host.window()->show();
    if (!waitForFrame(host.window())) {
        state.SkipWithError("the window never showed a frame");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        host.rootItem()->setProperty("flip", flip);
        if (!waitForFrame(host.window())) {
            state.SkipWithError("a frame never came");
            return;
        }
    }
    state.SetLabel(dark ? "dark" : "light");
}

// Frames read back with grabWindow() (render plus read-back).
void NextFrame(benchmark::State& state)
{
    const bool dark = state.range(0) != 0;
    quorvane::app::ViewHost host;
    if (!host.loadText(cardsQml, options(dark))) {
        state.SkipWithError(host.error().toUtf8().constData());
        return;
    }
    host.grab();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        host.rootItem()->setProperty("flip", flip);
        benchmark::DoNotOptimize(host.grab());
    }
    if (!host.warnings().isEmpty()) {
        state.SkipWithError(host.warnings().join(QLatin1Char('\n')).toUtf8().constData());
    }
    state.SetLabel(dark ? "dark" : "light");
}

}  // namespace

BENCHMARK(CreateAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(NextFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ShownFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
