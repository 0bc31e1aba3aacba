#!/usr/bin/env bash
# Times a build of many small files (40,000 resources of 1 KiB by default):
# `quorvane scan` against `unzip -q` followed by removing what it wrote, and
# the unpacking alone (`quorvane extract`) with one worker, the default and
# eight, in alternating runs (medians of RUNS).
# Goals: the scan no slower than unzip -q + rm; more workers never slower
# than one.
#
#   bench/scan-many-files.sh [BUILD_DIR] [RUNS] [FILES]     (defaults: build, 5, 40000)
set -euo pipefail

build=${1:-build}
runs=${2:-5}
files=${3:-40000}
quorvane=$(cd "$(dirname "$build/cli/quorvane")" && pwd)/quorvane
[ -x "$quorvane" ] || { echo "no $quorvane: build first (make build)" >&2; exit 1; }
. "$(dirname "$0")/bench-common.sh"
require_tools /usr/bin/zip /usr/bin/unzip python3
make_workdir

python3 - "$work/stage/Payload/Many.app" "$files" <<'PY'
import os, sys
app, count = sys.argv[1], int(sys.argv[2])
os.makedirs(app, exist_ok=True)
with open(os.path.join(app, "Info.plist"), "w") as plist:
    plist.write("""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.many</string>
<key>CFBundleExecutable</key><string>Many</string>
<key>CFBundleName</key><string>Many</string>
<key>CFBundleShortVersionString</key><string>1.0</string>
<key>CFBundleVersion</key><string>1</string>
<key>MinimumOSVersion</key><string>16.0</string>
</dict></plist>
""")
with open(os.path.join(app, "Many"), "wb") as out:
    out.write(b"\xcf\xfa\xed\xfe" + os.urandom(4096))
os.chmod(os.path.join(app, "Many"), 0o755)
for i in range(count):
    folder = os.path.join(app, "Resources", "d%d" % (i // 1000))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%d.txt" % i), "wb") as out:
        out.write((b"line %d of a small resource file\n" % i) * 28 + os.urandom(24))
PY
(cd "$work/stage" && /usr/bin/zip -r -q "$work/Many.ipa" Payload)
rm -rf "$work/stage"
archive="$work/Many.ipa"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds() {
    local start end
    start=$(date +%s.%N)
    sh -c "$1" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

declare -A times=()
commands=(
    "unzip|/usr/bin/unzip -q -o $archive -d $work/out && rm -rf $work/out"
    "scan|$quorvane scan $archive"
    "extract1|$quorvane extract $archive --out $work/x --workers 1 -q && rm -rf $work/x"
    "extract|$quorvane extract $archive --out $work/x -q && rm -rf $work/x"
    "extract8|$quorvane extract $archive --out $work/x --workers 8 -q && rm -rf $work/x"
)
for i in $(seq 1 "$runs"); do
    for entry in "${commands[@]}"; do
        times[${entry%%|*}]+="$(seconds "${entry#*|}") "
    done
done
m() { printf '%s\n' ${times[$1]} | median; }
echo "$files files of 1 KiB, archive $(du -m "$archive" | cut -f1) MiB, medians of $runs"
printf '  unzip -q + rm              %6.2f s\n' "$(m unzip)"
printf '  quorvane scan              %6.2f s  (%.2f x unzip -q + rm)\n' "$(m scan)" \
    "$(awk -v a="$(m scan)" -v b="$(m unzip)" 'BEGIN { print a / b }')"
printf '  quorvane extract, 1 worker %6.2f s\n' "$(m extract1)"
printf '  quorvane extract, default  %6.2f s\n' "$(m extract)"
printf '  quorvane extract, 8        %6.2f s\n' "$(m extract8)"
