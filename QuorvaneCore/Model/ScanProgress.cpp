/*
 * Turns the English step text of a progress report back into its phase, first by the prefix of the
 * counted step, then by exact, case-sensitive comparison with a fixed table.
 */
#include "QuorvaneCore/Model/ScanProgress.hpp"

#include <array>
#include <utility>

namespace quorvane {

std::optional<ScanPhase> scanPhaseOfStep(std::string_view step)
{
    using P = ScanPhase;
    // Holds every phase except binaryScan, whose text varies. The size must equal the number of
    // rows: a larger one would add pairs with an empty text and the enum's first value, so an
    // empty step would read as extractingArchive.
    static constexpr std::array<std::pair<std::string_view, ScanPhase>, 22> steps{{
        {"Extracting archive", P::extractingArchive},
        {"Locating app", P::locatingApp},
        {"Starting analysis", P::startingAnalysis},
        {"Inventory", P::inventory},
        {"Sensitive API scan", P::sensitiveAPIScan},
        {"Privacy manifest checks", P::privacyManifestChecks},
        {"App Store readiness", P::appStoreReadiness},
        {"Readiness extras", P::readinessExtras},
        {"Plist and size checks", P::plistAndSizeChecks},
        {"Binary metadata", P::binaryMetadata},
        {"Icon validation", P::iconValidation},
        {"Policy validation", P::policyValidation},
        {"Review extras", P::reviewExtras},
        {"Network review signals", P::networkReviewSignals},
        {"Binary review signals", P::binaryReviewSignals},
        {"Privacy review signals", P::privacyReviewSignals},
        {"Tracking coherence", P::trackingCoherence},
        {"Readiness summary", P::readinessSummary},
        {"Risk calculation", P::riskCalculation},
        {"Done", P::done},
        {"App info", P::appInfo},
        {"Finalizing", P::finalizing},
    }};
    // "Binary scan 3/12" matches whatever follows the space; "Binary scan" without it gives no
    // phase.
    if (step.starts_with("Binary scan ")) {
        return P::binaryScan;
    }
    for (const auto& [text, phase] : steps) {
        if (text == step) {
            return phase;
        }
    }
    return std::nullopt;
}

}  // namespace quorvane
