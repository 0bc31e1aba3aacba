/*
 * Keeps the review room's view values in step with the scan inputs, the review context and a
 * screen state object that may be shared with the rest of the screen. Commands write to that
 * state; its signals lead to syncState(), which compares a snapshot and rebuilds the panel or the
 * lab where needed. publish() then compares a second snapshot and emits a signal for each
 * difference. A Batch holds both steps back until the outermost one ends. Once a window is bound,
 * its signals enter through refreshFromWindow() and refreshContext(), which replace the inputs and
 * rebuild the digest that panel and lab read.
 */
#include "Quorvane/ReviewRoom/ReviewRoomModel.hpp"

#include <QFileInfo>

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ShellServices.hpp"
#include "Quorvane/Scan/ScanReviewContext.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Foundation/ResultsScreenState.hpp"
#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

namespace quorvane::app {

using namespace reviewroom;

namespace {

QString localized(std::string_view key) { return QString::fromStdString(quorvane::LocalizedString::text(key)); }

// The JSON text of a gate kind is also its name in the screen state and in the views; gateKind()
// and selectGate() parse the same text back.
QString kindName(ReviewGateKind kind) { return QString::fromUtf8(quorvane::json::toText(kind)); }

RoomLook look(const StatusStyle& style) { return {style.tint, style.symbol, style.word}; }

RoomStep step(const Step& from) { return {from.title, from.detail, from.symbol, from.tint}; }

// Serves both halves of the lab's comparison, so "before" and "after" are always styled by the
// same rule. A score of 72 reads "72/100".
ScenarioSide digestSide(const QString& label, const ReviewRoomDigest& digest)
{
    const StatusStyle style = decisionStyle(digest.verdict.decision);
    return {label, QStringLiteral("%1/100").arg(digest.verdict.score), style.tint, style.symbol, style.word};
}

}  // namespace

ReviewRoomModel::ReviewRoomModel(QObject* parent)
    : QObject(parent),
      ownState_(new ResultsScreenState(nullptr, nullptr, this)),
      issueList_(new issues::IssueListModel({}, {}, this)),
      tabs_(new Rows<RoomTab>(this)),
      gates_(new Rows<GateCard>(this)),
      gateEvidence_(new Rows<GateEvidenceRow>(this)),
      scenarioCards_(new Rows<ScenarioCard>(this)),
      timeline_(new Rows<RoomStep>(this)),
      counters_(new Rows<RoomStep>(this)),
      diagnostics_(new Rows<ParsedEntry>(this)),
      findings_(new Rows<ParsedEntry>(this))
{
    // Follow first, then take the snapshot, then publish: later signals are compared with the real
    // starting state, and published_ holds real values before a view asks for them.
    follow(ownState_);
    seen_ = seen();
    publish();
}

ReviewRoomModel::~ReviewRoomModel()
{
    // Done here, not left to the QObject destructor: that one runs after this class's members are
    // gone, and a signal from the shared state must not reach syncState() by then.
    if (sharedState_) {
        disconnect(sharedState_, nullptr, this, nullptr);
    }
}

void ReviewRoomModel::setServices(Clipboard* clipboard, FeedbackSink* feedback)
{
    // Only the room's own state receives the feedback sink. A shared state keeps whatever services
    // its owner gave it.
    clipboard_ = clipboard;
    ownState_->setServices(nullptr, feedback);
}

// Falls back to the room's own state when no shared one is set, so the rest of the class can
// dereference the result without a check.
ResultsScreenState* ReviewRoomModel::state() const { return sharedState_ ? sharedState_.data() : ownState_; }

void ReviewRoomModel::setScreenState(ResultsScreenState* state)
{
    if (sharedState_ == state || (state == nullptr && sharedState_.isNull())) {
        return;
    }
    // Only the shared state is disconnected. The own state stays connected for good, which does no
    // harm while another is in use, since syncState() reads whatever state() returns.
    if (sharedState_) {
        disconnect(sharedState_, nullptr, this, nullptr);
    }
    sharedState_ = state;
    if (state) {
        follow(state);
    }
    // Announced before the values are synced, so a view holding the state object can switch to the
    // new one first.
    emit stateChanged();
    syncState();
}

void ReviewRoomModel::follow(ResultsScreenState* state)
{
    using S = ResultsScreenState;
    // What the room shows of the screen's states (seen()) ...
    for (const auto signal :
         {&S::selectedReviewRoomTabChanged, &S::selectedReviewGateKindChanged, &S::showReviewGateEvidenceChanged,
          &S::reviewContextStatusChanged, &S::showReviewContextImporterChanged,
          &S::selectedReviewContextScenarioChanged, &S::showSubmissionPackSavedAlertChanged,
          &S::showChecklistCopiedAlertChanged,
          // ... and the triggers whose flips its feedback counts follow.
          &S::reviewRoomToolbarHapticTriggerChanged, &S::reviewContextSuccessHapticTriggerChanged,
          &S::reviewContextErrorHapticTriggerChanged}) {
        // A trigger flip changes nothing in Seen, but syncState() still ends in publish(), and
        // that is how a raised feedback count reaches the views.
        connect(state, signal, this, &ReviewRoomModel::syncState);
    }
}

void ReviewRoomModel::setIssueServices(issues::IssueServices services, issues::IssueListModel::BriefActions brief)
{
    // The services go in through the constructor, so new ones mean a new list. It is refilled from
    // the current inputs before issueListChanged announces it.
    delete issueList_;
    issueList_ = new issues::IssueListModel(std::move(services), std::move(brief), this);
    issueList_->setIssues(inputs_.issues);
    emit issueListChanged();
}

// --- the shared states

ReviewRoomModel::Batch::Batch(ReviewRoomModel* m) : model(m) { ++model->batchDepth_; }

ReviewRoomModel::Batch::~Batch()
{
    // Only the outermost batch syncs. openFixesTab() opens one and selectTab() a second inside it:
    // the inner end takes the depth from 2 to 1 and does nothing, the outer end reaches 0 and
    // syncs once.
    if (--model->batchDepth_ == 0) {
        model->syncState();
    }
}

ReviewRoomModel::Seen ReviewRoomModel::seen() const
{
    // Holds only the states whose change may need a rebuild or a signal. The status is taken as
    // one value, so a new title, message or error flag each counts as a change.
    const ResultsScreenState& s = *state();
    return {s.selectedReviewRoomTab(), s.selectedReviewGateKind(), s.showReviewGateEvidence(), status(),
            s.showReviewContextImporter(), s.selectedReviewContextScenario(), s.showSubmissionPackSavedAlert(),
            s.showChecklistCopiedAlert()};
}

void ReviewRoomModel::syncState()
{
    // Signals that arrive during a batch are dropped, not queued. Nothing is lost, because the
    // sync at the end compares the state with the snapshot from before the batch.
    if (batchDepth_ > 0) {
        return;
    }
    const Seen now = seen();
    if (now != seen_) {
        // The new snapshot is stored before anything is rebuilt, so a nested call during the
        // rebuild finds no difference and does not repeat the work.
        const Seen before = std::exchange(seen_, now);
        // The tab and the gate are the only states the panel is built from. The evidence switch,
        // the status and the alerts need no rebuild, just publishing.
        if (now.tab != before.tab || now.gate != before.gate) {
            rebuildPanel();
        }
        if (now.showLab && !before.showLab) {
            // The lab opened: the impacts are worked out now, not while it paints.
            computeImpacts();
        } else if (now.scenario != before.scenario) {
            rebuildLab();
        }
    }
    // Runs even when the snapshot is unchanged, because the panel, the preview and the feedback
    // counts can change without any of the followed states changing.
    publish();
}

void ReviewRoomModel::publish()
{
    // Held back like syncState(), which the outermost batch calls at its end and which ends in
    // this method.
    if (batchDepth_ > 0) {
        return;
    }
    Published now;
    now.hasResult = hasResult();
    now.panel = panel_;
    now.tab = selectedTab();
    now.gate = selectedGateKind();
    now.showEvidence = showEvidence();
    now.status = status();
    now.showLab = showLab();
    now.allowsSampleContext = allowsSampleContext();
    now.hasImportedContext = hasImportedContext();
    now.scenario = selectedScenario();
    now.preview = preview_;
    now.packSaved = showPackSavedAlert();
    now.checklistCopied = showChecklistCopiedAlert();
    now.selectionFeedback = selectionFeedback_;
    now.successFeedback = successFeedback_;
    now.errorFeedback = errorFeedback_;
    // published_ takes the new values before the first signal goes out. A slot that leads back
    // here then compares with what is already being announced and does not emit it twice.
    const Published before = std::exchange(published_, now);
    // In the order the views read them: a selection before what follows from it.
    if (now.hasResult != before.hasResult) emit hasResultChanged();
    if (now.tab != before.tab) emit selectedTabChanged();
    if (now.gate != before.gate) emit selectedGateKindChanged();
    if (now.scenario != before.scenario) emit selectedScenarioChanged();
    if (!(now.panel == before.panel)) emit panelChanged();
    if (now.showEvidence != before.showEvidence) emit showEvidenceChanged();
    if (now.status != before.status) emit statusChanged();
    if (now.showLab != before.showLab) emit showLabChanged();
    if (now.allowsSampleContext != before.allowsSampleContext) emit allowsSampleContextChanged();
    if (now.hasImportedContext != before.hasImportedContext) emit hasImportedContextChanged();
    if (!(now.preview == before.preview)) emit previewChanged();
    if (now.packSaved != before.packSaved) emit showPackSavedAlertChanged();
    if (now.checklistCopied != before.checklistCopied) emit showChecklistCopiedAlertChanged();
    if (now.selectionFeedback != before.selectionFeedback) emit selectionFeedbackCountChanged();
    if (now.successFeedback != before.successFeedback) emit successFeedbackCountChanged();
    if (now.errorFeedback != before.errorFeedback) emit errorFeedbackCountChanged();
}

WorkspaceTab ReviewRoomModel::tab() const
{
    // The state stores plain text, so an empty or unknown name has to read as something: here the
    // Review tab. gateKind() and scenario() below fall back in the same way, to binaryUpload and
    // clean.
    return tabFromName(state()->selectedReviewRoomTab()).value_or(WorkspaceTab::review);
}

ReviewGateKind ReviewRoomModel::gateKind() const
{
    return quorvane::json::fromText<ReviewGateKind>(state()->selectedReviewGateKind().toStdString())
        .value_or(ReviewGateKind::binaryUpload);
}

ReviewContextSampleScenario ReviewRoomModel::scenario() const
{
    return scenarioFromName(state()->selectedReviewContextScenario()).value_or(ReviewContextSampleScenario::clean);
}

std::optional<ContextStatus> ReviewRoomModel::status() const
{
    const ResultsScreenState& s = *state();
    // Whether a status exists is asked separately from its text, so "no status" stays distinct
    // from a status with an empty message.
    if (!s.hasReviewContextStatus()) {
        return std::nullopt;
    }
    return ContextStatus{s.reviewContextStatusTitle(), s.reviewContextStatusMessage(), s.reviewContextStatusIsError()};
}

void ReviewRoomModel::setStatus(const std::optional<ContextStatus>& next)
{
    if (next) {
        // The setter takes the error flag before the message, while ContextStatus lists the
        // message first.
        state()->setReviewContextStatus(next->title, next->isError, next->message);
    } else {
        state()->clearReviewContextStatus();
    }
}

QString ReviewRoomModel::statusTitle() const { return state()->reviewContextStatusTitle(); }
QString ReviewRoomModel::statusMessage() const { return state()->reviewContextStatusMessage(); }
// The error flag counts only while a status is shown, so a flag left in the state after clearing
// cannot colour an empty banner.
bool ReviewRoomModel::statusIsError() const { return hasStatus() && state()->reviewContextStatusIsError(); }
bool ReviewRoomModel::showEvidence() const { return state()->showReviewGateEvidence(); }
bool ReviewRoomModel::showLab() const { return state()->showReviewContextImporter(); }
bool ReviewRoomModel::showPackSavedAlert() const { return state()->showSubmissionPackSavedAlert(); }
bool ReviewRoomModel::showChecklistCopiedAlert() const { return state()->showChecklistCopiedAlert(); }

void ReviewRoomModel::resetRoom()
{
    ResultsScreenState& s = *state();
    // Needs defaultGate_ to be up to date, which is why rebuildFromInputs() sets it before calling
    // this. Without a default gate the selection goes to binaryUpload. The lab, its scenario and
    // the two alerts are left as they are.
    s.setSelectedReviewGateKind(kindName(defaultGate_ ? defaultGate_->kind : ReviewGateKind::binaryUpload));
    s.setShowReviewGateEvidence(false);
    s.setSelectedReviewRoomTab(tabName(WorkspaceTab::review));
    s.clearReviewContextStatus();
}

void ReviewRoomModel::setActions(Actions actions) { actions_ = std::move(actions); }

void ReviewRoomModel::setSampleLoader(SampleLoader loader)
{
    loader_ = std::move(loader);
    // The impacts come from the loader, so an open lab has to be worked out again; a closed one
    // picks up the new loader when it opens. publish() is called directly because no followed
    // state has changed.
    if (showLab()) {
        computeImpacts();
        publish();
    }
}

void ReviewRoomModel::setInputs(Inputs inputs)
{
    const Batch batch(this);
    // Must be worked out before inputs_ is overwritten. It is true when the results differ, and
    // also when either side has no scan, so going from no scan to no scan resets the room too.
    const bool newResult = !inputs_.scan || !inputs.scan || inputs_.scan->result != inputs.scan->result;
    inputs_ = std::move(inputs);
    if (issueList_) {
        issueList_->setIssues(inputs_.issues);
    }
    rebuildFromInputs(newResult);
}

void ReviewRoomModel::setContext(ReviewRoomContext context, std::optional<ReviewRoomDigest> cachedDigest)
{
    // Replaces just the context and its digest. Passing false below keeps the chosen tab, gate and
    // status, since an import changes the findings but not the scan.
    const Batch batch(this);
    inputs_.context = std::move(context);
    inputs_.cachedDigest = std::move(cachedDigest);
    rebuildFromInputs(false);
}

void ReviewRoomModel::rebuildFromInputs(bool newResult)
{
    if (inputs_.scan) {
        // A cached digest is taken as it is, without a check against the context; a digest is
        // computed only when none is given. Whoever sets the inputs must therefore pass a digest
        // that belongs to the context beside it.
        digest_ = inputs_.cachedDigest ? *inputs_.cachedDigest : digestFor(*inputs_.scan, inputs_.context);
        const ReviewGate* gate = primaryGate(digest_->gates);
        if (gate == nullptr) {
            // Every digest has its six gates; a bare one stands in should it not.
            const ReviewRoomDigest bare = digestFor(*inputs_.scan, ReviewRoomContext::empty());
            gate = primaryGate(bare.gates);
            // The gate is copied, because the pointer leads into bare, which ends with this block.
            defaultGate_ = gate ? std::optional<ReviewGate>(*gate) : std::nullopt;
        } else {
            defaultGate_ = *gate;
        }
    } else {
        digest_.reset();
        defaultGate_.reset();
    }
    if (newResult) {
        // A new scan opens on the Review tab with its default gate and no status.
        resetRoom();
    }
    // Called directly because syncState() reacts to a changed tab or gate, not to a new digest
    // behind the same selection. It follows the reset so that it reads the selection just written.
    rebuildPanel();
    // The impacts depend on the scan, so an open lab needs new ones. A closed lab costs nothing
    // here, as opening it computes them afresh.
    if (showLab()) {
        computeImpacts();
    }
}

QString ReviewRoomModel::selectedGateKind() const { return kindName(gateKind()); }

QString ReviewRoomModel::selectedScenario() const { return qText(std::string(quorvane::json::toText(scenario()))); }

// Tries the gate of the selected kind, then the first gate of the digest, then the default gate;
// without a digest there is none. The pointer leads into digest_ or defaultGate_ and must not be
// kept across a change of inputs.
const ReviewGate* ReviewRoomModel::selectedGate() const
{
    if (!digest_) {
        return nullptr;
    }
    const ReviewGateKind kind = gateKind();
    for (const ReviewGate& gate : digest_->gates) {
        if (gate.kind == kind) {
            return &gate;
        }
    }
    if (!digest_->gates.empty()) {
        return &digest_->gates.front();
    }
    return defaultGate_ ? &*defaultGate_ : nullptr;
}

void ReviewRoomModel::rebuildPanel()
{
    // Everything is collected in local values first. Without a digest they stay empty, and handing
    // them over at the end is what clears the room.
    Panel panel;
    std::vector<RoomTab> tabs;
    std::vector<GateCard> gates;
    std::vector<GateEvidenceRow> evidence;
    if (digest_ && defaultGate_) {
        const ReviewRoomDigest& digest = *digest_;
        const WorkspaceTab selectedTab = tab();
        const ReviewGateKind selectedKind = gateKind();
        int critical = 0;
        int warning = 0;
        // The counts for the tab tints and badges come from the issue list, not from the verdict.
        // Issues of other severities add to neither count.
        for (const AppIssue& issue : inputs_.issues) {
            critical += issue.severity == AppIssueSeverity::critical ? 1 : 0;
            warning += issue.severity == AppIssueSeverity::warning ? 1 : 0;
        }

        panel.decision = look(decisionStyle(digest.verdict.decision));
        panel.executiveSummary = qText(digest.executiveSummary);

        const ContextChip chip = contextChip(inputs_.context);
        panel.chip = {chip.imported, chip.symbol, chip.text, chip.tint};

        // performRecommendedAction() asks again with the same three arguments, so the button does
        // what its title says.
        const RecommendedAction action =
            recommendedAction(digest, *defaultGate_, inputs_.context.hasImportedContext());
        panel.action = {action.title, action.detail, action.symbol, action.tint};

        // Matched to allTabs by index: its order must follow that list, and a new tab needs a new
        // entry here.
        static const std::array<std::pair<const char*, const char*>, 3> tabTexts{{
            {"Review", "checklist"}, {"Fixes", "wrench.and.screwdriver.fill"}, {"Pack", "shippingbox.fill"}}};
        for (std::size_t i = 0; i < allTabs.size(); ++i) {
            const WorkspaceTab each = allTabs[i];
            tabs.push_back({tabName(each), localized(tabTexts[i].first), QString::fromLatin1(tabTexts[i].second),
                            tabTint(each, defaultGate_->status, critical, warning),
                            tabBadge(each, digest, critical, warning), each == selectedTab});
        }

        for (const ReviewGate& gate : digest.gates) {
            const StatusStyle style = gateStyle(gate.status);
            gates.push_back({kindName(gate.kind), nameLine(gate.title),
                             cappedText(plainLine(gate.summary), maxGateSummaryCharacters), style.tint, style.symbol,
                             style.word, gate.kind == selectedKind});
        }

        // May be a gate of another kind than the selected one when the digest lacks that kind. The
        // detail then describes the fallback, while no card above is marked as selected.
        if (const ReviewGate* gate = selectedGate()) {
            const StatusStyle style = gateStyle(gate->status);
            GateDetail& detail = panel.gate;
            detail.tint = style.tint;
            detail.symbol = style.symbol;
            detail.word = style.word;
            detail.kind = kindName(gate->kind);
            detail.title = nameLine(gate->title);
            const QString summary = plainLine(gate->summary);
            detail.summary = cappedText(summary, maxGateSummaryCharacters);
            // The rest is copied with "Copy full text".
            detail.summaryCut = detail.summary.size() != summary.size();
            detail.actionTitle = nameLine(gate->topAction.title);
            detail.actionDetail = qText(gate->topAction.detail);
            detail.actionCode = qText(gate->topAction.appleCode.value_or(std::string()));
            detail.criticalCount = QString::number(gate->criticalCount);
            detail.warningCount = QString::number(gate->warningCount);
            detail.confidence = QString::fromStdString(quorvane::LocalizedString::text(displayName(gate->confidence)));
            detail.change = gate->diff ? qText(gate->diff->summary) : QString();
            // The rows keep the order of gate->evidence, because copyEvidenceMarkdown() uses the
            // row's index to find the full entry again.
            for (const ReviewGateEvidence& row : gate->evidence) {
                // Cut for the screen; "Copy as Markdown" copies the whole row.
                evidence.push_back({qText(row.id), cappedText(nameLine(row.label), maxEvidenceLabelCharacters),
                                    cappedText(nameLine(row.source), maxEvidenceLabelCharacters),
                                    cappedText(plainLine(row.detail), maxEvidenceDetailCharacters),
                                    qText(row.appleCode.value_or(std::string()))});
            }
            for (const std::string& id : gate->issueIDs) {
                detail.issueIDs << qText(id);
            }
        }
    }
    panel_ = std::move(panel);
    // The tabs and gates keep their places: their delegates stay, and so
    // does the focus on the one just chosen.
    tabs_->update(std::move(tabs));
    gates_->update(std::move(gates));
    gateEvidence_->set(std::move(evidence));
}

void ReviewRoomModel::computeImpacts()
{
    // Cleared before the test, so a scan that does not allow sample contexts leaves the lab
    // without cards.
    impacts_.clear();
    if (inputs_.scan && inputs_.allowsSampleContext) {
        for (const ScenarioInfo& info : scenarios()) {
            // Adds one entry for each scenario, even an empty one when it has no impact, so that
            // index i means the same scenario here and in rebuildLab().
            impacts_.push_back(scenarioImpact(info.scenario, *inputs_.scan, loader_));
        }
    }
    rebuildLab();
}

void ReviewRoomModel::rebuildLab()
{
    std::vector<ScenarioCard> cards;
    ScenarioPreviewValues preview;
    std::vector<RoomStep> steps;
    std::vector<RoomStep> cells;
    std::vector<ParsedEntry> diagnostics;
    std::vector<ParsedEntry> findings;
    const std::vector<ScenarioInfo> all = scenarios();
    const ReviewContextSampleScenario selected = scenario();
    // Without a scan or a digest the loop does not run, and the empty lists below clear the lab.
    // all[i] belongs to impacts_[i] only as long as scenarios() returns the same order as when the
    // impacts were computed.
    for (std::size_t i = 0; inputs_.scan && digest_ && i < impacts_.size(); ++i) {
        const ScenarioInfo& info = all[i];
        ScenarioCard card;
        card.name = info.name;
        card.title = info.title;
        card.description = info.description;
        card.symbol = info.symbol;
        card.tint = info.tint;
        card.selected = info.scenario == selected;
        // A scenario without an impact keeps its card but has no verdict or diagnostics text.
        card.hasImpact = impacts_[i].has_value();
        if (const auto& impact = impacts_[i]) {
            const StatusStyle verdict = decisionStyle(impact->digest.verdict.decision);
            const int count = diagnosticCount(impact->context);
            card.verdictWord = verdict.word;
            card.verdictTint = verdict.tint;
            card.diagnosticsText =
                QString::fromStdString(quorvane::LocalizedString::format("%d ITMS diagnostic(s)", {count}));
            card.diagnosticsTint = count > 0 ? tint::error : tint::success;
        }
        cards.push_back(std::move(card));

        // Each scenario gets a card; what follows fills the single preview, from the selected one
        // alone.
        if (info.scenario != selected) {
            continue;
        }
        preview.title = info.title;
        preview.tint = info.tint;
        // Set before the early exit, so a selected scenario without an impact still shows its
        // title and tint, marked as unavailable.
        preview.available = impacts_[i].has_value();
        if (!impacts_[i]) {
            continue;
        }
        const ScenarioImpact& impact = *impacts_[i];
        // "Before" is the room's current digest with any context already imported, not a bare
        // scan.
        preview.before = digestSide(localized("Before"), *digest_);
        preview.after = digestSide(localized("After"), impact.digest);
        const Note note = scoreChangeNote(digest_->verdict, impact.digest.verdict);
        preview.note = {note.text, QString(), note.symbol, note.tint};
        for (const Step& each : reviewroom::timeline(*digest_, impact)) {
            steps.push_back(step(each));
        }
        for (const Step& each : reviewroom::counters(impact)) {
            cells.push_back(step(each));
        }
        preview.explanation = explanationLines(impact);

        // The preview lists the first three at most: of five diagnostics, those at 0, 1 and 2 are
        // shown. The findings below are limited in the same way.
        for (std::size_t d = 0; d < impact.context.transporterDiagnostics.size() && d < 3; ++d) {
            const ITMSDiagnostic& row = impact.context.transporterDiagnostics[d];
            // The fix is the parser's English: shown in the interface language.
            const std::string fix = quorvane::LocalizedString::storedText(row.fix);
            diagnostics.push_back({qText(row.code), qText(row.message), false, qText(fix)});
        }
        if (impact.context.metadataAudit) {
            const auto& allFindings = impact.context.metadataAudit->findings;
            for (std::size_t f = 0; f < allFindings.size() && f < 3; ++f) {
                namespace L = quorvane::LocalizedString;
                findings.push_back(
                    {QString(), qText(L::storedText(allFindings[f].title)), true, qText(L::storedText(allFindings[f].fix))});
            }
        }
        preview.rawTransporter = rawInputText(qText(impact.transporterText));
        preview.rawMetadata = rawInputText(qText(impact.metadataText));
        // Takes the primary gate of the scenario's digest, which may be a different gate from the
        // one the room shows now.
        if (const ReviewGate* gate = primaryGate(impact.digest.gates)) {
            const StatusStyle style = gateStyle(gate->status);
            preview.hasVisibleChange = true;
            preview.visibleChange = {qText(gate->title), nameLine(gate->topAction.title), style.symbol, style.tint};
        }
    }
    scenarioCards_->set(std::move(cards));
    // Only stored here. previewChanged is emitted by the publish() that follows in the caller's
    // path or at the end of its batch.
    preview_ = std::move(preview);
    timeline_->set(std::move(steps));
    counters_->set(std::move(cells));
    diagnostics_->set(std::move(diagnostics));
    findings_->set(std::move(findings));
}

// Every selection feedback of the room goes through the toolbar trigger,
// which plays it once per flip.
void ReviewRoomModel::selectionFeedback()
{
    // Counted before the flip: outside a batch the flip's signal runs publish() at once, which has
    // to see the new count.
    ++selectionFeedback_;
    state()->flipReviewRoomToolbarTrigger();
}

void ReviewRoomModel::setShowEvidence(bool show) { state()->setShowReviewGateEvidence(show); }

void ReviewRoomModel::performRecommendedAction()
{
    if (!digest_ || !defaultGate_) {
        return;
    }
    // Covers the gate, the tab, the lab and the alert, so the views get the result of the action
    // as one change.
    const Batch batch(this);
    selectionFeedback();
    const RecommendedAction action = recommendedAction(*digest_, *defaultGate_, inputs_.context.hasImportedContext());
    switch (action.kind) {
    case ActionKind::focusReview:
    case ActionKind::focusFixes: {
        // Always goes to the default gate, the one the recommendation was made for, whichever gate
        // was selected before.
        state()->setSelectedReviewGateKind(kindName(defaultGate_->kind));
        const WorkspaceTab next = action.kind == ActionKind::focusReview ? WorkspaceTab::review : WorkspaceTab::fixes;
        // Changing the tab counts as a selection of its own: coming from another tab this action
        // raises the count by 2, otherwise by 1.
        if (next != tab()) {
            state()->setSelectedReviewRoomTab(tabName(next));
            selectionFeedback();
        }
        return;
    }
    case ActionKind::exportPack:
        // A true answer raises the alert at once. An export whose save panel answers later raises
        // it through the fileExported connection in bindWindow().
        if (actions_.exportSubmissionPack && actions_.exportSubmissionPack()) {
            state()->setShowSubmissionPackSavedAlert(true);
        }
        return;
    // The only case that leaves the switch; the others have returned, so the line after it opens
    // the lab for this kind alone.
    case ActionKind::openLab: break;
    }
    state()->setShowReviewContextImporter(true);
}

void ReviewRoomModel::openLab()
{
    const Batch batch(this);
    selectionFeedback();
    state()->setShowReviewContextImporter(true);
}

void ReviewRoomModel::closeLab() { state()->setShowReviewContextImporter(false); }

void ReviewRoomModel::selectTab(const QString& name)
{
    const auto next = tabFromName(name);
    // An unknown name and the tab already shown are both ignored, without feedback.
    if (!next || *next == tab()) {
        return;
    }
    const Batch batch(this);
    state()->setSelectedReviewRoomTab(tabName(*next));
    selectionFeedback();
}

void ReviewRoomModel::selectGate(const QString& kind)
{
    const auto value = quorvane::json::fromText<ReviewGateKind>(kind.toStdString());
    if (!value) {
        return;
    }
    const Batch batch(this);
    // Stands before the comparison, so choosing the selected gate again still folds its evidence
    // away, but gives no feedback.
    state()->setShowReviewGateEvidence(false);
    if (*value != gateKind()) {
        state()->setSelectedReviewGateKind(kindName(*value));
        selectionFeedback();
    }
}

void ReviewRoomModel::openFixesTab()
{
    const Batch batch(this);
    selectionFeedback();
    // selectTab() adds its own feedback when the tab really changes, so the count rises by 2 from
    // another tab and by 1 when Fixes is already open.
    selectTab(tabName(WorkspaceTab::fixes));
}

void ReviewRoomModel::copyGateSummary()
{
    const ReviewGate* gate = selectedGate();
    if (gate == nullptr || !clipboard_) {
        return;
    }
    clipboard_->clear();
    // Takes the summary from the gate itself, so the copy holds the text that the panel may have
    // shortened.
    clipboard_->setText(qText(gate->summary));
}

void ReviewRoomModel::copyEvidenceMarkdown(int index)
{
    const ReviewGate* gate = selectedGate();
    // The index comes from a view and may be out of date after the gate changed. The test for
    // negative values must precede the cast, which would turn -1 into a huge index.
    if (gate == nullptr || index < 0 || static_cast<std::size_t>(index) >= gate->evidence.size() || !clipboard_) {
        return;
    }
    clipboard_->clear();
    clipboard_->setText(evidenceMarkdown(gate->evidence[static_cast<std::size_t>(index)]));
}

void ReviewRoomModel::exportSubmissionPack()
{
    const Batch batch(this);
    selectionFeedback();
    if (actions_.exportSubmissionPack && actions_.exportSubmissionPack()) {
        state()->setShowSubmissionPackSavedAlert(true);
    }
}

void ReviewRoomModel::exportPDF()
{
    selectionFeedback();
    if (actions_.exportPDF) {
        actions_.exportPDF();
    }
}

void ReviewRoomModel::copyReviewerMemo()
{
    // Without a digest there is no memo, so this returns before any feedback is given.
    if (!digest_) {
        return;
    }
    const Batch batch(this);
    selectionFeedback();
    if (clipboard_) {
        clipboard_->clear();
        clipboard_->setText(qText(digest_->reviewerMemo.draft));
    }
    setStatus(ContextStatus{localized("Copy reviewer memo"), localized("Reviewer memo copied"), false});
    ++successFeedback_;
    state()->flipReviewContextSuccessTrigger();
}

void ReviewRoomModel::copySubmissionChecklist()
{
    const Batch batch(this);
    selectionFeedback();
    if (clipboard_) {
        clipboard_->clear();
        // The checklist can be made without a digest; it then carries a score of 0.
        clipboard_->setText(submissionChecklistMarkdown(inputs_.issues, digest_ ? digest_->verdict.score : 0));
    }
    state()->setShowChecklistCopiedAlert(true);
}

void ReviewRoomModel::dismissStatus() { state()->clearReviewContextStatus(); }

void ReviewRoomModel::dismissPackSavedAlert() { state()->setShowSubmissionPackSavedAlert(false); }

void ReviewRoomModel::dismissChecklistCopiedAlert() { state()->setShowChecklistCopiedAlert(false); }

void ReviewRoomModel::paste(const std::function<ReviewContextImportOutcome(const QString&)>& action)
{
    const Batch batch(this);
    selectionFeedback();
    // A log copied from a terminal or a CI page comes with its colours: they
    // go before the text is looked at.
    const QString text = clipboard_ ? withoutTerminalSequences(clipboard_->text()) : QString();
    // A text with a known problem becomes a failed outcome and never reaches the import action.
    // With no clipboard the text is empty and goes through the same test.
    if (const auto problem = pastedTextProblem(text)) {
        applyOutcome(ReviewContextImportOutcome::failed(*problem));
        return;
    }
    // A room without actions answers "cancelled", as if the user had backed out.
    applyOutcome(action ? action(text) : ReviewContextImportOutcome::cancelled());
}

void ReviewRoomModel::pasteTransporterLog() { paste(actions_.pasteTransporterLog); }

void ReviewRoomModel::pasteMetadataJSON() { paste(actions_.pasteMetadataJSON); }

void ReviewRoomModel::importTransporterLogFile()
{
    const Batch batch(this);
    selectionFeedback();
    // The answer may be "pending" while a file panel is open; the final outcome then reaches
    // applyOutcome() through importFinished.
    applyOutcome(actions_.importTransporterLogFile ? actions_.importTransporterLogFile() : ReviewContextImportOutcome::cancelled());
}

void ReviewRoomModel::importMetadataJSONFile()
{
    const Batch batch(this);
    selectionFeedback();
    applyOutcome(actions_.importMetadataJSONFile ? actions_.importMetadataJSONFile() : ReviewContextImportOutcome::cancelled());
}

void ReviewRoomModel::clearContext()
{
    const Batch batch(this);
    selectionFeedback();
    // inputs_ is not touched here. The room takes the context from the window again when
    // refreshContext() runs.
    if (actions_.clearContext) {
        actions_.clearContext();
    }
}

void ReviewRoomModel::selectScenario(const QString& name)
{
    const auto next = scenarioFromName(name);
    // Compares scenarios, not names: an empty or unknown name in the state reads as clean, so
    // choosing clean then changes nothing.
    if (!next || *next == scenario()) {
        return;
    }
    // The impacts stand; only the selection and the preview follow.
    const Batch batch(this);
    state()->setSelectedReviewContextScenario(name);
    selectionFeedback();
}

void ReviewRoomModel::applySelectedScenario()
{
    const Batch batch(this);
    selectionFeedback();
    applyOutcome(actions_.applySample ? actions_.applySample(scenario()) : ReviewContextImportOutcome::cancelled());
}

void ReviewRoomModel::applyOutcome(const ReviewContextImportOutcome& outcome)
{
    const std::optional<ContextStatus> current = status();
    // The qualified name is needed, because inside the class this method hides the free function
    // of the same name. That function decides what changes; the lines below only carry it out.
    const StatusChange change = reviewroom::applyOutcome(current, outcome);
    // An outcome that changes nothing ends here, before a batch is opened. The test needs all four
    // parts, since a repeated error can leave the status equal and still call for feedback.
    if (change.status == current && !change.closeLab && !change.successFeedback && !change.errorFeedback) {
        return;
    }
    const Batch batch(this);
    // Closing the lab, the new status and the feedback lie in one batch, so the views never see
    // the lab closed with the old status.
    if (change.closeLab) {
        state()->setShowReviewContextImporter(false);
    }
    setStatus(change.status);
    if (change.successFeedback) {
        ++successFeedback_;
        state()->flipReviewContextSuccessTrigger();
    }
    if (change.errorFeedback) {
        ++errorFeedback_;
        state()->flipReviewContextErrorTrigger();
    }
}

// --- the window

issues::IssueServices windowIssueServices(const ShellServices& shell)
{
    issues::IssueServices services;
    services.clipboard = shell.clipboard;
    services.scheduler = shell.scheduler;
    services.fileDialogs = shell.fileDialogs;
    services.urlOpener = shell.urlOpener;
    services.preferences = shell.preferences;
    // Points into the object that shell.keys refers to, so it is usable only as long as that
    // object lives.
    services.keyStore = shell.keys ? &shell.keys->known() : nullptr;
    services.keys = shell.keys;
    services.explainer = shell.explainer;
    return services;
}

void ReviewRoomModel::showWindow(ScanActions* window)
{
    // Without a window only the connections go. The services and the issue list from the last
    // window stay in place.
    if (!window) {
        bindWindow(nullptr);
        return;
    }
    const ShellServices& shell = window->services();
    setServices(shell.clipboard, shell.feedback);
    // The callbacks are stored in the issue list, which may outlive the window, so they hold a
    // guarded pointer and do nothing once it is gone.
    QPointer<ScanActions> w = window;
    setIssueServices(windowIssueServices(shell), {[w] {
                                                      if (w) {
                                                          (void)w->exports()->copyRemediationMarkdown();
                                                      }
                                                  },
                                                  [w] {
                                                      if (w) {
                                                          (void)w->exports()->exportRemediationMarkdown();
                                                      }
                                                  }});
    // Comes last because it ends in refreshFromWindow(), which fills the inputs and, through
    // setInputs(), the issue list made just above.
    bindWindow(window);
}

void ReviewRoomModel::bindWindow(ScanActions* window)
{
    // Cuts the ties to all three objects of the old window. Otherwise its signals would go on
    // arriving, and binding the same window twice would run every slot twice.
    if (window_) {
        disconnect(window_->scan(), nullptr, this, nullptr);
        disconnect(window_->reviewContext(), nullptr, this, nullptr);
        disconnect(window_->exports(), nullptr, this, nullptr);
    }
    window_ = window;
    if (!window) {
        return;
    }
    // A written submission pack raises the "saved" alert (its save panel
    // answers after the call).
    connect(window->exports(), &ScanExports::fileExported, this, [this](const QString& kind) {
        if (kind == QLatin1String("submissionPack")) {
            state()->setShowSubmissionPackSavedAlert(true);
        }
    });
    // What the room's scan is made of.
    for (const auto signal :
         {&ScanViewModel::scanResultChanged,
          &ScanViewModel::previousComparableChanged, &ScanViewModel::appInfoChanged,
          &ScanViewModel::selectedFileChanged, &ScanViewModel::currentLanguageChanged,
          &ScanViewModel::usingSyntheticSampleIPAChanged}) {
        connect(window->scan(), signal, this, &ReviewRoomModel::refreshFromWindow);
    }
    // The review context: the room imports into it, and takes its context
    // and digest as they change, the result staying as it is.
    ScanReviewContext* context = window->reviewContext();
    connect(context, &ScanReviewContext::changed, this, &ReviewRoomModel::refreshContext);
    // A file import answers "pending" while its panel is open; its outcome follows here.
    connect(context, &ScanReviewContext::importFinished, this, &ReviewRoomModel::applyOutcome);
    QPointer<ScanActions> w = window;
    QPointer<ScanReviewContext> c = context;
    Actions actions;
    // A window that is gone gives false, so no "saved" alert is raised for it.
    actions.exportSubmissionPack = [w] { return w && w->exports()->exportSubmissionPack(); };
    actions.exportPDF = [w] {
        if (w) {
            w->exportPDF();
        }
    };
    // The import actions hold the review context rather than the window. Once it is gone they
    // answer "cancelled", which applyOutcome() handles like any other outcome.
    actions.pasteTransporterLog = [c](const QString& text) {
        return c ? c->importTransporterLog(text) : ReviewContextImportOutcome::cancelled();
    };
    actions.importTransporterLogFile = [c] {
        return c ? c->importTransporterLogFile() : ReviewContextImportOutcome::cancelled();
    };
    actions.pasteMetadataJSON = [c](const QString& text) {
        return c ? c->importMetadataJSON(text) : ReviewContextImportOutcome::cancelled();
    };
    actions.importMetadataJSONFile = [c] {
        return c ? c->importMetadataJSONFile() : ReviewContextImportOutcome::cancelled();
    };
    actions.applySample = [c](ReviewContextSampleScenario scenario) {
        return c ? c->applySample(scenario) : ReviewContextImportOutcome::cancelled();
    };
    actions.clearContext = [c] {
        if (c) {
            c->clear();
        }
    };
    setActions(std::move(actions));
    // The signals report only later changes, so what the window holds already is read once here.
    refreshFromWindow();
}

void ReviewRoomModel::refreshContext()
{
    if (!window_) {
        return;
    }
    const ScanReviewContext& context = *window_->reviewContext();
    ReviewRoomContext next = context.context();
    // A signal that leaves both the context and its digest equal stops here, which spares the
    // panel and an open lab a rebuild.
    if (next == inputs_.context && context.digest() == inputs_.cachedDigest) {
        return;
    }
    // Goes through setContext(), not setInputs(), so an import keeps the tab and the gate the user
    // has chosen.
    setContext(std::move(next), context.digest());
}

void ReviewRoomModel::refreshFromWindow()
{
    if (!window_) {
        return;
    }
    const ScanViewModel& scan = *window_->scan();
    Inputs inputs;
    // Without a result inputs.scan stays empty, which makes setInputs() drop the digest and empty
    // the room.
    if (scan.scanResult()) {
        DigestInputs digest;
        digest.result = *scan.scanResult();
        digest.previousResult = scan.previousComparableResult();
        digest.appInfo = scan.appInfo();
        if (scan.hasSelectedFile()) {
            digest.artifactPath = scan.selectedFilePath().toStdString();
        }
        digest.now = quorvane::Date::now();
        digest.languageCode = scan.currentLanguage().toStdString();
        // Derived from the result alone, so the comparison below can leave the issues out.
        inputs.issues = quorvane::AppStoreFixGenerator::catalogIssues(digest.result);
        inputs.scan = std::move(digest);
    }
    inputs.context = window_->reviewContext()->context();
    inputs.allowsSampleContext = scan.isUsingSyntheticSampleIPA();
    inputs.cachedDigest = window_->reviewContext()->digest();
    // Same result and context: nothing to rebuild (the date alone moved on).
    if (inputs_.scan && inputs.scan && inputs_.scan->result == inputs.scan->result &&
        inputs_.scan->previousResult == inputs.scan->previousResult &&
        inputs_.context == inputs.context && inputs_.allowsSampleContext == inputs.allowsSampleContext &&
        inputs_.scan->languageCode == inputs.scan->languageCode && inputs_.cachedDigest == inputs.cachedDigest) {
        return;
    }
    // Equality of the results decides what happens next: a new language for the same result
    // rebuilds the texts but keeps the tab, whereas a new result also resets the room.
    setInputs(std::move(inputs));
}

}  // namespace quorvane::app
