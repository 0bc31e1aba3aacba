#pragma once
// Desktop notifications of the scan flow: a finished scan that took long or
// ran while the app was in the background, a failed scan that took more
// than a moment or ran in the background, and newer criteria found while in
// the background. They go to the freedesktop notification service over
// D-Bus; without a service nothing is shown and nothing is reported.
// Opening one brings the main window forward on its scan screen.
//
// The user switches them off with "scanNotificationsEnabled" (a missing or
// non-Boolean value means on).

#include <QObject>
#include <QSet>
#include <QString>
#include <QtDBus/QDBusConnection>
#include <functional>
#include <memory>
#include <optional>

#include "Quorvane/Scan/ScanViewModel.hpp"

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

// Where notifications go. A transport that cannot deliver drops them.
class NotificationTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // summary is plain text; body is plain text too (a transport whose
    // service shows markup escapes it).
    virtual void send(const QString& summary, const QString& body) = 0;

signals:
    // The user opened one of the notifications sent through this transport.
    void activated();
};

// org.freedesktop.Notifications on a D-Bus connection (the session bus by
// default). The service's capabilities are asked once; when it shows body
// markup, the body (which carries names from the build) is escaped.
class DBusNotificationTransport final : public NotificationTransport {
    Q_OBJECT
public:
    explicit DBusNotificationTransport(QDBusConnection connection = QDBusConnection::sessionBus(),
                                       QObject* parent = nullptr);
    void send(const QString& summary, const QString& body) override;

    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void notify(const QString& summary, const QString& body);

    QDBusConnection connection_;
    std::optional<bool> bodyMarkup_;
    bool askingCapabilities_ = false;
    std::vector<std::pair<QString, QString>> waiting_;
    QSet<uint> sent_;
};

// Text escaped for a notification body that is read as markup.
QString escapeNotificationMarkup(const QString& text);

class ScanNotificationCenter final : public QObject, public ScanNotifications {
    Q_OBJECT
public:
    static constexpr double longScanThreshold = 30.0;
    static constexpr double failedScanThreshold = 5.0;

    // isApplicationActive: null for the GUI application's state.
    ScanNotificationCenter(std::shared_ptr<quorvane::Preferences> preferences, NotificationTransport& transport,
                           std::function<bool()> isApplicationActive = {}, QObject* parent = nullptr);

    void notifyScanCompleted(const quorvane::ScanResult& result, const quorvane::AppInfo& appInfo,
                             double elapsedSeconds) override;
    void notifyScanFailed(const QString& fileName, const QString& message, double elapsedSeconds) override;
    void notifyCriteriaUpdate(const QString& version);
    // Nothing to ask on the desktop: the service shows what it is sent.
    void requestAuthorizationIfEnabled() {}

    bool enabled() const;
    bool shouldNotify(double elapsedSeconds, double thresholdSeconds) const;
    // Rounded to whole seconds (halves away from zero, never below 0): "45s",
    // "2m 05s".
    static QString formatDuration(double seconds);

signals:
    // The user opened a notification.
    void activated();

private:
    std::shared_ptr<quorvane::Preferences> preferences_;
    NotificationTransport& transport_;
    std::function<bool()> isApplicationActive_;
};

}  // namespace quorvane::app
