#pragma once
// The main window's content as a registered view ("main-window"): the
// window model built over services that stay in the process (no network,
// no keyring, no dialogs, a history store in a private temporary folder),
// filled from the fixture:
//   "scanResult": a result to show (the results column),
//   "window": { "selectedFile", "errorMessage", "isScanning",
//               "pendingRecoveryFile", "announcement" (the app
//               configuration's announcement), "history" (entries) },
//   "results": what the scan view model holds beside the result (see
//              Results/ResultsViews.hpp),
//   "now": the moment the window's clock stands at (seconds since
//          2001-01-01T00:00:00Z; the real time without).
// The first-run guide stays closed unless the fixture's settings say it
// has not been seen.

#include <QObject>

namespace quorvane::app {

class ViewRegistry;
struct ViewContext;

void registerMainWindowView(ViewRegistry& registry);

// The window model of that view, from the fixture (owned by context.parent).
QObject* makeMainWindowModel(const ViewContext& context);

}  // namespace quorvane::app
