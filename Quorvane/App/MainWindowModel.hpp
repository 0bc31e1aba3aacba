#pragma once
// The state and behaviour of one main window: its scan view model, its
// criteria status, its command receiver, the few flags of its own (sidebar,
// popovers, first-run guide, announcement, the verdict feedback and the
// results column's scroll reset), what it does when it first comes on
// screen, how it answers each command, and the actions its controls ask
// for, each named for what it does (several controls may ask for one).
//
// Every window has its own; only the preferences are shared.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "Quorvane/Foundation/AppConfig.hpp"
#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/CriteriaCheck.hpp"
#include "Quorvane/Foundation/GadgetListModel.hpp"
#include "Quorvane/App/MainWindowValues.hpp"
#include "Quorvane/Scan/AnnouncementValues.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Scan/ShellServices.hpp"
#include "Quorvane/History/WindowHistory.hpp"
#include "Quorvane/MainViews/AboutPanelModel.hpp"
#include "Quorvane/MainViews/AIModeModel.hpp"
#include "QuorvaneCore/Model/AppStoreDecision.hpp"

namespace quorvane::app {

class CriteriaFeed;
class ResultsScreenState;

// The base is named in full: the QML type registration resolves it by that
// name from the scan module.
class MainWindowModel : public quorvane::app::ScanActions {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application for each main window")
    Q_PROPERTY(quorvane::app::ScanViewModel* scan READ scan CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::CriteriaCheck* criteria READ criteria CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AppState* app READ app CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AIModeModel* aiMode READ aiMode CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AboutPanelModel* about READ about CONSTANT FINAL)
    // The window's preferences (a PreferenceStore), for the header menus.
    Q_PROPERTY(QObject* preferences READ preferencesObject CONSTANT FINAL)

    Q_PROPERTY(bool sidebarVisible READ sidebarVisible WRITE setSidebarVisible NOTIFY sidebarVisibleChanged FINAL)
    // The sidebar's recent scans are in sight (the window shown and not
    // minimised, the sidebar open): their ages ("10 seconds ago") advance
    // while this holds, and stand still otherwise.
    Q_PROPERTY(bool recentScansInSight READ recentScansInSight WRITE setRecentScansInSight NOTIFY
                   recentScansInSightChanged FINAL)
    Q_PROPERTY(bool showHelpPopover READ showHelpPopover WRITE setShowHelpPopover NOTIFY showHelpPopoverChanged FINAL)
    Q_PROPERTY(bool showCriteriaPopover READ showCriteriaPopover WRITE setShowCriteriaPopover NOTIFY
                   showCriteriaPopoverChanged FINAL)
    Q_PROPERTY(bool showOnboarding READ showOnboarding WRITE setShowOnboarding NOTIFY showOnboardingChanged FINAL)
    // "", "ready", "risky" or "blocked"; the trigger flips with every verdict.
    Q_PROPERTY(QString lastVerdictDecision READ lastVerdictDecision NOTIFY verdictChanged FINAL)
    Q_PROPERTY(bool verdictHapticTrigger READ verdictHapticTrigger NOTIFY verdictChanged FINAL)

    Q_PROPERTY(bool hasAnnouncement READ hasAnnouncement NOTIFY announcementChanged FINAL)
    Q_PROPERTY(quorvane::app::AnnouncementValues announcement READ announcement NOTIFY announcementChanged FINAL)

    Q_PROPERTY(bool aiActive READ aiActive NOTIFY aiActiveChanged FINAL)
    Q_PROPERTY(QString criteriaVersion READ criteriaVersion NOTIFY criteriaVersionChanged FINAL)
    // "scan" or "results".
    Q_PROPERTY(QString column READ column NOTIFY columnChanged FINAL)
    // "idle", "scanning", "empty" or "none".
    Q_PROPERTY(QString workBlock READ workBlock NOTIFY workBlockChanged FINAL)
    Q_PROPERTY(bool errorFloats READ errorFloats NOTIFY errorFloatsChanged FINAL)
    // Follows the AI mode bar.
    Q_PROPERTY(double overlayErrorTop READ overlayErrorTop NOTIFY aiActiveChanged FINAL)
    // Rows of SidebarHistoryItem: the newest entries of the history.
    Q_PROPERTY(quorvane::app::RecordListModel* recentScans READ recentScans CONSTANT FINAL)
    Q_PROPERTY(bool showsOpenHistory READ showsOpenHistory NOTIFY showsOpenHistoryChanged FINAL)
    Q_PROPERTY(bool canRescan READ canRescan NOTIFY canRescanChanged FINAL)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY hasResultChanged FINAL)
    Q_PROPERTY(QString criteriaFreshnessWarning READ criteriaFreshnessWarningText NOTIFY
                   criteriaFreshnessWarningChanged FINAL)
    Q_PROPERTY(QString resultHeadline READ resultHeadline NOTIFY resultHeadlineChanged FINAL)
    // The results screen on show (its build-inspector toggle is the toolbar's).
    Q_PROPERTY(bool hasResultsScreen READ hasResultsScreen NOTIFY resultsScreenChanged FINAL)
    Q_PROPERTY(bool resultsInspectorShown READ resultsInspectorShown NOTIFY resultsScreenChanged FINAL)
    Q_PROPERTY(QUrl helpURL READ helpURL CONSTANT FINAL)
    Q_PROPERTY(QString footerNotice READ footerNotice CONSTANT FINAL)
    // The history screen's actions and models.
    Q_PROPERTY(quorvane::app::history::WindowHistory* history READ history CONSTANT FINAL)

public:
    MainWindowModel(ShellServices services, AppState& app, QObject* parent = nullptr);
    ~MainWindowModel() override;

    ScanViewModel* scan() const override { return scan_; }
    const ShellServices& services() const override { return services_; }
    CriteriaCheck* criteria() const { return criteria_; }
    CommandReceiver* commands() const override { return commands_; }
    AppState* app() const { return &app_; }
    AIModeModel* aiMode() const { return aiMode_; }
    AboutPanelModel* about() const { return about_; }
    QObject* preferencesObject() const;
    // Replaces the scan view model (before the window is shown); the model
    // takes it over.
    void setScanViewModel(ScanViewModel* model);

    bool sidebarVisible() const { return sidebarVisible_; }
    void setSidebarVisible(bool visible);
    bool recentScansInSight() const { return recentScansInSight_; }
    void setRecentScansInSight(bool inSight);
    // How long the sidebar's ages stay as shown: a second while the newest
    // scan is under a minute old, then longer as the unit grows.
    static int ageRefreshDelayMs(double newestAgeSeconds);
    bool showHelpPopover() const { return showHelpPopover_; }
    void setShowHelpPopover(bool show);
    bool showCriteriaPopover() const { return showCriteriaPopover_; }
    void setShowCriteriaPopover(bool show);
    bool showOnboarding() const { return showOnboarding_; }
    void setShowOnboarding(bool show);
    const std::optional<quorvane::AppStoreDecision>& lastDecision() const { return lastDecision_; }
    QString lastVerdictDecision() const;
    bool verdictHapticTrigger() const { return verdictHapticTrigger_; }

    const std::optional<ProductAnnouncement>& productAnnouncement() const { return announcement_; }
    void setProductAnnouncement(std::optional<ProductAnnouncement> announcement);
    bool hasAnnouncement() const { return announcement_.has_value(); }
    AnnouncementValues announcement() const;

    bool aiActive() const { return aiActive_; }
    // The installed criteria pack's version, or "bundled".
    QString criteriaVersion() const { return criteriaVersion_; }
    QString column() const;
    QString workBlock() const;
    bool errorFloats() const;
    double overlayErrorTop() const;
    GadgetListModel<SidebarHistoryItem>* recentScans() const { return recentScans_; }
    bool showsOpenHistory() const;
    bool canRescan() const;
    bool hasResult() const;
    std::optional<QString> criteriaFreshnessWarning() const override;
    QString criteriaFreshnessWarningText() const { return criteriaFreshnessWarning().value_or(QString()); }
    QString resultHeadline() const;
    QUrl helpURL() const { return services_.endpoints.help; }
    QString footerNotice() const;

    Q_INVOKABLE double sidePadding(double columnWidth) const override;

    // --- window events
    // The window's content came on screen (each time it does).
    Q_INVOKABLE void appeared();
    // The detail column came on screen: shows the first-run guide, once per
    // installation.
    Q_INVOKABLE void showWelcomeGuideOnce();
    void runLaunchCriteriaTask();
    void loadProductAnnouncement();
    // Copies the freshness warning and the known update's changelog into the
    // scan view model.
    void syncCriteriaState();
    // Re-reads whether AI mode is on (a key saved or removed elsewhere).
    Q_INVOKABLE void refreshAIActive();

    // --- the window's actions, whichever control asks for them
    // Forgets the scan and its file and shows the scan screen.
    Q_INVOKABLE void startNewScan();
    // Forgets the scan and its file, staying on the screen shown.
    Q_INVOKABLE void clearScan();
    // A new scan of a file chosen in the file panel.
    Q_INVOKABLE void chooseFileForNewScan() override;
    // The file panel, over the scan screen.
    Q_INVOKABLE void chooseFile();
    // The folder panel for an .xcarchive folder, over the scan screen.
    Q_INVOKABLE void chooseArchiveFolder();
    // The first dropped file is admitted and scanned on the scan screen; true
    // when it is taken (the success feedback plays).
    Q_INVOKABLE bool scanDroppedFiles(const QList<QUrl>& urls);
    Q_INVOKABLE void scanSample();
    Q_INVOKABLE void rescan();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void resumeInterruptedScan();
    Q_INVOKABLE void dismissInterruptedScan();
    Q_INVOKABLE void dismissError();
    // The sidebar's recent scan at that row.
    Q_INVOKABLE void openRecentScan(int index);
    Q_INVOKABLE void openHistory();
    Q_INVOKABLE void searchIssues();
    // Both need a result; the export brings the criteria state up to date
    // first.
    Q_INVOKABLE void exportPDF() override;
    Q_INVOKABLE void copyJSON();
    Q_INVOKABLE void setLanguage(const QString& code);
    // Shows the criteria popover and checks for an update, or installs the
    // one already known.
    Q_INVOKABLE void checkCriteria();
    Q_INVOKABLE void toggleHelpPopover();
    Q_INVOKABLE void openHelp();
    Q_INVOKABLE void openAnnouncementLink();

    // The results screen on show tells the window about itself (the
    // window forgets it when it goes).
    void attachResultsScreen(ResultsScreenState* state) override;
    bool hasResultsScreen() const { return !resultsScreen_.isNull(); }
    bool resultsInspectorShown() const;
    Q_INVOKABLE void toggleResultsInspector();

    // --- history screen: its actions and its model for each visit
    history::WindowHistory* history() const { return history_; }

signals:
    // The window asks to be brought to the front.
    void raiseRequested();
    void resultsScreenChanged();
    void sidebarVisibleChanged();
    void recentScansInSightChanged();
    void showHelpPopoverChanged();
    void showCriteriaPopoverChanged();
    void showOnboardingChanged();
    // The report column goes back to its top (a scan ended, a new result).
    void reportScrollReset();
    void verdictChanged();
    void announcementChanged();
    void aiActiveChanged();
    void criteriaVersionChanged();
    void columnChanged();
    void workBlockChanged();
    void errorFloatsChanged();
    void showsOpenHistoryChanged();
    void canRescanChanged();
    void hasResultChanged();
    void criteriaFreshnessWarningChanged();
    void resultHeadlineChanged();

private:
    void connectScan();
    void onCommandDrop(const QVariantMap& userInfo);
    void onScanningChanged(bool scanning);
    void onScanResultChanged();
    void onPreferenceChanged(const QString& key);
    void copyJSONReportingFailure();
    bool computeAIActive() const;
    void impactFeedback();
    QList<SidebarHistoryItem> rows(std::size_t limit) const;
    void readCriteriaVersion();
    // Brings what the window derives from its scan and criteria up to date,
    // each value's signal only when it changed.
    void refreshDerived();

    ShellServices services_;
    AppState& app_;
    std::unique_ptr<CriteriaFeed> criteriaFeed_;
    ScanViewModel* scan_ = nullptr;
    CriteriaCheck* criteria_ = nullptr;
    CommandReceiver* commands_ = nullptr;
    AIModeModel* aiMode_ = nullptr;
    AboutPanelModel* about_ = nullptr;

    bool didSetupMenuBar_ = false;
    bool didApplyUITestAutoscan_ = false;
    bool didRunLaunchTasks_ = false;
    bool sidebarVisible_ = true;
    bool recentScansInSight_ = false;
    // The pending refresh of the sidebar's ages (0: none).
    std::uint64_t ageTimer_ = 0;
    void scheduleAgeRefresh();
    void stopAgeRefresh();
    std::optional<quorvane::AppStoreDecision> lastDecision_;
    bool verdictHapticTrigger_ = false;
    bool showHelpPopover_ = false;
    bool showCriteriaPopover_ = false;
    std::optional<ProductAnnouncement> announcement_;
    bool showOnboarding_ = false;
    bool aiActive_ = false;
    QString criteriaVersion_;
    bool wasScanning_ = false;
    history::WindowHistory* history_ = nullptr;
    GadgetListModel<SidebarHistoryItem>* recentScans_ = nullptr;
    // What the derived values were when their signals last went.
    struct Derived {
        QString column;
        QString workBlock;
        bool errorFloats = false;
        bool showsOpenHistory = false;
        bool canRescan = false;
        bool hasResult = false;
        std::optional<QString> criteriaFreshnessWarning;
        QString resultHeadline;
    };
    std::optional<Derived> derived_;
    QPointer<ResultsScreenState> resultsScreen_;
};

}  // namespace quorvane::app
