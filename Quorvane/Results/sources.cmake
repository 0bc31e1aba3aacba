# The results screen: its derived values and models (plain classes tested
# without a display) and its QML views, added to the app's library and its
# QML module. Included by Quorvane/CMakeLists.txt.
set(QUORVANE_RESULTS_SOURCES
  Results/ResultsValues.cpp
  Results/VerdictHeroValues.cpp
  Results/AppStoreSectionValues.cpp
  Results/ScanPerformance.cpp
  Results/TextFitting.cpp
  Results/ResultsScreenState.cpp
  Results/ResultsScreenModel.cpp
  Results/ResultsViews.cpp)
target_sources(QuorvaneApp PRIVATE ${QUORVANE_RESULTS_SOURCES}
  Results/ResultsScreenState.hpp
  Results/ResultsScreenModel.hpp
  Results/ResultsViews.hpp)
# The registered types' headers are included by name by the generated
# registration code.
target_include_directories(QuorvaneApp PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Results")
set_source_files_properties(Results/qml/Tones/ResultsTones.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
qt_target_qml_sources(QuorvaneApp
  QML_FILES
    Results/qml/Tones/ResultsTones.qml
    Results/qml/ResultsText.qml
    Results/qml/TintedPanel.qml
    Results/qml/ProminentTintButton.qml
    Results/qml/SlotTransition.qml
    Results/qml/SectionLabel.qml
    Results/qml/StatLabel.qml
    Results/qml/ResultsView.qml
    Results/qml/ResultsPreview.qml
    Results/qml/ExportSuccessToast.qml
    Results/qml/ReviewContextStatusBanner.qml
    Results/qml/FileNameSectionView.qml
    Results/qml/CriteriaAndChangeRow.qml
    Results/qml/CriteriaSnapshotBadge.qml
    Results/qml/ScanDiffChip.qml
    Results/qml/ScanDiffCountPill.qml
    Results/qml/ScanIssueDiffDetailView.qml
    Results/qml/ScanDiffIssueSection.qml
    Results/qml/SubmissionVerdictView.qml
    Results/qml/SubmissionVerdictBadge.qml
    Results/qml/VerdictRing.qml
    Results/qml/HeroGlow.qml
    Results/qml/SampleScanNextActionCard.qml
    Results/qml/DetailsBlock.qml
    Results/qml/ExpandableSection.qml
    Results/qml/EmptySectionState.qml
    Results/qml/AppStoreSubmissionDeepView.qml
    Results/qml/SeverityPicker.qml
    Results/qml/DeepCheckStatBadge.qml
    Results/qml/DeepCheckScoreBadge.qml
    Results/qml/DeepCheckCategorySection.qml
    Results/qml/DeepFindingRow.qml
    Results/qml/AppStoreReadinessView.qml
    Results/qml/ReadinessList.qml
    Results/qml/AppStoreSignalRow.qml
    Results/qml/AppSizeAndPlatformView.qml
    Results/qml/ScanPerformanceView.qml
    Results/qml/ScanPerformanceRow.qml)
target_link_libraries(QuorvaneApp PRIVATE ICU::i18n ICU::uc)
quorvane_warnings_on_sources(${QUORVANE_RESULTS_SOURCES})
