#!/usr/bin/env bash
# Builds a few tiny Mach-O files with the machine's LLVM toolchain (clang,
# ld64.lld, llvm-lipo) for the binary-inspector tests: a real linker's
# layout and ad-hoc signature to check the readers against, next to the
# hand-built ones of MachOBuilder.
#
#   make-toolchain-machos.sh OUTDIR
#
# Writes OUTDIR/app (arm64 iOS executable, imports _stat, ad-hoc signed),
# OUTDIR/kit (x86_64 simulator + arm64 iOS dylib, fat, install name
# @rpath/Kit.framework/Kit, imports _fstat) and OUTDIR/stamp ("ok", or
# "missing" when a tool is absent: the tests then skip). Never fails the build.
set -uo pipefail
out="$1"
mkdir -p "$out"
rm -f "$out/stamp"

find_tool() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then command -v "$name"; return 0; fi
  done
  local versioned
  versioned=$(compgen -c | grep -E "^$1-[0-9]+$" | sort -t- -k2 -n | tail -1)
  [ -n "$versioned" ] && command -v "$versioned"
}
clang=$(find_tool clang) || true
ld=$(find_tool ld64.lld) || true
lipo=$(find_tool llvm-lipo) || true
if [ -z "$clang" ] || [ -z "$ld" ] || [ -z "$lipo" ]; then
  echo missing >"$out/stamp"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/main.c" <<'C'
extern int stat(const char*, void*);
int helper(void) { return 42; }
int main(void) { char buf[256]; return stat("/tmp", buf) + helper(); }
C
cat >"$work/kit.c" <<'C'
extern int fstat(int, void*);
int kit_size(int fd) { char buf[256]; return fstat(fd, buf); }
C
build() {
  "$clang" -target arm64-apple-ios15.0 -c "$work/main.c" -o "$work/main.o" &&
  "$ld" -arch arm64 -platform_version ios 15.0 15.0 -e _main -undefined dynamic_lookup -adhoc_codesign \
        -o "$out/app" "$work/main.o" &&
  "$clang" -target x86_64-apple-ios15.0-simulator -c "$work/kit.c" -o "$work/kit-x86_64.o" &&
  "$ld" -arch x86_64 -platform_version ios-simulator 15.0 15.0 -dylib -install_name @rpath/Kit.framework/Kit \
        -undefined dynamic_lookup -o "$work/kit-x86_64" "$work/kit-x86_64.o" &&
  "$clang" -target arm64-apple-ios15.0 -c "$work/kit.c" -o "$work/kit-arm64.o" &&
  "$ld" -arch arm64 -platform_version ios 15.0 15.0 -dylib -install_name @rpath/Kit.framework/Kit \
        -undefined dynamic_lookup -adhoc_codesign -o "$work/kit-arm64" "$work/kit-arm64.o" &&
  "$lipo" -create "$work/kit-x86_64" "$work/kit-arm64" -output "$out/kit"
}
if build >"$work/log" 2>&1; then
  echo ok >"$out/stamp"
else
  cat "$work/log" >&2
  echo missing >"$out/stamp"
fi
exit 0
