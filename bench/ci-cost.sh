#!/usr/bin/env bash
# What a cold CI run costs: the wall time and the CPU time (user and system,
# children included) of `make test` or of the whole `.ci/run`, from a fresh
# clone of the current commit with ccache off, on every core or on the first
# N cores only (taskset), as a small CI machine would run it. Then the build
# steps that cost most, from each build folder's .ninja_log.
#
#   bench/ci-cost.sh [--cores N] [--ci] [--keep] [--top K]
#
#   --cores N   run on cores 0..N-1 only (the build then picks N jobs)
#   --ci        the whole .ci/run instead of make test
#   --keep      keep the clone (its path is printed)
#   --top K     how many of the costliest steps to list (default 15)
#
# The clone is made beside this checkout so that ../shared (the real
# fixtures) is found as in CI. Packages must already be installed
# (scripts/install-deps): their download is not part of the figure.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

cores=""
what="make test"
keep=0
top=15
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --ci) what=".ci/run"; shift ;;
    --keep) keep=1; shift ;;
    --top) top="$2"; shift 2 ;;
    *) echo "usage: $0 [--cores N] [--ci] [--keep] [--top K]" >&2; exit 2 ;;
  esac
done

clone="$(mktemp -d "$(dirname "$root")/ci-cost.XXXXXX")"
cleanup() { if [ "$keep" = 0 ]; then rm -rf "$clone"; else echo "clone kept: $clone"; fi; }
trap cleanup EXIT
git clone -q --no-hardlinks "$root" "$clone"
git -C "$clone" checkout -q "$(git rev-parse HEAD)"

prefix=()
if [ -n "$cores" ]; then
  prefix=(taskset -c "0-$((cores - 1))")
fi
command=(bash -c "$what")

cd "$clone"
echo "== $what at $(git rev-parse --short HEAD), ${cores:-$(nproc)} cores, ccache off"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s.%N)
status=0
CCACHE_DISABLE=1 /usr/bin/time -f '%e %U %S %M' -o "$clone/.time" "${prefix[@]}" "${command[@]}" \
  >"$clone/.log" 2>&1 || status=$?
end=$(date +%s.%N)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r wall user sys rss < <(tail -n 1 "$clone/.time")
printf 'status %d\nwall %.1f min\nuser %.1f CPU-min\nsystem %.1f CPU-min\nCPU in all %.1f CPU-min\n' \
  "$status" "$(echo "$wall / 60" | bc -l)" "$(echo "$user / 60" | bc -l)" "$(echo "$sys / 60" | bc -l)" \
  "$(echo "($user + $sys) / 60" | bc -l)"
[ "$status" = 0 ] || { echo "the run failed; its log ends:"; tail -n 30 "$clone/.log"; }

# The stages of .ci/run (each prints its time), then where the build time
# went, from each build folder's .ninja_log.
grep -E '^== .*: [0-9]+ s \(run so far' "$clone/.log" || true
for log in "$clone"/build*/.ninja_log; do
  [ -f "$log" ] || continue
  folder="$(basename "$(dirname "$log")")"
  awk -v folder="$folder" -v top="$top" '
    !/^#/ { t = ($2 - $1) / 1000; total += t; n++
            kind = "compile"; if ($4 !~ /\.o$/) kind = "link/other"
            sum[kind] += t; line[n] = sprintf("%8.1f s  %s", t, $4)
            split($4, part, "/"); g = part[1] == "" ? "other" : part[1]; group[g] += t }
    END { printf "-- %s: %d steps, %.1f CPU-min of steps (compile %.1f, link/other %.1f)\n", folder, n, total / 60, sum["compile"] / 60, sum["link/other"] / 60
          by = "   by folder:"; for (g in group) if (group[g] >= 6) by = by sprintf(" %s %.1f", g, group[g] / 60)
          print by " CPU-min"
          for (i = 1; i <= n; i++) print line[i] | "sort -rn | head -n " top }' "$log"
  sleep 0.1
done
exit "$status"
