#include "Quorvane/Foundation/ResultsScreenState.hpp"

#include "Quorvane/Foundation/Services.hpp"

namespace quorvane::app {

ResultsScreenState::ResultsScreenState(Scheduler* scheduler, FeedbackSink* feedback, QObject* parent)
    : QObject(parent), scheduler_(scheduler), feedback_(feedback)
{
}

ResultsScreenState::~ResultsScreenState()
{
    if (revealTimer_ && scheduler_) {
        scheduler_->cancel(revealTimer_);
    }
}

void ResultsScreenState::setServices(Scheduler* scheduler, FeedbackSink* feedback)
{
    scheduler_ = scheduler;
    feedback_ = feedback;
}

void ResultsScreenState::after(int delayMs, std::function<void()> action)
{
    if (scheduler_) {
        scheduler_->schedule(delayMs, this, std::move(action));
    } else {
        action();
    }
}

void ResultsScreenState::setFlag(bool& flag, bool value)
{
    if (flag != value) {
        flag = value;
        emit changed();
    }
}

void ResultsScreenState::flip(bool& trigger, int feedbackKind)
{
    trigger = !trigger;
    if (feedback_) {
        feedback_->perform(static_cast<FeedbackKind>(feedbackKind));
    }
    emit changed();
}

void ResultsScreenState::setShowInspector(bool show) { setFlag(showInspector_, show); }
void ResultsScreenState::setShowChecklistCopiedAlert(bool show) { setFlag(checklistCopied_, show); }
void ResultsScreenState::setShowJSONCopiedAlert(bool show) { setFlag(jsonCopied_, show); }
void ResultsScreenState::setShowRemediationSavedAlert(bool show) { setFlag(remediationSaved_, show); }
void ResultsScreenState::setShowRemediationCopiedAlert(bool show) { setFlag(remediationCopied_, show); }
void ResultsScreenState::setShowMachineJSONCopiedAlert(bool show) { setFlag(machineJSONCopied_, show); }
void ResultsScreenState::setShowSubmissionPackSavedAlert(bool show) { setFlag(submissionPackSaved_, show); }
void ResultsScreenState::setShowScanDiffDetails(bool show) { setFlag(showScanDiffDetails_, show); }
void ResultsScreenState::setShowReviewGateEvidence(bool show) { setFlag(showReviewGateEvidence_, show); }
void ResultsScreenState::setShowReviewContextImporter(bool show) { setFlag(showReviewContextImporter_, show); }

void ResultsScreenState::setSelectedReviewGateKind(const QString& kind)
{
    if (selectedReviewGateKind_ != kind) {
        selectedReviewGateKind_ = kind;
        emit changed();
    }
}

void ResultsScreenState::setSelectedReviewRoomTab(const QString& tab)
{
    if (selectedReviewRoomTab_ != tab) {
        selectedReviewRoomTab_ = tab;
        emit changed();
    }
}

void ResultsScreenState::setSelectedReviewContextScenario(const QString& scenario)
{
    if (selectedScenario_ != scenario) {
        selectedScenario_ = scenario;
        emit changed();
    }
}

void ResultsScreenState::setReduceMotion(bool reduce) { setFlag(reduceMotion_, reduce); }

// --- the screen's life

void ResultsScreenState::resetAndReveal(const QString& defaultGateKind)
{
    resetTransientState(defaultGateKind);
    scheduleReveal();
}

void ResultsScreenState::resetTransientState(const QString& defaultGateKind)
{
    selectedReviewGateKind_ = defaultGateKind;
    showReviewGateEvidence_ = false;
    showAppStoreSection_ = false;
    showPrivacySection_ = false;
    showBuildSection_ = false;
    sectionAnimated_ = false;
    selectedReviewRoomTab_ = QStringLiteral("review");
    statusMessage_ = QString();
    statusTitle_ = QString();
    statusIsError_ = false;
    showExportSuccessToast_ = false;
    toastAnimated_ = false;
    emit changed();
}

void ResultsScreenState::scheduleReveal()
{
    if (revealTimer_ && scheduler_) {
        scheduler_->cancel(revealTimer_);
    }
    revealTimer_ = 0;
    revealAnimated_ = false;
    if (reduceMotion_ || !scheduler_) {
        revealSecondaryContent_ = true;
        emit changed();
        return;
    }
    revealSecondaryContent_ = false;
    emit changed();
    revealTimer_ = scheduler_->schedule(revealDelayMs, this, [this] {
        revealTimer_ = 0;
        revealAnimated_ = !reduceMotion_;
        revealSecondaryContent_ = true;
        emit changed();
    });
}

void ResultsScreenState::showExportSuccess()
{
    flip(exportSuccessHaptic_, static_cast<int>(FeedbackKind::success));
    toastAnimated_ = !reduceMotion_;
    setFlag(showExportSuccessToast_, true);
    // The toast's own wait, in two parts; it is not kept and never cancelled.
    after(toastFirstWaitMs, [this] {
        after(toastSecondWaitMs, [this] {
            toastAnimated_ = !reduceMotion_;
            setFlag(showExportSuccessToast_, false);
        });
    });
}

// --- actions

void ResultsScreenState::toggleInspector()
{
    flip(inspectorHaptic_, static_cast<int>(FeedbackKind::selection));
    setFlag(showInspector_, !showInspector_);
}

void ResultsScreenState::closeInspector() { setFlag(showInspector_, false); }

void ResultsScreenState::toggleSection(const QString& section)
{
    bool* flag = section == QLatin1String("appStore") ? &showAppStoreSection_
                 : section == QLatin1String("privacy") ? &showPrivacySection_
                 : section == QLatin1String("build")   ? &showBuildSection_
                                                       : nullptr;
    if (!flag) {
        return;
    }
    sectionAnimated_ = !reduceMotion_;
    *flag = !*flag;
    if (feedback_) {
        feedback_->perform(FeedbackKind::selection);
    }
    emit changed();
}

void ResultsScreenState::openScanDiffDetails()
{
    flip(scanDiffHaptic_, static_cast<int>(FeedbackKind::selection));
    setFlag(showScanDiffDetails_, true);
}

void ResultsScreenState::flipSampleArchiveTrigger()
{
    flip(sampleArchiveHaptic_, static_cast<int>(FeedbackKind::selection));
}
void ResultsScreenState::flipReviewRoomToolbarTrigger()
{
    flip(reviewRoomToolbarHaptic_, static_cast<int>(FeedbackKind::selection));
}
void ResultsScreenState::flipExportPDFTrigger() { flip(exportPDFHaptic_, static_cast<int>(FeedbackKind::impact)); }
void ResultsScreenState::flipReviewContextSuccessTrigger()
{
    flip(reviewContextSuccessHaptic_, static_cast<int>(FeedbackKind::success));
}
void ResultsScreenState::flipReviewContextErrorTrigger()
{
    flip(reviewContextErrorHaptic_, static_cast<int>(FeedbackKind::error));
}

void ResultsScreenState::setReviewContextStatus(const QString& title, bool isError, const QString& message)
{
    statusTitle_ = title;
    statusIsError_ = isError;
    // A present message, even an empty one, shows the banner.
    statusMessage_ = message.isNull() ? QString(QLatin1String("")) : message;
    emit changed();
    emit reviewContextStatusSet();
}

void ResultsScreenState::clearReviewContextStatus()
{
    statusTitle_ = QString();
    statusIsError_ = false;
    statusMessage_ = QString();
    emit changed();
}

}  // namespace quorvane::app
