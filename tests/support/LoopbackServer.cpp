/*
 * Serves scripted HTTP answers from one accept thread and one thread per connection. acceptLoop
 * waits on the listening socket and a wake pipe, lists each accepted socket as a worker and starts
 * serve, which parses one request, records it, runs the handler and closes the socket. mutex_
 * guards the handler, the recorded requests, the worker list and the stop flag. LoopbackConnection
 * and the server's destructor only shut a worker's socket down and leave closing to serve, so its
 * number cannot be reused while its thread still works with it.
 */
#include "tests/support/LoopbackServer.hpp"

#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace quorvane::testing {

namespace {

constexpr std::size_t maxHeaderBytes = 64 * 1024;
constexpr std::size_t maxBodyBytes = 64 * 1024 * 1024;

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is defined only for unsigned char values and EOF, and a plain char above
               // 0x7F may be negative.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Stops short of the blank line that closes the headers, so that sendResponse can still add
// Content-Length and beginChunked Transfer-Encoding.
std::string statusAndHeaders(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                             std::string_view contentType)
{
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    if (!contentType.empty()) {
        out += "Content-Type: ";
        out += contentType;
        out += "\r\n";
    }
    for (const auto& [name, value] : headers) {
        out += name + ": " + value + "\r\n";
    }
    out += "Connection: close\r\n";
    return out;
}

// Reads one request from fd. Only Content-Length bodies are understood.
std::optional<LoopbackRequest> readRequest(int fd)
{
    std::string buffer;
    char chunk[8192];
    std::size_t headerEnd = std::string::npos;
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        // Checked before each read, so the buffer can pass the limit by at most one chunk of 8192
        // bytes.
        if (buffer.size() > maxHeaderBytes) {
            return std::nullopt;
        }
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // 0 means the peer closed, a negative value an error; either way the partial request is
        // dropped without an answer.
        if (n <= 0) {
            return std::nullopt;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    LoopbackRequest request;
    const std::string_view head(buffer.data(), headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace == std::string_view::npos ? 0 : firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) {
        return std::nullopt;
    }
    request.method = std::string(requestLine.substr(0, firstSpace));
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4 on.
    request.target = std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    request.path = request.target.substr(0, request.target.find('?'));
    std::size_t contentLength = 0;
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        // head stops before the final blank line, so the last header has no line break after it;
        // lineEnd is then npos, which ends the loop.
        const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string name(trimmed(line.substr(0, colon)));
        std::string value(trimmed(line.substr(colon + 1)));
        if (equalsIgnoringCase(name, "Content-Length")) {
            // A value that does not begin with a digit leaves the length at 0, and the request is
            // taken as having no body.
            std::from_chars(value.data(), value.data() + value.size(), contentLength);
        }
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    if (contentLength > maxBodyBytes) {
        return std::nullopt;
    }
    // The reads above may have taken in part of the body already; the loop fetches just the rest.
    request.body = buffer.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return std::nullopt;
        }
        request.body.append(chunk, static_cast<std::size_t>(n));
    }
    // Cuts bytes past the declared length, since a connection carries one request.
    request.body.resize(contentLength);
    return request;
}

}  // namespace

std::optional<std::string> LoopbackRequest::header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- connection

LoopbackConnection::~LoopbackConnection()
{
    close();
}

bool LoopbackConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (fd_ < 0) {
            return false;
        }
        // The kernel may take only part of the bytes, so the loop goes on with the rest.
        // MSG_NOSIGNAL turns a write to a closed peer into an error, where SIGPIPE would by
        // default end the test process.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool LoopbackConnection::sendResponse(int status, std::string_view body,
                                      const std::vector<std::pair<std::string, std::string>>& headers,
                                      std::string_view contentType)
{
    std::string out = statusAndHeaders(status, headers, contentType);
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    out += body;
    return send(out);
}

bool LoopbackConnection::beginChunked(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                                      std::string_view contentType)
{
    std::string out = statusAndHeaders(status, headers, contentType);
    out += "Transfer-Encoding: chunked\r\n\r\n";
    return send(out);
}

bool LoopbackConnection::sendChunk(std::string_view data)
{
    if (data.empty()) {
        return true;  // an empty chunk would end the body
    }
    // Chunk sizes are hexadecimal: 26 bytes of data are announced as 1a.
    char size[32];
    const auto [end, ec] = std::to_chars(size, size + sizeof size, data.size(), 16);
    (void)ec;
    std::string out(size, end);
    out += "\r\n";
    out += data;
    out += "\r\n";
    return send(out);
}

bool LoopbackConnection::endChunks()
{
    return send("0\r\n\r\n");
}

bool LoopbackConnection::sleep(std::chrono::milliseconds duration)
{
    return server_.waitForStop(duration);
}

void LoopbackConnection::close()
{
    // Shutting down reaches the peer although the descriptor stays open. The -1 makes a second
    // close(), such as the destructor's, do nothing.
    if (fd_ >= 0) {
        ::shutdown(fd_, SHUT_RDWR);
        fd_ = -1;  // the server closes the descriptor when the worker ends
    }
}

// -------------------------------------------------------------------- server

LoopbackServer::LoopbackServer(LoopbackHandler handler) : handler_(std::move(handler))
{
    // The clients of this test process may talk plain http to it.
    HTTPClient::allowLoopbackHTTP(true);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        throw std::runtime_error("loopback server: no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listenFd_);
        ::close(wakePipe_[0]);
        ::close(wakePipe_[1]);
        throw std::runtime_error("loopback server: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the sockets and the port are in place. The port does not change
    // afterwards, so port() and url() read it without the lock.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// The order matters: set the flag and cut the listed sockets under the lock, wake the sleeping
// handlers and the accept thread, join that thread, then the workers. The joins happen without the
// lock because serve takes it to finish.
LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& worker : workers_) {
            if (worker.fd >= 0) {
                ::shutdown(worker.fd, SHUT_RDWR);
            }
        }
    }
    stopSignal_.notify_all();
    // acceptLoop does not read this byte, so the pipe stays readable and its next poll cannot miss
    // the signal.
    const char byte = 'x';
    (void)!::write(wakePipe_[1], &byte, 1);
    acceptThread_.join();
    // No new workers can appear now.
    for (auto& worker : workers_) {
        worker.thread.join();
    }
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

// serve copies the handler for each request, so a call already running keeps the old one.
void LoopbackServer::setHandler(LoopbackHandler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::string LoopbackServer::url(std::string_view path) const
{
    std::string out = "http://127.0.0.1:" + std::to_string(port_);
    if (path.empty() || path.front() != '/') {
        out += '/';
    }
    out += path;
    return out;
}

std::vector<LoopbackRequest> LoopbackServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

// True when the whole duration passed, false on a stop. The predicate catches a stop that came
// before the call as well as spurious wakeups, and the mutex is free while waiting.
bool LoopbackServer::waitForStop(std::chrono::milliseconds duration)
{
    std::unique_lock lock(mutex_);
    return !stopSignal_.wait_for(lock, duration, [this] { return stopping_; });
}

void LoopbackServer::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        std::lock_guard lock(mutex_);
        // The destructor has gone through the worker list by then, so a socket added now would not
        // be shut down by it.
        if (stopping_) {
            ::close(fd);
            return;
        }
        auto& worker = workers_.emplace_back();
        worker.fd = fd;
        // The lock is held until the worker is filled in. serve needs the same lock to finish, so
        // it cannot clear fd before it is set.
        worker.thread = std::thread([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd)
{
    if (auto request = readRequest(fd)) {
        LoopbackHandler handler;
        {
            std::lock_guard lock(mutex_);
            // Recorded before the handler answers, so a client that has its response finds its
            // request in requests().
            requests_.push_back(*request);
            // The copy lets the handler run without the lock, which sleep(), requests() and
            // setHandler() take themselves.
            handler = handler_;
        }
        LoopbackConnection connection(fd, *this);
        if (handler) {
            handler(*request, connection);
        } else {
            connection.sendResponse(404, "not found", {}, "text/plain");
        }
    }
    // The connection object is gone by now. Closing the socket and clearing fd under one lock
    // keeps the destructor from shutting down a number that has since been given to another
    // socket.
    std::lock_guard lock(mutex_);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    for (auto& worker : workers_) {
        if (worker.fd == fd) {
            worker.fd = -1;
        }
    }
}

}  // namespace quorvane::testing
