/*
 * Converts the accessibility label evaluation to and from a JSON object, with both directions
 * sharing the same four key names, so a key renamed in one must be renamed in the other.
 */
#include "QuorvaneCore/Model/AccessibilityNutritionLabelsResult.hpp"

namespace quorvane {

AccessibilityNutritionLabelsResult AccessibilityNutritionLabelsResult::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    AccessibilityNutritionLabelsResult r;
    r.status = json::required<Status>(o, "status");
    r.detectedSignals = json::required<std::vector<std::string>>(o, "detectedSignals");
    // A record without this key still decodes, with no signals grouped by label.
    r.signalsByLabel = json::valueOr<std::map<std::string, std::vector<std::string>>>(o, "signalsByLabel");
    r.recommendations = json::required<std::vector<std::string>>(o, "recommendations");
    return r;
}

json::Json AccessibilityNutritionLabelsResult::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "status", status);
    json::put(o, "detectedSignals", detectedSignals);
    json::put(o, "signalsByLabel", signalsByLabel);
    json::put(o, "recommendations", recommendations);
    return o;
}

}  // namespace quorvane
