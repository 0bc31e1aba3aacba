#include "Quorvane/Issues/AIExplanationController.hpp"

#include "QuorvaneCore/Assistance/AIExplainer.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

#include <algorithm>
#include <mutex>

namespace quorvane::issues {

AIExplanationController::AIExplanationController(std::optional<std::string> prompt, IssueServices services,
                                                 QObject* parent)
    : QObject(parent), prompt_(std::move(prompt)), services_(std::move(services))
{
}

// The requests are cancelled as their tasks go; they end in the background.
AIExplanationController::~AIExplanationController() = default;

std::size_t AIExplanationController::runningRequests() const
{
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& entry) { return entry.second.isRunning(); }));
}

QString AIExplanationController::phaseName() const
{
    switch (phase_) {
    case Phase::idle: return QStringLiteral("idle");
    case Phase::requesting: return QStringLiteral("requesting");
    case Phase::streaming: return QStringLiteral("streaming");
    case Phase::done: return QStringLiteral("done");
    case Phase::error: return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

void AIExplanationController::explain()
{
    if (!prompt_) {
        return;
    }
    const bool configured = services_.preferences && services_.keyStore && services_.explainer &&
                            AIExplainer::isConfigured(*services_.preferences, *services_.keyStore);
    if (configured) {
        request();
        return;
    }
    const Shown before = shown();
    error_ = QString::fromStdString(
        LocalizedString::text("Enable AI and add a provider API key in Settings > AI."));
    phase_ = Phase::error;
    publish(before);
}

void AIExplanationController::request()
{
    if (!prompt_ || !services_.preferences || !services_.keyStore || !services_.explainer) {
        return;
    }
    if (!AIExplainer::credentials(*services_.preferences, *services_.keyStore)) {
        return;
    }
    if (auto current = tasks_.find(generation_); current != tasks_.end()) {
        current->second.cancel();
    }
    keyRead_ = {};
    // Requests that have ended, cancelled ones included, are let go.
    std::erase_if(tasks_, [](const auto& entry) { return !entry.second.isRunning(); });
    const Shown before = shown();
    const std::uint64_t generation = ++generation_;
    response_.clear();
    error_.clear();
    phase_ = Phase::requesting;
    if (services_.keys) {
        // What the keyring holds now (a key saved elsewhere is sent at once),
        // read off the GUI thread; without an answer, the key known so far.
        keyRead_ = services_.keys->read(this, [this, generation](const std::optional<AIKeyStoreError>&) {
            send(generation);
        });
    } else {
        send(generation);
    }
    publish(before);
}

void AIExplanationController::send(std::uint64_t generation)
{
    if (generation != generation_) {
        return;
    }
    // The model and its provider's key are read together, once: the request
    // is sent with exactly the pair that was checked.
    auto credentials = AIExplainer::credentials(*services_.preferences, *services_.keyStore);
    if (!credentials) {
        // The key went meanwhile.
        const Shown before = shown();
        error_ = QString::fromStdString(
            LocalizedString::text("Enable AI and add a provider API key in Settings > AI."));
        phase_ = Phase::error;
        publish(before);
        return;
    }

    // Pieces wait in an inbox that one delivery empties: a provider that
    // sends thousands of tiny pieces costs the GUI thread a few calls, not
    // one per piece. The end comes after the last delivery that empties it.
    struct Inbox {
        std::mutex mutex;
        QString text;
        bool posted = false;
    };
    auto inbox = std::make_shared<Inbox>();
    auto work = [this, inbox, generation, explainer = services_.explainer, prompt = *prompt_,
                 apiKey = std::move(credentials->apiKey),
                 model = credentials->model](const app::WorkContext& context) {
        // this is only named here, for the deliveries: they run on the GUI
        // thread while this controller lives.
        return explainer->explain(prompt, apiKey, model, context.stopToken(), [&](std::string_view piece) {
            std::lock_guard lock(inbox->mutex);
            inbox->text += QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
            if (inbox->posted) {
                return;
            }
            inbox->posted = true;
            context.post([this, inbox, generation] {
                QString text;
                {
                    std::lock_guard taken(inbox->mutex);
                    text.swap(inbox->text);
                    inbox->posted = false;
                }
                receive(generation, text);
            });
        });
    };
    tasks_[generation] = app::runInBackground(this, std::move(work),
                                              [this, generation](std::optional<AIExplainerError> error) {
                                                  finish(generation, std::move(error));
                                              });
}

void AIExplanationController::cancel()
{
    keyRead_ = {};
    if (auto current = tasks_.find(generation_); current != tasks_.end()) {
        current->second.cancel();
    }
    // Nothing of the cancelled request arrives any more; a new one starts
    // a new generation.
    const Shown before = shown();
    ++generation_;
    settle();
    publish(before);
}

void AIExplanationController::receive(std::uint64_t generation, const QString& piece)
{
    if (generation != generation_) {
        return;
    }
    const Shown before = shown();
    response_ += piece;
    if (phase_ == Phase::requesting) {
        phase_ = Phase::streaming;
    }
    publish(before);
}

void AIExplanationController::finish(std::uint64_t generation, std::optional<AIExplainerError> error)
{
    // The request has ended: let it go, current or not.
    tasks_.erase(generation);
    if (generation != generation_) {
        return;
    }
    const Shown before = shown();
    if (error && error->kind != AIExplainerError::Kind::cancelled) {
        error_ = QString::fromStdString(error->description());
        phase_ = Phase::error;
    }
    settle();
    publish(before);
}

void AIExplanationController::settle()
{
    if (busy()) {
        phase_ = response_.isEmpty() ? Phase::idle : Phase::done;
    }
}

void AIExplanationController::publish(const Shown& before)
{
    if (phase_ != before.phase) {
        emit phaseChanged();
    }
    if (response_ != before.response) {
        emit responseChanged();
    }
    if (error_ != before.error) {
        emit errorChanged();
    }
    if (busy() != before.busy) {
        emit busyChanged();
    }
    if (waiting() != before.waiting) {
        emit waitingChanged();
    }
    if (available() != before.available) {
        emit availableChanged();
    }
}

}  // namespace quorvane::issues
