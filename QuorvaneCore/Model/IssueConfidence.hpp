#pragma once
// How certain a finding is, strongest first.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <string_view>

namespace quorvane {

enum class IssueConfidence {
    confirmed,  // deterministic: a missing manifest, a malformed property list
    likely,     // less than confirmed, more than heuristic
    heuristic,  // a substring or symbol match that may come from system frameworks
};

// "Confirmed", "Likely", "Heuristic": fixed labels, never translated.
constexpr std::string_view displayName(IssueConfidence confidence)
{
    switch (confidence) {
    case IssueConfidence::confirmed: return "Confirmed";
    case IssueConfidence::likely: return "Likely";
    case IssueConfidence::heuristic: return "Heuristic";
    }
    return {};
}

template <>
struct json::EnumTable<IssueConfidence> {
    static constexpr std::array<std::pair<IssueConfidence, std::string_view>, 3> cases{{
        {IssueConfidence::confirmed, "confirmed"},
        {IssueConfidence::likely, "likely"},
        {IssueConfidence::heuristic, "heuristic"},
    }};
};

}  // namespace quorvane
