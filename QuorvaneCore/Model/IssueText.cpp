#include "QuorvaneCore/Model/IssueText.hpp"

namespace quorvane {

IssueTextArgument IssueTextArgument::key(std::string key) { return IssueTextArgument(Kind::key, std::move(key)); }

IssueTextArgument IssueTextArgument::fromJSON(const json::Json& value)
{
    if (value.is_string()) {
        return IssueTextArgument(value.get<std::string>());
    }
    if (value.is_number_integer()) {
        return IssueTextArgument(value.get<std::int64_t>());
    }
    if (value.is_object()) {
        return key(json::required<std::string>(value, "key"));
    }
    throw json::DecodeError("expected a text, a whole number or an object with a key");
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
        switch (argument.kind()) {
        case IssueTextArgument::Kind::text: texts.push_back(argument.text()); break;
        case IssueTextArgument::Kind::number: texts.emplace_back(); break;
        case IssueTextArgument::Kind::key: texts.push_back(bundle.localizedString(argument.text())); break;
        }
    }
    std::vector<FormatArgument> filled;
    filled.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].kind() == IssueTextArgument::Kind::number) {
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
    if (!arguments.empty()) {
        json::put(o, "arguments", arguments);
    }
    return o;
}

std::string shownText(const std::optional<IssueText>& text, std::string_view english)
{
    if (text) {
        if (auto shown = text->rendered(LocalizedString::localizationBundle())) {
            return *shown;
        }
    }
    return std::string(english);
}

}  // namespace quorvane
