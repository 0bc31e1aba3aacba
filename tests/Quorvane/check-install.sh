#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs:
# the programs, a valid desktop entry that opens .ipa and .zip files, the
# icon in the hicolor theme and the .ipa MIME type.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }
for file in bin/quorvane bin/quorvane-app; do
  [ -x "$prefix/$file" ] || fail "$file is not installed"
done
entry="$prefix/share/applications/app.quorvane.Quorvane.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Exec=quorvane-app %F' "$entry" || fail "the entry does not open files"
grep -qx 'MimeType=application/x-ios-app;application/zip;' "$entry" || fail "the entry lacks its file types"
grep -qx 'Icon=app.quorvane.Quorvane' "$entry" || fail "the entry names another icon"
[ -f "$prefix/share/icons/hicolor/128x128/apps/app.quorvane.Quorvane.png" ] || fail "no icon in the hicolor theme"
mime="$prefix/share/mime/packages/app.quorvane.Quorvane.xml"
[ -f "$mime" ] || fail "no MIME type"
grep -q 'glob pattern="\*.ipa"' "$mime" || fail "the MIME type does not cover .ipa"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry"
fi
if command -v xmllint >/dev/null; then
  xmllint --noout "$mime"
fi
echo "check-install: ok"
