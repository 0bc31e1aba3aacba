#pragma once
// What the results screen derives from its inputs: the review digest and
// its verdict, the gate the review room opens on, the critical and warning
// issues in display order, the status tint, the submission checklist, the
// issues fixed and new since the previous scan, which section cards and
// blocks have something to show, and the criteria snapshot label.
//
// Pure functions of value records and the interface language; the screen's
// model calls them whenever an input changes.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

namespace quorvane::app::results {

// Colours are named by the theme token the views draw them with:
// "error", "amberForScheme", "successText", "success", "info", "red",
// "green", "blue", "orange", "errorText", "warningText", "secondaryText".
using Tone = std::string_view;

// What the results screen is shown with (the scan view model's values).
struct ResultsInputs {
    quorvane::ScanResult result;
    std::optional<quorvane::ScanResult> previousResult;
    std::optional<quorvane::AppInfo> appInfo;
    std::optional<std::string> analyzedFileFullPath;
    quorvane::ReviewRoomContext reviewContext;
    std::optional<quorvane::ReviewRoomDigest> cachedReviewDigest;
};

// ---- Review digest and gates ----

// The cached digest unchanged when there is one; otherwise a new digest of
// the inputs made at `now` in the interface language.
quorvane::ReviewRoomDigest reviewDigest(const ResultsInputs& inputs, quorvane::Date now);
// The digest of the bare result: no previous result, no app facts, no
// source path, no imported context.
quorvane::ReviewRoomDigest fallbackDigest(const quorvane::ScanResult& result, quorvane::Date now);

// The first gate that blocks, else the first at risk, else the first that
// needs manual review, else the first gate; none for an empty list.
std::optional<std::size_t> gateChosenFirst(const std::vector<quorvane::ReviewGate>& gates);
// gateChosenFirst of the digest's gates; with none, the first gate of the
// fallback digest.
quorvane::ReviewGate defaultReviewGate(const quorvane::ReviewRoomDigest& digest,
                                       const std::function<quorvane::ReviewRoomDigest()>& fallback);
// The digest's gate of that kind, else its first gate, else the fallback's first gate.
quorvane::ReviewGate selectedReviewGate(const quorvane::ReviewRoomDigest& digest, quorvane::ReviewGateKind kind,
                                        const std::function<quorvane::ReviewRoomDigest()>& fallback);

// ---- Issues ----

// Severity first (critical, warning, info); then the localized titles,
// compared by the code points of their NFC forms (case-sensitive, no
// locale). Equal titles: false.
bool issueSortsBefore(const quorvane::AppIssue& a, const quorvane::AppIssue& b);
// The catalog's issues of one severity, stably sorted by issueSortsBefore.
std::vector<quorvane::AppIssue> issuesOfSeverity(const std::vector<quorvane::AppIssue>& catalog,
                                                 quorvane::AppIssueSeverity severity);
// "error" with a critical issue, else "amberForScheme" with a warning, else "successText".
Tone statusTint(const std::vector<quorvane::AppIssue>& catalog);

// "- [ ] **[CRITICAL]** Title\n  ↳ Fix" ("- [~]" for warnings and info).
std::string submissionChecklistLine(const quorvane::AppIssue& issue);
// The whole checklist of the catalog's issues, in catalog order, with the
// score in its generated line; no line feed after the footer.
std::string submissionChecklistMarkdown(const std::vector<quorvane::AppIssue>& catalog, std::int64_t score);

// Issues of the previous scan whose id is gone (fixed) and issues of this
// scan whose id is new (added), each sorted by issueSortsBefore. Within one
// list the first issue of an id stands for it.
struct IssueDiff {
    std::vector<quorvane::AppIssue> fixed;
    std::vector<quorvane::AppIssue> added;
    bool hasChanges() const { return !fixed.empty() || !added.empty(); }
};
IssueDiff issueDiff(const std::vector<quorvane::AppIssue>& previous, const std::vector<quorvane::AppIssue>& current);
// None without a previous result; the catalog is run over both results now.
std::optional<IssueDiff> scanIssueDiff(const quorvane::ScanResult& result,
                                       const std::optional<quorvane::ScanResult>& previous);

// ---- What the screen shows ----

// Whether the Privacy & SDKs card has anything to show.
bool hasPrivacySectionContent(const quorvane::ScanResult& result);
// Whether the privacy section offers to export a prepared privacy manifest:
// no main manifest, a to-fix line about a required-reason API, or a
// manifest draft with entries.
bool offersPrivacyManifestExport(const quorvane::ScanResult& result);

struct SectionPlan {
    Q_GADGET
    QML_VALUE_TYPE(sectionPlan)
    Q_PROPERTY(bool any READ anyCard FINAL)
    Q_PROPERTY(bool appStore MEMBER appStore FINAL)
    Q_PROPERTY(bool privacy MEMBER privacy FINAL)
    Q_PROPERTY(bool build MEMBER build FINAL)
    Q_PROPERTY(bool deepChecks MEMBER deepChecks FINAL)
    Q_PROPERTY(bool privacyHighlights MEMBER privacyHighlights FINAL)
    Q_PROPERTY(bool sdkInventory MEMBER sdkInventory FINAL)
    Q_PROPERTY(bool frameworks MEMBER frameworks FINAL)
    Q_PROPERTY(bool missingManifests MEMBER missingManifests FINAL)
    Q_PROPERTY(bool manifestBanner MEMBER manifestBanner FINAL)
    Q_PROPERTY(bool sizeAndPlatform MEMBER sizeAndPlatform FINAL)
    Q_PROPERTY(bool suggestions MEMBER suggestions FINAL)
    Q_PROPERTY(bool nutritionLabels MEMBER nutritionLabels FINAL)
    Q_PROPERTY(bool performance MEMBER performance FINAL)
public:
    bool appStore = false;  // the App Store card
    bool privacy = false;
    bool build = false;
    // Inside the App Store card.
    bool deepChecks = false;
    // Inside the Privacy & SDKs card.
    bool privacyHighlights = false;
    bool sdkInventory = false;
    bool frameworks = false;
    bool missingManifests = false;
    bool manifestBanner = false;
    // Inside the Build card.
    bool sizeAndPlatform = false;
    bool suggestions = false;
    bool nutritionLabels = false;
    bool performance = false;

    // The Details block is shown when one card is.
    bool anyCard() const { return appStore || privacy || build; }
    bool operator==(const SectionPlan&) const = default;
};
SectionPlan sectionPlan(const quorvane::ScanResult& result, bool scanLogEmpty);

// "Report generated with criteria %@" (or "…, verified %@" with the check
// date, medium date and short time in the interface language's locale);
// a missing version reads "bundled". timeZoneID: empty for the system's.
QString criteriaSnapshotLabel(const std::optional<QString>& version, const std::optional<QDateTime>& checkedAt,
                              const QString& timeZoneID = {});

// "12s", "1m 05s": seconds rounded half away from zero, never negative;
// minutes without an hour unit ("62m 05s"). A value that is not a finite
// number of seconds reads "—".
QString formatScanDuration(double seconds);

}  // namespace quorvane::app::results
