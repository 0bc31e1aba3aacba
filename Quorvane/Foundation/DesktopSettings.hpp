#pragma once
// What the desktop says about appearance: its colour-scheme preference and
// whether it animates. Read from the freedesktop settings portal over
// D-Bus; a desktop without the portal says nothing.

#include <QObject>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>
#include <optional>

namespace quorvane::app {

// org.freedesktop.appearance color-scheme: 0 no preference, 1 prefer
// dark, 2 prefer light.
enum class DesktopColorScheme { noPreference = 0, preferDark = 1, preferLight = 2 };

class DesktopSettings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<DesktopColorScheme> colorScheme() const = 0;
    // False when the desktop turned its animations off.
    virtual std::optional<bool> animationsEnabled() const = 0;

signals:
    void changed();
};

// A portal value as it arrives: Read() wraps the value in one or more
// variants. Nothing for anything but 0, 1 or 2.
std::optional<DesktopColorScheme> parsePortalColorScheme(const QVariant& value);
std::optional<bool> parsePortalBoolean(const QVariant& value);

class PortalDesktopSettings final : public DesktopSettings {
    Q_OBJECT
public:
    // Asks the session bus' portal without waiting; values arrive later
    // (changed()), and stay unknown without a portal.
    explicit PortalDesktopSettings(QObject* parent = nullptr);
    std::optional<DesktopColorScheme> colorScheme() const override { return colorScheme_; }
    std::optional<bool> animationsEnabled() const override { return animations_; }

private slots:
    // The portal's SettingChanged(group, key, value). Taken as the whole
    // message: Qt's D-Bus binding refuses a slot with a variant argument,
    // and the signal then never arrives.
    void onSettingChanged(const QDBusMessage& message);

private:
    void take(const QString& group, const QString& key, const QVariant& value);
    void read(const QString& group, const QString& key);

    std::optional<DesktopColorScheme> colorScheme_;
    std::optional<bool> animations_;
};

// Values set by the test.
class FixedDesktopSettings final : public DesktopSettings {
    Q_OBJECT
public:
    using DesktopSettings::DesktopSettings;
    std::optional<DesktopColorScheme> colorScheme() const override { return colorScheme_; }
    std::optional<bool> animationsEnabled() const override { return animations_; }
    void set(std::optional<DesktopColorScheme> scheme, std::optional<bool> animations);

private:
    std::optional<DesktopColorScheme> colorScheme_;
    std::optional<bool> animations_;
};

}  // namespace quorvane::app
