#pragma once
// The privacy-centred risk level of a scan, stored as "LOW", "MEDIUM", "HIGH".

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <string_view>

namespace quorvane {

enum class RiskLevel { low, medium, high };

template <>
struct json::EnumTable<RiskLevel> {
    static constexpr std::array<std::pair<RiskLevel, std::string_view>, 3> cases{{
        {RiskLevel::low, "LOW"},
        {RiskLevel::medium, "MEDIUM"},
        {RiskLevel::high, "HIGH"},
    }};
};

}  // namespace quorvane
