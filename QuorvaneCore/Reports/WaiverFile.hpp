#pragma once
// The two files a CI pipeline keeps to accept findings it already knows:
// waivers (ids suppressed, each optionally until a moment) and a baseline
// (ids accepted as the starting point). Dates are ISO-8601 text.

#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct WaiverRule {
    std::string id;                  // CI finding id, matched exactly
    std::optional<Date> expiresAt;   // absent: never ends
    std::optional<std::string> reason;

    static WaiverRule fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const WaiverRule&) const = default;
};

struct WaiverFile {
    std::string schemaVersion;
    std::vector<WaiverRule> rules;

    static WaiverFile fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const WaiverFile&) const = default;
};

struct BaselineFile {
    std::string schemaVersion;
    std::vector<std::string> findingIDs;

    static BaselineFile fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const BaselineFile&) const = default;
};

}  // namespace quorvane
