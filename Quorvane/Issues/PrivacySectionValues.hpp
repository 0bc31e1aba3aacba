#pragma once
// What the privacy, SDK, build and accessibility cards of the results show,
// derived from one scan result: the required-reason and tracking
// highlights, the framework list and its copied text, the SDK inventory in
// display order, whether the prepared-manifest banner is offered, the build
// inspector's rows and the accessibility labels' blocks. Plain functions;
// texts in the interface language unless they come from the scan.

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::issues {

// ---- privacy highlights

// Lines of the readiness checklist starting with "Required Reason API —".
std::vector<std::string> requiredReasonHighlights(const AppStoreReadinessResult& readiness);
// Lines starting with "Privacy manifest —" or "Tracking —".
std::vector<std::string> privacyManifestHighlights(const AppStoreReadinessResult& readiness);
// Each group shows at most this many lines; the counter gives them all.
inline constexpr std::size_t highlightLinesShown = 3;

// ---- frameworks

// Up to this many frameworks the chips are always shown.
inline constexpr std::size_t frameworkChipsAlwaysShown = 24;
bool showsFrameworkChips(std::size_t count, bool expanded);
// "name<TAB>version" per framework ("N/A" in the interface language without
// a version), joined by line feeds, no line feed at the end.
std::string frameworkListText(const std::vector<FrameworkInfo>& frameworks);

// ---- SDK inventory

inline constexpr std::size_t inventoryAlwaysShown = 10;
bool showsInventoryTable(std::size_t count, bool expanded);
// A stable copy: high, medium, low, unknown; within a level by name under
// the interface language's collation, ignoring letter case. Names equal
// apart from case keep their order.
std::vector<ThirdPartySDK> sortedInventory(const std::vector<ThirdPartySDK>& inventory);
std::string_view riskIcon(SDKRiskLevel level);
// The design system's badge status: "error", "warning", "success", "info".
std::string_view riskStatus(SDKRiskLevel level);
// "HIGH", "MEDIUM", "LOW" looked up; "UNKNOWN" as is.
std::string riskBadgeText(SDKRiskLevel level);

// ---- prepared privacy manifest banner

// No root manifest, a required-reason readiness line, or a prepared
// manifest with accessed-API entries.
bool showsManifestBanner(const ScanResult& result);

// ---- build inspector

struct InspectorRow {
    std::string label;
    std::string value;
    bool monospaced = false;
    // A theme colour name ("successText", "warningText", "errorText");
    // empty for the primary text colour.
    std::string valueColor;
    bool operator==(const InspectorRow&) const = default;
};

struct InspectorSection {
    std::string title;  // "Identity", "Build Details", "Composition" (localized)
    std::vector<InspectorRow> rows;
};

// "2.1 (45)", "2.1", "(45)" or empty.
std::string inspectorVersionText(const std::optional<AppInfo>& appInfo);
// The target platform as the inspector shows it, in the interface language:
// "iOS (iPhone & iPad) (high)", "macOS (medium)", "Unknown (low)"; in
// Spanish "iOS (iPhone y iPad) (media)".
std::string platformLine(const TargetPlatformInfo& platform);

std::vector<InspectorSection> buildInspectorSections(const ScanResult& result, const std::optional<AppInfo>& appInfo);

// ---- accessibility nutrition labels

struct AccessibilityFeatureRow {
    std::string name;
    bool buildTimeCheckable = false;
    std::string chipText;     // "Build-time check" or "Manual evaluation"
    std::string criteriaURL;  // empty when it does not form a valid address
    std::string linkLabel;    // "Captions — Open evaluation criteria…"
};
std::vector<AccessibilityFeatureRow> accessibilityFeatureRows();

struct ResourceLink {
    std::string title;
    std::string url;
};
std::vector<ResourceLink> accessibilityResourceLinks();

}  // namespace quorvane::issues
