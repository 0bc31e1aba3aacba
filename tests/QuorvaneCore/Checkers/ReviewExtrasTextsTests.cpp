// The review extras' finding messages are texts of the text table with
// their arguments: their English is the message as stored, and French and
// Spanish put all of it into words, the names and lists inside included.

#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"
#include "QuorvaneCore/Checkers/PrivacyManifestValidator.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace quorvane {
namespace {

using Checker = AppStoreReviewExtrasChecker;

// Findings of every kind that can be made without a bundle on disk.
std::vector<ReadinessFinding> findingsWithoutABundle()
{
    // Only checks that work on plain texts, lists and property lists are called here, so no
    // archive has to be built. The inputs are chosen to set off as many kinds of message as
    // possible.
    std::vector<ReadinessFinding> all;
    // Copies the findings of one check onto the end of the shared list. The order of the calls is
    // therefore the order in which the test walks through the messages.
    const auto add = [&](std::vector<ReadinessFinding> findings) {
        all.insert(all.end(), findings.begin(), findings.end());
    };
    add(Checker::checkDeprecatedAPIs("UIAlertView keyWindow openURL: NSURLConnection"));
    add(Checker::checkFingerprinting("identifierForVendor systemUptime preferredLanguages processorCount carrierName"));
    add(Checker::checkDebugSymbols("/Users/dev/Project/main.swift"));
    add(Checker::checkModernAPIAdoption("INIntention UNUserNotificationCenter", {}));
    // The path does not exist, so a finding can only come from the class name in the text.
    add(Checker::checkPrivateAPIUsage("SBApplicationController", "/nonexistent/App.app"));
    add(Checker::checkEntitlements({"com.apple.developer.healthkit", "com.apple.private.security.no-sandbox"}).findings);
    // The two account texts differ on purpose: this one has a sign-up and no word of deletion, the
    // next has account/delete and no sign-up.
    add(Checker::checkAccountSignals("sign in\nsignup").findings);
    add(Checker::checkAccountSignals("sign in my account account/delete").findings);
    // The empty dictionary stands for an Info.plist without NSUserTrackingUsageDescription, the
    // key that a tracking request needs.
    add(Checker::checkIDFAUsageDescription("requestTrackingAuthorization", PropertyList::dictionary()));
    add(Checker::checkSKAdNetwork(PropertyList::dictionary(), {"GoogleMobileAds"}));
    // This manifest is wrong in many places at once: a text where the tracking flag should be a
    // Boolean, a domain written as a full URL, an unknown data type and purpose, extra keys, empty
    // entries, an unknown API category, a category without reasons and one with an unlisted
    // reason.
    auto root = PropertyList::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>NSPrivacyTracking</key><string>yes</string>
  <key>NSPrivacyTrackingDomains</key><array><string>https://ads.example.com/x</string></array>
  <key>NSPrivacyCollectedDataTypes</key><array>
    <dict><key>NSPrivacyCollectedDataType</key><string>NSPrivacyCollectedDataTypeSomething</string>
      <key>Extra</key><string>x</string>
      <key>NSPrivacyCollectedDataTypePurposes</key><array><string>Anything</string></array></dict>
    <dict/></array>
  <key>NSPrivacyAccessedAPITypes</key><array>
    <dict/>
    <dict><key>NSPrivacyAccessedAPIType</key><string>NSPrivacyAccessedAPICategoryUnknown</string></dict>
    <dict><key>NSPrivacyAccessedAPIType</key><string>NSPrivacyAccessedAPICategoryUserDefaults</string></dict>
    <dict><key>NSPrivacyAccessedAPIType</key><string>NSPrivacyAccessedAPICategoryFileTimestamp</string>
      <key>NSPrivacyAccessedAPITypeReasons</key><array><string>XXXX.1</string></array></dict>
  </array>
  <key>Unexpected</key><true/>
</dict></plist>)");
    // A manifest that does not parse adds nothing and stops nothing here; the lower bound on the
    // number of findings is checked by the test.
    if (root) {
        // UserDefaults has an allowed reason but the manifest gives none, while FileTimestamp
        // gives XXXX.1, which is not in its list of C617.1 alone.
        const PrivacyManifestValidator::AllowedReasons allowed{
            {"NSPrivacyAccessedAPICategoryUserDefaults", {"CA92.1"}},
            {"NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1"}}};
        add(PrivacyManifestValidator::validateManifest(*root, allowed));
    }
    return all;
}

// The built-in bad sample build, scanned: its review extras.
std::vector<ReadinessFinding> badSampleFindings()
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane-extras-texts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto archive = UITestIPAFixtureBuilder::buildSampleArchive(true, folder);
    const auto scanned = ComplianceScanner().scan(archive, ScanOptions::resultOnly());
    // The folder goes before the result is read, so what is returned rests only on what the scan
    // holds in memory.
    std::filesystem::remove_all(folder);
    // A failed scan or an absent part of the result gives an empty list, which the calling test
    // reports as a failure.
    if (!scanned || !scanned->result.appStoreReadiness || !scanned->result.appStoreReadiness->reviewExtras) {
        return {};
    }
    return scanned->result.appStoreReadiness->reviewExtras->findings;
}

// Checks each message first in English against the stored text, then in French and Spanish. An
// empty list passes without a check, so callers must make sure that there are findings.
void expectEveryMessageTranslated(const std::vector<ReadinessFinding>& findings)
{
    testing::ScopedLanguage language("en");
    for (const ReadinessFinding& finding : findings) {
        // The required-reason lines are written in the scan's language by
        // their own validator.
        if (finding.id.starts_with("privacy.requiredReasonMissing.")) {
            continue;
        }
        SCOPED_TRACE(finding.id);
        // Guards the dereference below. It leaves this helper at the first finding without a keyed
        // text, so later findings go unchecked in that run.
        ASSERT_TRUE(finding.messageText) << finding.message;
        EXPECT_EQ(finding.messageText->english(), finding.message);
        EXPECT_EQ(finding.shownMessage(), finding.message);
        for (const char* code : {"fr", "es"}) {
            language.use(code);
            const std::string shown = finding.shownMessage();
            // A difference alone would also accept a half-translated message, which is why the
            // search for English pieces follows.
            EXPECT_NE(shown, finding.message) << code;
            // No English sentence of the message is left in it.
            for (const char* english : {" but ", " is missing", "detected", " the ", "Heuristic", "(deprecated since",
                                        "must declare", "vendor ID", "system uptime"}) {
                // The spaces in some pieces matter: French "début" contains "but", yet not " but
                // ". "vendor ID" and "system uptime" are names rather than sentence parts, so they
                // catch an argument left in English.
                EXPECT_EQ(shown.find(english), std::string::npos) << code << ": " << shown;
            }
            // The next finding is compared with its English message first, so the language has to
            // be back at English by then.
            language.use("en");
        }
    }
}

TEST(ReviewExtrasTexts, EveryMessageIsAKeyedTextTranslatedWhole)
{
    const auto findings = findingsWithoutABundle();
    // Keeps the test from passing on a short list if checks stop finding anything in their sample
    // texts.
    EXPECT_GE(findings.size(), 20u);
    expectEveryMessageTranslated(findings);
}

TEST(ReviewExtrasTexts, TheBadSampleBuildsFindingsAreTranslatedWhole)
{
    const auto findings = badSampleFindings();
    ASSERT_FALSE(findings.empty());
    expectEveryMessageTranslated(findings);
}

TEST(ReviewExtrasTexts, ExtensionLinesAndTheHardeningSummaryAreTexts)
{
    // The hardening lines are entries of the table of their own, joined as
    // they always were.
    const IssueText summary(
        "finding.hardening.summary",
        {IssueTextArgument::list({IssueText("PIE flag not detected"), IssueText("Few mangled symbols visible")}, " | ")});
    // The summary has no words of its own in English: it is the two entries with the separator
    // between them.
    EXPECT_EQ(summary.english(), "PIE flag not detected | Few mangled symbols visible");
    testing::ScopedLanguage language("fr");
    // Each entry is translated by itself and the separator stays as it is.
    EXPECT_EQ(shownText(summary, ""), "Indicateur PIE non détecté | Peu de symboles décorés visibles");

    const IssueText line("finding.extension.missingKeys", {"Share.appex", "CFBundleVersion, NSExtension"});
    EXPECT_EQ(line.english(), "Share.appex: missing required keys CFBundleVersion, NSExtension");
    // The bundle name and the key list pass through unchanged. French sets a no-break space before
    // the colon, so an ordinary space there would fail the comparison.
    EXPECT_EQ(shownText(line, ""), "Share.appex\u00a0: clés obligatoires manquantes CFBundleVersion, NSExtension");
}

}  // namespace
}  // namespace quorvane
