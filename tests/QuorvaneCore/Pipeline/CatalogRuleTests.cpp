// Readiness and icon findings, usage descriptions, accessibility, size and
// the App Store Connect checklist.

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "CatalogTestFixtures.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvane;
using namespace catalogtest;
namespace Catalog = quorvane::AppIssueCatalog;

namespace {

// Checks how facts in a ScanResult turn into the issues and checklist lines built by
// quorvane::AppIssueCatalog. The tests begin with the fixture's cleanResult(), set the facts under
// examination through accessors such as compliance() and readiness(), call a catalog function and
// compare what comes back with literal ids, texts and enum values. Larger rule sets are tables of
// Case rows walked by one loop, so covering a further rule usually means adding a row. Readiness
// rows go through a shared helper that puts exactly one finding into the result and hands back the
// one issue it must yield.
AppIssue readinessIssueFor(std::string group, ReadinessSeverity severity, std::string id,
                           std::string message = "Checker message.")
{
    ScanResult result = cleanResult();
    // Assigning the whole list, not appending, leaves this finding as the sole source of issues,
    // since a clean result yields none. The last member, the documentation link, stays empty, so
    // any address seen in an issue made here comes from the catalog.
    compliance(result).findings = {{std::move(group), severity, std::move(id), std::move(message), std::nullopt}};
    const auto issues = rendered(Catalog::readinessIssues(result), result);
    // A fatal ASSERT cannot be used in a function that returns a value, so a wrong count is only
    // recorded here. The at(0) that follows then throws on an empty list instead of reading past
    // its end, and with two or more issues the first one is still returned.
    EXPECT_EQ(issues.size(), 1u);
    return issues.at(0);
}

// Compared for full equality, so it has to match the catalog's fallback text character for
// character, dash included. It applies to rows whose fixStart is null, for example
// account.deletionMissing and weird.x.
const std::string genericFix =
    "Open the linked Apple documentation, locate the required key or entitlement, and apply the minimal change — add "
    "the missing declaration, remove the offending value, or provide the required string.";

}  // namespace

TEST(AppIssueCatalog, ReadinessFindings)
{
    // The expected titles, impacts and fixes are English literals, so the language has to be set
    // before the first issue is built.
    const quorvane::testing::ScopedLanguage english("en");
    struct Case {
        const char* group;
        ReadinessSeverity severity;
        // The issue id is the finding id with its group in front, unless the prefix is already
        // there: "missingDeclaration" in group "export" becomes "export.missingDeclaration", while
        // "ats.allowArbitraryLoads" stays as it is.
        const char* findingID;
        const char* issueID;
        // Normally error gives critical, and warning and info keep their level. siwa.required and
        // privacy.fingerprintingRisk are the exceptions in the table: both come in as errors and
        // must come out as warnings.
        AppIssueSeverity issueSeverity;
        // Several groups can share a category: binary and deprecated both land in deprecatedAPI,
        // att and tracking both in tracking. Groups without a category of their own, such as
        // toolchain, account and the invented "weird", end in other.
        AppIssueCategory category;
        const char* title;  // null: the message
        const char* impactStart;
        const char* fixStart;  // null: the generic fix
        // Independent of the fix text. entitlements.risky.icloud has its own text but no fix kind,
        // while ats.exception.a.example has the generic text and still carries infoPlistATSReset.
        std::optional<AppIssueFixKind> fixKind;
        // True where an Info.plist patch action must come before the assistant prompt. In this
        // table that holds for the rows of the groups ats, siwa, export and scenes.
        bool patch;
        // Differs from the issue id where several findings share one prompt or the prompt has
        // another name: privacy.requiredReasonMissing.3 asks for privacy.requiredReasonMissing
        // without its number, and ats.exception.a.example asks for ats.allowArbitraryLoads.
        const char* promptID;  // null: the issue id
    };
    // Some rows differ in one respect to show what a rule keys on. att.missingUsageDescription and
    // att.usageDescriptionMissing share group and severity, yet only the second has its own title,
    // fix and fix kind, so those depend on the exact id. The two entitlements rows get different
    // impacts for an error and a warning. The "weird" row covers a group the catalog has no rule
    // for.
    const Case cases[] = {
        {"ats", ReadinessSeverity::error, "ats.allowArbitraryLoads", "ats.allowArbitraryLoads",
         AppIssueSeverity::critical, AppIssueCategory::ats, "Your app allows insecure network calls",
         "App Review rejects apps exposing unencrypted traffic.", "In Info.plist, remove NSAllowsArbitraryLoads.",
         AppIssueFixKind::infoPlistATSReset, true, "ats.allowArbitraryLoads"},
        {"ats", ReadinessSeverity::warning, "ats.exception.a.example", "ats.exception.a.example",
         AppIssueSeverity::warning, AppIssueCategory::ats, nullptr, "App Review may flag insecure network configuration.",
         nullptr, AppIssueFixKind::infoPlistATSReset, true, "ats.allowArbitraryLoads"},
        {"siwa", ReadinessSeverity::error, "siwa.required", "siwa.required", AppIssueSeverity::warning,
         AppIssueCategory::signInWithApple, "Sign in with Apple is required", "App Review will ask under Guideline 4.8",
         "In Xcode: target → Signing & Capabilities", AppIssueFixKind::signInWithAppleEntitlement, true,
         "siwa.signInWithAppleRequired"},
        {"privacy", ReadinessSeverity::error, "privacy.fingerprintingRisk", "privacy.fingerprintingRisk",
         AppIssueSeverity::warning, AppIssueCategory::privacyManifest,
         "Device fingerprinting risk — multiple signals combined", "Upload blocked — privacy manifest incomplete",
         "Audit each device-signal API usage.", AppIssueFixKind::fingerprintingRisk, false, "privacy.fingerprintingRisk"},
        {"entitlements", ReadinessSeverity::error, "entitlements.provisioningMismatch.aps-environment",
         "entitlements.provisioningMismatch.aps-environment", AppIssueSeverity::critical,
         AppIssueCategory::entitlements, "Risky entitlement detected", "Provisioning or App Review rejection",
         "Open developer.apple.com → Certificates, Identifiers & Profiles → your App ID",
         AppIssueFixKind::mobileprovisionMismatch, false, nullptr},
        {"entitlements", ReadinessSeverity::warning, "entitlements.risky.icloud", "entitlements.risky.icloud",
         AppIssueSeverity::warning, AppIssueCategory::entitlements, "Risky entitlement detected",
         "Likely 'Information Needed' at App Review.", "Remove the entitlement if the feature is unused.", std::nullopt,
         false, nullptr},
        {"att", ReadinessSeverity::error, "att.missingUsageDescription", "att.missingUsageDescription",
         AppIssueSeverity::critical, AppIssueCategory::tracking, nullptr, "App Review hard-rejects — iOS refuses",
         nullptr, std::nullopt, false, nullptr},
        {"att", ReadinessSeverity::error, "att.usageDescriptionMissing", "att.usageDescriptionMissing",
         AppIssueSeverity::critical, AppIssueCategory::tracking, "Tracking permission text is missing",
         "App Review hard-rejects — iOS refuses", "Add NSUserTrackingUsageDescription to Info.plist with a specific",
         AppIssueFixKind::infoPlistATTUsageDescription, false, nullptr},
        {"export", ReadinessSeverity::warning, "missingDeclaration", "export.missingDeclaration",
         AppIssueSeverity::warning, AppIssueCategory::exportCompliance, "Encryption export compliance is missing",
         "Likely 'Information Needed' at App Review.", "Add to Info.plist: <key>ITSAppUsesNonExemptEncryption</key>",
         AppIssueFixKind::infoPlistEncryptionExport, true, "export.ITSAppUsesNonExemptEncryption"},
        {"scenes", ReadinessSeverity::info, "scenes.missing", "scenes.missing", AppIssueSeverity::info,
         AppIssueCategory::scenes, "Scene manifest declaration is incomplete",
         "Recommendation — does not block submission.", "Add UIApplicationSceneManifest",
         AppIssueFixKind::sceneManifestPatch, true, nullptr},
        {"binary", ReadinessSeverity::info, "binary.debugSymbolsLeaked", "binary.debugSymbolsLeaked",
         AppIssueSeverity::info, AppIssueCategory::deprecatedAPI, "Debug symbols leaked in release binary",
         "Recommendation — debug info in release binary", "In Xcode: Product → Scheme",
         AppIssueFixKind::binaryDebugSymbols, false, "binary.debugSymbolsLeaked"},
        {"binary", ReadinessSeverity::warning, "binary.deprecatedModernAPIs", "binary.deprecatedModernAPIs",
         AppIssueSeverity::warning, AppIssueCategory::deprecatedAPI, "Deprecated APIs detected (iOS 9–15 era)",
         "App Review may flag deprecated API usage", "Replace each deprecated call", AppIssueFixKind::generic, false,
         "binary.deprecatedModernAPIs"},
        {"deprecated", ReadinessSeverity::error, "deprecated.uiwebview", "deprecated.uiwebview",
         AppIssueSeverity::critical, AppIssueCategory::deprecatedAPI,
         "UIWebView detected — automatic rejection (ITMS-90809)", "App Store Connect automatic rejection",
         "Replace all UIWebView instances", AppIssueFixKind::uiwebviewDeprecation, false, "deprecated.uiwebview"},
        {"modernapi", ReadinessSeverity::info, "modernapi.liveActivitiesMissing", "modernapi.liveActivitiesMissing",
         AppIssueSeverity::info, AppIssueCategory::other, "Live Activities not adopted — Lock Screen opportunity",
         "Recommendation — does not block submission. Adopting", "Adopt ActivityKit",
         AppIssueFixKind::modernAPISuggestion, false, "modernapi.liveActivitiesMissing"},
        {"tracking", ReadinessSeverity::error, "tracking.idfaCallSiteUndeclared", "tracking.idfaCallSiteUndeclared",
         AppIssueSeverity::critical, AppIssueCategory::tracking, "IDFA access without tracking permission text",
         "App Review hard-rejects — iOS refuses to display the ATT prompt", "Add NSUserTrackingUsageDescription to "
         "Info.plist with a specific, user-facing", AppIssueFixKind::infoPlistATTUsageDescription, false,
         "tracking.idfaCallSiteUndeclared"},
        {"privacy", ReadinessSeverity::error, "privacy.requiredReasonMissing.3", "privacy.requiredReasonMissing.3",
         AppIssueSeverity::critical, AppIssueCategory::privacyManifest,
         "Required Reason API not declared in Privacy Manifest", "Upload blocked — privacy manifest incomplete",
         "In PrivacyInfo.xcprivacy → NSPrivacyAccessedAPITypes, add a dictionary entry",
         AppIssueFixKind::privacyManifestDeepValidation, false, "privacy.requiredReasonMissing"},
        {"toolchain", ReadinessSeverity::error, "toolchain.xcodeTooOld", "toolchain.xcodeTooOld",
         AppIssueSeverity::critical, AppIssueCategory::other, nullptr, "App Store Connect rejects uploads built with",
         "Install the current Xcode", AppIssueFixKind::generic, false, nullptr},
        {"account", ReadinessSeverity::warning, "account.deletionMissing", "account.deletionMissing",
         AppIssueSeverity::warning, AppIssueCategory::other, nullptr, "Likely 'Information Needed' at App Review.",
         nullptr, std::nullopt, false, nullptr},
        {"weird", ReadinessSeverity::error, "x", "weird.x", AppIssueSeverity::critical, AppIssueCategory::other,
         nullptr, "App Store rejection or App Store Connect upload error.", nullptr, std::nullopt, false, nullptr},
    };
    for (const auto& c : cases) {
        const auto issue = readinessIssueFor(c.group, c.severity, c.findingID);
        SCOPED_TRACE(c.findingID);
        EXPECT_EQ(issue.id, c.issueID);
        EXPECT_EQ(issue.severity, c.issueSeverity);
        EXPECT_EQ(issue.category, c.category);
        // The checker's message must appear exactly once in these two fields. With a catalog title
        // it moves to why; without one it becomes the title and why stays unset, so the user does
        // not read the same sentence twice.
        if (c.title) {
            EXPECT_EQ(issue.title, c.title);
            EXPECT_EQ(issue.why, "Checker message.");
        }
        else {
            EXPECT_EQ(issue.title, "Checker message.");
            EXPECT_FALSE(issue.why);
        }
        // Only the beginning is compared, so the rest of the sentence may be reworded without
        // touching the table. The full text is streamed so that a failure shows what was produced.
        EXPECT_TRUE(issue.impact.starts_with(c.impactStart)) << issue.impact;
        if (c.fixStart) {
            EXPECT_TRUE(issue.fix.starts_with(c.fixStart)) << issue.fix;
        }
        else {
            EXPECT_EQ(issue.fix, genericFix);
        }
        EXPECT_EQ(issue.fixKind, c.fixKind);
        EXPECT_EQ(issue.confidence, IssueConfidence::confirmed);
        // Fatal because the lines below index into actions. The prompt is expected for every row,
        // so the count is 1 without a patch and 2 with one. The patch comes first, which is why
        // actions[0] is the patch and back() is the prompt in both situations.
        ASSERT_EQ(issue.actions.size(), c.patch ? 2u : 1u);
        if (c.patch) {
            EXPECT_EQ(issue.actions[0].displayName(), "Copy Info.plist patch");
        }
        const auto* prompt = issue.actions.back().as<AppIssueAction::CopyAssistantPrompt>();
        // as<>() hands back a pointer that is null when the action is of another kind, so this has
        // to stop the test before the pointer is dereferenced.
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->displayName, "Copy AI fix prompt");
        // An id with a prompt of its own gets it; any other id gets the
        // generic prompt, which names the prompt id it was asked for.
        const std::string promptID = c.promptID ? c.promptID : c.issueID;
        EXPECT_EQ(prompt->promptID, promptID);
        // Asking the generator which ids it knows keeps the table free of a further column: a
        // prompt added there later moves its row to the stricter branch by itself.
        const auto known = AppStoreFixGenerator::knownPromptIDs();
        if (std::find(known.begin(), known.end(), promptID) != known.end()) {
            EXPECT_TRUE(prompt->content.starts_with("PROBLEM: ")) << prompt->content;
            // The generic prompt also contains "PROBLEM: ", so the check above cannot tell the two
            // apart. The absence of the generic phrase is what proves that the id got its own
            // text.
            EXPECT_EQ(prompt->content.find("App Store compliance issue"), std::string::npos) << prompt->content;
        }
        else {
            // For a prompt id "a.b" that the generator does not list, the text searched for is
            // "PROBLEM: App Store compliance issue — a.b.". The closing full stop makes sure the
            // id is not followed by a leftover suffix such as a number.
            EXPECT_NE(prompt->content.find("PROBLEM: App Store compliance issue — " + promptID + "."),
                      std::string::npos)
                << prompt->content;
        }
    }
}

TEST(AppIssueCatalog, ReadinessPatchesAndLinks)
{
    // The numbers are the patch lengths in bytes, as std::string::size() counts them, so a changed
    // space or line break that alters the length fails here. Whoever edits a patch template has to
    // update its number.
    const std::pair<const char*, std::size_t> patches[] = {{"ats", 215}, {"export", 151}, {"siwa", 137}, {"scenes", 694}};
    for (const auto& [group, size] : patches) {
        // The id is made up from the group, for example "ats.x", and so matches no specific
        // finding. Getting a patch anyway shows that the patch is chosen by group.
        const auto issue = readinessIssueFor(group, ReadinessSeverity::warning, std::string(group) + ".x");
        EXPECT_EQ(issue.actions.at(0).content().size(), size) << group;
    }
    ScanResult result = cleanResult();
    // emplace() creates the optional part and returns a reference to it, so findings points into
    // result and the assignment below is what the catalog later reads.
    auto& findings = readiness(result).reviewExtras.emplace().findings;
    findings = {
        {"ats", ReadinessSeverity::warning, "ats.a", "m", "https://developer.apple.com/documentation/x"},
        {"ats", ReadinessSeverity::warning, "ats.b", "m", "not a link"},
    };
    const auto issues = Catalog::readinessIssues(result);
    EXPECT_EQ(issues.at(0).docURL, "https://developer.apple.com/documentation/x");
    // A link that is not a usable URL is dropped, but its finding still produces an issue. The
    // text "not a link" must not reach docURL, where it would be offered as a link.
    EXPECT_FALSE(issues.at(1).docURL);
    const auto modern = readinessIssueFor("modernapi", ReadinessSeverity::info, "modernapi.appIntentsMissing");
    // The helper passes no link with the finding, so the address at the end of the fix must have
    // been added by the catalog for this id.
    EXPECT_TRUE(modern.fix.ends_with(
        "Apple's documentation: "
        "https://developer.apple.com/documentation/appintents/making-your-app-s-functionality-available-to-siri"));
}

TEST(AppIssueCatalog, ReadinessFamilyOrderAndAbsentParts)
{
    // Covers absent parts: with no icon check, compliance findings or review extras to report, the
    // result is an empty list and not a failure. readinessIssueFor depends on this when it expects
    // exactly one issue.
    EXPECT_TRUE(Catalog::readinessIssues(cleanResult()).empty());
    ScanResult result = cleanResult();
    // The three sources are filled in the reverse of the expected order, and all use info
    // severity. The order icon, compliance, review extras therefore cannot come from sorting by
    // severity, nor by id, since "icon" would then not stand before "ats".
    readiness(result).reviewExtras.emplace().findings = {{"network", ReadinessSeverity::info, "network.x", "n", {}}};
    compliance(result).findings = {{"ats", ReadinessSeverity::info, "ats.x", "p", {}}};
    readiness(result).iconCheck.emplace().issues = {{IconIssueSeverity::info, "catalog.notInspectable", "i", {}}};
    EXPECT_EQ(idsOf(Catalog::readinessIssues(result)),
              (std::vector<std::string>{"icon.catalog.notInspectable", "ats.x", "network.x"}));
}

TEST(AppIssueCatalog, IconIssues)
{
    const quorvane::testing::ScopedLanguage english("en");
    struct Case {
        IconIssueSeverity severity;
        // For a missing size the title is read from the id and not from the message: the part
        // after "size.missing." has its underscores turned into spaces, so "120×120_(iPhone_@2x)"
        // becomes "120×120 (iPhone @2x)".
        const char* id;
        const char* title;  // null: the message
        const char* fixStart;
        AppIssueSeverity issueSeverity;
        // Follows the severity: error rows speak of rejection, while warning and info rows share
        // the milder 'Information Needed' sentence.
        const char* impact;
    };
    // marketing.missing and catalog.missing deliberately expect the same title and fix, because a
    // missing catalog also means there is no marketing icon. The last row has no title of its own
    // and falls back to the message.
    const Case cases[] = {
        {IconIssueSeverity::error, "marketing.alpha", "Marketing icon contains an alpha channel", "Re-export the",
         AppIssueSeverity::critical, "App Store rejection at App Review."},
        {IconIssueSeverity::warning, "tintable.missing", "Tintable / dark icon variant is missing",
         "Add a tintable / single-color icon variant for current Liquid Glass icon appearances.",
         AppIssueSeverity::warning, "Likely 'Information Needed' on submission."},
        {IconIssueSeverity::error, "marketing.missing", "Marketing icon is missing", "Add a 1024×1024 marketing icon",
         AppIssueSeverity::critical, "App Store rejection at App Review."},
        {IconIssueSeverity::error, "catalog.missing", "Marketing icon is missing", "Add a 1024×1024 marketing icon",
         AppIssueSeverity::critical, "App Store rejection at App Review."},
        {IconIssueSeverity::error, "size.missing.120×120_(iPhone_@2x)", "Required icon size missing: 120×120 (iPhone @2x)",
         "Add the missing icon size", AppIssueSeverity::critical, "App Store rejection at App Review."},
        {IconIssueSeverity::info, "marketing.size.wrong", "Marketing icon is the wrong size", "Provide the 1024×1024",
         AppIssueSeverity::info, "Likely 'Information Needed' on submission."},
        {IconIssueSeverity::info, "catalog.notInspectable", nullptr, "Open the App Icon set",
         AppIssueSeverity::info, "Likely 'Information Needed' on submission."},
    };
    for (const auto& c : cases) {
        const IconIssue icon{c.severity, c.id, "Icon check message.", "https://developer.apple.com/design/"};
        const auto issue = Catalog::iconIssue(icon, cleanResult());
        SCOPED_TRACE(c.id);
        EXPECT_EQ(issue.id, std::string("icon.") + c.id);
        EXPECT_EQ(issue.title, c.title ? c.title : "Icon check message.");
        // Unlike readiness findings, an icon issue keeps the message in why even when the message
        // also serves as the title, so this holds for the row with a null title too.
        EXPECT_EQ(issue.why, "Icon check message.");
        EXPECT_TRUE(issue.fix.starts_with(c.fixStart)) << issue.fix;
        EXPECT_EQ(issue.severity, c.issueSeverity);
        EXPECT_EQ(issue.impact, c.impact);
        EXPECT_EQ(issue.category, AppIssueCategory::icon);
        EXPECT_EQ(issue.fixKind, AppIssueFixKind::iconMarketingFix);
        // Icon issues offer neither a patch nor a prompt, so code that shows them cannot count on
        // a first action being there.
        EXPECT_TRUE(issue.actions.empty());
        EXPECT_EQ(issue.docURL, "https://developer.apple.com/design/");
    }
}

TEST(AppIssueCatalog, UsageDescriptionIssues)
{
    const quorvane::testing::ScopedLanguage english("en");
    struct Case {
        // The gap is plain text, and the catalog recovers both the key and the kind of problem
        // from its wording. Changing these sentences where they are produced therefore changes
        // ids, titles and severities here.
        const char* gap;
        // Built as usage.<key>.<kind>, the kind being missing, empty or placeholder. Without a
        // recognisable key the whole text is used, each space or symbol becoming one underscore:
        // in "Camera <use> & more" the two characters before "use" give two, and the four after it
        // give four.
        const char* id;
        const char* title;
        AppIssueSeverity severity;
        // Only an empty value is confirmed, since it is read directly from the declaration. A
        // missing key is inferred from a symbol in the binary and a placeholder from how its text
        // looks, so both remain heuristic.
        IssueConfidence confidence;
        // The key as it stands in the patch, escaped for XML. The title shows the raw text, so the
        // last row expects "<use>" in the title but "&lt;use&gt;" here.
        const char* patchKey;
        const char* sample;
    };
    // Sample text for keys that have no wording of their own, such as NSFaceIDUsageDescription.
    // Their titles likewise show the full key instead of a short name such as "Camera".
    const char* generic = "Your app uses this capability to deliver a feature visible to the user.";
    // The rows also fix which reading wins. A text that says both "is empty" and "placeholder"
    // counts as empty, and a text that matches neither wording, such as the last one, counts as
    // missing.
    const Case cases[] = {
        {"App may use capability requiring NSCameraUsageDescription.", "usage.NSCameraUsageDescription.missing",
         "Missing permission reason for Camera", AppIssueSeverity::warning, IssueConfidence::heuristic,
         "NSCameraUsageDescription",
         "We use the camera so you can take photos and scan documents directly inside the app."},
        {"NSMicrophoneUsageDescription is empty; provide a clear user-facing purpose.",
         "usage.NSMicrophoneUsageDescription.empty", "Empty permission reason for Microphone",
         AppIssueSeverity::warning, IssueConfidence::confirmed, "NSMicrophoneUsageDescription",
         "We use the microphone so you can record voice notes and join voice calls."},
        {"NSLocationAlwaysAndWhenInUseUsageDescription looks too generic/placeholder (“test”); App Review expects a "
         "specific reason.",
         "usage.NSLocationAlwaysAndWhenInUseUsageDescription.placeholder",
         "Permission reason for Location looks like placeholder text", AppIssueSeverity::info,
         IssueConfidence::heuristic, "NSLocationAlwaysAndWhenInUseUsageDescription",
         "We use your location to show nearby content and improve relevance of recommendations."},
        {"App may use capability requiring NSPhotoLibraryAddUsageDescription.",
         "usage.NSPhotoLibraryAddUsageDescription.missing",
         "Missing permission reason for NSPhotoLibraryAddUsageDescription", AppIssueSeverity::warning,
         IssueConfidence::heuristic, "NSPhotoLibraryAddUsageDescription", generic},
        // A key outside the known table is still read out of the gap text.
        {"App may use capability requiring NSFaceIDUsageDescription.", "usage.NSFaceIDUsageDescription.missing",
         "Missing permission reason for NSFaceIDUsageDescription", AppIssueSeverity::warning,
         IssueConfidence::heuristic, "NSFaceIDUsageDescription", generic},
        // The placeholder value may quote another key: the leading key counts.
        {"NSMicrophoneUsageDescription looks too generic/placeholder (“NSCameraUsageDescription”); App Review expects a "
         "specific reason.",
         "usage.NSMicrophoneUsageDescription.placeholder", "Permission reason for Microphone looks like placeholder text",
         AppIssueSeverity::info, IssueConfidence::heuristic, "NSMicrophoneUsageDescription",
         "We use the microphone so you can record voice notes and join voice calls."},
        {"NSContactsUsageDescription is empty and looks like a placeholder", "usage.NSContactsUsageDescription.empty",
         "Empty permission reason for Contacts", AppIssueSeverity::warning, IssueConfidence::confirmed,
         "NSContactsUsageDescription",
         "We access your contacts so you can invite friends and start conversations faster."},
        // No key at all: the whole text stands in, escaped in the patch.
        {"Camera <use> & more", "usage.Camera__use____more.missing", "Missing permission reason for Camera <use> & more",
         AppIssueSeverity::warning, IssueConfidence::heuristic, "Camera &lt;use&gt; &amp; more", generic},
    };
    for (const auto& c : cases) {
        ScanResult result = cleanResult();
        readiness(result).usageDescriptionGaps = {c.gap};
        const auto issues = Catalog::usageDescriptionIssues(result);
        ASSERT_EQ(issues.size(), 1u);
        const auto& issue = issues[0];
        SCOPED_TRACE(c.gap);
        EXPECT_EQ(issue.id, c.id);
        EXPECT_EQ(issue.title, c.title);
        EXPECT_EQ(issue.severity, c.severity);
        EXPECT_EQ(issue.confidence, c.confidence);
        EXPECT_EQ(issue.category, AppIssueCategory::usageDescription);
        EXPECT_EQ(issue.fixKind, AppIssueFixKind::infoPlistUsageDescription);
        EXPECT_EQ(issue.docURL,
                  "https://developer.apple.com/documentation/bundleresources/information_property_list/protected_resources");
        ASSERT_EQ(issue.actions.size(), 1u);
        EXPECT_EQ(issue.actions[0].displayName(), "Copy Info.plist patch");
        // Compared in full because the user pastes this text into Info.plist as it is. The leading
        // XML comment, the line breaks and the escaped key all belong to it.
        EXPECT_EQ(issue.actions[0].content(), std::string("<!-- Add inside <dict> of Info.plist -->\n<key>") +
                                                  c.patchKey + "</key>\n<string>" + c.sample + "</string>");
    }
    const auto missing = Catalog::usageDescriptionIssues([] {
        ScanResult r = cleanResult();
        // The same gap twice must give two issues with the same id. The catalog does not merge
        // duplicates, so callers cannot treat the id as unique within a list.
        readiness(r).usageDescriptionGaps = {"App may use capability requiring NSCameraUsageDescription.",
                                             "App may use capability requiring NSCameraUsageDescription."};
        return r;
    }());
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].id, missing[1].id);
    // The text uses both forms of the permission, the short name for the reader and the full key
    // that has to be added.
    EXPECT_EQ(missing[0].why, "Your app code triggers Camera but Info.plist has no NSCameraUsageDescription.");
    EXPECT_TRUE(missing[0].impact.starts_with("Heuristic: a symbol for Camera is present in the binary"));
}

TEST(AppIssueCatalog, AccessibilityAndSizeIssues)
{
    ScanResult result = cleanResult();
    EXPECT_TRUE(Catalog::accessibilityIssues(result).empty());
    // A label result that exists but keeps its default status is still no issue. Only the
    // needsAttention status set below produces one, so presence alone must not be used as the
    // test.
    result.accessibilityNutritionLabels = AccessibilityNutritionLabelsResult{};
    EXPECT_TRUE(Catalog::accessibilityIssues(result).empty());
    result.accessibilityNutritionLabels->status = AccessibilityNutritionLabelsResult::Status::needsAttention;
    const auto accessibility = Catalog::accessibilityIssues(result);
    ASSERT_EQ(accessibility.size(), 1u);
    EXPECT_EQ(accessibility[0].id, "accessibility.nutritionLabelsAttention");
    EXPECT_EQ(accessibility[0].severity, AppIssueSeverity::warning);
    EXPECT_EQ(accessibility[0].docURL, "https://developer.apple.com/videos/play/wwdc2025/224/");

    struct Case {
        // An empty value means the size is unknown and is skipped, not treated as zero or as too
        // large. The type has 64 bits because the bundle limit of 4,294,967,296 bytes does not fit
        // in 32.
        std::optional<std::int64_t> binary, bundle, text;
        std::vector<std::string> ids;
    };
    // The first row sits exactly on all three limits and expects nothing; the next three are each
    // one byte over a single limit. The limits count in binary units: 200 × 1,048,576 =
    // 209,715,200, 500 × 1,048,576 = 524,288,000, and 4 × 1,073,741,824 = 4,294,967,296.
    const Case cases[] = {
        {209'715'200, 4'294'967'296, 524'288'000, {}},
        {209'715'201, std::nullopt, std::nullopt, {"size.mainBinaryLarge"}},
        {std::nullopt, 4'294'967'297, std::nullopt, {"size.bundleExceeds4GB"}},
        {std::nullopt, std::nullopt, 524'288'001, {"size.executableTextExceeds500MB"}},
        {300'000'000, 5'000'000'000, 600'000'000,
         {"size.mainBinaryLarge", "size.bundleExceeds4GB", "size.executableTextExceeds500MB"}},
    };
    for (const auto& c : cases) {
        ScanResult sized = cleanResult();
        // The bundle facts must exist before their fields are set through the optional. The __TEXT
        // size below lives in the readiness part instead, so the size rules draw on two places.
        sized.appStoreBundleInfo = AppStoreBundleInfo{};
        sized.appStoreBundleInfo->mainBinarySizeBytes = c.binary;
        sized.appStoreBundleInfo->appBundleSizeBytes = c.bundle;
        readiness(sized).executableTextSizeBytes = c.text;
        // Compares order as well as content: main binary, bundle, then __TEXT, as the last row
        // with all three shows.
        EXPECT_EQ(idsOf(Catalog::sizeIssues(sized)), c.ids);
    }
    // Without bundle facts there is no size issue, not even for __TEXT.
    ScanResult noFacts = cleanResult();
    readiness(noFacts).executableTextSizeBytes = 900'000'000;
    EXPECT_TRUE(Catalog::sizeIssues(noFacts).empty());

    const auto all = Catalog::sizeIssues([] {
        ScanResult r = cleanResult();
        r.appStoreBundleInfo = AppStoreBundleInfo{};
        r.appStoreBundleInfo->mainBinarySizeBytes = 209'715'201;
        r.appStoreBundleInfo->appBundleSizeBytes = 4'294'967'297;
        readiness(r).executableTextSizeBytes = 524'288'001;
        return r;
    }());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].severity, AppIssueSeverity::info);
    // The limit is binary but the displayed size is decimal: 209,715,201 / 1,000,000 rounds to
    // 209.7 MB. The 36 characters stop in the middle of a word, so only the figure and the start
    // of the next sentence are fixed.
    EXPECT_EQ(all[0].why->substr(0, 36), "Main binary size: 209.7 MB. Apple do");
    EXPECT_EQ(all[1].severity, AppIssueSeverity::critical);
    EXPECT_EQ(all[1].appleRejectionCode, "ITMS-90473");
    // Large sizes are shown without decimals and with a thousands separator: 4,294,967,297 bytes
    // is 4,294.97 MB, rounded to 4,295.
    EXPECT_TRUE(all[1].why->starts_with("App bundle size: 4,295 MB."));
    EXPECT_EQ(all[2].docURL,
              "https://developer.apple.com/help/app-store-connect/reference/app-uploads/maximum-build-file-sizes");
    EXPECT_TRUE(all[2].why->starts_with("Main executable __TEXT size: 524.3 MB."));
    for (const auto& issue : all) {
        EXPECT_EQ(issue.category, AppIssueCategory::binarySize);
        EXPECT_EQ(issue.fixKind, AppIssueFixKind::generic);
        EXPECT_TRUE(issue.actions.empty());
    }
}

TEST(AppIssueCatalog, ChecklistLinesFollowTheSignalsOfTheBuild)
{
    const quorvane::testing::ScopedLanguage english("en");
    namespace L = LocalizedString;
    // The expected lines come from the same string functions as the product text, so rewording
    // them does not break this test. It checks which lines appear and in what order.
    const auto tracking = L::preSubmitChecklistTrackingSignalNote();
    const auto encryption = L::preSubmitChecklistEncryptionSignalNote();
    const auto login = L::preSubmitChecklistLoginSignalNote();
    const auto purchase = L::preSubmitChecklistIAPSignalNote();
    struct Case {
        const char* what;
        // Each row changes a fresh clean result, so no signal carries over from one row to the
        // next. std::function lets rows with and without captures share one type.
        std::function<void(ScanResult&)> setUp;
        // Lines expected after the seven fixed ones, in order. An empty list means that the signal
        // adds nothing.
        std::vector<std::string> extra;
    };
    // Varies nothing but the name, so a purchase line in the rows below can only come from
    // matching it. "MyPurchasesKit" and "STOREKITPlus" show that part of a name is enough and that
    // case is ignored, and "Foo" placed first shows that later entries are examined too.
    const auto sdk = [](const char* name) {
        return ThirdPartySDK::make(std::nullopt, name, std::nullopt, SDKType::framework, true, SDKRiskLevel::low);
    };
    // Encryption has three states: undeclared, as in the "nothing" row, and declared false both
    // add no line; only declared true does. For tracking any one of four signals suffices, and
    // login likewise accepts either of two.
    const std::vector<Case> cases = {
        {"nothing", [](ScanResult&) {}, {}},
        {"tracking framework", [](ScanResult& r) { compliance(r).attFrameworkLinked = true; }, {tracking}},
        {"sensitive API", [](ScanResult& r) { r.sensitiveAPIs = {"UserDefaults"}; }, {tracking}},
        {"details only",
         [](ScanResult& r) { r.sensitiveAPIDetails = {{"X", std::nullopt, {}, IssueConfidence::heuristic, {}, {}}}; },
         {tracking}},
        {"risky framework", [](ScanResult& r) { r.riskyFrameworks = {{"Adjust", std::nullopt}}; }, {tracking}},
        {"encryption declared false", [](ScanResult& r) { compliance(r).usesNonExemptEncryptionDeclared = false; }, {}},
        {"encryption declared true", [](ScanResult& r) { compliance(r).usesNonExemptEncryptionDeclared = true; },
         {encryption}},
        {"third-party login", [](ScanResult& r) { compliance(r).usesThirdPartyLogin = true; }, {login}},
        {"Sign in with Apple", [](ScanResult& r) { compliance(r).signInWithAppleEntitlementPresent = true; }, {login}},
        {"purchase SDK any case", [&](ScanResult& r) { r.thirdPartySDKInventory = {sdk("Foo"), sdk("MyPurchasesKit")}; },
         {purchase}},
        {"StoreKit wrapper", [&](ScanResult& r) { r.thirdPartySDKInventory = {sdk("STOREKITPlus")}; }, {purchase}},
        {"everything",
         [&](ScanResult& r) {
             r.sensitiveAPIs = {"A"};
             compliance(r).usesNonExemptEncryptionDeclared = true;
             compliance(r).usesThirdPartyLogin = true;
             r.thirdPartySDKInventory = {sdk("RevenueCat")};
         },
         {tracking, encryption, login, purchase}},
    };
    for (const auto& c : cases) {
        ScanResult result = cleanResult();
        c.setUp(result);
        const auto lines = Catalog::appStoreConnectChecklist(result);
        // Fatal because the range below starts at begin() + 7 and would be invalid on a shorter
        // list. The "everything" row expects 7 + 4 = 11 lines, so several signals of one kind must
        // not repeat a line.
        ASSERT_EQ(lines.size(), 7 + c.extra.size()) << c.what;
        EXPECT_EQ(lines[0], L::preSubmitChecklistScreenshots()) << c.what;
        // Comparing the tail as a list also checks its order: tracking, encryption, login,
        // purchase, whichever signals are set.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), c.extra) << c.what;
    }
}
