/*
 * Maps issue categories to symbol names and reads the caption and the text out of an action,
 * whichever of its variant's alternatives it holds.
 */
#include "QuorvaneCore/Model/AppIssue.hpp"

namespace quorvane {

std::string_view systemImage(AppIssueCategory category)
{
    // There is no default case, so a compiler with switch warnings on can point out a category
    // added without a symbol.
    switch (category) {
    case AppIssueCategory::privacyManifest: return "doc.badge.gearshape.fill";
    case AppIssueCategory::sensitiveAPI: return "key.viewfinder";
    case AppIssueCategory::riskySDK: return "shippingbox.and.arrow.backward";
    case AppIssueCategory::tracking: return "eye.slash.fill";
    case AppIssueCategory::ats: return "lock.shield.fill";
    case AppIssueCategory::signInWithApple: return "person.badge.key.fill";
    case AppIssueCategory::exportCompliance: return "lock.rectangle.fill";
    case AppIssueCategory::entitlements: return "key.fill";
    case AppIssueCategory::backgroundModes: return "moon.zzz.fill";
    case AppIssueCategory::icon: return "app.fill";
    case AppIssueCategory::localization: return "globe";
    case AppIssueCategory::minimumOS: return "arrow.up.circle.fill";
    case AppIssueCategory::scenes: return "rectangle.on.rectangle";
    case AppIssueCategory::ipad: return "ipad";
    case AppIssueCategory::usageDescription: return "text.bubble.fill";
    case AppIssueCategory::accessibility: return "accessibility";
    case AppIssueCategory::binarySize: return "internaldrive";
    case AppIssueCategory::deprecatedAPI: return "xmark.octagon.fill";
    case AppIssueCategory::other: return "exclamationmark.triangle.fill";
    }
    // Reached only by a value outside the enumeration, such as a cast integer; it gets the same
    // symbol as other.
    return "exclamationmark.triangle.fill";
}

const std::string& AppIssueAction::displayName() const
{
    // The spelled-out return type matters: without it the lambda would return a copy, and this
    // method a reference to a destroyed temporary.
    return std::visit([](const auto& v) -> const std::string& { return v.displayName; }, value_);
}

const std::string& AppIssueAction::content() const
{
    return std::visit(
        [](const auto& v) -> const std::string& {
            // OpenDocumentation has no content member, so the choice must be made at compile time.
            // decay_t strips the const reference from the type of v, without which the comparison
            // would never match.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, OpenDocumentation>) {
                return v.url;
            } else {
                return v.content;
            }
        },
        value_);
}

}  // namespace quorvane
