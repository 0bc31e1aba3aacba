#pragma once
// The built-in review contexts offered on the sample build: for each
// scenario an upload log and an App Store Connect metadata file, embedded
// from Resources/SampleReviewContext/.

#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class ReviewContextSampleScenario {
    clean,            // log without ITMS codes, complete metadata
    itmsBlockers,     // log with upload errors, the same complete metadata
    metadataMissing,  // log without ITMS codes, metadata with gaps
    mixed,            // log with upload errors, the same metadata with gaps
};

template <>
struct json::EnumTable<ReviewContextSampleScenario> {
    static constexpr std::array<std::pair<ReviewContextSampleScenario, std::string_view>, 4> cases{{
        {ReviewContextSampleScenario::clean, "clean"},
        {ReviewContextSampleScenario::itmsBlockers, "itmsBlockers"},
        {ReviewContextSampleScenario::metadataMissing, "metadataMissing"},
        {ReviewContextSampleScenario::mixed, "mixed"},
    }};
};

namespace SampleReviewContext {

// Resource folder below Resources/.
inline constexpr std::string_view folder = "SampleReviewContext";

// Resource names without extension: the log is "<name>.txt", the metadata
// "<name>.json".
std::string_view logResourceName(ReviewContextSampleScenario scenario);
std::string_view metadataResourceName(ReviewContextSampleScenario scenario);

// "SampleReviewContext/<name>.txt" and "SampleReviewContext/<name>.json".
std::string logResourcePath(ReviewContextSampleScenario scenario);
std::string metadataResourcePath(ReviewContextSampleScenario scenario);

struct LoadedSample {
    ReviewRoomContext context;    // the audit is always present, the diagnostics may be empty
    std::string transporterText;  // the log exactly as stored
    std::string metadataText;     // the metadata JSON exactly as stored

    bool operator==(const LoadedSample&) const = default;
};

// Reads both files, parses the log and audits the metadata. Nothing when a
// file is missing or the metadata does not decode; never throws.
std::optional<LoadedSample> load(ReviewContextSampleScenario scenario);

}  // namespace SampleReviewContext
}  // namespace quorvane
