#pragma once
// The criteria behind a scan: risky SDK names, SDKs that must ship a privacy
// manifest, the required-reason API categories, the risk-scoring weights and
// thresholds, and the provenance of the criteria.
//
// Each value is read from "risky_frameworks.yaml", "sensitive_apis.yaml" or
// "risk_scoring.yaml", looked up in four places, most specific first: the
// installed criteria folder (filled by the criteria feed), the core resource
// bundle, the folder of the running executable and the current directory.
// Every value is taken from the first copy that supplies it, and falls back
// to a built-in default, so a scan works with no criteria file at all.
//
// Locking: loaded values stay in process-wide caches. Every call of a cached
// loader, of loadRiskScoringConfig() and of resetCaches() must be made while
// holding policyLock() -- take it with withPolicyLock() or a locked form, for
// exactly one loader call. The loaders never take the lock themselves and the
// lock is not recursive. loadCriteriaMetadata() is not cached and needs no lock.
// A scan reads none of them: it is handed one Snapshot when it starts.

#include "QuorvaneCore/Criteria/CriteriaFiles.hpp"
#include "QuorvaneCore/Model/IssueConfidence.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

class PolicyLoader {
public:
    PolicyLoader() = delete;

    struct FileNames {
        static constexpr std::string_view riskyFrameworks = "risky_frameworks.yaml";
        static constexpr std::string_view sensitiveAPIs = "sensitive_apis.yaml";
        static constexpr std::string_view riskScoring = "risk_scoring.yaml";
    };

    // One required-reason API category as the scanners use it.
    struct SensitiveAPIDetail {
        std::vector<std::string> symbols;
        std::optional<std::string> apiType;
        std::vector<std::string> requiredReasons;
        IssueConfidence confidence = IssueConfidence::confirmed;

        bool operator==(const SensitiveAPIDetail&) const = default;
    };

    struct RiskScoringConfig {
        std::int64_t missingManifestWeight = 0;
        std::int64_t noMainManifestWeight = 0;
        std::int64_t riskyFrameworkWeight = 0;
        std::int64_t sensitiveAPIWeight = 0;
        std::int64_t accessibilityNutritionWeight = 0;
        std::int64_t highThreshold = 0;
        std::int64_t mediumThreshold = 0;

        bool operator==(const RiskScoringConfig&) const = default;
    };

    struct CriteriaMetadata {
        std::optional<std::string> lastVerified;  // as written in the file
        std::optional<std::string> sourceURL;     // an http or https URL

        bool operator==(const CriteriaMetadata&) const = default;
        // The shared value with both fields absent.
        static const CriteriaMetadata& empty();
    };

    using SensitiveAPIMap = std::map<std::string, SensitiveAPIDetail>;
    using SymbolMap = std::map<std::string, std::vector<std::string>>;

    // Every cached criteria value, read together under one hold of the lock,
    // so that they come from one version of the criteria even while a
    // criteria pack is being installed.
    struct Snapshot {
        std::vector<std::string> riskyFrameworks;
        std::vector<std::string> requiredManifestSDKs;
        SensitiveAPIMap sensitiveAPIs;
        SymbolMap sensitiveAPISymbols;
        RiskScoringConfig riskScoring;

        bool operator==(const Snapshot&) const = default;
    };
    // The current criteria; takes the lock itself.
    static std::shared_ptr<const Snapshot> snapshot();

    enum class CandidateSource { installedFolder, resourceBundle, executableFolder, currentDirectory };

    // One existing copy of a criteria file. For the resource bundle, path is
    // the resource's path inside the bundle ("criteria/risk_scoring.yaml").
    struct Candidate {
        CandidateSource source;
        std::filesystem::path path;

        bool operator==(const Candidate&) const = default;
    };

    // The existing copies of a criteria file, in lookup order.
    static std::vector<Candidate> policyFileCandidates(std::string_view fileName);

    // Quorvane/criteria inside the application-support folder, where the
    // criteria feed installs a pack (CriteriaUpdater). Not created here.
    static std::filesystem::path installedCriteriaDirectory();

    // Cached loaders: call with policyLock() held.
    static std::vector<std::string> loadRiskyFrameworks();
    static std::vector<std::string> loadRequiredManifestSDKs();
    static SensitiveAPIMap loadSensitiveAPIs();
    static SymbolMap loadSensitiveAPISymbols();
    static RiskScoringConfig loadRiskScoringConfig();
    // Forgets every cached value; call with policyLock() held.
    static void resetCaches();

    // Read anew on every call; no lock needed.
    static CriteriaMetadata loadCriteriaMetadata();

    // The confidence of an entry whose file gives none: heuristic for
    // "UserDefaults", "SystemBootTime" and "ActiveKeyboards", else confirmed.
    static IssueConfidence defaultConfidence(std::string_view entryName);

    // The process-wide, non-recursive lock around the caches.
    static std::mutex& policyLock();

    template <typename Body>
    static auto withPolicyLock(Body&& body) -> decltype(body())
    {
        std::lock_guard lock(policyLock());
        return body();
    }

    static std::vector<std::string> lockedRiskyFrameworks();
    static SensitiveAPIMap lockedSensitiveAPIs();
    static std::vector<std::string> lockedRequiredManifestSDKs();
    static SymbolMap lockedSensitiveAPISymbols();
    static void lockedResetCaches();

    // Views the checkers build from the loaded values.
    // Entries whose apiType begins with "NSPrivacyAccessedAPICategory".
    static SensitiveAPIMap requiredReasonView(const SensitiveAPIMap& all);
    // The required-reason view when it is not empty, else everything.
    static SensitiveAPIMap scannerView(const SensitiveAPIMap& all);
    // Every name in lower case.
    static std::set<std::string> requiredSDKNameSet(const std::vector<std::string>& names);
    // Lower-case SDK name to the lower-case names that also count as it.
    static const std::map<std::string, std::set<std::string>>& sdkAliasGroups();

    // The built-in values used when no copy of a file supplies one.
    static const std::vector<std::string>& builtInRiskyFrameworks();
    static const std::vector<std::string>& builtInRequiredManifestSDKs();
    static const SensitiveAPIMap& builtInSensitiveAPIs();
    static const SymbolMap& builtInSensitiveAPISymbols();
    static RiskScoringConfig builtInRiskScoringConfig();

    // Converts the entries of a decoded "sensitive_apis.yaml": entries without
    // symbols are left out, reasons are split at commas, the confidence and
    // the category name are normalised.
    static SensitiveAPIMap convertSensitiveAPIs(const std::map<std::string, SensitiveAPIEntry>& entries);

    // Where the lookup goes, for tests: the resource bundle can be left out
    // and the executable's folder replaced. The installed folder follows
    // fs::applicationSupportDirectory() and the current directory the process.
    struct LookupOverride {
        bool useResourceBundle = true;
        std::optional<std::filesystem::path> executableFolder;
    };
    static void setLookupOverride(std::optional<LookupOverride> lookup);
};

}  // namespace quorvane
