/*
 * Builds the application's shared services once, opens main windows and the one settings window
 * over them, and takes everything down in dependency order. Each main window gets its own model,
 * made from a fresh set of pointers to those services, and the pair is listed until the window is
 * hidden. Requests from the menu bar, notifications and shortcuts arrive as signals of the shared
 * state and end in showing a window or posting a command on the bus. QML warnings gather in one
 * list, which the screenshot run reads at the end to choose its exit code.
 */
#include "Quorvane/App/QuorvaneApplication.hpp"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/AppConfigFetcher.hpp"
#include "Quorvane/Foundation/ApplicationShortcuts.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/App/MainWindowModel.hpp"
#include "Quorvane/Foundation/UpdateNotice.hpp"
#include "Quorvane/App/WindowSizing.hpp"
#include "Quorvane/Issues/AIExplainerSetup.hpp"
#include "Quorvane/Results/FrameWatch.hpp"
#include "Quorvane/Foundation/AppearanceService.hpp"
#include "Quorvane/Foundation/DesktopSettings.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Scan/ExtractionFolders.hpp"
#include "Quorvane/Scan/MenuBarController.hpp"
#include "Quorvane/Scan/ScanNotificationCenter.hpp"
#include "Quorvane/Settings/AISettingsModel.hpp"
#include "Quorvane/Settings/DirectUpdateController.hpp"
#include "Quorvane/Settings/SettingsSearch.hpp"
#include "Quorvane/Settings/SettingsWindowModel.hpp"
#include "QuorvaneCore/Assistance/SecretServiceKeyStore.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/Version.hpp"
#include "QuorvaneDesignSystem/DesignSystem.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"

namespace quorvane::app {

namespace {
// Doubles as the key by which showMainWindow recognises main windows, so a window given another
// title would no longer be found and a second one would open.
const QString mainWindowTitle = QStringLiteral("Quorvane");

// Light takes the style's own palette; every other scheme gets the fixed dark colours below.
QPalette widgetPalette(design::ColorScheme scheme)
{
    if (scheme == design::ColorScheme::light) {
        return QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    }
    QPalette palette;
    const QColor window(0x1f, 0x21, 0x24);
    const QColor base(0x17, 0x18, 0x1a);
    const QColor text(0xe8, 0xe8, 0xea);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x61, 0xb0, 0xff));
    palette.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    // Setting a role without a group fills all groups, so the disabled greys must come after the
    // general colours or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6e, 0x6e, 0x73));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6e, 0x6e, 0x73));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6e, 0x6e, 0x73));
    return palette;
}
}  // namespace

// The body follows what each object needs: the appearance before the design system it drives, the
// update notice before the state that takes its address, the state before the menu bar and
// shortcuts that refer to it. No window is opened here.
QuorvaneApplication::QuorvaneApplication(LaunchArguments arguments, QObject* parent)
    : QObject(parent),
      arguments_(std::move(arguments)),
      endpoints_(ShellEndpoints::fromBuild()),
      preferences_(PreferenceStore::openUserSettings()),
      desktop_(std::make_unique<PortalDesktopSettings>()),
      scheduler_(std::make_unique<QtScheduler>()),
      clipboard_(std::make_unique<SystemClipboard>()),
      fileDialogs_(std::make_unique<SystemFileDialogs>()),
      urlOpener_(std::make_unique<DesktopUrlOpener>()),
      feedback_(std::make_unique<FeedbackSink>()),
      keyStore_(std::make_shared<quorvane::SecretServiceKeyStore>()),
      keys_(std::make_unique<AIKeys>(keyStore_)),
      engine_(std::make_unique<QQmlEngine>())
{
    // The core reads the same preferences (interface language, overrides).
    quorvane::Preferences::setStandard(preferences_);
    removeAbandonedExtractions();

    appearance_ = std::make_unique<AppearanceService>(preferences_, desktop_.get());
    // Set before the theme is driven and the widget palette applied, so a scheme asked for at
    // launch holds from the first picture.
    appearance_->setForcedColorScheme(arguments_.appearance());
    const auto handles = design::installDesignSystem(*engine_);
    appearance_->drive(handles.theme, handles.motion);
    connect(appearance_.get(), &AppearanceService::appearanceChanged, this,
            &QuorvaneApplication::applyWidgetAppearance);
    // The signal above reports later changes only; this call gives widgets the palette for the
    // scheme in force at the start.
    applyWidgetAppearance();

    // Kept for the life of the application, so a warning from any window, even one since closed,
    // still counts when takeScreenshotAndQuit picks its exit code.
    connect(engine_.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            warnings_ << error.toString();
        }
    });

    explainer_ = issues::makeAIExplainer(preferences_);
    appConfig_ = std::make_unique<AppConfigFetcher>(&network_, preferences_);
    updateNotice_ = std::make_unique<UpdateNotice>(
        preferences_, *scheduler_, *urlOpener_,
        QString::fromUtf8(quorvane::version::current.data(), static_cast<qsizetype>(quorvane::version::current.size())),
        endpoints_.homePage);
    // The app info is read anew at each call from the captured preferences, not fixed at this
    // moment.
    updater_ = std::make_unique<DirectUpdateController>(
        [preferences = preferences_] { return AppInfoDictionary::running(*preferences); }, urlOpener_.get());
    state_ = std::make_unique<AppState>(bus_, updateNotice_.get(), arguments_);

    // Desktop notifications: opening one brings the main window forward on
    // its scan screen.
    notificationTransport_ = std::make_unique<DBusNotificationTransport>();
    notifications_ = std::make_unique<ScanNotificationCenter>(preferences_, *notificationTransport_);
    // The window comes first: if none is open, showMainWindow makes one before the command is
    // posted.
    connect(notifications_.get(), &ScanNotificationCenter::activated, this, [this] {
        showMainWindow();
        bus_.post(Command::showScan);
    });
    menuBar_ = std::make_unique<MenuBarController>(*engine_, *state_, preferences_);
    connect(state_.get(), &AppState::showMainWindowRequested, this, &QuorvaneApplication::showMainWindow);
    connect(state_.get(), &AppState::openSettingsRequested, this, [this] { openSettings(); });
    connect(state_.get(), &AppState::checkForUpdatesRequested, this, &QuorvaneApplication::checkForUpdates);
    // Queued, so the handler that asked to quit returns before the event loop is told to end.
    connect(state_.get(), &AppState::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // Quit and Show Quorvane answer from every window and every state.
    shortcuts_ = std::make_unique<ApplicationShortcuts>(*state_);
    // A filter on the application object sees events before the windows and items they are meant
    // for.
    qApp->installEventFilter(shortcuts_.get());
}

// Goes from users to what they use: windows, settings, menu bar, updater, keys, background work,
// and the engine last. Moving a service above something that still points to it leaves a dangling
// pointer.
QuorvaneApplication::~QuorvaneApplication()
{
    // Windows and their models go before the engine and the services they
    // use. A window that goes announces it is no longer visible: it must not
    // be forgotten then (its model would only be scheduled for deletion, and
    // no event loop runs any more to delete it), so its model is deleted
    // here too, which stops its scan and removes what the scan unpacked.
    const QList<Window> windows = std::exchange(windows_, {});
    // The list was emptied first, so anything that asks for the main windows during this loop
    // finds none instead of a half-deleted one.
    for (const Window& entry : windows) {
        if (entry.window) {
            disconnect(entry.window, nullptr, this, nullptr);
            delete entry.window.data();
        }
        // After its window, whose bindings read the model until the window is gone.
        delete entry.model.data();
    }
    // The settings window goes before its model, and the model before the updater it holds by
    // plain pointer. Either may never have been made; deleting null does nothing.
    delete settings_.data();
    menuBar_.reset();
    delete settingsModel_.data();
    updater_.reset();
    settingsCriteria_.reset();
    // Requests still waiting for the keyring are asked to give up; nothing
    // waits for them (a keyring may never answer).
    keys_.reset();
    // Quit and the termination signals end here. The models cancelled their
    // work without waiting for it; what still runs ends now, so a cancelled
    // scan has removed the folder it unpacked into before the process goes.
    waitForBackgroundWork();
    engine_.reset();
    // Cleared after the background work has ended, so whatever ran until then kept the store that
    // the constructor set.
    quorvane::Preferences::setStandard(nullptr);
}

void QuorvaneApplication::removeAbandonedExtractions()
{
    // What a run killed during a scan left: in this temporary directory and
    // in the one that run recorded. Off the GUI thread (it may be large).
    std::vector<std::filesystem::path> directories;
    std::error_code noTemporaryDirectory;
    // The error code overload does not throw; when there is no usable temporary directory, this
    // entry is left out and the recorded one is still cleaned.
    if (auto temporary = std::filesystem::temp_directory_path(noTemporaryDirectory); !noTemporaryDirectory) {
        directories.push_back(std::move(temporary));
    }
    // The earlier run may have had another temporary directory. If it recorded /var/tmp and this
    // run uses /tmp, both are searched; if they are equal, the same path is listed twice.
    if (auto recorded = preferences_->string(RecoveryKeys::temporaryDirectory); recorded && !recorded->empty()) {
        directories.emplace_back(*recorded);
    }
    // Waited for with the rest of the background work as the application ends.
    runInBackground([directories] { extraction::removeAbandoned(directories); }).detach();
}

// Does nothing unless the program runs a QApplication: a plain QGuiApplication has no widgets to
// colour.
void QuorvaneApplication::applyWidgetAppearance()
{
    // Widgets (the file dialogs) follow the same light or dark appearance.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setPalette(widgetPalette(appearance_->colorScheme()));
    }
}

// The result borrows the services by plain pointer and its callbacks capture this object, so no
// window model may outlive the application object; the destructor keeps that rule.
ShellServices QuorvaneApplication::windowServices()
{
    ShellServices services;
    services.preferences = preferences_;
    services.scheduler = scheduler_.get();
    services.fileDialogs = fileDialogs_.get();
    services.clipboard = clipboard_.get();
    services.urlOpener = urlOpener_.get();
    services.feedback = feedback_.get();
    services.keys = keys_.get();
    services.explainer = explainer_;
    const std::string manifest = endpoints_.criteriaManifest;
    // A factory, so each call makes a separate feed; the manifest address is copied into it.
    services.makeCriteriaFeed = [manifest] { return std::make_unique<CoreCriteriaFeed>(manifest); };
    services.appConfig = appConfig_.get();
    services.endpoints = endpoints_;
    services.arguments = arguments_;
    services.setUpMenuBarItem = [this] { menuBar_->setup(); };
    services.notifyCriteriaUpdate = [this](const quorvane::CriteriaUpdateInfo& info) {
        notifications_->notifyCriteriaUpdate(QString::fromStdString(info.version));
    };
    services.scanFlow.notifications = notifications_.get();
    return services;
}

// Returns null when the QML cannot be created, with the reason added to the warnings; the model is
// deleted then and nothing is listed. Otherwise the window is already shown and asked to become
// active.
QQuickWindow* QuorvaneApplication::openMainWindow()
{
    // Made without a parent, so it must be deleted by hand: below on failure, in forget when the
    // window closes, or in the destructor.
    auto* model = new MainWindowModel(windowServices(), *state_);
    MainWindowSizes sizes = mainWindowSizes(arguments_);

    QQmlComponent component(engine_.get());
    component.setData("import Quorvane\nMainWindow {}\n", QUrl(QStringLiteral("qrc:/quorvane-app/main-window.qml")));
    // The initial properties are set before the component completes, so the window's first
    // bindings already see the model and the minimum sizes.
    QObject* created = component.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(model)},
         {QStringLiteral("minimumContentWidth"), sizes.minimumContentSize.width()},
         {QStringLiteral("minimumContentHeight"), sizes.minimumContentSize.height()}},
        engine_->rootContext());
    auto* window = qobject_cast<QQuickWindow*>(created);
    // Also taken when an object was created that is not a window, so both it and the model are
    // deleted, the object first because it holds the model.
    if (!window) {
        warnings_ << component.errorString();
        delete created;
        delete model;
        return nullptr;
    }
    // The sizes are the content's; the menu bar comes on top of them.
    const double chrome = window->property("chromeHeight").toDouble();
    // With a content height of 600 and a chrome of 30, the window asks for 630, leaving the
    // content its 600. A window without that property adds 0.
    sizes.defaultSize.rheight() += chrome;
    sizes.minimumContentSize.rheight() += chrome;
    window->setTitle(mainWindowTitle);
    window->setObjectName(arguments_.uiTesting() ? QStringLiteral("uitest-main-window")
                                                 : QStringLiteral("quorvane-main-window"));
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without any screen, an invalid empty size is passed instead of an available area.
    const WindowPlacement placement = placeOnScreen(sizes, screen ? screen->availableSize() : QSize());
    window->setMinimumSize(placement.minimumSize);
    window->resize(placement.initialSize);
    // The window manager's title bar and borders come on top of that size:
    // known once the window shows, they may push it past the screen's foot.
    keepFrameOnScreenAtFirstShow(window);

    // For the start benchmark: the wall-clock time of the first main
    // window's first frame (the benchmark knows when it started the process).
    static bool firstFrameWatched = false;
    // The flag is static, so later windows of the same process are not timed.
    if (results::timingEnabled() && !firstFrameWatched) {
        firstFrameWatched = true;
        results::watchNextFrame(window, [] {
            std::fprintf(stderr, "quorvane-app: timing: first frame at %lld ms since the epoch\n",
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stderr);
        });
    }
    // Commands go to the window that was last active. With the model as context, the connection
    // ends when the model does.
    connect(window, &QWindow::activeChanged, model, [this, window, model] {
        if (window->isActive()) {
            bus_.activate(model->commands());
        }
    });
    connect(model, &MainWindowModel::raiseRequested, window, [window] {
        if (window->windowStates() & Qt::WindowMinimized) {
            window->showNormal();
        }
        window->raise();
        window->requestActivate();
    });
    // Connected before show() below, so the first showing reaches the model too.
    connect(window, &QWindow::visibleChanged, model, [model](bool visible) {
        if (visible) {
            model->appeared();
        }
    });
    // A closed main window goes with its state.
    connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
        // Hiding counts as closing, whatever caused it; a minimised window stays visible in this
        // sense and is kept.
        if (!visible) {
            forget(window);
        }
    });

    // Listed before it is shown, so forget can find it from the first change of visibility on.
    windows_.append({window, model});
    updateNotice_->scheduleCheck(window);
    window->show();
    window->requestActivate();
    return window;
}

// Runs inside the window's own visibility signal, so both objects are deleted later, not at once.
// The entry leaves the list first, which makes a repeated call for the same window do nothing.
// Deferred deletions run in the order posted: the window, then its model.
void QuorvaneApplication::forget(QQuickWindow* window)
{
    for (qsizetype i = 0; i < windows_.size(); ++i) {
        if (windows_[i].window == window) {
            Window entry = windows_.takeAt(i);
            if (entry.window) {
                entry.window->deleteLater();
            }
            if (entry.model) {
                entry.model->deleteLater();
            }
            return;
        }
    }
}

// In the order of opening, without entries whose window has already been destroyed.
QList<QQuickWindow*> QuorvaneApplication::mainWindows() const
{
    QList<QQuickWindow*> list;
    for (const Window& entry : windows_) {
        if (entry.window) {
            list << entry.window;
        }
    }
    return list;
}

// Prefers a window already on screen, then restores a minimised one, then opens a new one. With A
// minimised and B showing, B is raised even if A comes first in the list.
void QuorvaneApplication::showMainWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // The visibility test matters: a closed window remains among the top-level windows until its
    // deferred deletion, and must not be raised again.
    auto titled = [](QWindow* window) { return window->title() == mainWindowTitle && window->isVisible(); };
    for (QWindow* window : windows) {
        if (titled(window) && !(window->windowStates() & Qt::WindowMinimized)) {
            window->raise();
            window->requestActivate();
            return;
        }
    }
    for (QWindow* window : windows) {
        if (titled(window)) {
            window->showNormal();
            window->raise();
            window->requestActivate();
            return;
        }
    }
    openMainWindow();
}

// A negative tab keeps the tab and search as they were. The model is made at the first call and
// outlives the window, which is reused as long as it exists.
void QuorvaneApplication::openSettings(int tab)
{
    if (!settingsModel_) {
        // The window keeps its tab and search while the application runs.
        SettingsServices services;
        services.preferences = preferences_;
        services.keys = keys_.get();
        services.scheduler = scheduler_.get();
        services.clipboard = clipboard_.get();
        services.fileDialogs = fileDialogs_.get();
        services.urlOpener = urlOpener_.get();
        services.feedback = feedback_.get();
        services.updater = updater_.get();
        // Shared between this object and the settings model's services, so it lives until both
        // have let go.
        settingsCriteria_ = std::make_shared<CoreCriteriaFeed>(endpoints_.criteriaManifest);
        services.criteria = settingsCriteria_;
        services.criteriaManifestURL = [manifest = endpoints_.criteriaManifest] { return manifest; };
        services.quitApplication = [] { QCoreApplication::quit(); };
        services.website = endpoints_.homePage;
        services.appInfo = [preferences = preferences_] { return AppInfoDictionary::running(*preferences); };
        settingsModel_ = new SettingsWindowModel(std::move(services), this);
        // A key saved or removed there turns every window's AI mode on or
        // off at once: each window follows the keys' changes.
    }
    if (tab >= 0) {
        settingsModel_->clearSearch();
        settingsModel_->setSelectedTab(tab);
    }
    if (settings_) {
        settings_->show();
        settings_->raise();
        settings_->requestActivate();
        return;
    }
    QQmlComponent component(engine_.get());
    component.setData("import Quorvane\nSettingsWindow {}\n", QUrl(QStringLiteral("qrc:/quorvane-app/settings.qml")));
    QObject* created = component.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(settingsModel_.data()))}},
        engine_->rootContext());
    auto* window = qobject_cast<QQuickWindow*>(created);
    // The settings model is kept, so the next call tries to create the window again with the same
    // state.
    if (!window) {
        warnings_ << component.errorString();
        delete created;
        return;
    }
    settings_ = window;
    window->show();
    window->requestActivate();
}

// A window is brought up before the command is posted, so the file has somewhere to be scanned
// even when all windows were closed.
void QuorvaneApplication::openFile(const QString& path)
{
    showMainWindow();
    bus_.post(Command::scanFile, {{QStringLiteral("url"), QUrl::fromLocalFile(path)}});
}

void QuorvaneApplication::checkForUpdates()
{
    // The check's progress and outcome show on the About tab.
    openSettings(aboutTab);
    updater_->checkForUpdates();
}

// Waits for the first frame, and for the sample scan if one was asked for, then lets the window
// settle and saves it. Exit codes: 0 for a picture without warnings, 3 for no window or any
// warning, 4 for a file not written, 5 for the time limit, 6 for a failed sample scan.
void QuorvaneApplication::takeScreenshotAndQuit(const QString& png, int settleMs, int limitMs)
{
    auto finish = [](int code) {
        std::fflush(stderr);
        QCoreApplication::exit(code);
    };
    // Started first and never stopped, so the limit covers the first frame, the scan and the
    // settling together. With a limit of 5000 and a settling time of 6000 the run ends with 5.
    QTimer::singleShot(limitMs, this, [finish] {
        std::fprintf(stderr, "quorvane-app: the main window was not drawn in time\n");
        finish(5);
    });
    const QList<QQuickWindow*> windows = mainWindows();
    if (windows.isEmpty()) {
        // Through the event loop, because exit() has no effect when called before the loop runs.
        QTimer::singleShot(0, this, [finish] { finish(3); });
        return;
    }
    QQuickWindow* window = windows.first();
    QPointer<MainWindowModel> model = windows_.first().model;
    auto shoot = [this, window, png, settleMs, finish] {
        QTimer::singleShot(settleMs, this, [this, window, png, finish] {
            const QImage image = window->grabWindow();
            int code = 0;
            // Warnings do not prevent the picture: it is still written, and only the code becomes
            // 3.
            for (const QString& warning : warnings_) {
                std::fprintf(stderr, "quorvane-app: %s\n", qPrintable(warning));
                code = 3;
            }
            // The target is replaced only by commit(), so a failed write leaves an earlier picture
            // as it was.
            QSaveFile file(png);
            if (image.isNull() || !file.open(QIODevice::WriteOnly) || !QImageWriter(&file, "png").write(image) ||
                !file.commit()) {
                std::fprintf(stderr, "quorvane-app: cannot write %s\n", qPrintable(png));
                // A warning outranks a failed write: with both, the code stays 3.
                code = code == 0 ? 4 : code;
            }
            finish(code);
        });
    };
    auto started = std::make_shared<bool>(false);
    // The signal comes with every frame; the shared flag lets only the first one through. With
    // this object as context, the handler runs on its thread even when frames are drawn on
    // another.
    connect(window, &QQuickWindow::frameSwapped, this, [this, model, started, shoot, finish] {
        if (*started) {
            return;
        }
        *started = true;
        if (!arguments_.sampleProfile() || !model) {
            shoot();
            return;
        }
        // The automated sample scan runs by itself: the picture shows its results.
        ScanViewModel* scan = model->scan();
        // Shared by the three connections below, which can each fire again after the outcome is
        // known; without it a second picture could be started.
        auto done = std::make_shared<bool>(false);
        auto check = [scan, shoot, finish, done] {
            // Before the scan starts there is neither a result nor an error, so the check falls
            // through and waits for the next signal.
            if (*done || scan->isScanning()) {
                return;
            }
            // Tested before the error, so a scan that has both is pictured and not reported as
            // failed.
            if (scan->hasResult()) {
                *done = true;
                shoot();
            } else if (scan->hasError()) {
                *done = true;
                std::fprintf(stderr, "quorvane-app: the sample scan failed: %s\n", qPrintable(scan->errorMessage()));
                finish(6);
            }
        };
        connect(scan, &ScanViewModel::scanningChanged, this, check);
        connect(scan, &ScanViewModel::scanResultChanged, this, check);
        connect(scan, &ScanViewModel::errorMessageChanged, this, check);
        // Covers a scan that ended before the first frame, whose signals have already gone.
        check();
    });
    // Asks for a frame, so the handler above is reached even if nothing in the window changes by
    // itself.
    window->update();
}

}  // namespace quorvane::app
