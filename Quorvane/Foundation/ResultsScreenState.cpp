/*
 * Holds the flags and texts of a results screen and turns changes to them into Qt signals. Setters
 * and actions open a Step, which copies the values, lets the members be written and, on closing,
 * has notifySince compare the copy with the present state. Steps nest, and stepDepth_ lets just
 * the outermost one notify. The delayed changes, the reveal and the toast's end, come back from
 * the scheduler as callbacks that open a Step of their own. Feedback goes straight to the sink
 * while the step is still open, so ahead of the signals.
 */
#include "Quorvane/Foundation/ResultsScreenState.hpp"

#include "Quorvane/Foundation/Services.hpp"

namespace quorvane::app {

// A snapshot of the members that notify. A new property needs its field here, its member in
// values() and its line in notifySince, or its changes go unannounced.
struct ResultsScreenState::Values {
    bool showInspector;
    bool checklistCopied;
    bool jsonCopied;
    bool remediationSaved;
    bool remediationCopied;
    bool machineJSONCopied;
    bool submissionPackSaved;
    bool showScanDiffDetails;
    QString selectedReviewGateKind;
    QString statusMessage;
    QString statusTitle;
    bool statusIsError;
    bool showReviewGateEvidence;
    bool showAppStoreSection;
    bool showPrivacySection;
    bool showBuildSection;
    QString selectedReviewRoomTab;
    bool revealSecondaryContent;
    bool showExportSuccessToast;
    bool showReviewContextImporter;
    QString selectedScenario;
    bool revealAnimated;
    bool toastAnimated;
    bool sectionAnimated;
    bool inspectorHaptic;
    bool sampleArchiveHaptic;
    bool scanDiffHaptic;
    bool exportSuccessHaptic;
    bool exportPDFHaptic;
    bool reviewRoomToolbarHaptic;
    bool reviewContextSuccessHaptic;
    bool reviewContextErrorHaptic;
    bool reduceMotion;
};

// One change of the state, however many values it touches: the values are
// notified when the outermost step ends, so a listener never reads half of
// a reset.
class ResultsScreenState::Step {
public:
    // The copy is taken here, so a Step must be declared ahead of the first write it is to cover.
    // Inner steps copy too, but their copies go unused.
    explicit Step(ResultsScreenState* state) : state_(state), before_(state->values()) { ++state_->stepDepth_; }
    ~Step()
    {
        // The depth is back at 0 before the signals go out, so a setter called by a listener opens
        // an outermost step of its own and notifies at once. In toggleInspector the depth runs 1,
        // 2, 1, 2, 1, 0, and only the last change notifies.
        if (--state_->stepDepth_ == 0) {
            state_->notifySince(before_);
        }
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

private:
    ResultsScreenState* state_;
    const Values before_;
};

ResultsScreenState::Values ResultsScreenState::values() const
{
    // Filled by position, so the order must match the fields of Values exactly. Two swapped bools
    // would still compile and send each other's signals.
    return {showInspector_,
            checklistCopied_,
            jsonCopied_,
            remediationSaved_,
            remediationCopied_,
            machineJSONCopied_,
            submissionPackSaved_,
            showScanDiffDetails_,
            selectedReviewGateKind_,
            statusMessage_,
            statusTitle_,
            statusIsError_,
            showReviewGateEvidence_,
            showAppStoreSection_,
            showPrivacySection_,
            showBuildSection_,
            selectedReviewRoomTab_,
            revealSecondaryContent_,
            showExportSuccessToast_,
            showReviewContextImporter_,
            selectedScenario_,
            revealAnimated_,
            toastAnimated_,
            sectionAnimated_,
            inspectorHaptic_,
            sampleArchiveHaptic_,
            scanDiffHaptic_,
            exportSuccessHaptic_,
            exportPDFHaptic_,
            reviewRoomToolbarHaptic_,
            reviewContextSuccessHaptic_,
            reviewContextErrorHaptic_,
            reduceMotion_};
}

void ResultsScreenState::notifySince(const Values& before)
{
    // Compared with a copy: a listener that changes the state again while
    // these go out notifies its own change.
    const Values now = values();
    // Takes a pointer to a field, so it serves bools and texts alike. QString's comparison treats
    // null and empty as equal, which is why the status message gets an extra isNull test below.
    const auto differs = [&before, &now](auto Values::*member) { return before.*member != now.*member; };
    // Whether a change animates is known before the change itself.
    if (differs(&Values::reduceMotion)) emit reduceMotionChanged();
    if (differs(&Values::revealAnimated)) emit revealAnimatedChanged();
    if (differs(&Values::toastAnimated)) emit toastAnimatedChanged();
    if (differs(&Values::sectionAnimated)) emit sectionAnimatedChanged();

    if (differs(&Values::showInspector)) emit showInspectorChanged();
    if (differs(&Values::checklistCopied)) emit showChecklistCopiedAlertChanged();
    if (differs(&Values::jsonCopied)) emit showJSONCopiedAlertChanged();
    if (differs(&Values::remediationSaved)) emit showRemediationSavedAlertChanged();
    if (differs(&Values::remediationCopied)) emit showRemediationCopiedAlertChanged();
    if (differs(&Values::machineJSONCopied)) emit showMachineJSONCopiedAlertChanged();
    if (differs(&Values::submissionPackSaved)) emit showSubmissionPackSavedAlertChanged();
    if (differs(&Values::showScanDiffDetails)) emit showScanDiffDetailsChanged();
    if (differs(&Values::selectedReviewRoomTab)) emit selectedReviewRoomTabChanged();
    if (differs(&Values::selectedReviewGateKind)) emit selectedReviewGateKindChanged();
    if (differs(&Values::showReviewGateEvidence)) emit showReviewGateEvidenceChanged();
    // A null and an empty message differ: only the null one hides the banner.
    if (differs(&Values::statusTitle) || differs(&Values::statusIsError) ||
        before.statusMessage.isNull() != now.statusMessage.isNull() || differs(&Values::statusMessage)) {
        emit reviewContextStatusChanged();
    }
    if (differs(&Values::showReviewContextImporter)) emit showReviewContextImporterChanged();
    if (differs(&Values::selectedScenario)) emit selectedReviewContextScenarioChanged();
    if (differs(&Values::showAppStoreSection)) emit showAppStoreSectionChanged();
    if (differs(&Values::showPrivacySection)) emit showPrivacySectionChanged();
    if (differs(&Values::showBuildSection)) emit showBuildSectionChanged();
    if (differs(&Values::revealSecondaryContent)) emit revealSecondaryContentChanged();
    if (differs(&Values::showExportSuccessToast)) emit showExportSuccessToastChanged();

    // Only the change of a trigger counts, so flipping one twice within a single step would bring
    // it back to its old value and send nothing.
    if (differs(&Values::inspectorHaptic)) emit inspectorHapticTriggerChanged();
    if (differs(&Values::sampleArchiveHaptic)) emit sampleArchiveHapticTriggerChanged();
    if (differs(&Values::scanDiffHaptic)) emit scanDiffHapticTriggerChanged();
    if (differs(&Values::exportSuccessHaptic)) emit exportSuccessHapticTriggerChanged();
    if (differs(&Values::exportPDFHaptic)) emit exportPDFHapticTriggerChanged();
    if (differs(&Values::reviewRoomToolbarHaptic)) emit reviewRoomToolbarHapticTriggerChanged();
    if (differs(&Values::reviewContextSuccessHaptic)) emit reviewContextSuccessHapticTriggerChanged();
    if (differs(&Values::reviewContextErrorHaptic)) emit reviewContextErrorHapticTriggerChanged();
}

// Neither service is owned. The scheduler is a plain pointer and must still be alive when the
// destructor cancels a pending reveal; the sink sits in a QPointer, which turns null once the sink
// is deleted.
ResultsScreenState::ResultsScreenState(Scheduler* scheduler, FeedbackSink* feedback, QObject* parent)
    : QObject(parent), scheduler_(scheduler), feedback_(feedback)
{
}

ResultsScreenState::~ResultsScreenState()
{
    // An id of 0 means that no reveal is pending. The toast's waits keep no id; they lapse with
    // this object because it is their context.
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
    // With no scheduler the action runs before this returns, so callers must have finished their
    // own step first if listeners are to see both states.
    if (scheduler_) {
        scheduler_->schedule(delayMs, this, std::move(action));
    } else {
        action();
    }
}

// The flag must be one of the members that values() copies, or the step cannot see it change.
// Writing the value already held sends no signal, so a two-way binding settles.
void ResultsScreenState::setFlag(bool& flag, bool value)
{
    const Step step(this);
    flag = value;
}

void ResultsScreenState::setText(QString& text, const QString& value)
{
    const Step step(this);
    text = value;
}

// The kind travels as an int because the header declares only the sink, not FeedbackKind. Without
// a sink the trigger still flips and its signal still goes out.
void ResultsScreenState::flip(bool& trigger, int feedbackKind)
{
    const Step step(this);
    trigger = !trigger;
    if (feedback_) {
        feedback_->perform(static_cast<FeedbackKind>(feedbackKind));
    }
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

void ResultsScreenState::setSelectedReviewGateKind(const QString& kind) { setText(selectedReviewGateKind_, kind); }
void ResultsScreenState::setSelectedReviewRoomTab(const QString& tab) { setText(selectedReviewRoomTab_, tab); }
void ResultsScreenState::setSelectedReviewContextScenario(const QString& scenario)
{
    setText(selectedScenario_, scenario);
}

// A reveal already waiting keeps its delay, but reads this flag again when it fires and so drops
// or gains its animation.
void ResultsScreenState::setReduceMotion(bool reduce) { setFlag(reduceMotion_, reduce); }

// --- the screen's life

void ResultsScreenState::resetAndReveal(const QString& defaultGateKind)
{
    // Two separate steps: listeners hear of the reset before the Details block is hidden or shown
    // again.
    resetTransientState(defaultGateKind);
    scheduleReveal();
}

// Leaves the inspector, the alerts, the scan-diff popover, the importer, the chosen scenario and
// the triggers as they are.
void ResultsScreenState::resetTransientState(const QString& defaultGateKind)
{
    const Step step(this);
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
}

void ResultsScreenState::scheduleReveal()
{
    // A second reset replaces the waiting reveal instead of adding one: resets at 0 and 150 ms
    // give a single reveal at 350 ms, not one at 200.
    if (revealTimer_ && scheduler_) {
        scheduler_->cancel(revealTimer_);
    }
    revealTimer_ = 0;
    const bool atOnce = reduceMotion_ || !scheduler_;
    {
        const Step step(this);
        revealAnimated_ = false;
        // When revealing at once, content already shown goes from true to true and sends nothing,
        // so it does not flicker.
        revealSecondaryContent_ = atOnce;
    }
    if (atOnce) {
        return;
    }
    // The id is stored after schedule returns, so the action must not run inside that call; it
    // would clear the id too early.
    revealTimer_ = scheduler_->schedule(revealDelayMs, this, [this] {
        // This timer is spent, so its id is dropped before listeners run; one of them may schedule
        // a new reveal.
        revealTimer_ = 0;
        const Step step(this);
        revealAnimated_ = !reduceMotion_;
        revealSecondaryContent_ = true;
    });
}

void ResultsScreenState::showExportSuccess()
{
    {
        // Joins the flip and the toast into one round of signals. It closes before the waits
        // start, so without a scheduler the toast is still announced as shown, then as hidden.
        const Step step(this);
        flip(exportSuccessHaptic_, static_cast<int>(FeedbackKind::success));
        toastAnimated_ = !reduceMotion_;
        showExportSuccessToast_ = true;
    }
    // The toast's own wait, in two parts; it is not kept and never cancelled.
    after(toastFirstWaitMs, [this] {
        // The second wait starts when the first ends: 650 + 2000 = 2650 ms. After successes at 0
        // and 1000 ms, the first end hides the toast at 2650 and the second, at 3650, finds it
        // hidden.
        after(toastSecondWaitMs, [this] {
            const Step step(this);
            toastAnimated_ = !reduceMotion_;
            showExportSuccessToast_ = false;
        });
    });
}

// --- actions

void ResultsScreenState::toggleInspector()
{
    const Step step(this);
    flip(inspectorHaptic_, static_cast<int>(FeedbackKind::selection));
    setFlag(showInspector_, !showInspector_);
}

// Unlike the toggle, this gives no feedback and leaves the trigger alone.
void ResultsScreenState::closeInspector() { setFlag(showInspector_, false); }

void ResultsScreenState::toggleSection(const QString& section)
{
    // The cards open and close independently of one another. An unknown name returns before any
    // step or feedback.
    bool* flag = section == QLatin1String("appStore") ? &showAppStoreSection_
                 : section == QLatin1String("privacy") ? &showPrivacySection_
                 : section == QLatin1String("build")   ? &showBuildSection_
                                                       : nullptr;
    if (!flag) {
        return;
    }
    const Step step(this);
    // One animation flag serves all three cards and describes the latest toggle.
    sectionAnimated_ = !reduceMotion_;
    *flag = !*flag;
    // The cards have no trigger of their own, so the sink is called directly instead of through
    // flip.
    if (feedback_) {
        feedback_->perform(FeedbackKind::selection);
    }
}

// Opens and never closes: if the details are already shown, the feedback and the trigger's signal
// still go out, but showScanDiffDetailsChanged does not.
void ResultsScreenState::openScanDiffDetails()
{
    const Step step(this);
    flip(scanDiffHaptic_, static_cast<int>(FeedbackKind::selection));
    setFlag(showScanDiffDetails_, true);
}

// No step is needed around a lone flip, which opens its own.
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
    {
        const Step step(this);
        statusTitle_ = title;
        statusIsError_ = isError;
        // A present message, even an empty one, shows the banner.
        statusMessage_ = message.isNull() ? QString(QLatin1String("")) : message;
    }
    // Sent after the step has closed, so listeners find the new status in place. Setting the same
    // status twice sends this signal both times but reviewContextStatusChanged only the first
    // time.
    emit reviewContextStatusSet();
}

// Does not send reviewContextStatusSet, and sends nothing at all when no status was set.
void ResultsScreenState::clearReviewContextStatus()
{
    const Step step(this);
    statusTitle_ = QString();
    statusIsError_ = false;
    statusMessage_ = QString();
}

}  // namespace quorvane::app
