#!/usr/bin/env bash
# Times the command line on small crafted inputs that used to crash it or
# keep it busy for minutes, and how fast a scan acts on an interrupt.
#
#   bench/hostile-inputs.sh [CASE...]      default: every case
#
# Environment:
#   BENCH_DIR      where the inputs go (default: a new folder under $TMPDIR or
#                  /tmp; removed at the end unless KEEP=1). Inputs already
#                  there are reused.
#   BUILD          build folder holding cli/quorvane (default: build)
#   PRINTABLE_MIB  size the printable binary inflates to (default 2048)
#
# Each case runs once in a private TMPDIR; the table gives the wall time, the
# CPU time (user + system), the peak memory, the exit code and what was left
# in TMPDIR. Goal: every case answered in under 5 s, nothing left. The
# interrupt rows send SIGINT when a scan step starts (of a build whose binary
# text fills its cap) and give the time until the process has ended, its
# folder removed (goal: under 1 s).
# Removing what a scan unpacked takes its time too: 2 GiB take seconds on a
# busy disk, and tens of thousands of files take minutes on a file system
# mounted with "discard" (the "slices" case); a BENCH_DIR on a tmpfs (under
# /dev/shm) shows the program's own time.
#
# Cases: printable deep deep-folder plist-array dylibs usage-keys xml-repeats
#        slices json-objects json-keys upload-log interrupts
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BUILD:-build}"
cli="$PWD/$build/cli/quorvane"
if [ ! -x "$cli" ]; then
  cmake --build "$build" --target quorvane >/dev/null
fi
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench/hostile-inputs.sh needs $tool" >&2; exit 1; }
done

work="${BENCH_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/quorvane-hostile-XXXXXX")}"
mkdir -p "$work/in"
cleanup() { if [ "${KEEP:-0}" != 1 ]; then rm -rf "$work"; fi; }
trap cleanup EXIT

cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  cases=(printable deep deep-folder plist-array dylibs usage-keys xml-repeats slices json-objects json-keys upload-log
         interrupts)
fi

python3 - "$work/in" "${PRINTABLE_MIB:-2048}" "${cases[@]}" <<'PY'
import os, plistlib, struct, sys, zipfile
out, printable_mib, wanted = sys.argv[1], int(sys.argv[2]), set(sys.argv[3:])

def info(name, extra=None):
    d = {"CFBundleExecutable": name, "CFBundleIdentifier": "com.example." + name.lower(), "CFBundleName": name,
         "CFBundleShortVersionString": "1.0", "CFBundleVersion": "1", "MinimumOSVersion": "15.0"}
    d.update(extra or {})
    return d

def macho(commands=b"", count=0, cpu=0x0100000C):
    return struct.pack("<IiiIIIII", 0xFEEDFACF, cpu, 0, 2, count, len(commands), 0x200000, 0) + commands

def ipa(name, app, files):
    path = os.path.join(out, name)
    if os.path.exists(path):
        return
    with zipfile.ZipFile(path + ".part", "w", zipfile.ZIP_DEFLATED) as z:
        for rel, data in files:
            entry = zipfile.ZipInfo("Payload/%s.app/%s" % (app, rel))
            entry.external_attr = 0o100755 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            if callable(data):
                with z.open(entry, "w", force_zip64=True) as w:
                    data(w)
            else:
                z.writestr(entry, data)
    os.rename(path + ".part", path)

def text(name, make):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        with open(path, "w") as f:
            f.write(make())

def need(*names):
    return bool(wanted & set(names))

def printable(mib):
    def write(w):
        w.write(macho())
        chunk = b"A" * (1 << 20)
        for _ in range(mib):
            w.write(chunk)
    return write
if need("printable"):
    ipa("printable.ipa", "P", [("Info.plist", plistlib.dumps(info("P"))), ("P", printable(printable_mib))])
if need("interrupts"):
    # Its text fills the cap, so every check has the most to search; the
    # file is small enough to be removed at once.
    ipa("interrupt.ipa", "I", [("Info.plist", plistlib.dumps(info("I"))), ("I", printable(96))])
if need("deep"):
    ipa("deep.ipa", "D", [("Info.plist", plistlib.dumps(info("D"))), ("D", macho()),
                          ("/".join(["a"] * 5000) + "/x", b"x")])
if need("deep-folder"):
    app = os.path.join(out, "Deep.xcarchive/Products/Applications/D.app")
    if not os.path.exists(app):
        os.makedirs(app)
        with open(app + "/Info.plist", "wb") as f:
            f.write(plistlib.dumps(info("D")))
        with open(app + "/D", "wb") as f:
            f.write(macho())
        os.chmod(app + "/D", 0o755)
        fd = os.open(app, os.O_RDONLY)
        for _ in range(5000):
            os.mkdir("a", dir_fd=fd)
            inner = os.open("a", os.O_RDONLY, dir_fd=fd)
            os.close(fd)
            fd = inner
        os.close(os.open("x", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd))
        os.close(fd)
if need("plist-array"):
    ipa("plist-array.ipa", "A", [("Info.plist", plistlib.dumps(info("A", {"Items": list(range(200000))}),
                                                              fmt=plistlib.FMT_BINARY)), ("A", macho())])
if need("dylibs"):
    commands = bytearray()
    for i in range(200000):
        name = b"/usr/lib/lib%07d.dylib\0" % i
        size = (24 + len(name) + 7) // 8 * 8
        commands += struct.pack("<IIIIII", 0xC, size, 24, 0, 0, 0) + name.ljust(size - 24, b"\0")
    ipa("dylibs.ipa", "L", [("Info.plist", plistlib.dumps(info("L"))), ("L", macho(bytes(commands), 200000))])
if need("usage-keys"):
    keys = {"NS%07dUsageDescription" % i: "x" for i in range(380000)}
    ipa("usage-keys.ipa", "U", [("Info.plist", plistlib.dumps(info("U", keys), fmt=plistlib.FMT_BINARY)),
                                ("U", macho())])
if need("xml-repeats"):
    pairs = "".join("<key>K%d</key><true/>" % i for i in range(25000))
    plist = ("<plist><dict><key>CFBundleExecutable</key><string>X</string>" + pairs + pairs +
             "</dict></plist>").encode()
    ipa("xml-repeats.ipa", "X", [("Info.plist", plist), ("X", macho())])
if need("slices"):
    simulator = macho(cpu=0x01000007)
    files = [("Info.plist", plistlib.dumps(info("S", {"UIDeviceFamily": [1]}))), ("S", macho())]
    files += [("x/%06d.dylib" % i, simulator) for i in range(50000)]
    ipa("slices.ipa", "S", files)
if need("json-objects"):
    text("objects.json", lambda: "[" + ",".join(["{}"] * 800000) + "]")
if need("json-keys"):
    text("keys.json", lambda: "{" + ",".join('"k%d":%d' % (i, i) for i in range(800000)) + "}")
if need("upload-log", "json-objects", "json-keys"):
    ipa("small.ipa", "M", [("Info.plist", plistlib.dumps(info("M"))), ("M", macho())])
if need("upload-log"):
    text("upload.log", lambda: "ERROR ITMS-90809: " + "ERROR" * (15 * 1024 * 1024 // 5 - 4) + "\n")
PY

in="$work/in"
printf '%-34s %8s %8s %9s %5s %5s %s\n' "case" "wall s" "cpu s" "peak MiB" "exit" "left" "goal"
run() {
  local label="$1"
  shift
  local tmp="$work/tmp"
  rm -rf "$tmp"
  mkdir -p "$tmp"
  local code=0
  TMPDIR="$tmp" /usr/bin/time -o "$work/time" -f "%e %U %S %M" "$cli" "$@" >/dev/null 2>"$work/err" || code=$?
  read -r wall user sys peak < <(tail -n 1 "$work/time")
  local left
  left=$(find "$tmp" -mindepth 1 -maxdepth 1 | wc -l)
  local goal="ok"
  if awk -v w="$wall" 'BEGIN { exit !(w >= 5) }' || [ "$left" -ne 0 ]; then
    goal="MISSED"
  fi
  printf '%-34s %8.2f %8.2f %9d %5s %5s %s\n' "$label" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" \
    "$((peak / 1024))" "$code" "$left" "$goal"
}

for c in "${cases[@]}"; do
  case "$c" in
    printable)
      run "scan: printable binary (${PRINTABLE_MIB:-2048} MiB)" scan "$in/printable.ipa"
      # For reference: the unpacking alone (and removing what it wrote),
      # which is most of the scan's time for this input.
      rm -rf "$work/out"
      run "  unpacking it alone" extract -q "$in/printable.ipa" --out "$work/out"
      rm -rf "$work/out" ;;
    deep) run "scan: one file 5000 folders down" scan "$in/deep.ipa" ;;
    deep-folder) run "scan: .xcarchive 5000 folders deep" scan "$in/Deep.xcarchive" ;;
    plist-array) run "scan: Info.plist array of 200k" scan "$in/plist-array.ipa" ;;
    dylibs) run "scan: 200k load commands" scan "$in/dylibs.ipa" ;;
    usage-keys) run "scan: 380k usage descriptions" scan "$in/usage-keys.ipa" ;;
    xml-repeats) run "scan: XML Info.plist, repeated keys" scan "$in/xml-repeats.ipa" ;;
    slices) run "scan: 50k simulator slices" scan "$in/slices.ipa" ;;
    json-objects)
      run "report: 800k {}" report "$in/objects.json" --text
      run "diff: 800k {}" diff "$in/objects.json" "$in/objects.json"
      run "review --metadata: 800k {}" review "$in/small.ipa" --metadata "$in/objects.json" ;;
    json-keys) run "report: object of 800k keys" report "$in/keys.json" --text ;;
    upload-log) run "review --itms: 15 MB line of ERROR" review "$in/small.ipa" --itms "$in/upload.log" ;;
    interrupts)
      python3 - "$cli" "$in/interrupt.ipa" "$work/tmp" <<'PY'
import os, shutil, signal, subprocess, sys, time
cli, archive, tmp = sys.argv[1:4]
steps = ["Extracting archive", "Binary scan 0/1", "Sensitive API scan", "Privacy manifest checks",
         "Readiness extras", "Binary metadata", "Icon validation", "Review extras", "Binary review signals",
         "Privacy review signals", "Risk calculation"]
for step in steps:
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    # The scan takes SIGINT even when this script runs in the background
    # (where the shell starts it ignoring SIGINT, which the scan respects).
    child = subprocess.Popen([cli, "scan", archive, "--progress"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             env=dict(os.environ, TMPDIR=tmp), text=True,
                             preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    sent = None
    for line in child.stderr:
        if sent is None and step in line:
            sent = time.monotonic()
            child.send_signal(signal.SIGINT)
    child.wait()
    latency = time.monotonic() - sent if sent is not None else float("nan")
    left = len(os.listdir(tmp))
    goal = "ok" if latency < 1 and left == 0 else ("unpacking" if step == "Extracting archive" else "MISSED")
    print("%-34s %8.2f %8s %9s %5d %5d %s" % ("SIGINT at " + step, latency, "", "", child.returncode, left, goal))
PY
      ;;
    *) echo "unknown case: $c" >&2 ;;
  esac
done
