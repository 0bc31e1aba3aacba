/*
 * Decides which scan events deserve a desktop notification, words each as a single line and
 * delivers it over D-Bus. The center checks the user's switch, the elapsed time and whether the
 * app is in front, then calls send on its transport. The transport holds messages back until the
 * service has said whether it reads markup, then passes them on in order. It remembers the ids the
 * service hands out, so that a click on one of its own notifications comes back through the
 * activated signals of both objects.
 */
#include "Quorvane/Scan/ScanNotificationCenter.hpp"

#include <QGuiApplication>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusVariant>
#include <cmath>

#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Model/AppStoreDecision.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {
// A notification's body is one line: a name or message from a build or a
// feed (a bundle name with a line break, a directional override) cannot add
// lines of its own or turn the text around.
QString bodyLine(const std::string& text) { return QString::fromStdString(quorvane::text::plainLine(text)); }
// Holds the last announced criteria version, which notifyCriteriaUpdate compares with to avoid
// repeating itself.
constexpr std::string_view lastCriteriaNotificationVersionKey = "lastCriteriaNotificationVersion";
}  // namespace

// Turns "A <b> & B" into "A &lt;b&gt; &amp; B", so a name is shown as written rather than read as
// formatting.
QString escapeNotificationMarkup(const QString& text) { return text.toHtmlEscaped(); }

// --- D-Bus

DBusNotificationTransport::DBusNotificationTransport(QDBusConnection connection, QObject* parent)
    : NotificationTransport(parent), connection_(std::move(connection))
{
    // The service's signals can concern notifications of other programs too, so the slots check
    // ids against sent_. The argument types in SLOT must match the slots' signatures, because they
    // are looked up by text at run time.
    if (connection_.isConnected()) {
        connection_.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                            SLOT(onActionInvoked(uint, QString)));
        connection_.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                            SLOT(onNotificationClosed(uint, uint)));
    }
}

void DBusNotificationTransport::send(const QString& summary, const QString& body)
{
    if (!connection_.isConnected()) {
        return;
    }
    // This tests whether the answer is known, not whether it is yes: a stored false also sends at
    // once.
    if (bodyMarkup_) {
        notify(summary, body);
        return;
    }
    // Escaping depends on the answer, so the message waits for it. Messages arriving meanwhile
    // join the same list, and one query serves them all.
    waiting_.emplace_back(summary, body);
    if (askingCapabilities_) {
        return;
    }
    askingCapabilities_ = true;
    const QDBusMessage ask = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        askingCapabilities_ = false;
        const QDBusPendingReply<QStringList> reply = *call;
        // A reply of an unexpected type counts as an error here as well, and bodyMarkup_ stays
        // empty.
        if (reply.isError()) {
            // No service: what waited is dropped, and the next notification asks again.
            waiting_.clear();
            return;
        }
        bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
        auto waiting = std::move(waiting_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        waiting_.clear();
        for (const auto& [waitingSummary, waitingBody] : waiting) {
            notify(waitingSummary, waitingBody);
        }
    });
}

void DBusNotificationTransport::notify(const QString& summary, const QString& body)
{
    // The arguments below must keep this order and these exact types, since D-Bus matches a call
    // by its signature.
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("app.quorvane.Quorvane"));
    // The urgency travels as a single byte, hence uchar; 1 is normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    // The 0 asks for a new notification instead of replacing one, and the final -1 leaves the
    // display time to the service. The action key "default" is the one onActionInvoked looks for.
    message << QStringLiteral("Quorvane") << uint(0) << QStringLiteral("app.quorvane.Quorvane") << summary
            << (bodyMarkup_.value_or(false) ? escapeNotificationMarkup(body) : body)
            << QStringList{QStringLiteral("default"), qText(L::text("Open Quorvane"))} << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(message), this);
    // The id is known only once the reply arrives. A failed call adds nothing to sent_ and is not
    // reported.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        if (!reply.isError()) {
            sent_.insert(reply.value());
        }
    });
}

void DBusNotificationTransport::onActionInvoked(uint id, const QString& actionKey)
{
    if (sent_.contains(id) && actionKey == QLatin1String("default")) {
        emit activated();
    }
}

// A closed notification can no longer be opened, so its id is forgotten and the set does not keep
// growing.
void DBusNotificationTransport::onNotificationClosed(uint id, uint) { sent_.remove(id); }

// --- the scan flow's notifications

ScanNotificationCenter::ScanNotificationCenter(std::shared_ptr<quorvane::Preferences> preferences,
                                               NotificationTransport& transport,
                                               std::function<bool()> isApplicationActive, QObject* parent)
    : QObject(parent),
      preferences_(std::move(preferences)),
      transport_(transport),
      isApplicationActive_(std::move(isApplicationActive))
{
    // An empty function is replaced here, so later calls need no check. The state is read at each
    // call, not when the center is built.
    if (!isApplicationActive_) {
        isApplicationActive_ = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    }
    connect(&transport_, &NotificationTransport::activated, this, &ScanNotificationCenter::activated);
}

bool ScanNotificationCenter::enabled() const
{
    // Read anew each time, so a changed setting counts from the next event on.
    return preferences_->boolean(PreferenceKeys::scanNotificationsEnabled).value_or(true);
}

bool ScanNotificationCenter::shouldNotify(double elapsedSeconds, double thresholdSeconds) const
{
    // Either reason is enough once notifications are on. With a threshold of 30, a 12 second scan
    // stays silent while the app is active but is announced when it is not.
    return enabled() && (elapsedSeconds >= thresholdSeconds || !isApplicationActive_());
}

QString ScanNotificationCenter::formatDuration(double seconds)
{
    // Rounding comes before the comparison with 60, so 59.6 reads "1m 00s" and never "60s". The
    // log's elapsedLabel truncates instead and would read "59s".
    double rounded = std::isfinite(seconds) ? std::round(seconds) : 0;
    // The cap keeps the conversion to a whole number within range.
    rounded = std::clamp(rounded, 0.0, 2e9);
    const auto whole = static_cast<long long>(rounded);
    if (whole < 60) {
        return QStringLiteral("%1s").arg(whole);
    }
    return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

void ScanNotificationCenter::notifyScanCompleted(const quorvane::ScanResult& result, const quorvane::AppInfo& appInfo,
                                                 double elapsedSeconds)
{
    if (!shouldNotify(elapsedSeconds, longScanThreshold)) {
        return;
    }
    // The score and decision come from the effective verdict, not directly from the result's own
    // risk fields.
    const auto verdict = quorvane::effectiveVerdict(result);
    const std::string name = appInfo.bundleName ? *appInfo.bundleName : appInfo.fileName;
    const std::string body =
        L::format("%@ · %d/100 · %@ · %@", {name, verdict.score, std::string(quorvane::headline(verdict.decision)),
                                              formatDuration(elapsedSeconds).toStdString()});
    // The finished text is cleaned as a whole, after the name has been inserted, so nothing in the
    // name escapes bodyLine.
    transport_.send(qText(L::text("Scan complete")), bodyLine(body));
}

void ScanNotificationCenter::notifyScanFailed(const QString& fileName, const QString& message, double elapsedSeconds)
{
    // Failures use the shorter threshold: one after 6 seconds is announced even with the app in
    // front, one after 3 only in the background.
    if (!shouldNotify(elapsedSeconds, failedScanThreshold)) {
        return;
    }
    transport_.send(qText(L::text("Scan failed")),
                    bodyLine(L::format("%@ · %@", {fileName.toStdString(), message.toStdString()})));
}

void ScanNotificationCenter::notifyCriteriaUpdate(const QString& version)
{
    // This returns before the version is recorded, so one found while the app is active can still
    // be announced later from the background.
    if (!enabled() || isApplicationActive_()) {
        return;
    }
    const std::string text = version.toStdString();
    if (preferences_->string(lastCriteriaNotificationVersionKey) == text) {
        return;
    }
    // Recorded before sending, and send reports no outcome, so the version counts as announced
    // even if the transport drops it. Only the latest version is kept.
    preferences_->setValue(lastCriteriaNotificationVersionKey, text);
    transport_.send(qText(L::text("New Apple criteria available")),
                    bodyLine(L::format("Criteria %@ is ready. Rescan your latest build before submission.", {text})));
}

}  // namespace quorvane::app
