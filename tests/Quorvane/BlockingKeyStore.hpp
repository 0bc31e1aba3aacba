#pragma once
// A keyring that does not answer until the test lets it: each request waits
// (as one behind an unlock prompt nobody sees) until open() is called, or,
// when it heeds stops, until its stop is requested. Keys live in memory.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "QuorvaneCore/Assistance/AIKeyStore.hpp"

namespace quorvane::testing {

class BlockingKeyStore final : public AIKeyStore {
public:
    explicit BlockingKeyStore(bool heedsStops) : heedsStops_(heedsStops) {}

    // Lets every request through, now and from now on.
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Requests that have begun to wait, and stops that reached one.
    int waiting() const
    {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    int stopsSeen() const
    {
        std::lock_guard lock(mutex_);
        return stopsSeen_;
    }
    void put(AIProvider provider, std::string key)
    {
        std::lock_guard lock(mutex_);
        keys_[provider] = std::move(key);
    }

protected:
    std::optional<AIKeyStoreError> storeSecret(AIProvider provider, const std::string& key,
                                               std::stop_token stop) override
    {
        if (!pass(stop)) {
            return AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}};
        }
        std::lock_guard lock(mutex_);
        keys_[provider] = key;
        return std::nullopt;
    }
    AIKeyRead readSecret(AIProvider provider, std::stop_token stop) const override
    {
        if (!pass(stop)) {
            return {std::nullopt, AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}}};
        }
        std::lock_guard lock(mutex_);
        const auto found = keys_.find(provider);
        return found == keys_.end() ? AIKeyRead{} : AIKeyRead{found->second, std::nullopt};
    }
    std::optional<AIKeyStoreError> removeSecret(AIProvider provider, std::stop_token stop) override
    {
        if (!pass(stop)) {
            return AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}};
        }
        std::lock_guard lock(mutex_);
        keys_.erase(provider);
        return std::nullopt;
    }

private:
    // Waits until open (true) or, when stops are heeded, stopped (false).
    bool pass(const std::stop_token& stop) const
    {
        // Registered before the lock is taken: it runs at once when the
        // stop was requested already.
        std::stop_callback wake(stop, [this] {
            {
                std::lock_guard seen(mutex_);
                ++stopsSeen_;
            }
            changed_.notify_all();
        });
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.wait(lock, [&] { return open_ || (heedsStops_ && stop.stop_requested()); });
        --waiting_;
        return open_;
    }

    const bool heedsStops_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable int waiting_ = 0;
    mutable int stopsSeen_ = 0;
    bool open_ = false;
    std::map<AIProvider, std::string> keys_;
};

}  // namespace quorvane::testing
