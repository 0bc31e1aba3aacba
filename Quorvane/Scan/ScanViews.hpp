#pragma once
// The scan flow's own view in the screenshot harness: "menu-bar-popover",
// the tray item's popup; its recent scans come from the fixture's settings
// ("quorvane_menubar_recents", a JSON array text). The announcement banner
// is shown in the "main-window" view (fixture: window.announcement).

namespace quorvane::app {

class ViewRegistry;

void registerScanViews(ViewRegistry& registry);

}  // namespace quorvane::app
