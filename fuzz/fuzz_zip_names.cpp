// Entry names, link targets and central directories from nowhere. Whatever
// the input, an accepted name is plain relative components, and a link walk
// ends.
//
// Input: a central-directory blob, or lines "name" / "link -> target".

#include "QuorvaneCore/Formats/ZipCentralDirectory.hpp"
#include "QuorvaneCore/Formats/ZipEntryPath.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

using namespace quorvane::zip;

// Feeds the same bytes to two groups of checks: first as an archive read through a bounds-checked
// callback, then as text lines. The second pass gathers the accepted links before it walks them,
// so a walk can run through links from earlier or later lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The bytes as an archive tail and as a central directory.
    const ReadAt read = [&](std::uint64_t offset, void* buffer, std::size_t length) {
        // Testing offset first keeps size - offset from wrapping, and no sum is formed that could
        // overflow: with size 10 and offset 8, a length of 3 exceeds the remaining 2 and is
        // refused.
        if (offset > size || length > size - offset) {
            return false;
        }
        std::memcpy(buffer, data + offset, length);
        return true;
    };
    if (const auto where = locateCentralDirectory(read, size)) {
        if (where->offset > size || where->size > size - where->offset) {
            __builtin_trap();
        }
        std::uint64_t seen = 0;
        (void)readCentralDirectory(read, *where, [&](const CentralEntry& entry) {
            // Entries must arrive numbered 0, 1, 2 and so on, without gaps or repeats.
            if (entry.index != seen++) {
                __builtin_trap();
            }
            (void)checkEntryName(entry.rawName);
            return true;
        });
    }
    (void)readCentralDirectory(read, CentralDirectoryLocation{0xFFFFFFFF, 0, size}, [](const CentralEntry&) { return true; });

    // The bytes as lines of names and links.
    std::map<std::string, std::string> links;
    std::size_t start = 0;
    while (start < input.size()) {
        // A last line without a line feed ends at the input's end; start then passes size and the
        // loop stops.
        const auto end = std::min(input.find('\n', start), input.size());
        const auto line = input.substr(start, end - start);
        start = end + 1;
        // The first arrow splits the line, so "a -> b -> c" gives name "a" and target "b -> c";
        // without one, the whole line is the name.
        const auto arrow = line.find(" -> ");
        const auto name = line.substr(0, arrow);
        const auto check = checkEntryName(name);
        if (check.path) {
            for (const auto& component : check.path->components) {
                if (component.empty() || component == "." || component == ".." || component.find('/') != std::string::npos ||
                    component.find('\0') != std::string::npos) {
                    __builtin_trap();
                }
            }
            if (arrow != std::string_view::npos) {
                const auto target = line.substr(arrow + 4);
                // An empty result means the target was accepted. A repeated name keeps its last
                // target.
                if (!checkLinkTarget(target, 1024)) {
                    links[check.path->joined()] = std::string(target);
                }
            }
        }
    }
    // The returned pointers stay valid because links no longer changes once the walks begin.
    const LinkLookup lookup = [&links](const std::string& path) -> const std::string* {
        const auto it = links.find(path);
        return it == links.end() ? nullptr : &it->second;
    };
    for (const auto& [path, target] : links) {
        const auto check = checkEntryName(path);
        (void)linkStaysInside(check.path->components, target, lookup);
    }
    return 0;
}
