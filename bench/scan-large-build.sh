#!/usr/bin/env bash
# Scans a 1 GiB synthetic build (a 128 MiB main executable, twenty 16 MiB
# frameworks, two thousand resources) and prints, in one run:
#   - the wall time and peak memory of `unzip -q` and of `quorvane scan` of
#     the same archive, and their ratio;
#   - what the scan reads (from a second, traced run): how many times it
#     opens the main executable, each framework binary and the Info.plist for
#     reading, the bytes it reads with read()/pread() and the bytes of the
#     files it maps, each split into the archive, the binaries and everything
#     else. A binary is mapped for its structure (headers, load commands,
#     symbol tables: a few pages touched) and its whole-file passes (the
#     printable text, the required-reason search) read it once with pread,
#     which opens it a second time: "read MiB" is the bytes that went through
#     the scan, "mapped MiB" only the size of the mappings.
#
# On the 8-core development machine (loaded, load average about 6), back to
# back: before the single-read passes, unzip -q 4.45 s, scan 2.90 s (ratio
# 0.65), peak 242 MB; after, unzip -q 5.15 s, scan 1.81 s (ratio 0.35), peak
# 91 MB; at load average 3, before 1.77 s against unzip's 4.02 s (0.44), peak
# 271 MB; after 0.78 s against 3.98 s (0.20), peak 71 MB. unzip's time swings
# with the disk (4 to 8 s on the same machine).
#
#   bench/scan-large-build.sh [BUILD_DIR] [--small]
# --small builds a tenth of the shape (for a quick look).
set -euo pipefail

build=${1:-build}
shift || true
shape=()
if [ "${1:-}" = "--small" ]; then
    shape=(--main-mib 16 --frameworks 4 --framework-mib 4 --resources 200 --resource-kib 128)
fi
quorvane="$build/cli/quorvane"
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$quorvane" ] || { echo "no $quorvane: build first (make build)" >&2; exit 1; }
. "$(dirname "$0")/bench-common.sh"
require_tools /usr/bin/zip /usr/bin/unzip /usr/bin/time /usr/bin/strace python3
make_workdir

python3 "$here/make-large-build.py" "$work/stage/Payload/Big.app" "${shape[@]}"
echo "build: $(du -sm "$work/stage/Payload/Big.app" | cut -f1) MiB"
(cd "$work/stage" && /usr/bin/zip -r -q "$work/Big.ipa" Payload)
rm -rf "$work/stage"
echo "archive: $(du -m "$work/Big.ipa" | cut -f1) MiB, $(unzip -Z1 "$work/Big.ipa" | wc -l) entries"

measure() {  # label, command...
    local label=$1; shift
    local log="$work/$label.time"
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -v -o "$log" "$@" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    local rss
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
    echo "$label $(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }') $rss"
}

read -r _ unzip_s unzip_kb < <(mkdir -p "$work/unzipped" && measure unzip /usr/bin/unzip -q -o "$work/Big.ipa" -d "$work/unzipped")
rm -rf "$work/unzipped"
read -r _ scan_s scan_kb < <(measure scan "$quorvane" scan "$work/Big.ipa")

printf 'unzip -q        %8.2f s   peak %7d KB\n' "$unzip_s" "$unzip_kb"
printf 'quorvane scan   %8.2f s   peak %7d KB\n' "$scan_s" "$scan_kb"
printf 'ratio scan/unzip %7.2f\n' "$(awk -v a="$scan_s" -v b="$unzip_s" 'BEGIN { print a / b }')"

# The traced run: file descriptors are printed with their paths (-y).
/usr/bin/strace -f -qq -y -e trace=openat,read,pread64,mmap -o "$work/trace" "$quorvane" scan "$work/Big.ipa" \
    > /dev/null 2>&1 || true
python3 - "$work/trace" <<'PY'
import re, sys
opens, read, mapped = {}, {}, {}
def kind(path):
    if path.endswith("Big.ipa"): return "archive"
    if path.endswith("/Big.app/Big"): return "main executable"
    if re.search(r"/Frameworks/Kit\d+\.framework/Kit\d+$", path): return "framework binaries"
    if path.endswith("/Big.app/Info.plist"): return "Info.plist"
    if "/Big.app/" in path: return "other bundle files"
    return "outside the build"
def add(table, path, amount):
    k = kind(path); table[k] = table.get(k, 0) + amount
# With threads, a call is often split over two lines ("<unfinished ...>",
# then "<... name resumed>"): the descriptor is on the first, the result on
# the second.
pending = {}
for line in open(sys.argv[1], errors="replace"):
    pid = line.split(" ", 1)[0]
    m = re.search(r'(read|pread64)\(\d+<([^>]+)>.*<unfinished \.\.\.>', line)
    if m:
        pending[(pid, m.group(1))] = m.group(2); continue
    m = re.search(r'<\.\.\. (read|pread64) resumed>.*\) = (\d+)', line)
    if m:
        path = pending.pop((pid, m.group(1)), None)
        if path is not None: add(read, path, int(m.group(2)))
        continue
    # Opens for reading only (the unpacking's own opens create the files).
    if re.search(r'openat\(.*<unfinished \.\.\.>', line):
        pending[(pid, "openat")] = "O_RDONLY" in line; continue
    m = re.search(r'<\.\.\. openat resumed>.*= \d+<([^>]+)>', line)
    if m:
        if pending.pop((pid, "openat"), False): add(opens, m.group(1), 1)
        continue
    m = re.search(r'openat\(.*\) = \d+<([^>]+)>', line)
    if m:
        if "O_RDONLY" in line: add(opens, m.group(1), 1)
        continue
    m = re.search(r'(?:read|pread64)\(\d+<([^>]+)>.*\) = (\d+)', line)
    if m:
        add(read, m.group(1), int(m.group(2))); continue
    m = re.search(r'mmap\([^,]+, (\d+), [^,]+, [^,]+, \d+<([^>]+)>', line)
    if m:
        add(mapped, m.group(2), int(m.group(1)))
mib = lambda n: n / (1 << 20)
print("%-20s %8s %12s %12s" % ("files", "opens", "read MiB", "mapped MiB"))
for k in ["archive", "main executable", "framework binaries", "Info.plist", "other bundle files", "outside the build"]:
    print("%-20s %8d %12.2f %12.1f" % (k, opens.get(k, 0), mib(read.get(k, 0)), mib(mapped.get(k, 0))))
print("%-20s %8d %12.2f %12.1f" % ("total", sum(opens.values()), mib(sum(read.values())), mib(sum(mapped.values()))))
PY
