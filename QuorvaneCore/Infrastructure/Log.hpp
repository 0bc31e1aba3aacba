#pragma once
// Logging for the whole system: subsystem "app.quorvane.macos", one category
// per area ("scan", "Scanner", ...). File paths go through privatePath(),
// secrets never reach a log. Every message reaches its sink as one line of
// valid UTF-8 (text::plainLine) of at most 4 KiB, whatever it quotes.

#include <functional>
#include <string>
#include <string_view>

namespace quorvane::log {

enum class Level { debug, info, warning, error };

inline constexpr std::string_view subsystem = "app.quorvane.macos";

using Sink = std::function<void(Level, std::string_view category, std::string_view message)>;

// Replaces where messages go (default: standard error for warnings and errors
// when QUORVANE_LOG is unset, everything when QUORVANE_LOG=debug, nothing when QUORVANE_LOG=quiet). Thread-safe.
void setSink(Sink sink);
// Drops every message until the next setSink.
void silence();
void write(Level level, std::string_view category, std::string_view message);

// Whether a message of this level goes anywhere: a message that takes work
// to build (a privatePath, a count) is only built when it does.
bool enabled(Level level);

inline void debug(std::string_view category, std::string_view message) { write(Level::debug, category, message); }
inline void info(std::string_view category, std::string_view message) { write(Level::info, category, message); }
inline void warning(std::string_view category, std::string_view message) { write(Level::warning, category, message); }
inline void error(std::string_view category, std::string_view message) { write(Level::error, category, message); }

// A path as it may appear in a log: a short hash, never the path itself.
std::string privatePath(std::string_view path);

}  // namespace quorvane::log
