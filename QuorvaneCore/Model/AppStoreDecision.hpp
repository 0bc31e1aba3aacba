#pragma once
// The three-way submission decision of a verdict.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <string_view>

namespace quorvane {

enum class AppStoreDecision { blocked, risky, ready };

template <>
struct json::EnumTable<AppStoreDecision> {
    static constexpr std::array<std::pair<AppStoreDecision, std::string_view>, 3> cases{{
        {AppStoreDecision::blocked, "blocked"},
        {AppStoreDecision::risky, "risky"},
        {AppStoreDecision::ready, "ready"},
    }};
};

// "BLOCKED", "RISKY", "READY TO SUBMIT": the English words, which are also
// their keys in the text table.
constexpr std::string_view headline(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return "BLOCKED";
    case AppStoreDecision::risky: return "RISKY";
    case AppStoreDecision::ready: return "READY TO SUBMIT";
    }
    return {};
}

// Symbol name shown with the decision.
constexpr std::string_view systemImage(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return "xmark.octagon.fill";
    case AppStoreDecision::risky: return "exclamationmark.triangle.fill";
    case AppStoreDecision::ready: return "checkmark.seal.fill";
    }
    return {};
}

// Higher is worse: blocked 2, risky 1, ready 0.
constexpr int severityRank(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return 2;
    case AppStoreDecision::risky: return 1;
    case AppStoreDecision::ready: return 0;
    }
    return 0;
}

}  // namespace quorvane
