#pragma once
// Reads a provider's server-sent-event answer: bytes in, in pieces of any
// size; text deltas, the end marker and error events out. Lines may be split
// anywhere across pieces, inside a UTF-8 character too, and end with LF,
// CRLF or CR.
//
// Only lines that begin with "data: " count. Their payload is "[DONE]" (the
// end) or a JSON object:
//   {"type":"content_block_delta","delta":{"text":…}}      Anthropic text
//   {"type":"response.output_text.delta","delta":…}         OpenAI text
//   {"type":"error","error":{"message":…}}                  Anthropic error
//   {"type":"error","message":…}                            OpenAI error
//   {"type":"response.failed","response":{"error":{…}}}     OpenAI failure
// Everything else is skipped. After the end marker or an error, further
// input is ignored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class AIStreamReader {
public:
    struct Event {
        enum class Kind { text, done, error };
        Kind kind = Kind::text;
        std::string text;  // the delta, or the error message

        bool operator==(const Event&) const = default;
    };

    // Longest line kept; a longer line is dropped whole.
    static constexpr std::size_t maxLineBytes = 1024 * 1024;

    // Events completed by these bytes, in order; at most one done or error,
    // always last.
    std::vector<Event> feed(std::string_view bytes);
    // The body ended: reads a last line that had no terminator.
    std::vector<Event> finish();
    // The end marker or an error was read.
    bool finished() const { return finished_; }
    // Some line was a provider's event: the end marker, or a JSON object
    // with a "type" text, read or skipped. Without one the body was not a
    // provider's stream at all.
    bool sawEvent() const { return sawEvent_; }

    // What one line means; nothing for lines to skip.
    static std::optional<Event> interpretLine(std::string_view line);

private:
    void endLine(std::vector<Event>& events);

    std::string line_;
    bool overlong_ = false;
    bool afterCR_ = false;
    bool finished_ = false;
    bool sawEvent_ = false;
};

}  // namespace quorvane
