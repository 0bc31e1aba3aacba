/*
 * Turns a scan result into a SARIF 2.1.0 log. log() walks the groups of findings in a fixed order
 * and passes them to a LogBuilder, which collects the rules and the results that point at them by
 * index; the finished lists are then wrapped in the tool, run and root objects. generate() is the
 * way to text: it calls log(), strips direction controls from the strings of the tree and
 * serialises it with sorted keys. Apart from the settings and, for relative paths, the working
 * directory, the output follows from the arguments.
 */
#include "QuorvaneCore/Reports/SARIFReportGenerator.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/ArtifactJSON.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"

#include <filesystem>
#include <map>
#include <vector>

namespace quorvane::SARIFReportGenerator {

namespace {

using json::Json;

Json textObject(std::string_view text)
{
    Json o = Json::object();
    o["text"] = std::string(text);
    return o;
}

// Collects rules and results side by side. A rule's position in rules_ is what its results store
// as ruleIndex, so rules are appended and never moved or removed.
class LogBuilder {
public:
    explicit LogBuilder(std::optional<Json> location) : location_(std::move(location)) {}

    // The first call for an id registers the rule and fixes its name, description and link; later
    // calls with that id add just a result, and their values for those fields are dropped. Two
    // frameworks without a manifest thus give one rule and two results with the same ruleIndex.
    void add(const std::string& ruleId, std::string_view name, std::string_view shortDescription,
             const std::optional<std::string>& docURL, std::string_view level, std::string_view message)
    {
        std::int64_t index = 0;
        if (auto it = indices_.find(ruleId); it != indices_.end()) {
            index = it->second;
        } else {
            // Taken before the push_back below, so it equals the position the new rule is about to
            // get.
            index = static_cast<std::int64_t>(rules_.size());
            indices_.emplace(ruleId, index);
            Json rule = Json::object();
            rule["id"] = ruleId;
            rule["name"] = std::string(name);
            rule["shortDescription"] = textObject(shortDescription);
            if (docURL) {
                rule["fullDescription"] = textObject(*docURL);
            }
            rules_.push_back(std::move(rule));
        }
        Json result = Json::object();
        result["ruleId"] = ruleId;
        result["ruleIndex"] = index;
        result["level"] = std::string(level);
        result["message"] = textObject(message);
        // The same location goes on each result; without one the key is left out instead of being
        // written as null.
        if (location_) {
            result["locations"] = Json::array({*location_});
        }
        results_.push_back(std::move(result));
    }

    bool empty() const { return results_.empty(); }
    Json rules() const { return rules_; }
    Json results() const { return results_; }

private:
    std::optional<Json> location_;
    std::map<std::string, std::int64_t> indices_;
    Json rules_ = Json::array();
    Json results_ = Json::array();
};

std::string_view riskText(RiskLevel level)
{
    return json::toText(level);
}

}  // namespace

std::string fileURI(std::string_view path)
{
    std::filesystem::path p{std::string(path)};
    if (!p.is_absolute()) {
        std::error_code ec;
        const auto base = std::filesystem::current_path(ec);
        p = (ec ? std::filesystem::path("/") : base) / p;
    }
    const std::string text = p.generic_string();
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // The unsigned type keeps c >> 4 between 0 and 15 for bytes above 127, where a signed char
    // could give a negative index. An é in UTF-8 becomes %C3%A9.
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

json::Json log(const ScanResult& result, const std::optional<std::string>& artifactPath,
               std::string_view toolVersion, const LocalizationBundle& in)
{
    // One copy for the whole log, so links, product address and schema belong together even if
    // setCurrent runs meanwhile.
    const auto settings = ReportSettings::current();
    std::optional<Json> location;
    if (artifactPath && !artifactPath->empty()) {
        // A value that starts with "file:" is taken as a finished URI; encoding it again would
        // turn its percent signs into %25.
        const std::string uri = artifactPath->starts_with("file:") ? *artifactPath : fileURI(*artifactPath);
        Json artifact = Json::object();
        artifact["uri"] = uri;
        Json physical = Json::object();
        physical["artifactLocation"] = artifact;
        location = Json::object();
        (*location)["physicalLocation"] = physical;
    }
    LogBuilder b(location);

    if (!result.sensitiveAPIs.empty() && !result.hasMainManifest) {
        b.add("quorvane/missing-privacy-manifest", "Missing Privacy Manifest",
              "Main app PrivacyInfo.xcprivacy is missing while Required Reason APIs are present.",
              settings.appleURL("/documentation/bundleresources/privacy_manifest_files"), "error",
              "Missing main PrivacyInfo.xcprivacy (required for app-code Required Reason API usage).");
    }
    for (const auto& name : result.missingManifests) {
        b.add("quorvane/missing-framework-manifest", "Missing framework privacy manifest",
              "Embedded framework lacks PrivacyInfo.xcprivacy.", std::nullopt, "error",
              "Missing privacy manifest for framework: " + name);
    }
    for (const auto& name : result.sensitiveAPIs) {
        b.add("quorvane/sensitive-api", "Sensitive API usage",
              "Required-reason API may need declaration in PrivacyInfo.xcprivacy.",
              settings.appleURL(
                  "/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api"),
              "warning", "Sensitive API: " + name);
    }
    for (const auto& framework : result.riskyFrameworks) {
        b.add("quorvane/risky-framework", "Risky or tracked SDK",
              "Framework matches a known third-party / tracking SDK pattern.",
              settings.appleURL("/support/third-party-SDK-requirements/"), "warning",
              "Risky framework: " + framework.name);
    }
    if (const auto& readiness = result.appStoreReadiness) {
        // Checklist lines are plain text with no severity of their own, so the overall risk level
        // decides for them.
        const std::string_view checklistLevel = result.riskLevel == RiskLevel::high ? "error" : "warning";
        for (const auto& line : readiness->checklistToFix) {
            b.add("quorvane/app-store-readiness", "App Store readiness", "Checklist item to fix before submission.",
                  settings.appleURL("/app-store/review/guidelines/"), checklistLevel, line);
        }
        if (const auto& plist = readiness->plistCompliance) {
            // Two passes put the errors ahead of the warnings; findings of another severity are
            // left out. The suffix in the second pass gives warnings a rule of their own, so a
            // category with both kinds yields two rules.
            for (const auto& f : plist->findings) {
                if (f.severity == ReadinessSeverity::error) {
                    b.add("quorvane/plist-" + f.category, "Info.plist compliance", f.message, f.docURL, "error",
                          f.message);
                }
            }
            for (const auto& f : plist->findings) {
                if (f.severity == ReadinessSeverity::warning) {
                    b.add("quorvane/plist-" + f.category + "-warning", "Info.plist compliance", f.message, f.docURL,
                          "warning", f.message);
                }
            }
        }
        if (const auto& icons = readiness->iconCheck) {
            for (const auto& issue : icons->issues) {
                if (issue.severity == IconIssueSeverity::info) {
                    continue;
                }
                b.add("quorvane/icon-" + issue.id, "App icon", issue.message, issue.docURL,
                      issue.severity == IconIssueSeverity::error ? "error" : "warning", issue.message);
            }
        }
        if (const auto& extras = readiness->reviewExtras) {
            for (const auto& f : extras->findings) {
                // Unlike the plist and icon checks, these findings are kept at lower severities
                // too, as notes.
                const std::string_view level = f.severity == ReadinessSeverity::error     ? "error"
                                               : f.severity == ReadinessSeverity::warning ? "warning"
                                                                                          : "note";
                b.add("quorvane/review-" + f.category, "App Store review extras", f.message, f.docURL, level,
                      f.message);
            }
        }
    }
    if (result.accessibilityNutritionLabels && result.accessibilityNutritionLabels->needsAttention()) {
        b.add("quorvane/accessibility-nutrition-labels", "Accessibility Nutrition Labels",
              "Signals suggest App Store accessibility metadata may need attention.",
              settings.appleURL("/videos/play/wwdc2025/224/"), "warning",
              LocalizedString::text(in, "Recommendations below"));
    }
    // A scan without findings still yields one result, so its risk level, score and justification
    // reach the reader. This has to come after the other add calls, since it tests whether they
    // added anything.
    if (b.empty()) {
        const std::string_view level = result.riskLevel == RiskLevel::high     ? "error"
                                       : result.riskLevel == RiskLevel::medium ? "warning"
                                                                               : "note";
        b.add("quorvane/scan-summary", "Scan summary", "No individual SARIF rules fired; see risk level.",
              std::nullopt, level,
              "Quorvane scan: " + std::string(riskText(result.riskLevel)) + " (score " +
                  std::to_string(result.riskScore) + "). " + result.justification);
    }

    // Assignment copies the JSON values, so each object must be complete before it is put into its
    // parent: driver, tool, run, then root.
    Json driver = Json::object();
    driver["name"] = "Quorvane";
    driver["version"] = std::string(toolVersion);
    driver["informationUri"] = settings.productURL;
    driver["rules"] = b.rules();
    Json tool = Json::object();
    tool["driver"] = driver;
    Json run = Json::object();
    run["tool"] = tool;
    run["results"] = b.results();
    Json root = Json::object();
    // The address comes from the settings while the version below is fixed; a replaced schema
    // address has to describe the same version.
    root["$schema"] = settings.sarifSchemaURI;
    root["version"] = "2.1.0";
    root["runs"] = Json::array({run});
    return root;
}

namespace {
// Code-scanning pages show the messages as text: a name from a saved result
// cannot turn them around there.
void removeDirectionalFormatting(Json& value)
{
    if (value.is_string()) {
        auto& string = value.get_ref<std::string&>();
        if (text::hasDirectionalFormatting(string)) {
            string = text::withoutDirectionalFormatting(string);
        }
    } else if (value.is_structured()) {
        // Descends through arrays and object values, so strings at any depth are reached,
        // including rule ids and the artifact address. Object keys are not changed; they are fixed
        // names set above.
        for (auto& item : value) {
            removeDirectionalFormatting(item);
        }
    }
}
}  // namespace

std::string generate(const ScanResult& result, const std::optional<std::string>& artifactPath,
                     std::string_view toolVersion, const LocalizationBundle& in)
{
    Json document = log(result, artifactPath, toolVersion, in);
    // Works on the tree and so must run before the text is made. A caller that uses log() directly
    // gets the strings without this step.
    removeDirectionalFormatting(document);
    return artifacts::sortedJSONText(document);
}

}  // namespace quorvane::SARIFReportGenerator
