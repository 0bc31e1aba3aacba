#include "QuorvaneCore/Assistance/AIStreamReader.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Event = AIStreamReader::Event;
using Kind = Event::Kind;

std::vector<Event> readAll(const std::vector<std::string_view>& pieces)
{
    AIStreamReader reader;
    std::vector<Event> events;
    for (auto piece : pieces) {
        for (auto& e : reader.feed(piece)) {
            events.push_back(std::move(e));
        }
    }
    for (auto& e : reader.finish()) {
        events.push_back(std::move(e));
    }
    return events;
}

TEST(AIExplainerStreamReader, LinesAndTheirMeaning)
{
    const struct {
        const char* label;
        std::string_view line;
        std::optional<Event> event;
    } cases[] = {
        {"anthropic delta", R"(data: {"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"Hi"}})",
         Event{Kind::text, "Hi"}},
        {"empty anthropic delta", R"(data: {"type":"content_block_delta","delta":{"text":""}})", Event{Kind::text, ""}},
        {"openai delta", R"(data: {"type":"response.output_text.delta","delta":"Bonjour"})", Event{Kind::text, "Bonjour"}},
        {"end marker", "data: [DONE]", Event{Kind::done, {}}},
        {"end marker with a trailing space", "data: [DONE] ", std::nullopt},
        {"no space after the colon", R"(data:{"type":"response.output_text.delta","delta":"x"})", std::nullopt},
        {"event name line", "event: content_block_delta", std::nullopt},
        {"comment", ": keep-alive", std::nullopt},
        {"empty line", "", std::nullopt},
        {"payload with leading space is still JSON", R"(data:  {"type":"response.output_text.delta","delta":"y"})",
         Event{Kind::text, "y"}},
        {"not JSON", "data: hello", std::nullopt},
        {"JSON array", R"(data: ["content_block_delta"])", std::nullopt},
        {"delta text of the wrong kind", R"(data: {"type":"content_block_delta","delta":{"text":5}})", std::nullopt},
        {"openai delta as object", R"(data: {"type":"response.output_text.delta","delta":{"text":"x"}})", std::nullopt},
        {"other event", R"(data: {"type":"message_start","message":{}})", std::nullopt},
        {"no type", R"(data: {"delta":"x"})", std::nullopt},
        {"anthropic error", R"(data: {"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})",
         Event{Kind::error, "Overloaded"}},
        {"openai error, message at the top", R"(data: {"type":"error","code":"server_error","message":"Try again"})",
         Event{Kind::error, "Try again"}},
        // An error event without any message is skipped; the stream goes on.
        {"error without a message", R"(data: {"type":"error","error":{"type":"api_error"}})", std::nullopt},
        {"error with a message of the wrong kind", R"(data: {"type":"error","error":{"message":7},"message":null})",
         std::nullopt},
        {"openai failed response",
         R"(data: {"type":"response.failed","response":{"status":"failed","error":{"code":"server_error","message":"Model crashed"}}})",
         Event{Kind::error, "Model crashed"}},
        {"openai failed response without details", R"(data: {"type":"response.failed","response":{"error":null}})",
         Event{Kind::error, "The AI provider could not finish the answer."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AIStreamReader::interpretLine(c.line), c.event) << c.label;
    }
}

TEST(AIExplainerStreamReader, SplitsAnywhereGiveTheSameEvents)
{
    // Mixed terminators, a three-byte and a four-byte character, an event
    // line, a comment and a final line without a terminator.
    const std::string body =
        "event: content_block_delta\r\n"
        "data: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\"Caf\xC3\xA9 \"}}\r\n\r\n"
        ": ping\n"
        "data: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\"\xE2\x82\xAC \xF0\x9F\x9A\x80\"}}\r"
        "data: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\"!\"}}";
    const std::vector<Event> expected = {
        {Kind::text, "Caf\xC3\xA9 "}, {Kind::text, "\xE2\x82\xAC \xF0\x9F\x9A\x80"}, {Kind::text, "!"}};

    EXPECT_EQ(readAll({body}), expected);
    // Every single split point, then every byte on its own.
    for (std::size_t cut = 0; cut <= body.size(); ++cut) {
        const std::string_view all(body);
        EXPECT_EQ(readAll({all.substr(0, cut), all.substr(cut)}), expected) << "split at " << cut;
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < body.size(); ++i) {
        bytes.push_back(std::string_view(body).substr(i, 1));
    }
    EXPECT_EQ(readAll(bytes), expected);
}

TEST(AIExplainerStreamReader, StopsAtTheEndMarkerOrAnError)
{
    AIStreamReader reader;
    const auto events = reader.feed(
        "data: {\"type\":\"response.output_text.delta\",\"delta\":\"a\"}\n"
        "data: [DONE]\n"
        "data: {\"type\":\"response.output_text.delta\",\"delta\":\"after\"}\n");
    EXPECT_EQ(events, (std::vector<Event>{{Kind::text, "a"}, {Kind::done, {}}}));
    EXPECT_TRUE(reader.finished());
    EXPECT_TRUE(reader.feed("data: {\"type\":\"response.output_text.delta\",\"delta\":\"b\"}\n").empty());
    EXPECT_TRUE(reader.finish().empty());

    EXPECT_EQ(readAll({"data: {\"type\":\"error\",\"message\":\"quota\"}\n",
                       "data: {\"type\":\"response.output_text.delta\",\"delta\":\"late\"}\n"}),
              (std::vector<Event>{{Kind::error, "quota"}}));
}

TEST(AIExplainerStreamReader, OverlongLinesAreDropped)
{
    AIStreamReader reader;
    const std::string huge(AIStreamReader::maxLineBytes + 10, 'x');
    std::vector<Event> events;
    for (auto piece : {std::string("data: {\"type\":\"response.output_text.delta\",\"delta\":\""), huge,
                       std::string("\"}\ndata: {\"type\":\"response.output_text.delta\",\"delta\":\"ok\"}\n")}) {
        for (auto& e : reader.feed(piece)) {
            events.push_back(e);
        }
    }
    EXPECT_EQ(events, (std::vector<Event>{{Kind::text, "ok"}}));
}

}  // namespace
}  // namespace quorvane
