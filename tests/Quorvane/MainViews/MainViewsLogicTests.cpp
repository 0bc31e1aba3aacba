// The rules behind the main window's views, without a display: step texts
// to phases, the tracker, the simulated progress and the clock, the error
// card's classes, the criteria popover, the themed backdrop.

#include <gtest/gtest.h>

#include <QTimeZone>
#include <vector>

#include "Quorvane/Scan/ScanErrorMessages.hpp"
#include "Quorvane/Scan/ScanLog.hpp"
#include "Quorvane/Foundation/ChromeBackground.hpp"
#include "Quorvane/MainViews/CriteriaStatusPopover.hpp"
#include "Quorvane/MainViews/MainViewsObject.hpp"
#include "Quorvane/MainViews/ScanErrorClassification.hpp"
#include "Quorvane/Scan/ScanPhaseDisplay.hpp"
#include "Quorvane/MainViews/ScanningCard.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane::app;
namespace design = quorvane::design;
using quorvane::testing::ScopedLanguage;
namespace L = quorvane::LocalizedString;

namespace {

// --- phase display

TEST(ScanPhaseDisplay, EveryPipelineStepReachesItsPhase)
{
    // The expected titles below are English literals, while the titles follow the interface
    // language, so English must stay in force until the last check of the test.
    ScopedLanguage english("en");
    struct Case {
        const char* step;
        const char* symbol;
        const char* title;
    };
    // Several rows share a word and differ in result, so the more specific text has to win:
    // "Binary review signals" gives "terminal" where "Binary metadata" gives "cpu", and "SDK
    // inventory pass" takes the inventory row although it also holds "SDK". Letter case is
    // ignored, and in "1//2" the empty piece between the slashes is dropped, which leaves 1 and 2.
    const std::vector<Case> cases{
        {"Extracting archive", "doc.zipper", "Extracting archive…"},
        {"Locating app", "app.dashed", "Locating app bundle…"},
        {"Starting analysis", "play.fill", "Starting analysis…"},
        {"Inventory", "list.bullet.clipboard", "Building app inventory…"},
        {"Binary scan 0/4", "cpu", "Reading binaries 0/4…"},
        {"Binary scan 3/12", "cpu", "Reading binaries 3/12…"},
        {"BINARY SCAN 3/12", "cpu", "Reading binaries 3/12…"},
        {"Binary scan 1//2", "cpu", "Reading binaries 1/2…"},
        {"Sensitive API scan", "key.fill", "Validating Required Reason APIs…"},
        {"Privacy manifest checks", "lock.shield.fill", "Checking Privacy Manifest…"},
        {"App Store readiness", "checkmark.shield.fill", "Computing submission readiness…"},
        {"Readiness extras", "checklist.checked", "Checking icons, entitlements, and metadata…"},
        {"Plist and size checks", "doc.text.magnifyingglass", "Checking Info.plist and bundle size…"},
        {"Binary metadata", "cpu", "Reading binary metadata…"},
        {"Icon validation", "app.badge", "Validating app icons…"},
        {"Policy validation", "checkmark.seal.fill", "Checking App Store policies…"},
        {"Review extras", "checklist.checked", "Checking review heuristics…"},
        {"Network review signals", "network", "Checking network review signals…"},
        {"Binary review signals", "terminal", "Checking binary review signals…"},
        {"Privacy review signals", "hand.raised.fill", "Checking privacy review signals…"},
        {"Risk calculation", "scope", "Scoring submission…"},
        {"Done", "checkmark.circle.fill", "Scan complete"},
        {"App info", "info.circle.fill", "Reading app information…"},
        {"Finalizing", "sparkles", "Finalizing report…"},
        {"Scan complete", "checkmark.circle.fill", "Scan complete"},
        // Rows no current step reaches still apply to other texts.
        {"Tracking coherence", "hand.raised.fill", "Checking tracking declarations…"},
        {"Readiness summary", "scope", "Preparing readiness summary…"},
        {"SDK inventory pass", "list.bullet.clipboard", "Building app inventory…"},
        {"Vendor SDK audit", "shippingbox.fill", "Inspecting third-party SDKs…"},
        {"Required reason audit", "key.fill", "Validating Required Reason APIs…"},
        {"Entitlement review", "checkmark.seal.fill", "Reviewing entitlements…"},
        {"Analyse terminée", "checkmark.circle.fill", "Scan complete"},
        // Plain substrings: "lexicon" holds "icon".
        {"Lexicon update", "app.badge", "Validating app icons…"},
    };
    // The step is streamed into both checks because one loop serves the whole table; without it a
    // failure would not say which row broke.
    for (const Case& c : cases) {
        const PhaseDisplay phase = phaseDisplay(c.step);
        EXPECT_EQ(phase.symbol, c.symbol) << c.step;
        EXPECT_EQ(phase.title, c.title) << c.step;
    }
}

// Text that matches no row still yields a display: the magnifying glass, with the step itself as
// the title. A caller therefore gets something to show for a step that has no rule.
TEST(ScanPhaseDisplay, UnknownAndMalformedStepsPassThroughUnchanged)
{
    ScopedLanguage english("en");
    // Each counter here breaks one rule: no slash, three numbers, letters for digits, two spaces
    // after "scan". The last text has capitals, which proves that matching without regard to case
    // does not lowercase the title that is shown.
    for (const char* step : {"", "Binary scan 3", "Binary scan 1/2/3", "Binary scan x/y", "binary scan  1/2",
                             "Warming Up The Flux"}) {
        // The parentheses around the braced value are needed: the preprocessor splits macro
        // arguments at commas inside braces, though not at those inside parentheses.
        EXPECT_EQ(phaseDisplay(step), (PhaseDisplay{"magnifyingglass", step})) << step;
    }
    // Numbers are read with their sign and are not checked for sense, so a negative position gives
    // -3 and "+12" gives plain 12.
    EXPECT_EQ(binaryScanProgress("binary scan -3/+12"), (BinaryScanCounter{-3, 12}));
    // This is the largest signed 64-bit value, so it is the last count that still parses; the
    // position may also exceed the total.
    EXPECT_EQ(binaryScanProgress("binary scan 9223372036854775807/1"),
              (BinaryScanCounter{9223372036854775807LL, 1}));
    // Twenty nines do not fit in 64 bits. The result is no counter at all, rather than one clamped
    // or wrapped to another number.
    EXPECT_FALSE(binaryScanProgress("binary scan 99999999999999999999/1"));
    // The words must come in the order "binary scan"; a valid "1/2" after them in another order is
    // not enough.
    EXPECT_FALSE(binaryScanProgress("scan binary 1/2"));
}

TEST(ScanPhaseDisplay, TitlesFollowTheInterfaceLanguage)
{
    // The same step must now give a French title, while the symbol name stays the same in both
    // languages.
    ScopedLanguage language("fr");
    const PhaseDisplay french = phaseDisplay("Sensitive API scan");
    EXPECT_EQ(french.symbol, "key.fill");
    // The expected title comes from the string table, so rewording the French translation does not
    // break this test.
    EXPECT_EQ(french.title, L::text("Validating Required Reason APIs…"));
    // This guards the check above: if the translation were absent and the lookup returned its
    // English key, both sides there would be equal and prove nothing.
    EXPECT_NE(french.title, "Validating Required Reason APIs…");
    // The counter's title is a translated pattern filled with the two parsed numbers, here 2 and
    // 5, not a translated sentence for each count.
    EXPECT_EQ(phaseDisplay("Binary scan 2/5").title, L::format("Reading binaries %lld/%lld…", {2, 5}));
}

TEST(ScanPhaseDisplay, CurrentPhaseFromTheReportThenTheLog)
{
    ScopedLanguage english("en");
    // With neither a reported step nor a logged one there is no phase, which differs from the
    // magnifying glass given for an empty step.
    EXPECT_FALSE(currentPhase(std::nullopt, std::nullopt));
    EXPECT_EQ(currentPhase(std::nullopt, std::string("Done"))->title, "Scan complete");
    // The reported step wins over the logged one: "Inventory" decides the symbol even though the
    // log already says "Done".
    EXPECT_EQ(currentPhase(std::string("Inventory"), std::string("Done"))->symbol, "list.bullet.clipboard");
}

// --- tracker, percentage, simulated progress, clock

TEST(ScanPhaseTracker, StatesByPercent)
{
    // One letter per phase: d(one), a(ctive), p(ending).
    const std::vector<std::pair<int, std::string>> cases{
        {-1, "pppppp"}, {0, "appppp"},   {17, "appppp"},  {18, "dapppp"},  {39, "dapppp"},
        {40, "ddappp"}, {50, "ddappp"},  {64, "ddappp"},  {65, "dddapp"},  {67, "dddapp"},
        {68, "ddddap"}, {91, "ddddap"},  {92, "ddddda"},  {100, "ddddda"}, {101, "dddddd"},
    };
    // The rows sit on both sides of each boundary: phases begin at 0, 18, 40, 65, 68 and 92, and
    // each is done once the next begins. At 67 the fourth phase is active ("dddapp"), at 68 it is
    // done ("ddddap"). A percent of 100 leaves the last phase active; it takes 101 to finish it,
    // and -1 starts none.
    for (const auto& [percent, expected] : cases) {
        std::string states;
        // The loop follows the real phase list, so the six-letter strings also pin its length: a
        // phase added or removed fails every row until the strings are updated.
        for (std::size_t i = 0; i < trackerPhases.size(); ++i) {
            const TrackerState state = trackerState(i, percent);
            states += state == TrackerState::done ? 'd' : state == TrackerState::active ? 'a' : 'p';
        }
        EXPECT_EQ(states, expected) << percent;
    }
}

TEST(ScanPhaseTracker, LookOfEachState)
{
    // A done phase replaces its own symbol with the checkmark, so the "cpu" passed in must not
    // come back.
    const TrackerLook done = trackerLook(TrackerState::done, "cpu", true);
    EXPECT_EQ(done.tint, "successText");
    EXPECT_EQ(done.symbol, "checkmark.circle.fill");
    EXPECT_DOUBLE_EQ(done.fillOpacity, 0.18);
    EXPECT_EQ(done.accessibilityValue, "Done");
    // The active state alone keeps the symbol passed in; the done and pending looks put a fixed
    // one in its place.
    const TrackerLook active = trackerLook(TrackerState::active, "cpu", false);
    EXPECT_EQ(active.symbol, "cpu");
    EXPECT_TRUE(active.semibold);
    EXPECT_DOUBLE_EQ(active.fillOpacity, 0.12);
    EXPECT_EQ(active.accessibilityValue, "Current");
    // A pending phase also drops its symbol, for an empty circle with no fill, and its title takes
    // the secondary style.
    const TrackerLook pending = trackerLook(TrackerState::pending, "cpu", true);
    EXPECT_EQ(pending.symbol, "circle");
    EXPECT_DOUBLE_EQ(pending.fillOpacity, 0);
    EXPECT_TRUE(pending.secondaryTitle);
    EXPECT_EQ(pending.accessibilityValue, "Pending");
}

TEST(ScanningCard, ShownPercentClampsTheReportAndFallsBackToTheSimulation)
{
    // A reported percent is forced into 0 to 100, and the simulated 7 is ignored as long as there
    // is a report, even one out of range.
    EXPECT_EQ(displayPercent(120, 7), 100);
    EXPECT_EQ(displayPercent(-5, 7), 0);
    EXPECT_EQ(displayPercent(42, 7), 42);
    EXPECT_EQ(displayPercent(std::nullopt, 7), 7);
    // What assistive tools read keeps the reported number.
    EXPECT_EQ(scanningAccessibilityValue(120, std::string("Done"), 3), "120% Done");
    // Without a report the simulated number is read out, and without a step the text ends at the
    // percent sign, with no trailing space.
    EXPECT_EQ(scanningAccessibilityValue(std::nullopt, std::nullopt, 12), "12%");
}

TEST(ScanningCard, SimulatedProgressClimbsAndStopsAt95)
{
    EXPECT_EQ(initialSimulatedPercent(false), 0);
    // The flag only moves the starting point, from 0 to 50; the climb checked below begins at 0.
    EXPECT_EQ(initialSimulatedPercent(true), 50);
    // The start value is stored first, so values[n] is the percent after n ticks, which is how the
    // indexes below should be read.
    std::vector<int> values{0};
    for (int tick = 0; tick < 60; ++tick) {
        values.push_back(advanceSimulatedProgress(values.back()));
    }
    EXPECT_EQ((std::vector<int>(values.begin(), values.begin() + 4)), (std::vector<int>{0, 3, 6, 9}));
    // Fourteen ticks of 3 points reach 42. From there the step is 2: tick 15 gives 44, and 16 more
    // ticks give 44 + 32 = 76 at tick 31.
    EXPECT_EQ(values[14], 42);
    EXPECT_EQ(values[15], 44);
    EXPECT_EQ(values[31], 76);
    // From 76, one point a tick is just enough to stand at 95 by tick 50: 19 ticks for 19 points.
    // Ten further ticks must not move it.
    EXPECT_EQ(values[50], 95);
    EXPECT_EQ(values[60], 95);
    // A value already past the ceiling is returned as it is, not pulled back to 95, so the bar
    // does not run backwards.
    EXPECT_EQ(advanceSimulatedProgress(96), 96);
}

TEST(ScanningCard, ClockAndLogTexts)
{
    // The card's clock is the log's elapsed label, from the scan's start.
    MainViewsObject views;
    // A fixed UTC start keeps the time zone and daylight saving of the machine out of the elapsed
    // time.
    const QDateTime start(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    // The span is 65.7 seconds. The fraction is cut, not rounded, giving 65 seconds, and the
    // seconds are padded to two digits after a minute: "1m 05s", not "1m 06s".
    EXPECT_EQ(views.elapsedText(start, start.addMSecs(65'700)), QStringLiteral("1m 05s"));
    // A clock set back during a scan can put now before the start; the label then stays at zero
    // instead of showing a negative time.
    EXPECT_EQ(views.elapsedText(start, start.addSecs(-5)), QStringLiteral("0s"));
    // An invalid start means there is nothing to measure from, so the text is empty rather than
    // "0s".
    EXPECT_EQ(views.elapsedText(QDateTime(), start), QString());
    EXPECT_EQ(logPercentText(42), "[42%]");
}

// --- error card

TEST(ScanErrorCard, KeywordClassesInTheirOrder)
{
    ScopedLanguage english("en");
    struct Case {
        const char* line;
        ScanErrorClass kind;
    };
    // Matching ignores case and the order of the groups decides when a line fits several. "Please
    // export an app.ipa first" is a file type error despite the word "export", and the French line
    // is recognised while the interface is English, so the keywords do not depend on the current
    // language. An empty line is generic.
    const std::vector<Case> cases{
        {"Invalid file type: a photo", ScanErrorClass::unsupportedFileType},
        {"The ZIP archive is truncated", ScanErrorClass::corruptedArchive},
        {"End of central directory record not found", ScanErrorClass::corruptedArchive},
        {"Could not parse PrivacyInfo.xcprivacy", ScanErrorClass::unreadablePrivacyManifest},
        // Group 3 comes before group 4.
        {"Info.plist: PERMISSION refused", ScanErrorClass::unreadablePrivacyManifest},
        {"Operation not permitted", ScanErrorClass::permissionDenied},
        {"SANDBOX refused", ScanErrorClass::permissionDenied},
        {"No such file or directory", ScanErrorClass::fileNoLongerFound},
        {"Please export an app.ipa first", ScanErrorClass::unsupportedFileType},
        {"The Internet connection appears to be offline.", ScanErrorClass::networkUnavailable},
        {"Quorvane ne prend en charge que l’analyse de conformité uniquement les apps iOS",
         ScanErrorClass::iOSAppsOnly},
        {"", ScanErrorClass::generic},
        {"Something odd happened", ScanErrorClass::generic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scanErrorClass(c.line), c.kind) << c.line;
    }
}

TEST(ScanErrorCard, TextsOfEachClass)
{
    ScopedLanguage english("en");
    const ScanErrorCard permission = classifyScanError("Operation not permitted");
    EXPECT_EQ(permission.title, "Permission Denied");
    // This class has a fixed message of its own; the raw line "Operation not permitted" serves to
    // choose the class and is not shown.
    EXPECT_EQ(permission.message, "Quorvane doesn't have permission to read this file. Try opening it via File → "
                                  "Open instead of drag-and-drop.");
    EXPECT_EQ(permission.suggestion, "Try File → Open or move the file out of a protected folder like Downloads.");
    // The spoken label joins title and message behind "Error: " and leaves the suggestion out.
    EXPECT_EQ(scanErrorAccessibilityLabel(permission), "Error: Permission Denied: " + permission.message);

    const ScanErrorCard network = classifyScanError("connection reset");
    EXPECT_EQ(network.title, "Network Unavailable");
    EXPECT_EQ(network.suggestion, "Check your Wi-Fi or Ethernet connection.");

    // The generic class shows the line less a leading "Error: ", exactly.
    EXPECT_EQ(classifyScanError("Error: disk full").message, "disk full");
    // The prefix is removed only with this exact spelling and only at the very start, so a
    // lowercase "error: " and an "Error: " further in both stay in the message.
    EXPECT_EQ(classifyScanError("error: disk full").message, "error: disk full");
    EXPECT_EQ(classifyScanError("Disk Error: full").message, "Disk Error: full");
    // An empty line still gives a usable card: the message is empty, but title and suggestion are
    // filled.
    const ScanErrorCard empty = classifyScanError("");
    EXPECT_EQ(empty.title, "Something went wrong");
    EXPECT_EQ(empty.message, "");
    EXPECT_EQ(empty.suggestion, "Please try again. If the issue persists, scan another build or restart the app.");

    // A missing file shows its own line, prefix and all.
    const ScanErrorCard missing = classifyScanError("Error: no such file: /tmp/App.ipa");
    EXPECT_EQ(missing.kind, ScanErrorClass::fileNoLongerFound);
    EXPECT_EQ(missing.message, "Error: no such file: /tmp/App.ipa");
}

// The window's own lines are read for what they say, not by a word of the
// path or file name inside them.
TEST(ScanErrorCard, OwnLinesAreClassifiedAsWhatTheySayInEveryLanguage)
{
    for (const char* code : {"en", "fr", "es"}) {
        // The language is set inside the loop, before the lines are built, because they are made
        // from the translated texts and must match the language in force when they are classified.
        ScopedLanguage language(code);
        struct Case {
            // The lines are put together at run time, so each case must own its string; a pointer
            // into a temporary would dangle once the table is built.
            std::string line;
            ScanErrorClass kind;
        };
        // The inserted names are chosen to mislead: "Release.zip" holds an archive keyword,
        // "manifest" and "plist" hold privacy manifest ones. The expected class comes from the
        // sentence around them.
        const std::vector<Case> cases{
            {L::format("File not found at path: %@", {std::string("/builds/Release.zip")}),
             ScanErrorClass::fileNoLongerFound},
            {L::format("File not found at path: %@", {std::string("/builds/App.xcarchive")}),
             ScanErrorClass::fileNoLongerFound},
            {L::format("Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. "
                       "(Found: %@)",
                       {std::string("manifest")}),
             ScanErrorClass::unsupportedFileType},
            {L::format("Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: %@)",
                       {std::string("plist")}),
             ScanErrorClass::unsupportedFileType},
            {L::text("Quorvane currently supports iOS app compliance analysis only."), ScanErrorClass::iOSAppsOnly},
            {L::text("Permission Denied") + " \u2014 " + "Archive.zip: operation not permitted",
             ScanErrorClass::permissionDenied},
            {L::text("File No Longer Found") + " \u2014 " + "no such file: Release.zip",
             ScanErrorClass::fileNoLongerFound},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(scanErrorClass(c.line), c.kind) << code << ": " << c.line;
        }
        // A failed export's line shows what follows its title: the export,
        // its path (here one that holds keywords of other classes) and why.
        const std::string exportLine =
            exportFailureLine(ExportKind::markdownBrief, QStringLiteral("/tmp/manifest.zip/brief.md"),
                              QStringLiteral("Permission denied"))
                .toStdString();
        const ScanErrorCard failedExport = classifyScanError(exportLine);
        EXPECT_EQ(failedExport.kind, ScanErrorClass::exportFailed) << code;
        EXPECT_EQ(failedExport.title, L::text("Export Failed")) << code;
        // The path must survive whole, since it is the part that tells the user which file could
        // not be written.
        EXPECT_NE(failedExport.message.find("/tmp/manifest.zip/brief.md"), std::string::npos) << code;
        // Joining title, dash and message gives back the original line, so the message is exactly
        // the remainder, with nothing trimmed or lost.
        EXPECT_EQ(exportLine, L::text("Export Failed") + " \u2014 " + failedExport.message) << code;
        // A failed scan's missing-file line shows what follows its title.
        const ScanErrorCard gone = classifyScanError(L::text("File No Longer Found") + " \u2014 no such file: A.zip");
        // Here the title in front is cut away, unlike the bare "Error: no such file" line in the
        // test above, which is shown in full.
        EXPECT_EQ(gone.message, "no such file: A.zip") << code;
        EXPECT_EQ(gone.title, L::text("File No Longer Found")) << code;
        // The keyword table alone would have said archive.
        EXPECT_EQ(classifyByKeywords(L::format("File not found at path: %@", {std::string("/b/Release.zip")})),
                  ScanErrorClass::corruptedArchive)
            << code;
    }
}

// --- criteria popover

TEST(CriteriaPopover, StatesFromTheWindowsCriteriaStatus)
{
    ScopedLanguage english("en");
    // The expected changelog whenever there is no text to show, with or without a known update.
    const QString fallback =
        QStringLiteral("No newer criteria pack is available. This report uses the current installed rules.");

    CriteriaPopoverInput none;
    CriteriaPopoverState state = criteriaPopoverState(none);
    EXPECT_EQ(state.title, QStringLiteral("Criteria are up to date."));
    EXPECT_EQ(state.symbol, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(state.tint, QStringLiteral("successText"));
    // No installed pack: no version, an em dash.
    EXPECT_EQ(state.currentVersion, QStringLiteral("\u2014"));
    // These are optionals, so the checks ask whether a value is present: before any check has run
    // there is neither a date nor an available version.
    EXPECT_FALSE(state.lastChecked);
    EXPECT_FALSE(state.availableVersion);
    EXPECT_EQ(state.changelog, fallback);
    EXPECT_EQ(state.action, CriteriaPopoverAction::none);

    // The same input is changed step by step from here on, so the cases below depend on their
    // order and on the fields set before them.
    CriteriaPopoverInput update;
    update.installedVersion = "2026.01.1";
    update.updateVersion = "2026.03.1";
    update.changelog = "\n\n  New gates.\nTwo lines.  \n";
    state = criteriaPopoverState(update);
    EXPECT_EQ(state.title, QStringLiteral("Update available"));
    EXPECT_EQ(state.symbol, QStringLiteral("arrow.clockwise.circle.fill"));
    EXPECT_EQ(state.tint, QStringLiteral("amber"));
    EXPECT_EQ(state.currentVersion, QStringLiteral("2026.01.1"));
    EXPECT_EQ(state.availableVersion, QStringLiteral("2026.03.1"));
    // White space is trimmed at both ends only; the line break between the two sentences is kept.
    EXPECT_EQ(state.changelog, QStringLiteral("New gates.\nTwo lines."));
    EXPECT_EQ(state.action, CriteriaPopoverAction::install);

    // Text made of white space alone is empty once trimmed, so it counts as no changelog, just
    // like the unset value below.
    for (const char* blank : {"", "  \n\t"}) {
        update.changelog = blank;
        EXPECT_EQ(criteriaPopoverState(update).changelog, fallback);
    }
    update.changelog.reset();
    EXPECT_EQ(criteriaPopoverState(update).changelog, fallback);

    // The update version is still set, yet the install action gives way to the installing one, so
    // a second install cannot be started meanwhile.
    update.isInstalling = true;
    EXPECT_EQ(criteriaPopoverState(update).action, CriteriaPopoverAction::installing);

    // A check keeps the last known symbol and rows, and offers no button.
    update.isInstalling = false;
    update.isChecking = true;
    state = criteriaPopoverState(update);
    EXPECT_EQ(state.title, QStringLiteral("Checking…"));
    EXPECT_EQ(state.symbol, QStringLiteral("arrow.clockwise.circle.fill"));
    EXPECT_TRUE(state.availableVersion);
    EXPECT_EQ(state.action, CriteriaPopoverAction::checking);

    // The status line stands apart, an empty one included.
    CriteriaPopoverInput failed;
    failed.statusMessage = QString();
    failed.statusIsSuccess = false;
    state = criteriaPopoverState(failed);
    // This tests presence, not content: an empty message must not be mistaken for having none.
    EXPECT_TRUE(state.statusMessage);
    EXPECT_FALSE(state.statusIsSuccess);

    // A failed check never reads "up to date" above its error; a known
    // update still leads.
    failed.checkFailed = true;
    failed.statusMessage = QStringLiteral("The criteria feed could not be reached.");
    state = criteriaPopoverState(failed);
    EXPECT_EQ(state.title, QStringLiteral("Verification unavailable"));
    EXPECT_EQ(state.symbol, QStringLiteral("wifi.exclamationmark"));
    EXPECT_EQ(state.tint, QStringLiteral("amber"));
    // The failure flag stays set from here on, which shows the order of the titles: a running
    // check comes first, then a known update, then the failed check, and "up to date" only when
    // none of them holds.
    failed.updateVersion = "2026.03.1";
    EXPECT_EQ(criteriaPopoverState(failed).title, QStringLiteral("Update available"));
    failed.isChecking = true;
    EXPECT_EQ(criteriaPopoverState(failed).title, QStringLiteral("Checking…"));

    // Never the English "bundled", in any language, nor for the built-in
    // pack's own name.
    for (const char* language : {"en", "fr", "es"}) {
        ScopedLanguage scoped(language);
        // Three ways of having no version to name: no value, an empty string and the built-in
        // pack's name. All must end in the same dash.
        for (const std::optional<std::string>& installed :
             {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("bundled")}) {
            CriteriaPopoverInput input;
            input.installedVersion = installed;
            EXPECT_EQ(criteriaPopoverState(input).currentVersion, QStringLiteral("\u2014")) << language;
        }
    }
}

TEST(CriteriaPopover, LastCheckedUsesTheInterfaceLanguagesMediumPattern)
{
    // A UTC time in the afternoon shows both clock styles: 15:07 becomes 3:07 PM in English and
    // stays 15:07 in French and Spanish.
    const QDateTime when(QDate(2025, 3, 4), QTime(15, 7), QTimeZone::utc());
    // The language is an argument here, so three patterns can be checked without changing the
    // interface language.
    EXPECT_EQ(mediumDateTime(when, "en"), QStringLiteral("Mar 4, 2025 at 3:07 PM"));
    EXPECT_EQ(mediumDateTime(when, "fr"), QStringLiteral("4 mars 2025 à 15:07"));
    EXPECT_EQ(mediumDateTime(when, "es"), QStringLiteral("4 mar 2025, 15:07"));

    ScopedLanguage french("fr");
    CriteriaPopoverInput input;
    input.lastCheckedAt = when;
    // The popover formats with the language carried in its input, so the locale must be read after
    // French has been set above.
    input.language = L::currentLocale();
    EXPECT_EQ(criteriaPopoverState(input).lastChecked, QStringLiteral("4 mars 2025 à 15:07"));
}

// --- themed backdrop

TEST(ChromeBackground, FourLayersForEveryThemeAndScheme)
{
    using design::ColorScheme;
    using design::srgb;
    // Only the first two colours of the base gradient are listed; for the third, the test checks
    // just that it exists.
    struct Case {
        const char* theme;
        ColorScheme scheme;
        design::Rgba first;
        design::Rgba middle;
        bool diagonal;
    };
    const std::vector<Case> cases{
        {"classic", ColorScheme::dark, srgb(0.118, 0.122, 0.128), srgb(0.103, 0.108, 0.113), false},
        {"classic", ColorScheme::light, srgb(0.986, 0.988, 0.992), srgb(0.962, 0.968, 0.976), false},
        {"appleBlack", ColorScheme::dark, srgb(0, 0, 0), srgb(0.02, 0.022, 0.026), false},
        {"appleBlack", ColorScheme::light, srgb(0.986, 0.988, 0.992), srgb(0.962, 0.968, 0.976), false},
        {"tlou", ColorScheme::dark, srgb(0.055, 0.058, 0.05), srgb(0.155, 0.142, 0.104), true},
        {"tlou", ColorScheme::light, srgb(0.948, 0.92, 0.812), srgb(0.87, 0.835, 0.72), true},
        {"zen", ColorScheme::dark, srgb(0.03, 0.07, 0.052), srgb(0.078, 0.132, 0.1), true},
        {"zen", ColorScheme::light, srgb(0.958, 0.952, 0.898), srgb(0.884, 0.914, 0.81), true},
    };
    for (const Case& c : cases) {
        const auto layers = chromeBackground(c.theme, c.scheme);
        const bool dark = c.scheme == ColorScheme::dark;
        // The checks below carry no message of their own, so this trace adds the theme and scheme
        // to each failure.
        SCOPED_TRACE(std::string(c.theme) + (dark ? " dark" : " light"));
        // An ASSERT, because the next lines index into the colours: with fewer than two, going on
        // would read past the end. It ends the whole test, so the remaining themes are not run.
        ASSERT_EQ(layers[0].colors.size(), 3u);
        EXPECT_EQ(layers[0].colors[0], c.first);
        EXPECT_EQ(layers[0].colors[1], c.middle);
        // Points are fractions of the area. Diagonal themes run from corner (0, 0) to corner (1,
        // 1), the others straight down the middle, with x fixed at 0.5.
        EXPECT_EQ(layers[0].start, c.diagonal ? (design::UnitPoint{0, 0}) : (design::UnitPoint{0.5, 0}));
        EXPECT_EQ(layers[0].end, c.diagonal ? (design::UnitPoint{1, 1}) : (design::UnitPoint{0.5, 1}));
        // Tint wash, sheen and shade.
        EXPECT_EQ(layers[1].end, (design::UnitPoint{0.78, 0.58}));
        EXPECT_DOUBLE_EQ(layers[1].colors[0].a, dark ? 0.04 : 0.024);
        EXPECT_DOUBLE_EQ(layers[1].colors[1].a, dark ? 0.03 : 0.01);
        EXPECT_DOUBLE_EQ(layers[2].colors[0].a, dark ? 0.018 : 0.04);
        // In the dark scheme the shade has zero opacity but the layer is still there, so all
        // themes keep four layers and the same indexes.
        EXPECT_DOUBLE_EQ(layers[3].colors[0].a, dark ? 0 : 0.016);
        EXPECT_EQ(layers[3].start, (design::UnitPoint{0.5, 1}));
    }
    // The wash colours are nearly transparent, 0.024 here, so the opacity is raised to 1 before
    // comparing and only the hue is tested.
    EXPECT_EQ(chromeBackground("zen", ColorScheme::light)[1].colors[0].withOpacity(1), srgb(0.27, 0.56, 0.36));
    EXPECT_EQ(chromeBackground("tlou", ColorScheme::dark)[1].colors[1].withOpacity(1), srgb(0.33, 0.285, 0.15));
    EXPECT_EQ(chromeBackground("classic", ColorScheme::dark)[1].colors[0].withOpacity(1), design::Theme::Colors::blue);
    // An exact stored name or classic.
    for (const char* other : {"Classic", "obsidian", ""}) {
        // Names are compared with their case, so "Classic" is as unknown as "obsidian" or an empty
        // name. The whole backdrop is compared, not just the colours in the table.
        EXPECT_EQ(chromeBackground(other, ColorScheme::dark), chromeBackground("classic", ColorScheme::dark)) << other;
    }
    // This theme has a look of its own only in the dark scheme; in the light one it matches
    // classic in every layer, so a change to light classic must reach both.
    EXPECT_EQ(chromeBackground("appleBlack", ColorScheme::light), chromeBackground("classic", ColorScheme::light));
}

}  // namespace
