/*
 * Checks the audit of App Store Connect metadata, which turns a record into a verdict and an
 * ordered list of findings. Most tests start from one complete record, change a single area and
 * look at which findings appear; as the untouched record gives none, whatever shows up comes from
 * that change. Helpers of the auditor for links, statuses and slugs are also called directly. The
 * last two tests cover the way in and out: decoding the input, encoding the result and auditing a
 * file on disk.
 */
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

namespace Auditor = AppStoreConnectMetadataAuditor;
using Input = AppStoreConnectMetadataInput;

// The baseline passes each check of the audit, so a test can change one field and read an empty
// list as a pass. A new check in the auditor needs a passing value here, or the tests built on
// this record fail together.
Input readyInput()
{
    Input in;
    in.privacyPolicyURL = "https://example.com/privacy";
    in.supportURL = "https://example.com/support";
    in.ageRatingDeclared = true;
    in.dsaTraderStatus = "trader";
    in.appPrivacyAnswersDeclared = true;
    in.exportComplianceStatus = "exempt";
    // Fields in order are platform, localization, display and count. One set with a positive count
    // is enough to avoid a finding.
    in.screenshots = {{"iOS", "en-US", "6.9-inch", 5}};
    in.requiresLogin = false;
    in.demoAccountProvided = false;
    return in;
}

// Keeps the order of the findings and any repeats, so comparing with a list of ids checks sequence
// and number as well as presence.
std::vector<std::string> ids(const AppStoreConnectMetadataAuditResult& result)
{
    std::vector<std::string> out;
    for (const auto& f : result.findings) {
        out.push_back(f.id);
    }
    return out;
}

// Other tests depend on this one: if the baseline itself had a finding, their checks for an empty
// list would mean nothing.
TEST(MetadataAudit, CompleteRecordIsReady)
{
    const auto result = Auditor::audit(readyInput());
    EXPECT_EQ(result.verdict, "ready");
    EXPECT_TRUE(result.findings.empty());
}

// A default record fails each standing check at once, which fixes the order of the report. Two
// switches are turned on because purchases and login are only examined when the record says the
// app uses them.
TEST(MetadataAudit, EmptyRecordGivesEveryStandingFindingInOrder)
{
    Input in;  // no links, nothing declared, no screenshots
    // Purchases are on while the product list stays empty, which gives the iapProducts finding
    // rather than one for a single product.
    in.usesInAppPurchases = true;
    in.requiresLogin = true;
    // Notes made only of blanks and line breaks count as no notes, so reviewAccess still appears.
    in.reviewNotes = " \n ";
    const auto result = Auditor::audit(in);
    EXPECT_EQ(result.verdict, "blocked");
    EXPECT_EQ(ids(result), (std::vector<std::string>{"metadata.privacyPolicyUrl", "metadata.supportUrl",
                                                     "metadata.ageRating", "metadata.dsaTraderStatus",
                                                     "metadata.appPrivacyAnswers", "metadata.exportCompliance",
                                                     "metadata.screenshots", "metadata.iapProducts",
                                                     "metadata.reviewAccess"}));
    for (const auto& f : result.findings) {
        EXPECT_EQ(f.status, "blocked");
        EXPECT_TRUE(f.docURL.starts_with("https://developer.apple.com/help/app-store-connect/")) << f.docURL;
    }
    // Indexes below follow the id list above: 0 is the privacy policy, 3 the trader status and 8
    // the reviewer access.
    const auto& privacy = result.findings[0];
    EXPECT_EQ(privacy.title, "Privacy Policy URL is missing or invalid");
    EXPECT_EQ(privacy.fix,
              "Set a reachable https:// Privacy Policy URL in App Store Connect > App Information / App Privacy.");
    EXPECT_EQ(privacy.docURL, "https://developer.apple.com/help/app-store-connect/reference/app-privacy/");
    EXPECT_EQ(result.findings[3].docURL,
              "https://developer.apple.com/help/app-store-connect/manage-compliance-information/"
              "manage-european-union-digital-services-act-trader-requirements/");
    EXPECT_EQ(result.findings[8].title, "Reviewer access is missing for a login-gated app");
}

// The answer depends on the form of the link: http or https in either case, a host, and valid
// characters. User info, a port and a bracketed IPv6 host are allowed. Spaces, a broken percent
// escape, a non-ASCII host and a port that isn't a number are refused.
TEST(MetadataAudit, WebLinks)
{
    const struct {
        std::optional<std::string> url;
        bool reachable;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},  // http passes although the fix asks for https
        {"HTTPS://EXAMPLE.COM/p", true},
        {"https://user:pw@example.com:8443/a?b=c#d", true},
        {"https://[::1]/x", true},
        {"https://example.com/a%20b", true},
        {std::nullopt, false},
        {"", false},
        {"https:/privacy", false},  // scheme and path only
        {"https:privacy", false},
        {"https:///privacy", false},
        {"ftp://example.com", false},
        {"mailto:privacy@example.com", false},
        {"example.com/privacy", false},
        {" https://example.com", false},  // not trimmed
        {"https://example.com/a b", false},
        {"https://exämple.com", false},
        {"https://example.com/%zz", false},
        {"https://example.com:port/", false},
        {"https://[::1/x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Auditor::isReachableWebURL(c.url), c.reachable) << c.url.value_or("<absent>");
        auto in = readyInput();
        in.supportURL = c.url;
        // Runs the same link through the whole audit as the support URL. The rest of the record is
        // complete, so the list is empty exactly when the link is accepted.
        EXPECT_EQ(Auditor::audit(in).findings.empty(), c.reachable) << c.url.value_or("<absent>");
    }
}

// One status goes to two checks with opposite logic. The trader check accepts only known answers,
// while the export check refuses blank, absent and placeholder values and lets other text through.
// So "private person" fails the first and passes the second.
TEST(MetadataAudit, TraderAndExportStatuses)
{
    const struct {
        std::optional<std::string> status;
        bool traderPasses;
        bool exportPasses;
    } cases[] = {
        {"NON_TRADER", true, true},
        {"Non Trader", true, true},
        {"trader", true, true},
        {" nontrader\n", true, true},
        {"non\ttrader", false, true},  // only blanks are removed inside
        {"private person", false, true},
        {"Not_Set", false, false},
        {"UNKNOWN", false, false},
        {"missing", false, false},
        {"un set", false, false},
        {"exempt", false, true},
        {"   ", false, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        auto trader = readyInput();
        trader.dsaTraderStatus = c.status;
        EXPECT_EQ(Auditor::audit(trader).findings.empty(), c.traderPasses) << c.status.value_or("<absent>");
        auto exportInput = readyInput();
        exportInput.exportComplianceStatus = c.status;
        EXPECT_EQ(Auditor::audit(exportInput).findings.empty(), c.exportPasses) << c.status.value_or("<absent>");
    }
    // Shows the steps in one value: the ends are trimmed, letters lowered, the underscore becomes
    // a hyphen and the inner blank is dropped. That is how "Non Trader" becomes "nontrader" and
    // "un set" becomes "unset".
    EXPECT_EQ(Auditor::normalizedStatus(std::string(" Not_Set Now ")), "not-setnow");
    // A blank status stays an empty string and an absent one stays absent. The two remain distinct
    // here, although both fail the checks above.
    EXPECT_EQ(Auditor::normalizedStatus(std::string(" \t")), "");
    EXPECT_EQ(Auditor::normalizedStatus(std::nullopt), std::nullopt);
}

// Each set with a count of zero or less gives its own finding, and the set with three screenshots
// gives none. The id ends in a slug of platform, localization and display, so "6.9-inch" turns
// into "6-9-inch".
TEST(MetadataAudit, ScreenshotSets)
{
    auto in = readyInput();
    in.screenshots = {{"iOS", "en-US", "6.9-inch", 0}, {"iPadOS", "fr-FR", std::nullopt, 3},
                      {"", "", std::nullopt, -1}};
    const auto result = Auditor::audit(in);
    ASSERT_EQ(result.findings.size(), 2u);
    EXPECT_EQ(result.findings[0].id, "metadata.screenshots.ios-en-us-6-9-inch");
    EXPECT_EQ(result.findings[0].title, "Screenshot set is empty: iOS / en-US / 6.9-inch");
    EXPECT_EQ(result.findings[0].fix, "Upload at least one valid screenshot for this platform/localization/device set.");
    // With empty names the slug is empty and only the final dot sets this id apart from
    // metadata.screenshots, the finding for a record without sets. An absent display is left out
    // of the title together with its separator.
    EXPECT_EQ(result.findings[1].id, "metadata.screenshots.");
    EXPECT_EQ(result.findings[1].title, "Screenshot set is empty:  / ");
}

// Findings follow the product list, and within one product the status comes before the screenshot.
// The first product fails both checks and so gives two findings; the others have a screenshot and
// can fail only on status.
TEST(MetadataAudit, InAppPurchaseProducts)
{
    auto in = readyInput();
    in.usesInAppPurchases = true;
    in.inAppPurchases = {
        {"com.example.Coins_100", "Developer Action Needed", false, std::nullopt},
        {"pro", "DEVELOPER_ACTION_NEEDED", true, std::nullopt},  // normalizes to developer-action-needed
        {"gems", "MISSING_METADATA", true, std::nullopt},
        {"vip", "  ", true, std::nullopt},
        {"sub", "Rejected", true, "notes"},
    };
    EXPECT_EQ(ids(Auditor::audit(in)),
              (std::vector<std::string>{"metadata.iapStatus.com-example-coins-100",
                                        "metadata.iapScreenshot.com-example-coins-100", "metadata.iapStatus.gems",
                                        "metadata.iapStatus.sub"}));
    EXPECT_EQ(Auditor::audit(in).findings[0].title, "IAP product is not review-ready: com.example.Coins_100");
    EXPECT_EQ(Auditor::audit(in).findings[1].title, "IAP review screenshot missing: com.example.Coins_100");

    // Products listed while purchases are off are not looked at.
    in.usesInAppPurchases = false;
    EXPECT_TRUE(Auditor::audit(in).findings.empty());
}

// A finding needs three things together: login is required, no demo account is given, and the
// notes are absent or blank. Changing any one of them clears it.
TEST(MetadataAudit, ReviewerAccess)
{
    const struct {
        bool login;
        bool demo;
        std::optional<std::string> notes;
        bool finding;
    } cases[] = {
        {true, false, std::nullopt, true},   {true, false, "   ", true},  {true, false, "Use code 1234", false},
        {true, true, std::nullopt, false},   {false, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        auto in = readyInput();
        in.requiresLogin = c.login;
        in.demoAccountProvided = c.demo;
        in.reviewNotes = c.notes;
        EXPECT_EQ(!Auditor::audit(in).findings.empty(), c.finding) << c.login << c.demo;
    }
}

// Letters are lowered, and each run of other characters becomes one hyphen, with none left at
// either end: "--A  b--" gives "a-b". Letters and digits of other scripts are kept. A stray byte
// that isn't valid UTF-8 acts as a separator. Its literal is split in two because "\xffa" would be
// read as one longer hex escape.
TEST(MetadataAudit, Slugs)
{
    const struct {
        std::string_view text;
        std::string_view slug;
    } cases[] = {
        {"com.example.Coins_100", "com-example-coins-100"},
        {"--A  b--", "a-b"},
        {"", ""},
        {"...", ""},
        {"Ünïcode Straße", "ünïcode-straße"},
        {"日本語 ١٢", "日本語-١٢"},
        {"e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9"},  // a combining accent stays with its letter
        {"\xff" "a", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Auditor::slug(c.text), c.slug) << c.text;
    }
}

// Optional fields may be null or absent, unknown keys are ignored, and required keys must be
// present with the right type. Decoding gives no value on failure, not a partly filled record.
TEST(MetadataAudit, InputJSON)
{
    const std::string full = R"({
        "privacyPolicyURL": "https://example.com/p", "supportURL": null, "ageRatingDeclared": true,
        "appPrivacyAnswersDeclared": false,
        "screenshots": [{"platform": "iOS", "localization": "en-US", "count": 2}],
        "usesInAppPurchases": true,
        "inAppPurchases": [{"productID": "p1", "status": "ready", "hasScreenshot": true, "reviewNotes": "n"}],
        "requiresLogin": false, "demoAccountProvided": false, "extra": [1, 2]
    })";
    const auto input = json::decodeText<Input>(full);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->privacyPolicyURL, "https://example.com/p");
    EXPECT_FALSE(input->supportURL);
    EXPECT_EQ(input->screenshots.at(0).count, 2);
    EXPECT_FALSE(input->screenshots.at(0).display);
    EXPECT_EQ(input->inAppPurchases.at(0).reviewNotes, "n");
    EXPECT_EQ(json::decode<Input>(input->toJSON()), input);
    // An absent optional is left out of the output, not written as null, even though null was
    // accepted on the way in.
    EXPECT_FALSE(input->toJSON().contains("supportURL"));

    // Every required key, one at a time.
    for (const char* key : {"ageRatingDeclared", "appPrivacyAnswersDeclared", "screenshots", "usesInAppPurchases",
                            "inAppPurchases", "requiresLogin", "demoAccountProvided"}) {
        // Parsed afresh for each key, so exactly one key is missing at a time and a failure names
        // it.
        auto parsed = json::parse(full);
        ASSERT_TRUE(parsed);
        parsed->erase(key);
        EXPECT_FALSE(json::decode<Input>(*parsed)) << key;
    }
    // Wrong kinds and non-objects.
    for (const char* text : {"", "plain prose", "[]", "null", R"({"ageRatingDeclared": "yes"})"}) {
        EXPECT_FALSE(json::decodeText<Input>(text)) << text;
    }
    // The record is complete apart from a count given as the string "2", so the refusal can only
    // come from the type. Strings aren't converted to numbers.
    auto wrongCount = json::parse(full);
    (*wrongCount)["screenshots"][0]["count"] = "2";
    EXPECT_FALSE(json::decode<Input>(*wrongCount));
    // Required keys inside a list element count too: one incomplete product rejects the whole
    // record.
    auto missingProductKey = json::parse(full);
    (*missingProductKey)["inAppPurchases"][0].erase("hasScreenshot");
    EXPECT_FALSE(json::decode<Input>(*missingProductKey));
}

TEST(MetadataAudit, ResultJSONAndAuditFile)
{
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    const auto file = dir->path() / "metadata.json";
    // The write returns something that is true on failure, hence the reversed check.
    ASSERT_FALSE(fs::writeAtomically(file, json::encodeText(readyInput())));
    std::string error;
    const auto ready = Auditor::auditFile(file, &error);
    ASSERT_TRUE(ready) << error;
    EXPECT_EQ(ready->verdict, "ready");

    Input empty;
    const auto blocked = Auditor::audit(empty);
    const auto encoded = blocked.toJSON();
    // A reverse search limited to position 0 can match only at the start, so this pins the order
    // of the keys: verdict, then findings, with the id first in each finding.
    EXPECT_EQ(json::serialize(encoded).rfind("{\"verdict\":\"blocked\",\"findings\":[{\"id\":", 0), 0u);
    EXPECT_EQ(AppStoreConnectMetadataAuditResult::fromJSON(encoded), blocked);
    EXPECT_FALSE(json::decodeText<AppStoreConnectMetadataAuditResult>(R"({"verdict":"ready"})"));

    ASSERT_FALSE(fs::writeAtomically(file, R"({"ageRatingDeclared": true})"));
    // Cleared so that the text checked below must come from this call and not from an earlier one.
    error.clear();
    EXPECT_FALSE(Auditor::auditFile(file, &error));
    EXPECT_FALSE(error.empty());
    // A missing file gives no result, just as an incomplete record does.
    EXPECT_FALSE(Auditor::auditFile(dir->path() / "none.json", &error));
}

}  // namespace
}  // namespace quorvane
