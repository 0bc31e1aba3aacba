#!/usr/bin/env bash
# Times the desktop app's start: from starting the process to its main
# window's first frame (QUORVANE_TIMING=1 makes the app print the wall-clock
# time of that frame), under one private virtual X server kept for all runs,
# in a private home (first-run guide already seen), with the automated-run
# arguments so that it quits by itself once the window has settled. Each run
# is a fresh process; the script prints every run, then the median and the
# minimum. Run it on cores away from measurements, e.g. `taskset -c 2-7`.
#
#   bench/app-start.sh [BUILD_DIR] [RUNS]     (defaults: build, 7)
#   QUORVANE_RENDERER: QT_QUICK_BACKEND for the runs (default software)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
app="$build/Quorvane/quorvane-app"
[ -x "$app" ] || { echo "no $app: build it first (make app)" >&2; exit 1; }
. bench/bench-common.sh
require_tools Xvfb python3
make_workdir

home="$work/home"
mkdir -p "$home/config/Quorvane" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
printf '[General]\nhasSeenOnboarding_v1=true\n' > "$home/config/Quorvane/Quorvane.ini"

# One X server for every run, on a display number nobody uses.
display=""
for number in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        display=":$number"
        break
    fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

times=()
for run in $(seq "$runs"); do
    log="$work/run-$run.log"
    started=$(date +%s%3N)
    DISPLAY="$display" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QUICK_BACKEND="${QUORVANE_RENDERER:-software}" QUORVANE_TIMING=1 QUORVANE_LOG=quiet \
        timeout 60 "$app" -uitesting --smoke-screenshot "$work/run-$run.png" 2> "$log" > /dev/null || true
    frame=$(sed -n 's/^quorvane-app: timing: first frame at \([0-9]*\) ms since the epoch$/\1/p' "$log" | head -n 1)
    if [ -z "$frame" ]; then
        echo "run $run: no first frame reported" >&2
        cat "$log" >&2
        exit 1
    fi
    times+=("$((frame - started))")
    echo "run $run: first frame ${times[-1]} ms after the start"
done
python3 - "${times[@]}" <<'PY'
import statistics, sys
values = [int(v) for v in sys.argv[1:]]
print(f"start to the main window's first frame: median {statistics.median(values):.0f} ms, min {min(values)} ms over {len(values)} runs")
PY
