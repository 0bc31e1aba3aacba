#!/usr/bin/env bash
# Times how long a scan takes to stop when it is interrupted while a large
# archive is being unpacked: `quorvane scan --progress` on a synthetic .ipa
# that unpacks to SIZE_MIB of data gets SIGINT as soon as it reports the
# first bytes unpacked; the time from the signal to the end of the process is
# printed for every run, with the median and the maximum, and the script
# checks that no extraction folder is left in the temporary directory.
#
#   bench/scan-cancel.sh [BUILD_DIR] [SIZE_MIB] [RUNS]    (defaults: build, 2048, 5)
#
# Goal: under 0.5 s on this machine.
set -euo pipefail

build=${1:-build}
size_mib=${2:-2048}
runs=${3:-5}
quorvane="$build/cli/quorvane"
[ -x "$quorvane" ] || { echo "no $quorvane: build first (make build)" >&2; exit 1; }
command -v python3 > /dev/null || { echo "bench/scan-cancel.sh needs python3" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp"

# The archive: a small app, one large resource of zeros (deflated, so the
# archive stays small and the unpacking is mostly writing) and beside it a
# stored resource of noise a sixty-fourth of that size, so the archive
# unpacks to about sixty times its size, within what the unpacking accepts.
python3 - "$work/Large.ipa" "$size_mib" <<'PY'
import os, sys, zipfile
path, size_mib = sys.argv[1], int(sys.argv[2])
plist = (b'<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
         b'<key>CFBundleIdentifier</key><string>com.example.large</string>'
         b'<key>CFBundleExecutable</key><string>Large</string>'
         b'<key>CFBundleName</key><string>Large</string></dict></plist>\n')
with zipfile.ZipFile(path, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    z.writestr("Payload/Large.app/Info.plist", plist)
    info = zipfile.ZipInfo("Payload/Large.app/Large")
    info.external_attr = 0o100755 << 16
    z.writestr(info, b"\xcf\xfa\xed\xfe" + bytes(28) + b"large_app\0")
    chunk = bytes(1 << 20)
    with z.open("Payload/Large.app/Resources/zeros.bin", "w", force_zip64=True) as f:
        for _ in range(size_mib):
            f.write(chunk)
    noise = zipfile.ZipInfo("Payload/Large.app/Resources/noise.bin")
    noise.compress_type = zipfile.ZIP_STORED
    with z.open(noise, "w", force_zip64=True) as f:
        for _ in range(max(1, size_mib // 64)):
            f.write(os.urandom(1 << 20))
PY
echo "Archive: $(( $(stat -c %s "$work/Large.ipa") >> 10 )) KiB, unpacks to ${size_mib} MiB; $(nproc) cores"

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

latencies=()
for i in $(seq 1 "$runs"); do
    log="$work/progress.log"
    : > "$log"
    TMPDIR="$work/tmp" "$quorvane" scan "$work/Large.ipa" --progress > /dev/null 2> "$log" &
    pid=$!
    # Wait for the first report of bytes unpacked: the unpacking is under way.
    deadline=$(( $(date +%s) + 60 ))
    until grep -q 'Extracting archive (' "$log"; do
        if ! kill -0 "$pid" 2> /dev/null || [ "$(date +%s)" -gt "$deadline" ]; then
            echo "run $i: the scan reported no unpacking progress" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.005
    done
    start=$(now)
    kill -INT "$pid"
    status=0
    wait "$pid" || status=$?
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    left=$(find "$work/tmp" -mindepth 1 -maxdepth 1 | wc -l)
    echo "run $i: stopped ${t} s after SIGINT (exit code $status, $left entries left in the temporary directory)"
    [ "$status" -eq 130 ] || { echo "expected exit code 130" >&2; exit 1; }
    [ "$left" -eq 0 ] || { echo "the extraction folder was left behind" >&2; exit 1; }
    latencies+=("$t")
done
med=$(printf '%s\n' "${latencies[@]}" | median)
max=$(printf '%s\n' "${latencies[@]}" | sort -g | tail -1)
echo "cancel latency during unpacking: median ${med} s, max ${max} s (goal: under 0.5 s)"
