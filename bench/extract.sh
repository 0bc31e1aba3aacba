#!/usr/bin/env bash
# Times Quorvane's archive extraction against `unzip -q` on the same large
# synthetic .ipa, and reports the wall-time ratio and both peak memories.
#
#   bench/extract.sh [ARCHIVE_MIB]        default 1024
#
# Environment:
#   BENCH_DIR   where the archive and the unpacked copies go (default: a new
#               folder under $TMPDIR or /tmp; removed at the end unless KEEP=1)
#   RUNS        timed runs of each tool, the median is reported (default 3)
#   CORES       pin both tools to the first CORES cores with taskset (default: all)
#   BUILD       build folder holding cli/quorvane (default: build)
#
# The archive is generated, never committed: a Payload/Bench.app with many
# small resources and several frameworks with large executables, compressed
# about like real builds (half of every binary is noise, half is patterned).
# Goals: on 4 or more cores Quorvane takes under half of unzip's wall time;
# on 2 cores it is not slower; its peak memory stays under 200 MiB.
set -euo pipefail
cd "$(dirname "$0")/.."

size_mib="${1:-1024}"
runs="${RUNS:-3}"
build="${BUILD:-build}"
cli="$build/cli/quorvane"
if [ ! -x "$cli" ]; then
  cmake --build "$build" --target quorvane >/dev/null
fi
for tool in unzip zip python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench/extract.sh needs $tool" >&2; exit 1; }
done

work="${BENCH_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/quorvane-bench-XXXXXX")}"
mkdir -p "$work"
cleanup() { if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi; }
trap cleanup EXIT

pin=()
if [ -n "${CORES:-}" ]; then
  pin=(taskset -c "0-$((CORES - 1))")
fi

archive="$work/Bench.ipa"
if [ ! -f "$archive" ]; then
  echo "Generating a ~${size_mib} MiB archive in $work ..."
  python3 - "$work/tree" "$size_mib" <<'PY'
import os, random, sys
root, size_mib = sys.argv[1], int(sys.argv[2])
random.seed(7)
pool = os.urandom(64 << 20)
pattern = bytes(range(256)) * 4096  # 1 MiB of a repeating ramp

def blob(n):
    # Half noise, half pattern, in 4 KiB pieces: deflates to a bit over half.
    out = bytearray()
    while len(out) < n:
        at = random.randrange(0, len(pool) - 2048)
        out += pool[at:at + 2048]
        k = random.randrange(0, len(pattern) - 2048)
        out += pattern[k:k + 2048]
    return bytes(out[:n])

app = os.path.join(root, "Payload", "Bench.app")
os.makedirs(app, exist_ok=True)
budget = size_mib << 20
unpacked = int(budget * 1.8)          # compressed size comes out near the target
big = unpacked * 6 // 10              # executables
small = unpacked - big                # resources

main = big // 4
with open(os.path.join(app, "Bench"), "wb") as f:
    f.write(b"\xcf\xfa\xed\xfe" + blob(main - 4))
os.chmod(os.path.join(app, "Bench"), 0o755)
per = (big - main) // 6
for i in range(6):
    fw = os.path.join(app, "Frameworks", f"Kit{i}.framework")
    os.makedirs(fw, exist_ok=True)
    with open(os.path.join(fw, f"Kit{i}"), "wb") as f:
        f.write(b"\xcf\xfa\xed\xfe" + blob(per - 4))
    with open(os.path.join(fw, "Info.plist"), "w") as f:
        f.write("<plist><dict><key>CFBundleIdentifier</key><string>kit%d</string></dict></plist>" % i)

written = 0
n = 0
while written < small:
    folder = os.path.join(app, "Resources", f"group{n % 97}")
    os.makedirs(folder, exist_ok=True)
    s = random.choice([2048, 8192, 32768, 65536, 131072, 262144])
    with open(os.path.join(folder, f"asset{n}.bin"), "wb") as f:
        f.write(blob(s))
    written += s
    n += 1
print(f"{n} resources, 7 executables, {(big + small) >> 20} MiB unpacked")
PY
  (cd "$work/tree" && zip -q -r -X "$archive" Payload)
  rm -rf "$work/tree"
fi
archive_mib=$(( $(stat -c %s "$archive") >> 20 ))
echo "Archive: ${archive_mib} MiB, $(unzip -Z1 "$archive" | wc -l) entries; $(nproc) cores${CORES:+, pinned to $CORES}"

# Wall seconds and peak RSS (KiB) of one run of a command into a fresh folder.
measure() {
  local out="$work/out" log="$work/time.log"
  rm -rf "$out"
  mkdir -p "$out"
  sync
  cat "$archive" >/dev/null
  "${pin[@]}" /usr/bin/time -v "$@" 2>"$log" >/dev/null
  local wall rss
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s}' "$log")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
  echo "$wall $rss"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

unzip_walls=() unzip_rss=() q_walls=() q_rss=()
for ((i = 1; i <= runs; i++)); do
  read -r w r < <(measure unzip -q "$archive" -d "$work/out")
  unzip_walls+=("$w"); unzip_rss+=("$r")
  read -r w r < <(measure "$cli" extract "$archive" --out "$work/out" --quiet)
  q_walls+=("$w"); q_rss+=("$r")
  echo "run $i: unzip ${unzip_walls[-1]} s, quorvane ${q_walls[-1]} s"
done
rm -rf "$work/out"

u=$(printf '%s\n' "${unzip_walls[@]}" | median)
q=$(printf '%s\n' "${q_walls[@]}" | median)
ur=$(printf '%s\n' "${unzip_rss[@]}" | sort -n | tail -1)
qr=$(printf '%s\n' "${q_rss[@]}" | sort -n | tail -1)
awk -v u="$u" -v q="$q" -v ur="$ur" -v qr="$qr" 'BEGIN {
  printf "unzip -q:          %6.2f s wall (median), peak RSS %6.1f MiB\n", u, ur / 1024
  printf "quorvane extract:  %6.2f s wall (median), peak RSS %6.1f MiB\n", q, qr / 1024
  printf "ratio quorvane/unzip: %.2f\n", q / u
}'
