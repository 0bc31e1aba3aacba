/*
 * Builds SDK inventory rows, names them for display, stores them as JSON and hashes them. Both
 * displayName forms end in the same code: the one that takes a language first looks up the "not
 * available" text and passes it on.
 */
#include "QuorvaneCore/Model/ThirdPartySDK.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane {

std::string localizedLabel(SDKType type, const LocalizationBundle& in)
{
    return type == SDKType::framework ? LocalizedString::frameworkType(in) : LocalizedString::extensionType(in);
}

std::string ThirdPartySDK::displayName(const LocalizationBundle& in) const
{
    return displayName(LocalizedString::unknownUntrustedVersionShownAsN(in));
}

ThirdPartySDK ThirdPartySDK::make(std::optional<std::string> id, std::string name, std::optional<std::string> version,
                                  SDKType type, bool hasPrivacyManifest, SDKRiskLevel riskLevel)
{
    // Must run before the next line, which moves name away. An id passed in is kept as given, even
    // an empty one; without one, framework and "Foo" give "framework-Foo".
    std::string rowId = id ? std::move(*id) : std::string(json::toText(type)) + "-" + name;
    return {std::move(rowId), std::move(name), std::move(version), type, hasPrivacyManifest, riskLevel};
}

std::string ThirdPartySDK::displayName(std::string_view notAvailable) const
{
    if (version && !version->empty()) {
        return name + " v" + *version;
    }
    return name + " (" + std::string(notAvailable) + ")";
}

ThirdPartySDK ThirdPartySDK::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ThirdPartySDK s;
    s.id = json::required<std::string>(o, "id");
    s.name = json::required<std::string>(o, "name");
    s.version = json::optional<std::string>(o, "version");
    s.type = json::required<SDKType>(o, "type");
    s.hasPrivacyManifest = json::required<bool>(o, "hasPrivacyManifest");
    s.riskLevel = json::required<SDKRiskLevel>(o, "riskLevel");
    return s;
}

json::Json ThirdPartySDK::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "name", name);
    json::putIfPresent(o, "version", version);
    json::put(o, "type", type);
    json::put(o, "hasPrivacyManifest", hasPrivacyManifest);
    json::put(o, "riskLevel", riskLevel);
    return o;
}

}  // namespace quorvane

std::size_t std::hash<quorvane::ThirdPartySDK>::operator()(const quorvane::ThirdPartySDK& s) const noexcept
{
    std::hash<std::string> text;
    // Mixes in the same six fields that operator== compares, so equal rows hash equally. A field
    // added to the struct may be left out here without breaking that.
    std::size_t h = text(s.id);
    h = h * 31 + text(s.name);
    // The presence flag gives an absent version and an empty one different input, since the two
    // compare unequal.
    h = h * 31 + (s.version ? 1 : 0);
    if (s.version) {
        h = h * 31 + text(*s.version);
    }
    h = h * 31 + static_cast<std::size_t>(s.type);
    h = h * 31 + (s.hasPrivacyManifest ? 1 : 0);
    h = h * 31 + static_cast<std::size_t>(s.riskLevel);
    return h;
}
