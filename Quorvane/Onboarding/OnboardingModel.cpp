/*
 * Keeps the guide's current page and turns its buttons into feedback, callbacks and signals. Page
 * changes go through showPage, which clamps the number and signals only a real change. Both ways
 * into a scan play their impact, ask for dismissal, run the stored callback if there is one and
 * then emit their own signal, so one model serves C++ and QML owners.
 */
#include "Quorvane/Onboarding/OnboardingModel.hpp"

#include <algorithm>

#include "Quorvane/Foundation/Services.hpp"

namespace quorvane::app {

std::optional<QColor> onboardingPageAccent(int page)
{
    switch (page) {
    case 1: return QColor::fromRgbF(0.22f, 0.58f, 0.92f);
    case 2: return QColor::fromRgbF(0.18f, 0.72f, 0.52f);
    default: return std::nullopt;
    }
}

OnboardingModel::OnboardingModel(QObject* parent) : QObject(parent) {}

// The flag is read from the member, not the parameter, which has been moved from by then. This
// relies on onTrySample_ being declared before hasTrySample_.
OnboardingModel::OnboardingModel(std::function<void()> onOpenFile, std::function<void()> onTrySample,
                                 FeedbackSink* feedback, QObject* parent)
    : QObject(parent),
      onOpenFile_(std::move(onOpenFile)),
      onTrySample_(std::move(onTrySample)),
      feedback_(feedback),
      hasTrySample_(static_cast<bool>(onTrySample_))
{
}

void OnboardingModel::setHasTrySample(bool has)
{
    if (has != hasTrySample_) {
        hasTrySample_ = has;
        emit hasTrySampleChanged();
    }
}

QObject* OnboardingModel::feedbackObject() const { return feedback_.data(); }

void OnboardingModel::setFeedbackObject(QObject* feedback)
{
    // An object that is not a FeedbackSink casts to null and so clears the current sink.
    auto* sink = qobject_cast<FeedbackSink*>(feedback);
    if (sink != feedback_) {
        feedback_ = sink;
        emit feedbackChanged();
    }
}

QColor OnboardingModel::pageAccent() const { return onboardingPageAccent(page_).value_or(QColor()); }

void OnboardingModel::showPage(int page)
{
    // Out-of-range requests land on the nearest page: 7 shows page 2, -1 shows page 0.
    page = std::clamp(page, 0, pages - 1);
    if (page != page_) {
        page_ = page;
        emit pageChanged();
    }
}

void OnboardingModel::next()
{
    if (isLastPage()) {
        return;
    }
    impact(ImpactWeight::light);
    showPage(page_ + 1);
}

void OnboardingModel::back()
{
    if (isFirstPage()) {
        return;
    }
    impact(ImpactWeight::light);
    showPage(page_ - 1);
}

void OnboardingModel::impact(ImpactWeight weight)
{
    // Recorded even when no sink is set.
    lastImpact_ = weight;
    if (feedback_) {
        feedback_->perform(FeedbackKind::impact);
    }
}

void OnboardingModel::skip() { emit dismissRequested(); }

void OnboardingModel::trySample()
{
    if (!hasTrySample_) {
        return;
    }
    impact(ImpactWeight::light);
    // Closing first, then the caller's action, in the same turn.
    const auto action = onTrySample_;
    emit dismissRequested();
    if (action) {
        action();
    }
    emit trySampleRequested();
}

void OnboardingModel::openFile()
{
    impact(ImpactWeight::medium);
    const auto action = onOpenFile_;
    emit dismissRequested();
    if (action) {
        action();
    }
    // The model is still used here, so a dismissRequested handler must not delete it directly.
    emit openFileRequested();
}

}  // namespace quorvane::app
