#pragma once
// Our own filler for the format texts of the text table. Table texts are
// data, never handed to printf: only the placeholders below are understood,
// everything else is copied as it stands.
//
//   %@                 the next argument as text
//   %d %i %ld %lld     the next argument as a whole number (plain digits, no grouping)
//   %1$@ %2$d %3$lld   the argument named by its position, counted from 1
//   %%                 one percent sign
//
// Rules that keep a broken translation or a wrong call harmless:
// - a placeholder whose argument is missing stays in the output as written;
// - a "%" that starts no placeholder above (for example "100% Offline") is kept;
// - a number given for %@ is written as digits, a text given for %d as the text;
// - arguments no placeholder asks for are ignored.
// Sequential placeholders count among themselves: "%2$@ %@" takes the second
// argument, then the first.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvane {

// One argument of a format: a text or a signed 64-bit whole number. A text
// argument is a view: it must outlive the call it is passed to, which is
// always the case for arguments written in the call itself.
class FormatArgument {
public:
    FormatArgument(std::string_view text) : value_(text) {}
    FormatArgument(const std::string& text) : value_(std::string_view(text)) {}
    FormatArgument(const char* text) : value_(std::string_view(text ? text : "")) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArgument(T number) : value_(static_cast<std::int64_t>(number))
    {
    }

    bool isText() const { return std::holds_alternative<std::string_view>(value_); }
    // The argument as written into the output: a text as it is, a number
    // as plain decimal digits with its sign.
    std::string asText() const;

private:
    std::variant<std::string_view, std::int64_t> value_;
};

enum class PlaceholderKind { text, integer };

// One placeholder found in a format.
struct Placeholder {
    std::size_t offset = 0;         // byte offset of the "%"
    std::size_t length = 0;         // bytes of the whole placeholder
    std::size_t argumentIndex = 0;  // 0-based index of the argument it takes
    bool positional = false;        // written as %n$...
    PlaceholderKind kind = PlaceholderKind::text;

    bool operator==(const Placeholder&) const = default;
};

// The placeholders of a format, in the order they appear ("%%" is not one).
std::vector<Placeholder> parsePlaceholders(std::string_view format);

// What a format asks of its arguments: element i is the kind that argument i
// fills, whether the format names it by position or in sequence. A format
// that uses one argument as two different kinds, or leaves a gap in the
// numbering (%1$@ and %3$@ without %2$), has ok == false.
struct FormatSignature {
    bool ok = true;
    std::vector<PlaceholderKind> arguments;

    bool operator==(const FormatSignature&) const = default;
};
FormatSignature formatSignature(std::string_view format);

// Fills format with arguments as described above.
std::string formatString(std::string_view format, std::span<const FormatArgument> arguments);
std::string formatString(std::string_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace quorvane
