// The results screen's view states: each value notifies through its own
// signal (the review-context banner's values through one), once per step
// that really changed it.

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Quorvane/Foundation/ResultsScreenState.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"

using namespace quorvane::app;

namespace {

using Names = std::vector<std::string>;

// Gives each case a state of its own with a clock that the case moves by hand. The clock is
// declared before the state, and so is the feedback sink, because the state gets pointers to both:
// members are built in order of declaration and destroyed in reverse, so the pointers stay valid
// for the state's whole life.
struct Screen {
    ManualScheduler clock;
    FeedbackSink feedback;
    ResultsScreenState state{&clock, &feedback};
};

// Every notify signal of the state, listened to.
class Listener {
public:
    // Walks the meta-object instead of a written list, so a property added later is listened to
    // without a change here. It counts from its construction on, so it has to be built after a
    // case's preparation.
    explicit Listener(ResultsScreenState& state)
    {
        const QMetaObject& meta = ResultsScreenState::staticMetaObject;
        std::set<std::string> seen;
        // Starting at the offset leaves out inherited properties, such as QObject's objectName.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaMethod signal = meta.property(i).notifySignal();
            const std::string name = signal.name().toStdString();
            // Properties that share a signal get one spy between them. Without this set the
            // banner's signal would be spied on four times, and one emission would be reported as
            // four.
            if (seen.insert(name).second) {
                // The "2" is the prefix that Qt's SIGNAL() macro puts before a signature; the
                // string-based QSignalSpy constructor needs it to take the text for a signal.
                const QByteArray signature = "2" + signal.methodSignature();
                // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector
                // holds it through a pointer that can move when the vector grows.
                spies_.push_back({name, std::make_unique<QSignalSpy>(&state, signature.constData())});
            }
        }
    }

    // The signals sent since the last call, each as often as it was sent.
    Names take()
    {
        // The result works as a multiset: a signal sent twice appears twice, one not sent is
        // absent.
        Names sent;
        for (auto& [name, spy] : spies_) {
            sent.insert(sent.end(), static_cast<std::size_t>(spy->size()), name);
            // Clearing drops the recorded emissions but leaves the spy connected, so the next call
            // reports only what came after this one.
            spy->clear();
        }
        // The names were gathered spy by spy, so the order of emission between different signals
        // is already lost. Sorting gives a fixed order to compare; the cases therefore check which
        // signals came and how often, not their sequence.
        std::sort(sent.begin(), sent.end());
        return sent;
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> spies_;
};

// Takes its argument by value and returns the sorted copy, so the const case table stays as
// written and its lists can name the signals in any order.
Names sorted(Names names)
{
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(ResultsScreenState, EveryPropertyHasItsOwnNotifySignal)
{
    const QMetaObject& meta = ResultsScreenState::staticMetaObject;
    // A single catch-all signal would make every binding re-evaluate on any change; -1 means that
    // no such signal exists, inherited ones included.
    EXPECT_EQ(meta.indexOfSignal("changed()"), -1);
    // The four properties exempt from the naming rule below, as they change together and share one
    // signal.
    const std::set<std::string> banner = {"hasReviewContextStatus", "reviewContextStatusMessage",
                                          "reviewContextStatusTitle", "reviewContextStatusIsError"};
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const std::string name = property.name();
        // An assertion that ends the test, since the signal's name is read further down and would
        // be meaningless without a signal.
        ASSERT_TRUE(property.hasNotifySignal()) << name;
        EXPECT_TRUE(property.isFinal()) << name;
        // For example, "showInspector" must notify through "showInspectorChanged", while
        // "reviewContextStatusTitle" must use "reviewContextStatusChanged".
        const std::string expected = banner.count(name) ? "reviewContextStatusChanged" : name + "Changed";
        EXPECT_EQ(property.notifySignal().name().toStdString(), expected);
    }
}

// Each step on a fresh state (after its preparation), then the same step
// again: the signals each sends.
TEST(ResultsScreenState, EachStepNotifiesOnlyWhatItReallyChanged)
{
    using Step = std::function<void(Screen&)>;
    // The second list is for the same action run on the state the first run left behind, not on a
    // new one. For "section toggle" the first run sends sectionAnimatedChanged and the section's
    // own signal; the second sends just the section's, because the animation flag already has its
    // value.
    struct Case {
        const char* what;
        Step prepare;
        Step act;
        Names first;
        Names again;
    };
    const Step nothing = [](Screen&) {};
    // Advances the clock past both waits in one go, so the toast appears and disappears within the
    // action. That is why its visibility signal is expected twice per run.
    const auto toast = [](Screen& s) {
        s.state.showExportSuccess();
        s.clock.advance(ResultsScreenState::toastFirstWaitMs + ResultsScreenState::toastSecondWaitMs);
    };
    // Advances by exactly the delay, so a reveal must be due at that moment and not one tick
    // later. As the preparation of "reset and reveal, not yet due" it leaves the content shown, so
    // the hiding done by that action, which does not move the clock, can be seen.
    const auto reveal = [](Screen& s) {
        s.state.scheduleReveal();
        s.clock.advance(ResultsScreenState::revealDelayMs);
    };
    // Serves both as an action with its own signal and as the preparation for the cases where the
    // animation flags must stay silent.
    const auto reduceMotion = [](Screen& s) { s.state.setReduceMotion(true); };
    // Passes the same three values on each call, so a repeated call must send nothing. The error
    // case changes only the flag, which is enough for one signal.
    const auto withStatus = [](Screen& s) { s.state.setReviewContextStatus("Import", false, "Imported"); };

    // A setter case has to pass a value different from the starting one, or its first list would
    // be empty.
    const std::vector<Case> cases = {
        // The setters: their own signal, then nothing.
        {"inspector", nothing, [](Screen& s) { s.state.setShowInspector(true); }, {"showInspectorChanged"}, {}},
        {"checklist alert", nothing, [](Screen& s) { s.state.setShowChecklistCopiedAlert(true); },
         {"showChecklistCopiedAlertChanged"}, {}},
        {"JSON alert", nothing, [](Screen& s) { s.state.setShowJSONCopiedAlert(true); },
         {"showJSONCopiedAlertChanged"}, {}},
        {"remediation saved alert", nothing, [](Screen& s) { s.state.setShowRemediationSavedAlert(true); },
         {"showRemediationSavedAlertChanged"}, {}},
        {"remediation copied alert", nothing, [](Screen& s) { s.state.setShowRemediationCopiedAlert(true); },
         {"showRemediationCopiedAlertChanged"}, {}},
        {"machine JSON alert", nothing, [](Screen& s) { s.state.setShowMachineJSONCopiedAlert(true); },
         {"showMachineJSONCopiedAlertChanged"}, {}},
        {"submission pack alert", nothing, [](Screen& s) { s.state.setShowSubmissionPackSavedAlert(true); },
         {"showSubmissionPackSavedAlertChanged"}, {}},
        {"scan diff details", nothing, [](Screen& s) { s.state.setShowScanDiffDetails(true); },
         {"showScanDiffDetailsChanged"}, {}},
        {"gate evidence", nothing, [](Screen& s) { s.state.setShowReviewGateEvidence(true); },
         {"showReviewGateEvidenceChanged"}, {}},
        {"context importer", nothing, [](Screen& s) { s.state.setShowReviewContextImporter(true); },
         {"showReviewContextImporterChanged"}, {}},
        {"reduce motion", nothing, reduceMotion, {"reduceMotionChanged"}, {}},
        {"gate kind", nothing, [](Screen& s) { s.state.setSelectedReviewGateKind("privacy"); },
         {"selectedReviewGateKindChanged"}, {}},
        {"room tab", nothing, [](Screen& s) { s.state.setSelectedReviewRoomTab("fixes"); },
         {"selectedReviewRoomTabChanged"}, {}},
        {"scenario", nothing, [](Screen& s) { s.state.setSelectedReviewContextScenario("mixed"); },
         {"selectedReviewContextScenarioChanged"}, {}},
        {"the values already held", nothing,
         [](Screen& s) {
             // These are the values a new state starts with, so even the first run is silent.
             // Closing an inspector that is not open and clearing a banner that is not set count
             // as no change too.
             s.state.setShowInspector(false);
             s.state.setSelectedReviewGateKind("binaryUpload");
             s.state.setSelectedReviewRoomTab("review");
             s.state.setSelectedReviewContextScenario("clean");
             s.state.closeInspector();
             s.state.clearReviewContextStatus();
         },
         {}, {}},

        // The controls' actions: a trigger flips every time.
        {"inspector toggle", nothing, [](Screen& s) { s.state.toggleInspector(); },
         {"inspectorHapticTriggerChanged", "showInspectorChanged"},
         {"inspectorHapticTriggerChanged", "showInspectorChanged"}},
        {"inspector closed", [](Screen& s) { s.state.setShowInspector(true); },
         [](Screen& s) { s.state.closeInspector(); }, {"showInspectorChanged"}, {}},
        {"section toggle", nothing, [](Screen& s) { s.state.toggleSection("appStore"); },
         {"sectionAnimatedChanged", "showAppStoreSectionChanged"}, {"showAppStoreSectionChanged"}},
        {"section toggle under reduce motion", reduceMotion, [](Screen& s) { s.state.toggleSection("privacy"); },
         {"showPrivacySectionChanged"}, {"showPrivacySectionChanged"}},
        {"build section toggle", nothing, [](Screen& s) { s.state.toggleSection("build"); },
         {"sectionAnimatedChanged", "showBuildSectionChanged"}, {"showBuildSectionChanged"}},
        {"unknown section", nothing, [](Screen& s) { s.state.toggleSection("other"); }, {}, {}},
        {"scan diff opened", nothing, [](Screen& s) { s.state.openScanDiffDetails(); },
         {"scanDiffHapticTriggerChanged", "showScanDiffDetailsChanged"}, {"scanDiffHapticTriggerChanged"}},
        {"sample archive feedback", nothing, [](Screen& s) { s.state.flipSampleArchiveTrigger(); },
         {"sampleArchiveHapticTriggerChanged"}, {"sampleArchiveHapticTriggerChanged"}},
        {"room toolbar feedback", nothing, [](Screen& s) { s.state.flipReviewRoomToolbarTrigger(); },
         {"reviewRoomToolbarHapticTriggerChanged"}, {"reviewRoomToolbarHapticTriggerChanged"}},
        {"PDF export feedback", nothing, [](Screen& s) { s.state.flipExportPDFTrigger(); },
         {"exportPDFHapticTriggerChanged"}, {"exportPDFHapticTriggerChanged"}},
        {"context success feedback", nothing, [](Screen& s) { s.state.flipReviewContextSuccessTrigger(); },
         {"reviewContextSuccessHapticTriggerChanged"}, {"reviewContextSuccessHapticTriggerChanged"}},
        {"context error feedback", nothing, [](Screen& s) { s.state.flipReviewContextErrorTrigger(); },
         {"reviewContextErrorHapticTriggerChanged"}, {"reviewContextErrorHapticTriggerChanged"}},

        // The banner: its values as one.
        {"status set", nothing, withStatus, {"reviewContextStatusChanged"}, {}},
        {"status with an empty message", nothing,
         [](Screen& s) { s.state.setReviewContextStatus(QString(), false, QString()); },
         {"reviewContextStatusChanged"}, {}},
        {"status turned to an error", withStatus,
         [](Screen& s) { s.state.setReviewContextStatus("Import", true, "Imported"); },
         {"reviewContextStatusChanged"}, {}},
        {"status cleared", withStatus, [](Screen& s) { s.state.clearReviewContextStatus(); },
         {"reviewContextStatusChanged"}, {}},

        // The screen's life.
        {"reset",
         [](Screen& s) {
             // One toggle moves two values, the build section and the animation flag. The reset
             // puts both back, so both signals are in its expected list.
             s.state.toggleSection("build");
             s.state.setSelectedReviewRoomTab("dossier");
             s.state.setShowReviewGateEvidence(true);
             // The inspector and the JSON alert are set here, yet their signals are missing from
             // the expected list: the reset must leave these two alone.
             s.state.setShowInspector(true);
             s.state.setShowJSONCopiedAlert(true);
             s.state.setReviewContextStatus("Import", true, "Failed");
         },
         [](Screen& s) { s.state.resetTransientState("privacy"); },
         {"selectedReviewGateKindChanged", "showReviewGateEvidenceChanged", "showBuildSectionChanged",
          "sectionAnimatedChanged", "selectedReviewRoomTabChanged", "reviewContextStatusChanged"},
         {}},
        {"reveal", nothing, reveal, {"revealAnimatedChanged", "revealSecondaryContentChanged"},
         // Hidden again at once, then shown with its animation.
         {"revealAnimatedChanged", "revealAnimatedChanged", "revealSecondaryContentChanged",
          "revealSecondaryContentChanged"}},
        {"reveal under reduce motion", reduceMotion, reveal, {"revealSecondaryContentChanged"}, {}},
        {"reset and reveal, not yet due", reveal,
         [](Screen& s) { s.state.resetAndReveal("binaryUpload"); },
         {"revealAnimatedChanged", "revealSecondaryContentChanged"}, {}},
        {"export toast, shown and gone", nothing, toast,
         {"exportSuccessHapticTriggerChanged", "toastAnimatedChanged", "showExportSuccessToastChanged",
          "showExportSuccessToastChanged"},
         {"exportSuccessHapticTriggerChanged", "showExportSuccessToastChanged", "showExportSuccessToastChanged"}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case, so that no value or pending timer carries over from the
        // previous one.
        Screen screen;
        c.prepare(screen);
        // Attached only now, so signals sent by the preparation are not counted as the action's.
        Listener listener(screen.state);
        c.act(screen);
        EXPECT_EQ(listener.take(), sorted(c.first));
        // Runs on the same screen without preparing it again; the take() above has emptied the
        // spies, so only the repeat is counted.
        c.act(screen);
        EXPECT_EQ(listener.take(), sorted(c.again));
    }
}
