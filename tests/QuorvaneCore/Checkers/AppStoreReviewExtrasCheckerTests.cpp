/*
 * Tests the review extras checker from single text helpers up to whole check() runs. Checks on
 * plists and text get values built in memory, while those that read a bundle work on files a
 * fixture creates on disk. Findings are mostly compared through ids(), which keeps their order, so
 * the tests fix the sequence as well as the content. The run tests swap services for lambdas that
 * record what they were asked, which shows how detected APIs are filtered by the criteria before
 * they reach a service.
 */
#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

namespace {

namespace CheckerWiring = quorvane::CheckerWiring;
using quorvane::AppStoreReviewExtrasChecker;
using quorvane::IssueConfidence;
using quorvane::PolicyLoader;
using quorvane::PropertyList;
using quorvane::ReadinessFinding;
using quorvane::ReadinessSeverity;
using quorvane::testing::BundleFixture;
using Checker = AppStoreReviewExtrasChecker;

// Order and duplicates are kept, so comparisons made through this helper also notice reordered or
// repeated findings.
std::vector<std::string> ids(const std::vector<ReadinessFinding>& findings)
{
    std::vector<std::string> out;
    for (const auto& finding : findings) {
        out.push_back(finding.id);
    }
    return out;
}

PropertyList strings(const std::vector<std::string>& items) { return PropertyList::stringArray(items); }

// The suffix is lower case, with each run of other characters turned into one dot and no dot at
// either end. Letters outside ASCII count as separators: in "Ünïcode–café" the Ü vanishes at the
// start, ï and the dash become dots, and the final é is trimmed, leaving "n.code.caf".
TEST(ReviewExtrasHelpers, FindingIDSuffixNormalisesSubjects)
{
    const std::pair<std::string, std::string> cases[] = {
        {"NSPrivacyAccessedAPICategoryFileTimestamp", "nsprivacyaccessedapicategoryfiletimestamp"},
        {"My App.app", "my.app.app"},
        {"Share.appex: missing Info.plist", "share.appex.missing.info.plist"},
        {"..__Frameworks/Ads.framework/Ads--", "frameworks.ads.framework.ads"},
        {"Ünïcode–café", "n.code.caf"},
        {"", ""},
        {"!!!", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Checker::findingIDSuffix(input), expected) << input;
    }
}

TEST(ReviewExtrasHelpers, SearchTextJoinsBinaryTextNamesAndSchemes)
{
    // The three URL types differ: one has two schemes, one lacks the key and one has an empty
    // list.
    const auto plist = PropertyList::dictionary({
        {"CFBundleName", PropertyList::string("Demo")},
        {"CFBundleDisplayName", PropertyList::string("Demo Display")},
        {"CFBundleURLTypes", PropertyList::array({
                                 PropertyList::dictionary({{"CFBundleURLSchemes", strings({"demo", "demo-beta"})}}),
                                 PropertyList::dictionary(),
                                 PropertyList::dictionary({{"CFBundleURLSchemes", strings({})}}),
                             })},
    });
    // The schemes of one URL type share a line. The type without the key adds nothing, while the
    // one with an empty list adds an empty line, which explains the line break at the end.
    EXPECT_EQ(Checker::reviewSearchText(plist, std::string("BIN")), "BIN\nDemo\nDemo Display\ndemo demo-beta\n");
    // Binary text that is present but empty still takes the first line. Absent text takes none, as
    // the last check in this test shows.
    EXPECT_EQ(Checker::reviewSearchText(plist, std::string()), "\nDemo\nDemo Display\ndemo demo-beta\n");

    // One element that is not a dictionary drops every scheme line.
    const auto mixed = PropertyList::dictionary({
        {"CFBundleURLTypes", PropertyList::array({PropertyList::dictionary({{"CFBundleURLSchemes", strings({"a"})}}),
                                                  PropertyList::string("x")})},
    });
    EXPECT_EQ(Checker::reviewSearchText(mixed, std::nullopt), "");
}

// Several entitlements can stand for one capability: both iCloud keys give one finding, and so do
// both CarPlay keys. Nine inputs therefore give seven findings, five for capabilities and two for
// reserved keys.
TEST(ReviewExtrasEntitlements, SensitiveAndReservedEntitlements)
{
    const auto scan = Checker::checkEntitlements({
        "com.apple.developer.homekit",
        "com.apple.developer.in-app-payments",
        "com.apple.developer.icloud-services",
        "com.apple.developer.icloud-container-identifiers",
        "com.apple.developer.carplay",
        "com.apple.developer.carplay-audio",
        "com.apple.developer.aps-environment",
        "COM.APPLE.PRIVATE.tcc.allow",
        "com.apple.springboard.*",
    });
    // The labels are sorted by byte value, which puts capitals before small letters and so
    // "iCloud" last. The findings below are not sorted by label: HomeKit comes before Apple Pay.
    EXPECT_EQ(scan.riskyEntitlements,
              (std::vector<std::string>{"Apple Pay", "CarPlay", "HomeKit", "Push Notifications", "iCloud"}));
    // Reserved keys are recognised whatever their case. Their ids are lower case with underscores,
    // and the ".*" at the end of the springboard key shrinks to a single underscore.
    EXPECT_EQ(ids(scan.findings), (std::vector<std::string>{
                                      "entitlements.homekit",
                                      "entitlements.apple_pay",
                                      "entitlements.icloud",
                                      "entitlements.carplay",
                                      "entitlements.push_notifications",
                                      "entitlements.privateEntitlement.com_apple_private_tcc_allow",
                                      "entitlements.privateEntitlement.com_apple_springboard_",
                                  }));
    EXPECT_EQ(scan.findings[0].message,
              "Sensitive entitlement detected: HomeKit. App Review will check the matching feature is present and "
              "functional.");
    EXPECT_EQ(scan.findings[0].docURL, "https://developer.apple.com/homekit/");
    EXPECT_EQ(scan.findings[5].severity, ReadinessSeverity::error);
    // The message keeps the spelling found in the binary although the id is lower case, so the key
    // can be searched for as it stands.
    EXPECT_NE(scan.findings[5].message.find("COM.APPLE.PRIVATE.tcc.allow"), std::string::npos);

    EXPECT_TRUE(Checker::checkEntitlements({}).findings.empty());
    // Capability ids come from the label with spaces turned into underscores. Brackets stay,
    // unlike in findingIDSuffix, so the two ways of building ids are not interchangeable.
    EXPECT_EQ(ids(Checker::checkEntitlements({"com.apple.developer.associated-domains"}).findings),
              std::vector<std::string>{"entitlements.associated_domains_(universal_links)"});
}

TEST(ReviewExtrasDeclarations, BackgroundModesNeedEvidenceInTheBinaryText)
{
    const auto plist = PropertyList::dictionary({{"UIBackgroundModes", strings({"audio", "location", "fetch", "custom-mode"})}});
    // The text holds evidence for audio and fetch but none for location. The unknown custom-mode
    // has no evidence to look for, so it is declared without being reported.
    const auto scan = Checker::checkBackgroundModes(plist, std::string("AVPlayerViewController BGAppRefreshTask"));
    EXPECT_EQ(scan.declared, (std::vector<std::string>{"audio", "location", "fetch", "custom-mode"}));
    EXPECT_EQ(scan.withoutAPI, std::vector<std::string>{"location"});
    ASSERT_EQ(scan.findings.size(), 1u);
    EXPECT_EQ(scan.findings[0].id, "bgmodes.unused.location");
    EXPECT_EQ(scan.findings[0].message,
              "UIBackgroundModes declares \"location\" but no matching API usage was detected. App Review rejects "
              "unused background capabilities.");

    // Without binary text nothing is examined.
    const auto blind = Checker::checkBackgroundModes(plist, std::nullopt);
    // The declared modes are still listed without binary text. Absent evidence only means
    // something when there was text to search.
    EXPECT_EQ(blind.declared.size(), 4u);
    EXPECT_TRUE(blind.withoutAPI.empty());
    EXPECT_TRUE(blind.findings.empty());

    // A list with a non-text entry counts as absent.
    const auto mixed = PropertyList::dictionary(
        {{"UIBackgroundModes", PropertyList::array({PropertyList::string("audio"), PropertyList::integer(1)})}});
    // The valid "audio" entry is lost too: the list is taken whole or not at all.
    EXPECT_TRUE(Checker::checkBackgroundModes(mixed, std::string("")).declared.empty());
}

TEST(ReviewExtrasDeclarations, LocalizationsAgainstLprojFolders)
{
    // An empty undeclaredList means that no finding about undeclared folders is expected, and the
    // loop then skips the message check.
    struct Case {
        std::vector<std::string> declared;
        std::vector<std::string> folders;
        std::vector<std::string> missing;
        std::vector<std::string> findingIDs;
        std::string undeclaredList;
    };
    // A folder for the base language serves a regional declaration, so en-US is met by en, but en
    // is not met by en-GB, which then counts as undeclared. The Base folder is no language and is
    // ignored. Without declarations there is nothing to compare. Case is ignored, so DE finds de,
    // pt-BR finds pt, and the two left over are listed in sorted order.
    const Case cases[] = {
        {{"en-US"}, {"en"}, {}, {}, ""},
        {{"en"}, {"en-GB"}, {"en"}, {"i18n.missingLproj.en", "i18n.undeclared"}, "en-GB"},
        {{"fr"}, {"Base", "en"}, {"fr"}, {"i18n.missingLproj.fr", "i18n.undeclared"}, "en"},
        {{}, {"en", "fr"}, {}, {}, ""},
        {{"DE", "pt-BR"}, {"de", "pt", "zh", "ja"}, {}, {"i18n.undeclared"}, "ja, zh"},
    };
    for (const auto& c : cases) {
        const auto plist = PropertyList::dictionary({{"CFBundleLocalizations", strings(c.declared)}});
        const auto scan = Checker::checkLocalizations(plist, c.folders);
        EXPECT_EQ(scan.declared, c.declared);
        EXPECT_EQ(scan.missing, c.missing);
        EXPECT_EQ(ids(scan.findings), c.findingIDs);
        if (!c.undeclaredList.empty()) {
            // The finding about undeclared folders comes after those about missing ones, so it is
            // always the last.
            EXPECT_EQ(scan.findings.back().message,
                      "These .lproj folders ship in the bundle but are absent from CFBundleLocalizations: " +
                          c.undeclaredList + ". They won't appear on the App Store listing.");
            EXPECT_EQ(scan.findings.back().severity, ReadinessSeverity::info);
        }
    }
}

// 100,000 declared values (a few kilobytes of binary list when they share
// one string) raise seventeen findings: one per value for the first
// sixteen, then one that counts the rest.
TEST(ReviewExtrasDeclarations, ManyValuesOfOneKeyRaiseFewFindings)
{
    std::vector<std::string> locales;
    // Each value is 305 characters long: the letter x, four digits and 300 times y. The digits
    // make the values distinct and show which of them a message names.
    for (int i = 0; i < 1000; ++i) locales.push_back("x" + std::to_string(1000 + i) + std::string(300, 'y'));
    const auto localizations =
        Checker::checkLocalizations(PropertyList::dictionary({{"CFBundleLocalizations", strings(locales)}}), {"en"});
    // Only the findings are limited; the list of missing languages keeps all 1000 values.
    EXPECT_EQ(localizations.missing.size(), 1000u);
    ASSERT_EQ(localizations.findings.size(), 18u);  // sixteen, the rest, the undeclared "en"
    EXPECT_EQ(localizations.findings[15].id, "i18n.missingLproj." + locales[15]);
    EXPECT_EQ(localizations.findings[16].id, "i18n.missingLprojMore");
    EXPECT_EQ(localizations.findings[16].severity, ReadinessSeverity::warning);
    const auto& more = localizations.findings[16].message;
    // 1000 missing values less the 16 reported one by one leaves 984.
    EXPECT_TRUE(more.starts_with("CFBundleLocalizations holds 984 more values like the ones reported above")) << more;
    // The summary goes on where the single findings stopped, at index 16, and names x1016 to
    // x1020. Five full values would take 1525 characters, so staying under 600 also proves that
    // they are shortened.
    EXPECT_NE(more.find("x1016yyy"), std::string::npos);
    EXPECT_EQ(more.find("x1021"), std::string::npos);  // five named, each cut
    EXPECT_LT(more.size(), 600u);

    // Equal values are not merged: each of the 100'000 entries counts, so the summary speaks of
    // 100'000 - 16 = 99'984 more.
    const std::vector<std::string> audio(100'000, "audio");
    const auto modes = Checker::checkBackgroundModes(
        PropertyList::dictionary({{"UIBackgroundModes", strings(audio)}}), std::string("no evidence"));
    EXPECT_EQ(modes.withoutAPI.size(), audio.size());
    ASSERT_EQ(modes.findings.size(), 17u);
    EXPECT_EQ(modes.findings[0].id, "bgmodes.unused.audio");
    EXPECT_EQ(modes.findings[16].id, "bgmodes.unusedMore");
    EXPECT_NE(modes.findings[16].message.find("99984 more values"), std::string::npos) << modes.findings[16].message;

    std::vector<std::string> entitlements;
    for (int i = 0; i < 50; ++i) entitlements.push_back("com.apple.private.key" + std::to_string(i));
    const auto reserved = Checker::checkEntitlements(entitlements);
    ASSERT_EQ(reserved.findings.size(), 17u);
    EXPECT_EQ(reserved.findings[16].id, "entitlements.privateEntitlementMore");
    // The summary has the severity of the findings it stands for: error for reserved entitlements,
    // but warning for missing languages above.
    EXPECT_EQ(reserved.findings[16].severity, ReadinessSeverity::error);
}

// Account features need two different phrases. "sign in" twice is still one phrase, while "sign
// in" with "signup" is enough.
TEST(ReviewExtrasSignals, AccountPhrases)
{
    struct Case {
        std::string text;
        bool account;
        bool deletion;
        std::vector<std::string> findingIDs;
    };
    // Deletion phrases are detected independently, but a finding appears only when account
    // features are detected. The second case therefore has a deletion signal and no finding, and
    // the third has both and gets the positive one.
    const Case cases[] = {
        {"sign in\nsignup", true, false, {"account.deletionMissingSignal"}},
        {"sign in delete account", false, true, {}},
        {"sign in my account account/delete", true, true, {"account.deletionSignalPresent"}},
        {"sign in sign in", false, false, {}},
        {"", false, false, {}},
    };
    for (const auto& c : cases) {
        const auto signals = Checker::checkAccountSignals(c.text);
        EXPECT_EQ(signals.accountSignalsDetected, c.account) << c.text;
        EXPECT_EQ(signals.accountDeletionSignalsDetected, c.deletion) << c.text;
        EXPECT_EQ(ids(signals.findings), c.findingIDs) << c.text;
    }
}

TEST(ReviewExtrasSignals, NetworkDomainsAndInsecureHosts)
{
    // Domains come back in lower case, sorted and without duplicates. File names, numeric
    // addresses, local names, example.com and Apple's own host are dropped. "MyGame.app" stays,
    // because .app is also a real top-level domain and the text alone cannot tell the two apart.
    EXPECT_EQ(Checker::detectNetworkDomains("see api.Example-Corp.com and API.example-corp.com, MyGame.app, "
                                            "config.json Main.storyboardc libz.dylib doc.pdf www.example.com "
                                            "x.invalid host.cc 10.0.0.1 123.456.com a1b2.io cdn.apple.com "
                                            "printer.local service.localhost"),
              (std::vector<std::string>{"a1b2.io", "api.example-corp.com", "mygame.app"}));
    // This filter is looser than the one above: cdn.apple.com is dropped as a network domain but
    // kept as an insecure host. The https address and localhost are left out, and the two
    // spellings of one host become a single entry.
    EXPECT_EQ(Checker::detectInsecureHTTPHosts("http://Insecure.Example.com/path https://secure.example.com "
                                               "http://localhost http://cdn.apple.com/x http://insecure.example.com"),
              (std::vector<std::string>{"cdn.apple.com", "insecure.example.com"}));

    // A property list's DOCTYPE names Apple's DTD host; it is no endpoint.
    const std::string doctype = "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
    // Both declarations disappear while the text and line breaks around them stay. A host that
    // follows directly is still found.
    EXPECT_EQ(Checker::withoutPropertyListDoctypes("a\n" + doctype + "\nhttp://kept.example.net " + doctype + "b"),
              "a\n\nhttp://kept.example.net b");
    // A plist declaration broken over two lines is left as it is, and so is one for another
    // document type. Removing less is the cautious side here, since whatever is cut can no longer
    // be reported.
    EXPECT_EQ(Checker::withoutPropertyListDoctypes("<!DOCTYPE plist http://open.example.net\nx>"),
              "<!DOCTYPE plist http://open.example.net\nx>");
    EXPECT_EQ(Checker::withoutPropertyListDoctypes("<!DOCTYPE html \"http://www.w3.org/TR/html4/strict.dtd\">"),
              "<!DOCTYPE html \"http://www.w3.org/TR/html4/strict.dtd\">");

    // Only the first million UTF-16 units are searched.
    std::string longText(999'995, 'x');
    // 999'995 characters plus the eight of " late.io" pass the limit by three. What remains ends
    // in " late", with no dot and so no domain. The next check puts the same name well inside the
    // limit, where it is found.
    longText += " late.io";
    EXPECT_TRUE(Checker::detectNetworkDomains(longText).empty());
    EXPECT_EQ(Checker::detectNetworkDomains(std::string(999'000, 'x') + " late.io"), std::vector<std::string>{"late.io"});
    EXPECT_TRUE(Checker::detectInsecureHTTPHosts(std::string(999'995, 'x') + " http://late.io").empty());

    // A plausible domain needs at least two labels and a known ending, and example hosts are
    // refused even when they are well formed.
    EXPECT_TRUE(Checker::isPlausibleDomain("shop.store"));
    EXPECT_FALSE(Checker::isPlausibleDomain(""));
    EXPECT_FALSE(Checker::isPlausibleDomain("single"));
    EXPECT_FALSE(Checker::isPlausibleDomain("www.example.org"));
    EXPECT_FALSE(Checker::isPlausibleDomain("a.b.unknowntld"));
}

TEST(ReviewExtrasBundle, LocalizationFoldersAndExtensions)
{
    BundleFixture fixture;
    fixture.makeFolder("fr.lproj");
    fixture.makeFolder("Base.lproj");
    fixture.write("en.lproj", "file counts too");
    // The folder suffix is matched by exact case, so this one is not listed.
    fixture.makeFolder("Stuff.LPROJ");
    EXPECT_EQ(Checker::bundledLocalizations(fixture.app()), (std::vector<std::string>{"Base", "en", "fr"}));

    // A bundle without a PlugIns folder has no extensions and raises no problem.
    EXPECT_TRUE(Checker::checkAppExtensions(fixture.app()).empty());

    // This extension lacks the build number, NSExtension and a privacy manifest, which gives two
    // lines: one for the manifest and one that gathers all missing keys.
    fixture.writePlist("PlugIns/Share.appex/Info.plist",
                       PropertyList::dictionary({{"CFBundleIdentifier", PropertyList::string("com.demo.share")},
                                                 {"CFBundleShortVersionString", PropertyList::string("1.0")}}));
    // An identifier made only of white space counts as missing. An integer build number and an
    // empty NSExtension dictionary both count as present.
    fixture.writePlist("PlugIns/Widget.appex/Info.plist",
                       PropertyList::dictionary({{"CFBundleIdentifier", PropertyList::string(" \n")},
                                                 {"CFBundleVersion", PropertyList::integer(3)},
                                                 {"CFBundleShortVersionString", PropertyList::string("1.0")},
                                                 {"NSExtension", PropertyList::dictionary()}}));
    // Only the presence of the manifest matters to this check; its content is no property list.
    fixture.write("PlugIns/Widget.appex/PrivacyInfo.xcprivacy", "x");
    // Without an Info.plist the other checks are skipped, so this extension gets one line instead
    // of also being blamed for every missing key.
    fixture.makeFolder("PlugIns/Broken.appex");
    // The suffix is case-sensitive here as well, so this folder is not treated as an extension.
    fixture.makeFolder("PlugIns/Upper.APPEX");
    EXPECT_EQ(Checker::checkAppExtensions(fixture.app()),
              (std::vector<std::string>{
                  "Broken.appex: missing Info.plist",
                  "Share.appex: missing PrivacyInfo.xcprivacy",
                  "Share.appex: missing required keys CFBundleVersion, NSExtension",
                  "Widget.appex: missing required keys CFBundleIdentifier",
              }));
}

TEST(ReviewExtrasBundle, InfoPlistLinkOutOfTheBundleIsNotRead)
{
    BundleFixture fixture;
    // The path climbs out of the app folder, so the plist lies beside the bundle and not inside
    // it.
    const auto outside = fixture.writePlist("../outside.plist",
                                            PropertyList::dictionary({{"CFBundleExecutable", PropertyList::string("App")}}));
    // These four bytes are the magic number of a 64-bit Mach-O file. The executable really exists
    // under the name in the outside plist, so it would be found if the link were followed.
    fixture.write("App", "\xCF\xFA\xED\xFE", true);
    // The link itself sits inside the bundle, and only its target is outside. The check therefore
    // has to look at the resolved path, not at the path it was given.
    std::filesystem::create_symlink(outside, fixture.app() / "Info.plist");
    EXPECT_FALSE(Checker::readPlistDictionary(fixture.app() / "Info.plist"));
    // The executable's name comes from Info.plist, so refusing the plist also leaves the app
    // without a main executable.
    EXPECT_FALSE(Checker::mainExecutablePath(fixture.app()));
}

// Builds a file like a real provisioning profile, with XML embedded in binary data, so the reader
// has to find the plist by its tags. The keys all map to true because the tests compare only
// names.
std::string profileWith(const std::vector<std::string>& keys)
{
    std::vector<PropertyList::Entry> entitlements;
    for (const auto& key : keys) {
        entitlements.emplace_back(key, PropertyList::boolean(true));
    }
    const auto xml = PropertyList::dictionary({{"Name", PropertyList::string("Prof\xC3\xA9")},
                                               {"Entitlements", PropertyList::dictionary(entitlements)}})
                         .toXML();
    // A signed container around the XML, with binary bytes on both sides.
    return std::string("\x30\x82\x10\x00\xff\xfe", 6) + xml + std::string("\x00\xa0\x01</plis", 9);
}

TEST(ReviewExtrasProvisioning, EntitlementsNotCoveredByTheProfile)
{
    BundleFixture fixture;
    // Without an embedded profile there is nothing to compare with, so no entitlement is reported.
    EXPECT_TRUE(Checker::checkProvisioningProfile(fixture.app(), {"aps-environment"}).empty());

    fixture.write("embedded.mobileprovision", profileWith({"get-task-allow", "application-identifier", "keychain-access-groups"}));
    // Names are compared without their Apple prefix: com.apple.security.get-task-allow is covered
    // by get-task-allow, and com.apple.application-identifier by application-identifier. The
    // wildcard entry for associated domains raises nothing, which leaves two entitlements the
    // profile does not cover.
    const auto findings = Checker::checkProvisioningProfile(
        fixture.app(), {"com.apple.security.get-task-allow", "com.apple.developer.aps-environment",
                        "com.apple.application-identifier", "com.apple.developer.icloud-container-identifiers",
                        "com.apple.developer.associated-domains.*"});
    // The tail of an id stops after forty characters, which is why the iCloud key ends in "ide".
    // The first finding carries the shortened name aps-environment in both its id and its message.
    EXPECT_EQ(ids(findings), (std::vector<std::string>{"entitlements.provisioningMismatch.aps.environment",
                                                       "entitlements.provisioningMismatch.com.apple.developer.icloud.container.ide"}));
    EXPECT_EQ(findings[0].message,
              "Entitlement \"aps-environment\" is in the binary but not covered by the provisioning profile — "
              "ITMS-90163/90164. Add the capability in your App ID on developer.apple.com and regenerate the profile.");
    EXPECT_EQ(findings[0].severity, ReadinessSeverity::error);

    // This XML never closes its dictionary and gives the key no value. A profile that cannot be
    // read yields no findings, rather than a report that every entitlement is uncovered.
    fixture.write("embedded.mobileprovision", "<?xml version=\"1.0\"?><plist><dict><key>Entitlements</key></plist>");
    EXPECT_TRUE(Checker::checkProvisioningProfile(fixture.app(), {"x"}).empty());
    // The closing tag comes before the opening one, so there is no range to cut out. The search
    // must cope with an end that lies before its start.
    fixture.write("embedded.mobileprovision", "</plist> then <?xml");
    EXPECT_TRUE(Checker::checkProvisioningProfile(fixture.app(), {"x"}).empty());
}

// Creates an empty file and then stretches it to the wanted size, so the 100 MiB case needs no
// buffer of that length. The added bytes read as zero.
void writeSized(const BundleFixture& fixture, const std::filesystem::path& relative, std::uintmax_t size)
{
    const auto path = fixture.write(relative, "");
    std::filesystem::resize_file(path, size);
}

TEST(ReviewExtrasAppClips, SizeLimitsByDeploymentTarget)
{
    // The limits count 1'048'576 bytes as a megabyte, and so do the messages here, unlike the
    // decimal units of the readiness checker.
    constexpr std::uintmax_t MiB = 1'048'576;
    struct Case {
        std::optional<std::string> minimumOS;  // nullopt: no Info.plist at all
        std::uintmax_t size;
        std::vector<std::string> findingIDs;
        ReadinessSeverity severity;
        std::string messagePiece;
    };
    // Version 15 allows 10 MiB and version 16 allows 15 MiB. From 17 on, going past 15 MiB is only
    // a warning, until 100 MiB becomes a hard error: 20 MiB is a warning at 17.0 and an error at
    // 16.0. A version that cannot be parsed, or no plist at all, gets the 15 MiB limit. Sizes
    // equal to a limit pass, and the first byte past one does not show in the rounded "100.0 MB".
    const Case cases[] = {
        {"15.0", 10 * MiB, {"appclip.sizeOk.clip.app"}, ReadinessSeverity::info, "size: 10.0 MB (base limit: 10 MB"},
        {"15.0", 10 * MiB + 1, {"appclip.sizeRisk.clip.app"}, ReadinessSeverity::error, "exceeds Apple's 10 MB size limit"},
        {"16.4", 12 * MiB + MiB / 2, {"appclip.sizeOk.clip.app"}, ReadinessSeverity::info, "12.5 MB (base limit: 15 MB"},
        {"17.0", 20 * MiB, {"appclip.sizeRisk.clip.app"}, ReadinessSeverity::warning, "the practical cap is 15 MB"},
        {"16.0", 20 * MiB, {"appclip.sizeRisk.clip.app"}, ReadinessSeverity::error, "exceeds Apple's 15 MB size limit"},
        {"beta", 15 * MiB + 1, {"appclip.sizeRisk.clip.app"}, ReadinessSeverity::error, "15 MB size limit"},
        {"18.0", 100 * MiB + 1, {"appclip.tooLarge.clip.app"}, ReadinessSeverity::error, "is 100.0 MB — exceeds"},
        {std::nullopt, 16 * MiB, {"appclip.sizeRisk.clip.app", "appclip.missingPlist.clip.app"}, ReadinessSeverity::error,
         "15 MB size limit"},
    };
    for (const auto& c : cases) {
        BundleFixture fixture;
        if (c.minimumOS) {
            fixture.writePlist("AppClips/Clip.app/Info.plist",
                               PropertyList::dictionary({{"CFBundleIdentifier", PropertyList::string("a")},
                                                         {"CFBundleVersion", PropertyList::string("1")},
                                                         {"CFBundleShortVersionString", PropertyList::string("1")},
                                                         {"NSAppClip", PropertyList::dictionary()},
                                                         {"MinimumOSVersion", PropertyList::string(*c.minimumOS)}}));
            const auto plistSize = std::filesystem::file_size(fixture.app() / "AppClips/Clip.app/Info.plist");
            // The plist counts towards the size of the clip, so its bytes are taken off the binary
            // to make the total exactly c.size. Without this the case at exactly 10 MiB would land
            // just above the limit.
            writeSized(fixture, "AppClips/Clip.app/Clip", c.size - plistSize);
        } else {
            writeSized(fixture, "AppClips/Clip.app/Clip", c.size);
        }
        writeSized(fixture, "AppClips/Clip.app/.hidden", 50 * MiB);  // hidden files do not count
        const auto findings = Checker::checkAppClips(fixture.app());
        // This stops the test on a mismatch, because the lines below index the first finding,
        // which is always the one about size.
        ASSERT_EQ(ids(findings), c.findingIDs) << c.size;
        EXPECT_EQ(findings[0].severity, c.severity) << c.size;
        EXPECT_NE(findings[0].message.find(c.messagePiece), std::string::npos) << findings[0].message;
        EXPECT_TRUE(findings[0].message.starts_with("App Clip \"Clip.app\" "));
    }
}

TEST(ReviewExtrasAppClips, InfoPlistChecks)
{
    BundleFixture fixture;
    // An empty plist is still a plist, so the clip is checked for its contents and not reported as
    // lacking the file. The size comes first, then NSAppClip, then one finding that gathers all
    // missing keys.
    fixture.writePlist("AppClips/Clip.app/Info.plist", PropertyList::dictionary());
    // The suffix must be lower case, so this folder adds no findings of its own.
    fixture.makeFolder("AppClips/Other.APP");
    const auto findings = Checker::checkAppClips(fixture.app());
    EXPECT_EQ(ids(findings), (std::vector<std::string>{"appclip.sizeOk.clip.app", "appclip.missingNSAppClip.clip.app",
                                                       "appclip.missingPlistKeys.clip.app"}));
    EXPECT_EQ(findings[2].message, "App Clip \"Clip.app\" is missing required Info.plist keys: CFBundleIdentifier, "
                                   "CFBundleVersion, CFBundleShortVersionString.");

    // The number comes from the first component that is not empty, so leading dots are skipped,
    // and a plus sign is allowed. A component with other characters is refused whole, not cut to
    // its digits: "1x.0" is not version 1. A number too large for the integer type gives no value
    // instead of a wrapped one.
    EXPECT_EQ(Checker::majorVersion("17.2"), 17);
    EXPECT_EQ(Checker::majorVersion("..16"), 16);
    EXPECT_EQ(Checker::majorVersion("+15.1"), 15);
    EXPECT_FALSE(Checker::majorVersion(""));
    EXPECT_FALSE(Checker::majorVersion("1x.0"));
    EXPECT_FALSE(Checker::majorVersion("99999999999999999999"));
}

TEST(ReviewExtrasPlatform, DevicePlatformRelativePathsAndWatchBinaries)
{
    // The presence of UIDeviceFamily is enough, whatever its type. Otherwise the platform name
    // decides, ignoring case, and the simulator and macOS do not count as devices.
    EXPECT_TRUE(Checker::targetsAppleDevicePlatform(PropertyList::dictionary({{"UIDeviceFamily", PropertyList::string("x")}})));
    EXPECT_TRUE(Checker::targetsAppleDevicePlatform(PropertyList::dictionary({{"DTPlatformName", PropertyList::string("iPhoneOS")}})));
    EXPECT_FALSE(Checker::targetsAppleDevicePlatform(PropertyList::dictionary({{"DTPlatformName", PropertyList::string("iphonesimulator")}})));
    EXPECT_FALSE(Checker::targetsAppleDevicePlatform(PropertyList::dictionary({{"DTPlatformName", PropertyList::string("macosx")}})));

    EXPECT_EQ(Checker::bundleRelativePath("/x/App.app/Frameworks/A.framework/A", "/x/App.app"), "Frameworks/A.framework/A");
    // Both paths are normalised before they are compared: "./Frameworks/../A" becomes "A", and the
    // slash after the app path makes no difference.
    EXPECT_EQ(Checker::bundleRelativePath("/x/App.app/./Frameworks/../A", "/x/App.app/"), "A");
    // A path outside the app falls back to its file name, so a message never shows a folder that
    // is not part of the bundle.
    EXPECT_EQ(Checker::bundleRelativePath("/y/Other/A", "/x/App.app"), "A");

    // The first folder must be exactly "Watch"; a longer name that only begins with it does not
    // count.
    EXPECT_TRUE(Checker::isWatchBinary("Watch/W.app/W", {}));
    EXPECT_FALSE(Checker::isWatchBinary("WatchKit/W.app/W", {}));
}

TEST(ReviewExtrasRun, OrderProgressAndServices)
{
    BundleFixture fixture;
    // No Info.plist: nothing declared, but the folders are still read.
    fixture.makeFolder("en.lproj");
    // An extension folder with nothing in it leads to the extensions finding in the list below.
    fixture.makeFolder("PlugIns/Share.appex");

    std::vector<std::pair<int, std::string>> reports;
    Checker::Services services = CheckerWiring::reviewExtrasServices();
    // The finding from this stub shows where the result places the manifest problems: first,
    // before the entitlements.
    services.validatePrivacyManifest = [](const std::filesystem::path&, const quorvane::BundleModel*) {
        return std::vector<ReadinessFinding>{{"privacy", ReadinessSeverity::error, "privacy.manifestInvalidFormat", "bad", std::nullopt}};
    };
    std::vector<std::string> askedFor;
    // Records the names it receives and checks the fixed arguments, so the test sees what was left
    // after filtering. The first half of a returned pair becomes the message and the second half
    // only feeds the id, so ids do not change with the language of the message.
    services.missingRequiredReasonDeclarations = [&](const std::filesystem::path& manifest,
                                                     const std::vector<std::string>& names, const std::string& label,
                                                     const quorvane::BundleModel*) {
        askedFor = names;
        EXPECT_EQ(manifest.filename(), "PrivacyInfo.xcprivacy");
        EXPECT_EQ(label, "Main app");
        return std::vector<Checker::RequiredReasonMessage>{
            {"Application principale : manifeste de confidentialité manquant", "Main app: privacy manifest is missing and this is long"},
            {"", ""}};
    };
    const Checker checker(services);
    // UIWebView occurs twice but leads to one deprecated finding. The two account phrases and the
    // http host supply the account and network findings.
    const std::string text = "UIWebView UIWebView sign in\nsignup http://plain.example-host.com";
    const auto result = checker.check(fixture.app(), {"COM.APPLE.PRIVATE.x", "COM.APPLE.PRIVATE.x"}, text,
                                      {"UserDefaults", "FileTimestamp", "FileTimestamp"}, std::vector<std::string>{},
                                      [&](int percent, const std::string& step) { reports.emplace_back(percent, step); });
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{
                           {87, "Network review signals"}, {88, "Binary review signals"}, {89, "Privacy review signals"}}));
    // Heuristic entries of the criteria are left out; duplicates stay.
    EXPECT_EQ(askedFor, (std::vector<std::string>{"FileTimestamp", "FileTimestamp"}));
    EXPECT_EQ(result.bundledLocalizations, std::vector<std::string>{"en"});
    EXPECT_TRUE(result.declaredLocalizations.empty());
    EXPECT_TRUE(result.accountSignalsDetected);
    EXPECT_EQ(result.insecureNetworkHosts, std::vector<std::string>{"plain.example-host.com"});
    // The order follows the stages of the run: privacy manifest, entitlements, account, network,
    // extensions, deprecated APIs and required reasons. The last id is again cut after forty
    // characters, in the middle of the English sentence.
    EXPECT_EQ(ids(result.findings), (std::vector<std::string>{
                                        "privacy.manifestInvalidFormat",
                                        // An entitlement listed twice is reported twice, as declared.
                                        "entitlements.privateEntitlement.com_apple_private_x",
                                        "entitlements.privateEntitlement.com_apple_private_x",
                                        "account.deletionMissingSignal",
                                        "network.detectedDomains",
                                        "network.insecureHttpHosts",
                                        "extensions.share.appex.missing.info.plist",
                                        "deprecated.uiwebview",
                                        "privacy.requiredReasonMissing.main.app.privacy.manifest.is.missing.and",
                                    }));
    EXPECT_EQ(result.findings.back().message, "Application principale : manifeste de confidentialité manquant");

    // The same run without a progress closure gives the same result.
    const auto quiet = checker.check(fixture.app(), {"COM.APPLE.PRIVATE.x", "COM.APPLE.PRIVATE.x"}, text,
                                     {"UserDefaults", "FileTimestamp", "FileTimestamp"}, std::vector<std::string>{});
    EXPECT_EQ(quiet, result);

    // Without detected APIs the declarations are not asked for.
    askedFor.clear();
    (void)checker.check(fixture.app(), {}, std::nullopt, {}, std::vector<std::string>{});
    EXPECT_TRUE(askedFor.empty());

    // A run that starts after its scan was stopped reads nothing and asks
    // no service: an interrupted scan does not wait for it.
    std::stop_source stopped;
    stopped.request_stop();
    reports.clear();
    // The same kind of input raised findings above, so the empty result can only come from the
    // stop request. The lists were cleared first, so entries from earlier runs cannot hide or fake
    // a call.
    const auto none = checker.check(fixture.app(), {"COM.APPLE.PRIVATE.x"}, text, {"FileTimestamp"},
                                    std::vector<std::string>{},
                                    [&](int percent, const std::string& step) { reports.emplace_back(percent, step); },
                                    stopped.get_token());
    EXPECT_TRUE(none.findings.empty());
    EXPECT_TRUE(none.bundledLocalizations.empty());
    EXPECT_TRUE(askedFor.empty());
    EXPECT_TRUE(reports.empty());
}

TEST(ReviewExtrasRun, LeavesOutTheHeuristicAPIsOfTheCriteriaItWasGiven)
{
    // The criteria come with the checker (the scan's snapshot), never from
    // the criteria installed while it checks.
    BundleFixture fixture;
    std::vector<std::string> askedFor;
    Checker::Services services = CheckerWiring::reviewExtrasServices();
    // Recording the names and returning nothing keeps this test on the filter alone.
    services.missingRequiredReasonDeclarations = [&](const std::filesystem::path&,
                                                     const std::vector<std::string>& names, const std::string&,
                                                     const quorvane::BundleModel*) {
        askedFor = names;
        return std::vector<Checker::RequiredReasonMessage>{};
    };
    struct Case {
        IssueConfidence alphaConfidence;
        std::vector<std::string> asked;
    };
    // Beta is confirmed in both rounds and always passes. Alpha changes from heuristic to likely
    // between them, so only its confidence can explain the different lists.
    for (const auto& [alphaConfidence, asked] : {Case{IssueConfidence::heuristic, {"Beta"}},
                                                 Case{IssueConfidence::likely, {"Alpha", "Beta"}}}) {
        // The snapshot lists just these two APIs and is handed straight to the checker, so the
        // expected names do not depend on the policy installed on the machine.
        auto criteria = std::make_shared<PolicyLoader::Snapshot>();
        criteria->sensitiveAPIs["Alpha"].confidence = alphaConfidence;
        criteria->sensitiveAPIs["Beta"].confidence = IssueConfidence::confirmed;
        const Checker checker(services, criteria);
        // Clearing the list keeps a round in which the service was never called from passing on
        // the names of the round before.
        askedFor.clear();
        (void)checker.check(fixture.app(), {}, std::nullopt, {"Alpha", "Beta"}, std::vector<std::string>{});
        EXPECT_EQ(askedFor, asked);
    }
}

TEST(ReviewExtrasRun, RefusesToBeBuiltWithAServiceMissing)
{
    // A service left out would skip its step silently in every scan.
    using Clear = void (*)(Checker::Services&);
    for (const Clear clear : {Clear{[](Checker::Services& s) { s.validatePrivacyManifest = nullptr; }},
                              Clear{[](Checker::Services& s) { s.requiredSDKMatches = nullptr; }},
                              Clear{[](Checker::Services& s) { s.missingRequiredReasonDeclarations = nullptr; }}}) {
        // A full set is built for each round, because the last one had a member cleared and was
        // then moved into the constructor.
        auto services = CheckerWiring::reviewExtrasServices();
        clear(services);
        EXPECT_THROW(Checker(std::move(services)), std::invalid_argument);
    }
    // With all services present the same constructor accepts the set, so the exceptions above come
    // from the cleared member and not from leaving out the criteria.
    EXPECT_NO_THROW(Checker{CheckerWiring::reviewExtrasServices()});
}

}  // namespace
