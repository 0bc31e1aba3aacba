#include "QuorvaneCore/Assistance/AIStreamReader.hpp"

#include "QuorvaneCore/Assistance/AITexts.hpp"

#include <nlohmann/json.hpp>

namespace quorvane {

namespace {

constexpr std::string_view dataPrefix = "data: ";

// The "message" text of an error object, if it has one.
const std::string* messageOf(const nlohmann::json& object)
{
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find("message");
    if (it == object.end() || !it->is_string()) {
        return nullptr;
    }
    return &it->get_ref<const std::string&>();
}

// A data line holding an event of either provider, whatever its type.
bool isProviderEvent(std::string_view line)
{
    if (line.substr(0, dataPrefix.size()) != dataPrefix) {
        return false;
    }
    const auto json = nlohmann::json::parse(line.substr(dataPrefix.size()), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return false;
    }
    const auto type = json.find("type");
    return type != json.end() && type->is_string();
}

AIStreamReader::Event errorEvent(const std::string* message)
{
    return {AIStreamReader::Event::Kind::error, message != nullptr ? *message : ai_texts::providerFailed()};
}

}  // namespace

std::optional<AIStreamReader::Event> AIStreamReader::interpretLine(std::string_view line)
{
    if (line.substr(0, dataPrefix.size()) != dataPrefix) {
        return std::nullopt;
    }
    const std::string_view payload = line.substr(dataPrefix.size());
    if (payload == "[DONE]") {
        return Event{Event::Kind::done, {}};
    }
    const auto json = nlohmann::json::parse(payload, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
        return std::nullopt;
    }
    const auto& typeName = type->get_ref<const std::string&>();
    const auto delta = json.find("delta");
    if (typeName == "content_block_delta") {
        if (delta != json.end() && delta->is_object()) {
            const auto text = delta->find("text");
            if (text != delta->end() && text->is_string()) {
                return Event{Event::Kind::text, text->get<std::string>()};
            }
        }
        return std::nullopt;
    }
    if (typeName == "response.output_text.delta") {
        if (delta != json.end() && delta->is_string()) {
            return Event{Event::Kind::text, delta->get<std::string>()};
        }
        return std::nullopt;
    }
    if (typeName == "error") {
        // Anthropic nests the message in "error", OpenAI puts it at the top
        // level. An error event without any message is skipped: the stream
        // goes on.
        const auto nested = json.find("error");
        if (nested != json.end()) {
            if (const auto* message = messageOf(*nested)) {
                return errorEvent(message);
            }
        }
        if (const auto* message = messageOf(json)) {
            return errorEvent(message);
        }
        return std::nullopt;
    }
    if (typeName == "response.failed") {
        const std::string* message = nullptr;
        const auto response = json.find("response");
        if (response != json.end() && response->is_object()) {
            const auto nested = response->find("error");
            if (nested != response->end()) {
                message = messageOf(*nested);
            }
        }
        return errorEvent(message);
    }
    return std::nullopt;
}

void AIStreamReader::endLine(std::vector<Event>& events)
{
    if (!overlong_) {
        if (auto event = interpretLine(line_)) {
            finished_ = event->kind != Event::Kind::text;
            sawEvent_ = true;
            events.push_back(std::move(*event));
        } else if (!sawEvent_ && isProviderEvent(line_)) {
            sawEvent_ = true;
        }
    }
    line_.clear();
    overlong_ = false;
}

std::vector<AIStreamReader::Event> AIStreamReader::feed(std::string_view bytes)
{
    std::vector<Event> events;
    std::size_t i = 0;
    while (i < bytes.size() && !finished_) {
        if (afterCR_) {
            afterCR_ = false;
            if (bytes[i] == '\n') {
                ++i;  // the LF of a CRLF whose CR ended the line already
                continue;
            }
        }
        const std::size_t end = bytes.find_first_of("\r\n", i);
        const std::string_view part = bytes.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        if (!overlong_) {
            if (line_.size() + part.size() > maxLineBytes) {
                overlong_ = true;
                line_.clear();
            } else {
                line_.append(part);
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        afterCR_ = bytes[end] == '\r';
        i = end + 1;
        endLine(events);
    }
    return events;
}

std::vector<AIStreamReader::Event> AIStreamReader::finish()
{
    std::vector<Event> events;
    if (!finished_ && (!line_.empty() || overlong_)) {
        endLine(events);
    }
    return events;
}

}  // namespace quorvane
