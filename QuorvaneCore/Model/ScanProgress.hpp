#pragma once
// One progress report of a running scan: the phase it is in, the percent and
// the fixed English step text, and for a long step how far it has come.
//
// The phases are the steps of a scan, in the order a scan reaches them. A
// scan of an archive starts at extractingArchive, one of an .xcarchive at
// locatingApp; binaryScan comes only when the app has a main executable, and
// appInfo and finalizing only in the full scan. binaryScan and
// trackingCoherence may be reported several times in a row; no phase comes
// back once a later one has been reported.
//
// The percent is not monotonic: the analysis ends with 100 "Done", after
// which the full scan reports 92 "App info" and 98 "Finalizing".

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class ScanPhase {
    extractingArchive,      // "Extracting archive"
    locatingApp,            // "Locating app"
    startingAnalysis,       // "Starting analysis"
    inventory,              // "Inventory"
    binaryScan,             // "Binary scan k/N"
    sensitiveAPIScan,       // "Sensitive API scan"
    privacyManifestChecks,  // "Privacy manifest checks"
    appStoreReadiness,      // "App Store readiness"
    readinessExtras,        // "Readiness extras"
    plistAndSizeChecks,     // "Plist and size checks"
    binaryMetadata,         // "Binary metadata"
    iconValidation,         // "Icon validation"
    policyValidation,       // "Policy validation"
    reviewExtras,           // "Review extras"
    networkReviewSignals,   // "Network review signals"
    binaryReviewSignals,    // "Binary review signals"
    privacyReviewSignals,   // "Privacy review signals"
    trackingCoherence,      // "Tracking coherence"
    readinessSummary,       // "Readiness summary"
    riskCalculation,        // "Risk calculation"
    done,                   // "Done"
    appInfo,                // "App info"
    finalizing,             // "Finalizing"
};

// The phase of a step text as the scan words it: the exact texts above, and
// every text that begins with "Binary scan ". None for any other text.
std::optional<ScanPhase> scanPhaseOfStep(std::string_view step);

// How far a long step has come: extractingArchive counts unpacked bytes,
// binaryScan the executables read.
struct ScanStepAmount {
    std::uint64_t done = 0;
    std::uint64_t total = 0;

    bool operator==(const ScanStepAmount&) const = default;
};

struct ScanProgress {
    // percent is clamped into 0 to 100; step is kept as given.
    ScanProgress(ScanPhase phase, int percent, std::string step, std::optional<ScanStepAmount> amount = std::nullopt)
        : phase(phase), percent(std::clamp(percent, 0, 100)), step(std::move(step)), amount(amount)
    {
    }

    ScanPhase phase;
    int percent;
    std::string step;  // label of the step now running, as the pipeline words it
    std::optional<ScanStepAmount> amount;
};

}  // namespace quorvane
