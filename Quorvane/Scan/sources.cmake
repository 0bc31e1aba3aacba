# The scan flow: the run on a worker thread, its log, file admission,
# exports, review context, desktop notifications and the tray item.
set(QUORVANE_SCAN_SOURCES
  Scan/ExportNames.cpp
  Scan/ExtractionFolders.cpp
  Scan/FileAdmission.cpp
  Scan/MenuBarController.cpp
  Scan/MenuBarPopoverModel.cpp
  Scan/MenuBarRecents.cpp
  Scan/ScanAdmission.cpp
  Scan/ScanEngine.cpp
  Scan/ScanErrorMessages.cpp
  Scan/ScanExports.cpp
  Scan/ScanHistoryActions.cpp
  Scan/ScanLog.cpp
  Scan/ScanNotificationCenter.cpp
  Scan/ScanReviewContext.cpp
  Scan/ScanRun.cpp
  Scan/SecurityScope.cpp
  Views/Scan/ScanViews.cpp)
# Types the QML views use.
set(QUORVANE_SCAN_QML_HEADERS
  Scan/MenuBarPopoverModel.hpp)
set(QUORVANE_SCAN_QML_FILES
  qml/Scan/AnnouncementBannerPreview.qml
  qml/Scan/DropHighlight.qml
  qml/Scan/DropOverlayPreview.qml
  qml/Scan/MenuBarPopoverView.qml
  qml/Scan/ProductAnnouncementBanner.qml
  qml/Scan/WindowDropTarget.qml)
