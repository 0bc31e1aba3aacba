/*
 * Turns a framework record into a display label, into JSON and back, and into a hash; an absent
 * version and an empty one give the same label but are hashed differently.
 */
#include "QuorvaneCore/Model/FrameworkInfo.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane {

std::string FrameworkInfo::displayName() const
{
    return displayName(LocalizedString::unknownUntrustedVersionShownAsN());
}

std::string FrameworkInfo::displayName(std::string_view notAvailable) const
{
    if (version && !version->empty()) {
        return name + " " + *version;
    }
    return name + " (" + std::string(notAvailable) + ")";
}

FrameworkInfo FrameworkInfo::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    return {json::required<std::string>(o, "name"), json::optional<std::string>(o, "version")};
}

json::Json FrameworkInfo::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "name", name);
    json::putIfPresent(o, "version", version);
    return o;
}

}  // namespace quorvane

std::size_t std::hash<quorvane::FrameworkInfo>::operator()(const quorvane::FrameworkInfo& f) const noexcept
{
    std::size_t h = std::hash<std::string>{}(f.name);
    // The presence bit adds a round for a present version, so an empty version normally hashes
    // apart from none, matching operator==, which tells the two apart.
    h = h * 31 + (f.version ? 1 : 0);
    if (f.version) {
        h = h * 31 + std::hash<std::string>{}(*f.version);
    }
    return h;
}
