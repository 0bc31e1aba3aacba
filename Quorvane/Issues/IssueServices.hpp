#pragma once
// What the issue views reach outside themselves: the clipboard, the clock,
// save dialogs, links, the preferences and the key store the AI explanation
// reads, and the explainer that talks to the provider. The window fills it
// with its own services; tests with fakes.

#include <memory>

namespace quorvane {
class AIExplainer;
class AIKeyStore;
class Preferences;
}  // namespace quorvane

namespace quorvane::app {
class AIKeys;
class Clipboard;
class Scheduler;
class FileDialogs;
class UrlOpener;
}  // namespace quorvane::app

namespace quorvane::issues {

struct IssueServices {
    app::Clipboard* clipboard = nullptr;
    app::Scheduler* scheduler = nullptr;
    app::FileDialogs* fileDialogs = nullptr;
    app::UrlOpener* urlOpener = nullptr;
    std::shared_ptr<const Preferences> preferences;
    // The keys as known.
    const AIKeyStore* keyStore = nullptr;
    // Null: AI explanations are offered but report the configuration hint.
    std::shared_ptr<const AIExplainer> explainer;
    // With them, a request reads the keyring again (off the GUI thread)
    // before it is sent.
    app::AIKeys* keys = nullptr;
};

}  // namespace quorvane::issues
