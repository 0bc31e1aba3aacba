// The scan run of a window: start, progress, outcome, cancel, the
// interrupted-scan recovery and the sample scans.

#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <system_error>

#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Scan/ExtractionFolders.hpp"
#include "Quorvane/Scan/FileAdmission.hpp"
#include "Quorvane/Scan/MenuBarRecents.hpp"
#include "Quorvane/Scan/ScanErrorMessages.hpp"
#include "Quorvane/Scan/ScanRunning.hpp"
#include "Quorvane/Scan/SecurityScope.hpp"
#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {
constexpr std::string_view logCategory = "scan";

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

quorvane::Date dateOf(const QDateTime& moment)
{
    return quorvane::Date::fromUnixSeconds(static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0);
}
}  // namespace

// --- the running scan

void ScanViewModel::cancelRunningScan()
{
    ++admissionToken_;
    // Dropping the scan's task cancels it and returns at once: the scan stops
    // at its next cancellation point, removes its temporary folder on its own
    // thread, and its outcome reaches nothing.
    scanTask_.reset();
}

void ScanViewModel::removeRecoveryKeys()
{
    preferences_->removeValue(RecoveryKeys::interruptedScanPath);
    preferences_->removeValue(RecoveryKeys::scanWasRunning);
    preferences_->removeValue(RecoveryKeys::temporaryDirectory);
}

void ScanViewModel::startScan(const QString& given)
{
    // The same folder however it was named ("Build.xcarchive/").
    const QString path = withoutTrailingSlashes(given);
    // A scan that still runs is cancelled first; it winds down in the
    // background and nothing of it reaches this window any more.
    cancelRunningScan();

    const bool sample = isUsingSyntheticSampleIPA_;
    resetScanState();
    isUsingSyntheticSampleIPA_ = sample;

    previousComparableScore_.reset();
    previousComparableResult_.reset();
    isViewingHistoricalResult_ = false;

    const auto installed = services_.installedCriteriaVersion ? services_.installedCriteriaVersion()
                                                              : quorvane::CriteriaUpdater::installedVersion();
    criteriaVersionForResult_ = installed && !installed->empty() ? *installed : std::string("bundled");
    const QDateTime start = now();
    criteriaCheckedAt_ = dateOf(start);
    changelog_.reset();
    freshnessWarning_.reset();

    setScanning(true);
    setScanProgress(std::nullopt);
    scanStartTime_ = start;
    scanEndTime_.reset();
    clearScanLog();

    startSecurityScopedAccess(path);
    auto running = std::make_unique<Running>();
    running->path = path;
    running->start = start;
    running->bookmark = securityScope().makeBookmark(path);

    quorvane::log::info(logCategory, "Starting scan for file: " + quorvane::log::privatePath(path.toStdString()));
    preferences_->setValue(RecoveryKeys::interruptedScanPath, path.toStdString());
    preferences_->setValue(RecoveryKeys::scanWasRunning, true);
    std::error_code noTemporaryDirectory;
    const auto temporary = std::filesystem::temp_directory_path(noTemporaryDirectory);
    if (!noTemporaryDirectory) {
        preferences_->setValue(RecoveryKeys::temporaryDirectory, temporary.string());
    }

    quorvane::ScanOptions options;
    options.includeAccessibilityNutritionLabels =
        preferences_->boolean(PreferenceKeys::accessibilityNutritionEnabled, true);
    // Named after this process, so what a killed run leaves is found again.
    options.temporaryFolderPrefix = extraction::prefixForThisProcess();
    const Running* identity = running.get();
    running->job = startScanJob(
        services_.engine, std::filesystem::path(path.toStdString()), options, this,
        [this, identity](const quorvane::ScanProgress& report) { handleScanProgress(identity, report); },
        [this, identity](ScanEngine::Outcome outcome) { finishScan(identity, std::move(outcome)); });
    scanTask_ = std::move(running);
    publish();
}

void ScanViewModel::handleScanProgress(const Running* job, const quorvane::ScanProgress& report)
{
    // Reports of a scan that was cancelled or replaced do not come (its task
    // was dropped); this one is the current scan's.
    if (!scanTask_ || scanTask_.get() != job) {
        return;
    }
    const QString step = qText(report.step);
    const bool sameStep = scanProgress_ && scanProgress_->step == step && !scanLog_.empty();
    setScanProgress(ScanProgressState{report.phase, shownPercent(scanProgress_, report), step, report.amount});
    // A report that only moves the amount of the step on screen (bytes
    // unpacked) adds no line of its own.
    if (sameStep && report.amount) {
        return;
    }
    const QDateTime moment = now();
    appendCapped(scanLog_, ScanLogEntry{QUuid::createUuid(), moment, step, report.percent,
                                        secondsBetween(job->start, moment)});
    emit scanLogChanged();
}

void ScanViewModel::finishScan(const Running* job, ScanEngine::Outcome outcome)
{
    if (!scanTask_ || scanTask_.get() != job || scanTask_->finished) {
        return;
    }
    scanTask_->finished = true;
    if (outcome) {
        applyScanSuccess(*scanTask_, std::move(outcome).value());
    } else {
        applyScanFailure(*scanTask_, outcome.error());
    }
}

void ScanViewModel::applyScanSuccess(const Running& job, quorvane::ComplianceScanner::Scan scan)
{
    // The previous scan of the same app, from the history loaded in this window.
    if (scan.appInfo.bundleIdentifier) {
        for (const quorvane::ScanHistoryEntry& entry : scanHistory_) {
            if (entry.appInfo.bundleIdentifier && *entry.appInfo.bundleIdentifier == *scan.appInfo.bundleIdentifier) {
                previousComparableScore_ = entry.scanResult ? quorvane::effectiveVerdict(*entry.scanResult).score
                                                            : quorvane::ScanResult::complianceScore(entry.riskScore);
                previousComparableResult_ = entry.scanResult;
                break;
            }
        }
    }
    appInfo_ = scan.appInfo;
    appIconData_ = scan.iconBase64;

    scanEndClock_.start();
    const QDateTime end = now();
    scanEndTime_ = end;
    const double elapsed = secondsBetween(job.start, end);
    // The closing line comes on top of the newest 500.
    scanLog_.push_back(ScanLogEntry{QUuid::createUuid(), end, qText(L::text("Scan complete")), 100, elapsed});
    emit scanLogChanged();

    // The duration shown, stored and exported is the time the user waited,
    // unpacking included (the core counts its analysis only).
    scan.result.scanDuration = elapsed;

    setScanning(false);
    setScanResult(scan.result);
    reviewContext_->rebuildDigest();
    publish();

    removeRecoveryKeys();

    const quorvane::ScanResult& result = *scanResult_;
    history_.save(quorvane::ScanHistoryEntry::make(
        QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(), std::nullopt, scan.appInfo.fileName,
        job.path.toStdString(), dateOf(end), scan.appInfo, std::string(quorvane::json::toText(result.riskLevel)),
        result.riskScore, result, appIconData_, criteriaVersionForResult_, criteriaCheckedAt_,
        changelog_ ? std::optional<std::string>(changelog_->toStdString()) : std::nullopt, job.bookmark));
    // Read back after the save (the same queue, in order): the sidebar shows
    // this scan and the next scan of the app compares with it.
    loadHistory();

    const auto verdict = quorvane::effectiveVerdict(result);
    updateMenuBarRecents(*preferences_, nameLine(scan.appInfo.fileName), static_cast<int>(verdict.score),
                         QString::fromUtf8(quorvane::json::toText(verdict.decision).data()),
                         static_cast<double>(end.toMSecsSinceEpoch()) / 1000.0);
    if (services_.notifications) {
        services_.notifications->notifyScanCompleted(result, scan.appInfo, elapsed);
    }
    quorvane::log::info(logCategory, "Scan completed (riskScore: " + std::to_string(result.riskScore) +
                                         ", riskLevel: " + std::string(quorvane::json::toText(result.riskLevel)) + ")");
}

void ScanViewModel::applyScanFailure(const Running& job, const quorvane::IntakeFailure& failure)
{
    const QString description = describeScanFailure(failure, std::filesystem::path(job.path.toStdString()));
    const QString message = scanErrorMessage(description);
    setErrorMessage(message);
    setScanning(false);
    setScanProgress(std::nullopt);
    const QDateTime end = now();
    scanEndTime_ = end;
    publish();
    removeRecoveryKeys();
    if (services_.notifications) {
        services_.notifications->notifyScanFailed(QFileInfo(job.path).fileName(), message,
                                                  secondsBetween(job.start, end));
    }
    quorvane::log::error(logCategory, "Scan failed: " + description.toStdString());
}

void ScanViewModel::rescan()
{
    if (selectedFile_) {
        startScan(*selectedFile_);
    }
}

// --- cancel and recovery

void ScanViewModel::cancelScan()
{
    quorvane::log::info(logCategory, "Scan cancelled by user");
    const auto cancelled = selectedFile_;
    resetScanState();
    setSelectedFile(std::nullopt);
    removeRecoveryKeys();
    if (cancelled) {
        setPendingRecoveryFile(cancelled);
    }
    publish();
    emit dropZoneReset();
}

void ScanViewModel::checkInterruptedScan()
{
    // While this window scans, the keys are its own scan's.
    if (scanTask_ && !scanTask_->finished) {
        return;
    }
    if (!preferences_->boolean(RecoveryKeys::scanWasRunning, false)) {
        return;
    }
    const auto path = preferences_->string(RecoveryKeys::interruptedScanPath);
    if (!path || path->empty()) {
        return;
    }
    const QString file = QString::fromStdString(*path);
    if (QFileInfo::exists(file)) {
        setPendingRecoveryFile(file);
    }
    removeRecoveryKeys();
}

void ScanViewModel::resumeInterruptedScan()
{
    if (!pendingRecovery_) {
        return;
    }
    const QString path = *pendingRecovery_;
    setPendingRecoveryFile(std::nullopt);
    isUsingSyntheticSampleIPA_ = false;
    setSelectedFile(path);
    rescan();
}

// --- sample scans

namespace {
QString sampleFailure(const std::exception& failure) { return QString::fromStdString(failure.what()); }
}  // namespace

std::filesystem::path ScanViewModel::sampleArchiveFolder() const
{
    if (!services_.sampleArchiveFolder.empty()) {
        return services_.sampleArchiveFolder;
    }
    // A sample is made again whenever it is asked for: the cache is its
    // place. The same path each time keeps one history entry per sample,
    // and nothing is left in the temporary folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return std::filesystem::path(cache.toStdString()) / "Quorvane" / "Samples";
}

std::filesystem::path ScanViewModel::writeSample(const quorvane::UITestIPAFixtureBuilder::Profile& profile) const
{
    if (services_.writeSampleArchive) {
        return services_.writeSampleArchive(profile);
    }
    const std::filesystem::path folder = sampleArchiveFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::system_error(error);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
    return quorvane::UITestIPAFixtureBuilder::writeSampleArchive(profile, folder);
}

void ScanViewModel::scanSampleArchive()
{
    namespace Builder = quorvane::UITestIPAFixtureBuilder;
    std::filesystem::path archive;
    try {
        archive = writeSample(Builder::goodProfile());
    } catch (const std::exception& failure) {
        setErrorMessage(qText(L::format("Could not load sample IPA: %@", {sampleFailure(failure).toStdString()})));
        return;
    }
    scanFile(QString::fromStdString(archive.string()), true);
}

void ScanViewModel::startUITestSampleScan(std::optional<SampleProfile> profile)
{
    if (!profile) {
        return;
    }
    namespace Builder = quorvane::UITestIPAFixtureBuilder;
    std::filesystem::path archive;
    try {
        const bool bad = *profile == SampleProfile::bad;
        archive = writeSample(bad ? Builder::badProfile() : Builder::goodProfile());
    } catch (const std::exception& failure) {
        setErrorMessage(qText(L::text("UITest IPA build failed: ")) + sampleFailure(failure));
        return;
    }
    isUsingSyntheticSampleIPA_ = true;
    setSelectedFile(QString::fromStdString(archive.string()));
    setScanResult(std::nullopt);
    setErrorMessage(std::nullopt);
    publish();
    QPointer<ScanViewModel> self(this);
    scheduler().schedule(500, this, [self] {
        if (self) {
            self->rescan();
        }
    });
}

}  // namespace quorvane::app
