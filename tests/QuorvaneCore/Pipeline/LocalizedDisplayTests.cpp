/*
 * Checks how an issue's texts reach the reader in the language in force. The catalog turns a scan
 * result into issues that hold English sentences and, beside them, optional keyed texts: a table
 * key with its arguments. The display functions look the key up in the current language's table
 * and fall back to the English sentence when there is no key or the table lacks it. ScopedLanguage
 * sets that language for the length of a test, so it has to exist before a display function is
 * called. The last two tests check the tables themselves and that keys and English sentences
 * agree.
 */
#include "CatalogTestFixtures.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace quorvane;
using namespace catalogtest;
namespace Display = quorvane::AppIssueLocalizedDisplay;
namespace Catalog = quorvane::AppIssueCatalog;

namespace {

// Builds an issue by hand with English sentences only. The keyed texts (titleText, impactText,
// whyText, fixText) are left unset, which is what makes the display fall back to the words given
// here.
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

// Every keyed text of an issue, arguments that are keys included.
std::vector<const IssueText*> textsOf(const AppIssue& issue)
{
    // The pointers lead into the issue passed in, so they hold only while that issue lives; a
    // caller that needs the texts for longer must copy them.
    std::vector<const IssueText*> texts;
    for (const auto* text : {&issue.titleText, &issue.impactText, &issue.whyText, &issue.fixText}) {
        // text points to an optional: the first dereference reaches the optional, which is tested
        // here, and the second reaches the IssueText inside it. Texts without a key are skipped.
        if (*text) {
            texts.push_back(&**text);
        }
    }
    return texts;
}

// A result whose issues name their subjects: a framework, a permission, an
// icon size, an exception domain, a count, detected domains.
ScanResult subjectsResult()
{
    ScanResult result;
    result.hasMainManifest = false;
    result.missingManifests = {"Some SDK"};
    // Only SystemBootTime gets a detail entry below, yet the missing-manifest issue is expected to
    // say "3 confirmed": an API without details counts as confirmed here. Adding or removing a
    // name changes that expected sentence.
    result.sensitiveAPIs = {"FileTimestamp", "DiskSpace", "SystemBootTime"};
    result.sensitiveAPIDetails = {
        {"SystemBootTime", std::nullopt, {}, IssueConfidence::confirmed, std::nullopt, {}}};
    auto& r = readiness(result);
    // The permission is named only inside this sentence. The expected issue id,
    // usage.NSCameraUsageDescription.missing, and the subject "Camera" both come from the key
    // within it, so the wording matters.
    r.usageDescriptionGaps = {"App may use capability requiring NSCameraUsageDescription."};
    r.iconCheck = IconCheckResult{};
    // The message does not say which size is missing; only the id does. The expected title takes
    // "120×120_(iPhone_@2x)" from the id and shows it as "120×120 (iPhone @2x)", with spaces for
    // the underscores.
    r.iconCheck->issues = {
        {IconIssueSeverity::info, "size.missing.120×120_(iPhone_@2x)", "Required icon size missing.", std::nullopt}};
    auto& pc = compliance(result);
    // Both findings are made with keyed(), so they carry a key and its argument as well as a
    // message. The two domains of the second finding form one argument, a list already joined by a
    // comma, and the table entry needs a single placeholder for it.
    pc.findings = {
        ReadinessFinding::keyed("ats", ReadinessSeverity::warning, "ats.exception.api.example.com",
                                IssueText(std::string(FindingTextKey::atsException), {"api.example.com"}),
                                std::nullopt),
        ReadinessFinding::keyed("network", ReadinessSeverity::info, "network.detectedDomains",
                                IssueText(std::string(FindingTextKey::networkDomains), {"a.example, b.example"}),
                                std::nullopt),
    };
    return result;
}

}  // namespace

TEST(AppIssueLocalizedDisplay, CatalogIssuesShowTheirSubjectsInEnglish)
{
    const quorvane::testing::ScopedLanguage english("en");
    struct Case {
        std::string id;
        std::string title, impact;
        std::optional<std::string> why;
        std::string fix;
    };
    // Each case pairs an issue id with the four texts expected on screen. An id holds a simplified
    // subject (Some_SDK) while the sentences show the real one (Some SDK), so the name has to come
    // from an argument. A why of std::nullopt means that the issue must show no reason at all, not
    // an empty one.
    const std::vector<Case> cases = {
        {"privacy.frameworkManifestMissing.Some_SDK", "Some SDK has no Privacy Manifest",
         "Upload blocked — Some SDK is on Apple's commonly-used SDK list.",
         "Some SDK is bundled in the app but ships no PrivacyInfo.xcprivacy.",
         "Update Some SDK to a version that includes PrivacyInfo.xcprivacy, or remove it. If you own the SDK, add a "
         "manifest declaring its tracking and required-reason APIs."},
        {"usage.NSCameraUsageDescription.missing", "Missing permission reason for Camera",
         "Heuristic: a symbol for Camera is present in the binary — it may come from a bundled SDK the app never "
         "calls. If your app code actually triggers Camera, Apple rejects the upload (ITMS-90683) without "
         "NSCameraUsageDescription; otherwise this is a false positive. Verify before acting.",
         "Your app code triggers Camera but Info.plist has no NSCameraUsageDescription.",
         "Add NSCameraUsageDescription to Info.plist with a clear, user-friendly sentence explaining why your app "
         "needs this permission."},
        {"privacy.mainManifestMissing", "PrivacyInfo.xcprivacy is missing",
         "App Store Connect rejects the upload — no exception.",
         "Main bundle has no PrivacyInfo.xcprivacy. Detected: 3 confirmed Required Reason API category(s) in app code.",
         "Create PrivacyInfo.xcprivacy at the app target root. Declare NSPrivacyAccessedAPITypes for each API "
         "category listed, with valid Apple reason codes."},
        {"icon.size.missing.120×120_(iPhone_@2x)", "Required icon size missing: 120×120 (iPhone @2x)",
         "Likely 'Information Needed' on submission.", "Required icon size missing: 120×120 (iPhone @2x).",
         "Add the missing icon size to your asset catalog’s App Icon set."},
        {"ats.exception.api.example.com", "Insecure ATS exception declared for api.example.com.",
         "App Review may flag insecure network configuration.", std::nullopt,
         "In Info.plist → NSAppTransportSecurity → NSExceptionDomains → api.example.com, remove "
         "NSExceptionAllowsInsecureHTTPLoads or raise NSExceptionMinimumTLSVersion to TLS 1.2+. Prefer HTTPS for all "
         "app endpoints."},
        {"network.detectedDomains", "Detected potential API/network domains: a.example, b.example.",
         "Recommendation — does not block submission.", std::nullopt,
         "Open the linked Apple documentation, locate the required key or entitlement, and apply the minimal change — "
         "add the missing declaration, remove the offending value, or provide the required string."},
    };
    const auto issues = Catalog::issues(subjectsResult());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* issue = findIssue(issues, c.id);
        // Stops here when the catalog no longer raises the issue, since the lines below
        // dereference the pointer.
        ASSERT_NE(issue, nullptr);
        EXPECT_EQ(Display::localizedTitle(*issue), c.title);
        EXPECT_EQ(Display::localizedImpact(*issue), c.impact);
        EXPECT_EQ(Display::localizedWhy(*issue), c.why);
        EXPECT_EQ(Display::localizedFix(*issue), c.fix);
    }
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
        // Both sides are optionals, so this also requires that an issue without a reason is shown
        // without one.
        EXPECT_EQ(Display::localizedWhy(issue), issue.why);
        EXPECT_EQ(Display::localizedFix(issue), issue.fix);
    }
    // The heuristic form of a required-reason issue keeps its own cautious texts.
    auto heuristic = cleanResult();
    // UserDefaults is the only API added to a clean result, so the first required-reason issue
    // belongs to it; at(0) throws if the rule gives none.
    heuristic.sensitiveAPIs = {"UserDefaults"};
    const auto issue = Catalog::requiredReasonIssues(heuristic).at(0);
    EXPECT_EQ(Display::localizedTitle(issue), "UserDefaults — Verify API usage");
    EXPECT_EQ(Display::localizedImpact(issue), issue.impact);
    EXPECT_EQ(Display::localizedWhy(issue), issue.why);
    EXPECT_EQ(Display::localizedFix(issue), issue.fix);
}

TEST(AppIssueLocalizedDisplay, FrenchAndSpanishTranslateEveryCatalogSentence)
{
    // Not const, because use() switches the language inside the loop. The issues are built once,
    // under English, and the same objects are then displayed in French and in Spanish: translation
    // happens at display time and leaves the stored sentences alone.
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
            // A missing translation falls back to the English sentence, so a text equal to the
            // stored one reveals a gap in the table.
            EXPECT_NE(Display::localizedImpact(issue), issue.impact);
            EXPECT_NE(Display::localizedFix(issue), issue.fix);
        }
        // Subjects survive translation.
        const auto* framework = findIssue(english, "privacy.frameworkManifestMissing.My_SDK_");
        // The id spells the name My_SDK_, which has lost both the space and the plus sign. Finding
        // "My SDK+" in the translated texts shows that the name was passed as an argument and not
        // rebuilt from the id.
        ASSERT_NE(framework, nullptr);
        EXPECT_NE(Display::localizedTitle(*framework).find("My SDK+"), std::string::npos);
        EXPECT_NE(Display::localizedWhy(*framework)->find("My SDK+"), std::string::npos);
        EXPECT_NE(Display::localizedFix(*framework).find("My SDK+"), std::string::npos);
        const auto* main = findIssue(english, "privacy.mainManifestMissing");
        ASSERT_NE(main, nullptr);
        EXPECT_NE(Display::localizedWhy(*main), main->why);
        // The spaces on both sides make this match a number standing alone, so 12 or 20 would not
        // pass for the count of 2.
        EXPECT_NE(Display::localizedWhy(*main)->find(" 2 "), std::string::npos);
        const auto* size = findIssue(english, "size.bundleExceeds4GB");
        ASSERT_NE(size, nullptr);
        // The size in the language's digits and units.
        const std::string shownSize = std::string(code) == "fr" ? "5\u202f000 Mo" : "5000 MB";
        // French groups the thousands with a narrow no-break space (U+202F) and writes Mo for
        // megabytes, while Spanish leaves a four-digit number ungrouped. The number is therefore
        // formatted for the language and not pasted in as English digits.
        EXPECT_NE(Display::localizedWhy(*size)->find(shownSize), std::string::npos) << *Display::localizedWhy(*size);
        const auto* checklist = findIssue(english, "presubmit.appStoreConnectChecklist");
        ASSERT_NE(checklist, nullptr);
        const auto why = Display::localizedWhy(*checklist);
        EXPECT_NE(why, checklist->why);
        // The translated checklist must keep its layout too: a blank line, then the numbered steps
        // starting at 1.
        EXPECT_NE(why->find("\n\n1. "), std::string::npos);
        // A checker message that came with its key is translated with its subject.
        const auto subjects = Catalog::issues(subjectsResult());
        const auto* domains = findIssue(subjects, "network.detectedDomains");
        ASSERT_NE(domains, nullptr);
        // These issues are built while French or Spanish is in force. The title in the issue still
        // differs from the shown one, so the catalog writes English whatever the language and
        // leaves translating to the display.
        EXPECT_NE(Display::localizedTitle(*domains), domains->title);
        EXPECT_NE(Display::localizedTitle(*domains).find("a.example, b.example"), std::string::npos);
    }
}

TEST(AppIssueLocalizedDisplay, TextsWithoutKeysAreShownAsTheyStand)
{
    const quorvane::testing::ScopedLanguage french("fr");
    const auto unknown = issueWith("custom.finding", "A custom title", "A custom why.");
    EXPECT_EQ(Display::localizedTitle(unknown), "A custom title");
    EXPECT_EQ(Display::localizedImpact(unknown), "Own impact.");
    EXPECT_EQ(Display::localizedWhy(unknown), "A custom why.");
    EXPECT_EQ(Display::localizedFix(unknown), "Own fix.");
    // Nothing is read back out of the English: an issue without keys keeps
    // its words whatever its id suggests, and a key no table holds shows the
    // English too.
    auto framework = issueWith("privacy.frameworkManifestMissing.Some_SDK", "unrelated");
    EXPECT_EQ(Display::localizedTitle(framework), "unrelated");
    // Here the text does have a key, with a proper argument, but the lookup fails. The reader must
    // get the issue's own title and not the raw key.
    framework.titleText = IssueText("issue.no.such.key", {"Some SDK"});
    EXPECT_EQ(Display::localizedTitle(framework), "unrelated");
    const auto main = issueWith("privacy.mainManifestMissing", "t", "No count here.");
    EXPECT_EQ(Display::localizedWhy(main), "No count here.");
    // A missing reason stays missing: the fallback must not turn std::nullopt into an empty
    // string.
    EXPECT_EQ(Display::localizedWhy(issueWith("x", "t", std::nullopt)), std::nullopt);
}

TEST(AppIssueLocalizedDisplay, StoredResultsWithoutKeysLoadAndShowTheirEnglish)
{
    quorvane::testing::ScopedLanguage language("en");
    const auto result = subjectsResult();
    const auto stored = json::encodeValue(result);
    // As written today, the keys come back and the message shows translated.
    const auto reread = json::decode<ScanResult>(stored);
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, result);
    // As written before findings carried keys: no "messageText" anywhere.
    auto old = stored;
    for (auto* group : {&old["appStoreReadiness"]["plistCompliance"]["findings"]}) {
        for (auto& finding : *group) {
            // Makes sure there is something to erase. If the field were renamed, erase() would
            // remove nothing and the "old" result would silently be the same as the new one.
            ASSERT_TRUE(finding.contains("messageText"));
            finding.erase("messageText");
        }
    }
    const auto oldResult = json::decode<ScanResult>(old);
    ASSERT_TRUE(oldResult);
    language.use("fr");
    const auto current = Catalog::issues(*reread);
    const auto before = Catalog::issues(*oldResult);
    const auto* keyed = findIssue(current, "network.detectedDomains");
    const auto* unkeyed = findIssue(before, "network.detectedDomains");
    ASSERT_NE(keyed, nullptr);
    ASSERT_NE(unkeyed, nullptr);
    // Losing the key does not change the stored English title; the two issues differ only in what
    // can be shown in French. That lets the next checks put the difference down to the key alone.
    EXPECT_EQ(unkeyed->title, keyed->title);
    EXPECT_EQ(Display::localizedTitle(*unkeyed), "Detected potential API/network domains: a.example, b.example.");
    EXPECT_NE(Display::localizedTitle(*keyed), Display::localizedTitle(*unkeyed));
    // The catalog's own sentences of that issue are translated either way.
    EXPECT_EQ(Display::localizedFix(*unkeyed), Display::localizedFix(*keyed));
    EXPECT_NE(Display::localizedFix(*unkeyed), unkeyed->fix);
}

TEST(AppIssueLocalizedDisplay, EveryKeyExistsInEveryTableWithMatchingArguments)
{
    const quorvane::testing::ScopedLanguage english("en");
    std::vector<IssueText> texts;
    // The rules' own keys are gathered from a result meant to set off the rules. The texts are
    // copied, since the issues are gone once the loop ends.
    for (const auto& issue : Catalog::issues(everyRuleResult())) {
        for (const auto* text : textsOf(issue)) {
            texts.push_back(*text);
        }
    }
    // Adds the checkers' message keys straight from their list, so a key is tested even if no
    // finding of the result above uses it. kinds has one character per argument: 'n' stands for a
    // number and any other for a text. Only the number and kinds of the arguments are compared
    // below, never their values.
    for (const auto& [key, kinds] : FindingTextKey::all) {
        std::vector<IssueTextArgument> arguments;
        for (const char kind : kinds) {
            arguments.push_back(kind == 'n' ? IssueTextArgument(26) : IssueTextArgument("subject"));
        }
        texts.emplace_back(std::string(key), std::move(arguments));
    }
    // With few or no texts collected, the loops below would pass without testing much, so a
    // fixture that stops raising issues fails here.
    ASSERT_GT(texts.size(), 100U);
    for (const auto code : LocalizedString::supportedLanguageCodes) {
        // The table is asked for by language code, not through the language in force, so one test
        // can go through all supported languages.
        const auto bundle = LocalizedString::localizationBundle(code);
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(code) + " " + text.key);
            ASSERT_TRUE(bundle.contains(text.key));
            const auto signature = formatSignature(bundle.localizedString(text.key));
            ASSERT_TRUE(signature.ok);
            // The counts must match before the arguments are compared by position, as the loop
            // uses one index for both lists. An ASSERT ends the whole test, so the first broken
            // entry hides later ones.
            ASSERT_EQ(signature.arguments.size(), text.arguments.size());
            for (std::size_t i = 0; i < text.arguments.size(); ++i) {
                const auto& argument = text.arguments[i];
                // A number needs an integer placeholder. A plain text and a key both need a text
                // placeholder, because a key is replaced by its own sentence before it is put in.
                EXPECT_EQ(signature.arguments[i], argument.kind() == IssueTextArgument::Kind::number
                                                      ? PlaceholderKind::integer
                                                      : PlaceholderKind::text);
                // An argument that is itself a key is looked up in the same table, so each
                // language must hold that entry as well as the sentence around it.
                if (argument.kind() == IssueTextArgument::Kind::key) {
                    EXPECT_TRUE(bundle.contains(argument.text())) << argument.text();
                }
            }
        }
    }
}

TEST(AppIssueLocalizedDisplay, EnglishSentencesAreTheirKeysInEnglish)
{
    // The English an issue keeps is its keys put into English, so a sentence
    // reworded in one place but not in the tables cannot drop its
    // translations unnoticed: its key would be missing (see above) or its
    // English would differ from the text here.
    const quorvane::testing::ScopedLanguage english("en");
    const auto result = everyRuleResult();
    // The checkers' messages that came without a key.
    std::set<std::string> unkeyed;
    // Icon messages are all added, as they are treated as having no key; findings are added only
    // when messageText is unset. A sentence outside this set that has no key will fail the check
    // below.
    for (const auto& icon : result.appStoreReadiness->iconCheck->issues) {
        unkeyed.insert(icon.message);
    }
    for (const auto* findings : {&result.appStoreReadiness->plistCompliance->findings,
                                 &result.appStoreReadiness->reviewExtras->findings}) {
        for (const auto& finding : *findings) {
            if (!finding.messageText) {
                unkeyed.insert(finding.message);
            }
        }
    }
    for (const auto& issue : Catalog::issues(result)) {
        SCOPED_TRACE(issue.id);
        // For these issues the keyed text is built from the id and says more than the stored
        // sentence, for example which icon size is missing. The two are meant to differ, so only
        // the equality check is left out; a missing key is still noticed.
        const bool wordedFromID = issue.id.starts_with("icon.") || issue.id.starts_with("ats.exception.");
        const auto check = [&](const std::optional<IssueText>& text, const std::string& sentence) {
            if (!text) {
                // Only a checker message without a key of its own goes untranslated.
                EXPECT_TRUE(unkeyed.contains(sentence)) << sentence;
                return;
            }
            if (!wordedFromID) {
                EXPECT_EQ(text->english(), sentence);
            }
        };
        check(issue.titleText, issue.title);
        check(issue.impactText, issue.impact);
        // A keyed reason without an English one is not allowed, since the display would then have
        // nothing to fall back on. The opposite, English without a key, is left to check().
        EXPECT_TRUE(issue.why || !issue.whyText);
        if (issue.why) {
            check(issue.whyText, *issue.why);
        }
        check(issue.fixText, issue.fix);
    }
}
