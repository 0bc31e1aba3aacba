#pragma once
// Explains one issue with a cloud AI model: sends the prompt to the Anthropic
// Messages API or the OpenAI Responses API with the user's key, 512 output
// tokens and streaming on, and hands back the answer's text pieces while they
// arrive. One request per explanation, no retry, no conversation state.
//
// The issue card reads the stored model and its provider's key together with
// AIExplainer::credentials(), then either runs explain() on a thread of its
// own or lets start()/stream() run it. Cancelling aborts the transfer.

#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AIModel.hpp"
#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

namespace quorvane {

class Preferences;

struct AIExplainerError {
    enum class Kind {
        httpError,        // the provider answered with a status other than 200
        apiError,         // the provider's stream reported an error
        missingAPIKey,    // no key for the chosen model's provider
        invalidResponse,  // an answer that cannot be read (no event of a provider's stream)
        tooLarge,         // the answer went past the size limits and was stopped
        invalidAPIKey,    // the key holds characters no header may carry
        transport,        // no connection, TLS failure, time-out, connection cut
        cancelled,        // the request was stopped; never shown to the user
    };
    Kind kind = Kind::invalidResponse;
    long status = 0;      // httpError
    // apiError: the provider's message; transport: what failed. One line of
    // at most AIExplainer::maxMessageBytes.
    std::string message;

    // "AI provider error 401.", the provider's message unchanged, ...
    std::string description() const;

    bool operator==(const AIExplainerError&) const = default;
};

// Where the requests go. Only the providers' own https hosts, or plain http
// to the loopback host for tests, are accepted.
struct AIExplainerEndpoints {
    std::string anthropic = "https://api.anthropic.com";
    std::string openAI = "https://api.openai.com";
};

// Plain http to the loopback host (127.0.0.1, localhost, [::1]) with an
// optional port and path, and no user part, query or fragment that could
// point the request elsewhere: where a test's stand-in provider answers.
bool isLoopbackAIEndpoint(std::string_view base);

// The model and the key of one request, read in one step.
struct AICredentials {
    AIModel model = AIModel::anthropicFast;
    std::string apiKey;
};

struct AIExplainerOptions {
    AIExplainerEndpoints endpoints;
    // No byte for this long ends the request.
    std::chrono::milliseconds idleTimeout{60'000};
    // The whole answer, connection included.
    std::chrono::milliseconds totalTimeout{300'000};
    std::chrono::milliseconds connectTimeout{15'000};
};

class AIExplanationStream;
class AIExplanationTask;

class AIExplainer {
public:
    using Model = AIModel;

    using Options = AIExplainerOptions;

    static constexpr int maxOutputTokens = 512;
    // The stream as it arrives, and the text taken from it: 512 tokens are a
    // few kilobytes; anything far beyond is not an answer to show.
    static constexpr std::uint64_t maxResponseBytes = 8ull * 1024 * 1024;
    static constexpr std::size_t maxAnswerBytes = 64 * 1024;
    // A provider's error message or a transport failure as shown.
    static constexpr std::size_t maxMessageBytes = 400;

    // The remote model overrides are read from preferences, or from
    // Preferences::standard() at every request when none are given. Throws
    // std::invalid_argument for an endpoint that is neither the provider's
    // own host nor the loopback host.
    explicit AIExplainer(Options options = {}, std::shared_ptr<const Preferences> preferences = nullptr,
                         std::shared_ptr<const HTTPClient> client = nullptr);

    // The stored model ("aiModel") and the key of that model's provider, or
    // nothing when that key is missing or empty.
    static std::optional<AICredentials> credentials(const Preferences& preferences, const AIKeyStore& keys);
    static std::optional<AICredentials> credentials(const AIKeyStore& keys);  // standard preferences
    // AI switched on ("aiExplainerEnabled") and credentials() finds a key.
    static bool isConfigured(const Preferences& preferences, const AIKeyStore& keys);
    static bool isConfigured(const AIKeyStore& keys);  // standard preferences

    // The request as it is sent. The key is trimmed first; nothing when it
    // holds control characters.
    std::optional<HTTPRequest> makeRequest(std::string_view prompt, std::string_view apiKey, Model model) const;

    // Runs one explanation on the calling thread, handing each text piece to
    // onText in arrival order. Returns nothing when the answer ended normally
    // (end marker or end of body), else why it did not; a stop request ends
    // the transfer at once with Kind::cancelled. A body with no event of a
    // provider's stream ends with Kind::invalidResponse; a stream past
    // maxResponseBytes or text past maxAnswerBytes with Kind::tooLarge.
    std::optional<AIExplainerError> explain(std::string_view prompt, std::string_view apiKey, Model model,
                                            std::stop_token stop,
                                            const std::function<void(std::string_view)>& onText) const;

    // Starts an explanation on a thread of its own and returns at once; the
    // pieces are read from the stream.
    std::unique_ptr<AIExplanationStream> stream(std::string prompt, std::string apiKey, Model model) const;

    struct Handlers {
        // Each text piece, on the explanation's thread.
        std::function<void(std::string piece)> onText;
        // Exactly once at the end, on the explanation's thread: nothing for a
        // normal end, else the error (Kind::cancelled after cancel()).
        std::function<void(std::optional<AIExplainerError>)> onFinish;
    };
    // Starts an explanation on a thread of its own that reports through the
    // handlers. The handlers must not wait for the thread that owns the task.
    std::unique_ptr<AIExplanationTask> start(std::string prompt, std::string apiKey, Model model,
                                             Handlers handlers) const;

private:
    std::shared_ptr<const Preferences> preferences() const;
    std::optional<HTTPRequest> buildRequest(std::string_view prompt, std::string_view apiKey, Model model,
                                            std::string* sentModelID) const;

    std::shared_ptr<const Preferences> preferences_;
    Options options_;
    std::shared_ptr<const HTTPClient> client_;
};

// The pieces of one running explanation, pulled by the consumer.
class AIExplanationStream {
public:
    // Blocks until the next piece; nothing once the answer has ended.
    std::optional<std::string> next();
    // After next() gave nothing: how the answer ended (nothing = normally).
    std::optional<AIExplainerError> error() const;
    // Aborts the transfer; next() then ends with Kind::cancelled.
    void cancel();
    // Cancels and waits for the request's thread.
    ~AIExplanationStream();

    AIExplanationStream(const AIExplanationStream&) = delete;
    AIExplanationStream& operator=(const AIExplanationStream&) = delete;

private:
    friend class AIExplainer;
    AIExplanationStream() = default;

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> pieces_;
    bool ended_ = false;
    std::optional<AIExplainerError> error_;
    std::jthread worker_;
};

// One running explanation that reports through handlers.
class AIExplanationTask {
public:
    // Aborts the transfer; onFinish then reports Kind::cancelled.
    void cancel();
    // Cancels and waits for the request's thread.
    ~AIExplanationTask();

    AIExplanationTask(const AIExplanationTask&) = delete;
    AIExplanationTask& operator=(const AIExplanationTask&) = delete;

private:
    friend class AIExplainer;
    AIExplanationTask() = default;
    std::jthread worker_;
};

}  // namespace quorvane
