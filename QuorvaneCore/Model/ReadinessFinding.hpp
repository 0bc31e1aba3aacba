#pragma once
// The finding row of the readiness family (Info.plist policy, review extras).

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class ReadinessSeverity { error, warning, info };

template <>
struct json::EnumTable<ReadinessSeverity> {
    static constexpr std::array<std::pair<ReadinessSeverity, std::string_view>, 3> cases{{
        {ReadinessSeverity::error, "error"},
        {ReadinessSeverity::warning, "warning"},
        {ReadinessSeverity::info, "info"},
    }};
};

struct ReadinessFinding {
    std::string category;  // area word, e.g. "ats", "privacy"
    ReadinessSeverity severity = ReadinessSeverity::info;
    std::string id;       // "area.rule" or "area.rule.subject"; the subject may hold dots
    std::string message;  // English, complete with the values that triggered it
    std::optional<std::string> docURL;

    static ReadinessFinding fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReadinessFinding&) const = default;
};

}  // namespace quorvane
