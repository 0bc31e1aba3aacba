// Assembly, ordering, ids, action shapes and the privacy, tracking,
// required-reason and SDK families of the issue catalog.

#include "CatalogTestFixtures.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace catalogtest;
namespace Catalog = quorvane::AppIssueCatalog;

namespace {

// Fills just the fields that sorting and its checks look at; the id tells issues with equal titles
// apart.
AppIssue issueTitled(std::string title, AppIssueSeverity severity, std::string id = "t")
{
    AppIssue issue;
    issue.id = std::move(id);
    issue.title = std::move(title);
    issue.severity = severity;
    return issue;
}

}  // namespace

TEST(AppIssueCatalog, ACleanResultStillListsTheChecklist)
{
    // The expected texts are English, so the language is set for the length of the test; the
    // object has to stay alive while the catalog is built.
    const quorvane::testing::ScopedLanguage english("en");
    const auto issues = Catalog::issues(cleanResult());
    // ASSERT stops the test here, since issues[0] would reach past the end of an empty list.
    ASSERT_EQ(issues.size(), 1u);
    const auto& checklist = issues[0];
    EXPECT_EQ(checklist.id, "presubmit.appStoreConnectChecklist");
    EXPECT_EQ(checklist.severity, AppIssueSeverity::info);
    EXPECT_EQ(checklist.category, AppIssueCategory::other);
    EXPECT_EQ(checklist.confidence, IssueConfidence::heuristic);
    EXPECT_EQ(checklist.fixKind, AppIssueFixKind::generic);
    EXPECT_TRUE(checklist.actions.empty());
    EXPECT_EQ(checklist.docURL, "https://developer.apple.com/help/app-store-connect/manage-app-information/");
    ASSERT_TRUE(checklist.why);
    EXPECT_TRUE(checklist.why->starts_with("Quorvane analyses the build artifact and is deliberately honest that it "
                                           "cannot see your App Store Connect metadata. The items below are the gates "
                                           "that live there:\n\n1. Screenshots & app previews"));
    // The seventh item has to close the text: the ending is put together from the localized string
    // in the current language, and a line after it would fail.
    EXPECT_TRUE(checklist.why->ends_with("\n7. " + LocalizedString::preSubmitChecklistExportCompliance()));
}

TEST(AppIssueCatalog, SortsBySeverityThenTitleStably)
{
    // Titles compare by code point within a severity, not as a dictionary would: Zebra comes
    // before apple because capitals precede small letters. The accented titles come after "same",
    // since the accented letter lies beyond ASCII; compared as a plain e with a mark, the
    // decomposed title would move ahead of "same". Between the two accented titles, a comes before
    // t.
    std::vector<AppIssue> issues{
        issueTitled("b info", AppIssueSeverity::info),
        issueTitled("apple", AppIssueSeverity::warning),
        issueTitled("PrivacyInfo.xcprivacy is missing", AppIssueSeverity::critical),
        issueTitled("Zebra", AppIssueSeverity::warning),
        issueTitled("FBSDKCoreKit has no Privacy Manifest", AppIssueSeverity::critical),
        issueTitled("same", AppIssueSeverity::info, "first"),
        issueTitled("same", AppIssueSeverity::info, "second"),
        // "é" written as e + combining accent sorts as the precomposed letter.
        issueTitled("e\u0301tude", AppIssueSeverity::info),
        issueTitled("\u00e9a", AppIssueSeverity::info),
    };
    Catalog::sortIssues(issues);
    std::vector<std::string> titles;
    for (const auto& issue : issues) {
        titles.push_back(issue.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"FBSDKCoreKit has no Privacy Manifest",
                                                "PrivacyInfo.xcprivacy is missing", "Zebra", "apple", "b info",
                                                "same", "same", "\u00e9a", "e\u0301tude"}));
    // Severity and title are equal for these two, so they must keep their input order.
    EXPECT_EQ(issues[5].id, "first");
    EXPECT_EQ(issues[6].id, "second");
}

TEST(AppIssueCatalog, AssembledListIsSortedAndDeterministic)
{
    const quorvane::testing::ScopedLanguage english("en");
    const auto result = richResult();
    const auto issues = Catalog::issues(result);
    // Two runs over the same result must give equal lists, so the outcome cannot hang on an
    // unordered container or on earlier calls.
    EXPECT_EQ(issues, Catalog::issues(result));
    // Neighbours are compared from the second item on, so an empty or one-item list is never read
    // out of range. Equal severities are allowed; the title order is covered by the test above.
    for (std::size_t i = 1; i < issues.size(); ++i) {
        EXPECT_LE(sortOrder(issues[i - 1].severity), sortOrder(issues[i].severity)) << issues[i].id;
    }
    // Every family contributes.
    for (const char* id : {"privacy.mainManifestMissing", "privacy.frameworkManifestMissing.FBSDKCoreKit",
                           "tracking.attUsageDescriptionMissing", "api.requiredReasonUndeclared.FileTimestamp",
                           "sdk.riskyFrameworksDetected", "icon.marketing.missing", "ats.allowArbitraryLoads",
                           "binary.privateAPIDetected.LSApplicationWorkspace", "usage.NSCameraUsageDescription.missing",
                           "accessibility.nutritionLabelsAttention", "size.mainBinaryLarge",
                           "presubmit.appStoreConnectChecklist"}) {
        EXPECT_NE(findIssue(issues, id), nullptr) << id;
    }
}

TEST(AppIssueCatalog, IdComponentReplacesAllButLettersMarksDigitsAndThreeMarks)
{
    // Replacement goes by Unicode scalar, so the four bytes of the emoji give one underscore,
    // while each byte of broken UTF-8 gives its own. Different names can end in the same
    // component: My SDK and My+SDK both become My_SDK.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"FBSDKCoreKit", "FBSDKCoreKit"},
        {"My SDK", "My_SDK"},
        {"My+SDK", "My_SDK"},
        {"a.b_c-d", "a.b_c-d"},
        {"a/b:c", "a_b_c"},
        {"Caf\u00e9", "Caf\u00e9"},
        {"e\u0301", "e\u0301"},          // a combining mark is kept
        {"\u0661\u0662", "\u0661\u0662"},  // Arabic-Indic digits
        {"x\U0001F600y", "x_y"},           // one scalar, one "_"
        {"\xff\xfe", "__"},                // bytes that are not UTF-8
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Catalog::idComponent(in), out) << in;
    }
}

TEST(AppIssueCatalog, DocumentationLinksMustBeWebAddresses)
{
    // An address passes with an http or https scheme and a host, and may carry a fragment.
    // Relative paths, other schemes, a blank inside, a user name before the host and a missing
    // host give an empty result.
    const std::pair<std::string, bool> cases[] = {
        {"https://developer.apple.com/documentation/x", true},
        {"http://example.com", true},
        {"https://developer.apple.com/app-store/review/guidelines/#data-collection-and-storage", true},
        {"/documentation/x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://has space.com/", false},
        {"https://user@host/", false},
        {"", false},
    };
    for (const auto& [text, ok] : cases) {
        EXPECT_EQ(Catalog::documentationURL(text).has_value(), ok) << text;
    }
}

TEST(AppIssueCatalog, PrivacyManifestFamily)
{
    const quorvane::testing::ScopedLanguage english("en");
    auto result = cleanResult();
    result.hasMainManifest = false;
    // UserDefaults has no detail here and so counts as heuristic. That leaves 7 of the 8 names for
    // the count in the text, and the evidence lists the first 5 of those, going from A2 straight
    // to A3.
    result.sensitiveAPIs = {"A1", "A2", "UserDefaults", "A3", "A4", "A5", "A6", "A7"};
    result.missingManifests = {"FBSDKCoreKit", "My SDK"};
    // The main manifest issue comes first, then one issue per missing framework in the order of
    // missingManifests.
    const auto issues = rendered(Catalog::privacyManifestIssues(result), result);
    ASSERT_EQ(idsOf(issues), (std::vector<std::string>{"privacy.mainManifestMissing",
                                                       "privacy.frameworkManifestMissing.FBSDKCoreKit",
                                                       "privacy.frameworkManifestMissing.My_SDK"}));
    const auto& main = issues[0];
    EXPECT_EQ(main.severity, AppIssueSeverity::critical);
    EXPECT_EQ(main.category, AppIssueCategory::privacyManifest);
    EXPECT_EQ(main.title, "PrivacyInfo.xcprivacy is missing");
    EXPECT_EQ(main.why, "Main bundle has no PrivacyInfo.xcprivacy. Detected: 7 confirmed Required Reason API "
                        "category(s) in app code.");
    EXPECT_EQ(main.evidence,
              (std::vector<std::string>{"Required Reason API detected: A1", "Required Reason API detected: A2",
                                        "Required Reason API detected: A3", "Required Reason API detected: A4",
                                        "Required Reason API detected: A5"}));
    EXPECT_EQ(main.appleRejectionCode, "ITMS-91059");
    EXPECT_EQ(main.fixKind, AppIssueFixKind::privacyManifestTemplate);
    EXPECT_EQ(main.docURL, "https://developer.apple.com/documentation/bundleresources/privacy_manifest_files");
    ASSERT_EQ(main.actions.size(), 2u);
    // as() gives a null pointer when the action has another shape, hence the check before the
    // payload is read.
    const auto* generate = main.actions[0].as<AppIssueAction::CopyPayload>();
    ASSERT_NE(generate, nullptr);
    EXPECT_EQ(generate->displayName, "Generate PrivacyInfo.xcprivacy");
    EXPECT_EQ(generate->content, Catalog::privacyManifestTemplate());
    EXPECT_NE(main.actions[1].as<AppIssueAction::CopyAssistantPrompt>(), nullptr);

    // A name with characters the id cannot hold keeps them in every text.
    const auto& framework = issues[2];
    EXPECT_EQ(framework.title, "My SDK has no Privacy Manifest");
    EXPECT_EQ(framework.impact, "Upload blocked — My SDK is on Apple's commonly-used SDK list.");
    EXPECT_EQ(framework.why, "My SDK is bundled in the app but ships no PrivacyInfo.xcprivacy.");
    EXPECT_TRUE(framework.fix.starts_with("Update My SDK to a version"));
    EXPECT_EQ(framework.docURL, "https://developer.apple.com/support/third-party-SDK-requirements/");
    ASSERT_EQ(framework.actions.size(), 1u);
    EXPECT_TRUE(promptOf(framework)->content.starts_with("PROBLEM: My SDK is bundled in the app"));
    // The prompt quotes the name in a Podfile line, where the underscore of the id would name
    // another pod.
    EXPECT_NE(promptOf(framework)->content.find("`pod 'My SDK', '~> X.Y'`"), std::string::npos);

    // Only heuristic detections, or a main manifest: no main-manifest issue.
    auto heuristicOnly = cleanResult();
    heuristicOnly.hasMainManifest = false;
    heuristicOnly.sensitiveAPIs = {"UserDefaults"};
    EXPECT_TRUE(Catalog::privacyManifestIssues(heuristicOnly).empty());
    // The framework issues do not depend on the main manifest: the two for FBSDKCoreKit and My SDK
    // remain.
    result.hasMainManifest = true;
    EXPECT_EQ(Catalog::privacyManifestIssues(result).size(), 2u);

    // Names differing only in replaced characters share an id; both stay.
    auto twins = cleanResult();
    // The space and the plus both turn into an underscore, and the assembled catalog does not
    // merge the two issues. An id therefore cannot serve as a unique key.
    twins.missingManifests = {"Foo Bar", "Foo+Bar"};
    const auto twinIssues = Catalog::issues(twins);
    EXPECT_EQ(std::ranges::count_if(twinIssues, [](const AppIssue& i) { return i.id == "privacy.frameworkManifestMissing.Foo_Bar"; }), 2);
}

TEST(AppIssueCatalog, RequiredReasonFamily)
{
    const quorvane::testing::ScopedLanguage english("en");
    // The first three fields are the input, the rest is what the single issue must show; evidence
    // is the number of evidence lines.
    struct Case {
        const char* name;
        std::optional<DetectedSensitiveAPI> detail;
        bool mainManifest;
        AppIssueSeverity severity;
        IssueConfidence confidence;
        std::optional<std::string> code;
        std::size_t evidence;
    };
    // The main-binary confidence, where present, outranks the general one. A heuristic result
    // gives an info issue, a confirmed or likely one a warning. The rejection code needs both
    // confirmed confidence and a main manifest: FileTimestamp confirmed without the manifest
    // carries none, and neither does DiskSpace at likely. With no detail the name decides, so
    // SystemBootTime is heuristic and OtherAPI is confirmed.
    const Case cases[] = {
        {"FileTimestamp", DetectedSensitiveAPI{"FileTimestamp", std::nullopt, {}, IssueConfidence::confirmed,
                                               std::nullopt, {"stat"}},
         true, AppIssueSeverity::warning, IssueConfidence::confirmed, "ITMS-91053", 1},
        {"FileTimestamp", DetectedSensitiveAPI{"FileTimestamp", std::nullopt, {}, IssueConfidence::confirmed,
                                               std::nullopt, {"stat"}},
         false, AppIssueSeverity::warning, IssueConfidence::confirmed, std::nullopt, 1},
        {"DiskSpace", DetectedSensitiveAPI{"DiskSpace", std::nullopt, {}, IssueConfidence::confirmed,
                                           IssueConfidence::likely, {}},
         true, AppIssueSeverity::warning, IssueConfidence::likely, std::nullopt, 0},
        {"DiskSpace", DetectedSensitiveAPI{"DiskSpace", std::nullopt, {}, IssueConfidence::confirmed,
                                           IssueConfidence::heuristic, {"a", "b"}},
         true, AppIssueSeverity::info, IssueConfidence::heuristic, std::nullopt, 2},
        {"SystemBootTime", std::nullopt, true, AppIssueSeverity::info, IssueConfidence::heuristic, std::nullopt, 0},
        {"ActiveKeyboards", std::nullopt, true, AppIssueSeverity::info, IssueConfidence::heuristic, std::nullopt, 0},
        {"UserDefaults", DetectedSensitiveAPI{"UserDefaults", std::nullopt, {}, IssueConfidence::confirmed,
                                              std::nullopt, {}},
         true, AppIssueSeverity::warning, IssueConfidence::confirmed, "ITMS-91053", 0},
        {"OtherAPI", std::nullopt, true, AppIssueSeverity::warning, IssueConfidence::confirmed, "ITMS-91053", 0},
    };
    for (const auto& c : cases) {
        auto result = cleanResult();
        result.hasMainManifest = c.mainManifest;
        result.sensitiveAPIs = {c.name};
        if (c.detail) {
            result.sensitiveAPIDetails = {*c.detail};
        }
        const auto issues = Catalog::requiredReasonIssues(result);
        ASSERT_EQ(issues.size(), 1u) << c.name;
        const auto& issue = issues[0];
        // The table's severity also tells which set of texts to expect, as info goes with
        // heuristic confidence in these rows.
        const bool heuristic = c.severity == AppIssueSeverity::info;
        EXPECT_EQ(issue.id, std::string("api.requiredReasonUndeclared.") + c.name);
        EXPECT_EQ(issue.severity, c.severity) << c.name;
        EXPECT_EQ(issue.confidence, c.confidence) << c.name;
        EXPECT_EQ(issue.appleRejectionCode, c.code) << c.name;
        EXPECT_EQ(issue.evidence.size(), c.evidence) << c.name;
        EXPECT_EQ(issue.category, AppIssueCategory::sensitiveAPI);
        EXPECT_EQ(issue.title, std::string(c.name) + (heuristic ? " — Verify API usage" : " — Required Reason not declared"));
        // A heuristic issue has no fix kind, so code that reads fixKind has to allow for an empty
        // one.
        EXPECT_EQ(issue.fixKind.has_value(), !heuristic) << c.name;
        if (!heuristic) {
            // Exactly one of the two openings has to appear: the notice when a main manifest
            // exists, the declaration gap when it does not.
            EXPECT_EQ(issue.why->starts_with("Apple emails a non-blocking notice"), c.mainManifest) << c.name;
            EXPECT_EQ(issue.why->starts_with("Declaration gap."), !c.mainManifest) << c.name;
        }
        else {
            EXPECT_EQ(issue.impact, std::string("A binary symbol may relate to ") + c.name +
                                        ". Its presence does not establish how the app uses it.");
        }
    }
    // The first details entry of a name decides.
    auto twice = cleanResult();
    // The first entry is heuristic and gives info; had the later confirmed one been taken, the
    // severity would be warning.
    twice.sensitiveAPIs = {"DiskSpace"};
    twice.sensitiveAPIDetails = {{"DiskSpace", std::nullopt, {}, IssueConfidence::heuristic, std::nullopt, {}},
                                 {"DiskSpace", std::nullopt, {}, IssueConfidence::confirmed, std::nullopt, {}}};
    EXPECT_EQ(Catalog::requiredReasonIssues(twice)[0].severity, AppIssueSeverity::info);
}

TEST(AppIssueCatalog, TrackingAndRiskySDKFamilies)
{
    const quorvane::testing::ScopedLanguage english("en");
    auto result = cleanResult();
    EXPECT_TRUE(Catalog::attIssues(result).empty());  // no readiness result
    // Linking the tracking framework is not enough by itself: the issue appears when the usage
    // description is absent as well. The flags are switched one after the other on the same
    // result, so the order of these lines matters.
    compliance(result).attFrameworkLinked = true;
    compliance(result).trackingUsageDescriptionPresent = true;
    EXPECT_TRUE(Catalog::attIssues(result).empty());
    compliance(result).trackingUsageDescriptionPresent = false;
    const auto att = Catalog::attIssues(result);
    ASSERT_EQ(att.size(), 1u);
    EXPECT_EQ(att[0].id, "tracking.attUsageDescriptionMissing");
    EXPECT_EQ(att[0].severity, AppIssueSeverity::critical);
    EXPECT_EQ(att[0].category, AppIssueCategory::tracking);
    EXPECT_EQ(att[0].fixKind, AppIssueFixKind::infoPlistATTUsageDescription);
    // The actions come in a fixed order, the plist patch, the code snippet and then the assistant
    // prompt, and are read by index below.
    ASSERT_EQ(att[0].actions.size(), 3u);
    const auto* patch = att[0].actions[0].as<AppIssueAction::CopyPayload>();
    const auto* snippet = att[0].actions[1].as<AppIssueAction::CopyCodeSnippet>();
    ASSERT_TRUE(patch && snippet);
    EXPECT_EQ(patch->displayName, "Copy Info.plist patch");
    // Sizes are in bytes, so an added or lost blank or line break shows up as well.
    EXPECT_EQ(patch->content.size(), 222u);
    EXPECT_EQ(snippet->displayName, "Copy code snippet");
    EXPECT_EQ(snippet->content.size(), 357u);
    EXPECT_NE(snippet->content.find("\n@MainActor\nenum TrackingAuthorization {"), std::string::npos);
    EXPECT_NE(att[0].actions[2].as<AppIssueAction::CopyAssistantPrompt>(), nullptr);

    EXPECT_TRUE(Catalog::riskySDKIssues(cleanResult()).empty());
    // The three frameworks share one issue, with the names in the given order and the version left
    // out.
    result.riskyFrameworks = {{"AppsFlyerLib", "6.0"}, {"Adjust", std::nullopt}, {"Branch", std::nullopt}};
    const auto sdk = Catalog::riskySDKIssues(result);
    ASSERT_EQ(sdk.size(), 1u);
    EXPECT_EQ(sdk[0].title, "Tracking / high-risk SDKs: AppsFlyerLib, Adjust, Branch");
    EXPECT_EQ(sdk[0].why, "Detected SDKs commonly used for tracking, attribution, or analytics: AppsFlyerLib, Adjust, "
                          "Branch.");
    EXPECT_EQ(sdk[0].severity, AppIssueSeverity::warning);
    EXPECT_EQ(sdk[0].fixKind, AppIssueFixKind::riskySDKAuditPrompt);
    ASSERT_EQ(sdk[0].actions.size(), 1u);
    EXPECT_EQ(promptOf(sdk[0])->displayName, "Copy AI audit prompt");
}

TEST(AppIssueCatalog, FixedPayloadsAreExact)
{
    const auto manifest = Catalog::privacyManifestTemplate();
    EXPECT_EQ(manifest.size(), 798u);
    EXPECT_TRUE(manifest.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
                                     "\"-//Apple//DTD PLIST 1.0//EN\""));
    // The text stops at the closing tag, with no newline after it.
    EXPECT_TRUE(manifest.ends_with("    </array>\n</dict>\n</plist>"));
}

TEST(AppIssueCatalog, IdsAndTextsDoNotDependOnTheLanguage)
{
    // Not const, because use() switches the language within the test.
    quorvane::testing::ScopedLanguage language("en");
    const auto result = richResult();
    // The English issues serve as the yardstick; the same result object is used again, so a
    // difference can come from the language alone.
    const auto english = rendered(Catalog::issues(result), result);
    for (const char* code : {"fr", "es"}) {
        language.use(code);
        const auto other = rendered(Catalog::issues(result), result);
        // Equal ids in equal order make it valid to pair the lists by index. It also means that
        // sorting must not depend on a translated title.
        ASSERT_EQ(idsOf(other), idsOf(english)) << code;
        for (std::size_t i = 0; i < other.size(); ++i) {
            const auto& a = english[i];
            const auto& b = other[i];
            EXPECT_EQ(b.title, a.title) << code;
            EXPECT_EQ(b.impact, a.impact) << code;
            EXPECT_EQ(b.fix, a.fix) << code;
            EXPECT_EQ(b.evidence, a.evidence) << code;
            if (a.id != "presubmit.appStoreConnectChecklist") {  // its lines are localized
                EXPECT_EQ(b.why, a.why) << code << " " << a.id;
            }
            ASSERT_EQ(b.actions.size(), a.actions.size());
            for (std::size_t k = 0; k < a.actions.size(); ++k) {
                // Display names are the translated part, so each has to differ from the English
                // one; a name spelled alike in two languages would fail here.
                EXPECT_NE(b.actions[k].displayName(), a.actions[k].displayName()) << code << " " << a.id;
                if (const auto* prompt = b.actions[k].as<AppIssueAction::CopyAssistantPrompt>()) {
                    // A prompt keeps its English body and gains an instruction in front, separated
                    // by a blank line. The expected text is built from the English prompt, which
                    // has no such prefix.
                    const auto instruction = LocalizedString::aiReplyLanguageInstruction();
                    ASSERT_TRUE(instruction);
                    EXPECT_EQ(prompt->content, *instruction + "\n\n" + a.actions[k].content()) << a.id;
                }
                else {
                    // Other payloads, such as the manifest template and the code snippet, stay
                    // byte for byte the same.
                    EXPECT_EQ(b.actions[k].content(), a.actions[k].content()) << a.id;
                }
            }
        }
    }
}
