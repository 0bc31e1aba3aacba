#!/usr/bin/env bash
# Times the PDF export of a typical report: the full-bad sample is scanned once
# and saved as scan JSON, then `quorvane report RESULT --pdf` renders it RUNS
# times (off-screen web engine start, load, the wait until the page says it is
# ready (at most 0.5 s), page captures, page assembly, atomic write). Prints every run, the median and the minimum
# wall time, the page count, the file size and the number of font objects;
# for comparison the same command writing only the Markdown report (process
# start, result read, no web engine), and how long the export takes to fail
# under an address-space limit too small for the web engine (ulimit -v 4 GiB).
# Goals: under 1.2 s and under 400 KB; the failure within a few seconds.
#
#   bench/pdf-export.sh [BUILD_DIR] [RUNS]     (defaults: build, 5)
set -euo pipefail

build=${1:-build}
runs=${2:-5}
quorvane="$build/cli/quorvane"
[ -x "$quorvane" ] || { echo "no $quorvane: build first (make build)" >&2; exit 1; }
for tool in pdfinfo pdffonts; do
    command -v "$tool" > /dev/null || { echo "missing $tool (poppler-utils; scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$quorvane" sample full-bad --out "$work" > /dev/null
status=0
"$quorvane" scan "$work/SnapBargain.ipa" --scan-json "$work/result.json" > /dev/null || status=$?
[ "$status" -le 2 ] || { echo "the scan failed" >&2; exit 1; }

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

times=()
for i in $(seq 1 "$runs"); do
    start=$(now)
    "$quorvane" report "$work/result.json" --pdf "$work/report.pdf" > /dev/null
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    times+=("$t")
    echo "run $i: ${t} s"
done
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ { print $2 }')
size=$(stat -c %s "$work/report.pdf")
fonts=$(pdffonts "$work/report.pdf" | tail -n +3 | wc -l)

start=$(now)
"$quorvane" report "$work/result.json" --markdown "$work/report.md" > /dev/null
end=$(now)
markdown=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')

start=$(now)
status=0
(ulimit -v $((4 * 1024 * 1024)) && exec "$quorvane" report "$work/result.json" --pdf "$work/limited.pdf") \
    > /dev/null 2>&1 || status=$?
end=$(now)
limited=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')

echo "pdf export: median $(printf '%s\n' "${times[@]}" | median) s, min $(printf '%s\n' "${times[@]}" | sort -g | head -1) s over $runs runs; $pages A4 pages, $size bytes ($((size / 1024)) KB), $fonts font objects"
echo "markdown only (same command, no web engine): ${markdown} s"
echo "under ulimit -v 4 GiB: exit code $status after ${limited} s"
