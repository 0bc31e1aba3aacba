#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

namespace Gen = AppStoreFixGenerator;

std::size_t occurrences(const std::string& text, std::string_view what)
{
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

ScanResult scanWithData()
{
    ScanResult result;
    result.sensitiveAPIs = {"FileTimestamp", "DiskSpace"};
    result.riskyFrameworks = {{"AppsFlyerLib", "6.0"}, {"Adjust", std::nullopt}};
    result.targetPlatform.primary = AppleTargetPlatform::iOS;
    result.targetPlatform.confidence = PlatformInferenceConfidence::high;
    return result;
}

TEST(AssistantPrompts, EveryKnownPromptHasTheBlockLayout)
{
    const auto ids = Gen::knownPromptIDs();
    ASSERT_EQ(ids.size(), 24u);
    const auto result = scanWithData();
    for (const auto id : ids) {
        SCOPED_TRACE(std::string(id));
        for (const auto subject : {std::optional<std::string_view>{}, std::optional<std::string_view>{"Subject"}}) {
            const auto prompt = Gen::assistantPrompt(id, subject, result);
            const auto lines = linesOf(prompt);
            ASSERT_GE(lines.size(), 6u);
            EXPECT_TRUE(lines[0].starts_with("PROBLEM: ")) << lines[0];
            EXPECT_TRUE(lines[1].starts_with("REJECTION RISK: ")) << lines[1];
            EXPECT_EQ(lines[2], "");
            EXPECT_NE(prompt.find("\nFIX: "), std::string::npos);
            EXPECT_NE(prompt.find("\nIMPLEMENTATION"), std::string::npos);
            EXPECT_NE(prompt.back(), '\n');
            EXPECT_EQ(prompt.find('@'), std::string::npos) << "an unreplaced token";
            if (id == "sdk.riskyFrameworksDetected") {
                EXPECT_TRUE(lines.back().starts_with("CONSTRAINT: ")) << lines.back();
            }
            else {
                EXPECT_TRUE(lines.back().starts_with("OUTPUT: ")) << lines.back();
            }
            // Whatever else the prompt holds, it is not the generic one.
            EXPECT_EQ(prompt.find("App Store compliance issue"), std::string::npos);
        }
    }
}

TEST(AssistantPrompts, GenericPrompt)
{
    const ScanResult result;
    const std::string body = "REJECTION RISK: May block submission or trigger App Review Information Needed.\n"
                             "\n"
                             "FIX: Locate the relevant configuration file or source file and apply the minimal "
                             "required change.\n"
                             "\n"
                             "IMPLEMENTATION:\n"
                             "1. Search the project for the key, entitlement, or API mentioned in the issue id above.\n"
                             "2. Apply the minimal correct change (add the missing key, remove the offending value, "
                             "or add the required declaration).\n"
                             "3. Rescan with Quorvane to confirm the issue is resolved.\n"
                             "\n"
                             "OUTPUT: complete content of each changed file, no prose explanation.";
    EXPECT_EQ(Gen::assistantPrompt("toolchain.xcodeTooOld", std::nullopt, result),
              "PROBLEM: App Store compliance issue — toolchain.xcodeTooOld.\n" + body);
    EXPECT_EQ(Gen::assistantPrompt("x.y", "Sub", result), "PROBLEM: App Store compliance issue — x.y (Sub).\n" + body);
    // A finding id that still carries its subject is no known id.
    EXPECT_TRUE(linesOf(Gen::assistantPrompt("privacy.frameworkManifestMissing.FBSDKCoreKit", std::nullopt, result))[0]
                    .ends_with("— privacy.frameworkManifestMissing.FBSDKCoreKit."));
    // Ids compare whole and case-sensitively.
    EXPECT_NE(Gen::assistantPrompt("Deprecated.UIWebView", std::nullopt, result).find("compliance issue"),
              std::string::npos);
}

TEST(AssistantPrompts, MainManifestCarriesTheScanData)
{
    const auto empty = linesOf(Gen::assistantPrompt("privacy.mainManifestMissing", std::nullopt, ScanResult{}));
    EXPECT_EQ(empty[3], "SCAN DATA:");
    EXPECT_EQ(empty[4], "- Platform: " + ScanResult{}.targetPlatform.summary());
    EXPECT_EQ(empty[5], "- Required-reason API categories: none detected");
    EXPECT_EQ(empty[6], "- Tracking / risky SDKs: none");

    const auto result = scanWithData();
    const auto prompt = Gen::assistantPrompt("privacy.mainManifestMissing", "ignored", result);
    const auto lines = linesOf(prompt);
    EXPECT_EQ(lines[4], "- Platform: " + result.targetPlatform.summary());
    EXPECT_EQ(lines[5], "- Required-reason API categories: FileTimestamp, DiskSpace");
    EXPECT_EQ(lines[6], "- Tracking / risky SDKs: AppsFlyerLib, Adjust");
    EXPECT_EQ(prompt.find("ignored"), std::string::npos);
    EXPECT_NE(prompt.find("        <!-- One <dict> per API category listed in SCAN DATA above.\n"
                          "        Use exact category strings and reason codes from:\n"
                          "        developer.apple.com/documentation/bundleresources/privacy_manifest_files/"
                          "describing_use_of_required_reason_api -->\n"),
              std::string::npos)
        << prompt;
}

TEST(AssistantPrompts, SubjectsAndPlaceholders)
{
    const auto result = scanWithData();
    const struct {
        std::string_view id;
        std::string_view placeholder;
        std::size_t times;
    } cases[] = {
        {"privacy.frameworkManifestMissing", "<framework>", 7},
        {"api.requiredReasonUndeclared", "<API>", 2},
        {"binary.privateAPIDetected", "\"<private symbol>\"", 2},
        {"binary.deprecatedModernAPIs", "deprecated APIs", 1},
        {"privacy.trackingDomainUndeclared", "<tracking-domain>", 3},
        {"privacy.requiredReasonMissing", "<api-category>", 3},
        {"entitlements.provisioningMismatch", "\"<entitlement-key>\"", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id));
        const auto withPlaceholder = Gen::assistantPrompt(c.id, std::nullopt, result);
        EXPECT_EQ(occurrences(withPlaceholder, c.placeholder), c.times);
        const auto withSubject = Gen::assistantPrompt(c.id, "Zork", result);
        EXPECT_EQ(occurrences(withSubject, c.placeholder), 0u);
        EXPECT_EQ(occurrences(withSubject, "Zork"), c.times);
    }
    // An empty subject counts as given.
    EXPECT_TRUE(Gen::assistantPrompt("privacy.frameworkManifestMissing", "", result)
                    .starts_with("PROBLEM:  is bundled in the app"));

    const auto framework = Gen::assistantPrompt("privacy.frameworkManifestMissing", "FBSDKCoreKit", result);
    EXPECT_NE(framework.find("\n- CocoaPods: bump version in Podfile → `pod 'FBSDKCoreKit', '~> X.Y'`\n"),
              std::string::npos);
    EXPECT_TRUE(framework.ends_with("\n\nOUTPUT: exact diff for Path A or Path B. Use FBSDKCoreKit's public "
                                    "documentation only."));

    const auto category = Gen::assistantPrompt("privacy.requiredReasonMissing", "FileTimestamp", result);
    EXPECT_TRUE(category.starts_with("PROBLEM: Required Reason API \"FileTimestamp\" is used but"));
    EXPECT_NE(category.find("        <string>NSPrivacyAccessedAPICategoryFileTimestamp</string>\n"), std::string::npos);

    EXPECT_TRUE(Gen::assistantPrompt("privacy.collectsDataUndisclosed", std::nullopt, result)
                    .starts_with("PROBLEM: Data collection APIs detected but NSPrivacyCollectedDataTypes in "
                                 "PrivacyInfo.xcprivacy is empty.\n"));
    EXPECT_TRUE(Gen::assistantPrompt("privacy.collectsDataUndisclosed", "CLLocationManager", result)
                    .starts_with("PROBLEM: Data collection APIs detected (detected: CLLocationManager) but "
                                 "NSPrivacyCollectedDataTypes in PrivacyInfo.xcprivacy is empty.\n"));

    EXPECT_TRUE(Gen::assistantPrompt("sdk.riskyFrameworksDetected", std::nullopt, result)
                    .starts_with("PROBLEM: Tracking/high-risk SDKs detected: AppsFlyerLib, Adjust.\n"));
    EXPECT_TRUE(Gen::assistantPrompt("sdk.riskyFrameworksDetected", std::nullopt, ScanResult{})
                    .starts_with("PROBLEM: Tracking/high-risk SDKs detected: none.\n"));
    EXPECT_TRUE(Gen::assistantPrompt("sdk.riskyFrameworksDetected", "Foo", result)
                    .starts_with("PROBLEM: Tracking/high-risk SDKs detected: Foo.\n"));

    EXPECT_EQ(Gen::assistantPrompt("export.ITSAppUsesNonExemptEncryption", std::nullopt, result),
              Gen::assistantPrompt("export.encryptionComplianceMissing", "x", ScanResult{}));
}

// A subject is plain text in the sentences but XML-escaped inside the
// property-list fragments, and a subject that looks like a token stays as it is.
TEST(AssistantPrompts, SubjectInPropertyListFragmentsIsEscaped)
{
    const ScanResult result;
    const auto prompt = Gen::assistantPrompt("privacy.trackingDomainUndeclared", "a<b>&c@S@", result);
    EXPECT_TRUE(prompt.starts_with("PROBLEM: Tracking domain \"a<b>&c@S@\" is used"));
    EXPECT_NE(prompt.find("    <string>a&lt;b&gt;&amp;c@S@</string>\n"), std::string::npos) << prompt;

    // The fragment, placed in a dictionary, reads back as the subject.
    const auto start = prompt.find("<key>NSPrivacyTrackingDomains</key>");
    const auto end = prompt.find("</array>", start);
    ASSERT_NE(end, std::string::npos);
    const auto plist = PropertyList::parse("<plist version=\"1.0\"><dict>" + prompt.substr(start, end + 8 - start) +
                                           "</dict></plist>");
    ASSERT_TRUE(plist);
    EXPECT_EQ(plist->stringArrayFor("NSPrivacyTrackingDomains"), (std::vector<std::string>{"a<b>&c@S@"}));
}

TEST(AssistantPrompts, MainManifestSkeletonParses)
{
    const auto prompt = Gen::assistantPrompt("privacy.mainManifestMissing", std::nullopt, ScanResult{});
    const auto start = prompt.find("<?xml");
    const auto end = prompt.find("</plist>");
    ASSERT_NE(end, std::string::npos);
    const auto plist = PropertyList::parse(prompt.substr(start, end + 8 - start));
    ASSERT_TRUE(plist && plist->isDictionary());
    EXPECT_EQ(plist->booleanFor("NSPrivacyTracking"), false);
    for (const char* key : {"NSPrivacyTrackingDomains", "NSPrivacyCollectedDataTypes", "NSPrivacyAccessedAPITypes"}) {
        ASSERT_TRUE(plist->get(key)) << key;
        EXPECT_EQ(plist->get(key)->size(), 0u) << key;
    }
}

TEST(AssistantPrompts, ReplyLanguageInstruction)
{
    const ScanResult result;
    const auto prompt = Gen::assistantPrompt("deprecated.uiwebview", std::nullopt, result);
    testing::ScopedLanguage language("en");
    EXPECT_EQ(Gen::localizedAssistantPrompt("deprecated.uiwebview", std::nullopt, result), prompt);
    language.use("fr");
    EXPECT_EQ(Gen::localizedAssistantPrompt("deprecated.uiwebview", std::nullopt, result),
              "Please reply in French. Keep code, file names, and Apple API names in English.\n\n" + prompt);
    language.use("es");
    EXPECT_EQ(Gen::localizedAssistantPrompt("deprecated.uiwebview", std::nullopt, result),
              "Please reply in Spanish. Keep code, file names, and Apple API names in English.\n\n" + prompt);
}

// The catalog only names its prompts; the issues a screen or a pack shows
// carry the prompt text for that id and subject, in the language in force.
TEST(AssistantPrompts, RendersThePromptsTheCatalogNames)
{
    ScanResult result;
    result.hasMainManifest = true;
    result.missingManifests = {"My SDK"};
    const auto named = AppIssueCatalog::issues(result);
    testing::ScopedLanguage language("en");
    for (const char* code : {"en", "fr"}) {
        language.use(code);
        const auto shown = Gen::catalogIssues(result);
        ASSERT_EQ(shown.size(), named.size());
        std::size_t prompts = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i].actions.size(), named[i].actions.size()) << shown[i].id;
            for (std::size_t k = 0; k < shown[i].actions.size(); ++k) {
                const auto* before = named[i].actions[k].as<AppIssueAction::CopyAssistantPrompt>();
                const auto* after = shown[i].actions[k].as<AppIssueAction::CopyAssistantPrompt>();
                if (before == nullptr) {
                    EXPECT_EQ(shown[i].actions[k], named[i].actions[k]) << shown[i].id;
                    continue;
                }
                ++prompts;
                ASSERT_NE(after, nullptr);
                EXPECT_TRUE(before->content.empty()) << shown[i].id;
                EXPECT_FALSE(before->promptID.empty()) << shown[i].id;
                EXPECT_EQ(after->promptID, before->promptID);
                EXPECT_EQ(after->subject, before->subject);
                const auto subject = before->subject ? std::optional<std::string_view>(*before->subject) : std::nullopt;
                EXPECT_EQ(after->content, Gen::localizedAssistantPrompt(before->promptID, subject, result)) << code;
            }
        }
        EXPECT_GE(prompts, 1u);
    }
    const auto framework = std::find_if(named.begin(), named.end(), [](const AppIssue& issue) {
        return issue.id == "privacy.frameworkManifestMissing.My_SDK";
    });
    ASSERT_NE(framework, named.end());
    const auto* prompt = framework->actions.back().as<AppIssueAction::CopyAssistantPrompt>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->promptID, "privacy.frameworkManifestMissing");
    EXPECT_EQ(prompt->subject, "My SDK");

    // A prompt that already has its text (made by hand, or rendered before)
    // is kept as it is.
    std::vector<AppIssue> issues(1);
    issues[0].actions = {AppIssueAction::copyAssistantPrompt("Copy", "my own text")};
    auto rendered = issues;
    Gen::renderPrompts(rendered, result);
    EXPECT_EQ(rendered, issues);
}

}  // namespace
}  // namespace quorvane
