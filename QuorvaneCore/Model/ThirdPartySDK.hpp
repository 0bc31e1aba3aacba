#pragma once
// One row of the SDK inventory: an embedded framework or app extension, with
// its kind, privacy-manifest flag and risk.

#include "QuorvaneCore/Model/FrameworkInfo.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class SDKType { framework, appExtension };

template <>
struct json::EnumTable<SDKType> {
    static constexpr std::array<std::pair<SDKType, std::string_view>, 2> cases{{
        {SDKType::framework, "framework"},
        {SDKType::appExtension, "appExtension"},
    }};
};

// Label of a row's type ("Framework", "Extension") in the language given (by
// default the interface language).
std::string localizedLabel(SDKType type, const LocalizationBundle& in = LocalizedString::localizationBundle());

// Risk of an SDK. The enumerator values give the order:
// unknown < low < medium < high (callers showing higher risk first sort descending).
enum class SDKRiskLevel { unknown = 1, low = 2, medium = 3, high = 4 };

template <>
struct json::EnumTable<SDKRiskLevel> {
    static constexpr std::array<std::pair<SDKRiskLevel, std::string_view>, 4> cases{{
        {SDKRiskLevel::high, "high"},
        {SDKRiskLevel::medium, "medium"},
        {SDKRiskLevel::low, "low"},
        {SDKRiskLevel::unknown, "unknown"},
    }};
};

struct ThirdPartySDK {
    std::string id;  // by default "<type>-<name>"
    std::string name;
    std::optional<std::string> version;
    SDKType type = SDKType::framework;
    bool hasPrivacyManifest = false;
    SDKRiskLevel riskLevel = SDKRiskLevel::unknown;

    // A row whose id is made from type and name ("framework-Foo") when none is given.
    static ThirdPartySDK make(std::optional<std::string> id, std::string name, std::optional<std::string> version,
                              SDKType type, bool hasPrivacyManifest, SDKRiskLevel riskLevel);

    // "Name v1.2.3"; "Name (N/A)" when the version is absent or empty, with
    // "N/A" in the language given (by default the interface language).
    std::string displayName(const LocalizationBundle& in = LocalizedString::localizationBundle()) const;
    std::string displayName(std::string_view notAvailable) const;

    static ThirdPartySDK fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ThirdPartySDK&) const = default;
};

}  // namespace quorvane

template <>
struct std::hash<quorvane::ThirdPartySDK> {
    std::size_t operator()(const quorvane::ThirdPartySDK& s) const noexcept;
};
