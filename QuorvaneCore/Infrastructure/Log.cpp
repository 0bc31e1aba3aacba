/*
 * Sends log messages to one process-wide destination: an installed sink, or standard error
 * filtered by an environment variable. The sink and the silenced flag are guarded by a single
 * mutex, which setting, querying and writing all take. A message is filtered first, then cleaned
 * and shortened, then delivered.
 */
#include "QuorvaneCore/Infrastructure/Log.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace quorvane::log {

namespace {
constexpr std::size_t maxMessageBytes = 4096;

// Function-local statics are built on first use, so logging works even during the initialisation
// of other globals.
std::mutex& sinkMutex()
{
    static std::mutex m;
    return m;
}

Sink& currentSink()
{
    static Sink s;
    return s;
}

// Kept apart from the sink because an empty sink means the default one, not silence.
bool& silenced()
{
    static bool value = false;
    return value;
}

// The default sink's choice for a level, from QUORVANE_LOG.
bool defaultSinkWrites(Level level)
{
    const char* env = std::getenv("QUORVANE_LOG");
    if (env != nullptr && std::strcmp(env, "quiet") == 0) {
        return false;
    }
    const bool verbose = env != nullptr && std::strcmp(env, "debug") == 0;
    return verbose || level == Level::warning || level == Level::error;
}

const char* levelName(Level level)
{
    switch (level) {
    case Level::debug: return "debug";
    case Level::info: return "info";
    case Level::warning: return "warning";
    case Level::error: return "error";
    }
    return "info";
}
}  // namespace

void setSink(Sink sink)
{
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
    silenced() = false;
}

void silence()
{
    std::lock_guard lock(sinkMutex());
    currentSink() = nullptr;
    silenced() = true;
}

bool enabled(Level level)
{
    std::lock_guard lock(sinkMutex());
    if (silenced()) {
        return false;
    }
    // An installed sink receives every level; the environment only filters the default.
    return currentSink() ? true : defaultSinkWrites(level);
}

void write(Level level, std::string_view category, std::string_view message)
{
    std::lock_guard lock(sinkMutex());
    if (silenced()) {
        return;
    }
    if (!currentSink() && !defaultSinkWrites(level)) {
        return;
    }
    // A message may quote what a file held (a parser's complaint about a
    // history file, a name): it reaches a log as one line of valid text
    // of bounded length.
    const std::string line = text::cutToLength(text::plainLine(message), maxMessageBytes);
    if (currentSink()) {
        // Runs with the mutex held, so sink calls never overlap, and a sink must not call back
        // into these logging functions.
        currentSink()(level, category, line);
        return;
    }
    // The category need not end in a null byte, so its length is passed.
    std::fprintf(stderr, "[%s] %.*s: %s\n", levelName(level), static_cast<int>(category.size()), category.data(),
                 line.c_str());
}

// Uses the first four bytes of the SHA-256 digest as eight hex digits. Equal paths give equal
// tags, so log lines can still be matched.
std::string privatePath(std::string_view path)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(path.data(), path.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out = "<private:";
    for (unsigned int i = 0; i < 4 && i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xF]);
    }
    out.push_back('>');
    return out;
}

}  // namespace quorvane::log
