#pragma once
// One required-reason API found in a build.

#include "QuorvaneCore/Model/IssueConfidence.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct DetectedSensitiveAPI {
    std::string name;                        // criteria entry that matched, e.g. "UserDefaults"
    std::optional<std::string> apiType;      // e.g. "NSPrivacyAccessedAPICategoryUserDefaults"
    std::vector<std::string> requiredReasons;  // reason codes the criteria accept
    IssueConfidence confidence = IssueConfidence::confirmed;  // over the whole bundle
    // For the main executable, when established; takes precedence over
    // confidence wherever an effective confidence is asked for.
    std::optional<IssueConfidence> mainBinaryConfidence;
    std::vector<std::string> evidence;  // symbols or strings that matched, in order

    IssueConfidence effectiveConfidence() const { return mainBinaryConfidence.value_or(confidence); }

    // Keys are written in the order name, apiType, requiredReasons,
    // confidence, evidence, mainBinaryConfidence.
    static DetectedSensitiveAPI fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const DetectedSensitiveAPI&) const = default;
};

}  // namespace quorvane
