/*
 * Builds, displays and stores findings whose message can exist twice: as plain English in message
 * and as a translatable text in messageText. Display tries the translatable text first and falls
 * back to the English one.
 */
#include "QuorvaneCore/Model/ReadinessFinding.hpp"

namespace quorvane {

ReadinessFinding ReadinessFinding::keyed(std::string category, ReadinessSeverity severity, std::string id,
                                         IssueText text, std::optional<std::string> docURL)
{
    // english() has to run before text is moved into messageText below; the other order would read
    // a moved-from object.
    ReadinessFinding f{std::move(category), severity, std::move(id), text.english(), std::move(docURL)};
    f.messageText = std::move(text);
    return f;
}

std::string ReadinessFinding::shownMessage() const
{
    if (messageText) {
        // An empty result is no error: control falls through to the lookup by the stored message,
        // as for findings without messageText.
        if (auto shown = messageText->rendered(LocalizedString::localizationBundle())) {
            return *shown;
        }
    }
    return LocalizedString::readinessCheckTitle(message);
}

ReadinessFinding ReadinessFinding::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ReadinessFinding f;
    f.category = json::required<std::string>(o, "category");
    f.severity = json::required<ReadinessSeverity>(o, "severity");
    f.id = json::required<std::string>(o, "id");
    f.message = json::required<std::string>(o, "message");
    f.docURL = json::optional<std::string>(o, "docURL");
    f.messageText = json::optional<IssueText>(o, "messageText");
    return f;
}

json::Json ReadinessFinding::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "category", category);
    json::put(o, "severity", severity);
    json::put(o, "id", id);
    json::put(o, "message", message);
    json::putIfPresent(o, "docURL", docURL);
    json::putIfPresent(o, "messageText", messageText);
    return o;
}

}  // namespace quorvane
