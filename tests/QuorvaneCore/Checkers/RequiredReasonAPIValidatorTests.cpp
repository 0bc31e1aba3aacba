/*
 * Exercises the required-reason API validator on throwaway app bundles, using a small hand-written
 * policy in place of a loaded one. Each test writes a manifest or framework files into a fixture,
 * runs the validator on the fixture's app folder, and compares the messages with the strings the
 * localization functions build. The main-app tests pass in the names of the detected APIs, while
 * the framework tests inject a detector that makes up detections, so the "binary" files need no
 * real content. Message order is part of what is checked, since whole vectors are compared.
 */
#include "QuorvaneCore/Checkers/RequiredReasonAPIValidator.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UsableCores.hpp"
#include "tests/support/BundleFixture.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using quorvane::DetectedSensitiveAPI;
using quorvane::IssueConfidence;
using quorvane::PolicyLoader;
using quorvane::RequiredReasonAPIValidator;
using quorvane::testing::BundleFixture;
using P = quorvane::PropertyList;
namespace L = quorvane::LocalizedString;

namespace {

// The entries differ on purpose: UserDefaults accepts two reasons, FileTimestamp one, and
// DiskSpace lists none. "Other" has a category without the NSPrivacyAccessedAPICategory prefix
// that the remaining three share, and the tests expect the validator to leave it out.
PolicyLoader::SensitiveAPIMap policy()
{
    PolicyLoader::SensitiveAPIMap map;
    map["UserDefaults"] = {{"NSUserDefaults"}, "NSPrivacyAccessedAPICategoryUserDefaults", {"CA92.1", "1C8F.1"},
                           IssueConfidence::confirmed};
    map["FileTimestamp"] = {{"stat"}, "NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1"},
                            IssueConfidence::confirmed};
    map["DiskSpace"] = {{"statfs"}, "NSPrivacyAccessedAPICategoryDiskSpace", {}, IssueConfidence::confirmed};
    map["Other"] = {{"x"}, "SomethingElse", {"A"}, IssueConfidence::confirmed};
    return map;
}

// Builds one entry of the manifest's NSPrivacyAccessedAPITypes array. An empty reasons list still
// writes the reasons key, with an empty array.
P accessed(std::string category, std::vector<std::string> reasons)
{
    return P::dictionary({{"NSPrivacyAccessedAPIType", P::string(std::move(category))},
                          {"NSPrivacyAccessedAPITypeReasons", P::stringArray(reasons)}});
}

}  // namespace

TEST(RequiredReasonAPIValidator, ManifestPresenceAndFormat)
{
    // The SDK name goes in with capitals and is looked up in lower case further down, so the
    // validator must normalise the names it is given.
    const RequiredReasonAPIValidator validator(policy(), {"FirebaseCore"});
    BundleFixture fixture;
    // With no detected API nothing has to be declared, so a bundle without a manifest gives no
    // message.
    EXPECT_TRUE(validator.validateMainApp(fixture.app(), {}).empty());
    // Two detected APIs still give a single message, because a missing manifest is reported once
    // for the whole app and not once for each API.
    EXPECT_EQ(validator.validateMainApp(fixture.app(), {"UserDefaults", "FileTimestamp"}),
              std::vector<std::string>{L::rraManifestMissing("Main app")});
    // A well-formed property list whose root is an array cannot hold the declarations, so it
    // counts as unreadable, not as missing.
    fixture.writePlist("PrivacyInfo.xcprivacy", P::array());
    EXPECT_EQ(validator.validateMainApp(fixture.app(), {"UserDefaults"}),
              std::vector<std::string>{L::rraManifestUnreadable("Main app")});
    // The file has to go before a folder can take its name. A folder called PrivacyInfo.xcprivacy
    // exists but cannot be read as a list, so it too is unreadable and not missing.
    std::filesystem::remove(fixture.app() / "PrivacyInfo.xcprivacy");
    fixture.makeFolder("PrivacyInfo.xcprivacy");
    EXPECT_EQ(validator.validateMainApp(fixture.app(), {"UserDefaults"}),
              std::vector<std::string>{L::rraManifestUnreadable("Main app")});
    EXPECT_TRUE(validator.requiredSDKNames().contains("firebasecore"));
    EXPECT_FALSE(validator.policy().contains("Other"));
}

TEST(RequiredReasonAPIValidator, DeclarationsAndReasons)
{
    const RequiredReasonAPIValidator validator(policy(), {});
    BundleFixture fixture;
    fixture.writePlist("PrivacyInfo.xcprivacy", P::dictionary());
    // Sorted names: FileTimestamp before UserDefaults; unknown names skipped.
    EXPECT_EQ(validator.validateMainApp(fixture.app(), {"UserDefaults", "FileTimestamp", "Unknown", "Other"}),
              (std::vector<std::string>{
                  L::rraAPIMissingFromManifest("Main app", "FileTimestamp", "NSPrivacyAccessedAPICategoryFileTimestamp"),
                  L::rraAPIMissingFromManifest("Main app", "UserDefaults", "NSPrivacyAccessedAPICategoryUserDefaults")}));

    // Covers three outcomes in one manifest. "ca92.1" differs from the accepted CA92.1 in case
    // alone and is refused. FileTimestamp is declared twice, first with the unaccepted "X" and
    // then with C617.1, and the second entry is enough. DiskSpace has no reasons in the policy, so
    // an empty list passes.
    fixture.writePlist("PrivacyInfo.xcprivacy",
                       P::dictionary({{"NSPrivacyAccessedAPITypes",
                                       P::array({accessed("NSPrivacyAccessedAPICategoryUserDefaults", {"ca92.1"}),
                                                 accessed("NSPrivacyAccessedAPICategoryFileTimestamp", {"X"}),
                                                 accessed("NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1"}),
                                                 accessed("NSPrivacyAccessedAPICategoryDiskSpace", {})})}}));
    const auto messages = validator.missingDeclarationMessages(fixture.app() / "PrivacyInfo.xcprivacy",
                                                               {"UserDefaults", "FileTimestamp", "DiskSpace"}, "Main app");
    // Asserted, not just expected, because the lines below index the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              L::rraReasonInvalidOrMissing("Main app", "NSPrivacyAccessedAPICategoryUserDefaults", "CA92.1, 1C8F.1"));
    // Spelled out literally, so a change to the English wording shows up here even though the
    // localized text is compared with the same function that produces it.
    EXPECT_EQ(messages[0].english, "Main app: the reason declared for NSPrivacyAccessedAPICategoryUserDefaults is "
                                   "missing or not accepted. Accepted reasons: CA92.1, 1C8F.1.");
}

// A validator given a language words its messages in it, whatever the
// interface language is while it runs; the English form stays English.
TEST(RequiredReasonAPIValidator, WordsItsMessagesInTheLanguageItIsGiven)
{
    // Pins the interface language to English while the validator is set to French, so the two
    // cannot agree by accident on a machine that runs in French.
    quorvane::testing::ScopedLanguage language("en");
    const auto french = RequiredReasonAPIValidator(policy(), {}).inLanguage("fr");
    BundleFixture fixture;
    fixture.writePlist("PrivacyInfo.xcprivacy", P::dictionary());
    const auto messages =
        french.missingDeclarationMessages(fixture.app() / "PrivacyInfo.xcprivacy", {"UserDefaults"}, "Main app");
    ASSERT_EQ(messages.size(), 1u);
    const auto frenchTable = L::localizationBundle("fr");
    EXPECT_EQ(messages[0].text, L::rraAPIMissingFromManifest("Main app", "UserDefaults",
                                                             "NSPrivacyAccessedAPICategoryUserDefaults", frenchTable));
    // Without a table argument the function words the message in the interface language, here
    // English. If the validator ignored its own language, both texts would be equal and this would
    // fail.
    EXPECT_NE(messages[0].text, L::rraAPIMissingFromManifest("Main app", "UserDefaults",
                                                             "NSPrivacyAccessedAPICategoryUserDefaults"));
    EXPECT_EQ(messages[0].english, L::rraAPIMissingFromManifest("Main app", "UserDefaults",
                                                                "NSPrivacyAccessedAPICategoryUserDefaults",
                                                                L::localizationBundle("en")));
}

TEST(RequiredReasonAPIValidator, FrameworksWithAnInjectedDetector)
{
    // "foo" has to match Foo_-1A2B_PackageProduct, whose name carries a package suffix, while
    // "boringssl" must not match the longer BoringSSL-GRPC.
    const RequiredReasonAPIValidator validator(policy(), {"foo", "boringssl"});
    BundleFixture fixture;
    fixture.write("Frameworks/Foo_-1A2B_PackageProduct.framework/Foo_-1A2B_PackageProduct", "binary");
    fixture.write("Frameworks/BoringSSL-GRPC.framework/BoringSSL-GRPC", "binary");
    fixture.write("Frameworks/Heur.framework/Heur", "binary");
    fixture.write("Frameworks/Declared.framework/Declared", "binary");
    fixture.writePlist("Frameworks/Declared.framework/PrivacyInfo.xcprivacy", P::dictionary());
    fixture.write("Frameworks/libz.dylib", "binary");

    const RequiredReasonAPIValidator::Detector detector =
        [](const std::filesystem::path& executable, const RequiredReasonAPIValidator::BinarySources&,
           const PolicyLoader::SensitiveAPIMap&) {
            // The detector decides by file name alone: Heur gets a heuristic detection and every
            // other executable a likely one.
            const std::string name = executable.filename().string();
            DetectedSensitiveAPI detection;
            detection.name = "UserDefaults";
            detection.confidence = name == "Heur" ? IssueConfidence::heuristic : IssueConfidence::likely;
            return std::vector<DetectedSensitiveAPI>{detection};
        };
    const auto result = validator.validateFrameworks(fixture.app(), {}, detector);
    // Declared has a manifest that lacks the API, and Foo is a listed SDK with no manifest.
    // BoringSSL-GRPC and Heur lack a manifest as well but give no message. Declared comes first
    // although it was written after Foo.
    EXPECT_EQ(result.messages,
              (std::vector<std::string>{
                  L::rraAPIMissingFromManifest("SDK Declared", "UserDefaults", "NSPrivacyAccessedAPICategoryUserDefaults"),
                  L::rraManifestMissing("SDK Foo_-1A2B_PackageProduct")}));
    // One detection for each of the four frameworks, including the two without a message. The
    // loose libz.dylib is not passed to the detector, or there would be five.
    EXPECT_EQ(result.detections.size(), 4u);

    // An app without a Frameworks folder gives an empty result, although the detector would report
    // something for any executable it was handed.
    BundleFixture empty;
    const auto none = validator.validateFrameworks(empty.app(), {}, detector);
    EXPECT_TRUE(none.messages.empty());
    EXPECT_TRUE(none.detections.empty());
}

// Thousands of frameworks are read by a few workers, not by a thread each
// (a thread's stack each made a build of 3,000 frameworks fail under an
// address-space limit): the detector runs on at most as many threads as the
// process may use processors, and every framework is still read once.
TEST(RequiredReasonAPIValidator, ManyFrameworksAreReadByABoundedPool)
{
    const RequiredReasonAPIValidator validator(policy(), {});
    BundleFixture fixture;
    constexpr int frameworks = 300;
    for (int i = 0; i < frameworks; ++i) {
        const std::string name = "Kit" + std::to_string(i);
        fixture.write("Frameworks/" + name + ".framework/" + name, "binary");
    }
    // The detector runs on several threads at once, so the set and the map it fills are guarded by
    // this mutex. The checks at the end read them without it, which relies on the workers having
    // finished when validateFrameworks returns.
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::map<std::string, int> reads;
    const RequiredReasonAPIValidator::Detector detector =
        [&](const std::filesystem::path& executable, const RequiredReasonAPIValidator::BinarySources&,
            const PolicyLoader::SensitiveAPIMap&) {
            {
                // Held only for the bookkeeping and released before the sleep. Holding it through
                // the sleep would make the detector calls run one after another.
                const std::lock_guard guard(lock);
                threads.insert(std::this_thread::get_id());
                ++reads[executable.filename().string()];
            }
            // Long enough for a thread per framework to show as one.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            DetectedSensitiveAPI detection;
            detection.name = "UserDefaults";
            detection.confidence = IssueConfidence::likely;
            return std::vector<DetectedSensitiveAPI>{detection};
        };
    const auto result = validator.validateFrameworks(fixture.app(), {}, detector);
    EXPECT_EQ(result.detections.size(), static_cast<std::size_t>(frameworks));
    // The names Kit0 to Kit299 are distinct, so 300 keys mean that no framework was skipped, and
    // the count of 1 for each key below means that none was read twice.
    EXPECT_EQ(reads.size(), static_cast<std::size_t>(frameworks));
    EXPECT_TRUE(std::all_of(reads.begin(), reads.end(), [](const auto& read) { return read.second == 1; }));
    // The lower bound of 1 allows for a core count of zero, since at least one thread has to do
    // the reading.
    EXPECT_LE(threads.size(), std::max<std::size_t>(quorvane::usableCores(), 1));
}
