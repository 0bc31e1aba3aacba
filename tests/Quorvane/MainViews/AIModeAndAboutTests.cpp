// The AI mode as the header, the bar and the popover show it (models,
// providers, key entry over a key store that may refuse), and the About
// panel's criteria check.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <mutex>

#include "tests/Quorvane/BlockingKeyStore.hpp"
#include "tests/Quorvane/FakeShell.hpp"
#include "Quorvane/MainViews/AIModeModel.hpp"
#include "Quorvane/MainViews/AboutPanelModel.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::app;
using quorvane::app::testing::criteriaPack;
using quorvane::app::testing::FakeCriteriaFeed;
using quorvane::testing::ScopedLanguage;
namespace L = quorvane::LocalizedString;

namespace {

// A keyring that stores in memory, or refuses every save and removal. The
// test changes its secrets only while no request runs.
class RefusingKeyStore final : public quorvane::AIKeyStore {
public:
    bool refuse = true;
    std::map<AIProvider, std::string> secrets;

protected:
    std::optional<AIKeyStoreError> storeSecret(AIProvider provider, const std::string& key, std::stop_token) override
    {
        std::lock_guard lock(mutex_);
        if (refuse) {
            return AIKeyStoreError{AIKeyStoreError::Kind::failed, "the keyring is locked"};
        }
        secrets[provider] = key;
        return std::nullopt;
    }
    AIKeyRead readSecret(AIProvider provider, std::stop_token) const override
    {
        std::lock_guard lock(mutex_);
        const auto found = secrets.find(provider);
        return found == secrets.end() ? AIKeyRead{} : AIKeyRead{found->second, std::nullopt};
    }
    std::optional<AIKeyStoreError> removeSecret(AIProvider provider, std::stop_token) override
    {
        std::lock_guard lock(mutex_);
        if (refuse) {
            return AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
        }
        secrets.erase(provider);
        return std::nullopt;
    }

private:
    mutable std::mutex mutex_;
};

struct AIMode {
    std::shared_ptr<PreferenceStore> preferences = std::make_shared<PreferenceStore>();
    std::shared_ptr<RefusingKeyStore> store = std::make_shared<RefusingKeyStore>();
    RefusingKeyStore& keys = *store;
    std::unique_ptr<AIKeys> aiKeys;
    std::unique_ptr<AIModeModel> model;

    explicit AIMode(bool refuse = false)
    {
        keys.refuse = refuse;
        aiKeys = std::make_unique<AIKeys>(store);
        settle();
        model = std::make_unique<AIModeModel>(preferences, aiKeys.get());
    }
    // Waits until the keys are neither read nor written, and reads what the
    // test put in the store.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !aiKeys->isReading() && (!model || !model->keyringWaiting()); }, 10000));
        aiKeys->readAtOnce();
    }
    void refreshActive()
    {
        settle();
        model->setAIActive(AIModeModel::computeActive(*preferences, &aiKeys->known()));
    }
    void present()
    {
        settle();
        model->present();
        settle();
    }
};

TEST(AIMode, ActiveOnlyWithTheSwitchAndAKeyOfTheSelectedModelsProvider)
{
    ScopedLanguage english("en");
    struct Case {
        bool enabled;
        std::optional<std::string> model;
        std::optional<std::string> anthropicKey;
        std::optional<std::string> openAIKey;
        bool active;
        const char* modeLabel;
    };
    const std::vector<Case> cases{
        {true, std::nullopt, std::nullopt, std::nullopt, false, "Fast"},
        {true, std::nullopt, "sk-ant-1234567890", std::nullopt, true, "Fast"},
        {false, std::nullopt, "sk-ant-1234567890", std::nullopt, false, "Fast"},
        // An OpenAI model looks for the OpenAI key.
        {true, "gpt-5", "sk-ant-1234567890", std::nullopt, false, "Expert"},
        {true, "gpt-5", std::nullopt, "sk-proj-1234567890", true, "Expert"},
        // An unknown id falls back to the fast Anthropic model.
        {true, "no-such-model", "sk-ant-1234567890", std::nullopt, true, "Fast"},
        // Keys are not trimmed here: spaces count as a key.
        {true, "claude-sonnet-4-5", "   ", std::nullopt, true, "Expert"},
        {true, std::nullopt, "", std::nullopt, false, "Fast"},
    };
    for (const Case& c : cases) {
        AIMode mode;
        mode.preferences->setValue(PreferenceKeys::aiExplainerEnabled, c.enabled);
        if (c.model) {
            mode.preferences->setValue(PreferenceKeys::aiModel, *c.model);
        }
        if (c.anthropicKey) {
            mode.keys.secrets[AIProvider::anthropic] = *c.anthropicKey;
        }
        if (c.openAIKey) {
            mode.keys.secrets[AIProvider::openAI] = *c.openAIKey;
        }
        mode.refreshActive();
        const std::string label = c.model.value_or("default");
        EXPECT_EQ(mode.model->aiActive(), c.active) << label;
        EXPECT_EQ(mode.model->modeLabel().toStdString(), c.modeLabel) << label;
        EXPECT_EQ(mode.model->pillText(), c.active ? QStringLiteral("AI Enhanced") : QStringLiteral("100% Offline"));
        EXPECT_EQ(mode.model->pillSymbol(), c.active ? QStringLiteral("sparkles") : QStringLiteral("lock.shield.fill"));
    }
}

TEST(AIMode, TheNoteNamesTheProviderInUse)
{
    ScopedLanguage english("en");
    AIMode mode;
    mode.preferences->setValue(PreferenceKeys::aiExplainerEnabled, true);
    mode.preferences->setValue(PreferenceKeys::aiModel, std::string("gpt-5-mini"));
    mode.keys.secrets[AIProvider::openAI] = "sk-proj-1234567890";
    mode.refreshActive();
    EXPECT_EQ(mode.model->noteText(), QStringLiteral("Issue metadata sent to OpenAI. Your IPA stays local."));
    EXPECT_EQ(mode.model->barText(), QStringLiteral("AI Enhanced · Fast · Issue metadata sent to selected provider"));
    mode.preferences->setValue(PreferenceKeys::aiModel, std::string("claude-haiku-4-5"));
    mode.keys.secrets[AIProvider::anthropic] = "sk-ant-1234567890";
    mode.refreshActive();
    EXPECT_EQ(mode.model->noteText(), QStringLiteral("Issue metadata sent to Anthropic. Your IPA stays local."));
}

TEST(AIModePopover, OpeningNormalisesTheModelAndShowsTheEntryWithoutAKey)
{
    AIMode mode;
    mode.preferences->setValue(PreferenceKeys::aiModel, std::string("gpt-5.2"));
    mode.present();
    EXPECT_EQ(mode.preferences->string(PreferenceKeys::aiModel), std::optional<std::string>("gpt-5"));
    EXPECT_TRUE(mode.model->showKeyField());
    EXPECT_FALSE(mode.model->canSave());
    EXPECT_FALSE(mode.model->showsEnableRow());
    EXPECT_EQ(mode.model->keySectionTitle(), QStringLiteral("OpenAI API Key"));
    int selected = 0;
    for (const AIModelRow& row : mode.model->models()->rows()) {
        selected += row.selected ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);

    mode.preferences->setValue(PreferenceKeys::aiModel, std::string("unknown"));
    mode.model->dismiss();
    mode.present();
    EXPECT_EQ(mode.preferences->string(PreferenceKeys::aiModel), std::optional<std::string>("claude-haiku-4-5"));
}

TEST(AIModePopover, KeyEntryTrimsRefusesControlCharactersAndSaves)
{
    AIMode mode;
    QSignalSpy keysChanged(mode.model.get(), &AIModeModel::keysChanged);
    mode.present();

    for (const char* blank : {"", "   ", "\t \n", "\xC2\xA0"}) {
        mode.model->setKeyInput(QString::fromUtf8(blank));
        EXPECT_FALSE(mode.model->canSave()) << blank;
        EXPECT_FALSE(mode.model->saveEnteredKey()) << blank;
    }
    // A control character inside: refused, shown, nothing stored.
    mode.model->setKeyInput(QString::fromUtf8("sk-ant-abc\x01" "def12345"));
    EXPECT_TRUE(mode.model->saveEnteredKey());  // handed to the key store, which refuses it
    mode.settle();
    EXPECT_FALSE(mode.model->keySaved());
    EXPECT_FALSE(mode.model->keyError().isEmpty());
    EXPECT_TRUE(mode.keys.secrets.empty());
    EXPECT_EQ(keysChanged.count(), 0);

    // Surrounding whitespace of every kind is trimmed.
    mode.model->setKeyInput(QStringLiteral("\u00A0 sk-ant-api03-abcdefgh1234\n\t"));
    EXPECT_TRUE(mode.model->keyError().isEmpty());
    EXPECT_TRUE(mode.model->saveEnteredKey());
    EXPECT_TRUE(mode.model->keyringWaiting());
    EXPECT_FALSE(mode.model->canSave());
    mode.settle();
    EXPECT_EQ(mode.keys.secrets.at(AIProvider::anthropic), "sk-ant-api03-abcdefgh1234");
    EXPECT_TRUE(mode.model->keySaved());
    EXPECT_FALSE(mode.model->showKeyField());
    EXPECT_TRUE(mode.model->keyInput().isEmpty());
    EXPECT_TRUE(mode.model->showsEnableRow());
    EXPECT_TRUE(mode.model->maskedKey().endsWith(QStringLiteral("1234")));
    EXPECT_EQ(keysChanged.count(), 1);

    // Another provider's model clears the entry state.
    mode.model->selectModel(QStringLiteral("gpt-5-mini"));
    EXPECT_FALSE(mode.model->keySaved());
    EXPECT_TRUE(mode.model->showKeyField());
    EXPECT_EQ(mode.model->keySectionTitle(), QStringLiteral("OpenAI API Key"));
}

TEST(AIModePopover, ARefusedSaveIsAFailureNeverSaved)
{
    AIMode mode(true);
    mode.present();
    mode.model->setKeyInput(QStringLiteral("sk-ant-api03-abcdefgh1234"));
    ASSERT_TRUE(mode.model->canSave());
    EXPECT_TRUE(mode.model->saveEnteredKey());
    mode.settle();
    EXPECT_FALSE(mode.model->keySaved());
    EXPECT_TRUE(mode.model->showKeyField());
    EXPECT_FALSE(mode.model->showsEnableRow());
    EXPECT_TRUE(mode.model->keyError().contains(QStringLiteral("locked"))) << mode.model->keyError().toStdString();
    // The typed key stays for another try; it is never shown elsewhere.
    EXPECT_EQ(mode.model->keyInput(), QStringLiteral("sk-ant-api03-abcdefgh1234"));
    EXPECT_EQ(mode.model->maskedKey(), QStringLiteral("\u2014"));

    // A refused removal keeps the key and says so.
    mode.keys.secrets[AIProvider::anthropic] = "sk-ant-api03-abcdefgh1234";
    mode.preferences->setValue(PreferenceKeys::aiExplainerEnabled, true);
    mode.refreshActive();
    mode.model->removeKey();
    mode.settle();
    EXPECT_FALSE(mode.model->keyError().isEmpty());
    EXPECT_TRUE(mode.preferences->boolean(PreferenceKeys::aiExplainerEnabled, false));
    EXPECT_TRUE(mode.keys.secrets.contains(AIProvider::anthropic));
}

TEST(AIModePopover, RemovingAndSwitching)
{
    AIMode mode;
    QSignalSpy dismiss(mode.model.get(), &AIModeModel::dismissRequested);
    mode.keys.secrets[AIProvider::anthropic] = "sk-ant-api03-abcdefgh1234";
    mode.present();
    EXPECT_FALSE(mode.model->showKeyField());
    EXPECT_TRUE(mode.model->showsEnableRow());

    // Offline: removal leaves the switch as it was.
    mode.model->removeKey();
    mode.settle();
    EXPECT_FALSE(mode.keys.secrets.contains(AIProvider::anthropic));
    EXPECT_TRUE(mode.model->showKeyField());
    EXPECT_FALSE(mode.preferences->boolean(PreferenceKeys::aiExplainerEnabled, false));

    mode.model->setAIEnabled(true);
    EXPECT_TRUE(mode.preferences->boolean(PreferenceKeys::aiExplainerEnabled, false));
    EXPECT_EQ(dismiss.count(), 1);

    // Active: removal switches AI explanations off and keeps the popover.
    mode.keys.secrets[AIProvider::anthropic] = "sk-ant-api03-abcdefgh1234";
    mode.refreshActive();
    ASSERT_TRUE(mode.model->aiActive());
    mode.model->removeKey();
    mode.settle();
    EXPECT_FALSE(mode.preferences->boolean(PreferenceKeys::aiExplainerEnabled, true));
    EXPECT_EQ(dismiss.count(), 1);
    EXPECT_TRUE(mode.model->presented());
}

// A keyring that does not answer (locked, its unlock prompt unseen): the
// popover waits without holding the window and can stop waiting.
TEST(AIModePopover, AKeyringThatDoesNotAnswerShowsTheWaitUntilItIsStopped)
{
    ScopedLanguage english("en");
    auto preferences = std::make_shared<PreferenceStore>();
    auto store = std::make_shared<quorvane::testing::BlockingKeyStore>(true);
    AIKeys keys(store);
    AIModeModel model(preferences, &keys);
    model.present();
    EXPECT_TRUE(model.showKeyField());
    model.setKeyInput(QStringLiteral("sk-ant-api03-abcdefgh1234"));
    ASSERT_TRUE(model.saveEnteredKey());
    EXPECT_TRUE(model.keyringWaiting());
    EXPECT_FALSE(model.canSave());
    EXPECT_FALSE(model.keySaved());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->waiting() == 2; }, 10000));  // the read and the save

    model.stopWaitingForKeyring();
    EXPECT_FALSE(model.keyringWaiting());
    EXPECT_FALSE(model.keySaved());
    EXPECT_EQ(model.keyError(), QStringLiteral("The keyring did not answer. If it is locked, unlock it and try again."));
    EXPECT_TRUE(model.canSave());  // another try
    EXPECT_EQ(model.keyInput(), QStringLiteral("sk-ant-api03-abcdefgh1234"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->stopsSeen() == 1; }, 10000));
}

TEST(AIModeBar, TheTipComesAfterTheFirstAppearanceUntilClosed)
{
    AIMode mode;
    EXPECT_FALSE(mode.model->tipVisible());
    mode.model->barAppeared();
    EXPECT_TRUE(mode.model->tipVisible());
    mode.model->closeTip();
    mode.model->barAppeared();
    EXPECT_FALSE(mode.model->tipVisible());
}

// --- About panel

struct About {
    std::shared_ptr<FakeCriteriaFeed::State> state = std::make_shared<FakeCriteriaFeed::State>();
    FakeCriteriaFeed feed{state};
    FeedbackSink feedback;
    std::unique_ptr<AboutPanelModel> model;
    explicit About(std::string url = "https://quorvane.app/criteria/manifest.json",
                   std::optional<std::string> build = std::string("45"))
        : model(std::make_unique<AboutPanelModel>(feed, std::move(url), std::string("2.1"), std::move(build),
                                                  &feedback))
    {
    }
};

TEST(AboutPanel, VersionLineAndInstalledCriteria)
{
    ScopedLanguage english("en");
    About about;
    EXPECT_EQ(about.model->versionLine(), QStringLiteral("Version 2.1 (Build 45)"));
    // No pack installed: not available.
    EXPECT_EQ(about.model->criteriaVersion(), QStringLiteral("N/A"));
    about.state->installed = "2026.01.1";
    EXPECT_EQ(about.model->criteriaVersion(), QStringLiteral("2026.01.1"));
    About noBuild("https://quorvane.app/criteria/manifest.json", std::nullopt);
    EXPECT_EQ(noBuild.model->versionLine(), QStringLiteral("Version 2.1 (Build \u2014)"));
}

// A panel made in one language reads in the next as soon as the language
// preference changes, without being made again.
TEST(AboutPanel, TheVersionLineAndCriteriaFollowALiveLanguageSwitch)
{
    const auto saved = Preferences::standard();
    auto store = std::make_shared<PreferenceStore>();
    store->setValue(L::appLanguageKey, std::string("es"));
    Preferences::setStandard(store);
    {
        About about;
        EXPECT_EQ(about.model->versionLine(), QStringLiteral("Versi\u00f3n 2.1 (Compilaci\u00f3n 45)"));
        EXPECT_EQ(about.model->criteriaVersion(), QStringLiteral("N/D"));
        QSignalSpy line(about.model.get(), &AboutPanelModel::versionLineChanged);
        QSignalSpy criteria(about.model.get(), &AboutPanelModel::criteriaVersionChanged);
        store->setValue(L::appLanguageKey, std::string("en"));
        EXPECT_EQ(line.count(), 1);
        EXPECT_EQ(criteria.count(), 1);
        EXPECT_EQ(about.model->versionLine(), QStringLiteral("Version 2.1 (Build 45)"));
        EXPECT_EQ(about.model->criteriaVersion(), QStringLiteral("N/A"));
        // Other preferences leave the texts alone.
        store->setValue("designTheme", std::string("zen"));
        EXPECT_EQ(line.count(), 1);
    }
    Preferences::setStandard(saved);
}

TEST(AboutPanel, EveryOutcomeOfTheCriteriaCheckEndsAsOneLine)
{
    ScopedLanguage english("en");
    {
        About about("not a url");
        about.model->checkCriteria();
        EXPECT_EQ(about.model->message(), QStringLiteral("Invalid manifest URL"));
        EXPECT_FALSE(about.model->messageSuccess());
        EXPECT_FALSE(about.model->isChecking());
        EXPECT_EQ(about.state->checkCount, 0);
    }
    About about;
    about.state->installed = "2026.01.1";
    about.model->checkCriteria();
    EXPECT_TRUE(about.model->isChecking());
    EXPECT_FALSE(about.model->hasMessage());
    about.model->checkCriteria();  // ignored while one runs
    ASSERT_EQ(about.state->checks.size(), 1u);
    about.state->checks.front()(criteriaPack("2026.01.1"));
    about.state->checks.pop_front();
    EXPECT_EQ(about.model->message(), QStringLiteral("Criteria are up to date."));
    EXPECT_TRUE(about.model->messageSuccess());

    about.model->checkCriteria();
    about.state->checks.front()(std::string("Invalid criteria manifest (expected version and url)."));
    about.state->checks.pop_front();
    EXPECT_FALSE(about.model->messageSuccess());
    EXPECT_FALSE(about.model->isChecking());

    // A newer pack is installed at once.
    QSignalSpy installed(about.model.get(), &AboutPanelModel::criteriaInstalled);
    about.model->checkCriteria();
    about.state->checks.front()(criteriaPack("2026.03.1"));
    about.state->checks.pop_front();
    ASSERT_EQ(about.state->installs.size(), 1u);
    EXPECT_TRUE(about.model->isChecking());
    about.state->installs.front().second(std::nullopt);
    about.state->installs.pop_front();
    EXPECT_EQ(about.model->message(), QStringLiteral("Criteria updated to 2026.03.1"));
    EXPECT_EQ(installed.count(), 1);

    about.model->checkCriteria();
    about.state->checks.front()(criteriaPack("2026.04.1"));
    about.state->checks.pop_front();
    about.state->installs.front().second(std::string("Failed to extract criteria archive."));
    EXPECT_EQ(about.model->message(), QStringLiteral("Failed to extract criteria archive."));
    EXPECT_FALSE(about.model->messageSuccess());
    EXPECT_EQ(installed.count(), 1);

    // A panel opened again starts without the line; each check plays feedback.
    about.model->reset();
    EXPECT_FALSE(about.model->hasMessage());
    EXPECT_EQ(about.feedback.count(FeedbackKind::selection), 4);
}

}  // namespace
