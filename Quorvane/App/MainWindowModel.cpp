/*
 * Holds the state of one main window and connects its views with the scan model, the command bus
 * and the shared services. Signals from the scan model, the criteria check and the preferences
 * lead to refreshDerived, which takes a fresh snapshot, compares it with the last one and signals
 * the differences. User actions go straight to the scan model or are posted on the bus. The scan
 * model, the criteria check and the sidebar's list model must all exist before derived values can
 * be computed. A one-shot timer, armed again after each run, keeps the sidebar's ages current
 * while they are in sight.
 */
#include "Quorvane/App/MainWindowModel.hpp"

#include <QDate>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

#include "Quorvane/Foundation/AppConfigFetcher.hpp"
#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/App/DetailLayout.hpp"
#include "Quorvane/App/HistoryRows.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Settings/AppInfoDictionary.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Foundation/ResultsScreenState.hpp"
#include "Quorvane/Foundation/AIKeys.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AIModel.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

// The stored interface language when it is one of ours, else the one the
// text table resolves (the system's languages).
QString interfaceLanguage(const quorvane::Preferences& preferences)
{
    const auto stored = preferences.string(L::appLanguageKey);
    if (stored && L::isSupportedLanguageCode(*stored)) {
        return qText(*stored);
    }
    return qText(L::currentLanguageCode());
}

QString decisionName(quorvane::AppStoreDecision decision)
{
    return QString::fromUtf8(quorvane::json::toText(decision).data());
}
}  // namespace

// The order of creation matters: the feed comes before the check and the About panel that are
// given it, and the check and the list model come before setScanViewModel, whose refreshDerived
// call returns without effect while either is null.
MainWindowModel::MainWindowModel(ShellServices services, AppState& app, QObject* parent)
    : ScanActions(parent), services_(std::move(services)), app_(app)
{
    commands_ = new CommandReceiver(this);
    criteriaFeed_ = services_.makeCriteriaFeed();
    criteria_ = new CriteriaCheck(*criteriaFeed_, *services_.scheduler, this);
    recentScans_ = new GadgetListModel<SidebarHistoryItem>(this);
    ScanFlowServices scanFlow = services_.scanFlow;
    // The scan flow shares the window's scheduler unless it was given one of its own.
    if (!scanFlow.scheduler) {
        scanFlow.scheduler = services_.scheduler;
    }
    setScanViewModel(new ScanViewModel(services_.history ? *services_.history : HistoryUseCase(),
                                       *services_.fileDialogs, *services_.clipboard,
                                       services_.preferences, std::move(scanFlow), this));
    history_ = new history::WindowHistory(*this, this);
    aiMode_ = new AIModeModel(services_.preferences, services_.keys, this);
    connect(aiMode_, &AIModeModel::keysChanged, this, &MainWindowModel::refreshAIActive);
    if (services_.keys) {
        // What the keyring holds becomes known off the GUI thread, also
        // after a save or removal in the settings or another window.
        connect(services_.keys, &AIKeys::changed, this, &MainWindowModel::refreshAIActive);
    }
    // The same version and build as the settings' About tab.
    const AppInfoDictionary running = AppInfoDictionary::running(*services_.preferences);
    about_ = new AboutPanelModel(*criteriaFeed_, services_.endpoints.criteriaManifest, readBundleVersion(running),
                                 readBundleBuild(running), services_.feedback, this);
    // An install from the About panel changes the installed pack, so the version label is read
    // again along with the derived values.
    connect(about_, &AboutPanelModel::criteriaInstalled, this, [this] {
        readCriteriaVersion();
        refreshDerived();
    });
    // Set directly rather than through refreshAIActive, so the starting value causes no
    // aiActiveChanged.
    aiActive_ = computeAIActive();
    aiMode_->setAIActive(aiActive_);
    readCriteriaVersion();

    // The installed pack may have changed (here or elsewhere) by the time a
    // check or an install starts or ends; the freshness warning follows the
    // known update.
    connect(criteria_, &CriteriaCheck::busyChanged, this, &MainWindowModel::readCriteriaVersion);
    connect(criteria_, &CriteriaCheck::updateAvailableChanged, this, &MainWindowModel::refreshDerived);
    connect(criteria_, &CriteriaCheck::updateVersionChanged, this, &MainWindowModel::refreshDerived);
    connect(criteria_, &CriteriaCheck::syncRequested, this, &MainWindowModel::syncCriteriaState);
    connect(criteria_, &CriteriaCheck::newerCriteriaFound, this, [this](const quorvane::CriteriaUpdateInfo& info) {
        if (services_.notifyCriteriaUpdate) {
            services_.notifyCriteriaUpdate(info);
        }
    });
    connect(services_.preferences.get(), &PreferenceStore::changed, this, &MainWindowModel::onPreferenceChanged);

    // The commands this window answers.
    connect(commands_, &CommandReceiver::scanFile, this, &MainWindowModel::onCommandDrop);
    connect(commands_, &CommandReceiver::chooseFile, this, [this] { scan_->pickFile(); });
    connect(commands_, &CommandReceiver::pickArchiveFolder, this, &MainWindowModel::chooseArchiveFolder);
    connect(commands_, &CommandReceiver::newScan, this, &MainWindowModel::startNewScan);
    // Calls the scan model, not this class's own rescan(): that one posts this same command and
    // would send it round again.
    connect(commands_, &CommandReceiver::rescan, this, [this] { scan_->rescan(); });
    // The sync comes first so that the scan model holds the current freshness warning and
    // changelog when the export starts.
    connect(commands_, &CommandReceiver::exportPDF, this, [this] {
        syncCriteriaState();
        scan_->exports()->exportPDF();
    });
    connect(commands_, &CommandReceiver::copyJSON, this, &MainWindowModel::copyJSONReportingFailure);
    connect(commands_, &CommandReceiver::openHistory, this, [this] { scan_->openHistory(); });
    connect(commands_, &CommandReceiver::showScan, this, [this] {
        emit raiseRequested();
        scan_->setView(ScanViewModel::View::scan);
    });
    // The welcome guide shows over whichever screen the window shows.
    connect(commands_, &CommandReceiver::showOnboarding, this, [this] { setShowOnboarding(true); });
    // Attached last, when each handler above is connected, so no command can reach a half-built
    // window.
    app_.commandBus().attach(commands_);
}

MainWindowModel::~MainWindowModel()
{
    // Detached before anything is torn down, so the bus cannot deliver a command to a window that
    // is going away.
    app_.commandBus().detach(commands_);
    stopAgeRefresh();
    // Views and tasks that still hold the criteria status go first.
    delete criteria_;
    // Nulled because refreshDerived tests it: a late signal from another child then returns early
    // instead of using the deleted check.
    criteria_ = nullptr;
}

// Takes ownership of the model through its parent; null or the current model is ignored. The
// language is set before the signals are connected, so the single refreshDerived at the end covers
// the whole switch.
void MainWindowModel::setScanViewModel(ScanViewModel* model)
{
    if (!model || model == scan_) {
        return;
    }
    if (scan_) {
        // Deleted later rather than at once, so that a call still running inside the old model can
        // return first.
        scan_->deleteLater();
    }
    scan_ = model;
    scan_->setParent(this);
    scan_->setCurrentLanguage(interfaceLanguage(*services_.preferences));
    // Taken from the new model, so that one handed over in the middle of a scan still counts as
    // ending when it stops.
    wasScanning_ = scan_->isScanning();
    connectScan();
    refreshDerived();
}

void MainWindowModel::connectScan()
{
    // What the derived values and the sidebar's rows are made of.
    for (const auto signal : {&ScanViewModel::selectedFileChanged, &ScanViewModel::scanResultChanged,
                              &ScanViewModel::restoringChanged, &ScanViewModel::currentViewChanged,
                              &ScanViewModel::currentLanguageChanged, &ScanViewModel::scanHistoryChanged,
                              &ScanViewModel::criteriaForResultChanged}) {
        connect(scan_, signal, this, &MainWindowModel::refreshDerived);
    }
    // Connected apart from the loop, whose list needs signals of one type; this one carries the
    // new scanning state.
    connect(scan_, &ScanViewModel::scanningChanged, this, &MainWindowModel::refreshDerived);
    // A file import that failed shows its message in the window too.
    connect(scan_, &ScanViewModel::scanningChanged, this, &MainWindowModel::onScanningChanged);
    // Qt calls slots in the order they were connected, so the derived values are already fresh
    // when onScanResultChanged runs.
    connect(scan_, &ScanViewModel::scanResultChanged, this, &MainWindowModel::onScanResultChanged);
}

// --- simple state

void MainWindowModel::setSidebarVisible(bool visible)
{
    // Signals only a real change, so a view that writes the same value back sets off nothing
    // further. The other setters here follow the same rule.
    if (sidebarVisible_ != visible) {
        sidebarVisible_ = visible;
        emit sidebarVisibleChanged();
    }
}

void MainWindowModel::setRecentScansInSight(bool inSight)
{
    if (recentScansInSight_ == inSight) {
        return;
    }
    // Must be set before scheduleAgeRefresh, which gives up while the flag is false.
    recentScansInSight_ = inSight;
    if (inSight) {
        // Back in sight: the ages as of now, then on with the clock.
        if (recentScans_ && scan_) {
            recentScans_->setRows(rows(sidebarHistoryLimit));
        }
        scheduleAgeRefresh();
    } else {
        stopAgeRefresh();
    }
    emit recentScansInSightChanged();
}

// Matches the pace to the unit shown: an age of 45 seconds gives 1000 ms, 10 minutes gives 15
// seconds and 2 hours gives a minute. A minute count can therefore lag by up to about 15 seconds.
// A negative age, from a date ahead of the clock, takes the shortest delay.
int MainWindowModel::ageRefreshDelayMs(double newestAgeSeconds)
{
    if (newestAgeSeconds < 60) {
        return 1000;
    }
    if (newestAgeSeconds < 3600) {
        return 15'000;
    }
    return 60'000;
}

void MainWindowModel::scheduleAgeRefresh()
{
    // Any pending timer is cancelled first, so at most one is running however often this is
    // called.
    stopAgeRefresh();
    if (!recentScansInSight_ || !scan_ || !recentScans_ || !services_.scheduler || scan_->scanHistory().empty()) {
        return;
    }
    const double now = static_cast<double>(services_.scheduler->now().toMSecsSinceEpoch()) / 1000.0;
    // The first entry sets the pace for the whole list, so the delay relies on the newest scan
    // being at the front.
    const double newest = now - scan_->scanHistory().front().scanDate.unixSeconds();
    ageTimer_ = services_.scheduler->schedule(ageRefreshDelayMs(newest), this, [this] {
        // This timer has fired, so its id is dropped before scheduleAgeRefresh would try to cancel
        // it. Zero is also how refreshDerived sees that no timer is pending.
        ageTimer_ = 0;
        if (recentScans_ && scan_) {
            recentScans_->setRows(rows(sidebarHistoryLimit));
        }
        scheduleAgeRefresh();
    });
}

void MainWindowModel::stopAgeRefresh()
{
    if (ageTimer_ != 0 && services_.scheduler) {
        services_.scheduler->cancel(ageTimer_);
    }
    ageTimer_ = 0;
}

void MainWindowModel::setShowHelpPopover(bool show)
{
    if (showHelpPopover_ != show) {
        showHelpPopover_ = show;
        emit showHelpPopoverChanged();
    }
}

void MainWindowModel::setShowCriteriaPopover(bool show)
{
    if (showCriteriaPopover_ != show) {
        showCriteriaPopover_ = show;
        emit showCriteriaPopoverChanged();
    }
}

void MainWindowModel::setShowOnboarding(bool show)
{
    if (showOnboarding_ != show) {
        showOnboarding_ = show;
        emit showOnboardingChanged();
    }
}

QString MainWindowModel::lastVerdictDecision() const
{
    // Empty until a first result arrives. Clearing the result later does not empty it, because
    // onScanResultChanged returns before touching the stored decision.
    return lastDecision_ ? decisionName(*lastDecision_) : QString();
}

void MainWindowModel::setProductAnnouncement(std::optional<ProductAnnouncement> announcement)
{
    if (announcement_ != announcement) {
        announcement_ = std::move(announcement);
        emit announcementChanged();
    }
}

AnnouncementValues MainWindowModel::announcement() const
{
    return announcement_ ? announcementValues(*announcement_) : AnnouncementValues{};
}

// --- derived values

bool MainWindowModel::computeAIActive() const
{
    // Without a key service a null pointer is passed in place of the known keys.
    return AIModeModel::computeActive(*services_.preferences, services_.keys ? &services_.keys->known() : nullptr);
}

void MainWindowModel::refreshAIActive()
{
    const bool active = computeAIActive();
    // The mode model is told each time, while aiActiveChanged is kept for a real change. The new
    // value is stored before the signal, so a handler reading overlayErrorTop gets the padding
    // that goes with it.
    aiMode_->setAIActive(active);
    if (active != aiActive_) {
        aiActive_ = active;
        emit aiActiveChanged();
    }
}

void MainWindowModel::readCriteriaVersion()
{
    const auto installed = criteriaFeed_->installedVersion();
    // The label is compared rather than the version number, so a change of language alone also
    // counts as a change.
    QString version = qText(L::criteriaVersionLabel(installed));
    if (version != criteriaVersion_) {
        criteriaVersion_ = std::move(version);
        emit criteriaVersionChanged();
    }
}

namespace {
DetailState detailStateOf(const ScanViewModel& scan)
{
    // Filled by position, and the four fields are all bool: a swapped pair would compile and
    // silently show the wrong column or block.
    return {scan.hasResult(), scan.isScanning(), scan.isRestoring(), scan.view() == ScanViewModel::View::history};
}
}  // namespace

QString MainWindowModel::column() const
{
    return detailColumn(detailStateOf(*scan_)) == DetailColumn::results ? QStringLiteral("results")
                                                                        : QStringLiteral("scan");
}

QString MainWindowModel::workBlock() const
{
    // The app:: prefix is needed because the member function of the same name hides the free one.
    // A block of none leaves the switch and takes the shared return below.
    switch (app::workBlock(detailStateOf(*scan_))) {
    case WorkBlock::idle: return QStringLiteral("idle");
    case WorkBlock::scanning: return QStringLiteral("scanning");
    case WorkBlock::empty: return QStringLiteral("empty");
    case WorkBlock::none: break;
    }
    return QStringLiteral("none");
}

bool MainWindowModel::errorFloats() const { return app::errorFloats(detailStateOf(*scan_)); }

double MainWindowModel::overlayErrorTop() const { return overlayErrorTopPadding(aiActive_); }

double MainWindowModel::sidePadding(double columnWidth) const { return app::sidePadding(columnWidth); }

QList<SidebarHistoryItem> MainWindowModel::rows(std::size_t limit) const
{
    const auto& history = scan_->scanHistory();
    // Read once, so the ages in one pass are all measured from the same moment. They are worded
    // here rather than stored, which is why the rows have to be rebuilt as time passes.
    const double now = static_cast<double>(services_.scheduler->now().toMSecsSinceEpoch()) / 1000.0;
    const std::string language = scan_->currentLanguage().toStdString();
    QList<SidebarHistoryItem> rows;
    for (std::size_t i = 0; i < std::min(limit, history.size()); ++i) {
        const auto& entry = history[i];
        const HistoryRow row{QString::fromStdString(entry.id), historyName(entry), historyDecision(entry),
                             historyScore(entry), entry.scanDate.unixSeconds()};
        // A score of 87 is shown as "87/100". The fields are filled by position, so their order
        // must match SidebarHistoryItem.
        rows.append({row.name, decisionName(row.decision), qText(quorvane::formatString("%lld/100", {row.score})),
                     relativeAge(now - row.scanDate, language)});
    }
    return rows;
}

bool MainWindowModel::showsOpenHistory() const { return sidebarHistory(scan_->scanHistory()).showsOpenHistory; }

bool MainWindowModel::canRescan() const { return scan_->hasSelectedFile() && !scan_->isScanning(); }

bool MainWindowModel::hasResult() const { return scan_->hasResult(); }

std::optional<QString> MainWindowModel::criteriaFreshnessWarning() const
{
    return criteria_->freshnessWarning(scan_->currentCriteriaVersionForResult());
}

QString MainWindowModel::resultHeadline() const
{
    const auto& result = scan_->scanResult();
    if (!result) {
        return {};
    }
    const auto verdict = quorvane::effectiveVerdict(*result);
    return QString::fromUtf8(quorvane::headline(verdict.decision).data()) + QStringLiteral(" · %1/100").arg(verdict.score);
}

void MainWindowModel::refreshDerived()
{
    // Signals can arrive while the window is being built or torn down, when one of these is still
    // or again null.
    if (!scan_ || !criteria_ || !recentScans_) {
        return;
    }
    // Filled by position, so the order must match the fields of Derived. All values are taken
    // before the first signal, so each comparison below uses one consistent state.
    const Derived now{column(),   workBlock(), errorFloats(), showsOpenHistory(), canRescan(),
                      hasResult(), criteriaFreshnessWarning(), resultHeadline()};
    // The sidebar's rows change in place (their ages with every change).
    recentScans_->setRows(rows(sidebarHistoryLimit));
    // Starts the clock when none is pending, for instance when the first scan enters a history
    // that was empty. A timer already running is left alone, so frequent refreshes do not keep
    // putting it off.
    if (recentScansInSight_ && ageTimer_ == 0) {
        scheduleAgeRefresh();
    }

    // The new snapshot is stored before any signal goes out, so a handler that leads back here
    // compares against current values instead of repeating the same signals. On the first call
    // there is no earlier snapshot, and each property is signalled.
    const std::optional<Derived> before = std::exchange(derived_, now);
    const auto differs = [&before, &now](auto Derived::*member) { return !before || (*before).*member != now.*member; };
    if (differs(&Derived::column)) {
        emit columnChanged();
    }
    if (differs(&Derived::workBlock)) {
        emit workBlockChanged();
    }
    if (differs(&Derived::errorFloats)) {
        emit errorFloatsChanged();
    }
    if (differs(&Derived::showsOpenHistory)) {
        emit showsOpenHistoryChanged();
    }
    if (differs(&Derived::canRescan)) {
        emit canRescanChanged();
    }
    if (differs(&Derived::hasResult)) {
        emit hasResultChanged();
    }
    if (differs(&Derived::resultHeadline)) {
        emit resultHeadlineChanged();
    }
    if (differs(&Derived::criteriaFreshnessWarning)) {
        emit criteriaFreshnessWarningChanged();
        // The screens showing the scan derive their criteria badge from it.
        emit changed();
    }
}

QString MainWindowModel::footerNotice() const { return qText(L::copyrightNotice(QDate::currentDate().year())); }

// --- window events

void MainWindowModel::appeared()
{
    // The forced appearance of automated runs is applied by the application
    // for every window at once.
    if (!didApplyUITestAutoscan_) {
        didApplyUITestAutoscan_ = true;
        scan_->startUITestSampleScan(services_.arguments.sampleProfile());
    }
    if (!didSetupMenuBar_ && services_.arguments.setsUpTrayItem()) {
        if (services_.setUpMenuBarItem) {
            services_.setUpMenuBarItem();
        }
        didSetupMenuBar_ = true;
    }
    // Runs on each appearance, unlike the steps around it, which are held to one run by their
    // flags.
    scan_->checkInterruptedScan();
    if (!didRunLaunchTasks_) {
        // Set before the tasks start, so another appearance during them cannot start them twice.
        didRunLaunchTasks_ = true;
        scan_->loadHistory();
        runLaunchCriteriaTask();
        loadProductAnnouncement();
    }
}

QObject* MainWindowModel::preferencesObject() const { return services_.preferences.get(); }

void MainWindowModel::showWelcomeGuideOnce()
{
    auto& preferences = *services_.preferences;
    if (!preferences.boolean(PreferenceKeys::hasSeenOnboarding, false)) {
        setShowOnboarding(true);
        // Stored as soon as the guide is shown, not when it is closed, so quitting with the guide
        // open does not bring it back at the next start.
        preferences.setValue(PreferenceKeys::hasSeenOnboarding, true);
    }
}

void MainWindowModel::runLaunchCriteriaTask()
{
    // Counts as switched on while nothing is stored. When it is off no check is started, but the
    // scan model still receives the criteria state known so far.
    if (services_.preferences->boolean(PreferenceKeys::autoCheckCriteriaUpdates, true)) {
        criteria_->check(false);
    } else {
        syncCriteriaState();
    }
}

void MainWindowModel::loadProductAnnouncement()
{
    if (!services_.appConfig) {
        return;
    }
    // The reply can come after the window has closed; the guarded pointer is null by then and the
    // announcement is dropped.
    QPointer<MainWindowModel> self(this);
    services_.appConfig->fetch(services_.endpoints.appConfig, this,
                               [self](std::optional<ProductAnnouncement> announcement) {
                                   if (self) {
                                       self->setProductAnnouncement(std::move(announcement));
                                   }
                               });
}

void MainWindowModel::syncCriteriaState()
{
    scan_->setCurrentCriteriaFreshnessWarning(criteriaFreshnessWarning());
    // A known update passes on its changelog, or clears the old one if it has none. With no known
    // update, a changelog left from earlier is removed in the other branch.
    if (criteria_->updateInfo()) {
        const auto& changelog = criteria_->updateInfo()->changelog;
        scan_->setCurrentCriteriaChangelogForResult(changelog ? std::optional<QString>(qText(*changelog))
                                                              : std::nullopt);
    } else if (scan_->currentCriteriaChangelogForResult()) {
        scan_->setCurrentCriteriaChangelogForResult(std::nullopt);
    }
}

void MainWindowModel::onPreferenceChanged(const QString& key)
{
    const std::string name = key.toStdString();
    if (name == PreferenceKeys::autoCheckCriteriaUpdates) {
        // Only switching the setting on starts a check; switching it off leaves the known update
        // and its warning as they are.
        if (services_.preferences->boolean(PreferenceKeys::autoCheckCriteriaUpdates, true)) {
            criteria_->check(false);
        }
    } else if (name == PreferenceKeys::aiExplainerEnabled || name == PreferenceKeys::aiModel) {
        refreshAIActive();
    } else if (name == PreferenceKeys::appLanguage) {
        // A language chosen anywhere (the settings, another window) rebuilds
        // this window in it too.
        scan_->setCurrentLanguage(interfaceLanguage(*services_.preferences));
        // The texts this model keeps are made again in it.
        readCriteriaVersion();
        refreshDerived();
    }
}

void MainWindowModel::onScanningChanged(bool scanning)
{
    // Worked out before wasScanning_ is overwritten. Only a step from scanning to not scanning
    // resets the scroll position, so a repeated false does nothing.
    const bool ended = wasScanning_ && !scanning;
    wasScanning_ = scanning;
    if (ended) {
        emit reportScrollReset();
    }
}

void MainWindowModel::onScanResultChanged()
{
    const auto& result = scan_->scanResult();
    // A cleared result keeps the last decision and gives no feedback, so starting a new scan does
    // not look like a verdict.
    if (!result) {
        return;
    }
    emit reportScrollReset();
    syncCriteriaState();
    lastDecision_ = quorvane::effectiveVerdict(*result).decision;
    // Flipped rather than set, so two results in a row with the same decision still change the
    // value an observer watches.
    verdictHapticTrigger_ = !verdictHapticTrigger_;
    if (services_.feedback) {
        switch (*lastDecision_) {
        case quorvane::AppStoreDecision::ready: services_.feedback->perform(FeedbackKind::success); break;
        case quorvane::AppStoreDecision::risky: services_.feedback->perform(FeedbackKind::warning); break;
        case quorvane::AppStoreDecision::blocked: services_.feedback->perform(FeedbackKind::error); break;
        }
    }
    emit verdictChanged();
}

// --- commands

void MainWindowModel::onCommandDrop(const QVariantMap& userInfo)
{
    const QVariant value = userInfo.value(QStringLiteral("url"));
    // The entry must hold a real QUrl: a missing key or a plain string is ignored here, and a URL
    // that is not a local file is ignored below.
    if (value.typeId() != QMetaType::QUrl) {
        return;
    }
    const QUrl url = value.toUrl();
    if (url.isLocalFile()) {
        // A file handed over while the history shows is scanned where its
        // progress and result show.
        scan_->setView(ScanViewModel::View::scan);
        scan_->scanFile(url.toLocalFile(), false);
    }
}

void MainWindowModel::copyJSONReportingFailure()
{
    // Called from a command as well as from a view, and an exception must not escape into Qt's
    // event handling, so a failure becomes the window's error message.
    try {
        scan_->exports()->copyJSON();
    } catch (const std::exception& failure) {
        scan_->setErrorMessage(qText(L::format("Error copying JSON: %@", {std::string(failure.what())})));
    }
}

void MainWindowModel::impactFeedback()
{
    if (services_.feedback) {
        services_.feedback->perform(FeedbackKind::impact);
    }
}

// --- actions

void MainWindowModel::startNewScan()
{
    // clearScan leaves the current screen alone; the switch to the scan screen is what this method
    // adds.
    clearScan();
    scan_->setView(ScanViewModel::View::scan);
}

void MainWindowModel::clearScan()
{
    scan_->resetScanState();
    scan_->setSelectedFile(std::nullopt);
}

void MainWindowModel::chooseFileForNewScan()
{
    // The reset happens before the picker opens and stands even if no file is then picked.
    // chooseFile opens the picker without a reset.
    startNewScan();
    scan_->pickFile();
}

void MainWindowModel::chooseFile()
{
    impactFeedback();
    // From the guide over the history screen: the scan shows where it runs.
    scan_->setView(ScanViewModel::View::scan);
    scan_->pickFile();
}

void MainWindowModel::chooseArchiveFolder()
{
    scan_->setView(ScanViewModel::View::scan);
    scan_->pickArchiveFolder();
}

bool MainWindowModel::scanDroppedFiles(const QList<QUrl>& urls)
{
    if (urls.isEmpty()) {
        return false;
    }
    // A build dropped on the history screen is scanned on the scan screen.
    scan_->setView(ScanViewModel::View::scan);
    // Success feedback is kept for an accepted drop. A refused one returns false, although the
    // window has already moved to the scan screen.
    if (!scan_->handleDrop(urls)) {
        return false;
    }
    if (services_.feedback) {
        services_.feedback->perform(FeedbackKind::success);
    }
    return true;
}

void MainWindowModel::scanSample()
{
    impactFeedback();
    scan_->setView(ScanViewModel::View::scan);
    scan_->scanSampleArchive();
}

void MainWindowModel::rescan()
{
    // Posted, as the menu's Rescan is: the window the bus picks rescans.
    if (canRescan()) {
        app_.commandBus().post(Command::rescan);
    }
}

void MainWindowModel::cancelScan()
{
    impactFeedback();
    scan_->cancelScan();
}

void MainWindowModel::resumeInterruptedScan()
{
    impactFeedback();
    scan_->resumeInterruptedScan();
}

void MainWindowModel::dismissInterruptedScan() { scan_->setPendingRecoveryFile(std::nullopt); }

void MainWindowModel::dismissError() { scan_->setErrorMessage(std::nullopt); }

void MainWindowModel::openRecentScan(int index)
{
    const auto& history = scan_->scanHistory();
    // Held to the rows the sidebar shows, not to the whole history: with 20 entries, index 7 opens
    // a scan while 8 and -1 do nothing. The sign is tested before the cast, which would turn -1
    // into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= std::min(history.size(), sidebarHistoryLimit)) {
        return;
    }
    // A copy rather than a reference, so the entry stays valid even if selecting it changes the
    // history list.
    const quorvane::ScanHistoryEntry entry = history[static_cast<std::size_t>(index)];
    scan_->selectHistoryEntry(entry);
    scan_->setView(ScanViewModel::View::scan);
}

void MainWindowModel::openHistory() { scan_->openHistory(); }

void MainWindowModel::searchIssues()
{
    if (scan_->hasResult()) {
        // Posted instead of handled here, since none of the handlers this class connects answers
        // this command.
        app_.commandBus().post(Command::searchIssues);
    }
}

void MainWindowModel::exportPDF()
{
    if (scan_->hasResult()) {
        // As with the menu command, the warning and changelog are brought up to date before the
        // export reads the scan model.
        syncCriteriaState();
        scan_->exports()->exportPDF();
    }
}

void MainWindowModel::copyJSON()
{
    if (scan_->hasResult()) {
        copyJSONReportingFailure();
    }
}

void MainWindowModel::setLanguage(const QString& code) { scan_->setLanguage(code); }

void MainWindowModel::checkCriteria()
{
    // Opened before the check starts, so the popover is already up while the check or install
    // runs.
    setShowCriteriaPopover(true);
    criteria_->checkOrInstallUpdate();
}

void MainWindowModel::toggleHelpPopover() { setShowHelpPopover(!showHelpPopover_); }

void MainWindowModel::openHelp()
{
    if (services_.urlOpener) {
        services_.urlOpener->open(services_.endpoints.help);
    }
    // The popover stays open; an outside click closes it.
}

void MainWindowModel::openAnnouncementLink()
{
    // A link needs both a title and an address; with either absent the click does nothing. Strict
    // parsing turns a malformed address into an invalid URL instead of a corrected guess.
    if (announcement_ && announcement_->actionTitle && announcement_->actionURL && services_.urlOpener) {
        services_.urlOpener->open(QUrl(qText(*announcement_->actionURL), QUrl::StrictMode));
    }
}

// --- results column

void MainWindowModel::attachResultsScreen(ResultsScreenState* state)
{
    if (resultsScreen_ == state) {
        return;
    }
    if (resultsScreen_) {
        // Cuts each connection from the old screen to this window, so its later changes or its
        // destruction no longer signal here. Passing null only detaches.
        disconnect(resultsScreen_, nullptr, this, nullptr);
    }
    resultsScreen_ = state;
    if (state) {
        connect(state, &ResultsScreenState::showInspectorChanged, this, &MainWindowModel::resultsScreenChanged);
        // A screen destroyed without being detached signals too, so views read the inspector state
        // again.
        connect(state, &QObject::destroyed, this, &MainWindowModel::resultsScreenChanged);
    }
    emit resultsScreenChanged();
}

bool MainWindowModel::resultsInspectorShown() const { return resultsScreen_ && resultsScreen_->showInspector(); }

void MainWindowModel::toggleResultsInspector()
{
    if (resultsScreen_) {
        resultsScreen_->toggleInspector();
    }
}

}  // namespace quorvane::app
