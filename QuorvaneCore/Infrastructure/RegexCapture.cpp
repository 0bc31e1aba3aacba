#include "QuorvaneCore/Infrastructure/RegexCapture.hpp"

#include <unicode/regex.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

namespace quorvane::text {
namespace {

// ICU counts matching effort in "work units" of a few million steps each;
// a handful of them is far beyond what any pattern here needs on an issue
// text, and stops a pathological one.
constexpr int32_t matchTimeLimit = 8;

// Compiled patterns are immutable and shared between threads; a matcher is
// made per call. The patterns come from the program, so the cache stays small.
const icu::RegexPattern* compiled(std::string_view pattern, RegexOptions options)
{
    static std::mutex lock;
    static std::map<std::pair<std::string, RegexOptions>, std::unique_ptr<icu::RegexPattern>> cache;
    std::lock_guard guard(lock);
    auto key = std::make_pair(std::string(pattern), options);
    if (const auto it = cache.find(key); it != cache.end()) {
        return it->second.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const uint32_t flags = options == RegexOptions::anchorsMatchLines ? UREGEX_MULTILINE : 0;
    std::unique_ptr<icu::RegexPattern> made(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))), flags,
        parseError, status));
    if (U_FAILURE(status)) {
        made.reset();
    }
    const auto* result = made.get();
    cache.emplace(std::move(key), std::move(made));
    return result;
}

std::string toUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Appends the group's text of each match the matcher finds from where it
// stands; false when the search ended early (the time limit, a group the
// pattern does not have).
bool collectMatches(icu::RegexMatcher& matcher, int group, std::vector<std::string>& out)
{
    UErrorCode status = U_ZERO_ERROR;
    while (matcher.find(status) && U_SUCCESS(status)) {
        if (group > matcher.groupCount()) {
            return false;
        }
        const int32_t start = matcher.start(group, status);
        if (U_FAILURE(status)) {
            return false;
        }
        if (start < 0) {
            continue;  // the group did not take part
        }
        out.push_back(toUTF8(matcher.group(group, status)));
        if (U_FAILURE(status)) {
            return false;
        }
    }
    return U_SUCCESS(status);
}

// A matcher of the compiled pattern over the text (held by subject), or none.
std::unique_ptr<icu::RegexMatcher> matcherOver(std::string_view pattern, std::string_view text,
                                               icu::UnicodeString& subject)
{
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return nullptr;
    }
    const auto* compiledPattern = compiled(pattern, RegexOptions::none);
    if (!compiledPattern) {
        return nullptr;
    }
    subject = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiledPattern->matcher(subject, status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return matcher;
}

}  // namespace

std::vector<std::string> allCaptures(std::string_view pattern, std::string_view text, int group,
                                     std::int32_t timeLimit)
{
    std::vector<std::string> out;
    icu::UnicodeString subject;
    const auto matcher = group < 0 ? nullptr : matcherOver(pattern, text, subject);
    if (!matcher) {
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    matcher->setTimeLimit(timeLimit, status);
    collectMatches(*matcher, group, out);
    return out;
}

namespace {

// The set of a match shape, made once per set text.
const icu::UnicodeSet* shapeSet(std::string_view characters)
{
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<icu::UnicodeSet>, std::less<>> cache;
    std::lock_guard guard(lock);
    if (const auto it = cache.find(characters); it != cache.end()) {
        return it->second.get();
    }
    // "(?i)" in front of a set asks for its case-insensitive closure, as the
    // regular expression compiler makes it.
    std::string_view body = characters;
    const bool caseless = body.starts_with("(?i)");
    if (caseless) {
        body.remove_prefix(4);
    }
    UErrorCode status = U_ZERO_ERROR;
    auto set = std::make_unique<icu::UnicodeSet>(
        icu::UnicodeString::fromUTF8(icu::StringPiece(body.data(), static_cast<int32_t>(body.size()))), status);
    if (U_FAILURE(status)) {
        set.reset();
    } else {
        if (caseless) {
            set->closeOver(USET_CASE_INSENSITIVE);
            set->removeAllStrings();
        }
        set->freeze();
    }
    const auto* result = set.get();
    cache.emplace(std::string(characters), std::move(set));
    return result;
}

// Whether the UTF-16 run holds an ASCII text, ASCII case aside.
bool holdsASCII(const char16_t* run, int32_t length, std::string_view holds)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    const auto size = static_cast<int32_t>(holds.size());
    for (int32_t at = 0; at + size <= length; ++at) {
        int32_t i = 0;
        while (i < size && lower(run[at + i]) == lower(static_cast<char16_t>(holds[static_cast<std::size_t>(i)]))) {
            ++i;
        }
        if (i == size) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> allCaptures(std::string_view pattern, std::string_view text, int group,
                                     std::int32_t timeLimit, const RegexMatchShape& shape)
{
    const auto* characters = shapeSet(shape.characters);
    if (!characters) {
        return allCaptures(pattern, text, group, timeLimit);
    }
    std::vector<std::string> out;
    icu::UnicodeString subject;
    const auto matcher = group < 0 ? nullptr : matcherOver(pattern, text, subject);
    if (!matcher) {
        return out;
    }
    // The run's search sees what lies around it (word boundaries) but
    // matches only inside it.
    matcher->useTransparentBounds(true);
    matcher->useAnchoringBounds(false);
    const char16_t* units = subject.getBuffer();
    const int32_t length = subject.length();
    const auto inRun = [&](int32_t at) {
        UChar32 c = 0;
        U16_NEXT(units, at, length, c);
        return std::pair(characters->contains(c), at);
    };
    int32_t start = 0;
    while (start < length) {
        // The next run of characters a match may hold.
        for (auto [holds, next] = inRun(start); !holds; std::tie(holds, next) = inRun(start)) {
            start = next;
            if (start >= length) {
                return out;
            }
        }
        int32_t end = start;
        for (auto [holds, next] = inRun(end); holds; std::tie(holds, next) = inRun(end)) {
            end = next;
            if (end >= length) {
                break;
            }
        }
        if (holdsASCII(units + start, end - start, shape.holds)) {
            UErrorCode status = U_ZERO_ERROR;
            matcher->region(start, end, status);
            matcher->setTimeLimit(timeLimit, status);
            if (U_FAILURE(status) || !collectMatches(*matcher, group, out)) {
                return out;  // the time limit: what was found so far
            }
        }
        start = end;
    }
    return out;
}

std::optional<std::string> firstCapture(std::string_view pattern, std::string_view text, RegexOptions options,
                                        int group)
{
    if (text.size() > static_cast<std::size_t>(INT32_MAX) || group < 0) {
        return std::nullopt;
    }
    const auto* compiledPattern = compiled(pattern, options);
    if (!compiledPattern) {
        return std::nullopt;
    }
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiledPattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher) {
        return std::nullopt;
    }
    matcher->setTimeLimit(matchTimeLimit, status);
    if (U_FAILURE(status) || group > matcher->groupCount()) {
        return std::nullopt;
    }
    if (!matcher->find(status) || U_FAILURE(status)) {
        return std::nullopt;
    }
    if (matcher->start(group, status) < 0 || U_FAILURE(status)) {
        return std::nullopt;
    }
    const icu::UnicodeString captured = matcher->group(group, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string out;
    captured.toUTF8String(out);
    return out;
}

}  // namespace quorvane::text
