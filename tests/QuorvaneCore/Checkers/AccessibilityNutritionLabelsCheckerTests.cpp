/*
 * Checks what the accessibility checker reports for app bundles that a fixture writes to disk.
 * Signals come from Info.plist, from files in the bundle and from text read out of executables;
 * they end up in one ordered list and in lists per label, next to a status and recommendations. A
 * caller may hand over the executable texts or pass none, in which case a reader callback fetches
 * them, possibly on several threads. Expected wording is taken from the LocalizedString functions,
 * so the tests pin which signals appear, and often their order, but not how they are phrased.
 */
#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UsableCores.hpp"
#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using quorvane::AccessibilityNutritionLabelKey;
using quorvane::AccessibilityNutritionLabelsChecker;
using quorvane::AccessibilityNutritionLabelsResult;
using quorvane::testing::BundleFixture;
using P = quorvane::PropertyList;
namespace L = quorvane::LocalizedString;
using Status = AccessibilityNutritionLabelsResult::Status;

TEST(AccessibilityNutritionLabelsChecker, CriteriaTablesAndKeys)
{
    namespace C = quorvane::AccessibilityEvaluationCriteria;
    ASSERT_EQ(C::features.size(), 9u);
    // Pins the number, not the feature: marking a second one as checkable at build time fails
    // here.
    EXPECT_EQ(std::count_if(C::features.begin(), C::features.end(), [](const auto& f) { return f.buildTimeCheckable; }), 1);
    // The table's order matters, as the dark interface entry has to stay at index 3.
    EXPECT_EQ(C::features[3].criteriaURL(),
              "https://developer.apple.com/help/app-store-connect/manage-app-accessibility/"
              "dark-interface-evaluation-criteria");
    // Lookup wants the exact label text, so "voiceover" fails where the label is written
    // VoiceOver.
    EXPECT_FALSE(quorvane::accessibilityLabelKey("voiceover").has_value());
    EXPECT_FALSE(quorvane::accessibilityLabelKey("Differentiate Without Color Alone").has_value());
    EXPECT_EQ(quorvane::rawValue(quorvane::allAccessibilityLabelKeys.back()), "Audio Descriptions");

    std::vector<std::string> detected;
    std::map<std::string, std::vector<std::string>> byLabel;
    // Recorded twice on purpose: the overall list and the label's list must each hold the signal
    // once. The map is keyed by the label's text, "Captions", not by the enum value.
    AccessibilityNutritionLabelsChecker::recordSignal("s", AccessibilityNutritionLabelKey::captions, detected, byLabel);
    AccessibilityNutritionLabelsChecker::recordSignal("s", AccessibilityNutritionLabelKey::captions, detected, byLabel);
    EXPECT_EQ(detected, std::vector<std::string>{"s"});
    EXPECT_EQ(byLabel.at("Captions"), std::vector<std::string>{"s"});
}

TEST(AccessibilityNutritionLabelsChecker, BinarySignals)
{
    using K = AccessibilityNutritionLabelKey;
    // Keeps the labels in the order reported and drops the signal texts, so the checks below
    // compare order as well.
    const auto keys = [](std::string_view text) {
        std::vector<K> out;
        for (const auto& [signal, key] : AccessibilityNutritionLabelsChecker::binarySignals(text)) out.push_back(key);
        return out;
    };
    EXPECT_EQ(keys("AVPlayerViewController"), (std::vector<K>{K::captions, K::audioDescriptions}));
    // One identifier can count for two labels. The words ReduceMotion are not enough by
    // themselves, as the AX name in the next check gives nothing.
    EXPECT_EQ(keys("UIAccessibilityReduceMotionChanged"), (std::vector<K>{K::voiceOver, K::reducedMotion}));
    EXPECT_TRUE(keys("AXReduceMotionStatus").empty());
    EXPECT_EQ(AccessibilityNutritionLabelsChecker::binarySignals("preferredFontForTextStyle")[0].first,
              L::binarySignalAppReferencesDynamic());
}

TEST(AccessibilityNutritionLabelsChecker, InfoPlistAppearanceAndStatus)
{
    BundleFixture fixture;
    // There is no Info.plist yet. A result still comes back, and its one recommendation is about
    // the missing file, without the general one.
    auto result = AccessibilityNutritionLabelsChecker::check(fixture.app(), {});
    EXPECT_EQ(result.status, Status::needsAttention);
    EXPECT_TRUE(result.detectedSignals.empty());
    EXPECT_EQ(result.recommendations, std::vector<std::string>{L::noInfoPlist()});

    fixture.writePlist("Info.plist", P::dictionary({{"UIUserInterfaceStyle", P::string("Light")}}));
    result = AccessibilityNutritionLabelsChecker::check(fixture.app(), {});
    EXPECT_EQ(result.status, Status::needsAttention);
    EXPECT_TRUE(result.detectedSignals.empty());
    // Forcing the light style adds its own advice in front of the general one and gives no signal,
    // so the status stays at needsAttention.
    EXPECT_EQ(result.recommendations, (std::vector<std::string>{L::appForcesLightOnly(), L::recommendation()}));

    struct Case {
        P style;
        std::string signal;
    };
    // A style that is neither Light nor Dark counts as following the system, even when it is an
    // integer instead of a string. A plist without the key is treated the same way in the next
    // test.
    const Case cases[] = {{P::string("Dark"), L::darkInterfaceDetected()},
                          {P::string("Automatic"), L::darkInterfaceFollowsSystem()},
                          {P::integer(2), L::darkInterfaceFollowsSystem()}};
    for (const auto& c : cases) {
        fixture.writePlist("Info.plist", P::dictionary({{"UIUserInterfaceStyle", c.style},
                                                        {"CFBundleSpokenName", P::string("My App")}}));
        result = AccessibilityNutritionLabelsChecker::check(fixture.app(), {});
        EXPECT_EQ(result.status, Status::good);
        // The spoken name comes before the style. With signals present the status turns good, yet
        // the general recommendation remains.
        EXPECT_EQ(result.detectedSignals, (std::vector<std::string>{L::infoPlistSignal("My App"), c.signal}));
        EXPECT_EQ(result.recommendations, std::vector<std::string>{L::recommendation()});
    }
}

TEST(AccessibilityNutritionLabelsChecker, ExecutablesAndBundleWalk)
{
    BundleFixture fixture("Demo.app");
    fixture.writePlist("Info.plist", P::dictionary());
    fixture.write("Frameworks/Kit.framework/Kit", "framework text");
    // Has no file named after its folder, so it must not add a read later on.
    fixture.makeFolder("Frameworks/Empty.framework");
    // Both images have a dark variant, but the set adds one to the dark count, not two. The
    // folder's suffix in capitals is still taken as an image set.
    fixture.write("Assets.xcassets/Logo.IMAGESET/Contents.json",
                  R"({"images":[{"appearances":[{"appearance":"luminosity","value":"dark"}]},
                                {"appearances":[{"appearance":"luminosity","value":"dark"}]}]})");
    // A single entry with two appearances adds to both counts, one dark and one contrast. Together
    // with the image set this makes the dark count 2.
    fixture.write("Assets.xcassets/Tint.colorset/Contents.json",
                  R"({"colors":[{"appearances":[{"appearance":"luminosity","value":"dark"},{"appearance":"contrast","value":"high"}]}]})");
    // Adds nothing: the appearance name is compared with its case, and here it starts with a
    // capital.
    fixture.write("Assets.xcassets/Bad.colorset/Contents.json",
                  R"({"colors":[{"appearances":[{"appearance":"Luminosity","value":"dark"}]}]})");
    // Adds nothing either, since the file has to be called Contents.json with a capital C.
    fixture.write("Assets.xcassets/Low.colorset/contents.json",
                  R"({"colors":[{"appearances":[{"appearance":"luminosity","value":"dark"}]}]})");
    fixture.write("Main.storyboard", "<x accessibilityLabel=\"a\"/>");
    fixture.write("Other.storyboard", "<x isAccessibilityElement=\"YES\"/>");
    fixture.write("View.xib", "<x accessibilityTraits=\"b\"/>");
    fixture.write(".hidden/Hidden.storyboard", "<x accessibilityLabel=\"a\"/>");

    const auto counts = AccessibilityNutritionLabelsChecker::scanBundleFileSystem(fixture.app());
    // The dark, contrast and image set counts return below as the arguments 2, 1 and 1 of the
    // asset catalog signals, and the closing 2 and 0 as those of storyboardXIBSignal.
    EXPECT_EQ(counts, (AccessibilityNutritionLabelsChecker::BundleFSScanResult{1, 2, 1, 2, 0}));

    // Texts given: only those executables; empty text gives nothing.
    const auto main = fixture.app() / "Demo";
    int reads = 0;
    const AccessibilityNutritionLabelsChecker::BinaryTextReader reader = [&](const std::filesystem::path& path) {
        ++reads;
        return path.filename() == "Kit" ? std::string("preferredFont") : std::string("AVPlayerItem");
    };
    // Demo has not been written yet; its path merely serves as a key here. Handing over a text,
    // even an empty one, keeps the reader from being called, and Kit is left alone as well.
    auto result = AccessibilityNutritionLabelsChecker::check(fixture.app(), {{main, ""}}, reader);
    EXPECT_EQ(reads, 0);
    // Signals are listed by source: the plist style first, then the asset catalogs, then the
    // interface files.
    EXPECT_EQ(result.detectedSignals,
              (std::vector<std::string>{L::darkInterfaceFollowsSystem(), L::assetCatalogDark(2),
                                        L::assetCatalogContrast(1), L::assetCatalogImageSetsCount(1),
                                        L::storyboardXIBSignal(2, 0)}));
    // A label can collect several signals from one check; two of the five above belong to
    // VoiceOver.
    EXPECT_EQ(result.signalsByLabel.at("VoiceOver").size(), 2u);

    // No texts: the main executable is located and frameworks are read too.
    fixture.write("Demo", "\xCF\xFA\xED\xFE", true);
    result = AccessibilityNutritionLabelsChecker::check(fixture.app(), {}, reader);
    // Demo and Kit make two reads.
    EXPECT_EQ(reads, 2);
    // This signal comes from Kit's text and the media one from Demo's, so what a framework refers
    // to counts for the app.
    EXPECT_NE(std::find(result.detectedSignals.begin(), result.detectedSignals.end(), L::binarySignalAppReferencesDynamic()),
              result.detectedSignals.end());
    EXPECT_NE(std::find(result.detectedSignals.begin(), result.detectedSignals.end(), L::binarySignalAppReferencesMedia()),
              result.detectedSignals.end());
    EXPECT_EQ(result.status, Status::good);
}

TEST(AccessibilityNutritionLabelsChecker, LocatingTheMainExecutable)
{
    BundleFixture fixture("Demo.app");
    EXPECT_FALSE(AccessibilityNutritionLabelsChecker::locateMainExecutable(fixture.app()).has_value());
    // Each of these four files fails for a reason of its own: a leading dot, an extension,
    // contents that are a script, and a false last argument where the others pass true.
    fixture.write(".hidden", "\xCF\xFA\xED\xFE", true);
    fixture.write("run.sh", "\xCF\xFA\xED\xFE", true);
    fixture.write("script", "#!/bin/sh\n", true);
    fixture.write("plain", "\xCF\xFA\xED\xFE", false);
    EXPECT_FALSE(AccessibilityNutritionLabelsChecker::locateMainExecutable(fixture.app()).has_value());
    fixture.write("Tool", "\xCA\xFE\xBA\xBE", true);
    // No file is named after the bundle, so another one that passes the checks is taken. Its
    // leading bytes differ from those used above and are accepted too.
    EXPECT_EQ(AccessibilityNutritionLabelsChecker::locateMainExecutable(fixture.app()), fixture.app() / "Tool");
    fixture.makeFolder("Demo");
    // The path named after the bundle comes first: Demo wins over Tool although it is a mere
    // folder.
    EXPECT_EQ(AccessibilityNutritionLabelsChecker::locateMainExecutable(fixture.app()), fixture.app() / "Demo");
}

// The executables of a bundle with hundreds of frameworks are read by a few
// workers, not by a thread each, and each is read once.
TEST(AccessibilityNutritionLabelsChecker, ManyFrameworksAreReadByABoundedPool)
{
    BundleFixture fixture("Demo.app");
    fixture.writePlist("Info.plist", P::dictionary());
    fixture.write("Demo", "\xCF\xFA\xED\xFE", true);
    constexpr int frameworks = 300;
    for (int i = 0; i < frameworks; ++i) {
        const std::string name = "Kit" + std::to_string(i);
        fixture.write("Frameworks/" + name + ".framework/" + name, "framework text");
    }
    // The reader runs on several threads at once, so the set and the map below are changed under
    // this lock.
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::map<std::string, int> reads;
    const AccessibilityNutritionLabelsChecker::BinaryTextReader reader = [&](const std::filesystem::path& path) {
        {
            const std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
            ++reads[path.filename().string()];
        }
        // Sleeps after the lock is released so that reads can overlap. Readers that live for a
        // while also keep their thread ids distinct, because an id may be reused once its thread
        // has ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Just one of the 301 files has telling text, so the signal checked at the end is missing
        // if that worker's result gets lost.
        return path.filename() == "Kit7" ? std::string("preferredFont") : std::string();
    };
    const auto result = AccessibilityNutritionLabelsChecker::check(fixture.app(), {}, reader);
    // File names are unique, Kit0 to Kit299 and Demo, so the map's size is the number of files
    // read: 301.
    EXPECT_EQ(reads.size(), static_cast<std::size_t>(frameworks + 1));
    EXPECT_TRUE(std::all_of(reads.begin(), reads.end(), [](const auto& read) { return read.second == 1; }));
    // An upper bound only, as fewer workers are fine. The max with 1 allows for one thread even if
    // the core count were zero.
    EXPECT_LE(threads.size(), std::max<std::size_t>(quorvane::usableCores(), 1));
    EXPECT_NE(std::find(result.detectedSignals.begin(), result.detectedSignals.end(), L::binarySignalAppReferencesDynamic()),
              result.detectedSignals.end());
}
