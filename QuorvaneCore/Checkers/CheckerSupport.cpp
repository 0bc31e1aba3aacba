#include "QuorvaneCore/Checkers/CheckerSupport.hpp"

#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/regex.h>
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

std::string toUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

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
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string prefixUTF16(std::string_view text, std::size_t maxUnits)
{
    // Walk the UTF-8 lead bytes; a four-byte sequence is two UTF-16 units.
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t width = byte >= 0xF0 ? 2 : 1;
        if (units + width > maxUnits) {
            return std::string(text.substr(0, i));
        }
        units += width;
    }
    return std::string(text);
}

std::vector<std::string> regexMatches(std::string_view pattern, std::string_view text, std::size_t maxUnits, int group)
{
    std::vector<std::string> out;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const icu::UnicodeString patternText =
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<std::int32_t>(pattern.size())));
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(patternText, 0, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        return out;
    }
    const std::string capped = prefixUTF16(text, maxUnits);
    const icu::UnicodeString subject =
        icu::UnicodeString::fromUTF8(icu::StringPiece(capped.data(), static_cast<std::int32_t>(capped.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
    if (U_FAILURE(status) || !matcher) {
        return out;
    }
    matcher->setTimeLimit(kRegexTimeLimit, status);
    status = U_ZERO_ERROR;
    while (matcher->find(status) && U_SUCCESS(status)) {
        if (group > matcher->groupCount()) {
            break;
        }
        const std::int32_t start = matcher->start(group, status);
        if (U_FAILURE(status)) {
            break;
        }
        if (start < 0) {
            continue;  // the group did not take part
        }
        out.push_back(toUTF8(matcher->group(group, status)));
        if (U_FAILURE(status)) {
            break;
        }
    }
    return out;
}

bool containsIgnoringCase(std::string_view text, std::string_view needle)
{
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
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

bool itemExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::vector<std::string> splitNonEmpty(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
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
        if (count > 0) {
            out += separator;
        }
        out += item;
        ++count;
    }
    return out;
}

}  // namespace quorvane::checkers
