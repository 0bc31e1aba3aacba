/*
 * Runs checks and installs through the feed and turns their outcomes into the values that the
 * views bind to. Each run raises its flag and announces it before calling the feed; the answer
 * then updates the fields, asks the window to sync, and lowers the flag last. Around each step a
 * snapshot is compared with the state afterwards, so a value that did not change sends no signal.
 * The busy test at the start keeps a check and an install of the same object from overlapping.
 */
#include "Quorvane/Foundation/CriteriaCheck.hpp"

#include <QPointer>

#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

// Feed and clock are held by reference and used again when an answer arrives, so both must outlive
// this object.
CriteriaCheck::CriteriaCheck(CriteriaFeed& feed, Scheduler& clock, QObject* parent)
    : QObject(parent), feed_(feed), clock_(clock)
{
}

std::optional<std::string> CriteriaCheck::installedVersion() const { return feed_.installedVersion(); }

QString CriteriaCheck::updateVersion() const { return updateInfo_ ? qText(updateInfo_->version) : QString(); }

QString CriteriaCheck::updateChangelog() const
{
    // Empty both without a known update and for an update that has no changelog.
    return updateInfo_ && updateInfo_->changelog ? qText(*updateInfo_->changelog) : QString();
}

QString CriteriaCheck::freshnessLabel() const
{
    // The order sets the priority: a running check hides an earlier failure, and a failure hides a
    // known update. If version 7 is known and the next check fails, the label reads "Verification
    // unavailable". A running install is not looked at.
    if (checking_) {
        return qText(L::text("Checking…"));
    }
    if (checkFailed_) {
        return qText(L::text("Verification unavailable"));
    }
    if (!updateInfo_) {
        return qText(L::text("Current rules"));
    }
    return qText(L::format("Update %@ available", {updateInfo_->version}));
}

QString CriteriaCheck::freshnessIcon() const
{
    // Same order of tests as in freshnessLabel, so that symbol and text describe the same state;
    // change them together.
    if (checking_) {
        return QStringLiteral("arrow.triangle.2.circlepath");
    }
    if (checkFailed_) {
        return QStringLiteral("wifi.exclamationmark");
    }
    if (!updateInfo_) {
        return QStringLiteral("checkmark.seal.fill");
    }
    return QStringLiteral("arrow.down.circle.fill");
}

QString CriteriaCheck::freshnessTint() const
{
    // The tint does not follow a running check.
    return !checkFailed_ && !updateInfo_ ? QStringLiteral("success") : QStringLiteral("amber");
}

std::optional<QString> CriteriaCheck::freshnessWarning(const std::optional<std::string>& resultCriteriaVersion) const
{
    // The comparison is with the version the result was made with, not the installed one. After a
    // successful install no update is known, so the warning goes away even for an older result.
    if (!resultCriteriaVersion || !updateInfo_ ||
        !quorvane::CriteriaUpdater::isNewerVersion(updateInfo_->version, resultCriteriaVersion)) {
        return std::nullopt;
    }
    return qText(L::format("Criteria %@ is now available. Rescan recommended before submission.",
                           {updateInfo_->version}));
}

QString CriteriaCheck::toolbarState() const
{
    // Covers an install as well as a check, unlike the freshness label.
    if (busy()) {
        return QStringLiteral("busy");
    }
    return updateInfo_ ? QStringLiteral("update") : QStringLiteral("current");
}

QString CriteriaCheck::toolbarLabel() const
{
    // Label, symbol and tooltip depend on the known update alone because updateAvailableChanged is
    // their only notification; reading another field here would leave the views stale.
    return updateInfo_ ? qText(L::text("Update available")) : qText(L::text("Compliance criteria are up to date"));
}

QString CriteriaCheck::toolbarSymbol() const
{
    return updateInfo_ ? QStringLiteral("arrow.clockwise.circle.fill") : QStringLiteral("checkmark.circle");
}

QString CriteriaCheck::toolbarTooltip() const
{
    return updateInfo_ ? qText(L::text("Criteria update available: tap to install"))
                       : qText(L::text("Compliance criteria are up to date"));
}

CriteriaCheck::Shown CriteriaCheck::shown() const
{
    // The values are matched to the members of Shown by position. Many neighbours share a type, so
    // a swapped pair would still compile and send the wrong signals.
    return {checking_,        installing_,      busy(),           updateAvailable(), updateVersion(),
            updateChangelog(), hasStatusMessage(), statusMessage(), statusIsSuccess_,  lastCheckedAt_,
            checkFailed_,      freshnessLabel(),  freshnessIcon(),  freshnessTint(),   toolbarState()};
}

void CriteriaCheck::notifyChangesSince(const Shown& before)
{
    // Taken once, so a slot that changes the state while the signals go out does not alter what
    // this pass compares.
    const Shown now = shown();
    const auto differs = [&before, &now](auto Shown::*member) { return before.*member != now.*member; };
    if (differs(&Shown::checking)) {
        emit checkingChanged();
    }
    if (differs(&Shown::installing)) {
        emit installingChanged();
    }
    if (differs(&Shown::busy)) {
        emit busyChanged();
    }
    if (differs(&Shown::updateAvailable)) {
        emit updateAvailableChanged();
    }
    if (differs(&Shown::updateVersion)) {
        emit updateVersionChanged();
    }
    if (differs(&Shown::updateChangelog)) {
        emit updateChangelogChanged();
    }
    if (differs(&Shown::hasStatusMessage)) {
        emit hasStatusMessageChanged();
    }
    if (differs(&Shown::statusMessage)) {
        emit statusMessageChanged();
    }
    if (differs(&Shown::statusIsSuccess)) {
        emit statusIsSuccessChanged();
    }
    if (differs(&Shown::lastCheckedAt)) {
        emit lastCheckedAtChanged();
    }
    if (differs(&Shown::checkFailed)) {
        emit checkFailedChanged();
    }
    if (differs(&Shown::freshnessLabel)) {
        emit freshnessLabelChanged();
    }
    if (differs(&Shown::freshnessIcon)) {
        emit freshnessIconChanged();
    }
    if (differs(&Shown::freshnessTint)) {
        emit freshnessTintChanged();
    }
    if (differs(&Shown::toolbarState)) {
        emit toolbarStateChanged();
    }
}

void CriteriaCheck::check(bool userInitiated)
{
    if (busy()) {
        return;
    }
    // Has to be taken before the flag is raised, or the start of the check would go unannounced.
    const Shown before = shown();
    checking_ = true;
    if (userInitiated) {
        // A check the user did not ask for leaves the previous status line standing while it runs.
        statusMessage_.reset();
    }
    notifyChangesSince(before);
    // The answer comes later, when the window and this object may be gone; the guarded pointer
    // then reads null and the answer is dropped.
    QPointer<CriteriaCheck> self(this);
    feed_.check([self, userInitiated](CriteriaFeed::CheckResult result) {
        if (!self) {
            return;
        }
        CriteriaCheck& check = *self;
        // The views learn of the outcome once the check has ended.
        const Shown running = check.shown();
        std::optional<quorvane::CriteriaUpdateInfo> found;
        if (auto* info = std::get_if<quorvane::CriteriaUpdateInfo>(&result)) {
            // The time moves on with each manifest received, even one that is not newer; a failed
            // check leaves it alone.
            check.lastCheckedAt_ = check.clock_.now();
            check.checkFailed_ = false;
            // The installed version is asked for now rather than when the check began, so a pack
            // installed in the meantime counts.
            if (quorvane::CriteriaUpdater::isNewerVersion(info->version, check.feed_.installedVersion())) {
                check.updateInfo_ = *info;
                // Runs for silent checks too: a found update clears the status line, since the
                // label and toolbar already show it.
                check.statusMessage_.reset();
                check.statusIsSuccess_ = true;
                found = *info;
            } else {
                // An update known from before is forgotten once the manifest no longer offers
                // anything newer.
                check.updateInfo_.reset();
                if (userInitiated) {
                    check.statusMessage_ = qText(L::text("Criteria are up to date."));
                    check.statusIsSuccess_ = true;
                }
            }
        } else {
            // The known update is kept, so startAction can still install it after a failed check.
            check.checkFailed_ = true;
            if (userInitiated) {
                check.statusMessage_ = qText(std::get<std::string>(result));
                check.statusIsSuccess_ = false;
            }
        }
        // The checking flag is still up here, so a slot that asks for another check or an install
        // is turned away.
        emit check.syncRequested();
        if (found) {
            emit check.newerCriteriaFound(*found);
        }
        // A slot may have destroyed this object; its fields must not be touched then.
        if (!self) {
            return;
        }
        // The snapshot was taken with the flag up, so its fall and the outcome are announced in
        // one pass.
        check.checking_ = false;
        check.notifyChangesSince(running);
    });
}

void CriteriaCheck::startAction()
{
    if (busy()) {
        return;
    }
    // The check raises its own flag, so nothing may be set before handing over to it.
    if (!updateInfo_) {
        check(true);
        return;
    }
    const Shown before = shown();
    installing_ = true;
    statusMessage_.reset();
    statusIsSuccess_ = true;
    notifyChangesSince(before);
    install(*updateInfo_);
}

void CriteriaCheck::checkOrInstallUpdate()
{
    // No busy test of its own: both methods called drop the request while something runs.
    if (!updateInfo_) {
        check(true);
    } else {
        startAction();
    }
}

void CriteriaCheck::install(quorvane::CriteriaUpdateInfo info)
{
    QPointer<CriteriaCheck> self(this);
    // Captures its own copy of the info, because updateInfo_ is emptied on success while the
    // version is still needed for the message.
    feed_.install(info, [self, info](std::optional<std::string> failure) {
        if (!self) {
            return;
        }
        CriteriaCheck& check = *self;
        // The views learn of the outcome once the install has ended.
        const Shown running = check.shown();
        if (!failure) {
            check.statusMessage_ = qText(L::format("Criteria updated to %@", {info.version}));
            check.statusIsSuccess_ = true;
            check.updateInfo_.reset();
            // A successful install also counts as a successful check: it renews the time and
            // clears an earlier failure.
            check.lastCheckedAt_ = check.clock_.now();
            check.checkFailed_ = false;
        } else {
            check.statusMessage_ = qText(*failure);
            check.statusIsSuccess_ = false;
            // A failed install shares the flag of a failed check, so the freshness label reads
            // "Verification unavailable". The known update stays, and the next startAction tries
            // the install again.
            check.checkFailed_ = true;
        }
        emit check.syncRequested();
        if (!self) {
            return;
        }
        // Lowered after the sync signal, as in check, so that the end of the install and its
        // outcome reach the views together.
        check.installing_ = false;
        check.notifyChangesSince(running);
    });
}

}  // namespace quorvane::app
