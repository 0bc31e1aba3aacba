/*
 * Checks the localized texts at three levels: the shipped JSON tables, the choice of language, and
 * the accessors that look texts up and fill them. The fixture gives each test an empty in-memory
 * preference store and an environment without locale variables, so a language comes only from what
 * the test sets. Most tests choose a language first and then call the accessors, which read the
 * current choice at each call. The last two run lookups on several threads, once while tables are
 * first read and once while the language changes.
 */
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace L = quorvane::LocalizedString;
using quorvane::InMemoryPreferences;
using quorvane::LocalizationBundle;
using quorvane::Preferences;
using quorvane::PreferenceValue;

namespace {

// SetUp and TearDown walk this list by index and savedEnvironment_ takes its size from it, so a
// variable added here is cleared and restored without further changes.
constexpr std::array<const char*, 4> localeVariables{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Each test starts with empty preferences and no locale in the environment,
// and puts both back afterwards.
class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The standard store is shared by the whole process, so the present one has to be kept
        // before the replacement is installed.
        saved_ = Preferences::standard();
        preferences_ = std::make_shared<InMemoryPreferences>();
        Preferences::setStandard(preferences_);
        for (std::size_t i = 0; i < localeVariables.size(); ++i) {
            const char* value = std::getenv(localeVariables[i]);
            // The value is copied before unsetenv, because the pointer from getenv need not stay
            // valid after the environment changes. An unset variable is kept as nullopt, apart
            // from one set to an empty text.
            savedEnvironment_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(localeVariables[i]);
        }
    }

    void TearDown() override
    {
        // A test may have set a variable that was unset before, so restoring means removing those
        // as well as writing the saved values back.
        for (std::size_t i = 0; i < localeVariables.size(); ++i) {
            if (savedEnvironment_[i]) {
                ::setenv(localeVariables[i], savedEnvironment_[i]->c_str(), 1);
            }
            else {
                ::unsetenv(localeVariables[i]);
            }
        }
        Preferences::setStandard(saved_);
    }

    // Writes the stored choice directly instead of calling setAppLanguage, so AppleLanguages stays
    // as the test left it.
    void useLanguage(const std::string& code) { preferences_->setValue("appLanguage", code); }

    // The same object that is installed as the standard store: a value set here is what the next
    // lookup through L sees.
    std::shared_ptr<InMemoryPreferences> preferences_;

private:
    std::shared_ptr<Preferences> saved_;
    std::array<std::optional<std::string>, localeVariables.size()> savedEnvironment_;
};

// Reads the JSON without going through LocalizationBundle, whose fallback to English would hide a
// missing key. An absent file gives an empty map, while malformed JSON or an entry that is not a
// string throws and so fails the test.
std::map<std::string, std::string> shippedTable(const std::string& code)
{
    const auto data = quorvane::ResourceBundle::file(code + ".lproj/Localizable.json");
    if (!data) {
        return {};
    }
    const auto json = nlohmann::json::parse(*data);
    std::map<std::string, std::string> table;
    for (auto it = json.begin(); it != json.end(); ++it) {
        table.emplace(it.key(), it.value().get<std::string>());
    }
    return table;
}

// Takes the language codes from the resource paths: "fr.lproj/Localizable.json" gives "fr". A path
// with a further folder in front leaves a slash in the code and is dropped.
std::vector<std::string> shippedLanguages()
{
    std::vector<std::string> codes;
    const std::string suffix = ".lproj/Localizable.json";
    for (const auto& path : quorvane::ResourceBundle::list()) {
        if (!path.ends_with(suffix)) {
            continue;
        }
        const auto code = path.substr(0, path.size() - suffix.size());
        if (code.find('/') == std::string::npos) {
            codes.push_back(code);
        }
    }
    return codes;
}

// ---- the tables ----

TEST_F(LocalizedStringTest, EveryTableHasEveryKeyWithTheSamePlaceholders)
{
    const auto english = shippedTable("en");
    // The loops below compare nothing when the English table is empty, so its size is checked
    // first.
    ASSERT_GT(english.size(), 1000u);
    // The exact list makes a table that is added or lost show up here, and it also fixes the order
    // in which the languages are listed.
    EXPECT_EQ(shippedLanguages(), (std::vector<std::string>{"en", "es", "fr"}));
    for (const auto& code : shippedLanguages()) {
        // setAppLanguage refuses an unsupported code, so a table shipped under such a code could
        // not be chosen there.
        ASSERT_TRUE(L::isSupportedLanguageCode(code)) << code;
        const auto table = shippedTable(code);
        for (const auto& [key, text] : english) {
            const auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << code << " lacks " << key;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << code << ": " << key;
            // A translation may reorder its placeholders with positional numbers, but it has to
            // take the same kinds of argument, because an accessor passes the same arguments
            // whatever the language. "%2$@ avant %1$@" matches "%@ before %@", whereas a %d in
            // place of either would not.
            const auto expected = quorvane::formatSignature(text);
            const auto actual = quorvane::formatSignature(it->second);
            EXPECT_TRUE(expected.ok) << "en: " << key;
            EXPECT_TRUE(actual.ok) << code << ": " << key;
            EXPECT_EQ(actual.arguments, expected.arguments) << code << ": " << key << " -> " << it->second;
        }
        // The opposite direction: with the loop above, both tables must hold exactly the same
        // keys.
        for (const auto& entry : table) {
            EXPECT_TRUE(english.contains(entry.first)) << code << " has a key English lacks: " << entry.first;
        }
    }
}

TEST_F(LocalizedStringTest, EnglishEntriesKeepTheirExactWording)
{
    // The accessors run while the vector below is being built, so the language has to be set
    // before it.
    useLanguage("en");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {L::aboutCriteriaCheckInProgress(), "Checking…"},
        {L::criteriaPopoverInstallingInProgress(), "Installing…"},
        {L::scanningStatus(), "Scanning..."},
        {L::exportingPDFStatus(), "Exporting PDF..."},
        {L::summaryTitleForHighRisk(), "High risk – review before submitting to App Store."},
        {L::offlineNotice(), "100% Offline • Your builds never leave your machine"},
        {L::accessibilityLabelForOfflineBadge(), "Privacy: 100% offline, no data is transmitted."},
        {L::onboardingSheetPage2Title(), "Here's how it works."},
        {L::a11yHintExternalCriteriaURL(), "Opens Apple’s App Store Connect documentation in your default browser."},
        {L::helpPopoverBulletWarningsMayTrigger(), "Warnings may trigger “Information Needed” from App Review."},
        {L::handoffStep1(), "Export `APP_STORE_REMEDIATION_BRIEF.md`: checklist and fixes grounded in this archive."},
        {L::buildInspectorToolbarButtonHelpTooltip(), "Toggle build inspector (⌘1)"},
        {L::preSubmitChecklistPrivacyNutritionLabels(),
         "App Privacy \"nutrition\" labels — the data-collection answers in App Store Connect must match what the "
         "binary and SDKs actually do."},
        // Entries that fill themselves, and formats filled by their callers.
        {L::totalRiskPoints(12, "HIGH"), "Total: 12 points → HIGH risk"},
        {L::totalRiskPoints2(12, "HIGH"), L::totalRiskPoints(12, "HIGH")},
        {L::scanPhaseBinaryScanProgress(3, 10), "Reading binaries 3/10…"},
        {L::localNotificationBodyAppNameScore("Demo", 87, "Risky", "12 s"), "Demo · 87/100 · Risky · 12 s"},
        {L::storyboardXIBSignal(2, 5), "UI: 2 storyboard(s), 5 XIB(s) with accessibility attributes"},
        {L::voiceOverHeroRingOnly("BLOCKED", 40), "BLOCKED, submission readiness 40 out of 100."},
        {L::historyScanDiffRiskEvolution("HIGH", 20, "LOW", 3), "Risk: HIGH (20) → LOW (3)"},
        {L::reviewRoomContextScoreChangedExplanation("READY", 95, "BLOCKED", 40),
         "READY 95/100 → BLOCKED 40/100. Imported context changes the Review Room verdict."},
        {L::reviewRoomExecutiveSummary("BLOCKED", 40, 2, 1, 3),
         "BLOCKED at 40/100. 2 blocked gate(s), 1 risk gate(s), 3 manual gate(s)."},
        {L::suggestionItemAccessibilityLabel(1, "Add a manifest"), "Suggestion 1: Add a manifest"},
        {L::handoffTruncatedChecklist(4), "+4 more in export."},
        {L::itmsActionTitle2("ITMS-90683"), "Fix ITMS-90683"},
        // A plain entry with placeholders returns its format unfilled.
        {L::genericScanError(), "Error: %@"},
        {L::errorAccessibilityLabel("disk full"), "Error: disk full"},
        {L::voiceOverSummaryOfTheThreeSubmission(), "Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@."},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

// ---- language resolution ----

struct LanguageCase {
    const char* name;
    // Both preferences hold a PreferenceValue rather than a text or list, so a row can store a
    // value of the wrong type. With nullopt the preference is absent.
    std::optional<PreferenceValue> appLanguage;
    std::optional<PreferenceValue> appleLanguages;
    // For both variables nullptr means unset.
    const char* languageVariable;  // LANGUAGE
    const char* langVariable;      // LANG
    const char* expected;
};

TEST_F(LocalizedStringTest, ResolvesTheLanguageStepByStep)
{
    using List = std::vector<std::string>;
    // The steps are the stored choice, then the stored order or, when none is stored, LANGUAGE,
    // then the system locale, then English. A stored order hides LANGUAGE but not LANG: {"fr_CA"}
    // has no dash to cut at and matches nothing, so LANG es_ES.UTF-8 gives es, while {"de-DE"}
    // with LANGUAGE fr_FR and no LANG ends at en.
    const std::vector<LanguageCase> cases = {
        {"chosen language wins", std::string("fr"), List{"es-ES"}, nullptr, "es_ES.UTF-8", "fr"},
        {"unsupported choice skipped", std::string("de"), List{"es-MX"}, nullptr, nullptr, "es"},
        {"letter case counts", std::string("FR"), List{"es"}, nullptr, nullptr, "es"},
        {"order cut at the first dash", std::nullopt, List{"fr-CA", "en"}, nullptr, nullptr, "fr"},
        {"underscore is not a dash", std::nullopt, List{"fr_CA"}, nullptr, "es_ES.UTF-8", "es"},
        {"order that is not a list ignored", std::nullopt, std::int64_t{3}, nullptr, "fr_FR.UTF-8", "fr"},
        {"empty order ignored", std::nullopt, List{}, nullptr, "es_MX", "es"},
        {"stored order hides the system order", std::nullopt, List{"de-DE"}, "fr_FR", nullptr, "en"},
        {"system order stands in when none stored", std::nullopt, std::nullopt, "es_ES:fr", "fr_FR.UTF-8", "es"},
        {"German system falls back to English", std::nullopt, std::nullopt, "de_DE:de", "de_DE.UTF-8", "en"},
        {"system locale decides last", std::nullopt, std::nullopt, nullptr, "fr_BE.UTF-8@euro", "fr"},
        {"C locale is English", std::nullopt, std::nullopt, nullptr, "C", "en"},
        {"nothing set", std::nullopt, std::nullopt, nullptr, nullptr, "en"},
        {"choice of another type skipped", true, List{"es"}, nullptr, nullptr, "es"},
    };
    for (const auto& c : cases) {
        // The rows share one store and one environment, so each row clears or sets all four
        // inputs; otherwise a value from the row before would decide the result.
        preferences_->removeValue("appLanguage");
        preferences_->removeValue("AppleLanguages");
        if (c.appLanguage) {
            preferences_->setValue("appLanguage", *c.appLanguage);
        }
        if (c.appleLanguages) {
            preferences_->setValue("AppleLanguages", *c.appleLanguages);
        }
        c.languageVariable ? ::setenv("LANGUAGE", c.languageVariable, 1) : ::unsetenv("LANGUAGE");
        c.langVariable ? ::setenv("LANG", c.langVariable, 1) : ::unsetenv("LANG");
        EXPECT_EQ(L::currentLanguageCode(), c.expected) << c.name;
        EXPECT_EQ(L::currentLocale(), c.expected) << c.name;
    }
}

TEST_F(LocalizedStringTest, SystemLocaleVariablesInPrecedenceOrder)
{
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
    // No preference is stored and LANGUAGE is unset, so the locale variables decide. LC_MESSAGES
    // beats LANG here, and LC_ALL then beats both.
    EXPECT_EQ(L::currentLanguageCode(), "es");
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(L::currentLanguageCode(), "en");
}

TEST_F(LocalizedStringTest, StoresOnlySupportedLanguages)
{
    // A valid choice is stored first, so that the refused calls can be seen to leave it alone.
    // "ES" is refused although "es" is supported, because letter case counts.
    preferences_->setValue("appLanguage", std::string("fr"));
    EXPECT_FALSE(L::setAppLanguage("de"));
    EXPECT_FALSE(L::setAppLanguage("ES"));
    EXPECT_EQ(preferences_->string("appLanguage"), "fr");
    // A refused call must not leave half a change behind: the language order is not written
    // either.
    EXPECT_FALSE(preferences_->value("AppleLanguages"));

    EXPECT_TRUE(L::setAppLanguage("es"));
    EXPECT_EQ(preferences_->string("appLanguage"), "es");
    // An accepted choice writes two preferences, the code itself and a language order that holds
    // only that code.
    EXPECT_EQ(preferences_->stringList("AppleLanguages"), std::vector<std::string>{"es"});
    EXPECT_EQ(L::currentLanguageCode(), "es");
    EXPECT_EQ(L::localizationBundle().languageCode(), "es");
    // The code alone would not show that texts follow the choice; a title that differs from the
    // English one does.
    EXPECT_NE(L::scanHistoryTitle(), "Scan History");
}

TEST_F(LocalizedStringTest, ReplyLanguageForAIPrompts)
{
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // German is not supported, so the bundle falls back to English. For English there is neither a
    // name nor an instruction, and a caller has to handle nullopt rather than an empty text.
    EXPECT_EQ(L::localizationBundle().languageCode(), "en");
    EXPECT_EQ(L::aiReplyLanguageName(), std::nullopt);
    EXPECT_EQ(L::aiReplyLanguageInstruction(), std::nullopt);

    useLanguage("fr");
    EXPECT_EQ(L::aiReplyLanguageName(), "French");
    EXPECT_EQ(L::aiReplyLanguageInstruction(),
              "Please reply in French. Keep code, file names, and Apple API names in English.");
    useLanguage("es");
    EXPECT_EQ(L::aiReplyLanguageInstruction(),
              "Please reply in Spanish. Keep code, file names, and Apple API names in English.");
}

// ---- lookup ----

TEST_F(LocalizedStringTest, LooksUpLanguageThenEnglishThenDefaultThenKey)
{
    // The bundle is given the addresses of these tables, so they are named locals declared before
    // it and outlive it.
    const LocalizationBundle::Table english{{"shared", "Shared EN"}, {"english.only", "English only"}};
    const LocalizationBundle::Table french{{"shared", "Partagé FR"}};
    const LocalizationBundle bundle("fr", &french, &english);
    EXPECT_EQ(bundle.localizedString("shared"), "Partagé FR");
    EXPECT_EQ(bundle.localizedString("english.only"), "English only");
    EXPECT_EQ(bundle.localizedString("nowhere", "Default"), "Default");
    EXPECT_EQ(bundle.localizedString("nowhere"), "nowhere");
    EXPECT_TRUE(bundle.contains("shared"));
    // contains asks only the bundle's own language. The key is found through English two steps
    // above, yet it does not count as held.
    EXPECT_FALSE(bundle.contains("english.only"));
}

TEST_F(LocalizedStringTest, MissingKeysComeBackAsTheKey)
{
    // The outcome has to be the same in each language, since neither the current table nor the
    // English one has these keys. With a default given, as in the last check, the default is shown
    // instead of the key.
    for (const auto* code : {"en", "fr", "es"}) {
        useLanguage(code);
        EXPECT_EQ(L::text("A wording nobody wrote"), "A wording nobody wrote") << code;
        // A dotted key holds no placeholder, so its arguments have no effect.
        EXPECT_EQ(L::format("no.such.key", {5, "x"}), "no.such.key") << code;
        EXPECT_EQ(L::localizationBundle().localizedString("issue.unknown_id.title", "English title"), "English title");
    }
}

TEST_F(LocalizedStringTest, ConstantsThatAreNeverTranslated)
{
    useLanguage("es");
    EXPECT_EQ(L::requiredReasonAPITitlePrefix(), "Required Reason API — ");
    // The size is in bytes: 20 for "Required Reason API " with its space, three for the dash in
    // UTF-8 and one for the closing space. Code that cuts the prefix off by length depends on this
    // number.
    EXPECT_EQ(L::requiredReasonAPITitlePrefix().size(), 24u);
}

// ---- computed members ----

TEST_F(LocalizedStringTest, ReadinessTitlesPreferExactTitlesOverPrefixes)
{
    // The titles come in as English text. An exact match gives a whole translation, a known prefix
    // gives a translated label with the rest unchanged, and anything else comes back as it is.
    for (const auto* code : {"en", "fr", "es"}) {
        useLanguage(code);
        // Taken after useLanguage, so that the expected texts come from the same language as the
        // accessors' answers.
        const auto bundle = L::localizationBundle();
        const std::string exact =
            "Privacy manifest: NSPrivacyTracking is true but NSPrivacyTrackingDomains is empty.";
        EXPECT_EQ(L::readinessCheckTitle(exact), bundle.localizedString("readiness.exact.privacyTrackingMismatchB"));
        EXPECT_EQ(L::readinessExactKey(exact), L::readinessCheckTitle(exact));
        // substr(18) drops the 18 characters of "Privacy manifest: ", which leaves what the prefix
        // rule would append. English is left out because label plus rest can read the same as the
        // exact title there.
        if (bundle.languageCode() != "en") {
            // Translated whole, not as the "Privacy manifest: " label plus English.
            EXPECT_NE(L::readinessCheckTitle(exact),
                      bundle.localizedString("readiness.prefix.privacyManifest") + exact.substr(18));
        }

        // Only the label is looked up; "120×120 missing" is appended untouched in all three
        // languages.
        EXPECT_EQ(L::readinessCheckTitle("Icon: 120×120 missing"),
                  bundle.localizedString("readiness.prefix.icon") + "120×120 missing");
        // Differs from the exact title by letter case: prefix rules apply.
        EXPECT_EQ(L::readinessExactKey("privacy manifest: NSPrivacyTracking is true but NSPrivacyTrackingDomains is empty."),
                  std::nullopt);
        // The capital M keeps this title from matching the prefix "Privacy manifest: ", so it
        // stays in English even under French and Spanish.
        EXPECT_EQ(L::readinessCheckTitle("Privacy Manifest tracking posture looks consistent (no tracking signals detected)."),
                  "Privacy Manifest tracking posture looks consistent (no tracking signals detected).");
        // "App Icon: " is no prefix, and this is not the exact marketing title.
        EXPECT_EQ(L::readinessCheckTitle("App Icon: 1024×1024 marketing icon missing"),
                  "App Icon: 1024×1024 marketing icon missing");
        EXPECT_EQ(L::readinessExactKey("Swift runtime present"),
                  bundle.localizedString("readiness.exact.swiftRuntimePresent"));
        EXPECT_EQ(L::readinessCheckTitle(""), "");
    }
}

// The readiness check's usage-description sentences are stored in English
// with the key (and the purpose text) inside: shown in the interface language
// with their values as they stand; other texts are left alone.
TEST_F(LocalizedStringTest, StoredUsageDescriptionSentencesAreTranslatedAroundTheirValues)
{
    struct Case {
        std::string stored;
        std::string french;
    };
    const std::vector<Case> cases{
        {"App may use capability requiring NSHealthShareUsageDescription.",
         "L’app semble utiliser une fonctionnalité qui exige NSHealthShareUsageDescription."},
        {"NSCameraUsageDescription is empty; provide a clear user-facing purpose.",
         "NSCameraUsageDescription est vide ; indiquez une raison claire pour l’utilisateur."},
        {"NSCameraUsageDescription looks too generic/placeholder (\u201Ctodo (later)\u201D); App Review expects a "
         "specific reason.",
         "NSCameraUsageDescription semble trop générique ou provisoire (« todo (later) ») ; App Review attend une "
         "raison précise."},
    };
    for (const Case& c : cases) {
        useLanguage("en");
        // English is the stored form, so the text comes back unchanged.
        EXPECT_EQ(L::storedText(c.stored), c.stored);
        useLanguage("fr");
        EXPECT_EQ(L::storedText(c.stored), c.french);
        EXPECT_EQ(L::readinessLine(c.stored), c.french);
        useLanguage("es");
        // For Spanish only the fact of a translation is checked, not its wording.
        EXPECT_NE(L::storedText(c.stored), c.stored);
    }
    useLanguage("fr");
    // Near misses: an opening without its key, an ending without its key, and a sentence whose
    // purpose has no closing quote. The current language is French, so a loose match would show as
    // a changed text.
    for (const std::string& other : {std::string("App may use capability requiring"), std::string("is empty;"),
                                     std::string("X looks too generic/placeholder (\u201Cy); App Review expects a specific reason.")}) {
        EXPECT_EQ(L::storedText(other), other);
    }
}

TEST_F(LocalizedStringTest, RiskWordsAndLanguageSummary)
{
    // A type local to the test is accepted by languageMetricsSummary, which is therefore not bound
    // to one record type. Its fields start as not detected, so a row names only what it turns on.
    struct Metrics {
        bool swiftDetected = false;
        bool objectiveCDetected = false;
        std::int64_t swiftSymbolCount = 0;
    };
    for (const auto* code : {"en", "fr", "es"}) {
        useLanguage(code);
        // The three known words match in any letter case and are translated.
        EXPECT_EQ(L::localizedRiskLevel("Medium"), L::mediumRiskLevel());
        EXPECT_EQ(L::localizedRiskLevel("HIGH"), L::highRiskLevel());
        EXPECT_EQ(L::localizedRiskLevel("low"), L::lowRiskLevel());
        // An unknown word is put in capitals instead. "élevé" shows that this covers letters
        // outside ASCII, which a conversion byte by byte would leave small.
        EXPECT_EQ(L::localizedRiskLevel("critical"), "CRITICAL");
        EXPECT_EQ(L::localizedRiskLevel("élevé"), "ÉLEVÉ");

        // The separator appears only between two languages: none gives an empty text and one gives
        // the bare name.
        EXPECT_EQ(L::languageMetricsSummary(Metrics{}), "");
        EXPECT_EQ(L::languageMetricsSummary(Metrics{.swiftDetected = true}), L::languageNameSwift());
        EXPECT_EQ(L::languageMetricsSummary(Metrics{.objectiveCDetected = true}), L::languageNameObjectiveC());
        EXPECT_EQ(L::languageMetricsSummary(true, true),
                  L::languageNameSwift() + L::separatorBetweenLanguageMetricFragments() + L::languageNameObjectiveC());
    }
}

TEST_F(LocalizedStringTest, ComparisonSentencesPickByCount)
{
    useLanguage("en");
    // A gain is shown with an explicit plus sign, a loss keeps its minus, and zero has a sentence
    // of its own without a number.
    EXPECT_EQ(L::readinessDeltaSummary(5), "Readiness improved: +5 pts");
    EXPECT_EQ(L::readinessDeltaSummary(-3), "Readiness dropped: -3 pts");
    EXPECT_EQ(L::readinessDeltaSummary(0), "Readiness unchanged");
    EXPECT_EQ(L::newRisksSummary(1), "1 new risk");
    // Only a count of exactly one takes the singular, so zero reads as a plural in English.
    EXPECT_EQ(L::newRisksSummary(0), "0 new risks");
    EXPECT_EQ(L::risksFixedSummary(1), "1 risk fixed");
    EXPECT_EQ(L::risksFixedSummary(7), "7 risks fixed");
    // The plain entries return their formats unfilled.
    EXPECT_EQ(L::scanDiffPluralNewRisks(), "%lld new risks");

    for (const auto* code : {"fr", "es"}) {
        useLanguage(code);
        // For the translations the test holds on to the number and its sign rather than to the
        // wording, so a text can be reworded without a change here.
        EXPECT_NE(L::readinessDeltaSummary(-3).find("-3"), std::string::npos) << code;
        EXPECT_NE(L::newRisksSummary(0).find('0'), std::string::npos) << code;
        EXPECT_EQ(L::newRisksSummary(1), L::scanDiffSingularNewRisk()) << code;
    }
}

TEST_F(LocalizedStringTest, CopyrightNoticeCarriesTheYear)
{
    for (const auto* code : {"en", "fr", "es"}) {
        useLanguage(code);
        EXPECT_NE(L::copyrightNotice(2031).find("2031"), std::string::npos) << code;
        // Without an argument the notice picks a year itself. Only "20" is looked for, so the
        // check does not depend on the year in which it runs.
        EXPECT_NE(L::copyrightNotice().find("20"), std::string::npos) << code;
    }
}

// Each language's table is read when first asked for: threads that ask for
// the same tables at the same moment (each test runs in a process of its own,
// so here it is the first time) all get the full tables, the same answers
// they give once everything is loaded.
TEST_F(LocalizedStringTest, TablesReadOnFirstUseGiveEveryThreadTheSameAnswers)
{
    // Each code appears more than once and the codes are mixed, so several threads meet on one
    // table while others ask for another.
    const std::vector<std::string> codes = {"fr", "es", "en", "fr", "es", "en", "es", "fr"};
    // The bundle is passed on explicitly, so the answers do not depend on the stored language,
    // which all threads share. Each call also asks for the English table, whatever its own code.
    const auto answers = [](const std::string& code) {
        const auto bundle = L::localizationBundle(code);
        return std::vector<std::string>{bundle.languageCode(), L::scanHistoryTitle(bundle), L::text(bundle, "cli.issues.none"),
                                        bundle.contains("cli.issues.none") ? "held" : "missing",
                                        L::localizationBundle("en").localizedString("cli.issues.none")};
    };
    // Given its full size before the threads start: each thread writes only its own element, so no
    // lock is needed and nothing is moved meanwhile.
    std::vector<std::vector<std::string>> seen(codes.size());
    // A starting gate. Each thread counts it down and then spins until it reaches zero, so the
    // first lookups come close together. The count must equal the number of threads started, or
    // the threads would wait for ever.
    std::atomic<int> waiting{static_cast<int>(codes.size())};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The index is captured by value because the loop changes it; the rest is captured by
        // reference and stays alive until the joins below.
        threads.emplace_back([&, i] {
            --waiting;
            while (waiting.load() > 0) {
            }
            seen[i] = answers(codes[i]);
        });
    }
    // The joins have to come before seen is read, since they are what makes the threads' writes
    // visible here.
    for (auto& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Asked again on one thread after all tables are loaded, and compared with what each
        // thread got.
        const auto expected = answers(codes[i]);
        EXPECT_EQ(seen[i], expected) << codes[i];
        // Equal answers could still be equally wrong, so the code and the held key are checked on
        // their own.
        EXPECT_EQ(expected[0], codes[i]);
        EXPECT_EQ(expected[3], "held") << codes[i];
    }
    // Element 2 is the looked-up text; if it matched the English one, a fallback could have gone
    // unnoticed.
    EXPECT_NE(answers("fr")[2], answers("en")[2]);
    EXPECT_NE(answers("es")[2], answers("en")[2]);
}

// Lookups run on worker threads while the user switches the language.
TEST_F(LocalizedStringTest, LookupsAreSafeWhileTheLanguageChanges)
{
    // Filled before the readers start and only read afterwards, so the threads can share it
    // without a lock.
    std::set<std::string> allowed;
    for (const auto* code : {"en", "fr", "es"}) {
        useLanguage(code);
        allowed.insert(L::scanHistoryTitle());
    }
    std::atomic<bool> stop{false};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                // Which language a reader sees depends on timing, so any of the three titles is
                // right. A key shown as text or a mixed-up title counts as unexpected.
                if (!allowed.contains(L::scanHistoryTitle())) {
                    ++unexpected;
                }
            }
        });
    }
    for (int i = 0; i < 300; ++i) {
        // Goes round fr, es and en, so each call really changes the language, and each call writes
        // two preferences.
        L::setAppLanguage(i % 3 == 0 ? "fr" : (i % 3 == 1 ? "es" : "en"));
    }
    // Must be set before the joins, because the readers loop until they see it.
    stop = true;
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(unexpected, 0);
}

}  // namespace
