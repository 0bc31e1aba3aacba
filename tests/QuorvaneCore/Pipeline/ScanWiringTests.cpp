// End to end through the real scanner: one small build per checker family,
// whose finding must come out of the scan, reach the issue list and the
// SARIF log. Nothing here stands in for a checker's services, so a checker
// that the scan builds without its sub-checks fails these tests.

#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Reports/SARIFReportGenerator.hpp"
#include "tests/support/MachOBuilder.hpp"
#include "tests/support/PrivateTmpdir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace sfs = std::filesystem;
using testing::MachOBuilder;
using testing::PrivateTmpdir;

// Creates the missing parent folders, then replaces whatever the file held. Binary mode keeps the
// bytes of a Mach-O image as they were built. The stream is a temporary, so it is flushed and
// closed at the end of its statement, before the permissions change. Opening follows a symbolic
// link, so a caller that wants a link at this path has to create it after the write.
void writeFile(const sfs::path& file, const std::string& bytes, bool executable = false)
{
    sfs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    if (executable) {
        sfs::permissions(file, sfs::perms(0755));
    }
}

// A plain device build: the usual Info.plist keys, an arm64 PIE executable
// carrying the given strings.
struct Build {
    // Declared before app because members are initialised in declaration order and app is built
    // from archive.
    sfs::path archive;
    sfs::path app;
    // Kept as a list that a test can append to. It reaches the disk only when write() serialises
    // it, so entries added after that call have no effect.
    std::vector<PropertyList::Entry> infoPlist{
        {"CFBundleIdentifier", PropertyList::string("com.example.wired")},
        {"CFBundleExecutable", PropertyList::string("Wired")},
        {"CFBundleName", PropertyList::string("Wired")},
        {"CFBundleShortVersionString", PropertyList::string("1.0")},
        {"CFBundleVersion", PropertyList::string("1")},
        {"MinimumOSVersion", PropertyList::string("16.0")},
        {"DTPlatformName", PropertyList::string("iphoneos")},
        {"UIDeviceFamily", PropertyList::array({PropertyList::integer(1)})},
        {"UILaunchScreen", PropertyList::dictionary()},
    };
    std::string executableText = "viewDidLoad";
    bool pie = true;

    // Only computes paths; nothing exists on disk until write(), framework() or writeFile() is
    // called.
    explicit Build(const sfs::path& folder)
        : archive(folder / "Wired.xcarchive"), app(archive / "Products/Applications/Wired.app")
    {
    }

    // Writes the two files that depend on the fields, so executableText, pie and infoPlist must
    // have their final values by now. Files already placed elsewhere in the app, such as a
    // manifest or a framework, stay untouched.
    void write() const
    {
        writeFile(app / "Info.plist", PropertyList::dictionary(infoPlist).toXML());
        // The file name must match the CFBundleExecutable entry above. The eight NUL bytes on each
        // side cut the text off from the neighbouring bytes, so it stands in the image as a string
        // of its own.
        writeFile(app / "Wired",
                  MachOBuilder()
                      .pie(pie)
                      .buildVersion(MachOBuilder::platformIOS)
                      .append(std::string(8, '\0') + executableText + std::string(8, '\0'))
                      .build(),
                  true);
    }

    // Writes to disk at once, independently of write(), so the two may be called in either order.
    // The binary is taken as given and may be empty, which leaves a placeholder file that a test
    // can swap for a link.
    void framework(const std::string& name, const std::string& binary, bool manifest) const
    {
        const auto folder = app / "Frameworks" / (name + ".framework");
        writeFile(folder / "Info.plist", PropertyList::dictionary({
                                                                      {"CFBundleIdentifier", PropertyList::string("com.vendor." + name)},
                                                                      {"CFBundleExecutable", PropertyList::string(name)},
                                                                      {"CFBundleName", PropertyList::string(name)},
                                                                  })
                                             .toXML());
        writeFile(folder / name, binary, true);
        // The manifest declares only that there is no tracking. It makes the framework count as
        // having a manifest without giving a reason for any API it uses.
        if (manifest) {
            writeFile(folder / "PrivacyInfo.xcprivacy", PropertyList::dictionary({
                                                                                   {"NSPrivacyTracking", PropertyList::boolean(false)},
                                                                               })
                                                            .toXML());
        }
    }
};

// Flattens the places where a scan records its findings into one list of strings, so that a test
// can look for any kind in the same way. Ids from the review extras and the plist check are kept
// as they are; the others get a prefix naming their source, so the icon issue "marketing.missing"
// becomes "icon.marketing.missing". Parts that the result lacks add nothing.
std::vector<std::string> findingIDs(const ScanResult& result)
{
    std::vector<std::string> ids;
    if (const auto& readiness = result.appStoreReadiness) {
        if (readiness->reviewExtras) {
            for (const auto& finding : readiness->reviewExtras->findings) {
                ids.push_back(finding.id);
            }
        }
        if (readiness->plistCompliance) {
            for (const auto& finding : readiness->plistCompliance->findings) {
                ids.push_back(finding.id);
            }
        }
        if (readiness->iconCheck) {
            for (const auto& issue : readiness->iconCheck->issues) {
                ids.push_back("icon." + issue.id);
            }
        }
    }
    for (const auto& name : result.missingManifests) {
        ids.push_back("missingManifest." + name);
    }
    // Checklist lines are whole sentences rather than ids, so callers should match them by their
    // beginning or by a part.
    if (result.appStoreReadiness) {
        for (const auto& line : result.appStoreReadiness->checklistToFix) {
            ids.push_back("checklist." + line);
        }
    }
    if (const auto& labels = result.accessibilityNutritionLabels; labels && labels->needsAttention()) {
        ids.push_back("accessibility.needsAttention");
    }
    return ids;
}

// One row of the table below: how to change the plain build, and what must then show up at each of
// the three stages.
struct Family {
    const char* name;
    // Runs before Build::write(), so it may change fields as well as put files into the app.
    std::function<void(Build&)> prepare;
    std::string finding;      // prefix of a finding id of the result
    std::string issue;        // prefix of an issue id of the catalog; empty when the finding makes none
    std::string sarifRule;    // rule id of a SARIF result
    // An empty text is found in any message, so for such a row the rule id alone decides.
    std::string sarifText;    // part of that result's message
};

TEST(ScanWiring, EveryCheckerFamilyReachesResultIssuesAndSARIF)
{
    // Each row makes one small change to the plain build. The two FirebaseCore rows differ only in
    // whether the framework has a manifest, which separates the signature finding from the
    // missing-manifest one. The icons row changes nothing, because the plain build has no icon to
    // begin with.
    const std::vector<Family> families{
        {"privacy-manifest validation",
         [](Build& b) { writeFile(b.app / "PrivacyInfo.xcprivacy", PropertyList::array({}).toXML()); },
         "privacy.manifestInvalidFormat", "privacy.manifestInvalidFormat", "quorvane/review-privacy",
         "PrivacyInfo.xcprivacy is not a readable property-list dictionary"},
        {"required-reason declarations of the main app",
         [](Build& b) {
             // The manifest written next is a readable but empty dictionary, so the API named here
             // is used without a declared reason. That keeps this row apart from the one above,
             // where the manifest itself is unreadable.
             b.executableText = "NSFileModificationDate";
             writeFile(b.app / "PrivacyInfo.xcprivacy", PropertyList::dictionary().toXML());
         },
         "privacy.requiredReasonMissing.main.app", "privacy.requiredReasonMissing.main.app",
         "quorvane/review-privacy", "NSPrivacyAccessedAPICategoryFileTimestamp"},
        {"required-SDK signatures",
         [](Build& b) { b.framework("FirebaseCore", MachOBuilder().buildVersion(MachOBuilder::platformIOS).build(), true); },
         "signature.requiredSDKInvalid.frameworks.firebasecore.framework",
         "signature.requiredSDKInvalid.frameworks.firebasecore.framework", "quorvane/review-signature",
         "FirebaseCore matches Apple-listed SDK"},
        {"SDK privacy manifests",
         [](Build& b) { b.framework("FirebaseCore", MachOBuilder().buildVersion(MachOBuilder::platformIOS).build(), false); },
         "missingManifest.FirebaseCore", "privacy.frameworkManifestMissing.FirebaseCore",
         "quorvane/missing-framework-manifest", "FirebaseCore"},
        {"architecture slices",
         [](Build& b) { b.framework("Charts", MachOBuilder(MachOBuilder::x86_64).build(), true); },
         "architecture.simulatorSlice.frameworks.charts.framework.charts",
         "architecture.simulatorSlice.frameworks.charts.framework.charts", "quorvane/review-architecture",
         "contains simulator slice(s): x86_64"},
        {"binary hardening", [](Build& b) { b.pie = false; }, "hardening.needsAttention", "hardening.needsAttention",
         "quorvane/review-hardening", "PIE flag not detected"},
        {"network signals", [](Build& b) { b.executableText = "http://plain.example-cdn.net/feed"; },
         "network.insecureHttpHosts", "network.insecureHttpHosts", "quorvane/review-network",
         "plain.example-cdn.net"},
        {"Info.plist policy",
         [](Build& b) {
             b.infoPlist.emplace_back("NSAppTransportSecurity",
                                      PropertyList::dictionary({{"NSAllowsArbitraryLoads", PropertyList::boolean(true)}}));
         },
         "ats.allowArbitraryLoads", "ats.allowArbitraryLoads", "quorvane/plist-ats-warning", "NSAllowsArbitraryLoads"},
        {"icons", [](Build&) {}, "icon.marketing.missing", "icon.marketing.missing", "quorvane/icon-marketing.missing",
         "1024"},
        {"required-reason declarations of frameworks",
         [](Build& b) {
             b.framework("Kit",
                         MachOBuilder().append(std::string(8, '\0') + "NSFileModificationDate" + std::string(8, '\0')).build(),
                         true);
         },
         // A framework's undeclared API reaches the readiness checklist, not an issue of its own.
         "checklist.Required Reason API — SDK Kit", "", "quorvane/app-store-readiness", "SDK Kit"},
        {"accessibility nutrition labels",
         [](Build& b) { b.infoPlist.emplace_back("UIUserInterfaceStyle", PropertyList::string("Light")); },
         "accessibility.needsAttention", "accessibility.nutritionLabelsAttention",
         "quorvane/accessibility-nutrition-labels", ""},
    };

    // One scanner serves all rows, so a row must also pass after the scans of the rows before it.
    const ComplianceScanner scanner;
    for (const auto& family : families) {
        SCOPED_TRACE(family.name);
        // A fresh folder for each row, so that files added by one family cannot produce a finding
        // for the next.
        PrivateTmpdir tmp;
        Build build(tmp.path());
        // Must come before write(), which reads the fields that prepare may change.
        family.prepare(build);
        build.write();

        const auto scanned = scanner.scan(build.archive, ScanOptions::resultOnly());
        // A failed scan ends the whole test here, while the EXPECT checks below let the remaining
        // rows run.
        ASSERT_TRUE(scanned.has_value());
        const ScanResult& result = scanned->result;

        const auto ids = findingIDs(result);
        // A prefix is enough because some entries go on after the part that matters:
        // "checklist.Required Reason API — SDK Kit" is only the start of its checklist line.
        EXPECT_TRUE(std::ranges::any_of(ids, [&](const std::string& id) { return id.starts_with(family.finding); }))
            << ::testing::PrintToString(ids);

        const auto issues = AppIssueCatalog::issues(result);
        if (!family.issue.empty()) {
            EXPECT_TRUE(std::ranges::any_of(issues, [&](const AppIssue& issue) { return issue.id.starts_with(family.issue); }));
        }

        const auto sarif = nlohmann::json::parse(SARIFReportGenerator::generate(result, std::nullopt, "test"));
        const auto& results = sarif["runs"][0]["results"];
        // The rule id and the text must be met by the same entry; a matching rule in one result
        // and the text in another do not count.
        EXPECT_TRUE(std::any_of(results.begin(), results.end(), [&](const nlohmann::json& entry) {
            return entry["ruleId"] == family.sarifRule &&
                   entry["message"]["text"].get<std::string>().find(family.sarifText) != std::string::npos;
        })) << sarif["runs"][0]["results"].dump(1);
    }
}

TEST(ScanWiring, BrokenMainManifestIsReportedButStillCountsAsPresent)
{
    // The manifest's presence and its contents are two questions: the file
    // is there (so no missing-manifest issue), and it is reported as unreadable.
    PrivateTmpdir tmp;
    Build build(tmp.path());
    // Gives the main binary an API that needs a declared reason, so the required-reason check has
    // something to look up in the broken manifest.
    build.executableText = "NSFileModificationDate";
    // Unreadable as a manifest twice over: the closing plist tag is missing, and the root is an
    // array, not a dictionary.
    writeFile(build.app / "PrivacyInfo.xcprivacy", "<plist><array><string>x</string></array>");
    build.write();
    const auto scanned = ComplianceScanner().scan(build.archive, ScanOptions::resultOnly());
    ASSERT_TRUE(scanned.has_value());
    const ScanResult* result = &scanned->result;
    EXPECT_TRUE(result->hasMainManifest);
    const auto& extras = result->appStoreReadiness->reviewExtras;
    ASSERT_TRUE(extras.has_value());
    // Counted rather than merely searched for, so the same finding reported twice fails as well.
    EXPECT_EQ(std::ranges::count_if(extras->findings,
                                    [](const ReadinessFinding& f) { return f.id == "privacy.manifestInvalidFormat"; }),
              1);
    // The required-reason check reads the same file and says it cannot.
    EXPECT_TRUE(std::ranges::any_of(extras->findings, [](const ReadinessFinding& f) {
        return f.id.starts_with("privacy.requiredReasonMissing.");
    }));
}

// An .xcarchive is read where it lies, so a link in it may lead anywhere: a
// framework's binary (or the framework folder) linked to a file outside the
// app is not read, so nothing of that file becomes a finding. The same
// framework inside the app is read, and so is one behind a link that stays
// inside.
TEST(ScanWiring, FilesBehindLinksOutOfAnXcarchiveAreNotRead)
{
    const std::string leaking =
        MachOBuilder().append(std::string(8, '\0') + "NSFileModificationDate" + std::string(8, '\0')).build();
    const auto manifest = PropertyList::dictionary({{"NSPrivacyTracking", PropertyList::boolean(false)}}).toXML();
    // Looks for the name in the finding ids and in the evidence of the sensitive APIs, since a
    // binary that was read may show up in either. The search is case-sensitive: an id that spells
    // the framework in lower case does not count as a mention.
    const auto mentions = [](const ScanResult& result, const std::string& name) {
        const auto ids = findingIDs(result);
        const bool finding = std::ranges::any_of(ids, [&](const std::string& id) { return id.find(name) != std::string::npos; });
        const bool evidence = std::ranges::any_of(result.sensitiveAPIDetails, [&](const DetectedSensitiveAPI& api) {
            return std::ranges::any_of(api.evidence,
                                       [&](const std::string& item) { return item.find(name) != std::string::npos; });
        });
        return finding || evidence;
    };
    enum class Layout { inside, binaryLinkedOut, folderLinkedOut, binaryLinkedInside };
    for (const auto layout : {Layout::inside, Layout::binaryLinkedOut, Layout::folderLinkedOut, Layout::binaryLinkedInside}) {
        SCOPED_TRACE(static_cast<int>(layout));
        PrivateTmpdir tmp;
        Build build(tmp.path());
        build.write();
        // Lies beside the .xcarchive, not in it. It is created for every layout, so the only thing
        // that changes between rounds is how the app refers to it.
        const auto outside = tmp.path() / "System" / "Leak.framework";
        writeFile(outside / "Leak", leaking, true);
        writeFile(outside / "PrivacyInfo.xcprivacy", manifest);
        const auto folder = build.app / "Frameworks" / "Leak.framework";
        switch (layout) {
        case Layout::inside:
            build.framework("Leak", leaking, true);
            break;
        case Layout::binaryLinkedOut:
            // The framework gets its own Info.plist and manifest, and only its binary leads
            // outside. Without the manifest, an id such as "missingManifest.Leak" would contain
            // the name and pass for a sign that the binary was read.
            build.framework("Leak", "", true);
            // The placeholder has to go first, because create_symlink throws when the path already
            // exists.
            sfs::remove(folder / "Leak");
            sfs::create_symlink(outside / "Leak", folder / "Leak");
            break;
        case Layout::folderLinkedOut:
            // Creates only the Frameworks folder; the name Leak.framework must stay free for the
            // link itself.
            sfs::create_directories(folder.parent_path());
            sfs::create_directory_symlink(outside, folder);
            break;
        case Layout::binaryLinkedInside:
            build.framework("Leak", "", true);
            writeFile(build.app / "Shared" / "Leak", leaking, true);
            sfs::remove(folder / "Leak");
            // A relative target is resolved from the folder that holds the link: from
            // Frameworks/Leak.framework, two steps up is Wired.app, so it ends at Shared/Leak
            // inside the app.
            sfs::create_symlink("../../Shared/Leak", folder / "Leak");
            break;
        }
        const auto scanned = ComplianceScanner().scan(build.archive, ScanOptions::resultOnly());
        ASSERT_TRUE(scanned.has_value());
        const bool read = layout == Layout::inside || layout == Layout::binaryLinkedInside;
        // Checks both directions. The two layouts that must be read show that the name does
        // surface when the binary is scanned, which gives its absence in the other two a meaning.
        EXPECT_EQ(mentions(scanned->result, "Leak"), read) << ::testing::PrintToString(findingIDs(scanned->result));
    }
}

}  // namespace
}  // namespace quorvane
