#!/usr/bin/env bash
# Times `quorvane scan` of a small real build end to end (process start,
# unpacking, analysis, verdict on standard output), RUNS times, and prints
# every run, the median and the minimum wall time. For comparison it also
# times `quorvane --version` (process start and exit only: dynamic loading,
# static initialisers) and lists the shared libraries the scan maps, so a
# heavy library that sneaks into the scan's start-up shows.
# Goal: the scan under 50 ms wall; no Qt library mapped.
#
# The build is ipa/fastlane_example_cocoapods_ExampleProductName.ipa from
# the real fixtures (QUORVANE_REAL_FIXTURES, else shared/fixtures/real in the
# nearest folder above the repository that has one); skipped when absent.
#
#   bench/scan-startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 20)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-20}
quorvane="$build/cli/quorvane"
[ -x "$quorvane" ] || { echo "no $quorvane: build first (make build)" >&2; exit 1; }
. "$here/bench-common.sh"
real_fixtures
ipa="$fixtures/ipa/fastlane_example_cocoapods_ExampleProductName.ipa"
if [ -z "$fixtures" ] || [ ! -f "$ipa" ]; then
    echo "skipped: no real build at $ipa"
    exit 0
fi

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Runs the command RUNS times (after one warm-up run); prints each run on
# standard error and "median-wall min-wall median-cpu" in milliseconds on
# standard output. The shell's own `time` measures each run: wall time from
# the start of the program to its end, with no clock program started around
# it (on a busy machine starting one costs more than the scan's own work);
# CPU is user + system time: on a busy machine it shows the program's own
# cost when the wall time mostly shows the queue.
time_runs() {
    local label=$1
    shift
    "$@" > /dev/null 2>&1 || true
    local walls=() cpus=() sample TIMEFORMAT='%3R %3U %3S'
    for i in $(seq 1 "$runs"); do
        sample=$( { time "$@" > /dev/null 2>&1; } 2>&1 ) || true
        walls+=("$(tail -n 1 <<< "$sample" | awk '{ printf "%.1f", $1 * 1000 }')")
        cpus+=("$(tail -n 1 <<< "$sample" | awk '{ printf "%.0f", ($2 + $3) * 1000 }')")
        echo "$label run $i: ${walls[-1]} ms wall, ${cpus[-1]} ms CPU" >&2
    done
    echo "$(printf '%s\n' "${walls[@]}" | median) $(printf '%s\n' "${walls[@]}" | sort -g | head -1) $(printf '%s\n' "${cpus[@]}" | median)"
}

read -r scan_median scan_min scan_cpu < <(time_runs scan "$quorvane" scan "$ipa")
read -r version_median version_min version_cpu < <(time_runs version "$quorvane" --version)

# The libraries mapped by the scan itself, read from the dynamic loader's
# trace of the running program.
libraries=$(LD_DEBUG=files "$quorvane" scan "$ipa" 2>&1 > /dev/null | awk '/file=.*\[0\];  needed by/ { sub(/.*file=/, ""); sub(/ .*/, ""); print }' | sort -u || true)
count=$(printf '%s\n' "$libraries" | grep -c . || true)
qt=$(printf '%s\n' "$libraries" | grep -c '^libQt' || true)

echo "scan of $(basename "$ipa"): median ${scan_median} ms, min ${scan_min} ms wall over $runs runs (goal: under 50 ms); median CPU ${scan_cpu} ms"
echo "start and exit only (--version): median ${version_median} ms, min ${version_min} ms wall; median CPU ${version_cpu} ms"
echo "shared libraries loaded by the scan: $count, of them Qt: $qt"
