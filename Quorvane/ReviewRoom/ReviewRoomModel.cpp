#include "Quorvane/ReviewRoom/ReviewRoomModel.hpp"

#include <QFileInfo>

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ShellServices.hpp"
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

QString kindName(ReviewGateKind kind) { return QString::fromUtf8(quorvane::json::toText(kind)); }

QVariantMap styleMap(const StatusStyle& style)
{
    return {{QStringLiteral("tint"), style.tint},
            {QStringLiteral("symbol"), style.symbol},
            {QStringLiteral("word"), style.word}};
}

QVariantMap stepMap(const Step& step)
{
    return {{QStringLiteral("title"), step.title},
            {QStringLiteral("detail"), step.detail},
            {QStringLiteral("symbol"), step.symbol},
            {QStringLiteral("tint"), step.tint}};
}

QVariantMap digestSide(const QString& label, const ReviewRoomDigest& digest)
{
    QVariantMap side = styleMap(decisionStyle(digest.verdict.decision));
    side.insert(QStringLiteral("label"), label);
    side.insert(QStringLiteral("score"), QStringLiteral("%1/100").arg(digest.verdict.score));
    return side;
}

QString severityName(AppIssueSeverity severity) { return QString::fromUtf8(quorvane::json::toText(severity)); }

}  // namespace

ReviewRoomModel::ReviewRoomModel(QObject* parent)
    : QObject(parent),
      ownState_(new ResultsScreenState(nullptr, nullptr, this)),
      issueList_(new issues::IssueListModel({}, {}, this))
{
    connect(ownState_, &ResultsScreenState::changed, this, &ReviewRoomModel::syncState);
    seen_ = seen();
}

ReviewRoomModel::~ReviewRoomModel()
{
    if (sharedState_) {
        disconnect(sharedState_, nullptr, this, nullptr);
    }
}

void ReviewRoomModel::setServices(Clipboard* clipboard, FeedbackSink* feedback)
{
    clipboard_ = clipboard;
    ownState_->setServices(nullptr, feedback);
}

ResultsScreenState* ReviewRoomModel::state() const { return sharedState_ ? sharedState_.data() : ownState_; }

void ReviewRoomModel::setScreenState(ResultsScreenState* state)
{
    if (sharedState_ == state || (state == nullptr && sharedState_.isNull())) {
        return;
    }
    if (sharedState_) {
        disconnect(sharedState_, nullptr, this, nullptr);
    }
    sharedState_ = state;
    if (state) {
        connect(state, &ResultsScreenState::changed, this, &ReviewRoomModel::syncState);
    }
    emit stateChanged();
    syncState();
}

void ReviewRoomModel::setIssueServices(issues::IssueServices services, issues::IssueListModel::BriefActions brief)
{
    delete issueList_;
    issueList_ = new issues::IssueListModel(std::move(services), std::move(brief), this);
    issueList_->setIssues(inputs_.issues);
    emit issueListChanged();
}

// --- the shared states

ReviewRoomModel::Batch::Batch(ReviewRoomModel* m) : model(m) { ++model->batchDepth_; }

ReviewRoomModel::Batch::~Batch()
{
    if (--model->batchDepth_ == 0) {
        model->syncState();
    }
}

ReviewRoomModel::Seen ReviewRoomModel::seen() const
{
    const ResultsScreenState& s = *state();
    return {s.selectedReviewRoomTab(), s.selectedReviewGateKind(), s.showReviewGateEvidence(), status(),
            s.showReviewContextImporter(), s.selectedReviewContextScenario(), s.showSubmissionPackSavedAlert(),
            s.showChecklistCopiedAlert()};
}

void ReviewRoomModel::syncState()
{
    if (batchDepth_ > 0) {
        return;
    }
    const Seen now = seen();
    if (now == seen_) {
        return;
    }
    const Seen before = std::exchange(seen_, now);
    if (now.tab != before.tab || now.gate != before.gate) {
        rebuildPanel();
    }
    if (now.showLab && !before.showLab) {
        // The lab opened: the impacts are worked out now, not while it paints.
        computeImpacts();
    } else if (now.scenario != before.scenario) {
        rebuildLab();
    }
    emit changed();
}

WorkspaceTab ReviewRoomModel::tab() const
{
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
    if (!s.hasReviewContextStatus()) {
        return std::nullopt;
    }
    return ContextStatus{s.reviewContextStatusTitle(), s.reviewContextStatusMessage(), s.reviewContextStatusIsError()};
}

void ReviewRoomModel::setStatus(const std::optional<ContextStatus>& next)
{
    if (next) {
        state()->setReviewContextStatus(next->title, next->isError, next->message);
    } else {
        state()->clearReviewContextStatus();
    }
}

QString ReviewRoomModel::statusTitle() const { return state()->reviewContextStatusTitle(); }
QString ReviewRoomModel::statusMessage() const { return state()->reviewContextStatusMessage(); }
bool ReviewRoomModel::statusIsError() const { return hasStatus() && state()->reviewContextStatusIsError(); }
bool ReviewRoomModel::showEvidence() const { return state()->showReviewGateEvidence(); }
bool ReviewRoomModel::showLab() const { return state()->showReviewContextImporter(); }
bool ReviewRoomModel::showPackSavedAlert() const { return state()->showSubmissionPackSavedAlert(); }
bool ReviewRoomModel::showChecklistCopiedAlert() const { return state()->showChecklistCopiedAlert(); }

void ReviewRoomModel::resetRoom()
{
    ResultsScreenState& s = *state();
    s.setSelectedReviewGateKind(kindName(defaultGate_ ? defaultGate_->kind : ReviewGateKind::binaryUpload));
    s.setShowReviewGateEvidence(false);
    s.setSelectedReviewRoomTab(tabName(WorkspaceTab::review));
    s.clearReviewContextStatus();
}

void ReviewRoomModel::setActions(Actions actions) { actions_ = std::move(actions); }

void ReviewRoomModel::setSampleLoader(SampleLoader loader)
{
    loader_ = std::move(loader);
    if (showLab()) {
        computeImpacts();
        emit changed();
    }
}

void ReviewRoomModel::setInputs(Inputs inputs)
{
    const Batch batch(this);
    const bool newResult = !inputs_.scan || !inputs.scan || inputs_.scan->result != inputs.scan->result;
    inputs_ = std::move(inputs);
    if (issueList_) {
        issueList_->setIssues(inputs_.issues);
    }
    if (inputs_.scan) {
        digest_ = inputs_.cachedDigest ? *inputs_.cachedDigest : digestFor(*inputs_.scan, inputs_.context);
        const ReviewGate* gate = primaryGate(digest_->gates);
        if (gate == nullptr) {
            // Every digest has its six gates; a bare one stands in should it not.
            const ReviewRoomDigest bare = digestFor(*inputs_.scan, ReviewRoomContext::empty());
            gate = primaryGate(bare.gates);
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
    rebuildPanel();
    if (showLab()) {
        computeImpacts();
    }
    emit changed();
}

QString ReviewRoomModel::selectedGateKind() const { return kindName(gateKind()); }

QString ReviewRoomModel::selectedScenario() const { return qText(std::string(quorvane::json::toText(scenario()))); }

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
    panel_.clear();
    if (!digest_ || !defaultGate_) {
        return;
    }
    const ReviewRoomDigest& digest = *digest_;
    const WorkspaceTab selectedTab = tab();
    const ReviewGateKind selectedKind = gateKind();
    int critical = 0;
    int warning = 0;
    QVariantList issues;
    for (const AppIssue& issue : inputs_.issues) {
        critical += issue.severity == AppIssueSeverity::critical ? 1 : 0;
        warning += issue.severity == AppIssueSeverity::warning ? 1 : 0;
        issues.append(QVariantMap{
            {QStringLiteral("id"), qText(issue.id)},
            {QStringLiteral("severity"), severityName(issue.severity)},
            {QStringLiteral("title"), qText(AppIssueLocalizedDisplay::localizedTitle(issue))},
            {QStringLiteral("fix"), qText(AppIssueLocalizedDisplay::localizedFix(issue))},
        });
    }

    panel_.insert(QStringLiteral("decision"), styleMap(decisionStyle(digest.verdict.decision)));
    panel_.insert(QStringLiteral("executiveSummary"), qText(digest.executiveSummary));

    const ContextChip chip = contextChip(inputs_.context);
    panel_.insert(QStringLiteral("chip"), QVariantMap{{QStringLiteral("imported"), chip.imported},
                                                       {QStringLiteral("symbol"), chip.symbol},
                                                       {QStringLiteral("text"), chip.text},
                                                       {QStringLiteral("tint"), chip.tint}});

    const RecommendedAction action = recommendedAction(digest, *defaultGate_, inputs_.context.hasImportedContext());
    panel_.insert(QStringLiteral("action"), QVariantMap{{QStringLiteral("title"), action.title},
                                                         {QStringLiteral("detail"), action.detail},
                                                         {QStringLiteral("symbol"), action.symbol},
                                                         {QStringLiteral("tint"), action.tint}});

    static const std::array<std::pair<const char*, const char*>, 3> tabTexts{{
        {"Review", "checklist"}, {"Fixes", "wrench.and.screwdriver.fill"}, {"Pack", "shippingbox.fill"}}};
    QVariantList tabs;
    for (std::size_t i = 0; i < allTabs.size(); ++i) {
        const WorkspaceTab tab = allTabs[i];
        tabs.append(QVariantMap{
            {QStringLiteral("name"), tabName(tab)},
            {QStringLiteral("title"), localized(tabTexts[i].first)},
            {QStringLiteral("symbol"), QString::fromLatin1(tabTexts[i].second)},
            {QStringLiteral("tint"), tabTint(tab, defaultGate_->status, critical, warning)},
            {QStringLiteral("badge"), tabBadge(tab, digest, critical, warning)},
            {QStringLiteral("selected"), tab == selectedTab},
        });
    }
    panel_.insert(QStringLiteral("tabs"), tabs);

    QVariantList gates;
    for (const ReviewGate& gate : digest.gates) {
        QVariantMap row = styleMap(gateStyle(gate.status));
        row.insert(QStringLiteral("kind"), kindName(gate.kind));
        row.insert(QStringLiteral("title"), nameLine(gate.title));
        row.insert(QStringLiteral("summary"), cappedText(plainLine(gate.summary), maxGateSummaryCharacters));
        row.insert(QStringLiteral("selected"), gate.kind == selectedKind);
        gates.append(row);
    }
    panel_.insert(QStringLiteral("gates"), gates);

    if (const ReviewGate* gate = selectedGate()) {
        QVariantMap detail = styleMap(gateStyle(gate->status));
        detail.insert(QStringLiteral("kind"), kindName(gate->kind));
        detail.insert(QStringLiteral("title"), nameLine(gate->title));
        const QString summary = plainLine(gate->summary);
        const QString shownSummary = cappedText(summary, maxGateSummaryCharacters);
        detail.insert(QStringLiteral("summary"), shownSummary);
        // The rest is copied with "Copy full text".
        detail.insert(QStringLiteral("summaryCut"), shownSummary.size() != summary.size());
        detail.insert(QStringLiteral("actionTitle"), nameLine(gate->topAction.title));
        detail.insert(QStringLiteral("actionDetail"), qText(gate->topAction.detail));
        detail.insert(QStringLiteral("actionCode"), qText(gate->topAction.appleCode.value_or(std::string())));
        detail.insert(QStringLiteral("criticalCount"), QString::number(gate->criticalCount));
        detail.insert(QStringLiteral("warningCount"), QString::number(gate->warningCount));
        detail.insert(QStringLiteral("confidence"),
                      QString::fromStdString(quorvane::LocalizedString::text(displayName(gate->confidence))));
        detail.insert(QStringLiteral("change"), gate->diff ? qText(gate->diff->summary) : QString());
        QVariantList evidence;
        for (const ReviewGateEvidence& row : gate->evidence) {
            // Cut for the screen; "Copy as Markdown" copies the whole row.
            evidence.append(QVariantMap{{QStringLiteral("id"), qText(row.id)},
                                        {QStringLiteral("label"), cappedText(nameLine(row.label), maxEvidenceLabelCharacters)},
                                        {QStringLiteral("source"), cappedText(nameLine(row.source), maxEvidenceLabelCharacters)},
                                        {QStringLiteral("detail"), cappedText(plainLine(row.detail), maxEvidenceDetailCharacters)},
                                        {QStringLiteral("appleCode"), qText(row.appleCode.value_or(std::string()))}});
        }
        detail.insert(QStringLiteral("evidence"), evidence);
        QStringList ids;
        for (const std::string& id : gate->issueIDs) {
            ids << qText(id);
        }
        detail.insert(QStringLiteral("issueIDs"), ids);
        panel_.insert(QStringLiteral("gate"), detail);
    }
    panel_.insert(QStringLiteral("issues"), issues);
}

void ReviewRoomModel::computeImpacts()
{
    impacts_.clear();
    if (inputs_.scan && inputs_.allowsSampleContext) {
        for (const ScenarioInfo& info : scenarios()) {
            impacts_.push_back(scenarioImpact(info.scenario, *inputs_.scan, loader_));
        }
    }
    rebuildLab();
}

void ReviewRoomModel::rebuildLab()
{
    scenarioCards_.clear();
    preview_.clear();
    if (!inputs_.scan || !digest_) {
        return;
    }
    const std::vector<ScenarioInfo> all = scenarios();
    const ReviewContextSampleScenario selected = scenario();
    for (std::size_t i = 0; i < impacts_.size(); ++i) {
        const ScenarioInfo& info = all[i];
        QVariantMap card{{QStringLiteral("name"), info.name},
                         {QStringLiteral("title"), info.title},
                         {QStringLiteral("description"), info.description},
                         {QStringLiteral("symbol"), info.symbol},
                         {QStringLiteral("tint"), info.tint},
                         {QStringLiteral("selected"), info.scenario == selected},
                         {QStringLiteral("hasImpact"), impacts_[i].has_value()}};
        if (const auto& impact = impacts_[i]) {
            const StatusStyle verdict = decisionStyle(impact->digest.verdict.decision);
            const int diagnostics = diagnosticCount(impact->context);
            card.insert(QStringLiteral("verdictWord"), verdict.word);
            card.insert(QStringLiteral("verdictTint"), verdict.tint);
            card.insert(QStringLiteral("diagnosticsText"), QString::fromStdString(quorvane::LocalizedString::format(
                                                               "%d ITMS diagnostic(s)", {diagnostics})));
            card.insert(QStringLiteral("diagnosticsTint"), diagnostics > 0 ? tint::error : tint::success);
        }
        scenarioCards_.append(card);

        if (info.scenario != selected) {
            continue;
        }
        preview_.insert(QStringLiteral("title"), info.title);
        preview_.insert(QStringLiteral("tint"), info.tint);
        preview_.insert(QStringLiteral("available"), impacts_[i].has_value());
        if (!impacts_[i]) {
            continue;
        }
        const ScenarioImpact& impact = *impacts_[i];
        preview_.insert(QStringLiteral("before"), digestSide(localized("Before"), *digest_));
        preview_.insert(QStringLiteral("after"), digestSide(localized("After"), impact.digest));
        const Note note = scoreChangeNote(digest_->verdict, impact.digest.verdict);
        preview_.insert(QStringLiteral("note"), QVariantMap{{QStringLiteral("text"), note.text},
                                                             {QStringLiteral("symbol"), note.symbol},
                                                             {QStringLiteral("tint"), note.tint}});
        QVariantList steps;
        for (const Step& step : timeline(*digest_, impact)) {
            steps.append(stepMap(step));
        }
        preview_.insert(QStringLiteral("timeline"), steps);
        QVariantList cells;
        for (const Step& step : counters(impact)) {
            cells.append(stepMap(step));
        }
        preview_.insert(QStringLiteral("counters"), cells);
        preview_.insert(QStringLiteral("explanation"), explanationLines(impact));

        QVariantList diagnostics;
        for (std::size_t d = 0; d < impact.context.transporterDiagnostics.size() && d < 3; ++d) {
            const ITMSDiagnostic& row = impact.context.transporterDiagnostics[d];
            // The fix is the parser's English: shown in the interface language.
            const std::string fix = quorvane::LocalizedString::storedText(row.fix);
            diagnostics.append(QVariantMap{{QStringLiteral("code"), qText(row.code)},
                                           {QStringLiteral("message"), qText(row.message)},
                                           {QStringLiteral("fix"), qText(fix)}});
        }
        preview_.insert(QStringLiteral("diagnostics"), diagnostics);
        QVariantList findings;
        if (impact.context.metadataAudit) {
            const auto& all_findings = impact.context.metadataAudit->findings;
            for (std::size_t f = 0; f < all_findings.size() && f < 3; ++f) {
                namespace L = quorvane::LocalizedString;
                findings.append(QVariantMap{{QStringLiteral("title"), qText(L::storedText(all_findings[f].title))},
                                            {QStringLiteral("fix"), qText(L::storedText(all_findings[f].fix))}});
            }
        }
        preview_.insert(QStringLiteral("findings"), findings);
        preview_.insert(QStringLiteral("rawTransporter"), rawInputText(qText(impact.transporterText)));
        preview_.insert(QStringLiteral("rawMetadata"), rawInputText(qText(impact.metadataText)));
        if (const ReviewGate* gate = primaryGate(impact.digest.gates)) {
            QVariantMap visible = styleMap(gateStyle(gate->status));
            visible.insert(QStringLiteral("title"), qText(gate->title));
            visible.insert(QStringLiteral("actionTitle"), nameLine(gate->topAction.title));
            preview_.insert(QStringLiteral("visibleChange"), visible);
        }
    }
}

// Every selection feedback of the room goes through the toolbar trigger,
// which plays it once per flip.
void ReviewRoomModel::selectionFeedback()
{
    ++selectionFeedback_;
    state()->flipReviewRoomToolbarTrigger();
}

void ReviewRoomModel::setShowEvidence(bool show) { state()->setShowReviewGateEvidence(show); }

void ReviewRoomModel::performRecommendedAction()
{
    if (!digest_ || !defaultGate_) {
        return;
    }
    const Batch batch(this);
    selectionFeedback();
    const RecommendedAction action = recommendedAction(*digest_, *defaultGate_, inputs_.context.hasImportedContext());
    switch (action.kind) {
    case ActionKind::focusReview:
    case ActionKind::focusFixes: {
        state()->setSelectedReviewGateKind(kindName(defaultGate_->kind));
        const WorkspaceTab next = action.kind == ActionKind::focusReview ? WorkspaceTab::review : WorkspaceTab::fixes;
        if (next != tab()) {
            state()->setSelectedReviewRoomTab(tabName(next));
            selectionFeedback();
        }
        return;
    }
    case ActionKind::exportPack:
        if (actions_.exportSubmissionPack && actions_.exportSubmissionPack()) {
            state()->setShowSubmissionPackSavedAlert(true);
        }
        return;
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
    selectTab(tabName(WorkspaceTab::fixes));
}

void ReviewRoomModel::copyGateSummary()
{
    const ReviewGate* gate = selectedGate();
    if (gate == nullptr || !clipboard_) {
        return;
    }
    clipboard_->clear();
    clipboard_->setText(qText(gate->summary));
}

void ReviewRoomModel::copyEvidenceMarkdown(int index)
{
    const ReviewGate* gate = selectedGate();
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
        clipboard_->setText(submissionChecklistMarkdown(inputs_.issues, digest_ ? digest_->verdict.score : 0));
    }
    state()->setShowChecklistCopiedAlert(true);
}

void ReviewRoomModel::dismissStatus() { state()->clearReviewContextStatus(); }

void ReviewRoomModel::dismissPackSavedAlert() { state()->setShowSubmissionPackSavedAlert(false); }

void ReviewRoomModel::dismissChecklistCopiedAlert() { state()->setShowChecklistCopiedAlert(false); }

void ReviewRoomModel::paste(const std::function<ImportOutcome(const QString&)>& action)
{
    const Batch batch(this);
    selectionFeedback();
    // A log copied from a terminal or a CI page comes with its colours: they
    // go before the text is looked at.
    const QString text = clipboard_ ? withoutTerminalSequences(clipboard_->text()) : QString();
    if (const auto problem = pastedTextProblem(text)) {
        applyOutcome(ImportOutcome::failed(*problem));
        return;
    }
    applyOutcome(action ? action(text) : ImportOutcome::cancelled());
}

void ReviewRoomModel::pasteTransporterLog() { paste(actions_.pasteTransporterLog); }

void ReviewRoomModel::pasteMetadataJSON() { paste(actions_.pasteMetadataJSON); }

void ReviewRoomModel::importTransporterLogFile()
{
    const Batch batch(this);
    selectionFeedback();
    applyOutcome(actions_.importTransporterLogFile ? actions_.importTransporterLogFile() : ImportOutcome::cancelled());
}

void ReviewRoomModel::importMetadataJSONFile()
{
    const Batch batch(this);
    selectionFeedback();
    applyOutcome(actions_.importMetadataJSONFile ? actions_.importMetadataJSONFile() : ImportOutcome::cancelled());
}

void ReviewRoomModel::clearContext()
{
    const Batch batch(this);
    selectionFeedback();
    if (actions_.clearContext) {
        actions_.clearContext();
    }
}

void ReviewRoomModel::selectScenario(const QString& name)
{
    const auto next = scenarioFromName(name);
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
    applyOutcome(actions_.applySample ? actions_.applySample(scenario()) : ImportOutcome::cancelled());
}

void ReviewRoomModel::applyOutcomeMap(const QVariantMap& outcome) { applyOutcome(ImportOutcome::fromMap(outcome)); }

void ReviewRoomModel::applyOutcome(const ImportOutcome& outcome)
{
    const std::optional<ContextStatus> current = status();
    const StatusChange change = reviewroom::applyOutcome(current, outcome);
    if (change.status == current && !change.closeLab && !change.successFeedback && !change.errorFeedback) {
        return;
    }
    const Batch batch(this);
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

void ReviewRoomModel::bindWindow(ScanActions* window)
{
    if (window_) {
        disconnect(window_->scan(), nullptr, this, nullptr);
    }
    window_ = window;
    if (!window) {
        return;
    }
    connect(window->scan(), &ScanViewModel::changed, this, &ReviewRoomModel::refreshFromWindow);
    // A file import answers "pending" while its panel is open; its outcome follows here.
    connect(window->scan(), &ScanViewModel::reviewContextImportFinished, this, &ReviewRoomModel::applyOutcomeMap);
    auto outcome = [](const QVariantMap& map) { return ImportOutcome::fromMap(map); };
    QPointer<ScanActions> w = window;
    Actions actions;
    actions.exportSubmissionPack = [w] { return w && w->resultsExportSubmissionPack(); };
    actions.exportPDF = [w] {
        if (w) {
            w->resultsExportPDF();
        }
    };
    actions.pasteTransporterLog = [w, outcome](const QString& text) {
        return w ? outcome(w->resultsPasteTransporterLog(text)) : ImportOutcome::cancelled();
    };
    actions.importTransporterLogFile = [w, outcome] {
        return w ? outcome(w->resultsImportTransporterLogFile()) : ImportOutcome::cancelled();
    };
    actions.pasteMetadataJSON = [w, outcome](const QString& text) {
        return w ? outcome(w->resultsPasteMetadataJSON(text)) : ImportOutcome::cancelled();
    };
    actions.importMetadataJSONFile = [w, outcome] {
        return w ? outcome(w->resultsImportMetadataJSONFile()) : ImportOutcome::cancelled();
    };
    actions.applySample = [w, outcome](ReviewContextSampleScenario scenario) {
        return w ? outcome(w->resultsImportSampleReviewContext(
                       QString::fromUtf8(quorvane::json::toText(scenario))))
                 : ImportOutcome::cancelled();
    };
    actions.clearContext = [w] {
        if (w) {
            w->resultsClearReviewContext();
        }
    };
    setActions(std::move(actions));
    exportToken_ = window->scan()->fileExportSuccessToken();
    refreshFromWindow();
}

void ReviewRoomModel::refreshFromWindow()
{
    if (!window_) {
        return;
    }
    const ScanViewModel& scan = *window_->scan();
    if (scan.fileExportSuccessToken() != exportToken_) {
        exportToken_ = scan.fileExportSuccessToken();
        if (!exportToken_.isEmpty() && scan.lastFileExport() == QLatin1String("submissionPack")) {
            state()->setShowSubmissionPackSavedAlert(true);
        }
    }
    Inputs inputs;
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
        inputs.issues = quorvane::AppStoreFixGenerator::catalogIssues(digest.result);
        inputs.scan = std::move(digest);
    }
    inputs.context.metadataAudit = scan.appStoreConnectMetadataAudit();
    inputs.context.transporterDiagnostics = scan.transporterDiagnostics();
    inputs.allowsSampleContext = scan.isUsingSyntheticSampleIPA();
    inputs.cachedDigest = scan.reviewRoomDigest();
    // Same result and context: nothing to rebuild (the date alone moved on).
    if (inputs_.scan && inputs.scan && inputs_.scan->result == inputs.scan->result &&
        inputs_.scan->previousResult == inputs.scan->previousResult &&
        inputs_.context == inputs.context && inputs_.allowsSampleContext == inputs.allowsSampleContext &&
        inputs_.scan->languageCode == inputs.scan->languageCode && inputs_.cachedDigest == inputs.cachedDigest) {
        return;
    }
    setInputs(std::move(inputs));
}

}  // namespace quorvane::app
