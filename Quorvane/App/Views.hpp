#pragma once
// Registers every view of the app with the harness' registry. Each view
// adds its own register function here.

namespace quorvane::app {

class ViewRegistry;

void registerAppViews(ViewRegistry& registry);

}  // namespace quorvane::app
