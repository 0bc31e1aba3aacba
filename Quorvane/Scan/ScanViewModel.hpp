#pragma once
// A main window's scan flow: the chosen file, the running scan with its
// progress and log, the result and what belongs to it (app facts, icon,
// criteria), the window's one error text, the screen shown, the in-memory
// history, the interrupted-scan recovery and the file admission. The
// result's review context with its digest (ScanReviewContext) and its
// exports (ScanExports) are objects of their own that it owns.
//
// It lives on the GUI thread: every field is read and written there and
// every operation is entered there. The scan itself runs as background work
// (startScanJob); its progress and outcome come back to the GUI thread, and
// nothing of a scan that was cancelled or replaced arrives any more.
// Starting a scan while one runs cancels the running one without waiting
// for it: the cancelled scan ends in the background and removes its own
// temporary folder; so does the view model's destruction (closing the
// window mid-scan). The application waits for such scans as it ends.
//
// Dialogs never block: operations that ask for a file or a place continue
// when the answer comes.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane/Foundation/HistoryUseCase.hpp"
#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/Scan/ScanEngine.hpp"
#include "Quorvane/Scan/ScanExports.hpp"
#include "Quorvane/Scan/ScanLog.hpp"
#include "Quorvane/Scan/ScanReviewContext.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"
#include "QuorvaneCore/Reports/PDFExportJob.hpp"

namespace quorvane::app {

class FileDialogs;
class Clipboard;
class Scheduler;
class SecurityScope;

// Preference keys of the interrupted-scan recovery.
namespace RecoveryKeys {
inline constexpr std::string_view scanWasRunning = "quorvane_scan_was_running";
inline constexpr std::string_view interruptedScanPath = "quorvane_interrupted_scan_path";
// The temporary directory the running scan unpacks into, so the next launch
// looks there too for what a killed run left.
inline constexpr std::string_view temporaryDirectory = "quorvane_interrupted_scan_temporary_directory";
}  // namespace RecoveryKeys

// Announces finished and failed scans (desktop notifications).
class ScanNotifications {
public:
    virtual ~ScanNotifications() = default;
    virtual void notifyScanCompleted(const quorvane::ScanResult& result, const quorvane::AppInfo& appInfo,
                                     double elapsedSeconds) = 0;
    virtual void notifyScanFailed(const QString& fileName, const QString& message, double elapsedSeconds) = 0;
};

// What the scan flow uses besides the shell's services; every member may be
// left empty for the real one.
struct ScanFlowServices {
    // Null: the core's scanner.
    std::shared_ptr<ScanEngine> engine;
    // Null: real time and Qt's timers.
    Scheduler* scheduler = nullptr;
    // Null: nothing is announced.
    ScanNotifications* notifications = nullptr;
    // Null: the desktop's (every access granted, a bookmark is the path).
    SecurityScope* securityScope = nullptr;
    // The installed criteria version; null for the criteria folder's.
    std::function<std::optional<std::string>()> installedCriteriaVersion;
    // The PDF renderer; null looks for the command line beside the app.
    ScanExports::PDFRenderer pdfRenderer;
    // Writes a sample archive; null for the core's builder (/usr/bin/zip).
    std::function<std::filesystem::path(const quorvane::UITestIPAFixtureBuilder::Profile&)> writeSampleArchive;
    // Where the core's builder keeps the sample archives, one per profile,
    // written again over the last one; empty for the user's cache folder
    // ($XDG_CACHE_HOME/Quorvane/Samples).
    std::filesystem::path sampleArchiveFolder;
    // Where the sample review contexts are read; null for the built-in ones.
    ScanReviewContext::SampleLoader loadSampleReviewContext;
};

class ScanViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each main window has its own")
    Q_PROPERTY(QString selectedFilePath READ selectedFilePath NOTIFY selectedFileChanged FINAL)
    Q_PROPERTY(QString selectedFileName READ selectedFileName NOTIFY selectedFileChanged FINAL)
    Q_PROPERTY(bool hasSelectedFile READ hasSelectedFile NOTIFY selectedFileChanged FINAL)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY scanningChanged FINAL)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY scanResultChanged FINAL)
    Q_PROPERTY(bool isViewingHistoricalResult READ isViewingHistoricalResult NOTIFY viewingHistoricalResultChanged FINAL)
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY restoringChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged FINAL)
    // "scan" or "history".
    Q_PROPERTY(QString currentView READ currentView NOTIFY currentViewChanged FINAL)
    Q_PROPERTY(QString currentLanguage READ currentLanguage NOTIFY currentLanguageChanged FINAL)
    Q_PROPERTY(bool hasPendingRecovery READ hasPendingRecovery NOTIFY pendingRecoveryChanged FINAL)
    Q_PROPERTY(QString pendingRecoveryFileName READ pendingRecoveryFileName NOTIFY pendingRecoveryChanged FINAL)
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY scanHistoryChanged FINAL)
    Q_PROPERTY(bool isUsingSyntheticSampleIPA READ isUsingSyntheticSampleIPA NOTIFY usingSyntheticSampleIPAChanged FINAL)
    // The last progress report: phase, percent, step, hasAmount, done, total;
    // empty before the first report of a scan.
    Q_PROPERTY(QVariantMap scanProgress READ scanProgressMap NOTIFY scanProgressChanged FINAL)
    Q_PROPERTY(bool hasScanProgress READ hasScanProgress NOTIFY scanProgressChanged FINAL)
    // The log lines, oldest first: id, timestamp, step, percent,
    // elapsedSeconds, elapsedLabel.
    Q_PROPERTY(QVariantList scanLog READ scanLogList NOTIFY scanLogChanged FINAL)
    Q_PROPERTY(int scanLogCount READ scanLogCount NOTIFY scanLogChanged FINAL)
    // Invalid when there is none.
    Q_PROPERTY(QDateTime scanStartTime READ scanStartTime NOTIFY scanTimesChanged FINAL)
    Q_PROPERTY(QDateTime scanEndTime READ scanEndTime NOTIFY scanTimesChanged FINAL)
    // End minus start of the last finished scan; -1 without one.
    Q_PROPERTY(double scanDurationSeconds READ scanDurationSeconds NOTIFY scanTimesChanged FINAL)
    Q_PROPERTY(QString appIconData READ appIconDataText NOTIFY appIconDataChanged FINAL)
    // -1 without an earlier scan of the same app.
    Q_PROPERTY(int previousComparableScore READ previousComparableScoreValue NOTIFY previousComparableChanged FINAL)

public:
    enum class View { scan, history };

    ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                  std::shared_ptr<quorvane::Preferences> preferences, QObject* parent = nullptr);
    ScanViewModel(HistoryUseCase history, FileDialogs& fileDialogs, Clipboard& clipboard,
                  std::shared_ptr<quorvane::Preferences> preferences, ScanFlowServices services,
                  QObject* parent = nullptr);
    // Cancels a running scan and the running PDF exports, without waiting
    // for them.
    ~ScanViewModel() override;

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
    bool isViewingHistoricalResult() const { return isViewingHistoricalResult_; }
    const std::optional<quorvane::AppInfo>& appInfo() const { return appInfo_; }
    void setAppInfo(std::optional<quorvane::AppInfo> info);
    const std::optional<std::string>& appIconData() const { return appIconData_; }
    QString appIconDataText() const { return appIconData_ ? QString::fromStdString(*appIconData_) : QString(); }
    const std::optional<std::int64_t>& previousComparableScore() const { return previousComparableScore_; }
    int previousComparableScoreValue() const
    {
        return previousComparableScore_ ? static_cast<int>(*previousComparableScore_) : -1;
    }
    const std::optional<quorvane::ScanResult>& previousComparableResult() const { return previousComparableResult_; }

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

    const std::vector<quorvane::ScanHistoryEntry>& scanHistory() const { return scanHistory_; }
    void setScanHistory(std::vector<quorvane::ScanHistoryEntry> history);
    bool hasHistory() const { return !scanHistory_.empty(); }
    // The last damaged history file a read or save of this window found and
    // set aside, until dismissed or the history is cleared.
    const std::optional<quorvane::HistoryRecovery>& historyRecovery() const { return historyRecovery_; }
    void setHistoryRecovery(std::optional<quorvane::HistoryRecovery> recovery);

    bool isUsingSyntheticSampleIPA() const { return isUsingSyntheticSampleIPA_; }

    // The criteria the current result was made with, and what the window
    // copies in (its freshness warning and the known update's changelog).
    const std::optional<std::string>& currentCriteriaVersionForResult() const { return criteriaVersionForResult_; }
    void setCurrentCriteriaVersionForResult(std::optional<std::string> version);
    const std::optional<quorvane::Date>& currentCriteriaCheckedAtForResult() const { return criteriaCheckedAt_; }
    const std::optional<QString>& currentCriteriaFreshnessWarning() const { return freshnessWarning_; }
    void setCurrentCriteriaFreshnessWarning(std::optional<QString> warning);
    const std::optional<QString>& currentCriteriaChangelogForResult() const { return changelog_; }
    void setCurrentCriteriaChangelogForResult(std::optional<QString> changelog);

    // The review context of the result and its review-room digest.
    ScanReviewContext* reviewContext() const { return reviewContext_; }
    // The scan's clock (the scheduler's).
    QDateTime now() const;

    // What a scan leaves beside its result, set directly by view fixtures
    // and tests of the results screen (a scan sets them itself).
    void setPreviousComparable(std::optional<quorvane::ScanResult> result, std::optional<std::int64_t> score);
    void setScanLog(std::vector<ScanLogEntry> log);
    void setCurrentCriteriaCheckedAtForResult(std::optional<quorvane::Date> checkedAt);
    void setUsingSyntheticSampleIPA(bool sample);

    // --- the running or last scan
    const std::optional<ScanProgressState>& scanProgress() const { return scanProgress_; }
    QVariantMap scanProgressMap() const { return scanProgress_ ? scanProgress_->toVariant() : QVariantMap(); }
    bool hasScanProgress() const { return scanProgress_.has_value(); }
    const std::vector<ScanLogEntry>& scanLog() const { return scanLog_; }
    QVariantList scanLogList() const;
    int scanLogCount() const { return static_cast<int>(scanLog_.size()); }
    QDateTime scanStartTime() const { return scanStartTime_.value_or(QDateTime()); }
    QDateTime scanEndTime() const { return scanEndTime_.value_or(QDateTime()); }
    // A steady clock started as the last scan's outcome arrived (invalid
    // before it and after a reset): how long its results took to show.
    const QElapsedTimer& scanEndClock() const { return scanEndClock_; }
    double scanDurationSeconds() const;
    const std::optional<QString>& activeSecurityScopedFile() const { return activeSecurityScopedURL_; }

    const HistoryUseCase& historyUseCase() const { return history_; }

    // --- operations the shell calls
    // Clears the result and everything that belongs to it, the error, the
    // progress, the log and the times; cancels a running scan (not awaited).
    Q_INVOKABLE virtual void resetScanState();
    // Reads the stored history into scanHistory (in the background; the
    // window does it when it first appears, so the sidebar and the
    // comparison with the previous scan of an app have it from the start).
    void loadHistory();
    // What a read of the history store answers, taken into the window: a
    // damaged file's report (when the read found one), then the entries.
    void takeLoadedHistory(LoadedHistory loaded);
    // Shows the history screen and loads the history into it.
    Q_INVOKABLE virtual void openHistory();
    // Empties the history (the file in the background) and goes back to the
    // scan screen.
    Q_INVOKABLE virtual void clearHistory();
    // The open panel, then a scan of the chosen file.
    Q_INVOKABLE virtual void pickFile();
    // The folder panel for an .xcarchive folder, then a scan of it.
    Q_INVOKABLE virtual void pickArchiveFolder();
    // Offers the file of a scan that was running when the app last ended.
    virtual void checkInterruptedScan();
    Q_INVOKABLE virtual void resumeInterruptedScan();
    // Stores the language and rebuilds what follows it.
    Q_INVOKABLE virtual void setLanguage(const QString& code);

    // --- the scan
    // File admission of a known location, then the scan (sample: the
    // built-in sample archive).
    virtual void scanFile(const QString& path, bool sample);
    // A drop on the window: the first URL only. False when the drop offers
    // no file (its message is shown); the admission finishes on the GUI
    // thread after the call.
    Q_INVOKABLE virtual bool handleDrop(const QList<QUrl>& urls);
    Q_INVOKABLE virtual void rescan();
    Q_INVOKABLE virtual void scanSampleArchive();
    Q_INVOKABLE virtual void cancelScan();
    virtual void startUITestSampleScan(std::optional<SampleProfile> profile);
    // Starts the scan of an admitted file (no checks).
    void startScan(const QString& path);
    // Refuses a file: stops the scan, clears the result and shows message.
    void rejectFile(const QString& message);

    // --- history
    virtual void selectHistoryEntry(const quorvane::ScanHistoryEntry& entry);
    virtual void rescanHistoryEntry(const quorvane::ScanHistoryEntry& entry);

    // --- exports
    ScanExports* exports() const { return exports_; }
    // Puts other exports in place of these (tests); takes them over.
    void setExports(ScanExports* exports);

signals:
    // Each signal is sent only when what it names really changed (a group
    // names what always changes together).
    // selectedFilePath, selectedFileName and hasSelectedFile.
    void selectedFileChanged();
    // isScanning.
    void scanningChanged(bool scanning);
    // scanResult and hasResult, by value.
    void scanResultChanged();
    void viewingHistoricalResultChanged();
    void restoringChanged();
    // errorMessage and hasError.
    void errorMessageChanged();
    void currentViewChanged();
    void currentLanguageChanged();
    // hasPendingRecovery and pendingRecoveryFileName.
    void pendingRecoveryChanged();
    // scanHistory and hasHistory; every write of the list (a reload of the
    // same entries included).
    void scanHistoryChanged();
    void historyRecoveryChanged();
    void usingSyntheticSampleIPAChanged();
    // Every progress report, also one equal to the last.
    void scanProgressChanged();
    void scanLogChanged();
    // scanStartTime, scanEndTime and scanDurationSeconds.
    void scanTimesChanged();
    void appIconDataChanged();
    // previousComparableScore and previousComparableResult.
    void previousComparableChanged();
    void appInfoChanged();
    // The criteria of the result: its version, when it was checked, the
    // freshness warning and the changelog.
    void criteriaForResultChanged();

    // Events, sent as they happen.
    // The drop zone starts afresh (after a cancelled or refused scan).
    void dropZoneReset();

private:
    struct Running;

    // The values last announced, for those the flow writes directly: every
    // write is followed by publish(), which sends the signals of what
    // differs from them.
    struct Published {
        std::optional<QString> selectedFile;
        bool isViewingHistoricalResult = false;
        bool isRestoring = false;
        std::optional<QString> errorMessage;
        View view = View::scan;
        QString currentLanguage;
        std::optional<QString> pendingRecovery;
        bool isUsingSyntheticSampleIPA = false;
        std::optional<QDateTime> scanStartTime;
        std::optional<QDateTime> scanEndTime;
        std::optional<std::string> appIconData;
        std::optional<std::int64_t> previousComparableScore;
        std::optional<quorvane::ScanResult> previousComparableResult;
        std::optional<quorvane::AppInfo> appInfo;
        std::optional<std::string> criteriaVersionForResult;
        std::optional<quorvane::Date> criteriaCheckedAt;
        std::optional<QString> changelog;
        std::optional<QString> freshnessWarning;
    };
    // Brings published_ up to date; the signals to send, as bits.
    std::uint32_t takeChanges();
    void publish();

    Scheduler& scheduler() const;
    SecurityScope& securityScope() const;
    void stopSecurityScopedAccess();
    void startSecurityScopedAccess(const QString& path);
    void setScanProgress(std::optional<ScanProgressState> progress);
    void clearScanLog();
    void cancelRunningScan();
    void removeRecoveryKeys();
    void handleScanProgress(const Running* job, const quorvane::ScanProgress& report);
    void finishScan(const Running* job, ScanEngine::Outcome outcome);
    void applyScanSuccess(const Running& job, quorvane::ComplianceScanner::Scan scan);
    void applyScanFailure(const Running& job, const quorvane::IntakeFailure& failure);
    void admitAfterWait(const QString& path, int waitsLeft);
    void restoreHistoryAccess(const quorvane::ScanHistoryEntry& entry);
    void renewHistoryBookmark(const std::string& filePath, const QString& path);

protected:
    FileDialogs& fileDialogs_;
    Clipboard& clipboard_;
    std::shared_ptr<quorvane::Preferences> preferences_;

private:
    // The folder the sample archives are kept in, and one written there.
    std::filesystem::path sampleArchiveFolder() const;
    std::filesystem::path writeSample(const quorvane::UITestIPAFixtureBuilder::Profile& profile) const;

    ScanFlowServices services_;
    std::unique_ptr<Scheduler> ownScheduler_;

    HistoryUseCase history_;
    std::optional<QString> selectedFile_;
    bool isScanning_ = false;
    std::optional<quorvane::ScanResult> scanResult_;
    bool isViewingHistoricalResult_ = false;
    std::optional<quorvane::AppInfo> appInfo_;
    std::optional<QString> errorMessage_;
    View view_ = View::scan;
    std::vector<quorvane::ScanHistoryEntry> scanHistory_;
    std::optional<quorvane::HistoryRecovery> historyRecovery_;
    std::optional<std::int64_t> previousComparableScore_;
    std::optional<quorvane::ScanResult> previousComparableResult_;
    std::optional<std::string> appIconData_;
    QString currentLanguage_ = QStringLiteral("en");
    bool isRestoring_ = false;
    std::optional<std::string> criteriaVersionForResult_;
    std::optional<quorvane::Date> criteriaCheckedAt_;
    std::optional<QString> changelog_;
    std::optional<QString> freshnessWarning_;
    std::optional<ScanProgressState> scanProgress_;
    std::vector<ScanLogEntry> scanLog_;
    bool isUsingSyntheticSampleIPA_ = false;
    std::optional<QDateTime> scanStartTime_;
    std::optional<QDateTime> scanEndTime_;
    QElapsedTimer scanEndClock_;
    std::optional<QString> pendingRecovery_;
    ScanReviewContext* reviewContext_;
    ScanExports* exports_;
    std::optional<QString> activeSecurityScopedURL_;
    // Renewed by every admission, reset and scan start: an admission still
    // waiting for its file goes on only while it is the latest.
    std::uint64_t admissionToken_ = 0;
    Published published_;

    // The current scan; a cancelled one is let go and ends by itself.
    std::unique_ptr<Running> scanTask_;
};

}  // namespace quorvane::app
