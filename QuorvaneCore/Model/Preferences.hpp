#pragma once
// The user-defaults store as the core sees it. The desktop app implements it
// over QSettings, the command line and the tests keep it in memory.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvane {

using PreferenceValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<PreferenceValue> value(std::string_view key) const = 0;
    virtual void setValue(std::string_view key, PreferenceValue value) = 0;
    virtual void removeValue(std::string_view key) = 0;

    // Typed reads: a stored value of another type reads as absent.
    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<std::vector<std::string>> stringList(std::string_view key) const;

    std::string string(std::string_view key, std::string_view fallback) const;
    bool boolean(std::string_view key, bool fallback) const;

    // The process-wide store that the core reads (the counterpart of the
    // standard user defaults). An InMemoryPreferences until a front installs
    // its own; never null. Safe to call from any thread.
    static std::shared_ptr<Preferences> standard();
    // Installs store as the process-wide one; null puts back a fresh
    // in-memory store.
    static void setStandard(std::shared_ptr<Preferences> store);
};

// A thread-safe store in memory, for tests and the command line.
class InMemoryPreferences final : public Preferences {
public:
    InMemoryPreferences() = default;
    std::optional<PreferenceValue> value(std::string_view key) const override;
    void setValue(std::string_view key, PreferenceValue value) override;
    void removeValue(std::string_view key) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace quorvane
