/*
 * Reads XML and binary property lists through libplist into a tree of typed nodes, and writes such
 * a tree back out. parse first scans the raw bytes for depth, object count and size, and only then
 * hands them to libplist; convert copies the result into nodes, after which the libplist tree is
 * freed. The file readers end in parse, and a refusal carries its reason out through the optional
 * why pointer. Dictionaries, parsed or built, pass through dedupe and then indexEntries, and get
 * depends on that index. The typed accessors answer with nothing when the type does not fit.
 */
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvane {

// The value behind a list; type says which of the other fields counts. A default node is a valid
// empty dictionary, since entries and byKey are both empty. Once a node is wrapped in a
// PropertyList no code here changes it, so byKey cannot fall out of step with entries.
struct PropertyList::Node {
    Type type = Type::dictionary;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t uid = 0;
    double real = 0;
    std::string text;  // string contents or data bytes
    Date date{};
    std::vector<PropertyList> items;
    std::vector<Entry> entries;
    std::vector<std::size_t> byKey;  // indexes into entries, sorted by key
};

// Gives the free functions below a way to node_ and to the constructor that takes a node.
struct PropertyListAccess {
    static PropertyList make(std::shared_ptr<PropertyList::Node> node) { return PropertyList(std::move(node)); }
    static const PropertyList::Node& node(const PropertyList& list) { return *list.node_; }
};

namespace {

using Node = PropertyList::Node;
using Type = PropertyList::Type;
using Failure = PropertyList::Failure;

// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr std::int64_t kAppleEpochOffset = 978307200;

// A function-local static, so that items() has something lasting to refer to when the value is not
// an array.
const std::vector<PropertyList>& emptyItems()
{
    static const std::vector<PropertyList> empty;
    return empty;
}

// The counterpart for entries() on a value that is not a dictionary.
const std::vector<PropertyList::Entry>& emptyEntries()
{
    static const std::vector<PropertyList::Entry> empty;
    return empty;
}

// Sorts positions instead of the entries themselves, which therefore keep their order. Keys b, a,
// c give byKey 1, 0, 2. Any later change to entries would make these positions stale.
void indexEntries(Node& node)
{
    node.byKey.resize(node.entries.size());
    for (std::size_t i = 0; i < node.byKey.size(); ++i) {
        node.byKey[i] = i;
    }
    std::sort(node.byKey.begin(), node.byKey.end(),
              [&](std::size_t a, std::size_t b) { return node.entries[a].first < node.entries[b].first; });
}

// Keeps the first place and the last value of a repeated key. A hash of the
// keys kept so far makes this linear: a dictionary from a bundle may hold
// hundreds of thousands of keys.
std::vector<PropertyList::Entry> dedupe(std::vector<PropertyList::Entry> entries)
{
    std::vector<PropertyList::Entry> out;
    out.reserve(entries.size());  // no reallocation: the views below stay valid
    std::unordered_map<std::string_view, std::size_t> place;
    place.reserve(entries.size());
    // For a=1, b=2, a=3 the result is a=3, b=2.
    for (auto& entry : entries) {
        const auto it = place.find(entry.first);
        if (it != place.end()) {
            out[it->second].second = std::move(entry.second);
        } else {
            out.push_back(std::move(entry));
            // The view is taken from the entry now in out, not from the loop's entry, whose string
            // has just been moved away.
            place.emplace(out.back().first, out.size() - 1);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Structure checks run before libplist sees the bytes: its parsers recurse
// without a limit and unfold shared binary objects into copies.

// The XML parser handles a repeated key of a dictionary by walking the
// dictionary's members twice, so a large one full of repeats takes time
// that grows with the square of its size. Above this many keys a
// dictionary may not repeat one.
constexpr std::size_t kMaxKeysWithRepeats = 512;

// Nesting of dict and array elements; the number of elements that make
// objects (every opening tag but <plist>; keys count); and keys repeated in
// large dictionaries. A key is compared by its raw text; one holding markup
// or an entity might repeat another and counts as a repeat. Nothing when
// the list stays within them, else what it goes beyond.
std::optional<Failure> xmlStructureWithinLimits(std::string_view bytes, std::size_t maxObjects)
{
    // One open dict or array. seen holds views into bytes, so no key text is copied.
    struct Container {
        bool dictionary = false;
        std::size_t keys = 0;
        bool repeats = false;
        std::unordered_set<std::string_view> seen;
    };
    std::vector<Container> open;
    std::size_t objects = 0;
    auto startsWith = [&](std::size_t at, std::string_view word) {
        // The first test keeps the subtraction from wrapping when at lies past the end.
        return at <= bytes.size() && bytes.size() - at >= word.size() && bytes.compare(at, word.size(), word) == 0;
    };
    // Tells whether a tag name ends here, so that a longer name such as dictionary is not taken
    // for dict. The end of the input counts as an end too.
    auto boundary = [&](std::size_t at) {
        if (at >= bytes.size()) {
            return true;
        }
        const char c = bytes[at];
        return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    // Tags that make objects start with a letter, which leaves out the XML declaration, the
    // DOCTYPE and comment openers.
    auto letter = [&](std::size_t at) {
        return at < bytes.size() && ((bytes[at] >= 'a' && bytes[at] <= 'z') || (bytes[at] >= 'A' && bytes[at] <= 'Z'));
    };
    // A key of the innermost dictionary; its text starts after the tag.
    auto countKey = [&](std::size_t tag) {
        // A key directly in an array, or outside any container, is not counted.
        if (open.empty() || !open.back().dictionary) {
            return;
        }
        Container& dictionary = open.back();
        ++dictionary.keys;
        const std::size_t tagEnd = bytes.find('>', tag);
        if (tagEnd == std::string_view::npos) {
            return;
        }
        // A self-closed key is the empty key. It shares the empty text in seen with a key element
        // that has nothing between its tags, so the two forms count as repeats of each other.
        bool repeated = bytes[tagEnd - 1] == '/' && !dictionary.seen.insert(std::string_view()).second;
        if (bytes[tagEnd - 1] != '/') {
            const std::size_t textEnd = bytes.find('<', tagEnd + 1);
            const std::string_view text =
                bytes.substr(tagEnd + 1, textEnd == std::string_view::npos ? std::string_view::npos : textEnd - tagEnd - 1);
            // The insert comes last: a key with an entity, or one not followed directly by its
            // closing tag, is a repeat already and its text is not stored.
            repeated = text.find('&') != std::string_view::npos || !startsWith(textEnd + 1, "/key>") ||
                       !dictionary.seen.insert(text).second;
        }
        dictionary.repeats = dictionary.repeats || repeated;
    };
    // A flat scan from one opening bracket to the next, with open as the stack of containers. It
    // does not prove that the XML is well-formed; that is left to the parser.
    for (std::size_t i = bytes.find('<'); i != std::string_view::npos; i = bytes.find('<', i + 1)) {
        const std::size_t at = i + 1;
        const bool closing = at < bytes.size() && bytes[at] == '/';
        const std::size_t name = closing ? at + 1 : at;
        // The increment stands last in the condition, so it runs only for tags that count. A plist
        // with a dict that holds one key and one true element makes 3 objects: dict, key and true.
        if (!closing && letter(name) && !(startsWith(name, "plist") && boundary(name + 5)) && ++objects > maxObjects) {
            return Failure::tooManyObjects;
        }
        if (!closing && startsWith(name, "key") && boundary(name + 3)) {
            countKey(name);
            continue;
        }
        std::size_t length = 0;
        if (startsWith(name, "dict")) {
            length = 4;
        } else if (startsWith(name, "array")) {
            length = 5;
        } else {
            continue;
        }
        if (!boundary(name + length)) {
            continue;
        }
        // A dictionary is judged when it closes, as its number of keys is not known before: 513
        // keys with one repeat are refused, 512 with repeats pass. A closing tag with nothing open
        // is ignored.
        if (closing) {
            if (!open.empty()) {
                if (open.back().repeats && open.back().keys > kMaxKeysWithRepeats) {
                    return Failure::malformed;
                }
                open.pop_back();
            }
            continue;
        }
        const std::size_t end = bytes.find('>', name);
        if (end == std::string_view::npos) {
            return std::nullopt;  // unterminated tag: the parser refuses it
        }
        if (bytes[end - 1] == '/') {
            continue;  // <dict/> holds nothing
        }
        open.push_back(Container{length == 4, 0, false, {}});
        // The limit is on containers alone: kMaxDepth of them may be open at once. The values
        // inside the innermost one lie a level deeper, at depth kMaxDepth in convert, which still
        // accepts them.
        if (open.size() > PropertyList::kMaxDepth) {
            return Failure::tooDeep;
        }
    }
    // Containers left open: the parser refuses the list, but judge them too.
    if (std::any_of(open.begin(), open.end(),
                    [](const Container& c) { return c.repeats && c.keys > kMaxKeysWithRepeats; })) {
        return Failure::malformed;
    }
    return std::nullopt;
}

// The caller must have checked that offset + width lies within bytes, and width must be at most 8,
// or the top bytes are shifted out. The bytes 01 2C give 1 * 256 + 44 = 300. The cast to unsigned
// char keeps a byte of 0x80 or more from being sign-extended.
std::uint64_t readBigEndian(std::string_view bytes, std::size_t offset, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Walks the object graph of a binary list: refuses cycles, nesting deeper
// than kMaxDepth and graphs that unfold into more than maxObjects objects
// or into strings and data of more than maxValueBytes bytes. Nothing when
// the list stays within them, else what it goes beyond.
std::optional<Failure> binaryStructureWithinLimits(std::string_view bytes, std::size_t maxObjects,
                                                   std::size_t maxValueBytes)
{
    constexpr std::size_t kTrailer = 32;
    constexpr std::size_t kHeader = 8;
    if (bytes.size() < kHeader + kTrailer) {
        return Failure::malformed;
    }
    // The trailer gives the widths of offsets and references, the number of objects, the top
    // object and the place of the offset table. All later reads are worked out from these values,
    // so they are checked first.
    const std::size_t trailer = bytes.size() - kTrailer;
    const std::size_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const std::size_t refSize = static_cast<unsigned char>(bytes[trailer + 7]);
    const std::uint64_t objectCount = readBigEndian(bytes, trailer + 8, 8);
    const std::uint64_t topObject = readBigEndian(bytes, trailer + 16, 8);
    const std::uint64_t tableOffset = readBigEndian(bytes, trailer + 24, 8);
    // The tests lean on their order: offsetSize is known to be at least 1, and tableOffset to be
    // below trailer, before the division is reached. Dividing avoids a product that could
    // overflow. With trailer at 100, the table at 80 and 2-byte offsets, at most 20 / 2 = 10
    // objects fit.
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || objectCount == 0 ||
        topObject >= objectCount || tableOffset >= trailer || objectCount > (trailer - tableOffset) / offsetSize) {
        return Failure::malformed;
    }
    // Checked before the per-object vectors below are allocated, since this count is their size.
    if (objectCount > PropertyList::kMaxNodes) {
        return Failure::tooManyObjects;
    }

    const std::size_t count = static_cast<std::size_t>(objectCount);
    // Whether an object is an ASCII or UTF-16 string without a NUL, each
    // object looked at once (0: not yet, 1: yes, 2: no).
    std::vector<unsigned char> keyState(count, 0);
    // The answer is remembered because many dictionaries may share one key object, whose text
    // would otherwise be scanned again for each of them.
    auto keyWithoutNul = [&](std::size_t object) -> bool {
        if (keyState[object] == 0) {
            // Set to no first, so that an offset outside the objects leaves a settled answer as
            // well.
            keyState[object] = 2;
            const std::uint64_t offset = readBigEndian(
                bytes, static_cast<std::size_t>(tableOffset) + object * offsetSize, offsetSize);
            if (offset < trailer) {
                std::size_t at = static_cast<std::size_t>(offset);
                const unsigned marker = static_cast<unsigned char>(bytes[at]);
                const unsigned kind = marker >> 4;
                std::uint64_t length = marker & 0x0F;
                ++at;
                bool ok = kind == 0x5 || kind == 0x6;
                // A low half of 0xF means that the length follows as an integer object. In 5F 10
                // 14 the 5 stands for ASCII, 10 announces an integer of 2^0 = 1 byte, and 14 is a
                // length of 20.
                if (ok && length == 0x0F) {
                    const unsigned intMarker = at < trailer ? static_cast<unsigned char>(bytes[at]) : 0;
                    const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
                    // A high half of 1 proves that at was below trailer, since intMarker is 0
                    // otherwise; the subtraction at the end therefore cannot wrap.
                    ok = (intMarker >> 4) == 0x1 && (intMarker & 0x0F) <= 3 && width <= trailer - at - 1;
                    if (ok) {
                        length = readBigEndian(bytes, at + 1, width);
                        at += 1 + width;
                    }
                }
                const std::uint64_t size = kind == 0x6 ? length * 2 : length;
                // length is tested as well as size, because doubling a huge UTF-16 length can wrap
                // round to a small size.
                ok = ok && length <= trailer && size <= trailer - at;
                for (std::size_t i = 0; ok && i < size; i += kind == 0x6 ? 2 : 1) {
                    // One zero byte is normal in UTF-16 (the letter A is 00 41); a NUL is a unit
                    // whose two bytes are both zero.
                    ok = kind == 0x6 ? (bytes[at + i] != '\0' || bytes[at + i + 1] != '\0') : bytes[at + i] != '\0';
                }
                keyState[object] = ok ? 1 : 2;
            }
        }
        return keyState[object] == 1;
    };
    // Reference lists of the containers (other objects have none) and the
    // bytes of strings and data as stored (other objects hold none).
    auto children = [&](std::size_t object, std::size_t& first, std::size_t& n, std::uint64_t& valueBytes) -> bool {
        // Both results are set before the first return, so an object that is neither a container
        // nor a value reports no references and no bytes.
        n = 0;
        valueBytes = 0;
        const std::uint64_t offset = readBigEndian(bytes, static_cast<std::size_t>(tableOffset) + object * offsetSize,
                                                   offsetSize);
        if (offset >= trailer) {
            return false;
        }
        std::size_t at = static_cast<std::size_t>(offset);
        const unsigned marker = static_cast<unsigned char>(bytes[at]);
        const unsigned kind = marker >> 4;
        // 0x4 data, 0x5 ASCII, 0x6 UTF-16 and 0x7 UTF-8 strings.
        const bool value = kind >= 0x4 && kind <= 0x7;
        // Nothing to follow or to count in the other kinds, so their contents are not examined
        // here.
        if (kind != 0xA && kind != 0xC && kind != 0xD && !value) {
            return true;
        }
        std::uint64_t length = marker & 0x0F;
        ++at;
        if (length == 0x0F) {
            if (at >= trailer) {
                return false;
            }
            const unsigned intMarker = static_cast<unsigned char>(bytes[at]);
            if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) {
                return false;
            }
            const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
            ++at;
            if (width > trailer - at) {
                return false;
            }
            length = readBigEndian(bytes, at, width);
            at += width;
        }
        // A string or data that runs past the trailer is not refused here. Its count is capped
        // instead, which also keeps the doubling for UTF-16 from wrapping.
        if (value) {
            // The parser gives no more than the bytes the file holds.
            valueBytes = std::min<std::uint64_t>(length, trailer) * (kind == 0x6 ? 2 : 1);
            return true;
        }
        // A dictionary stores all its key references first and its value references after them, so
        // 3 pairs make 6 references.
        const std::uint64_t refs = kind == 0xD ? length * 2 : length;
        // Holding length to the size of the file catches a count whose doubling wrapped. Dividing
        // the room by refSize, instead of multiplying refs, avoids a second overflow.
        if (length > trailer || refs > (trailer - at) / refSize) {
            return false;
        }
        first = at;
        n = static_cast<std::size_t>(refs);
        // A dictionary's keys are strings without NUL: libplist aborts the
        // process on a key that holds one.
        for (std::size_t i = 0; kind == 0xD && i < length; ++i) {
            const std::uint64_t key = readBigEndian(bytes, first + i * refSize, refSize);
            if (key >= objectCount || !keyWithoutNul(static_cast<std::size_t>(key))) {
                return false;
            }
        }
        return true;
    };

    // active marks the objects on the path from the top to the current one, so meeting one of them
    // again is a cycle. Objects marked done have their figures stored and are not walked again.
    enum : unsigned char { unvisited, active, done };
    std::vector<unsigned char> state(count, unvisited);
    std::vector<std::uint32_t> depth(count, 0);
    std::vector<std::uint32_t> nodes(count, 0);       // never above maxObjects
    std::vector<std::uint32_t> valueBytes(count, 0);  // never above maxValueBytes
    // Lowers the limit to what a 32-bit element of valueBytes can hold, so that the stored totals
    // are not cut.
    maxValueBytes = std::min<std::size_t>(maxValueBytes, std::numeric_limits<std::uint32_t>::max());

    // One object on the path: where its references start, how many there are and which comes next.
    // With this explicit stack, deep nesting takes heap memory and not call stack.
    struct Frame {
        std::size_t object;
        std::size_t first;
        std::size_t total;
        std::size_t next;
        std::uint64_t ownBytes;
    };
    std::vector<Frame> stack;
    auto push = [&](std::size_t object) -> std::optional<Failure> {
        Frame frame{object, 0, 0, 0, 0};
        if (!children(object, frame.first, frame.total, frame.ownBytes)) {
            return Failure::malformed;
        }
        state[object] = active;
        stack.push_back(frame);
        // The top object is level 1 here, so kMaxDepth + 1 levels pass. That matches convert,
        // which counts from 0 and refuses above kMaxDepth.
        if (stack.size() > PropertyList::kMaxDepth + 1) {
            return Failure::tooDeep;
        }
        return std::nullopt;
    };
    if (const auto failure = push(static_cast<std::size_t>(topObject))) {
        return failure;
    }
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.total) {
            const std::uint64_t child = readBigEndian(bytes, frame.first + frame.next * refSize, refSize);
            // Advanced before push, because push may grow the vector and leave frame dangling. The
            // next turn of the loop fetches it anew.
            ++frame.next;
            if (child >= count) {
                return Failure::malformed;
            }
            const auto c = static_cast<std::size_t>(child);
            if (state[c] == active) {
                return Failure::malformed;  // cycle
            }
            // An object already done is not pushed again, so a widely shared one costs a single
            // walk; its weight is added for each reference when the parent is folded.
            if (state[c] == unvisited) {
                if (const auto failure = push(c)) {
                    return failure;
                }
            }
            continue;
        }
        // All children are done: fold their depth and sizes into this object.
        std::uint64_t total = 1;
        std::uint64_t totalBytes = frame.ownBytes;
        std::uint32_t deepest = 0;
        if (totalBytes > maxValueBytes) {
            return Failure::tooManyValueBytes;
        }
        // A shared object adds its stored totals once per reference. An array that names one
        // string twice counts 1 + 1 + 1 = 3 objects. In a chain of 20 arrays, each but the last
        // naming the next one twice, the top counts 2^20 - 1 = 1,048,575 objects, though the walk
        // visits only 20.
        for (std::size_t i = 0; i < frame.total; ++i) {
            const auto c = static_cast<std::size_t>(readBigEndian(bytes, frame.first + i * refSize, refSize));
            total += nodes[c];
            totalBytes += valueBytes[c];
            deepest = std::max(deepest, depth[c]);
            // Tested inside the loop, so a sum is never more than one stored figure above its
            // limit and cannot wrap.
            if (total > maxObjects) {
                return Failure::tooManyObjects;
            }
            if (totalBytes > maxValueBytes) {
                return Failure::tooManyValueBytes;
            }
        }
        const std::size_t object = frame.object;
        nodes[object] = static_cast<std::uint32_t>(total);
        valueBytes[object] = static_cast<std::uint32_t>(totalBytes);
        // A plain value has depth 1, a container one more than its deepest child.
        depth[object] = deepest + 1;
        // The check in push sees only the first path to an object. One that is done and then
        // reached from a deeper place is not pushed again, so its stored depth has to carry the
        // limit upwards.
        if (depth[object] > PropertyList::kMaxDepth + 1) {
            return Failure::tooDeep;
        }
        state[object] = done;
        stack.pop_back();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// libplist tree -> our tree

struct PlistHandle {
    // The root of a tree that this handle owns. Freeing the root frees its children, so nodes that
    // convert borrows from the tree must not be freed on their own. Two handles on one node would
    // free it twice.
    plist_t node = nullptr;
    ~PlistHandle()
    {
        if (node != nullptr) {
            plist_free(node);
        }
    }
};

// Copies one libplist node and everything below it. budget is shared by the whole recursion and
// drops by one per node. A refusal at any level travels up and fails the whole list, so a partial
// tree is never returned.
std::optional<PropertyList> convert(plist_t source, std::size_t depth, std::size_t& budget)
{
    // An array element that the iterator did not deliver arrives here as null and is refused too.
    if (source == nullptr || depth > PropertyList::kMaxDepth || budget == 0) {
        return std::nullopt;
    }
    --budget;
    auto node = std::make_shared<Node>();
    switch (plist_get_node_type(source)) {
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(source, &value);
        node->type = Type::boolean;
        node->boolean = value != 0;
        break;
    }
    case PLIST_UINT: {
        std::uint64_t value = 0;
        plist_get_uint_val(source, &value);
        node->type = Type::integer;
        // Negative integers come back as their two's complement.
        std::memcpy(&node->integer, &value, sizeof value);
        break;
    }
    case PLIST_REAL:
        node->type = Type::real;
        plist_get_real_val(source, &node->real);
        break;
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(source, &length);
        node->type = Type::string;
        if (text != nullptr) {
            // Text of a build: a binary list can hold any bytes in a string,
            // of any length.
            node->text = text::buildText(std::string_view(text, static_cast<std::size_t>(length)));
        }
        break;
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(source, &length);
        node->type = Type::data;
        if (bytes != nullptr) {
            node->text.assign(bytes, static_cast<std::size_t>(length));
        }
        break;
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t micros = 0;
        // libplist counts from 2001 and Date from 1970: 0 seconds here become 978307200 seconds,
        // held as microseconds.
        plist_get_date_val(source, &seconds, &micros);
        node->type = Type::date;
        node->date = PropertyList::Date(std::chrono::microseconds(
            (static_cast<std::int64_t>(seconds) + kAppleEpochOffset) * 1'000'000 + micros));
        break;
    }
    case PLIST_UID:
        node->type = Type::uid;
        plist_get_uid_val(source, &node->uid);
        break;
    case PLIST_ARRAY: {
        node->type = Type::array;
        const std::uint32_t size = plist_array_get_size(source);
        // budget bounds how many elements can still be converted, so reserving more than that
        // would be wasted.
        node->items.reserve(std::min<std::size_t>(size, budget));
        // Walked with an iterator: fetching element i by index walks the
        // list from its start in arrays read from binary lists.
        plist_array_iter iter = nullptr;
        plist_array_new_iter(source, &iter);
        if (iter == nullptr) {
            return std::nullopt;
        }
        bool ok = true;
        for (std::uint32_t i = 0; i < size; ++i) {
            plist_t element = nullptr;
            plist_array_next_item(source, iter, &element);
            auto item = convert(element, depth + 1, budget);
            if (!item) {
                ok = false;
                break;
            }
            node->items.push_back(std::move(*item));
        }
        // Freed before ok is looked at, so that a failed element does not leak the iterator. This
        // is why the loop breaks off instead of returning.
        std::free(iter);
        if (!ok) {
            return std::nullopt;
        }
        break;
    }
    case PLIST_DICT: {
        node->type = Type::dictionary;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(source, &iter);
        if (iter == nullptr) {
            return std::nullopt;
        }
        std::vector<PropertyList::Entry> entries;
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(source, iter, &key, &value);
            // A null value marks the end of the dictionary. Unlike the value, which stays with the
            // source tree, the key is an allocated copy and has to be freed on each way out of
            // this turn.
            if (value == nullptr) {
                std::free(key);
                break;
            }
            std::string name = key != nullptr ? text::buildText(key) : "";
            std::free(key);
            auto converted = convert(value, depth + 1, budget);
            if (!converted) {
                ok = false;
                break;
            }
            entries.emplace_back(std::move(name), std::move(*converted));
        }
        std::free(iter);
        if (!ok) {
            return std::nullopt;
        }
        // Runs on names that have been through buildText, so keys are compared in the form in
        // which they are kept.
        node->entries = dedupe(std::move(entries));
        indexEntries(*node);
        break;
    }
    default:
        // A node type with no counterpart here fails the whole list instead of being dropped from
        // it.
        return std::nullopt;
    }
    return PropertyListAccess::make(std::move(node));
}

// ---------------------------------------------------------------------------
// our tree -> libplist tree (writing)

plist_t toPlist(const PropertyList& list)
{
    // The caller owns the tree that is returned. A child passes to its array or dictionary when it
    // is added, so freeing the root is enough.
    const Node& node = PropertyListAccess::node(list);
    switch (node.type) {
    case Type::boolean:
        return plist_new_bool(node.boolean ? 1 : 0);
    case Type::integer: {
        std::uint64_t value = 0;
        std::memcpy(&value, &node.integer, sizeof value);
        return plist_new_uint(value);
    }
    case Type::real:
        return plist_new_real(node.real);
    case Type::string:
        return plist_new_string(node.text.c_str());
    // Data is passed with its size, as it may hold zero bytes.
    case Type::data:
        return plist_new_data(node.text.data(), node.text.size());
    case Type::date: {
        const auto micros = node.date.time_since_epoch().count() - kAppleEpochOffset * 1'000'000;
        auto seconds = micros / 1'000'000;
        auto rest = micros % 1'000'000;
        // Division rounds towards zero, so a time before 2001 can leave a negative rest. Half a
        // second before that epoch is -500000 microseconds: 0 seconds and -500000 become -1 second
        // and 500000.
        if (rest < 0) {
            rest += 1'000'000;
            --seconds;
        }
        return plist_new_date(static_cast<std::int32_t>(seconds), static_cast<std::int32_t>(rest));
    }
    case Type::uid:
        return plist_new_uid(node.uid);
    case Type::array: {
        plist_t array = plist_new_array();
        for (const auto& item : node.items) {
            plist_array_append_item(array, toPlist(item));
        }
        return array;
    }
    case Type::dictionary: {
        plist_t dict = plist_new_dict();
        for (const auto& [key, value] : node.entries) {
            plist_dict_set_item(dict, key.c_str(), toPlist(value));
        }
        return dict;
    }
    }
    return plist_new_dict();
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

// Why a file could not be read, as a reason of the list.
Failure failureOf(const fs::ReadFailure& failure)
{
    switch (failure.kind) {
    case fs::ReadFailure::Kind::cannotOpen:
        // cannotOpen is the one kind split further by its error, so that an absent file can be
        // told from one that is there but cannot be opened.
        if (failure.error == std::errc::no_such_file_or_directory) {
            return Failure::missing;
        }
        // A link (the file is opened without following links).
        return failure.error == std::errc::too_many_symbolic_link_levels ? Failure::notRegularFile
                                                                         : Failure::unreadable;
    case fs::ReadFailure::Kind::notRegularFile:
        return Failure::notRegularFile;
    case fs::ReadFailure::Kind::tooLarge:
        return Failure::tooLarge;
    case fs::ReadFailure::Kind::readError:
        return Failure::unreadable;
    }
    return Failure::unreadable;
}

}  // namespace

// Gives a list, or nothing with the reason written to why when that is not null; on success why is
// left as it was. The caller's limits can lower the built-in ones but not raise them.
std::optional<PropertyList> PropertyList::parse(std::string_view bytes, std::size_t maxObjects, Failure* why,
                                                 std::size_t maxValueBytes)
{
    const auto refuse = [&](Failure failure) -> std::optional<PropertyList> {
        if (why != nullptr) {
            *why = failure;
        }
        return std::nullopt;
    };
    if (bytes.empty()) {
        return refuse(Failure::empty);
    }
    // libplist takes the length as 32 bits, so a larger size would be cut by the casts below.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return refuse(Failure::tooLarge);
    }
    maxObjects = std::min(maxObjects, kMaxNodes);
    maxValueBytes = std::min(maxValueBytes, kMaxValueBytes);
    // Bytes without this 8-byte mark are treated as XML. The limit on value bytes is applied to
    // binary lists alone, where one stored string can be referenced many times.
    const bool binary = bytes.size() >= 8 && bytes.substr(0, 8) == "bplist00";
    if (const auto failure = binary ? binaryStructureWithinLimits(bytes, maxObjects, maxValueBytes)
                                    : xmlStructureWithinLimits(bytes, maxObjects)) {
        return refuse(*failure);
    }
    PlistHandle handle;
    if (binary) {
        plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &handle.node);
    } else {
        plist_from_xml(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &handle.node);
    }
    // The parsers' return codes are not used; a node that is still null is the sign of failure.
    if (handle.node == nullptr) {
        return refuse(Failure::malformed);
    }
    // The caller's maxObjects has been applied to the raw bytes by now. The conversion keeps its
    // own count, held to the fixed kMaxNodes.
    std::size_t budget = kMaxNodes;
    auto list = convert(handle.node, 0, budget);
    if (!list) {
        return refuse(Failure::malformed);
    }
    return list;
}

std::optional<PropertyList> PropertyList::readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                   std::size_t maxObjects, Failure* why)
{
    fs::ReadFailure failure;
    const auto bytes = fs::readFile(path, maxBytes, &failure);
    if (!bytes) {
        if (why != nullptr) {
            *why = failureOf(failure);
        }
        return std::nullopt;
    }
    // maxBytes serves twice: it limits the file, and also the strings and data that a binary list
    // may unfold into. With 1 MiB allowed, a 10 KiB list that names one 8 KiB string 200 times
    // counts 1600 KiB and is refused.
    return parse(*bytes, maxObjects, why, maxBytes);
}

// Parses bytes that were read elsewhere; an absent value means that this read failed. path serves
// only to find the reason, so the disk is not touched when bytes are present or why is null.
std::optional<PropertyList> PropertyList::ofFileBytes(const std::optional<std::string>& bytes,
                                                      const std::filesystem::path& path, std::size_t maxBytes,
                                                      std::size_t maxObjects, Failure* why)
{
    if (!bytes) {
        if (why != nullptr) {
            // The other reader keeps no reason: the file itself says it
            // (asked only for a file that cannot be read).
            fs::ReadFailure failure;
            (void)fs::readFile(path, maxBytes, &failure);
            *why = failureOf(failure);
        }
        return std::nullopt;
    }
    return parse(*bytes, maxObjects, why, maxBytes);
}

std::optional<PropertyList> PropertyList::readDictionaryFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                             std::size_t maxObjects, Failure* why)
{
    return dictionaryOnly(readFile(path, maxBytes, maxObjects, why), why);
}

// An absent list is handed back with why untouched, so a reason that readFile or parse has set
// survives. Only a list that was read and has another type at its top gets the reason
// notDictionary.
std::optional<PropertyList> PropertyList::dictionaryOnly(std::optional<PropertyList> list, Failure* why)
{
    if (list && !list->isDictionary()) {
        if (why != nullptr) {
            *why = Failure::notDictionary;
        }
        return std::nullopt;
    }
    return list;
}

// Like the other factories for plain values, makes a new node, fills the one field that goes with
// its type and wraps it. The remaining fields keep their defaults.
PropertyList PropertyList::boolean(bool value)
{
    auto node = std::make_shared<Node>();
    node->type = Type::boolean;
    node->boolean = value;
    return PropertyList(std::move(node));
}

PropertyList PropertyList::integer(std::int64_t value)
{
    auto node = std::make_shared<Node>();
    node->type = Type::integer;
    node->integer = value;
    return PropertyList(std::move(node));
}

PropertyList PropertyList::real(double value)
{
    auto node = std::make_shared<Node>();
    node->type = Type::real;
    node->real = value;
    return PropertyList(std::move(node));
}

// The text is kept as given; unlike the strings that convert reads, it does not pass through
// buildText.
PropertyList PropertyList::string(std::string value)
{
    auto node = std::make_shared<Node>();
    node->type = Type::string;
    node->text = std::move(value);
    return PropertyList(std::move(node));
}

// Bytes share the text field with strings, so the type alone tells the two apart.
PropertyList PropertyList::data(std::string bytes)
{
    auto node = std::make_shared<Node>();
    node->type = Type::data;
    node->text = std::move(bytes);
    return PropertyList(std::move(node));
}

PropertyList PropertyList::date(Date value)
{
    auto node = std::make_shared<Node>();
    node->type = Type::date;
    node->date = value;
    return PropertyList(std::move(node));
}

// Takes the items as they are. The limits on depth and number of objects belong to parsing and are
// not applied to lists built here.
PropertyList PropertyList::array(std::vector<PropertyList> items)
{
    auto node = std::make_shared<Node>();
    node->type = Type::array;
    node->items = std::move(items);
    return PropertyList(std::move(node));
}

// Each string is copied into a node of its own; no strings give an empty array, not an absent
// value.
PropertyList PropertyList::stringArray(const std::vector<std::string>& items)
{
    std::vector<PropertyList> values;
    values.reserve(items.size());
    for (const auto& item : items) {
        values.push_back(string(item));
    }
    return array(std::move(values));
}

// Repeated keys are settled as in a parsed list, by the same dedupe. indexEntries has to come
// second, because dedupe may shorten the vector that its positions refer to.
PropertyList PropertyList::dictionary(std::vector<Entry> entries)
{
    auto node = std::make_shared<Node>();
    node->type = Type::dictionary;
    node->entries = dedupe(std::move(entries));
    indexEntries(*node);
    return PropertyList(std::move(node));
}

// The entries are copied, as an initializer list gives only const access to its elements.
PropertyList PropertyList::dictionary(std::initializer_list<Entry> entries)
{
    return dictionary(std::vector<Entry>(entries));
}

PropertyList::Type PropertyList::type() const
{
    return node_->type;
}

// Nothing is converted: an integer 1 does not answer as true. A stored false is a value, distinct
// from nothing, so test the optional before its content.
std::optional<bool> PropertyList::asBoolean() const
{
    return isBoolean() ? std::optional<bool>(node_->boolean) : std::nullopt;
}

std::optional<std::int64_t> PropertyList::asInteger() const
{
    return isInteger() ? std::optional<std::int64_t>(node_->integer) : std::nullopt;
}

// An integer gives nothing here, not its value as a double. A caller that accepts both kinds of
// number has to ask for each.
std::optional<double> PropertyList::asReal() const
{
    return isReal() ? std::optional<double>(node_->real) : std::nullopt;
}

std::optional<std::string> PropertyList::asString() const
{
    return isString() ? std::optional<std::string>(node_->text) : std::nullopt;
}

// Gives the text without the copy that asString makes. The pointer leads into the node, so it is
// valid only while some list still holds that node.
const std::string* PropertyList::stringValue() const
{
    return isString() ? &node_->text : nullptr;
}

// A copy of the raw bytes; they may include zeros, so go by the string's size.
std::optional<std::string> PropertyList::asData() const
{
    return isData() ? std::optional<std::string>(node_->text) : std::nullopt;
}

std::optional<PropertyList::Date> PropertyList::asDate() const
{
    return isDate() ? std::optional<Date>(node_->date) : std::nullopt;
}

std::optional<std::uint64_t> PropertyList::asUID() const
{
    return type() == Type::uid ? std::optional<std::uint64_t>(node_->uid) : std::nullopt;
}

// All or nothing: one item that is not a string, as in "a", 1, "b", makes the whole answer
// nothing. An empty array gives an empty vector, which is not the same as nothing.
std::optional<std::vector<std::string>> PropertyList::asStringArray() const
{
    if (!isArray()) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(node_->items.size());
    for (const auto& item : node_->items) {
        const std::string* text = item.stringValue();
        if (text == nullptr) {
            return std::nullopt;
        }
        out.push_back(*text);
    }
    return out;
}

// Keeps the rule of asStringArray: a real among the integers, as in 1, 2.0, gives nothing.
std::optional<std::vector<std::int64_t>> PropertyList::asIntegerArray() const
{
    if (!isArray()) {
        return std::nullopt;
    }
    std::vector<std::int64_t> out;
    out.reserve(node_->items.size());
    for (const auto& item : node_->items) {
        if (!item.isInteger()) {
            return std::nullopt;
        }
        out.push_back(item.node_->integer);
    }
    return out;
}

// A value of another type gives an empty vector, so a caller can loop without asking the type
// first. For an array the reference lasts as long as its node.
const std::vector<PropertyList>& PropertyList::items() const
{
    return isArray() ? node_->items : emptyItems();
}

// The entries come in their kept order, not sorted; the sorted order exists only in byKey.
const std::vector<PropertyList::Entry>& PropertyList::entries() const
{
    return isDictionary() ? node_->entries : emptyEntries();
}

// Plain values give 0 as well, so this does not tell an empty array from a number, and for a
// string it is not the length.
std::size_t PropertyList::size() const
{
    if (isArray()) {
        return node_->items.size();
    }
    if (isDictionary()) {
        return node_->entries.size();
    }
    return 0;
}

// Null stands both for an index past the end and for a value that is not an array. The pointer is
// good as long as the node lives.
const PropertyList* PropertyList::at(std::size_t index) const
{
    if (!isArray() || index >= node_->items.size()) {
        return nullptr;
    }
    return &node_->items[index];
}

const PropertyList* PropertyList::get(std::string_view key) const
{
    if (!isDictionary()) {
        return nullptr;
    }
    const auto& entries = node_->entries;
    // A binary search through byKey, which is right only while this comparison orders keys as
    // indexEntries does. With entries b, a, d and byKey 1, 0, 2, a search for c stops at d, which
    // is why the key found is compared once more.
    auto it = std::lower_bound(node_->byKey.begin(), node_->byKey.end(), key,
                               [&](std::size_t index, std::string_view k) { return entries[index].first < k; });
    if (it == node_->byKey.end() || entries[*it].first != key) {
        return nullptr;
    }
    return &entries[*it].second;
}

// Like the other getters by key below, gives nothing both for a missing key and for a value of
// another type. A caller that must tell the two apart uses get.
std::optional<bool> PropertyList::booleanFor(std::string_view key) const
{
    const PropertyList* value = get(key);
    return value ? value->asBoolean() : std::nullopt;
}

std::optional<std::int64_t> PropertyList::integerFor(std::string_view key) const
{
    const PropertyList* value = get(key);
    return value ? value->asInteger() : std::nullopt;
}

std::optional<std::string> PropertyList::stringFor(std::string_view key) const
{
    const PropertyList* value = get(key);
    return value ? value->asString() : std::nullopt;
}

// Gives nothing as well when a single item of the array is not a string.
std::optional<std::vector<std::string>> PropertyList::stringArrayFor(std::string_view key) const
{
    const PropertyList* value = get(key);
    return value ? value->asStringArray() : std::nullopt;
}

std::string PropertyList::toXML() const
{
    // The handle frees the temporary tree on both returns. The text buffer belongs to libplist, so
    // it is copied and then released with the library's own call.
    PlistHandle handle;
    handle.node = toPlist(*this);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(handle.node, &xml, &length);
    // An empty result is the sign that nothing could be written.
    if (xml == nullptr) {
        return {};
    }
    std::string out(xml, length);
    plist_to_xml_free(xml);
    return out;
}

std::string PropertyList::toBinary() const
{
    PlistHandle handle;
    handle.node = toPlist(*this);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(handle.node, &bytes, &length);
    if (bytes == nullptr) {
        return {};
    }
    // Built from pointer and length, because binary output holds zero bytes.
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    return out;
}

bool PropertyList::operator==(const PropertyList& other) const
{
    // Besides saving the walk, this makes a NaN equal to itself when both sides share a node; in
    // two separate nodes it compares unequal.
    if (node_ == other.node_) {
        return true;
    }
    const Node& a = *node_;
    const Node& b = *other.node_;
    // Types are not converted for the comparison: integer 1 and real 1.0 differ, and so do a
    // string and data with the same bytes.
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
    case Type::boolean:
        return a.boolean == b.boolean;
    case Type::integer:
        return a.integer == b.integer;
    case Type::real:
        return a.real == b.real;
    case Type::string:
    case Type::data:
        return a.text == b.text;
    case Type::date:
        return a.date == b.date;
    case Type::uid:
        return a.uid == b.uid;
    // Order counts here, and each pair of items comes back to this operator: 1, 2 is not equal to
    // 2, 1.
    case Type::array:
        return a.items == b.items;
    case Type::dictionary:
        // Dictionaries are unordered.
        if (a.entries.size() != b.entries.size()) {
            return false;
        }
        // Looking up the keys of one side is enough: dedupe has made keys unique on both sides and
        // the counts match, so other cannot have a key left over.
        for (const auto& [key, value] : a.entries) {
            const PropertyList* match = other.get(key);
            if (match == nullptr || !(*match == value)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

}  // namespace quorvane
