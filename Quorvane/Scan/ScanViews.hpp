#pragma once
// The scan flow's own views in the screenshot harness: "menu-bar-popover",
// the tray item's popup, whose recent scans come from the fixture's settings
// ("quorvane_menubar_recents", a JSON array text) or its "menuBarRecents";
// "announcement-banner", announcements of each tone decoded as the app
// configuration decodes them (the fixture's "announcements", a list in the
// configuration's form, else a built-in set: short with an action, without,
// long and wrapping, far too long); "drop-overlay", the window while a build
// is dragged over it. The announcement banner is also shown in the
// "main-window" view (fixture: window.announcement).

namespace quorvane::app {

class ViewRegistry;

void registerScanViews(ViewRegistry& registry);

}  // namespace quorvane::app
