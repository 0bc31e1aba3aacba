#!/usr/bin/env bash
# Times a full `quorvane scan` of a large synthetic .ipa against `unzip -q` of
# the same file, and prints both wall times, their ratio and the peak memory
# of each (from /usr/bin/time -v).
#
#   bench/scan-vs-unzip.sh [BUILD_DIR] [SIZE_MB]     (defaults: build, 200)
set -euo pipefail

build=${1:-build}
size_mb=${2:-200}
quorvane="$build/cli/quorvane"
[ -x "$quorvane" ] || { echo "no $quorvane: build first (make build)" >&2; exit 1; }
for tool in /usr/bin/zip /usr/bin/unzip /usr/bin/time; do
    [ -x "$tool" ] || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

# A bundle with a 64 MB main executable (Mach-O magic, then random bytes and
# strings), frameworks, and many resource files: half random (stored as is),
# half text (compresses well).
app="$work/stage/Payload/Big.app"
mkdir -p "$app/Frameworks" "$app/Resources"
printf '\xcf\xfa\xed\xfe' > "$app/Big"
head -c $((64 * 1024 * 1024)) /dev/urandom >> "$app/Big"
chmod 755 "$app/Big"
cat > "$app/Info.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.big</string>
<key>CFBundleExecutable</key><string>Big</string>
<key>CFBundleName</key><string>Big</string>
</dict></plist>
PLIST
for i in $(seq 1 20); do
    fw="$app/Frameworks/Kit$i.framework"
    mkdir -p "$fw"
    printf '\xcf\xfa\xed\xfe' > "$fw/Kit$i"
    head -c $((512 * 1024)) /dev/urandom >> "$fw/Kit$i"
done
remaining=$(( size_mb - 64 - 10 ))
[ "$remaining" -gt 0 ] || remaining=1
files=$(( remaining * 4 ))   # 256 KB each
for i in $(seq 1 "$files"); do
    if (( i % 2 )); then
        head -c $((256 * 1024)) /dev/urandom > "$app/Resources/blob$i.bin"
    else
        { yes "resource line $i with some repeated text" || true; } | head -c $((256 * 1024)) > "$app/Resources/text$i.txt"
    fi
done
(cd "$work/stage" && /usr/bin/zip -r -q "$work/Big.ipa" Payload)
rm -rf "$work/stage"
echo "archive: $(du -m "$work/Big.ipa" | cut -f1) MB, $(unzip -Z1 "$work/Big.ipa" | wc -l) entries"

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
leftovers=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 | wc -l)

printf 'unzip -q        %8.2f s   peak %7d KB\n' "$unzip_s" "$unzip_kb"
printf 'quorvane scan   %8.2f s   peak %7d KB\n' "$scan_s" "$scan_kb"
printf 'ratio scan/unzip %7.2f\n' "$(awk -v a="$scan_s" -v b="$unzip_s" 'BEGIN { print a / b }')"
echo "temporary folders left by the scan: $leftovers"
