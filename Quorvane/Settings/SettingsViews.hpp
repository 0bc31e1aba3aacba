#pragma once
// The settings window in the screenshot harness and the view tests, with
// services that keep everything in memory. Fixture members (all optional):
//   "settingsWindow": { "tab": 0-2, "search": "text",
//                       "keys": { "anthropic": "…", "openAI": "…" },
//                       "criteriaVersion": "2025.1",
//                       "actions": ["saveKey", "copyDiagnostics", "exportFails"] }

namespace quorvane::app {

class ViewRegistry;

void registerSettingsViews(ViewRegistry& registry);

}  // namespace quorvane::app
