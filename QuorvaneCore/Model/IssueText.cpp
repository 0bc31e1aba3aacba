/*
 * Keeps user-visible texts as keys with typed arguments and puts them into words only when a
 * language bundle is given. Rendering is recursive: a text renders its arguments, and a list
 * argument renders its items as texts in the same bundle. The JSON form keeps the unrendered
 * values, so a stored text can be shown later in another language.
 */
#include "QuorvaneCore/Model/IssueText.hpp"

#include "QuorvaneCore/Model/ByteCountFormat.hpp"

namespace quorvane {

IssueTextArgument IssueTextArgument::key(std::string key) { return IssueTextArgument(Kind::key, std::move(key)); }

IssueTextArgument IssueTextArgument::byteCount(std::int64_t bytes)
{
    // The text stays empty for this kind; the size lives in number_, which plain numbers also use,
    // so kind_ must be checked to tell 2048 bytes from the number 2048.
    IssueTextArgument argument(Kind::byteCount, std::string());
    argument.number_ = bytes;
    return argument;
}

IssueTextArgument IssueTextArgument::decimal(double value)
{
    IssueTextArgument argument(Kind::decimal, std::string());
    argument.decimal_ = value;
    return argument;
}

IssueTextArgument IssueTextArgument::list(std::vector<IssueText> items, std::string separator)
{
    // A list has no text of its own, so text_ holds the separator.
    IssueTextArgument argument(Kind::list, std::move(separator));
    argument.items_ = std::move(items);
    return argument;
}

IssueTextArgument IssueTextArgument::nested(IssueText text)
{
    std::vector<IssueText> items;
    items.push_back(std::move(text));
    // With one item the separator is never used. The argument's kind is list, and it is also saved
    // and read back as one.
    return list(std::move(items), std::string());
}

std::string IssueTextArgument::rendered(const LocalizationBundle& bundle) const
{
    switch (kind_) {
    case Kind::text: return text_;
    case Kind::number: return std::to_string(number_);
    case Kind::key: return bundle.localizedString(text_);
    case Kind::byteCount: return text::byteCountText(number_, bundle);
    // Rounding to one decimal happens only here; decimal_ and the JSON keep the full value.
    case Kind::decimal: return text::localizedDecimal(decimal_, 1, bundle.languageCode());
    case Kind::list: {
        std::string out;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // The separator goes before every item but the first: A, B and C with ", " give "A, B,
            // C", and an empty list gives an empty string.
            if (i != 0) {
                out += text_;
            }
            // An item whose key no table holds shows as its key, so one unknown item does not
            // blank the whole list.
            out += items_[i].renderedOrKey(bundle);
        }
        return out;
    }
    }
    return text_;
}

IssueTextArgument IssueTextArgument::fromJSON(const json::Json& value)
{
    if (value.is_string()) {
        return IssueTextArgument(value.get<std::string>());
    }
    // Only whole numbers match here; 3.0 is a float in JSON and ends in the error below, since
    // decimals need the object form.
    if (value.is_number_integer()) {
        return IssueTextArgument(value.get<std::int64_t>());
    }
    if (value.is_object()) {
        // The order of these tests decides for an object with several of the keys: one with both
        // "bytes" and "key" is read as a byte count.
        if (value.contains("bytes")) {
            return byteCount(json::required<std::int64_t>(value, "bytes"));
        }
        if (value.contains("decimal")) {
            return decimal(json::required<double>(value, "decimal"));
        }
        if (value.contains("list")) {
            return list(json::required<std::vector<IssueText>>(value, "list"),
                        json::required<std::string>(value, "separator"));
        }
        return key(json::required<std::string>(value, "key"));
    }
    throw json::DecodeError("expected a text, a whole number or an object with a key, bytes or a list");
}

json::Json IssueTextArgument::toJSON() const
{
    switch (kind_) {
    case Kind::text: return text_;
    case Kind::number: return number_;
    case Kind::key: {
        json::Json o = json::Json::object();
        json::put(o, "key", text_);
        return o;
    }
    case Kind::byteCount: {
        json::Json o = json::Json::object();
        json::put(o, "bytes", number_);
        return o;
    }
    case Kind::decimal: {
        json::Json o = json::Json::object();
        json::put(o, "decimal", decimal_);
        return o;
    }
    case Kind::list: {
        json::Json o = json::Json::object();
        json::put(o, "list", items_);
        json::put(o, "separator", text_);
        return o;
    }
    }
    return text_;
}

std::optional<std::string> IssueText::rendered(const LocalizationBundle& bundle) const
{
    auto format = bundle.lookup(key);
    if (!format) {
        return std::nullopt;
    }
    // The argument texts are kept alive here; FormatArgument only views them.
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const auto& argument : arguments) {
        // Numbers get an empty placeholder so that texts[i] still belongs to arguments[i] in the
        // second loop.
        texts.push_back(argument.kind() == IssueTextArgument::Kind::number ? std::string() : argument.rendered(bundle));
    }
    std::vector<FormatArgument> filled;
    filled.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].kind() == IssueTextArgument::Kind::number) {
            // Plain numbers reach the formatter as integers, not as text. Byte counts and decimals
            // were already written out in the language's style and go in as text.
            filled.emplace_back(arguments[i].number());
        }
        else {
            filled.emplace_back(std::string_view(texts[i]));
        }
    }
    return formatString(*format, filled);
}

std::string IssueText::english() const
{
    return rendered(LocalizedString::localizationBundle("en")).value_or(key);
}

std::string IssueText::renderedOrKey(const LocalizationBundle& bundle) const
{
    return rendered(bundle).value_or(key);
}

IssueText IssueText::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    IssueText text;
    text.key = json::required<std::string>(o, "key");
    text.arguments = json::valueOr<std::vector<IssueTextArgument>>(o, "arguments");
    return text;
}

json::Json IssueText::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "key", key);
    // Leaving out an empty list loses nothing, as fromJSON reads a missing "arguments" as empty.
    if (!arguments.empty()) {
        json::put(o, "arguments", arguments);
    }
    return o;
}

std::string shownText(const std::optional<IssueText>& text, std::string_view english, const LocalizationBundle& in)
{
    if (text) {
        // Uses rendered and not renderedOrKey, so that an unknown key falls through to the stored
        // English sentence instead of showing the raw key.
        if (auto shown = text->rendered(in)) {
            return *shown;
        }
    }
    return std::string(english);
}

}  // namespace quorvane
