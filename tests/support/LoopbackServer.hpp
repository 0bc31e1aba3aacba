#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of network clients. Every
// connection runs on its own thread and carries one request; the test's
// handler sees the parsed request and answers through the connection, which
// can also send raw bytes, stall and hang up early, so tests can script
// chunked streams, slow peers and cut connections.
//
//     LoopbackServer server([](const LoopbackRequest& r, LoopbackConnection& c) {
//         c.sendResponse(200, R"({"ok":true})");
//     });
//     client.perform({.url = server.url("/manifest.json")});
//
// The destructor stops accepting, wakes sleeping handlers, cuts open
// connections and joins every thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace quorvane::testing {

struct LoopbackRequest {
    std::string method;
    std::string target;  // path and query as sent ("/v1/messages?x=1")
    std::string path;    // target without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First header of that name, compared without letter case.
    std::optional<std::string> header(std::string_view name) const;
};

class LoopbackServer;

class LoopbackConnection {
public:
    // Raw bytes, exactly as given. False once the peer is gone.
    bool send(std::string_view bytes);
    // A whole response with Content-Length and "Connection: close".
    bool sendResponse(int status, std::string_view body,
                      const std::vector<std::pair<std::string, std::string>>& headers = {},
                      std::string_view contentType = "application/json");
    // Status line and headers of a chunked response; then sendChunk() and endChunks().
    bool beginChunked(int status, const std::vector<std::pair<std::string, std::string>>& headers = {},
                      std::string_view contentType = "text/event-stream");
    bool sendChunk(std::string_view data);
    bool endChunks();
    // Waits, waking early when the server shuts down. False when it did.
    bool sleep(std::chrono::milliseconds duration);
    // Hangs up now; later sends fail.
    void close();

    LoopbackConnection(int fd, LoopbackServer& server) : fd_(fd), server_(server) {}
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;
    ~LoopbackConnection();

private:
    int fd_;
    LoopbackServer& server_;
};

using LoopbackHandler = std::function<void(const LoopbackRequest&, LoopbackConnection&)>;

class LoopbackServer {
public:
    // Without a handler every request gets 404.
    explicit LoopbackServer(LoopbackHandler handler = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void setHandler(LoopbackHandler handler);
    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(std::string_view path = "/") const;
    // Every request received so far, in arrival order.
    std::vector<LoopbackRequest> requests() const;

private:
    friend class LoopbackConnection;
    struct Worker {
        std::thread thread;
        int fd = -1;
    };

    void acceptLoop();
    void serve(int fd);
    bool waitForStop(std::chrono::milliseconds duration);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    LoopbackHandler handler_;
    std::vector<LoopbackRequest> requests_;
    std::list<Worker> workers_;
};

}  // namespace quorvane::testing
