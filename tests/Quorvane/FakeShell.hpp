#pragma once
// Fakes for the application shell's tests: a criteria feed the test
// answers itself, and a set of window services that stay in the process.

#include <deque>
#include <memory>

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/App/MainWindowModel.hpp"
#include "Quorvane/Scan/ShellServices.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"

namespace quorvane::app::testing {

class FakeCriteriaFeed final : public CriteriaFeed {
public:
    struct State {
        std::deque<CheckDone> checks;
        std::deque<std::pair<quorvane::CriteriaUpdateInfo, InstallDone>> installs;
        std::optional<std::string> installed;
        int checkCount = 0;
        int installCount = 0;
    };
    explicit FakeCriteriaFeed(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void check(CheckDone done) override
    {
        ++state_->checkCount;
        state_->checks.push_back(std::move(done));
    }
    void install(const quorvane::CriteriaUpdateInfo& info, InstallDone done) override
    {
        ++state_->installCount;
        state_->installs.emplace_back(info, std::move(done));
    }
    std::optional<std::string> installedVersion() const override { return state_->installed; }

private:
    std::shared_ptr<State> state_;
};

inline quorvane::CriteriaUpdateInfo criteriaPack(std::string version, std::optional<std::string> changelog = {})
{
    quorvane::CriteriaUpdateInfo info;
    info.version = std::move(version);
    info.downloadURL = "https://quorvane.app/criteria/pack.zip";
    info.changelog = std::move(changelog);
    return info;
}

// Everything one or more main windows need, in memory.
struct FakeShell {
    std::shared_ptr<PreferenceStore> preferences = std::make_shared<PreferenceStore>();
    ManualScheduler scheduler;
    InMemoryClipboard clipboard;
    ScriptedFileDialogs fileDialogs;
    RecordingUrlOpener urlOpener;
    FeedbackSink feedback;
    std::shared_ptr<quorvane::InMemoryAIKeyStore> keyStoreOwned = std::make_shared<quorvane::InMemoryAIKeyStore>();
    quorvane::InMemoryAIKeyStore& keyStore = *keyStoreOwned;
    // Over keyStore, made with the first services().
    std::unique_ptr<AIKeys> keys;
    CommandBus bus;
    std::shared_ptr<FakeCriteriaFeed::State> criteria = std::make_shared<FakeCriteriaFeed::State>();
    QStringList launchArguments{QStringLiteral("quorvane-app")};
    int menuBarSetUps = 0;
    std::vector<quorvane::CriteriaUpdateInfo> notified;
    std::unique_ptr<AppState> state;

    AppState& appState()
    {
        if (!state) {
            state = std::make_unique<AppState>(bus, nullptr, LaunchArguments(launchArguments));
        }
        return *state;
    }

    ShellServices services()
    {
        ShellServices services;
        services.preferences = preferences;
        services.scheduler = &scheduler;
        services.fileDialogs = &fileDialogs;
        services.clipboard = &clipboard;
        services.urlOpener = &urlOpener;
        services.feedback = &feedback;
        if (!keys) {
            keys = std::make_unique<AIKeys>(keyStoreOwned);
        }
        learnKeys();
        services.keys = keys.get();
        auto state = criteria;
        services.makeCriteriaFeed = [state] { return std::make_unique<FakeCriteriaFeed>(state); };
        services.endpoints = ShellEndpoints::fromBuild();
        services.arguments = LaunchArguments(launchArguments);
        services.setUpMenuBarItem = [this] { ++menuBarSetUps; };
        services.notifyCriteriaUpdate = [this](const quorvane::CriteriaUpdateInfo& info) { notified.push_back(info); };
        return services;
    }

    // The keys in memory are read at once (as the keyring's are read in
    // the background): what the test stored is known to the windows.
    void learnKeys()
    {
        if (keys) {
            keys->readAtOnce();
        }
    }

    std::unique_ptr<MainWindowModel> window() { return std::make_unique<MainWindowModel>(services(), appState()); }
};

}  // namespace quorvane::app::testing
