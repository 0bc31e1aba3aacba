#include "CatalogTestFixtures.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace catalogtest;
namespace Display = quorvane::AppIssueLocalizedDisplay;
namespace Catalog = quorvane::AppIssueCatalog;

namespace {

AppIssue issueWith(std::string id, std::string title = "Own title", std::optional<std::string> why = "Own why.",
                   AppIssueSeverity severity = AppIssueSeverity::warning)
{
    AppIssue issue;
    issue.id = std::move(id);
    issue.title = std::move(title);
    issue.impact = "Own impact.";
    issue.why = std::move(why);
    issue.fix = "Own fix.";
    issue.severity = severity;
    return issue;
}

}  // namespace

TEST(AppIssueLocalizedDisplay, EnglishTemplatesPickTheirSubjects)
{
    const quorvane::testing::ScopedLanguage english("en");
    struct Case {
        AppIssue issue;
        std::string title, impact;
        std::optional<std::string> why;
        std::string fix;
    };
    const std::vector<Case> cases = {
        {issueWith("privacy.frameworkManifestMissing.Some_SDK"), "Some SDK has no Privacy Manifest",
         "Upload blocked — Some SDK is on Apple's commonly-used SDK list.",
         "Some SDK is bundled in the app but ships no PrivacyInfo.xcprivacy.",
         "Update Some SDK to a version that includes PrivacyInfo.xcprivacy, or remove it. If you own the SDK, add a "
         "manifest declaring its tracking and required-reason APIs."},
        {issueWith("sdk.riskyFrameworksDetected", "Something else"), "Tracking / high-risk SDKs: ", "Own impact.",
         "Own why.", "Own fix."},
        {issueWith("usage.NSCameraUsageDescription.missing", "Missing permission reason for Camera"),
         "Missing permission reason for Camera",
         "Heuristic: a symbol for Camera is present in the binary — it may come from a bundled SDK the app never "
         "calls. If your app code actually triggers Camera, Apple rejects the upload (ITMS-90683) without "
         "NSCameraUsageDescription; otherwise this is a false positive. Verify before acting.",
         "Your app code triggers Camera but Info.plist has no NSCameraUsageDescription.",
         "Add NSCameraUsageDescription to Info.plist with a clear, user-friendly sentence explaining why your app "
         "needs this permission."},
        {issueWith("usage.NS_Custom_Key.empty", "Something"), "Empty permission reason for permission",
         "NSCustomKey exists but is blank. iOS shows no purpose string; App Review flags this.",
         "NSCustomKey is set but contains no value.",
         "Provide a concrete, user-facing reason inside NSCustomKey (no placeholder text)."},
        {issueWith("usage.missing", "Missing permission reason for Camera"), "Missing permission reason for Camera",
         "Heuristic: a symbol for Camera is present in the binary — it may come from a bundled SDK the app never "
         "calls. If your app code actually triggers Camera, Apple rejects the upload (ITMS-90683) without "
         "NSUnknownUsageDescription; otherwise this is a false positive. Verify before acting.",
         "Your app code triggers Camera but Info.plist has no NSUnknownUsageDescription.",
         "Add NSUnknownUsageDescription to Info.plist with a clear, user-friendly sentence explaining why your app "
         "needs this permission."},
        {issueWith("usage.NSCameraUsageDescription.other"), "Own title", "Own impact.", "Own why.", "Own fix."},
        {issueWith("privacy.mainManifestMissing", "T",
                   "Main bundle has no PrivacyInfo.xcprivacy. Detected: 3 confirmed Required Reason API category(s) "
                   "in app code."),
         "T", "Own impact.",
         "Main bundle has no PrivacyInfo.xcprivacy. Detected: 3 confirmed Required Reason API category(s) in app code.",
         "Own fix."},
        {issueWith("privacy.mainManifestMissing", "T", "Something else entirely."), "T", "Own impact.",
         "Something else entirely.", "Own fix."},
        {issueWith("icon.marketing.zzz", "Icon title", "Icon why.", AppIssueSeverity::critical), "Icon title",
         "App Store rejection at App Review.", "Icon why.", "Own fix."},
        {issueWith("icon.size.missing.120×120_(iPhone_@2x)", "x", "y", AppIssueSeverity::info),
         "Required icon size missing: 120×120 (iPhone @2x)", "Likely 'Information Needed' on submission.",
         "Required icon size missing: 120×120 (iPhone @2x).",
         "Add the missing icon size to your asset catalog’s App Icon set."},
        {issueWith("ats.exception.api.example.com"), "Insecure ATS exception declared for api.example.com.",
         "Own impact.", "Insecure ATS exception declared for api.example.com. Reviewers will ask why HTTPS is not used.",
         "In Info.plist → NSAppTransportSecurity → NSExceptionDomains → api.example.com, remove "
         "NSExceptionAllowsInsecureHTTPLoads or raise NSExceptionMinimumTLSVersion to TLS 1.2+. Prefer HTTPS for all "
         "app endpoints."},
        {issueWith("network.detectedDomains", "t", "Detected potential API/network domains: a.example, b.example."),
         "t", "Own impact.", "Detected potential API/network domains: a.example, b.example.", "Own fix."},
        {issueWith("siwa.required", "t", "Nothing to capture."), "t", "Own impact.", "Nothing to capture.", "Own fix."},
        {issueWith("path/like.id", "Own title", std::nullopt), "Own title", "Own impact.", std::nullopt, "Own fix."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issue.id);
        EXPECT_EQ(Display::localizedTitle(c.issue), c.title);
        EXPECT_EQ(Display::localizedImpact(c.issue), c.impact);
        EXPECT_EQ(Display::localizedWhy(c.issue), c.why);
        EXPECT_EQ(Display::localizedFix(c.issue), c.fix);
    }
    EXPECT_FALSE(Display::templatedTitle(issueWith("foo.bar")));
    EXPECT_EQ(Display::templatedTitle(issueWith("extensions.widget")), "App Extension configuration needs review");
}

TEST(AppIssueLocalizedDisplay, CatalogIssuesKeepTheirMeaningInEnglish)
{
    // Shown in English, every catalog issue reads as the catalog wrote it.
    const quorvane::testing::ScopedLanguage english("en");
    const auto issues = Catalog::issues(richResult());
    for (const auto& issue : issues) {
        SCOPED_TRACE(issue.id);
        if (issue.id.starts_with("icon.") || issue.id.starts_with("ats.exception.")) {
            continue;  // the display words these more precisely, from the id
        }
        EXPECT_EQ(Display::localizedTitle(issue), issue.title);
        EXPECT_EQ(Display::localizedImpact(issue), issue.impact);
        EXPECT_EQ(Display::localizedWhy(issue), issue.why);
        EXPECT_EQ(Display::localizedFix(issue), issue.fix);
    }
    // The heuristic form of a required-reason issue keeps its own cautious texts.
    auto heuristic = cleanResult();
    heuristic.sensitiveAPIs = {"UserDefaults"};
    const auto issue = Catalog::requiredReasonIssues(heuristic).at(0);
    EXPECT_EQ(Display::localizedTitle(issue), "UserDefaults — Verify API usage");
    EXPECT_EQ(Display::localizedImpact(issue), issue.impact);
    EXPECT_EQ(Display::localizedWhy(issue), issue.why);
    EXPECT_EQ(Display::localizedFix(issue), issue.fix);
}

TEST(AppIssueLocalizedDisplay, FrenchAndSpanishTranslateEveryCatalogSentence)
{
    quorvane::testing::ScopedLanguage language("en");
    const auto result = richResult();
    const auto english = Catalog::issues(result);
    for (const char* code : {"fr", "es"}) {
        language.use(code);
        for (const auto& issue : english) {
            SCOPED_TRACE(std::string(code) + " " + issue.id);
            // Titles that are the checker's own message stay as written.
            if (issue.id != "account.deletionMissing") {
                EXPECT_NE(Display::localizedTitle(issue), issue.title);
            }
            EXPECT_NE(Display::localizedImpact(issue), issue.impact);
            EXPECT_NE(Display::localizedFix(issue), issue.fix);
        }
        // Subjects survive translation.
        const auto* framework = findIssue(english, "privacy.frameworkManifestMissing.My_SDK_");
        ASSERT_NE(framework, nullptr);
        EXPECT_NE(Display::localizedTitle(*framework).find("My SDK+"), std::string::npos);
        EXPECT_NE(Display::localizedWhy(*framework)->find("My SDK+"), std::string::npos);
        EXPECT_NE(Display::localizedFix(*framework).find("My SDK+"), std::string::npos);
        const auto* main = findIssue(english, "privacy.mainManifestMissing");
        ASSERT_NE(main, nullptr);
        EXPECT_NE(Display::localizedWhy(*main), main->why);
        EXPECT_NE(Display::localizedWhy(*main)->find(" 2 "), std::string::npos);
        const auto* size = findIssue(english, "size.bundleExceeds4GB");
        ASSERT_NE(size, nullptr);
        EXPECT_NE(Display::localizedWhy(*size)->find("5,000 MB"), std::string::npos);
        const auto* checklist = findIssue(english, "presubmit.appStoreConnectChecklist");
        ASSERT_NE(checklist, nullptr);
        const auto why = Display::localizedWhy(*checklist);
        EXPECT_NE(why, checklist->why);
        EXPECT_NE(why->find("\n\n1. "), std::string::npos);
    }
}

TEST(AppIssueLocalizedDisplay, UntranslatedTextsFallBackToEnglish)
{
    const quorvane::testing::ScopedLanguage french("fr");
    const auto unknown = issueWith("custom.finding", "A custom title", "A custom why.");
    EXPECT_EQ(Display::localizedTitle(unknown), "A custom title");
    EXPECT_EQ(Display::localizedImpact(unknown), "Own impact.");
    EXPECT_EQ(Display::localizedWhy(unknown), "A custom why.");
    EXPECT_EQ(Display::localizedFix(unknown), "Own fix.");
    // A template whose subject is missing from the English text still fills.
    const auto framework = issueWith("privacy.frameworkManifestMissing.Some_SDK", "unrelated");
    const auto title = Display::localizedTitle(framework);
    EXPECT_NE(title, "unrelated");
    EXPECT_NE(title.find("Some SDK"), std::string::npos);
    EXPECT_EQ(title.find("%@"), std::string::npos);
    // The main-manifest template key is never shown unfilled.
    const auto main = issueWith("privacy.mainManifestMissing", "t", "No count here.");
    EXPECT_EQ(Display::localizedWhy(main), "No count here.");
}
