#pragma once
// The running application: the preferences and the appearance applied to
// every window, the one QML engine, the command bus, the update notice, the
// main windows (each with its own window model) and the settings window.

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <memory>
#include <optional>

#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/Scan/ShellServices.hpp"

namespace quorvane {
class AIExplainer;
class AIKeyStore;
}

namespace quorvane::app {

class AppearanceService;
class AppConfigFetcher;
class DesktopSettings;
class MainWindowModel;
class PreferenceStore;
class QtScheduler;
class SystemClipboard;
class SystemFileDialogs;
class DesktopUrlOpener;
class FeedbackSink;
class UpdateNotice;
class NotificationTransport;
class ScanNotificationCenter;
class MenuBarController;
class DirectUpdateController;
class SettingsWindowModel;
class CoreCriteriaFeed;
class AIKeys;
class ApplicationShortcuts;

class QuorvaneApplication : public QObject {
    Q_OBJECT

public:
    explicit QuorvaneApplication(LaunchArguments arguments, QObject* parent = nullptr);
    ~QuorvaneApplication() override;

    // Opens a new main window; null (and a warning recorded) when its view
    // cannot be built.
    QQuickWindow* openMainWindow();
    // "Show Quorvane": the first main window that is not minimised comes to
    // the front, else the first minimised one is restored, else a new one
    // opens.
    void showMainWindow();
    // Opens the settings window (or brings it forward), on the given tab
    // when one is given.
    void openSettings(int tab = -1);
    // A file to open (from the command line or a second launch): the main
    // window comes forward and the file goes to it as a dropped file would.
    void openFile(const QString& path);

    QList<QQuickWindow*> mainWindows() const;
    QStringList warnings() const { return warnings_; }
    AppState& state() { return *state_; }
    // The tray item (shown once the first main window has set it up).
    MenuBarController& menuBar() { return *menuBar_; }

    // Automated smoke run: once the first main window has drawn and settled
    // (and, with a sample profile, its scan has reached the results), writes
    // it to png and quits (exit code 0, or 3 after QML warnings, 4 when the
    // file cannot be written, 6 when the scan failed); ends with 5 when
    // nothing was drawn (or no result came) within the limit.
    void takeScreenshotAndQuit(const QString& png, int settleMs = 1500, int limitMs = 30000);

private:
    ShellServices windowServices();
    void applyWidgetAppearance();
    // Removes, off the GUI thread, the unpacking folders of runs that were
    // killed during a scan (see Scan/ExtractionFolders.hpp).
    void removeAbandonedExtractions();
    void checkForUpdates();
    void forget(QQuickWindow* window);

    LaunchArguments arguments_;
    ShellEndpoints endpoints_;
    std::shared_ptr<PreferenceStore> preferences_;
    std::unique_ptr<DesktopSettings> desktop_;
    std::unique_ptr<AppearanceService> appearance_;
    std::unique_ptr<QtScheduler> scheduler_;
    std::unique_ptr<SystemClipboard> clipboard_;
    std::unique_ptr<SystemFileDialogs> fileDialogs_;
    std::unique_ptr<DesktopUrlOpener> urlOpener_;
    std::unique_ptr<FeedbackSink> feedback_;
    std::shared_ptr<quorvane::AIKeyStore> keyStore_;
    // Over keyStore_: the keys as the windows see them.
    std::unique_ptr<AIKeys> keys_;
    std::shared_ptr<const quorvane::AIExplainer> explainer_;
    QNetworkAccessManager network_;
    std::unique_ptr<AppConfigFetcher> appConfig_;
    CommandBus bus_;
    std::unique_ptr<UpdateNotice> updateNotice_;
    std::unique_ptr<NotificationTransport> notificationTransport_;
    std::unique_ptr<ScanNotificationCenter> notifications_;
    std::unique_ptr<MenuBarController> menuBar_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<ApplicationShortcuts> shortcuts_;
    std::unique_ptr<QQmlEngine> engine_;
    struct Window {
        QPointer<QQuickWindow> window;
        QPointer<MainWindowModel> model;
    };
    QList<Window> windows_;
    QPointer<QQuickWindow> settings_;
    std::unique_ptr<DirectUpdateController> updater_;
    std::shared_ptr<CoreCriteriaFeed> settingsCriteria_;
    QPointer<SettingsWindowModel> settingsModel_;
    QStringList warnings_;
};

}  // namespace quorvane::app
