#include "QuorvaneCore/Infrastructure/RegexCapture.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>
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

}  // namespace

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
