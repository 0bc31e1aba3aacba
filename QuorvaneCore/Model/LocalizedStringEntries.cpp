// The entries of the text table. Generated from the English table; keep
// the two in step.

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::LocalizedString {

// ---- AI model modes and usage tiers ----
std::string aiModelModeFast() { return text("Fast"); }
std::string aiModelModeExpert() { return text("Expert"); }
std::string aiModelTaglineFast() { return text("Quick explanations"); }
std::string aiModelTaglineExpert() { return text("Deep release plan"); }
std::string aiUsageTierLow() { return text("low"); }
std::string aiUsageTierHigher() { return text("higher"); }

// ---- Accessibility nutrition-label signals ----
std::string noInfoPlist() { return text("Info.plist not found; cannot evaluate accessibility signals"); }
std::string infoPlistSignal() { return text("VoiceOver app spoken name set (CFBundleSpokenName: %@)"); }
std::string infoPlistSignal(std::string_view value) { return format("VoiceOver app spoken name set (CFBundleSpokenName: %@)", {value}); }
std::string darkInterfaceDetected() { return text("Dark Interface (explicit in Info.plist)"); }
std::string appForcesLightOnly() { return text("Consider supporting Dark Mode (UIUserInterfaceStyle is Light only)"); }
std::string darkInterfaceFollowsSystem() { return text("Dark Interface (follows system appearance)"); }
std::string assetCatalogDark() { return text("Asset catalog: %d asset(s) with dark appearance variant"); }
std::string assetCatalogDark(std::int64_t number) { return format("Asset catalog: %d asset(s) with dark appearance variant", {number}); }
std::string assetCatalogContrast() { return text("Asset catalog: %d asset(s) with high contrast variant"); }
std::string assetCatalogContrast(std::int64_t number) { return format("Asset catalog: %d asset(s) with high contrast variant", {number}); }
std::string assetCatalogImageSetsCount() { return text("Image assets: %d image set(s) (ensure VoiceOver labels where needed)"); }
std::string assetCatalogImageSetsCount(std::int64_t number) { return format("Image assets: %d image set(s) (ensure VoiceOver labels where needed)", {number}); }
std::string storyboardXIBSignal() { return text("UI: %d storyboard(s), %d XIB(s) with accessibility attributes"); }
std::string storyboardXIBSignal(std::int64_t number1, std::int64_t number2) { return format("UI: %d storyboard(s), %d XIB(s) with accessibility attributes", {number1, number2}); }
std::string recommendation() { return text("In App Store Connect, indicate support only for features that meet the evaluation criteria."); }
std::string binarySignalAppReferencesVoiceOver() { return text("App references VoiceOver/Voice Control APIs (e.g. accessibilityLabel)"); }
std::string binarySignalAppReferencesVoice() { return text("App references Voice Control APIs (e.g. accessibilityUserInputLabels)"); }
std::string binarySignalAppReferencesDynamic() { return text("App references Dynamic Type / Larger Text APIs (e.g. preferredFont)"); }
std::string binarySignalAppReferencesReduced() { return text("App references Reduced Motion API (e.g. isReduceMotionEnabled)"); }
std::string binarySignalAppReferencesMedia() { return text("App references media/captions APIs (e.g. AVPlayerViewController, legible)"); }
std::string binarySignalAppReferencesAudio() { return text("App references audio track APIs (e.g. AVMediaSelectionOption, audible)"); }

// ---- Required-reason API manifest messages ----
std::string rraManifestMissing2(std::string_view value) { return format("rra.missingManifest", {value}); }
std::string rraManifestUnreadable2(std::string_view value) { return format("rra.invalidManifestFormat", {value}); }
std::string rraAPIMissingFromManifest(std::string_view value1, std::string_view value2, std::string_view value3) { return format("rra.apiMissing", {value1, value2, value3}); }
std::string rraReasonInvalidOrMissing2(std::string_view value1, std::string_view value2, std::string_view value3) { return format("rra.invalidReason", {value1, value2, value3}); }

// ---- Product, report and window titles ----
std::string reportTitle() { return text("Quorvane Scan Report"); }
std::string appNameBrand() { return text("Quorvane"); }
std::string mainWindowA11yLabel() { return text("Quorvane Release Readiness"); }
std::string tableColumnCriteriaLink() { return text("Criteria"); }
std::string appleDocLink() { return text("Manage Accessibility Nutrition Labels"); }
std::string scanReportTitleWithoutAppName() { return text("Scan Report"); }
std::string scannerSubtitle() { return text("Release Readiness Scanner"); }

// ---- Onboarding ----
std::string onboardingTitleInApp() { return text("Scan before you submit"); }
std::string onboardingStep1() { return text("Drag & drop an .ipa or .xcarchive build into the drop zone."); }
std::string onboardingStep2() { return text("Review privacy, SDK, and release readiness issues in the report."); }
std::string onboardingStep3() { return text("Fix the issues in your project, then rescan until risk is low."); }
std::string onboardingTaglineBelowTitle() { return text("Drop a build to check privacy manifests, risky SDKs, and submission blockers on-device."); }
std::string onboardingSheetPage1Headline() { return text("Your pre-submission co-pilot."); }
std::string onboardingSheetPage1Subline() { return text("Quorvane scans your build for privacy manifest gaps, risky SDKs, and release readiness: 100% offline, in seconds."); }
std::string onboardingSheetPage2Title() { return text("Here's how it works."); }
std::string onboardingHowToStep1() { return text("Drop your .ipa or .xcarchive into the drop zone."); }
std::string onboardingHowToStep2() { return text("Get a compliance score and a full issue report in seconds."); }
std::string onboardingHowToStep3() { return text("Fix issues, rescan, and ship with confidence."); }
std::string onboardingSheetPage3Title() { return text("You're ready."); }
std::string onboardingSheetPage3Subline() { return text("Drop your first build, or scan a sample to preview what a report looks like."); }
std::string onboardingSheetNextButton() { return text("Next"); }
std::string onboardingSheetOpenFileCTA() { return text("Open a File"); }
std::string onboardingSheetSampleScanCTA() { return text("Try sample"); }
std::string onboardingSheetBackButton() { return text("Back"); }
std::string onboardingSheetSkipButton() { return text("Skip"); }
std::string menuItemToReShowThe() { return text("Welcome Guide"); }

// ---- Score delta badge, issue filter chips and pillar labels ----
std::string scoreDeltaBadgeEG12() { return text("%d pts vs last scan"); }
std::string scoreDeltaBadgeEG12(std::int64_t number) { return format("%d pts vs last scan", {number}); }
std::string issueFilterChipEntitlementsCategory() { return text("Entitlements"); }
std::string issueFilterChipAppStoreCategory() { return text("App Store"); }
std::string issueFilterClearAllActiveFilters() { return text("Clear"); }
std::string onboardingPillarLabelPrivacy() { return text("Privacy"); }
std::string onboardingPillarLabelSDKs() { return text("SDKs"); }
std::string onboardingPillarLabelReadiness() { return text("Readiness"); }

// ---- About panel, criteria-pack status and criteria notifications ----
std::string aboutWindowTitle() { return text("About Quorvane"); }
std::string aboutWindowVersionLine() { return text("Version %@"); }
std::string aboutWindowVersionLine(std::string_view value) { return format("Version %@", {value}); }
std::string aboutCriteriaCheckInProgress() { return text("Checking…"); }
std::string aboutBadURL() { return text("Invalid manifest URL"); }
std::string criteriaVersionInAbout() { return text("Criteria version"); }
std::string buttonInAbout() { return text("Check for criteria updates"); }
std::string messageWhenNoUpdate() { return text("Criteria are up to date."); }
std::string messageAfterUpdate() { return text("Criteria updated to %@"); }
std::string messageAfterUpdate(std::string_view value) { return format("Criteria updated to %@", {value}); }
std::string criteriaToolbarBadgeUpdateReady() { return text("Update available"); }
std::string criteriaToolbarTooltipCurrent() { return text("Compliance criteria are up to date"); }
std::string criteriaToolbarTooltipUpdatePending() { return text("Criteria update available: tap to install"); }
std::string criteriaPopoverInstallButton() { return text("Install Update"); }
std::string criteriaPopoverInstallingInProgress() { return text("Installing…"); }
std::string criteriaPopoverCurrentVersionLabel() { return text("Current version"); }
std::string criteriaPopoverNewVersionLabel() { return text("Available version"); }
std::string criteriaPopoverLastRemoteCheckDate() { return text("Last checked"); }
std::string criteriaFreshnessRemoteCheckFailed() { return text("Verification unavailable"); }
std::string criteriaPopoverChangelogSectionTitle() { return text("What changed"); }
std::string criteriaPopoverNoRemoteChangelog() { return text("No newer criteria pack is available. This report uses the current installed rules."); }
std::string criteriaFreshnessInstalledCriteriaMatchRemote() { return text("Current rules"); }
std::string criteriaFreshnessRemoteCriteriaVersionAvailable() { return text("Update %@ available"); }
std::string criteriaFreshnessRemoteCriteriaVersionAvailable(std::string_view value) { return format("Update %@ available", {value}); }
std::string criteriaFreshnessHelp() { return text("Shows whether Quorvane's Apple criteria pack is current."); }
std::string resultsPDFWarningWhenAReport() { return text("Criteria %@ is now available. Rescan recommended before submission."); }
std::string resultsPDFWarningWhenAReport(std::string_view value) { return format("Criteria %@ is now available. Rescan recommended before submission.", {value}); }
std::string reportCriteriaSnapshotTitle() { return text("Criteria snapshot"); }
std::string criteriaLabelWhenTheBundledCriteria() { return text("bundled"); }
std::string reportCriteriaSnapshotWithoutDate() { return text("Report generated with criteria %@"); }
std::string reportCriteriaSnapshotWithoutDate(std::string_view value) { return format("Report generated with criteria %@", {value}); }
std::string reportCriteriaSnapshotWithDate() { return text("Report generated with criteria %@, verified %@"); }
std::string reportCriteriaSnapshotWithDate(std::string_view value1, std::string_view value2) { return format("Report generated with criteria %@, verified %@", {value1, value2}); }
std::string localNotificationTitleForCriteriaUpdates() { return text("New Apple criteria available"); }
std::string localNotificationBodyForCriteriaUpdates() { return text("Criteria %@ is ready. Rescan your latest build before submission."); }
std::string localNotificationBodyForCriteriaUpdates(std::string_view value) { return format("Criteria %@ is ready. Rescan your latest build before submission.", {value}); }

// ---- Risk levels and language metrics ----
std::string riskLevelLabel() { return text("RISK LEVEL"); }
std::string highRiskLevel() { return text("HIGH"); }
std::string mediumRiskLevel() { return text("MEDIUM"); }
std::string lowRiskLevel() { return text("LOW"); }
std::string languageNameSwift() { return text("language.metrics.name.swift"); }
std::string languageNameObjectiveC() { return text("language.metrics.name.objc"); }
std::string separatorBetweenLanguageMetricFragments() { return text("language.metrics.list.separator"); }
std::string languageMetricsSwiftObjC() { return text("language.metrics.percent.pair"); }
std::string languageMetricsSwiftObjC(std::int64_t number1, std::int64_t number2) { return format("language.metrics.percent.pair", {number1, number2}); }
std::string approxSwiftSymbolCount() { return text("language.metrics.swift.symbols"); }
std::string approxSwiftSymbolCount(std::int64_t number) { return format("language.metrics.swift.symbols", {number}); }
std::string approxObjCClassCount() { return text("language.metrics.objc.classes"); }
std::string approxObjCClassCount(std::int64_t number) { return format("language.metrics.objc.classes", {number}); }

// ---- Report summary and issue lines ----
std::string summaryTitleForHighRisk() { return text("High risk – review before submitting to App Store."); }
std::string summaryTitleForMediumRisk() { return text("Medium risk – some issues should be fixed."); }
std::string summaryTitleForLowRisk() { return text("Low risk – ready for review with minor caveats."); }
std::string summaryMessageForPrivacySDKIssues() { return text("Quorvane detected missing Privacy Manifests and/or tracking SDKs that should be declared. Address these first to avoid App Store rejection."); }
std::string summaryMessageForSensitiveAPIsIssues() { return text("Quorvane found required-reason APIs in use. Make sure you provide the right reasons and declarations in your Privacy Manifest."); }
std::string summaryFallbackMessage() { return text("Review the sections below to ensure manifests, SDKs, and permissions all match what you declare in App Store Connect."); }
std::string issuesFirstSection() { return text("Apple criteria not met"); }
std::string issueMissingMainApp() { return text("Missing main app Privacy Manifest (required for App Store)"); }
std::string issueWithFrameworkName() { return text("Missing Privacy Manifest for framework: %@"); }
std::string issueWithFrameworkName(std::string_view value) { return format("Missing Privacy Manifest for framework: %@", {value}); }
std::string issueRiskyTrackingFrameworks() { return text("Risky/tracking frameworks require declaration: %@"); }
std::string issueRiskyTrackingFrameworks(std::string_view value) { return format("Risky/tracking frameworks require declaration: %@", {value}); }
std::string issueSensitiveAPIsMust() { return text("Sensitive APIs must be declared in manifest: %@"); }
std::string issueSensitiveAPIsMust(std::string_view value) { return format("Sensitive APIs must be declared in manifest: %@", {value}); }
std::string issueAccessibilityNutritionLabels() { return text("Accessibility Nutrition Labels: needs attention (e.g. Dark Mode, declare in App Store Connect)"); }
std::string riskBreakdownSectionTitle() { return text("Risk Breakdown"); }

// ---- App size, platform and permissions ----
std::string sectionBinaryBundleSizeAndSupported() { return text("App size & platform"); }
std::string mainBinarySizeLabel() { return text("Main binary"); }
std::string appBundleSizeLabel() { return text("App bundle"); }
std::string usageDescriptionKeysSection() { return text("Permissions (usage descriptions)"); }
std::string deviceFamilies() { return text("Supported platforms"); }
std::string lprojLanguages() { return text("Localizations"); }
std::string cfBundleURLTypesSchemes() { return text("URL schemes"); }
std::string swiftObjCMetricsFromBinary() { return text("Language (binary)"); }
std::string noUsageDescriptionsDeclared() { return text("(none declared)"); }

// ---- Results tabs, release plan, scan performance and score-hero actions ----
std::string resultsTabLabelOverview() { return text("Overview"); }
std::string resultsTabLabelAppStore() { return text("App Store"); }
std::string resultsTabLabelPrivacySDKs() { return text("Privacy & SDKs"); }
std::string resultsTabLabelDetails() { return text("Details"); }
std::string resultsBuildDiagnosticsTabLabel() { return text("Build"); }
std::string voiceOverSegmentedControl() { return text("Scan result sections"); }
std::string pickerLabelForResultsTabSelector() { return text("Scan result sections"); }
std::string emptyResultsTab() { return text("Nothing to show in this section for this build."); }
std::string resultsCardTitlePrioritizedReleasePlan() { return text("Release Plan"); }
std::string resultsCardSubtitlePrioritizedReleasePlan() { return text("Fix these first before another App Store upload."); }
std::string badgeForFirstIssueToFix() { return text("Fix first"); }
std::string resultsCardTitleScanPerformance() { return text("Scan Performance"); }
std::string resultsCardSubtitleScanPerformance() { return text("Slowest local phases from this run."); }
std::string noScanTimingData() { return text("Timing data is only available for scans run in this session."); }
std::string scanPerformanceHelperCopy() { return text("Use this to tell whether time is spent reading binaries, validating release checks, or generating the final report."); }
std::string primaryCTAUnderScoreHeroWhen() { return text("View %lld critical issue(s) now"); }
std::string primaryCTAUnderScoreHeroWhen(std::int64_t number) { return format("View %lld critical issue(s) now", {number}); }
std::string secondaryCTAUnderScoreHeroWhen() { return text("View %lld warning(s) now"); }
std::string secondaryCTAUnderScoreHeroWhen(std::int64_t number) { return format("View %lld warning(s) now", {number}); }
std::string accessibilityHintForQuickActionCTA() { return text("Opens release checks"); }

// ---- App Store readiness checklist ----
std::string sectionReadinessChecklist() { return text("App Store Readiness"); }
std::string checklistToFix() { return text("To fix before submission"); }
std::string checklistOKItems() { return text("Checks passed"); }
std::string missingKeysLabel() { return text("Missing required Info.plist keys"); }
std::string usageGapsSection() { return text("Usage description gaps"); }
std::string binaryArchitectures() { return text("Architectures"); }
std::string entitlementsList() { return text("Entitlements"); }
std::string versionDisplay() { return text("Version (short / build)"); }
std::string exportComplianceHint() { return text("App may use encryption; declare in App Store Connect (Export Compliance)"); }
std::string deprecatedAPIs() { return text("Deprecated APIs detected"); }
std::string swiftInfo() { return text("Swift runtime present"); }
std::string launchScreenStatus() { return text("Launch screen"); }
std::string justificationSectionTitle() { return text("Justification"); }

// ---- Report section titles ----
std::string frameworksSectionTitleFrameworksDetected() { return text("Frameworks Detected"); }
std::string riskyFrameworksSectionTitle() { return text("Risky Frameworks"); }
std::string privacyManifestSectionTitle() { return text("Privacy Manifest Status"); }
std::string sensitiveAPIsSectionTitle() { return text("Sensitive APIs Detected"); }
std::string suggestedFixesSectionTitle() { return text("Suggested Fixes"); }

// ---- App Store Connect checklist ----
std::string preSubmitAppStoreConnectChecklist() { return text("App Store Connect Checklist (verify manually)"); }
std::string preSubmitChecklistSectionIntroParagraph() { return text("Quorvane analyses the build artifact and cannot see your App Store Connect metadata. These gates live there — verify each before you press Submit for Review. Items were tailored to signals found in this build."); }
std::string preSubmitChecklistScreenshots() { return text("Screenshots & app previews — every required device size, correct dimensions, and one set per localization you ship. Missing or wrong-sized screenshots are a routine metadata rejection."); }
std::string preSubmitChecklistDescriptionKeywords() { return text("App description, keywords, promotional text, and support/marketing URLs — accurate, no placeholder text, no competitor or unrelated keywords."); }
std::string preSubmitChecklistAgeRating() { return text("Age rating questionnaire — answer it for the 2026 updated age-rating model; an inaccurate rating is a post-review removal risk."); }
std::string preSubmitChecklistPrivacyPolicyURL() { return text("Privacy Policy URL — set in App Store Connect → App Privacy, reachable, and specific to this app."); }
std::string preSubmitChecklistPrivacyNutritionLabels() { return text("App Privacy \"nutrition\" labels — the data-collection answers in App Store Connect must match what the binary and SDKs actually do."); }
std::string preSubmitChecklistDSATraderStatus() { return text("DSA trader status — required for distribution in the EU; declare trader/non-trader in App Store Connect."); }
std::string preSubmitChecklistExportCompliance() { return text("Export compliance — answer the encryption questionnaire (or ship the year-end self-classification report / CCATS where applicable)."); }
std::string preSubmitChecklistTrackingSignalNote() { return text("This build links tracking / data-capable APIs or SDKs — double-check the App Privacy labels and Privacy Policy URL especially carefully; mismatches here are a frequent App Review rejection."); }
std::string preSubmitChecklistEncryptionSignalNote() { return text("ITSAppUsesNonExemptEncryption is declared — make sure the matching export-compliance documentation is filed in App Store Connect for this build."); }
std::string preSubmitChecklistLoginSignalNote() { return text("Authentication was detected — provide working demo / sign-in credentials and clear reviewer notes, otherwise App Review hard-rejects for being unable to access the app."); }
std::string preSubmitChecklistIAPSignalNote() { return text("In-app purchase SDK detected — every IAP/subscription product must be created, priced, and submitted in App Store Connect, and at least one must be exercised by the build under review."); }

// ---- Report metadata and privacy-manifest table labels ----
std::string modifiedDateLabel() { return text("Modified"); }
std::string bundleIdentifierLabel() { return text("Bundle ID"); }
std::string versionLabel() { return text("Version"); }
std::string minimumIOSVersionLabel() { return text("Min iOS"); }
std::string scanDurationLabelInReportMetadata() { return text("Scan Duration"); }
std::string presentStatus() { return text("Present"); }
std::string missingStatus() { return text("Missing"); }
std::string totalLabel() { return text("Total"); }
std::string countLabel() { return text("Count"); }
std::string requiresDeclarationBadge() { return text("Requires Declaration"); }
std::string mainAppLabel() { return text("Main App"); }
std::string missingManifestsLabel() { return text("Missing Manifests"); }
std::string allFrameworksHaveManifestsMessage() { return text("All frameworks have manifests"); }
std::string noFrameworksFoundMessage() { return text("No frameworks found"); }

// ---- Report footer, offline notices and risk points ----
std::string reportFooterWithDate(std::string_view value) { return format("Generated on %@ by Quorvane v0.3", {value}); }
std::string offlineNotice() { return text("100% Offline • Your builds never leave your machine"); }
std::string offlineBadgeInHeader() { return text("100% Offline"); }
std::string privacyGuaranteeMessageOfflineModeShown() { return text("Your builds never leave your machine"); }
std::string privacyNoteBelowHeaderWhenAI() { return text("Issue metadata sent to Anthropic. Your IPA stays local."); }
std::string totalRiskPoints2(std::int64_t number, std::string_view value) { return format("Total: %lld points → %@ risk", {number, value}); }
std::string pointsUnit() { return text("points"); }
std::string riskWord() { return text("risk"); }

// ---- Scanning card, activity log and scan buttons ----
std::string scanningStatus() { return text("Scanning..."); }
std::string analyzingComplianceMessage() { return text("Analyzing compliance"); }
std::string scanActivityLogDisclosureTitle(std::int64_t number) { return format("Activity log (%lld)", {number}); }
std::string scanActivityLogElapsedTimeColumn() { return text("Elapsed time"); }
std::string scanActivityLogProgressColumnAccessibility() { return text("Progress"); }
std::string cancelButton() { return text("Cancel"); }
std::string scanButton() { return text("Scan"); }
std::string scanAnotherFileButton() { return text("Scan Another File"); }
std::string copyJSONButton() { return text("Copy JSON"); }

// ---- AI context panel and handoff sections ----
std::string eyebrowLabelAIHandoffCard() { return text("Static analysis → agent context"); }
std::string scoreHeroAIContextPanel() { return text("AI Context"); }
std::string a11yAIContextButton() { return text("Show AI context and exports for this scan"); }
std::string aiContextPanelTitle() { return text("AI Context"); }
std::string handoffSectionIssues() { return text("Issues"); }
std::string handoffSectionPrompt() { return text("Prompt"); }
std::string handoffSectionFiles() { return text("Files"); }
std::string handoffEmptyState() { return text("No checklist items."); }
std::string handoffTruncatedChecklist(std::int64_t number) { return format("+%lld more in export.", {number}); }
std::string handoffPasteboardLeadForAI() { return text("Apply for App Store. Edit Info.plist, PrivacyInfo.xcprivacy, entitlements, and assets only when relevant. Output patches, not commentary."); }
std::string handoffCopyPromptButton() { return text("Copy for AI"); }
std::string voiceOverHintCopyForAI() { return text("Instructions, target, numbered checklist."); }
std::string dismissAssistantSheet() { return text("Done"); }

// ---- Assistant sheet and briefing panel ----
std::string assistantSheetIntro1() { return text("This export turns the scan into actionable instructions for fixing App Store errors and warnings: lists tied to your IPA, not generic advice."); }
std::string assistantSheetIntro2() { return text("Use it as context for Cursor, Copilot, or Claude: attach the file or paste sections so edits target Info.plist, privacy manifests, entitlements, and SDK wiring."); }
std::string briefingPanelEyebrow() { return text("Next step"); }
std::string briefingPanelSubtitle() { return text("Everything below comes from this IPA: not generic text."); }
std::string briefingPrimaryNextStepLine() { return text("Save or copy the Markdown → fix in Xcode → archive again → scan here to confirm."); }
std::string briefingNeutralWorkflowLine() { return text("Use in your editor, CI system, or internal review workflow: the source is always this scan."); }
std::string briefingIncludesSectionTitle() { return text("You get"); }
std::string briefingIncludeBulletAChecklistTied() { return text("A checklist tied to this binary"); }
std::string briefingIncludeBulletCopyPasteBlocks() { return text("Copy-paste blocks for review or any assistant"); }
std::string briefingIncludeBulletOptionalJSONFor() { return text("Optional JSON for CI gates (same scope)"); }
std::string handoffCapabilityTileGroundedInThis() { return text("Grounded in this build"); }
std::string handoffCapabilityTileRulesContextSlices() { return text("Rules & context slices"); }
std::string handoffCapabilityTileJSONForAutomation() { return text("JSON for automation"); }
std::string aiPanelBullet1() { return text("Stable artifact: commit next to your Xcode project; same file for @-mentions and code review."); }
std::string aiPanelBullet2() { return text("Facts come from static analysis of this archive: no invented Required Reason APIs or SDK names."); }
std::string aiPanelBullet3() { return text("Includes blocks ready for .cursor/rules, AGENTS.md, and Copilot instructions."); }
std::string aiPanelBullet4() { return text("Embedded JSON chunk: pipe through jq in CI or feed RAG / tooling."); }
std::string formLabelDistributionTarget() { return text("Target"); }
std::string briefingExportSectionHeading() { return text("Export"); }
std::string briefingMarkdownDeliverableTitle() { return text("Fix list"); }
std::string briefingMarkdownDescription() { return text("Save or copy for the full checklist and evidence."); }
std::string briefingJSONDeliverableTitle() { return text("CI snapshot"); }
std::string briefingJSONDescription() { return text("For scripts and CI gates: matches the Markdown export."); }
std::string agentExportTagline() { return text("Save Markdown for @ in your repo, or copy JSON for pipelines."); }

// ---- Platform line and remediation export ----
std::string platformCouldNotBeInferredFrom() { return text("Not inferred"); }
std::string remediationExportHint() { return text("One export: full checklist and Evidence (linked framework names may truncate if very long)."); }
std::string defaultRemediationMarkdownFilename() { return text("APP_STORE_REMEDIATION_BRIEF.md"); }
std::string whereToPutRemediationFile() { return text("Place next to the app target or in docs/. JSON matches this Markdown."); }
std::string handoffWorkflowFooter() { return text("After changes: new archive → Scan here again."); }
std::string modelSectionFootnote() { return text("Heuristic picks: any strong model works if this file is in context."); }

// ---- Agent handoff card, export controls and export alerts ----
std::string agentHandoffCardTitle() { return text("Agent-ready release intelligence"); }
std::string agentHandoffSubtitle() { return text("Grounded in Quorvane’s static analysis of this archive: not a generic model completion. One English artifact for IDE agents and frontier chat models so compliance stays tied to the shipping binary through App Review."); }
std::string handoffCardShortSummary() { return text("One English Markdown file from this scan: use with agents. Expand below for model picks, workflow, and OS context."); }
std::string handoffCardDisclosureLabel() { return text("Details: models, workflow, Apple OS"); }
std::string a11yHintHandoffDisclosure() { return text("Shows full guidance, recommended models, workflow steps, and Apple OS notes."); }
std::string handoffStep1() { return text("Export `APP_STORE_REMEDIATION_BRIEF.md`: checklist and fixes grounded in this archive."); }
std::string handoffStep2() { return text("Save at repo root or `/docs/`, @ it (or paste) in your IDE agent; rebuild the IPA and re-scan to verify."); }
std::string badgeOnHandoffCard() { return text("English · agent-ready brief"); }
std::string modelGuidanceHeader() { return text("Model & toolchain pairing"); }
std::string modelGuidanceClaude() { return text("Anthropic Claude Haiku / Sonnet: quick explanations, manifests, Privacy Nutrition Labels, Required Reason APIs."); }
std::string modelGuidanceGPT() { return text("OpenAI GPT-5 models: policy narrative, checklist QA, executive summaries."); }
std::string modelGuidanceIDE() { return text("IDE agents (Cursor, Copilot): add `APP_STORE_REMEDIATION_BRIEF.md` to workspace context; after rebuilding, open the fresh archive in Quorvane and run Scan again to verify."); }
std::string handoffCardWorkflowHeading() { return text("Typical release loop"); }
std::string handoffCardExportControlsHeading() { return text("Export"); }
std::string exportOneLineUnderSectionTitle() { return text("Single brief: full Evidence including linked framework names (truncated only if the list is very long). Save as `APP_STORE_REMEDIATION_BRIEF.md`."); }
std::string labelAboveSuggestedMarkdownFileName() { return text("File name"); }
std::string a11yExtraExportsMenu() { return text("More export options"); }
std::string explainsInferredIOSMacOS() { return text("Apple OS (for App Store rules)"); }
std::string footnoteUnderPlatformLine() { return text("Which platform this build targets. Quorvane uses it for privacy-manifest and release checks: not which AI model you use."); }
std::string saveMarkdownHandoff() { return text("Save…"); }
std::string copyMarkdownHandoff() { return text("Copy report"); }
std::string copyMachineJSON() { return text("JSON"); }
std::string tooltipForCopyMachineJSON() { return text("Machine summary JSON: pairs with the Markdown export above."); }
std::string alertTitleAfterCopyingMachineJSON() { return text("JSON copied"); }
std::string alertBodyAfterCopyingMachineJSON() { return text("Paste into a pipeline script, a metrics prompt, or jq."); }
std::string nsSavePanelTitle() { return text("Save Markdown brief"); }
std::string alertTitleAfterExport() { return text("Saved"); }
std::string alertBodyAfterExport() { return text("Add it to your repository and reference it from your assistant or pull request."); }
std::string alertWhenMarkdownCopied() { return text("Copied"); }
std::string alertBodyForCopy() { return text("Paste next to Xcode or into your chat: then apply the checklist."); }

// ---- PDF export, drop zone, scanned-file path and file panels ----
std::string exportPDFButton() { return text("Export PDF"); }
std::string dragAndDropInstruction() { return text("Drag & Drop IPA or xcarchive file"); }
std::string clickToBrowseInstruction() { return text("or click to browse"); }
std::string dropZoneInstructionShownWhileA() { return text("Release to scan"); }
std::string dropZoneSupportingTextShownWhile() { return text("Quorvane is ready to inspect this archive"); }
std::string scannedFileLabel() { return text("Scanned File"); }
std::string popoverTitleAnalyzedArchivePath() { return text("Full path"); }
std::string buttonCopyPathToClipboard() { return text("Copy path"); }
std::string helpTagShowPathPopover() { return text("Shows where the analyzed archive lives on disk."); }
std::string a11yPathPopoverButton() { return text("Full path: scanned archive"); }
std::string readyToScanStatus() { return text("Ready to scan"); }
std::string submissionReadinessScoreLabel() { return text("Readiness"); }
std::string complianceScoreLabel() { return text("Submission Readiness"); }
std::string frameworksSectionTitleFrameworks() { return text("Frameworks"); }
std::string jsonCopiedAlertTitle() { return text("JSON Copied"); }
std::string jsonCopiedMessage() { return text("The scan result has been copied to clipboard as JSON"); }
std::string okButton() { return text("OK"); }
std::string openPanelTitle() { return text("Select IPA or xcarchive file"); }
std::string openPanelMessage() { return text("Choose an iOS app archive to scan"); }
std::string savePanelTitleSavePDFReport() { return text("Save PDF Report"); }
std::string savePanelMessage() { return text("Choose where to save the compliance report"); }

// ---- File, drop and history errors ----
std::string copyJSONFailed() { return text("Error copying JSON: %@"); }
std::string copyJSONFailed(std::string_view value) { return format("Error copying JSON: %@", {value}); }
std::string jsonEncodingError() { return text("Failed to encode scan result as JSON"); }
std::string dropInvalidFileType() { return text("Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive."); }
std::string noFileExtensionPlaceholder() { return text("no extension"); }
std::string dropInvalidFileTypeWithExtension() { return text("Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: %@)"); }
std::string dropInvalidFileTypeWithExtension(std::string_view value) { return format("Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: %@)", {value}); }
std::string dropUnsupportedFolder() { return text("Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. (Found: %@)"); }
std::string dropUnsupportedFolder(std::string_view value) { return format("Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. (Found: %@)", {value}); }
std::string dropLoadError() { return text("Error loading file: %@"); }
std::string dropLoadError(std::string_view value) { return format("Error loading file: %@", {value}); }
std::string dropURLExtractionError() { return text("Unable to extract file URL from dropped item."); }
std::string droppedFileMissing() { return text("File not found at path: %@"); }
std::string droppedFileMissing(std::string_view value) { return format("File not found at path: %@", {value}); }
std::string genericScanError() { return text("Error: %@"); }
std::string genericScanError(std::string_view value) { return format("Error: %@", {value}); }
std::string externalURLInvalidFileType() { return text("Invalid file type. Please use an .ipa, .xcarchive, or .zip archive."); }
std::string pdfExportError() { return text("Error generating PDF: %@"); }
std::string pdfExportError(std::string_view value) { return format("Error generating PDF: %@", {value}); }
std::string historyFileMissing() { return text("File no longer exists at: %@"); }
std::string historyFileMissing(std::string_view value) { return format("File no longer exists at: %@", {value}); }
std::string historyEntryInvalid() { return text("Invalid history entry: missing file path"); }
std::string macOSArchiveDroppedIOSOnly() { return text("Quorvane currently supports iOS app compliance analysis only."); }

// ---- Sample scan ----
std::string dropZoneTrySampleButtonLabel() { return text("Try with sample IPA"); }
std::string dropZoneTrySampleAccessibilityLabel() { return text("Try with a built-in sample IPA to see Quorvane in action"); }
std::string errorBuildingLoadingSampleIPA() { return text("Could not load sample IPA: %@"); }
std::string errorBuildingLoadingSampleIPA(std::string_view value) { return format("Could not load sample IPA: %@", {value}); }
std::string postSampleScanNextActionTitle() { return text("Sample scan complete"); }
std::string postSampleScanNextActionDetail() { return text("Now scan your own .ipa or .xcarchive to see real Review Room gates and export-ready release evidence."); }
std::string postSampleScanCTA() { return text("Scan your own archive"); }

// ---- Error card titles, contexts and hints ----
std::string errorMacOSArchiveDroppedTitle() { return text("iOS Apps Only"); }
std::string errorHintMacOSArchiveDropped() { return text("Export an iOS .ipa or .xcarchive from Xcode Organizer."); }
std::string errorCorruptedIPATitle() { return text("Corrupted or Invalid Archive"); }
std::string errorCorruptedIPAContext() { return text("The file doesn't appear to be a valid IPA or xcarchive. It may be incomplete or corrupted."); }
std::string errorManifestParseTitle() { return text("Privacy Manifest Unreadable"); }
std::string errorManifestParseContext() { return text("The app's PrivacyInfo.xcprivacy or Info.plist couldn't be parsed. The build may be malformed."); }
std::string errorFilePermissionTitle() { return text("Permission Denied"); }
std::string errorFilePermissionContext() { return text("Quorvane doesn't have permission to read this file. Try opening it via File → Open instead of drag-and-drop."); }
std::string errorFileNotFoundTitle() { return text("File No Longer Found"); }
std::string errorWrongFileTypeTitle() { return text("Unsupported File Type"); }
std::string errorWrongFileTypeContext() { return text("Quorvane only scans .ipa, .xcarchive, and .zip files."); }
std::string errorNetworkTitle() { return text("Network Unavailable"); }
std::string errorNetworkContext() { return text("This feature requires an internet connection. Check your network and try again."); }
std::string errorHintTryAnotherFile() { return text("Try opening a different file, or rebuild the archive in Xcode."); }
std::string errorHintCheckBuild() { return text("Rebuild the archive in Xcode and make sure PrivacyInfo.xcprivacy is included in the target."); }
std::string errorHintFixPermission() { return text("Try File → Open or move the file out of a protected folder like Downloads."); }
std::string errorHintWrongFileType() { return text("Export an .ipa from Xcode Organizer or use an .xcarchive folder."); }
std::string errorHintNetwork() { return text("Check your Wi-Fi or Ethernet connection."); }
std::string errorActionButton() { return text("Try Another File"); }

// ---- Issue cards, heuristic findings and criteria date ----
std::string contextMenuActionForCopyingAn() { return text("Copy as Markdown"); }
std::string footerDisclaimerWhenReportContainsHeuristic() { return text("Some findings are heuristic detections (substring match in the binary) and may be false positives. Verify before acting. Apple-rejection signals (missing Privacy Manifest, malformed plist) are deterministic and labelled accordingly."); }
std::string chipLabelForHeuristicConfidenceFinding() { return text("Heuristic"); }
std::string chipLabelForLikelyConfidenceFinding() { return text("Likely"); }
std::string chipLabelForConfirmedConfidenceFinding() { return text("Confirmed"); }
std::string onboardingLineExplainingHeuristicFindings() { return text("Heuristic findings (e.g. UserDefaults, mach_absolute_time) are listed for context but never trigger a rejection verdict on their own."); }
std::string settingsFooterCriteriaPackLastVerification2(std::string_view value) { return format("Criteria pack last verified: %@", {value}); }

// ---- Interrupted-scan recovery banner ----
std::string recoveryBannerTitle() { return text("Scan Interrupted"); }
std::string recoveryBannerMessage() { return text("A previous scan didn't finish. Rescan it from the start?"); }
std::string recoveryRescanButton() { return text("Rescan"); }
std::string recoveryDismissButton() { return text("Dismiss"); }

// ---- Scan history and PDF export status ----
std::string historyEmptyStateCTAButton() { return text("Scan an IPA"); }
std::string scanHistoryTitle() { return text("Scan History"); }
std::string clearHistoryButton() { return text("Clear History"); }
std::string compactHistoryToolbarCompareButton() { return text("Compare"); }
std::string compactHistoryToolbarClearButton() { return text("Clear"); }
std::string closeButton() { return text("Close"); }
std::string noHistoryMessage() { return text("No Scan History"); }
std::string noHistoryDescription() { return text("Your scan history will appear here after you analyze your first app"); }
std::string clearHistoryAlertTitle() { return text("Clear History"); }
std::string clearHistoryAlertMessage() { return text("Are you sure you want to clear all scan history? This action cannot be undone."); }
std::string clearButton() { return text("Clear"); }
std::string exportingPDFStatus() { return text("Exporting PDF..."); }
std::string generatingPDFReportMessage() { return text("Generating PDF report"); }
std::string toastAfterAPDFReportExport() { return text("Report exported"); }

// ---- Scan phases and scan notifications ----
std::string scanningHelperText() { return text("This can take up to a minute for large archives."); }
std::string scanPhaseExtractingAndReadingThe() { return text("Reading binary…"); }
std::string scanPhaseUnzippingIPA() { return text("Extracting archive…"); }
std::string scanPhaseFindingAppBundle() { return text("Locating app bundle…"); }
std::string scanPhaseFrameworkAndBundleInventory() { return text("Building app inventory…"); }
std::string scanPhaseBinaryScanProgress(std::int64_t number1, std::int64_t number2) { return format("Reading binaries %lld/%lld…", {number1, number2}); }
std::string scanPhaseWarmingUpChecks() { return text("Starting analysis…"); }
std::string scanPhasePrivacyManifestChecksCheckingPrivacyManifest() { return text("Checking Privacy Manifest…"); }
std::string scanPhaseSDKListChecks() { return text("Inspecting third-party SDKs…"); }
std::string scanPhaseRequiredReasonAPIs() { return text("Validating Required Reason APIs…"); }
std::string scanPhaseEntitlements() { return text("Reviewing entitlements…"); }
std::string scanPhaseSubmissionReadinessScoring() { return text("Computing submission readiness…"); }
std::string scanPhaseRiskScoreCalc() { return text("Scoring submission…"); }
std::string scanPhaseExtraAppStoreChecks() { return text("Checking icons, entitlements, and metadata…"); }
std::string scanPhasePlistAndSizeChecks() { return text("Checking Info.plist and bundle size…"); }
std::string scanPhaseBinaryMetadataChecks() { return text("Reading binary metadata…"); }
std::string scanPhaseAppIconChecks() { return text("Validating app icons…"); }
std::string scanPhaseAppStorePolicyChecks() { return text("Checking App Store policies…"); }
std::string scanPhaseAppReviewHeuristics() { return text("Checking review heuristics…"); }
std::string scanPhaseNetworkReviewSignals() { return text("Checking network review signals…"); }
std::string scanPhaseBinaryReviewSignals() { return text("Checking binary review signals…"); }
std::string scanPhasePrivacyReviewSignals() { return text("Checking privacy review signals…"); }
std::string scanPhasePrivacyTrackingCoherence() { return text("Checking tracking declarations…"); }
std::string scanPhaseReadinessSummary() { return text("Preparing readiness summary…"); }
std::string scanPhaseAppInfoAndIcon() { return text("Reading app information…"); }
std::string scanPhaseReportFinalization() { return text("Finalizing report…"); }
std::string scanPhaseComplete() { return text("Scan complete"); }
std::string localNotificationTitleWhenScanCompletes() { return text("Scan complete"); }
std::string localNotificationBodyAppNameScore() { return text("%@ · %d/100 · %@ · %@"); }
std::string localNotificationBodyAppNameScore(std::string_view value1, std::int64_t number, std::string_view value2, std::string_view value3) { return format("%@ · %d/100 · %@ · %@", {value1, number, value2, value3}); }
std::string localNotificationTitleWhenScanFails() { return text("Scan failed"); }
std::string localNotificationBodyFileNameAnd() { return text("%@ · %@"); }
std::string localNotificationBodyFileNameAnd(std::string_view value1, std::string_view value2) { return format("%@ · %@", {value1, value2}); }

// ---- Header, drop zone, history and error accessibility ----
std::string changeLanguageButton() { return text("Change Language"); }
std::string changeLanguageHint() { return text("Opens menu to select language"); }
std::string scanHistoryHint() { return text("Opens scan history"); }
std::string hintShownWhenHoveringTheHeader() { return text("Return to the home screen"); }
std::string removeSelectedFileButton() { return text("Remove Selected File"); }
std::string removeFileHint() { return text("Removes the currently selected file"); }
std::string dropZoneAccessibilityLabel() { return text("Drop zone for IPA or xcarchive files"); }
std::string dropZoneAccessibilityHint() { return text("Double tap to browse for a file"); }
std::string historyEntryAccessibilityLabel(std::string_view value1, std::string_view value2, std::string_view value3) { return format("%@, %@ risk, scanned %@", {value1, value2, value3}); }
std::string errorAccessibilityLabel(std::string_view value) { return format("Error: %@", {value}); }
std::string genericErrorCardTitle() { return text("Something went wrong"); }
std::string genericErrorRecoveryHint() { return text("Please try again. If the issue persists, scan another build or restart the app."); }
std::string suggestionItemAccessibilityLabel(std::int64_t number, std::string_view value) { return format("Suggestion %d: %@", {number, value}); }
std::string viewResultsAction() { return text("View Results"); }
std::string rescanAction() { return text("Rescan"); }
std::string historyEntryAccessibilityHint() { return text("Double tap to view results, right-click for options"); }

// ---- SDK inventory and privacy tab ----
std::string thirdPartySDKInventorySectionTitle() { return text("Third-Party SDK Inventory"); }
std::string sdkNameColumnHeader() { return text("SDK Name"); }
std::string versionColumnHeader() { return text("Version"); }
std::string typeColumnHeader() { return text("Type"); }
std::string manifestColumnHeader() { return text("Manifest"); }
std::string riskColumnHeader() { return text("Risk"); }
std::string pluralSDKsForCount() { return text("SDKs"); }
std::string frameworkType() { return text("Framework"); }
std::string extensionType() { return text("Extension"); }
std::string unknownUntrustedVersionShownAsN() { return text("N/A"); }
std::string privacyTabVisualHighlightsTitle() { return text("Privacy & SDK compliance highlights"); }
std::string requiredReasonIssuesCount() { return text("Required Reason issues: %lld"); }
std::string requiredReasonIssuesCount(std::int64_t number) { return format("Required Reason issues: %lld", {number}); }
std::string trackingConsistencyIssuesCount() { return text("Tracking consistency issues: %lld"); }
std::string trackingConsistencyIssuesCount(std::int64_t number) { return format("Tracking consistency issues: %lld", {number}); }
std::string requiredReasonSectionTitle() { return text("Required Reason API"); }
std::string trackingSectionTitle() { return text("Tracking / manifest consistency"); }
std::string copyFrameworksListButton() { return text("Copy list"); }
std::string copyFrameworksListSuccessState() { return text("Copied"); }
std::string copyFrameworksButtonHint() { return text("Copy frameworks and versions to clipboard"); }

// ---- Accessibility Nutrition Labels section ----
std::string appleOfficialSectionTitle() { return text("Accessibility Nutrition Labels"); }
std::string toggleLabel() { return text("Run Accessibility Nutrition Labels scan"); }
std::string toggleHint() { return text("Adds static checks aligned with Apple’s App Store Connect nutrition labels (appearance, accessibility-related APIs, assets). Does not replace manual audits."); }
std::string nutritionScanCardTitle() { return text("Accessibility · App Store Connect"); }
std::string nutritionScanCardBody() { return text("Apple requires accurate accessibility nutrition labels per version. Quorvane can surface build-time signals (e.g. Dark Interface from Info.plist, accessibility-related APIs) so your Connect declarations stay credible: optional extra analysis."); }
std::string appleDefinition() { return text("Accessibility Nutrition Labels help users learn if an app will be accessible to them before they download. You declare supported features in App Store Connect."); }
std::string statusWhenBuildSignalsAreOK() { return text("No issues detected"); }
std::string statusWhenActionsSuggested() { return text("Recommendations below"); }
std::string recommendationsList() { return text("Recommendations"); }
std::string introForFeaturesList() { return text("Features you can declare in App Store Connect"); }
std::string appleOfficialFeatureList() { return text("VoiceOver, Voice Control, Larger Text, Dark Interface, Differentiate Without Color Alone, Sufficient Contrast, Reduced Motion, Captions, Audio Descriptions"); }
std::string appleRecommendationIdentifyYourApp() { return text("Identify your app's common tasks (first launch, login, purchase, settings + primary functionality). Users must be able to complete all common tasks using each feature you indicate."); }
std::string appleRecommendationAuditYourApp() { return text("Audit your app per device (iPhone, iPad, Mac, etc.) and evaluate each Accessibility Nutrition Labels feature against Apple's evaluation criteria."); }
std::string appleRecommendationInAppStore() { return text("In App Store Connect: Manage Accessibility Nutrition Labels for each app version and device. Add an accessibility URL to share more details (optional)."); }
std::string sectionTitle() { return text("Next steps (from Apple)"); }
std::string scopeOfScan() { return text("Quorvane only detects build-time signals (e.g. Dark Interface from Info.plist). VoiceOver, Voice Control, Larger Text, and other features require manual evaluation and must be indicated in App Store Connect."); }
std::string linkLabel() { return text("Learn more"); }
std::string linkToAppleOverview() { return text("Overview (App Store Connect)"); }
std::string linkToWWDCSession() { return text("WWDC25: Evaluate your app"); }
std::string subsectionBuildTimeSignals() { return text("Signals detected from this build"); }
std::string subsectionBuildTimeSignals2() { return text("Signals detected from this build"); }
std::string auditSectionLinkToEachFeature() { return text("Evaluation criteria (Apple)"); }
std::string whatQuorvaneCanDetect() { return text("Build-time check"); }
std::string whatDeveloperMustDo() { return text("Manual evaluation"); }
std::string perFeatureLinkToAppleCriteria() { return text("Open evaluation criteria…"); }
std::string a11yHintExternalCriteriaURL() { return text("Opens Apple’s App Store Connect documentation in your default browser."); }
std::string headingAboveDocLinkList() { return text("Apple resources"); }
std::string clarifyNoAutomaticGrade() { return text("Apple does not assign a score. You indicate support (Yes/No) per feature in App Store Connect after meeting the evaluation criteria."); }
std::string linkToHIG() { return text("HIG: Accessibility"); }

// ---- Score hero sublines ----
std::string scoreHeroSublineAllClearYour() { return text("All clear: your build looks ready for submission."); }
std::string scoreHeroSublineLldIssueDetected() { return text("%lld issue(s) detected. Review the sections below to fix and rescan."); }
std::string scoreHeroSublineLldIssueDetected(std::int64_t number) { return format("%lld issue(s) detected. Review the sections below to fix and rescan.", {number}); }

// ---- Deep checks card, summaries, sections, score titles and status pills ----
std::string deepChecksCardTitle() { return text("App Store submission deep checks"); }
std::string linkToAppleDocs() { return text("Apple documentation"); }
std::string deepChecksSummaryNoIssues() { return text("All deep checks pass: the build looks ready for submission."); }
std::string deepChecksSummaryWarningsOnly() { return text("%d warning(s): review before submitting."); }
std::string deepChecksSummaryWarningsOnly(std::int64_t number) { return format("%d warning(s): review before submitting.", {number}); }
std::string deepChecksSummaryErrorsPresent() { return text("%d critical issue(s) and %d warning(s): App Review will likely reject this build."); }
std::string deepChecksSummaryErrorsPresent(std::int64_t number1, std::int64_t number2) { return format("%d critical issue(s) and %d warning(s): App Review will likely reject this build.", {number1, number2}); }
std::string errorsSectionHeader() { return text("Critical (will be rejected)"); }
std::string warningsSectionHeader() { return text("Warnings (likely to trigger Information Needed)"); }
std::string infoSectionHeader() { return text("Recommendations"); }
std::string submissionReadinessGaugeLabel() { return text("Submission readiness"); }
std::string scoreTitleReady() { return text("Ready to submit"); }
std::string scoreTitleWarningsMayDelayApp() { return text("Warnings may delay review"); }
std::string scoreTitleErrors() { return text("Not ready: fix critical issues"); }
std::string statBadgeLabelCriticalIssues() { return text("critical"); }
std::string statBadgeLabelWarnings() { return text("warnings"); }
std::string statBadgeLabelRecommendations() { return text("tips"); }
std::string categoryStatusPillPassing() { return text("PASS"); }
std::string categoryStatusPillWarnings() { return text("REVIEW"); }
std::string categoryStatusPillErrors() { return text("FAIL"); }
std::string categoryStatusPillInfoOnly() { return text("NOTICE"); }

// ---- Deep checks categories and severity filter ----
std::string deepChecksCategoryTitleAppIcon() { return text("App Icon"); }
std::string deepChecksCategoryTitleAppTransportSecurity() { return text("App Transport Security"); }
std::string deepChecksCategoryTitleAppTrackingTransparency() { return text("App Tracking Transparency"); }
std::string deepChecksCategoryTitleSignInWith() { return text("Sign in with Apple"); }
std::string deepChecksCategoryTitleExportCompliance() { return text("Export compliance"); }
std::string deepChecksCategoryTitleEntitlements() { return text("Entitlements"); }
std::string deepChecksCategoryTitleBackgroundModes() { return text("Background modes"); }
std::string deepChecksCategoryTitleLocalizations() { return text("Localizations"); }
std::string deepChecksCategoryTitleNetworkDomains() { return text("Network Domains"); }
std::string deepChecksCategoryTitleAppExtensions() { return text("App Extensions"); }
std::string deepChecksCategoryTitleBinaryHardening() { return text("Binary Hardening"); }
std::string deepChecksCategoryTitleIPadSupport() { return text("iPad support"); }
std::string deepChecksCategoryTitleSceneManifest() { return text("Scene manifest"); }
std::string deepChecksCategoryTitleMinimumOS() { return text("Minimum OS"); }
std::string deepChecksSeverityFilterLabel() { return text("Severity"); }
std::string deepChecksSeverityFilterOptionAll() { return text("All"); }
std::string deepChecksSeverityFilterOptionErrors() { return text("Errors"); }
std::string deepChecksSeverityFilterOptionWarnings() { return text("Warnings"); }
std::string deepChecksSeverityFilterOptionInfo() { return text("Info"); }

// ---- History comparison ----
std::string historyCompareButton() { return text("Compare latest"); }
std::string historyScanDiffAlertTitle() { return text("Scan diff"); }
std::string historyScanDiffComparedBuildFiles() { return text("Compared builds: %@ → %@"); }
std::string historyScanDiffComparedBuildFiles(std::string_view value1, std::string_view value2) { return format("Compared builds: %@ → %@", {value1, value2}); }
std::string historyScanDiffRiskEvolution() { return text("Risk: %@ (%lld) → %@ (%lld)"); }
std::string historyScanDiffRiskEvolution(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2) { return format("Risk: %@ (%lld) → %@ (%lld)", {value1, number1, value2, number2}); }
std::string historyScanDiffKPITitleRiskEvolution() { return text("Risk evolution"); }
std::string historyScanDiffComplianceEvolution() { return text("Compliance score: %lld → %lld"); }
std::string historyScanDiffComplianceEvolution(std::int64_t number1, std::int64_t number2) { return format("Compliance score: %lld → %lld", {number1, number2}); }
std::string historyScanDiffKPITitleComplianceEvolution() { return text("Compliance evolution"); }
std::string historyScanDiffSectionTitleAddedSDKs() { return text("Added SDKs"); }
std::string historyScanDiffSectionTitleRemovedSDKs() { return text("Removed SDKs"); }
std::string historyScanDiffSectionTitleAddedIssues() { return text("Added issues"); }
std::string historyScanDiffSectionTitleResolvedIssues() { return text("Resolved issues"); }
std::string historyScanDiffEmptyState() { return text("None"); }
std::string historyScanDiffListOverflowIndicator() { return text("+%lld more"); }
std::string historyScanDiffListOverflowIndicator(std::int64_t number) { return format("+%lld more", {number}); }
std::string historyScanDiffPickerLabelFromBuild() { return text("From build"); }
std::string historyScanDiffPickerLabelToBuild() { return text("To build"); }

// ---- Score trend, monitoring and chart labels ----
std::string historyTrendCardTitle() { return text("Score evolution"); }
std::string historyTrendLabelImproving() { return text("Improving"); }
std::string historyTrendLabelDeclining() { return text("Declining"); }
std::string historyTrendLabelStable() { return text("Stable"); }
std::string comparisonTrendSectionTitle() { return text("Trend overview"); }
std::string historyMonitoringTabTitle() { return text("Monitoring"); }
std::string monitoringLatestScore() { return text("Latest"); }
std::string monitoringMonthlyAverageScore() { return text("Monthly average"); }
std::string monitoringTrendRingTitle() { return text("Trend"); }
std::string monitoringMonthChartTitle() { return text("30-day score evolution"); }
std::string monitoringScansCountLabel() { return text("Scans"); }
std::string monitoringRecentScanMovementSectionTitle() { return text("Recent movement"); }
std::string historySegmentedControlAccessibilityLabel() { return text("History section"); }
std::string chartMinimumShortLabel() { return text("Min"); }
std::string chartMaximumShortLabel() { return text("Max"); }
std::string chartDeltaShortLabel() { return text("Delta"); }
std::string accessibilityLabelForTrendChartSVG() { return text("Trend chart"); }

// ---- Verdict hero, verdict texts, score explanations and issue list ----
std::string verdictHeroHeadlineBlocked() { return text("BLOCKED"); }
std::string verdictHeroHeadlineRisky() { return text("RISKY"); }
std::string verdictHeroHeadlineReady() { return text("READY TO SUBMIT"); }
std::string verdictHeadlineWhenBlockedWith1() { return text("BLOCKED: 1 critical issue"); }
std::string verdictHeadlineWhenBlockedWithN() { return text("BLOCKED: %d critical issues"); }
std::string verdictHeadlineWhenBlockedWithN(std::int64_t number) { return format("BLOCKED: %d critical issues", {number}); }
std::string verdictHeadlineWhenRiskyWith1() { return text("RISKY: 1 warning"); }
std::string verdictHeadlineWhenRiskyWithN() { return text("RISKY: %d warnings"); }
std::string verdictHeadlineWhenRiskyWithN(std::int64_t number) { return format("RISKY: %d warnings", {number}); }
std::string verdictSublineWhenBlocked() { return text("Submission will be rejected at App Review or App Store Connect upload until critical issues are fixed."); }
std::string verdictSublineWhenRisky() { return text("Submission allowed, but App Review may surface 'Information Needed'. Review warnings before shipping."); }
std::string verdictSublineWhenReadyNoBlockingOr() { return text("No blocking or warning issues detected. Build is clear for App Store submission."); }
std::string verdictSublineWhenReadyNoCriticalOr() { return text("No critical or warning issues detected. Informational suggestions remain: they do not block submission."); }
std::string scoreExplanationForBlockedVerdictCritical() { return text("Strict score: %lld critical issue(s) cap the build at 49 and bring it to %lld/100."); }
std::string scoreExplanationForBlockedVerdictCritical(std::int64_t number1, std::int64_t number2) { return format("Strict score: %lld critical issue(s) cap the build at 49 and bring it to %lld/100.", {number1, number2}); }
std::string scoreExplanationForRiskyVerdictWarning() { return text("Strict score: no critical issues, but %lld warning(s) keep the build in the 50–89 review-risk band."); }
std::string scoreExplanationForRiskyVerdictWarning(std::int64_t number) { return format("Strict score: no critical issues, but %lld warning(s) keep the build in the 50–89 review-risk band.", {number}); }
std::string scoreExplanationForReadyVerdict() { return text("Strict score: no critical issues or warnings. Info-only findings keep the build in the 90–100 ready band."); }
std::string reviewRoomContextAwareBlockedVerdict() { return text("Imported ITMS or metadata context adds blocking evidence. The Review Room score is now capped in the blocked band."); }
std::string verdictPrimaryCTAWhenBlocked() { return text("Fix all critical issues"); }
std::string verdictPrimaryCTAWhenRisky() { return text("Review warnings"); }
std::string verdictPrimaryCTAWhenReady() { return text("Re-run scan"); }
std::string verdictCountChipCritical() { return text("critical"); }
std::string verdictCountChipWarnings() { return text("warnings"); }
std::string verdictCountChipInfo() { return text("info"); }
std::string voiceOverPrefixForVerdictLabel() { return text("Submission verdict:"); }
std::string disclaimerUnderScannedFilename() { return text("The file name does not affect this result. The scan analyzes the app bundle inside the archive."); }
std::string shortFootnoteUnderIPANameWhen() { return text("The file name does not guarantee App Store compliance: only the bundle contents are analyzed."); }
std::string voiceOverHeroRingOnly() { return text("%1$@, submission readiness %2$d out of 100."); }
std::string voiceOverHeroRingOnly(std::string_view value, std::int64_t number) { return format("%1$@, submission readiness %2$d out of 100.", {value, number}); }
std::string heroCTAScrollToIssues() { return text("Go to issue list"); }
std::string helpTagForHeroCTA() { return text("Scrolls to the detailed cards below. Fixes are applied in your project in Xcode (or another IDE); Quorvane does not modify your source files."); }
std::string helpTagForReScanHero() { return text("Runs Quorvane again on the same selected build after you have applied fixes."); }
std::string miniRingLabelCritical() { return text("Verdict mini ring: critical"); }
std::string miniRingLabelWarnings() { return text("Verdict mini ring: warnings"); }
std::string miniRingLabelInfo() { return text("Verdict mini ring: info"); }
std::string complianceRingDenominatorSuffix() { return text("/ 100"); }
std::string issueListSectionTitle() { return text("Issues to fix"); }
std::string issueListSubtitleDCriticalIssues() { return text("%d critical"); }
std::string issueListSubtitleDCriticalIssues(std::int64_t number) { return format("%d critical", {number}); }
std::string issueListSubtitleDWarnings() { return text("%d warnings"); }
std::string issueListSubtitleDWarnings(std::int64_t number) { return format("%d warnings", {number}); }
std::string issueListSubtitleFallback() { return text("Sorted by severity"); }

// ---- AI brief, issue cards and inline AI explanations ----
std::string aiBriefRowHeader() { return text("AI hand-off: project-wide brief"); }
std::string aiBriefCopyChip() { return text("Copy brief"); }
std::string aiBriefSaveChip() { return text("Save brief…"); }
std::string aiBriefDescriptionText() { return text("One Markdown file covering every finding. Per-issue prompts live on each card below."); }
std::string toastAIBriefCopied() { return text("Project AI brief copied"); }
std::string issueCardLabelImpact() { return text("Impact"); }
std::string issueCardLabelDetectedEvidenceFrom() { return text("Detected evidence"); }
std::string issueCardFooterRuleIdentifierPrefix() { return text("Rule"); }
std::string issueCardLabelFix() { return text("Fix"); }
std::string appleDocumentationChip() { return text("Apple docs"); }
std::string issueCardA11yHintCollapsed() { return text("Tap to expand details"); }
std::string issueCardA11yHintExpanded() { return text("Tap to collapse"); }
std::string toastPerIssueAIFixPrompt() { return text("Fix prompt copied"); }
std::string issueCardActionCopyFixPrompt() { return text("Copy AI fix prompt"); }
std::string issueCardActionCopyAuditPrompt() { return text("Copy AI audit prompt"); }
std::string issueCardActionCopyPlistPatch() { return text("Copy Info.plist patch"); }
std::string issueCardActionCopySwiftOr() { return text("Copy code snippet"); }
std::string captionBelowTheAIFixPrompt() { return text("Paste into your coding assistant"); }
std::string buttonTriggerInlineAIExplanationFor() { return text("Explain with AI"); }
std::string labelAboveInlineAIExplanationText() { return text("AI Explanation"); }
std::string loadingLabelWhileAIStreamsA() { return text("Thinking…"); }
std::string issueCardAIConfigurationMissing() { return text("Enable AI and add a provider API key in Settings > AI."); }

// ---- AI settings and the language-change alert ----
std::string settingsTabAIExplanations() { return text("AI"); }
std::string toggleToEnableAIInlineExplanations() { return text("Enable AI Explanations"); }
std::string privacyDisclaimerForAIFeature() { return text("Sends issue type and scan metadata to the selected AI provider using your API key. No IPA content, no personal data is transmitted. Disabled by default."); }
std::string settingsSectionHeaderForProviderAPI() { return text("%@ API Key"); }
std::string settingsSectionHeaderForProviderAPI(std::string_view value) { return format("%@ API Key", {value}); }
std::string genericPlaceholderForAIAPIKey() { return text("API key"); }
std::string buttonToSaveAnthropicAPIKey() { return text("Save Key"); }
std::string buttonToDeleteAnthropicAPIKey() { return text("Remove Key"); }
std::string confirmationThatAPIKeyWasSaved() { return text("Saved"); }
std::string settingsAISectionHeaderForModel() { return text("Model"); }
std::string labelBeforeUsageHintInAI() { return text("Usage:"); }
std::string footerNoteUnderModelPickerProvider() { return text("Billed directly by %@."); }
std::string footerNoteUnderModelPickerProvider(std::string_view value) { return format("Billed directly by %@.", {value}); }
std::string alertTitleAfterLanguageChange() { return text("Restart Required"); }
std::string alertBodyAfterLanguageChange() { return text("Restart Quorvane to apply the language change."); }
std::string alertButtonQuitImmediatelyToApply() { return text("Restart Now"); }
std::string alertButtonDismissApplyLanguageOn() { return text("Later"); }

// ---- Privacy badges and AI mode popovers ----
std::string privacyBadgeOfflineModeLabel() { return text("100% Offline"); }
std::string privacyBadgeAIModeLabel() { return text("AI Enhanced"); }
std::string accessibilityLabelForOfflineBadge() { return text("Privacy: 100% offline, no data is transmitted."); }
std::string accessibilityLabelForAIBadge() { return text("Privacy: AI mode active. Tap for details."); }
std::string aiBadgeWarningTitle() { return text("Some metadata sent to your AI provider"); }
std::string aiBadgeWarningBodyModelProvider() { return text("Issue metadata is sent to %@ using your API key. Your IPA, source code, and personal data stay fully local."); }
std::string aiBadgeWarningBodyModelProvider(std::string_view value) { return format("Issue metadata is sent to %@ using your API key. Your IPA, source code, and personal data stay fully local.", {value}); }
std::string topBarLabelWhenAIIs(std::string_view value) { return format("AI Enhanced · %@ · Issue metadata sent to selected provider", {value}); }
std::string accessibilityLabelForTheAIMode() { return text("AI mode active. Issue metadata is sent to the selected AI provider. Your IPA stays local."); }
std::string tipKitTipTitleShownOnceWhen() { return text("AI Explanations Active"); }
std::string tipKitTipBodyExplainingWhatData() { return text("Issue metadata is sent to your selected AI provider using your API key to generate explanations. Your IPA binary, source code, and personal data never leave your Mac."); }
std::string popoverHeaderWhenInOfflineMode() { return text("100% Offline"); }
std::string popoverBodyWhenInOfflineMode() { return text("All analysis runs on-device. No data is ever transmitted."); }
std::string buttonToEnableAIModeFrom() { return text("Enable AI Explanations"); }
std::string buttonToOpenSettingsWhenAPI() { return text("Configure API Key in Settings…"); }
std::string popoverHeaderWhenInAIMode() { return text("AI Enhanced"); }
std::string labelForTheActiveModelRow() { return text("Active Model"); }
std::string shortPrivacyNoteInAIPopover() { return text("Issue metadata sent to the selected provider via your API key. IPA and personal data stay on device."); }
std::string buttonToDisableAIModeFrom() { return text("Switch to Offline Mode"); }
std::string labelForUsageTierInAI() { return text("Usage"); }
std::string buttonToEditAPIKeyInline() { return text("Change"); }

// ---- Toasts, severity badges, verdict pills and the submission checklist ----
std::string toastCopiedActionName() { return text("Copied %@"); }
std::string toastCopiedActionName(std::string_view value) { return format("Copied %@", {value}); }
std::string toastWroteFileName() { return text("Wrote %@"); }
std::string toastWroteFileName(std::string_view value) { return format("Wrote %@", {value}); }
std::string toastSaveFailed() { return text("Save failed: %@"); }
std::string toastSaveFailed(std::string_view value) { return format("Save failed: %@", {value}); }
std::string savePanelTitleSaveFixPayload() { return text("Save fix payload"); }
std::string severityBadgeCriticalAppStoreWill() { return text("WILL REJECT"); }
std::string severityBadgeWarningMayTriggerInformation() { return text("MAY DELAY REVIEW"); }
std::string severityBadgeInfoNoReviewImpact() { return text("OPTIONAL"); }
std::string badgeUserShouldAddressThisIssue() { return text("Fix first"); }
std::string verdictPillBlockedNCriticalIssues() { return text("Fix %lld critical issue(s) before submitting"); }
std::string verdictPillBlockedNCriticalIssues(std::int64_t number) { return format("Fix %lld critical issue(s) before submitting", {number}); }
std::string verdictPillRiskyNWarnings() { return text("%lld warning(s) may delay review"); }
std::string verdictPillRiskyNWarnings(std::int64_t number) { return format("%lld warning(s) may delay review", {number}); }
std::string issueListCopyAllCriticalAI() { return text("Copy all critical fixes"); }
std::string toastAllCriticalFixPromptsCopied() { return text("All critical fixes copied: paste in your AI assistant"); }
std::string actionButtonCopyAppStoreSubmission() { return text("Copy submission checklist"); }
std::string markdownTitleForCopiedSharedSubmission() { return text("App Store Submission Checklist"); }
std::string markdownGeneratedLineForSubmissionChecklist() { return text("Generated by Quorvane · Submission Readiness: %d/100"); }
std::string markdownGeneratedLineForSubmissionChecklist(std::int64_t number) { return format("Generated by Quorvane · Submission Readiness: %d/100", {number}); }
std::string markdownFooterForSubmissionChecklist() { return text("Re-run Quorvane after each fix to verify the score improves."); }
std::string actionButtonShareAppStoreSubmission() { return text("Share checklist"); }
std::string subjectTitleForSharedSubmissionChecklist() { return text("Quorvane Submission Checklist"); }
std::string toastSubmissionChecklistCopiedToClipboard() { return text("Submission checklist copied"); }

// ---- Results action deck, toolbar, help popover and Scan menu ----
std::string resultsActionDeckTitle() { return text("Developer handoff"); }
std::string resultsActionDeckSubtitle() { return text("Package the scan for review, implementation, or automation without leaving the results screen."); }
std::string resultsActionDeckReviewPackageGroup() { return text("Review package"); }
std::string resultsActionDeckEngineeringOutputGroup() { return text("Engineering handoff"); }
std::string toolbarOpenFocusIssueSearchField() { return text("Search Issues"); }
std::string toolbarHelpButtonTooltip() { return text("Open Quorvane Help"); }
std::string issueListSearchFieldPlaceholder() { return text("Filter issues…"); }
std::string issueSearchEmptyStateLabel() { return text("No matching issues"); }
std::string helpPopoverTitle() { return text("Quorvane Help"); }
std::string helpPopoverBulletDropAnyIpa() { return text("Drop any .ipa or .xcarchive to run a full compliance scan."); }
std::string helpPopoverBulletCriticalIssuesBlock() { return text("Critical issues block App Store submission."); }
std::string helpPopoverBulletWarningsMayTrigger() { return text("Warnings may trigger “Information Needed” from App Review."); }
std::string helpPopoverBulletTapAnyIssue() { return text("Tap any issue card to see the exact fix."); }
std::string helpPopoverBulletCopyAnAI() { return text("Copy an AI fix prompt and paste it into your coding assistant."); }
std::string helpPopoverLinkTitle() { return text("Full documentation"); }
std::string toolbarExportMenuLabel() { return text("Export"); }
std::string menuBarMenuTitle() { return text("Scan"); }
std::string menuBarOpenFile() { return text("Open IPA…"); }
std::string menuBarRescanCurrentFile() { return text("Rescan"); }
std::string menuBarExportPDFReport() { return text("Export PDF…"); }
std::string menuBarCopyJSONReport() { return text("Copy JSON Report"); }

// ---- Settings tabs, search, reset, About and General ----
std::string settingsTabGeneral() { return text("General"); }
std::string settingsTabScanning() { return text("Scanning"); }
std::string settingsTabUpdates() { return text("Updates"); }
std::string settingsTabAbout() { return text("About"); }
std::string settingsSearchBarPlaceholder() { return text("Search settings…"); }
std::string settingsResetAllToDefaultValues() { return text("Reset to Defaults"); }
std::string settingsResetConfirmationDialogTitle() { return text("Reset All Settings?"); }
std::string settingsResetConfirmButton() { return text("Reset"); }
std::string settingsAboutAppVersionLabel() { return text("Version"); }
std::string settingsAboutBuildNumberLabel() { return text("Build"); }
std::string settingsAboutDistributionChannelLabel() { return text("Distribution"); }
std::string settingsAboutDirectDistributionChannel() { return text("Direct"); }
std::string settingsAboutMacAppStoreDistribution() { return text("Mac App Store"); }
std::string settingsAboutWebsiteLink() { return text("Website"); }
std::string settingsAboutUpdateFeedURLLabel() { return text("Update feed"); }
std::string settingsAboutManuallyCheckForDirect() { return text("Check for Updates…"); }
std::string settingsAboutCopyDirectUpdateDiagnostics() { return text("Copy Update Diagnostics"); }
std::string settingsAboutDirectUpdateDiagnosticsCopied() { return text("Update diagnostics copied"); }
std::string settingsAboutSupportBundleSectionTitle() { return text("Support Bundle"); }
std::string settingsAboutExportSupportDiagnostics() { return text("Export Support Bundle…"); }
std::string settingsAboutSupportBundleExported() { return text("Support bundle exported."); }
std::string settingsAboutSupportBundleExportFailed() { return text("Support bundle export failed."); }
std::string settingsAboutSupportLink() { return text("Support"); }
std::string settingsAboutPrivacyPolicyLink() { return text("Privacy Policy"); }
std::string settingsGeneralAppearanceSectionHeader() { return text("Appearance"); }
std::string settingsGeneralScanningSectionHeader() { return text("Scanning"); }
std::string settingsGeneralCriteriaUpdateSectionHeader() { return text("Compliance Criteria"); }
std::string settingsSearchNoResultsMessage() { return text("No settings match your search"); }
std::string settingsSearchResultActionTabName() { return text("Open in %@"); }
std::string settingsSearchResultActionTabName(std::string_view value) { return format("Open in %@", {value}); }
std::string settingsLanguagePickerLabel() { return text("Language"); }
std::string settingsThemePickerLabel() { return text("Appearance"); }
std::string settingsAutoThemeOption() { return text("System"); }

// ---- Settings reset, support bundle, update check and key field ----
std::string settingsAISectionHeaderExplanations() { return text("AI Explanations"); }
std::string settingsResetConfirmationMessage() { return text("Language, theme, scanning options, and AI settings will return to their defaults."); }
std::string settingsResetKeepsHistory() { return text("Your scan history is not affected."); }
std::string settingsAboutSupportBundleNote() { return text("The bundle holds app diagnostics only: no archives, reports or API keys."); }
std::string updateCheckInProgress() { return text("Checking for updates…"); }
std::string updateCheckNoFeed() { return text("No update feed is set."); }
std::string updateCheckNoSigningKey() { return text("No update signing key is set."); }
std::string updateCheckInvalidSigningKey() { return text("The update signing key is not an Ed25519 public key."); }
std::string updateCheckInsecureFeed() { return text("The update feed address must use https."); }
std::string updateCheckUnreachable() { return text("The update feed could not be reached: %@"); }
std::string updateCheckUnreachable(std::string_view value) { return format("The update feed could not be reached: %@", {value}); }
std::string updateCheckBadStatus() { return text("The update feed answered with status %@."); }
std::string updateCheckBadStatus(std::string_view value) { return format("The update feed answered with status %@.", {value}); }
std::string updateCheckInvalidFeed() { return text("The update feed is not in the expected form."); }
std::string updateCheckSignatureInvalid() { return text("The update feed's signature is invalid. The feed may have been tampered with."); }
std::string updateCheckUpToDate() { return text("Quorvane %@ is the newest version."); }
std::string updateCheckUpToDate(std::string_view value) { return format("Quorvane %@ is the newest version.", {value}); }
std::string updateCheckOlderVersion() { return text("The update feed offers the older version %@; it was ignored."); }
std::string updateCheckOlderVersion(std::string_view value) { return format("The update feed offers the older version %@; it was ignored.", {value}); }
std::string updateCheckAvailable() { return text("Quorvane %@ is available."); }
std::string updateCheckAvailable(std::string_view value) { return format("Quorvane %@ is available.", {value}); }
std::string updateCheckOpenDownloadPage() { return text("Open Download Page"); }
std::string settingsAIShowKey() { return text("Show Key"); }
std::string settingsAIHideKey() { return text("Hide Key"); }
std::string settingsSearchClear() { return text("Clear Search"); }

// ---- Forced update, themes, platform, scanning options and CI threshold ----
std::string forcedUpdateGateTitle() { return text("Update required"); }
std::string forcedUpdateDefaultBody() { return text("This version of Quorvane is no longer supported. Update to keep scanning with the latest App Store criteria."); }
std::string forcedUpdateActionButton() { return text("Update Quorvane"); }
std::string settingsVisualThemePickerLabel() { return text("Theme"); }
std::string settingsClassicQuorvaneTheme() { return text("Classic"); }
std::string settingsDeepBlackTheme() { return text("Obsidian"); }
std::string settingsMutedSurvivalInspiredTheme() { return text("Worn"); }
std::string settingsJapaneseZenTheme() { return text("Zen Garden"); }
std::string settingsClassicQuorvaneThemeSubtitle() { return text("Original Quorvane"); }
std::string settingsDeepBlackThemeSubtitle() { return text("Deep black interface"); }
std::string settingsMutedSurvivalInspiredThemeSubtitle() { return text("Amber, ink, restraint"); }
std::string settingsJapaneseZenThemeSubtitle() { return text("Japanese garden calm"); }
std::string settingsDesignThemePickerAccessibilityHint() { return text("Choose the app visual identity."); }
std::string settingsLightThemeOption() { return text("Light"); }
std::string settingsDarkThemeOption() { return text("Dark"); }
std::string settingsDefaultScanPlatform() { return text("Default Platform"); }
std::string settingsAutoPlatform() { return text("Auto-detect"); }
std::string settingsToggle() { return text("Accessibility Nutrition Labels"); }
std::string settingsScanCompletionNotificationsToggle() { return text("Scan completion notifications"); }
std::string settingsCIFailThreshold() { return text("Fail On"); }
std::string settingsFailOnWarning() { return text("Warning"); }
std::string settingsFailOnError() { return text("Error"); }
std::string settingsNeverFail() { return text("Never"); }

// ---- Update and criteria settings; history comparison sentences ----
std::string settingsAutoUpdateToggle() { return text("Automatically check for updates"); }
std::string settingsCurrentCriteriaVersion() { return text("Criteria Version"); }
std::string scanDiffReadinessImproved() { return text("scan.diff.readiness.improved.points"); }
std::string scanDiffReadinessImproved(std::int64_t number) { return format("scan.diff.readiness.improved.points", {number}); }
std::string scanDiffReadinessWorsened() { return text("scan.diff.readiness.worsened.points"); }
std::string scanDiffReadinessWorsened(std::int64_t number) { return format("scan.diff.readiness.worsened.points", {number}); }
std::string scanDiffReadinessUnchanged() { return text("scan.diff.readiness.unchanged"); }
std::string scanDiffSingularNewRisk() { return text("scan.diff.one.new.risk"); }
std::string scanDiffPluralNewRisks() { return text("scan.diff.many.new.risks"); }
std::string scanDiffPluralNewRisks(std::int64_t number) { return format("scan.diff.many.new.risks", {number}); }
std::string scanDiffSingularRiskFixed() { return text("scan.diff.one.risk.fixed"); }
std::string scanDiffPluralRisksFixed() { return text("scan.diff.many.risks.fixed"); }
std::string scanDiffPluralRisksFixed(std::int64_t number) { return format("scan.diff.many.risks.fixed", {number}); }
std::string scanDiffNoChangeInIssues() { return text("scan.diff.no.issue.change"); }

// ---- Menu bar popover and menus ----
std::string menuBarPopoverAppNameHeader() { return text("Quorvane"); }
std::string menuBarPopoverRecentScansSection() { return text("Recent"); }
std::string menuBarPopoverHistoryButton() { return text("History"); }
std::string menuBarPopoverOpenMainWindow() { return text("Open App"); }
std::string menuBarDropZoneAccessibilityLabel() { return text("Drop zone. Drop an IPA file here or tap to open a file."); }
std::string menuBarContextMenuScanItem() { return text("Scan IPA…"); }
std::string menuBarContextMenuOpenMain() { return text("Open Quorvane"); }
std::string windowMenuShowOrReopenThe() { return text("Show Quorvane"); }
std::string menuBarContextMenuQuit() { return text("Quit Quorvane"); }

// ---- Build inspector ----
std::string buildInspectorBundleIdentifierLabel() { return text("Bundle ID"); }
std::string buildInspectorVersionLabel() { return text("Version"); }
std::string buildInspectorMinimumOSLabel() { return text("Min OS"); }
std::string buildInspectorPlatformLabel() { return text("Platform"); }
std::string buildInspectorDeviceFamiliesLabel() { return text("Devices"); }
std::string buildInspectorFileSizeLabel() { return text("File size"); }
std::string buildInspectorArchitecturesLabel() { return text("Architectures"); }
std::string buildInspectorBuildNumberLabel() { return text("Build"); }
std::string buildInspectorLaunchScreenLabel() { return text("Launch Screen"); }
std::string buildInspectorSwiftRuntimeLabel() { return text("Swift runtime"); }
std::string buildInspectorSwiftRuntimeLinkedValue() { return text("Linked"); }
std::string buildInspectorExportComplianceLabel() { return text("Export compliance"); }
std::string buildInspectorEncryptionDeclaredValue() { return text("Encryption declared"); }
std::string buildInspectorLanguagesLabel() { return text("Languages"); }
std::string buildInspectorLocalizationsLabel() { return text("Localizations"); }
std::string buildInspectorLocaleCountFormat() { return text("%d locales"); }
std::string buildInspectorLocaleCountFormat(std::int64_t number) { return format("%d locales", {number}); }
std::string buildInspectorFrameworksLabel() { return text("Frameworks"); }
std::string buildInspectorRiskyFrameworksLabel() { return text("Risky frameworks"); }
std::string buildInspectorThirdPartySDKCount() { return text("Third-party SDKs"); }
std::string buildInspectorPrivacyManifestLabel() { return text("Privacy manifest"); }
std::string buildInspectorSensitiveAPIsLabel() { return text("Sensitive APIs"); }
std::string buildInspectorToolbarButtonAccessibilityLabel() { return text("Toggle build inspector"); }
std::string buildInspectorToolbarButtonHelpTooltip() { return text("Toggle build inspector (⌘1)"); }
std::string buildInspectorToolbarButtonLabel() { return text("Build Info"); }
std::string buildInspectorSectionAppIdentity() { return text("Identity"); }
std::string buildInspectorSectionBuildDetails() { return text("Build Details"); }
std::string buildInspectorSectionCompositionFrameworks() { return text("Composition"); }
std::string buildInspectorValueItemIsPresent() { return text("Present"); }
std::string buildInspectorValueItemIsMissing() { return text("Missing"); }

// ---- PDF report labels ----
std::string pdfReportAppDetailsFileName() { return text("File"); }
std::string pdfReportAppDetailsFileSize() { return text("Size"); }
std::string pdfReportReadinessTableExportCompliance() { return text("Export Compliance"); }
std::string pdfReportAccessibilitySignalsByLabel() { return text("Signals by label"); }
std::string pdfReportAccessibilityTableColumnHeaderFeature() { return text("Feature"); }
std::string pdfReportAccessibilityTableColumnHeaderCriteria() { return text("Criteria"); }
std::string pdfReportAccessibilityAppleDocLink() { return text("Manage Accessibility Nutrition Labels"); }

// ---- Privacy manifest export banner ----
std::string bannerTitleToGenerateAPrefilled() { return text("Generate PrivacyInfo.xcprivacy"); }
std::string bannerBodyExplainingPrivacyManifestExport() { return text("Quorvane detected Required Reason APIs in this build. Export a pre-filled PrivacyInfo.xcprivacy with all valid reason codes: then keep only those that apply to your actual usage."); }
std::string bannerActionButtonTitleForManifest() { return text("Export PrivacyInfo.xcprivacy"); }
std::string privacyManifestExportValidationErrorGeneratedPrivacyInfoXcprivacy() { return text("Generated PrivacyInfo.xcprivacy is not valid UTF-8."); }
std::string privacyManifestExportValidationErrorGeneratedPrivacyInfoXcprivacy2() { return text("Generated PrivacyInfo.xcprivacy is not a valid property-list dictionary."); }

// ---- Review Room title and Submission Studio ----
std::string reviewRoomTitle() { return text("Review Room"); }
std::string reviewRoomTitle2() { return text("Review Room"); }
std::string reviewRoomSubtitle() { return text("App Review, replayed locally before Apple."); }
std::string reviewRoomSubtitle2() { return text("App Review, replayed locally before Apple."); }
std::string reviewRoomSubtitle3() { return text("App Review, replayed locally before Apple."); }
std::string submissionStudioTopBlockersLabel() { return text("Fix first"); }
std::string submissionStudioNextActionLabel() { return text("Next action"); }
std::string submissionStudioEmptyState() { return text("No Quorvane blockers detected. Generate the pack, then verify App Store Connect metadata."); }
std::string buttonToExportTheAppStore() { return text("Export Submission Pack"); }
std::string savePanelTitleForSubmissionPack() { return text("Save Quorvane Submission Pack"); }
std::string alertTitleAfterSubmissionPackExport() { return text("Submission Pack saved"); }
std::string alertMessageAfterSubmissionPackExport() { return text("Quorvane wrote REVIEW_ROOM.md, reviewer notes, fix plan, metadata checklist, machine JSON and SARIF."); }

// ---- Scan phases and live scan telemetry ----
std::string scanPhaseExtractingLocatingTheArchive() { return text("Unpacking"); }
std::string scanPhaseMachOBinaryAnalysis() { return text("Binary scan"); }
std::string scanPhaseRequiredReasonSensitiveAPI() { return text("Sensitive APIs"); }
std::string scanPhasePrivacyManifestChecksPrivacyManifests() { return text("Privacy manifests"); }
std::string scanPhaseReleaseReadinessChecks() { return text("Release checks"); }
std::string scanPhaseScoringAndFinalVerdict() { return text("Verdict"); }
std::string scanPhaseTrackerStateCompleted() { return text("Done"); }
std::string scanPhaseTrackerStateCurrent() { return text("Current"); }
std::string scanPhaseTrackerStateNotStarted() { return text("Pending"); }
std::string liveScanTelemetryCurrentPhase() { return text("Phase"); }
std::string liveScanTelemetryEventCount() { return text("Events"); }
std::string liveScanTelemetryRawScannerEvent() { return text("Engine"); }

// ---- Home readiness panel ----
std::string homeReadinessPanelTitle() { return text("Release readiness"); }
std::string homeReadinessPanelSubtitle() { return text("Upload, privacy, accessibility: a clear verdict before submission."); }
std::string homeReadinessPanelUploadGatesLabel() { return text("Upload gates"); }
std::string homeReadinessPanelUploadGateValue() { return text("ITMS"); }
std::string homeReadinessPanelUploadGatesCaption() { return text("ITMS codes, architectures, signatures."); }
std::string homeReadinessPanelPrivacyLabel() { return text("Privacy"); }
std::string homeReadinessPanelPrivacyGateValue() { return text("Manifest"); }
std::string homeReadinessPanelPrivacyCaption() { return text("SDKs, tracking, required reasons."); }
std::string homeReadinessPanelAccessibilityLabel() { return text("Accessibility"); }
std::string homeReadinessPanelAccessibilityGateValue() { return text("A11y"); }
std::string homeReadinessPanelAccessibilityCaption() { return text("Accessibility Nutrition signals."); }
std::string homeReadinessPanelCriteriaVersionHelp() { return text("Installed signed criteria version."); }

// ---- Changes since the last scan and release triage ----
std::string labelPrefacingTheFixedNewCounts() { return text("Since last scan"); }
std::string countOfIssuesResolvedSinceThe() { return text("%d fixed"); }
std::string countOfIssuesResolvedSinceThe(std::int64_t number) { return format("%d fixed", {number}); }
std::string countOfIssuesNewlyIntroducedSince() { return text("%d new"); }
std::string countOfIssuesNewlyIntroducedSince(std::int64_t number) { return format("%d new", {number}); }
std::string shownWhenTheIssueSetIs() { return text("No change since last scan"); }
std::string tooltipForOpeningTheScanDiff() { return text("Show what changed"); }
std::string scanDiffPopoverTitle() { return text("What changed"); }
std::string scanDiffPopoverExplanatorySubtitle() { return text("Resolved issues came from the previous scan. New issues are present in this scan."); }
std::string scanDiffSheetPriorityInsightTitle() { return text("Priority delta"); }
std::string resultsTriagePanelTitle() { return text("Release triage"); }
std::string resultsTriageBlockedHeadlineFormat() { return text("%d blocker(s) before upload"); }
std::string resultsTriageBlockedHeadlineFormat(std::int64_t number) { return format("%d blocker(s) before upload", {number}); }
std::string resultsTriageRiskyHeadlineFormat() { return text("%d review risk(s) to resolve"); }
std::string resultsTriageRiskyHeadlineFormat(std::int64_t number) { return format("%d review risk(s) to resolve", {number}); }
std::string resultsTriageReadyHeadline() { return text("Ready for final human review"); }
std::string resultsTriageNextFixFormat() { return text("Next fix: %@"); }
std::string resultsTriageNextFixFormat(std::string_view value) { return format("Next fix: %@", {value}); }
std::string resultsTriageReadySubline() { return text("No blocking Quorvane issue. Final App Store Connect metadata still needs human review."); }
std::string resultsTriageNoBlockingIssueLabel() { return text("No blocking issue detected"); }

// ---- History overview and submission path ----
std::string historyOverviewLatestBuildLabel() { return text("Latest build"); }
std::string historyOverviewScoreDelta() { return text("%@ pts vs previous scan"); }
std::string historyOverviewScoreDelta(std::string_view value) { return format("%@ pts vs previous scan", {value}); }
std::string titleOfThe3StageSubmission() { return text("Submission path"); }
std::string submissionGate1TransporterBinaryUpload() { return text("Upload"); }
std::string submissionGate2AppleAppReview() { return text("App Review"); }
std::string submissionGate3ReleaseToThe() { return text("Release"); }
std::string gateStatusSubmissionIsBlockedAt() { return text("Blocked here"); }
std::string gateStatusThisStagePasses() { return text("Clears"); }
std::string gateStatusThisStageMayFlag() { return text("At risk"); }
std::string gateStatusAnEarlierStageBlocks() { return text("Not reached"); }
std::string gateStatusDependsOnAppStore() { return text("Manual check"); }
std::string voiceOverSummaryOfTheThreeSubmission() { return text("Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@."); }
std::string voiceOverSummaryOfTheThreeSubmission(std::string_view value1, std::string_view value2, std::string_view value3) { return format("Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@.", {value1, value2, value3}); }

// ---- Review Room workspace, actions and submission pack ----
std::string reviewRoomPipelineTitle() { return text("Apple gates"); }
std::string reviewRoomSelectedGateTitle() { return text("Gate detail"); }
std::string reviewRoomAccessibilityValueForThe() { return text("Selected"); }
std::string collapsedReviewRoomSectionTitleFor() { return text("All issues"); }
std::string reviewRoomBriefItemTitleDecision() { return text("Decision"); }
std::string reviewRoomBriefItemTitleNextAction() { return text("Next action"); }
std::string reviewRoomBriefItemTitleSubmissionPack() { return text("Submission Pack"); }
std::string reviewRoomWorkspaceTabReview() { return text("Review"); }
std::string reviewRoomWorkspaceTabFixes() { return text("Fixes"); }
std::string reviewRoomWorkspaceTabPack() { return text("Pack"); }
std::string reviewRoomWorkspaceTabContext() { return text("Context"); }
std::string reviewRoomPrimaryActionLabel() { return text("Recommended action"); }
std::string reviewRoomPrimaryActionWhenBlocked() { return text("Review blocker"); }
std::string reviewRoomPrimaryActionWhenRisky() { return text("Review risks"); }
std::string reviewRoomPrimaryActionToImport() { return text("Add context"); }
std::string reviewRoomPrimaryActionWhenReady() { return text("Export submission pack"); }
std::string reviewRoomReadyPrimaryActionDetail() { return text("Build looks clear. Export the submission pack before submission."); }
std::string reviewRoomContextPrimaryActionDetail() { return text("Import metadata or Transporter output to simulate App Store Connect offline."); }
std::string reviewRoomTopActionLabel() { return text("Top action"); }
std::string reviewRoomEvidenceLabel() { return text("Evidence"); }
std::string reviewRoomLinkedIssuesLabel() { return text("Linked issues"); }
std::string reviewRoomConfidenceLabel() { return text("Confidence"); }
std::string reviewRoomAppleITMSCodeLabel() { return text("Apple code"); }
std::string reviewRoomSubmissionPackPanelTitle() { return text("Submission Pack"); }
std::string reviewRoomSubmissionPackPanelSubtitle() { return text("Reviewer memo, fix plan, metadata checklist, ITMS map, SARIF, and machine summary."); }
std::string reviewRoomPDFExportDetail() { return text("Polished report for product, QA, or release review."); }
std::string reviewRoomSubmissionPackExportDetail() { return text("Full submission pack: Review Room, fixes, metadata, ITMS, SARIF, and JSON."); }
std::string reviewRoomMemoCopyDetail() { return text("Offline reviewer notes draft for App Store Connect."); }
std::string reviewRoomSubmissionChecklistCopyDetail() { return text("Action checklist tied to this scan, ready for the release thread."); }
std::string copyReviewerMemoButton() { return text("Copy reviewer memo"); }
std::string reviewerMemoCopiedStatus() { return text("Reviewer memo copied"); }
std::string reviewRoomOfflineBadge() { return text("Offline engine"); }
std::string reviewRoomAIPrivacyNote() { return text("AI refinement stays off by default. The offline engine decides every gate."); }

// ---- Review Room context import, context lab and preview ----
std::string reviewRoomImportContextTitle() { return text("App Store Connect context"); }
std::string reviewRoomContextWorkspaceTitle() { return text("Local App Store Connect context"); }
std::string reviewRoomContextLocalOnlyDetail() { return text("Optional, local-only imports. No App Store Connect API and no network call."); }
std::string reviewRoomImportContextSubtitle() { return text("Paste or import Transporter logs and metadata JSON. No App Store Connect API, no network."); }
std::string reviewRoomContextLabTitle() { return text("Review Context Lab"); }
std::string reviewRoomContextLabSubtitle() { return text("Preview how local ITMS logs and metadata change the Review Room before applying them. Offline only."); }
std::string reviewRoomSampleScenariosTitle() { return text("Sample scenarios"); }
std::string reviewRoomContextScenarioPreviewTitle() { return text("Preview impact"); }
std::string reviewRoomContextScenarioApplyButton() { return text("Apply scenario"); }
std::string reviewRoomContextPreviewBeforeLabel() { return text("Before"); }
std::string reviewRoomContextPreviewAfterLabel() { return text("After"); }
std::string reviewRoomContextScoreChangedExplanation() { return text("%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict."); }
std::string reviewRoomContextScoreChangedExplanation(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2) { return format("%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict.", {value1, number1, value2, number2}); }
std::string reviewRoomContextScoreUnchangedExplanation() { return text("No score change: this context adds evidence, but it does not remove issues found in the archive."); }
std::string reviewRoomContextPreviewITMSDiagnostics() { return text("Diagnostics"); }
std::string reviewRoomContextPreviewMetadataLabel() { return text("Metadata"); }
std::string reviewRoomContextPreviewBlockedGates() { return text("Blocked gates"); }
std::string reviewRoomContextPreviewRiskGates() { return text("Risk gates"); }
std::string reviewRoomContextPreviewTopChange() { return text("Visible change"); }
std::string reviewRoomManualContextImportSection() { return text("Manual imports"); }
std::string reviewRoomManualContextImportDetail() { return text("Use real Transporter logs or metadata JSON. Files stay on this Mac."); }
std::string reviewRoomSampleScenariosUnavailableNote() { return text("Sample scenarios appear only on Quorvane's sample IPA. Real archives can import their own local logs and metadata."); }
std::string reviewRoomContextPreviewUnavailableMessage() { return text("Scenario preview is unavailable because the bundled context files could not be loaded."); }
std::string reviewRoomContextPreviewTimelineTitle() { return text("Context timeline"); }
std::string reviewRoomContextTimelineScanStep() { return text("Scan baseline"); }
std::string reviewRoomContextTimelineITMSStep() { return text("ITMS parsed"); }
std::string reviewRoomContextTimelineMetadataStep() { return text("Metadata audited"); }
std::string reviewRoomContextTimelineGatesStep() { return text("Gates updated"); }
std::string reviewRoomContextTimelineScanScore() { return text("Current score %d/100"); }
std::string reviewRoomContextTimelineScanScore(std::int64_t number) { return format("Current score %d/100", {number}); }
std::string reviewRoomContextTimelineITMSCount() { return text("%d diagnostic(s)"); }
std::string reviewRoomContextTimelineITMSCount(std::int64_t number) { return format("%d diagnostic(s)", {number}); }
std::string reviewRoomContextTimelineMetadataCount() { return text("%d finding(s)"); }
std::string reviewRoomContextTimelineMetadataCount(std::int64_t number) { return format("%d finding(s)", {number}); }
std::string reviewRoomContextTimelineGateCount() { return text("%d gate(s) need attention"); }
std::string reviewRoomContextTimelineGateCount(std::int64_t number) { return format("%d gate(s) need attention", {number}); }
std::string reviewRoomContextPreviewExplanationTitle() { return text("Why this changes the report"); }
std::string reviewRoomContextPreviewITMSExplanation() { return text("Transporter adds %d upload diagnostic(s) to the Binary Upload gate."); }
std::string reviewRoomContextPreviewITMSExplanation(std::int64_t number) { return format("Transporter adds %d upload diagnostic(s) to the Binary Upload gate.", {number}); }
std::string reviewRoomContextPreviewMetadataExplanation() { return text("Metadata audit adds %d App Store Connect checklist finding(s)."); }
std::string reviewRoomContextPreviewMetadataExplanation(std::int64_t number) { return format("Metadata audit adds %d App Store Connect checklist finding(s).", {number}); }
std::string reviewRoomContextPreviewPrimaryGate() { return text("Most visible gate: %@ becomes %@."); }
std::string reviewRoomContextPreviewPrimaryGate(std::string_view value1, std::string_view value2) { return format("Most visible gate: %@ becomes %@.", {value1, value2}); }
std::string reviewRoomContextPreviewParsedEvidence() { return text("Parsed evidence"); }
std::string reviewRoomContextPreviewRawEvidence() { return text("Raw local inputs"); }
std::string reviewRoomContextPreviewTransporterLog() { return text("Transporter log"); }
std::string reviewRoomContextPreviewMetadataJSON() { return text("Metadata JSON"); }
std::string reviewRoomContextPreviewEmptyITMS() { return text("No ITMS diagnostics in this sample."); }
std::string reviewRoomContextPreviewEmptyMetadata() { return text("No metadata findings in this sample."); }
std::string reviewRoomEvidenceRowLinkTo() { return text("Open linked issue"); }

// ---- Context import actions, sample scenarios and import results ----
std::string pasteITMSLogButton() { return text("Paste ITMS log"); }
std::string importITMSFileButton() { return text("Import ITMS file"); }
std::string pasteMetadataJSONButton() { return text("Paste metadata JSON"); }
std::string importMetadataFileButton() { return text("Import metadata file"); }
std::string clearImportedReviewContextButton() { return text("Clear context"); }
std::string reviewContextImportSuccess() { return text("Context imported"); }
std::string reviewRoomImportSuccessDetail() { return text("Review Room updated with this offline context."); }
std::string reviewRoomImportFailureTitle() { return text("Import not applied"); }
std::string reviewRoomImportStatusDismissButton() { return text("Dismiss import status"); }
std::string reviewContextEmptyClipboardError() { return text("Clipboard has no text to import."); }
std::string reviewRoomBundledSampleContextImportLoadAppleReview() { return text("Load Apple Review sample"); }
std::string reviewRoomBundledSampleContextImportChooseABundled() { return text("Choose a bundled Apple Review scenario to see how ITMS and metadata context change the gates. Local only, no network."); }
std::string reviewRoomBundledSampleContextCleanCleanAppReview() { return text("Clean App Review"); }
std::string reviewRoomBundledSampleContextITMSITMSBlockers() { return text("ITMS blockers"); }
std::string reviewRoomBundledSampleContextMetadataMissingMetadata() { return text("Missing metadata"); }
std::string reviewRoomBundledSampleContextMixedMixedReview() { return text("Mixed review"); }
std::string reviewRoomBundledSampleContextCleanCompleteMetadataAnd() { return text("Complete metadata and clean Transporter log. Shows how a ready context changes the gates."); }
std::string reviewRoomBundledSampleContextITMSTransporterErrorsWith() { return text("Transporter errors with valid metadata. Demonstrates binary upload blockers."); }
std::string reviewRoomBundledSampleContextMetadataCleanTransporterLog() { return text("Clean Transporter log with missing App Store Connect fields. Demonstrates metadata blockers."); }
std::string reviewRoomBundledSampleContextMixedCombinedITMSAnd() { return text("Combined ITMS and metadata issues. Demonstrates the full Review Room stress case."); }
std::string reviewRoomBundledSampleContextMissing() { return text("Bundled Apple Review context samples are missing."); }
std::string reviewRoomSampleContextOnlyFor() { return text("Apple Review sample context is only available on Quorvane's sample IPA."); }
std::string reviewContextITMSImportEmpty() { return text("No ITMS diagnostics found in imported text."); }
std::string reviewContextMetadataImportFailure() { return text("Metadata JSON could not be decoded as AppStoreConnectMetadataInput."); }
std::string reviewRoomITMSDiagnosticsCount() { return text("%d ITMS diagnostic(s)"); }
std::string reviewRoomITMSDiagnosticsCount(std::int64_t number) { return format("%d ITMS diagnostic(s)", {number}); }
std::string reviewRoomMetadataFindingsCount() { return text("%d metadata finding(s)"); }
std::string reviewRoomMetadataFindingsCount(std::int64_t number) { return format("%d metadata finding(s)", {number}); }
std::string noReviewRoomImportedContext() { return text("No imported context"); }
std::string reviewRoomFixesTabEmptyTitle() { return text("No blocking fix detected"); }
std::string reviewRoomFixesTabEmptyDetail() { return text("Quorvane found no critical or warning issue. Keep App Store Connect metadata aligned before submission."); }

// ---- Review gates, evidence sources and gate summaries ----
std::string reviewGateTitleBinaryUpload() { return text("Binary Upload"); }
std::string reviewGateTitlePrivacy() { return text("Privacy"); }
std::string reviewGateTitleSDKs() { return text("SDKs"); }
std::string reviewGateTitleAppStoreConnect() { return text("App Store Connect"); }
std::string reviewGateTitleReviewerNotes() { return text("Reviewer Notes"); }
std::string reviewGateTitleSubmitDecision() { return text("Submit Decision"); }
std::string reviewGatePassStatus() { return text("PASS"); }
std::string reviewGateRiskStatus() { return text("RISK"); }
std::string reviewGateBlockStatus() { return text("BLOCK"); }
std::string reviewGateManualStatus() { return text("MANUAL"); }
std::string reviewEvidenceSourceScanEvidence() { return text("Scan evidence"); }
std::string reviewEvidenceSourceMetadataImport() { return text("Metadata import"); }
std::string reviewEvidenceSourceTransporterLog() { return text("Transporter log"); }
std::string reviewEvidenceSourceQuorvane() { return text("Quorvane"); }
std::string emptyEvidenceLabelNoFindingRecorded() { return text("No finding recorded"); }
std::string emptyEvidenceLabelContextNotImported() { return text("Context not imported"); }
std::string metadataEvidenceMissing() { return text("Import App Store Connect metadata JSON to simulate this gate offline."); }
std::string metadataEvidenceReady() { return text("Imported metadata passes Quorvane's offline checklist."); }
std::string reviewerNotesManualEvidence() { return text("Reviewer notes depend on app behavior and App Store Connect context."); }
std::string noIssueEvidence() { return text("Quorvane found no issue for this gate in the current scan."); }
std::string reviewRoomPassSummary() { return text("No blocking signal found for this gate."); }
std::string reviewRoomRiskSummary() { return text("This gate has review risk; verify before submission."); }
std::string reviewRoomBlockSummary() { return text("This gate blocks submission until fixed."); }
std::string reviewRoomManualSummary() { return text("This gate needs human verification before submit."); }
std::string reviewRoomMetadataManualSummary() { return text("Metadata was not imported, so this gate remains a manual App Store Connect check."); }

// ---- Gate actions, reviewer memo and executive summary ----
std::string itmsActionTitle(std::string_view value) { return format("Fix %@", {value}); }
std::string itmsActionTitle2(std::string_view value) { return format("Fix %@", {value}); }
std::string reviewRoomNoAction() { return text("No action needed"); }
std::string reviewRoomNoActionDetail() { return text("Keep this gate green and rerun Quorvane after any build change."); }
std::string reviewRoomRiskAction() { return text("Verify risk"); }
std::string reviewRoomRiskActionDetail() { return text("Confirm the signal in Xcode or App Store Connect before treating it as fixed."); }
std::string reviewRoomBlockerAction() { return text("Fix blocker"); }
std::string reviewRoomManualAction() { return text("Run manual check"); }
std::string reviewRoomManualActionDetail() { return text("Verify this item in App Store Connect before pressing Submit for Review."); }
std::string reviewerMemoVerdictLabel() { return text("Verdict"); }
std::string reviewerMemoOfflineLabel() { return text("Generated by"); }
std::string reviewerMemoMetadataLabel() { return text("Metadata"); }
std::string reviewerMemoITMSLabel() { return text("ITMS"); }
std::string reviewerNotesDraftTitle() { return text("Reviewer Notes Draft"); }
std::string reviewerNotesDraftIntro() { return text("Offline draft for the App Review notes field. Edit before submitting."); }
std::string reviewerNotesManualCaveat() { return text("Manual gates remain: verify account access, metadata, and final release settings in App Store Connect."); }
std::string reviewRoomExecutiveSummary(std::string_view value, std::int64_t number1, std::int64_t number2, std::int64_t number3, std::int64_t number4) { return format("%@ at %d/100. %d blocked gate(s), %d risk gate(s), %d manual gate(s).", {value, number1, number2, number3, number4}); }

// ---- Fix plan, metadata checklist and ITMS mapping ----
std::string fixPlanTitle() { return text("Fix Plan"); }
std::string fixPlanPrioritySection() { return text("Priority order"); }
std::string fixPlanLinkedIssuesSection() { return text("Linked issues"); }
std::string fixPlanEmptyLinkedIssues() { return text("No linked Quorvane issues."); }
std::string metadataChecklistTitle() { return text("App Store Connect Metadata Checklist"); }
std::string metadataChecklistItemPrivacyPolicyURL() { return text("Privacy Policy URL is live and reachable."); }
std::string metadataChecklistItemSupportURLIs() { return text("Support URL is live and reachable."); }
std::string metadataChecklistItemScreenshotsAndPreviews() { return text("Screenshots and previews exist for each submitted platform/localization."); }
std::string metadataChecklistItemAppPrivacyAnswers() { return text("App Privacy answers match PrivacyInfo.xcprivacy and SDK behavior."); }
std::string metadataChecklistItemExportComplianceIs() { return text("Export compliance is answered for this build."); }
std::string metadataChecklistItemReviewerAccessDemo() { return text("Reviewer access, demo account, or notes are provided if login is required."); }
std::string metadataChecklistReady() { return text("Imported metadata passes Quorvane's offline checklist."); }
std::string itmsMappedTitle() { return text("ITMS Errors Mapped"); }
std::string noITMSDiagnostics() { return text("No ITMS diagnostics were imported."); }
std::string itmsMappedQuorvaneRuleLabel() { return text("Quorvane rule"); }
std::string genericStatusLabel() { return text("Status"); }

// ---- Required-reason messages and formatted summaries ----
std::string rraReasonInvalidOrMissing(std::string_view value1, std::string_view value2, std::string_view value3) { return format("rra.invalidReason", {value1, value2, value3}); }
std::string rraManifestUnreadable(std::string_view value) { return format("rra.invalidManifestFormat", {value}); }
std::string rraManifestMissing(std::string_view value) { return format("rra.missingManifest", {value}); }
std::string totalRiskPoints(std::int64_t number, std::string_view value) { return format("Total: %lld points → %@ risk", {number, value}); }
std::string settingsFooterCriteriaPackLastVerification(std::string_view value) { return format("Criteria pack last verified: %@", {value}); }
std::string itmsSummary(std::string_view value) { return format("Transporter reported %@. Treat this gate as blocked until those codes are cleared.", {value}); }
std::string itmsSummary2(std::string_view value) { return format("Transporter reported %@. Treat this gate as blocked until those codes are cleared.", {value}); }
std::string metadataFindingsSummary(std::int64_t number) { return format("%d App Store Connect metadata item(s) need correction.", {number}); }
std::string metadataFindingsSummary2(std::int64_t number) { return format("%d App Store Connect metadata item(s) need correction.", {number}); }
std::string issueSummary(std::string_view value1, std::string_view value2) { return format("%@. Next fix: %@", {value1, value2}); }
std::string issueSummary2(std::string_view value1, std::string_view value2) { return format("%@. Next fix: %@", {value1, value2}); }
std::string gateDiffSummary(std::int64_t number1, std::int64_t number2) { return format("%d fixed, %d new since previous scan.", {number1, number2}); }
std::string gateDiffSummary2(std::int64_t number1, std::int64_t number2) { return format("%d fixed, %d new since previous scan.", {number1, number2}); }

// ---- A further name ----
std::string subsectionBuildTimeSignals3() { return text("Signals detected from this build"); }

}  // namespace quorvane::LocalizedString
