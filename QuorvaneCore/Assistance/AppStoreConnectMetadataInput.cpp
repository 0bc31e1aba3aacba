/*
 * Converts an App Store Connect metadata record between its typed form and JSON, in both
 * directions. The top-level reader and writer handle the plain fields and pass two lists,
 * screenshot sets and in-app purchase products, to the JSON layer as typed vectors. Each key is
 * spelled once in a reader and once in the matching writer, so a rename has to be made in both or
 * a written document no longer reads back. Reading doesn't judge the values; it only moves them
 * into the struct.
 */
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataInput.hpp"

namespace quorvane {

using ScreenshotSet = AppStoreConnectMetadataInput::ScreenshotSet;
using InAppPurchaseProduct = AppStoreConnectMetadataInput::InAppPurchaseProduct;

ScreenshotSet ScreenshotSet::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ScreenshotSet s;
    s.platform = json::required<std::string>(o, "platform");
    s.localization = json::required<std::string>(o, "localization");
    s.display = json::optional<std::string>(o, "display");
    // Stored as given: a zero or negative count passes through here unchanged.
    s.count = json::required<std::int64_t>(o, "count");
    return s;
}

json::Json ScreenshotSet::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "platform", platform);
    json::put(o, "localization", localization);
    json::putIfPresent(o, "display", display);
    json::put(o, "count", count);
    return o;
}

InAppPurchaseProduct InAppPurchaseProduct::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    InAppPurchaseProduct p;
    p.productID = json::required<std::string>(o, "productID");
    p.status = json::required<std::string>(o, "status");
    // Required, so the false default in the struct doesn't stand in for a missing key.
    p.hasScreenshot = json::required<bool>(o, "hasScreenshot");
    p.reviewNotes = json::optional<std::string>(o, "reviewNotes");
    return p;
}

json::Json InAppPurchaseProduct::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "productID", productID);
    json::put(o, "status", status);
    json::put(o, "hasScreenshot", hasScreenshot);
    json::putIfPresent(o, "reviewNotes", reviewNotes);
    return o;
}

AppStoreConnectMetadataInput AppStoreConnectMetadataInput::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    AppStoreConnectMetadataInput in;
    in.privacyPolicyURL = json::optional<std::string>(o, "privacyPolicyURL");
    in.supportURL = json::optional<std::string>(o, "supportURL");
    in.ageRatingDeclared = json::required<bool>(o, "ageRatingDeclared");
    in.dsaTraderStatus = json::optional<std::string>(o, "dsaTraderStatus");
    in.appPrivacyAnswersDeclared = json::required<bool>(o, "appPrivacyAnswersDeclared");
    in.exportComplianceStatus = json::optional<std::string>(o, "exportComplianceStatus");
    in.screenshots = json::required<std::vector<ScreenshotSet>>(o, "screenshots");
    // Read independently of the list below: the "inAppPurchases" key is needed even when this flag
    // is false, and products listed beside a false flag are kept.
    in.usesInAppPurchases = json::required<bool>(o, "usesInAppPurchases");
    in.inAppPurchases = json::required<std::vector<InAppPurchaseProduct>>(o, "inAppPurchases");
    in.requiresLogin = json::required<bool>(o, "requiresLogin");
    in.demoAccountProvided = json::required<bool>(o, "demoAccountProvided");
    // The same key name occurs inside each product, but there it belongs to the nested object, so
    // the two notes never mix.
    in.reviewNotes = json::optional<std::string>(o, "reviewNotes");
    return in;
}

json::Json AppStoreConnectMetadataInput::toJSON() const
{
    json::Json o = json::Json::object();
    json::putIfPresent(o, "privacyPolicyURL", privacyPolicyURL);
    json::putIfPresent(o, "supportURL", supportURL);
    json::put(o, "ageRatingDeclared", ageRatingDeclared);
    json::putIfPresent(o, "dsaTraderStatus", dsaTraderStatus);
    json::put(o, "appPrivacyAnswersDeclared", appPrivacyAnswersDeclared);
    json::putIfPresent(o, "exportComplianceStatus", exportComplianceStatus);
    // Uses put rather than putIfPresent because fromJSON requires this key, even for an app with
    // no screenshots.
    json::put(o, "screenshots", screenshots);
    json::put(o, "usesInAppPurchases", usesInAppPurchases);
    json::put(o, "inAppPurchases", inAppPurchases);
    json::put(o, "requiresLogin", requiresLogin);
    json::put(o, "demoAccountProvided", demoAccountProvided);
    json::putIfPresent(o, "reviewNotes", reviewNotes);
    return o;
}

}  // namespace quorvane
