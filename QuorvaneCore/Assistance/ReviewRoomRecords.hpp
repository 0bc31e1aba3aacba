#pragma once
// The records of the review room: the six submission gates of one scan with
// their status, evidence and next action, the reviewer memo, the facts of the
// build the digest was made for, and the digest that holds them all.
// ReviewRoomMapper fills them (ReviewRoomMapper.hpp); the imported context
// they are built from is ReviewRoomContext (ReviewRoomContext.hpp).
//
// JSON forms: keys equal the field names, optional fields are left out when
// absent, enumerations are written as their case names. The dossier's date
// is ISO-8601 UTC text with whole seconds ("2026-12-15T09:05:00Z"), which is
// the form of the digest file of the submission pack.

#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/IssueConfidence.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The gates in the order every digest lists them.
enum class ReviewGateKind { binaryUpload, privacy, sdks, appStoreConnect, reviewerNotes, submitDecision };

template <>
struct json::EnumTable<ReviewGateKind> {
    static constexpr std::array<std::pair<ReviewGateKind, std::string_view>, 6> cases{{
        {ReviewGateKind::binaryUpload, "binaryUpload"},
        {ReviewGateKind::privacy, "privacy"},
        {ReviewGateKind::sdks, "sdks"},
        {ReviewGateKind::appStoreConnect, "appStoreConnect"},
        {ReviewGateKind::reviewerNotes, "reviewerNotes"},
        {ReviewGateKind::submitDecision, "submitDecision"},
    }};
};

// "Binary Upload", "Privacy", "SDKs", "App Store Connect", "Reviewer Notes",
// "Submit Decision", in the language given (by default the interface language).
std::string title(ReviewGateKind kind, const LocalizationBundle& in = LocalizedString::localizationBundle());

enum class ReviewGateStatus {
    pass,    // nothing blocks or endangers this gate
    risk,    // something may trigger questions; verify
    block,   // submission would fail until fixed
    manual,  // the build cannot decide this gate; a person must verify it
};

template <>
struct json::EnumTable<ReviewGateStatus> {
    static constexpr std::array<std::pair<ReviewGateStatus, std::string_view>, 4> cases{{
        {ReviewGateStatus::pass, "pass"},
        {ReviewGateStatus::risk, "risk"},
        {ReviewGateStatus::block, "block"},
        {ReviewGateStatus::manual, "manual"},
    }};
};

// "PASS", "RISK", "BLOCK", "MANUAL": fixed, never translated.
std::string_view statusWord(ReviewGateStatus status);

// One line of evidence under a gate.
struct ReviewGateEvidence {
    std::string id;      // "issue.<id>", "metadata.<finding id>", "itms.<slug>" or "empty.<kind>"
    std::string label;   // issue title, finding title, ITMS code or the empty-gate label
    std::string detail;
    std::string source;  // "Scan evidence", "Metadata import", "Transporter log" or "Quorvane", localized
    std::optional<std::string> appleCode;
    IssueConfidence confidence = IssueConfidence::confirmed;

    static ReviewGateEvidence fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReviewGateEvidence&) const = default;
};

// The next thing to do for a gate.
struct ReviewGateAction {
    std::string title;
    std::string detail;
    std::optional<std::string> issueID;    // the issue or metadata finding it points to
    std::optional<std::string> appleCode;  // the ITMS or rejection code it addresses

    static ReviewGateAction fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReviewGateAction&) const = default;
};

// How a gate's issues changed since the previous scan.
struct ReviewGateDiff {
    std::int64_t fixedCount = 0;
    std::int64_t newCount = 0;
    std::string summary;  // "%d fixed, %d new since previous scan."

    static ReviewGateDiff fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReviewGateDiff&) const = default;
};

// One submission gate; a digest holds each kind once.
struct ReviewGate {
    ReviewGateKind kind = ReviewGateKind::binaryUpload;
    ReviewGateStatus status = ReviewGateStatus::pass;
    std::string title;
    std::string summary;
    std::vector<ReviewGateEvidence> evidence;
    std::vector<std::string> issueIDs;
    ReviewGateAction topAction;
    std::optional<std::string> appleCode;
    IssueConfidence confidence = IssueConfidence::confirmed;
    std::int64_t criticalCount = 0;  // critical issues + metadata findings + diagnostics
    std::int64_t warningCount = 0;
    std::int64_t infoCount = 0;
    std::optional<ReviewGateDiff> diff;

    ReviewGateKind id() const { return kind; }

    static ReviewGate fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReviewGate&) const = default;
};

// The offline draft for the App Review notes field.
struct ReviewerMemo {
    std::string draft;                 // the whole Markdown draft
    std::vector<std::string> bullets;  // the bullet lines without "- "
    bool generatedOffline = true;

    static ReviewerMemo fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReviewerMemo&) const = default;
};

// What identifies the build a digest was made for.
struct SubmissionDossierMetadata {
    std::optional<std::string> appName;
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> version;             // marketing version
    std::optional<std::string> build;               // build number
    std::optional<std::string> sourceArtifactPath;  // a last path component, never a full path
    Date generatedAt;
    std::string languageCode;

    static SubmissionDossierMetadata fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const SubmissionDossierMetadata&) const = default;
};

// The whole review-room result of one scan with its imported context.
struct ReviewRoomDigest {
    AppStoreVerdict verdict;          // context-aware
    std::vector<ReviewGate> gates;    // six, in ReviewGateKind order
    ReviewerMemo reviewerMemo;
    std::string executiveSummary;
    std::string fixPlanMarkdown;
    std::optional<SubmissionDossierMetadata> dossierMetadata;

    // The gates whose status is block (or risk), in gate order.
    std::vector<ReviewGate> blockedGates() const;
    std::vector<ReviewGate> riskGates() const;

    static ReviewRoomDigest fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReviewRoomDigest&) const = default;
};

// Settings of a locally hosted AI service that could write reviewer memos.
// Nothing creates or reads one yet; memos come from the offline engine.
struct LocalAIReviewMemoProviderConfiguration {
    std::string baseURL;  // an absolute URL; decoding refuses an empty text
    std::string modelName;
    bool isEnabled = false;

    static LocalAIReviewMemoProviderConfiguration fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const LocalAIReviewMemoProviderConfiguration&) const = default;
};

}  // namespace quorvane
