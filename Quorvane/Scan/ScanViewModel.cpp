/*
 * Keeps the state a window shows for its scan and tells listeners what changed. Most fields are
 * written directly or through a setter, and publish() then compares them with the copies in
 * published_ and sends one signal for each group that differs. The scanning flag, result,
 * progress, log and history stand outside that record and notify at once from their own setters.
 * Code that writes a recorded field directly must therefore call publish() afterwards, or the
 * change stays unannounced until some later publish(). resetScanState() brings the run's fields
 * back to empty, and the scan run starts from it.
 */
#include "Quorvane/Scan/ScanViewModel.hpp"

#include <QFileInfo>

#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Scan/ScanRunning.hpp"
#include "Quorvane/Scan/SecurityScope.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

ScanViewModel::ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                             std::shared_ptr<quorvane::Preferences> preferences, QObject* parent)
    : ScanViewModel(std::move(history), fileDialogs, clipboard, std::move(preferences), ScanFlowServices{}, parent)
{
}

// The review context and the exports are built from parts of services_, and members are
// initialized in the order the class declares them, so services_ has to stay declared ahead of
// both. They also receive *this before the body has run and may only keep the reference.
ScanViewModel::ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                             std::shared_ptr<quorvane::Preferences> preferences, ScanFlowServices services,
                             QObject* parent)
    : QObject(parent),
      fileDialogs_(fileDialogs),
      clipboard_(clipboard),
      preferences_(std::move(preferences)),
      services_(std::move(services)),
      history_(std::move(history)),
      reviewContext_(new ScanReviewContext(*this, fileDialogs, services_.loadSampleReviewContext, this)),
      exports_(new ScanExports(*this, fileDialogs, clipboard, services_.pdfRenderer, this))
{
    // Filled in once here, so the scan run can use services_.engine without checking for null.
    if (!services_.engine) {
        services_.engine = std::make_shared<CoreScanEngine>(services_.installedCriteriaVersion);
    }
    // Made only when none was given; scheduler() relies on one of the two being there.
    if (!services_.scheduler) {
        ownScheduler_ = std::make_unique<QtScheduler>();
    }
    // What it starts with is announced by no signal.
    takeChanges();
}

ScanViewModel::~ScanViewModel()
{
    // Closing the window mid-scan: the scan and the PDF exports are
    // cancelled and end in the background, each removing what it unpacked
    // or rendered into; the application waits for them as it ends.
    cancelRunningScan();
    // Done in the destructor's body, while the exports object still exists: as a child it is
    // deleted later, by the QObject base.
    exports_->cancelPDFExports();
}

// Takes ownership of exports, which must not be null because setParent() is called on it.
void ScanViewModel::setExports(ScanExports* exports)
{
    // Without this check, handing in the current object would delete it and then keep the dangling
    // pointer.
    if (exports == exports_) {
        return;
    }
    delete exports_;
    exports_ = exports;
    exports_->setParent(this);
}

Scheduler& ScanViewModel::scheduler() const
{
    return services_.scheduler ? *services_.scheduler : *ownScheduler_;
}

SecurityScope& ScanViewModel::securityScope() const
{
    return services_.securityScope ? *services_.securityScope : SecurityScope::desktop();
}

// The time comes from the scheduler, so a scheduler passed in the services sets the clock for scan
// times as well as the delays.
QDateTime ScanViewModel::now() const { return scheduler().now(); }

// --- state

namespace {
// The signals takeChanges() finds to send, one bit each.
enum PublishedSignal : std::uint32_t {
    // The bits need only be distinct; the gaps between them have no effect. A new recorded field
    // needs a take() line in takeChanges(), and a new signal also needs its own bit here and a
    // send() line in publish().
    selectedFileSignal = 1U << 0U,
    viewingHistoricalResultSignal = 1U << 1U,
    restoringSignal = 1U << 2U,
    errorMessageSignal = 1U << 3U,
    currentViewSignal = 1U << 4U,
    currentLanguageSignal = 1U << 5U,
    pendingRecoverySignal = 1U << 6U,
    usingSyntheticSampleIPASignal = 1U << 8U,
    scanTimesSignal = 1U << 12U,
    appIconDataSignal = 1U << 13U,
    previousComparableSignal = 1U << 14U,
    appInfoSignal = 1U << 15U,
    criteriaForResultSignal = 1U << 16U,
};

// Copies now into held when they differ; the signal's bit then.
template <typename T>
std::uint32_t take(T& held, const T& now, std::uint32_t signal)
{
    // An equal value returns before the assignment, so an unchanged icon or result is compared but
    // not copied.
    if (held == now) {
        return 0;
    }
    held = now;
    return signal;
}
}  // namespace

// Brings published_ up to date with the live members and returns the bits of the signals due.
// Fields that share a signal share its bit: when both the previous score and the previous result
// change, 16384 | 16384 is still 16384 and previousComparableChanged goes out once. The
// constructor calls this and drops the answer, which makes the starting values count as announced.
std::uint32_t ScanViewModel::takeChanges()
{
    Published& held = published_;
    std::uint32_t changes = 0;
    changes |= take(held.selectedFile, selectedFile_, selectedFileSignal);
    changes |= take(held.isViewingHistoricalResult, isViewingHistoricalResult_, viewingHistoricalResultSignal);
    changes |= take(held.isRestoring, isRestoring_, restoringSignal);
    changes |= take(held.errorMessage, errorMessage_, errorMessageSignal);
    changes |= take(held.view, view_, currentViewSignal);
    changes |= take(held.currentLanguage, currentLanguage_, currentLanguageSignal);
    changes |= take(held.pendingRecovery, pendingRecovery_, pendingRecoverySignal);
    changes |= take(held.isUsingSyntheticSampleIPA, isUsingSyntheticSampleIPA_, usingSyntheticSampleIPASignal);
    changes |= take(held.scanStartTime, scanStartTime_, scanTimesSignal);
    changes |= take(held.scanEndTime, scanEndTime_, scanTimesSignal);
    changes |= take(held.appIconData, appIconData_, appIconDataSignal);
    changes |= take(held.previousComparableScore, previousComparableScore_, previousComparableSignal);
    changes |= take(held.previousComparableResult, previousComparableResult_, previousComparableSignal);
    changes |= take(held.appInfo, appInfo_, appInfoSignal);
    changes |= take(held.criteriaVersionForResult, criteriaVersionForResult_, criteriaForResultSignal);
    changes |= take(held.criteriaCheckedAt, criteriaCheckedAt_, criteriaForResultSignal);
    changes |= take(held.changelog, changelog_, criteriaForResultSignal);
    changes |= take(held.freshnessWarning, freshnessWarning_, criteriaForResultSignal);
    return changes;
}

void ScanViewModel::publish()
{
    // Everything is taken before the first signal, so a listener reads (or
    // writes and publishes) against a settled record.
    const std::uint32_t changes = takeChanges();
    // The set of changes is captured by value: a listener that writes a field and publishes sends
    // its own signals in the nested call, and this call then goes on with the rest of its own set.
    const auto send = [this, changes](std::uint32_t signal, void (ScanViewModel::*notify)()) {
        if ((changes & signal) != 0) {
            emit(this->*notify)();
        }
    };
    // The signals go out one after another while all the fields are already final, so a listener
    // of errorMessageChanged can read the new app info although appInfoChanged is still to come.
    send(selectedFileSignal, &ScanViewModel::selectedFileChanged);
    send(viewingHistoricalResultSignal, &ScanViewModel::viewingHistoricalResultChanged);
    send(restoringSignal, &ScanViewModel::restoringChanged);
    send(errorMessageSignal, &ScanViewModel::errorMessageChanged);
    send(currentViewSignal, &ScanViewModel::currentViewChanged);
    send(currentLanguageSignal, &ScanViewModel::currentLanguageChanged);
    send(pendingRecoverySignal, &ScanViewModel::pendingRecoveryChanged);
    send(usingSyntheticSampleIPASignal, &ScanViewModel::usingSyntheticSampleIPAChanged);
    send(scanTimesSignal, &ScanViewModel::scanTimesChanged);
    send(appIconDataSignal, &ScanViewModel::appIconDataChanged);
    send(previousComparableSignal, &ScanViewModel::previousComparableChanged);
    send(appInfoSignal, &ScanViewModel::appInfoChanged);
    send(criteriaForResultSignal, &ScanViewModel::criteriaForResultChanged);
}

// The publish() here also announces other recorded fields written directly beforehand.
// startUITestSampleScan() sets the sample flag first, and a new path then announces both; with an
// equal path nothing is sent here, which is why it publishes again itself.
void ScanViewModel::setSelectedFile(std::optional<QString> path)
{
    if (selectedFile_ != path) {
        selectedFile_ = std::move(path);
        publish();
    }
}

QString ScanViewModel::selectedFileName() const
{
    return selectedFile_ ? QFileInfo(*selectedFile_).fileName() : QString();
}

// Notifies at once, apart from publish(): when a scan succeeds, the new app info is already
// readable here but its signal follows later.
void ScanViewModel::setScanning(bool scanning)
{
    if (isScanning_ != scanning) {
        isScanning_ = scanning;
        emit scanningChanged(scanning);
    }
}

// Does not touch the review digest. Whoever changes the result has to follow with rebuildDigest(),
// dropDigest() or reset() on the review context, as the scan run and resetScanState() do.
void ScanViewModel::setScanResult(std::optional<quorvane::ScanResult> result)
{
    if (scanResult_ == result) {
        return;
    }
    scanResult_ = std::move(result);
    emit scanResultChanged();
}

void ScanViewModel::setAppInfo(std::optional<quorvane::AppInfo> info)
{
    if (appInfo_ != info) {
        appInfo_ = std::move(info);
        publish();
    }
}

void ScanViewModel::setRestoring(bool restoring)
{
    if (isRestoring_ != restoring) {
        isRestoring_ = restoring;
        publish();
    }
}

void ScanViewModel::setErrorMessage(std::optional<QString> message)
{
    if (errorMessage_ != message) {
        errorMessage_ = std::move(message);
        publish();
    }
}

QString ScanViewModel::currentView() const
{
    // Any view other than the history reads as "scan".
    return view_ == View::history ? QStringLiteral("history") : QStringLiteral("scan");
}

void ScanViewModel::setView(View view)
{
    if (view_ != view) {
        view_ = view;
        publish();
    }
}

// Changes this window's language only; setLanguage() also stores the choice and makes the digest
// again.
void ScanViewModel::setCurrentLanguage(const QString& code)
{
    if (currentLanguage_ != code) {
        currentLanguage_ = code;
        publish();
    }
}

QString ScanViewModel::pendingRecoveryFileName() const
{
    return pendingRecovery_ ? QFileInfo(*pendingRecovery_).fileName() : QString();
}

void ScanViewModel::setPendingRecoveryFile(std::optional<QString> path)
{
    if (pendingRecovery_ != path) {
        pendingRecovery_ = std::move(path);
        publish();
    }
}

void ScanViewModel::setScanHistory(std::vector<quorvane::ScanHistoryEntry> history)
{
    // Every write notifies (a reload of the same entries included).
    scanHistory_ = std::move(history);
    emit scanHistoryChanged();
}

void ScanViewModel::setCurrentCriteriaVersionForResult(std::optional<std::string> version)
{
    if (criteriaVersionForResult_ != version) {
        criteriaVersionForResult_ = std::move(version);
        publish();
    }
}

void ScanViewModel::setCurrentCriteriaFreshnessWarning(std::optional<QString> warning)
{
    if (freshnessWarning_ != warning) {
        freshnessWarning_ = std::move(warning);
        publish();
    }
}

void ScanViewModel::setCurrentCriteriaChangelogForResult(std::optional<QString> changelog)
{
    if (changelog_ != changelog) {
        changelog_ = std::move(changelog);
        publish();
    }
}

void ScanViewModel::setPreviousComparable(std::optional<quorvane::ScanResult> result,
                                          std::optional<std::int64_t> score)
{
    // Both are written before the one publish(), so listeners never see a new result beside an old
    // score. The score is kept apart because a history entry may have no stored result, and its
    // score then comes from the entry's risk score.
    previousComparableResult_ = std::move(result);
    previousComparableScore_ = score;
    publish();
}

void ScanViewModel::setScanLog(std::vector<ScanLogEntry> log)
{
    // Taken as given: no cap is applied here, and a log equal to the old one notifies too.
    scanLog_ = std::move(log);
    emit scanLogChanged();
}

void ScanViewModel::setCurrentCriteriaCheckedAtForResult(std::optional<quorvane::Date> checkedAt)
{
    // Needs no comparison of its own, since publish() sends nothing for an equal value.
    criteriaCheckedAt_ = checkedAt;
    publish();
}

void ScanViewModel::setUsingSyntheticSampleIPA(bool sample)
{
    if (isUsingSyntheticSampleIPA_ != sample) {
        isUsingSyntheticSampleIPA_ = sample;
        publish();
    }
}

void ScanViewModel::setScanProgress(std::optional<ScanProgressState> progress)
{
    // Every report notifies, also one equal to the last.
    if (!progress && !scanProgress_) {
        // Clearing what is already clear is silent: startScan() clears the progress again right
        // after resetScanState(), and that second call sends no signal.
        return;
    }
    scanProgress_ = std::move(progress);
    emit scanProgressChanged();
}

void ScanViewModel::clearScanLog()
{
    if (!scanLog_.empty()) {
        scanLog_.clear();
        emit scanLogChanged();
    }
}

QVariantList ScanViewModel::scanLogList() const
{
    QVariantList lines;
    lines.reserve(static_cast<qsizetype>(scanLog_.size()));
    for (const ScanLogEntry& line : scanLog_) {
        lines << line.toVariant();
    }
    return lines;
}

double ScanViewModel::scanDurationSeconds() const
{
    // The end is empty while a scan runs, so -1 means there is no finished span yet, as distinct
    // from a scan of 0 seconds. A span of 2500 ms gives 2.5.
    if (!scanStartTime_ || !scanEndTime_) {
        return -1;
    }
    return static_cast<double>(scanStartTime_->msecsTo(*scanEndTime_)) / 1000.0;
}

// --- security-scoped access

void ScanViewModel::stopSecurityScopedAccess()
{
    if (activeSecurityScopedURL_) {
        securityScope().stopAccessing(*activeSecurityScopedURL_);
        // Forgetting the path pairs each stop with one start; a second call finds nothing to stop.
        activeSecurityScopedURL_.reset();
    }
}

void ScanViewModel::startSecurityScopedAccess(const QString& path)
{
    // An access already held is kept and the new path is not started, so the old one has to be
    // stopped first; startScan() does that through resetScanState(). The path is remembered only
    // when the start succeeded, so a refused access is not stopped later.
    if (!activeSecurityScopedURL_ && securityScope().startAccessing(path)) {
        activeSecurityScopedURL_ = path;
    }
}

// --- shared operations

void ScanViewModel::resetScanState()
{
    // First, so that no report or outcome of the old scan can write into the state being emptied
    // below.
    cancelRunningScan();
    stopSecurityScopedAccess();
    setScanResult(std::nullopt);
    // Runs after the result is gone, so a listener of the review context's changed() no longer
    // finds the old result.
    reviewContext_->reset();
    previousComparableResult_.reset();
    appInfo_.reset();
    appIconData_.reset();
    // If an error was showing, this already publishes the fields emptied above; those written
    // directly below wait for the publish() at the end.
    setErrorMessage(std::nullopt);
    setScanning(false);
    setScanProgress(std::nullopt);
    clearScanLog();
    // startScan() saves this flag before the reset and puts it back afterwards, otherwise a scan
    // of the sample would lose it.
    isUsingSyntheticSampleIPA_ = false;
    scanStartTime_.reset();
    scanEndTime_.reset();
    scanEndClock_.invalidate();
    publish();
}

void ScanViewModel::setLanguage(const QString& code)
{
    const std::string language = code.toStdString();
    // An unsupported code is ignored as a whole: neither the preferences nor the window change.
    if (!L::isSupportedLanguageCode(language)) {
        return;
    }
    preferences_->setValue(L::appLanguageKey, language);
    // This key takes a list, here with the chosen language as its one entry, while the key above
    // holds the plain code.
    preferences_->setValue(L::appleLanguagesKey, std::vector<std::string>{language});
    // Must come before the digest, whose texts are made in currentLanguage(); the other order
    // would leave them in the old language.
    setCurrentLanguage(code);
    reviewContext_->rebuildDigest();
}

}  // namespace quorvane::app
