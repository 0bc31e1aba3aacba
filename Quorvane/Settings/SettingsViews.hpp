#pragma once
// The settings window, the first-run guide and the header menus in the
// screenshot harness and the view tests, each with services that keep
// everything in memory. Fixture members (all optional):
//   "settingsWindow": { "tab": 0-2, "search": "text",
//                       "keys": { "anthropic": "…", "openAI": "…" },
//                       "criteriaVersion": "2025.1",
//                       "actions": ["saveKey", "copyDiagnostics", "exportFails"] }
//   "onboarding": { "page": 0-2, "withoutSample": true }

namespace quorvane::app {

class ViewRegistry;

void registerSettingsViews(ViewRegistry& registry);

}  // namespace quorvane::app
