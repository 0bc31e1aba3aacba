#pragma once
// The review room's model: the panel (header, recommended action, status
// banner, workspace tabs, gates and gate detail, the Fixes and Pack tabs)
// and the review-context lab (scenario cards, impact preview, manual
// imports), with the view states they share.
//
// Everything shown is worked out when an input changes (setInputs) or the
// lab opens, never while the views paint: the digest, the default gate,
// and in the lab the impact of every built-in scenario. Imports and exports
// leave through the Actions given by the window, and their outcomes come
// back to applyOutcome.
//
// Its view states (tab, gate, evidence, status, lab, scenario, alerts and
// feedback triggers) are those of a ResultsScreenState: the results
// screen's own when the screen gives it (setScreenState), else one the
// room keeps for itself. The room reads and writes them there only.

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "Quorvane/Issues/IssueListModel.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomPresenter.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomValues.hpp"
#include "Quorvane/Foundation/ResultsScreenState.hpp"

namespace quorvane::app {

class Clipboard;
class FeedbackSink;
class ScanActions;
struct ShellServices;

// The issue services of the screens that show a window's scan: the
// window's clipboard, scheduler, panels, link opener, preferences, AI keys
// and explainer.
issues::IssueServices windowIssueServices(const ShellServices& shell);

class ReviewRoomModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the window it shows")

    Q_PROPERTY(bool hasResult READ hasResult NOTIFY hasResultChanged FINAL)
    // The view states the room shares with the results screen.
    Q_PROPERTY(quorvane::app::ResultsScreenState* state READ state NOTIFY stateChanged FINAL)
    // The Fixes tab's issue list (without services until they are given).
    Q_PROPERTY(quorvane::issues::IssueListModel* issueList READ issueList NOTIFY issueListChanged FINAL)
    // The panel: the decision, the executive summary, the context chip, the
    // recommended action and the selected gate's detail change together.
    Q_PROPERTY(quorvane::app::reviewroom::RoomLook decision READ decision NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString executiveSummary READ executiveSummary NOTIFY panelChanged FINAL)
    Q_PROPERTY(quorvane::app::reviewroom::RoomChip chip READ chip NOTIFY panelChanged FINAL)
    Q_PROPERTY(quorvane::app::reviewroom::RoomStep action READ action NOTIFY panelChanged FINAL)
    Q_PROPERTY(quorvane::app::reviewroom::GateDetail gate READ gate NOTIFY panelChanged FINAL)
    // Rows of RoomTab, GateCard and GateEvidenceRow (the selected gate's).
    Q_PROPERTY(quorvane::app::RecordListModel* tabs READ tabs CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* gates READ gates CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* gateEvidence READ gateEvidence CONSTANT FINAL)
    Q_PROPERTY(QString selectedTab READ selectedTab NOTIFY selectedTabChanged FINAL)
    Q_PROPERTY(QString selectedGateKind READ selectedGateKind NOTIFY selectedGateKindChanged FINAL)
    Q_PROPERTY(bool showEvidence READ showEvidence WRITE setShowEvidence NOTIFY showEvidenceChanged FINAL)
    // The status banner's values change together.
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool showLab READ showLab NOTIFY showLabChanged FINAL)
    Q_PROPERTY(bool allowsSampleContext READ allowsSampleContext NOTIFY allowsSampleContextChanged FINAL)
    Q_PROPERTY(bool hasImportedContext READ hasImportedContext NOTIFY hasImportedContextChanged FINAL)
    Q_PROPERTY(QString selectedScenario READ selectedScenario NOTIFY selectedScenarioChanged FINAL)
    // One ScenarioCard per scenario.
    Q_PROPERTY(quorvane::app::RecordListModel* scenarioCards READ scenarioCards CONSTANT FINAL)
    // The selected scenario's preview, and its lists: the timeline and the
    // counters (RoomStep), the first diagnostics and findings (ParsedEntry).
    Q_PROPERTY(quorvane::app::reviewroom::ScenarioPreviewValues preview READ preview NOTIFY previewChanged FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* timeline READ timeline CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* counters READ counters CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* diagnostics READ diagnostics CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* findings READ findings CONSTANT FINAL)
    Q_PROPERTY(bool showPackSavedAlert READ showPackSavedAlert NOTIFY showPackSavedAlertChanged FINAL)
    Q_PROPERTY(bool showChecklistCopiedAlert READ showChecklistCopiedAlert NOTIFY showChecklistCopiedAlertChanged FINAL)
    Q_PROPERTY(int selectionFeedbackCount READ selectionFeedbackCount NOTIFY selectionFeedbackCountChanged FINAL)
    Q_PROPERTY(int successFeedbackCount READ successFeedbackCount NOTIFY successFeedbackCountChanged FINAL)
    Q_PROPERTY(int errorFeedbackCount READ errorFeedbackCount NOTIFY errorFeedbackCountChanged FINAL)

public:
    // What the window does for the review room.
    struct Actions {
        std::function<bool()> exportSubmissionPack;
        std::function<void()> exportPDF;
        std::function<ReviewContextImportOutcome(const QString& text)> pasteTransporterLog;
        std::function<ReviewContextImportOutcome()> importTransporterLogFile;
        std::function<ReviewContextImportOutcome(const QString& text)> pasteMetadataJSON;
        std::function<ReviewContextImportOutcome()> importMetadataJSONFile;
        std::function<ReviewContextImportOutcome(ReviewContextSampleScenario scenario)> applySample;
        std::function<void()> clearContext;
    };

    struct Inputs {
        std::optional<reviewroom::DigestInputs> scan;  // none: no result
        ReviewRoomContext context;
        bool allowsSampleContext = false;
        // Critical, warning and all issues of the result, catalog order.
        std::vector<quorvane::AppIssue> issues;
        // The window's digest of the result and context, when it keeps one:
        // shown as it is, so the room and the results header agree.
        std::optional<ReviewRoomDigest> cachedDigest;
    };

    explicit ReviewRoomModel(QObject* parent = nullptr);
    ~ReviewRoomModel() override;

    // The feedback sink serves the room's own states; shared states play
    // their feedback through the screen's.
    void setServices(Clipboard* clipboard, FeedbackSink* feedback);
    // The results screen's states become the room's (null: its own again).
    void setScreenState(ResultsScreenState* state);
    ResultsScreenState* state() const;
    // Makes the Fixes tab's issue list with these services; its project
    // brief chips run the given actions.
    void setIssueServices(issues::IssueServices services, issues::IssueListModel::BriefActions brief);
    issues::IssueListModel* issueList() const { return issueList_; }
    void setActions(Actions actions);
    // Where the sample scenarios are read from (tests); default: the built-in ones.
    void setSampleLoader(reviewroom::SampleLoader loader);
    // A new result resets the room (default gate, Review tab, no status);
    // new context keeps the selection and rebuilds what follows from it.
    void setInputs(Inputs inputs);
    // New context (and the window's digest of it), the result staying.
    void setContext(ReviewRoomContext context, std::optional<ReviewRoomDigest> cachedDigest);
    const Inputs& inputs() const { return inputs_; }
    const std::optional<ReviewRoomDigest>& digest() const { return digest_; }
    Clipboard* clipboard() const { return clipboard_; }

    // Follows a window: its scan's result and its review context become the
    // inputs; imports go to the review context, exports to the window.
    void bindWindow(ScanActions* window);
    // The room as the window's results screen shows it: the window's
    // clipboard and feedback, the Fixes tab on the window's issue services
    // (its project brief chips copy and export the window's remediation
    // brief), bound to the window.
    void showWindow(ScanActions* window);

    bool hasResult() const { return digest_.has_value(); }
    reviewroom::RoomLook decision() const { return panel_.decision; }
    QString executiveSummary() const { return panel_.executiveSummary; }
    reviewroom::RoomChip chip() const { return panel_.chip; }
    reviewroom::RoomStep action() const { return panel_.action; }
    reviewroom::GateDetail gate() const { return panel_.gate; }
    RecordListModel* tabs() const { return tabs_; }
    RecordListModel* gates() const { return gates_; }
    RecordListModel* gateEvidence() const { return gateEvidence_; }
    const std::vector<reviewroom::RoomTab>& tabRows() const { return tabs_->rows(); }
    const std::vector<reviewroom::GateCard>& gateRows() const { return gates_->rows(); }
    const std::vector<reviewroom::GateEvidenceRow>& gateEvidenceRows() const { return gateEvidence_->rows(); }
    QString selectedTab() const { return reviewroom::tabName(tab()); }
    QString selectedGateKind() const;
    bool showEvidence() const;
    void setShowEvidence(bool show);
    bool hasStatus() const { return status().has_value(); }
    QString statusTitle() const;
    QString statusMessage() const;
    bool statusIsError() const;
    bool showLab() const;
    bool allowsSampleContext() const { return inputs_.allowsSampleContext; }
    bool hasImportedContext() const { return inputs_.context.hasImportedContext(); }
    QString selectedScenario() const;
    RecordListModel* scenarioCards() const { return scenarioCards_; }
    const std::vector<reviewroom::ScenarioCard>& scenarioCardRows() const { return scenarioCards_->rows(); }
    reviewroom::ScenarioPreviewValues preview() const { return preview_; }
    RecordListModel* timeline() const { return timeline_; }
    RecordListModel* counters() const { return counters_; }
    RecordListModel* diagnostics() const { return diagnostics_; }
    RecordListModel* findings() const { return findings_; }
    const std::vector<reviewroom::RoomStep>& timelineRows() const { return timeline_->rows(); }
    const std::vector<reviewroom::RoomStep>& counterRows() const { return counters_->rows(); }
    const std::vector<reviewroom::ParsedEntry>& diagnosticRows() const { return diagnostics_->rows(); }
    const std::vector<reviewroom::ParsedEntry>& findingRows() const { return findings_->rows(); }
    bool showPackSavedAlert() const;
    bool showChecklistCopiedAlert() const;
    int selectionFeedbackCount() const { return selectionFeedback_; }
    int successFeedbackCount() const { return successFeedback_; }
    int errorFeedbackCount() const { return errorFeedback_; }

    // --- the panel
    Q_INVOKABLE void performRecommendedAction();
    Q_INVOKABLE void openLab();
    Q_INVOKABLE void closeLab();
    Q_INVOKABLE void selectTab(const QString& tab);
    Q_INVOKABLE void selectGate(const QString& kind);
    Q_INVOKABLE void openFixesTab();
    // The evidence row at index of the selected gate.
    Q_INVOKABLE void copyEvidenceMarkdown(int index);
    // The selected gate's whole summary (the screen shows it cut when long).
    Q_INVOKABLE void copyGateSummary();
    Q_INVOKABLE void exportSubmissionPack();
    Q_INVOKABLE void exportPDF();
    Q_INVOKABLE void copyReviewerMemo();
    Q_INVOKABLE void copySubmissionChecklist();
    Q_INVOKABLE void dismissStatus();
    Q_INVOKABLE void dismissPackSavedAlert();
    Q_INVOKABLE void dismissChecklistCopiedAlert();

    // --- the lab
    Q_INVOKABLE void pasteTransporterLog();
    Q_INVOKABLE void importTransporterLogFile();
    Q_INVOKABLE void pasteMetadataJSON();
    Q_INVOKABLE void importMetadataJSONFile();
    Q_INVOKABLE void clearContext();
    Q_INVOKABLE void selectScenario(const QString& name);
    Q_INVOKABLE void applySelectedScenario();
    // An import's outcome; also one that arrives later (a file panel that was open).
    void applyOutcome(const ReviewContextImportOutcome& outcome);

signals:
    void stateChanged();
    void issueListChanged();
    void hasResultChanged();
    void panelChanged();
    void selectedTabChanged();
    void selectedGateKindChanged();
    void showEvidenceChanged();
    void statusChanged();
    void showLabChanged();
    void allowsSampleContextChanged();
    void hasImportedContextChanged();
    void selectedScenarioChanged();
    void previewChanged();
    void showPackSavedAlertChanged();
    void showChecklistCopiedAlertChanged();
    void selectionFeedbackCountChanged();
    void successFeedbackCountChanged();
    void errorFeedbackCountChanged();

private:
    // What the room reads of the shared states, to tell what changed.
    struct Seen {
        QString tab;
        QString gate;
        bool showEvidence = false;
        std::optional<reviewroom::ContextStatus> status;
        bool showLab = false;
        QString scenario;
        bool packSaved = false;
        bool checklistCopied = false;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const;
    // The shared states changed (here or elsewhere): rebuild what follows
    // from them, then tell the views. Held back while the room changes
    // several states in one step (Batch).
    void syncState();
    // Listens to the shared states the room shows or counts.
    void follow(ResultsScreenState* state);
    // Tells the views what changed since they were last told.
    void publish();
    struct Batch {
        explicit Batch(ReviewRoomModel* model);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ReviewRoomModel* model;
    };
    reviewroom::WorkspaceTab tab() const;
    ReviewGateKind gateKind() const;
    ReviewContextSampleScenario scenario() const;
    std::optional<reviewroom::ContextStatus> status() const;
    void setStatus(const std::optional<reviewroom::ContextStatus>& status);
    void resetRoom();

    void selectionFeedback();
    void rebuildPanel();
    // The four impacts (read and built again), then the lab's values.
    void computeImpacts();
    void rebuildLab();
    void paste(const std::function<ReviewContextImportOutcome(const QString&)>& action);
    void refreshFromWindow();
    void refreshContext();
    void rebuildFromInputs(bool newResult);
    const ReviewGate* selectedGate() const;

    Clipboard* clipboard_ = nullptr;
    ResultsScreenState* ownState_;
    QPointer<ResultsScreenState> sharedState_;
    Seen seen_;
    int batchDepth_ = 0;
    issues::IssueListModel* issueList_;
    Actions actions_;
    reviewroom::SampleLoader loader_;
    QPointer<ScanActions> window_;

    Inputs inputs_;
    std::optional<ReviewRoomDigest> digest_;
    std::optional<ReviewGate> defaultGate_;
    std::vector<std::optional<reviewroom::ScenarioImpact>> impacts_;

    int selectionFeedback_ = 0;
    int successFeedback_ = 0;
    int errorFeedback_ = 0;

    struct Panel {
        reviewroom::RoomLook decision;
        QString executiveSummary;
        reviewroom::RoomChip chip;
        reviewroom::RoomStep action;
        reviewroom::GateDetail gate;
        bool operator==(const Panel&) const = default;
    };
    Panel panel_;
    Rows<reviewroom::RoomTab>* tabs_;
    Rows<reviewroom::GateCard>* gates_;
    Rows<reviewroom::GateEvidenceRow>* gateEvidence_;
    Rows<reviewroom::ScenarioCard>* scenarioCards_;
    reviewroom::ScenarioPreviewValues preview_;
    Rows<reviewroom::RoomStep>* timeline_;
    Rows<reviewroom::RoomStep>* counters_;
    Rows<reviewroom::ParsedEntry>* diagnostics_;
    Rows<reviewroom::ParsedEntry>* findings_;

    // What the views were last told, to tell them only what changed.
    struct Published {
        bool hasResult = false;
        Panel panel;
        QString tab;
        QString gate;
        bool showEvidence = false;
        std::optional<reviewroom::ContextStatus> status;
        bool showLab = false;
        bool allowsSampleContext = false;
        bool hasImportedContext = false;
        QString scenario;
        reviewroom::ScenarioPreviewValues preview;
        bool packSaved = false;
        bool checklistCopied = false;
        int selectionFeedback = 0;
        int successFeedback = 0;
        int errorFeedback = 0;
    };
    Published published_;
};

}  // namespace quorvane::app
