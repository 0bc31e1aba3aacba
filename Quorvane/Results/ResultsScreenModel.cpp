/*
 * Turns the state of the attached window (its scan, review context, criteria and exports) into
 * values and list rows that the results screen can bind to. setWindow wires the window's change
 * signals to refresh, which compares the current state with what it stored last time and stops
 * when nothing differs. Otherwise refresh takes a snapshot, stores the new state, has rebuild
 * derive the values again, and emits signals for the groups that changed against the snapshot.
 * appear reveals the screen once and releases the part below the verdict after a drawn frame. The
 * remaining methods answer requests from the stored inputs or pass actions on to the window's
 * services.
 */
#include "Quorvane/Results/ResultsScreenModel.hpp"

#include "Quorvane/Foundation/AIKeys.hpp"

#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <iterator>

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ShellServices.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Results/AppStoreSectionValues.hpp"
#include "Quorvane/Results/ScanPerformance.hpp"
#include "Quorvane/Results/FrameWatch.hpp"
#include "Quorvane/Results/TextFitting.hpp"
#include "Quorvane/Results/VerdictHeroValues.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;
using namespace quorvane::app::results;

namespace {

QStringList textStrings(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts) {
        list << qText(text);
    }
    return list;
}

// The words are fixed English and do not go through the localized strings, unlike the title and
// fix beside them in a row. A value outside the three enumerators falls out of the switch and
// gives an empty string.
QString severityWord(quorvane::AppIssueSeverity severity)
{
    switch (severity) {
    case quorvane::AppIssueSeverity::critical: return QStringLiteral("CRITICAL");
    case quorvane::AppIssueSeverity::warning: return QStringLiteral("WARNING");
    case quorvane::AppIssueSeverity::info: return QStringLiteral("INFO");
    }
    return {};
}

// One row per issue in the order given. The braces fill DiffIssueRow by position (id, title, fix,
// severity, symbol), so reordering that struct's fields would silently swap texts, as all five are
// strings.
std::vector<DiffIssueRow> issueRows(const std::vector<quorvane::AppIssue>& issues)
{
    std::vector<DiffIssueRow> rows;
    for (const quorvane::AppIssue& issue : issues) {
        rows.push_back({qText(issue.id), nameLine(quorvane::AppIssueLocalizedDisplay::localizedTitle(issue)),
                        qText(quorvane::AppIssueLocalizedDisplay::localizedFix(issue)), severityWord(issue.severity),
                        qText(quorvane::systemImage(issue.category))});
    }
    return rows;
}

// A documentation address the row may offer: absolute http or https.
bool offersLink(const std::optional<std::string>& address)
{
    if (!address) {
        return false;
    }
    // Strict parsing leaves the URL invalid when the text is malformed, where the default mode
    // would try to repair it. openLink parses in the same mode, so both judge the same address
    // alike.
    const QUrl url(qText(*address), QUrl::StrictMode);
    return isOpenableUrl(url);
}

QString severityName(quorvane::ReadinessSeverity severity)
{
    return qText(quorvane::json::toText(severity));
}

}  // namespace

// The state and the row lists are children of the model and live as long as it does; only their
// contents change later. The state starts without a scheduler or feedback service, which setWindow
// supplies once there is a window.
ResultsScreenModel::ResultsScreenModel(QObject* parent)
    : QObject(parent),
      state_(new ResultsScreenState(nullptr, nullptr, this)),
      scanDiffFixed_(new Rows<DiffIssueRow>(this)),
      scanDiffAdded_(new Rows<DiffIssueRow>(this)),
      readinessToFix_(new Rows<NumberedLine>(this)),
      readinessPassed_(new Rows<NumberedLine>(this)),
      sizeAndPlatformFacts_(new Rows<LabelledLine>(this)),
      performanceRows_(new Rows<PhaseTimingRow>(this))
{
}

// The window was given state_, a child that is deleted along with this model, so it has to let go
// of it here, before the children are destroyed.
ResultsScreenModel::~ResultsScreenModel()
{
    if (window_) {
        window_->attachResultsScreen(nullptr);
    }
}

QObject* ResultsScreenModel::windowObject() const { return window_.data(); }

// An object that is not a ScanActions casts to null, so passing one detaches the current window
// just as passing null does.
void ResultsScreenModel::setWindowObject(QObject* window) { setWindow(qobject_cast<ScanActions*>(window)); }

// Moves the model from one window to another; the same window again is a no-op, so nothing is
// connected twice. The old window is released first, while window_ still points at it. The state
// and row lists are kept across windows, but the privacy views and review room are built anew for
// each one.
void ResultsScreenModel::setWindow(ScanActions* window)
{
    if (window_ == window) {
        return;
    }
    if (window_) {
        // With no signal and no slot named, each call drops every connection from that sender to
        // this model, including the lambda on pdfExported, which has the model as its context. A
        // sender newly connected below needs its own line here, or the old window would go on
        // triggering refresh.
        disconnect(window_, nullptr, this, nullptr);
        disconnect(window_->scan(), nullptr, this, nullptr);
        disconnect(window_->reviewContext(), nullptr, this, nullptr);
        disconnect(window_->exports(), nullptr, this, nullptr);
        window_->attachResultsScreen(nullptr);
    }
    window_ = window;
    if (window) {
        state_->setServices(window->services().scheduler, window->services().feedback);
        const issues::IssueServices services = windowIssueServices(window->services());
        // Deleting is harmless on the first window, when there is no earlier instance. Later the
        // old one must go explicitly, since as a child of the model it would otherwise stay alive
        // until the model does.
        delete privacyViews_;
        privacyViews_ = new issues::PrivacyViewsModel(services, this);
        // The callback reads window_ when it runs instead of capturing the window passed in, so it
        // tests for a window at that moment.
        privacyViews_->setExportManifest([this] {
            if (window_) {
                window_->exports()->exportPrivacyManifest();
            }
        });
        delete reviewRoom_;
        reviewRoom_ = new ReviewRoomModel(this);
        reviewRoom_->setScreenState(state_);
        reviewRoom_->showWindow(window);
        connect(window, &ScanActions::changed, this, &ResultsScreenModel::refresh);
        // What the screen is made of.
        for (const auto signal :
             {&ScanViewModel::scanResultChanged, &ScanViewModel::previousComparableChanged,
              &ScanViewModel::appInfoChanged, &ScanViewModel::selectedFileChanged,
              &ScanViewModel::criteriaForResultChanged, &ScanViewModel::currentLanguageChanged,
              &ScanViewModel::usingSyntheticSampleIPAChanged,
              &ScanViewModel::scanLogChanged}) {
            // Several of these signals may fire for one scan. Each runs refresh, and those that
            // bring no difference end at its comparison, so connecting one signal too many costs
            // little while a missing one leaves stale values on screen.
            connect(window->scan(), signal, this, &ResultsScreenModel::refresh);
        }
        // A written PDF report: the toast, once the screen is on show.
        connect(window->exports(), &ScanExports::exportingPDFChanged, this, &ResultsScreenModel::refresh);
        connect(window->exports(), &ScanExports::pdfExported, this, [this] {
            if (appeared_) {
                state_->showExportSuccess();
            }
        });
        // The review context and its digest, which the header's gates show.
        connect(window->reviewContext(), &ScanReviewContext::changed, this, &ResultsScreenModel::refresh);
        window->attachResultsScreen(state_);
    }
    // Announced before the refresh, so listeners know the new window by the time the value signals
    // arrive. The refresh is needed because the window may already hold a result whose signals
    // fired before the connections were made.
    emit windowChanged();
    refresh();
}

// Works once per model: later calls return at once, and from then on refresh restarts the reveal
// when another result arrives. The flag is set before the reveal and also lets the PDF toast
// through.
void ResultsScreenModel::appear()
{
    if (appeared_) {
        return;
    }
    appeared_ = true;
    // The default gate was derived by the last rebuild, so the window should be set before the
    // screen appears.
    state_->resetAndReveal(defaultGateKind_);
    // In a window on screen the verdict shows first: what lies below it is
    // made once a frame with the verdict has been drawn. A screen made
    // elsewhere (a picture, a window not shown) is made whole at once.
    const auto* item = qobject_cast<QQuickItem*>(parent());
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window || !window->isExposed()) {
        setRestReady();
        return;
    }
    // The screen is made as a scan's results arrive: the benchmark's marks.
    const bool timing = results::timingEnabled() && window_ && inputs_;
    // Both marks are measured from the same clock, the end of the scan. This one is asked for
    // before the rest is released, so it times a frame that holds the verdict alone.
    if (timing) {
        reportAtNextFrame(window, window_->scan()->scanEndClock(), QStringLiteral("verdict on screen"));
    }
    // The window may be closed before the frame is drawn. The guarded pointer then reads null and
    // the second mark is skipped, while the rest of the screen is still released.
    QPointer<QQuickWindow> shownIn(window);
    afterNextFrame(window, this, [this, shownIn, timing] {
        setRestReady();
        if (timing && shownIn && window_) {
            reportAtNextFrame(shownIn, window_->scan()->scanEndClock(), QStringLiteral("results on screen"));
        }
    });
}

// A one-way latch: it goes from false to true once and is never reset here, so a later result does
// not hide the lower part again and the signal is emitted at most once.
void ResultsScreenModel::setRestReady()
{
    if (!restReady_) {
        restReady_ = true;
        emit restReadyChanged();
    }
}

// --- inputs

void ResultsScreenModel::refresh()
{
    if (!window_) {
        return;
    }
    const ScanViewModel& scan = *window_->scan();
    const ScanReviewContext& review = *window_->reviewContext();
    // The result is copied only when it is another one: a new review
    // context or digest leaves it where it is.
    const std::optional<quorvane::ScanResult>& result = scan.scanResult();
    // True when a result came or went, or when both exist and differ in value. With neither there
    // is no change. The second half tests both sides first, so neither empty optional is read.
    const bool resultChanged =
        inputs_.has_value() != result.has_value() || (result && inputs_ && !(*result == inputs_->result));
    std::optional<std::string> fullPath;
    if (scan.selectedFile()) {
        fullPath = scan.selectedFile()->toStdString();
    }
    const quorvane::ReviewRoomContext context = review.context();
    std::optional<QString> criteriaVersion;
    if (scan.currentCriteriaVersionForResult()) {
        criteriaVersion = QString::fromStdString(*scan.currentCriteriaVersionForResult());
    }
    const std::optional<QString> warning = window_->criteriaFreshnessWarning();
    std::optional<QDateTime> checkedAt;
    if (const auto& date = scan.currentCriteriaCheckedAtForResult()) {
        // Seconds become whole milliseconds, with any smaller fraction cut off: 1.5 seconds gives
        // 1500. The time is marked as UTC.
        checkedAt = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date->unixSeconds() * 1000.0), QTimeZone::utc());
    }

    // Everything rebuild depends on has to be compared here, or a change in it would go unnoticed.
    // Reading inputs_ is valid in the inner group: resultChanged is false and a result exists, so
    // inputs_ exists too. Without a result the group is skipped, because there are no stored
    // inputs to compare. The cheap test for a changed result comes first and short-circuits the
    // others.
    const bool same = !resultChanged &&
                      (!result || (scan.previousComparableResult() == inputs_->previousResult &&
                                   scan.appInfo() == inputs_->appInfo &&
                                   fullPath == inputs_->analyzedFileFullPath &&
                                   context == inputs_->reviewContext &&
                                   review.digest() == inputs_->cachedReviewDigest)) &&
                      scan.scanLog() == scanLog_ && scan.previousComparableScore() == previousScore_ &&
                      criteriaVersion == criteriaVersion_ &&
                      checkedAt == criteriaCheckedAt_ && warning == freshnessWarning_ &&
                      scan.currentLanguage() == language_ && scan.selectedFileName() == fileName_ &&
                      scan.isUsingSyntheticSampleIPA() == isSyntheticSample_ &&
                      window_->exports()->isExportingPDF() == isExportingPDF_;
    if (same) {
        return;
    }
    // Has to be taken before any member below is assigned, since rebuild overwrites the values in
    // place and the old ones could not be compared afterwards.
    const Published before = published();
    if (!result) {
        inputs_.reset();
    } else {
        if (resultChanged) {
            // Starts from empty inputs so that nothing of the previous result lingers. The other
            // fields are filled just below, whether or not the result changed.
            inputs_.emplace();
            inputs_->result = *result;
        }
        inputs_->previousResult = scan.previousComparableResult();
        inputs_->appInfo = scan.appInfo();
        // The local path is given away here and must not be read further down; the comparison
        // above was its last other use.
        inputs_->analyzedFileFullPath = std::move(fullPath);
        inputs_->reviewContext = context;
        inputs_->cachedReviewDigest = review.digest();
    }
    scanLog_ = scan.scanLog();
    previousScore_ = scan.previousComparableScore();
    criteriaVersion_ = criteriaVersion;
    criteriaCheckedAt_ = checkedAt;
    freshnessWarning_ = warning;
    language_ = scan.currentLanguage();
    fileName_ = scan.selectedFileName();
    fullPath_ = scan.selectedFilePath();
    isSyntheticSample_ = scan.isUsingSyntheticSampleIPA();
    isExportingPDF_ = window_->exports()->isExportingPDF();
    rebuild();
    // Signals go out only after every member is up to date, so a handler that reads a different
    // property sees the new state as well. A group emits one signal when any of its values
    // differs: a new warning count alone, for example, emits issuesChanged.
    const Published now = published();
    // In the order the views read them: the result before its blocks.
    if (now.hasResult != before.hasResult) emit hasResultChanged();
    if (now.fileName != before.fileName || now.fullPath != before.fullPath) emit fileNameChanged();
    if (now.hasScanDuration != before.hasScanDuration || now.scanDurationText != before.scanDurationText ||
        now.scanDurationAccessibleLabel != before.scanDurationAccessibleLabel) {
        emit scanDurationChanged();
    }
    if (now.isSyntheticSample != before.isSyntheticSample) emit isSyntheticSampleResultChanged();
    if (now.isExportingPDF != before.isExportingPDF) emit isExportingPDFChanged();
    if (!(now.criteriaBadge == before.criteriaBadge)) emit criteriaBadgeChanged();
    if (!(now.scanDiff == before.scanDiff)) emit scanDiffChanged();
    if (!(now.hero == before.hero)) emit heroChanged();
    if (!(now.sections == before.sections)) emit sectionsChanged();
    if (!(now.readiness == before.readiness)) emit readinessChanged();
    if (!(now.sizeAndPlatform == before.sizeAndPlatform)) emit sizeAndPlatformChanged();
    if (now.performanceMaxDuration != before.performanceMaxDuration) emit performanceMaxDurationChanged();
    if (now.statusTint != before.statusTint || now.criticalCount != before.criticalCount ||
        now.warningCount != before.warningCount || now.checklistMarkdown != before.checklistMarkdown) {
        emit issuesChanged();
    }
    if (now.defaultGateKind != before.defaultGateKind) emit defaultReviewGateKindChanged();

    // Before the first appearance this is left to appear. Afterwards only another result restarts
    // the reveal; a new digest or language updates the values and leaves the screen's state alone.
    // It runs last so that the views already hold the new result.
    if (appeared_ && resultChanged && inputs_) {
        state_->resetAndReveal(defaultGateKind_);
    }
}

ResultsScreenModel::Published ResultsScreenModel::published() const
{
    // The values are matched by position, so this order must follow the members of Published. A
    // value missing here never causes a change signal in refresh.
    return {hasResult(),
            fileName_,
            fullPath_,
            scanDurationText(),
            scanDurationAccessibleLabel(),
            hasScanDuration(),
            isSyntheticSample_,
            isExportingPDF_,
            criteriaBadge_,
            scanDiff_,
            hero_,
            sections_,
            readiness_,
            sizeAndPlatform_,
            performanceMaxDuration_,
            statusTint_,
            criticalCount_,
            warningCount_,
            checklistMarkdown_,
            defaultGateKind_};
}

// Computed for the moment of the call, not taken from the last rebuild, so whatever depends on the
// current time may differ from the values on screen.
std::optional<quorvane::ReviewRoomDigest> ResultsScreenModel::reviewDigest() const
{
    if (!inputs_) {
        return std::nullopt;
    }
    return results::reviewDigest(*inputs_, quorvane::Date::now());
}

// --- derived values

void ResultsScreenModel::rebuild()
{
    // The lists' rows, given to them however this returns.
    struct Lists {
        std::vector<DiffIssueRow> fixed;
        std::vector<DiffIssueRow> added;
        std::vector<NumberedLine> toFix;
        std::vector<NumberedLine> passed;
        std::vector<LabelledLine> facts;
        std::vector<PhaseTimingRow> phases;
    };
    // Declared before the guard on purpose: locals are destroyed in reverse order, so the guard
    // runs first and moves the rows out while they still exist. On the early return without a
    // result the vectors are empty, which clears all six lists.
    Lists lists;
    const auto giveRows = qScopeGuard([this, &lists] {
        scanDiffFixed_->set(std::move(lists.fixed));
        scanDiffAdded_->set(std::move(lists.added));
        readinessToFix_->set(std::move(lists.toFix));
        readinessPassed_->set(std::move(lists.passed));
        sizeAndPlatformFacts_->set(std::move(lists.facts));
        performanceRows_->set(std::move(lists.phases));
    });
    // Cleared first because the blocks below fill their values only when their source exists.
    // Without this, a result lacking readiness data would keep showing the previous result's card.
    criteriaBadge_ = {};
    scanDiff_ = {};
    hero_ = {};
    sections_ = {};
    readiness_ = {};
    sizeAndPlatform_ = {};
    performanceMaxDuration_ = 1;
    // Done ahead of the early return so that the privacy views also hear of a result that has
    // gone.
    if (privacyViews_) {
        privacyViews_->setResult(inputs_ ? std::optional(inputs_->result) : std::nullopt,
                                 inputs_ ? inputs_->appInfo : std::nullopt);
    }
    if (!inputs_) {
        return;
    }
    const quorvane::ScanResult& result = inputs_->result;
    // One timestamp serves both the digest and the fallback, so the two cannot disagree about the
    // time within a rebuild.
    const quorvane::Date now = quorvane::Date::now();
    const quorvane::ReviewRoomDigest digest = results::reviewDigest(*inputs_, now);
    // Passed as a callable, which leaves it to defaultReviewGate whether the fallback is built at
    // all. It holds a reference to the result and must not outlive this function.
    const auto fallback = [&result, now] { return fallbackDigest(result, now); };
    const std::vector<quorvane::AppIssue> catalog = quorvane::AppIssueCatalog::issues(result);

    // Issues, tint, checklist, default gate.
    criticalCount_ = static_cast<int>(issuesOfSeverity(catalog, quorvane::AppIssueSeverity::critical).size());
    // These two counts come from the issue catalog, while the hero's counts further down come from
    // the digest's verdict.
    warningCount_ = static_cast<int>(issuesOfSeverity(catalog, quorvane::AppIssueSeverity::warning).size());
    statusTint_ = qText(results::statusTint(catalog));
    checklistMarkdown_ = qText(results::submissionChecklistMarkdown(catalog, digest.verdict.score));
    defaultGateKind_ = qText(quorvane::json::toText(defaultReviewGate(digest, fallback).kind));

    // Criteria snapshot badge.
    criteriaBadge_ = {criteriaVersion_.has_value() || freshnessWarning_.has_value(),
                      criteriaSnapshotLabel(criteriaVersion_, criteriaCheckedAt_), freshnessWarning_.value_or(QString())};

    // Scan diff chip.
    if (const auto diff = scanIssueDiff(result, inputs_->previousResult)) {
        // Reached only when there is a diff; otherwise the chip keeps its cleared values and stays
        // hidden. Three fixed issues and one added give counts of 3 and 1 with the localized forms
        // of "3 fixed" and "1 new". A diff without changes still shows the chip, with hasChanges
        // false.
        const auto fixedCount = static_cast<std::int64_t>(diff->fixed.size());
        const auto newCount = static_cast<std::int64_t>(diff->added.size());
        scanDiff_ = {true,
                     diff->hasChanges(),
                     static_cast<int>(fixedCount),
                     static_cast<int>(newCount),
                     qText(L::format("%d fixed", {fixedCount})),
                     qText(L::format("%d new", {newCount}))};
        lists.fixed = issueRows(diff->fixed);
        lists.added = issueRows(diff->added);
    }

    // Verdict hero (the verdict of the review digest).
    const VerdictHero values = verdictHero(digest.verdict, previousScore_);
    // The glow's stops (the hero draws up to three).
    GlowStopValues* const glowStops[] = {&hero_.glowFirst, &hero_.glowSecond, &hero_.glowThird};
    // Both bounds matter: two stops set glowCount to 2 and leave the third at its defaults, and a
    // fourth stop would be dropped with glowCount at 3. With no stops the count stays 0 from the
    // reset above.
    for (std::size_t index = 0; index < values.glow.size() && index < std::size(glowStops); ++index) {
        const GlowStop& stop = values.glow[index];
        *glowStops[index] = {qText(stop.tone), stop.darkOpacity, stop.lightOpacity};
        hero_.glowCount = static_cast<int>(index) + 1;
    }
    hero_.decision = qText(quorvane::json::toText(digest.verdict.decision));
    // The whole verdict as JSON text serves as the identity, so a difference in any field it
    // serializes counts as a new verdict, and an equal verdict gives the same text.
    hero_.identity = qText(digest.verdict.toJSON().dump());
    hero_.headline = qText(values.headline);
    hero_.headlineSymbol = qText(values.headlineSymbol);
    hero_.textTone = qText(values.textTone);
    hero_.accentTone = qText(values.accentTone);
    hero_.pillSymbol = qText(values.pillSymbol);
    hero_.pillText = qText(values.pillText);
    hero_.subline = qText(values.subline);
    hero_.scoreExplanation = qText(values.scoreExplanation);
    hero_.ringFraction = values.ringFraction;
    hero_.score = static_cast<double>(values.score);
    hero_.criticalCount = static_cast<int>(digest.verdict.criticalCount);
    hero_.warningCount = static_cast<int>(digest.verdict.warningCount);
    hero_.infoCount = static_cast<int>(digest.verdict.infoCount);
    hero_.criticalLabel = qText(L::text("critical"));
    hero_.warningLabel = qText(L::text("warnings"));
    hero_.infoLabel = qText(L::text("info"));
    hero_.hasDelta = values.delta.has_value();
    // Without a delta the four texts are left empty, so hasDelta has to be checked before they are
    // used.
    hero_.deltaSymbol = values.delta ? qText(values.delta->symbol) : QString();
    hero_.deltaText = values.delta ? qText(values.delta->text) : QString();
    hero_.deltaTextTone = values.delta ? qText(values.delta->textTone) : QString();
    hero_.deltaFillTone = values.delta ? qText(values.delta->fillTone) : QString();
    hero_.headerAccessibilityLabel = qText(values.headerAccessibilityLabel);
    hero_.ringAccessibilityLabel = qText(values.ringAccessibilityLabel);

    // The Details block.
    sections_ = sectionPlan(result, scanLog_.empty());

    if (result.appStoreReadiness) {
        const ReadinessChecklist checklist = readinessChecklist(*result.appStoreReadiness);
        const auto rows = [](const std::vector<std::string>& lines) {
            std::vector<NumberedLine> list;
            for (std::size_t index = 0; index < lines.size(); ++index) {
                // Indexes start at 0 and the printed numbers at 1, so the first line is numbered
                // 1. Each list is numbered on its own: the passed lines begin at 1 again.
                list.push_back({qText(checklistIndexText(static_cast<std::int64_t>(index) + 1)), qText(lines[index])});
            }
            return list;
        };
        readiness_.count = qText(L::format("%lld", {checklist.shownCount()}));
        readiness_.entitlements = textStrings(checklist.entitlements);
        readiness_.language = qText(checklist.languageSummary);
        lists.toFix = rows(checklist.toFix);
        lists.passed = rows(checklist.passed);
    }

    if (result.appStoreBundleInfo) {
        for (const LabelledValue& row : sizeAndPlatformRows(*result.appStoreBundleInfo)) {
            lists.facts.push_back({qText(row.label), qText(row.value)});
        }
        // Assigned only when there is bundle information; otherwise both the facts and the
        // permissions stay empty.
        sizeAndPlatform_.permissions = textStrings(result.appStoreBundleInfo->usageDescriptionKeys);
    }

    {
        const std::vector<ScanPhaseTiming> timings = scanPhaseTimings(scanLog_);
        for (const ScanPhaseTiming& timing : timings) {
            // The percent sign is appended after formatting, so a share of 25 becomes "25%" and
            // the sign never has to be escaped in the format string.
            lists.phases.push_back({qText(timing.id()), qText(timing.phase), qText(timing.symbol), timing.duration,
                                    formatScanDuration(timing.duration),
                                    qText(L::format("%lld", {timing.percent})) + QLatin1Char('%')});
        }
        performanceMaxDuration_ = maxPhaseDuration(timings);
    }
}

bool ResultsScreenModel::hasScanDuration() const { return inputs_ && inputs_->result.scanDuration.has_value(); }

QString ResultsScreenModel::scanDurationText() const
{
    return hasScanDuration() ? formatScanDuration(*inputs_->result.scanDuration) : QString();
}

QString ResultsScreenModel::scanDurationAccessibleLabel() const
{
    if (!hasScanDuration()) {
        return {};
    }
    return qText(L::format("%1$@: %2$@", {L::text("Scan Duration"), scanDurationText().toStdString()}));
}

// Built afresh on each call for the filter the view passes, and not stored, so no change signal
// covers it. Without readiness data the default values come back: no sections, zero counts and a
// score of 100.
DeepChecksValues ResultsScreenModel::deepChecks(const QString& filter) const
{
    if (!inputs_ || !inputs_->result.appStoreReadiness) {
        return {};
    }
    // Stays empty for any word other than the three below, an empty one included, and is then
    // passed on as no severity at all.
    std::optional<quorvane::ReadinessSeverity> severity;
    if (filter == QLatin1String("error")) {
        severity = quorvane::ReadinessSeverity::error;
    } else if (filter == QLatin1String("warning")) {
        severity = quorvane::ReadinessSeverity::warning;
    } else if (filter == QLatin1String("info")) {
        severity = quorvane::ReadinessSeverity::info;
    }
    // The namespace is needed here: inside this class the plain name finds the member function,
    // which hides the free function. The same holds for durationBarWidth, middleTruncated and
    // reviewDigest.
    const DeepChecks checks = results::deepChecks(*inputs_->result.appStoreReadiness, severity);
    DeepChecksValues values;
    for (const DeepCheckSection& section : checks.sections) {
        DeepCheckGroup category{qText(section.category->id), qText(section.title),
                                   qText(section.category->symbol), qText(section.pillText),
                                   qText(section.pillSymbol), qText(section.statusTone), {}};
        for (const quorvane::ReadinessFinding& finding : section.findings) {
            // Findings and categories are wrapped as variants because their properties are variant
            // lists. The category must be complete before it is wrapped below, since the variant
            // holds a copy. An absent documentation address gives an empty text and no link.
            category.findings << QVariant::fromValue(
                DeepCheckFinding{qText(finding.id), severityName(finding.severity), qText(finding.shownMessage()),
                                 finding.docURL ? qText(*finding.docURL) : QString(), offersLink(finding.docURL)});
        }
        values.sections << QVariant::fromValue(category);
    }
    values.errorCount = static_cast<int>(checks.errorCount);
    values.warningCount = static_cast<int>(checks.warningCount);
    values.infoCount = static_cast<int>(checks.infoCount);
    values.score = static_cast<double>(checks.score);
    values.scoreTone = qText(checks.scoreTone);
    values.scoreTitle = qText(checks.scoreTitle);
    return values;
}

double ResultsScreenModel::durationBarWidth(double trackWidth, double duration, double maxDuration) const
{
    return results::durationBarWidth(trackWidth, duration, maxDuration);
}

QString ResultsScreenModel::middleTruncated(const QString& text, const QFont& font, double width, int maxLines) const
{
    return results::middleTruncated(text, font, width, maxLines);
}

// Settles a sheet's size along one direction, with later limits overriding earlier ones. Minimum
// 400, ideal 300, maximum 600 and 350 available: 400 after the minimum, still 400 after the
// maximum, then 350. A negative maximum means no upper limit, and an available size of 0 or less
// is ignored.
double ResultsScreenModel::sheetExtent(double minimum, double ideal, double maximum, double available) const
{
    double extent = std::max(ideal, minimum);
    if (maximum >= 0) {
        // Applied after the minimum, so a maximum smaller than the minimum wins: minimum 400 with
        // maximum 320 gives 320.
        extent = std::min(extent, maximum);
    }
    // A sheet never runs off the window, even one smaller than its minimum.
    return available > 0 ? std::min(extent, available) : extent;
}

// Does nothing without a window, a path or a clipboard service, and leaves what was on the
// clipboard untouched in those cases.
void ResultsScreenModel::copyPath()
{
    if (!window_ || fullPath_.isEmpty() || !window_->services().clipboard) {
        return;
    }
    window_->services().clipboard->clear();
    window_->services().clipboard->setText(fullPath_);
}

// Returns what the opener reports, or false when there is no window or no opener to ask.
bool ResultsScreenModel::openLink(const QString& address)
{
    if (!window_ || !window_->services().urlOpener) {
        return false;
    }
    return window_->services().urlOpener->open(QUrl(address, QUrl::StrictMode));
}

void ResultsScreenModel::scanOwnArchive()
{
    // Flipped before the window is asked for a file, and even when there is no window.
    state_->flipSampleArchiveTrigger();
    if (window_) {
        window_->chooseFileForNewScan();
    }
}

void ResultsScreenModel::exportPrivacyManifest()
{
    if (window_) {
        window_->exports()->exportPrivacyManifest();
    }
}

}  // namespace quorvane::app
