/*
 * Drives HTTPClient against a small server on the loopback host and checks what comes back. A test
 * gives LoopbackServer a handler that answers by path, performs an HTTPRequest, then looks at the
 * result, which holds either a response or an error with a kind. Where it matters what was really
 * sent, the server's own record of requests is read as well. Plain http to the loopback host
 * depends on a switch shared by the whole process, so the test that turns it off turns it on again
 * before it ends.
 */
#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"

#include "tests/support/LoopbackServer.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackConnection;
using testing::LoopbackRequest;
using testing::LoopbackServer;

TEST(HTTPClient, GetReturnsStatusHeadersAndBody)
{
    LoopbackServer server([](const LoopbackRequest& r, LoopbackConnection& c) {
        if (r.path == "/manifest.json") {
            c.sendResponse(200, R"({"version":"1.2"})", {{"X-Feed", "criteria"}});
        } else {
            c.sendResponse(404, "missing", {}, "text/plain");
        }
    });
    HTTPClient client;
    HTTPRequest request;
    request.url = server.url("/manifest.json?x=1");
    request.headers = {{"Authorization", "Bearer token"}};
    const auto result = client.perform(request);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.response().status, 200);
    EXPECT_TRUE(result.response().isSuccess());
    EXPECT_EQ(result.response().body, R"({"version":"1.2"})");
    // Header names match without regard to case: the server sent X-Feed.
    EXPECT_EQ(result.response().header("x-feed"), "criteria");
    EXPECT_EQ(result.response().header("content-type"), "application/json");

    // A status outside 2xx is still a response; its body is kept.
    request.url = server.url("/other");
    const auto missing = client.perform(request);
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing.response().status, 404);
    EXPECT_FALSE(missing.response().isSuccess());
    EXPECT_EQ(missing.response().body, "missing");

    const auto seen = server.requests();
    // Indexing the record below needs both entries, so a wrong count ends the test here.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/manifest.json");
    // The target keeps the query as sent, while the path the handler matches on has it cut off.
    EXPECT_EQ(seen[0].target, "/manifest.json?x=1");
    EXPECT_EQ(seen[0].header("authorization"), "Bearer token");
}

TEST(HTTPClient, PostSendsBodyAndDoesNotFollowRedirects)
{
    LoopbackServer server([](const LoopbackRequest& r, LoopbackConnection& c) {
        if (r.path == "/v1/messages") {
            c.sendResponse(200, "echo:" + r.body);
        } else {
            c.sendResponse(302, "", {{"Location", "/v1/messages"}});
        }
    });
    HTTPClient client;
    HTTPRequest post;
    post.method = "POST";
    post.url = server.url("/v1/messages");
    post.headers = {{"Content-Type", "application/json"}};
    post.body = R"({"stream":true})";
    const auto result = client.perform(post);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.response().body, R"(echo:{"stream":true})");
    EXPECT_EQ(server.requests().at(0).method, "POST");
    EXPECT_EQ(server.requests().at(0).header("content-type"), "application/json");
    // An Expect header would have the client wait for the server's go-ahead before sending the
    // body.
    EXPECT_FALSE(server.requests().at(0).header("expect").has_value());

    HTTPRequest get;
    get.url = server.url("/moved");
    const auto redirect = client.perform(get);
    ASSERT_TRUE(redirect.ok());
    EXPECT_EQ(redirect.response().status, 302);
    // One POST and one GET. Following the redirect would have added a third request to
    // /v1/messages.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(HTTPClient, FollowsRedirectsOnlyWhenAskedAndOnlyToAllowedAddresses)
{
    LoopbackServer server([](const LoopbackRequest& r, LoopbackConnection& c) {
        if (r.path == "/feed") {
            // The body echoes the method and credentials that arrived, so the client's final
            // response shows what the last hop carried.
            c.sendResponse(200, "feed:" + r.method + ":" + r.header("authorization").value_or("none"));
        } else if (r.path.starts_with("/hop/")) {
            // /hop/N redirects to /hop/N-1, /hop/0 to /feed.
            const int n = std::stoi(r.path.substr(5));
            // Starting at /hop/2, the path is a 303 to /hop/1, a 302 to /hop/0 and a 302 to /feed.
            // Both status codes are thus followed in one chain.
            c.sendResponse(n == 2 ? 303 : 302, "", {{"Location", n == 0 ? "/feed" : "/hop/" + std::to_string(n - 1)}});
        } else if (r.path == "/insecure") {
            c.sendResponse(301, "", {{"Location", "http://example.com/feed"}});
        } else {
            c.sendResponse(302, "", {});  // no Location: nothing to follow
        }
    });
    HTTPClient client;
    HTTPRequest request;
    request.url = server.url("/hop/2");
    request.headers = {{"Authorization", "Bearer secret"}};
    request.maxRedirects = 5;
    const auto followed = client.perform(request);
    ASSERT_TRUE(followed.ok()) << followed.error().message;
    EXPECT_EQ(followed.response().status, 200);
    // Three hops, and the credentials stayed behind at the first.
    EXPECT_EQ(followed.response().body, "feed:GET:none");
    // The first request and three redirects. All of them stay on one server, so the Authorization
    // header is dropped even when the host does not change.
    EXPECT_EQ(server.requests().size(), 4u);

    // The same chain needs three hops, so a limit of two must end in an error and not in the last
    // redirect response.
    request.maxRedirects = 2;
    const auto tooMany = client.perform(request);
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error().kind, HTTPErrorKind::tooManyRedirects);

    // One hop is within the limit of two, so the refusal comes from the target: redirect addresses
    // must pass the same scheme rule as the first URL.
    request.url = server.url("/insecure");
    const auto insecure = client.perform(request);
    ASSERT_FALSE(insecure.ok());
    EXPECT_EQ(insecure.error().kind, HTTPErrorKind::insecureScheme);

    request.url = server.url("/nowhere");
    const auto bare = client.perform(request);
    ASSERT_TRUE(bare.ok());
    // Without a Location the redirect is handed back as an ordinary response, even though
    // following was asked for.
    EXPECT_EQ(bare.response().status, 302);
}

TEST(HTTPClient, OnlySecureOrLoopbackURLsAreRequested)
{
    struct Case {
        const char* url;
        // The kind of error expected from checkURL, or empty when the URL is to be accepted.
        std::optional<HTTPErrorKind> refusal;
    };
    // The scheme is compared without regard to case, and the host as a whole:
    // 127.0.0.1.example.com only begins like the loopback address and is refused. The loopback
    // exception covers http alone, so ftp to the same host fails. A line break is refused because
    // it could end the request line and start a header of its own.
    const Case cases[] = {
        {"https://criteria.example.com/manifest.json", std::nullopt},
        {"HTTPS://criteria.example.com/", std::nullopt},
        {"http://127.0.0.1:8080/manifest.json", std::nullopt},
        {"http://localhost/x", std::nullopt},
        {"http://[::1]:9/x", std::nullopt},
        {"http://criteria.example.com/manifest.json", HTTPErrorKind::insecureScheme},
        {"http://127.0.0.1.example.com/", HTTPErrorKind::insecureScheme},
        {"http://localhost.example.com/", HTTPErrorKind::insecureScheme},
        {"ftp://127.0.0.1/criteria.zip", HTTPErrorKind::insecureScheme},
        {"file:///etc/passwd", HTTPErrorKind::invalidURL},
        {"not a url", HTTPErrorKind::invalidURL},
        {"", HTTPErrorKind::invalidURL},
        {"https://example.com/\r\nX-Injected: 1", HTTPErrorKind::invalidURL},
    };
    HTTPClient::allowLoopbackHTTP(true);
    for (const auto& c : cases) {
        const auto refusal = HTTPClient::checkURL(c.url);
        // Reduces the returned error to its kind, so accepted and refused URLs can be compared in
        // one expression.
        EXPECT_EQ(refusal ? std::optional(refusal->kind) : std::nullopt, c.refusal) << c.url;
    }
    // Plain http to the loopback host only where the process allowed it
    // (tests); a program that did not refuses it like any other http.
    HTTPClient::allowLoopbackHTTP(false);
    // The same three URLs passed in the table above, so only the switch can have changed the
    // answer.
    for (const char* loopback : {"http://127.0.0.1:8080/manifest.json", "http://localhost/x", "http://[::1]:9/x"}) {
        const auto refusal = HTTPClient::checkURL(loopback);
        ASSERT_TRUE(refusal) << loopback;
        EXPECT_EQ(refusal->kind, HTTPErrorKind::insecureScheme) << loopback;
    }
    // The switch governs plain http; https to the loopback host needs no permission.
    EXPECT_FALSE(HTTPClient::checkURL("https://127.0.0.1/x"));
    // A request may ask for the loopback host alone; other http stays refused.
    for (const char* loopback : {"http://127.0.0.1:8080/v1/messages", "http://localhost/x", "http://[::1]:9/x"}) {
        // The second argument grants the exception for this one call while the process switch is
        // still off.
        EXPECT_FALSE(HTTPClient::checkURL(loopback, true)) << loopback;
    }
    for (const char* elsewhere : {"http://api.example.com/v1/messages", "http://127.0.0.1.example.com/"}) {
        const auto refusal = HTTPClient::checkURL(elsewhere, true);
        ASSERT_TRUE(refusal) << elsewhere;
        EXPECT_EQ(refusal->kind, HTTPErrorKind::insecureScheme) << elsewhere;
    }
    // The switch outlives this test, and others in the same process request plain http from the
    // loopback host.
    HTTPClient::allowLoopbackHTTP(true);
    // perform() applies the same rule before touching the network.
    HTTPRequest request;
    request.url = "http://criteria.example.com/manifest.json";
    const auto result = HTTPClient().perform(request);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, HTTPErrorKind::insecureScheme);
}

TEST(HTTPClient, StreamsChunksToTheReceiver)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk("data: one\n\n");
        // The pauses make it likely that the chunks reach the client in separate reads.
        c.sleep(20ms);
        c.sendChunk("data: two\n\n");
        c.sleep(20ms);
        c.sendChunk("data: three\n\n");
        c.endChunks();
    });
    HTTPRequest request;
    request.url = server.url("/stream");
    std::string streamed;
    int calls = 0;
    // Returning true asks for more data; the text is gathered here to compare it with what was
    // sent.
    const auto result = HTTPClient().perform(request, {}, [&](std::string_view chunk) {
        streamed += chunk;
        ++calls;
        return true;
    });
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(streamed, "data: one\n\ndata: two\n\ndata: three\n\n");
    // Two and not three, since the network may join neighbouring chunks. Two calls already prove
    // that data is passed on before the transfer ends.
    EXPECT_GE(calls, 2);
    // What went to the receiver is not collected a second time in the response.
    EXPECT_TRUE(result.response().body.empty());

    // A receiver that says stop ends the transfer as cancelled.
    const auto stopped = HTTPClient().perform(request, {}, [](std::string_view) { return false; });
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().kind, HTTPErrorKind::cancelled);
}

TEST(HTTPClient, ErrorStatusBodyIsCollectedEvenWhenStreaming)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.sendResponse(401, R"({"error":{"message":"bad key"}})");
    });
    HTTPRequest request;
    request.url = server.url("/v1/responses");
    bool receiverCalled = false;
    // The receiver is meant for the body of a successful stream. For a 401 the text goes into the
    // response instead, so a caller can read the error message without its stream parser ever
    // seeing it.
    const auto result = HTTPClient().perform(request, {}, [&](std::string_view) {
        receiverCalled = true;
        return true;
    });
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response().status, 401);
    EXPECT_EQ(result.response().body, R"({"error":{"message":"bad key"}})");
    EXPECT_FALSE(receiverCalled);
}

TEST(HTTPClient, StopTokenCancelsAStalledTransferPromptly)
{
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk("data: first\n\n");
        // Keeps the transfer open with no further data, so there is no chunk whose arrival could
        // let the client notice the stop.
        c.sleep(10s);
    });
    HTTPRequest request;
    request.url = server.url("/stream");
    std::stop_source source;
    // Declared after the source it refers to, so it is destroyed first, and its destructor joins
    // the thread while the source still exists.
    std::jthread canceller([&source] {
        std::this_thread::sleep_for(150ms);
        source.request_stop();
    });
    const auto started = std::chrono::steady_clock::now();
    const auto result = HTTPClient().perform(request, source.get_token(), [](std::string_view) { return true; });
    const auto elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, HTTPErrorKind::cancelled);
    // The stop comes after about 150 ms and the server stalls for 10 s, so a result within 2 s
    // means the client did not wait for the server.
    EXPECT_LT(elapsed, 2s);

    // A token stopped before the call never reaches the server.
    const auto before = server.requests().size();
    // A stop request cannot be withdrawn, so a new token from the same source is already stopped.
    const auto early = HTTPClient().perform(request, source.get_token());
    ASSERT_FALSE(early.ok());
    EXPECT_EQ(early.error().kind, HTTPErrorKind::cancelled);
    EXPECT_EQ(server.requests().size(), before);
}

TEST(HTTPClient, FailuresAreClassified)
{
    LoopbackServer server([](const LoopbackRequest& r, LoopbackConnection& c) {
        if (r.path == "/stall") {
            c.beginChunked(200);
            c.sendChunk("x");
            c.sleep(10s);
        } else if (r.path == "/big") {
            c.sendResponse(200, std::string(4096, 'a'));
        } else if (r.path == "/cut") {
            // Sent raw so the header and body can disagree: 100 bytes are promised, 10 arrive,
            // then the connection closes.
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
            c.close();
        } else if (r.path == "/garbage") {
            c.send("this is not http\r\n\r\n");
            c.close();
        }
    });
    // A port where nobody listens.
    std::uint16_t closedPort = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is still zero here, which makes the system choose a free one. The socket never
        // listens and is closed below, so a connection to that port is refused.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The system reports the port in network byte order; the URL needs it as a plain number.
        closedPort = ntohs(address.sin_port);
        ::close(fd);
    }

    // A zero idle time or cap means no such limit: the idle row has a cap of 0 and receives one
    // byte, yet expects a timeout and not tooLarge.
    struct Case {
        const char* name;
        std::string url;
        std::chrono::milliseconds timeout;
        std::chrono::milliseconds idle;
        std::uint64_t cap;
        bool stream;
        HTTPErrorKind expected;
    };
    // Each row leaves one limit or fault to end the transfer. The idle row allows 10 s overall but
    // 200 ms of silence; the overall row has no idle limit and stops at 300 ms. The 4096 byte body
    // exceeds the cap of 1000 both when collected and when streamed, so the cap must count bytes
    // given to a receiver too.
    const Case cases[] = {
        {"idle", server.url("/stall"), 10s, 200ms, 0, true, HTTPErrorKind::timeout},
        {"overall", server.url("/stall"), 300ms, 0ms, 0, false, HTTPErrorKind::timeout},
        {"too large", server.url("/big"), 10s, 0ms, 1000, false, HTTPErrorKind::tooLarge},
        {"too large streamed", server.url("/big"), 10s, 0ms, 1000, true, HTTPErrorKind::tooLarge},
        {"cut", server.url("/cut"), 10s, 0ms, 0, false, HTTPErrorKind::connection},
        {"garbage", server.url("/garbage"), 10s, 0ms, 0, false, HTTPErrorKind::connection},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 10s, 0ms, 0, false,
         HTTPErrorKind::connection},
    };
    for (const auto& c : cases) {
        HTTPRequest request;
        request.url = c.url;
        request.timeout = c.timeout;
        request.idleTimeout = c.idle;
        request.maxResponseBytes = c.cap;
        // Left empty for rows that do not stream, which makes the client collect the body itself.
        HTTPChunkReceiver receiver;
        if (c.stream) {
            receiver = [](std::string_view) { return true; };
        }
        const auto started = std::chrono::steady_clock::now();
        const auto result = HTTPClient().perform(request, {}, receiver);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().kind, c.expected) << c.name << ": " << result.error().message;
        EXPECT_FALSE(result.error().message.empty()) << c.name;
        // Well below the 10 s stall and the 10 s timeouts, so a row that ended through the wrong
        // one would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s) << c.name;
    }
}

}  // namespace
}  // namespace quorvane
