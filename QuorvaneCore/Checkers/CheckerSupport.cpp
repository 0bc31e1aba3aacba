/*
 * Bounds and normalises the texts, value lists and file probes that findings are built from. Long
 * UTF-8 texts go through prefixUTF16Length, whose byte walk sets the cut for prefixUTF16 and for
 * both regex searches, so they agree on where a text ends. Value lists go to listedValues and
 * moreValuesFinding, which share the threshold kMaxFindingsPerKey and the helper namedValues. The
 * file probes look at the entry at the path itself and do not follow a link there. No state is
 * kept between calls.
 */
#include "QuorvaneCore/Checkers/CheckerSupport.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/RegexCapture.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <memory>
#include <system_error>

namespace quorvane::checkers {

namespace {

// One regular-expression match operation gives up after this many of the
// engine's time steps (on the order of a millisecond each), so hostile text
// cannot stall a scan.
constexpr std::int32_t kRegexTimeLimit = 5000;

// Full folding can change the length ("ß" becomes "ss"), so an index into the result does not map
// back to the source text. The callers only compare with it.
icu::UnicodeString folded(std::string_view text)
{
    icu::UnicodeString value = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    value.foldCase();
    return value;
}

}  // namespace

std::string docURL(std::string_view path) { return AppleDeveloperSite::url(path); }

std::string findingIDSuffix(std::string_view text)
{
    const std::string lower = text::lowercased(text);
    std::string out;
    // A separator is only remembered here and written in front of the next letter or digit, which
    // merges runs and keeps dots off both ends. "Café 2!" gives "caf.2": both bytes of the é, the
    // space and the "!" count as separators.
    bool pendingDot = false;
    for (const char c : lower) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (pendingDot && !out.empty()) {
                out += '.';
            }
            pendingDot = false;
            out += c;
        } else {
            pendingDot = true;
        }
    }
    return out;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // continuation byte
        }
        // A lead byte of 0xF0 or more starts a four-byte sequence, which UTF-16 stores as a
        // surrogate pair; shorter sequences take one unit.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::size_t prefixUTF16Length(std::string_view text, std::size_t maxUnits, std::size_t* unitsTaken)
{
    // Walk the UTF-8 lead bytes; a four-byte sequence is two UTF-16 units.
    std::size_t units = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t width = byte >= 0xF0 ? 2 : 1;
        // Stopping at the lead byte that does not fit keeps the returned index on a character
        // boundary. For "a😀b" and maxUnits 2, "a" takes one unit and the emoji would make three,
        // so the result is byte 1 with one unit taken.
        if (units + width > maxUnits) {
            break;
        }
        units += width;
    }
    if (unitsTaken != nullptr) {
        *unitsTaken = units;
    }
    return i;
}

std::string prefixUTF16(std::string_view text, std::size_t maxUnits)
{
    return std::string(text.substr(0, prefixUTF16Length(text, maxUnits)));
}

std::vector<std::string> regexMatches(std::string_view pattern, std::string_view text, std::size_t maxUnits, int group)
{
    // The text is cut before the search, so the engine takes the cut for the end of the text: an
    // end anchor can match there, and a match that would run past it is shortened or lost.
    return text::allCaptures(pattern, text.substr(0, prefixUTF16Length(text, maxUnits)), group, kRegexTimeLimit);
}

std::vector<std::string> regexMatches(std::string_view pattern, std::string_view text, std::size_t maxUnits, int group,
                                      const text::RegexMatchShape& shape)
{
    return text::allCaptures(pattern, text.substr(0, prefixUTF16Length(text, maxUnits)), group, kRegexTimeLimit,
                             shape);
}

bool containsIgnoringCase(std::string_view text, std::string_view needle)
{
    // ICU's indexOf gives -1 for an empty needle, so the rule that every text contains the empty
    // one has to be stated here.
    if (needle.empty()) {
        return true;
    }
    return folded(text).indexOf(folded(needle)) >= 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return folded(a) == folded(b);
}

bool isRegularFile(const std::filesystem::path& path)
{
    // The error_code form does not throw for a missing or unreadable path; the status then simply
    // is not that of a regular file.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

bool itemExists(const std::filesystem::path& path)
{
    // A link counts as present even when its target is gone.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::vector<std::string> splitNonEmpty(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // A text that ends in the separator leaves start equal to the size; that last round finds an
    // empty piece and ends the loop. "a,,b," gives "a" and "b".
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) {
            pieces.emplace_back(text.substr(start, stop - start));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return pieces;
}

std::string join(const std::vector<std::string>& items, std::string_view separator, std::size_t limit)
{
    std::string out;
    std::size_t count = 0;
    for (const auto& item : items) {
        if (count == limit) {
            break;
        }
        // Counting items, not testing out for emptiness, keeps the separator after an empty first
        // item: "" and "a" give ", a".
        if (count > 0) {
            out += separator;
        }
        out += item;
        ++count;
    }
    return out;
}

namespace {

std::string namedValues(const std::vector<std::string>& values, std::size_t first, std::size_t count)
{
    std::string out;
    for (std::size_t i = first; i < values.size() && i < first + count; ++i) {
        if (!out.empty()) {
            out += ", ";
        }
        out += text::cutToLength(values[i], kMaxNamedValueBytes);
    }
    return out;
}

}  // namespace

IssueTextArgument listedValues(const std::vector<std::string>& values)
{
    // Sixteen values are joined whole. A seventeenth switches to the nested message, which names
    // the first sixteen, each cut, and gives 17 as the count.
    if (values.size() <= kMaxFindingsPerKey) {
        return join(values, ", ");
    }
    return IssueTextArgument::nested(
        IssueText("finding.values.listed", {namedValues(values, 0, kMaxFindingsPerKey), values.size()}));
}

std::optional<ReadinessFinding> moreValuesFinding(const std::vector<std::string>& values, std::string_view key,
                                                  std::string category, ReadinessSeverity severity,
                                                  std::string_view idStem, std::string_view docPath)
{
    if (values.size() <= kMaxFindingsPerKey) {
        return std::nullopt;
    }
    // With 20 values this finding counts 4 and names values[16] to values[19]; with 30 it counts
    // 14 and names five, values[16] to values[20].
    return ReadinessFinding::keyed(
        std::move(category), severity, std::string(idStem) + "More",
        IssueText("finding.values.more", {std::string(key), values.size() - kMaxFindingsPerKey,
                                          namedValues(values, kMaxFindingsPerKey, kMaxNamedValues)}),
        docURL(docPath));
}

}  // namespace quorvane::checkers
