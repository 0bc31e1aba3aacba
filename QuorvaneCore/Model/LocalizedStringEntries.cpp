// The named accessors of the text table, one definition per line (a test
// reads them; see the header).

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
std::string rraAPIMissingFromManifest(std::string_view value1, std::string_view value2, std::string_view value3) { return format("rra.apiMissing", {value1, value2, value3}); }

// ---- Onboarding ----
std::string onboardingSheetPage2Title() { return text("Here's how it works."); }

// ---- About panel, criteria-pack status and criteria notifications ----
std::string aboutCriteriaCheckInProgress() { return text("Checking…"); }
std::string criteriaPopoverInstallingInProgress() { return text("Installing…"); }

// ---- Risk levels and language metrics ----
std::string highRiskLevel() { return text("HIGH"); }
std::string mediumRiskLevel() { return text("MEDIUM"); }
std::string lowRiskLevel() { return text("LOW"); }
std::string languageNameSwift() { return text("language.metrics.name.swift"); }
std::string languageNameObjectiveC() { return text("language.metrics.name.objc"); }
std::string separatorBetweenLanguageMetricFragments() { return text("language.metrics.list.separator"); }

// ---- Report summary and issue lines ----
std::string summaryTitleForHighRisk() { return text("High risk – review before submitting to App Store."); }
std::string issueMissingMainApp() { return text("Missing main app Privacy Manifest (required for App Store)"); }
std::string issueWithFrameworkName() { return text("Missing Privacy Manifest for framework: %@"); }
std::string issueWithFrameworkName(std::string_view value) { return format("Missing Privacy Manifest for framework: %@", {value}); }
std::string issueRiskyTrackingFrameworks() { return text("Risky/tracking frameworks require declaration: %@"); }
std::string issueRiskyTrackingFrameworks(std::string_view value) { return format("Risky/tracking frameworks require declaration: %@", {value}); }
std::string issueSensitiveAPIsMust() { return text("Sensitive APIs must be declared in manifest: %@"); }
std::string issueSensitiveAPIsMust(std::string_view value) { return format("Sensitive APIs must be declared in manifest: %@", {value}); }
std::string issueAccessibilityNutritionLabels() { return text("Accessibility Nutrition Labels: needs attention (e.g. Dark Mode, declare in App Store Connect)"); }

// ---- App Store readiness checklist ----
std::string checklistToFix() { return text("To fix before submission"); }
std::string binaryArchitectures() { return text("Architectures"); }
std::string entitlementsList() { return text("Entitlements"); }

// ---- App Store Connect checklist ----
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

// ---- Report footer, offline notices and risk points ----
std::string offlineNotice() { return text("100% Offline • Your builds never leave your machine"); }
std::string totalRiskPoints2(std::int64_t number, std::string_view value) { return format("Total: %lld points → %@ risk", {number, value}); }

// ---- Scanning card, activity log and scan buttons ----
std::string scanningStatus() { return text("Scanning..."); }
std::string cancelButton() { return text("Cancel"); }

// ---- AI context panel and handoff sections ----
std::string handoffTruncatedChecklist(std::int64_t number) { return format("+%lld more in export.", {number}); }

// ---- Agent handoff card, export controls and export alerts ----
std::string handoffStep1() { return text("Export `APP_STORE_REMEDIATION_BRIEF.md`: checklist and fixes grounded in this archive."); }

// ---- PDF export, drop zone, scanned-file path and file panels ----
std::string okButton() { return text("OK"); }

// ---- File, drop and history errors ----
std::string genericScanError() { return text("Error: %@"); }
std::string genericScanError(std::string_view value) { return format("Error: %@", {value}); }

// ---- Scan history and PDF export status ----
std::string scanHistoryTitle() { return text("Scan History"); }
std::string closeButton() { return text("Close"); }
std::string clearButton() { return text("Clear"); }
std::string exportingPDFStatus() { return text("Exporting PDF..."); }

// ---- Scan phases and scan notifications ----
std::string scanPhaseBinaryScanProgress(std::int64_t number1, std::int64_t number2) { return format("Reading binaries %lld/%lld…", {number1, number2}); }
std::string localNotificationBodyAppNameScore() { return text("%@ · %d/100 · %@ · %@"); }
std::string localNotificationBodyAppNameScore(std::string_view value1, std::int64_t number, std::string_view value2, std::string_view value3) { return format("%@ · %d/100 · %@ · %@", {value1, number, value2, value3}); }

// ---- Header, drop zone, history and error accessibility ----
std::string errorAccessibilityLabel(std::string_view value) { return format("Error: %@", {value}); }
std::string suggestionItemAccessibilityLabel(std::int64_t number, std::string_view value) { return format("Suggestion %d: %@", {number, value}); }

// ---- SDK inventory and privacy tab ----
std::string frameworkType() { return text("Framework"); }
std::string extensionType() { return text("Extension"); }
std::string unknownUntrustedVersionShownAsN() { return text("N/A"); }

// ---- Accessibility Nutrition Labels section ----
std::string linkLabel() { return text("Learn more"); }
std::string a11yHintExternalCriteriaURL() { return text("Opens Apple’s App Store Connect documentation in your default browser."); }

// ---- History comparison ----
std::string historyScanDiffRiskEvolution() { return text("Risk: %@ (%lld) → %@ (%lld)"); }
std::string historyScanDiffRiskEvolution(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2) { return format("Risk: %@ (%lld) → %@ (%lld)", {value1, number1, value2, number2}); }

// ---- Verdict hero, verdict texts, score explanations and issue list ----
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
std::string voiceOverHeroRingOnly() { return text("%1$@, submission readiness %2$d out of 100."); }
std::string voiceOverHeroRingOnly(std::string_view value, std::int64_t number) { return format("%1$@, submission readiness %2$d out of 100.", {value, number}); }

// ---- AI brief, issue cards and inline AI explanations ----
std::string issueCardActionCopyFixPrompt() { return text("Copy AI fix prompt"); }
std::string issueCardActionCopyAuditPrompt() { return text("Copy AI audit prompt"); }
std::string issueCardActionCopyPlistPatch() { return text("Copy Info.plist patch"); }
std::string issueCardActionCopySwiftOr() { return text("Copy code snippet"); }

// ---- AI settings and the language-change alert ----
std::string settingsTabAIExplanations() { return text("AI"); }
std::string settingsSectionHeaderForProviderAPI() { return text("%@ API Key"); }
std::string settingsSectionHeaderForProviderAPI(std::string_view value) { return format("%@ API Key", {value}); }
std::string labelBeforeUsageHintInAI() { return text("Usage:"); }
std::string footerNoteUnderModelPickerProvider() { return text("Billed directly by %@."); }
std::string footerNoteUnderModelPickerProvider(std::string_view value) { return format("Billed directly by %@.", {value}); }

// ---- Privacy badges and AI mode popovers ----
std::string accessibilityLabelForOfflineBadge() { return text("Privacy: 100% offline, no data is transmitted."); }

// ---- Results action deck, toolbar, help popover and Scan menu ----
std::string helpPopoverBulletWarningsMayTrigger() { return text("Warnings may trigger “Information Needed” from App Review."); }

// ---- Settings tabs, search, reset, About and General ----
std::string settingsTabGeneral() { return text("General"); }
std::string settingsTabAbout() { return text("About"); }
std::string settingsAboutBuildNumberLabel() { return text("Build"); }
std::string settingsAboutDirectDistributionChannel() { return text("Direct"); }
std::string settingsAboutExportSupportDiagnostics() { return text("Export Support Bundle…"); }
std::string settingsAboutSupportBundleExported() { return text("Support bundle exported."); }
std::string settingsAboutSupportBundleExportFailed() { return text("Support bundle export failed."); }
std::string settingsGeneralAppearanceSectionHeader() { return text("Appearance"); }
std::string settingsGeneralScanningSectionHeader() { return text("Scanning"); }
std::string settingsGeneralCriteriaUpdateSectionHeader() { return text("Compliance Criteria"); }
std::string settingsSearchResultActionTabName() { return text("Open in %@"); }
std::string settingsSearchResultActionTabName(std::string_view value) { return format("Open in %@", {value}); }

// ---- Settings reset, support bundle, update check and key field ----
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
std::string settingsSearchClear() { return text("Clear Search"); }

// ---- Update and criteria settings; history comparison sentences ----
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

// ---- Build inspector ----
std::string buildInspectorToolbarButtonHelpTooltip() { return text("Toggle build inspector (⌘1)"); }

// ---- History overview and submission path ----
std::string voiceOverSummaryOfTheThreeSubmission() { return text("Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@."); }
std::string voiceOverSummaryOfTheThreeSubmission(std::string_view value1, std::string_view value2, std::string_view value3) { return format("Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@.", {value1, value2, value3}); }

// ---- Review Room context import, context lab and preview ----
std::string reviewRoomContextScoreChangedExplanation() { return text("%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict."); }
std::string reviewRoomContextScoreChangedExplanation(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2) { return format("%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict.", {value1, number1, value2, number2}); }

// ---- Gate actions, reviewer memo and executive summary ----
std::string itmsActionTitle2(std::string_view value) { return format("Fix %@", {value}); }
std::string reviewRoomExecutiveSummary(std::string_view value, std::int64_t number1, std::int64_t number2, std::int64_t number3, std::int64_t number4) { return format("%@ at %d/100. %d blocked gate(s), %d risk gate(s), %d manual gate(s).", {value, number1, number2, number3, number4}); }

// ---- Required-reason messages and formatted summaries ----
std::string rraReasonInvalidOrMissing(std::string_view value1, std::string_view value2, std::string_view value3) { return format("rra.invalidReason", {value1, value2, value3}); }
std::string rraManifestUnreadable(std::string_view value) { return format("rra.invalidManifestFormat", {value}); }
std::string rraManifestMissing(std::string_view value) { return format("rra.missingManifest", {value}); }
std::string totalRiskPoints(std::int64_t number, std::string_view value) { return format("Total: %lld points → %@ risk", {number, value}); }

}  // namespace quorvane::LocalizedString
