#pragma once
// The app's preferences: the core's Preferences interface over QSettings
// (or kept in memory, for tests and the screenshot harness), with a
// changed(key) signal for the views.

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <mutex>

#include "QuorvaneCore/Model/Preferences.hpp"

#include <QSettings>

namespace quorvane::app {

class PreferenceStore : public QObject, public quorvane::Preferences {
    Q_OBJECT

public:
    // Over the user's settings file (~/.config/Quorvane/Quorvane.ini).
    static std::shared_ptr<PreferenceStore> openUserSettings();
    // Over the given settings (owned); null keeps the values in memory.
    explicit PreferenceStore(std::unique_ptr<QSettings> settings = nullptr, QObject* parent = nullptr);
    ~PreferenceStore() override;

    std::optional<PreferenceValue> value(std::string_view key) const override;
    void setValue(std::string_view key, PreferenceValue value) override;
    void removeValue(std::string_view key) override;

    // For QML: the stored value, or the key's default (see PreferenceKeys)
    // when none is stored.
    Q_INVOKABLE QVariant read(const QString& key) const;
    Q_INVOKABLE void write(const QString& key, const QVariant& value);
    // The settings' reset (see PreferenceKeys::resetPreferences).
    Q_INVOKABLE void resetToDefaults();

signals:
    // Emitted after a key was written or removed, on whatever thread did it.
    void changed(const QString& key);

private:
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<quorvane::InMemoryPreferences> memory_;
    mutable std::mutex mutex_;
};

QVariant toQVariant(const PreferenceValue& value);
// Texts, Booleans, integers, numbers and text lists; nothing otherwise.
std::optional<PreferenceValue> fromQVariant(const QVariant& value);

}  // namespace quorvane::app
