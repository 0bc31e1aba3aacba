#pragma once
// The AI explanation of one issue card: sends the issue's assistant prompt,
// unchanged, to the model chosen in the settings with its provider's key,
// and shows the answer while it arrives.
//
// Phases: idle → requesting → streaming → done, or error. The request runs
// as background work; its pieces and its end come back to the GUI thread
// tagged with the request's generation. Starting a request or cancelling one
// cancels the running one (nothing more of it arrives) and moves the
// generation on, so a superseded request can never write into a newer one.
// Destroying the controller cancels its request without waiting for it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/Issues/IssueServices.hpp"

namespace quorvane {
struct AIExplainerError;
}  // namespace quorvane

namespace quorvane::issues {

class AIExplanationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each issue card has its own")
    // "idle", "requesting", "streaming", "done" or "error".
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged FINAL)
    Q_PROPERTY(QString response READ response NOTIFY responseChanged FINAL)
    // The error line; empty when there is none.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
    // The waiting row: requesting and nothing received yet.
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged FINAL)
    // The section is shown: there is a prompt, or text from earlier.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged FINAL)

public:
    enum class Phase { idle, requesting, streaming, done, error };

    AIExplanationController(std::optional<std::string> prompt, IssueServices services, QObject* parent = nullptr);
    ~AIExplanationController() override;

    Phase phase() const { return phase_; }
    QString phaseName() const;
    QString response() const { return response_; }
    QString error() const { return error_; }
    bool busy() const { return phase_ == Phase::requesting || phase_ == Phase::streaming; }
    bool waiting() const { return phase_ == Phase::requesting && response_.isEmpty(); }
    bool available() const { return prompt_.has_value() || !response_.isEmpty(); }
    // Moves on with every request and every cancel.
    std::uint64_t generation() const { return generation_; }
    // Requests still winding down (cancelled ones included).
    std::size_t runningRequests() const;

    // "Explain with AI": without a prompt nothing happens; without AI
    // switched on or a key for the chosen model's provider, the
    // configuration hint becomes the error and nothing is sent.
    Q_INVOKABLE void explain();
    // Starts a request; a silent no-op when the key has gone meanwhile.
    void request();
    // "Cancel", and what happens when the card goes away.
    Q_INVOKABLE void cancel();

signals:
    // Each only when its property's value changed.
    void phaseChanged();
    void responseChanged();
    void errorChanged();
    void busyChanged();
    void waitingChanged();
    void availableChanged();

private:
    // The values of the properties, to announce only those that changed.
    struct Shown {
        Phase phase;
        QString response;
        QString error;
        bool busy;
        bool waiting;
        bool available;
    };
    Shown shown() const { return {phase_, response_, error_, busy(), waiting(), available()}; }
    void publish(const Shown& before);

    // Sends the request of generation with the model and key known now.
    void send(std::uint64_t generation);
    void receive(std::uint64_t generation, const QString& piece);
    void finish(std::uint64_t generation, std::optional<AIExplainerError> error);
    void settle();

    std::optional<std::string> prompt_;
    IssueServices services_;
    Phase phase_ = Phase::idle;
    QString response_;
    QString error_;
    std::uint64_t generation_ = 0;
    // By generation; the current request is the one at generation_. Kept
    // after a cancel until they end.
    std::map<std::uint64_t, app::BackgroundTask> tasks_;
    // The keyring read before the current request is sent.
    app::AIKeys::Request keyRead_;
};

}  // namespace quorvane::issues
