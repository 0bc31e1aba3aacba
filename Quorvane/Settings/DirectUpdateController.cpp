/*
 * Runs the update check in the background and turns its latest outcome into the texts and flags
 * that views show. checkForUpdates() takes fresh settings and starts the work, finish() stores the
 * answer, and announce() compares what is shown now with what was last shown before signalling.
 * The getters are computed from checking_ and outcome_, so both must be set before announce()
 * runs.
 */
#include "Quorvane/Settings/DirectUpdateController.hpp"

#include <QUrl>

#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

DirectUpdateController::DirectUpdateController(InfoSource info, UrlOpener* opener,
                                               std::shared_ptr<const HTTPClient> client, QObject* parent)
    : QObject(parent), info_(std::move(info)), opener_(opener), client_(std::move(client))
{
}

DirectUpdateController::~DirectUpdateController() = default;

QString DirectUpdateController::statusKind() const
{
    // A running check hides the earlier outcome, which stays in outcome_ until finish() replaces
    // it.
    if (checking_ || !outcome_) {
        return checking_ ? QStringLiteral("info") : QString();
    }
    if (outcome_->isFailure()) {
        return QStringLiteral("error");
    }
    return outcome_->status == UpdateCheckStatus::updateAvailable ? QStringLiteral("info")
                                                                   : QStringLiteral("success");
}

bool DirectUpdateController::updateAvailable() const
{
    return !checking_ && outcome_ && outcome_->status == UpdateCheckStatus::updateAvailable;
}

QString DirectUpdateController::availableVersion() const
{
    // Relies on item being set whenever the status is updateAvailable; releaseNotes() and
    // openDownloadPage() do too.
    return updateAvailable() ? QString::fromStdString(outcome_->item->version) : QString();
}

QString DirectUpdateController::releaseNotes() const
{
    return updateAvailable() && outcome_->item->notes ? QString::fromStdString(*outcome_->item->notes) : QString();
}

void DirectUpdateController::checkForUpdates()
{
    if (checking_) {
        return;
    }
    const UpdateCheckSettings settings = UpdateCheckSettings::from(info_());
    // Set before announce(), so a slot that asks for another check is turned away above.
    checking_ = true;
    ++checksStarted_;
    announce();
    check_ = runInBackground(
        this,
        [settings, client = client_](std::stop_token stop) {
            return SignedFeedChecker(client.get()).check(settings, stop);
        },
        [this, running = settings.runningVersion](UpdateCheckOutcome outcome) {
            finish(std::move(outcome), running);
        });
}

void DirectUpdateController::finish(UpdateCheckOutcome outcome, std::string runningVersion)
{
    checking_ = false;
    outcome_ = std::move(outcome);
    runningVersion_ = std::move(runningVersion);
    announce();
    emit checkFinished();
}

void DirectUpdateController::announce()
{
    Shown now{checking_, statusText(), statusKind(), updateAvailable(), availableVersion(), releaseNotes()};
    if (now == shown_) {
        return;
    }
    // Stored before the signal, so a slot that calls announce() again compares with the new state.
    shown_ = std::move(now);
    emit stateChanged();
}

QString DirectUpdateController::statusText() const
{
    if (checking_) {
        return QString::fromStdString(LocalizedString::updateCheckInProgress());
    }
    if (!outcome_) {
        return {};
    }
    return QString::fromStdString(describeUpdateOutcome(*outcome_, runningVersion_));
}

bool DirectUpdateController::openDownloadPage()
{
    if (!updateAvailable() || opener_ == nullptr) {
        return false;
    }
    const QUrl page(QString::fromStdString(outcome_->item->downloadPage), QUrl::StrictMode);
    if (page.scheme() != QLatin1String("https")) {
        return false;
    }
    return opener_->open(page);
}

}  // namespace quorvane::app
