#pragma once
// The view states of one results screen, shared by every block of the
// screen and by the review room: the sheets, the alerts, the scan-diff
// popover, the gate and tab the review room shows, the review-context
// status banner, the three section cards, the delayed reveal of the
// Details block, the "Report exported" toast and the feedback triggers.
//
// The screen resets them when it appears and when its result changes
// (reset, then the reveal 0.2 s later, or at once under Reduce Motion);
// an import of review context resets nothing. Time comes from the
// scheduler, so tests move it on by hand.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "Quorvane/Foundation/Scheduler.hpp"

namespace quorvane::app {

class FeedbackSink;

class ResultsScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the results screen's model")

    Q_PROPERTY(bool showInspector READ showInspector WRITE setShowInspector NOTIFY showInspectorChanged FINAL)
    Q_PROPERTY(bool showChecklistCopiedAlert READ showChecklistCopiedAlert WRITE setShowChecklistCopiedAlert
               NOTIFY showChecklistCopiedAlertChanged FINAL)
    Q_PROPERTY(bool showJSONCopiedAlert READ showJSONCopiedAlert WRITE setShowJSONCopiedAlert
               NOTIFY showJSONCopiedAlertChanged FINAL)
    Q_PROPERTY(bool showRemediationSavedAlert READ showRemediationSavedAlert WRITE setShowRemediationSavedAlert
               NOTIFY showRemediationSavedAlertChanged FINAL)
    Q_PROPERTY(bool showRemediationCopiedAlert READ showRemediationCopiedAlert WRITE setShowRemediationCopiedAlert
               NOTIFY showRemediationCopiedAlertChanged FINAL)
    Q_PROPERTY(bool showMachineJSONCopiedAlert READ showMachineJSONCopiedAlert WRITE setShowMachineJSONCopiedAlert
               NOTIFY showMachineJSONCopiedAlertChanged FINAL)
    Q_PROPERTY(bool showSubmissionPackSavedAlert READ showSubmissionPackSavedAlert
               WRITE setShowSubmissionPackSavedAlert NOTIFY showSubmissionPackSavedAlertChanged FINAL)
    Q_PROPERTY(bool showScanDiffDetails READ showScanDiffDetails WRITE setShowScanDiffDetails
               NOTIFY showScanDiffDetailsChanged FINAL)
    // A gate kind's case name: "binaryUpload", "privacy", "sdks",
    // "appStoreConnect", "reviewerNotes" or "submitDecision".
    Q_PROPERTY(QString selectedReviewGateKind READ selectedReviewGateKind WRITE setSelectedReviewGateKind
               NOTIFY selectedReviewGateKindChanged FINAL)
    // The review-context banner: set and cleared as one, so one signal.
    Q_PROPERTY(bool hasReviewContextStatus READ hasReviewContextStatus NOTIFY reviewContextStatusChanged FINAL)
    Q_PROPERTY(QString reviewContextStatusMessage READ reviewContextStatusMessage
               NOTIFY reviewContextStatusChanged FINAL)
    Q_PROPERTY(QString reviewContextStatusTitle READ reviewContextStatusTitle NOTIFY reviewContextStatusChanged FINAL)
    Q_PROPERTY(bool reviewContextStatusIsError READ reviewContextStatusIsError NOTIFY reviewContextStatusChanged FINAL)
    Q_PROPERTY(bool showReviewGateEvidence READ showReviewGateEvidence WRITE setShowReviewGateEvidence
               NOTIFY showReviewGateEvidenceChanged FINAL)
    Q_PROPERTY(bool showAppStoreSection READ showAppStoreSection NOTIFY showAppStoreSectionChanged FINAL)
    Q_PROPERTY(bool showPrivacySection READ showPrivacySection NOTIFY showPrivacySectionChanged FINAL)
    Q_PROPERTY(bool showBuildSection READ showBuildSection NOTIFY showBuildSectionChanged FINAL)
    // "review", "fixes" or "dossier".
    Q_PROPERTY(QString selectedReviewRoomTab READ selectedReviewRoomTab WRITE setSelectedReviewRoomTab
               NOTIFY selectedReviewRoomTabChanged FINAL)
    Q_PROPERTY(bool revealSecondaryContent READ revealSecondaryContent NOTIFY revealSecondaryContentChanged FINAL)
    Q_PROPERTY(bool showExportSuccessToast READ showExportSuccessToast NOTIFY showExportSuccessToastChanged FINAL)
    Q_PROPERTY(bool showReviewContextImporter READ showReviewContextImporter WRITE setShowReviewContextImporter
               NOTIFY showReviewContextImporterChanged FINAL)
    // "clean", "itmsBlockers", "metadataMissing" or "mixed".
    Q_PROPERTY(QString selectedReviewContextScenario READ selectedReviewContextScenario
               WRITE setSelectedReviewContextScenario NOTIFY selectedReviewContextScenarioChanged FINAL)
    // Whether the last change of the flag it names came with an animation
    // (false for the resets, which change at once, and under Reduce Motion).
    Q_PROPERTY(bool revealAnimated READ revealAnimated NOTIFY revealAnimatedChanged FINAL)
    Q_PROPERTY(bool toastAnimated READ toastAnimated NOTIFY toastAnimatedChanged FINAL)
    Q_PROPERTY(bool sectionAnimated READ sectionAnimated NOTIFY sectionAnimatedChanged FINAL)
    // Flipped to fire their feedback; their value means nothing else.
    Q_PROPERTY(bool inspectorHapticTrigger READ inspectorHapticTrigger NOTIFY inspectorHapticTriggerChanged FINAL)
    Q_PROPERTY(bool sampleArchiveHapticTrigger READ sampleArchiveHapticTrigger
               NOTIFY sampleArchiveHapticTriggerChanged FINAL)
    Q_PROPERTY(bool scanDiffHapticTrigger READ scanDiffHapticTrigger NOTIFY scanDiffHapticTriggerChanged FINAL)
    Q_PROPERTY(bool exportSuccessHapticTrigger READ exportSuccessHapticTrigger
               NOTIFY exportSuccessHapticTriggerChanged FINAL)
    Q_PROPERTY(bool exportPDFHapticTrigger READ exportPDFHapticTrigger NOTIFY exportPDFHapticTriggerChanged FINAL)
    Q_PROPERTY(bool reviewRoomToolbarHapticTrigger READ reviewRoomToolbarHapticTrigger
               NOTIFY reviewRoomToolbarHapticTriggerChanged FINAL)
    Q_PROPERTY(bool reviewContextSuccessHapticTrigger READ reviewContextSuccessHapticTrigger
               NOTIFY reviewContextSuccessHapticTriggerChanged FINAL)
    Q_PROPERTY(bool reviewContextErrorHapticTrigger READ reviewContextErrorHapticTrigger
               NOTIFY reviewContextErrorHapticTriggerChanged FINAL)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged FINAL)

public:
    // The reveal waits this long after a reset; the toast stays this long.
    static constexpr int revealDelayMs = 200;
    static constexpr int toastFirstWaitMs = 650;
    static constexpr int toastSecondWaitMs = 2000;

    // Without a scheduler the reveal and the toast's end happen at once.
    explicit ResultsScreenState(Scheduler* scheduler = nullptr, FeedbackSink* feedback = nullptr,
                                QObject* parent = nullptr);
    ~ResultsScreenState() override;
    void setServices(Scheduler* scheduler, FeedbackSink* feedback);

    bool showInspector() const { return showInspector_; }
    void setShowInspector(bool show);
    bool showChecklistCopiedAlert() const { return checklistCopied_; }
    void setShowChecklistCopiedAlert(bool show);
    bool showJSONCopiedAlert() const { return jsonCopied_; }
    void setShowJSONCopiedAlert(bool show);
    bool showRemediationSavedAlert() const { return remediationSaved_; }
    void setShowRemediationSavedAlert(bool show);
    bool showRemediationCopiedAlert() const { return remediationCopied_; }
    void setShowRemediationCopiedAlert(bool show);
    bool showMachineJSONCopiedAlert() const { return machineJSONCopied_; }
    void setShowMachineJSONCopiedAlert(bool show);
    bool showSubmissionPackSavedAlert() const { return submissionPackSaved_; }
    void setShowSubmissionPackSavedAlert(bool show);
    bool showScanDiffDetails() const { return showScanDiffDetails_; }
    void setShowScanDiffDetails(bool show);
    QString selectedReviewGateKind() const { return selectedReviewGateKind_; }
    void setSelectedReviewGateKind(const QString& kind);
    bool hasReviewContextStatus() const { return !statusMessage_.isNull(); }
    QString reviewContextStatusMessage() const { return statusMessage_; }
    QString reviewContextStatusTitle() const { return statusTitle_; }
    bool reviewContextStatusIsError() const { return statusIsError_; }
    bool showReviewGateEvidence() const { return showReviewGateEvidence_; }
    void setShowReviewGateEvidence(bool show);
    bool showAppStoreSection() const { return showAppStoreSection_; }
    bool showPrivacySection() const { return showPrivacySection_; }
    bool showBuildSection() const { return showBuildSection_; }
    QString selectedReviewRoomTab() const { return selectedReviewRoomTab_; }
    void setSelectedReviewRoomTab(const QString& tab);
    bool revealSecondaryContent() const { return revealSecondaryContent_; }
    bool showExportSuccessToast() const { return showExportSuccessToast_; }
    bool showReviewContextImporter() const { return showReviewContextImporter_; }
    void setShowReviewContextImporter(bool show);
    QString selectedReviewContextScenario() const { return selectedScenario_; }
    void setSelectedReviewContextScenario(const QString& scenario);
    bool revealAnimated() const { return revealAnimated_; }
    bool toastAnimated() const { return toastAnimated_; }
    bool sectionAnimated() const { return sectionAnimated_; }
    bool inspectorHapticTrigger() const { return inspectorHaptic_; }
    bool sampleArchiveHapticTrigger() const { return sampleArchiveHaptic_; }
    bool scanDiffHapticTrigger() const { return scanDiffHaptic_; }
    bool exportSuccessHapticTrigger() const { return exportSuccessHaptic_; }
    bool exportPDFHapticTrigger() const { return exportPDFHaptic_; }
    bool reviewRoomToolbarHapticTrigger() const { return reviewRoomToolbarHaptic_; }
    bool reviewContextSuccessHapticTrigger() const { return reviewContextSuccessHaptic_; }
    bool reviewContextErrorHapticTrigger() const { return reviewContextErrorHaptic_; }
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    // --- the screen's life
    // The screen came on screen, or its result changed: the transient
    // states go back to their starts (the review room to defaultGateKind
    // and its Review tab, the cards closed, no status, no toast), then the
    // Details block is revealed again.
    void resetAndReveal(const QString& defaultGateKind);
    void resetTransientState(const QString& defaultGateKind);
    void scheduleReveal();
    // A PDF export succeeded (a new token): feedback, the toast, and its end
    // 2.65 s later. Nothing cancels that end, not even a second success.
    Q_INVOKABLE void showExportSuccess();

    // --- actions of the screen's controls
    Q_INVOKABLE void toggleInspector();
    Q_INVOKABLE void closeInspector();
    // "appStore", "privacy" or "build".
    Q_INVOKABLE void toggleSection(const QString& section);
    Q_INVOKABLE void openScanDiffDetails();
    // The sample card's button: its feedback (the window does the rest).
    Q_INVOKABLE void flipSampleArchiveTrigger();
    // The review room's controls.
    Q_INVOKABLE void flipReviewRoomToolbarTrigger();
    Q_INVOKABLE void flipExportPDFTrigger();
    Q_INVOKABLE void flipReviewContextSuccessTrigger();
    Q_INVOKABLE void flipReviewContextErrorTrigger();
    // The banner's three states in one step; clearing removes the banner.
    Q_INVOKABLE void setReviewContextStatus(const QString& title, bool isError, const QString& message);
    Q_INVOKABLE void clearReviewContextStatus();

signals:
    // Each value notifies on its own, once per step that really changed it;
    // a step that changes several (a reset, a section's toggle) notifies
    // them once it is done, the animation flags before what they animate.
    void showInspectorChanged();
    void showChecklistCopiedAlertChanged();
    void showJSONCopiedAlertChanged();
    void showRemediationSavedAlertChanged();
    void showRemediationCopiedAlertChanged();
    void showMachineJSONCopiedAlertChanged();
    void showSubmissionPackSavedAlertChanged();
    void showScanDiffDetailsChanged();
    void selectedReviewGateKindChanged();
    // The banner's title, message and error flag, always set together.
    void reviewContextStatusChanged();
    void showReviewGateEvidenceChanged();
    void showAppStoreSectionChanged();
    void showPrivacySectionChanged();
    void showBuildSectionChanged();
    void selectedReviewRoomTabChanged();
    void revealSecondaryContentChanged();
    void showExportSuccessToastChanged();
    void showReviewContextImporterChanged();
    void selectedReviewContextScenarioChanged();
    void revealAnimatedChanged();
    void toastAnimatedChanged();
    void sectionAnimatedChanged();
    void inspectorHapticTriggerChanged();
    void sampleArchiveHapticTriggerChanged();
    void scanDiffHapticTriggerChanged();
    void exportSuccessHapticTriggerChanged();
    void exportPDFHapticTriggerChanged();
    void reviewRoomToolbarHapticTriggerChanged();
    void reviewContextSuccessHapticTriggerChanged();
    void reviewContextErrorHapticTriggerChanged();
    void reduceMotionChanged();
    // An import's (or the memo copy's) outcome was just set, even to the
    // status already shown.
    void reviewContextStatusSet();

private:
    // What every property holds at one moment.
    struct Values;
    Values values() const;
    // Notifies, from the outermost step that is under way, each value that
    // differs from what it held when that step began.
    class Step;
    void notifySince(const Values& before);

    void setFlag(bool& flag, bool value);
    void setText(QString& text, const QString& value);
    void flip(bool& trigger, int feedbackKind);
    void after(int delayMs, std::function<void()> action);

    Scheduler* scheduler_ = nullptr;
    QPointer<FeedbackSink> feedback_;
    Scheduler::TimerId revealTimer_ = 0;
    int stepDepth_ = 0;

    bool showInspector_ = false;
    bool checklistCopied_ = false;
    bool jsonCopied_ = false;
    bool remediationSaved_ = false;
    bool remediationCopied_ = false;
    bool machineJSONCopied_ = false;
    bool submissionPackSaved_ = false;
    bool showScanDiffDetails_ = false;
    QString selectedReviewGateKind_ = QStringLiteral("binaryUpload");
    QString statusMessage_;
    QString statusTitle_;
    bool statusIsError_ = false;
    bool showReviewGateEvidence_ = false;
    bool showAppStoreSection_ = false;
    bool showPrivacySection_ = false;
    bool showBuildSection_ = false;
    QString selectedReviewRoomTab_ = QStringLiteral("review");
    bool revealSecondaryContent_ = false;
    bool showExportSuccessToast_ = false;
    bool showReviewContextImporter_ = false;
    QString selectedScenario_ = QStringLiteral("clean");
    bool revealAnimated_ = false;
    bool toastAnimated_ = false;
    bool sectionAnimated_ = false;
    bool inspectorHaptic_ = false;
    bool sampleArchiveHaptic_ = false;
    bool scanDiffHaptic_ = false;
    bool exportSuccessHaptic_ = false;
    bool exportPDFHaptic_ = false;
    bool reviewRoomToolbarHaptic_ = false;
    bool reviewContextSuccessHaptic_ = false;
    bool reviewContextErrorHaptic_ = false;
    bool reduceMotion_ = false;
};

}  // namespace quorvane::app
