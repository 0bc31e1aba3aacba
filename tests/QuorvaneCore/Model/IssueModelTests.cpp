/*
 * Pins the fixed texts, orders and JSON forms of the issue, decision, framework and SDK types. One
 * template walks an enumeration's table and checks that each value survives the trip to raw text
 * and back, and the later tests cover equality, sorting, default identifiers and display names.
 * Display names depend on the interface language, which is shared state held in the standard
 * preferences. A guard object swaps that store and puts the old one back at the end of its scope.
 */
#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/AppStoreDecision.hpp"
#include "QuorvaneCore/Model/FrameworkInfo.hpp"
#include "QuorvaneCore/Model/IssueConfidence.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/ThirdPartySDK.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

using namespace quorvane;

namespace {

// Sets the interface language for the life of the object.
class ScopedLanguage {
public:
    // The current store is saved in the initializer, before the body replaces it; saving it later
    // would keep the temporary store instead. The replacement is a fresh in-memory store, so the
    // language is the one value this class puts in it.
    explicit ScopedLanguage(const std::string& code) : saved_(Preferences::standard())
    {
        auto preferences = std::make_shared<InMemoryPreferences>();
        preferences->setValue("appLanguage", code);
        Preferences::setStandard(preferences);
    }
    // Nested guards unwind in reverse order of creation, each restoring the store it found, so the
    // outermost one brings back the original.
    ~ScopedLanguage() { Preferences::setStandard(saved_); }

private:
    std::shared_ptr<Preferences> saved_;
};

// Checks one enumeration against its raw text table. The count is given by the caller, so adding a
// case to a table means raising the matching number in the test that follows.
template <class E>
void expectRawTextsRoundTrip(std::size_t count)
{
    const auto all = json::allCases<E>();
    EXPECT_EQ(all.size(), count);
    std::unordered_set<std::string_view> seen;
    for (const auto value : all) {
        const auto text = json::toText(value);
        EXPECT_FALSE(text.empty());
        // insert reports false in second when the text was already there. Two values sharing a
        // text could not both be read back.
        EXPECT_TRUE(seen.insert(text).second) << "duplicate raw text " << text;
        // The result is compared as an optional, so a failed lookup counts as a mismatch and
        // nothing empty is dereferenced.
        EXPECT_EQ(json::fromText<E>(text), value) << text;
        EXPECT_EQ(json::decodeText<E>(json::encodeText(value)), value) << text;
    }
}

}  // namespace

TEST(IssueModel, EveryEnumerationRoundTripsThroughItsRawText)
{
    expectRawTextsRoundTrip<IssueConfidence>(3);
    expectRawTextsRoundTrip<AppIssueSeverity>(3);
    expectRawTextsRoundTrip<AppIssueCategory>(19);
    expectRawTextsRoundTrip<AppIssueFixKind>(24);
    expectRawTextsRoundTrip<AppStoreDecision>(3);
    expectRawTextsRoundTrip<SDKType>(2);
    expectRawTextsRoundTrip<SDKRiskLevel>(4);
}

TEST(IssueModel, CategoriesComeInTableOrderWithTheirSymbols)
{
    const auto all = json::allCases<AppIssueCategory>();
    // This has to stop the test on failure, because front, back and index 13 below assume a filled
    // vector.
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(json::toText(all.front()), "privacyManifest");
    // A position in the middle catches a case inserted or moved further up, which the first and
    // last entries alone would miss.
    EXPECT_EQ(json::toText(all[13]), "ipad");
    EXPECT_EQ(json::toText(all.back()), "other");
    EXPECT_EQ(systemImage(AppIssueCategory::privacyManifest), "doc.badge.gearshape.fill");
    EXPECT_EQ(systemImage(AppIssueCategory::riskySDK), "shippingbox.and.arrow.backward");
    EXPECT_EQ(systemImage(AppIssueCategory::other), "exclamationmark.triangle.fill");
    for (const auto c : all) {
        EXPECT_FALSE(systemImage(c).empty()) << json::toText(c);
    }
}

TEST(IssueModel, RawTextsMatchExactly)
{
    EXPECT_EQ(json::fromText<AppIssueSeverity>("critical"), AppIssueSeverity::critical);
    // Matching neither folds case nor trims blanks, and empty text is no value either.
    for (const char* text : {"Critical", "CRITICAL", "critical ", " critical", ""}) {
        EXPECT_FALSE(json::fromText<AppIssueSeverity>(text)) << '"' << text << '"';
    }
    EXPECT_EQ(json::decodeText<AppStoreDecision>("\"blocked\""), AppStoreDecision::blocked);
    EXPECT_FALSE(json::decodeText<AppStoreDecision>("\"BLOCKED\""));
}

TEST(IssueModel, FixedTextsAndOrders)
{
    EXPECT_EQ(displayName(IssueConfidence::confirmed), "Confirmed");
    EXPECT_EQ(displayName(IssueConfidence::likely), "Likely");
    EXPECT_EQ(displayName(IssueConfidence::heuristic), "Heuristic");
    EXPECT_EQ(headline(AppStoreDecision::ready), "READY TO SUBMIT");
    EXPECT_EQ(systemImage(AppStoreDecision::blocked), "xmark.octagon.fill");
    // The two scales run in opposite directions: a graver decision has a higher rank, while a
    // graver issue has a lower sort order so that it comes first in an ascending sort.
    EXPECT_GT(severityRank(AppStoreDecision::blocked), severityRank(AppStoreDecision::risky));
    EXPECT_GT(severityRank(AppStoreDecision::risky), severityRank(AppStoreDecision::ready));
    EXPECT_EQ(sortOrder(AppIssueSeverity::critical), 0);
    EXPECT_EQ(sortOrder(AppIssueSeverity::warning), 1);
    EXPECT_EQ(sortOrder(AppIssueSeverity::info), 2);
}

TEST(IssueModel, IssueEqualityIsFieldByFieldAndOrderSensitive)
{
    AppIssue base;
    base.id = "privacy.mainManifestMissing";
    base.severity = AppIssueSeverity::critical;
    base.category = AppIssueCategory::privacyManifest;
    base.title = "Missing privacy manifest";
    base.impact = "Upload rejected";
    base.fix = "Add PrivacyInfo.xcprivacy";
    base.actions = {AppIssueAction::generateFile("Generate PrivacyInfo.xcprivacy", "PrivacyInfo.xcprivacy", "<plist/>"),
                    AppIssueAction::openDocumentation("Docs", "https://developer.apple.com/")};
    base.evidence = {"Payload/Example.app"};

    auto withCode = base;
    withCode.appleRejectionCode = "ITMS-91053";
    EXPECT_NE(withCode, base);

    // Both actions are still present, just in the other order, and that alone makes the issues
    // unequal.
    auto swapped = base;
    std::swap(swapped.actions[0], swapped.actions[1]);
    EXPECT_NE(swapped, base);

    EXPECT_EQ(base, AppIssue(base));

    // Same payload text under another case is another action.
    EXPECT_NE(AppIssueAction::copyPayload("Copy", "x"), AppIssueAction::copyCodeSnippet("Copy", "x"));
    EXPECT_EQ(base.actions[1].content(), "https://developer.apple.com/");
    EXPECT_EQ(base.actions[0].displayName(), "Generate PrivacyInfo.xcprivacy");
    // as gives a pointer that the next line dereferences, so a null one must end the test here.
    ASSERT_NE(base.actions[0].as<AppIssueAction::GenerateFile>(), nullptr);
    EXPECT_EQ(base.actions[0].as<AppIssueAction::GenerateFile>()->suggestedFilename, "PrivacyInfo.xcprivacy");
}

TEST(FrameworkAndSDK, DisplayNames)
{
    struct Case {
        std::optional<std::string> version;
        const char* framework;
        const char* sdk;
    };
    // One version gives two forms, since the SDK name puts a "v" before it. For the version " ",
    // the framework name is "Foo", a separating blank and the blank itself, hence two trailing
    // blanks; the SDK name is "Foo v" and one blank. Absent and empty versions both show the
    // placeholder.
    const Case cases[] = {
        {"1.2.3", "Foo 1.2.3", "Foo v1.2.3"},
        {std::nullopt, "Foo (N/A)", "Foo (N/A)"},
        {"", "Foo (N/A)", "Foo (N/A)"},
        {" ", "Foo  ", "Foo v "},  // blanks count as a version
    };
    // The "(N/A)" placeholder is localized, so the language has to be set before any name is
    // built.
    const ScopedLanguage english("en");
    for (const auto& c : cases) {
        EXPECT_EQ((FrameworkInfo{"Foo", c.version}).displayName(), c.framework);
        EXPECT_EQ(ThirdPartySDK::make(std::nullopt, "Foo", c.version, SDKType::framework, false, SDKRiskLevel::low)
                      .displayName(),
                  c.sdk);
    }
    EXPECT_EQ(localizedLabel(SDKType::framework), "Framework");
    EXPECT_EQ(localizedLabel(SDKType::appExtension), "Extension");

    // This guard sits on top of the English one, which is still alive, and takes effect until the
    // test ends.
    const ScopedLanguage french("fr");
    EXPECT_EQ((FrameworkInfo{"Foo", std::nullopt}).displayName(), "Foo (N/D)");
    EXPECT_EQ(ThirdPartySDK::make(std::nullopt, "Foo", "", SDKType::framework, false, SDKRiskLevel::low).displayName(),
              "Foo (N/D)");
    // A placeholder passed by the caller is used instead of the one for the interface language.
    EXPECT_EQ((FrameworkInfo{"Foo", std::nullopt}).displayName("n. d."), "Foo (n. d.)");
}

TEST(FrameworkAndSDK, EqualityAndHashingSeeAbsentAndEmptyVersionsApart)
{
    // The two display alike but are different values. The set is given three items with absent
    // twice, and so holds two.
    const FrameworkInfo absent{"Foo", std::nullopt};
    const FrameworkInfo empty{"Foo", ""};
    EXPECT_NE(absent, empty);
    std::unordered_set<FrameworkInfo> set{absent, empty, absent};
    EXPECT_EQ(set.size(), 2u);
}

TEST(FrameworkAndSDK, DefaultIdentifier)
{
    // Without a given identifier, make joins the raw text of the type, a hyphen and the name. The
    // name is taken as it is, so the leading blank of " Bar" stays in the identifier.
    EXPECT_EQ(ThirdPartySDK::make(std::nullopt, "Foo", std::nullopt, SDKType::framework, true, SDKRiskLevel::low).id,
              "framework-Foo");
    EXPECT_EQ(ThirdPartySDK::make(std::nullopt, " Bar", std::nullopt, SDKType::appExtension, true, SDKRiskLevel::low).id,
              "appExtension- Bar");
    EXPECT_EQ(ThirdPartySDK::make("custom", "Foo", std::nullopt, SDKType::framework, true, SDKRiskLevel::low).id,
              "custom");
}

TEST(FrameworkAndSDK, RiskLevelsOrderUnknownLowMediumHigh)
{
    EXPECT_LT(SDKRiskLevel::unknown, SDKRiskLevel::low);
    EXPECT_LT(SDKRiskLevel::low, SDKRiskLevel::medium);
    EXPECT_LT(SDKRiskLevel::medium, SDKRiskLevel::high);
    // The comparison is strict: a value is not less than itself, as std::sort requires.
    EXPECT_FALSE(SDKRiskLevel::high < SDKRiskLevel::high);
    EXPECT_GE(SDKRiskLevel::medium, SDKRiskLevel::medium);

    std::vector<SDKRiskLevel> rows{SDKRiskLevel::low, SDKRiskLevel::high, SDKRiskLevel::unknown, SDKRiskLevel::medium};
    // Sorting with greater puts the highest risk first, which leaves unknown at the end, below
    // low.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    EXPECT_EQ(rows, (std::vector<SDKRiskLevel>{SDKRiskLevel::high, SDKRiskLevel::medium, SDKRiskLevel::low,
                                               SDKRiskLevel::unknown}));
}

TEST(FrameworkAndSDK, JSONForms)
{
    const auto sdk = ThirdPartySDK::make(std::nullopt, "Foo", std::nullopt, SDKType::appExtension, true,
                                         SDKRiskLevel::medium);
    const auto text = json::encodeText(sdk);
    EXPECT_EQ(text, R"({"id":"appExtension-Foo","name":"Foo","type":"appExtension","hasPrivacyManifest":true,"riskLevel":"medium"})");
    EXPECT_EQ(json::decodeText<ThirdPartySDK>(text), sdk);
    // The default identifier belongs to make, not to the reader: a text without "id" is refused,
    // not completed from type and name.
    EXPECT_FALSE(json::decodeText<ThirdPartySDK>(
        R"({"name":"Foo","type":"framework","hasPrivacyManifest":true,"riskLevel":"low"})"));
    EXPECT_FALSE(json::decodeText<ThirdPartySDK>(
        R"({"id":"a","name":"Foo","type":"Framework","hasPrivacyManifest":true,"riskLevel":"low"})"));
    EXPECT_FALSE(json::decodeText<ThirdPartySDK>(
        R"({"id":"a","name":"Foo","type":"framework","hasPrivacyManifest":"yes","riskLevel":"low"})"));

    // An absent version is left out when written, and an explicit null is read as absent.
    EXPECT_EQ(json::encodeText(FrameworkInfo{"Foo", std::nullopt}), R"({"name":"Foo"})");
    EXPECT_EQ(json::decodeText<FrameworkInfo>(R"({"name":"Foo","version":null})"), (FrameworkInfo{"Foo", std::nullopt}));
}
