#pragma once
// A text shown to the user, kept as a key of the text table and its
// arguments so that it is put into words in whichever interface language is
// current when it is shown or exported. Issues and readiness findings carry
// one beside their English sentence; the sentence stays what is stored and
// what a reader without the key (an older file) falls back to.
//
// An argument is a value put in as it stands (a name, a domain, a list of
// names), a whole number, a key of its own that is shown in the same
// language (a feature name, say), a byte count (written with the language's
// digits and units), a number with one decimal, or a list of texts of their own, each put into words
// in the same language and joined by a separator.
//
// JSON: {"key": "…", "arguments": ["api.example.com", 3, {"key": "usage.feature.Camera"},
//        {"bytes": 2048}, {"decimal": 12.5}, {"list": [{"key": "…"}, …], "separator": ", "}]};
// "arguments" is left out when there are none.

#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct IssueText;

class IssueTextArgument {
public:
    enum class Kind { text, number, key, byteCount, decimal, list };

    // Defined below IssueText: the list of items needs the whole type.
    IssueTextArgument(std::string text);
    IssueTextArgument(std::string_view text);
    IssueTextArgument(const char* text);
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    IssueTextArgument(T number);
    // A key of the text table, shown in the language of the text it fills.
    static IssueTextArgument key(std::string key);
    // A size in bytes, written as the language writes sizes.
    static IssueTextArgument byteCount(std::int64_t bytes);
    // A number with one decimal, written with the language's digits.
    static IssueTextArgument decimal(double value);
    // Texts shown in the language of the text they fill, joined by separator
    // (which is put in as it stands).
    static IssueTextArgument list(std::vector<IssueText> items, std::string separator);
    // One text of its own: a list of one.
    static IssueTextArgument nested(IssueText text);

    Kind kind() const { return kind_; }
    // The value of a text argument, the key of a key argument, or the
    // separator of a list.
    const std::string& text() const { return text_; }
    // The number of a number argument, the bytes of a byte count.
    std::int64_t number() const { return number_; }
    double decimalValue() const { return decimal_; }
    // The items of a list.
    const std::vector<IssueText>& items() const { return items_; }

    // The argument as it is shown in the bundle's language.
    std::string rendered(const LocalizationBundle& bundle) const;

    static IssueTextArgument fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const IssueTextArgument&) const = default;

private:
    IssueTextArgument(Kind kind, std::string text);

    Kind kind_ = Kind::text;
    std::string text_;
    std::int64_t number_ = 0;
    double decimal_ = 0;
    std::vector<IssueText> items_;
};

struct IssueText {
    std::string key;
    std::vector<IssueTextArgument> arguments;

    IssueText() = default;
    IssueText(std::string key, std::vector<IssueTextArgument> arguments = {})
        : key(std::move(key)), arguments(std::move(arguments))
    {
    }

    // The text in the bundle's language (English where that table lacks
    // the key), filled with the arguments; none when no table holds the key.
    std::optional<std::string> rendered(const LocalizationBundle& bundle) const;
    // Rendered in English; the key itself when no table holds it.
    std::string english() const;
    // Rendered in the bundle's language, else English, else the key itself.
    std::string renderedOrKey(const LocalizationBundle& bundle) const;

    static IssueText fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const IssueText&) const = default;
};

inline IssueTextArgument::IssueTextArgument(std::string text) : kind_(Kind::text), text_(std::move(text)) {}
inline IssueTextArgument::IssueTextArgument(std::string_view text) : kind_(Kind::text), text_(text) {}
inline IssueTextArgument::IssueTextArgument(const char* text) : kind_(Kind::text), text_(text ? text : "") {}
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
inline IssueTextArgument::IssueTextArgument(T number) : kind_(Kind::number), number_(static_cast<std::int64_t>(number))
{
}
inline IssueTextArgument::IssueTextArgument(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

// The text in the given language (by default the current interface
// language), else english (an issue or finding read from a file written
// before texts had keys, or a key no table holds).
std::string shownText(const std::optional<IssueText>& text, std::string_view english,
                      const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane
