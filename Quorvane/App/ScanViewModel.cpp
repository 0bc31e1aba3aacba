/*
 * Holds one main window's scan state and turns user actions into changes of it. Setters store a
 * value and emit changed(), the one notification behind the QML properties; many compare first, so
 * an equal value stays silent. A new scan goes through scanFile(), which drops the old result and
 * error and then emits scanRequested(). Progress and outcome come back through the setters, since
 * nothing here runs the scanner. The recovery keys in the preferences are read and removed here,
 * not written.
 */
#include "Quorvane/App/ScanViewModel.hpp"

#include <QFileInfo>
#include <QPointer>

#include "Quorvane/Platform/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

// The dialogs and the clipboard are kept as references and must outlive this object. The
// preferences are shared and used later without a null check, so they must be set.
ScanViewModel::ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                             std::shared_ptr<quorvane::Preferences> preferences, QObject* parent)
    : QObject(parent),
      fileDialogs_(fileDialogs),
      clipboard_(clipboard),
      preferences_(std::move(preferences)),
      history_(std::move(history))
{
}

// --- state

void ScanViewModel::setSelectedFile(std::optional<QString> path)
{
    // No path and an empty path differ: going from nullopt to "" emits changed() and makes
    // hasSelectedFile() true.
    if (selectedFile_ != path) {
        selectedFile_ = std::move(path);
        emit changed();
    }
}

QString ScanViewModel::selectedFileName() const
{
    // "/builds/Demo.ipa" gives "Demo.ipa"; a path that ends in a slash gives an empty name.
    return selectedFile_ ? QFileInfo(*selectedFile_).fileName() : QString();
}

void ScanViewModel::setScanning(bool scanning)
{
    if (isScanning_ != scanning) {
        isScanning_ = scanning;
        // The flag is stored before both signals, so handlers of either one read the new value.
        emit changed();
        emit scanningChanged(scanning);
    }
}

void ScanViewModel::setScanResult(std::optional<quorvane::ScanResult> result)
{
    // Compared by value. scanFile() clears the result first, so a rescan that ends in an equal
    // result still signals twice: for the clearing and for the new value.
    if (scanResult_ == result) {
        return;
    }
    scanResult_ = std::move(result);
    emit changed();
    emit scanResultChanged();
}

void ScanViewModel::setAppInfo(std::optional<quorvane::AppInfo> info)
{
    appInfo_ = std::move(info);
    emit changed();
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
    scanHistory_ = std::move(history);
    emit changed();
}

void ScanViewModel::setCurrentCriteriaVersionForResult(std::optional<std::string> version)
{
    criteriaVersionForResult_ = std::move(version);
    emit changed();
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
    metadataAudit_ = std::move(audit);
    emit changed();
}

void ScanViewModel::setTransporterDiagnostics(std::vector<quorvane::ITMSDiagnostic> diagnostics)
{
    diagnostics_ = std::move(diagnostics);
    emit changed();
}

// --- operations

void ScanViewModel::resetScanState()
{
    // These three go through their setters so that scanningChanged() and scanResultChanged() reach
    // their listeners; handlers that run then still see the old app info and diagnostics. The
    // fields below are written directly and announced together by the last changed(). The selected
    // file, the view and a pending recovery are kept.
    setScanning(false);
    setScanResult(std::nullopt);
    setErrorMessage(std::nullopt);
    appInfo_.reset();
    metadataAudit_.reset();
    diagnostics_.clear();
    isUsingSyntheticSampleIPA_ = false;
    criteriaVersionForResult_.reset();
    emit changed();
}

void ScanViewModel::openHistory()
{
    history_.load(this, [this](std::vector<quorvane::ScanHistoryEntry> entries) {
        // Entries go in before the view switches, so the history screen does not open on the old
        // list. Until they arrive the current screen stays.
        setScanHistory(std::move(entries));
        setView(View::history);
    });
}

void ScanViewModel::clearHistory()
{
    history_.clear();
    setScanHistory({});
    resetScanState();
    setView(View::scan);
}

void ScanViewModel::pickFile()
{
    FileDialogRequest request;
    request.title = QString::fromStdString(quorvane::LocalizedString::text("Open IPA…"));
    request.nameFilters << QStringLiteral("iOS builds (*.ipa *.zip *.xcarchive)");
    request.canCreateFolders = false;
    // The panel may answer after this object is gone; the guarded pointer is then null and the
    // answer is dropped. A dismissed panel gives no path and leaves the current result alone.
    QPointer<ScanViewModel> self(this);
    fileDialogs_.openFile(request, [self](std::optional<QString> path) {
        if (self && path) {
            self->scanFile(*path, false);
        }
    });
}

void ScanViewModel::checkInterruptedScan()
{
    const bool wasRunning = preferences_->boolean(RecoveryKeys::scanWasRunning, false);
    const auto path = preferences_->string(RecoveryKeys::interruptedScanPath);
    if (wasRunning && path && QFileInfo::exists(QString::fromStdString(*path))) {
        setPendingRecoveryFile(QString::fromStdString(*path));
    }
    // Removed whether or not the file still exists, so an interrupted scan is offered once; from
    // here on the offer lives only in memory.
    preferences_->removeValue(RecoveryKeys::scanWasRunning);
    preferences_->removeValue(RecoveryKeys::interruptedScanPath);
}

void ScanViewModel::resumeInterruptedScan()
{
    if (!pendingRecovery_) {
        return;
    }
    // Copied first, because clearing the pending file destroys the string it would refer to.
    const QString path = *pendingRecovery_;
    setPendingRecoveryFile(std::nullopt);
    isUsingSyntheticSampleIPA_ = false;
    setSelectedFile(path);
    scanFile(path, false);
}

void ScanViewModel::setLanguage(const QString& code)
{
    namespace L = quorvane::LocalizedString;
    const std::string language = code.toStdString();
    // An unsupported code changes neither the preferences nor the shown language.
    if (!L::isSupportedLanguageCode(language)) {
        return;
    }
    preferences_->setValue(L::appLanguageKey, language);
    preferences_->setValue(L::appleLanguagesKey, std::vector<std::string>{language});
    setCurrentLanguage(code);
    // Comes last so that an override already finds the new language in both the preferences and
    // this object.
    rebuildReviewDigest();
}

// --- the scan flow's operations

void ScanViewModel::scanFile(const QString& path, bool sample)
{
    isUsingSyntheticSampleIPA_ = sample;
    setSelectedFile(path);
    // Cleared before the request goes out: a handler that answers at once would otherwise have its
    // result or error wiped. App info, diagnostics and the metadata audit are left, so a caller
    // that wants them gone calls resetScanState() first.
    setScanResult(std::nullopt);
    setErrorMessage(std::nullopt);
    emit scanRequested(path, sample);
}

void ScanViewModel::rescan()
{
    if (selectedFile_) {
        scanFile(*selectedFile_, isUsingSyntheticSampleIPA_);
    }
}

void ScanViewModel::scanSampleArchive() {}

void ScanViewModel::cancelScan()
{
    // Kept aside because the selection is cleared below; it then becomes the pending file, so the
    // user can resume what was cancelled. With no selection, any earlier offer is withdrawn.
    const auto cancelled = selectedFile_;
    resetScanState();
    setSelectedFile(std::nullopt);
    preferences_->removeValue(RecoveryKeys::scanWasRunning);
    preferences_->removeValue(RecoveryKeys::interruptedScanPath);
    setPendingRecoveryFile(cancelled);
    // A fresh id differs each time, so bindings on the token react even to two cancels in a row.
    // It has no setter, hence the explicit changed().
    dropZoneResetToken_ = QUuid::createUuid();
    emit changed();
}

void ScanViewModel::startUITestSampleScan(std::optional<SampleProfile>) {}

void ScanViewModel::selectHistoryEntry(const quorvane::ScanHistoryEntry& entry)
{
    if (entry.scanResult) {
        setSelectedFile(QString::fromStdString(entry.filePath));
        // Criteria version and app info are set before the result, so handlers of
        // scanResultChanged() find values that belong to it.
        setCurrentCriteriaVersionForResult(entry.criteriaVersion);
        setAppInfo(entry.appInfo);
        setScanResult(entry.scanResult);
        return;
    }
    // An entry without a stored result can only be shown by scanning its file again.
    scanFile(QString::fromStdString(entry.filePath), false);
}

void ScanViewModel::rescanHistoryEntry(const quorvane::ScanHistoryEntry& entry)
{
    // scanFile() alone would keep the previous app info, audit and diagnostics beside the new
    // scan.
    resetScanState();
    scanFile(QString::fromStdString(entry.filePath), false);
}

void ScanViewModel::exportPDF() {}
void ScanViewModel::copyJSON() {}
bool ScanViewModel::exportRemediationMarkdown() { return false; }
bool ScanViewModel::copyRemediationMarkdown() { return false; }
bool ScanViewModel::copyMachineSummaryJSON() { return false; }
bool ScanViewModel::exportSubmissionPack() { return false; }
void ScanViewModel::exportPrivacyManifest() {}

ReviewContextImportOutcome ScanViewModel::importTransporterLog(const QString&)
{
    return ReviewContextImportOutcome::cancelled();
}
ReviewContextImportOutcome ScanViewModel::importTransporterLogFile() { return ReviewContextImportOutcome::cancelled(); }
ReviewContextImportOutcome ScanViewModel::importMetadataJSON(const QString&)
{
    return ReviewContextImportOutcome::cancelled();
}
ReviewContextImportOutcome ScanViewModel::importMetadataJSONFile() { return ReviewContextImportOutcome::cancelled(); }
ReviewContextImportOutcome ScanViewModel::applySampleReviewContext(quorvane::ReviewContextSampleScenario)
{
    return ReviewContextImportOutcome::cancelled();
}
void ScanViewModel::rebuildReviewDigest() {}

}  // namespace quorvane::app
