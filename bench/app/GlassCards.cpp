// A window of 100 glass cards: how long it takes to create and show the
// first frame, and how long each frame takes after that, while the cards
// scroll by a pixel (every card is drawn again) or while every card
// changes its look (the emphasis flips: new shadows for all of them).
// The renderer is the process's: run it through bench/app/glass-cards.sh.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <benchmark/benchmark.h>

#include "bench/app/FrameWait.hpp"
#include "Quorvane/App/QmlModules.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"

QUORVANE_IMPORT_QML_MODULES()

namespace {

const QByteArray cardsQml = R"(
import QtQuick
import QuorvaneDesignSystem

Rectangle {
    property bool flip: false
    property bool scrolled: false
    color: Theme.colors.windowBackground
    Grid {
        x: 16; y: parent.scrolled ? 15 : 16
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

bool waitForFrame(QQuickWindow* window) { return quorvane::bench::waitForFrame(window, 5000); }

// From nothing to the first frame on screen.
void CreateAndFirstFrame(benchmark::State& state)
{
    const bool dark = state.range(0) != 0;
    for (auto _ : state) {
        quorvane::app::ViewHost host;
        if (!host.loadText(cardsQml, options(dark))) {
            state.SkipWithError(host.error().toUtf8().constData());
            return;
        }
        if (!quorvane::bench::showUntilFirstFrame(state, host.window())) {
            return;
        }
    }
    state.SetLabel(dark ? "dark" : "light");
}

// Frames as the window shows them: change, then wait for the swap.
void shownFrames(benchmark::State& state, const char* property)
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
        host.rootItem()->setProperty(property, flip);
        if (!waitForFrame(host.window())) {
            state.SkipWithError("a frame never came");
            return;
        }
    }
    state.SetLabel(dark ? "dark" : "light");
}

void ScrollFrame(benchmark::State& state) { shownFrames(state, "scrolled"); }
void RestyleFrame(benchmark::State& state) { shownFrames(state, "flip"); }

}  // namespace

BENCHMARK(CreateAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RestyleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
