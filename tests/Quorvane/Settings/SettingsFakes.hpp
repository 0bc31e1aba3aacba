#pragma once
// Stand-ins for the settings' services: a criteria feed that answers as
// told, a key store that refuses to save, and a bundle of in-memory
// services the models are built with.

#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Settings/SettingsServices.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"

namespace quorvane::testing {

// The preferences the text table follows (and with them the interface
// language), put back as they were when it goes: a test that installs a
// store of its own, or opens a window that does, leaves the next test of
// the same program in the language it found.
class KeepStandardPreferences {
public:
    KeepStandardPreferences() : saved_(Preferences::standard()) {}
    KeepStandardPreferences(KeepStandardPreferences&& other) noexcept
        : saved_(std::move(other.saved_)), owns_(std::exchange(other.owns_, false))
    {
    }
    KeepStandardPreferences(const KeepStandardPreferences&) = delete;
    KeepStandardPreferences& operator=(const KeepStandardPreferences&) = delete;
    KeepStandardPreferences& operator=(KeepStandardPreferences&&) = delete;
    ~KeepStandardPreferences()
    {
        if (owns_) {
            Preferences::setStandard(saved_);
        }
    }

private:
    std::shared_ptr<Preferences> saved_;
    bool owns_ = true;
};

// Answers a check with the manifest (or the failure) and an install with
// its failure (or success), later, on the GUI thread, as the real feed does.
class ScriptedCriteriaFeed final : public app::CriteriaFeed {
public:
    std::optional<std::string> installed;
    std::optional<CriteriaUpdateInfo> manifest;  // nothing: the check fails with checkFailure
    std::string checkFailure = "Could not connect to server";
    std::optional<std::string> installFailure;   // nothing: the install succeeds
    int checks = 0;
    int installs = 0;

    std::optional<std::string> installedVersion() const override { return installed; }
    void check(CheckDone done) override
    {
        ++checks;
        CheckResult result = manifest ? CheckResult(*manifest) : CheckResult(checkFailure);
        QTimer::singleShot(0, [done = std::move(done), result] { done(result); });
    }
    void install(const CriteriaUpdateInfo&, InstallDone done) override
    {
        ++installs;
        QTimer::singleShot(0, [done = std::move(done), failure = installFailure] { done(failure); });
    }
};

// Refuses every save the way a missing keyring does.
class RefusingKeyStore final : public AIKeyStore {
protected:
    std::optional<AIKeyStoreError> storeSecret(AIProvider, const std::string&, std::stop_token) override
    {
        return AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
    }
    AIKeyRead readSecret(AIProvider, std::stop_token) const override { return {}; }
    std::optional<AIKeyStoreError> removeSecret(AIProvider, std::stop_token) override
    {
        return AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
    }
};

// Waits (off the GUI thread) until the keys are neither read nor written.
inline bool waitForKeyring(const std::function<bool()>& waiting)
{
    return QTest::qWaitFor([&] { return !waiting(); }, 10000);
}

struct FakeSettingsServices {
    // Put back when the fake goes (its store becomes the standard one).
    KeepStandardPreferences keepStandard;
    std::shared_ptr<app::PreferenceStore> preferences = std::make_shared<app::PreferenceStore>();
    std::shared_ptr<InMemoryAIKeyStore> keys = std::make_shared<InMemoryAIKeyStore>();
    std::shared_ptr<ScriptedCriteriaFeed> criteria = std::make_shared<ScriptedCriteriaFeed>();
    app::ManualScheduler scheduler;
    app::InMemoryClipboard clipboard;
    app::ScriptedFileDialogs dialogs;
    app::RecordingUrlOpener opener;
    app::FeedbackSink feedback;
    std::string manifestURL = "https://criteria.example.com/manifest.json";
    int permissionRequests = 0;
    int quits = 0;
    app::AppInfoDictionary info;
    // Over keys; made with the first services(), and read again at once
    // each time (the keys in memory answer at once).
    std::unique_ptr<app::AIKeys> aiKeys;

    FakeSettingsServices()
    {
        info.entries = {{"CFBundleDisplayName", std::string("Quorvane")},
                        {"CFBundleShortVersionString", std::string("2.1")},
                        {"CFBundleVersion", std::string("57")}};
        info.bundleIdentifier = "com.quorvane.app";
        info.bundlePath = "/usr/bin/quorvane-app";
        // The text table follows this store.
        Preferences::setStandard(preferences);
        preferences->setValue("appLanguage", std::string("en"));
    }

    app::SettingsServices services()
    {
        app::SettingsServices s;
        s.preferences = preferences;
        if (!aiKeys) {
            aiKeys = std::make_unique<app::AIKeys>(keys);
        }
        aiKeys->readAtOnce();
        s.keys = aiKeys.get();
        s.scheduler = &scheduler;
        s.clipboard = &clipboard;
        s.fileDialogs = &dialogs;
        s.urlOpener = &opener;
        s.feedback = &feedback;
        s.criteria = criteria;
        s.criteriaManifestURL = [this] { return manifestURL; };
        s.requestNotificationPermission = [this] { ++permissionRequests; };
        s.quitApplication = [this] { ++quits; };
        s.appInfo = [this] { return info; };
        s.website = QUrl(QStringLiteral("https://quorvane.example"));
        return s;
    }
};

}  // namespace quorvane::testing
