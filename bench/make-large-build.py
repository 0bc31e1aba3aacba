#!/usr/bin/env python3
"""Writes a large synthetic .app folder for the scan benchmarks.

    bench/make-large-build.py APP_FOLDER [--main-mib 128] [--frameworks 20]
                              [--framework-mib 16] [--resources 2000]
                              [--resource-kib 288]

The executables are 64-bit arm64 Mach-O images with real load commands (a
__TEXT segment over the whole file, a symbol table with imported names, a
build version, linked libraries and, for the frameworks, an install name);
with --body random (the default) their bodies are random bytes with runs of
printable names between them; with --body text they are mostly printable
text (symbol names, selectors, type names and messages, as a real binary's
string tables are), so every search of a binary's text has a full text to go
over. About half the resources are random (stored as is in an archive), the
others text (they compress well).
"""
import argparse
import os
import struct

LC_SEGMENT_64 = 0x19
LC_SYMTAB = 0x2
LC_BUILD_VERSION = 0x32
LC_LOAD_DYLIB = 0xC
LC_ID_DYLIB = 0xD
MH_EXECUTE = 2
MH_DYLIB = 6
MH_PIE = 0x200000
CPU_ARM64 = 0x0100000C

IMPORTS = ["_stat", "_fstat", "_lstat", "_getattrlist", "_mach_absolute_time", "_statfs",
           "_NSUserDefaults", "_objc_msgSend", "_swift_retain", "_CCCrypt", "_SecTrustEvaluate"]


def padded(text, align=8):
    data = text.encode() + b"\0"
    return data + b"\0" * (-len(data) % align)


def dylib_command(cmd, name):
    body = padded(name)
    return struct.pack("<IIIIII", cmd, 24 + len(body), 24, 2, 0x10000, 0x10000) + body


def text_block(seed, block, size):
    """About size bytes of printable lines: mangled names, selectors, type
    names and messages, none of them a name the checks look for."""
    lines = []
    length = 0
    i = 0
    while length < size:
        k = block * 1000 + i
        line = ("_$s%dKit%dC%dupdate%dyS%dF\0-[Widget%d_%d layoutItem%d:withOptions:]\0"
                "WidgetCoordinator%d.presentSheet(for:) failed at step %d\0"
                "com.example.module%d.queue%d\0" % (seed, block, k, i, k % 97, seed, k, i, k, i, seed, k))
        lines.append(line)
        length += len(line)
        i += 1
    return "".join(lines).encode()[:size]


def write_macho(path, size, filetype, install_name, linked, seed, body="random"):
    names = IMPORTS + ["_helper_%d_%d" % (seed, i) for i in range(4000)]
    strtab = b"\0" + b"".join(n.encode() + b"\0" for n in names)
    symbols = []
    offset = 1
    for n in names:
        symbols.append(struct.pack("<IBBHQ", offset, 0x01, 0, 0, 0))
        offset += len(n) + 1
    symtab = b"".join(symbols)

    commands = [None, None, struct.pack("<IIIIII", LC_BUILD_VERSION, 24, 2, 0x100000, 0x110000, 0)]
    if install_name:
        commands.append(dylib_command(LC_ID_DYLIB, install_name))
    for library in linked:
        commands.append(dylib_command(LC_LOAD_DYLIB, library))
    commands[0] = b"\0" * 72
    commands[1] = b"\0" * 24
    sizeofcmds = sum(len(c) for c in commands)
    header_end = 32 + sizeofcmds
    tables = len(symtab) + len(strtab)
    body_size = max(0, size - header_end - tables)
    symoff = header_end + body_size
    stroff = symoff + len(symtab)
    commands[0] = struct.pack("<II16sQQQQiiII", LC_SEGMENT_64, 72, b"__TEXT", 0, size, 0, size, 5, 5, 0, 0)
    commands[1] = struct.pack("<IIIIII", LC_SYMTAB, 24, symoff, len(names), stroff, len(strtab))
    header = struct.pack("<IiiIIIII", 0xFEEDFACF, CPU_ARM64, 0, filetype, len(commands), sizeofcmds, MH_PIE, 0)
    with open(path, "wb") as out:
        out.write(header)
        for c in commands:
            out.write(c)
        chunk = 1 << 20
        written = 0
        block = 0
        while written < body_size:
            n = min(chunk, body_size - written)
            if body == "text":
                # Mostly text, with a little binary (instructions, tables) between runs.
                text = text_block(seed, block, n - n // 16)
                out.write(os.urandom(n - len(text)))
                out.write(text)
                written += n
                block += 1
                continue
            text = "".join("ObjCClass%d_%d initWithName:options:%d\n" % (seed, block, i) for i in range(100)).encode()
            text = text[: max(0, n // 16)]
            out.write(os.urandom(n - len(text)))
            out.write(text)
            written += n
            block += 1
        out.write(symtab)
        out.write(strtab)
    os.chmod(path, 0o755)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("--main-mib", type=int, default=128)
    parser.add_argument("--frameworks", type=int, default=20)
    parser.add_argument("--framework-mib", type=int, default=16)
    parser.add_argument("--resources", type=int, default=2000)
    parser.add_argument("--resource-kib", type=int, default=288)
    parser.add_argument("--body", choices=["random", "text"], default="random",
                        help="what the executables hold between their names")
    args = parser.parse_args()

    app = args.app
    os.makedirs(os.path.join(app, "Frameworks"), exist_ok=True)
    os.makedirs(os.path.join(app, "Resources"), exist_ok=True)
    with open(os.path.join(app, "Info.plist"), "w") as plist:
        plist.write("""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.big</string>
<key>CFBundleExecutable</key><string>Big</string>
<key>CFBundleName</key><string>Big</string>
<key>CFBundleShortVersionString</key><string>1.0</string>
<key>CFBundleVersion</key><string>1</string>
<key>MinimumOSVersion</key><string>16.0</string>
</dict></plist>
""")
    linked = ["/usr/lib/libSystem.B.dylib", "/System/Library/Frameworks/UIKit.framework/UIKit"]
    for i in range(1, args.frameworks + 1):
        name = "Kit%d" % i
        folder = os.path.join(app, "Frameworks", name + ".framework")
        os.makedirs(folder, exist_ok=True)
        install = "@rpath/%s.framework/%s" % (name, name)
        linked.append(install)
        write_macho(os.path.join(folder, name), args.framework_mib << 20, MH_DYLIB, install,
                    linked[:2], i, args.body)
        with open(os.path.join(folder, "Info.plist"), "w") as plist:
            plist.write("""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.%s</string>
<key>CFBundleExecutable</key><string>%s</string>
<key>CFBundleShortVersionString</key><string>1.0</string>
</dict></plist>
""" % (name.lower(), name))
    write_macho(os.path.join(app, "Big"), args.main_mib << 20, MH_EXECUTE, None, linked, 0, args.body)

    size = args.resource_kib << 10
    line = b"resource line with some repeated text\n"
    for i in range(1, args.resources + 1):
        if i % 20 < 11:
            with open(os.path.join(app, "Resources", "blob%d.bin" % i), "wb") as out:
                out.write(os.urandom(size))
        else:
            with open(os.path.join(app, "Resources", "text%d.txt" % i), "wb") as out:
                out.write((line * (size // len(line) + 1))[:size])


if __name__ == "__main__":
    main()
