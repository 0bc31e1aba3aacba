// Prompts for an AI coding assistant, one per issue id.
//
// The prompts written for particular issues are looked up by their whole id
// in promptTemplates; any other id gets the generic prompt, which names the
// id and the subject. Templates mark what they take from the call with
// tokens: @S@ the subject (or the template's placeholder), @QS@ the same in
// double quotes, @XS@ the subject XML-escaped for a property-list fragment
// (a placeholder is kept as it is), and the scan data and documentation
// addresses below. Tokens are replaced in one pass, so a subject that holds
// a token is copied as it is.

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"

#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Infrastructure/XMLEscape.hpp"

#include <array>
#include <utility>

namespace quorvane::AppStoreFixGenerator {
namespace {

// One row of the prompt table. Each view must point at storage that lives as long as the program,
// which string literals do; that is what lets the table be constexpr and lets knownPromptIDs hand
// out ids without copying them. A view of a temporary string would dangle.
struct PromptTemplate {
    // Compared whole and case-sensitively by assistantPrompt, so a prefix or a different case does
    // not select the row. Keep ids distinct: the search stops at the first match, and a later row
    // with the same id would never be reached.
    std::string_view id;
    // Words used when the call brings no subject. It must be set for a template that uses @S@,
    // @QS@ or @XS@, because render otherwise leaves those tokens empty;
    // sdk.riskyFrameworksDetected is the exception, since render fills it from the scan. Templates
    // without these tokens need no placeholder.
    std::optional<std::string_view> placeholder;
    // The template as raw text. Line breaks and indentation inside the literal reach the reader of
    // the prompt unchanged, so reindenting it changes the output.
    std::string_view text;
};

// Every mention of the framework is a plain @S@, also inside the quoted pod line, so a subject Foo
// gives pod 'Foo' there. The closing OUTPUT line refers to Path A and Path B by name; keep these
// labels in step if a path is added or renamed.
constexpr std::string_view promptPrivacyFrameworkManifestMissing = R"P(PROBLEM: @S@ is bundled in the app but ships no PrivacyInfo.xcprivacy.
REJECTION RISK: If @S@ is genuinely on Apple's commonly-used-SDK list (this is a name match — verify), App Store Connect blocks the upload until it ships a PrivacyInfo.xcprivacy.

FIX: Update @S@ to a version that includes PrivacyInfo.xcprivacy, or remove it.

IMPLEMENTATION — choose one path:
Path A (preferred): Check if @S@ has a newer release with PrivacyInfo.xcprivacy.
- SPM: bump version in Package.swift → `from: "X.Y.Z"` to latest
- CocoaPods: bump version in Podfile → `pod '@S@', '~> X.Y'`
- Carthage: bump version in Cartfile

Path B (if no release with manifest exists): vendor a PrivacyInfo.xcprivacy stub inside the @S@ bundle that accurately declares its public privacy behavior.

OUTPUT: exact diff for Path A or Path B. Use @S@'s public documentation only.)P";

// The subject appears in two forms: plain in the PROBLEM sentence and escaped inside the string
// element. With a subject A&B the sentence shows A&B while the fragment shows the ampersand as an
// entity, so it still parses as XML. The category and the reason code stay as marked gaps because
// the scan subject alone does not decide them.
constexpr std::string_view promptApiRequiredReasonUndeclared = R"P(PROBLEM: The app calls @S@ but has no Required Reason declaration in PrivacyInfo.xcprivacy.
REJECTION RISK: App Store Connect upload blocked — Required Reason enforcement active since May 2024.

FIX: Add the correct NSPrivacyAccessedAPITypes entry to PrivacyInfo.xcprivacy.

IMPLEMENTATION — add this dict inside the NSPrivacyAccessedAPITypes array:
<dict>
    <key>NSPrivacyAccessedAPIType</key>
    <string>[REPLACE: exact category string for @XS@ — see Apple docs]</string>
    <key>NSPrivacyAccessedAPITypeReasons</key>
    <array>
        <string>[REPLACE: most accurate reason code for your use case]</string>
    </array>
</dict>

Reference: @RRDOC@
CONSTRAINT: Use only Apple-documented category strings and reason codes. Do not invent values.
OUTPUT: PrivacyInfo.xcprivacy diff only.)P";

// The one template whose @S@ can come from the scan: without a subject, render puts in the joined
// framework names, or the word none when the list is empty. The vertical bars form a table header
// that the assistant is asked to fill in, so they have to stay at the start of their lines.
constexpr std::string_view promptSdkRiskyFrameworksDetected = R"P(PROBLEM: Tracking/high-risk SDKs detected: @S@.
REJECTION RISK: App Review scrutiny for tracking behavior — may trigger Information Needed or delayed review.

FIX: Audit each SDK and add all missing PrivacyInfo.xcprivacy declarations.

IMPLEMENTATION — produce this table first, then output the fixes:
| SDK | Tracks users? | Ships PrivacyInfo.xcprivacy? | Required-reason APIs used | PrivacyInfo.xcprivacy change needed |
|---|---|---|---|---|

Then for each SDK that needs changes, output the exact PrivacyInfo.xcprivacy diff.

CONSTRAINT: Use public documentation only. Mark "unknown" if behavior is not documented publicly. Do not guess.)P";

// Uses @QS@, so the symbol name stands out from the sentence around it. The dollar signs, quotes
// and backticks of the shell commands need no escaping in a raw literal, and only an at sign has a
// meaning to render.
constexpr std::string_view promptBinaryPrivateAPIDetected = R"P(PROBLEM: Private / SPI API symbol @QS@ detected in binary.
REJECTION RISK: Apple may reject binaries that call private/undocumented API. This is a substring symbol match — confirm @QS@ is actually an Apple-private symbol and is really called (not an inert string from a bundled SDK) before acting.

FIX: Replace with the documented public API equivalent. If from a third-party SDK, update to latest version.

IMPLEMENTATION:
1. List the private imports: `nm -u YourApp.app/YourApp | grep "<private-prefix>"`
2. Look up the public equivalent in Apple's documentation.
3. Common substitutions:
   - `_UIBackdropView` → `UIVisualEffectView` with `UIBlurEffect`
   - `LSApplicationWorkspace` → `LSApplicationQueriesSchemes` in Info.plist
   - `SBApplicationController` → not replaceable; remove the feature
4. If the symbol comes from another vendor's SDK: open a ticket with the vendor and downgrade to its last clean version.
5. Rebuild and verify that `nm -u YourApp.app/YourApp | grep '_OBJC_CLASS_$__'` returns nothing.

OUTPUT: replacement code for each private symbol found, using only public APIs.)P";

// The subject is one string that may already name several APIs, and it is inserted as it comes,
// without splitting. With no subject the first line ends in the placeholder, giving "detected:
// deprecated APIs."
constexpr std::string_view promptBinaryDeprecatedModernAPIs = R"P(PROBLEM: Deprecated API calls detected: @S@.
REJECTION RISK: App Review may flag; future iOS versions may silently break these call paths.

FIX: Replace each deprecated call with its modern equivalent before the next submission.

IMPLEMENTATION — common replacements:
- NSURLConnection → URLSession (dataTask / downloadTask)
- UIAlertView / UIActionSheet → UIAlertController with .alert / .actionSheet style
- openURL: → `UIApplication.shared.open(_:options:completionHandler:)`
- MPMoviePlayerController → AVPlayerViewController (AVKit)
- EAGLContext / glGenFramebuffers → Metal (MTLDevice + MTLCommandQueue)
- keyWindow → connected scenes → `UIWindowScene.windows.first`
- statusBarStyle → override `preferredStatusBarStyle`

OUTPUT: replacement code for each deprecated call site found in the project.)P";

// @DETECTED@ stands directly against the word before it because its value starts with its own
// space and brackets. Without a subject the value is empty and the sentence closes up with no
// double space or empty brackets; adding a space before the token would break that.
constexpr std::string_view promptPrivacyCollectsDataUndisclosed = R"P(PROBLEM: Data collection APIs detected@DETECTED@ but NSPrivacyCollectedDataTypes in PrivacyInfo.xcprivacy is empty.
REJECTION RISK: App Store Connect blocks upload — undeclared data collection is a hard policy violation (App Store Review Guideline §5.1).

FIX: Populate NSPrivacyCollectedDataTypes in PrivacyInfo.xcprivacy for every data type collected.

IMPLEMENTATION — PrivacyInfo.xcprivacy patch (example for location + analytics):
<key>NSPrivacyCollectedDataTypes</key>
<array>
    <dict>
        <key>NSPrivacyCollectedDataType</key>
        <string>NSPrivacyCollectedDataTypePreciseLocation</string>
        <key>NSPrivacyCollectedDataTypeLinked</key>
        <true/>
        <key>NSPrivacyCollectedDataTypeTracking</key>
        <false/>
        <key>NSPrivacyCollectedDataTypePurposes</key>
        <array>
            <string>NSPrivacyCollectedDataTypePurposeAppFunctionality</string>
        </array>
    </dict>
</array>

DECISION GUIDE — valid NSPrivacyCollectedDataType values:
- Location: NSPrivacyCollectedDataTypePreciseLocation, NSPrivacyCollectedDataTypeCoarseLocation
- Contacts: NSPrivacyCollectedDataTypeEmailAddress, NSPrivacyCollectedDataTypePhoneNumber
- Photos: NSPrivacyCollectedDataTypePhotosorVideos
- Health: NSPrivacyCollectedDataTypeHealth
- Identifiers: NSPrivacyCollectedDataTypeDeviceID
- Analytics: NSPrivacyCollectedDataTypeProductInteraction, NSPrivacyCollectedDataTypeCrashData
Full list: @DATAUSEURL@

OUTPUT: complete updated NSPrivacyCollectedDataTypes array covering every detected data type, no placeholders.)P";

// The domain is quoted in the prose and escaped in the array element. The element must hold the
// bare domain, so @QS@ would be wrong there: its quotes would become part of the plist value.
constexpr std::string_view promptPrivacyTrackingDomainUndeclared = R"P(PROBLEM: Tracking domain @QS@ is used but not declared in NSPrivacyTrackingDomains.
REJECTION RISK: App Review rejects apps where NSPrivacyTracking is true but tracking domains are undeclared.

FIX: Add @QS@ to NSPrivacyTrackingDomains in PrivacyInfo.xcprivacy.

IMPLEMENTATION — PrivacyInfo.xcprivacy patch:
<key>NSPrivacyTrackingDomains</key>
<array>
    <!-- existing entries … -->
    <string>@XS@</string>
</array>

DECISION GUIDE:
- Not needed when NSPrivacyTracking is false and the domain serves no tracking.
- Analytics, attribution or advertising domains need NSPrivacyTracking set to true and the domain declared here.
- Declare subdomains separately when they serve different purposes.

OUTPUT: complete updated PrivacyInfo.xcprivacy with the domain added.)P";

// @XS@ is glued to a fixed prefix, so the subject has to be just the last part of the category
// name. FileTimestamp gives NSPrivacyAccessedAPICategoryFileTimestamp; a subject that already
// carried the prefix would get it twice. The decision guide lists its categories in the same short
// form.
constexpr std::string_view promptPrivacyRequiredReasonMissing = R"P(PROBLEM: Required Reason API @QS@ is used but its reason code is absent or invalid in PrivacyInfo.xcprivacy.
REJECTION RISK: Upload blocked — App Store Connect validates NSPrivacyAccessedAPITypes on every build.

FIX: In PrivacyInfo.xcprivacy → NSPrivacyAccessedAPITypes, add an entry for @QS@ with a valid Apple reason code.

IMPLEMENTATION — PrivacyInfo.xcprivacy patch:
<array>
    <!-- existing entries … -->
    <dict>
        <key>NSPrivacyAccessedAPIType</key>
        <string>NSPrivacyAccessedAPICategory@XS@</string>
        <key>NSPrivacyAccessedAPITypeReasons</key>
        <array>
            <string><!-- INSERT valid reason code, e.g. C617.1 for FileTimestamp --></string>
        </array>
    </dict>
</array>

DECISION GUIDE — pick the reason code that matches your actual use:
- FileTimestamp: C617.1 (show to user), 3B52.1 (app functionality), 0A2A.1 (security)
- SystemBootTime: 35F9.1 (measure elapsed time), 8FFB.1 (calculate absolute event time)
- DiskSpace: E174.1 (write to disk check), 85F4.1 (user-visible storage info)
- UserDefaults: CA92.1 (app functionality)
- ActiveKeyboards: 54BD.1 (display correct keyboard)
Full list: @RRURL@

OUTPUT: complete updated NSPrivacyAccessedAPITypes array with correct category + reason code, no placeholders.)P";

// The entitlement key is repeated in the problem, in the capability step and in the OUTPUT line,
// which ties the answer to that one key. Without a subject all three show the quoted placeholder.
constexpr std::string_view promptEntitlementsProvisioningMismatch = R"P(PROBLEM: Entitlement @QS@ is signed into the binary but not covered by the provisioning profile — ITMS-90163/90164.
REJECTION RISK: App Store Connect rejects the upload immediately.

FIX: Enable the matching capability for the App ID on the Apple Developer website so that the provisioning profile covers this entitlement.

IMPLEMENTATION:
1. On developer.apple.com, open Certificates, Identifiers & Profiles → Identifiers.
2. Select the App ID → Edit → enable the capability matching @QS@.
3. In Xcode, download the updated profile (Xcode → Settings → Accounts → Download Manual Profiles).
4. Re-archive and re-export the IPA.
5. If the app does not use this entitlement, remove it from the .entitlements file in Xcode → target → Signing & Capabilities.

CONSTRAINT: Never manually edit the .entitlements file to add capabilities not enabled in the App ID — the mismatch reappears.
OUTPUT: step-by-step instructions for the specific key @QS@, no generic advice.)P";

// Filled from the scan result alone; a subject passed with this id is not used. SCAN DATA has to
// come before FIX and the XML, since both refer to the list "above". @RRDOC@ lands inside an XML
// comment, where two hyphens in a row are not allowed, so its value must not contain them.
constexpr std::string_view promptPrivacyMainManifestMissing = R"P(PROBLEM: PrivacyInfo.xcprivacy is missing from the main app target.
REJECTION RISK: App Store Connect rejects the binary upload — no exception, enforced since May 2024.

SCAN DATA:
- Platform: @PLATFORM@
- Required-reason API categories: @APIS@
- Tracking / risky SDKs: @RISKY@

FIX: Create PrivacyInfo.xcprivacy at the app target root. Declare every required-reason API category listed above with valid Apple reason codes.

IMPLEMENTATION:
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>NSPrivacyTracking</key>
    <false/>
    <key>NSPrivacyTrackingDomains</key>
    <array/>
    <key>NSPrivacyCollectedDataTypes</key>
    <array/>
    <key>NSPrivacyAccessedAPITypes</key>
    <array>
        <!-- One <dict> per API category listed in SCAN DATA above.
        Use exact category strings and reason codes from:
        @RRDOC@ -->
    </array>
</dict>
</plist>

CONSTRAINT: Use exact Apple reason codes only. Do not invent keys or SDK names.
OUTPUT: complete PrivacyInfo.xcprivacy file, no explanations.)P";

// Has no tokens, so render returns it as written and any subject is ignored. The CONSTRAINT line
// names the Swift function from step 2; rename both together. Step 1 comes first because the
// permission request in step 2 depends on the key it adds.
constexpr std::string_view promptTrackingAttUsageDescriptionMissing = R"P(PROBLEM: ATT framework is linked but NSUserTrackingUsageDescription is missing from Info.plist.
REJECTION RISK: App Review hard-rejects — iOS refuses to display the tracking permission prompt at runtime.

FIX: Add the usage description to Info.plist, then gate all tracking SDK calls behind ATT authorization.

IMPLEMENTATION:
Step 1 — Info.plist:
<key>NSUserTrackingUsageDescription</key>
<string>[REPLACE: why the app tracks, e.g. We use your data to show you more relevant ads.]</string>

Step 2 — Swift (call this at first launch, before any tracking SDK init):
import AppTrackingTransparency

func requestTrackingPermission() async {
    guard #available(iOS 14, *) else { return }
    let status = await ATTrackingManager.requestTrackingAuthorization()
    if status == .authorized {
        // Initialize advertising / attribution SDKs here, and only here.
    }
}

CONSTRAINT: Never initialize tracking SDKs before calling requestTrackingPermission().
OUTPUT: Info.plist diff + complete Swift snippet.)P";

// The three options are alternatives, and the OUTPUT line asks for only the chosen one. Options B
// and C each repeat the full NSAppTransportSecurity dictionary, so either can be pasted by itself;
// pasting both would give the plist the same key twice.
constexpr std::string_view promptAtsAllowArbitraryLoads = R"P(PROBLEM: NSAllowsArbitraryLoads = true allows unencrypted HTTP traffic to any host.
REJECTION RISK: App Review flags the insecure network configuration — may reject for exposing user data to network eavesdropping.

FIX: Remove NSAllowsArbitraryLoads. Scope any HTTP exception to web content only if required.

IMPLEMENTATION — choose one option:

Option A (recommended — all traffic is TLS):
Remove the NSAllowsArbitraryLoads key (and the NSAppTransportSecurity dict if it becomes empty).

Option B (web views load HTTP, app networking is TLS):
<key>NSAppTransportSecurity</key>
<dict>
    <key>NSAllowsArbitraryLoadsInWebContent</key>
    <true/>
</dict>

Option C (specific legacy host only):
<key>NSAppTransportSecurity</key>
<dict>
    <key>NSExceptionDomains</key>
    <dict>
        <key>legacy.example.com</key>
        <dict>
            <key>NSExceptionAllowsInsecureHTTPLoads</key>
            <true/>
        </dict>
    </dict>
</dict>

OUTPUT: complete NSAppTransportSecurity section for the chosen option.)P";

// Shared by two table rows, export.ITSAppUsesNonExemptEncryption and
// export.encryptionComplianceMissing, so an edit here changes the prompt for both ids. The two XML
// cases set the same key to opposite values and are meant as a choice, which the decision guide
// below them settles.
constexpr std::string_view promptExportITSAppUsesNonExemptEncryption = R"P(PROBLEM: ITSAppUsesNonExemptEncryption is not declared in Info.plist.
REJECTION RISK: App Store Connect blocks the upload with a manual export compliance form — missing the key causes the process to stall.

FIX: Add ITSAppUsesNonExemptEncryption to Info.plist with the correct boolean.

IMPLEMENTATION:
<!-- Standard case: the app only uses encryption provided by the OS (HTTPS, Keychain, CryptoKit) -->
<key>ITSAppUsesNonExemptEncryption</key>
<false/>

<!-- Non-exempt case: the app implements or bundles its own encryption -->
<key>ITSAppUsesNonExemptEncryption</key>
<true/>
<key>ITSEncryptionExportComplianceCode</key>
<string>[YOUR_ERN_NUMBER]</string>

DECISION GUIDE:
- Only standard encryption primitives provided by the OS (HTTPS/TLS, Keychain, CryptoKit) → false
- Your own or proprietary encryption scheme → true, and obtain an ERN from BIS

OUTPUT: Info.plist diff only.)P";

// The Swift sample sets self as delegate and as presentation context provider, so it assumes an
// enclosing class that takes both roles. KeychainHelper stands for a helper of the app and not for
// an Apple type; the assistant has to supply or adapt it.
constexpr std::string_view promptSiwaSignInWithAppleRequired = R"P(PROBLEM: App offers third-party login (Google, Facebook, etc.) but Sign in with Apple is absent.
REJECTION RISK: App Store Review Guideline 4.8 asks apps that offer third-party login to also offer an equivalent privacy-focused login such as Sign in with Apple, unless one of its documented exemptions applies (for example the app's own account system only, education or enterprise accounts, or government-backed identity) — verify §4.8 before acting.

FIX: Add the Sign in with Apple capability and implement ASAuthorizationAppleIDProvider alongside the existing login.

IMPLEMENTATION:
Step 1 — Xcode → target → Signing & Capabilities → + Capability → Sign in with Apple.
Step 2 — .entitlements:
<key>com.apple.developer.applesignin</key>
<array>
    <string>Default</string>
</array>
Step 3 — Swift:
import AuthenticationServices

func signInWithApple() {
    let request = ASAuthorizationAppleIDProvider().createRequest()
    request.requestedScopes = [.fullName, .email]
    let controller = ASAuthorizationController(authorizationRequests: [request])
    controller.delegate = self
    controller.presentationContextProvider = self
    controller.performRequests()
}

func authorizationController(controller: ASAuthorizationController, didCompleteWithAuthorization authorization: ASAuthorization) {
    guard let credential = authorization.credential as? ASAuthorizationAppleIDCredential else { return }
    let userIdentifier = credential.user
    // Store userIdentifier in the Keychain; use it to restore the session on next launch.
    KeychainHelper.save(userIdentifier, forKey: "appleUserIdentifier")
}

CONSTRAINT: Sign in with Apple button must appear at the same visual prominence as other login options.
OUTPUT: .entitlements diff + complete Swift snippet.)P";

// The check commands sit in a fenced block with the expected result as shell comments, so the
// block can be copied whole. The quotes around the grep patterns matter: the spaces around SO are
// part of the first pattern.
constexpr std::string_view promptBinaryDebugSymbolsLeaked = R"P(PROBLEM: Debug path strings (source file paths) detected in release binary — DSYM not fully stripped.
REJECTION RISK: Not a hard rejection, but increases binary size, exposes source structure, and Apple flags it in some review contexts.

FIX: Ensure the release build strips debug symbols from the binary and exports them to a separate .dSYM file.

IMPLEMENTATION in Xcode Build Settings:
- Debug Information Format (Release): DWARF with dSYM File
- DEPLOYMENT_POSTPROCESSING (Release): YES
- COPY_PHASE_STRIP: YES
- STRIP_INSTALLED_PRODUCT: YES

VERIFY:
```bash
nm -a YourApp.app/YourApp | grep " SO "
# Should return nothing
strings YourApp.app/YourApp | grep "/Users/"
# Should return nothing
```

OUTPUT: Xcode build setting changes only — no source code changes required.)P";

// The steps branch on purpose: step 2 covers tracking and step 3 app functionality, while step 1
// applies to both. The text speaks of signals in general, as no token carries the detected ones,
// so naming them here would need a new token or a subject.
constexpr std::string_view promptPrivacyFingerprintingRisk = R"P(PROBLEM: Multiple device-signal APIs used together — fingerprinting risk.
REJECTION RISK: App Store Review Guideline §5.1.2 forbids deriving a device fingerprint from device signals; App Review may reject builds that combine them to identify users.

FIX: Audit the combination. Declare each signal in NSPrivacyAccessedAPITypes. Do NOT combine 3+ signals to derive a stable identifier.

IMPLEMENTATION:
1. Declare each signal in NSPrivacyAccessedAPITypes with an approved reason code that matches its real use.
2. If the purpose is tracking: use ATTrackingManager and read the IDFA only after the user authorizes tracking.
3. If the purpose is app functionality: document the use case of each signal (for the App Review notes).
4. Use `UIDevice.current.identifierForVendor` as a user-resettable alternative to fingerprinting.

CONSTRAINT: Apple's guidelines prohibit fingerprinting even with user consent obtained via ATT.
OUTPUT: audit of each signal + Required Reason declaration patch for PrivacyInfo.xcprivacy.)P";

// The phrase in the Swift sample contains a closing bracket followed by a double quote, which
// would end a raw literal without a delimiter. The P delimiter used for the templates prevents
// that. The backslash before the bracket also stays literal, as Swift interpolation needs it.
constexpr std::string_view promptModernapiAppIntentsMissing = R"P(PROBLEM: Legacy SiriKit Intents detected but App Intents framework not adopted.
REJECTION RISK: None — optional modernization, no rejection risk.

FIX: Migrate to App Intents (iOS 16+) to enable Siri, Shortcuts, Spotlight, and Action Button integration.

IMPLEMENTATION — minimal App Intent:
```swift
import AppIntents

struct OpenFeatureIntent: AppIntent {
    static var title: LocalizedStringResource = "Open Feature"
    static var openAppWhenRun = true

    func perform() async throws -> some IntentResult {
        return .result()
    }
}

struct AppShortcuts: AppShortcutsProvider {
    static var appShortcuts: [AppShortcut] {
        AppShortcut(intent: OpenFeatureIntent(), phrases: ["Open feature in \(.applicationName)"],
                    shortTitle: "Open Feature", systemImageName: "star")
    }
}
```

OUTPUT: AppIntent struct + AppShortcutsProvider for the primary app action. Remove the legacy INIntentDefinition file after migration.)P";

// A worked sample whose parts depend on each other: the ContentState fields status and arrivalTime
// are the arguments used further down, and orderID is the one passed to DeliveryAttributes. Rename
// them in both places. The remark about NSSupportsLiveActivities is outside the fence because it
// concerns Info.plist and not Swift.
constexpr std::string_view promptModernapiLiveActivitiesMissing = R"P(PROBLEM: Push notifications used but Live Activities (ActivityKit) not adopted.
REJECTION RISK: None — optional modernization, no rejection risk.

FIX: Adopt ActivityKit to surface real-time data on the Lock Screen and Dynamic Island (iOS 16.1+).

IMPLEMENTATION — minimal Live Activity:
```swift
import ActivityKit

struct DeliveryAttributes: ActivityAttributes {
    struct ContentState: Codable, Hashable {
        var status: String
        var arrivalTime: Date
    }
    var orderID: String
}

let attributes = DeliveryAttributes(orderID: "1234")
let state = DeliveryAttributes.ContentState(status: "On the way", arrivalTime: .now.addingTimeInterval(30 * 60))
let activity = try Activity.request(attributes: attributes,
                                    content: .init(state: state, staleDate: nil),
                                    pushType: .token)
```
Add NSSupportsLiveActivities = true to Info.plist.

OUTPUT: ActivityAttributes struct + start/update/end lifecycle code for the primary real-time use case.)P";

// Covers the same missing Info.plist key as the tracking.attUsageDescriptionMissing prompt, but
// starts from a call site instead of a linked framework; keep the advice of the two in agreement.
// This one gives a finished usage sentence instead of a REPLACE marker, which fits its OUTPUT line
// asking for no placeholders.
constexpr std::string_view promptTrackingIdfaCallSiteUndeclared = R"P(PROBLEM: IDFA / ATTrackingManager call site detected in binary but NSUserTrackingUsageDescription is missing.
REJECTION RISK: App Review hard-rejects — iOS 14+ silently denies IDFA access and crashes the ATT prompt without the key.

FIX: Add NSUserTrackingUsageDescription to Info.plist and gate all IDFA access behind the ATT authorization status.

IMPLEMENTATION — Info.plist patch:
<key>NSUserTrackingUsageDescription</key>
<string>We use your device identifier to show you relevant ads and measure campaign performance.</string>

IMPLEMENTATION — Swift gate (required alongside the plist key):
```swift
import AdSupport
import AppTrackingTransparency

ATTrackingManager.requestTrackingAuthorization { status in
    guard status == .authorized else { return }
    let idfa = ASIdentifierManager.shared().advertisingIdentifier
    // Hand idfa to the attribution / advertising SDK here, never outside this branch.
}
```

CONSTRAINT: Call requestTrackingAuthorization only after the first screen appears (applicationDidBecomeActive or scene activation). Calling too early is rejected.
OUTPUT: Info.plist patch + complete gated IDFA access pattern, no placeholders.)P";

// Offers two versions of the same key, an empty dictionary or one with a color, of which a plist
// can hold one. The name LaunchBackground occurs in the plist value and in the XML comment about
// the color set, and the two must match for the color to be found.
constexpr std::string_view promptLaunchScreenMissing = R"P(PROBLEM: No UILaunchScreen or UILaunchStoryboardName found in Info.plist.
REJECTION RISK: App Review flags apps without a launch screen as not following the Human Interface Guidelines.

FIX: Add UILaunchScreen to Info.plist (empty dict = solid color splash, sufficient for most apps).

IMPLEMENTATION — Info.plist patch (minimalist):
<key>UILaunchScreen</key>
<dict/>

IMPLEMENTATION — Info.plist patch (with background color):
<key>UILaunchScreen</key>
<dict>
    <key>UIColorName</key>
    <string>LaunchBackground</string>
</dict>
<!-- Add a color set named LaunchBackground to Assets.xcassets -->

CONSTRAINT: UILaunchStoryboardName (deprecated path) still works but UILaunchScreen is the modern approach for iOS 14+.
OUTPUT: Info.plist patch only, no storyboard file needed for the minimalist approach.)P";

// Takes only the documentation link from a token. The unrecognised values themselves are not
// inserted, even when the call passes a subject, so step 2 has the assistant compare each value in
// the plist with the list.
constexpr std::string_view promptCapabilitiesUnknownRequirements = R"P(PROBLEM: UIRequiredDeviceCapabilities contains unrecognised value(s).
REJECTION RISK: Unclear device requirements can hide the app from devices that could run it and shrink its audience; App Review may ask what they mean.

FIX: Replace unrecognised entries with Apple-documented capability strings, or remove them.

IMPLEMENTATION:
1. Open Info.plist → UIRequiredDeviceCapabilities.
2. Compare each value against Apple's list: @CAPSURL@
3. Remove entries that are not on the list; keep only hardware the app cannot work without.

CONSTRAINT: Over-declaring capabilities shrinks your eligible audience. Under-declaring is fine — iOS handles graceful degradation via availability checks.
OUTPUT: corrected UIRequiredDeviceCapabilities array with only valid, necessary values.)P";

// Fixed text in which the order of steps matters: the project's own uses and the bundled SDKs are
// dealt with before the final nm check, because that check looks at the linked binary and would
// still find a reference left by either.
constexpr std::string_view promptDeprecatedUiwebview = R"P(PROBLEM: Binary contains UIWebView — ITMS-90809 automatic rejection.
REJECTION RISK: App Store Connect rejects the build automatically. No human review. No exception.

FIX: Replace every UIWebView instance with WKWebView throughout the project.

IMPLEMENTATION:
1. Search the project for UIWebView (Swift and Objective-C sources, storyboards, xibs).
2. For each hit:
   a. Replace the `UIWebView` property with `WKWebView` (import WebKit).
   b. Replace `UIWebViewDelegate` with `WKNavigationDelegate` (+ `WKUIDelegate` for alerts).
   c. `loadRequest(_:)` → `load(_:)`
   d. `stringByEvaluatingJavaScript(from:)` → `evaluateJavaScript(_:completionHandler:)`
   e. `webViewDidFinishLoad(_:)` → `webView(_:didFinish:)`
3. Update every third-party SDK that still references UIWebView to a release without it.
4. Rebuild and confirm that `nm -u YourApp.app/YourApp | grep UIWebView` returns nothing.

CONSTRAINT: Never subclass or forward-declare UIWebView to suppress the symbol — the binary linker adds it regardless. Full removal required.
OUTPUT: complete replacement code for each changed file, no placeholders.)P";

// The fix names two places, but the plist patch handles only the second. The OUTPUT line therefore
// asks for a reminder about the App Store Connect field, which no file change can set. The
// example.com link is a sample value to be replaced by the app's own page.
constexpr std::string_view promptPrivacyPrivacyPolicyUrlMissing = R"P(PROBLEM: App collects or tracks user data but no Privacy Policy URL is configured.
REJECTION RISK: App Store Review Guideline 5.1.1 — apps that collect user data must link a Privacy Policy.

FIX: Set the Privacy Policy URL in two places:
1. App Store Connect → your app → App Information → Privacy Policy URL
2. NSPrivacyPolicyURL in Info.plist (optional but recommended)

IMPLEMENTATION — Info.plist addition:
<key>NSPrivacyPolicyURL</key>
<string>https://www.example.com/privacy-policy</string>

CONSTRAINT: The URL must be live and reachable at submission time. "Coming soon" pages cause rejection.
OUTPUT: Info.plist patch above + reminder to set the ASC field before submission.)P";

// Issue id, placeholder for a missing subject, template.
constexpr std::array<PromptTemplate, 24> promptTemplates{{
    {"privacy.frameworkManifestMissing", "<framework>", promptPrivacyFrameworkManifestMissing},
    {"api.requiredReasonUndeclared", "<API>", promptApiRequiredReasonUndeclared},
    {"sdk.riskyFrameworksDetected", std::nullopt, promptSdkRiskyFrameworksDetected},
    {"binary.privateAPIDetected", "<private symbol>", promptBinaryPrivateAPIDetected},
    {"binary.deprecatedModernAPIs", "deprecated APIs", promptBinaryDeprecatedModernAPIs},
    {"privacy.collectsDataUndisclosed", std::nullopt, promptPrivacyCollectsDataUndisclosed},
    {"privacy.trackingDomainUndeclared", "<tracking-domain>", promptPrivacyTrackingDomainUndeclared},
    {"privacy.requiredReasonMissing", "<api-category>", promptPrivacyRequiredReasonMissing},
    {"entitlements.provisioningMismatch", "<entitlement-key>", promptEntitlementsProvisioningMismatch},
    {"privacy.mainManifestMissing", std::nullopt, promptPrivacyMainManifestMissing},
    {"tracking.attUsageDescriptionMissing", std::nullopt, promptTrackingAttUsageDescriptionMissing},
    {"ats.allowArbitraryLoads", std::nullopt, promptAtsAllowArbitraryLoads},
    {"export.ITSAppUsesNonExemptEncryption", std::nullopt, promptExportITSAppUsesNonExemptEncryption},
    {"export.encryptionComplianceMissing", std::nullopt, promptExportITSAppUsesNonExemptEncryption},
    {"siwa.signInWithAppleRequired", std::nullopt, promptSiwaSignInWithAppleRequired},
    {"binary.debugSymbolsLeaked", std::nullopt, promptBinaryDebugSymbolsLeaked},
    {"privacy.fingerprintingRisk", std::nullopt, promptPrivacyFingerprintingRisk},
    {"modernapi.appIntentsMissing", std::nullopt, promptModernapiAppIntentsMissing},
    {"modernapi.liveActivitiesMissing", std::nullopt, promptModernapiLiveActivitiesMissing},
    {"tracking.idfaCallSiteUndeclared", std::nullopt, promptTrackingIdfaCallSiteUndeclared},
    {"launch.screenMissing", std::nullopt, promptLaunchScreenMissing},
    {"capabilities.unknownRequirements", std::nullopt, promptCapabilitiesUnknownRequirements},
    {"deprecated.uiwebview", std::nullopt, promptDeprecatedUiwebview},
    {"privacy.privacyPolicyUrlMissing", std::nullopt, promptPrivacyPrivacyPolicyUrlMissing},
}};
// Used for both @RRDOC@ and @RRURL@, which pass it to different functions of AppleDeveloperSite.
// Like the two paths below it starts with a slash and holds no host, since the site functions
// supply the rest.
constexpr std::string_view requiredReasonDocPath =
    "/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api";
// Inserted through @DATAUSEURL@ as the full list behind the data type guide in the data collection
// prompt.
constexpr std::string_view dataUseDocPath =
    "/documentation/bundleresources/privacy_manifest_files/describing_data_use_in_privacy_manifests";
// Inserted through @CAPSURL@; the capabilities prompt relies on it as the list to compare against.
constexpr std::string_view deviceCapabilitiesDocPath =
    "/documentation/bundleresources/information_property_list/uirequireddevicecapabilities";

using text::joined;

// Joins the framework names in scan order, without sorting or removing duplicates. It serves two
// places: @RISKY@ in the main manifest prompt and the fallback subject of
// sdk.riskyFrameworksDetected, so both show the same list.
std::string riskyList(const ScanResult& result)
{
    std::vector<std::string> names;
    for (const auto& framework : result.riskyFrameworks) {
        names.push_back(framework.name);
    }
    // An empty list becomes the word none, so that a line such as "Tracking / risky SDKs:" does
    // not end in nothing.
    return names.empty() ? std::string("none") : joined(names, ", ");
}

// Fills one template. It first settles the subject in plain and escaped form, then walks the text
// from one at sign to the next, copying what lies between and replacing the tokens it knows. The
// result is a new string; the entry and the scan result are only read.
std::string render(const PromptTemplate& entry, std::optional<std::string_view> subject, const ScanResult& result)
{
    // The plain form, used by @S@ and @QS@. It stays empty when there is no subject, no
    // placeholder and no special case for the id.
    std::string s;
    // The form for @XS@. It is kept beside the plain one because only a real subject or the scan
    // list is escaped.
    std::string xs;
    // Tests whether a subject was passed, not whether it has text. An empty subject therefore wins
    // over the placeholder: @S@ becomes nothing and @QS@ a pair of quotes. Callers that want the
    // placeholder must pass nullopt.
    if (subject) {
        s = *subject;
        xs = text::xmlEscaped(*subject);
    }
    else if (entry.placeholder) {
        // The placeholder is written for people, with angle brackets in most rows, and marks a gap
        // to fill in. Leaving it unescaped keeps it readable in the XML fragments too, at the
        // price that such a fragment is not valid until the gap is filled.
        s = *entry.placeholder;
        xs = s;
    }
    else if (entry.id == "sdk.riskyFrameworksDetected") {
        // Reached only without a subject and without a placeholder, so giving this id a
        // placeholder in the table would switch the scan list off.
        s = riskyList(result);
        xs = text::xmlEscaped(s);
    }

    // Maps a token name, without its at signs, to its text. Names match exactly and are
    // case-sensitive, and nullopt means "not a token", which differs from an empty string:
    // @DETECTED@ may give an empty string and is then still removed from the text. A new token
    // needs a branch here, or it is printed literally.
    const auto value = [&](std::string_view token) -> std::optional<std::string> {
        if (token == "S") {
            return s;
        }
        if (token == "QS") {
            return "\"" + s + "\"";
        }
        if (token == "XS") {
            return xs;
        }
        if (token == "DETECTED") {
            // Looks at the subject itself rather than at s, so that no placeholder can be
            // presented as something the scan detected.
            return subject ? " (detected: " + std::string(*subject) + ")" : std::string();
        }
        if (token == "PLATFORM") {
            return result.targetPlatform.summary();
        }
        if (token == "APIS") {
            // Has its own words for the empty case, because the prompt asks for a declaration of
            // every category listed and a blank line would leave open whether the scan found none.
            return result.sensitiveAPIs.empty() ? std::string("none detected") : joined(result.sensitiveAPIs, ", ");
        }
        if (token == "RISKY") {
            return riskyList(result);
        }
        if (token == "RRDOC") {
            // Shares its path with @RRURL@ below but goes through address instead of url. Do not
            // merge the two branches without comparing what these functions return.
            return AppleDeveloperSite::address(requiredReasonDocPath);
        }
        if (token == "RRURL") {
            return AppleDeveloperSite::url(requiredReasonDocPath);
        }
        if (token == "DATAUSEURL") {
            return AppleDeveloperSite::url(dataUseDocPath);
        }
        if (token == "CAPSURL") {
            return AppleDeveloperSite::url(deviceCapabilitiesDocPath);
        }
        // Sends the loop down the branch that keeps the at sign as ordinary text.
        return std::nullopt;
    };

    std::string out;
    // Room for the template plus some inserted text, to save reallocations. It is no limit: long
    // subjects or lists still make the string grow.
    out.reserve(entry.text.size() + 256);
    // Position of the first template character not yet handled. It moves forward on each round,
    // which is what ends the loop. It counts in the template and never in out, so inserted text is
    // not searched.
    std::size_t i = 0;
    while (i < entry.text.size()) {
        // For "Update @S@ to" the first at sign is at 7 and the next at 9, so the name is the one
        // character from 8, the letter S. After the replacement the walk goes on at 10, behind the
        // closing sign.
        const auto at = entry.text.find('@', i);
        if (at == std::string_view::npos) {
            // No at sign is left, so the remainder is copied in one piece. A template without
            // tokens takes this path at once and comes out unchanged.
            out += entry.text.substr(i);
            break;
        }
        out += entry.text.substr(i, at - i);
        const auto end = entry.text.find('@', at + 1);
        // The missing closing sign has to be tested first: the length is computed from end, and
        // with npos it would run to the rest of the text. The lookup happens only when both signs
        // exist.
        const auto replacement =
            end == std::string_view::npos ? std::nullopt : value(entry.text.substr(at + 1, end - at - 1));
        if (replacement) {
            // Names from the build stay on their line of the prompt.
            out += text::plainLine(*replacement);
            i = end + 1;
        }
        else {
            // Only the at sign itself is copied and the walk resumes right behind it, so the sign
            // taken as the closing one can still open a token. In "a@b @S@" the name "b " is
            // unknown, yet @S@ is found next and a subject Foo gives "a@b Foo". Skipping to the
            // closing sign would lose that token.
            out += '@';
            i = at + 1;
        }
    }
    return out;
}

// Fallback for ids without a row. The id has to appear in the first line because step 1 below
// tells the assistant to search for what is named in "the issue id above". An id x.y with subject
// Z gives "compliance issue — x.y (Z)."
std::string genericPrompt(std::string_view promptID, std::optional<std::string_view> subject)
{
    std::string out = "PROBLEM: App Store compliance issue — ";
    // An issue id can quote the build.
    out += text::plainLine(promptID);
    // Without a subject the brackets are left out altogether. An empty but present subject still
    // prints an empty pair, as presence is what is tested.
    if (subject) {
        out += " (";
        out += text::plainLine(*subject);
        out += ")";
    }
    out += ".\n";
    // Adjacent literals are joined into one, so each line needs its own newline escape and a blank
    // line is a lone one. The declaration sentence is split over two literals without an escape
    // and prints as one line.
    out += "REJECTION RISK: May block submission or trigger App Review Information Needed.\n"
           "\n"
           "FIX: Locate the relevant configuration file or source file and apply the minimal required change.\n"
           "\n"
           "IMPLEMENTATION:\n"
           "1. Search the project for the key, entitlement, or API mentioned in the issue id above.\n"
           "2. Apply the minimal correct change (add the missing key, remove the offending value, or add the required "
           "declaration).\n"
           "3. Rescan with Quorvane to confirm the issue is resolved.\n"
           "\n"
           "OUTPUT: complete content of each changed file, no prose explanation.";
    return out;
}

}  // namespace

// Returns the ids in table order, including both export ids that share a template. The array size
// in the table must equal its number of rows: a spare slot would be filled with an empty id, which
// would be listed here and would match an empty promptID in assistantPrompt.
std::vector<std::string_view> knownPromptIDs()
{
    std::vector<std::string_view> ids;
    for (const auto& entry : promptTemplates) {
        ids.push_back(entry.id);
    }
    return ids;
}

// Finds the row by a linear search, which is enough for a table this small and needs no sorted
// order. An unknown id is not an error: it gets the generic text, so callers receive a usable
// prompt for any id.
std::string assistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                            const ScanResult& result)
{
    for (const auto& entry : promptTemplates) {
        if (entry.id == promptID) {
            return render(entry, subject, result);
        }
    }
    return genericPrompt(promptID, subject);
}

// Puts the reply language instruction, when the bundle yields one, before the prompt with a blank
// line between. The prompt itself is the same for every bundle; only the requested language of the
// answer changes.
std::string localizedAssistantPrompt(std::string_view promptID, std::optional<std::string_view> subject,
                                     const ScanResult& result, const LocalizationBundle& in)
{
    auto prompt = assistantPrompt(promptID, subject, result);
    if (const auto instruction = LocalizedString::aiReplyLanguageInstruction(in)) {
        return *instruction + "\n\n" + prompt;
    }
    return prompt;
}

// Fills the prompt texts in place, so that issues can be built with just an id and a subject and
// get their text later from the finished scan result.
void renderPrompts(std::vector<AppIssue>& issues, const ScanResult& result, const LocalizationBundle& in)
{
    for (auto& issue : issues) {
        for (auto& action : issue.actions) {
            auto* prompt = action.as<AppIssueAction::CopyAssistantPrompt>();
            // The null test must come first, as other kinds of action give no prompt to look at.
            // An empty id means there is nothing to look up. Text that is already there is kept,
            // so a prompt written by hand survives and a second call changes nothing; to render
            // again for another language, clear the content first.
            if (prompt == nullptr || prompt->promptID.empty() || !prompt->content.empty()) {
                continue;
            }
            // Turns the stored optional into an optional view without copying, and keeps "no
            // subject" distinct from an empty one, which render treats differently. The view
            // points into the action, which stays valid here because only its content is assigned
            // below.
            const auto subject =
                prompt->subject ? std::optional<std::string_view>(*prompt->subject) : std::nullopt;
            prompt->content = localizedAssistantPrompt(prompt->promptID, subject, result, in);
        }
    }
}

// Issues as the catalog builds them, with their prompts filled in. Rendering has to come second,
// since it works on the ids and subjects held by the issues' actions. Both steps get the same scan
// result and bundle, so issue texts and prompts describe one scan in one language.
std::vector<AppIssue> catalogIssues(const ScanResult& result, const LocalizationBundle& in)
{
    auto issues = AppIssueCatalog::issues(result, in);
    renderPrompts(issues, result, in);
    return issues;
}

}  // namespace quorvane::AppStoreFixGenerator
