/*
 * Checks where PolicyLoader looks for its criteria files, which copy it takes for each value and
 * when it falls back to the built-in ones. The fixture points the lookup at folders below a
 * temporary root; tests write YAML there and read it back through the locked functions and config.
 * Loaded lists, API maps and the scoring configuration are cached, so a test that rewrites a file
 * calls reset before it expects the new content. The fixture changes the environment, the current
 * directory and the lookup override, which belong to the whole process, so its tests cannot run
 * side by side within one process.
 */
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"

#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace quorvane {
namespace {

namespace stdfs = std::filesystem;
using Source = PolicyLoader::CandidateSource;

// Points every lookup place at folders of its own: the installed folder
// through XDG_DATA_HOME, the executable's folder through the override, the
// current directory by changing into a fresh folder. The resource bundle is
// left out unless a test asks for it.
class PolicyLoaderTest : public ::testing::Test {
protected:
    // The old environment value and directory are saved before they are replaced, and the folders
    // exist before the process changes into one of them. Dropping the caches comes last, so
    // nothing loaded by an earlier test is left.
    void SetUp() override
    {
        root_ = fs::TemporaryDirectory::create("policy-loader-");
        ASSERT_TRUE(root_);
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            // Copied into a string because the pointer from getenv may no longer be valid after
            // the setenv below.
            oldDataHome_ = old;
        }
        setenv("XDG_DATA_HOME", (root_->path() / "data").c_str(), 1);
        oldCwd_ = stdfs::current_path();
        stdfs::create_directories(installed());
        stdfs::create_directories(beside());
        stdfs::create_directories(cwd());
        stdfs::current_path(cwd());
        useBundle(false);
        PolicyLoader::lockedResetCaches();
    }

    void TearDown() override
    {
        // Leaves the temporary root while root_ still exists, so the process does not stay in a
        // folder that goes away with the fixture.
        stdfs::current_path(oldCwd_);
        if (oldDataHome_) {
            setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        } else {
            // A variable that was not set before has to be unset again; an empty text would be a
            // different state.
            unsetenv("XDG_DATA_HOME");
        }
        PolicyLoader::setLookupOverride(std::nullopt);
        // Values read from this test's folders would otherwise still be cached for whatever runs
        // next in the process.
        PolicyLoader::lockedResetCaches();
    }

    // Replaces the whole override, so beside() has to be named again whichever way the bundle is
    // switched. It does not drop cached values; call reset as well if something has been loaded
    // already.
    void useBundle(bool on) { PolicyLoader::setLookupOverride(PolicyLoader::LookupOverride{on, beside()}); }

    // Has to match the path that the loader builds below XDG_DATA_HOME, or the files written here
    // are not found.
    stdfs::path installed() const { return root_->path() / "data" / "Quorvane" / "criteria"; }
    stdfs::path beside() const { return root_->path() / "exe"; }
    stdfs::path cwd() const { return root_->path() / "cwd"; }

    // Replaces an existing copy. The temporary stream closes at the end of the statement, so the
    // text is in the file before a loader opens it. The folder must exist, as a failed open goes
    // unnoticed here.
    static void write(const stdfs::path& folder, std::string_view name, std::string_view text)
    {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    }

    static void reset() { PolicyLoader::lockedResetCaches(); }
    // The configuration is loaded inside withPolicyLock, while the functions with locked in their
    // name are called without it throughout these tests.
    static PolicyLoader::RiskScoringConfig config()
    {
        return PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskScoringConfig(); });
    }

    std::optional<fs::TemporaryDirectory> root_;
    std::optional<std::string> oldDataHome_;
    stdfs::path oldCwd_;
};

// A valid file with a single entry. Tests put it into a folder that is searched later, so finding
// Marker proves that the copy before it was passed over.
constexpr std::string_view markerAPIs = R"(sensitive_apis:
  Marker:
    symbols: [markerSymbol]
    api_type: NSPrivacyAccessedAPICategoryMarker
)";

TEST_F(PolicyLoaderTest, NoFileAnywhereGivesTheBuiltInValues)
{
    // Shows that the fixture shuts out criteria files on the machine itself; the checks below rely
    // on that.
    EXPECT_TRUE(PolicyLoader::policyFileCandidates("risk_scoring.yaml").empty());

    const auto risky = PolicyLoader::lockedRiskyFrameworks();
    // The size together with the first and last name pins the length and order of the list without
    // repeating it.
    ASSERT_EQ(risky.size(), 15u);
    EXPECT_EQ(risky.front(), "AppsFlyer");
    EXPECT_EQ(risky.back(), "Crashlytics");

    const auto required = PolicyLoader::lockedRequiredManifestSDKs();
    ASSERT_EQ(required.size(), 87u);
    EXPECT_EQ(required.front(), "Abseil");
    EXPECT_EQ(required[5], "openssl_grpc");
    EXPECT_EQ(required.back(), "webview_flutter_wkwebview");

    const auto apis = PolicyLoader::lockedSensitiveAPIs();
    ASSERT_EQ(apis.size(), 5u);
    EXPECT_EQ(apis.at("SystemBootTime").confidence, IssueConfidence::heuristic);
    EXPECT_EQ(apis.at("FileTimestamp").confidence, IssueConfidence::confirmed);
    EXPECT_EQ(apis.at("FileTimestamp").symbols.size(), 15u);
    EXPECT_EQ(apis.at("DiskSpace").symbols.size(), 14u);
    EXPECT_EQ(apis.at("DiskSpace").apiType, "NSPrivacyAccessedAPICategoryDiskSpace");
    EXPECT_EQ(apis.at("UserDefaults").requiredReasons,
              (std::vector<std::string>{"CA92.1", "1C8F.1", "AC6B.1", "C56D.1"}));
    // The confidences in the built-in table have to agree with defaultConfidence, which is also
    // what a file entry gets when it names none.
    for (const auto& [name, detail] : apis) {
        EXPECT_EQ(detail.confidence, PolicyLoader::defaultConfidence(name)) << name;
    }

    const auto symbols = PolicyLoader::lockedSensitiveAPISymbols();
    // The symbol map holds the five detailed entries and three more that have symbols only,
    // AdSupport among them.
    ASSERT_EQ(symbols.size(), 8u);
    EXPECT_EQ(symbols.at("AdSupport").front(), "ASIdentifierManager");
    for (const auto& [name, detail] : apis) {
        EXPECT_EQ(symbols.at(name), detail.symbols) << name;
    }

    // The fields are the weights for a missing manifest, no main manifest, a risky framework, a
    // sensitive API and the accessibility label, then the high and the medium threshold. Built in,
    // high is 10 and medium is 5.
    EXPECT_EQ(config(), (PolicyLoader::RiskScoringConfig{3, 10, 2, 2, 2, 10, 5}));
    EXPECT_EQ(PolicyLoader::loadCriteriaMetadata(), PolicyLoader::CriteriaMetadata::empty());
    EXPECT_FALSE(PolicyLoader::CriteriaMetadata::empty().lastVerified);
    EXPECT_FALSE(PolicyLoader::CriteriaMetadata::empty().sourceURL);
}

TEST_F(PolicyLoaderTest, ShippedFilesHoldTheBuiltInValues)
{
    // Read straight from the resource bundle, because the fixture keeps the bundle out of the
    // lookup at first.
    const auto risky = ResourceBundle::file("criteria/risky_frameworks.yaml");
    const auto apis = ResourceBundle::file("criteria/sensitive_apis.yaml");
    const auto scoring = ResourceBundle::file("criteria/risk_scoring.yaml");
    ASSERT_TRUE(risky && apis && scoring);

    const auto riskyFile = decodeCriteriaFile<RiskyFrameworksFile>(*risky);
    ASSERT_TRUE(riskyFile);
    // The values exist twice, in code and in the shipped file. These checks fail as soon as one is
    // changed without the other.
    EXPECT_EQ(riskyFile->riskyFrameworks, PolicyLoader::builtInRiskyFrameworks());
    EXPECT_EQ(riskyFile->requiredManifestSDKs, PolicyLoader::builtInRequiredManifestSDKs());

    const auto apisFile = decodeCriteriaFile<SensitiveAPIsFile>(*apis);
    ASSERT_TRUE(apisFile);
    // The decoded entries are still in the form of the file, so they go through
    // convertSensitiveAPIs before they can be compared.
    EXPECT_EQ(PolicyLoader::convertSensitiveAPIs(apisFile->sensitiveApis), PolicyLoader::builtInSensitiveAPIs());

    // Through the loaders, with the bundle in the lookup.
    useBundle(true);
    reset();
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), PolicyLoader::builtInRiskyFrameworks());
    EXPECT_EQ(PolicyLoader::lockedRequiredManifestSDKs(), PolicyLoader::builtInRequiredManifestSDKs());
    EXPECT_EQ(PolicyLoader::lockedSensitiveAPIs(), PolicyLoader::builtInSensitiveAPIs());
    EXPECT_EQ(config(), PolicyLoader::builtInRiskScoringConfig());
    EXPECT_EQ(PolicyLoader::loadCriteriaMetadata(), PolicyLoader::CriteriaMetadata::empty());
    // The symbol map of the shipped file is the detail map's symbols: the
    // three extra built-in categories have no place in the file's form
    // without also entering the detail map.
    const auto symbols = PolicyLoader::lockedSensitiveAPISymbols();
    ASSERT_EQ(symbols.size(), 5u);
    for (const auto& [name, detail] : PolicyLoader::builtInSensitiveAPIs()) {
        EXPECT_EQ(symbols.at(name), detail.symbols);
    }
}

TEST_F(PolicyLoaderTest, CopiesAreLookedUpMostSpecificFirst)
{
    const std::string name = "risky_frameworks.yaml";
    write(installed(), name, "risky_frameworks: [Installed]\n");
    write(beside(), name, "risky_frameworks: [Beside]\n");
    write(cwd(), name, "risky_frameworks: [Here]\n");
    useBundle(true);

    const auto candidates = PolicyLoader::policyFileCandidates(name);
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], (PolicyLoader::Candidate{Source::installedFolder, installed() / name}));
    // The bundle's copy is named by its resource name and not by a path on disk.
    EXPECT_EQ(candidates[1], (PolicyLoader::Candidate{Source::resourceBundle, "criteria/" + name}));
    EXPECT_EQ(candidates[2], (PolicyLoader::Candidate{Source::executableFolder, beside() / name}));
    EXPECT_EQ(candidates[3], (PolicyLoader::Candidate{Source::currentDirectory, cwd() / name}));
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"Installed"});

    // Without the bundle, each broken copy hands over to the next one.
    useBundle(false);
    // The bundle had to leave the lookup because its shipped copy would answer before Beside. The
    // bracket without an end makes the installed copy unreadable.
    write(installed(), name, "risky_frameworks: [unclosed\n");
    reset();
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"Beside"});
    stdfs::remove(beside() / name);
    reset();
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"Here"});

    // A folder or a link of that name is not a copy.
    stdfs::remove(installed() / name);
    stdfs::create_directory(installed() / name);
    // The link leads to a valid copy, so following it would give a second candidate.
    stdfs::create_symlink(cwd() / name, beside() / name);
    // The list of candidates is put together anew on each call, so no reset is needed here.
    const auto remaining = PolicyLoader::policyFileCandidates(name);
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0].source, Source::currentDirectory);
}

TEST_F(PolicyLoaderTest, EachValueWalksTheCopiesOnItsOwn)
{
    // An empty risky list is a value; missing required SDKs fall through.
    write(installed(), "risky_frameworks.yaml", "risky_frameworks: []\n");
    write(beside(), "risky_frameworks.yaml", "risky_frameworks: [Other]\nrequired_manifest_sdks: [Alpha, Beta]\n");
    // The installed empty list ends the search, and Other in the next copy is not used.
    EXPECT_TRUE(PolicyLoader::lockedRiskyFrameworks().empty());
    // The installed copy has no such key, so this value comes from the copy beside the executable
    // although the risky list did not.
    EXPECT_EQ(PolicyLoader::lockedRequiredManifestSDKs(), (std::vector<std::string>{"Alpha", "Beta"}));

    // For the required SDKs an empty list counts as no value, unlike for the risky list. The
    // search runs out of copies and ends at the built-in names.
    write(beside(), "risky_frameworks.yaml", "risky_frameworks: [Other]\nrequired_manifest_sdks: []\n");
    reset();
    EXPECT_TRUE(PolicyLoader::lockedRiskyFrameworks().empty());
    EXPECT_EQ(PolicyLoader::lockedRequiredManifestSDKs(), PolicyLoader::builtInRequiredManifestSDKs());

    // A scoring file without "medium" gives its metadata but not its configuration.
    write(installed(), "risk_scoring.yaml", R"(risk_weights:
  missing_manifest_per_framework: 9
  no_main_manifest: 9
  risky_framework_per_sdk: 9
  sensitive_api_per_detection: 9
risk_thresholds:
  high: 9
criteria_metadata:
  last_verified: 2025-01-15
  source_url: https://developer.example.com/criteria
)");
    write(cwd(), "risk_scoring.yaml", R"(risk_weights:
  missing_manifest_per_framework: -1
  no_main_manifest: 20
  risky_framework_per_sdk: 4
  sensitive_api_per_detection: 1
  unknown_weight: 100
risk_thresholds: {high: 3, medium: 8}
)");
    // The installed copy fails for lack of medium, so none of its nines appear. The current
    // directory's copy supplies -1, 20, 4 and 1, then high 3 and medium 8. The negative weight is
    // kept, the unknown one is ignored, and the accessibility weight it does not name stays at the
    // built-in 2.
    EXPECT_EQ(config(), (PolicyLoader::RiskScoringConfig{-1, 20, 4, 1, 2, 3, 8}));
    // The metadata needs no thresholds, so it comes from the installed copy that was passed over
    // for the configuration.
    const auto metadata = PolicyLoader::loadCriteriaMetadata();
    EXPECT_EQ(metadata.lastVerified, "2025-01-15");
    EXPECT_EQ(metadata.sourceURL, "https://developer.example.com/criteria");
}

TEST_F(PolicyLoaderTest, ACopyWithAValueOfTheWrongTypeIsSkippedWhole)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // In the first row entry A is sound and only B is broken. Keeping the sound part would give A,
    // but the file is dropped as a whole and Marker from the next copy has to appear instead.
    const Case broken[] = {
        {"entry without symbols", "sensitive_apis:\n  A:\n    symbols: [x]\n  B:\n    api_type: T\n"},
        {"reason as a list", "sensitive_apis:\n  A:\n    symbols: [x]\n    required_reason: [C617.1]\n"},
        {"symbols as a text", "sensitive_apis:\n  A:\n    symbols: x\n"},
        {"symbol that is a list", "sensitive_apis:\n  A:\n    symbols: [x, [y]]\n"},
        {"null symbol", "sensitive_apis:\n  A:\n    symbols: [x, ~]\n"},
        {"entry that is a list", "sensitive_apis:\n  A: [x]\n"},
        {"map that is a list", "sensitive_apis: [x]\n"},
        {"missing top key", "other: {}\n"},
        {"top level list", "- sensitive_apis\n"},
        {"syntax error", "sensitive_apis:\n  A: {symbols: [x]\n"},
        {"duplicate entry", "sensitive_apis:\n  A:\n    symbols: [x]\n  A:\n    symbols: [y]\n"},
        {"two documents", "sensitive_apis:\n  A:\n    symbols: [x]\n---\nsensitive_apis: {}\n"},
        {"invalid UTF-8", "sensitive_apis:\n  A:\n    symbols: [\xC3\x28]\n"},
        {"self-referencing alias", "sensitive_apis:\n  A: &a\n    symbols: [x]\n    more: *a\n"},
        {"empty file", ""},
    };
    write(beside(), "sensitive_apis.yaml", markerAPIs);
    for (const auto& c : broken) {
        write(installed(), "sensitive_apis.yaml", c.text);
        // Without this, the rows after the first would pass on the cached result of the first one.
        reset();
        const auto apis = PolicyLoader::lockedSensitiveAPIs();
        EXPECT_EQ(apis.size(), 1u) << c.name;
        EXPECT_TRUE(apis.contains("Marker")) << c.name;
        // The symbol map has to skip the broken copy just as the detail map does.
        EXPECT_EQ(PolicyLoader::lockedSensitiveAPISymbols().count("Marker"), 1u) << c.name;
    }

    // Each row would be complete but for one value. Four of them carry the metadata text broken,
    // so metadata taken from a rejected copy would show. A weight that nothing uses is still
    // checked for its type, and the twenty-digit number does not fit into 64 bits.
    const Case brokenScoring[] = {
        {"fraction", "risk_weights: {missing_manifest_per_framework: 2.5, no_main_manifest: 1, "
                     "risky_framework_per_sdk: 1, sensitive_api_per_detection: 1}\n"
                     "risk_thresholds: {high: 1, medium: 1}\ncriteria_metadata: {last_verified: broken}\n"},
        {"fraction in an unused weight", "risk_weights: {missing_manifest_per_framework: 1, no_main_manifest: 1, "
                                         "risky_framework_per_sdk: 1, sensitive_api_per_detection: 1, extra: 0.5}\n"
                                         "risk_thresholds: {high: 1, medium: 1}\n"
                                         "criteria_metadata: {last_verified: broken}\n"},
        {"quoted number", "risk_weights: {missing_manifest_per_framework: \"1\", no_main_manifest: 1, "
                          "risky_framework_per_sdk: 1, sensitive_api_per_detection: 1}\n"
                          "risk_thresholds: {high: 1, medium: 1}\ncriteria_metadata: {last_verified: broken}\n"},
        {"out of range", "risk_weights: {missing_manifest_per_framework: 99999999999999999999, no_main_manifest: 1, "
                         "risky_framework_per_sdk: 1, sensitive_api_per_detection: 1}\n"
                         "risk_thresholds: {high: 1, medium: 1}\ncriteria_metadata: {last_verified: broken}\n"},
        {"metadata as a list", "risk_weights: {missing_manifest_per_framework: 1, no_main_manifest: 1, "
                               "risky_framework_per_sdk: 1, sensitive_api_per_detection: 1}\n"
                               "risk_thresholds: {high: 1, medium: 1}\ncriteria_metadata: [broken]\n"},
    };
    // The fallback copy sets the accessibility weight to 0, which has to be kept and not be
    // mistaken for a missing value that becomes 2. Its source_url is no URL, which costs only that
    // field and not the file.
    write(beside(), "risk_scoring.yaml", "risk_weights: {missing_manifest_per_framework: 7, no_main_manifest: 7, "
                                         "risky_framework_per_sdk: 7, sensitive_api_per_detection: 7, "
                                         "accessibility_nutrition_needs_attention: 0}\n"
                                         "risk_thresholds: {high: 7, medium: 6}\n"
                                         "criteria_metadata: {last_verified: good, source_url: not a url}\n");
    for (const auto& c : brokenScoring) {
        write(installed(), "risk_scoring.yaml", c.text);
        reset();
        EXPECT_EQ(config(), (PolicyLoader::RiskScoringConfig{7, 7, 7, 7, 0, 7, 6})) << c.name;
        const auto metadata = PolicyLoader::loadCriteriaMetadata();
        EXPECT_EQ(metadata.lastVerified, "good") << c.name;
        EXPECT_FALSE(metadata.sourceURL) << c.name;
    }
}

TEST_F(PolicyLoaderTest, EntriesAreNormalised)
{
    // The unknown confidence "sometimes" gives way to the default for the entry's name: heuristic
    // for UserDefaults, confirmed for DiskSpace. Known words such as LIKELY are accepted in any
    // case. The reason text is split at commas, each piece is trimmed and empty pieces are
    // dropped, so five pieces leave CA92.1 and 1C8F.1.
    write(installed(), "sensitive_apis.yaml", R"(sensitive_apis:
  UserDefaults:
    symbols: [NSUserDefaults]
    confidence: sometimes
    required_reason: " CA92.1 ,, 	1C8F.1 ,"
    api_type: NSPrivacyAccessedAPITypeUserDefaults
  DiskSpace:
    symbols: [statfs]
    confidence: sometimes
    api_type: NSPrivacyAccessedAPICategoryDiskSpace
  Keyboards:
    symbols: [activeInputModes]
    confidence: LIKELY
    api_type: CustomCategory
  SystemBootTime:
    symbols: [systemUptime]
    api_type: ""
  Quoted:
    symbols: ["3", 'true', plain text]
    confidence: Heuristic
  Empty:
    symbols: []
)");
    const auto apis = PolicyLoader::lockedSensitiveAPIs();
    ASSERT_EQ(apis.size(), 5u);
    // The file has six entries, but one without symbols does not enter the detail map.
    EXPECT_FALSE(apis.contains("Empty"));

    const auto& defaults = apis.at("UserDefaults");
    EXPECT_EQ(defaults.confidence, IssueConfidence::heuristic);
    EXPECT_EQ(defaults.requiredReasons, (std::vector<std::string>{"CA92.1", "1C8F.1"}));
    // The file says NSPrivacyAccessedAPIType, and loading turns that prefix into
    // NSPrivacyAccessedAPICategory. Other texts, such as CustomCategory below, stay as they are.
    EXPECT_EQ(defaults.apiType, "NSPrivacyAccessedAPICategoryUserDefaults");

    EXPECT_EQ(apis.at("DiskSpace").confidence, IssueConfidence::confirmed);
    EXPECT_EQ(apis.at("DiskSpace").apiType, "NSPrivacyAccessedAPICategoryDiskSpace");
    EXPECT_TRUE(apis.at("DiskSpace").requiredReasons.empty());

    EXPECT_EQ(apis.at("Keyboards").confidence, IssueConfidence::likely);
    EXPECT_EQ(apis.at("Keyboards").apiType, "CustomCategory");
    // An empty api_type stays empty, and no category is made up from the entry's name.
    EXPECT_EQ(apis.at("SystemBootTime").apiType, "");
    EXPECT_EQ(apis.at("SystemBootTime").confidence, IssueConfidence::heuristic);
    // Quoted values that look like a number or a truth value are taken as texts.
    EXPECT_EQ(apis.at("Quoted").symbols, (std::vector<std::string>{"3", "true", "plain text"}));
    EXPECT_EQ(apis.at("Quoted").confidence, IssueConfidence::heuristic);

    // The symbol map keeps every entry, the empty one too.
    const auto symbols = PolicyLoader::lockedSensitiveAPISymbols();
    ASSERT_EQ(symbols.size(), 6u);
    EXPECT_TRUE(symbols.at("Empty").empty());

    // The checkers' views.
    const auto view = PolicyLoader::requiredReasonView(apis);
    // Only the two entries whose type starts with NSPrivacyAccessedAPICategory remain. Keyboards
    // has a type of its own, SystemBootTime an empty one and Quoted none.
    EXPECT_EQ(view.size(), 2u);
    EXPECT_TRUE(view.contains("UserDefaults") && view.contains("DiskSpace"));
    EXPECT_EQ(PolicyLoader::scannerView(apis), view);
    PolicyLoader::SensitiveAPIMap noCategory = {{"Quoted", apis.at("Quoted")}};
    // When no entry has such a category, scannerView returns the whole map rather than an empty
    // one, so there is still something to scan for.
    EXPECT_EQ(PolicyLoader::scannerView(noCategory), noCategory);
}

TEST_F(PolicyLoaderTest, AFileWhoseEntriesAllLackSymbolsServesOnlyTheSymbolMap)
{
    write(installed(), "sensitive_apis.yaml", "sensitive_apis:\n  A:\n    symbols: []\n");
    write(beside(), "sensitive_apis.yaml", markerAPIs);
    // Entry A has no symbols, which leaves the detail map of this file empty. That counts as no
    // value, and the search goes on to the next copy.
    EXPECT_EQ(PolicyLoader::lockedSensitiveAPIs().count("Marker"), 1u);
    const auto symbols = PolicyLoader::lockedSensitiveAPISymbols();
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_TRUE(symbols.at("A").empty());

    // Even a map without entries is an answer for the symbol map, so Marker must not appear there,
    // while the detail map goes on to it again.
    write(installed(), "sensitive_apis.yaml", "sensitive_apis: {}\n");
    reset();
    EXPECT_EQ(PolicyLoader::lockedSensitiveAPIs().count("Marker"), 1u);
    EXPECT_TRUE(PolicyLoader::lockedSensitiveAPISymbols().empty());
}

TEST_F(PolicyLoaderTest, AliasesExpandButCannotExplode)
{
    // The anchor sits under a top-level key that the loader does not use, so aliases have to work
    // across the whole file.
    write(installed(), "sensitive_apis.yaml", R"(shared: &common [alpha, beta]
sensitive_apis:
  One: {symbols: *common}
  Two: {symbols: *common, confidence: likely}
)");
    const auto apis = PolicyLoader::lockedSensitiveAPIs();
    ASSERT_EQ(apis.size(), 2u);
    EXPECT_EQ(apis.at("Two").symbols, (std::vector<std::string>{"alpha", "beta"}));

    // Nine levels of ten-fold aliases would be a billion nodes.
    std::string bomb = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    // Each level is a list of ten aliases to the level before, so a1 stands for 100 values, a2 for
    // 1000 and a8 for the full billion, while the text stays below a kilobyte.
    for (int level = 1; level < 9; ++level) {
        const auto prev = "*a" + std::to_string(level - 1);
        bomb += "a" + std::to_string(level) + ": &a" + std::to_string(level) + " [";
        for (int i = 0; i < 10; ++i) {
            bomb += (i ? ", " : "") + prev;
        }
        bomb += "]\n";
    }
    // The symbols of Bomb are fine by themselves and the expansion hangs on extra alone. The file
    // is passed over all the same, and Marker answers.
    bomb += "sensitive_apis:\n  Bomb:\n    symbols: [x]\n    extra: *a8\n";
    write(installed(), "sensitive_apis.yaml", bomb);
    write(beside(), "sensitive_apis.yaml", markerAPIs);
    reset();
    EXPECT_EQ(PolicyLoader::lockedSensitiveAPIs().count("Marker"), 1u);
}

TEST_F(PolicyLoaderTest, CachedValuesStayUntilReset)
{
    write(installed(), "risky_frameworks.yaml", "risky_frameworks: [First]\n");
    write(installed(), "risk_scoring.yaml", "risk_weights: {missing_manifest_per_framework: 1, no_main_manifest: 1, "
                                            "risky_framework_per_sdk: 1, sensitive_api_per_detection: 1}\n"
                                            "risk_thresholds: {high: 1, medium: 1}\n"
                                            "criteria_metadata: {last_verified: first}\n");
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"First"});
    EXPECT_EQ(config().highThreshold, 1);
    EXPECT_EQ(PolicyLoader::loadCriteriaMetadata().lastVerified, "first");

    write(installed(), "risky_frameworks.yaml", "risky_frameworks: [Second]\n");
    write(installed(), "risk_scoring.yaml", "risk_weights: {missing_manifest_per_framework: 1, no_main_manifest: 1, "
                                            "risky_framework_per_sdk: 1, sensitive_api_per_detection: 1}\n"
                                            "risk_thresholds: {high: 2, medium: 1}\n"
                                            "criteria_metadata: {last_verified: second}\n");
    // The file now says Second, but without a reset the list and the configuration stay at what
    // was read first.
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"First"});
    EXPECT_EQ(config().highThreshold, 1);
    // The metadata is not cached, so it already follows the new file.
    EXPECT_EQ(PolicyLoader::loadCriteriaMetadata().lastVerified, "second");

    reset();
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"Second"});
    EXPECT_EQ(config().highThreshold, 2);
}

TEST_F(PolicyLoaderTest, LoadsAndResetsFromManyThreadsStayConsistent)
{
    write(installed(), "risky_frameworks.yaml", "risky_frameworks: [Only]\n");
    // One thread keeps dropping the caches while the other five keep reading. The file does not
    // change, so whether a read comes from the cache or from disk, any result but Only points to a
    // half-built or mixed-up value.
    std::vector<std::jthread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 6; ++t) {
        // The number t is copied because the loop goes on changing it, while wrong is shared by
        // reference and is therefore atomic.
        threads.emplace_back([&wrong, t] {
            for (int i = 0; i < 50; ++i) {
                if (t == 0) {
                    PolicyLoader::lockedResetCaches();
                } else if (PolicyLoader::lockedRiskyFrameworks() != std::vector<std::string>{"Only"}) {
                    ++wrong;
                }
            }
        });
    }
    // Destroying a jthread joins it, so all threads are done before wrong is read. The call must
    // also stay ahead of the end of the test: wrong is declared after threads and would be
    // destroyed first, with threads still using it.
    threads.clear();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(PolicyLoaderRecords, HelpersAndRecordForms)
{
    EXPECT_EQ(PolicyLoader::defaultConfidence("UserDefaults"), IssueConfidence::heuristic);
    EXPECT_EQ(PolicyLoader::defaultConfidence("ActiveKeyboards"), IssueConfidence::heuristic);
    // Names are compared with their case, so this spelling falls to the general default.
    EXPECT_EQ(PolicyLoader::defaultConfidence("userdefaults"), IssueConfidence::confirmed);
    EXPECT_EQ(PolicyLoader::defaultConfidence("DiskSpace"), IssueConfidence::confirmed);

    // Names are put into lower case, so OpenSSL and openssl become a single entry.
    EXPECT_EQ(PolicyLoader::requiredSDKNameSet({"FirebaseCore", "OpenSSL", "openssl"}),
              (std::set<std::string>{"firebasecore", "openssl"}));
    EXPECT_EQ(PolicyLoader::sdkAliasGroups().size(), 4u);
    EXPECT_EQ(PolicyLoader::sdkAliasGroups().at("onesignal").size(), 3u);

    // Written without quotes, most of these names would come back as something else: a map, a
    // comment, a truth value or null. The round trip shows that toYAML writes them so that they
    // return as the same texts.
    const RiskyFrameworksPolicy policy{{"Plain", "with: colon", "\"quoted\"", "#hash", "true", ""}};
    EXPECT_EQ(RiskyFrameworksPolicy::fromYAML(policy.toYAML()), policy);
    // An empty list has to survive the round trip as an empty policy and not turn into a failed
    // read.
    EXPECT_EQ(RiskyFrameworksPolicy::fromYAML(RiskyFrameworksPolicy{}.toYAML()), RiskyFrameworksPolicy{});
    // Valid YAML is not enough: without the risky_frameworks key there is no policy at all.
    EXPECT_FALSE(RiskyFrameworksPolicy::fromYAML("required_manifest_sdks: [A]\n"));
}

}  // namespace
}  // namespace quorvane
