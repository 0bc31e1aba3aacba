#pragma once
// The review room and the review-context lab as registered views
// ("review-room", "review-context-lab"), shown with the fixture's scan
// result and this block of the fixture:
//   "reviewRoom": { "allowsSampleContext": bool (the built-in sample build),
//                   "scenario": a sample scenario whose context is imported,
//                   "selectedScenario": the lab's scenario, "tab": a workspace tab,
//                   "gate": a gate kind, "showEvidence": bool,
//                   "transporterLog": an upload log's text, imported }
// Imports act in the process as the window would: a pasted log is parsed,
// pasted metadata audited, a scenario loaded from the built-in samples.

#include <QJsonObject>
#include <QObject>
#include <memory>

#include "QuorvaneCore/Model/ScanResult.hpp"

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

class ReviewRoomModel;
class ViewRegistry;

// A model over result (none: no result) with in-process imports, its
// clipboard, feedback and AI keys owned by parent; the Fixes tab's cards
// explain through the app's AI explainer with the keys of the fixture's
// "aiKeys" and preferences (none: AI stays off).
ReviewRoomModel* makeReviewRoomPreview(const std::optional<quorvane::ScanResult>& result, const QJsonObject& options,
                                       QObject* parent, std::shared_ptr<const quorvane::Preferences> preferences = nullptr,
                                       const QJsonObject& fixture = {});

void registerReviewRoomViews(ViewRegistry& registry);

}  // namespace quorvane::app
