#pragma once
// The review room and the review-context lab as registered views
// ("review-room", "review-context-lab"): the room of a main window whose
// scan holds the fixture's scan result, as the results screen shows it,
// with this block of the fixture:
//   "reviewRoom": { "allowsSampleContext": bool (the built-in sample build),
//                   "scenario": a sample scenario whose context is imported,
//                   "selectedScenario": the lab's scenario, "tab": a workspace tab,
//                   "gate": a gate kind, "showEvidence": bool,
//                   "transporterLog": an upload log's text, imported as pasted }
// Every import, there and from the shown controls, is the window's own.

#include <QJsonObject>

#include "Quorvane/Foundation/ViewRegistry.hpp"

namespace quorvane::app {

class ReviewRoomModel;
class ScanActions;

// The room of window (owned by it) with the options above applied through
// the window and the room.
ReviewRoomModel* makeReviewRoomPreview(ScanActions& window, const QJsonObject& options);

// makeWindow makes the window whose scan the room shows (the shell's main
// window model).
void registerReviewRoomViews(ViewRegistry& registry, ViewFactory makeWindow);

}  // namespace quorvane::app
