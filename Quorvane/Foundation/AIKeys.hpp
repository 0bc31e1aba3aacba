#pragma once
// The AI provider keys as the app's windows see them. The keyring behind
// them may take its time (a locked keyring waits for its unlock prompt,
// which may never show) or not answer at all, so the GUI thread never calls
// it: what the windows read is what the keyring held when last read, and
// every read, save and removal runs off the GUI thread (as unwaited
// background work, so the app can always end) and reports back when it
// ends, or with noAnswer once the answer limit has passed.
//
// The known keys change only with what the keyring answered; changed()
// tells when they do. A save or a removal is a Request of its caller:
// cancelling it (or letting it go) stops the wait, its outcome is no longer
// reported, and the keyring is asked to give up. What the keyring did all
// the same still reaches the known keys.

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AIProvider.hpp"

namespace quorvane::app {

class AIKeys : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<quorvane::AIKeyStoreError>)>;

    // A save or a removal on its way. Cancelling it, or destroying it,
    // stops the wait: done is not called any more.
    class Request {
    public:
        Request() = default;
        ~Request() { cancel(); }
        Request(Request&& other) noexcept : state_(std::move(other.state_)) {}
        Request& operator=(Request&& other) noexcept;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        void cancel();
        // Waiting for the keyring's answer (not cancelled, not answered).
        bool isWaiting() const;

    private:
        friend class AIKeys;
        struct State;
        explicit Request(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    // Starts reading the keys at once. answerLimit: how long a request may
    // wait for the keyring before it is given up.
    explicit AIKeys(std::shared_ptr<quorvane::AIKeyStore> store,
                    std::chrono::milliseconds answerLimit = std::chrono::seconds(60), QObject* parent = nullptr);
    ~AIKeys() override;

    // --- what the keyring held when last read (GUI thread)
    // Read at least once since the start.
    bool isKnown(quorvane::AIProvider provider) const;
    std::optional<std::string> key(quorvane::AIProvider provider) const;
    // A non-empty key is stored.
    bool hasKey(quorvane::AIProvider provider) const;
    std::optional<std::string> maskedKey(quorvane::AIProvider provider) const;
    // A read is on its way.
    bool isReading() const { return reading_; }
    // The known keys through the core's key store interface, for code that
    // reads them that way (the explainer's credentials). It only reads:
    // saving or removing through it fails.
    const quorvane::AIKeyStore& known() const;

    // Reads the keys again (a key saved or removed by another program
    // shows). A read asked for while one runs starts after it.
    void refresh();
    // Reads the keys on this thread, for a store that answers at once (the
    // keys in memory of the previews and tests); never for the keyring.
    void readAtOnce();

    // Reads the keys now for a caller that needs what the keyring holds at
    // this moment (a request that sends a key); done runs once they are
    // known (with nothing) or with why they are not.
    [[nodiscard]] Request read(QObject* guard, Done done);
    // Saves key (checked and trimmed by the key store) for provider, then
    // reads it back; done runs on the GUI thread with the outcome (nothing
    // when the key was stored) while guard lives and the request waits.
    [[nodiscard]] Request save(quorvane::AIProvider provider, std::string key, QObject* guard, Done done);
    [[nodiscard]] Request remove(quorvane::AIProvider provider, QObject* guard, Done done);

signals:
    // The known keys (or whether they are known) changed.
    void changed();
    void readingChanged();

private:
    struct Known;
    class KnownStore;
    // What a save, a removal or a read found out about the keys.
    struct Outcome {
        std::optional<quorvane::AIKeyStoreError> error;
        std::map<quorvane::AIProvider, std::optional<std::string>> found;
    };
    using Job = std::function<Outcome(std::stop_token)>;
    enum class Kind { read, write };
    Request start(Kind kind, Job job, QObject* guard, Done done);
    void startRead();
    Job readJob() const;
    // A read that began before a write was learned may have seen the keys
    // before it: it teaches nothing.
    void learn(const Outcome& outcome, Kind kind, std::uint64_t writesBefore);

    std::shared_ptr<quorvane::AIKeyStore> store_;
    std::chrono::milliseconds answerLimit_;
    std::shared_ptr<Known> knownKeys_;
    std::unique_ptr<KnownStore> known_;
    bool reading_ = false;
    std::uint64_t writesLearned_ = 0;
    bool readAgain_ = false;
    Request read_;
    // Every request still on its way, asked to give up when this goes.
    std::vector<std::weak_ptr<Request::State>> pending_;
};

}  // namespace quorvane::app
