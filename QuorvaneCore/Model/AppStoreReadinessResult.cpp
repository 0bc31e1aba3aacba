/*
 * Puts the detected languages into words and converts the readiness result, with its language
 * metrics, to and from JSON. The result is read leniently, with defaults for missing keys, while
 * the language metrics need all their keys once they are there. Reading and writing name the same
 * keys, so a new field must be added to both.
 */
#include "QuorvaneCore/Model/AppStoreReadinessResult.hpp"

namespace quorvane {

std::string LanguageMetrics::detectedLanguages() const
{
    // Built from the two flags alone; the counts play no part. Both set gives "Swift,
    // Objective-C", and neither gives an empty text.
    std::string out;
    if (swiftDetected) {
        out = "Swift";
    }
    if (objectiveCDetected) {
        // A text that is not empty here means Swift was written before, so the separator is
        // needed; with Objective-C alone there is no leading comma.
        out += out.empty() ? "Objective-C" : ", Objective-C";
    }
    return out;
}

std::string LanguageMetrics::detectionSummary() const
{
    // Unlike detectedLanguages, this names both languages whatever the flags say. Swift alone
    // gives "Swift: detected, Objective-C: not detected" followed by the note that the binary may
    // be stripped, since missing class symbols do not prove that the language is unused.
    std::string out = swiftDetected ? "Swift: detected" : "Swift: not detected";
    out += ", ";
    out += objectiveCDetected ? "Objective-C: detected"
                              : "Objective-C: not detected (no ObjC class symbols in binary — may be stripped)";
    return out;
}

LanguageMetrics LanguageMetrics::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    LanguageMetrics m;
    // These four keys are required, although the languageMetrics record as a whole may be absent
    // from the result.
    m.swiftDetected = json::required<bool>(o, "swiftDetected");
    m.swiftSymbolCount = json::required<std::int64_t>(o, "swiftSymbolCount");
    m.objectiveCDetected = json::required<bool>(o, "objectiveCDetected");
    m.objectiveCClassCount = json::required<std::int64_t>(o, "objectiveCClassCount");
    return m;
}

json::Json LanguageMetrics::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "swiftDetected", swiftDetected);
    json::put(o, "swiftSymbolCount", swiftSymbolCount);
    json::put(o, "objectiveCDetected", objectiveCDetected);
    json::put(o, "objectiveCClassCount", objectiveCClassCount);
    return o;
}

AppStoreReadinessResult AppStoreReadinessResult::fromJSON(const json::Json& value)
{
    using Texts = std::vector<std::string>;
    using json::valueOr;
    const auto& o = json::expectObject(value);
    AppStoreReadinessResult r;
    // Lists missing from the record are left empty, so it can still be read when it lacks some of
    // them.
    r.missingRequiredPlistKeys = valueOr<Texts>(o, "missingRequiredPlistKeys");
    r.usageDescriptionGaps = valueOr<Texts>(o, "usageDescriptionGaps");
    r.sizeWarnings = valueOr<Texts>(o, "sizeWarnings");
    r.binaryArchitectures = valueOr<Texts>(o, "binaryArchitectures");
    r.entitlementsList = valueOr<Texts>(o, "entitlementsList");
    r.iconWarnings = valueOr<Texts>(o, "iconWarnings");
    r.versionShort = json::optional<std::string>(o, "versionShort");
    r.versionBuild = json::optional<std::string>(o, "versionBuild");
    // A missing flag reads as false, so it cannot be told from one that was written as false. The
    // same holds for the two flags further down.
    r.exportComplianceUsesEncryption = valueOr<bool>(o, "exportComplianceUsesEncryption", false);
    r.executableTextSizeBytes = json::optional<std::int64_t>(o, "executableTextSizeBytes");
    r.deprecatedAPIsDetected = valueOr<Texts>(o, "deprecatedAPIsDetected");
    r.swiftRuntimePresent = valueOr<bool>(o, "swiftRuntimePresent", false);
    r.launchScreenPresent = valueOr<bool>(o, "launchScreenPresent", false);
    r.checklistToFix = valueOr<Texts>(o, "checklistToFix");
    r.checklistOk = valueOr<Texts>(o, "checklistOk");
    // Each nested record stays absent when its key is missing, which keeps a check without a
    // result apart from one whose result is empty.
    r.languageMetrics = json::optional<LanguageMetrics>(o, "languageMetrics");
    r.iconCheck = json::optional<IconCheckResult>(o, "iconCheck");
    r.plistCompliance = json::optional<PlistComplianceResult>(o, "plistCompliance");
    r.reviewExtras = json::optional<AppStoreReviewExtrasResult>(o, "reviewExtras");
    return r;
}

json::Json AppStoreReadinessResult::toJSON() const
{
    using json::put;
    using json::putIfPresent;
    json::Json o = json::Json::object();
    // Lists and flags are written even when empty or false, so a result decoded from an empty
    // object comes out with nine empty lists and three false flags, but none of the optional keys.
    put(o, "missingRequiredPlistKeys", missingRequiredPlistKeys);
    put(o, "usageDescriptionGaps", usageDescriptionGaps);
    put(o, "sizeWarnings", sizeWarnings);
    put(o, "binaryArchitectures", binaryArchitectures);
    put(o, "entitlementsList", entitlementsList);
    put(o, "iconWarnings", iconWarnings);
    putIfPresent(o, "versionShort", versionShort);
    putIfPresent(o, "versionBuild", versionBuild);
    put(o, "exportComplianceUsesEncryption", exportComplianceUsesEncryption);
    putIfPresent(o, "executableTextSizeBytes", executableTextSizeBytes);
    put(o, "deprecatedAPIsDetected", deprecatedAPIsDetected);
    put(o, "swiftRuntimePresent", swiftRuntimePresent);
    put(o, "launchScreenPresent", launchScreenPresent);
    put(o, "checklistToFix", checklistToFix);
    put(o, "checklistOk", checklistOk);
    putIfPresent(o, "languageMetrics", languageMetrics);
    putIfPresent(o, "iconCheck", iconCheck);
    putIfPresent(o, "plistCompliance", plistCompliance);
    putIfPresent(o, "reviewExtras", reviewExtras);
    return o;
}

}  // namespace quorvane
