#include "QuorvaneCore/Checkers/PlistComplianceValidator.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using quorvane::PlistComplianceValidator;
using quorvane::PropertyList;
using quorvane::ReadinessFinding;
using P = quorvane::PropertyList;

namespace {

std::vector<std::string> ids(const std::vector<ReadinessFinding>& findings)
{
    std::vector<std::string> out;
    for (const auto& f : findings) out.push_back(f.id);
    return out;
}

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
    EXPECT_LT(PlistComplianceValidator::numericCompare("TLSv1.2", "TLSv1.10"), 0);
}

TEST(PlistComplianceValidator, EncryptionTrackingAndSocialLogin)
{
    // A text "NO" is not a declaration.
    auto result = check(P::dictionary({{"ITSAppUsesNonExemptEncryption", P::string("NO")}}), {}, {}, true);
    EXPECT_FALSE(result.usesNonExemptEncryptionDeclared.has_value());
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"export.missingDeclaration"});
    result = check(P::dictionary({{"ITSAppUsesNonExemptEncryption", P::boolean(false)}}), {}, {}, true);
    EXPECT_EQ(result.usesNonExemptEncryptionDeclared, false);
    EXPECT_TRUE(result.findings.empty());

    // Tracking: the framework by name, or linked by the main executable.
    result = check(P::dictionary(), {"apptrackingtransparency"});
    EXPECT_TRUE(result.attFrameworkLinked);
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"att.missingUsageDescription"});
    result = check(P::dictionary(), {}, {}, false,
                   {"/System/Library/Frameworks/AppTrackingTransparency.framework/AppTrackingTransparency"});
    EXPECT_TRUE(result.attFrameworkLinked);
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"att.missingUsageDescription"});
    result = check(P::dictionary({{"NSUserTrackingUsageDescription", P::integer(1)}}));
    EXPECT_TRUE(result.trackingUsageDescriptionPresent);
    EXPECT_EQ(ids(result.findings), std::vector<std::string>{"att.descriptionWithoutFramework"});

    // Social login without Sign in with Apple.
    const std::vector<std::string> frameworks{"GoogleSignIn", "GoogleSignInSwift", "FBSDKLoginKit", "FacebookLogin"};
    result = check(P::dictionary(), frameworks);
    EXPECT_EQ(result.detectedThirdPartyLoginProviders, (std::vector<std::string>{"Facebook Login", "Google Sign-In"}));
    ASSERT_EQ(ids(result.findings), std::vector<std::string>{"siwa.required"});
    EXPECT_TRUE(result.findings[0].message.starts_with(
        "Third-party social login detected (Facebook Login, Google Sign-In) without Sign in with Apple."));
    result = check(P::dictionary(), frameworks, {"com.apple.developer.applesignin"});
    EXPECT_TRUE(result.signInWithAppleEntitlementPresent);
    EXPECT_TRUE(result.usesThirdPartyLogin);
    EXPECT_TRUE(result.findings.empty());
}

TEST(PlistComplianceValidator, ScenesIPadLaunchScreenMinimumOSAndCapabilities)
{
    auto result = check(P::dictionary({{"UIDeviceFamily", P::array({P::integer(1)})}}));
    EXPECT_EQ(ids(result.findings), (std::vector<std::string>{"scenes.missing", "launch.screenMissing"}));
    EXPECT_TRUE(check(P::dictionary()).findings.empty());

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
    const MinimumOSCase cases[] = {{P::string("13.0"), true}, {P::string("14.0"), false}, {P::string("x.1"), false},
                                   {P::string(""), false},     {P::string(".12"), true},   {P::integer(9), false}};
    for (const auto& c : cases) {
        result = check(P::dictionary({{"MinimumOSVersion", c.value}}));
        EXPECT_EQ(!result.findings.empty(), c.finding) << c.value.toXML();
        if (c.finding) {
            EXPECT_TRUE(result.findings[0].message.starts_with("MinimumOSVersion is " + *c.value.asString() + ". "));
        }
    }
    EXPECT_FALSE(check(P::dictionary({{"MinimumOSVersion", P::integer(9)}})).minimumOSVersion.has_value());

    result = check(P::dictionary({{"UIRequiredDeviceCapabilities",
                                   P::stringArray({"ARM64", "Metal", "hoverboard", "hoverboard"})}}));
    ASSERT_EQ(ids(result.findings), std::vector<std::string>{"capabilities.unknownRequirements"});
    EXPECT_NE(result.findings[0].message.find("unrecognised value(s): hoverboard, hoverboard. These restrict"),
              std::string::npos);
    EXPECT_TRUE(check(P::dictionary({{"UIRequiredDeviceCapabilities", P::dictionary({{"x", P::boolean(true)}})}}))
                    .findings.empty());
}

TEST(PlistComplianceValidator, ToolchainVersions)
{
    auto findings = PlistComplianceValidator::toolchainFindings(P::dictionary(
        {{"DTPlatformName", P::string("iphoneos")}, {"DTXcode", P::string("1640")}, {"DTSDKName", P::string("iphoneos18.4")}}));
    ASSERT_EQ(ids(findings), (std::vector<std::string>{"toolchain.xcodeTooOld", "toolchain.sdkTooOld"}));
    EXPECT_TRUE(findings[0].message.starts_with("Build metadata reports Xcode 16. "));
    EXPECT_TRUE(findings[1].message.starts_with("Build metadata reports SDK iphoneos18.4. "));
    EXPECT_EQ(findings[0].docURL, "https://developer.apple.com/news/upcoming-requirements/");

    EXPECT_TRUE(PlistComplianceValidator::toolchainFindings(P::dictionary({{"DTPlatformName", P::string("iphoneos")},
                                                                           {"DTXcode", P::string("2600")},
                                                                           {"DTSDKName", P::string("iphoneos26.0")}}))
                    .empty());
    findings = PlistComplianceValidator::toolchainFindings(
        P::dictionary({{"UIDeviceFamily", P::integer(1)}, {"DTXcode", P::integer(1520)}}));
    ASSERT_EQ(ids(findings), std::vector<std::string>{"toolchain.xcodeTooOld"});
    EXPECT_TRUE(findings[0].message.starts_with("Build metadata reports Xcode 15. "));
    EXPECT_TRUE(PlistComplianceValidator::toolchainFindings(
                    P::dictionary({{"DTPlatformName", P::string("iphoneos")}, {"DTXcode", P::string("9")}}))
                    .empty());
    EXPECT_TRUE(PlistComplianceValidator::toolchainFindings(P::dictionary({{"DTPlatformName", P::string("macosx")},
                                                                           {"DTXcode", P::string("1200")},
                                                                           {"DTSDKName", P::string("macosx11.0")}}))
                    .empty());
    EXPECT_EQ(PlistComplianceValidator::xcodeMajorVersion(nullptr), std::nullopt);
    const auto v = P::string("26");
    EXPECT_EQ(PlistComplianceValidator::xcodeMajorVersion(&v), 26);
    EXPECT_EQ(PlistComplianceValidator::sdkMajorVersion("iphoneos18.2"), 18);
    EXPECT_EQ(PlistComplianceValidator::sdkMajorVersion("iphoneos"), std::nullopt);
}

TEST(PlistComplianceValidator, ReadsTheBundleInfoPlistAndTreatsAMissingOneAsEmpty)
{
    quorvane::testing::BundleFixture fixture;
    auto result = PlistComplianceValidator::validate(fixture.app(), {"AppTrackingTransparency"}, {}, true);
    EXPECT_EQ(ids(result.findings), (std::vector<std::string>{"export.missingDeclaration", "att.missingUsageDescription"}));
    fixture.writePlist("Info.plist", P::dictionary({{"UIDeviceFamily", P::array({P::integer(1), P::integer(2)})}}), true);
    result = PlistComplianceValidator::validate(fixture.app(), {}, {}, false);
    EXPECT_TRUE(result.supportsIPad);
}
