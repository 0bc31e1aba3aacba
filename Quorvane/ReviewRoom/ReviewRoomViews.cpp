/*
 * Builds a review room from a fixture's options and offers it as two registered views. Both views
 * share one factory: it makes the window, applies the imports to the window's review context,
 * creates the room on that window and then makes the selections on the room. The lab view differs
 * only in a last step that opens the lab.
 */
#include "Quorvane/ReviewRoom/ReviewRoomViews.hpp"

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomModel.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomPresenter.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ScanReviewContext.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"

namespace quorvane::app {

ReviewRoomModel* makeReviewRoomPreview(ScanActions& window, const QJsonObject& options)
{
    ScanViewModel& scan = *window.scan();
    // The built-in sample build is the one whose room offers the sample
    // scenarios.
    scan.setUsingSyntheticSampleIPA(options.value(QStringLiteral("allowsSampleContext")).toBool());
    // Context comes in through the window's own imports, as from the lab.
    ScanReviewContext& context = *window.reviewContext();
    // A missing option reads as an empty string, and a sample is applied only when the name
    // resolves to a scenario.
    if (const auto scenario = reviewroom::scenarioFromName(options.value(QStringLiteral("scenario")).toString())) {
        (void)context.applySample(*scenario);
    }
    // An upload log pasted: what the room hands on of a paste.
    if (const QString log = options.value(QStringLiteral("transporterLog")).toString(); !log.isEmpty()) {
        // The check and the import both see the stripped text. When the check reports a problem,
        // nothing is imported and the context stays as it was.
        const QString text = reviewroom::withoutTerminalSequences(log);
        if (!reviewroom::pastedTextProblem(text)) {
            (void)context.importTransporterLog(text);
        }
    }

    // The room goes with the window it shows.
    auto* model = new ReviewRoomModel(&window);
    model->showWindow(&window);
    // The selections are made only when their key is present, so a missing key keeps the room's
    // own choice. showEvidence below is set either way, to false when missing.
    if (options.contains(QStringLiteral("selectedScenario"))) {
        model->selectScenario(options.value(QStringLiteral("selectedScenario")).toString());
    }
    if (options.contains(QStringLiteral("tab"))) {
        model->selectTab(options.value(QStringLiteral("tab")).toString());
    }
    if (options.contains(QStringLiteral("gate"))) {
        model->selectGate(options.value(QStringLiteral("gate")).toString());
    }
    model->setShowEvidence(options.value(QStringLiteral("showEvidence")).toBool());
    return model;
}

void registerReviewRoomViews(ViewRegistry& registry, ViewFactory makeWindow)
{
    auto make = [makeWindow](bool lab) {
        // The inner function holds its own copies of makeWindow and lab, because it is called
        // after this registration has returned.
        return [makeWindow, lab](const ViewContext& context) -> QObject* {
            auto* window = qobject_cast<ScanActions*>(makeWindow(context));
            if (!window) {
                return nullptr;
            }
            ReviewRoomModel* model =
                makeReviewRoomPreview(*window, context.fixture.document.value(QStringLiteral("reviewRoom")).toObject());
            if (lab) {
                model->openLab();
            }
            return model;
        };
    };
    registry.add({QStringLiteral("review-room"), QStringLiteral("the review room panel of the fixture's scan result"),
                  QStringLiteral("Quorvane.ReviewRoom"), QStringLiteral("ReviewRoomPanelView"), make(false)});
    registry.add({QStringLiteral("review-context-lab"),
                  QStringLiteral("the review-context lab of the fixture's scan result"), QStringLiteral("Quorvane.ReviewRoom"),
                  QStringLiteral("ReviewContextLabView"), make(true)});
}

}  // namespace quorvane::app
