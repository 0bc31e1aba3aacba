#!/usr/bin/env bash
# Times the desktop app from the end of a scan to the first frame that shows
# its results: the real app under a virtual X server, a private home, the
# build given on the command line (opened at start), QUORVANE_TIMING=1 so
# the app prints the milliseconds between the scan's end and the first frame
# swapped with the verdict on screen, then with the whole results screen
# (the review room and the Details block follow the verdict). Each run is a
# fresh process; the script prints every run, then the medians and minimums.
# Goal: the verdict under 150 ms for a small build.
#
# The build is ipa/fastlane_example_cocoapods_ExampleProductName.ipa from
# the real fixtures (QUORVANE_REAL_FIXTURES, else shared/fixtures/real in the
# nearest folder above the repository that has one), or the app's built-in
# good sample when BUILD is "sample"; skipped when the real build is absent.
# Run it on the measurement cores' neighbours, e.g. taskset -c 2-7.
#
#   bench/app-time-to-results.sh [BUILD_DIR] [RUNS] [BUILD]   (defaults: build, 7, the real build)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-7}
target=${3:-}
app="$build/Quorvane/quorvane-app"
limit=${TIME_TO_RESULTS_SECONDS:-60}
[ -x "$app" ] || { echo "no $app: build first (make build)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps)" >&2; exit 1; }

if [ "$target" = sample ]; then
    what=(-uitest-ipa-profile full-good)
    label="the built-in good sample"
else
    if [ -z "$target" ]; then
        . "$here/bench-common.sh"
        real_fixtures
        target="$fixtures/ipa/fastlane_example_cocoapods_ExampleProductName.ipa"
        if [ -z "$fixtures" ] || [ ! -f "$target" ]; then
            echo "skipped: no real build at $target"
            exit 0
        fi
    fi
    [ -f "$target" ] || { echo "no build at $target" >&2; exit 1; }
    target=$(cd "$(dirname "$target")" && pwd)/$(basename "$target")
    what=("$target")
    label=$(basename "$target")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: a fresh home, the app started with the build, stopped (by its
# own process id, with SIGTERM, which it ends on cleanly) once it has
# printed its times or after the limit. Prints "VERDICT WHOLE" in
# milliseconds, or nothing.
run_once() {
    local home="$work/home-$1"
    mkdir -p "$home/config/Quorvane" "$home/data" "$home/runtime" "$home/cache"
    chmod 700 "$home/runtime"
    # The first-run guide has been seen, so nothing lies over the results.
    printf '[General]\nhasSeenOnboarding_v1=true\n' > "$home/config/Quorvane/Quorvane.ini"
    local log="$work/log-$1" pidfile="$work/pid-$1"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
        XDG_RUNTIME_DIR="$home/runtime" QUORVANE_TIMING=1 \
        timeout --kill-after=10 "$limit" \
        xvfb-run -a -s "-screen 0 1280x1024x24" \
        sh -c 'echo $$ > "$1"; shift; exec "$@"' sh "$pidfile" "$app" -uitesting "${what[@]}" \
        > /dev/null 2> "$log" &
    local runner=$!
    local waited=0 ms="" verdict whole
    while [ "$waited" -lt $((limit * 10)) ]; do
        verdict=$(sed -n 's/^quorvane-app: timing: verdict on screen \([0-9]*\) ms after the scan ended$/\1/p' "$log" | head -n 1)
        whole=$(sed -n 's/^quorvane-app: timing: results on screen \([0-9]*\) ms after the scan ended$/\1/p' "$log" | head -n 1)
        if [ -n "$whole" ]; then
            # A screen made whole at once shows both in one frame.
            ms="${verdict:-$whole} $whole"
            break
        fi
        kill -0 "$runner" 2>/dev/null || break
        sleep 0.1
        waited=$((waited + 1))
    done
    if [ -s "$pidfile" ]; then
        kill -TERM "$(cat "$pidfile")" 2>/dev/null || true
    fi
    wait "$runner" 2>/dev/null || true
    if [ -z "$ms" ]; then
        echo "run $1: no timing line; the app said:" >&2
        sed 's/^/  /' "$log" >&2
    fi
    echo "$ms"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

verdicts=()
wholes=()
for i in $(seq 1 "$runs"); do
    ms=$(run_once "$i")
    [ -n "$ms" ] || exit 1
    read -r verdict whole <<< "$ms"
    echo "run $i: verdict on screen $verdict ms, whole results $whole ms after the scan ended" >&2
    verdicts+=("$verdict")
    wholes+=("$whole")
done
summary() { echo "median $(printf '%s\n' "$@" | median) ms, min $(printf '%s\n' "$@" | sort -g | head -n 1) ms"; }
echo "time to the verdict for $label: $(summary "${verdicts[@]}") over $runs runs (goal: under 150 ms)"
echo "time to the whole results screen: $(summary "${wholes[@]}")"
