/*
 * Checks the App Store fix generator, which turns an issue kind into a ready-made text payload or
 * into nothing. The first two tests pin the metadata and wording of the templates, and the third
 * feeds the property-list ones back through the property-list parser, so that both the text and
 * its syntax are covered. The last two cover the raw names of payload kinds and the patches built
 * on demand from a usage-description key. The tests share no state and can run in any order.
 */
#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <gtest/gtest.h>

#include <set>

namespace quorvane {
namespace {

namespace Gen = AppStoreFixGenerator;
using Kind = AppStoreFixPayload::Kind;

// Splits on newlines and keeps empty pieces, so the result has one more element than the text has
// newlines. "a\nb" gives two lines, "a\n" gives "a" and an empty string, and an empty text gives
// one empty line. A stray trailing newline therefore shows up in a line count.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // After a trailing newline start equals the text size. Both find and substr accept that
        // position, and the pass adds the final empty line and returns.
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// Walks the issue kinds from both sides: each row must give a payload with exactly this kind,
// display name and file name, and each kind without a row must give none. A new template needs a
// row here, or its kind fails in the second loop.
TEST(FixPayload, TemplateTable)
{
    const struct {
        AppIssueFixKind fixKind;
        Kind kind;
        std::string_view displayName;
        std::string_view filename;
    } rows[] = {
        {AppIssueFixKind::privacyManifestTemplate, Kind::xcprivacyFile, "Generate PrivacyInfo.xcprivacy template",
         "PrivacyInfo.xcprivacy"},
        {AppIssueFixKind::privacyManifestTrackingAdd, Kind::xcprivacyFile,
         "Add tracking entries to PrivacyInfo.xcprivacy", "PrivacyInfo.tracking.xcprivacy.snippet"},
        {AppIssueFixKind::infoPlistATTUsageDescription, Kind::infoPlistPatch, "Add NSUserTrackingUsageDescription",
         "INFO_PLIST_PATCH_ATT.txt"},
        {AppIssueFixKind::infoPlistEncryptionExport, Kind::infoPlistPatch, "Set ITSAppUsesNonExemptEncryption",
         "INFO_PLIST_PATCH_ENCRYPTION.txt"},
        {AppIssueFixKind::infoPlistATSReset, Kind::infoPlistPatch, "Remove NSAllowsArbitraryLoads",
         "INFO_PLIST_PATCH_ATS.txt"},
        {AppIssueFixKind::attRequestSwiftSnippet, Kind::swiftSnippet, "Request tracking authorization (Swift)",
         "RequestTrackingAuthorization.swift"},
        {AppIssueFixKind::signInWithAppleEntitlement, Kind::entitlementsPatch, "Add Sign in with Apple entitlement",
         "ENTITLEMENTS_PATCH_SIWA.txt"},
        {AppIssueFixKind::sceneManifestPatch, Kind::infoPlistPatch, "Complete UIApplicationSceneManifest",
         "INFO_PLIST_PATCH_SCENES.txt"},
        {AppIssueFixKind::localizationsExpand, Kind::infoPlistPatch, "Align CFBundleLocalizations with .lproj folders",
         "INFO_PLIST_PATCH_LOCALIZATIONS.txt"},
        {AppIssueFixKind::minimumOSBump, Kind::infoPlistPatch, "Bump MinimumOSVersion", "INFO_PLIST_PATCH_MINOS.txt"},
        {AppIssueFixKind::iconMarketingFix, Kind::markdownGuide, "Marketing icon checklist",
         "MARKETING_ICON_CHECKLIST.md"},
        {AppIssueFixKind::uiwebviewDeprecation, Kind::markdownGuide, "UIWebView → WKWebView migration guide",
         "UIWEBVIEW_MIGRATION.md"},
        {AppIssueFixKind::privacyPolicyUrlMissing, Kind::infoPlistPatch, "Add NSPrivacyPolicyURL to Info.plist",
         "INFO_PLIST_PATCH_PRIVACY_POLICY.txt"},
    };
    std::set<AppIssueFixKind> withTemplate;
    std::set<std::string> names;
    for (const auto& row : rows) {
        const auto payload = Gen::fixPayload(row.fixKind);
        // Has to stop the test on a missing payload, because the lines below dereference it.
        ASSERT_TRUE(payload) << json::toText(row.fixKind);
        EXPECT_EQ(payload->kind, row.kind) << row.filename;
        EXPECT_EQ(payload->displayName, row.displayName);
        EXPECT_EQ(payload->suggestedFilename, row.filename);
        EXPECT_FALSE(payload->content.empty());
        // Templates end without a newline. The parsing test relies on that convention when it adds
        // its own line break before the closing dict tag.
        EXPECT_NE(payload->content.back(), '\n') << row.filename;
        // Asks a second time and compares the whole payload, so the generator must give equal
        // results for equal input.
        EXPECT_EQ(Gen::fixPayload(row.fixKind), payload);
        withTemplate.insert(row.fixKind);
        names.insert(payload->suggestedFilename);
    }
    // A set drops duplicates, so its size matches the thirteen rows only if the suggested file
    // names all differ. Two equal names would make payloads saved to one folder overwrite each
    // other.
    EXPECT_EQ(names.size(), std::size(rows));
    // The other eleven kinds give nothing.
    std::size_t without = 0;
    // Uses the enum's own list of cases rather than a second table, so a kind added later is
    // visited without an edit here.
    for (const auto kind : json::allCases<AppIssueFixKind>()) {
        if (!withTemplate.contains(kind)) {
            EXPECT_FALSE(Gen::fixPayload(kind)) << json::toText(kind);
            ++without;
        }
    }
    // Guards against a changed enum. A new kind without a template raises this count to twelve,
    // which forces a decision between a new row above and a new number here.
    EXPECT_EQ(without, 11u);
}

// Compares short templates in full and pins longer ones by size, partly with their first and last
// lines. Any change of wording in the generator has to be repeated here, sizes included.
TEST(FixPayload, QuotedTemplatesAreExact)
{
    EXPECT_EQ(Gen::fixPayload(AppIssueFixKind::minimumOSBump)->content,
              "<!-- Bump the minimum iOS version to a currently supported floor -->\n"
              "<key>MinimumOSVersion</key>\n"
              "<string>16.0</string>");
    EXPECT_EQ(Gen::fixPayload(AppIssueFixKind::infoPlistATSReset)->content,
              "<!-- Replace the existing NSAppTransportSecurity dict with this minimal, App-Review-friendly version "
              "-->\n"
              "<key>NSAppTransportSecurity</key>\n"
              "<dict>\n"
              "    <key>NSAllowsArbitraryLoadsInWebContent</key>\n"
              "    <true/>\n"
              "</dict>");
    EXPECT_EQ(Gen::fixPayload(AppIssueFixKind::infoPlistATTUsageDescription)->content,
              "<!-- Add inside <dict> of Info.plist -->\n"
              "<key>NSUserTrackingUsageDescription</key>\n"
              "<string>We ask for permission to track in order to deliver more relevant advertising. You can opt out "
              "at any time in iOS Settings.</string>");
    const auto icon = Gen::fixPayload(AppIssueFixKind::iconMarketingFix)->content;
    EXPECT_EQ(icon, "# Marketing icon (1024×1024) checklist\n"
                    "\n"
                    "- Exact size: 1024 × 1024 pixels.\n"
                    "- Format: flat RGB PNG, no alpha channel.\n"
                    "- No transparency, no rounded corners (Apple applies the mask).\n"
                    "- sRGB color profile.\n"
                    "- File location: Asset Catalog → AppIcon → 1024 × 1024 slot.\n"
                    "- Add a tintable / single-color variant for current Liquid Glass icon appearances.\n"
                    "\n"
                    "## How to verify with `sips`\n"
                    "\n"
                    "```bash\n"
                    "sips -g all path/to/Marketing.png\n"
                    "```\n"
                    "\n"
                    "Look for `pixelHeight: 1024`, `pixelWidth: 1024`, and the absence of an alpha channel.");
    // Sizes count UTF-8 bytes, not characters. The checklist has three multiplication signs of two
    // bytes and two arrows of three bytes, so its 510 characters take 517 bytes.
    EXPECT_EQ(icon.size(), 517u);
    // Only the length is pinned for this snippet, so a change that keeps 357 bytes would pass
    // here.
    EXPECT_EQ(Gen::fixPayload(AppIssueFixKind::attRequestSwiftSnippet)->content.size(), 357u);
    const auto web = Gen::fixPayload(AppIssueFixKind::uiwebviewDeprecation)->content;
    EXPECT_EQ(web.size(), 1235u);
    // The arrow counts as three bytes in the size above. Size, opening and closing together stand
    // in for the full text of the guide.
    EXPECT_TRUE(web.starts_with("# UIWebView → WKWebView Migration (ITMS-90809)\n\n"));
    EXPECT_TRUE(web.ends_with("\n\nSource: https://developer.apple.com/documentation/uikit/uiwebview"));
}

// Every property-list fragment becomes a valid list when wrapped in a
// dictionary, and the manifest template is a whole valid list.
TEST(FixPayload, PropertyListTemplatesParse)
{
    // Pairs each fragment with the top-level key it must bring. A fragment is only the inside of a
    // dictionary and can't be parsed alone.
    const struct {
        AppIssueFixKind fixKind;
        std::string_view key;
    } fragments[] = {
        {AppIssueFixKind::privacyManifestTrackingAdd, "NSPrivacyTrackingDomains"},
        {AppIssueFixKind::infoPlistATTUsageDescription, "NSUserTrackingUsageDescription"},
        {AppIssueFixKind::infoPlistEncryptionExport, "ITSAppUsesNonExemptEncryption"},
        {AppIssueFixKind::infoPlistATSReset, "NSAppTransportSecurity"},
        {AppIssueFixKind::signInWithAppleEntitlement, "com.apple.developer.applesignin"},
        {AppIssueFixKind::sceneManifestPatch, "UIApplicationSceneManifest"},
        {AppIssueFixKind::localizationsExpand, "CFBundleLocalizations"},
        {AppIssueFixKind::minimumOSBump, "MinimumOSVersion"},
        {AppIssueFixKind::privacyPolicyUrlMissing, "NSPrivacyPolicyURL"},
    };
    for (const auto& f : fragments) {
        const auto content = Gen::fixPayload(f.fixKind)->content;
        // The fragment goes in unchanged between the dict tags, as a user would paste it. An
        // unclosed tag or a malformed XML comment in a template makes the parse fail here.
        const auto plist = PropertyList::parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                                               "<dict>\n" +
                                               content + "\n</dict>\n</plist>\n");
        ASSERT_TRUE(plist) << json::toText(f.fixKind);
        EXPECT_TRUE(plist->contains(f.key)) << f.key;
    }
    // Wraps the fragment without an XML declaration or line breaks this time, then follows the
    // nested keys down to the first scene configuration.
    const auto scenes = PropertyList::parse("<plist version=\"1.0\"><dict>" +
                                            Gen::fixPayload(AppIssueFixKind::sceneManifestPatch)->content +
                                            "</dict></plist>");
    ASSERT_TRUE(scenes);
    const auto* roles = scenes->get("UIApplicationSceneManifest", "UISceneConfigurations",
                                    "UIWindowSceneSessionRoleApplication");
    // Checks the array and then its first element, in that order, since the next line dereferences
    // both.
    ASSERT_TRUE(roles && roles->at(0));
    // The build-setting reference must stay literal in the patch. Xcode fills in the module name
    // when it processes the Info.plist.
    EXPECT_EQ(roles->at(0)->stringFor("UISceneDelegateClassName"), "$(PRODUCT_MODULE_NAME).SceneDelegate");

    // Parsed without a wrapper, because this template is a complete document and not a fragment.
    const auto manifest = PropertyList::parse(Gen::fixPayload(AppIssueFixKind::privacyManifestTemplate)->content);
    ASSERT_TRUE(manifest && manifest->isDictionary());
    EXPECT_EQ(manifest->booleanFor("NSPrivacyTracking"), false);
    // Separates a missing array from an empty one: the key must exist before its size is compared
    // with zero.
    ASSERT_TRUE(manifest->get("NSPrivacyAccessedAPITypes"));
    EXPECT_EQ(manifest->get("NSPrivacyAccessedAPITypes")->size(), 0u);  // the example entry is commented out
}

// Raw names match exactly, including case, and an unknown or empty name gives no value instead of
// a default. The loop then sends each kind to its raw name and back, so a kind whose name can't be
// read again fails.
TEST(FixPayload, KindRawValues)
{
    EXPECT_EQ(fixPayloadKind("jsonSummary"), Kind::jsonSummary);
    EXPECT_EQ(fixPayloadKind("xcprivacyFile"), Kind::xcprivacyFile);
    EXPECT_EQ(fixPayloadKind("JSONSummary"), std::nullopt);
    EXPECT_EQ(fixPayloadKind("jsonsummary"), std::nullopt);
    EXPECT_EQ(fixPayloadKind(""), std::nullopt);
    for (const auto kind : json::allCases<Kind>()) {
        EXPECT_EQ(fixPayloadKind(rawValue(kind)), kind);
    }
}

// Known keys get a sentence of their own and others share one generic sentence. The lookup is by
// exact key: the lower-case camera key and the empty key both fall through to the generic text,
// and so does the calendar key.
TEST(FixPayload, UsageDescriptions)
{
    const struct {
        std::string_view key;
        std::string_view sentence;
    } cases[] = {
        {"NSCameraUsageDescription",
         "We use the camera so you can take photos and scan documents directly inside the app."},
        {"NSLocationAlwaysAndWhenInUseUsageDescription",
         "We use your location to show nearby content and improve relevance of recommendations."},
        {"NSLocationWhenInUseUsageDescription",
         "We use your location to show nearby content and improve relevance of recommendations."},
        {"NSCalendarsUsageDescription", "Your app uses this capability to deliver a feature visible to the user."},
        {"nscamerausagedescription", "Your app uses this capability to deliver a feature visible to the user."},
        {"", "Your app uses this capability to deliver a feature visible to the user."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Gen::sampleUsageDescription(c.key), c.sentence) << c.key;
    }
    const auto lines = linesOf(Gen::usageDescriptionPatch("NSCameraUsageDescription"));
    // Three lines means comment, key and string, with no newline after the last. The check must
    // stop the test because the lines below index the vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<!-- Add inside <dict> of Info.plist -->");
    EXPECT_EQ(lines[1], "<key>NSCameraUsageDescription</key>");
    EXPECT_EQ(lines[2], "<string>We use the camera so you can take photos and scan documents directly inside the "
                        "app.</string>");
    // A key with XML special characters is escaped, so the patch stays well-formed.
    const auto odd = Gen::usageDescriptionPatch("NS<Odd>&Key");
    // The ampersand has to be escaped before the angle brackets, or in the same pass. Otherwise
    // the "&lt;" made from "<" would become "&amp;lt;" and this search would find nothing.
    EXPECT_NE(odd.find("<key>NS&lt;Odd&gt;&amp;Key</key>"), std::string::npos);
    const auto parsed = PropertyList::parse("<plist version=\"1.0\"><dict>" + odd + "</dict></plist>");
    ASSERT_TRUE(parsed);
    // Reading the patch back must give the original key, which shows that escaping changes the
    // markup and not the name.
    EXPECT_TRUE(parsed->contains("NS<Odd>&Key"));
}

}  // namespace
}  // namespace quorvane
