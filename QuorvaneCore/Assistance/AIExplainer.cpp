/*
 * Sends one prompt to one of two AI providers as a streamed HTTP POST and passes the answer on
 * piece by piece. explain does the work synchronously: buildRequest checks the key and shapes the
 * body, the arriving chunks go through an AIStreamReader, and an end marker, an error or a size
 * overrun settles the outcome. stream and start run explain on a worker thread, the one queueing
 * pieces for next, the other calling handlers. Destroying either returned object requests a stop
 * and waits for its worker.
 */
#include "QuorvaneCore/Assistance/AIExplainer.hpp"

#include "QuorvaneCore/Assistance/AIStreamReader.hpp"
#include "QuorvaneCore/Assistance/AITexts.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace quorvane {

namespace {

constexpr std::string_view logCategory = "ai";
constexpr std::string_view defaultAnthropicHost = "https://api.anthropic.com";
constexpr std::string_view defaultOpenAIHost = "https://api.openai.com";
constexpr std::string_view anthropicPath = "/v1/messages";
constexpr std::string_view openAIPath = "/v1/responses";
constexpr std::string_view anthropicVersion = "2023-06-01";
constexpr std::string_view userAgent = "quorvane-app/1.0";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The provider's host must match exactly, so even a trailing slash is refused there; only loopback
// addresses may vary. The API key is sent to whatever address passes this test.
bool isAllowedEndpoint(std::string_view base, std::string_view providerHost)
{
    return base == providerHost || isLoopbackAIEndpoint(base);
}

std::string joined(std::string_view base, std::string_view path)
{
    // A base ending in "8080/" and the path "/v1/messages" join as "8080/v1/messages", without a
    // double slash.
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    return std::string(base) + std::string(path);
}

// Compact JSON in the members' order. Text that is not UTF-8 is replaced
// rather than failing the request.
std::string encode(const nlohmann::ordered_json& body)
{
    // An indent of -1 gives the single-line form. With the default error handler, dump would throw
    // on invalid UTF-8.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A message from the provider or the transport as one line of bounded length.
std::string shownMessage(std::string_view message)
{
    // The cut comes last, so the byte limit holds for the text as shown, whatever plainLine
    // changed.
    return text::cutAtCharacter(text::plainLine(message), AIExplainer::maxMessageBytes);
}

// A provider's own error text stays out of the log. Only the transport case carries a message,
// which explain has already passed through shownMessage.
std::string describeForLog(const AIExplainerError& error)
{
    switch (error.kind) {
    case AIExplainerError::Kind::httpError: return "status " + std::to_string(error.status);
    case AIExplainerError::Kind::apiError: return "an error event of the provider";
    case AIExplainerError::Kind::missingAPIKey: return "no key";
    case AIExplainerError::Kind::invalidResponse: return "an unreadable answer";
    case AIExplainerError::Kind::tooLarge: return "an answer past the size limits";
    case AIExplainerError::Kind::invalidAPIKey: return "a key with control characters";
    case AIExplainerError::Kind::transport: return "a transport failure (" + error.message + ")";
    case AIExplainerError::Kind::cancelled: return "cancellation";
    }
    return "an error";
}

}  // namespace

// Accepts a loopback host over plain http, then an optional port, then an optional path. After the
// host, ":8080/v1" passes, ".net" fails for want of a colon or slash, and ":80@x" fails at the
// '@'.
bool isLoopbackAIEndpoint(std::string_view base)
{
    for (std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (base.substr(0, host.size()) != host) {
            continue;
        }
        std::string_view rest = base.substr(host.size());
        if (!rest.empty() && rest.front() == ':') {
            rest.remove_prefix(1);
            std::size_t digits = 0;
            while (digits < rest.size() && isDigit(rest[digits])) {
                ++digits;
            }
            // A bare colon is refused, and so is a run of six or more digits.
            if (digits == 0 || digits > 5) {
                return false;
            }
            rest.remove_prefix(digits);
        }
        if (rest.empty()) {
            return true;
        }
        if (rest.front() != '/') {
            return false;
        }
        // Without '?', '#', '%' and '@' the base can hold no query, fragment, escape or
        // credentials, so the path that joined appends remains part of the path.
        for (char c : rest) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '/' ||
                                 c == '-' || c == '_' || c == '.' || c == '~';
            if (!allowed) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// For apiError and transport the stored message is shown as it is; explain has already reduced it
// to one bounded line. The other kinds have texts of their own and ignore message.
std::string AIExplainerError::description() const
{
    switch (kind) {
    case Kind::httpError: return ai_texts::httpError(status);
    case Kind::apiError: return message;
    case Kind::missingAPIKey: return ai_texts::missingAPIKey();
    case Kind::invalidResponse: return ai_texts::invalidResponse();
    case Kind::tooLarge: return ai_texts::tooLarge();
    case Kind::invalidAPIKey: return ai_texts::invalidAPIKey();
    case Kind::transport: return message;
    case Kind::cancelled: return ai_texts::cancelled();
    }
    return ai_texts::invalidResponse();
}

AIExplainer::AIExplainer(Options options, std::shared_ptr<const Preferences> preferences,
                         std::shared_ptr<const HTTPClient> client)
    : preferences_(std::move(preferences)), options_(std::move(options)), client_(std::move(client))
{
    // A refused endpoint ends in an exception here, so buildRequest uses the endpoints without
    // checking them again.
    if (!isAllowedEndpoint(options_.endpoints.anthropic, defaultAnthropicHost) ||
        !isAllowedEndpoint(options_.endpoints.openAI, defaultOpenAIHost)) {
        throw std::invalid_argument("AI endpoints must be the providers' hosts or the loopback host");
    }
    // Replacing a null client here lets explain dereference client_ without a test.
    if (!client_) {
        client_ = std::make_shared<const HTTPClient>();
    }
}

// The stored model decides the provider, and the provider decides which key is loaded. Changing
// the model can therefore empty the result although the other provider's key is present. A missing
// key and an empty one count alike.
std::optional<AICredentials> AIExplainer::credentials(const Preferences& preferences, const AIKeyStore& keys)
{
    const AIModel model =
        aiModelFromStoredID(preferences.string(aiModelPreferenceKey, aiModelPreferenceDefault));
    auto key = keys.loadKey(provider(model));
    if (!key || key->empty()) {
        return std::nullopt;
    }
    return AICredentials{model, std::move(*key)};
}

bool AIExplainer::isConfigured(const Preferences& preferences, const AIKeyStore& keys)
{
    // The switch is off by default and is read first, so the key store is not consulted while it
    // is off.
    return preferences.boolean(aiExplainerEnabledPreferenceKey, false) && credentials(preferences, keys).has_value();
}

std::optional<AICredentials> AIExplainer::credentials(const AIKeyStore& keys)
{
    return credentials(*Preferences::standard(), keys);
}

bool AIExplainer::isConfigured(const AIKeyStore& keys) { return isConfigured(*Preferences::standard(), keys); }

std::shared_ptr<const Preferences> AIExplainer::preferences() const
{
    return preferences_ ? preferences_ : Preferences::standard();
}

std::optional<HTTPRequest> AIExplainer::makeRequest(std::string_view prompt, std::string_view apiKey, Model model) const
{
    return buildRequest(prompt, apiKey, model, nullptr);
}

std::optional<HTTPRequest> AIExplainer::buildRequest(std::string_view prompt, std::string_view apiKey, Model model,
                                                     std::string* sentModelID) const
{
    const CheckedAPIKey key = checkAPIKey(apiKey);
    // The key becomes part of a header value, which cannot hold a line break, so invalid
    // characters yield no request at all. Other problems do not stop it here.
    if (key.problem == AIKeyStoreError::Kind::invalidCharacters) {
        return std::nullopt;
    }
    // The identifier depends on the preferences at this moment. Returning it through sentModelID
    // lets explain log what is really sent, without a second lookup that might see a changed
    // setting.
    const std::string modelID = effectiveModelID(model, *preferences());
    if (sentModelID != nullptr) {
        *sentModelID = modelID;
    }

    HTTPRequest request;
    request.method = "POST";
    request.timeout = options_.totalTimeout;
    request.connectTimeout = options_.connectTimeout;
    request.idleTimeout = options_.idleTimeout;
    request.maxResponseBytes = maxResponseBytes;
    // 200 is the one status listed for streaming, in line with explain, which turns any other
    // status of a completed response into httpError.
    request.streamedStatuses = {200};

    nlohmann::ordered_json body;
    // Both branches carry the same prompt, output limit and stream flag in different shapes: a
    // one-message array with the key in x-api-key, or a plain input text with a bearer key.
    if (provider(model) == AIProvider::anthropic) {
        request.url = joined(options_.endpoints.anthropic, anthropicPath);
        // Plain http is permitted only for a loopback base.
        request.allowLoopbackHTTP = isLoopbackAIEndpoint(options_.endpoints.anthropic);
        body["model"] = modelID;
        body["max_tokens"] = maxOutputTokens;
        body["stream"] = true;
        nlohmann::ordered_json message;
        message["role"] = "user";
        message["content"] = std::string(prompt);
        body["messages"] = nlohmann::ordered_json::array({message});
        request.headers = {
            {"x-api-key", key.key},
            {"anthropic-version", std::string(anthropicVersion)},
            {"content-type", "application/json"},
            {"user-agent", std::string(userAgent)},
        };
    } else {
        request.url = joined(options_.endpoints.openAI, openAIPath);
        request.allowLoopbackHTTP = isLoopbackAIEndpoint(options_.endpoints.openAI);
        body["model"] = modelID;
        body["input"] = std::string(prompt);
        body["max_output_tokens"] = maxOutputTokens;
        body["stream"] = true;
        request.headers = {
            {"authorization", "Bearer " + key.key},
            {"content-type", "application/json"},
            {"user-agent", std::string(userAgent)},
        };
    }
    request.body = encode(body);
    return request;
}

// Returns nothing on success. Text already passed to onText is not taken back when an error
// follows, so a caller can hold a partial answer together with an error.
std::optional<AIExplainerError> AIExplainer::explain(std::string_view prompt, std::string_view apiKey, Model model,
                                                     std::stop_token stop,
                                                     const std::function<void(std::string_view)>& onText) const
{
    std::string modelID;
    const auto request = buildRequest(prompt, apiKey, model, &modelID);
    if (!request) {
        AIExplainerError error{AIExplainerError::Kind::invalidAPIKey, 0, {}};
        log::warning(logCategory, "AI explanation refused: " + describeForLog(error));
        return error;
    }
    log::info(logCategory, "AI explanation requested from " + std::string(displayName(provider(model))) + " (" +
                               modelID + ")");

    AIStreamReader reader;
    std::optional<AIExplainerError> streamError;
    // Once set, deliver ignores further events, the chunk callback stops the transfer, and the
    // outcome comes from streamError.
    bool ended = false;
    std::size_t answerBytes = 0;
    const auto deliver = [&](std::vector<AIStreamReader::Event> events) {
        for (auto& event : events) {
            // One chunk can hold several events. The breaks below leave only the switch, so this
            // test is what drops the events behind the end.
            if (ended) {
                return;
            }
            switch (event.kind) {
            case AIStreamReader::Event::Kind::text:
                // Counting comes before delivery, so the piece that crosses the limit is withheld
                // whole. With a limit of 10 bytes, pieces of 6 and 5 deliver the first, then end
                // as tooLarge at 11; exactly 10 would pass.
                answerBytes += event.text.size();
                if (answerBytes > maxAnswerBytes) {
                    ended = true;
                    streamError = AIExplainerError{AIExplainerError::Kind::tooLarge, 0, {}};
                    break;
                }
                if (onText) {
                    onText(event.text);
                }
                break;
            case AIStreamReader::Event::Kind::done: ended = true; break;
            case AIStreamReader::Event::Kind::error:
                ended = true;
                streamError = AIExplainerError{AIExplainerError::Kind::apiError, 0, shownMessage(event.text)};
                break;
            }
        }
    };

    const HTTPResult result = client_->perform(*request, stop, [&](std::string_view chunk) {
        if (stop.stop_requested()) {
            return false;
        }
        deliver(reader.feed(chunk));
        // The end marker, an error event or too much text ends the transfer:
        // whatever follows is not read.
        return !ended;
    });

    std::optional<AIExplainerError> outcome;
    // This comes before any look at the client's result, so a transfer broken off on purpose after
    // the end marker is not taken for a failure. After a plain end marker streamError is empty,
    // which means success.
    if (ended) {
        outcome = streamError;
    } else if (!result.ok()) {
        const HTTPError& error = result.error();
        // The token is asked as well, so a failure after a stop request counts as cancellation
        // whatever kind the client reports.
        if (error.kind == HTTPErrorKind::cancelled || stop.stop_requested()) {
            outcome = AIExplainerError{AIExplainerError::Kind::cancelled, 0, {}};
        } else if (error.kind == HTTPErrorKind::tooLarge) {
            outcome = AIExplainerError{AIExplainerError::Kind::tooLarge, 0, {}};
        } else {
            outcome = AIExplainerError{AIExplainerError::Kind::transport, 0, shownMessage(error.message)};
        }
    } else if (result.response().status != 200) {
        outcome = AIExplainerError{AIExplainerError::Kind::httpError, result.response().status, {}};
    } else {
        // The body closed before an end was seen. Events that finish still yields go through the
        // same size limit and error handling.
        deliver(reader.finish());
        outcome = streamError;
        // A body that was not a provider's stream (an HTML page, a JSON
        // document, noise) is not an empty answer.
        if (!outcome && !reader.sawEvent()) {
            outcome = AIExplainerError{AIExplainerError::Kind::invalidResponse, 0, {}};
        }
    }

    if (outcome && outcome->kind != AIExplainerError::Kind::cancelled) {
        log::warning(logCategory, "AI explanation ended with " + describeForLog(*outcome));
    }
    return outcome;
}

std::unique_ptr<AIExplanationStream> AIExplainer::stream(std::string prompt, std::string apiKey, Model model) const
{
    std::unique_ptr<AIExplanationStream> out(new AIExplanationStream());
    // The worker uses this plain pointer, which stays valid when the caller moves the unique_ptr,
    // because the object itself does not move.
    AIExplanationStream* target = out.get();
    // The worker gets a copy, so the explainer that was asked may be destroyed while the answer is
    // still arriving. start does the same.
    AIExplainer explainer = *this;
    target->worker_ = std::jthread([explainer, target, prompt = std::move(prompt), apiKey = std::move(apiKey),
                                    model](std::stop_token stop) {
        auto error = explainer.explain(prompt, apiKey, model, stop, [target](std::string_view piece) {
            {
                std::lock_guard lock(target->mutex_);
                target->pieces_.emplace_back(piece);
            }
            // Notifying after the lock is released spares the woken reader an immediate wait for
            // the mutex.
            target->arrived_.notify_all();
        });
        {
            std::lock_guard lock(target->mutex_);
            // Both fields change under one lock, so a reader that sees the end also finds the
            // final error.
            target->ended_ = true;
            target->error_ = std::move(error);
        }
        target->arrived_.notify_all();
    });
    return out;
}

std::unique_ptr<AIExplanationTask> AIExplainer::start(std::string prompt, std::string apiKey, Model model,
                                                      Handlers handlers) const
{
    std::unique_ptr<AIExplanationTask> out(new AIExplanationTask());
    AIExplainer explainer = *this;
    out->worker_ = std::jthread([explainer, prompt = std::move(prompt), apiKey = std::move(apiKey), model,
                                 handlers = std::move(handlers)](std::stop_token stop) {
        auto error = explainer.explain(prompt, apiKey, model, stop, [&handlers](std::string_view piece) {
            if (handlers.onText) {
                handlers.onText(std::string(piece));
            }
        });
        // Runs once on the worker thread, after explain has returned, also for a cancelled request
        // or a refused key. The handler must not destroy the task, whose destructor joins this
        // very thread.
        if (handlers.onFinish) {
            handlers.onFinish(std::move(error));
        }
    });
    return out;
}

std::optional<std::string> AIExplanationStream::next()
{
    std::unique_lock lock(mutex_);
    // The condition covers spurious wake-ups and pieces that arrived before the wait began. Queued
    // pieces go out before the end is reported: with two queued and ended_ set, two calls return
    // text and the third returns nothing.
    arrived_.wait(lock, [this] { return !pieces_.empty() || ended_; });
    if (pieces_.empty()) {
        return std::nullopt;
    }
    std::string piece = std::move(pieces_.front());
    pieces_.pop_front();
    return piece;
}

// Empty while the answer is still running as well as after success, so it is conclusive only once
// next has returned nothing.
std::optional<AIExplainerError> AIExplanationStream::error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

// Only asks for the stop and does not wait. next can still hand out pieces that were queued
// before.
void AIExplanationStream::cancel() { worker_.request_stop(); }

AIExplanationStream::~AIExplanationStream()
{
    // Joining in the destructor's body ends the worker while the mutex, the queue and the
    // condition variable it uses still exist.
    worker_.request_stop();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void AIExplanationTask::cancel() { worker_.request_stop(); }

// Can block until the transfer notices the stop. Once it returns, no handler of this task runs any
// more.
AIExplanationTask::~AIExplanationTask()
{
    worker_.request_stop();
    if (worker_.joinable()) {
        worker_.join();
    }
}

}  // namespace quorvane
