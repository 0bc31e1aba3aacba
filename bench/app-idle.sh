#!/usr/bin/env bash
# The desktop app's CPU use while a person leaves it alone: the real app
# under a virtual X server with the software scene-graph renderer, in a
# private home (first-run guide already seen), left alone for a settle
# time, then its CPU time (user + system, from /proc) and the X server's
# sampled over a window and printed as percentages of one core, with the
# frames the app drew meanwhile (from the scene graph's render-loop log).
# Without arguments the window waits on the drop zone; arguments are
# handed to the app after "-uitesting" (e.g. "-uitest-ipa-profile full-bad"
# to wait on the results of the bad sample). Run it on cores away from
# measurements, e.g. `taskset -c 2-7 bench/app-idle.sh`.
#
#   bench/app-idle.sh [--build BUILD_DIR] [APP_ARGUMENT...]
#   SETTLE_SECONDS (default 5), SAMPLE_SECONDS (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
if [ "${1:-}" = --build ]; then
  build=$2
  shift 2
fi
app="$build/Quorvane/quorvane-app"
settle=${SETTLE_SECONDS:-5}
sample=${SAMPLE_SECONDS:-10}

[ -x "$app" ] || { echo "app-idle: $app is not built" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "app-idle: xvfb-run is missing (scripts/install-deps)" >&2; exit 1; }

home=$(mktemp -d)
pid=
runner=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then
    kill "$pid" 2> /dev/null || true
  fi
  [ -z "$runner" ] || wait "$runner" 2> /dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/config/Quorvane" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
printf '[General]\nhasSeenOnboarding_v1=true\n' > "$home/config/Quorvane/Quorvane.ini"

# The app itself writes its process id (xvfb-run's own would be measured
# otherwise).
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
  QT_QUICK_BACKEND=software QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c 'echo $$ > "$0"; exec "$@"' "$home/pid" "$app" -uitesting -uitest-appearance-light "$@" \
  > "$home/log" 2>&1 &
runner=$!

for _ in $(seq 50); do
  [ -s "$home/pid" ] && break
  sleep 0.1
done
pid=$(cat "$home/pid" 2> /dev/null || true)
[ -n "$pid" ] || { echo "app-idle: the app did not start" >&2; cat "$home/log" >&2; exit 1; }

sleep "$settle"
kill -0 "$pid" 2> /dev/null || { echo "app-idle: the app ended early" >&2; cat "$home/log" >&2; exit 1; }

# The X server of the app's display, started by xvfb-run above.
display=$(tr '\0' '\n' < "/proc/$pid/environ" | sed -n 's/^DISPLAY=//p')
server=$(pgrep -n -x -f "Xvfb ${display} .*" || true)

# utime + stime in clock ticks (fields 14 and 15; the name in field 2 may
# hold spaces, so count from its closing parenthesis).
cpu_ticks() {
  local stat
  [ -n "$1" ] || { echo 0; return; }
  stat=$(cat "/proc/$1/stat") || { echo "app-idle: process $1 ended early" >&2; cat "$home/log" >&2; exit 1; }
  stat=${stat##*) }
  set -- $stat
  echo $((${12} + ${13}))
}
frames() { grep -c "Frame rendered" "$home/log" || true; }

appBefore=$(cpu_ticks "$pid")
serverBefore=$(cpu_ticks "$server")
framesBefore=$(frames)
start=$(date +%s.%N)
sleep "$sample"
appAfter=$(cpu_ticks "$pid")
serverAfter=$(cpu_ticks "$server")
framesAfter=$(frames)
end=$(date +%s.%N)

what="the drop zone"
[ $# -eq 0 ] || what="$*"
awk -v app=$((appAfter - appBefore)) -v server=$((serverAfter - serverBefore)) -v hz="$(getconf CLK_TCK)" \
  -v s="$start" -v e="$end" -v f=$((framesAfter - framesBefore)) -v what="$what" -v known="${server:+1}" \
  'BEGIN {
     t = e - s
     printf "app idle on %s over %.1f s: app %.1f %% of one core, %d frames drawn (%.1f a second)", what, t, 100 * app / hz / t, f, f / t
     if (known) printf "; X server %.1f %%", 100 * server / hz / t
     printf "\n"
   }'
