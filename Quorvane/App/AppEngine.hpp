#pragma once
// Process-wide set-up of the app's QML side.

namespace quorvane::app {

// Links the statically built QML modules in (call once, before any engine).
void importStaticQmlModules();

// The gallery in a window that follows the user's appearance settings;
// returns the event loop's exit code.
int runGalleryWindow();

}  // namespace quorvane::app
