# The main window's views: scanning card, drop zone, header and AI mode,
# About panel, readiness overview, error card, popovers, recovery banner,
# backdrop and PDF-export card, with their logic and the harness previews.
# Included by Quorvane/CMakeLists.txt.

# The QML type registration includes these headers by their bare names.
target_include_directories(QuorvaneApp PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/MainViews")

set(QUORVANE_MAINVIEWS_SOURCES
  MainViews/ScanPhaseDisplay.cpp
  MainViews/ScanningCard.cpp
  MainViews/ScanErrorClassification.cpp
  MainViews/ChromeBackground.cpp
  MainViews/CriteriaStatusPopover.cpp
  MainViews/AIModeModel.cpp
  MainViews/AboutPanelModel.cpp
  MainViews/MainViewsObject.cpp
  MainViews/MainViewPreviews.cpp)
target_sources(QuorvaneApp PRIVATE ${QUORVANE_MAINVIEWS_SOURCES}
  MainViews/CriteriaStatusPopover.hpp
  MainViews/AIModeModel.hpp
  MainViews/AboutPanelModel.hpp
  MainViews/MainViewsObject.hpp
  MainViews/MainViewPreviews.hpp)
quorvane_warnings_on_sources(${QUORVANE_MAINVIEWS_SOURCES})

qt_target_qml_sources(QuorvaneApp
  QML_FILES
    qml/MainViews/AboutView.qml
    qml/MainViews/AIModeBar.qml
    qml/MainViews/AIModePopover.qml
    qml/MainViews/AppChromeBackground.qml
    qml/MainViews/ArcStroke.qml
    qml/MainViews/BorderSweep.qml
    qml/MainViews/CriteriaStatusPopoverView.qml
    qml/MainViews/DragHaloRing.qml
    qml/MainViews/DropZoneView.qml
    qml/MainViews/ErrorView.qml
    qml/MainViews/ExportingPDFView.qml
    qml/MainViews/GhostFile.qml
    qml/MainViews/HeaderPill.qml
    qml/MainViews/HeaderView.qml
    qml/MainViews/HelpPopoverView.qml
    qml/MainViews/IconLabel.qml
    qml/MainViews/MainViewPreview.qml
    qml/MainViews/ReadinessRow.qml
    qml/MainViews/RecoveryBannerView.qml
    qml/MainViews/RoundedFill.qml
    qml/MainViews/RoundedOutline.qml
    qml/MainViews/ScanningView.qml
    qml/MainViews/ScanPhaseTracker.qml
    qml/MainViews/ScanProgressHero.qml
    qml/MainViews/SmallSpinner.qml
    qml/MainViews/StateSymbol.qml
    qml/MainViews/SubmissionReadinessOverview.qml
    qml/MainViews/TelemetryTile.qml
    qml/MainViews/TintedButton.qml)
