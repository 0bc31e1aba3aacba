/*
 * Keeps an in-memory copy of the stored API keys, so that the GUI can ask for them without waiting
 * for the keyring. Reads, saves and removals become jobs that start() runs off the GUI thread
 * under a time limit; each outcome goes through learn(), which updates the copy and emits
 * changed(), and then to the caller. The caller hears at most one answer, but a late outcome still
 * updates the copy. writesLearned_ keeps a slow read from undoing a newer write.
 */
#include "Quorvane/Foundation/AIKeys.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace quorvane::app {

using quorvane::AIKeyRead;
using quorvane::AIKeyStoreError;
using quorvane::AIProvider;

namespace {
constexpr AIProvider providers[] = {AIProvider::anthropic, AIProvider::openAI};

AIKeyStoreError noAnswer() { return {AIKeyStoreError::Kind::noAnswer, {}}; }
}  // namespace

// --- requests

struct AIKeys::Request::State {
    // Asks the keyring request to give up; any thread.
    std::stop_source stop;
    // GUI thread only.
    bool cancelled = false;
    // Set by the first answer, be it the keyring's or the time limit's; the other one is then
    // dropped.
    bool answered = false;
    // Turns null when the object is destroyed, which silences the answer. A request started with a
    // null guard is therefore never answered.
    QPointer<QObject> guard;
    Done done;
};

AIKeys::Request& AIKeys::Request::operator=(Request&& other) noexcept
{
    // The request held until now is cancelled before it is replaced; assigning a request to itself
    // must not cancel it.
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void AIKeys::Request::cancel()
{
    // Only silences the caller and asks the job to stop. A write that has already reached the
    // keyring is not undone, and its outcome is still learned.
    if (state_ && !state_->cancelled) {
        state_->cancelled = true;
        state_->stop.request_stop();
    }
}

bool AIKeys::Request::isWaiting() const { return state_ && !state_->cancelled && !state_->answered; }

// --- the known keys

struct AIKeys::Known {
    // Guards keys, which KnownStore may read while learn() changes them.
    mutable std::mutex mutex;
    // A provider is here once the keyring told what it holds for it.
    std::map<AIProvider, std::optional<std::string>> keys;
};

// Gives the copy the AIKeyStore interface, so that loading, masking and checking a key work as on
// a real store. It is read-only: storing and removing answer with an error.
class AIKeys::KnownStore final : public quorvane::AIKeyStore {
public:
    explicit KnownStore(std::shared_ptr<Known> known) : known_(std::move(known)) {}

protected:
    std::optional<AIKeyStoreError> storeSecret(AIProvider, const std::string&, std::stop_token) override
    {
        return AIKeyStoreError{AIKeyStoreError::Kind::failed, {}};
    }
    AIKeyRead readSecret(AIProvider provider, std::stop_token) const override
    {
        std::lock_guard lock(known_->mutex);
        const auto found = known_->keys.find(provider);
        // A provider not yet read looks the same as one without a key; isKnown() tells them apart.
        return found == known_->keys.end() ? AIKeyRead{} : AIKeyRead{found->second, std::nullopt};
    }
    std::optional<AIKeyStoreError> removeSecret(AIProvider, std::stop_token) override
    {
        return AIKeyStoreError{AIKeyStoreError::Kind::failed, {}};
    }

private:
    std::shared_ptr<Known> known_;
};

// --- the keys

AIKeys::AIKeys(std::shared_ptr<quorvane::AIKeyStore> store, std::chrono::milliseconds answerLimit, QObject* parent)
    : QObject(parent),
      store_(std::move(store)),
      answerLimit_(answerLimit),
      knownKeys_(std::make_shared<Known>()),
      known_(std::make_unique<KnownStore>(knownKeys_))
{
    refresh();
}

AIKeys::~AIKeys()
{
    // Nothing waits for them: they are asked to give up and let go.
    read_.cancel();
    // pending_ holds weak pointers, so a request whose job and caller are both done has nothing
    // left to lock.
    for (const auto& entry : pending_) {
        if (auto state = entry.lock()) {
            state->cancelled = true;
            state->stop.request_stop();
        }
    }
}

const quorvane::AIKeyStore& AIKeys::known() const { return *known_; }

bool AIKeys::isKnown(AIProvider provider) const
{
    std::lock_guard lock(knownKeys_->mutex);
    return knownKeys_->keys.contains(provider);
}

std::optional<std::string> AIKeys::key(AIProvider provider) const { return known_->loadKey(provider); }

bool AIKeys::hasKey(AIProvider provider) const { return known_->hasKey(provider); }

std::optional<std::string> AIKeys::maskedKey(AIProvider provider) const { return known_->maskedKey(provider); }

void AIKeys::refresh()
{
    // One read runs at a time. However many calls come meanwhile, they lead to a single further
    // read, which sees what changed after the first began.
    if (reading_) {
        readAgain_ = true;
        return;
    }
    startRead();
}

void AIKeys::readAtOnce()
{
    if (!store_) {
        return;
    }
    // Runs on the calling thread, without the time limit, so it blocks until the store answers. A
    // provider that fails is left out and keeps what was known of it.
    Outcome outcome;
    for (const AIProvider provider : providers) {
        AIKeyRead read = store_->readKey(provider);
        if (!read.error) {
            outcome.found.insert_or_assign(provider, std::move(read.key));
        }
    }
    // Passing the current count means this read is never taken for an outdated one.
    learn(outcome, Kind::read, writesLearned_);
}

void AIKeys::startRead()
{
    if (!store_) {
        return;
    }
    reading_ = true;
    emit readingChanged();
    read_ = start(
        Kind::read, readJob(), this,
        [this](const std::optional<AIKeyStoreError>&) {
            reading_ = false;
            emit readingChanged();
            // The flag is cleared before the new read starts, so a refresh() during that read can
            // set it again.
            if (std::exchange(readAgain_, false)) {
                startRead();
            }
        });
}

AIKeys::Job AIKeys::readJob() const
{
    return [store = store_](std::stop_token stop) {
        Outcome outcome;
        if (!store) {
            outcome.error = AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
            return outcome;
        }
        for (const AIProvider provider : providers) {
            AIKeyRead read = store->readKey(provider, stop);
            // One provider's error does not stop the loop: the other's key is still learned. If
            // both fail, the last error is reported.
            if (read.error) {
                outcome.error = read.error;
            } else {
                outcome.found.insert_or_assign(provider, std::move(read.key));
            }
        }
        return outcome;
    };
}

AIKeys::Request AIKeys::read(QObject* guard, Done done) { return start(Kind::read, readJob(), guard, std::move(done)); }

AIKeys::Request AIKeys::save(AIProvider provider, std::string key, QObject* guard, Done done)
{
    return start(
        Kind::write,
        [store = store_, provider, key = std::move(key)](std::stop_token stop) {
            Outcome outcome;
            if (!store) {
                outcome.error = AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
                return outcome;
            }
            outcome.error = store->saveKey(key, provider, stop);
            if (!outcome.error) {
                // As stored (trimmed); what was stored when it cannot be read back.
                AIKeyRead stored = store->readKey(provider, stop);
                outcome.found.insert_or_assign(provider, stored.error ? std::optional(quorvane::checkAPIKey(key).key)
                                                                      : std::move(stored.key));
            }
            return outcome;
        },
        guard, std::move(done));
}

AIKeys::Request AIKeys::remove(AIProvider provider, QObject* guard, Done done)
{
    return start(
        Kind::write,
        [store = store_, provider](std::stop_token stop) {
            Outcome outcome;
            if (!store) {
                outcome.error = AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
                return outcome;
            }
            outcome.error = store->deleteKey(provider, stop);
            if (!outcome.error) {
                // An entry holding nullopt means the keyring is known to have no key; a missing
                // entry means it is not known yet.
                outcome.found.insert_or_assign(provider, std::nullopt);
            }
            return outcome;
        },
        guard, std::move(done));
}

AIKeys::Request AIKeys::start(Kind kind, Job job, QObject* guard, Done done)
{
    auto state = std::make_shared<Request::State>();
    state->guard = guard;
    state->done = std::move(done);
    std::erase_if(pending_, [](const auto& entry) { return entry.expired(); });
    pending_.push_back(state);

    // Runs on the GUI thread: the first answer reaches the caller, later
    // ones nobody.
    auto answer = [state](const std::optional<AIKeyStoreError>& error) {
        if (state->answered || state->cancelled || !state->guard) {
            return;
        }
        // Set before the callback runs, so isWaiting() is already false inside it.
        state->answered = true;
        const Done callback = state->done;
        callback(error);
    };
    auto work = [job = std::move(job), stop = state->stop, limit = answerLimit_, answer](
                    const WorkContext& context) mutable {
        // The keyring gets until the limit; then the request is given up and
        // the caller hears noAnswer at once, whether or not the keyring lets
        // go of this thread.
        std::jthread deadline([stop, limit, context, answer](std::stop_token ended) mutable {
            std::mutex mutex;
            std::condition_variable_any wake;
            std::unique_lock lock(mutex);
            // Nothing notifies wake, so this ends at the limit or when ended is requested. The
            // latter happens as the jthread is destroyed after job() returns, and then no noAnswer
            // is posted.
            wake.wait_for(lock, ended, limit, [] { return false; });
            if (!ended.stop_requested()) {
                stop.request_stop();
                context.post([answer] { answer(noAnswer()); });
            }
        });
        return job(stop.get_token());
    };
    // The write count is taken now, at the start, for learn() to compare once the outcome is in.
    // learn() comes before answer(), so the callback already sees the new keys.
    runUnwaited(this, std::move(work), [this, answer, kind, writesBefore = writesLearned_](const Outcome& outcome) {
        learn(outcome, kind, writesBefore);
        answer(outcome.error);
    }).detach();
    return Request(std::move(state));
}

void AIKeys::learn(const Outcome& outcome, Kind kind, std::uint64_t writesBefore)
{
    // A read that began before a write may carry the old key. If it started at count 3 and a save
    // has since made it 4, its findings are dropped.
    if (kind == Kind::read && writesBefore != writesLearned_) {
        return;
    }
    // A failed write has found nothing, so it does not make a running read outdated.
    if (kind == Kind::write && !outcome.found.empty()) {
        ++writesLearned_;
    }
    bool differs = false;
    {
        std::lock_guard lock(knownKeys_->mutex);
        for (const auto& [provider, key] : outcome.found) {
            const auto found = knownKeys_->keys.find(provider);
            if (found == knownKeys_->keys.end() || found->second != key) {
                knownKeys_->keys.insert_or_assign(provider, key);
                differs = true;
            }
        }
    }
    // Emitted after the lock is released: a slot that calls key() or isKnown() locks the same
    // mutex and would otherwise deadlock.
    if (differs) {
        emit changed();
    }
}

}  // namespace quorvane::app
