#pragma once
// The first-run guide in the screenshot harness and the view tests.
// Fixture member (optional): "onboarding": { "page": 0-2, "withoutSample": true }

namespace quorvane::app {
class ViewRegistry;
void registerOnboardingViews(ViewRegistry& registry);
}  // namespace quorvane::app
