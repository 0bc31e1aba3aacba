/*
 * Turns a sample scenario into a filled review context. The scenario picks a log name and a
 * metadata name, the path functions add folder and extension, and load reads both files, decodes
 * and audits the metadata and parses the log. The two halves are independent, so the result pairs
 * whatever log and metadata the scenario names.
 */
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataInput.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

namespace quorvane::SampleReviewContext {

std::string_view logResourceName(ReviewContextSampleScenario scenario)
{
    switch (scenario) {
    case ReviewContextSampleScenario::clean: return "AppleReview_Clean_ITMS_Context_Sample";
    case ReviewContextSampleScenario::itmsBlockers: return "AppleReview_ITMS_Blockers_Context_Sample";
    case ReviewContextSampleScenario::metadataMissing: return "AppleReview_Metadata_Missing_ITMS_Context_Sample";
    case ReviewContextSampleScenario::mixed: return "AppleReview_ITMS_Context_Sample";
    }
    // Reached only by a value outside the enum. The name is then empty and logResourcePath gives
    // "SampleReviewContext/.txt".
    return {};
}

std::string_view metadataResourceName(ReviewContextSampleScenario scenario)
{
    // Scenarios that share a metadata file differ only in their log, so their audits start from
    // the same input.
    switch (scenario) {
    case ReviewContextSampleScenario::clean:
    case ReviewContextSampleScenario::itmsBlockers: return "AppleReview_Clean_Metadata_Context_Sample";
    case ReviewContextSampleScenario::metadataMissing:
    case ReviewContextSampleScenario::mixed: return "AppleReview_Metadata_Context_Sample";
    }
    return {};
}

std::string logResourcePath(ReviewContextSampleScenario scenario)
{
    return std::string(folder) + "/" + std::string(logResourceName(scenario)) + ".txt";
}

std::string metadataResourcePath(ReviewContextSampleScenario scenario)
{
    return std::string(folder) + "/" + std::string(metadataResourceName(scenario)) + ".json";
}

std::optional<LoadedSample> load(ReviewContextSampleScenario scenario)
{
    const auto log = ResourceBundle::file(logResourcePath(scenario));
    const auto metadata = ResourceBundle::file(metadataResourcePath(scenario));
    if (!log || !metadata) {
        return std::nullopt;
    }
    // Decoding comes before any part of the sample is filled, so a failure here never hands out
    // half a sample.
    auto input = json::decodeText<AppStoreConnectMetadataInput>(*metadata);
    if (!input) {
        return std::nullopt;
    }
    LoadedSample sample;
    sample.context.metadataAudit = AppStoreConnectMetadataAuditor::audit(*input);
    sample.context.transporterDiagnostics = TransporterLogParser::parse(*log);
    sample.transporterText = std::string(*log);
    sample.metadataText = std::string(*metadata);
    return sample;
}

}  // namespace quorvane::SampleReviewContext
