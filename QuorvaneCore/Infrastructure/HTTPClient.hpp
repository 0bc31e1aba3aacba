#pragma once
// HTTP requests for the whole core (criteria feed, app configuration, AI
// providers), over libcurl.
//
// Safety: TLS certificates and host names are always verified, and only
// https URLs are accepted. Plain http to the loopback host (127.0.0.1, ::1,
// localhost) is accepted only in a process that allowed it
// (allowLoopbackHTTP: the tests do, for their own servers), or for a request
// that asks for it (HTTPRequest::allowLoopbackHTTP: the AI explainer's
// stand-in provider on this machine). The feeds never ask, so a setting that
// names a local address cannot downgrade a feed to plain http. Redirects are
// followed only when a request allows it (maxRedirects), only to addresses
// that pass the same test, and without the request's credential headers.
//
// Return style: perform() never throws; it returns an HTTPResult, which holds
// either the HTTPResponse (any status code: deciding what a 404 means is the
// caller's business) or an HTTPError describing why no complete response was
// received.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quorvane {

using HTTPHeaders = std::vector<std::pair<std::string, std::string>>;

struct HTTPRequest {
    std::string method = "GET";
    std::string url;
    HTTPHeaders headers;
    // Sent as the request body when not empty (or always, for POST and PUT).
    std::string body;
    // Whole transfer, connection included. 0 = no limit.
    std::chrono::milliseconds timeout{60'000};
    // Establishing the connection (TCP and TLS). 0 = libcurl's default.
    std::chrono::milliseconds connectTimeout{15'000};
    // Abort when no byte has arrived for this long. 0 = off.
    std::chrono::milliseconds idleTimeout{0};
    // Largest body accepted, streamed bytes included. 0 = no limit.
    std::uint64_t maxResponseBytes = 16ull * 1024 * 1024;
    // Statuses whose body goes to the chunk receiver of perform(); the body
    // of any other status is collected. Empty: every 2xx status.
    std::vector<long> streamedStatuses;
    // How many redirects (301, 302, 303, 307, 308 with a Location) are
    // followed; 0 gives the redirect response itself back. One more than
    // this ends with HTTPErrorKind::tooManyRedirects.
    int maxRedirects = 0;
    // Takes plain http to the loopback host for this request (and its
    // redirects), as the process-wide allowance does.
    bool allowLoopbackHTTP = false;
};

struct HTTPResponse {
    long status = 0;
    // Headers of the final response, in arrival order, names as sent.
    HTTPHeaders headers;
    // The body, unless it was streamed to the chunk receiver (see perform()).
    std::string body;

    // First header of that name, compared without letter case.
    std::optional<std::string> header(std::string_view name) const;
    bool isSuccess() const { return status >= 200 && status <= 299; }
};

enum class HTTPErrorKind {
    invalidURL,      // the URL cannot be parsed or has no host
    insecureScheme,  // not https (and not http to the loopback host)
    connection,      // cannot resolve, connect, TLS failure, connection cut
    timeout,         // overall, connect or idle time-out
    tooLarge,        // the body exceeded maxResponseBytes
    cancelled,       // the stop token fired, or the chunk receiver returned false
    tooManyRedirects,
    other,
};

struct HTTPError {
    HTTPErrorKind kind = HTTPErrorKind::other;
    std::string message;
};

class HTTPResult {
public:
    HTTPResult(HTTPResponse response) : value_(std::move(response)) {}
    HTTPResult(HTTPError error) : value_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<HTTPResponse>(value_); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const HTTPResponse& response() const& { return std::get<HTTPResponse>(value_); }
    HTTPResponse& response() & { return std::get<HTTPResponse>(value_); }
    HTTPResponse&& response() && { return std::get<HTTPResponse>(std::move(value_)); }
    // Only when !ok().
    const HTTPError& error() const { return std::get<HTTPError>(value_); }

private:
    std::variant<HTTPResponse, HTTPError> value_;
};

// Receives body bytes as they arrive; returning false stops the transfer,
// which then ends with HTTPErrorKind::cancelled.
using HTTPChunkReceiver = std::function<bool(std::string_view chunk)>;

class HTTPClient {
public:
    HTTPClient() = default;
    virtual ~HTTPClient() = default;

    // Runs one request to completion on the calling thread.
    //
    // When onChunk is given and the response status is 2xx (or one of
    // request.streamedStatuses, when that is not empty), the body is
    // handed to onChunk piece by piece and response.body stays empty; for any
    // other status the body is collected into response.body as usual (so an
    // error document can be read). A stop request through `stop` ends the
    // transfer within a few milliseconds with HTTPErrorKind::cancelled.
    virtual HTTPResult perform(const HTTPRequest& request,
                               std::stop_token stop = {},
                               HTTPChunkReceiver onChunk = {}) const;

    // Whether a URL may be requested at all: https, or http to the loopback
    // host where allowed. Returns the reason when it may not.
    static std::optional<HTTPError> checkURL(std::string_view url);
    // The same, with plain http to the loopback host taken when
    // allowLoopback is true.
    static std::optional<HTTPError> checkURL(std::string_view url, bool allowLoopback);

    // Lets every client of this process request plain http from the
    // loopback host (tests' own servers), or stops it again.
    static void allowLoopbackHTTP(bool allowed);
};

}  // namespace quorvane
