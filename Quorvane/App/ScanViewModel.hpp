#pragma once
// A main window's scan state: the chosen file, the running scan, the
// result, the window's one error text, the screen shown, the in-memory
// history and the criteria values that go with the result.
//
// The application shell reads and sets this state and calls the operations
// below; the scan itself (running the scanner, exports, imports, history
// restore, recovery) belongs to the scan flow, which fills in the
// operations marked "scan flow" (until then they keep the state consistent
// and do nothing more).

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane/App/HistoryUseCase.hpp"
#include "Quorvane/App/LaunchArguments.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditResult.hpp"
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

namespace quorvane::app {

class FileDialogs;
class Clipboard;

// The answer of a review-context import.
struct ReviewContextImportOutcome {
    enum class Kind { imported, cancelled, failed };
    Kind kind = Kind::cancelled;
    QString message;  // for failed

    static ReviewContextImportOutcome imported() { return {Kind::imported, {}}; }
    static ReviewContextImportOutcome cancelled() { return {Kind::cancelled, {}}; }
    static ReviewContextImportOutcome failed(QString message) { return {Kind::failed, std::move(message)}; }
    bool operator==(const ReviewContextImportOutcome&) const = default;
};

// Preference keys of the interrupted-scan recovery.
namespace RecoveryKeys {
inline constexpr std::string_view scanWasRunning = "quorvane_scan_was_running";
inline constexpr std::string_view interruptedScanPath = "quorvane_interrupted_scan_path";
}  // namespace RecoveryKeys

class ScanViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each main window has its own")
    Q_PROPERTY(QString selectedFilePath READ selectedFilePath NOTIFY changed)
    Q_PROPERTY(QString selectedFileName READ selectedFileName NOTIFY changed)
    Q_PROPERTY(bool hasSelectedFile READ hasSelectedFile NOTIFY changed)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    // "scan" or "history".
    Q_PROPERTY(QString currentView READ currentView NOTIFY changed)
    Q_PROPERTY(QString currentLanguage READ currentLanguage NOTIFY changed)
    Q_PROPERTY(bool hasPendingRecovery READ hasPendingRecovery NOTIFY changed)
    Q_PROPERTY(QString pendingRecoveryFileName READ pendingRecoveryFileName NOTIFY changed)
    Q_PROPERTY(QString dropZoneResetToken READ dropZoneResetToken NOTIFY changed)
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY changed)
    Q_PROPERTY(bool isUsingSyntheticSampleIPA READ isUsingSyntheticSampleIPA NOTIFY changed)
    Q_PROPERTY(bool isExportingPDF READ isExportingPDF NOTIFY changed)

public:
    enum class View { scan, history };

    ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                  std::shared_ptr<quorvane::Preferences> preferences, QObject* parent = nullptr);

    // --- state
    const std::optional<QString>& selectedFile() const { return selectedFile_; }
    void setSelectedFile(std::optional<QString> path);
    QString selectedFilePath() const { return selectedFile_.value_or(QString()); }
    QString selectedFileName() const;
    bool hasSelectedFile() const { return selectedFile_.has_value(); }

    bool isScanning() const { return isScanning_; }
    void setScanning(bool scanning);

    const std::optional<quorvane::ScanResult>& scanResult() const { return scanResult_; }
    void setScanResult(std::optional<quorvane::ScanResult> result);
    bool hasResult() const { return scanResult_.has_value(); }
    const std::optional<quorvane::AppInfo>& appInfo() const { return appInfo_; }
    void setAppInfo(std::optional<quorvane::AppInfo> info);

    bool isRestoring() const { return isRestoring_; }
    void setRestoring(bool restoring);

    const std::optional<QString>& error() const { return errorMessage_; }
    bool hasError() const { return errorMessage_.has_value(); }
    QString errorMessage() const { return errorMessage_.value_or(QString()); }
    void setErrorMessage(std::optional<QString> message);

    View view() const { return view_; }
    QString currentView() const;
    void setView(View view);

    QString currentLanguage() const { return currentLanguage_; }
    void setCurrentLanguage(const QString& code);

    const std::optional<QString>& pendingRecoveryFile() const { return pendingRecovery_; }
    bool hasPendingRecovery() const { return pendingRecovery_.has_value(); }
    QString pendingRecoveryFileName() const;
    void setPendingRecoveryFile(std::optional<QString> path);

    QString dropZoneResetToken() const { return dropZoneResetToken_.toString(QUuid::WithoutBraces); }

    const std::vector<quorvane::ScanHistoryEntry>& scanHistory() const { return scanHistory_; }
    void setScanHistory(std::vector<quorvane::ScanHistoryEntry> history);
    bool hasHistory() const { return !scanHistory_.empty(); }

    bool isUsingSyntheticSampleIPA() const { return isUsingSyntheticSampleIPA_; }
    bool isExportingPDF() const { return isExportingPDF_; }

    // The criteria the current result was made with, and what the window
    // copies in (its freshness warning and the known update's changelog).
    const std::optional<std::string>& currentCriteriaVersionForResult() const { return criteriaVersionForResult_; }
    void setCurrentCriteriaVersionForResult(std::optional<std::string> version);
    const std::optional<QString>& currentCriteriaFreshnessWarning() const { return freshnessWarning_; }
    void setCurrentCriteriaFreshnessWarning(std::optional<QString> warning);
    const std::optional<QString>& currentCriteriaChangelogForResult() const { return changelog_; }
    void setCurrentCriteriaChangelogForResult(std::optional<QString> changelog);

    const std::optional<quorvane::AppStoreConnectMetadataAuditResult>& appStoreConnectMetadataAudit() const
    {
        return metadataAudit_;
    }
    void setAppStoreConnectMetadataAudit(std::optional<quorvane::AppStoreConnectMetadataAuditResult> audit);
    const std::vector<quorvane::ITMSDiagnostic>& transporterDiagnostics() const { return diagnostics_; }
    void setTransporterDiagnostics(std::vector<quorvane::ITMSDiagnostic> diagnostics);

    const HistoryUseCase& historyUseCase() const { return history_; }

    // --- operations the shell calls
    // Clears the result and everything that belongs to it, the error, the
    // progress and the scanning flag.
    Q_INVOKABLE virtual void resetScanState();
    // Loads the history, then shows the history screen.
    Q_INVOKABLE virtual void openHistory();
    // Empties the history (the file in the background) and goes back to the
    // scan screen.
    Q_INVOKABLE virtual void clearHistory();
    // The open panel, then a scan of the chosen file.
    Q_INVOKABLE virtual void pickFile();
    // Offers the file of a scan that was running when the app last ended.
    virtual void checkInterruptedScan();
    Q_INVOKABLE virtual void resumeInterruptedScan();
    // Stores the language and rebuilds what follows it.
    Q_INVOKABLE virtual void setLanguage(const QString& code);

    // Scan flow:
    virtual void scanFile(const QString& path, bool sample);
    Q_INVOKABLE virtual void rescan();
    Q_INVOKABLE virtual void scanSampleArchive();
    Q_INVOKABLE virtual void cancelScan();
    virtual void startUITestSampleScan(std::optional<SampleProfile> profile);
    virtual void selectHistoryEntry(const quorvane::ScanHistoryEntry& entry);
    virtual void rescanHistoryEntry(const quorvane::ScanHistoryEntry& entry);
    virtual void exportPDF();
    // Throws std::runtime_error when the result cannot be encoded.
    virtual void copyJSON();
    virtual bool exportRemediationMarkdown();
    virtual bool copyRemediationMarkdown();
    virtual bool copyMachineSummaryJSON();
    virtual bool exportSubmissionPack();
    virtual void exportPrivacyManifest();
    virtual ReviewContextImportOutcome importTransporterLog(const QString& text);
    virtual ReviewContextImportOutcome importTransporterLogFile();
    virtual ReviewContextImportOutcome importMetadataJSON(const QString& text);
    virtual ReviewContextImportOutcome importMetadataJSONFile();
    virtual ReviewContextImportOutcome applySampleReviewContext(quorvane::ReviewContextSampleScenario scenario);
    virtual void rebuildReviewDigest();

signals:
    void changed();
    // Only on a change of the flag.
    void scanningChanged(bool scanning);
    // Only when the result changes by value.
    void scanResultChanged();
    // The scan flow's seam: a scan of path was asked for.
    void scanRequested(const QString& path, bool sample);

protected:
    FileDialogs& fileDialogs_;
    Clipboard& clipboard_;
    std::shared_ptr<quorvane::Preferences> preferences_;

private:
    HistoryUseCase history_;
    std::optional<QString> selectedFile_;
    bool isScanning_ = false;
    std::optional<quorvane::ScanResult> scanResult_;
    std::optional<quorvane::AppInfo> appInfo_;
    bool isRestoring_ = false;
    std::optional<QString> errorMessage_;
    View view_ = View::scan;
    QString currentLanguage_ = QStringLiteral("en");
    std::optional<QString> pendingRecovery_;
    QUuid dropZoneResetToken_ = QUuid::createUuid();
    std::vector<quorvane::ScanHistoryEntry> scanHistory_;
    bool isUsingSyntheticSampleIPA_ = false;
    bool isExportingPDF_ = false;
    std::optional<std::string> criteriaVersionForResult_;
    std::optional<QString> freshnessWarning_;
    std::optional<QString> changelog_;
    std::optional<quorvane::AppStoreConnectMetadataAuditResult> metadataAudit_;
    std::vector<quorvane::ITMSDiagnostic> diagnostics_;
};

}  // namespace quorvane::app
