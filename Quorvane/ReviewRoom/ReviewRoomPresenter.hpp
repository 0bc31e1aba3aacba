#pragma once
// What the review room and the review-context lab show, worked out from the
// core's records without a display: colours and words of decisions and
// gates, the default gate, the recommended action, the context chip, the
// tab badges, the evidence text for the clipboard, the status banner's
// transitions, the checks on pasted or imported text, and the impact of
// each built-in scenario with its preview values.
//
// Colours are named by the Theme.colors token the views use ("error",
// "amberForScheme", "successText", "info", "blue", "accent"). Texts come
// from the text table in the interface language of the moment.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane/Scan/ReviewContextImport.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

namespace quorvane::app::reviewroom {

// Theme.colors token names.
namespace tint {
inline const QString error = QStringLiteral("error");
inline const QString amber = QStringLiteral("amberForScheme");
inline const QString success = QStringLiteral("successText");
inline const QString info = QStringLiteral("info");
inline const QString blue = QStringLiteral("blue");
inline const QString accent = QStringLiteral("accent");
}  // namespace tint

struct StatusStyle {
    QString tint;
    QString symbol;
    QString word;  // "BLOCK", "RISK", "PASS", "MANUAL"
    bool operator==(const StatusStyle&) const = default;
};

// blocked as block, risky as risk, ready as pass.
StatusStyle decisionStyle(AppStoreDecision decision);
StatusStyle gateStyle(ReviewGateStatus status);

// The gate to focus first: the first that blocks, else the first at risk,
// else the first to check by hand, else the first; none without gates.
const ReviewGate* primaryGate(const std::vector<ReviewGate>& gates);

// ---- the panel

enum class ActionKind { focusReview, focusFixes, exportPack, openLab };

struct RecommendedAction {
    ActionKind kind = ActionKind::openLab;
    QString title;
    QString detail;
    QString symbol;
    QString tint;
    bool operator==(const RecommendedAction&) const = default;
};

// What the card proposes: a blocking gate (whatever the decision) leads to
// the Review tab, other problems to the Fixes tab; a ready build exports the
// pack once context is imported and asks for context before.
RecommendedAction recommendedAction(const ReviewRoomDigest& digest, const ReviewGate& defaultGate,
                                    bool contextImported);

struct ContextChip {
    bool imported = false;
    QString symbol;
    QString text;
    QString tint;
    bool operator==(const ContextChip&) const = default;
};

// "No imported context", or the diagnostics and findings joined by " · ".
ContextChip contextChip(const ReviewRoomContext& context);

enum class WorkspaceTab { review, fixes, dossier };
QString tabName(WorkspaceTab tab);
std::optional<WorkspaceTab> tabFromName(const QString& name);
inline constexpr std::array<WorkspaceTab, 3> allTabs{WorkspaceTab::review, WorkspaceTab::fixes,
                                                      WorkspaceTab::dossier};

// Blocking plus risk gates (review), critical plus warning issues (fixes),
// nothing for the pack; 0 means no badge.
int tabBadge(WorkspaceTab tab, const ReviewRoomDigest& digest, int criticalIssues, int warningIssues);
// The default gate's colour (review), the result's status colour (fixes), blue (pack).
QString tabTint(WorkspaceTab tab, ReviewGateStatus defaultGateStatus, int criticalIssues, int warningIssues);

// "App Store Submission Checklist" of the issues (catalog order) with the
// digest's score: one entry per issue, "- [ ]" for critical ones, "- [~]"
// for the others, the fix indented below.
QString submissionChecklistMarkdown(const std::vector<quorvane::AppIssue>& issues, std::int64_t score);

// Label, source and detail on three lines, nothing added.
QString evidenceMarkdown(const ReviewGateEvidence& evidence);

// ---- import outcomes and the status banner

struct ContextStatus {
    QString title;
    QString message;
    bool isError = false;
    bool operator==(const ContextStatus&) const = default;
};

struct StatusChange {
    std::optional<ContextStatus> status;  // the status after the outcome
    bool closeLab = false;
    bool successFeedback = false;
    bool errorFeedback = false;
    bool operator==(const StatusChange&) const = default;
};

// imported: "Context imported" and the lab closes; failed: "Import not
// applied" with the message, the lab stays; cancelled and pending: nothing.
StatusChange applyOutcome(const std::optional<ContextStatus>& current, const ReviewContextImportOutcome& outcome);

// ---- outside text

// The text without its terminal sequences (colours and the like).
QString withoutTerminalSequences(const QString& text);

// Why pasted text is not handed on, or nothing: blank ("Clipboard has no
// text to import.") or binary (NUL or other control characters besides tab,
// line feed, carriage return and form feed). Its size is the import's to
// judge (ScanReviewContext), with the reader's own limit.
std::optional<QString> pastedTextProblem(const QString& text);

// The first maxCharacters user-perceived characters of text, cut at a
// grapheme boundary without a mark; "No finding recorded" when empty.
inline constexpr int maxRawInputCharacters = 2600;
QString rawInputText(const QString& text, int maxCharacters = maxRawInputCharacters);
// The first count characters of text, never splitting a grapheme cluster.
QString graphemePrefix(const QString& text, int count);

// Texts of the review tab that can come from outside (a pasted log's
// messages, a build's names) are shown at most this long; the whole text
// is copied. maxCharacters user-perceived characters, then "…" when cut.
inline constexpr int maxGateSummaryCharacters = 400;
inline constexpr int maxEvidenceLabelCharacters = 160;
inline constexpr int maxEvidenceDetailCharacters = 600;
QString cappedText(const QString& text, int maxCharacters);

// ---- scenarios

struct ScenarioInfo {
    ReviewContextSampleScenario scenario;
    QString name;  // the case name
    QString title;
    QString description;
    QString symbol;
    QString tint;
};

// The four scenarios in their fixed order, texts in the interface language.
std::vector<ScenarioInfo> scenarios();
std::optional<ReviewContextSampleScenario> scenarioFromName(const QString& name);

// What a digest is built from, apart from the context.
struct DigestInputs {
    quorvane::ScanResult result;
    std::optional<quorvane::ScanResult> previousResult;
    std::optional<quorvane::AppInfo> appInfo;
    std::optional<std::string> artifactPath;
    quorvane::Date now;
    std::string languageCode;
};

quorvane::ReviewRoomDigest digestFor(const DigestInputs& inputs, const ReviewRoomContext& context);

struct ScenarioImpact {
    ReviewRoomContext context;
    ReviewRoomDigest digest;
    std::string transporterText;
    std::string metadataText;
};

using SampleLoader =
    std::function<std::optional<SampleReviewContext::LoadedSample>(ReviewContextSampleScenario scenario)>;

// The scenario's context alone applied to the scan; none when its files do
// not load.
std::optional<ScenarioImpact> scenarioImpact(ReviewContextSampleScenario scenario, const DigestInputs& inputs,
                                             const SampleLoader& load);

struct Note {
    QString text;
    QString symbol;
    QString tint;
    bool operator==(const Note&) const = default;
};

// Same decision and score: no change; else the two sides, falling in red
// when the score drops, else in the new decision's colour.
Note scoreChangeNote(const AppStoreVerdict& before, const AppStoreVerdict& after);

struct Step {
    QString title;
    QString detail;
    QString symbol;
    QString tint;
    bool operator==(const Step&) const = default;
};

int diagnosticCount(const ReviewRoomContext& context);
int findingCount(const ReviewRoomContext& context);

// Scan baseline, ITMS parsed, Metadata audited, Gates updated.
std::array<Step, 4> timeline(const ReviewRoomDigest& current, const ScenarioImpact& impact);
// Diagnostics, Metadata, Blocked gates, Risk gates (title = label, detail = value).
std::array<Step, 4> counters(const ScenarioImpact& impact);
// "Why this changes the report".
QStringList explanationLines(const ScenarioImpact& impact);

}  // namespace quorvane::app::reviewroom
