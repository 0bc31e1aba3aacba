#!/usr/bin/env bash
# The 100-glass-card window under both scene-graph renderers: software
# (off screen) and OpenGL (Mesa's llvmpipe, under a virtual X server). A
# frame is timed from the change to the window's buffer swap.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench="${1:-build/bench/app/bench_GlassCards}"
echo "== software renderer (offscreen)"
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$bench" --benchmark_counters_tabular=true
echo "== OpenGL renderer (xcb under xvfb-run, Mesa)"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" --benchmark_counters_tabular=true
