/*
 * Follows two settings of the desktop's portal and keeps the last parsed answer of each. The
 * constructor subscribes to the change signal, then asks for both current values. The asynchronous
 * replies and the signals meet in take(), which picks the setting by group and key, parses the
 * value, stores it and emits changed(). Without a session bus nothing is asked and both values
 * stay empty.
 */
#include "Quorvane/Foundation/DesktopSettings.hpp"

#include "QuorvaneCore/Infrastructure/Log.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quorvane::app {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Peels at most four layers, so the loop ends on any input; a value nested deeper comes back still
// wrapped.
QVariant unwrap(QVariant value)
{
    // Read() answers a variant holding a variant; be lenient about depth.
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>() && value.typeId() == qMetaTypeId<QDBusVariant>();
         ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}
}  // namespace

std::optional<DesktopColorScheme> parsePortalColorScheme(const QVariant& value)
{
    const QVariant plain = unwrap(value);
    bool ok = false;
    const uint number = plain.toUInt(&ok);
    // toUInt() would also accept a string such as "1", so strings are refused by type. 2 passes
    // and 3 gives nothing, which keeps the cast below within the enum's values.
    if (!ok || plain.typeId() == QMetaType::QString || number > 2) {
        return std::nullopt;
    }
    return static_cast<DesktopColorScheme>(number);
}

std::optional<bool> parsePortalBoolean(const QVariant& value)
{
    const QVariant plain = unwrap(value);
    // No conversion here: QVariant would turn numbers and strings into a bool too, and an
    // unexpected type has to stay unknown.
    if (plain.typeId() != QMetaType::Bool) {
        return std::nullopt;
    }
    return plain.toBool();
}

PortalDesktopSettings::PortalDesktopSettings(QObject* parent) : DesktopSettings(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // The desktop announces each change (the user switching to dark) while
    // the app runs.
    if (!bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QDBusMessage)))) {
        quorvane::log::warning("appearance", "The desktop's settings portal cannot be followed: its changes are not seen");
    }
    // Asked after subscribing, so a change between the two steps is not missed, and asked even
    // when the subscription failed.
    read(appearanceGroup, colorSchemeKey);
    read(interfaceGroup, animationsKey);
}

void PortalDesktopSettings::read(const QString& group, const QString& key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << group << key;
    // The timeout is 2000 milliseconds. The watcher belongs to this object, so a reply after its
    // destruction reaches nobody.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, group, key](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        QDBusPendingReply<QDBusVariant> reply = *finished;
        // An error, a timeout included, leaves the stored value as it was and emits nothing.
        if (reply.isError()) {
            return;
        }
        take(group, key, QVariant::fromValue(reply.value()));
    });
}

void PortalDesktopSettings::onSettingChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3) {
        return;
    }
    take(arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2));
}

void PortalDesktopSettings::take(const QString& group, const QString& key, const QVariant& value)
{
    if (group == appearanceGroup && key == colorSchemeKey) {
        // A value that does not parse replaces the earlier one with nothing; changed() goes out
        // even when the result is the same.
        colorScheme_ = parsePortalColorScheme(value);
        emit changed();
    } else if (group == interfaceGroup && key == animationsKey) {
        animations_ = parsePortalBoolean(value);
        emit changed();
    }
}

void FixedDesktopSettings::set(std::optional<DesktopColorScheme> scheme, std::optional<bool> animations)
{
    colorScheme_ = scheme;
    animations_ = animations;
    emit changed();
}

}  // namespace quorvane::app
