// Property lists from nowhere, and binary lists whose objects refer to each
// other at random (shared strings, shared containers, cycles): the reader
// must answer with a list or nothing, and a list it gives must stay within
// the caps it was given, counted as the tree unfolds (each shared object at
// each use): objects, bytes of strings and data, nesting.
//
// The first byte picks the form: even, the rest of the input as it is (XML
// or "bplist00"); odd, a binary list built from the rest, three bytes an
// object (kind, size, a seed for its references), whose containers refer
// to objects picked by the following bytes.

#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quorvane::PropertyList;

constexpr std::size_t kMaxObjects = 20'000;
constexpr std::size_t kMaxValueBytes = 256 * 1024;

void putBigEndian(std::string& out, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = width; i > 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * (i - 1))) & 0xFF));
    }
}

// A marker with its length: in the low nibble, or 0xF and a two-byte integer.
void putMarker(std::string& out, unsigned kind, std::size_t length)
{
    if (length < 15) {
        out.push_back(static_cast<char>((kind << 4) | length));
        return;
    }
    out.push_back(static_cast<char>((kind << 4) | 0xF));
    out.push_back('\x11');
    putBigEndian(out, length, 2);
}

// Objects of every kind, two-byte references, four-byte offsets; object 0
// on top. References are picked by the input, so objects are shared, and
// may hold themselves.
std::string binaryListFrom(std::string_view input)
{
    const std::size_t count = input.size() / 3 + 1;
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    std::size_t next = 0;
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(input[at % input.size()]); };
    for (std::size_t object = 0; object < count; ++object) {
        offsets.push_back(out.size());
        const unsigned kind = input.empty() ? 0 : byte(object * 3) % 8;
        const std::size_t size = input.empty() ? 0 : byte(object * 3 + 1);
        switch (kind) {
        case 0:  // ASCII string of size * 37 bytes: a few shared ones add up
            putMarker(out, 0x5, size * 37);
            out.append(size * 37, static_cast<char>('a' + size % 26));
            break;
        case 1:  // data
            putMarker(out, 0x4, size * 11);
            out.append(size * 11, '\x01');
            break;
        case 2:  // UTF-16 string
            putMarker(out, 0x6, size % 40);
            for (std::size_t i = 0; i < size % 40; ++i) {
                out += "\x00\xE9";
            }
            break;
        case 3:  // integer
            out.push_back('\x10');
            out.push_back(static_cast<char>(size));
            break;
        case 4:  // Boolean
            out.push_back(size % 2 == 0 ? '\x08' : '\x09');
            break;
        case 5:
        case 6: {  // array
            const std::size_t n = size % 24;
            putMarker(out, 0xA, n);
            for (std::size_t i = 0; i < n; ++i) {
                putBigEndian(out, (byte(next++) + object) % count, 2);
            }
            break;
        }
        default: {  // dictionary: keys and values are references alike
            const std::size_t n = size % 12;
            putMarker(out, 0xD, n);
            for (std::size_t i = 0; i < 2 * n; ++i) {
                putBigEndian(out, (byte(next++) + object) % count, 2);
            }
            break;
        }
        }
    }
    const std::size_t table = out.size();
    for (const auto offset : offsets) {
        putBigEndian(out, offset, 4);
    }
    std::string trailer(6, '\0');
    trailer.push_back('\x04');  // offset size
    trailer.push_back('\x02');  // reference size
    putBigEndian(trailer, count, 8);
    putBigEndian(trailer, 0, 8);
    putBigEndian(trailer, table, 8);
    return out + trailer;
}

struct Walk {
    std::size_t objects = 0;
    std::size_t valueBytes = 0;
    std::size_t deepest = 0;

    // Stops as soon as a count goes past its cap: a list that does is a fault.
    bool visit(const PropertyList& list, std::size_t depth)
    {
        ++objects;
        deepest = depth > deepest ? depth : deepest;
        if (const auto* text = list.stringValue()) {
            valueBytes += text->size();
        }
        if (const auto data = list.asData()) {
            valueBytes += data->size();
        }
        if (objects > kMaxObjects || depth > PropertyList::kMaxDepth) {
            return false;
        }
        for (const auto& [key, value] : list.entries()) {
            ++objects;
            valueBytes += key.size();
            if (!visit(value, depth + 1)) {
                return false;
            }
        }
        for (const auto& item : list.items()) {
            if (!visit(item, depth + 1)) {
                return false;
            }
        }
        return objects <= kMaxObjects;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = (data[0] & 1) != 0 ? binaryListFrom(rest) : std::string(rest);
    PropertyList::Failure why = PropertyList::Failure::unreadable;
    const auto list = PropertyList::parse(bytes, kMaxObjects, &why, kMaxValueBytes);
    if (!list) {
        if (why == PropertyList::Failure::unreadable || why == PropertyList::Failure::missing) {
            __builtin_trap();  // parse says why in words of its own
        }
        return 0;
    }
    Walk walk;
    // Texts are cut to 4 KB and made valid UTF-8 (a byte may become three):
    // the unfolded bytes stay within three times the cap, plus the marks.
    if (!walk.visit(*list, 0) || walk.valueBytes > 3 * kMaxValueBytes + 3 * walk.objects) {
        __builtin_trap();
    }
    return 0;
}
