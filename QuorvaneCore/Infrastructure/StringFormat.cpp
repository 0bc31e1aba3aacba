/*
 * Fills format texts with arguments and reports what a format asks for. A single reader,
 * readPlaceholder, decides what counts as a placeholder, so the list from parsePlaceholders and
 * the output of formatString agree. It leaves numbering to its callers: both loops keep a counter
 * that only placeholders without a position advance, and both skip "%%" before calling it.
 * formatSignature folds the parsed list into one kind per argument.
 */
#include "QuorvaneCore/Infrastructure/StringFormat.hpp"

#include <algorithm>

namespace quorvane {

std::string FormatArgument::asText() const
{
    if (const auto* text = std::get_if<std::string_view>(&value_)) {
        return std::string(*text);
    }
    return std::to_string(std::get<std::int64_t>(value_));
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the placeholder that starts with the "%" at offset; false when the
// text there is no placeholder we understand.
bool readPlaceholder(std::string_view format, std::size_t offset, Placeholder& out)
{
    std::size_t i = offset + 1;
    std::size_t position = 0;
    bool positional = false;
    // A position cannot start with 0, so position - 1 further down does not wrap around. "%0$@"
    // skips this branch and is then refused because "0" names no kind.
    if (i < format.size() && isDigit(format[i]) && format[i] != '0') {
        std::size_t j = i;
        std::size_t value = 0;
        // Stopping once value reaches 1000 rules out overflow and keeps positions at 999 or less,
        // which also bounds the resize in formatSignature.
        while (j < format.size() && isDigit(format[j]) && value < 1000) {
            value = value * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        if (j < format.size() && format[j] == '$' && value < 1000) {
            positional = true;
            position = value;
            i = j + 1;
        }
        else {
            // Digits without a "$" after them would be a field width, as in "%5d", and are
            // refused.
            return false;
        }
    }
    if (i >= format.size()) {
        return false;
    }
    PlaceholderKind kind;
    if (format[i] == '@') {
        kind = PlaceholderKind::text;
        ++i;
    }
    else {
        std::size_t longs = 0;
        // Takes two "l" at most; in "%llld" the third one then fails the test for "d" or "i".
        while (i < format.size() && format[i] == 'l' && longs < 2) {
            ++longs;
            ++i;
        }
        if (i >= format.size() || (format[i] != 'd' && format[i] != 'i')) {
            return false;
        }
        kind = PlaceholderKind::integer;
        ++i;
    }
    out.offset = offset;
    out.length = i - offset;
    out.positional = positional;
    out.argumentIndex = positional ? position - 1 : 0;
    out.kind = kind;
    return true;
}

}  // namespace

std::vector<Placeholder> parsePlaceholders(std::string_view format)
{
    std::vector<Placeholder> found;
    std::size_t sequential = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            // Steps over both signs, so that "%%d" is a percent sign and a letter, not a
            // placeholder.
            i += 2;
            continue;
        }
        Placeholder placeholder;
        if (readPlaceholder(format, i, placeholder)) {
            if (!placeholder.positional) {
                placeholder.argumentIndex = sequential++;
            }
            found.push_back(placeholder);
            i += placeholder.length;
        }
        else {
            // Moves past the "%" alone, since a real placeholder may follow closely: in "%5%@" the
            // "%@" is still found.
            ++i;
        }
    }
    return found;
}

FormatSignature formatSignature(std::string_view format)
{
    FormatSignature signature;
    std::vector<bool> seen;
    for (const auto& placeholder : parsePlaceholders(format)) {
        const auto index = placeholder.argumentIndex;
        if (index >= signature.arguments.size()) {
            // The new elements are only filler; seen tells them from kinds that were really asked
            // for. "%1$@ %3$@" leaves seen as true, false, true, and the gap clears ok below.
            signature.arguments.resize(index + 1, PlaceholderKind::text);
            seen.resize(index + 1, false);
        }
        if (seen[index] && signature.arguments[index] != placeholder.kind) {
            signature.ok = false;
        }
        signature.arguments[index] = placeholder.kind;
        seen[index] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
        signature.ok = false;
    }
    return signature;
}

std::string formatString(std::string_view format, std::span<const FormatArgument> arguments)
{
    std::string out;
    out.reserve(format.size() + 16 * arguments.size());
    // Start of the text not yet written to out. Literal text is appended in stretches when a
    // placeholder, a "%%" or the end is reached.
    std::size_t copied = 0;
    std::size_t sequential = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            // The stretch includes the first "%" and the second is skipped: "50%% off" appends
            // "50%" and goes on from offset 4.
            out.append(format.substr(copied, i + 1 - copied));
            i += 2;
            copied = i;
            continue;
        }
        Placeholder placeholder;
        if (!readPlaceholder(format, i, placeholder)) {
            ++i;
            continue;
        }
        // The counter advances even when the argument turns out to be missing.
        const auto index = placeholder.positional ? placeholder.argumentIndex : sequential++;
        out.append(format.substr(copied, i - copied));
        if (index < arguments.size()) {
            out += arguments[index].asText();
        }
        else {
            out.append(format.substr(i, placeholder.length));
        }
        i += placeholder.length;
        copied = i;
    }
    out.append(format.substr(copied));
    return out;
}

std::string formatString(std::string_view format, std::initializer_list<FormatArgument> arguments)
{
    return formatString(format, std::span<const FormatArgument>(arguments.begin(), arguments.size()));
}

}  // namespace quorvane
