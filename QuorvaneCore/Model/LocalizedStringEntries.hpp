#pragma once
// The entries of the text table, one function per entry, in table order.
// Include "QuorvaneCore/Model/LocalizedString.hpp" rather than this file.
//
// Each function looks its key (the English wording, or a dotted key) up in
// the current language. An entry whose wording holds placeholders has two
// forms: without arguments it returns the format for the caller to fill;
// with typed arguments (texts and whole numbers, in the order of the
// placeholders) it returns the filled text. Entries that always fill take
// their arguments only. The comment of each entry gives its English
// wording and where it is shown.
//
// Generated from the English table; keep the two in step.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::LocalizedString {

// ---- AI model modes and usage tiers ----
/// "Fast": mode label of the fast AI models
std::string aiModelModeFast();
/// "Expert": mode label of the expert AI models
std::string aiModelModeExpert();
/// "Quick explanations": tagline of the fast AI models
std::string aiModelTaglineFast();
/// "Deep release plan": tagline of the expert AI models
std::string aiModelTaglineExpert();
/// "low": usage tier of the fast AI models
std::string aiUsageTierLow();
/// "higher": usage tier of the expert AI models
std::string aiUsageTierHigher();

// ---- Accessibility nutrition-label signals ----
/// "Info.plist not found; cannot evaluate accessibility signals"
std::string noInfoPlist();
/// "VoiceOver app spoken name set (CFBundleSpokenName: %@)": %@ is the app's CFBundleSpokenName value
std::string infoPlistSignal();
std::string infoPlistSignal(std::string_view value);
/// "Dark Interface (explicit in Info.plist)"
std::string darkInterfaceDetected();
/// "Consider supporting Dark Mode (UIUserInterfaceStyle is Light only)"
std::string appForcesLightOnly();
/// "Dark Interface (follows system appearance)"
std::string darkInterfaceFollowsSystem();
/// "Asset catalog: %d asset(s) with dark appearance variant": %d is the number of assets that have a dark appearance variant
std::string assetCatalogDark();
std::string assetCatalogDark(std::int64_t number);
/// "Asset catalog: %d asset(s) with high contrast variant": %d is the number of assets that have a high-contrast variant
std::string assetCatalogContrast();
std::string assetCatalogContrast(std::int64_t number);
/// "Image assets: %d image set(s) (ensure VoiceOver labels where needed)": %d is the number of image sets
std::string assetCatalogImageSetsCount();
std::string assetCatalogImageSetsCount(std::int64_t number);
/// "UI: %d storyboard(s), %d XIB(s) with accessibility attributes": the first %d counts storyboards, the second XIB files
std::string storyboardXIBSignal();
std::string storyboardXIBSignal(std::int64_t number1, std::int64_t number2);
/// "In App Store Connect, indicate support only for features that meet the evaluation criteria."
std::string recommendation();
/// "App references VoiceOver/Voice Control APIs (e.g. accessibilityLabel)"
std::string binarySignalAppReferencesVoiceOver();
/// "App references Voice Control APIs (e.g. accessibilityUserInputLabels)"
std::string binarySignalAppReferencesVoice();
/// "App references Dynamic Type / Larger Text APIs (e.g. preferredFont)"
std::string binarySignalAppReferencesDynamic();
/// "App references Reduced Motion API (e.g. isReduceMotionEnabled)"
std::string binarySignalAppReferencesReduced();
/// "App references media/captions APIs (e.g. AVPlayerViewController, legible)"
std::string binarySignalAppReferencesMedia();
/// "App references audio track APIs (e.g. AVMediaSelectionOption, audible)"
std::string binarySignalAppReferencesAudio();

// ---- Required-reason API manifest messages ----
/// key "rra.missingManifest": formats one string; message for a missing manifest; identical to rraManifestMissing()
std::string rraManifestMissing2(std::string_view value);
/// key "rra.invalidManifestFormat": formats one string; message for an unreadable manifest; identical to rraManifestUnreadable()
std::string rraManifestUnreadable2(std::string_view value);
/// key "rra.apiMissing": formats three strings; message for an API missing from the manifest
std::string rraAPIMissingFromManifest(std::string_view value1, std::string_view value2, std::string_view value3);
/// key "rra.invalidReason": formats three strings; message for a reason that is invalid or missing; identical to rraReasonInvalidOrMissing()
std::string rraReasonInvalidOrMissing2(std::string_view value1, std::string_view value2, std::string_view value3);

// ---- Product, report and window titles ----
/// "Quorvane Scan Report"
std::string reportTitle();
/// "Quorvane": the product name as app name and brand
std::string appNameBrand();
/// "Quorvane Release Readiness": accessibility label of the main window
std::string mainWindowA11yLabel();
/// "Criteria": table column of the criteria links
std::string tableColumnCriteriaLink();
/// "Manage Accessibility Nutrition Labels": label of a link to Apple's documentation
std::string appleDocLink();
/// "Scan Report": report title when no app name is known
std::string scanReportTitleWithoutAppName();
/// "Release Readiness Scanner": subtitle under the product name
std::string scannerSubtitle();

// ---- Onboarding ----
/// "Scan before you submit"
std::string onboardingTitleInApp();
/// "Drag & drop an .ipa or .xcarchive build into the drop zone."
std::string onboardingStep1();
/// "Review privacy, SDK, and release readiness issues in the report."
std::string onboardingStep2();
/// "Fix the issues in your project, then rescan until risk is low."
std::string onboardingStep3();
/// "Drop a build to check privacy manifests, risky SDKs, and submission blockers on-device.": tagline below the onboarding title
std::string onboardingTaglineBelowTitle();
/// "Your pre-submission co-pilot."
std::string onboardingSheetPage1Headline();
/// "Quorvane scans your build for privacy manifest gaps, risky SDKs, and release readiness: 100% offline, in seconds."
std::string onboardingSheetPage1Subline();
/// "Here's how it works."
std::string onboardingSheetPage2Title();
/// "Drop your .ipa or .xcarchive into the drop zone."
std::string onboardingHowToStep1();
/// "Get a compliance score and a full issue report in seconds."
std::string onboardingHowToStep2();
/// "Fix issues, rescan, and ship with confidence."
std::string onboardingHowToStep3();
/// "You're ready."
std::string onboardingSheetPage3Title();
/// "Drop your first build, or scan a sample to preview what a report looks like."
std::string onboardingSheetPage3Subline();
/// "Next"
std::string onboardingSheetNextButton();
/// "Open a File": call to action that opens a file
std::string onboardingSheetOpenFileCTA();
/// "Try sample": call to action that scans the built-in sample
std::string onboardingSheetSampleScanCTA();
/// "Back"
std::string onboardingSheetBackButton();
/// "Skip"
std::string onboardingSheetSkipButton();
/// "Welcome Guide": menu item that shows the onboarding sheet again
std::string menuItemToReShowThe();

// ---- Score delta badge, issue filter chips and pillar labels ----
/// "%d pts vs last scan": %d is the size of the score change against the last scan; the results screen shows its direction apart and passes the change without sign
std::string scoreDeltaBadgeEG12();
std::string scoreDeltaBadgeEG12(std::int64_t number);
/// "Entitlements": issue filter chip of the entitlements category
std::string issueFilterChipEntitlementsCategory();
/// "App Store": issue filter chip of the App Store category
std::string issueFilterChipAppStoreCategory();
/// "Clear": clears all active issue filters
std::string issueFilterClearAllActiveFilters();
/// "Privacy": onboarding pillar label; also the label of the privacy issue filter chip
std::string onboardingPillarLabelPrivacy();
/// "SDKs": onboarding pillar label; also the label of the SDK issue filter chip
std::string onboardingPillarLabelSDKs();
/// "Readiness": onboarding pillar label
std::string onboardingPillarLabelReadiness();

// ---- About panel, criteria-pack status and criteria notifications ----
/// "About Quorvane"
std::string aboutWindowTitle();
/// "Version %@": %@ is the version text; version line of the About panel
std::string aboutWindowVersionLine();
std::string aboutWindowVersionLine(std::string_view value);
/// "Checking…": shown while the criteria check runs
std::string aboutCriteriaCheckInProgress();
/// "Invalid manifest URL": About panel: the criteria manifest address is not a valid URL
std::string aboutBadURL();
/// "Criteria version": About panel label
std::string criteriaVersionInAbout();
/// "Check for criteria updates": About panel and settings button
std::string buttonInAbout();
/// "Criteria are up to date.": message when no update is found
std::string messageWhenNoUpdate();
/// "Criteria updated to %@": %@ is the criteria version just installed
std::string messageAfterUpdate();
std::string messageAfterUpdate(std::string_view value);
/// "Update available": toolbar badge when an update is ready
std::string criteriaToolbarBadgeUpdateReady();
/// "Compliance criteria are up to date": toolbar tooltip when the criteria are current
std::string criteriaToolbarTooltipCurrent();
/// "Criteria update available: tap to install": toolbar tooltip while an update waits
std::string criteriaToolbarTooltipUpdatePending();
/// "Install Update": popover button
std::string criteriaPopoverInstallButton();
/// "Installing…": popover text while installing
std::string criteriaPopoverInstallingInProgress();
/// "Current version": popover label of the installed version
std::string criteriaPopoverCurrentVersionLabel();
/// "Available version": popover label of the newer version
std::string criteriaPopoverNewVersionLabel();
/// "Last checked": popover label of the date of the last remote check
std::string criteriaPopoverLastRemoteCheckDate();
/// "Verification unavailable": freshness line when the remote check failed
std::string criteriaFreshnessRemoteCheckFailed();
/// "What changed": popover title of the changelog
std::string criteriaPopoverChangelogSectionTitle();
/// "No newer criteria pack is available. This report uses the current installed rules.": popover text when there is no remote changelog
std::string criteriaPopoverNoRemoteChangelog();
/// "Current rules": freshness line when the installed criteria match the remote manifest
std::string criteriaFreshnessInstalledCriteriaMatchRemote();
/// "Update %@ available": %@ is the remote criteria version; freshness line when a newer version exists
std::string criteriaFreshnessRemoteCriteriaVersionAvailable();
std::string criteriaFreshnessRemoteCriteriaVersionAvailable(std::string_view value);
/// "Shows whether Quorvane's Apple criteria pack is current.": help text of the freshness line
std::string criteriaFreshnessHelp();
/// "Criteria %@ is now available. Rescan recommended before submission.": %@ is the newer criteria version; warning on the results and in the PDF when a report used older criteria
std::string resultsPDFWarningWhenAReport();
std::string resultsPDFWarningWhenAReport(std::string_view value);
/// "Criteria snapshot": report section title
std::string reportCriteriaSnapshotTitle();
/// "bundled": criteria label when the criteria pack inside the application is in use
std::string criteriaLabelWhenTheBundledCriteria();
/// "Report generated with criteria %@": %@ is the criteria version; snapshot line without a verification date
std::string reportCriteriaSnapshotWithoutDate();
std::string reportCriteriaSnapshotWithoutDate(std::string_view value);
/// "Report generated with criteria %@, verified %@": the criteria version, then the verification date; snapshot line with a date
std::string reportCriteriaSnapshotWithDate();
std::string reportCriteriaSnapshotWithDate(std::string_view value1, std::string_view value2);
/// "New Apple criteria available": title of the local notification of new criteria
std::string localNotificationTitleForCriteriaUpdates();
/// "Criteria %@ is ready. Rescan your latest build before submission.": %@ is the new criteria version; body of that notification
std::string localNotificationBodyForCriteriaUpdates();
std::string localNotificationBodyForCriteriaUpdates(std::string_view value);

// ---- Risk levels and language metrics ----
/// "RISK LEVEL": label of the risk level
std::string riskLevelLabel();
/// "HIGH"
std::string highRiskLevel();
/// "MEDIUM"
std::string mediumRiskLevel();
/// "LOW"
std::string lowRiskLevel();
/// key "language.metrics.name.swift": the language name Swift
std::string languageNameSwift();
/// key "language.metrics.name.objc": the language name Objective-C
std::string languageNameObjectiveC();
/// key "language.metrics.list.separator": separator between language-metric fragments
std::string separatorBetweenLanguageMetricFragments();
/// key "language.metrics.percent.pair": a format of the Swift and Objective-C percentages; its wording writes each literal percent sign as %%
std::string languageMetricsSwiftObjC();
std::string languageMetricsSwiftObjC(std::int64_t number1, std::int64_t number2);
/// key "language.metrics.swift.symbols": approximate number of Swift symbols
std::string approxSwiftSymbolCount();
std::string approxSwiftSymbolCount(std::int64_t number);
/// key "language.metrics.objc.classes": approximate number of Objective-C classes
std::string approxObjCClassCount();
std::string approxObjCClassCount(std::int64_t number);

// ---- Report summary and issue lines ----
/// "High risk – review before submitting to App Store.": summary title for a high risk level
std::string summaryTitleForHighRisk();
/// "Medium risk – some issues should be fixed.": summary title for a medium risk level
std::string summaryTitleForMediumRisk();
/// "Low risk – ready for review with minor caveats.": summary title for a low risk level
std::string summaryTitleForLowRisk();
/// "Quorvane detected missing Privacy Manifests and/or tracking SDKs that should be declared. Address these first to avoid App Store rejection.": summary message when privacy-manifest or SDK issues exist
std::string summaryMessageForPrivacySDKIssues();
/// "Quorvane found required-reason APIs in use. Make sure you provide the right reasons and declarations in your Privacy Manifest.": summary message when required-reason APIs are found
std::string summaryMessageForSensitiveAPIsIssues();
/// "Review the sections below to ensure manifests, SDKs, and permissions all match what you declare in App Store Connect.": fallback summary message
std::string summaryFallbackMessage();
/// "Apple criteria not met": title of the first issues section
std::string issuesFirstSection();
/// "Missing main app Privacy Manifest (required for App Store)"
std::string issueMissingMainApp();
/// "Missing Privacy Manifest for framework: %@": %@ is the framework name
std::string issueWithFrameworkName();
std::string issueWithFrameworkName(std::string_view value);
/// "Risky/tracking frameworks require declaration: %@": %@ is the framework names joined with ", "
std::string issueRiskyTrackingFrameworks();
std::string issueRiskyTrackingFrameworks(std::string_view value);
/// "Sensitive APIs must be declared in manifest: %@": %@ is the API names joined with ", "
std::string issueSensitiveAPIsMust();
std::string issueSensitiveAPIsMust(std::string_view value);
/// "Accessibility Nutrition Labels: needs attention (e.g. Dark Mode, declare in App Store Connect)"
std::string issueAccessibilityNutritionLabels();
/// "Risk Breakdown": section title
std::string riskBreakdownSectionTitle();

// ---- App size, platform and permissions ----
/// "App size & platform": section title (executable and bundle size, supported platforms)
std::string sectionBinaryBundleSizeAndSupported();
/// "Main binary": size label of the main executable
std::string mainBinarySizeLabel();
/// "App bundle": size label of the whole bundle
std::string appBundleSizeLabel();
/// "Permissions (usage descriptions)": section of the usage-description keys
std::string usageDescriptionKeysSection();
/// "Supported platforms": the device families (iPhone, iPad and so on)
std::string deviceFamilies();
/// "Localizations": the app's .lproj languages
std::string lprojLanguages();
/// "URL schemes": the schemes of CFBundleURLTypes
std::string cfBundleURLTypesSchemes();
/// "Language (binary)": Swift and Objective-C metrics of the executable
std::string swiftObjCMetricsFromBinary();
/// "(none declared)": when no usage descriptions are declared
std::string noUsageDescriptionsDeclared();

// ---- Results tabs, release plan, scan performance and score-hero actions ----
/// "Overview": results tab label
std::string resultsTabLabelOverview();
/// "App Store": results tab label
std::string resultsTabLabelAppStore();
/// "Privacy & SDKs": results tab label
std::string resultsTabLabelPrivacySDKs();
/// "Details": results tab label
std::string resultsTabLabelDetails();
/// "Build": results tab label of the build diagnostics
std::string resultsBuildDiagnosticsTabLabel();
/// "Scan result sections": accessibility label of the results tab selector, and the label of its picker (kept hidden from view)
std::string voiceOverSegmentedControl();
/// "Scan result sections": accessibility label of the results tab selector, and the label of its picker (kept hidden from view)
std::string pickerLabelForResultsTabSelector();
/// "Nothing to show in this section for this build.": shown in an empty results tab
std::string emptyResultsTab();
/// "Release Plan": card title of the prioritized release plan
std::string resultsCardTitlePrioritizedReleasePlan();
/// "Fix these first before another App Store upload.": subtitle of that card
std::string resultsCardSubtitlePrioritizedReleasePlan();
/// "Fix first": badge of the first issue to fix
std::string badgeForFirstIssueToFix();
/// "Scan Performance": card title
std::string resultsCardTitleScanPerformance();
/// "Slowest local phases from this run.": subtitle of the scan performance card
std::string resultsCardSubtitleScanPerformance();
/// "Timing data is only available for scans run in this session.": when there is no timing data
std::string noScanTimingData();
/// "Use this to tell whether time is spent reading binaries, validating release checks, or generating the final report.": supporting line of the scan performance card
std::string scanPerformanceHelperCopy();
/// "View %lld critical issue(s) now": %lld is the number of critical issues; primary action under the score hero when critical issues exist
std::string primaryCTAUnderScoreHeroWhen();
std::string primaryCTAUnderScoreHeroWhen(std::int64_t number);
/// "View %lld warning(s) now": %lld is the number of warnings; secondary action under the score hero when warnings exist
std::string secondaryCTAUnderScoreHeroWhen();
std::string secondaryCTAUnderScoreHeroWhen(std::int64_t number);
/// "Opens release checks": accessibility hint of those two actions
std::string accessibilityHintForQuickActionCTA();

// ---- App Store readiness checklist ----
/// "App Store Readiness": section title
std::string sectionReadinessChecklist();
/// "To fix before submission": list of items to fix
std::string checklistToFix();
/// "Checks passed": list of items that passed
std::string checklistOKItems();
/// "Missing required Info.plist keys"
std::string missingKeysLabel();
/// "Usage description gaps"
std::string usageGapsSection();
/// "Architectures": the executable's architectures
std::string binaryArchitectures();
/// "Entitlements": the entitlements list
std::string entitlementsList();
/// "Version (short / build)": version display
std::string versionDisplay();
/// "App may use encryption; declare in App Store Connect (Export Compliance)": export compliance hint
std::string exportComplianceHint();
/// "Deprecated APIs detected"
std::string deprecatedAPIs();
/// "Swift runtime present": Swift runtime information
std::string swiftInfo();
/// "Launch screen": launch screen status
std::string launchScreenStatus();
/// "Justification": section title of the justification
std::string justificationSectionTitle();

// ---- Report section titles ----
/// "Frameworks Detected"
std::string frameworksSectionTitleFrameworksDetected();
/// "Risky Frameworks"
std::string riskyFrameworksSectionTitle();
/// "Privacy Manifest Status"
std::string privacyManifestSectionTitle();
/// "Sensitive APIs Detected"
std::string sensitiveAPIsSectionTitle();
/// "Suggested Fixes"
std::string suggestedFixesSectionTitle();

// ---- App Store Connect checklist ----
/// "App Store Connect Checklist (verify manually)": section title
std::string preSubmitAppStoreConnectChecklist();
/// "Quorvane analyses the build artifact and cannot see your App Store Connect metadata. These gates live there — verify each before you press Submit for Review. Items were tailored to signals found in this build.": introduction of the checklist
std::string preSubmitChecklistSectionIntroParagraph();
/// "Screenshots & app previews — every required device size, correct dimensions, and one set per localization you ship. Missing or wrong-sized screenshots are a routine metadata rejection.": standing item: screenshots
std::string preSubmitChecklistScreenshots();
/// "App description, keywords, promotional text, and support/marketing URLs — accurate, no placeholder text, no competitor or unrelated keywords.": standing item: description and keywords
std::string preSubmitChecklistDescriptionKeywords();
/// "Age rating questionnaire — answer it for the 2026 updated age-rating model; an inaccurate rating is a post-review removal risk.": standing item: age rating
std::string preSubmitChecklistAgeRating();
/// "Privacy Policy URL — set in App Store Connect → App Privacy, reachable, and specific to this app.": standing item: privacy policy URL
std::string preSubmitChecklistPrivacyPolicyURL();
/// "App Privacy "nutrition" labels — the data-collection answers in App Store Connect must match what the binary and SDKs actually do.": standing item: privacy nutrition labels
std::string preSubmitChecklistPrivacyNutritionLabels();
/// "DSA trader status — required for distribution in the EU; declare trader/non-trader in App Store Connect.": standing item: DSA trader status
std::string preSubmitChecklistDSATraderStatus();
/// "Export compliance — answer the encryption questionnaire (or ship the year-end self-classification report / CCATS where applicable).": standing item: export compliance
std::string preSubmitChecklistExportCompliance();
/// "This build links tracking / data-capable APIs or SDKs — double-check the App Privacy labels and Privacy Policy URL especially carefully; mismatches here are a frequent App Review rejection.": note for a tracking signal
std::string preSubmitChecklistTrackingSignalNote();
/// "ITSAppUsesNonExemptEncryption is declared — make sure the matching export-compliance documentation is filed in App Store Connect for this build.": note for an encryption signal
std::string preSubmitChecklistEncryptionSignalNote();
/// "Authentication was detected — provide working demo / sign-in credentials and clear reviewer notes, otherwise App Review hard-rejects for being unable to access the app.": note for a login signal
std::string preSubmitChecklistLoginSignalNote();
/// "In-app purchase SDK detected — every IAP/subscription product must be created, priced, and submitted in App Store Connect, and at least one must be exercised by the build under review.": note for an in-app purchase signal
std::string preSubmitChecklistIAPSignalNote();

// ---- Report metadata and privacy-manifest table labels ----
/// "Modified": modified-date label
std::string modifiedDateLabel();
/// "Bundle ID"
std::string bundleIdentifierLabel();
/// "Version"
std::string versionLabel();
/// "Min iOS": label of the minimum iOS version
std::string minimumIOSVersionLabel();
/// "Scan Duration": label in the report metadata
std::string scanDurationLabelInReportMetadata();
/// "Present": status
std::string presentStatus();
/// "Missing": status
std::string missingStatus();
/// "Total"
std::string totalLabel();
/// "Count"
std::string countLabel();
/// "Requires Declaration": badge
std::string requiresDeclarationBadge();
/// "Main App"
std::string mainAppLabel();
/// "Missing Manifests"
std::string missingManifestsLabel();
/// "All frameworks have manifests"
std::string allFrameworksHaveManifestsMessage();
/// "No frameworks found"
std::string noFrameworksFoundMessage();

// ---- Report footer, offline notices and risk points ----
/// "Generated on %@ by Quorvane v0.3": formats one string, the generation date text; report footer
std::string reportFooterWithDate(std::string_view value);
/// "100% Offline • Your builds never leave your machine": offline notice of the reports
std::string offlineNotice();
/// "100% Offline": offline badge of the header
std::string offlineBadgeInHeader();
/// "Your builds never leave your machine": privacy line below the header in offline mode
std::string privacyGuaranteeMessageOfflineModeShown();
/// "Issue metadata sent to Anthropic. Your IPA stays local.": privacy line below the header while AI mode is active
std::string privacyNoteBelowHeaderWhenAI();
/// "Total: %lld points → %@ risk": formats the total points (integer) and the risk level text (string); identical to totalRiskPoints()
std::string totalRiskPoints2(std::int64_t number, std::string_view value);
/// "points": unit word
std::string pointsUnit();
/// "risk": the word risk
std::string riskWord();

// ---- Scanning card, activity log and scan buttons ----
/// "Scanning...": scanning status, with three full stops
std::string scanningStatus();
/// "Analyzing compliance": message of the compliance analysis
std::string analyzingComplianceMessage();
/// "Activity log (%lld)": formats the number of log entries (integer); title of the activity log disclosure
std::string scanActivityLogDisclosureTitle(std::int64_t number);
/// "Elapsed time": accessibility label of the activity log's elapsed-time column
std::string scanActivityLogElapsedTimeColumn();
/// "Progress": accessibility label of the activity log's progress column
std::string scanActivityLogProgressColumnAccessibility();
/// "Cancel"
std::string cancelButton();
/// "Scan"
std::string scanButton();
/// "Scan Another File"
std::string scanAnotherFileButton();
/// "Copy JSON"
std::string copyJSONButton();

// ---- AI context panel and handoff sections ----
/// "Static analysis → agent context": eyebrow label of the AI handoff card
std::string eyebrowLabelAIHandoffCard();
/// "AI Context": score-hero button of the AI context panel
std::string scoreHeroAIContextPanel();
/// "Show AI context and exports for this scan": accessibility label of that button
std::string a11yAIContextButton();
/// "AI Context": title of the AI context panel
std::string aiContextPanelTitle();
/// "Issues": handoff section
std::string handoffSectionIssues();
/// "Prompt": handoff section
std::string handoffSectionPrompt();
/// "Files": handoff section
std::string handoffSectionFiles();
/// "No checklist items.": empty state of the handoff checklist
std::string handoffEmptyState();
/// "+%lld more in export.": formats the number of checklist items left out of the view (64-bit integer)
std::string handoffTruncatedChecklist(std::int64_t number);
/// "Apply for App Store. Edit Info.plist, PrivacyInfo.xcprivacy, entitlements, and assets only when relevant. Output patches, not commentary.": lead line of the text put on the pasteboard for an AI assistant
std::string handoffPasteboardLeadForAI();
/// "Copy for AI": button that copies the prompt
std::string handoffCopyPromptButton();
/// "Instructions, target, numbered checklist.": VoiceOver hint of that button
std::string voiceOverHintCopyForAI();
/// "Done": dismisses the assistant sheet
std::string dismissAssistantSheet();

// ---- Assistant sheet and briefing panel ----
/// "This export turns the scan into actionable instructions for fixing App Store errors and warnings: lists tied to your IPA, not generic advice.": first introduction line of the assistant sheet
std::string assistantSheetIntro1();
/// "Use it as context for Cursor, Copilot, or Claude: attach the file or paste sections so edits target Info.plist, privacy manifests, entitlements, and SDK wiring.": second introduction line
std::string assistantSheetIntro2();
/// "Next step": eyebrow of the briefing panel
std::string briefingPanelEyebrow();
/// "Everything below comes from this IPA: not generic text.": subtitle of the briefing panel
std::string briefingPanelSubtitle();
/// "Save or copy the Markdown → fix in Xcode → archive again → scan here to confirm.": primary next-step line
std::string briefingPrimaryNextStepLine();
/// "Use in your editor, CI system, or internal review workflow: the source is always this scan.": neutral workflow line
std::string briefingNeutralWorkflowLine();
/// "You get": title of the list of what the export includes
std::string briefingIncludesSectionTitle();
/// "A checklist tied to this binary": bullet of that list
std::string briefingIncludeBulletAChecklistTied();
/// "Copy-paste blocks for review or any assistant": bullet of that list
std::string briefingIncludeBulletCopyPasteBlocks();
/// "Optional JSON for CI gates (same scope)": bullet of that list
std::string briefingIncludeBulletOptionalJSONFor();
/// "Grounded in this build": capability tile
std::string handoffCapabilityTileGroundedInThis();
/// "Rules & context slices": capability tile
std::string handoffCapabilityTileRulesContextSlices();
/// "JSON for automation": capability tile
std::string handoffCapabilityTileJSONForAutomation();
/// "Stable artifact: commit next to your Xcode project; same file for @-mentions and code review.": AI panel bullet 1
std::string aiPanelBullet1();
/// "Facts come from static analysis of this archive: no invented Required Reason APIs or SDK names.": AI panel bullet 2
std::string aiPanelBullet2();
/// "Includes blocks ready for .cursor/rules, AGENTS.md, and Copilot instructions.": AI panel bullet 3
std::string aiPanelBullet3();
/// "Embedded JSON chunk: pipe through jq in CI or feed RAG / tooling.": AI panel bullet 4
std::string aiPanelBullet4();
/// "Target": form label of the distribution target
std::string formLabelDistributionTarget();
/// "Export": heading of the export section
std::string briefingExportSectionHeading();
/// "Fix list": title of the Markdown deliverable
std::string briefingMarkdownDeliverableTitle();
/// "Save or copy for the full checklist and evidence.": description of the Markdown deliverable
std::string briefingMarkdownDescription();
/// "CI snapshot": title of the JSON deliverable
std::string briefingJSONDeliverableTitle();
/// "For scripts and CI gates: matches the Markdown export.": description of the JSON deliverable
std::string briefingJSONDescription();
/// "Save Markdown for @ in your repo, or copy JSON for pipelines.": tagline of the older agent export
std::string agentExportTagline();

// ---- Platform line and remediation export ----
/// "Not inferred": when no platform could be inferred from the archive
std::string platformCouldNotBeInferredFrom();
/// "One export: full checklist and Evidence (linked framework names may truncate if very long).": hint of the remediation export
std::string remediationExportHint();
/// "APP_STORE_REMEDIATION_BRIEF.md": default file name of the remediation Markdown
std::string defaultRemediationMarkdownFilename();
/// "Place next to the app target or in docs/. JSON matches this Markdown.": where to put the remediation file
std::string whereToPutRemediationFile();
/// "After changes: new archive → Scan here again.": footer of the handoff workflow
std::string handoffWorkflowFooter();
/// "Heuristic picks: any strong model works if this file is in context.": footnote of the model section
std::string modelSectionFootnote();

// ---- Agent handoff card, export controls and export alerts ----
/// "Agent-ready release intelligence": title of the agent handoff card
std::string agentHandoffCardTitle();
/// "Grounded in Quorvane’s static analysis of this archive: not a generic model completion. One English artifact for IDE agents and frontier chat models so compliance stays tied to the shipping binary through App Review.": subtitle of that card
std::string agentHandoffSubtitle();
/// "One English Markdown file from this scan: use with agents. Expand below for model picks, workflow, and OS context.": short summary of the card
std::string handoffCardShortSummary();
/// "Details: models, workflow, Apple OS": label of the card's disclosure
std::string handoffCardDisclosureLabel();
/// "Shows full guidance, recommended models, workflow steps, and Apple OS notes.": accessibility hint of that disclosure
std::string a11yHintHandoffDisclosure();
/// "Export `APP_STORE_REMEDIATION_BRIEF.md`: checklist and fixes grounded in this archive.": handoff step 1
std::string handoffStep1();
/// "Save at repo root or `/docs/`, @ it (or paste) in your IDE agent; rebuild the IPA and re-scan to verify.": handoff step 2
std::string handoffStep2();
/// "English · agent-ready brief": badge of the card
std::string badgeOnHandoffCard();
/// "Model & toolchain pairing": header of the model guidance
std::string modelGuidanceHeader();
/// "Anthropic Claude Haiku / Sonnet: quick explanations, manifests, Privacy Nutrition Labels, Required Reason APIs.": model guidance for Claude models
std::string modelGuidanceClaude();
/// "OpenAI GPT-5 models: policy narrative, checklist QA, executive summaries.": model guidance for GPT models
std::string modelGuidanceGPT();
/// "IDE agents (Cursor, Copilot): add `APP_STORE_REMEDIATION_BRIEF.md` to workspace context; after rebuilding, open the fresh archive in Quorvane and run Scan again to verify.": model guidance for IDE agents
std::string modelGuidanceIDE();
/// "Typical release loop": heading of the card's workflow
std::string handoffCardWorkflowHeading();
/// "Export": heading of the card's export controls
std::string handoffCardExportControlsHeading();
/// "Single brief: full Evidence including linked framework names (truncated only if the list is very long). Save as `APP_STORE_REMEDIATION_BRIEF.md`.": line under the export section title
std::string exportOneLineUnderSectionTitle();
/// "File name": label above the suggested Markdown file name
std::string labelAboveSuggestedMarkdownFileName();
/// "More export options": accessibility label of the menu of further exports
std::string a11yExtraExportsMenu();
/// "Apple OS (for App Store rules)": explains the inferred Apple OS line
std::string explainsInferredIOSMacOS();
/// "Which platform this build targets. Quorvane uses it for privacy-manifest and release checks: not which AI model you use.": footnote under the platform line
std::string footnoteUnderPlatformLine();
/// "Save…": saves the Markdown handoff
std::string saveMarkdownHandoff();
/// "Copy report": copies the Markdown handoff
std::string copyMarkdownHandoff();
/// "JSON": copies the machine JSON
std::string copyMachineJSON();
/// "Machine summary JSON: pairs with the Markdown export above.": tooltip of that button
std::string tooltipForCopyMachineJSON();
/// "JSON copied": alert title after the machine JSON was copied
std::string alertTitleAfterCopyingMachineJSON();
/// "Paste into a pipeline script, a metrics prompt, or jq.": alert body after the machine JSON was copied
std::string alertBodyAfterCopyingMachineJSON();
/// "Save Markdown brief": title of the save panel
std::string nsSavePanelTitle();
/// "Saved": alert title after the export
std::string alertTitleAfterExport();
/// "Add it to your repository and reference it from your assistant or pull request.": alert body after the export
std::string alertBodyAfterExport();
/// "Copied": alert title after the Markdown was copied
std::string alertWhenMarkdownCopied();
/// "Paste next to Xcode or into your chat: then apply the checklist.": alert body after the Markdown was copied
std::string alertBodyForCopy();

// ---- PDF export, drop zone, scanned-file path and file panels ----
/// "Export PDF": button
std::string exportPDFButton();
/// "Drag & Drop IPA or xcarchive file": drop-zone instruction
std::string dragAndDropInstruction();
/// "or click to browse": drop-zone instruction
std::string clickToBrowseInstruction();
/// "Release to scan": drop-zone instruction while a file is dragged over it
std::string dropZoneInstructionShownWhileA();
/// "Quorvane is ready to inspect this archive": drop-zone line while a file is dragged over it
std::string dropZoneSupportingTextShownWhile();
/// "Scanned File": label of the scanned file
std::string scannedFileLabel();
/// "Full path": popover title of the analysed archive's path
std::string popoverTitleAnalyzedArchivePath();
/// "Copy path": button that copies the path
std::string buttonCopyPathToClipboard();
/// "Shows where the analyzed archive lives on disk.": help tag of the path popover button
std::string helpTagShowPathPopover();
/// "Full path: scanned archive": accessibility label of the path popover button
std::string a11yPathPopoverButton();
/// "Ready to scan": status
std::string readyToScanStatus();
/// "Readiness": short label of the submission readiness score
std::string submissionReadinessScoreLabel();
/// "Submission Readiness": label of the compliance score (0 to 100, higher is better)
std::string complianceScoreLabel();
/// "Frameworks": section title
std::string frameworksSectionTitleFrameworks();
/// "JSON Copied": alert title
std::string jsonCopiedAlertTitle();
/// "The scan result has been copied to clipboard as JSON": alert message
std::string jsonCopiedMessage();
/// "OK": button
std::string okButton();
/// "Select IPA or xcarchive file": title of the open panel
std::string openPanelTitle();
/// "Choose an iOS app archive to scan": message of the open panel
std::string openPanelMessage();
/// "Save PDF Report": title of the save panel
std::string savePanelTitleSavePDFReport();
/// "Choose where to save the compliance report": message of the save panel
std::string savePanelMessage();

// ---- File, drop and history errors ----
/// "Error copying JSON: %@": %@ is the error's description
std::string copyJSONFailed();
std::string copyJSONFailed(std::string_view value);
/// "Failed to encode scan result as JSON"
std::string jsonEncodingError();
/// "Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive.": a dropped item of the wrong type
std::string dropInvalidFileType();
/// "no extension": stands in the next two messages when the item has no extension
std::string noFileExtensionPlaceholder();
/// "Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: %@)": %@ is the dropped file's extension with its leading full stop, or "no extension"
std::string dropInvalidFileTypeWithExtension();
std::string dropInvalidFileTypeWithExtension(std::string_view value);
/// "Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. (Found: %@)": %@ tells what was found, or is "no extension"
std::string dropUnsupportedFolder();
std::string dropUnsupportedFolder(std::string_view value);
/// "Error loading file: %@": %@ is the error's description
std::string dropLoadError();
std::string dropLoadError(std::string_view value);
/// "Unable to extract file URL from dropped item."
std::string dropURLExtractionError();
/// "File not found at path: %@": %@ is the path
std::string droppedFileMissing();
std::string droppedFileMissing(std::string_view value);
/// "Error: %@": %@ is the error message; generic scan error
std::string genericScanError();
std::string genericScanError(std::string_view value);
/// "Invalid file type. Please use an .ipa, .xcarchive, or .zip archive.": a file of the wrong type handed to the application from outside, as an external URL
std::string externalURLInvalidFileType();
/// "Error generating PDF: %@": %@ is the error's description
std::string pdfExportError();
std::string pdfExportError(std::string_view value);
/// "File no longer exists at: %@": %@ is the path; the file of a history entry is gone
std::string historyFileMissing();
std::string historyFileMissing(std::string_view value);
/// "Invalid history entry: missing file path"
std::string historyEntryInvalid();
/// "Quorvane currently supports iOS app compliance analysis only.": a macOS archive was dropped
std::string macOSArchiveDroppedIOSOnly();

// ---- Sample scan ----
/// "Try with sample IPA": drop-zone button
std::string dropZoneTrySampleButtonLabel();
/// "Try with a built-in sample IPA to see Quorvane in action": accessibility label of that button
std::string dropZoneTrySampleAccessibilityLabel();
/// "Could not load sample IPA: %@": %@ is the error's description
std::string errorBuildingLoadingSampleIPA();
std::string errorBuildingLoadingSampleIPA(std::string_view value);
/// "Sample scan complete": title of the next action after a sample scan
std::string postSampleScanNextActionTitle();
/// "Now scan your own .ipa or .xcarchive to see real Review Room gates and export-ready release evidence.": detail of that action
std::string postSampleScanNextActionDetail();
/// "Scan your own archive": call to action after a sample scan
std::string postSampleScanCTA();

// ---- Error card titles, contexts and hints ----
/// "iOS Apps Only": title: a macOS archive was dropped
std::string errorMacOSArchiveDroppedTitle();
/// "Export an iOS .ipa or .xcarchive from Xcode Organizer.": hint: a macOS archive was dropped
std::string errorHintMacOSArchiveDropped();
/// "Corrupted or Invalid Archive": title: corrupted archive
std::string errorCorruptedIPATitle();
/// "The file doesn't appear to be a valid IPA or xcarchive. It may be incomplete or corrupted.": context: corrupted archive
std::string errorCorruptedIPAContext();
/// "Privacy Manifest Unreadable": title: manifest parse error
std::string errorManifestParseTitle();
/// "The app's PrivacyInfo.xcprivacy or Info.plist couldn't be parsed. The build may be malformed.": context: manifest parse error
std::string errorManifestParseContext();
/// "Permission Denied": title: file permission error
std::string errorFilePermissionTitle();
/// "Quorvane doesn't have permission to read this file. Try opening it via File → Open instead of drag-and-drop.": context: file permission error
std::string errorFilePermissionContext();
/// "File No Longer Found": title: file not found
std::string errorFileNotFoundTitle();
/// "Unsupported File Type": title: wrong file type
std::string errorWrongFileTypeTitle();
/// "Quorvane only scans .ipa, .xcarchive, and .zip files.": context: wrong file type
std::string errorWrongFileTypeContext();
/// "Network Unavailable": title: network error
std::string errorNetworkTitle();
/// "This feature requires an internet connection. Check your network and try again.": context: network error
std::string errorNetworkContext();
/// "Try opening a different file, or rebuild the archive in Xcode.": hint: try another file
std::string errorHintTryAnotherFile();
/// "Rebuild the archive in Xcode and make sure PrivacyInfo.xcprivacy is included in the target.": hint: check the build
std::string errorHintCheckBuild();
/// "Try File → Open or move the file out of a protected folder like Downloads.": hint: fix the permission
std::string errorHintFixPermission();
/// "Export an .ipa from Xcode Organizer or use an .xcarchive folder.": hint: wrong file type
std::string errorHintWrongFileType();
/// "Check your Wi-Fi or Ethernet connection.": hint: network
std::string errorHintNetwork();
/// "Try Another File": action button of the error card
std::string errorActionButton();

// ---- Issue cards, heuristic findings and criteria date ----
/// "Copy as Markdown": context-menu action that copies an issue card
std::string contextMenuActionForCopyingAn();
/// "Some findings are heuristic detections (substring match in the binary) and may be false positives. Verify before acting. Apple-rejection signals (missing Privacy Manifest, malformed plist) are deterministic and labelled accordingly.": footer disclaimer when a report holds heuristic findings
std::string footerDisclaimerWhenReportContainsHeuristic();
/// "Heuristic": chip of a heuristic-confidence finding
std::string chipLabelForHeuristicConfidenceFinding();
/// "Likely": chip of a likely-confidence finding
std::string chipLabelForLikelyConfidenceFinding();
/// "Confirmed": chip of a confirmed-confidence finding
std::string chipLabelForConfirmedConfidenceFinding();
/// "Heuristic findings (e.g. UserDefaults, mach_absolute_time) are listed for context but never trigger a rejection verdict on their own.": onboarding line on heuristic findings
std::string onboardingLineExplainingHeuristicFindings();
/// "Criteria pack last verified: %@": formats one string, the date of the last verification of the criteria pack; identical to settingsFooterCriteriaPackLastVerification()
std::string settingsFooterCriteriaPackLastVerification2(std::string_view value);

// ---- Interrupted-scan recovery banner ----
/// "Scan Interrupted": banner title
std::string recoveryBannerTitle();
/// "A previous scan didn't finish. Rescan it from the start?": banner message
std::string recoveryBannerMessage();
/// "Rescan": banner button; its translator note says that a scan is not checkpointed and re-runs from the start
std::string recoveryRescanButton();
/// "Dismiss": banner button
std::string recoveryDismissButton();

// ---- Scan history and PDF export status ----
/// "Scan an IPA": call to action of the empty history
std::string historyEmptyStateCTAButton();
/// "Scan History": title
std::string scanHistoryTitle();
/// "Clear History": button
std::string clearHistoryButton();
/// "Compare": button of the compact history toolbar
std::string compactHistoryToolbarCompareButton();
/// "Clear": button of the compact history toolbar
std::string compactHistoryToolbarClearButton();
/// "Close": button
std::string closeButton();
/// "No Scan History": empty-history title
std::string noHistoryMessage();
/// "Your scan history will appear here after you analyze your first app": empty-history description
std::string noHistoryDescription();
/// "Clear History": alert title
std::string clearHistoryAlertTitle();
/// "Are you sure you want to clear all scan history? This action cannot be undone.": alert message
std::string clearHistoryAlertMessage();
/// "Clear": alert button
std::string clearButton();
/// "Exporting PDF...": status, with three full stops
std::string exportingPDFStatus();
/// "Generating PDF report": message of the PDF export card
std::string generatingPDFReportMessage();
/// "Report exported": toast after a PDF report export succeeds
std::string toastAfterAPDFReportExport();

// ---- Scan phases and scan notifications ----
/// "This can take up to a minute for large archives.": supporting line of the scanning card
std::string scanningHelperText();
/// "Reading binary…": phase: extracting and reading the archive
std::string scanPhaseExtractingAndReadingThe();
/// "Extracting archive…": phase: unzipping the archive
std::string scanPhaseUnzippingIPA();
/// "Locating app bundle…": phase: finding the .app bundle
std::string scanPhaseFindingAppBundle();
/// "Building app inventory…": phase: framework and bundle inventory
std::string scanPhaseFrameworkAndBundleInventory();
/// "Reading binaries %lld/%lld…": formats the number of binaries read and their total (two integers); phase: binary scan
std::string scanPhaseBinaryScanProgress(std::int64_t number1, std::int64_t number2);
/// "Starting analysis…": phase: warming up the checks
std::string scanPhaseWarmingUpChecks();
/// "Checking Privacy Manifest…": phase: privacy manifest checks
std::string scanPhasePrivacyManifestChecksCheckingPrivacyManifest();
/// "Inspecting third-party SDKs…": phase: SDK list checks
std::string scanPhaseSDKListChecks();
/// "Validating Required Reason APIs…": phase: required-reason APIs
std::string scanPhaseRequiredReasonAPIs();
/// "Reviewing entitlements…": phase: entitlements
std::string scanPhaseEntitlements();
/// "Computing submission readiness…": phase: submission readiness scoring
std::string scanPhaseSubmissionReadinessScoring();
/// "Scoring submission…": phase: risk score
std::string scanPhaseRiskScoreCalc();
/// "Checking icons, entitlements, and metadata…": phase: extra App Store checks
std::string scanPhaseExtraAppStoreChecks();
/// "Checking Info.plist and bundle size…": phase: Info.plist and size checks
std::string scanPhasePlistAndSizeChecks();
/// "Reading binary metadata…": phase: executable metadata checks
std::string scanPhaseBinaryMetadataChecks();
/// "Validating app icons…": phase: app icon checks
std::string scanPhaseAppIconChecks();
/// "Checking App Store policies…": phase: App Store policy checks
std::string scanPhaseAppStorePolicyChecks();
/// "Checking review heuristics…": phase: App Review heuristics
std::string scanPhaseAppReviewHeuristics();
/// "Checking network review signals…": phase: network review signals
std::string scanPhaseNetworkReviewSignals();
/// "Checking binary review signals…": phase: binary review signals
std::string scanPhaseBinaryReviewSignals();
/// "Checking privacy review signals…": phase: privacy review signals
std::string scanPhasePrivacyReviewSignals();
/// "Checking tracking declarations…": phase: coherence of privacy and tracking declarations
std::string scanPhasePrivacyTrackingCoherence();
/// "Preparing readiness summary…": phase: readiness summary
std::string scanPhaseReadinessSummary();
/// "Reading app information…": phase: app information and icon
std::string scanPhaseAppInfoAndIcon();
/// "Finalizing report…": phase: report finalization
std::string scanPhaseReportFinalization();
/// "Scan complete": the last scan phase, and the title of the local notification when a scan completes
std::string scanPhaseComplete();
/// "Scan complete": the last scan phase, and the title of the local notification when a scan completes
std::string localNotificationTitleWhenScanCompletes();
/// "%@ · %d/100 · %@ · %@": the app name, the score, the verdict and the duration, in that order; body of that notification
std::string localNotificationBodyAppNameScore();
std::string localNotificationBodyAppNameScore(std::string_view value1, std::int64_t number, std::string_view value2, std::string_view value3);
/// "Scan failed": title of the local notification when a scan fails
std::string localNotificationTitleWhenScanFails();
/// "%@ · %@": the file name, then the error message; body of that notification
std::string localNotificationBodyFileNameAnd();
std::string localNotificationBodyFileNameAnd(std::string_view value1, std::string_view value2);

// ---- Header, drop zone, history and error accessibility ----
/// "Change Language": button
std::string changeLanguageButton();
/// "Opens menu to select language": hint of that button
std::string changeLanguageHint();
/// "Opens scan history": hint of the history button
std::string scanHistoryHint();
/// "Return to the home screen": hint when hovering the header logo or app title
std::string hintShownWhenHoveringTheHeader();
/// "Remove Selected File": button
std::string removeSelectedFileButton();
/// "Removes the currently selected file": hint of that button
std::string removeFileHint();
/// "Drop zone for IPA or xcarchive files": accessibility label of the drop zone
std::string dropZoneAccessibilityLabel();
/// "Double tap to browse for a file": accessibility hint of the drop zone
std::string dropZoneAccessibilityHint();
/// "%@, %@ risk, scanned %@": formats three strings: the entry's display name, its risk level text and its scan date text; accessibility label of a history entry
std::string historyEntryAccessibilityLabel(std::string_view value1, std::string_view value2, std::string_view value3);
/// "Error: %@": formats one string, the error message; accessibility label of the error card
std::string errorAccessibilityLabel(std::string_view value);
/// "Something went wrong": title of the generic error card
std::string genericErrorCardTitle();
/// "Please try again. If the issue persists, scan another build or restart the app.": recovery hint of the generic error card
std::string genericErrorRecoveryHint();
/// "Suggestion %d: %@": formats a position number (integer) and the suggestion text; the results screen passes the position counted from 1
std::string suggestionItemAccessibilityLabel(std::int64_t number, std::string_view value);
/// "View Results": action
std::string viewResultsAction();
/// "Rescan": action on a history entry
std::string rescanAction();
/// "Double tap to view results, right-click for options": accessibility hint of a history entry
std::string historyEntryAccessibilityHint();

// ---- SDK inventory and privacy tab ----
/// "Third-Party SDK Inventory": section title
std::string thirdPartySDKInventorySectionTitle();
/// "SDK Name": column header
std::string sdkNameColumnHeader();
/// "Version": column header
std::string versionColumnHeader();
/// "Type": column header
std::string typeColumnHeader();
/// "Manifest": column header
std::string manifestColumnHeader();
/// "Risk": column header
std::string riskColumnHeader();
/// "SDKs": plural noun after a count
std::string pluralSDKsForCount();
/// "Framework": SDK type
std::string frameworkType();
/// "Extension": SDK type
std::string extensionType();
/// "N/A": shown in place of a missing or untrusted version
std::string unknownUntrustedVersionShownAsN();
/// "Privacy & SDK compliance highlights": title of the privacy tab's highlights
std::string privacyTabVisualHighlightsTitle();
/// "Required Reason issues: %lld": %lld is the number of required-reason issues
std::string requiredReasonIssuesCount();
std::string requiredReasonIssuesCount(std::int64_t number);
/// "Tracking consistency issues: %lld": %lld is the number of tracking-consistency issues
std::string trackingConsistencyIssuesCount();
std::string trackingConsistencyIssuesCount(std::int64_t number);
/// "Required Reason API": section title
std::string requiredReasonSectionTitle();
/// "Tracking / manifest consistency": section title
std::string trackingSectionTitle();
/// "Copy list": button that copies the frameworks list
std::string copyFrameworksListButton();
/// "Copied": success state of that button
std::string copyFrameworksListSuccessState();
/// "Copy frameworks and versions to clipboard": hint of that button
std::string copyFrameworksButtonHint();

// ---- Accessibility Nutrition Labels section ----
/// "Accessibility Nutrition Labels": Apple's official section title
std::string appleOfficialSectionTitle();
/// "Run Accessibility Nutrition Labels scan": label of the switch that turns the scan on
std::string toggleLabel();
/// "Adds static checks aligned with Apple’s App Store Connect nutrition labels (appearance, accessibility-related APIs, assets). Does not replace manual audits.": hint of that switch
std::string toggleHint();
/// "Accessibility · App Store Connect": title of the nutrition-label scan card
std::string nutritionScanCardTitle();
/// "Apple requires accurate accessibility nutrition labels per version. Quorvane can surface build-time signals (e.g. Dark Interface from Info.plist, accessibility-related APIs) so your Connect declarations stay credible: optional extra analysis.": body of that card
std::string nutritionScanCardBody();
/// "Accessibility Nutrition Labels help users learn if an app will be accessible to them before they download. You declare supported features in App Store Connect.": Apple's definition
std::string appleDefinition();
/// "No issues detected": status when the build signals are fine
std::string statusWhenBuildSignalsAreOK();
/// "Recommendations below": status when actions are suggested
std::string statusWhenActionsSuggested();
/// "Recommendations": title of the recommendations list
std::string recommendationsList();
/// "Features you can declare in App Store Connect": introduction of the features list
std::string introForFeaturesList();
/// "VoiceOver, Voice Control, Larger Text, Dark Interface, Differentiate Without Color Alone, Sufficient Contrast, Reduced Motion, Captions, Audio Descriptions": Apple's official feature list
std::string appleOfficialFeatureList();
/// "Identify your app's common tasks (first launch, login, purchase, settings + primary functionality). Users must be able to complete all common tasks using each feature you indicate.": Apple recommendation
std::string appleRecommendationIdentifyYourApp();
/// "Audit your app per device (iPhone, iPad, Mac, etc.) and evaluate each Accessibility Nutrition Labels feature against Apple's evaluation criteria.": Apple recommendation
std::string appleRecommendationAuditYourApp();
/// "In App Store Connect: Manage Accessibility Nutrition Labels for each app version and device. Add an accessibility URL to share more details (optional).": Apple recommendation
std::string appleRecommendationInAppStore();
/// "Next steps (from Apple)": section title
std::string sectionTitle();
/// "Quorvane only detects build-time signals (e.g. Dark Interface from Info.plist). VoiceOver, Voice Control, Larger Text, and other features require manual evaluation and must be indicated in App Store Connect.": scope of the scan
std::string scopeOfScan();
/// "Learn more": link label
std::string linkLabel();
/// "Overview (App Store Connect)": link to Apple's overview
std::string linkToAppleOverview();
/// "WWDC25: Evaluate your app": link to Apple's WWDC 2025 video on accessibility nutrition labels
std::string linkToWWDCSession();
/// "Signals detected from this build": subsection title of the build-time signals; subsectionBuildTimeSignals3() is a third identical member
std::string subsectionBuildTimeSignals();
/// "Signals detected from this build": subsection title of the build-time signals; subsectionBuildTimeSignals3() is a third identical member
std::string subsectionBuildTimeSignals2();
/// "Evaluation criteria (Apple)": link to each feature's evaluation criteria
std::string auditSectionLinkToEachFeature();
/// "Build-time check": label of what the scan can detect
std::string whatQuorvaneCanDetect();
/// "Manual evaluation": label of what the developer must do
std::string whatDeveloperMustDo();
/// "Open evaluation criteria…": per-feature link to Apple's criteria document
std::string perFeatureLinkToAppleCriteria();
/// "Opens Apple’s App Store Connect documentation in your default browser.": accessibility hint of the external criteria links
std::string a11yHintExternalCriteriaURL();
/// "Apple resources": heading above the list of documentation links
std::string headingAboveDocLinkList();
/// "Apple does not assign a score. You indicate support (Yes/No) per feature in App Store Connect after meeting the evaluation criteria.": says that there is no automatic grade
std::string clarifyNoAutomaticGrade();
/// "HIG: Accessibility": link to the Human Interface Guidelines
std::string linkToHIG();

// ---- Score hero sublines ----
/// "All clear: your build looks ready for submission.": score-hero subline when there are no issues
std::string scoreHeroSublineAllClearYour();
/// "%lld issue(s) detected. Review the sections below to fix and rescan.": %lld is the number of issues; score-hero subline when issues exist
std::string scoreHeroSublineLldIssueDetected();
std::string scoreHeroSublineLldIssueDetected(std::int64_t number);

// ---- Deep checks card, summaries, sections, score titles and status pills ----
/// "App Store submission deep checks": deep checks card title
std::string deepChecksCardTitle();
/// "Apple documentation": link to Apple docs
std::string linkToAppleDocs();
/// "All deep checks pass: the build looks ready for submission.": deep checks summary, no issues
std::string deepChecksSummaryNoIssues();
/// "%d warning(s): review before submitting.": %d is the number of warnings; deep checks summary when only warnings remain
std::string deepChecksSummaryWarningsOnly();
std::string deepChecksSummaryWarningsOnly(std::int64_t number);
/// "%d critical issue(s) and %d warning(s): App Review will likely reject this build.": the first %d counts critical issues, the second warnings; deep checks summary when critical issues remain
std::string deepChecksSummaryErrorsPresent();
std::string deepChecksSummaryErrorsPresent(std::int64_t number1, std::int64_t number2);
/// "Critical (will be rejected)": errors section header
std::string errorsSectionHeader();
/// "Warnings (likely to trigger Information Needed)": warnings section header
std::string warningsSectionHeader();
/// "Recommendations": info section header
std::string infoSectionHeader();
/// "Submission readiness": submission readiness gauge label
std::string submissionReadinessGaugeLabel();
/// "Ready to submit": score title: ready
std::string scoreTitleReady();
/// "Warnings may delay review": score title: warnings may delay App Store review
std::string scoreTitleWarningsMayDelayApp();
/// "Not ready: fix critical issues": score title: errors
std::string scoreTitleErrors();
/// "critical": stat badge label: critical issues
std::string statBadgeLabelCriticalIssues();
/// "warnings": stat badge label: warnings
std::string statBadgeLabelWarnings();
/// "tips": stat badge label: recommendations
std::string statBadgeLabelRecommendations();
/// "PASS": category status pill: passing
std::string categoryStatusPillPassing();
/// "REVIEW": category status pill: warnings
std::string categoryStatusPillWarnings();
/// "FAIL": category status pill: errors
std::string categoryStatusPillErrors();
/// "NOTICE": category status pill: info only
std::string categoryStatusPillInfoOnly();

// ---- Deep checks categories and severity filter ----
/// "App Icon": deep checks category title
std::string deepChecksCategoryTitleAppIcon();
/// "App Transport Security": deep checks category title
std::string deepChecksCategoryTitleAppTransportSecurity();
/// "App Tracking Transparency": deep checks category title
std::string deepChecksCategoryTitleAppTrackingTransparency();
/// "Sign in with Apple": deep checks category title
std::string deepChecksCategoryTitleSignInWith();
/// "Export compliance": deep checks category title
std::string deepChecksCategoryTitleExportCompliance();
/// "Entitlements": deep checks category title
std::string deepChecksCategoryTitleEntitlements();
/// "Background modes": deep checks category title
std::string deepChecksCategoryTitleBackgroundModes();
/// "Localizations": deep checks category title
std::string deepChecksCategoryTitleLocalizations();
/// "Network Domains": deep checks category title
std::string deepChecksCategoryTitleNetworkDomains();
/// "App Extensions": deep checks category title
std::string deepChecksCategoryTitleAppExtensions();
/// "Binary Hardening": deep checks category title
std::string deepChecksCategoryTitleBinaryHardening();
/// "iPad support": deep checks category title
std::string deepChecksCategoryTitleIPadSupport();
/// "Scene manifest": deep checks category title
std::string deepChecksCategoryTitleSceneManifest();
/// "Minimum OS": deep checks category title
std::string deepChecksCategoryTitleMinimumOS();
/// "Severity": deep checks severity filter label
std::string deepChecksSeverityFilterLabel();
/// "All": deep checks severity filter option
std::string deepChecksSeverityFilterOptionAll();
/// "Errors": deep checks severity filter option
std::string deepChecksSeverityFilterOptionErrors();
/// "Warnings": deep checks severity filter option
std::string deepChecksSeverityFilterOptionWarnings();
/// "Info": deep checks severity filter option
std::string deepChecksSeverityFilterOptionInfo();

// ---- History comparison ----
/// "Compare latest": history compare button
std::string historyCompareButton();
/// "Scan diff": history scan diff alert title
std::string historyScanDiffAlertTitle();
/// "Compared builds: %@ → %@": the file names of the two compared builds; history comparison
std::string historyScanDiffComparedBuildFiles();
std::string historyScanDiffComparedBuildFiles(std::string_view value1, std::string_view value2);
/// "Risk: %@ (%lld) → %@ (%lld)": the risk word and the risk score of the first compared build, then those of the second; history comparison
std::string historyScanDiffRiskEvolution();
std::string historyScanDiffRiskEvolution(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2);
/// "Risk evolution": history scan diff key figure title
std::string historyScanDiffKPITitleRiskEvolution();
/// "Compliance score: %lld → %lld": the compliance scores of the first and of the second compared build; history comparison
std::string historyScanDiffComplianceEvolution();
std::string historyScanDiffComplianceEvolution(std::int64_t number1, std::int64_t number2);
/// "Compliance evolution": history scan diff key figure title
std::string historyScanDiffKPITitleComplianceEvolution();
/// "Added SDKs": history scan diff section title
std::string historyScanDiffSectionTitleAddedSDKs();
/// "Removed SDKs": history scan diff section title
std::string historyScanDiffSectionTitleRemovedSDKs();
/// "Added issues": history scan diff section title
std::string historyScanDiffSectionTitleAddedIssues();
/// "Resolved issues": history scan diff section title
std::string historyScanDiffSectionTitleResolvedIssues();
/// "None": history scan diff empty state
std::string historyScanDiffEmptyState();
/// "+%lld more": %lld is the number of list items not shown; history comparison lists
std::string historyScanDiffListOverflowIndicator();
std::string historyScanDiffListOverflowIndicator(std::int64_t number);
/// "From build": history scan diff picker label
std::string historyScanDiffPickerLabelFromBuild();
/// "To build": history scan diff picker label
std::string historyScanDiffPickerLabelToBuild();

// ---- Score trend, monitoring and chart labels ----
/// "Score evolution": history trend card title
std::string historyTrendCardTitle();
/// "Improving": history trend label
std::string historyTrendLabelImproving();
/// "Declining": history trend label
std::string historyTrendLabelDeclining();
/// "Stable": history trend label
std::string historyTrendLabelStable();
/// "Trend overview": comparison trend section title
std::string comparisonTrendSectionTitle();
/// "Monitoring": history monitoring tab title
std::string historyMonitoringTabTitle();
/// "Latest": monitoring latest score
std::string monitoringLatestScore();
/// "Monthly average": monitoring monthly average score
std::string monitoringMonthlyAverageScore();
/// "Trend": monitoring trend ring title
std::string monitoringTrendRingTitle();
/// "30-day score evolution": monitoring month chart title
std::string monitoringMonthChartTitle();
/// "Scans": monitoring scans count label
std::string monitoringScansCountLabel();
/// "Recent movement": monitoring recent scan movement section title
std::string monitoringRecentScanMovementSectionTitle();
/// "History section": history segmented control accessibility label
std::string historySegmentedControlAccessibilityLabel();
/// "Min": chart minimum short label
std::string chartMinimumShortLabel();
/// "Max": chart maximum short label
std::string chartMaximumShortLabel();
/// "Delta": chart delta short label
std::string chartDeltaShortLabel();
/// "Trend chart": accessibility label for trend chart SVG in PDF export
std::string accessibilityLabelForTrendChartSVG();

// ---- Verdict hero, verdict texts, score explanations and issue list ----
/// "BLOCKED": verdict hero headline: blocked
std::string verdictHeroHeadlineBlocked();
/// "RISKY": verdict hero headline: risky
std::string verdictHeroHeadlineRisky();
/// "READY TO SUBMIT": verdict hero headline: ready
std::string verdictHeroHeadlineReady();
/// "BLOCKED: 1 critical issue": verdict headline when blocked with 1 critical issue
std::string verdictHeadlineWhenBlockedWith1();
/// "BLOCKED: %d critical issues": %d is the number of critical issues (two or more); verdict headline
std::string verdictHeadlineWhenBlockedWithN();
std::string verdictHeadlineWhenBlockedWithN(std::int64_t number);
/// "RISKY: 1 warning": verdict headline when risky with 1 warning
std::string verdictHeadlineWhenRiskyWith1();
/// "RISKY: %d warnings": %d is the number of warnings (two or more); verdict headline
std::string verdictHeadlineWhenRiskyWithN();
std::string verdictHeadlineWhenRiskyWithN(std::int64_t number);
/// "Submission will be rejected at App Review or App Store Connect upload until critical issues are fixed.": verdict subline when blocked
std::string verdictSublineWhenBlocked();
/// "Submission allowed, but App Review may surface 'Information Needed'. Review warnings before shipping.": verdict subline when risky
std::string verdictSublineWhenRisky();
/// "No blocking or warning issues detected. Build is clear for App Store submission.": verdict subline when ready (clean)
std::string verdictSublineWhenReadyNoBlockingOr();
/// "No critical or warning issues detected. Informational suggestions remain: they do not block submission.": verdict subline when ready (info only)
std::string verdictSublineWhenReadyNoCriticalOr();
/// "Strict score: %lld critical issue(s) cap the build at 49 and bring it to %lld/100.": the number of critical issues, then the score; score explanation of a blocked verdict
std::string scoreExplanationForBlockedVerdictCritical();
std::string scoreExplanationForBlockedVerdictCritical(std::int64_t number1, std::int64_t number2);
/// "Strict score: no critical issues, but %lld warning(s) keep the build in the 50–89 review-risk band.": %lld is the number of warnings; score explanation of a risky verdict
std::string scoreExplanationForRiskyVerdictWarning();
std::string scoreExplanationForRiskyVerdictWarning(std::int64_t number);
/// "Strict score: no critical issues or warnings. Info-only findings keep the build in the 90–100 ready band.": score explanation for ready verdict
std::string scoreExplanationForReadyVerdict();
/// "Imported ITMS or metadata context adds blocking evidence. The Review Room score is now capped in the blocked band.": Review Room context-aware blocked verdict subline
std::string reviewRoomContextAwareBlockedVerdict();
/// "Fix all critical issues": verdict primary call to action when blocked
std::string verdictPrimaryCTAWhenBlocked();
/// "Review warnings": verdict primary call to action when risky
std::string verdictPrimaryCTAWhenRisky();
/// "Re-run scan": verdict primary call to action when ready
std::string verdictPrimaryCTAWhenReady();
/// "critical": verdict count chip: critical
std::string verdictCountChipCritical();
/// "warnings": verdict count chip: warnings
std::string verdictCountChipWarnings();
/// "info": verdict count chip: info
std::string verdictCountChipInfo();
/// "Submission verdict:": VoiceOver prefix for verdict label
std::string voiceOverPrefixForVerdictLabel();
/// "The file name does not affect this result. The scan analyzes the app bundle inside the archive.": disclaimer under scanned filename
std::string disclaimerUnderScannedFilename();
/// "The file name does not guarantee App Store compliance: only the bundle contents are analyzed.": short footnote under IPA name when blocked/risky
std::string shortFootnoteUnderIPANameWhen();
/// "%1$@, submission readiness %2$d out of 100.": format with positional placeholders: first a text, then the readiness score out of 100; VoiceOver label of the hero ring alone
std::string voiceOverHeroRingOnly();
std::string voiceOverHeroRingOnly(std::string_view value, std::int64_t number);
/// "Go to issue list": hero call to action: scroll to issues
std::string heroCTAScrollToIssues();
/// "Scrolls to the detailed cards below. Fixes are applied in your project in Xcode (or another IDE); Quorvane does not modify your source files.": help tag for hero call to action
std::string helpTagForHeroCTA();
/// "Runs Quorvane again on the same selected build after you have applied fixes.": help tag for re-scan hero button
std::string helpTagForReScanHero();
/// "Verdict mini ring: critical": mini ring label: critical
std::string miniRingLabelCritical();
/// "Verdict mini ring: warnings": mini ring label: warnings
std::string miniRingLabelWarnings();
/// "Verdict mini ring: info": mini ring label: info
std::string miniRingLabelInfo();
/// "/ 100": compliance ring denominator suffix
std::string complianceRingDenominatorSuffix();
/// "Issues to fix": issue list section title
std::string issueListSectionTitle();
/// "%d critical": %d is the number of critical issues; issue list subtitle
std::string issueListSubtitleDCriticalIssues();
std::string issueListSubtitleDCriticalIssues(std::int64_t number);
/// "%d warnings": %d is the number of warnings; issue list subtitle
std::string issueListSubtitleDWarnings();
std::string issueListSubtitleDWarnings(std::int64_t number);
/// "Sorted by severity": issue list subtitle fallback
std::string issueListSubtitleFallback();

// ---- AI brief, issue cards and inline AI explanations ----
/// "AI hand-off: project-wide brief": AI brief row header
std::string aiBriefRowHeader();
/// "Copy brief": AI brief copy chip
std::string aiBriefCopyChip();
/// "Save brief…": AI brief save chip
std::string aiBriefSaveChip();
/// "One Markdown file covering every finding. Per-issue prompts live on each card below.": AI brief description text
std::string aiBriefDescriptionText();
/// "Project AI brief copied": toast: AI brief copied
std::string toastAIBriefCopied();
/// "Impact": issue card label: impact
std::string issueCardLabelImpact();
/// "Detected evidence": issue card label: detected evidence from binary scan
std::string issueCardLabelDetectedEvidenceFrom();
/// "Rule": issue card footer: rule identifier prefix
std::string issueCardFooterRuleIdentifierPrefix();
/// "Fix": issue card label: fix
std::string issueCardLabelFix();
/// "Apple docs": Apple documentation chip
std::string appleDocumentationChip();
/// "Tap to expand details": issue card accessibility hint, collapsed
std::string issueCardA11yHintCollapsed();
/// "Tap to collapse": issue card accessibility hint, expanded
std::string issueCardA11yHintExpanded();
/// "Fix prompt copied": toast: per-issue AI fix prompt copied
std::string toastPerIssueAIFixPrompt();
/// "Copy AI fix prompt": issue card action: copy fix prompt for AI assistant
std::string issueCardActionCopyFixPrompt();
/// "Copy AI audit prompt": issue card action: copy audit prompt for AI assistant
std::string issueCardActionCopyAuditPrompt();
/// "Copy Info.plist patch": issue card action: copy plist patch
std::string issueCardActionCopyPlistPatch();
/// "Copy code snippet": issue card action: copy Swift or config code snippet
std::string issueCardActionCopySwiftOr();
/// "Paste into your coding assistant": caption below the AI fix prompt copy button
std::string captionBelowTheAIFixPrompt();
/// "Explain with AI": button: trigger inline AI explanation for an issue
std::string buttonTriggerInlineAIExplanationFor();
/// "AI Explanation": label above inline AI explanation text
std::string labelAboveInlineAIExplanationText();
/// "Thinking…": loading label while AI streams a response
std::string loadingLabelWhileAIStreamsA();
/// "Enable AI and add a provider API key in Settings > AI.": issue card AI configuration missing
std::string issueCardAIConfigurationMissing();

// ---- AI settings and the language-change alert ----
/// "AI": settings tab: AI explanations
std::string settingsTabAIExplanations();
/// "Enable AI Explanations": toggle to enable AI inline explanations
std::string toggleToEnableAIInlineExplanations();
/// "Sends issue type and scan metadata to the selected AI provider using your API key. No IPA content, no personal data is transmitted. Disabled by default.": privacy disclaimer for AI feature
std::string privacyDisclaimerForAIFeature();
/// "%@ API Key": %@ is the AI provider's name; settings section header above the API key field
std::string settingsSectionHeaderForProviderAPI();
std::string settingsSectionHeaderForProviderAPI(std::string_view value);
/// "API key": generic placeholder for AI API key field
std::string genericPlaceholderForAIAPIKey();
/// "Save Key": button to save Anthropic API key to Keychain
std::string buttonToSaveAnthropicAPIKey();
/// "Remove Key": button to delete Anthropic API key from Keychain
std::string buttonToDeleteAnthropicAPIKey();
/// "Saved": confirmation that API key was saved
std::string confirmationThatAPIKeyWasSaved();
/// "Model": settings AI section header for model picker
std::string settingsAISectionHeaderForModel();
/// "Usage:": label before usage hint in AI model picker
std::string labelBeforeUsageHintInAI();
/// "Billed directly by %@.": %@ is the AI provider's name; footer note under the model picker
std::string footerNoteUnderModelPickerProvider();
std::string footerNoteUnderModelPickerProvider(std::string_view value);
/// "Restart Required": alert title after language change
std::string alertTitleAfterLanguageChange();
/// "Restart Quorvane to apply the language change.": alert body after language change
std::string alertBodyAfterLanguageChange();
/// "Restart Now": alert button: quit immediately to apply language
std::string alertButtonQuitImmediatelyToApply();
/// "Later": alert button: dismiss, apply language on next launch
std::string alertButtonDismissApplyLanguageOn();

// ---- Privacy badges and AI mode popovers ----
/// "100% Offline": privacy badge in offline mode; the percent sign is literal, the text is never formatted
std::string privacyBadgeOfflineModeLabel();
/// "AI Enhanced": privacy badge: AI mode label
std::string privacyBadgeAIModeLabel();
/// "Privacy: 100% offline, no data is transmitted.": accessibility label of the offline badge; never formatted
std::string accessibilityLabelForOfflineBadge();
/// "Privacy: AI mode active. Tap for details.": accessibility label for AI badge
std::string accessibilityLabelForAIBadge();
/// "Some metadata sent to your AI provider": AI badge warning title
std::string aiBadgeWarningTitle();
/// "Issue metadata is sent to %@ using your API key. Your IPA, source code, and personal data stay fully local.": %@ is the model or provider name; body of the AI badge warning
std::string aiBadgeWarningBodyModelProvider();
std::string aiBadgeWarningBodyModelProvider(std::string_view value);
/// "AI Enhanced · %@ · Issue metadata sent to selected provider": formats one text, the model name; top bar label while AI is active
std::string topBarLabelWhenAIIs(std::string_view value);
/// "AI mode active. Issue metadata is sent to the selected AI provider. Your IPA stays local.": accessibility label for the AI mode top bar
std::string accessibilityLabelForTheAIMode();
/// "AI Explanations Active": TipKit tip title shown once when AI mode is first enabled
std::string tipKitTipTitleShownOnceWhen();
/// "Issue metadata is sent to your selected AI provider using your API key to generate explanations. Your IPA binary, source code, and personal data never leave your Mac.": TipKit tip body explaining what data is sent vs what stays local
std::string tipKitTipBodyExplainingWhatData();
/// "100% Offline": popover header in offline mode; never formatted
std::string popoverHeaderWhenInOfflineMode();
/// "All analysis runs on-device. No data is ever transmitted.": popover body when in offline mode
std::string popoverBodyWhenInOfflineMode();
/// "Enable AI Explanations": button to enable AI mode from the badge popover
std::string buttonToEnableAIModeFrom();
/// "Configure API Key in Settings…": button to open settings when API key not set
std::string buttonToOpenSettingsWhenAPI();
/// "AI Enhanced": popover header when in AI mode
std::string popoverHeaderWhenInAIMode();
/// "Active Model": label for the active model row in AI popover
std::string labelForTheActiveModelRow();
/// "Issue metadata sent to the selected provider via your API key. IPA and personal data stay on device.": short privacy note in AI popover
std::string shortPrivacyNoteInAIPopover();
/// "Switch to Offline Mode": button to disable AI mode from the badge popover
std::string buttonToDisableAIModeFrom();
/// "Usage": label for usage tier in AI popover
std::string labelForUsageTierInAI();
/// "Change": button to edit API key inline in popover
std::string buttonToEditAPIKeyInline();

// ---- Toasts, severity badges, verdict pills and the submission checklist ----
/// "Copied %@": %@ is the name of the copied item; toast
std::string toastCopiedActionName();
std::string toastCopiedActionName(std::string_view value);
/// "Wrote %@": %@ is the file name; toast
std::string toastWroteFileName();
std::string toastWroteFileName(std::string_view value);
/// "Save failed: %@": %@ is the failure's description; toast
std::string toastSaveFailed();
std::string toastSaveFailed(std::string_view value);
/// "Save fix payload": save panel title
std::string savePanelTitleSaveFixPayload();
/// "WILL REJECT": severity badge: critical, App Store will reject
std::string severityBadgeCriticalAppStoreWill();
/// "MAY DELAY REVIEW": severity badge: warning, may trigger Information Needed or delayed review
std::string severityBadgeWarningMayTriggerInformation();
/// "OPTIONAL": severity badge: info, no review impact
std::string severityBadgeInfoNoReviewImpact();
/// "Fix first": badge: user should address this issue before others
std::string badgeUserShouldAddressThisIssue();
/// "Fix %lld critical issue(s) before submitting": %lld is the number of critical issues; verdict pill when blocked
std::string verdictPillBlockedNCriticalIssues();
std::string verdictPillBlockedNCriticalIssues(std::int64_t number);
/// "%lld warning(s) may delay review": %lld is the number of warnings; verdict pill when risky
std::string verdictPillRiskyNWarnings();
std::string verdictPillRiskyNWarnings(std::int64_t number);
/// "Copy all critical fixes": issue list: copy all critical AI fix prompts at once
std::string issueListCopyAllCriticalAI();
/// "All critical fixes copied: paste in your AI assistant": toast: all critical fix prompts copied
std::string toastAllCriticalFixPromptsCopied();
/// "Copy submission checklist": action button: copy App Store submission checklist as markdown
std::string actionButtonCopyAppStoreSubmission();
/// "App Store Submission Checklist": Markdown title for copied/shared submission checklist
std::string markdownTitleForCopiedSharedSubmission();
/// "Generated by Quorvane · Submission Readiness: %d/100": %d is the submission readiness score; line under the title of the copied submission checklist (Markdown)
std::string markdownGeneratedLineForSubmissionChecklist();
std::string markdownGeneratedLineForSubmissionChecklist(std::int64_t number);
/// "Re-run Quorvane after each fix to verify the score improves.": Markdown footer for submission checklist
std::string markdownFooterForSubmissionChecklist();
/// "Share checklist": action button: share App Store submission checklist via macOS share sheet
std::string actionButtonShareAppStoreSubmission();
/// "Quorvane Submission Checklist": subject/title for shared submission checklist
std::string subjectTitleForSharedSubmissionChecklist();
/// "Submission checklist copied": toast: submission checklist copied to clipboard
std::string toastSubmissionChecklistCopiedToClipboard();

// ---- Results action deck, toolbar, help popover and Scan menu ----
/// "Developer handoff": results action deck title
std::string resultsActionDeckTitle();
/// "Package the scan for review, implementation, or automation without leaving the results screen.": results action deck subtitle
std::string resultsActionDeckSubtitle();
/// "Review package": results action deck review package group
std::string resultsActionDeckReviewPackageGroup();
/// "Engineering handoff": results action deck engineering output group
std::string resultsActionDeckEngineeringOutputGroup();
/// "Search Issues": toolbar: open/focus issue search field
std::string toolbarOpenFocusIssueSearchField();
/// "Open Quorvane Help": toolbar help button tooltip
std::string toolbarHelpButtonTooltip();
/// "Filter issues…": issue list search field placeholder
std::string issueListSearchFieldPlaceholder();
/// "No matching issues": issue search: empty state label
std::string issueSearchEmptyStateLabel();
/// "Quorvane Help": help popover title
std::string helpPopoverTitle();
/// "Drop any .ipa or .xcarchive to run a full compliance scan.": help popover bullet
std::string helpPopoverBulletDropAnyIpa();
/// "Critical issues block App Store submission.": help popover bullet
std::string helpPopoverBulletCriticalIssuesBlock();
/// "Warnings may trigger “Information Needed” from App Review.": help popover bullet
std::string helpPopoverBulletWarningsMayTrigger();
/// "Tap any issue card to see the exact fix.": help popover bullet
std::string helpPopoverBulletTapAnyIssue();
/// "Copy an AI fix prompt and paste it into your coding assistant.": help popover bullet
std::string helpPopoverBulletCopyAnAI();
/// "Full documentation": help popover link title (arrow added in UI)
std::string helpPopoverLinkTitle();
/// "Export": toolbar: export menu label
std::string toolbarExportMenuLabel();
/// "Scan": menu bar menu title
std::string menuBarMenuTitle();
/// "Open IPA…": menu bar: open file
std::string menuBarOpenFile();
/// "Rescan": menu bar: rescan current file
std::string menuBarRescanCurrentFile();
/// "Export PDF…": menu bar: export PDF report
std::string menuBarExportPDFReport();
/// "Copy JSON Report": menu bar: copy JSON report
std::string menuBarCopyJSONReport();

// ---- Settings tabs, search, reset, About and General ----
/// "General": settings tab
std::string settingsTabGeneral();
/// "Scanning": settings tab
std::string settingsTabScanning();
/// "Updates": settings tab
std::string settingsTabUpdates();
/// "About": settings tab
std::string settingsTabAbout();
/// "Search settings…": settings search bar placeholder
std::string settingsSearchBarPlaceholder();
/// "Reset to Defaults": settings: reset all to default values button
std::string settingsResetAllToDefaultValues();
/// "Reset All Settings?": settings reset: confirmation dialog title
std::string settingsResetConfirmationDialogTitle();
/// "Reset": settings reset: confirm button
std::string settingsResetConfirmButton();
/// "Version": settings About: app version label
std::string settingsAboutAppVersionLabel();
/// "Build": settings About: build number label
std::string settingsAboutBuildNumberLabel();
/// "Distribution": settings About: distribution channel label
std::string settingsAboutDistributionChannelLabel();
/// "Direct": settings About: direct distribution channel
std::string settingsAboutDirectDistributionChannel();
/// "Mac App Store": settings About: Mac App Store distribution channel
std::string settingsAboutMacAppStoreDistribution();
/// "Website": settings About: website link
std::string settingsAboutWebsiteLink();
/// "Update feed": About settings: label of the update feed address
std::string settingsAboutUpdateFeedURLLabel();
/// "Check for Updates…": About settings: checks for a new version of the application
std::string settingsAboutManuallyCheckForDirect();
/// "Copy Update Diagnostics": About settings: copies the diagnostics of the self-update
std::string settingsAboutCopyDirectUpdateDiagnostics();
/// "Update diagnostics copied": About settings: confirmation after the update diagnostics were copied
std::string settingsAboutDirectUpdateDiagnosticsCopied();
/// "Support Bundle": settings About: support bundle section title
std::string settingsAboutSupportBundleSectionTitle();
/// "Export Support Bundle…": settings About: export support diagnostics
std::string settingsAboutExportSupportDiagnostics();
/// "Support bundle exported.": settings About: support bundle exported
std::string settingsAboutSupportBundleExported();
/// "Support bundle export failed.": settings About: support bundle export failed
std::string settingsAboutSupportBundleExportFailed();
/// "Support": settings About: support link
std::string settingsAboutSupportLink();
/// "Privacy Policy": settings About: privacy policy link
std::string settingsAboutPrivacyPolicyLink();
/// "Appearance": settings General: appearance section header
std::string settingsGeneralAppearanceSectionHeader();
/// "Scanning": settings General: scanning section header
std::string settingsGeneralScanningSectionHeader();
/// "Compliance Criteria": settings General: criteria update section header
std::string settingsGeneralCriteriaUpdateSectionHeader();
/// "No settings match your search": settings search: no results message
std::string settingsSearchNoResultsMessage();
/// "Open in %@": %@ is the name of the settings tab; action of a settings search result
std::string settingsSearchResultActionTabName();
std::string settingsSearchResultActionTabName(std::string_view value);
/// "Language": settings: language picker label
std::string settingsLanguagePickerLabel();
/// "Appearance": settings: theme picker label
std::string settingsThemePickerLabel();
/// "System": settings: auto theme option
std::string settingsAutoThemeOption();

// ---- Settings reset, support bundle, update check and key field ----
/// "AI Explanations": settings AI: section header above the AI switch
std::string settingsAISectionHeaderExplanations();
/// "Language, theme, scanning options, and AI settings will return to their defaults.": settings reset: confirmation dialog message
std::string settingsResetConfirmationMessage();
/// "Your scan history is not affected.": settings reset: sentence after the confirmation message
std::string settingsResetKeepsHistory();
/// "The bundle holds app diagnostics only: no archives, reports or API keys.": settings About: note above the support-bundle export
std::string settingsAboutSupportBundleNote();
/// "Checking for updates…": update check: under way
std::string updateCheckInProgress();
/// "No update feed is set.": update check: no feed address in the settings
std::string updateCheckNoFeed();
/// "No update signing key is set.": update check: no public key in the settings
std::string updateCheckNoSigningKey();
/// "The update signing key is not an Ed25519 public key.": update check: the public key setting is malformed
std::string updateCheckInvalidSigningKey();
/// "The update feed address must use https.": update check: the feed address is not https
std::string updateCheckInsecureFeed();
/// "The update feed could not be reached: %@": %@ is the network's description; update check: no response
std::string updateCheckUnreachable();
std::string updateCheckUnreachable(std::string_view value);
/// "The update feed answered with status %@.": %@ is the HTTP status code; update check: refused response
std::string updateCheckBadStatus();
std::string updateCheckBadStatus(std::string_view value);
/// "The update feed is not in the expected form.": update check: malformed feed document
std::string updateCheckInvalidFeed();
/// "The update feed's signature is invalid. The feed may have been tampered with.": update check: the feed's signature does not hold
std::string updateCheckSignatureInvalid();
/// "Quorvane %@ is the newest version.": %@ is the running version; update check: nothing newer
std::string updateCheckUpToDate();
std::string updateCheckUpToDate(std::string_view value);
/// "The update feed offers the older version %@; it was ignored.": %@ is the announced version; update check: never a downgrade
std::string updateCheckOlderVersion();
std::string updateCheckOlderVersion(std::string_view value);
/// "Quorvane %@ is available.": %@ is the announced version; update check: a newer version
std::string updateCheckAvailable();
std::string updateCheckAvailable(std::string_view value);
/// "Open Download Page": update check: button that opens the announced download page
std::string updateCheckOpenDownloadPage();
/// "Show Key": settings AI: accessibility label of the button that shows the key
std::string settingsAIShowKey();
/// "Hide Key": settings AI: accessibility label of the button that hides the key
std::string settingsAIHideKey();
/// "Clear Search": settings search: accessibility label of the clear button
std::string settingsSearchClear();

// ---- Forced update, themes, platform, scanning options and CI threshold ----
/// "Update required": forced update gate title
std::string forcedUpdateGateTitle();
/// "This version of Quorvane is no longer supported. Update to keep scanning with the latest App Store criteria.": forced update default body
std::string forcedUpdateDefaultBody();
/// "Update Quorvane": forced update action button
std::string forcedUpdateActionButton();
/// "Theme": settings: visual theme picker label
std::string settingsVisualThemePickerLabel();
/// "Classic": settings: classic Quorvane theme
std::string settingsClassicQuorvaneTheme();
/// "Obsidian": settings: deep black theme
std::string settingsDeepBlackTheme();
/// "Worn": settings: muted survival-inspired theme
std::string settingsMutedSurvivalInspiredTheme();
/// "Zen Garden": settings: Japanese zen theme
std::string settingsJapaneseZenTheme();
/// "Original Quorvane": settings: classic Quorvane theme subtitle
std::string settingsClassicQuorvaneThemeSubtitle();
/// "Deep black interface": settings: deep black theme subtitle
std::string settingsDeepBlackThemeSubtitle();
/// "Amber, ink, restraint": settings: muted survival-inspired theme subtitle
std::string settingsMutedSurvivalInspiredThemeSubtitle();
/// "Japanese garden calm": settings: Japanese zen theme subtitle
std::string settingsJapaneseZenThemeSubtitle();
/// "Choose the app visual identity.": settings: design theme picker accessibility hint
std::string settingsDesignThemePickerAccessibilityHint();
/// "Light": settings: light theme option
std::string settingsLightThemeOption();
/// "Dark": settings: dark theme option
std::string settingsDarkThemeOption();
/// "Default Platform": settings: default scan platform
std::string settingsDefaultScanPlatform();
/// "Auto-detect": settings: auto platform
std::string settingsAutoPlatform();
/// "Accessibility Nutrition Labels": settings: toggle of the accessibility nutrition-label check
std::string settingsToggle();
/// "Scan completion notifications": settings: scan completion notifications toggle
std::string settingsScanCompletionNotificationsToggle();
/// "Fail On": settings: CI fail threshold
std::string settingsCIFailThreshold();
/// "Warning": settings: fail on warning
std::string settingsFailOnWarning();
/// "Error": settings: fail on error
std::string settingsFailOnError();
/// "Never": settings: never fail
std::string settingsNeverFail();

// ---- Update and criteria settings; history comparison sentences ----
/// "Automatically check for updates": settings: auto update toggle
std::string settingsAutoUpdateToggle();
/// "Criteria Version": settings: current criteria version
std::string settingsCurrentCriteriaVersion();
/// key "scan.diff.readiness.improved.points": history comparison sentence for an improved readiness score; returned unfilled, see readinessDeltaSummary() and friends
std::string scanDiffReadinessImproved();
std::string scanDiffReadinessImproved(std::int64_t number);
/// key "scan.diff.readiness.worsened.points": history comparison sentence for a worsened readiness score; returned unfilled, see readinessDeltaSummary() and friends
std::string scanDiffReadinessWorsened();
std::string scanDiffReadinessWorsened(std::int64_t number);
/// key "scan.diff.readiness.unchanged": history comparison sentence for an unchanged readiness score
std::string scanDiffReadinessUnchanged();
/// key "scan.diff.one.new.risk": history comparison sentence for exactly one new risk
std::string scanDiffSingularNewRisk();
/// key "scan.diff.many.new.risks": history comparison sentence for several new risks; returned unfilled
std::string scanDiffPluralNewRisks();
std::string scanDiffPluralNewRisks(std::int64_t number);
/// key "scan.diff.one.risk.fixed": history comparison sentence for exactly one fixed risk
std::string scanDiffSingularRiskFixed();
/// key "scan.diff.many.risks.fixed": history comparison sentence for several fixed risks; returned unfilled
std::string scanDiffPluralRisksFixed();
std::string scanDiffPluralRisksFixed(std::int64_t number);
/// key "scan.diff.no.issue.change": history comparison sentence when the issues did not change
std::string scanDiffNoChangeInIssues();

// ---- Menu bar popover and menus ----
/// "Quorvane": menu bar popover: app name header
std::string menuBarPopoverAppNameHeader();
/// "Recent": menu bar popover: recent scans section header
std::string menuBarPopoverRecentScansSection();
/// "History": menu bar popover: history button
std::string menuBarPopoverHistoryButton();
/// "Open App": menu bar popover: open main window button
std::string menuBarPopoverOpenMainWindow();
/// "Drop zone. Drop an IPA file here or tap to open a file.": menu bar drop zone accessibility label
std::string menuBarDropZoneAccessibilityLabel();
/// "Scan IPA…": menu bar context menu: scan item
std::string menuBarContextMenuScanItem();
/// "Open Quorvane": menu bar context menu: open main window
std::string menuBarContextMenuOpenMain();
/// "Show Quorvane": window menu: show or reopen the main app window
std::string windowMenuShowOrReopenThe();
/// "Quit Quorvane": menu bar context menu: quit
std::string menuBarContextMenuQuit();

// ---- Build inspector ----
/// "Bundle ID": build inspector: bundle identifier label
std::string buildInspectorBundleIdentifierLabel();
/// "Version": build inspector: version label
std::string buildInspectorVersionLabel();
/// "Min OS": build inspector: minimum OS label
std::string buildInspectorMinimumOSLabel();
/// "Platform": build inspector: platform label
std::string buildInspectorPlatformLabel();
/// "Devices": build inspector: device families label
std::string buildInspectorDeviceFamiliesLabel();
/// "File size": build inspector: file size label
std::string buildInspectorFileSizeLabel();
/// "Architectures": build inspector: architectures label
std::string buildInspectorArchitecturesLabel();
/// "Build": build inspector: build number label
std::string buildInspectorBuildNumberLabel();
/// "Launch Screen": build inspector: launch screen label
std::string buildInspectorLaunchScreenLabel();
/// "Swift runtime": build inspector: swift runtime label
std::string buildInspectorSwiftRuntimeLabel();
/// "Linked": build inspector: swift runtime linked value
std::string buildInspectorSwiftRuntimeLinkedValue();
/// "Export compliance": build inspector: export compliance label
std::string buildInspectorExportComplianceLabel();
/// "Encryption declared": build inspector: encryption declared value
std::string buildInspectorEncryptionDeclaredValue();
/// "Languages": build inspector: languages label
std::string buildInspectorLanguagesLabel();
/// "Localizations": build inspector: localizations label
std::string buildInspectorLocalizationsLabel();
/// "%d locales": %d is the number of localizations; build inspector
std::string buildInspectorLocaleCountFormat();
std::string buildInspectorLocaleCountFormat(std::int64_t number);
/// "Frameworks": build inspector: frameworks label
std::string buildInspectorFrameworksLabel();
/// "Risky frameworks": build inspector: risky frameworks label
std::string buildInspectorRiskyFrameworksLabel();
/// "Third-party SDKs": build inspector: label of the count of SDKs from other vendors
std::string buildInspectorThirdPartySDKCount();
/// "Privacy manifest": build inspector: privacy manifest label
std::string buildInspectorPrivacyManifestLabel();
/// "Sensitive APIs": build inspector: sensitive APIs label
std::string buildInspectorSensitiveAPIsLabel();
/// "Toggle build inspector": build inspector toolbar button accessibility label
std::string buildInspectorToolbarButtonAccessibilityLabel();
/// "Toggle build inspector (⌘1)": build inspector toolbar button help tooltip
std::string buildInspectorToolbarButtonHelpTooltip();
/// "Build Info": build inspector toolbar button label
std::string buildInspectorToolbarButtonLabel();
/// "Identity": build inspector section: app identity
std::string buildInspectorSectionAppIdentity();
/// "Build Details": build inspector section: build details
std::string buildInspectorSectionBuildDetails();
/// "Composition": build inspector section: composition / frameworks
std::string buildInspectorSectionCompositionFrameworks();
/// "Present": build inspector value: item is present
std::string buildInspectorValueItemIsPresent();
/// "Missing": build inspector value: item is missing
std::string buildInspectorValueItemIsMissing();

// ---- PDF report labels ----
/// "File": PDF report app details: file name label
std::string pdfReportAppDetailsFileName();
/// "Size": PDF report app details: file size label
std::string pdfReportAppDetailsFileSize();
/// "Export Compliance": PDF report readiness table: export compliance label
std::string pdfReportReadinessTableExportCompliance();
/// "Signals by label": PDF report accessibility: signals-by-label subtitle
std::string pdfReportAccessibilitySignalsByLabel();
/// "Feature": PDF report accessibility table column header: feature name
std::string pdfReportAccessibilityTableColumnHeaderFeature();
/// "Criteria": PDF report accessibility table column header: criteria
std::string pdfReportAccessibilityTableColumnHeaderCriteria();
/// "Manage Accessibility Nutrition Labels": PDF report accessibility: Apple doc link text
std::string pdfReportAccessibilityAppleDocLink();

// ---- Privacy manifest export banner ----
/// "Generate PrivacyInfo.xcprivacy": banner title to generate a prefilled privacy manifest
std::string bannerTitleToGenerateAPrefilled();
/// "Quorvane detected Required Reason APIs in this build. Export a pre-filled PrivacyInfo.xcprivacy with all valid reason codes: then keep only those that apply to your actual usage.": banner body explaining privacy manifest export
std::string bannerBodyExplainingPrivacyManifestExport();
/// "Export PrivacyInfo.xcprivacy": banner action button title for manifest export
std::string bannerActionButtonTitleForManifest();
/// "Generated PrivacyInfo.xcprivacy is not valid UTF-8.": privacy manifest export validation error
std::string privacyManifestExportValidationErrorGeneratedPrivacyInfoXcprivacy();
/// "Generated PrivacyInfo.xcprivacy is not a valid property-list dictionary.": privacy manifest export validation error
std::string privacyManifestExportValidationErrorGeneratedPrivacyInfoXcprivacy2();

// ---- Review Room title and Submission Studio ----
/// "Review Room": Review Room title
std::string reviewRoomTitle();
/// "Review Room": Review Room title
std::string reviewRoomTitle2();
/// "App Review, replayed locally before Apple.": Review Room subtitle
std::string reviewRoomSubtitle();
/// "App Review, replayed locally before Apple.": Review Room subtitle
std::string reviewRoomSubtitle2();
/// "App Review, replayed locally before Apple.": Review Room subtitle
std::string reviewRoomSubtitle3();
/// "Fix first": Submission Studio top blockers label
std::string submissionStudioTopBlockersLabel();
/// "Next action": Submission Studio next action label
std::string submissionStudioNextActionLabel();
/// "No Quorvane blockers detected. Generate the pack, then verify App Store Connect metadata.": Submission Studio empty state
std::string submissionStudioEmptyState();
/// "Export Submission Pack": button to export the App Store submission pack
std::string buttonToExportTheAppStore();
/// "Save Quorvane Submission Pack": save panel title for submission pack
std::string savePanelTitleForSubmissionPack();
/// "Submission Pack saved": alert title after submission pack export
std::string alertTitleAfterSubmissionPackExport();
/// "Quorvane wrote REVIEW_ROOM.md, reviewer notes, fix plan, metadata checklist, machine JSON and SARIF.": alert message after submission pack export
std::string alertMessageAfterSubmissionPackExport();

// ---- Scan phases and live scan telemetry ----
/// "Unpacking": scan phase: extracting/locating the archive
std::string scanPhaseExtractingLocatingTheArchive();
/// "Binary scan": scan phase: Mach-O binary analysis
std::string scanPhaseMachOBinaryAnalysis();
/// "Sensitive APIs": scan phase: Required Reason / sensitive API detection
std::string scanPhaseRequiredReasonSensitiveAPI();
/// "Privacy manifests": scan phase: privacy manifest checks
std::string scanPhasePrivacyManifestChecksPrivacyManifests();
/// "Release checks": scan phase: release readiness checks
std::string scanPhaseReleaseReadinessChecks();
/// "Verdict": scan phase: scoring and final verdict
std::string scanPhaseScoringAndFinalVerdict();
/// "Done": scan phase tracker state: completed
std::string scanPhaseTrackerStateCompleted();
/// "Current": scan phase tracker state: current
std::string scanPhaseTrackerStateCurrent();
/// "Pending": scan phase tracker state: not started yet
std::string scanPhaseTrackerStateNotStarted();
/// "Phase": live scan telemetry: current phase
std::string liveScanTelemetryCurrentPhase();
/// "Events": live scan telemetry: event count
std::string liveScanTelemetryEventCount();
/// "Engine": live scan telemetry: raw scanner event
std::string liveScanTelemetryRawScannerEvent();

// ---- Home readiness panel ----
/// "Release readiness": home readiness panel title
std::string homeReadinessPanelTitle();
/// "Upload, privacy, accessibility: a clear verdict before submission.": home readiness panel subtitle
std::string homeReadinessPanelSubtitle();
/// "Upload gates": home readiness panel upload gates label
std::string homeReadinessPanelUploadGatesLabel();
/// "ITMS": home readiness panel upload gate value
std::string homeReadinessPanelUploadGateValue();
/// "ITMS codes, architectures, signatures.": home readiness panel upload gates caption
std::string homeReadinessPanelUploadGatesCaption();
/// "Privacy": home readiness panel privacy label
std::string homeReadinessPanelPrivacyLabel();
/// "Manifest": home readiness panel privacy gate value
std::string homeReadinessPanelPrivacyGateValue();
/// "SDKs, tracking, required reasons.": home readiness panel privacy caption
std::string homeReadinessPanelPrivacyCaption();
/// "Accessibility": home readiness panel accessibility label
std::string homeReadinessPanelAccessibilityLabel();
/// "A11y": home readiness panel accessibility gate value
std::string homeReadinessPanelAccessibilityGateValue();
/// "Accessibility Nutrition signals.": home readiness panel accessibility caption
std::string homeReadinessPanelAccessibilityCaption();
/// "Installed signed criteria version.": home readiness panel criteria version help
std::string homeReadinessPanelCriteriaVersionHelp();

// ---- Changes since the last scan and release triage ----
/// "Since last scan": label prefacing the fixed/new counts vs the previous scan
std::string labelPrefacingTheFixedNewCounts();
/// "%d fixed": %d is the number of issues resolved since the previous scan
std::string countOfIssuesResolvedSinceThe();
std::string countOfIssuesResolvedSinceThe(std::int64_t number);
/// "%d new": %d is the number of issues new since the previous scan
std::string countOfIssuesNewlyIntroducedSince();
std::string countOfIssuesNewlyIntroducedSince(std::int64_t number);
/// "No change since last scan": shown when the issue set is identical to the previous scan
std::string shownWhenTheIssueSetIs();
/// "Show what changed": tooltip for opening the scan diff details
std::string tooltipForOpeningTheScanDiff();
/// "What changed": scan diff popover title
std::string scanDiffPopoverTitle();
/// "Resolved issues came from the previous scan. New issues are present in this scan.": scan diff popover explanatory subtitle
std::string scanDiffPopoverExplanatorySubtitle();
/// "Priority delta": scan diff sheet priority insight title
std::string scanDiffSheetPriorityInsightTitle();
/// "Release triage": results triage panel title
std::string resultsTriagePanelTitle();
/// "%d blocker(s) before upload": %d is the number of blockers; release triage headline when blocked
std::string resultsTriageBlockedHeadlineFormat();
std::string resultsTriageBlockedHeadlineFormat(std::int64_t number);
/// "%d review risk(s) to resolve": %d is the number of review risks; release triage headline when risky
std::string resultsTriageRiskyHeadlineFormat();
std::string resultsTriageRiskyHeadlineFormat(std::int64_t number);
/// "Ready for final human review": results triage ready headline
std::string resultsTriageReadyHeadline();
/// "Next fix: %@": %@ is the title of the next fix; release triage
std::string resultsTriageNextFixFormat();
std::string resultsTriageNextFixFormat(std::string_view value);
/// "No blocking Quorvane issue. Final App Store Connect metadata still needs human review.": results triage ready subline
std::string resultsTriageReadySubline();
/// "No blocking issue detected": results triage no blocking issue label
std::string resultsTriageNoBlockingIssueLabel();

// ---- History overview and submission path ----
/// "Latest build": history overview latest build label
std::string historyOverviewLatestBuildLabel();
/// "%@ pts vs previous scan": %@ is the signed change of the score, written with its sign (for example +5 or -3); history overview
std::string historyOverviewScoreDelta();
std::string historyOverviewScoreDelta(std::string_view value);
/// "Submission path": title of the 3-stage submission gates strip
std::string titleOfThe3StageSubmission();
/// "Upload": submission gate 1: Transporter / binary upload acceptance
std::string submissionGate1TransporterBinaryUpload();
/// "App Review": submission gate 2: Apple App Review
std::string submissionGate2AppleAppReview();
/// "Release": submission gate 3: release to the App Store
std::string submissionGate3ReleaseToThe();
/// "Blocked here": gate status: submission is blocked at this stage
std::string gateStatusSubmissionIsBlockedAt();
/// "Clears": gate status: this stage passes
std::string gateStatusThisStagePasses();
/// "At risk": gate status: this stage may flag issues
std::string gateStatusThisStageMayFlag();
/// "Not reached": gate status: an earlier stage blocks, this one is not evaluated
std::string gateStatusAnEarlierStageBlocks();
/// "Manual check": gate status: depends on App Store Connect metadata the scan cannot see
std::string gateStatusDependsOnAppStore();
/// "Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@.": format with positional placeholders: the status words of the upload, App Review and release gates, in that order; VoiceOver summary of the submission path
std::string voiceOverSummaryOfTheThreeSubmission();
std::string voiceOverSummaryOfTheThreeSubmission(std::string_view value1, std::string_view value2, std::string_view value3);

// ---- Review Room workspace, actions and submission pack ----
/// "Apple gates": Review Room pipeline title
std::string reviewRoomPipelineTitle();
/// "Gate detail": Review Room selected gate title
std::string reviewRoomSelectedGateTitle();
/// "Selected": Review Room accessibility value for the currently selected gate
std::string reviewRoomAccessibilityValueForThe();
/// "All issues": collapsed Review Room section title for the full issue list
std::string collapsedReviewRoomSectionTitleFor();
/// "Decision": Review Room brief item title
std::string reviewRoomBriefItemTitleDecision();
/// "Next action": Review Room brief item title
std::string reviewRoomBriefItemTitleNextAction();
/// "Submission Pack": Review Room brief item title
std::string reviewRoomBriefItemTitleSubmissionPack();
/// "Review": Review Room workspace tab
std::string reviewRoomWorkspaceTabReview();
/// "Fixes": Review Room workspace tab
std::string reviewRoomWorkspaceTabFixes();
/// "Pack": Review Room workspace tab
std::string reviewRoomWorkspaceTabPack();
/// "Context": Review Room workspace tab
std::string reviewRoomWorkspaceTabContext();
/// "Recommended action": Review Room primary action label
std::string reviewRoomPrimaryActionLabel();
/// "Review blocker": Review Room primary action when blocked
std::string reviewRoomPrimaryActionWhenBlocked();
/// "Review risks": Review Room primary action when risky
std::string reviewRoomPrimaryActionWhenRisky();
/// "Add context": Review Room primary action to import local context
std::string reviewRoomPrimaryActionToImport();
/// "Export submission pack": Review Room primary action when ready
std::string reviewRoomPrimaryActionWhenReady();
/// "Build looks clear. Export the submission pack before submission.": Review Room ready primary action detail
std::string reviewRoomReadyPrimaryActionDetail();
/// "Import metadata or Transporter output to simulate App Store Connect offline.": Review Room context primary action detail
std::string reviewRoomContextPrimaryActionDetail();
/// "Top action": Review Room top action label
std::string reviewRoomTopActionLabel();
/// "Evidence": Review Room evidence label
std::string reviewRoomEvidenceLabel();
/// "Linked issues": Review Room linked issues label
std::string reviewRoomLinkedIssuesLabel();
/// "Confidence": Review Room confidence label
std::string reviewRoomConfidenceLabel();
/// "Apple code": Review Room Apple/ITMS code label
std::string reviewRoomAppleITMSCodeLabel();
/// "Submission Pack": Review Room submission pack panel title
std::string reviewRoomSubmissionPackPanelTitle();
/// "Reviewer memo, fix plan, metadata checklist, ITMS map, SARIF, and machine summary.": Review Room submission pack panel subtitle
std::string reviewRoomSubmissionPackPanelSubtitle();
/// "Polished report for product, QA, or release review.": Review Room PDF export detail
std::string reviewRoomPDFExportDetail();
/// "Full submission pack: Review Room, fixes, metadata, ITMS, SARIF, and JSON.": Review Room submission pack export detail
std::string reviewRoomSubmissionPackExportDetail();
/// "Offline reviewer notes draft for App Store Connect.": Review Room memo copy detail
std::string reviewRoomMemoCopyDetail();
/// "Action checklist tied to this scan, ready for the release thread.": Review Room submission checklist copy detail
std::string reviewRoomSubmissionChecklistCopyDetail();
/// "Copy reviewer memo": copy reviewer memo button
std::string copyReviewerMemoButton();
/// "Reviewer memo copied": reviewer memo copied status
std::string reviewerMemoCopiedStatus();
/// "Offline engine": Review Room offline badge
std::string reviewRoomOfflineBadge();
/// "AI refinement stays off by default. The offline engine decides every gate.": Review Room AI privacy note
std::string reviewRoomAIPrivacyNote();

// ---- Review Room context import, context lab and preview ----
/// "App Store Connect context": Review Room import context title
std::string reviewRoomImportContextTitle();
/// "Local App Store Connect context": Review Room context workspace title
std::string reviewRoomContextWorkspaceTitle();
/// "Optional, local-only imports. No App Store Connect API and no network call.": Review Room context local-only detail
std::string reviewRoomContextLocalOnlyDetail();
/// "Paste or import Transporter logs and metadata JSON. No App Store Connect API, no network.": Review Room import context subtitle
std::string reviewRoomImportContextSubtitle();
/// "Review Context Lab": Review Room context lab title
std::string reviewRoomContextLabTitle();
/// "Preview how local ITMS logs and metadata change the Review Room before applying them. Offline only.": Review Room context lab subtitle
std::string reviewRoomContextLabSubtitle();
/// "Sample scenarios": Review Room sample scenarios title
std::string reviewRoomSampleScenariosTitle();
/// "Preview impact": Review Room context scenario preview title
std::string reviewRoomContextScenarioPreviewTitle();
/// "Apply scenario": Review Room context scenario apply button
std::string reviewRoomContextScenarioApplyButton();
/// "Before": Review Room context preview before label
std::string reviewRoomContextPreviewBeforeLabel();
/// "After": Review Room context preview after label
std::string reviewRoomContextPreviewAfterLabel();
/// "%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict.": the verdict and the score before, then the verdict and the score after the imported context; Review Room context preview
std::string reviewRoomContextScoreChangedExplanation();
std::string reviewRoomContextScoreChangedExplanation(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2);
/// "No score change: this context adds evidence, but it does not remove issues found in the archive.": Review Room context score unchanged explanation
std::string reviewRoomContextScoreUnchangedExplanation();
/// "Diagnostics": Review Room context preview ITMS diagnostics label
std::string reviewRoomContextPreviewITMSDiagnostics();
/// "Metadata": Review Room context preview metadata label
std::string reviewRoomContextPreviewMetadataLabel();
/// "Blocked gates": Review Room context preview blocked gates label
std::string reviewRoomContextPreviewBlockedGates();
/// "Risk gates": Review Room context preview risk gates label
std::string reviewRoomContextPreviewRiskGates();
/// "Visible change": Review Room context preview top change label
std::string reviewRoomContextPreviewTopChange();
/// "Manual imports": Review Room manual context import section title
std::string reviewRoomManualContextImportSection();
/// "Use real Transporter logs or metadata JSON. Files stay on this Mac.": Review Room manual context import detail
std::string reviewRoomManualContextImportDetail();
/// "Sample scenarios appear only on Quorvane's sample IPA. Real archives can import their own local logs and metadata.": Review Room sample scenarios unavailable note
std::string reviewRoomSampleScenariosUnavailableNote();
/// "Scenario preview is unavailable because the bundled context files could not be loaded.": Review Room context preview unavailable message
std::string reviewRoomContextPreviewUnavailableMessage();
/// "Context timeline": Review Room context preview timeline title
std::string reviewRoomContextPreviewTimelineTitle();
/// "Scan baseline": Review Room context timeline scan step
std::string reviewRoomContextTimelineScanStep();
/// "ITMS parsed": Review Room context timeline ITMS step
std::string reviewRoomContextTimelineITMSStep();
/// "Metadata audited": Review Room context timeline metadata step
std::string reviewRoomContextTimelineMetadataStep();
/// "Gates updated": Review Room context timeline gates step
std::string reviewRoomContextTimelineGatesStep();
/// "Current score %d/100": %d is the current score; Review Room context timeline
std::string reviewRoomContextTimelineScanScore();
std::string reviewRoomContextTimelineScanScore(std::int64_t number);
/// "%d diagnostic(s)": %d is the number of ITMS diagnostics; Review Room context timeline
std::string reviewRoomContextTimelineITMSCount();
std::string reviewRoomContextTimelineITMSCount(std::int64_t number);
/// "%d finding(s)": %d is the number of metadata findings; Review Room context timeline
std::string reviewRoomContextTimelineMetadataCount();
std::string reviewRoomContextTimelineMetadataCount(std::int64_t number);
/// "%d gate(s) need attention": %d is the number of gates that need attention; Review Room context timeline
std::string reviewRoomContextTimelineGateCount();
std::string reviewRoomContextTimelineGateCount(std::int64_t number);
/// "Why this changes the report": Review Room context preview explanation title
std::string reviewRoomContextPreviewExplanationTitle();
/// "Transporter adds %d upload diagnostic(s) to the Binary Upload gate.": %d is the number of upload diagnostics; Review Room context preview
std::string reviewRoomContextPreviewITMSExplanation();
std::string reviewRoomContextPreviewITMSExplanation(std::int64_t number);
/// "Metadata audit adds %d App Store Connect checklist finding(s).": %d is the number of checklist findings; Review Room context preview
std::string reviewRoomContextPreviewMetadataExplanation();
std::string reviewRoomContextPreviewMetadataExplanation(std::int64_t number);
/// "Most visible gate: %@ becomes %@.": the gate's title, then its new status; Review Room context preview
std::string reviewRoomContextPreviewPrimaryGate();
std::string reviewRoomContextPreviewPrimaryGate(std::string_view value1, std::string_view value2);
/// "Parsed evidence": Review Room context preview parsed evidence title
std::string reviewRoomContextPreviewParsedEvidence();
/// "Raw local inputs": Review Room context preview raw evidence disclosure title
std::string reviewRoomContextPreviewRawEvidence();
/// "Transporter log": Review Room context preview Transporter log label
std::string reviewRoomContextPreviewTransporterLog();
/// "Metadata JSON": Review Room context preview metadata JSON label
std::string reviewRoomContextPreviewMetadataJSON();
/// "No ITMS diagnostics in this sample.": Review Room context preview empty ITMS diagnostics
std::string reviewRoomContextPreviewEmptyITMS();
/// "No metadata findings in this sample.": Review Room context preview empty metadata findings
std::string reviewRoomContextPreviewEmptyMetadata();
/// "Open linked issue": Review Room evidence row link to issues
std::string reviewRoomEvidenceRowLinkTo();

// ---- Context import actions, sample scenarios and import results ----
/// "Paste ITMS log": paste ITMS log button
std::string pasteITMSLogButton();
/// "Import ITMS file": import ITMS file button
std::string importITMSFileButton();
/// "Paste metadata JSON": paste metadata JSON button
std::string pasteMetadataJSONButton();
/// "Import metadata file": import metadata file button
std::string importMetadataFileButton();
/// "Clear context": clear imported review context button
std::string clearImportedReviewContextButton();
/// "Context imported": review context import success
std::string reviewContextImportSuccess();
/// "Review Room updated with this offline context.": Review Room import success detail
std::string reviewRoomImportSuccessDetail();
/// "Import not applied": Review Room import failure title
std::string reviewRoomImportFailureTitle();
/// "Dismiss import status": Review Room import status dismiss button
std::string reviewRoomImportStatusDismissButton();
/// "Clipboard has no text to import.": review context empty clipboard error
std::string reviewContextEmptyClipboardError();
/// "Load Apple Review sample": Review Room built-in sample context import button
std::string reviewRoomBundledSampleContextImportLoadAppleReview();
/// "Choose a bundled Apple Review scenario to see how ITMS and metadata context change the gates. Local only, no network.": Review Room built-in sample context import detail
std::string reviewRoomBundledSampleContextImportChooseABundled();
/// "Clean App Review": Review Room built-in sample context clean scenario title
std::string reviewRoomBundledSampleContextCleanCleanAppReview();
/// "ITMS blockers": Review Room built-in sample context ITMS scenario title
std::string reviewRoomBundledSampleContextITMSITMSBlockers();
/// "Missing metadata": Review Room built-in sample context metadata scenario title
std::string reviewRoomBundledSampleContextMetadataMissingMetadata();
/// "Mixed review": Review Room built-in sample context mixed scenario title
std::string reviewRoomBundledSampleContextMixedMixedReview();
/// "Complete metadata and clean Transporter log. Shows how a ready context changes the gates.": Review Room built-in sample context clean scenario detail
std::string reviewRoomBundledSampleContextCleanCompleteMetadataAnd();
/// "Transporter errors with valid metadata. Demonstrates binary upload blockers.": Review Room built-in sample context ITMS scenario detail
std::string reviewRoomBundledSampleContextITMSTransporterErrorsWith();
/// "Clean Transporter log with missing App Store Connect fields. Demonstrates metadata blockers.": Review Room built-in sample context metadata scenario detail
std::string reviewRoomBundledSampleContextMetadataCleanTransporterLog();
/// "Combined ITMS and metadata issues. Demonstrates the full Review Room stress case.": Review Room built-in sample context mixed scenario detail
std::string reviewRoomBundledSampleContextMixedCombinedITMSAnd();
/// "Bundled Apple Review context samples are missing.": Review Room built-in sample context missing error
std::string reviewRoomBundledSampleContextMissing();
/// "Apple Review sample context is only available on Quorvane's sample IPA.": Review Room sample context only for sample IPA error
std::string reviewRoomSampleContextOnlyFor();
/// "No ITMS diagnostics found in imported text.": review context ITMS import empty
std::string reviewContextITMSImportEmpty();
/// "Metadata JSON could not be decoded as AppStoreConnectMetadataInput.": review context metadata import failure
std::string reviewContextMetadataImportFailure();
/// "%d ITMS diagnostic(s)": %d is the number of ITMS diagnostics; Review Room
std::string reviewRoomITMSDiagnosticsCount();
std::string reviewRoomITMSDiagnosticsCount(std::int64_t number);
/// "%d metadata finding(s)": %d is the number of metadata findings; Review Room
std::string reviewRoomMetadataFindingsCount();
std::string reviewRoomMetadataFindingsCount(std::int64_t number);
/// "No imported context": no Review Room imported context
std::string noReviewRoomImportedContext();
/// "No blocking fix detected": Review Room fixes tab empty title
std::string reviewRoomFixesTabEmptyTitle();
/// "Quorvane found no critical or warning issue. Keep App Store Connect metadata aligned before submission.": Review Room fixes tab empty detail
std::string reviewRoomFixesTabEmptyDetail();

// ---- Review gates, evidence sources and gate summaries ----
/// "Binary Upload": review gate title
std::string reviewGateTitleBinaryUpload();
/// "Privacy": review gate title
std::string reviewGateTitlePrivacy();
/// "SDKs": review gate title
std::string reviewGateTitleSDKs();
/// "App Store Connect": review gate title
std::string reviewGateTitleAppStoreConnect();
/// "Reviewer Notes": review gate title
std::string reviewGateTitleReviewerNotes();
/// "Submit Decision": review gate title
std::string reviewGateTitleSubmitDecision();
/// "PASS": review gate pass status
std::string reviewGatePassStatus();
/// "RISK": review gate risk status
std::string reviewGateRiskStatus();
/// "BLOCK": review gate block status
std::string reviewGateBlockStatus();
/// "MANUAL": review gate manual status
std::string reviewGateManualStatus();
/// "Scan evidence": review evidence source
std::string reviewEvidenceSourceScanEvidence();
/// "Metadata import": review evidence source
std::string reviewEvidenceSourceMetadataImport();
/// "Transporter log": review evidence source
std::string reviewEvidenceSourceTransporterLog();
/// "Quorvane": review evidence source
std::string reviewEvidenceSourceQuorvane();
/// "No finding recorded": empty evidence label
std::string emptyEvidenceLabelNoFindingRecorded();
/// "Context not imported": empty evidence label
std::string emptyEvidenceLabelContextNotImported();
/// "Import App Store Connect metadata JSON to simulate this gate offline.": metadata evidence missing
std::string metadataEvidenceMissing();
/// "Imported metadata passes Quorvane's offline checklist.": metadata evidence ready
std::string metadataEvidenceReady();
/// "Reviewer notes depend on app behavior and App Store Connect context.": reviewer notes manual evidence
std::string reviewerNotesManualEvidence();
/// "Quorvane found no issue for this gate in the current scan.": no issue evidence
std::string noIssueEvidence();
/// "No blocking signal found for this gate.": Review Room pass summary
std::string reviewRoomPassSummary();
/// "This gate has review risk; verify before submission.": Review Room risk summary
std::string reviewRoomRiskSummary();
/// "This gate blocks submission until fixed.": Review Room block summary
std::string reviewRoomBlockSummary();
/// "This gate needs human verification before submit.": Review Room manual summary
std::string reviewRoomManualSummary();
/// "Metadata was not imported, so this gate remains a manual App Store Connect check.": Review Room metadata manual summary
std::string reviewRoomMetadataManualSummary();

// ---- Gate actions, reviewer memo and executive summary ----
/// "Fix %@": formats one text, the subject of the fix; title of an ITMS action
std::string itmsActionTitle(std::string_view value);
/// "Fix %@": formats one text, the subject of the fix; title of an ITMS action
std::string itmsActionTitle2(std::string_view value);
/// "No action needed": Review Room no action
std::string reviewRoomNoAction();
/// "Keep this gate green and rerun Quorvane after any build change.": Review Room no action detail
std::string reviewRoomNoActionDetail();
/// "Verify risk": Review Room risk action
std::string reviewRoomRiskAction();
/// "Confirm the signal in Xcode or App Store Connect before treating it as fixed.": Review Room risk action detail
std::string reviewRoomRiskActionDetail();
/// "Fix blocker": Review Room blocker action
std::string reviewRoomBlockerAction();
/// "Run manual check": Review Room manual action
std::string reviewRoomManualAction();
/// "Verify this item in App Store Connect before pressing Submit for Review.": Review Room manual action detail
std::string reviewRoomManualActionDetail();
/// "Verdict": reviewer memo verdict label
std::string reviewerMemoVerdictLabel();
/// "Generated by": reviewer memo offline label
std::string reviewerMemoOfflineLabel();
/// "Metadata": reviewer memo metadata label
std::string reviewerMemoMetadataLabel();
/// "ITMS": reviewer memo ITMS label
std::string reviewerMemoITMSLabel();
/// "Reviewer Notes Draft": reviewer notes draft title
std::string reviewerNotesDraftTitle();
/// "Offline draft for the App Review notes field. Edit before submitting.": reviewer notes draft intro
std::string reviewerNotesDraftIntro();
/// "Manual gates remain: verify account access, metadata, and final release settings in App Store Connect.": reviewer notes manual caveat
std::string reviewerNotesManualCaveat();
/// "%@ at %d/100. %d blocked gate(s), %d risk gate(s), %d manual gate(s).": formats a text and four integers: the decision word in capital letters, the score out of 100, and the numbers of blocked, risk and manual gates; Review Room executive summary
std::string reviewRoomExecutiveSummary(std::string_view value, std::int64_t number1, std::int64_t number2, std::int64_t number3, std::int64_t number4);

// ---- Fix plan, metadata checklist and ITMS mapping ----
/// "Fix Plan": fix plan title
std::string fixPlanTitle();
/// "Priority order": fix plan priority section
std::string fixPlanPrioritySection();
/// "Linked issues": fix plan linked issues section
std::string fixPlanLinkedIssuesSection();
/// "No linked Quorvane issues.": fix plan empty linked issues
std::string fixPlanEmptyLinkedIssues();
/// "App Store Connect Metadata Checklist": metadata checklist title
std::string metadataChecklistTitle();
/// "Privacy Policy URL is live and reachable.": metadata checklist item
std::string metadataChecklistItemPrivacyPolicyURL();
/// "Support URL is live and reachable.": metadata checklist item
std::string metadataChecklistItemSupportURLIs();
/// "Screenshots and previews exist for each submitted platform/localization.": metadata checklist item
std::string metadataChecklistItemScreenshotsAndPreviews();
/// "App Privacy answers match PrivacyInfo.xcprivacy and SDK behavior.": metadata checklist item
std::string metadataChecklistItemAppPrivacyAnswers();
/// "Export compliance is answered for this build.": metadata checklist item
std::string metadataChecklistItemExportComplianceIs();
/// "Reviewer access, demo account, or notes are provided if login is required.": metadata checklist item
std::string metadataChecklistItemReviewerAccessDemo();
/// "Imported metadata passes Quorvane's offline checklist.": metadata checklist ready
std::string metadataChecklistReady();
/// "ITMS Errors Mapped": ITMS mapped title
std::string itmsMappedTitle();
/// "No ITMS diagnostics were imported.": no ITMS diagnostics
std::string noITMSDiagnostics();
/// "Quorvane rule": ITMS mapped Quorvane rule label
std::string itmsMappedQuorvaneRuleLabel();
/// "Status": generic status label
std::string genericStatusLabel();

// ---- Required-reason messages and formatted summaries ----
/// key "rra.invalidReason": formats three texts; required-reason message for a reason that is invalid or missing
std::string rraReasonInvalidOrMissing(std::string_view value1, std::string_view value2, std::string_view value3);
/// key "rra.invalidManifestFormat": formats one text, the bundle label; required-reason message for an unreadable manifest
std::string rraManifestUnreadable(std::string_view value);
/// key "rra.missingManifest": formats one text, the bundle label; required-reason message for a missing manifest
std::string rraManifestMissing(std::string_view value);
/// "Total: %lld points → %@ risk": formats an integer and a text: the total of risk points, then the risk word
std::string totalRiskPoints(std::int64_t number, std::string_view value);
/// "Criteria pack last verified: %@": formats one text, the date of the last verification; settings footer
std::string settingsFooterCriteriaPackLastVerification(std::string_view value);
/// "Transporter reported %@. Treat this gate as blocked until those codes are cleared.": formats one text, the codes that Transporter reported, joined by ", "; summary of the upload gate
std::string itmsSummary(std::string_view value);
/// "Transporter reported %@. Treat this gate as blocked until those codes are cleared.": formats one text, the codes that Transporter reported, joined by ", "; summary of the upload gate
std::string itmsSummary2(std::string_view value);
/// "%d App Store Connect metadata item(s) need correction.": formats one integer, the number of metadata items that need correction; Review Room
std::string metadataFindingsSummary(std::int64_t number);
/// "%d App Store Connect metadata item(s) need correction.": formats one integer, the number of metadata items that need correction; Review Room
std::string metadataFindingsSummary2(std::int64_t number);
/// "%@. Next fix: %@": formats two texts: the issue's title, then its next fix; issue summary
std::string issueSummary(std::string_view value1, std::string_view value2);
/// "%@. Next fix: %@": formats two texts: the issue's title, then its next fix; issue summary
std::string issueSummary2(std::string_view value1, std::string_view value2);
/// "%d fixed, %d new since previous scan.": formats two integers: the number fixed, then the number new; gate comparison summary
std::string gateDiffSummary(std::int64_t number1, std::int64_t number2);
/// "%d fixed, %d new since previous scan.": formats two integers: the number fixed, then the number new; gate comparison summary
std::string gateDiffSummary2(std::int64_t number1, std::int64_t number2);

// ---- A further name ----
/// "Signals detected from this build": another name of the entry subsectionBuildTimeSignals()
std::string subsectionBuildTimeSignals3();

}  // namespace quorvane::LocalizedString
