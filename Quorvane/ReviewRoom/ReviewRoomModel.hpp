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
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "Quorvane/Issues/IssueListModel.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomPresenter.hpp"
#include "Quorvane/Foundation/ResultsScreenState.hpp"

namespace quorvane::app {

class Clipboard;
class FeedbackSink;
class ScanActions;

class ReviewRoomModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the window it shows")

    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed FINAL)
    // The view states the room shares with the results screen.
    Q_PROPERTY(quorvane::app::ResultsScreenState* state READ state NOTIFY stateChanged FINAL)
    // The Fixes tab's issue list (without services until they are given).
    Q_PROPERTY(quorvane::issues::IssueListModel* issueList READ issueList NOTIFY issueListChanged FINAL)
    // decision (tint, word, symbol), executiveSummary, chip, action, tabs,
    // gates, gate (the selected gate's detail), issues.
    Q_PROPERTY(QVariantMap panel READ panel NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedTab READ selectedTab NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedGateKind READ selectedGateKind NOTIFY changed FINAL)
    Q_PROPERTY(bool showEvidence READ showEvidence WRITE setShowEvidence NOTIFY changed FINAL)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed FINAL)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY changed FINAL)
    Q_PROPERTY(bool showLab READ showLab NOTIFY changed FINAL)
    Q_PROPERTY(bool allowsSampleContext READ allowsSampleContext NOTIFY changed FINAL)
    Q_PROPERTY(bool hasImportedContext READ hasImportedContext NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedScenario READ selectedScenario NOTIFY changed FINAL)
    // One card per scenario: name, title, description, symbol, tint,
    // selected, hasImpact, verdictWord, verdictTint, diagnosticsText,
    // diagnosticsTint.
    Q_PROPERTY(QVariantList scenarioCards READ scenarioCards NOTIFY changed FINAL)
    // The selected scenario's preview: title, tint, available, and when
    // available before, after, note, timeline, counters, explanation,
    // diagnostics, findings, rawTransporter, rawMetadata, visibleChange.
    Q_PROPERTY(QVariantMap preview READ preview NOTIFY changed FINAL)
    Q_PROPERTY(bool showPackSavedAlert READ showPackSavedAlert NOTIFY changed FINAL)
    Q_PROPERTY(bool showChecklistCopiedAlert READ showChecklistCopiedAlert NOTIFY changed FINAL)
    Q_PROPERTY(int selectionFeedbackCount READ selectionFeedbackCount NOTIFY changed FINAL)
    Q_PROPERTY(int successFeedbackCount READ successFeedbackCount NOTIFY changed FINAL)
    Q_PROPERTY(int errorFeedbackCount READ errorFeedbackCount NOTIFY changed FINAL)

public:
    // What the window does for the review room.
    struct Actions {
        std::function<bool()> exportSubmissionPack;
        std::function<void()> exportPDF;
        std::function<reviewroom::ImportOutcome(const QString& text)> pasteTransporterLog;
        std::function<reviewroom::ImportOutcome()> importTransporterLogFile;
        std::function<reviewroom::ImportOutcome(const QString& text)> pasteMetadataJSON;
        std::function<reviewroom::ImportOutcome()> importMetadataJSONFile;
        std::function<reviewroom::ImportOutcome(ReviewContextSampleScenario scenario)> applySample;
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
    const Inputs& inputs() const { return inputs_; }
    const std::optional<ReviewRoomDigest>& digest() const { return digest_; }
    Clipboard* clipboard() const { return clipboard_; }

    // Follows a window: its result and context become the inputs, and the
    // actions go to its results operations.
    void bindWindow(ScanActions* window);

    bool hasResult() const { return digest_.has_value(); }
    QVariantMap panel() const { return panel_; }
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
    QVariantList scenarioCards() const { return scenarioCards_; }
    QVariantMap preview() const { return preview_; }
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
    // An outcome that arrives later (a file panel that was open).
    Q_INVOKABLE void applyOutcomeMap(const QVariantMap& outcome);
    void applyOutcome(const reviewroom::ImportOutcome& outcome);

signals:
    void changed();
    void stateChanged();
    void issueListChanged();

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
    void paste(const std::function<reviewroom::ImportOutcome(const QString&)>& action);
    void refreshFromWindow();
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
    // The window's file-export token last seen: a pack written under a new
    // one raises the "saved" alert (its save panel answers after the call).
    QString exportToken_;

    Inputs inputs_;
    std::optional<ReviewRoomDigest> digest_;
    std::optional<ReviewGate> defaultGate_;
    std::vector<std::optional<reviewroom::ScenarioImpact>> impacts_;

    int selectionFeedback_ = 0;
    int successFeedback_ = 0;
    int errorFeedback_ = 0;

    QVariantMap panel_;
    QVariantList scenarioCards_;
    QVariantMap preview_;
};

}  // namespace quorvane::app
