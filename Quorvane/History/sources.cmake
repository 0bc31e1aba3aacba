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
  History/HistoryReports.cpp)
target_sources(QuorvaneApp PRIVATE ${QUORVANE_HISTORY_SOURCES})
target_link_libraries(QuorvaneApp PRIVATE ICU::i18n ICU::uc)
quorvane_warnings_on_sources(${QUORVANE_HISTORY_SOURCES})
