/*
 * Pins the findings drawn from an app's Info.plist, its frameworks, its entitlements and an
 * encryption flag. Most tests build a property list in memory and hand it to the validator through
 * a small wrapper, then compare the finding ids in order; others write a bundle to disk, so that
 * reading the file is covered too. The order of findings is part of what is tested, and several
 * checks pick a finding by its index, so a new or moved finding shifts them. Toolchain versions
 * are judged by a separate entry point with its own list of findings.
 */
#include "QuorvaneCore/Checkers/PlistComplianceValidator.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using quorvane::PlistComplianceValidator;
using quorvane::PropertyList;
using quorvane::ReadinessFinding;
using P = quorvane::PropertyList;

namespace {

// Keeps the order of the findings, so comparing the result pins both which findings are raised and
// their sequence.
std::vector<std::string> ids(const std::vector<ReadinessFinding>& findings)
{
    std::vector<std::string> out;
    for (const auto& f : findings) out.push_back(f.id);
    return out;
}

// The defaults let a test name only the inputs it is about; with all of them left out, each
// finding comes from the dictionary alone.
quorvane::PlistComplianceResult check(const PropertyList& info, std::vector<std::string> frameworks = {},
                                      std::vector<std::string> entitlements = {}, bool encryption = false,
                                      std::vector<std::string> linked = {})
{
    return PlistComplianceValidator::validate(info, frameworks, entitlements, encryption, linked);
}

P domain(std::vector<P::Entry> entries) { return P::dictionary(std::move(entries)); }

}  // namespace

TEST(PlistComplianceValidator, TransportSecurityExceptionsAreSortedAndJudgedByTLSVersion)
{
    // b.example is entered before a.example, so the sorted result cannot be mere input order.
    // tls11.example says false to insecure loads and is still flagged, for its minimum of TLS 1.1;
    // 1.2 and 1.3 pass. An exception without settings, or one that is not a dictionary, raises
    // nothing.
    const auto info = P::dictionary({{"NSAppTransportSecurity",
                                      P::dictionary({{"NSAllowsArbitraryLoads", P::boolean(true)},
                                                     {"NSExceptionDomains",
                                                      P::dictionary({
                                                          {"b.example", domain({{"NSExceptionAllowsInsecureHTTPLoads", P::boolean(true)}})},
                                                          {"a.example", domain({{"NSExceptionAllowsInsecureHTTPLoads", P::boolean(true)}})},
                                                          {"tls11.example", domain({{"NSExceptionAllowsInsecureHTTPLoads", P::boolean(false)},
                                                                                    {"NSExceptionMinimumTLSVersion", P::string("TLSv1.1")}})},
                                                          {"tls12.example", domain({{"NSExceptionMinimumTLSVersion", P::string("TLSv1.2")}})},
                                                          {"tls13.example", domain({{"NSExceptionMinimumTLSVersion", P::string("TLSv1.3")}})},
                                                          {"plain.example", domain({})},
                                                          {"odd.example", P::string("not a dictionary")},
                                                      })}})}});
    const auto result = check(info);
    EXPECT_TRUE(result.allowsArbitraryLoads);
    EXPECT_EQ(result.insecureExceptionDomains, (std::vector<std::string>{"a.example", "b.example", "tls11.example"}));
    EXPECT_EQ(ids(result.findings), (std::vector<std::string>{"ats.allowArbitraryLoads", "ats.exception.a.example",
                                                              "ats.exception.b.example",
                                                              "ats.exception.tls11.example"}));
    EXPECT_EQ(result.findings[1].message,
              "Insecure ATS exception declared for a.example. Reviewers will ask why HTTPS is not used.");
    EXPECT_EQ(result.findings[0].docURL,
              "https://developer.apple.com/documentation/bundleresources/information_property_list/"
              "nsapptransportsecurity");
    // Digits compare as numbers, so 2 comes before 10; a plain text comparison would put
    // "TLSv1.10" first, because '1' sorts before '2'.
    EXPECT_LT(PlistComplianceValidator::numericCompare("TLSv1.2", "TLSv1.10"), 0);
}

TEST(PlistComplianceValidator, EncryptionTrackingAndSocialLogin)
{
    // A text "NO" is not a declaration.
    auto result = check(P::dictionary({{"ITSAppUsesNonExemptEncryption", P::string("NO")}}), {}, {}, true);
    // The text leaves the optional empty, and with the encryption flag set that is reported as a
    // missing declaration.
    EXPECT_FALSE(result.usesNonExemptEncryptionDeclared.has_value());
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"export.missingDeclaration"});
    result = check(P::dictionary({{"ITSAppUsesNonExemptEncryption", P::boolean(false)}}), {}, {}, true);
    // An empty optional does not equal false, so this also proves that a value was read. Declaring
    // false is enough to settle the question.
    EXPECT_EQ(result.usesNonExemptEncryptionDeclared, false);
    EXPECT_TRUE(result.findings.empty());

    // Tracking: the framework by name, or linked by the main executable.
    result = check(P::dictionary(), {"apptrackingtransparency"});
    // The framework name was passed in lower case, so the match ignores case.
    EXPECT_TRUE(result.attFrameworkLinked);
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"att.missingUsageDescription"});
    result = check(P::dictionary(), {}, {}, false,
                   {"/System/Library/Frameworks/AppTrackingTransparency.framework/AppTrackingTransparency"});
    // No framework was listed this time; the path in the linked libraries is enough by itself.
    EXPECT_TRUE(result.attFrameworkLinked);
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"att.missingUsageDescription"});
    // The value is an integer, yet the description counts as present: the key matters here, not
    // the type of its value. With no tracking framework the finding is the reverse one.
    result = check(P::dictionary({{"NSUserTrackingUsageDescription", P::integer(1)}}));
    EXPECT_TRUE(result.trackingUsageDescriptionPresent);
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"att.descriptionWithoutFramework"});

    // Social login without Sign in with Apple.
    const std::vector<std::string> frameworks{"GoogleSignIn", "GoogleSignInSwift", "FBSDKLoginKit", "FacebookLogin"};
    result = check(P::dictionary(), frameworks);
    // Four frameworks give two providers: each pair belongs to one provider, which is named once,
    // and the names are sorted although the Google frameworks came first.
    EXPECT_EQ(result.detectedThirdPartyLoginProviders, (std::vector<std::string>{"Facebook Login", "Google Sign-In"}));
    ASSERT_EQ(ids(result.findings), std::vector<std::string>{"siwa.required"});
    EXPECT_TRUE(result.findings[0].message.starts_with(
        "Third-party social login detected (Facebook Login, Google Sign-In) without Sign in with Apple."));
    // The entitlement removes the finding but not the detection: usesThirdPartyLogin stays true.
    result = check(P::dictionary(), frameworks, {"com.apple.developer.applesignin"});
    EXPECT_TRUE(result.signInWithAppleEntitlementPresent);
    EXPECT_TRUE(result.usesThirdPartyLogin);
    EXPECT_TRUE(result.findings.empty());
}

TEST(PlistComplianceValidator, ScenesIPadLaunchScreenMinimumOSAndCapabilities)
{
    auto result = check(P::dictionary({{"UIDeviceFamily", P::array({P::integer(1)})}}));
    EXPECT_EQ(ids(result.findings), (std::vector<std::string>{"scenes.missing", "launch.screenMissing"}));
    // The empty dictionary lacks the scene and launch screen keys as well, but raises nothing; the
    // only difference from the list above is UIDeviceFamily.
    EXPECT_TRUE(check(P::dictionary()).findings.empty());

    // A bare integer 2 is accepted in place of an array and means iPad. The empty orientations
    // array counts as not declared, whereas the empty scene manifest and the empty storyboard name
    // are enough to keep their own findings away.
    result = check(P::dictionary({{"UIDeviceFamily", P::integer(2)},
                                  {"UISupportedInterfaceOrientations~ipad", P::array()},
                                  {"UIApplicationSceneManifest", P::dictionary()},
                                  {"UILaunchStoryboardName", P::string("")}}));
    EXPECT_TRUE(result.supportsIPad);
    EXPECT_FALSE(result.iPadOrientationsDeclared);
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"ipad.orientations"});

    struct MinimumOSCase {
        PropertyList value;
        bool finding;
    };
    // 13.0 is flagged and 14.0 is not. Text that does not begin with a number, empty text and a
    // value that is not text raise nothing, while ".12" is flagged although nothing stands before
    // its dot.
    const MinimumOSCase cases[] = {{P::string("13.0"), true}, {P::string("14.0"), false}, {P::string("x.1"), false},
                                   {P::string(""), false},     {P::string(".12"), true},   {P::integer(9), false}};
    for (const auto& c : cases) {
        result = check(P::dictionary({{"MinimumOSVersion", c.value}}));
        EXPECT_EQ(!result.findings.empty(), c.finding) << c.value.toXML();
        // Only flagged values have a message to read, and both of them are strings, so asString()
        // can be dereferenced.
        if (c.finding) {
            EXPECT_TRUE(result.findings[0].message.starts_with("MinimumOSVersion is " + *c.value.asString() + ". "));
        }
    }
    EXPECT_FALSE(check(P::dictionary({{"MinimumOSVersion", P::integer(9)}})).minimumOSVersion.has_value());

    // ARM64 and Metal are recognised in this spelling. The unknown value is given twice and is
    // named twice in the message: duplicates are not merged.
    result = check(P::dictionary({{"UIRequiredDeviceCapabilities",
                                   P::stringArray({"ARM64", "Metal", "hoverboard", "hoverboard"})}}));
    ASSERT_EQ(ids(result.findings), std::vector<std::string>{"capabilities.unknownRequirements"});
    EXPECT_NE(result.findings[0].message.find("unrecognised value(s): hoverboard, hoverboard. These restrict"),
              std::string::npos);
    // The dictionary form raises nothing, even with the unknown name x.
    EXPECT_TRUE(check(P::dictionary({{"UIRequiredDeviceCapabilities", P::dictionary({{"x", P::boolean(true)}})}}))
                    .findings.empty());
}

TEST(PlistComplianceValidator, ToolchainVersions)
{
    // The last two digits of DTXcode are not part of the major version: 1640 gives 16. The SDK
    // name gives 18, and both are too old, each with its own finding.
    auto findings = PlistComplianceValidator::toolchainFindings(P::dictionary(
        {{"DTPlatformName", P::string("iphoneos")}, {"DTXcode", P::string("1640")}, {"DTSDKName", P::string("iphoneos18.4")}}));
    ASSERT_EQ(ids(findings), (std::vector<std::string>{"toolchain.xcodeTooOld", "toolchain.sdkTooOld"}));
    EXPECT_TRUE(findings[0].message.starts_with("Build metadata reports Xcode 16. "));
    EXPECT_TRUE(findings[1].message.starts_with("Build metadata reports SDK iphoneos18.4. "));
    EXPECT_EQ(findings[0].docURL, "https://developer.apple.com/news/upcoming-requirements/");

    // Same platform with 2600 and iphoneos26.0: both give major version 26, which is accepted.
    EXPECT_TRUE(PlistComplianceValidator::toolchainFindings(P::dictionary({{"DTPlatformName", P::string("iphoneos")},
                                                                           {"DTXcode", P::string("2600")},
                                                                           {"DTSDKName", P::string("iphoneos26.0")}}))
                    .empty());
    // Without DTPlatformName the versions are still judged here, where UIDeviceFamily is present.
    // DTXcode may be an integer: 1520 gives 15. With no DTSDKName there is no SDK finding.
    findings = PlistComplianceValidator::toolchainFindings(
        P::dictionary({{"UIDeviceFamily", P::integer(1)}, {"DTXcode", P::integer(1520)}}));
    ASSERT_EQ(ids(findings), std::vector<std::string>{"toolchain.xcodeTooOld"});
    EXPECT_TRUE(findings[0].message.starts_with("Build metadata reports Xcode 15. "));
    // A one-digit DTXcode raises nothing, although larger numbers such as 1640 are flagged on the
    // same platform.
    EXPECT_TRUE(PlistComplianceValidator::toolchainFindings(
                    P::dictionary({{"DTPlatformName", P::string("iphoneos")}, {"DTXcode", P::string("9")}}))
                    .empty());
    // Both versions are old, but the platform is macosx, to which these limits do not apply.
    EXPECT_TRUE(PlistComplianceValidator::toolchainFindings(P::dictionary({{"DTPlatformName", P::string("macosx")},
                                                                           {"DTXcode", P::string("1200")},
                                                                           {"DTSDKName", P::string("macosx11.0")}}))
                    .empty());
    // The argument is a pointer so that an absent key can be passed as null; the answer is then no
    // version, not zero.
    EXPECT_EQ(PlistComplianceValidator::xcodeMajorVersion(nullptr), std::nullopt);
    const auto v = P::string("26");
    // Two digits are taken whole as the major version, unlike 1640 above, which loses its last
    // two.
    EXPECT_EQ(PlistComplianceValidator::xcodeMajorVersion(&v), 26);
    EXPECT_EQ(PlistComplianceValidator::sdkMajorVersion("iphoneos18.2"), 18);
    // A name without digits has no version.
    EXPECT_EQ(PlistComplianceValidator::sdkMajorVersion("iphoneos"), std::nullopt);
}

TEST(PlistComplianceValidator, ReadsTheBundleInfoPlistAndTreatsAMissingOneAsEmpty)
{
    quorvane::testing::BundleFixture fixture;
    // The bundle has no Info.plist yet. The two findings after the unreadable one come from the
    // framework name and the encryption flag passed here.
    auto result = PlistComplianceValidator::validate(fixture.app(), {"AppTrackingTransparency"}, {}, true);
    // Every step runs on an empty dictionary, after the finding that the
    // Info.plist cannot be read.
    EXPECT_EQ(ids(result.findings), (std::vector<std::string>{"infoplist.unreadable", "export.missingDeclaration",
                                                               "att.missingUsageDescription"}));
    fixture.writePlist("Info.plist", P::dictionary({{"UIDeviceFamily", P::array({P::integer(1), P::integer(2)})}}), true);
    // The same path now gives a different answer, so the file is read anew on this call. The 2 in
    // the array [1, 2] is what makes supportsIPad true.
    result = PlistComplianceValidator::validate(fixture.app(), {}, {}, false);
    EXPECT_TRUE(result.supportsIPad);
}

// An Info.plist that cannot be read is an error finding that names it and
// says why, first of the findings; a readable one gives none.
TEST(PlistComplianceValidator, AnUnreadableInfoPlistIsAnErrorThatSaysWhy)
{
    std::string deep;
    // 300 levels pass the limit of 256. The arrays are never closed, so the depth has to be
    // noticed while they are being opened; otherwise the reason would be a damaged list.
    for (std::size_t i = 0; i < 300; ++i) deep += "<array>";
    std::string damaged = P::dictionary({{"CFBundleIdentifier", P::string("com.example")}}).toBinary();
    // The trailer of a binary property list is its last 32 bytes, so cutting 40 removes it whole
    // along with a little of what precedes it.
    damaged.resize(damaged.size() - 40);  // the trailer is cut off
    // Referred to 5,000 times below, these 4,000 characters come to 20,000,000. A binary list can
    // point at one stored object many times, so the content can pass the limit while the file
    // stays small.
    const P shared = P::string(std::string(4000, 'x'));
    struct Case {
        std::string name;
        std::string bytes;  // empty name: no Info.plist at all
        // Looked for as a part of the message, so it may stop early, as "it is larger than 16"
        // does before the unit.
        std::string reason;
    };
    // Each case has its own way to fail. The padding of 17,000,000 spaces is over the size limit
    // whether 16 MB means 16,000,000 or 16,777,216 bytes.
    const Case cases[] = {
        {"", "", "the app has no Info.plist"},
        {"garbage", "\x89PNG not a list", "it is not a valid property list (damaged, or not one at all)"},
        {"damaged binary", damaged, "it is not a valid property list"},
        {"empty", " ", "it is not a valid property list"},
        {"nested 300 deep", "<plist>" + deep, "its values are nested more than 256 levels deep"},
        {"17 MB", std::string(17'000'000, ' ') + P::dictionary().toXML(), "it is larger than 16"},
        {"shared references", P::dictionary({{"CFBundleLocalizations", P::array(std::vector<P>(5'000, shared))}}).toBinary(),
         "its texts and data, repeated where they are referred to, come to more than 16"},
        {"an array", P::array().toXML(), "its top level is not a dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bundle for each case, so no Info.plist is left over from the one before.
        quorvane::testing::BundleFixture fixture;
        if (!c.name.empty()) fixture.write("Info.plist", c.bytes);
        const auto result = PlistComplianceValidator::validate(fixture.app(), {}, {}, false);
        // Calling front() on an empty vector is undefined, so the test has to stop here if nothing
        // was found. The return leaves the whole test, and later cases do not run.
        ASSERT_FALSE(result.findings.empty());
        const auto& finding = result.findings.front();
        EXPECT_EQ(finding.id, "infoplist.unreadable");
        EXPECT_EQ(finding.category, "infoplist");
        EXPECT_EQ(finding.severity, quorvane::ReadinessSeverity::error);
        EXPECT_TRUE(finding.message.starts_with("Info.plist cannot be read: ")) << finding.message;
        EXPECT_NE(finding.message.find(c.reason), std::string::npos) << finding.message;
        const auto all = ids(result.findings);
        // The later checks go on with an empty dictionary; they must not report the unreadable
        // file a second time.
        EXPECT_EQ(std::count(all.begin(), all.end(), "infoplist.unreadable"), 1);
    }
    // A link, even to a good list inside the bundle, is not read.
    quorvane::testing::BundleFixture linked;
    linked.writePlist("Real.plist", P::dictionary({{"CFBundleIdentifier", P::string("com.example")}}));
    // A relative target is resolved from the link's own directory, so this does reach Real.plist;
    // it is refused for being a link, not for being broken.
    std::filesystem::create_symlink("Real.plist", linked.app() / "Info.plist");
    const auto viaLink = PlistComplianceValidator::validate(linked.app(), {}, {}, false);
    ASSERT_FALSE(viaLink.findings.empty());
    EXPECT_NE(viaLink.findings.front().message.find("it is a link or not a regular file"), std::string::npos);

    quorvane::testing::BundleFixture readable;
    readable.writePlist("Info.plist", P::dictionary({{"CFBundleIdentifier", P::string("com.example")}}), true);
    const auto fine = ids(PlistComplianceValidator::validate(readable.app(), {}, {}, false).findings);
    // Only this id is ruled out, since the short list may well raise other findings.
    EXPECT_EQ(std::find(fine.begin(), fine.end(), "infoplist.unreadable"), fine.end());
}

// A key with many values raises at most seventeen findings: one per value
// for the first sixteen, then one that counts the rest and names a few.
TEST(PlistComplianceValidator, ManyValuesOfOneKeyRaiseFewFindings)
{
    std::vector<P::Entry> domains;
    std::vector<std::string> capabilities;
    for (int i = 0; i < 1000; ++i) {
        // Counting from 1000 keeps each number at four digits, so the sorted order of the names is
        // also their numeric order, and the first sixteen are host1000 to host1015.
        const std::string name = "host" + std::to_string(1000 + i) + ".example";
        domains.emplace_back(name, domain({{"NSExceptionAllowsInsecureHTTPLoads", P::boolean(true)}}));
        // 12 characters and 200 of padding make 212, long enough to show whether an entry is cut
        // in the message.
        capabilities.push_back("unknown-" + std::to_string(1000 + i) + std::string(200, 'z'));
    }
    const auto result = check(P::dictionary({
        {"NSAppTransportSecurity", P::dictionary({{"NSExceptionDomains", P::dictionary(domains)}})},
        {"UIRequiredDeviceCapabilities", P::stringArray(capabilities)},
    }));
    // The limit applies to the findings only; the result still holds all 1000 domains.
    EXPECT_EQ(result.insecureExceptionDomains.size(), 1000u);
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i) expected.push_back("ats.exception.host" + std::to_string(1000 + i) + ".example");
    expected.push_back("ats.exceptionMore");
    expected.push_back("capabilities.unknownRequirements");
    EXPECT_EQ(ids(result.findings), expected);
    // Indices 0 to 15 are the single findings, so 16 is the summary: 1000 - 16 = 984 remain, and
    // the first five of those are named.
    const auto& more = result.findings[16];
    EXPECT_EQ(more.category, "ats");
    EXPECT_EQ(more.severity, quorvane::ReadinessSeverity::warning);
    EXPECT_EQ(more.message,
              "NSExceptionDomains holds 984 more values like the ones reported above; they are not reported one by "
              "one. The first of them: host1016.example, host1017.example, host1018.example, host1019.example, "
              "host1020.example.");
    // The capabilities are listed up to sixteen, each cut, with the count.
    const auto& listed = result.findings[17].message;
    // Sixteen uncut values would take 16 * 212 = 3392 characters, so a message below 1500 proves
    // that they were shortened.
    EXPECT_LT(listed.size(), 1500u);
    // unknown-1015 is the sixteenth value and the last one listed; 1016 must not appear.
    EXPECT_NE(listed.find("unknown-1015zzz"), std::string::npos);
    EXPECT_EQ(listed.find("unknown-1016"), std::string::npos);
    // The three bytes are the UTF-8 form of the ellipsis character.
    EXPECT_NE(listed.find("\xE2\x80\xA6 (1000 in all)"), std::string::npos) << listed;

    // Sixteen values: as before, one finding each, the list whole.
    domains.erase(domains.begin() + 16, domains.end());
    capabilities.resize(16);
    const auto few = check(P::dictionary({
        {"NSAppTransportSecurity", P::dictionary({{"NSExceptionDomains", P::dictionary(domains)}})},
        {"UIRequiredDeviceCapabilities", P::stringArray(capabilities)},
    }));
    // Exactly at the limit there is no summary: sixteen domain findings and one for the
    // capabilities make 17, so the latter now sits at index 16.
    EXPECT_EQ(few.findings.size(), 17u);
    EXPECT_EQ(few.findings[16].message.find("in all"), std::string::npos);
    // The last value is found with its full 212 characters, so nothing is cut when the list fits.
    EXPECT_NE(few.findings[16].message.find(capabilities[15]), std::string::npos);
}
