#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <vector>

#include "Quorvane/Settings/AISettingsModel.hpp"
#include "Quorvane/Settings/AboutSettingsModel.hpp"
#include "Quorvane/Settings/GeneralSettingsModel.hpp"
#include "Quorvane/Settings/SettingsWindowModel.hpp"
#include "Quorvane/Settings/SupportBundle.hpp"
#include "SettingsFakes.hpp"
#include "tests/Quorvane/BlockingKeyStore.hpp"

using namespace quorvane;
using namespace quorvane::app;
using quorvane::testing::FakeSettingsServices;
using quorvane::testing::waitForKeyring;

namespace {
bool waitUntilIdle(const GeneralSettingsModel& model)
{
    return QTest::qWaitFor([&] { return !model.isChecking(); }, 10000);
}
}  // namespace

// ------------------------------------------------------------------ General

TEST(GeneralSettings, LanguageChangesWhileShownAskForARestart)
{
    FakeSettingsServices fake;
    GeneralSettingsModel model(fake.services());
    EXPECT_EQ(model.languageIndex(), 0);

    // Not on screen: no alert.
    model.setLanguage(QStringLiteral("es"));
    EXPECT_FALSE(model.showRestartAlert());

    model.setShown(true);  // coming on screen is no change
    EXPECT_FALSE(model.showRestartAlert());
    model.setLanguage(QStringLiteral("es"));  // the same value again
    EXPECT_FALSE(model.showRestartAlert());
    model.setLanguage(QStringLiteral("fr"));
    EXPECT_TRUE(model.showRestartAlert());
    EXPECT_EQ(fake.preferences->string("appLanguage", ""), "fr");
    EXPECT_FALSE(fake.preferences->value("AppleLanguages"));  // the picker writes only the language
    model.restartLater();
    EXPECT_FALSE(model.showRestartAlert());
    EXPECT_EQ(fake.quits, 0);

    // A reset that brings the language back to English asks again.
    model.requestReset();
    EXPECT_TRUE(model.showResetConfirm());
    model.confirmReset();
    EXPECT_FALSE(model.showResetConfirm());
    EXPECT_TRUE(model.showRestartAlert());
    model.restartNow();
    EXPECT_EQ(fake.quits, 1);

    // A reset while English asks nothing.
    model.requestReset();
    model.confirmReset();
    EXPECT_FALSE(model.showRestartAlert());
}

TEST(GeneralSettings, EachValueNotifiesOnlyWhenItChanges)
{
    FakeSettingsServices fake;
    GeneralSettingsModel model(fake.services());
    QSignalSpy language(&model, &GeneralSettingsModel::languageChanged);
    QSignalSpy appearance(&model, &GeneralSettingsModel::appearanceChanged);
    QSignalSpy theme(&model, &GeneralSettingsModel::designThemeChanged);
    QSignalSpy nutrition(&model, &GeneralSettingsModel::nutritionEnabledChanged);
    QSignalSpy notifications(&model, &GeneralSettingsModel::scanNotificationsEnabledChanged);
    QSignalSpy autoCheck(&model, &GeneralSettingsModel::autoCheckChanged);
    const auto counts = [&] {
        return std::vector<qsizetype>{language.size(), appearance.size(),    theme.size(),
                                      nutrition.size(), notifications.size(), autoCheck.size()};
    };

    struct Step {
        const char* what;
        std::function<void()> write;
        std::vector<qsizetype> after;
    };
    const std::vector<Step> steps = {
        {"another setting", [&] { fake.preferences->setValue("aiModel", std::string("gpt-5")); }, {0, 0, 0, 0, 0, 0}},
        {"appearance", [&] { model.setAppearance(QStringLiteral("dark")); }, {0, 1, 0, 0, 0, 0}},
        {"the same appearance", [&] { model.setAppearance(QStringLiteral("dark")); }, {0, 1, 0, 0, 0, 0}},
        {"theme", [&] { model.setDesignTheme(QStringLiteral("zen")); }, {0, 1, 1, 0, 0, 0}},
        {"nutrition", [&] { model.setNutritionEnabled(false); }, {0, 1, 1, 1, 0, 0}},
        {"notifications", [&] { model.setScanNotificationsEnabled(false); }, {0, 1, 1, 1, 1, 0}},
        {"automatic check", [&] { model.setAutoCheck(false); }, {0, 1, 1, 1, 1, 1}},
        {"language", [&] { model.setLanguage(QStringLiteral("fr")); }, {1, 1, 1, 1, 1, 1}},
    };
    for (const Step& step : steps) {
        step.write();
        EXPECT_EQ(counts(), step.after) << step.what;
    }
    EXPECT_EQ(model.appearanceIndex(), 2);
    EXPECT_EQ(model.designThemeIndex(), 3);
}

TEST(GeneralSettings, ResetWritesTheDefaultsAndLeavesTheRestAlone)
{
    FakeSettingsServices fake;
    auto& p = *fake.preferences;
    p.setValue("colorSchemePreference", std::string("dark"));
    p.setValue("designTheme", std::string("nonsense"));
    p.setValue("accessibilityNutritionEnabled", false);
    p.setValue("scanNotificationsEnabled", false);
    p.setValue("autoCheckCriteriaUpdates", false);
    p.setValue("aiExplainerEnabled", true);
    p.setValue("aiModel", std::string("gpt-5"));
    p.setValue("hasSeenOnboarding_v1", true);
    p.setValue("lastOpenedFolder", std::string("/home/me"));
    (void)fake.keys->saveKey("sk-ant-secret-key", AIProvider::anthropic);

    GeneralSettingsModel model(fake.services());
    model.setShown(true);
    EXPECT_EQ(model.designThemeIndex(), -1);  // a stored value that matches no entry
    EXPECT_EQ(model.appearanceIndex(), 2);
    model.requestReset();
    model.cancelReset();
    EXPECT_EQ(p.string("colorSchemePreference", ""), "dark");
    model.requestReset();
    model.confirmReset();

    EXPECT_EQ(p.string("appLanguage", ""), "en");
    EXPECT_EQ(p.string("colorSchemePreference", ""), "auto");
    EXPECT_EQ(p.string("designTheme", ""), "classic");
    EXPECT_EQ(p.boolean("accessibilityNutritionEnabled"), true);
    EXPECT_EQ(p.boolean("scanNotificationsEnabled"), true);
    EXPECT_EQ(p.boolean("autoCheckCriteriaUpdates"), true);
    EXPECT_EQ(p.boolean("aiExplainerEnabled"), false);
    EXPECT_EQ(p.string("aiModel", ""), "claude-haiku-4-5");
    EXPECT_EQ(p.boolean("hasSeenOnboarding_v1"), true);
    EXPECT_EQ(p.string("lastOpenedFolder", ""), "/home/me");
    EXPECT_TRUE(fake.keys->hasKey(AIProvider::anthropic));
    EXPECT_EQ(model.designThemeIndex(), 0);
    // Notifications turned back on by the reset ask for permission.
    EXPECT_EQ(fake.permissionRequests, 1);
}

TEST(GeneralSettings, NotificationsAskForPermissionOnlyWhenTurnedOnOnScreen)
{
    FakeSettingsServices fake;
    GeneralSettingsModel model(fake.services());
    model.setShown(true);
    model.setScanNotificationsEnabled(false);
    EXPECT_EQ(fake.permissionRequests, 0);
    model.setScanNotificationsEnabled(true);
    EXPECT_EQ(fake.permissionRequests, 1);
    model.setShown(false);
    model.setScanNotificationsEnabled(false);
    model.setScanNotificationsEnabled(true);
    EXPECT_EQ(fake.permissionRequests, 1);
}

TEST(GeneralSettings, ManualCriteriaCheck)
{
    FakeSettingsServices fake;
    GeneralSettingsModel model(fake.services());
    // No pack installed: not available (the built-in criteria are no version).
    EXPECT_EQ(model.criteriaVersion(), QStringLiteral("N/A"));

    struct Case {
        const char* name;
        std::optional<std::string> installed;
        std::optional<std::string> announced;  // nothing: the feed is unreachable
        bool installFails;
        QString status;
        bool success;
        int installs;
    };
    const std::vector<Case> cases = {
        {"nothing installed", std::nullopt, "2025.2", false, "Criteria updated to 2025.2", true, 1},
        {"same version", "2025.1", "2025.1.0", false, "Criteria are up to date.", true, 0},
        {"numbers, not text", "1.9", "1.10", false, "Criteria updated to 1.10", true, 1},
        {"unreachable", "1.0", std::nullopt, false, "Could not connect to server", false, 0},
        {"install refused", "1.0", "2.0", true,
         "Criteria archive Ed25519 signature is invalid. The file may have been tampered with.", false, 1},
    };
    for (const Case& c : cases) {
        fake.criteria->installed = c.installed;
        fake.criteria->manifest.reset();
        if (c.announced) {
            fake.criteria->manifest = CriteriaUpdateInfo{*c.announced, "https://e.com/p.zip", {}, {}, {}, {}, {}};
        }
        fake.criteria->installFailure.reset();
        if (c.installFails) {
            fake.criteria->installFailure = CriteriaUpdateFailure(CriteriaUpdaterError::signatureInvalid()).description();
        }
        fake.criteria->installs = 0;
        model.checkCriteriaUpdates();
        EXPECT_TRUE(model.isChecking()) << c.name;
        EXPECT_TRUE(model.statusMessage().isEmpty()) << c.name;
        ASSERT_TRUE(waitUntilIdle(model)) << c.name;
        EXPECT_EQ(model.statusMessage(), c.status) << c.name;
        EXPECT_EQ(model.statusIsSuccess(), c.success) << c.name;
        EXPECT_EQ(fake.criteria->installs, c.installs) << c.name;
    }
    EXPECT_EQ(fake.feedback.count(FeedbackKind::selection), static_cast<int>(cases.size()));

    // No address: the check ends at once without a status line.
    const int checks = fake.criteria->checks;
    fake.manifestURL = "not a url";
    model.checkCriteriaUpdates();
    EXPECT_FALSE(model.isChecking());
    EXPECT_TRUE(model.statusMessage().isEmpty());
    EXPECT_EQ(fake.criteria->checks, checks);

    // The status line follows the language.
    fake.manifestURL = "https://criteria.example.com/manifest.json";
    fake.criteria->installed = "3.0";
    fake.criteria->manifest = CriteriaUpdateInfo{"3.0", "https://e.com/p.zip", {}, {}, {}, {}, {}};
    model.checkCriteriaUpdates();
    ASSERT_TRUE(waitUntilIdle(model));
    fake.preferences->setValue("appLanguage", std::string("fr"));
    EXPECT_EQ(model.statusMessage(), QStringLiteral("Les critères sont à jour."));
}

// ----------------------------------------------------------------------- AI

TEST(AISettings, NormalisesTheStoredModelAndShowsItsProvidersKey)
{
    const std::vector<std::tuple<std::string, std::string, QString>> cases = {
        {"gpt-5.2", "gpt-5", "OpenAI API Key"},
        {"claude-sonnet-4-20250514", "claude-sonnet-4-5", "Anthropic API Key"},
        {"gpt-5-mini", "gpt-5-mini", "OpenAI API Key"},
        {"something-else", "claude-haiku-4-5", "Anthropic API Key"},
        {"", "claude-haiku-4-5", "Anthropic API Key"},
    };
    for (const auto& [stored, normalised, header] : cases) {
        FakeSettingsServices fake;
        fake.preferences->setValue("aiModel", stored);
        (void)fake.keys->saveKey("sk-ant-api03-abcdEFGH", AIProvider::anthropic);
        (void)fake.keys->saveKey("sk-proj-0123456789WXYZ", AIProvider::openAI);
        AISettingsModel model(fake.services());
        EXPECT_EQ(model.keySectionHeader(), header) << stored;  // already before the rewrite
        model.appear();
        EXPECT_EQ(fake.preferences->string("aiModel", "?"), normalised) << stored;
        EXPECT_EQ(model.modelId().toStdString(), normalised);
        const bool openAI = header.startsWith(QLatin1String("OpenAI"));
        EXPECT_EQ(model.apiKeyDraft(), openAI ? QStringLiteral("sk-proj-0123456789WXYZ") : QStringLiteral("sk-ant-api03-abcdEFGH"));
        // The mask takes the provider's fixed prefix, whatever the key begins with.
        EXPECT_EQ(model.maskedKey(), openAI ? QStringLiteral("sk-\u2026WXYZ") : QStringLiteral("sk-ant-\u2026EFGH"));
        EXPECT_EQ(model.keyPlaceholder(), openAI ? QStringLiteral("sk-proj-\u2026") : QStringLiteral("sk-ant-\u2026"));
    }
}

TEST(AISettings, UsageLineAndModelRows)
{
    FakeSettingsServices fake;
    AISettingsModel model(fake.services());
    EXPECT_EQ(model.usageLine(), QStringLiteral("Usage: low \u00b7 Billed directly by Anthropic."));
    model.setModelId(QStringLiteral("gpt-5"));
    EXPECT_EQ(model.usageLine(), QStringLiteral("Usage: higher \u00b7 Billed directly by OpenAI."));
    EXPECT_EQ(model.modelIndex(), 3);
    const QList<PickerOption>& rows = model.models()->rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].value, QStringLiteral("gpt-5-mini"));
    EXPECT_EQ(rows[2].title, QStringLiteral("Fast"));
    EXPECT_EQ(rows[2].faceText, QStringLiteral("Fast  \u00b7  OpenAI"));
    // A screen reader reads each row in full: mode, provider and usage.
    EXPECT_EQ(rows[0].spokenName, QStringLiteral("Fast \u2014 Anthropic, Usage: low"));
    EXPECT_EQ(rows[3].spokenName, QStringLiteral("Expert \u2014 OpenAI, Usage: higher"));
    fake.preferences->setValue("appLanguage", std::string("es"));
    EXPECT_TRUE(model.usageLine().startsWith(QStringLiteral("Uso:"))) << model.usageLine().toStdString();
}

TEST(AISettings, TheSwitchAndTheModelNotifyOnlyWhenTheyChange)
{
    FakeSettingsServices fake;
    AISettingsModel model(fake.services());
    QSignalSpy enabled(&model, &AISettingsModel::enabledChanged);
    QSignalSpy chosen(&model, &AISettingsModel::modelChanged);
    fake.preferences->setValue("designTheme", std::string("zen"));  // another setting
    model.setModelId(model.modelId());                              // the same model again
    EXPECT_EQ(enabled.size(), 0);
    EXPECT_EQ(chosen.size(), 0);
    model.setEnabled(true);
    EXPECT_EQ(enabled.size(), 1);
    EXPECT_EQ(chosen.size(), 0);
    model.setModelId(QStringLiteral("gpt-5"));
    EXPECT_EQ(enabled.size(), 1);
    EXPECT_EQ(chosen.size(), 1);
    fake.preferences->setValue("appLanguage", std::string("fr"));  // the usage line is a text
    EXPECT_EQ(chosen.size(), 2);
    // The rows follow the language in place.
    EXPECT_EQ(model.models()->rows()[0].title, QString::fromStdString(modeLabel(allAIModels[0])));
    EXPECT_EQ(model.models()->count(), 4);
}

TEST(AISettings, KeysAreTrimmedRefusedOrRemovedAndSavedShowsForTwoSeconds)
{
    FakeSettingsServices fake;
    AISettingsModel model(fake.services());
    model.appear();
    EXPECT_TRUE(model.apiKeyDraft().isEmpty());
    EXPECT_FALSE(model.canSave());
    EXPECT_FALSE(model.hasStoredKey());
    EXPECT_TRUE(model.maskedKey().isEmpty());

    // Pasted with a line break and spaces: stored trimmed. The keyring is
    // asked off the GUI thread; meanwhile the tab waits for it.
    model.setApiKeyDraft(QStringLiteral("  sk-ant-api03-abcdEFGH\n"));
    model.saveKey();
    EXPECT_TRUE(model.keyringWaiting());
    EXPECT_FALSE(model.canSave());
    ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
    EXPECT_EQ(fake.keys->loadKey(AIProvider::anthropic), "sk-ant-api03-abcdEFGH");
    EXPECT_EQ(model.apiKeyDraft(), QStringLiteral("sk-ant-api03-abcdEFGH"));
    EXPECT_TRUE(model.saved());
    EXPECT_TRUE(model.keyError().isEmpty());
    EXPECT_TRUE(model.hasStoredKey());
    EXPECT_EQ(fake.feedback.count(FeedbackKind::success), 1);

    // Saved at 0 s and again at 1.5 s: gone at 2 s, from the first press.
    fake.scheduler.advance(1500);
    model.saveKey();
    ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
    EXPECT_TRUE(model.saved());
    fake.scheduler.advance(500);
    EXPECT_FALSE(model.saved());

    // Blanks only, or a control character inside: refused and shown as such.
    for (const QString& bad : {QStringLiteral("   "), QStringLiteral("sk-ant-\x01tail")}) {
        model.setApiKeyDraft(bad);
        EXPECT_TRUE(model.canSave());
        model.saveKey();
        ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
        EXPECT_FALSE(model.saved());
        EXPECT_FALSE(model.keyError().isEmpty()) << bad.toStdString();
        EXPECT_EQ(fake.keys->loadKey(AIProvider::anthropic), "sk-ant-api03-abcdEFGH");
    }
    EXPECT_EQ(fake.feedback.count(FeedbackKind::error), 2);
    model.setApiKeyDraft(QStringLiteral("x"));  // typing clears the error
    EXPECT_TRUE(model.keyError().isEmpty());

    // A short key is kept but has no masked form.
    model.setApiKeyDraft(QStringLiteral("sk-1234"));
    model.saveKey();
    ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
    EXPECT_TRUE(model.hasStoredKey());
    EXPECT_TRUE(model.maskedKey().isEmpty());

    model.removeKey();
    ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
    EXPECT_FALSE(fake.keys->hasKey(AIProvider::anthropic));
    EXPECT_TRUE(model.apiKeyDraft().isEmpty());
    EXPECT_FALSE(model.hasStoredKey());
}

TEST(AISettings, ARefusedSaveIsAFailureNeverSaved)
{
    FakeSettingsServices fake;
    SettingsServices services = fake.services();
    AIKeys refusing(std::make_shared<quorvane::testing::RefusingKeyStore>());
    services.keys = &refusing;
    AISettingsModel model(services);
    model.appear();
    model.setApiKeyDraft(QStringLiteral("sk-ant-api03-abcdEFGH"));
    model.saveKey();
    ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
    EXPECT_FALSE(model.saved());
    EXPECT_FALSE(model.keyError().isEmpty());
    EXPECT_EQ(fake.feedback.count(FeedbackKind::success), 0);
    EXPECT_EQ(model.apiKeyDraft(), QStringLiteral("sk-ant-api03-abcdEFGH"));  // nothing typed is lost
}

// A keyring that does not answer (locked, its unlock prompt unseen): the
// tab waits without holding the window, can stop waiting, and fails at the
// answer limit; "Saved" never shows.
TEST(AISettings, AKeyringThatDoesNotAnswerShowsTheWaitAndItsFailure)
{
    FakeSettingsServices fake;
    SettingsServices services = fake.services();
    auto store = std::make_shared<quorvane::testing::BlockingKeyStore>(true);
    AIKeys keys(store, std::chrono::milliseconds(400));
    services.keys = &keys;
    AISettingsModel model(services);
    model.appear();
    model.setApiKeyDraft(QStringLiteral("sk-ant-api03-abcdEFGH"));
    model.saveKey();
    EXPECT_TRUE(model.keyringWaiting());
    EXPECT_FALSE(model.canSave());
    EXPECT_FALSE(model.saved());

    // Stopped by the person.
    model.stopWaitingForKeyring();
    EXPECT_FALSE(model.keyringWaiting());
    EXPECT_FALSE(model.saved());
    EXPECT_EQ(model.keyError(), QStringLiteral("The keyring did not answer. If it is locked, unlock it and try again."));
    EXPECT_TRUE(model.canSave());
    EXPECT_EQ(model.apiKeyDraft(), QStringLiteral("sk-ant-api03-abcdEFGH"));

    // Left to the answer limit.
    model.saveKey();
    EXPECT_TRUE(model.keyringWaiting());
    ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
    EXPECT_FALSE(model.saved());
    EXPECT_EQ(model.keyError(), QStringLiteral("The keyring did not answer. If it is locked, unlock it and try again."));
    EXPECT_EQ(fake.feedback.count(FeedbackKind::success), 0);
    EXPECT_FALSE(model.hasStoredKey());
}

TEST(AISettings, ChangingTheModelShowsTheOtherProvidersKey)
{
    FakeSettingsServices fake;
    (void)fake.keys->saveKey("sk-proj-0123456789WXYZ", AIProvider::openAI);
    AISettingsModel model(fake.services());
    model.setShown(true);
    model.setApiKeyDraft(QStringLiteral("sk-ant-typed-but-not-saved"));
    model.saveKey();
    ASSERT_TRUE(waitForKeyring([&] { return model.keyringWaiting(); }));
    EXPECT_TRUE(model.saved());
    model.setApiKeyDraft(QStringLiteral("unsaved typing"));
    model.setShowKey(true);

    model.setModelId(QStringLiteral("gpt-5-mini"));
    EXPECT_EQ(model.apiKeyDraft(), QStringLiteral("sk-proj-0123456789WXYZ"));
    EXPECT_FALSE(model.saved());
    EXPECT_TRUE(model.showKey());  // kept
    EXPECT_EQ(model.keySectionHeader(), QStringLiteral("OpenAI API Key"));

    // Between two models of one provider the stored key replaces typing too.
    model.setApiKeyDraft(QStringLiteral("more typing"));
    model.setModelId(QStringLiteral("gpt-5"));
    EXPECT_EQ(model.apiKeyDraft(), QStringLiteral("sk-proj-0123456789WXYZ"));

    // Off screen, a change of model leaves the field alone.
    model.setShown(false);
    model.setApiKeyDraft(QStringLiteral("typing"));
    model.setModelId(QStringLiteral("claude-haiku-4-5"));
    EXPECT_EQ(model.apiKeyDraft(), QStringLiteral("typing"));
}

// -------------------------------------------------------------------- About

TEST(AboutSettings, VersionLinksAndDiagnostics)
{
    FakeSettingsServices fake;
    AboutSettingsModel model(fake.services());
    EXPECT_EQ(model.versionText(), QStringLiteral("2.1 (Build 57)"));
    EXPECT_EQ(model.distribution(), QStringLiteral("Direct"));
    EXPECT_EQ(model.updateFeed(), QStringLiteral("\u2014"));
    fake.info.entries.erase("CFBundleShortVersionString");
    EXPECT_EQ(model.versionText(), QStringLiteral("\u2014 (Build 57)"));
    fake.info.entries.erase("CFBundleVersion");
    EXPECT_EQ(model.versionText(), QStringLiteral("\u2014 (Build \u2014)"));
    fake.preferences->setValue("appLanguage", std::string("fr"));
    EXPECT_EQ(model.versionText(), QStringLiteral("\u2014 (Compilation \u2014)"));

    EXPECT_TRUE(model.openWebsite());
    EXPECT_TRUE(model.openSupport());
    EXPECT_TRUE(model.openPrivacyPolicy());
    ASSERT_EQ(fake.opener.opened().size(), 3u);
    EXPECT_EQ(fake.opener.opened()[0], QUrl(QStringLiteral("https://quorvane.example/")));
    EXPECT_EQ(fake.opener.opened()[1].path(), QStringLiteral("/support"));
    EXPECT_EQ(fake.opener.opened()[2].path(), QStringLiteral("/legal/privacy"));

    // Copied at 0 s and at 1.5 s: the confirmation goes at 2 s.
    fake.clipboard.setText(QStringLiteral("old"));
    model.copyUpdateDiagnostics();
    EXPECT_TRUE(fake.clipboard.text().startsWith(QStringLiteral("Quorvane Direct update diagnostics\n")));
    EXPECT_TRUE(model.copiedDiagnostics());
    fake.scheduler.advance(1500);
    model.copyUpdateDiagnostics();
    fake.scheduler.advance(500);
    EXPECT_FALSE(model.copiedDiagnostics());
}

TEST(AboutSettings, SupportBundleExportThroughTheSavePanel)
{
    FakeSettingsServices fake;
    (void)fake.keys->saveKey("sk-ant-api03-abcdEFGH", AIProvider::anthropic);
    fake.scheduler.advance(0);
    AboutSettingsModel model(fake.services());
    QTemporaryDir folder;

    model.exportSupportBundle();
    EXPECT_TRUE(model.isExportingSupportBundle());
    model.exportSupportBundle();  // one export at a time
    ASSERT_EQ(fake.dialogs.shown().size(), 1u);
    const FileDialogRequest& request = fake.dialogs.shown()[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Export Support Bundle…"));
    EXPECT_EQ(request.proposedName, supportBundleFileName(fake.scheduler.now()));
    EXPECT_TRUE(request.proposedName.startsWith(QStringLiteral("Quorvane-Support-Bundle-")));
    const QString path = folder.filePath(QStringLiteral("bundle.json"));
    ASSERT_TRUE(fake.dialogs.answer(path));
    EXPECT_FALSE(model.isExportingSupportBundle());
    EXPECT_TRUE(model.supportBundleSucceeded());
    EXPECT_EQ(model.supportBundleStatus(), QStringLiteral("Support bundle exported."));
    std::ifstream in(path.toStdString());
    const auto bundle = nlohmann::json::parse(in);
    EXPECT_EQ(bundle["app"]["version"], "2.1");
    EXPECT_EQ(bundle["environment"]["appLanguage"], "en");
    EXPECT_EQ(bundle.dump().find("abcdEFGH"), std::string::npos);

    // Cancelling clears the earlier line and writes nothing.
    model.exportSupportBundle();
    EXPECT_TRUE(model.supportBundleStatus().isEmpty());
    ASSERT_TRUE(fake.dialogs.answer(std::nullopt));
    EXPECT_FALSE(model.isExportingSupportBundle());
    EXPECT_TRUE(model.supportBundleStatus().isEmpty());

    // A write that fails says so.
    model.exportSupportBundle();
    ASSERT_TRUE(fake.dialogs.answer(QStringLiteral("/dev/null/bundle.json")));
    EXPECT_FALSE(model.supportBundleSucceeded());
    EXPECT_TRUE(model.supportBundleStatus().startsWith(QStringLiteral("Support bundle export failed. ")))
        << model.supportBundleStatus().toStdString();
    EXPECT_GT(model.supportBundleStatus().size(), QStringLiteral("Support bundle export failed. ").size());
}

// ------------------------------------------------------------------- window

TEST(SettingsWindow, SearchEscapeAndTabs)
{
    FakeSettingsServices fake;
    SettingsWindowModel window(fake.services());
    EXPECT_EQ(window.selectedTab(), 0);
    EXPECT_FALSE(window.handleEscape());  // empty and unfocused: left to the platform
    window.setSearchFocused(true);
    EXPECT_TRUE(window.handleEscape());  // empty but focused: the focus goes
    EXPECT_FALSE(window.searchFocused());

    window.setSearchText(QStringLiteral(" "));
    EXPECT_TRUE(window.showsClearButton());
    EXPECT_FALSE(window.showsResults());
    window.setSearchText(QStringLiteral("ai"));
    EXPECT_TRUE(window.showsResults());
    const QList<SettingsSearchResult> results = window.searchResults();
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[1].openInLabel, QStringLiteral("Open in AI"));

    // "Open in AI" changes nothing visible until the search is emptied.
    window.openTab(1);
    EXPECT_TRUE(window.showsResults());
    EXPECT_FALSE(window.ai()->shown());
    EXPECT_TRUE(window.handleEscape());
    EXPECT_FALSE(window.showsResults());
    EXPECT_EQ(window.selectedTab(), 1);
    EXPECT_TRUE(window.ai()->shown());

    window.setSearchText(QStringLiteral("  ai"));
    EXPECT_TRUE(window.showsResults());
    EXPECT_TRUE(window.searchResults().isEmpty());
    window.clearSearch();
    EXPECT_TRUE(window.searchText().isEmpty());

    window.focusSearch();
    EXPECT_TRUE(window.searchFocused());
}

TEST(SettingsWindow, ApiKeyResultAndLanguageChangeInTheResults)
{
    FakeSettingsServices fake;
    SettingsWindowModel window(fake.services());
    window.setSearchText(QStringLiteral("key"));
    EXPECT_EQ(window.apiKeyResultText(), QStringLiteral("sk-ant-\u2026"));
    fake.preferences->setValue("aiModel", std::string("gpt-5"));
    EXPECT_EQ(window.apiKeyResultText(), QStringLiteral("sk-proj-\u2026"));
    (void)fake.keys->saveKey("sk-proj-0123456789WXYZ", AIProvider::openAI);
    window.ai()->refreshKeyState();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.apiKeyResultText() == QStringLiteral("sk-\u2026WXYZ"); }, 10000))
        << window.apiKeyResultText().toStdString();
    EXPECT_EQ(window.versionText(), QStringLiteral("2.1 (Build 57)"));

    // The language picker of a result stores the code without the alert,
    // also after returning to the General tab.
    window.setSearchText(QStringLiteral("language"));
    window.general()->setLanguage(QStringLiteral("fr"));
    EXPECT_FALSE(window.general()->showRestartAlert());
    window.clearSearch();
    EXPECT_FALSE(window.general()->showRestartAlert());
    EXPECT_EQ(window.searchResults().size(), 0);
    window.general()->setLanguage(QStringLiteral("es"));
    EXPECT_TRUE(window.general()->showRestartAlert());
}
