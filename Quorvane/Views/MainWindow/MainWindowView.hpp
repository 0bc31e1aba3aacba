#pragma once
// The main window's content as a registered view ("main-window"): the
// window model built over services that stay in the process (no network,
// no keyring, no dialogs), filled from the fixture:
//   "scanResult": a result to show (the results column),
//   "window": { "selectedFile", "errorMessage", "isScanning",
//               "pendingRecoveryFile", "announcement" (the app
//               configuration's announcement), "history" (entries) }.
// The first-run guide stays closed unless the fixture's settings say it
// has not been seen.

namespace quorvane::app {

class ViewRegistry;

void registerMainWindowView(ViewRegistry& registry);

}  // namespace quorvane::app
