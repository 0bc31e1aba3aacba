/*
 * Checks how FrameworkDetector turns an app's Frameworks folder into a sorted list of names with
 * optional short versions, and how it picks the risky entries out of such a list. The folder tests
 * build an app tree through BundleFixture, run detect on bundle.app() and compare the records. The
 * matching test needs no folder and hands FrameworkInfo values straight to riskyFrameworks. The
 * last test joins both halves by comparing detectRiskyFrameworks with detect followed by
 * riskyFrameworks.
 */
#include "QuorvaneCore/Criteria/FrameworkDetector.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace quorvane {
namespace {

using PL = PropertyList;
using testing::BundleFixture;

// Keeps the order of its input, so a comparison with the result also checks the sorting done by
// detect.
std::vector<std::string> names(const std::vector<FrameworkInfo>& frameworks)
{
    std::vector<std::string> out;
    for (const auto& f : frameworks) {
        out.push_back(f.name);
    }
    return out;
}

TEST(FrameworkDetector, ListsFrameworkFoldersSortedByName)
{
    BundleFixture bundle;
    EXPECT_TRUE(FrameworkDetector::detect(bundle.app()).empty());  // no Frameworks folder
    bundle.makeFolder("Frameworks");
    EXPECT_TRUE(FrameworkDetector::detect(bundle.app()).empty());  // empty folder

    // The suffix has to be exactly .framework in lower case, so Foo.FRAMEWORK and Foo.bundle must
    // not appear below. The folder called just .framework has nothing in front of the suffix and
    // must not appear either.
    for (const char* folder : {"B.framework", "a.framework", "C.framework", "Foo.bar.framework", "Foo.FRAMEWORK",
                               "Foo.bundle", ".framework"}) {
        bundle.makeFolder(std::string("Frameworks/") + folder);
    }
    bundle.write("Frameworks/Foo.dylib", "x");
    bundle.write("Frameworks/Plain.framework", "a file, still listed");
    const auto frameworks = FrameworkDetector::detect(bundle.app());
    // Upper-case letters sort before lower-case ones, which puts a last. Only the final suffix is
    // cut off, so Foo.bar.framework becomes Foo.bar.
    EXPECT_EQ(names(frameworks), (std::vector<std::string>{"B", "C", "Foo.bar", "Plain", "a"}));
    // None of these entries has an Info.plist, and the version is then absent rather than an empty
    // text.
    for (const auto& f : frameworks) {
        EXPECT_FALSE(f.version) << f.name;
    }
    EXPECT_EQ(FrameworkDetector::frameworkNames(bundle.app()), names(frameworks));
    EXPECT_TRUE(FrameworkDetector::containsFramework("Plain", bundle.app()));
    EXPECT_FALSE(FrameworkDetector::containsFramework("Foo", bundle.app()));
    // As a path below Frameworks this would reach the real B.framework, so the answer is false
    // only if names are compared and not joined to a path.
    EXPECT_FALSE(FrameworkDetector::containsFramework("../Frameworks/B", bundle.app()));
}

TEST(FrameworkDetector, ReadsAndNormalisesTheShortVersion)
{
    // An absent plist means that no Info.plist is written, binary selects the form it is written
    // in, and an absent expected value means that no version may be reported.
    struct Case {
        const char* name;
        std::optional<PL> plist;
        bool binary;
        std::optional<std::string> expected;
    };
    // Takes a property list value of any type, so a number can be put where a text belongs.
    auto version = [](PL value) { return PL::dictionary({{"CFBundleShortVersionString", value}}); };
    const std::vector<Case> cases = {
        {"trimmed", version(PL::string(" 2.3.1\n")), false, "2.3.1"},
        {"binary plist", version(PL::string("4.0.2")), true, "4.0.2"},
        {"placeholder 1.0", version(PL::string("1.0")), false, std::nullopt},
        {"placeholder 1.0.0.0", version(PL::string("1.0.0.0")), false, std::nullopt},
        {"placeholder after trimming", version(PL::string(" 0.0 ")), false, std::nullopt},
        {"blank", version(PL::string("  ")), false, std::nullopt},
        {"1.0.1 is real", version(PL::string("1.0.1")), false, "1.0.1"},
        {"0.9 is real", version(PL::string("0.9")), false, "0.9"},
        {"number", version(PL::real(2.5)), false, std::nullopt},
        {"no fallback to CFBundleVersion", PL::dictionary({{"CFBundleVersion", PL::string("7.1")}}), false,
         std::nullopt},
        {"top level not a dictionary", PL::stringArray({"2.0"}), false, std::nullopt},
        {"no Info.plist", std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fixture, so the case without an Info.plist cannot pick up one
        // from an earlier case.
        BundleFixture bundle;
        bundle.makeFolder("Frameworks/Kit.framework");
        if (c.plist) {
            bundle.writePlist("Frameworks/Kit.framework/Info.plist", *c.plist, c.binary);
        }
        const auto frameworks = FrameworkDetector::detect(bundle.app());
        // An unusable Info.plist costs a framework its version but not its place in the list. The
        // check has to stop the test on failure because the next lines read element 0.
        ASSERT_EQ(frameworks.size(), 1u);
        EXPECT_EQ(frameworks[0].name, "Kit");
        EXPECT_EQ(frameworks[0].version, c.expected);
    }
    // A framework that keeps its Info.plist under Versions is not looked into.
    BundleFixture bundle;
    bundle.writePlist("Frameworks/Mac.framework/Versions/A/Resources/Info.plist",
                      PL::dictionary({{"CFBundleShortVersionString", PL::string("3.0")}}));
    EXPECT_EQ(FrameworkDetector::detect(bundle.app()).at(0).version, std::nullopt);
}

TEST(FrameworkDetector, DoesNotFollowAFrameworkLinkOutOfTheBundle)
{
    BundleFixture bundle;
    bundle.makeFolder("Frameworks");
    // The link target lies under root() and not under app(), and it holds a valid version, so
    // following the link would show up as 9.9.
    std::filesystem::create_directories(bundle.root() / "Elsewhere.framework");
    std::ofstream(bundle.root() / "Elsewhere.framework" / "Info.plist")
        << PL::dictionary({{"CFBundleShortVersionString", PL::string("9.9")}}).toXML();
    std::filesystem::create_directory_symlink(bundle.root() / "Elsewhere.framework",
                                              bundle.app() / "Frameworks" / "Linked.framework");
    const auto frameworks = FrameworkDetector::detect(bundle.app());
    ASSERT_EQ(frameworks.size(), 1u);
    // The link itself is still listed under its own name; only the version behind it is withheld.
    EXPECT_EQ(frameworks[0].name, "Linked");
    EXPECT_EQ(frameworks[0].version, std::nullopt);
}

TEST(FrameworkDetector, RiskyMatchNeedsAWordBoundaryBeforeASuffix)
{
    const std::vector<std::string> risky = {"Tracker", "AdSDK"};
    struct Case {
        const char* framework;
        bool risky;
    };
    // Matching ignores case and allows more text after the risky name, as in TrackerKit. In front
    // of it there must be the start of the name or a separator such as a hyphen, underscore or
    // dot; the letter in MyTracker and the digit in V2Tracker rule a match out. The two rows with
    // characters outside ASCII would slip through a check that knows only ASCII letters and
    // digits.
    const std::vector<Case> cases = {
        {"Tracker", true},     {"TrackerKit", true},  {"trackerkit", true}, {"My-Tracker", true},
        {"my_tracker", true},  {"Ads.adsdk", true},   {"MyTracker", false}, {"V2Tracker", false},
        {"x\u00B2tracker", false},  // superscript two is numeric
        {"\u00E9tracker", false},   // a letter outside ASCII
        {"Core", false},       {"Track", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framework);
        const auto result = FrameworkDetector::riskyFrameworks({FrameworkInfo{c.framework, "1.2"}}, risky);
        EXPECT_EQ(result.size(), c.risky ? 1u : 0u);
    }

    // Input order kept, each framework once even when two names match, records unchanged.
    const std::vector<FrameworkInfo> frameworks = {{"Zeta", std::nullopt},
                                                   {"TrackerAdSDK", "2.0"},
                                                   {"AdSDK", std::nullopt},
                                                   {"Plain", "1.1"}};
    // TrackerAdSDK gets in through Tracker at its start and AdSDK through an exact match. Whole
    // records are compared, so the version 2.0 and the absent version have to come through as
    // well.
    EXPECT_EQ(FrameworkDetector::riskyFrameworks(frameworks, risky),
              (std::vector<FrameworkInfo>{{"TrackerAdSDK", "2.0"}, {"AdSDK", std::nullopt}}));
    EXPECT_TRUE(FrameworkDetector::riskyFrameworks({}, risky).empty());
    EXPECT_TRUE(FrameworkDetector::riskyFrameworks(frameworks, {}).empty());
    // An empty risky name matches nothing.
    EXPECT_TRUE(FrameworkDetector::riskyFrameworks(frameworks, {""}).empty());
}

TEST(FrameworkDetector, RiskyMatchReadsTheCriteria)
{
    BundleFixture bundle;
    for (const char* folder : {"FirebaseCrashlytics.framework", "AdjustSdk.framework", "Kingfisher.framework"}) {
        bundle.makeFolder(std::string("Frameworks/") + folder);
    }
    const auto frameworks = FrameworkDetector::detect(bundle.app());
    const auto criteria = PolicyLoader::lockedRiskyFrameworks();
    // The expected value is computed from the same criteria, so the test holds for whatever list
    // the lookup finds. It shows that the one-step call equals the two steps, not which of the
    // three frameworks are risky.
    EXPECT_EQ(FrameworkDetector::detectRiskyFrameworks(bundle.app()),
              FrameworkDetector::riskyFrameworks(frameworks, criteria));
}

}  // namespace
}  // namespace quorvane
