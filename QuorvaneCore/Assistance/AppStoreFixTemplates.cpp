// The ready-to-apply templates behind the fix kinds of issues. Fixed English
// texts: nothing from the scanned build is inserted, so nothing needs
// escaping here.

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"

#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

namespace quorvane::AppStoreFixGenerator {
namespace {

using Kind = AppStoreFixPayload::Kind;

// A fragment to merge into an existing manifest, so it has no plist header or enclosing dict. The
// domain is a placeholder for the developer to replace. As in the other templates, the text starts
// right after the opening parenthesis and ends right before the closing one, which avoids a blank
// first line and a final line feed.
constexpr std::string_view trackingAdd = R"(<!-- Patch for an existing PrivacyInfo.xcprivacy when adding tracking SDKs -->
<key>NSPrivacyTracking</key>
<true/>
<key>NSPrivacyTrackingDomains</key>
<array>
    <string>tracking.example.com</string>
</array>)";

// The value answers for an app without non-exempt encryption. The template can't know which case
// applies, so the comment inside the text tells the developer when to change it.
constexpr std::string_view encryptionExport =
    R"(<!-- Add inside <dict> of Info.plist (set to <true/> only if your app uses non-exempt encryption) -->
<key>ITSAppUsesNonExemptEncryption</key>
<false/>)";

// Replaces the whole dictionary instead of adding to it: merged into the old one, an existing
// NSAllowsArbitraryLoads entry would remain.
constexpr std::string_view atsReset =
    R"(<!-- Replace the existing NSAppTransportSecurity dict with this minimal, App-Review-friendly version -->
<key>NSAppTransportSecurity</key>
<dict>
    <key>NSAllowsArbitraryLoadsInWebContent</key>
    <true/>
</dict>)";

// A caseless enum serves as a namespace in Swift, so there is nothing to instantiate. The function
// is async and has to be awaited from the app's own code.
constexpr std::string_view attRequestSwift = R"(import AppTrackingTransparency
import AdSupport

@MainActor
enum TrackingAuthorization {
    static func requestIfNeeded() async -> ATTrackingManager.AuthorizationStatus {
        if #available(iOS 14, *) {
            let status = await ATTrackingManager.requestTrackingAuthorization()
            return status
        }
        return .authorized
    }
})";

// Belongs in the entitlements file, not in Info.plist, which is why its payload has the kind
// entitlementsPatch.
constexpr std::string_view signInWithApple = R"(<!-- Add inside <dict> of <App>.entitlements -->
<key>com.apple.developer.applesignin</key>
<array>
    <string>Default</string>
</array>)";

// $(PRODUCT_MODULE_NAME) is an Xcode build setting and must reach the file literally; Xcode fills
// it in when it processes Info.plist. The developer's project needs a class named SceneDelegate
// for the entry to resolve.
constexpr std::string_view sceneManifest = R"(<!-- Add inside <dict> of Info.plist (iOS 13+ apps that use scenes) -->
<key>UIApplicationSceneManifest</key>
<dict>
    <key>UIApplicationSupportsMultipleScenes</key>
    <true/>
    <key>UISceneConfigurations</key>
    <dict>
        <key>UIWindowSceneSessionRoleApplication</key>
        <array>
            <dict>
                <key>UISceneClassName</key>
                <string>UIWindowScene</string>
                <key>UISceneConfigurationName</key>
                <string>Default Configuration</string>
                <key>UISceneDelegateClassName</key>
                <string>$(PRODUCT_MODULE_NAME).SceneDelegate</string>
            </dict>
        </array>
    </dict>
</dict>)";

// The three languages are examples, not read from the scanned app, so the developer has to edit
// the list to match the bundle. The development region should stay one of the languages listed.
constexpr std::string_view localizations =
    R"(<!-- Make sure CFBundleLocalizations matches the .lproj folders in your app bundle -->
<key>CFBundleLocalizations</key>
<array>
    <string>en</string>
    <string>fr</string>
    <string>es</string>
</array>
<key>CFBundleDevelopmentRegion</key>
<string>en</string>)";

// A fixed floor that isn't derived from the scan or from the current date, so it has to be raised
// here by hand when the supported floor moves.
constexpr std::string_view minimumOS = R"(<!-- Bump the minimum iOS version to a currently supported floor -->
<key>MinimumOSVersion</key>
<string>16.0</string>)";

// Advice in Markdown, not something to paste into a project, hence the guide kind and the .md name
// below. It is written out as a file of its own, so its code fences need no longer fence around
// them.
constexpr std::string_view marketingIcon = R"(# Marketing icon (1024×1024) checklist

- Exact size: 1024 × 1024 pixels.
- Format: flat RGB PNG, no alpha channel.
- No transparency, no rounded corners (Apple applies the mask).
- sRGB color profile.
- File location: Asset Catalog → AppIcon → 1024 × 1024 slot.
- Add a tintable / single-color variant for current Liquid Glass icon appearances.

## How to verify with `sips`

```bash
sips -g all path/to/Marketing.png
```

Look for `pixelHeight: 1024`, `pixelWidth: 1024`, and the absence of an alpha channel.)";

// The raw string ends at the first closing parenthesis followed directly by a double quote. The
// Swift and shell samples hold both characters but never in that order; an edit that brings them
// together would need a custom delimiter.
constexpr std::string_view uiwebviewGuide = R"(# UIWebView → WKWebView Migration (ITMS-90809)

Apple has banned UIWebView in all new submissions since iOS 14.
App Store Connect rejects any binary containing `_OBJC_CLASS_$_UIWebView`.

## Quick find

```bash
# Confirm the symbol is present
nm -u YourApp.app/YourApp | grep UIWebView
```

## Migration checklist

- [ ] Replace the `UIWebView` property with `WKWebView` (import WebKit).
- [ ] Replace `UIWebViewDelegate` with `WKNavigationDelegate` + `WKUIDelegate`.
- [ ] `loadRequest(_:)` → `load(_:)`.
- [ ] `stringByEvaluatingJavaScript(from:)` → `evaluateJavaScript(_:completionHandler:)`.
- [ ] `webViewDidFinishLoad(_:)` → `webView(_:didFinish:)`.
- [ ] `webView(_:shouldStartLoadWith:navigationType:)` → `webView(_:decidePolicyFor:decisionHandler:)`.

## Basic WKWebView setup

```swift
import WebKit

let config = WKWebViewConfiguration()
config.allowsInlineMediaPlayback = true
let webView = WKWebView(frame: .zero, configuration: config)
webView.navigationDelegate = self
webView.load(URLRequest(url: URL(string: "https://developer.apple.com/")!))
```

## Verify fix

```bash
nm -u YourApp.app/YourApp | grep UIWebView
# Should return nothing
```

Source: https://developer.apple.com/documentation/uikit/uiwebview)";

// The address is a placeholder to replace with the app's real policy page. The closing comment in
// the text reminds the developer that App Store Connect holds this setting separately.
constexpr std::string_view privacyPolicyURL = R"(<!-- Add inside <dict> of Info.plist -->
<key>NSPrivacyPolicyURL</key>
<string>https://www.example.com/privacy-policy</string>
<!-- Also set in App Store Connect → App Information → Privacy Policy URL -->)";

// Copies the names into strings the payload owns. The content is taken by value and moved, so text
// that was built for the call isn't copied a second time here.
AppStoreFixPayload payload(Kind kind, std::string_view displayName, std::string_view filename, std::string content)
{
    return AppStoreFixPayload{kind, std::string(displayName), std::string(filename), std::move(content)};
}

}  // namespace

// Maps each kind to a display name, a file name and a text. The result depends on the kind alone,
// so asking twice gives equal payloads; fixPack keeps a set of used kinds to avoid repeating one.
// A new template needs a file name that no other case uses.
std::optional<AppStoreFixPayload> fixPayload(AppIssueFixKind fixKind)
{
    switch (fixKind) {
    // Unlike most cases, the text comes from the issue catalog instead of a constant above, so a
    // change to the manifest template is made there.
    case AppIssueFixKind::privacyManifestTemplate:
        return payload(Kind::xcprivacyFile, "Generate PrivacyInfo.xcprivacy template", "PrivacyInfo.xcprivacy",
                       AppIssueCatalog::privacyManifestTemplate());
    // The ".snippet" ending keeps this fragment apart from the complete PrivacyInfo.xcprivacy of
    // the case above, so a pack can hold both under their own names.
    case AppIssueFixKind::privacyManifestTrackingAdd:
        return payload(Kind::xcprivacyFile, "Add tracking entries to PrivacyInfo.xcprivacy",
                       "PrivacyInfo.tracking.xcprivacy.snippet", std::string(trackingAdd));
    // The key is fixed to the tracking permission, so the catalog can build the patch without an
    // issue at hand.
    case AppIssueFixKind::infoPlistATTUsageDescription:
        return payload(Kind::infoPlistPatch, "Add NSUserTrackingUsageDescription", "INFO_PLIST_PATCH_ATT.txt",
                       usageDescriptionPatch("NSUserTrackingUsageDescription"));
    // The INFO_PLIST_ prefix and .txt ending match the pattern FIX_NOTES.md tells the developer to
    // look for, so a renamed patch would drop out of those instructions.
    case AppIssueFixKind::infoPlistEncryptionExport:
        return payload(Kind::infoPlistPatch, "Set ITSAppUsesNonExemptEncryption", "INFO_PLIST_PATCH_ENCRYPTION.txt",
                       std::string(encryptionExport));
    case AppIssueFixKind::infoPlistATSReset:
        return payload(Kind::infoPlistPatch, "Remove NSAllowsArbitraryLoads", "INFO_PLIST_PATCH_ATS.txt",
                       std::string(atsReset));
    case AppIssueFixKind::attRequestSwiftSnippet:
        return payload(Kind::swiftSnippet, "Request tracking authorization (Swift)", "RequestTrackingAuthorization.swift",
                       std::string(attRequestSwift));
    case AppIssueFixKind::signInWithAppleEntitlement:
        return payload(Kind::entitlementsPatch, "Add Sign in with Apple entitlement", "ENTITLEMENTS_PATCH_SIWA.txt",
                       std::string(signInWithApple));
    case AppIssueFixKind::sceneManifestPatch:
        return payload(Kind::infoPlistPatch, "Complete UIApplicationSceneManifest", "INFO_PLIST_PATCH_SCENES.txt",
                       std::string(sceneManifest));
    case AppIssueFixKind::localizationsExpand:
        return payload(Kind::infoPlistPatch, "Align CFBundleLocalizations with .lproj folders",
                       "INFO_PLIST_PATCH_LOCALIZATIONS.txt", std::string(localizations));
    case AppIssueFixKind::minimumOSBump:
        return payload(Kind::infoPlistPatch, "Bump MinimumOSVersion", "INFO_PLIST_PATCH_MINOS.txt",
                       std::string(minimumOS));
    case AppIssueFixKind::iconMarketingFix:
        return payload(Kind::markdownGuide, "Marketing icon checklist", "MARKETING_ICON_CHECKLIST.md",
                       std::string(marketingIcon));
    case AppIssueFixKind::uiwebviewDeprecation:
        return payload(Kind::markdownGuide, "UIWebView → WKWebView migration guide", "UIWEBVIEW_MIGRATION.md",
                       std::string(uiwebviewGuide));
    case AppIssueFixKind::privacyPolicyUrlMissing:
        return payload(Kind::infoPlistPatch, "Add NSPrivacyPolicyURL to Info.plist",
                       "INFO_PLIST_PATCH_PRIVACY_POLICY.txt", std::string(privacyPolicyURL));
    // Listed one by one with no default case, so a compiler that checks switches over enums can
    // point out a new kind that was not handled. For these kinds fixPack adds only the issue's
    // prompt file.
    case AppIssueFixKind::infoPlistUsageDescription:
    case AppIssueFixKind::riskySDKAuditPrompt:
    case AppIssueFixKind::sensitiveAPIDeclaration:
    case AppIssueFixKind::mobileprovisionMismatch:
    case AppIssueFixKind::trackingDomainUndeclared:
    case AppIssueFixKind::privacyManifestDeepValidation:
    case AppIssueFixKind::binaryPrivateAPI:
    case AppIssueFixKind::binaryDebugSymbols:
    case AppIssueFixKind::fingerprintingRisk:
    case AppIssueFixKind::modernAPISuggestion:
    case AppIssueFixKind::generic:
        return std::nullopt;
    }
    // Reached only by a value that matches no case; without it such a value would run off the end
    // of the function.
    return std::nullopt;
}

}  // namespace quorvane::AppStoreFixGenerator
