#include "Quorvane/Scan/ScanViewModel.hpp"

#include <QFileInfo>

#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Scan/ScanRunning.hpp"
#include "Quorvane/Scan/SecurityScope.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

ScanViewModel::ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                             std::shared_ptr<quorvane::Preferences> preferences, QObject* parent)
    : ScanViewModel(std::move(history), fileDialogs, clipboard, std::move(preferences), ScanFlowServices{}, parent)
{
}

ScanViewModel::ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                             std::shared_ptr<quorvane::Preferences> preferences, ScanFlowServices services,
                             QObject* parent)
    : QObject(parent),
      fileDialogs_(fileDialogs),
      clipboard_(clipboard),
      preferences_(std::move(preferences)),
      services_(std::move(services)),
      history_(std::move(history))
{
    if (!services_.engine) {
        services_.engine = std::make_shared<CoreScanEngine>(services_.installedCriteriaVersion);
    }
    if (!services_.scheduler) {
        ownScheduler_ = std::make_unique<QtScheduler>();
    }
}

ScanViewModel::~ScanViewModel()
{
    // Closing the window mid-scan: the scan and the PDF exports are
    // cancelled and end in the background, each removing what it unpacked
    // or rendered into; the application waits for them as it ends.
    cancelRunningScan();
    cancelPDFExports();
}

Scheduler& ScanViewModel::scheduler() const
{
    return services_.scheduler ? *services_.scheduler : *ownScheduler_;
}

SecurityScope& ScanViewModel::securityScope() const
{
    return services_.securityScope ? *services_.securityScope : SecurityScope::desktop();
}

QDateTime ScanViewModel::now() const { return scheduler().now(); }

// --- state

void ScanViewModel::setSelectedFile(std::optional<QString> path)
{
    if (selectedFile_ != path) {
        selectedFile_ = std::move(path);
        emit changed();
    }
}

QString ScanViewModel::selectedFileName() const
{
    return selectedFile_ ? QFileInfo(*selectedFile_).fileName() : QString();
}

void ScanViewModel::setScanning(bool scanning)
{
    if (isScanning_ != scanning) {
        isScanning_ = scanning;
        emit changed();
        emit scanningChanged(scanning);
    }
}

void ScanViewModel::setScanResult(std::optional<quorvane::ScanResult> result)
{
    if (scanResult_ == result) {
        return;
    }
    scanResult_ = std::move(result);
    emit changed();
    emit scanResultChanged();
}

void ScanViewModel::setAppInfo(std::optional<quorvane::AppInfo> info)
{
    if (appInfo_ != info) {
        appInfo_ = std::move(info);
        emit changed();
    }
}

void ScanViewModel::setRestoring(bool restoring)
{
    if (isRestoring_ != restoring) {
        isRestoring_ = restoring;
        emit changed();
    }
}

void ScanViewModel::setErrorMessage(std::optional<QString> message)
{
    if (errorMessage_ != message) {
        errorMessage_ = std::move(message);
        emit changed();
    }
}

QString ScanViewModel::currentView() const
{
    return view_ == View::history ? QStringLiteral("history") : QStringLiteral("scan");
}

void ScanViewModel::setView(View view)
{
    if (view_ != view) {
        view_ = view;
        emit changed();
    }
}

void ScanViewModel::setCurrentLanguage(const QString& code)
{
    if (currentLanguage_ != code) {
        currentLanguage_ = code;
        emit changed();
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
        emit changed();
    }
}

void ScanViewModel::setScanHistory(std::vector<quorvane::ScanHistoryEntry> history)
{
    // Every write notifies (a reload of the same entries included).
    scanHistory_ = std::move(history);
    emit changed();
}

void ScanViewModel::setCurrentCriteriaVersionForResult(std::optional<std::string> version)
{
    if (criteriaVersionForResult_ != version) {
        criteriaVersionForResult_ = std::move(version);
        emit changed();
    }
}

void ScanViewModel::setCurrentCriteriaFreshnessWarning(std::optional<QString> warning)
{
    if (freshnessWarning_ != warning) {
        freshnessWarning_ = std::move(warning);
        emit changed();
    }
}

void ScanViewModel::setCurrentCriteriaChangelogForResult(std::optional<QString> changelog)
{
    if (changelog_ != changelog) {
        changelog_ = std::move(changelog);
        emit changed();
    }
}

void ScanViewModel::setAppStoreConnectMetadataAudit(std::optional<quorvane::AppStoreConnectMetadataAuditResult> audit)
{
    if (metadataAudit_ != audit) {
        metadataAudit_ = std::move(audit);
        emit changed();
    }
}

void ScanViewModel::setTransporterDiagnostics(std::vector<quorvane::ITMSDiagnostic> diagnostics)
{
    if (diagnostics_ != diagnostics) {
        diagnostics_ = std::move(diagnostics);
        emit changed();
    }
}

void ScanViewModel::setPreviousComparable(std::optional<quorvane::ScanResult> result,
                                          std::optional<std::int64_t> score)
{
    previousComparableResult_ = std::move(result);
    previousComparableScore_ = score;
    emit changed();
}

void ScanViewModel::setScanLog(std::vector<ScanLogEntry> log)
{
    scanLog_ = std::move(log);
    emit scanLogChanged();
    emit changed();
}

void ScanViewModel::setCurrentCriteriaCheckedAtForResult(std::optional<quorvane::Date> checkedAt)
{
    criteriaCheckedAt_ = checkedAt;
    emit changed();
}

void ScanViewModel::setExportingPDF(bool exporting)
{
    if (isExportingPDF_ != exporting) {
        isExportingPDF_ = exporting;
        emit changed();
    }
}

void ScanViewModel::renewExportSuccessToken()
{
    exportSuccessToken_ = QUuid::createUuid();
    emit changed();
}

void ScanViewModel::setUsingSyntheticSampleIPA(bool sample)
{
    if (isUsingSyntheticSampleIPA_ != sample) {
        isUsingSyntheticSampleIPA_ = sample;
        emit changed();
    }
}

void ScanViewModel::setScanProgress(std::optional<ScanProgressState> progress)
{
    // Every report notifies, also one equal to the last.
    if (!progress && !scanProgress_) {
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
        activeSecurityScopedURL_.reset();
    }
}

void ScanViewModel::startSecurityScopedAccess(const QString& path)
{
    if (!activeSecurityScopedURL_ && securityScope().startAccessing(path)) {
        activeSecurityScopedURL_ = path;
    }
}

// --- shared operations

void ScanViewModel::resetScanState()
{
    cancelRunningScan();
    stopSecurityScopedAccess();
    setScanResult(std::nullopt);
    reviewRoomDigest_.reset();
    previousComparableResult_.reset();
    appInfo_.reset();
    appIconData_.reset();
    setErrorMessage(std::nullopt);
    setScanning(false);
    setScanProgress(std::nullopt);
    clearScanLog();
    metadataAudit_.reset();
    diagnostics_.clear();
    isUsingSyntheticSampleIPA_ = false;
    scanStartTime_.reset();
    scanEndTime_.reset();
    scanEndClock_.invalidate();
    emit changed();
}

void ScanViewModel::setLanguage(const QString& code)
{
    const std::string language = code.toStdString();
    if (!L::isSupportedLanguageCode(language)) {
        return;
    }
    preferences_->setValue(L::appLanguageKey, language);
    preferences_->setValue(L::appleLanguagesKey, std::vector<std::string>{language});
    setCurrentLanguage(code);
    rebuildReviewDigest();
}

void ScanViewModel::rebuildReviewDigest()
{
    if (!scanResult_) {
        if (reviewRoomDigest_) {
            reviewRoomDigest_.reset();
            emit changed();
        }
        return;
    }
    const std::string language = currentLanguage_.toStdString();
    // The digest's texts are made in the window's language.
    const L::LanguagePin pin(language);
    quorvane::ReviewRoomContext context;
    context.metadataAudit = metadataAudit_;
    context.transporterDiagnostics = diagnostics_;
    const std::optional<std::string> path =
        selectedFile_ ? std::optional<std::string>(selectedFile_->toStdString()) : std::nullopt;
    reviewRoomDigest_ = quorvane::ReviewRoomMapper::digest(*scanResult_, previousComparableResult_, appInfo_, path,
                                                           context, quorvane::Date::fromUnixSeconds(static_cast<double>(now().toMSecsSinceEpoch()) / 1000.0),
                                                           language);
    emit changed();
}

}  // namespace quorvane::app
