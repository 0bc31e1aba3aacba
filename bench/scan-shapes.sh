#!/usr/bin/env bash
# Times `quorvane scan` of the 1 GiB synthetic build in both shapes of its
# executables, against what a user would run instead, in alternating runs
# (medians of RUNS), with the peak memory of each:
#   - text: executables mostly printable text, as real binaries' string tables
#     are (every search of the binary's text has a full text to go over);
#   - random: executables mostly random bytes with a few names (the text is
#     small; unpacking dominates).
# For each shape:
#   unzip -q        unpacking the archive (one core), then removing it again
#   pipeline        unzip -p ARCHIVE Payload/Big.app/Big | strings | grep -c NAME
#   inflate floors  unzip -p of every entry to /dev/null (one core), and of the
#                   main executable alone (one entry cannot be split: no number
#                   of cores unpacks the build faster than that)
#   scan            quorvane scan, and its ratio to unzip -q
# Goals: text shape, scan at most 0.2 x unzip -q and peak under 256 MiB.
#
#   bench/scan-shapes.sh [BUILD_DIR] [RUNS] [--small]     (defaults: build, 3)
# --small builds a tenth of the size (for a quick look).
set -euo pipefail

build=${1:-build}
runs=${2:-3}
shape=()
if [ "${3:-}" = "--small" ]; then
    shape=(--main-mib 16 --frameworks 4 --framework-mib 4 --resources 200 --resource-kib 128)
fi
quorvane=$(cd "$(dirname "$build/cli/quorvane")" && pwd)/quorvane
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$quorvane" ] || { echo "no $quorvane: build first (make build)" >&2; exit 1; }
. "$(dirname "$0")/bench-common.sh"
require_tools /usr/bin/zip /usr/bin/unzip /usr/bin/time strings python3
make_workdir

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# One run: "seconds peak-KB" of the command (through a shell for pipes).
run() {
    local log="$work/time.log" start end
    start=$(date +%s.%N)
    /usr/bin/time -v -o "$log" sh -c "$1" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }') $(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")"
}

for body in text random; do
    rm -rf "$work/stage" "$work/Big.ipa"
    python3 "$here/make-large-build.py" "$work/stage/Payload/Big.app" --body "$body" "${shape[@]}"
    size=$(du -sm "$work/stage/Payload/Big.app" | cut -f1)
    (cd "$work/stage" && /usr/bin/zip -r -q "$work/Big.ipa" Payload)
    rm -rf "$work/stage"
    archive="$work/Big.ipa"
    declare -A times=() peaks=()
    commands=(
        "unzip|/usr/bin/unzip -q -o $archive -d $work/out && rm -rf $work/out"
        "pipeline|/usr/bin/unzip -p $archive Payload/Big.app/Big | strings | grep -c UIAccessibility"
        "floor|/usr/bin/unzip -p $archive > /dev/null"
        "floor1|/usr/bin/unzip -p $archive Payload/Big.app/Big > /dev/null"
        "scan|$quorvane scan $archive"
    )
    for i in $(seq 1 "$runs"); do
        for entry in "${commands[@]}"; do
            read -r seconds peak < <(run "${entry#*|}")
            times[${entry%%|*}]+="$seconds "
            peaks[${entry%%|*}]+="$peak "
        done
    done
    m() { printf '%s\n' ${times[$1]} | median; }
    p() { printf '%s\n' ${peaks[$1]} | median; }
    echo "== $body executables: build $size MiB, archive $(du -m "$archive" | cut -f1) MiB, medians of $runs"
    printf '  unzip -q + rm            %7.2f s  peak %7d KB\n' "$(m unzip)" "$(p unzip)"
    printf '  unzip -p | strings | grep %6.2f s\n' "$(m pipeline)"
    printf '  inflate floor, one core  %7.2f s (main executable alone %.2f s)\n' "$(m floor)" "$(m floor1)"
    printf '  quorvane scan            %7.2f s  peak %7d KB\n' "$(m scan)" "$(p scan)"
    printf '  scan / unzip -q %.2f, scan / pipeline %.2f\n' \
        "$(awk -v a="$(m scan)" -v b="$(m unzip)" 'BEGIN { print a / b }')" \
        "$(awk -v a="$(m scan)" -v b="$(m pipeline)" 'BEGIN { print a / b }')"
    unset times peaks
done
