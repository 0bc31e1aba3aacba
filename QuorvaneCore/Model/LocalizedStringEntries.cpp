// The named accessors of the text table, one definition per line (a test
// reads them; see the header).

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::LocalizedString {

// ---- AI model modes and usage tiers ----
std::string aiModelModeFast(const LocalizationBundle& in) { return text(in, "Fast"); }
// Keys are compared byte for byte, so if this literal is reworded and the tables are not, the
// lookup misses in both folders and the literal itself comes back. In French or Spanish that shows
// as a stray English text with no error raised. Change the literal and the key in all three tables
// in one step.
std::string aiModelModeExpert(const LocalizationBundle& in) { return text(in, "Expert"); }
std::string aiModelTaglineFast(const LocalizationBundle& in) { return text(in, "Quick explanations"); }
std::string aiModelTaglineExpert(const LocalizationBundle& in) { return text(in, "Deep release plan"); }
// Letter case is part of the key: this "low" and the "LOW" of lowRiskLevel are two separate
// entries, each with its own translation. Folding one into the other would change the casing shown
// in one of the two places.
std::string aiUsageTierLow(const LocalizationBundle& in) { return text(in, "low"); }
std::string aiUsageTierHigher(const LocalizationBundle& in) { return text(in, "higher"); }

// ---- Accessibility nutrition-label signals ----
std::string noInfoPlist(const LocalizationBundle& in) { return text(in, "Info.plist not found; cannot evaluate accessibility signals"); }
// The form without a value goes through text, not format, so the placeholder stays in the result:
// callers get the template, with "%@" still in it. Text meant for display needs the overload
// below, which takes the value.
std::string infoPlistSignal(const LocalizationBundle& in) { return text(in, "VoiceOver app spoken name set (CFBundleSpokenName: %@)"); }
// Uses the same key as the template form above, so the literal must be edited in both lines. In
// English the value "Demo" gives "VoiceOver app spoken name set (CFBundleSpokenName: Demo)".
std::string infoPlistSignal(std::string_view value, const LocalizationBundle& in) { return format(in, "VoiceOver app spoken name set (CFBundleSpokenName: %@)", {value}); }
// This text and the two after it state three different findings about the interface style:
// explicitly dark, Light only, and following the system. The accessors check nothing, so the
// caller has to pick the one that fits.
std::string darkInterfaceDetected(const LocalizationBundle& in) { return text(in, "Dark Interface (explicit in Info.plist)"); }
std::string appForcesLightOnly(const LocalizationBundle& in) { return text(in, "Consider supporting Dark Mode (UIUserInterfaceStyle is Light only)"); }
std::string darkInterfaceFollowsSystem(const LocalizationBundle& in) { return text(in, "Dark Interface (follows system appearance)"); }
std::string assetCatalogDark(const LocalizationBundle& in) { return text(in, "Asset catalog: %d asset(s) with dark appearance variant"); }
// The 64-bit number travels as a FormatArgument in an initializer list, not through C varargs, so
// the width rules that make "%d" wrong for a 64-bit printf argument do not govern this call. The
// "(s)" in the wording lets one entry serve every count: 1 gives "1 asset(s)" and 5 gives "5
// asset(s)".
std::string assetCatalogDark(std::int64_t number, const LocalizationBundle& in) { return format(in, "Asset catalog: %d asset(s) with dark appearance variant", {number}); }
std::string assetCatalogContrast(const LocalizationBundle& in) { return text(in, "Asset catalog: %d asset(s) with high contrast variant"); }
std::string assetCatalogContrast(std::int64_t number, const LocalizationBundle& in) { return format(in, "Asset catalog: %d asset(s) with high contrast variant", {number}); }
std::string assetCatalogImageSetsCount(const LocalizationBundle& in) { return text(in, "Image assets: %d image set(s) (ensure VoiceOver labels where needed)"); }
std::string assetCatalogImageSetsCount(std::int64_t number, const LocalizationBundle& in) { return format(in, "Image assets: %d image set(s) (ensure VoiceOver labels where needed)", {number}); }
std::string storyboardXIBSignal(const LocalizationBundle& in) { return text(in, "UI: %d storyboard(s), %d XIB(s) with accessibility attributes"); }
// Both counts have the same type, so the compiler accepts them swapped. The order is storyboards
// first, XIBs second: 2 and 7 give "UI: 2 storyboard(s), 7 XIB(s) with accessibility attributes".
std::string storyboardXIBSignal(std::int64_t number1, std::int64_t number2, const LocalizationBundle& in) { return format(in, "UI: %d storyboard(s), %d XIB(s) with accessibility attributes", {number1, number2}); }
std::string recommendation(const LocalizationBundle& in) { return text(in, "In App Store Connect, indicate support only for features that meet the evaluation criteria."); }
// This entry and the next both speak of Voice Control and differ in the API they cite:
// accessibilityLabel here, accessibilityUserInputLabels there. They are separate keys, so choosing
// the wrong accessor still yields a plausible sentence.
std::string binarySignalAppReferencesVoiceOver(const LocalizationBundle& in) { return text(in, "App references VoiceOver/Voice Control APIs (e.g. accessibilityLabel)"); }
std::string binarySignalAppReferencesVoice(const LocalizationBundle& in) { return text(in, "App references Voice Control APIs (e.g. accessibilityUserInputLabels)"); }
std::string binarySignalAppReferencesDynamic(const LocalizationBundle& in) { return text(in, "App references Dynamic Type / Larger Text APIs (e.g. preferredFont)"); }
std::string binarySignalAppReferencesReduced(const LocalizationBundle& in) { return text(in, "App references Reduced Motion API (e.g. isReduceMotionEnabled)"); }
std::string binarySignalAppReferencesMedia(const LocalizationBundle& in) { return text(in, "App references media/captions APIs (e.g. AVPlayerViewController, legible)"); }
std::string binarySignalAppReferencesAudio(const LocalizationBundle& in) { return text(in, "App references audio track APIs (e.g. AVMediaSelectionOption, audible)"); }

// ---- Required-reason API manifest messages ----
std::string rraAPIMissingFromManifest(std::string_view value1, std::string_view value2, std::string_view value3, const LocalizationBundle& in) { return format(in, "rra.apiMissing", {value1, value2, value3}); }

// ---- Onboarding ----
std::string onboardingSheetPage2Title(const LocalizationBundle& in) { return text(in, "Here's how it works."); }

// ---- About panel, criteria-pack status and criteria notifications ----
std::string aboutCriteriaCheckInProgress(const LocalizationBundle& in) { return text(in, "Checking…"); }
std::string criteriaPopoverInstallingInProgress(const LocalizationBundle& in) { return text(in, "Installing…"); }

// ---- Risk levels and language metrics ----
std::string highRiskLevel(const LocalizationBundle& in) { return text(in, "HIGH"); }
std::string mediumRiskLevel(const LocalizationBundle& in) { return text(in, "MEDIUM"); }
std::string lowRiskLevel(const LocalizationBundle& in) { return text(in, "LOW"); }
std::string languageNameSwift(const LocalizationBundle& in) { return text(in, "language.metrics.name.swift"); }
std::string languageNameObjectiveC(const LocalizationBundle& in) { return text(in, "language.metrics.name.objc"); }
// The separator is a table entry like the names it stands between, so each language can choose its
// own joiner. Spaces it needs have to be part of the stored text.
std::string separatorBetweenLanguageMetricFragments(const LocalizationBundle& in) { return text(in, "language.metrics.list.separator"); }

// ---- Report summary and issue lines ----
std::string summaryTitleForHighRisk(const LocalizationBundle& in) { return text(in, "High risk – review before submitting to App Store."); }
// This sentence has no placeholder, so a record that stores it in English can be translated by
// storedText as a whole entry. That holds as long as the stored wording and this key stay
// identical.
std::string issueMissingMainApp(const LocalizationBundle& in) { return text(in, "Missing main app Privacy Manifest (required for App Store)"); }
std::string issueWithFrameworkName(const LocalizationBundle& in) { return text(in, "Missing Privacy Manifest for framework: %@"); }
// The key has the "Label: %@" shape that storedText looks for, so an English record such as
// "Missing Privacy Manifest for framework: Foo" can be matched to this entry and refilled with
// "Foo". Dropping the colon or moving the placeholder would cut older English records off from
// their translation. The next two issue texts share this shape.
std::string issueWithFrameworkName(std::string_view value, const LocalizationBundle& in) { return format(in, "Missing Privacy Manifest for framework: %@", {value}); }
std::string issueRiskyTrackingFrameworks(const LocalizationBundle& in) { return text(in, "Risky/tracking frameworks require declaration: %@"); }
// One value fills the whole list, so several framework names have to be joined into one string
// before the call. The text accessor adds no separator of its own.
std::string issueRiskyTrackingFrameworks(std::string_view value, const LocalizationBundle& in) { return format(in, "Risky/tracking frameworks require declaration: %@", {value}); }
std::string issueSensitiveAPIsMust(const LocalizationBundle& in) { return text(in, "Sensitive APIs must be declared in manifest: %@"); }
std::string issueSensitiveAPIsMust(std::string_view value, const LocalizationBundle& in) { return format(in, "Sensitive APIs must be declared in manifest: %@", {value}); }
std::string issueAccessibilityNutritionLabels(const LocalizationBundle& in) { return text(in, "Accessibility Nutrition Labels: needs attention (e.g. Dark Mode, declare in App Store Connect)"); }

// ---- App Store readiness checklist ----
std::string checklistToFix(const LocalizationBundle& in) { return text(in, "To fix before submission"); }
// This key is a bare word, and a bare word has one translation per language wherever it is looked
// up. If another screen needs the same English word in a different sense, give that use its own
// key.
std::string binaryArchitectures(const LocalizationBundle& in) { return text(in, "Architectures"); }
std::string entitlementsList(const LocalizationBundle& in) { return text(in, "Entitlements"); }

// ---- App Store Connect checklist ----
std::string preSubmitChecklistScreenshots(const LocalizationBundle& in) { return text(in, "Screenshots & app previews — every required device size, correct dimensions, and one set per localization you ship. Missing or wrong-sized screenshots are a routine metadata rejection."); }
std::string preSubmitChecklistDescriptionKeywords(const LocalizationBundle& in) { return text(in, "App description, keywords, promotional text, and support/marketing URLs — accurate, no placeholder text, no competitor or unrelated keywords."); }
// The year is part of the key and is not filled in. Updating it creates a new key, which has to be
// added to all three tables with its translations, or the French and Spanish lists fall back to
// the English line.
std::string preSubmitChecklistAgeRating(const LocalizationBundle& in) { return text(in, "Age rating questionnaire — answer it for the 2026 updated age-rating model; an inaccurate rating is a post-review removal risk."); }
std::string preSubmitChecklistPrivacyPolicyURL(const LocalizationBundle& in) { return text(in, "Privacy Policy URL — set in App Store Connect → App Privacy, reachable, and specific to this app."); }
// The backslashes are C++ escapes: the key that is compared contains plain quotation marks. In the
// JSON tables the same marks need JSON escaping, and after parsing both sides hold identical
// characters.
std::string preSubmitChecklistPrivacyNutritionLabels(const LocalizationBundle& in) { return text(in, "App Privacy \"nutrition\" labels — the data-collection answers in App Store Connect must match what the binary and SDKs actually do."); }
std::string preSubmitChecklistDSATraderStatus(const LocalizationBundle& in) { return text(in, "DSA trader status — required for distribution in the EU; declare trader/non-trader in App Store Connect."); }
std::string preSubmitChecklistExportCompliance(const LocalizationBundle& in) { return text(in, "Export compliance — answer the encryption questionnaire (or ship the year-end self-classification report / CCATS where applicable)."); }
// This note and the three after it are worded as facts about the build (tracking links, declared
// encryption, detected login, purchase SDK). The accessors look at no scan result, so a caller
// should ask for one only when its condition holds.
std::string preSubmitChecklistTrackingSignalNote(const LocalizationBundle& in) { return text(in, "This build links tracking / data-capable APIs or SDKs — double-check the App Privacy labels and Privacy Policy URL especially carefully; mismatches here are a frequent App Review rejection."); }
std::string preSubmitChecklistEncryptionSignalNote(const LocalizationBundle& in) { return text(in, "ITSAppUsesNonExemptEncryption is declared — make sure the matching export-compliance documentation is filed in App Store Connect for this build."); }
std::string preSubmitChecklistLoginSignalNote(const LocalizationBundle& in) { return text(in, "Authentication was detected — provide working demo / sign-in credentials and clear reviewer notes, otherwise App Review hard-rejects for being unable to access the app."); }
std::string preSubmitChecklistIAPSignalNote(const LocalizationBundle& in) { return text(in, "In-app purchase SDK detected — every IAP/subscription product must be created, priced, and submitted in App Store Connect, and at least one must be exercised by the build under review."); }

// ---- Report footer, offline notices and risk points ----
std::string offlineNotice(const LocalizationBundle& in) { return text(in, "100% Offline • Your builds never leave your machine"); }
// Uses the same key as totalRiskPoints further down, with the same argument order, so both give
// the same sentence for the same input. In English, 12 and "HIGH" give "Total: 12 points → HIGH
// risk". The level is inserted as passed, so it must already be in the language of in.
std::string totalRiskPoints2(std::int64_t number, std::string_view value, const LocalizationBundle& in) { return format(in, "Total: %lld points → %@ risk", {number, value}); }

// ---- Scanning card, activity log and scan buttons ----
std::string scanningStatus(const LocalizationBundle& in) { return text(in, "Scanning..."); }
std::string cancelButton(const LocalizationBundle& in) { return text(in, "Cancel"); }

// ---- AI context panel and handoff sections ----
std::string handoffTruncatedChecklist(std::int64_t number, const LocalizationBundle& in) { return format(in, "+%lld more in export.", {number}); }

// ---- Agent handoff card, export controls and export alerts ----
std::string handoffStep1(const LocalizationBundle& in) { return text(in, "Export `APP_STORE_REMEDIATION_BRIEF.md`: checklist and fixes grounded in this archive."); }

// ---- PDF export, drop zone, scanned-file path and file panels ----
std::string okButton(const LocalizationBundle& in) { return text(in, "OK"); }

// ---- File, drop and history errors ----
std::string genericScanError(const LocalizationBundle& in) { return text(in, "Error: %@"); }
// The value is put in as it stands, untranslated, so an error detail has to be worded in the right
// language before it comes here. The result still carries the translated "Error" label.
std::string genericScanError(std::string_view value, const LocalizationBundle& in) { return format(in, "Error: %@", {value}); }

// ---- Scan history and PDF export status ----
std::string scanHistoryTitle(const LocalizationBundle& in) { return text(in, "Scan History"); }
std::string closeButton(const LocalizationBundle& in) { return text(in, "Close"); }
std::string clearButton(const LocalizationBundle& in) { return text(in, "Clear"); }
// Three plain dots end this key, as in scanningStatus, unlike the "…" of the binary progress text
// below. Each must match its own table entry exactly.
std::string exportingPDFStatus(const LocalizationBundle& in) { return text(in, "Exporting PDF..."); }

// ---- Scan phases and scan notifications ----
std::string scanPhaseBinaryScanProgress(std::int64_t number1, std::int64_t number2, const LocalizationBundle& in) { return format(in, "Reading binaries %lld/%lld…", {number1, number2}); }
std::string localNotificationBodyAppNameScore(const LocalizationBundle& in) { return text(in, "%@ · %d/100 · %@ · %@"); }
// The score is the second argument, between strings, and the "/100" is fixed text, so the number
// has to be on a 0 to 100 scale already. "Demo", 72, "A" and "B" give "Demo · 72/100 · A · B".
// Translations with these unnumbered placeholders have to keep the order.
std::string localNotificationBodyAppNameScore(std::string_view value1, std::int64_t number, std::string_view value2, std::string_view value3, const LocalizationBundle& in) { return format(in, "%@ · %d/100 · %@ · %@", {value1, number, value2, value3}); }

// ---- Header, drop zone, history and error accessibility ----
std::string errorAccessibilityLabel(std::string_view value, const LocalizationBundle& in) { return format(in, "Error: %@", {value}); }
std::string suggestionItemAccessibilityLabel(std::int64_t number, std::string_view value, const LocalizationBundle& in) { return format(in, "Suggestion %d: %@", {number, value}); }

// ---- SDK inventory and privacy tab ----
std::string frameworkType(const LocalizationBundle& in) { return text(in, "Framework"); }
std::string extensionType(const LocalizationBundle& in) { return text(in, "Extension"); }
std::string unknownUntrustedVersionShownAsN(const LocalizationBundle& in) { return text(in, "N/A"); }

// ---- Accessibility Nutrition Labels section ----
std::string linkLabel(const LocalizationBundle& in) { return text(in, "Learn more"); }
std::string a11yHintExternalCriteriaURL(const LocalizationBundle& in) { return text(in, "Opens Apple’s App Store Connect documentation in your default browser."); }

// ---- History comparison ----
std::string historyScanDiffRiskEvolution(const LocalizationBundle& in) { return text(in, "Risk: %@ (%lld) → %@ (%lld)"); }
// Each level is followed directly by its own points, old pair first: "LOW", 4, "HIGH", 30 give
// "Risk: LOW (4) → HIGH (30)". The alternating types catch a misplaced string, but not old and new
// pairs that are swapped.
std::string historyScanDiffRiskEvolution(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2, const LocalizationBundle& in) { return format(in, "Risk: %@ (%lld) → %@ (%lld)", {value1, number1, value2, number2}); }

// ---- Verdict hero, verdict texts, score explanations and issue list ----
std::string verdictHeroHeadlineReady(const LocalizationBundle& in) { return text(in, "READY TO SUBMIT"); }
// The "1" is written into the text, so this form is right for a count of exactly one. The plural
// form does not adapt: passing 1 to it gives "BLOCKED: 1 critical issues" in English. The caller
// chooses between them, and the warning headlines work the same way.
std::string verdictHeadlineWhenBlockedWith1(const LocalizationBundle& in) { return text(in, "BLOCKED: 1 critical issue"); }
std::string verdictHeadlineWhenBlockedWithN(const LocalizationBundle& in) { return text(in, "BLOCKED: %d critical issues"); }
std::string verdictHeadlineWhenBlockedWithN(std::int64_t number, const LocalizationBundle& in) { return format(in, "BLOCKED: %d critical issues", {number}); }
std::string verdictHeadlineWhenRiskyWith1(const LocalizationBundle& in) { return text(in, "RISKY: 1 warning"); }
std::string verdictHeadlineWhenRiskyWithN(const LocalizationBundle& in) { return text(in, "RISKY: %d warnings"); }
std::string verdictHeadlineWhenRiskyWithN(std::int64_t number, const LocalizationBundle& in) { return format(in, "RISKY: %d warnings", {number}); }
std::string verdictSublineWhenBlocked(const LocalizationBundle& in) { return text(in, "Submission will be rejected at App Review or App Store Connect upload until critical issues are fixed."); }
std::string verdictSublineWhenRisky(const LocalizationBundle& in) { return text(in, "Submission allowed, but App Review may surface 'Information Needed'. Review warnings before shipping."); }
// The two ready sublines are not interchangeable: this one claims a clear build, while the next
// admits that informational suggestions remain. With such findings present, the second is the one
// that matches the result.
std::string verdictSublineWhenReadyNoBlockingOr(const LocalizationBundle& in) { return text(in, "No blocking or warning issues detected. Build is clear for App Store submission."); }
std::string verdictSublineWhenReadyNoCriticalOr(const LocalizationBundle& in) { return text(in, "No critical or warning issues detected. Informational suggestions remain: they do not block submission."); }
std::string scoreExplanationForBlockedVerdictCritical(const LocalizationBundle& in) { return text(in, "Strict score: %lld critical issue(s) cap the build at 49 and bring it to %lld/100."); }
// The first number is the count of critical issues, the second the final score: 2 and 35 give "2
// critical issue(s) cap the build at 49 and bring it to 35/100". The cap of 49 is fixed wording
// and not computed here, so a change to the scoring limit must also be made in this key, its
// template twin and the tables.
std::string scoreExplanationForBlockedVerdictCritical(std::int64_t number1, std::int64_t number2, const LocalizationBundle& in) { return format(in, "Strict score: %lld critical issue(s) cap the build at 49 and bring it to %lld/100.", {number1, number2}); }
std::string scoreExplanationForRiskyVerdictWarning(const LocalizationBundle& in) { return text(in, "Strict score: no critical issues, but %lld warning(s) keep the build in the 50–89 review-risk band."); }
// The band "50–89" is fixed text and meets the cap of 49 below and the ready band of 90–100 above.
// The three explanations must be changed together, or they would describe overlapping or broken
// bands.
std::string scoreExplanationForRiskyVerdictWarning(std::int64_t number, const LocalizationBundle& in) { return format(in, "Strict score: no critical issues, but %lld warning(s) keep the build in the 50–89 review-risk band.", {number}); }
std::string scoreExplanationForReadyVerdict(const LocalizationBundle& in) { return text(in, "Strict score: no critical issues or warnings. Info-only findings keep the build in the 90–100 ready band."); }
std::string voiceOverHeroRingOnly(const LocalizationBundle& in) { return text(in, "%1$@, submission readiness %2$d out of 100."); }
// The placeholders are numbered from one in argument order: "%1$@" is the value and "%2$d" the
// number. A translation can therefore put the score before the verdict without any change here.
// "Ready" and 96 give "Ready, submission readiness 96 out of 100."
std::string voiceOverHeroRingOnly(std::string_view value, std::int64_t number, const LocalizationBundle& in) { return format(in, "%1$@, submission readiness %2$d out of 100.", {value, number}); }

// ---- AI brief, issue cards and inline AI explanations ----
std::string issueCardActionCopyFixPrompt(const LocalizationBundle& in) { return text(in, "Copy AI fix prompt"); }
std::string issueCardActionCopyAuditPrompt(const LocalizationBundle& in) { return text(in, "Copy AI audit prompt"); }
std::string issueCardActionCopyPlistPatch(const LocalizationBundle& in) { return text(in, "Copy Info.plist patch"); }
std::string issueCardActionCopySwiftOr(const LocalizationBundle& in) { return text(in, "Copy code snippet"); }

// ---- AI settings and the language-change alert ----
std::string settingsTabAIExplanations(const LocalizationBundle& in) { return text(in, "AI"); }
// Returns the heading with "%@" still in it. The provider name comes in through the overload
// below, so adding a provider needs no new entry.
std::string settingsSectionHeaderForProviderAPI(const LocalizationBundle& in) { return text(in, "%@ API Key"); }
std::string settingsSectionHeaderForProviderAPI(std::string_view value, const LocalizationBundle& in) { return format(in, "%@ API Key", {value}); }
std::string labelBeforeUsageHintInAI(const LocalizationBundle& in) { return text(in, "Usage:"); }
std::string footerNoteUnderModelPickerProvider(const LocalizationBundle& in) { return text(in, "Billed directly by %@."); }
std::string footerNoteUnderModelPickerProvider(std::string_view value, const LocalizationBundle& in) { return format(in, "Billed directly by %@.", {value}); }

// ---- Privacy badges and AI mode popovers ----
std::string accessibilityLabelForOfflineBadge(const LocalizationBundle& in) { return text(in, "Privacy: 100% offline, no data is transmitted."); }

// ---- Results action deck, toolbar, help popover and Scan menu ----
std::string helpPopoverBulletWarningsMayTrigger(const LocalizationBundle& in) { return text(in, "Warnings may trigger “Information Needed” from App Review."); }

// ---- Settings tabs, search, reset, About and General ----
std::string settingsTabGeneral(const LocalizationBundle& in) { return text(in, "General"); }
std::string settingsTabAbout(const LocalizationBundle& in) { return text(in, "About"); }
std::string settingsAboutBuildNumberLabel(const LocalizationBundle& in) { return text(in, "Build"); }
std::string settingsAboutDirectDistributionChannel(const LocalizationBundle& in) { return text(in, "Direct"); }
std::string settingsAboutExportSupportDiagnostics(const LocalizationBundle& in) { return text(in, "Export Support Bundle…"); }
std::string settingsAboutSupportBundleExported(const LocalizationBundle& in) { return text(in, "Support bundle exported."); }
std::string settingsAboutSupportBundleExportFailed(const LocalizationBundle& in) { return text(in, "Support bundle export failed."); }
std::string settingsGeneralAppearanceSectionHeader(const LocalizationBundle& in) { return text(in, "Appearance"); }
// "Scanning" without dots is a different key from the "Scanning..." of scanningStatus: one is a
// section heading, the other a running state. The two can be translated independently.
std::string settingsGeneralScanningSectionHeader(const LocalizationBundle& in) { return text(in, "Scanning"); }
std::string settingsGeneralCriteriaUpdateSectionHeader(const LocalizationBundle& in) { return text(in, "Compliance Criteria"); }
std::string settingsSearchResultActionTabName(const LocalizationBundle& in) { return text(in, "Open in %@"); }
// The tab name is inserted as given, so it should come from the matching tab accessor called with
// the same bundle. Otherwise a French sentence could carry an English tab name.
std::string settingsSearchResultActionTabName(std::string_view value, const LocalizationBundle& in) { return format(in, "Open in %@", {value}); }

// ---- Settings reset, support bundle, update check and key field ----
std::string updateCheckInProgress(const LocalizationBundle& in) { return text(in, "Checking for updates…"); }
std::string updateCheckNoFeed(const LocalizationBundle& in) { return text(in, "No update feed is set."); }
std::string updateCheckNoSigningKey(const LocalizationBundle& in) { return text(in, "No update signing key is set."); }
std::string updateCheckInvalidSigningKey(const LocalizationBundle& in) { return text(in, "The update signing key is not an Ed25519 public key."); }
std::string updateCheckInsecureFeed(const LocalizationBundle& in) { return text(in, "The update feed address must use https."); }
std::string updateCheckUnreachable(const LocalizationBundle& in) { return text(in, "The update feed could not be reached: %@"); }
std::string updateCheckUnreachable(std::string_view value, const LocalizationBundle& in) { return format(in, "The update feed could not be reached: %@", {value}); }
std::string updateCheckBadStatus(const LocalizationBundle& in) { return text(in, "The update feed answered with status %@."); }
// The status is taken as text, and the template has "%@" to match, so a numeric code has to be
// turned into a string by the caller. Switching the parameter to an integer would also mean
// changing the placeholder in every table.
std::string updateCheckBadStatus(std::string_view value, const LocalizationBundle& in) { return format(in, "The update feed answered with status %@.", {value}); }
std::string updateCheckInvalidFeed(const LocalizationBundle& in) { return text(in, "The update feed is not in the expected form."); }
std::string updateCheckSignatureInvalid(const LocalizationBundle& in) { return text(in, "The update feed's signature is invalid. The feed may have been tampered with."); }
std::string updateCheckUpToDate(const LocalizationBundle& in) { return text(in, "Quorvane %@ is the newest version."); }
// The product name is part of the key and the version alone is filled in: "2.1" completes the
// sentence. The same split is used by updateCheckAvailable, so a change of name means new keys for
// both.
std::string updateCheckUpToDate(std::string_view value, const LocalizationBundle& in) { return format(in, "Quorvane %@ is the newest version.", {value}); }
std::string updateCheckOlderVersion(const LocalizationBundle& in) { return text(in, "The update feed offers the older version %@; it was ignored."); }
// The value is the version the feed offered, not the installed one. Passing the installed version
// would compile and produce a sentence that says the opposite of what happened.
std::string updateCheckOlderVersion(std::string_view value, const LocalizationBundle& in) { return format(in, "The update feed offers the older version %@; it was ignored.", {value}); }
std::string updateCheckAvailable(const LocalizationBundle& in) { return text(in, "Quorvane %@ is available."); }
std::string updateCheckAvailable(std::string_view value, const LocalizationBundle& in) { return format(in, "Quorvane %@ is available.", {value}); }
std::string settingsSearchClear(const LocalizationBundle& in) { return text(in, "Clear Search"); }

// ---- Update and criteria settings; history comparison sentences ----
std::string scanDiffReadinessImproved(const LocalizationBundle& in) { return text(in, "scan.diff.readiness.improved.points"); }
// The points are handed to the entry unchanged; no absolute value is taken. The direction is
// carried by the choice between this accessor and scanDiffReadinessWorsened, and a negative number
// keeps its minus sign, as the header notes for readinessDeltaSummary.
std::string scanDiffReadinessImproved(std::int64_t number, const LocalizationBundle& in) { return format(in, "scan.diff.readiness.improved.points", {number}); }
std::string scanDiffReadinessWorsened(const LocalizationBundle& in) { return text(in, "scan.diff.readiness.worsened.points"); }
std::string scanDiffReadinessWorsened(std::int64_t number, const LocalizationBundle& in) { return format(in, "scan.diff.readiness.worsened.points", {number}); }
std::string scanDiffReadinessUnchanged(const LocalizationBundle& in) { return text(in, "scan.diff.readiness.unchanged"); }
// The form for one risk takes no number, while the plural form below fills the count in. The
// caller must branch on the count, and zero needs a decision there too, since no entry in this
// family is named for it.
std::string scanDiffSingularNewRisk(const LocalizationBundle& in) { return text(in, "scan.diff.one.new.risk"); }
std::string scanDiffPluralNewRisks(const LocalizationBundle& in) { return text(in, "scan.diff.many.new.risks"); }
std::string scanDiffPluralNewRisks(std::int64_t number, const LocalizationBundle& in) { return format(in, "scan.diff.many.new.risks", {number}); }
std::string scanDiffSingularRiskFixed(const LocalizationBundle& in) { return text(in, "scan.diff.one.risk.fixed"); }
std::string scanDiffPluralRisksFixed(const LocalizationBundle& in) { return text(in, "scan.diff.many.risks.fixed"); }
std::string scanDiffPluralRisksFixed(std::int64_t number, const LocalizationBundle& in) { return format(in, "scan.diff.many.risks.fixed", {number}); }

// ---- Build inspector ----
std::string buildInspectorToolbarButtonHelpTooltip(const LocalizationBundle& in) { return text(in, "Toggle build inspector (⌘1)"); }

// ---- History overview and submission path ----
std::string voiceOverSummaryOfTheThreeSubmission(const LocalizationBundle& in) { return text(in, "Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@."); }
// Three strings in a row cannot be told apart by the compiler, so the order matters: upload, App
// Review, release. Numbered placeholders let a translation rearrange the stages, but each number
// still points to the same argument.
std::string voiceOverSummaryOfTheThreeSubmission(std::string_view value1, std::string_view value2, std::string_view value3, const LocalizationBundle& in) { return format(in, "Submission path. Upload: %1$@. App Review: %2$@. Release: %3$@.", {value1, value2, value3}); }

// ---- Review Room context import, context lab and preview ----
std::string reviewRoomContextScoreChangedExplanation(const LocalizationBundle& in) { return text(in, "%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict."); }
// Each label is followed by its score, before and then after the import: "Risky", 70, "Ready", 92
// give "Risky 70/100 → Ready 92/100." ahead of the fixed sentence. Swapping the pairs reverses the
// story without any error.
std::string reviewRoomContextScoreChangedExplanation(std::string_view value1, std::int64_t number1, std::string_view value2, std::int64_t number2, const LocalizationBundle& in) { return format(in, "%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict.", {value1, number1, value2, number2}); }

// ---- Gate actions, reviewer memo and executive summary ----
std::string itmsActionTitle2(std::string_view value, const LocalizationBundle& in) { return format(in, "Fix %@", {value}); }
// The four numbers share one type but have different meanings: the score out of 100, then blocked,
// risk and manual gates. "Ready", 72, 1, 2, 3 give "Ready at 72/100. 1 blocked gate(s), 2 risk
// gate(s), 3 manual gate(s)."
std::string reviewRoomExecutiveSummary(std::string_view value, std::int64_t number1, std::int64_t number2, std::int64_t number3, std::int64_t number4, const LocalizationBundle& in) { return format(in, "%@ at %d/100. %d blocked gate(s), %d risk gate(s), %d manual gate(s).", {value, number1, number2, number3, number4}); }

// ---- Required-reason messages and formatted summaries ----
std::string rraReasonInvalidOrMissing(std::string_view value1, std::string_view value2, std::string_view value3, const LocalizationBundle& in) { return format(in, "rra.invalidReason", {value1, value2, value3}); }
// The two manifest messages have the same signature and differ in cause: a manifest that cannot be
// read here, and one that is absent in the next. Mixing them up would compile and send the user
// after the wrong problem.
std::string rraManifestUnreadable(std::string_view value, const LocalizationBundle& in) { return format(in, "rra.invalidManifestFormat", {value}); }
std::string rraManifestMissing(std::string_view value, const LocalizationBundle& in) { return format(in, "rra.missingManifest", {value}); }
std::string totalRiskPoints(std::int64_t number, std::string_view value, const LocalizationBundle& in) { return format(in, "Total: %lld points → %@ risk", {number, value}); }

}  // namespace quorvane::LocalizedString
