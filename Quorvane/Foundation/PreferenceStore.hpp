#pragma once
// The app's preferences: the core's Preferences interface over QSettings
// (or kept in memory, for tests and the screenshot harness), with a
// changed(key) signal for the views.
//
// A write changes the settings at once (every reader sees it) and is saved
// to the file off the calling thread, by the store's own queue of saves:
// writes that come together (a scan's end removes its recovery keys and adds
// to the recents) make one save, and the GUI thread never waits for the
// disk. Destroying the store saves whatever is still pending before it
// returns; flush() waits for it.

#include <QObject>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <mutex>

#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

#include <QSettings>

namespace quorvane::app {

class PreferenceStore : public QObject, public quorvane::Preferences {
    Q_OBJECT

public:
    // Over the user's settings file (~/.config/Quorvane/Quorvane.ini),
    // made private first (see makePrivate).
    static std::shared_ptr<PreferenceStore> openUserSettings();
    // The settings file and its folder are the user's alone (they hold the
    // recent scans and the path being scanned): the folder is created with
    // mode 0700 and the file with 0600 when missing, and either is narrowed
    // to that when it is open to others. Links are not followed, and what is
    // not the user's own is left alone (and logged). The file's saves keep
    // its mode.
    static void makePrivate(const QString& settingsFile);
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

    // Returns once every write made before the call is in the file.
    void flush();

signals:
    // Emitted after a key was written or removed, on whatever thread did it.
    void changed(const QString& key);

private:
    void requestSave();

    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<quorvane::InMemoryPreferences> memory_;
    mutable std::mutex mutex_;

    // The saves, one after another; a save asked for while one waits to
    // start is that one.
    SerialWork saves_;
    std::shared_ptr<std::atomic<bool>> savePending_ = std::make_shared<std::atomic<bool>>(false);
};

QVariant toQVariant(const PreferenceValue& value);
// Texts, Booleans, integers, numbers and text lists; nothing otherwise.
std::optional<PreferenceValue> fromQVariant(const QVariant& value);

}  // namespace quorvane::app
