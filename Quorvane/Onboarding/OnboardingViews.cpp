/*
 * Registers the guide under "onboarding" with a factory that builds its model from the fixture's
 * options.
 */
#include "Quorvane/Onboarding/OnboardingViews.hpp"

#include <QJsonObject>
#include <functional>

#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Onboarding/OnboardingModel.hpp"

namespace quorvane::app {

namespace {

QObject* makeOnboarding(const ViewContext& context)
{
    // A missing "onboarding" member reads as an empty object, which gives page 0 with the sample
    // button.
    const QJsonObject options = context.fixture.document.value(QStringLiteral("onboarding")).toObject();
    // An empty lambda still counts as a callback, so the button exists; only the null function
    // below removes it.
    std::function<void()> trySample = [] {};
    if (options.value(QStringLiteral("withoutSample")).toBool()) {
        trySample = nullptr;
    }
    // The context's parent owns both the sink and the model.
    auto* feedback = new FeedbackSink(context.parent);
    auto* model = new OnboardingModel([] {}, trySample, feedback, context.parent);
    model->showPage(options.value(QStringLiteral("page")).toInt(0));
    return model;
}

}  // namespace

void registerOnboardingViews(ViewRegistry& registry)
{
    registry.add({QStringLiteral("onboarding"), QStringLiteral("the three-page first-run guide"),
                  QStringLiteral("Quorvane.Onboarding"), QStringLiteral("OnboardingView"), makeOnboarding});
}

}  // namespace quorvane::app
