/*
 * Pins the rules for an app's privacy manifest: its top-level format, the tracking keys, the
 * collected data entries and the accessed API entries. Most tests pass a dictionary straight to
 * the validator with a small fixed table of accepted reasons, and compare the finding ids in
 * order. The rest go through a bundle on disk, or take the accepted reasons from the loaded
 * policy. Ids of findings about one entry end in its lowercased type, or in its position when the
 * type is missing.
 */
#include "QuorvaneCore/Checkers/PrivacyManifestValidator.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

using quorvane::PrivacyManifestValidator;
using quorvane::ReadinessFinding;
using P = quorvane::PropertyList;

namespace {

// A fixed table of two categories, so that the tests using it do not change with the built-in
// criteria.
const PrivacyManifestValidator::AllowedReasons allowed{
    {"NSPrivacyAccessedAPICategoryUserDefaults", {"CA92.1", "1C8F.1"}},
    {"NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1"}},
};

std::vector<std::string> ids(const std::vector<ReadinessFinding>& findings)
{
    std::vector<std::string> out;
    for (const auto& f : findings) out.push_back(f.id);
    return out;
}

// Starts from a parsed value, which leaves out finding and reading the file; FileLevelRules covers
// that part.
std::vector<ReadinessFinding> check(const P& root) { return PrivacyManifestValidator::validateManifest(root, allowed); }

P collected(std::vector<P::Entry> entries) { return P::dictionary(std::move(entries)); }

}  // namespace

TEST(PrivacyManifestValidator, FileLevelRules)
{
    quorvane::testing::BundleFixture fixture;
    EXPECT_TRUE(PrivacyManifestValidator::validate(fixture.app(), allowed).empty());  // no manifest
    // A well-formed list with the wrong top level. It gets the same id as the unparsable text
    // written over it below.
    fixture.writePlist("PrivacyInfo.xcprivacy", P::array({P::string("x")}));
    auto findings = PrivacyManifestValidator::validate(fixture.app(), allowed);
    ASSERT_EQ(ids(findings), std::vector<std::string>{"privacy.manifestInvalidFormat"});
    EXPECT_EQ(findings[0].category, "privacy");
    EXPECT_EQ(findings[0].severity, quorvane::ReadinessSeverity::error);
    fixture.write("PrivacyInfo.xcprivacy", "not a plist");
    EXPECT_EQ(ids(PrivacyManifestValidator::validate(fixture.app(), allowed)),
              std::vector<std::string>{"privacy.manifestInvalidFormat"});
    fixture.writePlist("PrivacyInfo.xcprivacy", P::dictionary(), true);
    // An empty dictionary passes, so none of the manifest's keys is required by these rules.
    EXPECT_TRUE(PrivacyManifestValidator::validate(fixture.app(), allowed).empty());
}

TEST(PrivacyManifestValidator, TopLevelKeysAndTracking)
{
    // The text "YES" is of the wrong type and does not count as true either, so the domains are
    // also reported as lacking tracking. Zeta is entered before Alpha, but the message sorts them.
    auto findings = check(P::dictionary({{"Zeta", P::integer(1)},
                                         {"Alpha", P::integer(1)},
                                         {"NSPrivacyTracking", P::string("YES")},
                                         {"NSPrivacyTrackingDomains", P::stringArray({"ads.example.com"})}}));
    EXPECT_EQ(ids(findings), (std::vector<std::string>{"privacy.manifestUnexpectedKeys", "privacy.manifestTrackingWrongType",
                                                       "privacy.manifestTrackingDomainsWithoutTracking"}));
    EXPECT_NE(findings[0].message.find("key(s): Alpha, Zeta. Apple"), std::string::npos);

    // With tracking on, leaving the domains key out is accepted, while an empty array is reported.
    EXPECT_TRUE(check(P::dictionary({{"NSPrivacyTracking", P::boolean(true)}})).empty());
    EXPECT_EQ(ids(check(P::dictionary({{"NSPrivacyTracking", P::boolean(true)}, {"NSPrivacyTrackingDomains", P::array()}}))),
              std::vector<std::string>{"privacy.manifestTrackingDomainsEmpty"});
    // Domains of the wrong type give this one finding; the missing tracking flag is not reported
    // on top of it.
    EXPECT_EQ(ids(check(P::dictionary({{"NSPrivacyTrackingDomains", P::array({P::integer(1)})}}))),
              std::vector<std::string>{"privacy.manifestTrackingDomainsWrongType"});

    // Three of the eleven pass: the name with spaces around it, the one with a hyphen inside a
    // label, and the one with a non-ASCII letter. The other eight are named in one finding, in the
    // order given, and include a capital letter and a name without a dot.
    findings = check(P::dictionary({{"NSPrivacyTracking", P::boolean(true)},
                                    {"NSPrivacyTrackingDomains",
                                     P::stringArray({" ads.example.com ", "https://x.example.com", "x.example.com:443",
                                                     "x.example.com/p", "*.example.com", "Ads.example.com", "localhost",
                                                     "a..example.com", "-a.example.com", "a-b.example.com",
                                                     "exämple.de"})}}));
    ASSERT_EQ(ids(findings), std::vector<std::string>{"privacy.manifestInvalidTrackingDomain"});
    EXPECT_EQ(findings[0].message,
              "NSPrivacyTrackingDomains must contain bare domain names only (no scheme, path, port, wildcard, or "
              "query): https://x.example.com, x.example.com:443, x.example.com/p, *.example.com, Ads.example.com, "
              "localhost, a..example.com, -a.example.com.");

    // A DNS label holds at most 63 characters, so 63 and 64 test both sides of the limit.
    EXPECT_TRUE(PrivacyManifestValidator::isBareTrackingDomain(std::string(63, 'a') + ".com"));
    EXPECT_FALSE(PrivacyManifestValidator::isBareTrackingDomain(std::string(64, 'a') + ".com"));
    // A hyphen may not end a label, just as it may not begin one in -a.example.com.
    EXPECT_FALSE(PrivacyManifestValidator::isBareTrackingDomain("a-.com"));
}

TEST(PrivacyManifestValidator, CollectedDataEntries)
{
    // The first entry has no type, so after its unexpected key and the missing type the rest of it
    // is not judged: its text value for Linked raises nothing. The second has an unknown type, but
    // its purposes are still checked. The third lacks Linked and has an empty list of purposes.
    const auto root = P::dictionary({{"NSPrivacyCollectedDataTypes",
                                      P::array({
                                          collected({{"Extra", P::boolean(true)}, {"NSPrivacyCollectedDataTypeLinked", P::string("x")}}),
                                          collected({{"NSPrivacyCollectedDataType", P::string("NSPrivacyCollectedDataTypeMood")},
                                                     {"NSPrivacyCollectedDataTypeLinked", P::boolean(false)},
                                                     {"NSPrivacyCollectedDataTypeTracking", P::boolean(true)},
                                                     {"NSPrivacyCollectedDataTypePurposes", P::stringArray({"Fun", "Fun"})}}),
                                          collected({{"NSPrivacyCollectedDataType", P::string("NSPrivacyCollectedDataTypeName")},
                                                     {"NSPrivacyCollectedDataTypeTracking", P::boolean(true)},
                                                     {"NSPrivacyCollectedDataTypePurposes", P::array()}}),
                                      })}});
    const auto findings = check(root);
    EXPECT_EQ(ids(findings), (std::vector<std::string>{
                                 "privacy.manifestCollectedDataUnexpectedKeys.0",
                                 "privacy.manifestCollectedDataTypeMissing.0",
                                 "privacy.manifestUnknownCollectedDataType.nsprivacycollecteddatatypemood",
                                 "privacy.manifestInvalidCollectedDataPurpose.nsprivacycollecteddatatypemood",
                                 "privacy.manifestCollectedDataLinkedMissingOrWrongType.nsprivacycollecteddatatypename",
                                 "privacy.manifestCollectedDataPurposesMissing.nsprivacycollecteddatatypename",
                                 "privacy.manifestCollectedDataTrackingWithoutRootTracking",
                             }));
    // A purpose given twice is named twice; the values are not merged.
    EXPECT_EQ(findings[3].message, "NSPrivacyCollectedDataTypeMood declares invalid purpose value(s): Fun, Fun. Use only "
                                   "Apple-documented NSPrivacyCollectedDataTypePurpose values.");
    // Both entries say they are used for tracking while the root does not, and one finding at the
    // end names them together, after those of the single entries.
    EXPECT_NE(findings[6].message.find("is not true: NSPrivacyCollectedDataTypeMood, NSPrivacyCollectedDataTypeName."),
              std::string::npos);
    // An empty dictionary is not accepted in place of the array.
    EXPECT_EQ(ids(check(P::dictionary({{"NSPrivacyCollectedDataTypes", P::dictionary()}}))),
              std::vector<std::string>{"privacy.manifestCollectedDataWrongType"});
}

TEST(PrivacyManifestValidator, AccessedAPIEntries)
{
    const auto entry = [](std::vector<P::Entry> e) { return P::dictionary(std::move(e)); };
    // One entry for each rule. The unknown category gets a single finding, and its reason "bad" is
    // not reported separately. The known UserDefaults category fails for its empty reasons. In the
    // last entry C617.1 passes, but c617.1 does not, because reasons are compared with regard to
    // case.
    const auto findings = check(P::dictionary(
        {{"NSPrivacyAccessedAPITypes",
          P::array({entry({}),
                    entry({{"NSPrivacyAccessedAPIType", P::string("NSPrivacyAccessedAPICategoryMagic")},
                           {"NSPrivacyAccessedAPITypeReasons", P::stringArray({"bad"})}}),
                    entry({{"NSPrivacyAccessedAPIType", P::string("NSPrivacyAccessedAPICategoryUserDefaults")},
                           {"NSPrivacyAccessedAPITypeReasons", P::array()}}),
                    entry({{"NSPrivacyAccessedAPIType", P::string("NSPrivacyAccessedAPICategoryFileTimestamp")},
                           {"NSPrivacyAccessedAPITypeReasons", P::stringArray({"c617.1", "C617.1", "X"})}})})}}));
    EXPECT_EQ(ids(findings),
              (std::vector<std::string>{"privacy.manifestAccessedAPITypeMissing.0",
                                        "privacy.manifestUnknownAccessedAPIType.nsprivacyaccessedapicategorymagic",
                                        "privacy.manifestAccessedAPIReasonsMissing.nsprivacyaccessedapicategoryuserdefaults",
                                        "privacy.manifestInvalidAccessedAPIReason.nsprivacyaccessedapicategoryfiletimestamp"}));
    EXPECT_NE(findings[3].message.find("NSPrivacyAccessedAPICategoryFileTimestamp: c617.1, X. Use"), std::string::npos);
    // One element that is not a dictionary makes the whole key the wrong type.
    EXPECT_EQ(ids(check(P::dictionary({{"NSPrivacyAccessedAPITypes", P::array({P::string("x")})}}))),
              std::vector<std::string>{"privacy.manifestAccessedAPIsWrongType"});
}

TEST(PrivacyManifestValidator, FindingIDSuffixAndBuiltInCategories)
{
    // Letters are lowercased and the space becomes a dot.
    EXPECT_EQ(PrivacyManifestValidator::findingIDSuffix("My App.app"), "my.app.app");
    // A run of other characters becomes one dot, as ": " does, and none is left at either end: the
    // leading hyphens and the final exclamation mark vanish.
    EXPECT_EQ(PrivacyManifestValidator::findingIDSuffix("--Share.appex: missing Info.plist!"),
              "share.appex.missing.info.plist");
    const auto criteria = PrivacyManifestValidator::allowedReasons(*quorvane::PolicyLoader::snapshot());
    // at() throws for a missing key, so the test stops here if the category is not there.
    ASSERT_TRUE(criteria.contains("NSPrivacyAccessedAPICategoryUserDefaults"));
    EXPECT_TRUE(criteria.at("NSPrivacyAccessedAPICategoryUserDefaults").contains("CA92.1"));
}

// The accepted reasons are those of the criteria handed in (a scan's
// snapshot), whatever the criteria in force say.
TEST(PrivacyManifestValidator, JudgesByTheCriteriaItIsGiven)
{
    using quorvane::PolicyLoader;
    // Copies the criteria, so the changes below do not touch the snapshot in force.
    auto criteria = *PolicyLoader::snapshot();
    PolicyLoader::SensitiveAPIDetail marker;
    marker.apiType = "NSPrivacyAccessedAPICategoryMarker";
    marker.requiredReasons = {"MK01.1"};
    // Replaces the whole table, so the marker is the only category left.
    criteria.sensitiveAPIs = {{"Marker", marker}};
    // The result is keyed by apiType, not by the name "Marker" under which the entry is stored.
    EXPECT_EQ(PrivacyManifestValidator::allowedReasons(criteria),
              (PrivacyManifestValidator::AllowedReasons{{"NSPrivacyAccessedAPICategoryMarker", {"MK01.1"}}}));

    quorvane::testing::BundleFixture fixture;
    fixture.writePlist("PrivacyInfo.xcprivacy",
                  P::dictionary({{"NSPrivacyAccessedAPITypes",
                                  P::array({P::dictionary({{"NSPrivacyAccessedAPIType",
                                                            P::string("NSPrivacyAccessedAPICategoryMarker")},
                                                           {"NSPrivacyAccessedAPITypeReasons",
                                                            P::array({P::string("MK01.1")})}})})}}));
    const auto byGiven = PrivacyManifestValidator::validate(fixture.app(), criteria);
    // The same file under the built-in criteria, which do not know the marker category. Opposite
    // results for one manifest show that the argument decides, not some global state.
    const auto byBuiltIn = PrivacyManifestValidator::validate(fixture.app(), *PolicyLoader::snapshot());
    EXPECT_TRUE(byGiven.empty()) << byGiven.size();
    EXPECT_FALSE(byBuiltIn.empty());
}
