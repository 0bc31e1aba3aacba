# The history screen, the build comparison and the monitoring tab: plain
# logic classes, their view models and QML views, added to the app's
# library and its QML module. Included by Quorvane/CMakeLists.txt.
set(QUORVANE_HISTORY_SOURCES
  History/HistoryEntryFacts.cpp
  History/HistoryDates.cpp
  History/HistoryEntryCardValues.cpp
  History/HistoryOverview.cpp
  History/BuildComparison.cpp
  History/ComparisonInsights.cpp
  History/MonitoringFigures.cpp
  History/TrendChart.cpp
  History/HistoryReports.cpp
  History/HistoryPDFWriter.cpp
  History/HistoryServices.cpp
  History/HistoryEntriesSource.cpp
  History/HistoryEntryListModel.cpp
  History/HistoryMonitoringModel.cpp
  History/ComparisonSheetModel.cpp
  History/HistoryViewModel.cpp
  History/TrendChartItem.cpp
  History/HistoryViews.cpp)
target_sources(QuorvaneApp PRIVATE ${QUORVANE_HISTORY_SOURCES}
  History/HistoryPDFWriter.hpp
  History/HistoryEntryListModel.hpp
  History/HistoryMonitoringModel.hpp
  History/ComparisonSheetModel.hpp
  History/HistoryViewModel.hpp
  History/TrendChartItem.hpp)
# The registered types' headers are included by name by the generated
# registration code.
target_include_directories(QuorvaneApp PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/History")
qt_target_qml_sources(QuorvaneApp
  QML_FILES
    History/qml/HistoryView.qml
    History/qml/HistoryOverviewStrip.qml
    History/qml/HistoryEntryCard.qml
    History/qml/HistoryMonitoringView.qml
    History/qml/ComparisonSheet.qml
    History/qml/ComparisonInsights.qml
    History/qml/BucketButton.qml
    History/qml/TrendChartView.qml
    History/qml/HistoryText.qml
    History/qml/ToneFill.qml
    History/qml/HistoryScrollBar.qml
    History/qml/SegmentedPicker.qml
    History/qml/HistoryToolbarButton.qml
    History/qml/MenuPicker.qml)
target_link_libraries(QuorvaneApp PRIVATE ICU::i18n ICU::uc)
quorvane_warnings_on_sources(${QUORVANE_HISTORY_SOURCES})
