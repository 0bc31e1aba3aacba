#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"

#include "QuorvaneCore/Formats/CodeSignature.hpp"
#include "QuorvaneCore/Formats/MachOFormat.hpp"
#include "QuorvaneCore/Formats/MachOSliceView.hpp"
#include "QuorvaneCore/Infrastructure/MappedFile.hpp"
#include "QuorvaneCore/Infrastructure/PositionalRead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quorvane::BinaryInspector {

namespace {

using namespace quorvane::macho;

// Which slices each reader takes (the view has checked them all alike).
constexpr SliceChoice everySlice{SliceChoice::Pick::every, FatTables::any};
// The text segments of every slice, summed.
constexpr SliceChoice textSegmentSlices{SliceChoice::Pick::every, FatTables::narrowOnly};
// The Objective-C names of the 64-bit slices.
constexpr SliceChoice objcNameSlices{SliceChoice::Pick::every64Bit, FatTables::narrowOnly};
// The first entry's slice speaks for the file: PIE flag, install name.
constexpr SliceChoice firstEntrySlice{SliceChoice::Pick::first, FatTables::narrowOnly};
// The CPU names come from the entries themselves (the slices are not read).
constexpr FatTables architectureTables = FatTables::narrowOnly;

constexpr std::size_t printablePollBytes = 16384;
constexpr std::size_t stringTablePollPieces = 100;
constexpr std::uint64_t symbolPollEntries = 256;

// Maps the file and hands its bytes to read; the default when stopped
// before starting or when the file cannot be mapped.
template <typename Result, typename Read>
Result withFile(const std::filesystem::path& path, const std::stop_token& stop, Read&& read)
{
    if (stop.stop_requested()) {
        return Result{};
    }
    const auto file = MappedFile::open(path);
    if (!file) {
        return Result{};
    }
    return read(file->bytes());
}

std::string_view textAt(Bytes file, std::uint64_t offset, std::uint64_t length)
{
    return std::string_view(reinterpret_cast<const char*>(file.data() + offset), static_cast<std::size_t>(length));
}

// The first LC_SYMTAB of the command area whose cmdsize is at least 24.
struct SymbolTable {
    std::uint32_t symbolOffset = 0;
    std::uint32_t symbolCount = 0;
    std::uint32_t stringOffset = 0;
    std::uint32_t stringSize = 0;
};

std::optional<SymbolTable> firstSymbolTable(Bytes file, const Slice& slice)
{
    std::optional<SymbolTable> found;
    forEachLoadCommand(file, slice, true, [&](const LoadCommand& command) {
        if (command.command != lcSymtab || command.size < 24) {
            return true;
        }
        const std::uint8_t* p = file.data() + command.offset;
        found = SymbolTable{load32(p + 8, slice.bigEndian), load32(p + 12, slice.bigEndian),
                            load32(p + 16, slice.bigEndian), load32(p + 20, slice.bigEndian)};
        return false;
    });
    return found;
}

// Appends what fits of bytes below limit; false once out is full.
bool appendWithin(std::string& out, std::string_view bytes, std::size_t limit)
{
    const std::size_t room = out.size() < limit ? limit - out.size() : 0;
    out.append(bytes.substr(0, room));
    return out.size() < limit;
}

std::string stringTableText(Bytes file, const Slice& slice, const std::stop_token& stop, std::size_t limit)
{
    std::string out;
    const auto table = firstSymbolTable(file, slice);
    if (!table || table->stringSize == 0 || !fits(table->stringOffset, table->stringSize, slice.size)) {
        return out;
    }
    out.reserve(std::min<std::size_t>(table->stringSize, 1 << 20));
    const std::uint8_t* cursor = file.data() + slice.offset + table->stringOffset;
    const std::uint8_t* const end = cursor + table->stringSize;
    std::size_t piece = 0;
    while (cursor < end) {
        if (++piece % stringTablePollPieces == 0 && stop.stop_requested()) {
            break;
        }
        const auto* nul = static_cast<const std::uint8_t*>(std::memchr(cursor, 0, static_cast<std::size_t>(end - cursor)));
        const std::uint8_t* pieceEnd = nul == nullptr ? end : nul;
        if (pieceEnd > cursor) {
            if (!out.empty() && !appendWithin(out, "\n", limit)) {
                break;
            }
            std::string name;
            appendRepairedUTF8(name, cursor, std::min<std::size_t>(static_cast<std::size_t>(pieceEnd - cursor), limit));
            if (!appendWithin(out, name, limit)) {
                break;
            }
        }
        cursor = nul == nullptr ? end : nul + 1;
    }
    return out;
}

std::string symbolText(const SliceView& view, const std::stop_token& stop, std::size_t limit)
{
    std::string out;
    forEachSlice(view, everySlice, stop, [&](const Slice& slice) {
        const auto text = stringTableText(view.file(), slice, stop, limit);
        if (text.empty()) {
            return true;
        }
        if (!out.empty() && !appendWithin(out, "\n", limit)) {
            return false;
        }
        return appendWithin(out, text, limit);
    });
    return out;
}

std::optional<std::uint64_t> textSize(Bytes file, const Slice& slice)
{
    std::optional<std::uint64_t> total;
    forEachLoadCommand(file, slice, false, [&](const LoadCommand& command) {
        const std::uint8_t* p = file.data() + command.offset;
        if (slice.is64 && command.command == lcSegment64 && command.size >= 72 && nameField(p + 8) == "__TEXT") {
            total = saturatingAdd(total.value_or(0), load64(p + 32, slice.bigEndian));
        } else if (!slice.is64 && command.command == lcSegment && command.size >= 56 && nameField(p + 8) == "__TEXT") {
            total = saturatingAdd(total.value_or(0), load32(p + 28, slice.bigEndian));
        }
        return true;
    });
    return total;
}

void collectObjCNames(Bytes file, const Slice& slice, std::set<std::string>& names)
{
    // Sections of one slice are read at most up to the slice's size in all,
    // so sections that point at the same bytes over and over cost nothing.
    std::uint64_t budget = slice.size;
    forEachLoadCommand(file, slice, false, [&](const LoadCommand& command) {
        if (command.command != lcSegment64 || command.size < 72) {
            return true;
        }
        const std::uint64_t commandEnd = command.offset + command.size;
        const std::uint32_t sectionCount = load32(file.data() + command.offset + 64, slice.bigEndian);
        for (std::uint64_t s = 0; s < sectionCount; ++s) {
            const std::uint64_t at = command.offset + 72 + s * 80;
            if (!fits(at, 80, commandEnd) || !fits(at, 80, slice.end())) {
                break;
            }
            const std::uint8_t* section = file.data() + at;
            const auto name = nameField(section);
            if (name != "__objc_classname" && name != "__objc_methname") {
                continue;
            }
            const std::uint64_t size = load64(section + 40, slice.bigEndian);
            const std::uint32_t offset = load32(section + 48, slice.bigEndian);
            if (size == 0 || !fits(offset, size, slice.size) || size > budget) {
                continue;
            }
            budget -= size;
            const std::uint8_t* cursor = file.data() + slice.offset + offset;
            const std::uint8_t* const end = cursor + size;
            while (cursor < end) {
                const auto* nul = static_cast<const std::uint8_t*>(std::memchr(cursor, 0, static_cast<std::size_t>(end - cursor)));
                if (nul == nullptr) {
                    break;  // an unterminated tail is not a name
                }
                if (nul > cursor) {
                    std::string text;
                    appendRepairedUTF8(text, cursor, static_cast<std::size_t>(nul - cursor));
                    names.insert(std::move(text));
                }
                cursor = nul + 1;
            }
        }
        return true;
    });
}

std::optional<std::string> platformOf(Bytes file, const Slice& slice)
{
    std::optional<std::string> platform;
    forEachLoadCommand(file, slice, false, [&](const LoadCommand& command) {
        switch (command.command) {
        case lcVersionMinMacOSX: platform = "macOS"; return true;
        case lcVersionMinIPhoneOS: platform = "iOS"; return true;
        case lcVersionMinTvOS: platform = "tvOS"; return true;
        case lcVersionMinWatchOS: platform = "watchOS"; return true;
        case lcBuildVersion:
            if (command.size < 12) {
                return true;
            }
            platform = platformName(load32(file.data() + command.offset + 8, slice.bigEndian));
            return false;
        default: return true;
        }
    });
    return platform;
}

std::optional<std::string> idDylibName(Bytes file, const Slice& slice)
{
    std::optional<std::string> name;
    forEachLoadCommand(file, slice, false, [&](const LoadCommand& command) {
        if (command.command != lcIdDylib || command.size < 24) {
            return true;
        }
        const std::uint32_t nameOffset = load32(file.data() + command.offset + 8, slice.bigEndian);
        if (nameOffset < 24 || nameOffset >= command.size || command.offset + nameOffset >= slice.end()) {
            return false;
        }
        const std::uint64_t start = command.offset + nameOffset;
        const std::uint64_t end = command.offset + command.size;
        const auto text = textAt(file, start, end - start);
        const auto length = std::min(text.find('\0'), text.size());
        if (length > 0) {
            name = repairedUTF8(text.substr(0, length));
        }
        return false;
    });
    return name;
}

// Bit i tells whether byte i of the count (at most 64) bytes at data is
// printable ASCII (0x20-0x7E); the bits past count are clear.
std::uint64_t printableMask(const std::uint8_t* data, std::size_t count)
{
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    if (count == 64) {
        // As signed bytes the printable ones are exactly those in (0x1F, 0x7F).
        const __m128i low = _mm_set1_epi8(0x1F);
        const __m128i high = _mm_set1_epi8(0x7F);
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
            const __m128i in = _mm_and_si128(_mm_cmpgt_epi8(v, low), _mm_cmplt_epi8(v, high));
            mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(in)) & 0xFFFFu)
                    << (16 * part);
        }
        return mask;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t b = data[i];
        mask |= static_cast<std::uint64_t>(b >= 0x20 && b <= 0x7E) << i;
    }
    return mask;
}

// Appends the printable runs of bytes [from, to) to out, one per line; a run
// never reaches past to. out stays within maxBytes: it is cut there, an
// exact prefix of the whole text, and the reading stops. False when stopped
// (what was found is kept) or once out is full.
//
// The bytes are taken 64 at a time as a mask of printable bits; within a
// word only the runs long enough to count are visited (a run in progress at
// the end of a word carries over to the next). Stop requests are polled
// every printablePollBytes from `from`; a run in progress there is cut.
//
// With a file, the bytes come from it a piece at a time (file.readPieces):
// a run is written out as soon as it is long enough to count, the rest of
// it as the pieces come; a shorter one waits in a small carry.
class PrintableRuns {
public:
    PrintableRuns(std::size_t minimumRun, const std::stop_token& stop, std::string& out, std::size_t maxBytes)
        : minimumRun_(minimumRun), window_(static_cast<unsigned>(std::clamp<std::size_t>(minimumRun, 1, 64))),
          stop_(stop), out_(out), maxBytes_(maxBytes), full_(out.size() >= maxBytes)
    {
    }

    // The next piece of the range, starting a whole number of poll blocks
    // after its start. False once stopped or full.
    bool piece(const std::uint8_t* data, std::size_t size)
    {
        static_assert(printablePollBytes % 64 == 0);
        for (std::size_t block = 0; block < size && !full_; block += printablePollBytes) {
            if (stop_.stop_requested()) {
                endRun(data, block);
                stopped_ = true;
                return false;
            }
            const std::size_t blockEnd = std::min(size, block + printablePollBytes);
            for (std::size_t word = block; word < blockEnd; word += 64) {
                if (!scanWord(data, word, std::min<std::size_t>(64, size - word))) {
                    return false;
                }
            }
            // What the block holds of a run in progress goes out now (a run
            // that fills what is left of the text ends the reading here).
            if (inRun_) {
                extend(data + runStart_, blockEnd - runStart_);
                runStart_ = blockEnd;
                if (full_) {
                    return false;
                }
            }
        }
        runStart_ = 0;  // a run in progress goes on at the start of the next piece
        return !full_;
    }

    // The end of the range: a run in progress ends there.
    bool finish()
    {
        if (stopped_ || full_) {
            return false;
        }
        inRun_ = false;
        resetRun();
        return !full_;
    }

private:
    bool scanWord(const std::uint8_t* data, std::size_t word, std::size_t count)
    {
        const std::uint64_t printable = printableMask(data + word, count);
        unsigned at = 0;  // first bit of the word not yet looked at
        if (inRun_) {
            const std::uint64_t breaks = count == 64 ? ~printable : ~printable & ((std::uint64_t{1} << count) - 1);
            if (breaks == 0) {
                return true;  // the run goes on through the word
            }
            at = static_cast<unsigned>(std::countr_zero(breaks));
            endRun(data, word + at);
            if (full_) {
                return false;
            }
            ++at;
        }
        // Not in a run at `at`: the byte before it is not printable (or lies
        // before the range), so the first long window after it starts a run.
        while (at < count) {
            const std::uint64_t live = printable & (~std::uint64_t{0} << at);
            std::uint64_t starts = live;
            for (unsigned shift = 1; shift < window_ && starts != 0; ++shift) {
                starts &= live >> shift;
            }
            if (starts == 0) {
                // A run that reaches the end of the word carries over.
                const std::uint64_t breaks = ~printable & (count == 64 ? ~std::uint64_t{0}
                                                                       : (std::uint64_t{1} << count) - 1);
                const unsigned top = count == 64 ? 64 : static_cast<unsigned>(count);
                const unsigned tail = breaks == 0 ? 0 : static_cast<unsigned>(64 - std::countl_zero(breaks));
                if (tail < top && tail >= at && ((printable >> (top - 1)) & 1u) != 0) {
                    beginRun(word + tail);
                }
                return true;
            }
            const unsigned start = static_cast<unsigned>(std::countr_zero(starts));
            beginRun(word + start);
            const std::uint64_t breaks = ~printable & (~std::uint64_t{0} << start) &
                                         (count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1);
            if (breaks == 0) {
                return true;  // carries over
            }
            at = static_cast<unsigned>(std::countr_zero(breaks));
            endRun(data, word + at);
            if (full_) {
                return false;
            }
            ++at;
        }
        return true;
    }

    void beginRun(std::size_t at)
    {
        inRun_ = true;
        runStart_ = at;
    }

    // The run in progress ends at `at` of the current piece.
    void endRun(const std::uint8_t* data, std::size_t at)
    {
        if (inRun_) {
            extend(data + runStart_, at - runStart_);
        }
        inRun_ = false;
        resetRun();
    }

    // More bytes of the run in progress.
    void extend(const std::uint8_t* bytes, std::size_t count)
    {
        if (full_ || count == 0) {
            return;
        }
        const std::string_view more(reinterpret_cast<const char*>(bytes), count);
        if (written_) {
            full_ = !appendWithin(out_, more, maxBytes_);
            return;
        }
        if (carry_.size() + count < minimumRun_) {
            carry_.append(more);
            return;
        }
        written_ = true;
        if (!out_.empty()) {
            full_ = !appendWithin(out_, "\n", maxBytes_);
        }
        if (!full_) {
            full_ = !appendWithin(out_, carry_, maxBytes_);
        }
        if (!full_) {
            full_ = !appendWithin(out_, more, maxBytes_);
        }
        carry_.clear();
    }

    void resetRun()
    {
        written_ = false;
        carry_.clear();
    }

    std::size_t minimumRun_;
    unsigned window_;  // a shorter run within a word is passed over without a look
    const std::stop_token& stop_;
    std::string& out_;
    std::size_t maxBytes_;
    bool full_;
    bool stopped_ = false;
    bool inRun_ = false;
    std::size_t runStart_ = 0;  // where the run's bytes not yet out start, in the current piece
    bool written_ = false;      // the run is long enough: its bytes so far are in out
    std::string carry_;         // its bytes so far while it is shorter
};

bool appendPrintableRuns(Bytes bytes, std::size_t from, std::size_t to, std::size_t minimumRun,
                         const std::stop_token& stop, std::string& out, std::size_t maxBytes,
                         const MappedFile* file = nullptr)
{
    PrintableRuns runs(minimumRun, stop, out, maxBytes);
    if (from >= to) {
        return runs.finish();
    }
    bool going = true;
    if (file != nullptr) {
        file->readPieces(from, to - from, [&](std::span<const std::uint8_t> piece) {
            going = runs.piece(piece.data(), piece.size());
            return going;
        });
    } else {
        going = runs.piece(bytes.data() + from, to - from);
    }
    return going && runs.finish();
}

// The embedded code signatures of the file's slices, as ascending, disjoint
// [start, end) byte ranges. Only a range that starts with a signature
// SuperBlob counts, and only as far as that blob says it reaches, so a load
// command cannot hide ordinary code from the text.
std::vector<std::pair<std::uint64_t, std::uint64_t>> codeSignatureRanges(const SliceView& view,
                                                                      const std::stop_token& stop)
{
    constexpr std::uint32_t superBlobMagic = 0xFADE0CC0;
    const Bytes file = view.file();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    forEachSlice(view, everySlice, stop, [&](const Slice& slice) {
        forEachLoadCommand(file, slice, false, [&](const LoadCommand& command) {
            if (command.command != lcCodeSignature || command.size < 16) {
                return true;
            }
            const std::uint8_t* p = file.data() + command.offset;
            const std::uint64_t offset = load32(p + 8, slice.bigEndian);
            const std::uint64_t size = load32(p + 12, slice.bigEndian);
            if (size < 12 || !fits(offset, size, slice.size)) {
                return false;
            }
            const std::uint8_t* blob = file.data() + slice.offset + offset;
            if (load32(blob, true) != superBlobMagic) {
                return false;
            }
            const std::uint64_t length = std::min<std::uint64_t>(size, load32(blob + 4, true));
            ranges.emplace_back(slice.offset + offset, slice.offset + offset + length);
            return false;
        });
        return true;
    });
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<std::uint64_t, std::uint64_t>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

}  // namespace

std::string cpuTypeName(std::int32_t cpuType)
{
    switch (cpuType) {
    case cpuTypeI386: return "i386";
    case cpuTypeARM: return "arm";
    case cpuTypeX86_64: return "x86_64";
    case cpuTypeARM64: return "arm64";
    case cpuTypeARM64_32: return "arm64_32";
    default: return "cpu(" + std::to_string(cpuType) + ")";
    }
}

std::optional<std::string> platformName(std::uint32_t platform)
{
    switch (platform) {
    case 1: return "macOS";
    case 2: return "iOS";
    case 3: return "tvOS";
    case 4: return "watchOS";
    case 5: return "bridgeOS";
    case 6: return "macCatalyst";
    case 7: return "iOSSimulator";
    case 8: return "tvOSSimulator";
    case 9: return "watchOSSimulator";
    case 11: return "visionOS";
    case 12: return "visionOSSimulator";
    default: return std::nullopt;
    }
}

std::string printableText(Bytes bytes, std::size_t minimumRun, std::stop_token stop, std::size_t maxBytes)
{
    std::string out;
    out.reserve(std::min({bytes.size() / 4, std::size_t{4} << 20, maxBytes}));
    appendPrintableRuns(bytes, 0, bytes.size(), minimumRun, stop, out, maxBytes);
    return out;
}

namespace {

// The binary text of bytes; the printable runs read from file a piece at a
// time when it is given (the file the bytes are a view of).
std::string binaryTextOf(const SliceView& view, const MappedFile* file, const std::stop_token& stop,
                         std::size_t maxBytes)
{
    if (stop.stop_requested()) {
        return {};
    }
    const Bytes bytes = view.file();
    std::string symbols = symbolText(view, stop, maxBytes);
    if (stop.stop_requested()) {
        return symbols;
    }
    // The code signatures are left out: their certificates, requirements and
    // entitlement plists are no text of the app (they would show Apple's
    // certificate hosts and the signing identity as if the code used them).
    // The printable runs follow the names, each on a line of its own.
    // Room for the whole text at once: it never moves while it grows, and
    // the pages it does not fill are never touched, so they cost no memory.
    std::string text = std::move(symbols);
    text.reserve(std::min(text.size() + bytes.size(), maxBytes));
    std::uint64_t from = 0;
    for (const auto& [start, end] : codeSignatureRanges(view, stop)) {
        if (!appendPrintableRuns(bytes, static_cast<std::size_t>(from), static_cast<std::size_t>(start), 4, stop, text,
                                 maxBytes, file)) {
            from = bytes.size();
            break;
        }
        from = end;
    }
    if (from < bytes.size()) {
        appendPrintableRuns(bytes, static_cast<std::size_t>(from), bytes.size(), 4, stop, text, maxBytes, file);
    }
    return text;
}

}  // namespace

std::string binaryText(Bytes bytes, std::stop_token stop, std::size_t maxBytes)
{
    return binaryTextOf(SliceView::of(bytes), nullptr, stop, maxBytes);
}

std::string binaryText(const MappedFile& file, std::stop_token stop, std::size_t maxBytes)
{
    return binaryTextOf(SliceView::of(file.bytes()), &file, stop, maxBytes);
}

std::string binaryText(const SliceView& view, const MappedFile& file, std::stop_token stop, std::size_t maxBytes)
{
    return binaryTextOf(view, &file, stop, maxBytes);
}

std::string binaryText(const std::filesystem::path& file, std::stop_token stop, std::size_t maxBytes)
{
    if (stop.stop_requested()) {
        return {};
    }
    const auto mapped = MappedFile::open(file);
    return mapped ? binaryText(*mapped, stop, maxBytes) : std::string();
}

std::set<std::string> runtimeNameSet(Bytes bytes, const std::set<std::string>& candidates, std::stop_token stop)
{
    return runtimeNameSet(SliceView::of(bytes), candidates, std::move(stop));
}

std::set<std::string> runtimeNameSet(const SliceView& view, const std::set<std::string>& candidates,
                                     std::stop_token stop)
{
    std::set<std::string> result;
    if (candidates.empty()) {
        return result;
    }
    const Bytes bytes = view.file();
    std::size_t longest = 0;
    for (const auto& c : candidates) {
        longest = std::max(longest, c.size());
    }
    forEachSlice(view, everySlice, stop, [&](const Slice& slice) {
        const auto table = firstSymbolTable(bytes, slice);
        if (!table || table->stringSize == 0 || !fits(table->stringOffset, table->stringSize, slice.size)) {
            return true;
        }
        const std::uint64_t entrySize = slice.is64 ? 16 : 12;
        const std::uint64_t symbolBytes = static_cast<std::uint64_t>(table->symbolCount) * entrySize;
        if (!fits(table->symbolOffset, symbolBytes, slice.size)) {
            return true;
        }
        const std::uint8_t* symbols = bytes.data() + slice.offset + table->symbolOffset;
        const std::uint8_t* strings = bytes.data() + slice.offset + table->stringOffset;
        std::set<std::string> found;
        for (std::uint64_t k = 0; k < table->symbolCount; ++k) {
            if (k % symbolPollEntries == 0 && stop.stop_requested()) {
                break;
            }
            const std::uint8_t* entry = symbols + k * entrySize;
            const std::uint8_t type = entry[4];
            const std::uint64_t value = slice.is64 ? load64(entry + 8, slice.bigEndian) : load32(entry + 8, slice.bigEndian);
            if ((type & 0xEF) != 0x01 || value != 0) {
                continue;
            }
            const std::uint32_t index = load32(entry, slice.bigEndian);
            if (index == 0 || index >= table->stringSize) {
                continue;
            }
            const std::size_t window = std::min<std::size_t>(longest + 1, table->stringSize - index);
            const auto* name = strings + index;
            const auto* nul = static_cast<const std::uint8_t*>(std::memchr(name, 0, window));
            if (nul == nullptr || nul == name) {
                continue;
            }
            std::string text;
            appendRepairedUTF8(text, name, static_cast<std::size_t>(nul - name));
            if (candidates.count(text) != 0) {
                found.insert(std::move(text));
                if (found.size() == candidates.size()) {
                    break;
                }
            }
        }
        result.merge(found);
        return true;
    });
    return result;
}

std::set<std::string> runtimeNameSet(std::string_view bytes, const std::set<std::string>& candidates, std::stop_token stop)
{
    return runtimeNameSet(Bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), candidates, std::move(stop));
}

std::optional<std::int64_t> textSegmentSize(Bytes bytes) { return textSegmentSize(SliceView::of(bytes)); }

std::optional<std::int64_t> textSegmentSize(const SliceView& view)
{
    std::optional<std::uint64_t> total;
    for (const Slice& slice : view.slices(textSegmentSlices)) {
        if (const auto size = textSize(view.file(), slice)) {
            total = saturatingAdd(total.value_or(0), *size);
        }
    }
    if (!total) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::min<std::uint64_t>(*total, INT64_MAX));
}

std::optional<std::int64_t> textSegmentSize(const std::filesystem::path& file, std::stop_token stop)
{
    return withFile<std::optional<std::int64_t>>(file, stop, [](Bytes bytes) { return textSegmentSize(bytes); });
}

std::vector<std::string> architectures(Bytes bytes) { return architectures(SliceView::of(bytes)); }

std::vector<std::string> architectures(const SliceView& view)
{
    std::vector<std::string> names;
    if (!view.reads(architectureTables)) {
        return names;
    }
    for (const auto& entry : view.entries()) {
        names.push_back(cpuTypeName(entry.cpuType));
    }
    return names;
}

std::vector<std::string> architectures(const std::filesystem::path& file, std::stop_token stop)
{
    return withFile<std::vector<std::string>>(file, stop, [](Bytes bytes) { return architectures(bytes); });
}

bool isPIE(Bytes bytes) { return isPIE(SliceView::of(bytes)); }

bool isPIE(const SliceView& view)
{
    const auto slices = view.slices(firstEntrySlice);
    return !slices.empty() && (slices.front().flags & mhPIE) != 0;
}

bool isPIE(const std::filesystem::path& file, std::stop_token stop)
{
    return withFile<bool>(file, stop, [](Bytes bytes) { return isPIE(bytes); });
}

std::set<std::string> objcRuntimeNames(Bytes bytes) { return objcRuntimeNames(SliceView::of(bytes)); }

std::set<std::string> objcRuntimeNames(const SliceView& view)
{
    std::set<std::string> names;
    for (const Slice& slice : view.slices(objcNameSlices)) {
        collectObjCNames(view.file(), slice, names);
    }
    return names;
}

std::set<std::string> objcRuntimeNames(const std::filesystem::path& file, std::stop_token stop)
{
    return withFile<std::set<std::string>>(file, stop, [](Bytes bytes) { return objcRuntimeNames(bytes); });
}

std::vector<MachOSliceInfo> sliceInfos(Bytes bytes, std::stop_token stop)
{
    return sliceInfos(SliceView::of(bytes), std::move(stop));
}

std::vector<MachOSliceInfo> sliceInfos(const SliceView& view, std::stop_token stop)
{
    std::vector<MachOSliceInfo> infos;
    forEachSlice(view, everySlice, stop, [&](const Slice& slice) {
        infos.push_back({cpuTypeName(slice.cpuType), platformOf(view.file(), slice)});
        return true;
    });
    return infos;
}

namespace {

// Whether a file's first bytes are those of a Mach-O image, thin or fat,
// read with pread: most files of a bundle are not, and are then neither
// mapped nor kept mapped.
bool startsAsMachO(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        return true;  // let the mapping say what it can (a link: whether it may be followed)
    }
    std::uint8_t head[8];
    const std::size_t got = fs::readAt(fd, 0, head, sizeof head);
    ::close(fd);
    // Fewer than eight bytes hold no slice.
    return got == sizeof head && classify(Bytes(head, sizeof head)).kind != FileKind::none;
}

}  // namespace

std::vector<MachOSliceInfo> sliceInfos(const std::filesystem::path& file, std::stop_token stop)
{
    if (stop.stop_requested() || !startsAsMachO(file)) {
        return {};
    }
    return withFile<std::vector<MachOSliceInfo>>(file, stop, [&](Bytes bytes) { return sliceInfos(bytes, stop); });
}

std::optional<std::string> installName(Bytes bytes) { return installName(SliceView::of(bytes)); }

std::optional<std::string> installName(const SliceView& view)
{
    const auto slices = view.slices(firstEntrySlice);
    return slices.empty() ? std::nullopt : idDylibName(view.file(), slices.front());
}

std::optional<std::string> installName(const std::filesystem::path& file, std::stop_token stop)
{
    return withFile<std::optional<std::string>>(file, stop, [](Bytes bytes) { return installName(bytes); });
}

std::vector<std::string> signedEntitlementKeys(Bytes bytes) { return signedEntitlementKeys(SliceView::of(bytes)); }

std::vector<std::string> signedEntitlementKeys(const SliceView& view)
{
    const auto slices = codesign::readCodeSignatures(view);
    const auto* chosen = preferArm64(std::span<const codesign::SliceSignature>(slices),
                                     [](const codesign::SliceSignature& slice) { return slice.superBlobReadable; });
    return chosen == nullptr ? std::vector<std::string>() : codesign::entitlementKeys(*chosen);
}

std::vector<std::string> signedEntitlementKeys(const std::filesystem::path& bundleOrFile, std::stop_token stop)
{
    if (stop.stop_requested()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path file = bundleOrFile;
    if (std::filesystem::is_directory(bundleOrFile, ec)) {
        const auto executable = bundle::mainExecutable(bundleOrFile);
        if (!executable) {
            return {};
        }
        file = *executable;
    }
    return withFile<std::vector<std::string>>(file, stop, [](Bytes bytes) { return signedEntitlementKeys(bytes); });
}

std::vector<LinkedDylib> linkedDylibs(Bytes bytes, std::stop_token stop)
{
    return linkedDylibs(SliceView::of(bytes), std::move(stop));
}

std::vector<LinkedDylib> linkedDylibs(const SliceView& view, std::stop_token stop)
{
    const Bytes bytes = view.file();
    std::vector<LinkedDylib> dylibs;
    std::unordered_set<std::string> known;  // paths already listed
    forEachSlice(view, everySlice, stop, [&](const Slice& slice) {
        forEachLoadCommand(bytes, slice, false, [&](const LoadCommand& command) {
            LinkedDylib::Kind kind;
            switch (command.command) {
            case lcLoadDylib: kind = LinkedDylib::Kind::load; break;
            case lcLoadWeakDylib: kind = LinkedDylib::Kind::weak; break;
            case lcReexportDylib: kind = LinkedDylib::Kind::reexport; break;
            case lcLazyLoadDylib: kind = LinkedDylib::Kind::lazy; break;
            case lcLoadUpwardDylib: kind = LinkedDylib::Kind::upward; break;
            default: return true;
            }
            if (command.size < 24) {
                return true;
            }
            const std::uint32_t nameOffset = load32(bytes.data() + command.offset + 8, slice.bigEndian);
            if (nameOffset < 24 || nameOffset >= command.size) {
                return true;
            }
            const auto text = textAt(bytes, command.offset + nameOffset, command.size - nameOffset);
            const auto length = std::min(text.find('\0'), text.size());
            if (length == 0) {
                return true;
            }
            std::string path = repairedUTF8(text.substr(0, length));
            if (known.insert(path).second) {
                dylibs.push_back({std::move(path), kind});
            }
            return true;
        });
        return true;
    });
    return dylibs;
}

std::vector<LinkedDylib> linkedDylibs(const std::filesystem::path& file, std::stop_token stop)
{
    return withFile<std::vector<LinkedDylib>>(file, stop, [&](Bytes bytes) { return linkedDylibs(bytes, stop); });
}

bool isEncrypted(Bytes bytes) { return isEncrypted(SliceView::of(bytes)); }

bool isEncrypted(const SliceView& view)
{
    const Bytes bytes = view.file();
    bool encrypted = false;
    forEachSlice(view, everySlice, {}, [&](const Slice& slice) {
        forEachLoadCommand(bytes, slice, false, [&](const LoadCommand& command) {
            if ((command.command == lcEncryptionInfo && command.size >= 20) ||
                (command.command == lcEncryptionInfo64 && command.size >= 24)) {
                encrypted = load32(bytes.data() + command.offset + 16, slice.bigEndian) != 0;
            }
            return !encrypted;
        });
        return !encrypted;
    });
    return encrypted;
}

bool isEncrypted(const std::filesystem::path& file, std::stop_token stop)
{
    return withFile<bool>(file, stop, [](Bytes bytes) { return isEncrypted(bytes); });
}

}  // namespace quorvane::BinaryInspector

namespace quorvane {

bool isMachOFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    std::uint8_t head[4];
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::pread(fd, head, 4, 0) == 4;
    ::close(fd);
    if (!read) {
        return false;
    }
    switch (macho::load32(head, false)) {
    case 0xFEEDFACE:
    case 0xFEEDFACF:
    case 0xCAFEBABE:
    case 0xBEBAFECA:
        return true;
    default:
        return false;
    }
}

}  // namespace quorvane
