#pragma once
// One framework of the app bundle's Frameworks folder.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct FrameworkInfo {
    std::string name;                    // folder name without its extension
    std::optional<std::string> version;  // absent when unknown or untrusted

    // "Name 1.2.3"; "Name (N/A)" when the version is absent or empty, with
    // "N/A" in the interface language. A version of blanks counts as present.
    std::string displayName() const;
    // The same with a given placeholder for the missing version.
    std::string displayName(std::string_view notAvailable) const;

    static FrameworkInfo fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const FrameworkInfo&) const = default;
};

}  // namespace quorvane

template <>
struct std::hash<quorvane::FrameworkInfo> {
    std::size_t operator()(const quorvane::FrameworkInfo& f) const noexcept;
};
