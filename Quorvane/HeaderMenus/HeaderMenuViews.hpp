#pragma once
// The language, design theme and appearance menus in the screenshot harness
// and the view tests.

namespace quorvane::app {
class ViewRegistry;
void registerHeaderMenuViews(ViewRegistry& registry);
}  // namespace quorvane::app
