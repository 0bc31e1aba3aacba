#pragma once
// Named accessors for the entries of the text table that the code uses
// often enough to want a name, in table order; every other entry is looked
// up by its key (LocalizedString::text and format). An accessor nothing
// calls goes. Include "QuorvaneCore/Model/LocalizedString.hpp" rather than
// this file.
//
// Each function looks its key (the English wording, or a dotted key) up in
// the language of its last argument, by default the current one. An entry whose wording holds placeholders has two
// forms: without arguments it returns the format for the caller to fill;
// with typed arguments (texts and whole numbers, in the order of the
// placeholders) it returns the filled text. Entries that always fill take
// their arguments only. The comment of each entry gives its English
// wording and where it is shown.
//
// A test reads the definitions in LocalizedStringEntries.cpp and checks that
// every key they look up is in every table, with the placeholders their
// arguments fill; keep each definition on one line as they are.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::LocalizedString {

// ---- AI model modes and usage tiers ----
/// "Fast": mode label of the fast AI models
std::string aiModelModeFast(const LocalizationBundle& in = localizationBundle());
/// "Expert": mode label of the expert AI models
std::string aiModelModeExpert(const LocalizationBundle& in = localizationBundle());
/// "Quick explanations": tagline of the fast AI models
std::string aiModelTaglineFast(const LocalizationBundle& in = localizationBundle());
/// "Deep release plan": tagline of the expert AI models
std::string aiModelTaglineExpert(const LocalizationBundle& in = localizationBundle());
/// "low": usage tier of the fast AI models
std::string aiUsageTierLow(const LocalizationBundle& in = localizationBundle());
/// "higher": usage tier of the expert AI models
std::string aiUsageTierHigher(const LocalizationBundle& in = localizationBundle());

// ---- Accessibility nutrition-label signals ----
/// "Info.plist not found; cannot evaluate accessibility signals"
std::string noInfoPlist(const LocalizationBundle& in = localizationBundle());
/// "VoiceOver app spoken name set (CFBundleSpokenName: %@)": %@ is the app's CFBundleSpokenName value
std::string infoPlistSignal(const LocalizationBundle& in = localizationBundle());
std::string infoPlistSignal(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Dark Interface (explicit in Info.plist)"
std::string darkInterfaceDetected(const LocalizationBundle& in = localizationBundle());
/// "Consider supporting Dark Mode (UIUserInterfaceStyle is Light only)"
std::string appForcesLightOnly(const LocalizationBundle& in = localizationBundle());
/// "Dark Interface (follows system appearance)"
std::string darkInterfaceFollowsSystem(const LocalizationBundle& in = localizationBundle());
/// "Asset catalog: %d asset(s) with dark appearance variant": %d is the number of assets that have a dark appearance variant
std::string assetCatalogDark(const LocalizationBundle& in = localizationBundle());
std::string assetCatalogDark(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// "Asset catalog: %d asset(s) with high contrast variant": %d is the number of assets that have a high-contrast variant
std::string assetCatalogContrast(const LocalizationBundle& in = localizationBundle());
std::string assetCatalogContrast(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// "Image assets: %d image set(s) (ensure VoiceOver labels where needed)": %d is the number of image sets
std::string assetCatalogImageSetsCount(const LocalizationBundle& in = localizationBundle());
std::string assetCatalogImageSetsCount(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// "UI: %d storyboard(s), %d XIB(s) with accessibility attributes": the first %d counts storyboards, the second XIB files
std::string storyboardXIBSignal(const LocalizationBundle& in = localizationBundle());
std::string storyboardXIBSignal(std::int64_t number1, std::int64_t number2, const LocalizationBundle& in = localizationBundle());
/// "In App Store Connect, indicate support only for features that meet the evaluation criteria."
std::string recommendation(const LocalizationBundle& in = localizationBundle());
/// "App references VoiceOver/Voice Control APIs (e.g. accessibilityLabel)"
std::string binarySignalAppReferencesVoiceOver(const LocalizationBundle& in = localizationBundle());
/// "App references Voice Control APIs (e.g. accessibilityUserInputLabels)"
std::string binarySignalAppReferencesVoice(const LocalizationBundle& in = localizationBundle());
/// "App references Dynamic Type / Larger Text APIs (e.g. preferredFont)"
std::string binarySignalAppReferencesDynamic(const LocalizationBundle& in = localizationBundle());
/// "App references Reduced Motion API (e.g. isReduceMotionEnabled)"
std::string binarySignalAppReferencesReduced(const LocalizationBundle& in = localizationBundle());
/// "App references media/captions APIs (e.g. AVPlayerViewController, legible)"
std::string binarySignalAppReferencesMedia(const LocalizationBundle& in = localizationBundle());
/// "App references audio track APIs (e.g. AVMediaSelectionOption, audible)"
std::string binarySignalAppReferencesAudio(const LocalizationBundle& in = localizationBundle());

// ---- Required-reason API manifest messages ----
/// key "rra.apiMissing": formats three strings; message for an API missing from the manifest
std::string rraAPIMissingFromManifest(std::string_view value1, std::string_view value2, std::string_view value3, const LocalizationBundle& in = localizationBundle());

// ---- Onboarding ----
/// "Here's how it works."
std::string onboardingSheetPage2Title(const LocalizationBundle& in = localizationBundle());

// ---- About panel, criteria-pack status and criteria notifications ----
/// "Checking…": shown while the criteria check runs
std::string aboutCriteriaCheckInProgress(const LocalizationBundle& in = localizationBundle());
/// "Installing…": popover text while installing
std::string criteriaPopoverInstallingInProgress(const LocalizationBundle& in = localizationBundle());

// ---- Risk levels and language metrics ----
/// "HIGH"
std::string highRiskLevel(const LocalizationBundle& in = localizationBundle());
/// "MEDIUM"
std::string mediumRiskLevel(const LocalizationBundle& in = localizationBundle());
/// "LOW"
std::string lowRiskLevel(const LocalizationBundle& in = localizationBundle());
/// key "language.metrics.name.swift": the language name Swift
std::string languageNameSwift(const LocalizationBundle& in = localizationBundle());
/// key "language.metrics.name.objc": the language name Objective-C
std::string languageNameObjectiveC(const LocalizationBundle& in = localizationBundle());
/// key "language.metrics.list.separator": separator between language-metric fragments
std::string separatorBetweenLanguageMetricFragments(const LocalizationBundle& in = localizationBundle());

// ---- Report summary and issue lines ----
/// "High risk – review before submitting to App Store.": summary title for a high risk level
std::string summaryTitleForHighRisk(const LocalizationBundle& in = localizationBundle());
/// "Missing main app Privacy Manifest (required for App Store)"
std::string issueMissingMainApp(const LocalizationBundle& in = localizationBundle());
/// "Missing Privacy Manifest for framework: %@": %@ is the framework name
std::string issueWithFrameworkName(const LocalizationBundle& in = localizationBundle());
std::string issueWithFrameworkName(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Risky/tracking frameworks require declaration: %@": %@ is the framework names joined with ", "
std::string issueRiskyTrackingFrameworks(const LocalizationBundle& in = localizationBundle());
std::string issueRiskyTrackingFrameworks(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Sensitive APIs must be declared in manifest: %@": %@ is the API names joined with ", "
std::string issueSensitiveAPIsMust(const LocalizationBundle& in = localizationBundle());
std::string issueSensitiveAPIsMust(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Accessibility Nutrition Labels: needs attention (e.g. Dark Mode, declare in App Store Connect)"
std::string issueAccessibilityNutritionLabels(const LocalizationBundle& in = localizationBundle());

// ---- App Store readiness checklist ----
/// "To fix before submission": list of items to fix
std::string checklistToFix(const LocalizationBundle& in = localizationBundle());
/// "Architectures": the executable's architectures
std::string binaryArchitectures(const LocalizationBundle& in = localizationBundle());
/// "Entitlements": the entitlements list
std::string entitlementsList(const LocalizationBundle& in = localizationBundle());

// ---- App Store Connect checklist ----
/// "Screenshots & app previews — every required device size, correct dimensions, and one set per localization you ship. Missing or wrong-sized screenshots are a routine metadata rejection.": standing item: screenshots
std::string preSubmitChecklistScreenshots(const LocalizationBundle& in = localizationBundle());
/// "App description, keywords, promotional text, and support/marketing URLs — accurate, no placeholder text, no competitor or unrelated keywords.": standing item: description and keywords
std::string preSubmitChecklistDescriptionKeywords(const LocalizationBundle& in = localizationBundle());
/// "Age rating questionnaire — answer it for the 2026 updated age-rating model; an inaccurate rating is a post-review removal risk.": standing item: age rating
std::string preSubmitChecklistAgeRating(const LocalizationBundle& in = localizationBundle());
/// "Privacy Policy URL — set in App Store Connect → App Privacy, reachable, and specific to this app.": standing item: privacy policy URL
std::string preSubmitChecklistPrivacyPolicyURL(const LocalizationBundle& in = localizationBundle());
/// "App Privacy "nutrition" labels — the data-collection answers in App Store Connect must match what the binary and SDKs actually do.": standing item: privacy nutrition labels
std::string preSubmitChecklistPrivacyNutritionLabels(const LocalizationBundle& in = localizationBundle());
/// "DSA trader status — required for distribution in the EU; declare trader/non-trader in App Store Connect.": standing item: DSA trader status
std::string preSubmitChecklistDSATraderStatus(const LocalizationBundle& in = localizationBundle());
/// "Export compliance — answer the encryption questionnaire (or ship the year-end self-classification report / CCATS where applicable).": standing item: export compliance
std::string preSubmitChecklistExportCompliance(const LocalizationBundle& in = localizationBundle());
/// "This build links tracking / data-capable APIs or SDKs — double-check the App Privacy labels and Privacy Policy URL especially carefully; mismatches here are a frequent App Review rejection.": note for a tracking signal
std::string preSubmitChecklistTrackingSignalNote(const LocalizationBundle& in = localizationBundle());
/// "ITSAppUsesNonExemptEncryption is declared — make sure the matching export-compliance documentation is filed in App Store Connect for this build.": note for an encryption signal
std::string preSubmitChecklistEncryptionSignalNote(const LocalizationBundle& in = localizationBundle());
/// "Authentication was detected — provide working demo / sign-in credentials and clear reviewer notes, otherwise App Review hard-rejects for being unable to access the app.": note for a login signal
std::string preSubmitChecklistLoginSignalNote(const LocalizationBundle& in = localizationBundle());
/// "In-app purchase SDK detected — every IAP/subscription product must be created, priced, and submitted in App Store Connect, and at least one must be exercised by the build under review.": note for an in-app purchase signal
std::string preSubmitChecklistIAPSignalNote(const LocalizationBundle& in = localizationBundle());

// ---- Report footer, offline notices and risk points ----
/// "100% Offline • Your builds never leave your machine": offline notice of the reports
std::string offlineNotice(const LocalizationBundle& in = localizationBundle());
/// "Total: %lld points → %@ risk": formats the total points (integer) and the risk level text (string); identical to totalRiskPoints()
std::string totalRiskPoints2(std::int64_t number, std::string_view value, const LocalizationBundle& in = localizationBundle());

// ---- Scanning card, activity log and scan buttons ----
/// "Scanning...": scanning status, with three full stops
std::string scanningStatus(const LocalizationBundle& in = localizationBundle());
/// "Cancel"
std::string cancelButton(const LocalizationBundle& in = localizationBundle());

// ---- AI context panel and handoff sections ----
/// "+%lld more in export.": formats the number of checklist items left out of the view (64-bit integer)
std::string handoffTruncatedChecklist(std::int64_t number, const LocalizationBundle& in = localizationBundle());

// ---- Agent handoff card, export controls and export alerts ----
/// "Export `APP_STORE_REMEDIATION_BRIEF.md`: checklist and fixes grounded in this archive.": handoff step 1
std::string handoffStep1(const LocalizationBundle& in = localizationBundle());

// ---- PDF export, drop zone, scanned-file path and file panels ----
/// "OK": button
std::string okButton(const LocalizationBundle& in = localizationBundle());

// ---- File, drop and history errors ----
/// "Error: %@": %@ is the error message; generic scan error
std::string genericScanError(const LocalizationBundle& in = localizationBundle());
std::string genericScanError(std::string_view value, const LocalizationBundle& in = localizationBundle());

// ---- Scan history and PDF export status ----
/// "Scan History": title
std::string scanHistoryTitle(const LocalizationBundle& in = localizationBundle());
/// "Close": button
std::string closeButton(const LocalizationBundle& in = localizationBundle());
/// "Clear": alert button
std::string clearButton(const LocalizationBundle& in = localizationBundle());
/// "Exporting PDF...": status, with three full stops
std::string exportingPDFStatus(const LocalizationBundle& in = localizationBundle());

// ---- Scan phases and scan notifications ----
/// "Reading binaries %lld/%lld…": formats the number of binaries read and their total (two integers); phase: binary scan
std::string scanPhaseBinaryScanProgress(std::int64_t number1, std::int64_t number2, const LocalizationBundle& in = localizationBundle());
/// "%@ · %d/100 · %@ · %@": the app name, the score, the verdict and the duration, in that order; body of that notification
std::string localNotificationBodyAppNameScore(const LocalizationBundle& in = localizationBundle());
std::string localNotificationBodyAppNameScore(std::string_view value1, std::int64_t number, std::string_view value2, std::string_view value3, const LocalizationBundle& in = localizationBundle());

// ---- Header, drop zone, history and error accessibility ----
/// "Error: %@": formats one string, the error message; accessibility label of the error card
std::string errorAccessibilityLabel(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Suggestion %d: %@": formats a position number (integer) and the suggestion text; the results screen passes the position counted from 1
std::string suggestionItemAccessibilityLabel(std::int64_t number, std::string_view value, const LocalizationBundle& in = localizationBundle());

// ---- SDK inventory and privacy tab ----
/// "Framework": SDK type
std::string frameworkType(const LocalizationBundle& in = localizationBundle());
/// "Extension": SDK type
std::string extensionType(const LocalizationBundle& in = localizationBundle());
/// "N/A": shown in place of a missing or untrusted version
std::string unknownUntrustedVersionShownAsN(const LocalizationBundle& in = localizationBundle());

// ---- Accessibility Nutrition Labels section ----
/// "Learn more": link label
std::string linkLabel(const LocalizationBundle& in = localizationBundle());
/// "Opens Apple’s App Store Connect documentation in your default browser.": accessibility hint of the external criteria links
std::string a11yHintExternalCriteriaURL(const LocalizationBundle& in = localizationBundle());

// ---- History comparison ----
/// "Risk: %@ (%lld) → %@ (%lld)": the risk word and the risk score of the first compared build, then those of the second; history comparison
std::string historyScanDiffRiskEvolution(const LocalizationBundle& in = localizationBundle());
std::string historyScanDiffRiskEvolution(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2, const LocalizationBundle& in = localizationBundle());

// ---- Verdict hero, verdict texts, score explanations and issue list ----
/// "READY TO SUBMIT": verdict hero headline: ready
std::string verdictHeroHeadlineReady(const LocalizationBundle& in = localizationBundle());
/// "BLOCKED: 1 critical issue": verdict headline when blocked with 1 critical issue
std::string verdictHeadlineWhenBlockedWith1(const LocalizationBundle& in = localizationBundle());
/// "BLOCKED: %d critical issues": %d is the number of critical issues (two or more); verdict headline
std::string verdictHeadlineWhenBlockedWithN(const LocalizationBundle& in = localizationBundle());
std::string verdictHeadlineWhenBlockedWithN(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// "RISKY: 1 warning": verdict headline when risky with 1 warning
std::string verdictHeadlineWhenRiskyWith1(const LocalizationBundle& in = localizationBundle());
/// "RISKY: %d warnings": %d is the number of warnings (two or more); verdict headline
std::string verdictHeadlineWhenRiskyWithN(const LocalizationBundle& in = localizationBundle());
std::string verdictHeadlineWhenRiskyWithN(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// "Submission will be rejected at App Review or App Store Connect upload until critical issues are fixed.": verdict subline when blocked
std::string verdictSublineWhenBlocked(const LocalizationBundle& in = localizationBundle());
/// "Submission allowed, but App Review may surface 'Information Needed'. Review warnings before shipping.": verdict subline when risky
std::string verdictSublineWhenRisky(const LocalizationBundle& in = localizationBundle());
/// "No blocking or warning issues detected. Build is clear for App Store submission.": verdict subline when ready (clean)
std::string verdictSublineWhenReadyNoBlockingOr(const LocalizationBundle& in = localizationBundle());
/// "No critical or warning issues detected. Informational suggestions remain: they do not block submission.": verdict subline when ready (info only)
std::string verdictSublineWhenReadyNoCriticalOr(const LocalizationBundle& in = localizationBundle());
/// "Strict score: %lld critical issue(s) cap the build at 49 and bring it to %lld/100.": the number of critical issues, then the score; score explanation of a blocked verdict
std::string scoreExplanationForBlockedVerdictCritical(const LocalizationBundle& in = localizationBundle());
std::string scoreExplanationForBlockedVerdictCritical(std::int64_t number1, std::int64_t number2, const LocalizationBundle& in = localizationBundle());
/// "Strict score: no critical issues, but %lld warning(s) keep the build in the 50–89 review-risk band.": %lld is the number of warnings; score explanation of a risky verdict
std::string scoreExplanationForRiskyVerdictWarning(const LocalizationBundle& in = localizationBundle());
std::string scoreExplanationForRiskyVerdictWarning(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// "Strict score: no critical issues or warnings. Info-only findings keep the build in the 90–100 ready band.": score explanation for ready verdict
std::string scoreExplanationForReadyVerdict(const LocalizationBundle& in = localizationBundle());
/// "%1$@, submission readiness %2$d out of 100.": format with positional placeholders: first a text, then the readiness score out of 100; VoiceOver label of the hero ring alone
std::string voiceOverHeroRingOnly(const LocalizationBundle& in = localizationBundle());
std::string voiceOverHeroRingOnly(std::string_view value, std::int64_t number, const LocalizationBundle& in = localizationBundle());

// ---- AI brief, issue cards and inline AI explanations ----
/// "Copy AI fix prompt": issue card action: copy fix prompt for AI assistant
std::string issueCardActionCopyFixPrompt(const LocalizationBundle& in = localizationBundle());
/// "Copy AI audit prompt": issue card action: copy audit prompt for AI assistant
std::string issueCardActionCopyAuditPrompt(const LocalizationBundle& in = localizationBundle());
/// "Copy Info.plist patch": issue card action: copy plist patch
std::string issueCardActionCopyPlistPatch(const LocalizationBundle& in = localizationBundle());
/// "Copy code snippet": issue card action: copy Swift or config code snippet
std::string issueCardActionCopySwiftOr(const LocalizationBundle& in = localizationBundle());

// ---- AI settings and the language-change alert ----
/// "AI": settings tab: AI explanations
std::string settingsTabAIExplanations(const LocalizationBundle& in = localizationBundle());
/// "%@ API Key": %@ is the AI provider's name; settings section header above the API key field
std::string settingsSectionHeaderForProviderAPI(const LocalizationBundle& in = localizationBundle());
std::string settingsSectionHeaderForProviderAPI(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Usage:": label before usage hint in AI model picker
std::string labelBeforeUsageHintInAI(const LocalizationBundle& in = localizationBundle());
/// "Billed directly by %@.": %@ is the AI provider's name; footer note under the model picker
std::string footerNoteUnderModelPickerProvider(const LocalizationBundle& in = localizationBundle());
std::string footerNoteUnderModelPickerProvider(std::string_view value, const LocalizationBundle& in = localizationBundle());

// ---- Privacy badges and AI mode popovers ----
/// "Privacy: 100% offline, no data is transmitted.": accessibility label of the offline badge; never formatted
std::string accessibilityLabelForOfflineBadge(const LocalizationBundle& in = localizationBundle());

// ---- Results action deck, toolbar, help popover and Scan menu ----
/// "Warnings may trigger “Information Needed” from App Review.": help popover bullet
std::string helpPopoverBulletWarningsMayTrigger(const LocalizationBundle& in = localizationBundle());

// ---- Settings tabs, search, reset, About and General ----
/// "General": settings tab
std::string settingsTabGeneral(const LocalizationBundle& in = localizationBundle());
/// "About": settings tab
std::string settingsTabAbout(const LocalizationBundle& in = localizationBundle());
/// "Build": settings About: build number label
std::string settingsAboutBuildNumberLabel(const LocalizationBundle& in = localizationBundle());
/// "Direct": settings About: direct distribution channel
std::string settingsAboutDirectDistributionChannel(const LocalizationBundle& in = localizationBundle());
/// "Export Support Bundle…": settings About: export support diagnostics
std::string settingsAboutExportSupportDiagnostics(const LocalizationBundle& in = localizationBundle());
/// "Support bundle exported.": settings About: support bundle exported
std::string settingsAboutSupportBundleExported(const LocalizationBundle& in = localizationBundle());
/// "Support bundle export failed.": settings About: support bundle export failed
std::string settingsAboutSupportBundleExportFailed(const LocalizationBundle& in = localizationBundle());
/// "Appearance": settings General: appearance section header
std::string settingsGeneralAppearanceSectionHeader(const LocalizationBundle& in = localizationBundle());
/// "Scanning": settings General: scanning section header
std::string settingsGeneralScanningSectionHeader(const LocalizationBundle& in = localizationBundle());
/// "Compliance Criteria": settings General: criteria update section header
std::string settingsGeneralCriteriaUpdateSectionHeader(const LocalizationBundle& in = localizationBundle());
/// "Open in %@": %@ is the name of the settings tab; action of a settings search result
std::string settingsSearchResultActionTabName(const LocalizationBundle& in = localizationBundle());
std::string settingsSearchResultActionTabName(std::string_view value, const LocalizationBundle& in = localizationBundle());

// ---- Settings reset, support bundle, update check and key field ----
/// "Checking for updates…": update check: under way
std::string updateCheckInProgress(const LocalizationBundle& in = localizationBundle());
/// "No update feed is set.": update check: no feed address in the settings
std::string updateCheckNoFeed(const LocalizationBundle& in = localizationBundle());
/// "No update signing key is set.": update check: no public key in the settings
std::string updateCheckNoSigningKey(const LocalizationBundle& in = localizationBundle());
/// "The update signing key is not an Ed25519 public key.": update check: the public key setting is malformed
std::string updateCheckInvalidSigningKey(const LocalizationBundle& in = localizationBundle());
/// "The update feed address must use https.": update check: the feed address is not https
std::string updateCheckInsecureFeed(const LocalizationBundle& in = localizationBundle());
/// "The update feed could not be reached: %@": %@ is the network's description; update check: no response
std::string updateCheckUnreachable(const LocalizationBundle& in = localizationBundle());
std::string updateCheckUnreachable(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "The update feed answered with status %@.": %@ is the HTTP status code; update check: refused response
std::string updateCheckBadStatus(const LocalizationBundle& in = localizationBundle());
std::string updateCheckBadStatus(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "The update feed is not in the expected form.": update check: malformed feed document
std::string updateCheckInvalidFeed(const LocalizationBundle& in = localizationBundle());
/// "The update feed's signature is invalid. The feed may have been tampered with.": update check: the feed's signature does not hold
std::string updateCheckSignatureInvalid(const LocalizationBundle& in = localizationBundle());
/// "Quorvane %@ is the newest version.": %@ is the running version; update check: nothing newer
std::string updateCheckUpToDate(const LocalizationBundle& in = localizationBundle());
std::string updateCheckUpToDate(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "The update feed offers the older version %@; it was ignored.": %@ is the announced version; update check: never a downgrade
std::string updateCheckOlderVersion(const LocalizationBundle& in = localizationBundle());
std::string updateCheckOlderVersion(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Quorvane %@ is available.": %@ is the announced version; update check: a newer version
std::string updateCheckAvailable(const LocalizationBundle& in = localizationBundle());
std::string updateCheckAvailable(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Clear Search": settings search: accessibility label of the clear button
std::string settingsSearchClear(const LocalizationBundle& in = localizationBundle());

// ---- Update and criteria settings; history comparison sentences ----
/// key "scan.diff.readiness.improved.points": history comparison sentence for an improved readiness score; returned unfilled, see readinessDeltaSummary() and friends
std::string scanDiffReadinessImproved(const LocalizationBundle& in = localizationBundle());
std::string scanDiffReadinessImproved(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// key "scan.diff.readiness.worsened.points": history comparison sentence for a worsened readiness score; returned unfilled, see readinessDeltaSummary() and friends
std::string scanDiffReadinessWorsened(const LocalizationBundle& in = localizationBundle());
std::string scanDiffReadinessWorsened(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// key "scan.diff.readiness.unchanged": history comparison sentence for an unchanged readiness score
std::string scanDiffReadinessUnchanged(const LocalizationBundle& in = localizationBundle());
/// key "scan.diff.one.new.risk": history comparison sentence for exactly one new risk
std::string scanDiffSingularNewRisk(const LocalizationBundle& in = localizationBundle());
/// key "scan.diff.many.new.risks": history comparison sentence for several new risks; returned unfilled
std::string scanDiffPluralNewRisks(const LocalizationBundle& in = localizationBundle());
std::string scanDiffPluralNewRisks(std::int64_t number, const LocalizationBundle& in = localizationBundle());
/// key "scan.diff.one.risk.fixed": history comparison sentence for exactly one fixed risk
std::string scanDiffSingularRiskFixed(const LocalizationBundle& in = localizationBundle());
/// key "scan.diff.many.risks.fixed": history comparison sentence for several fixed risks; returned unfilled
std::string scanDiffPluralRisksFixed(const LocalizationBundle& in = localizationBundle());
std::string scanDiffPluralRisksFixed(std::int64_t number, const LocalizationBundle& in = localizationBundle());

// ---- Build inspector ----
/// "Toggle build inspector (⌘1)": build inspector toolbar button help tooltip
std::string buildInspectorToolbarButtonHelpTooltip(const LocalizationBundle& in = localizationBundle());

// ---- History overview and submission path ----
/// "Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@.": format with positional placeholders: the status words of the upload, App Review and release gates, in that order; VoiceOver summary of the submission path
std::string voiceOverSummaryOfTheThreeSubmission(const LocalizationBundle& in = localizationBundle());
std::string voiceOverSummaryOfTheThreeSubmission(std::string_view value1, std::string_view value2, std::string_view value3, const LocalizationBundle& in = localizationBundle());

// ---- Review Room context import, context lab and preview ----
/// "%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict.": the verdict and the score before, then the verdict and the score after the imported context; Review Room context preview
std::string reviewRoomContextScoreChangedExplanation(const LocalizationBundle& in = localizationBundle());
std::string reviewRoomContextScoreChangedExplanation(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2, const LocalizationBundle& in = localizationBundle());

// ---- Gate actions, reviewer memo and executive summary ----
/// "Fix %@": formats one text, the subject of the fix; title of an ITMS action
std::string itmsActionTitle2(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "%@ at %d/100. %d blocked gate(s), %d risk gate(s), %d manual gate(s).": formats a text and four integers: the decision word in capital letters, the score out of 100, and the numbers of blocked, risk and manual gates; Review Room executive summary
std::string reviewRoomExecutiveSummary(std::string_view value, std::int64_t number1, std::int64_t number2, std::int64_t number3, std::int64_t number4, const LocalizationBundle& in = localizationBundle());

// ---- Required-reason messages and formatted summaries ----
/// key "rra.invalidReason": formats three texts; required-reason message for a reason that is invalid or missing
std::string rraReasonInvalidOrMissing(std::string_view value1, std::string_view value2, std::string_view value3, const LocalizationBundle& in = localizationBundle());
/// key "rra.invalidManifestFormat": formats one text, the bundle label; required-reason message for an unreadable manifest
std::string rraManifestUnreadable(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// key "rra.missingManifest": formats one text, the bundle label; required-reason message for a missing manifest
std::string rraManifestMissing(std::string_view value, const LocalizationBundle& in = localizationBundle());
/// "Total: %lld points → %@ risk": formats an integer and a text: the total of risk points, then the risk word
std::string totalRiskPoints(std::int64_t number, std::string_view value, const LocalizationBundle& in = localizationBundle());

}  // namespace quorvane::LocalizedString
