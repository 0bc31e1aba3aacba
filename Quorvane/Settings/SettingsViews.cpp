#include "Quorvane/Settings/SettingsViews.hpp"

#include "Quorvane/Foundation/AIKeys.hpp"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "Quorvane/Foundation/ShellEndpoints.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Settings/DirectUpdateController.hpp"
#include "Quorvane/Settings/SettingsWindowModel.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"

namespace quorvane::app {

namespace {

// A feed that finds its own installed version again.
class FixedCriteriaFeed final : public CriteriaFeed {
public:
    explicit FixedCriteriaFeed(std::optional<std::string> installed) : installed_(std::move(installed)) {}
    std::optional<std::string> installedVersion() const override { return installed_; }
    void check(CheckDone done) override
    {
        CriteriaUpdateInfo info;
        info.version = installed_.value_or("2025.1");
        info.downloadURL = "https://example.invalid/pack.zip";
        QTimer::singleShot(0, [done = std::move(done), info] { done(info); });
    }
    void install(const CriteriaUpdateInfo&, InstallDone done) override
    {
        QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
    }

private:
    std::optional<std::string> installed_;
};

// A keyring whose unlock prompt nobody sees: every request waits until it
// is asked to give up (the previews of the wait).
class SilentKeyStore final : public AIKeyStore {
protected:
    std::optional<AIKeyStoreError> storeSecret(AIProvider, const std::string&, std::stop_token stop) override
    {
        wait(stop);
        return AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}};
    }
    AIKeyRead readSecret(AIProvider, std::stop_token stop) const override
    {
        wait(stop);
        return {std::nullopt, AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}}};
    }
    std::optional<AIKeyStoreError> removeSecret(AIProvider, std::stop_token stop) override
    {
        wait(stop);
        return AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}};
    }

private:
    static void wait(const std::stop_token& stop)
    {
        std::mutex mutex;
        std::condition_variable_any stopped;
        std::unique_lock lock(mutex);
        stopped.wait(lock, stop, [] { return false; });
    }
};

// Everything a previewed view needs, kept in memory and owned by the view's
// model owner.
class PreviewEnvironment : public QObject {
public:
    PreviewEnvironment(std::shared_ptr<PreferenceStore> preferences, QObject* parent)
        : QObject(parent), preferences_(std::move(preferences))
    {
        // Everything the tabs show is read through the harness' store.
        Preferences::setStandard(preferences_);
        updater_ = new DirectUpdateController(
            [preferences = preferences_] {
                AppInfoDictionary info = AppInfoDictionary::running(*preferences);
                info.bundlePath = "/usr/bin/quorvane-app";
                return info;
            },
            &opener_, nullptr, this);
        feedback_ = new FeedbackSink(this);
    }

    SettingsServices services(std::optional<std::string> criteriaVersion)
    {
        SettingsServices s;
        s.preferences = preferences_;
        if (!keys_) {
            keys_ = silentKeyring_ ? new AIKeys(std::make_shared<SilentKeyStore>(), std::chrono::seconds(60), this)
                                   : new AIKeys(keyStore_, std::chrono::seconds(60), this);
        }
        if (!silentKeyring_) {
            // The keys in memory answer at once: the first picture shows them.
            keys_->readAtOnce();
        }
        s.keys = keys_;
        s.scheduler = &scheduler_;
        s.clipboard = &clipboard_;
        s.fileDialogs = &dialogs_;
        s.urlOpener = &opener_;
        s.feedback = feedback_;
        s.updater = updater_;
        s.criteria = std::make_shared<FixedCriteriaFeed>(std::move(criteriaVersion));
        s.criteriaManifestURL = [] { return std::string("https://example.invalid/criteria/manifest.json"); };
        s.requestNotificationPermission = [] {};
        s.quitApplication = [] {};
        s.website = ShellEndpoints::fromBuild().homePage;
        s.appInfo = [preferences = preferences_] {
            AppInfoDictionary info = AppInfoDictionary::running(*preferences);
            info.bundlePath = "/usr/bin/quorvane-app";
            return info;
        };
        return s;
    }

    InMemoryAIKeyStore& keyStore() { return *keyStore_; }
    // The keyring never answers (before the first services()).
    void silenceKeyring() { silentKeyring_ = true; }
    ScriptedFileDialogs& dialogs() { return dialogs_; }
    FeedbackSink* feedback() const { return feedback_; }
    QString scratchFile(const QString& name) const { return scratch_.filePath(name); }

private:
    std::shared_ptr<PreferenceStore> preferences_;
    std::shared_ptr<InMemoryAIKeyStore> keyStore_ = std::make_shared<InMemoryAIKeyStore>();
    AIKeys* keys_ = nullptr;
    bool silentKeyring_ = false;
    ManualScheduler scheduler_;
    InMemoryClipboard clipboard_;
    ScriptedFileDialogs dialogs_;
    RecordingUrlOpener opener_;
    FeedbackSink* feedback_ = nullptr;
    DirectUpdateController* updater_ = nullptr;
    QTemporaryDir scratch_;
};

QObject* makeSettingsWindow(const ViewContext& context)
{
    const QJsonObject options = context.fixture.document.value(QStringLiteral("settingsWindow")).toObject();
    auto* environment = new PreviewEnvironment(context.preferences, context.parent);
    const QJsonObject keys = options.value(QStringLiteral("keys")).toObject();
    if (keys.contains(QStringLiteral("anthropic"))) {
        environment->keyStore().setRawSecret(AIProvider::anthropic, keys.value(QStringLiteral("anthropic")).toString().toStdString());
    }
    if (keys.contains(QStringLiteral("openAI"))) {
        environment->keyStore().setRawSecret(AIProvider::openAI, keys.value(QStringLiteral("openAI")).toString().toStdString());
    }
    if (options.value(QStringLiteral("keyringAnswers")).toBool(true) == false) {
        environment->silenceKeyring();
    }
    std::optional<std::string> criteriaVersion;
    if (options.contains(QStringLiteral("criteriaVersion"))) {
        criteriaVersion = options.value(QStringLiteral("criteriaVersion")).toString().toStdString();
    }
    auto* model = new SettingsWindowModel(environment->services(criteriaVersion), context.parent);
    model->setSelectedTab(options.value(QStringLiteral("tab")).toInt(0));
    model->setSearchText(options.value(QStringLiteral("search")).toString());
    for (const QJsonValue& action : options.value(QStringLiteral("actions")).toArray()) {
        const QString name = action.toString();
        if (name == QLatin1String("saveKey")) {
            model->ai()->saveKey();
        } else if (name == QLatin1String("typeKey")) {
            model->ai()->setApiKeyDraft(QStringLiteral("sk-ant-api03-preview-0000"));
        } else if (name == QLatin1String("stopWaitingForKeyring")) {
            model->ai()->stopWaitingForKeyring();
        } else if (name == QLatin1String("copyDiagnostics")) {
            model->about()->copyUpdateDiagnostics();
        } else if (name == QLatin1String("exportFails")) {
            model->about()->exportSupportBundle();
            environment->dialogs().answer(QStringLiteral("/dev/null/bundle.json"));
        } else if (name == QLatin1String("exportSucceeds")) {
            model->about()->exportSupportBundle();
            environment->dialogs().answer(environment->scratchFile(QStringLiteral("bundle.json")));
        }
    }
    return model;
}

}  // namespace

void registerSettingsViews(ViewRegistry& registry)
{
    registry.add({QStringLiteral("settings"), QStringLiteral("the settings window: General, AI and About tabs and the search"),
                  QStringLiteral("Quorvane.Settings"), QStringLiteral("SettingsScene"), makeSettingsWindow});
}

}  // namespace quorvane::app
