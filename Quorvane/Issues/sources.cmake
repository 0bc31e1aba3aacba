# The issue list and cards with their AI explanations, and the privacy,
# SDK, build and accessibility cards of the results: their logic (plain
# classes tested without a display), their models and their QML views,
# added to the app's library and its QML module. Included by
# Quorvane/CMakeLists.txt.
set(QUORVANE_ISSUES_SOURCES
  Issues/IssueListLogic.cpp
  Issues/IssueCardLogic.cpp
  Issues/FeedbackLine.cpp
  Issues/AIExplanationController.cpp
  Issues/AIExplainerSetup.cpp
  Issues/IssueCardModel.cpp
  Issues/IssueListModel.cpp
  Issues/PrivacySectionValues.cpp
  Issues/PrivacyViewsModel.cpp
  Issues/IssueViews.cpp)
target_sources(QuorvaneApp PRIVATE ${QUORVANE_ISSUES_SOURCES}
  Issues/IssueServices.hpp
  Issues/FeedbackLine.hpp
  Issues/AIExplanationController.hpp
  Issues/AIExplainerSetup.hpp
  Issues/IssueCardModel.hpp
  Issues/IssueListModel.hpp
  Issues/PrivacyViewsModel.hpp
  Issues/IssueViews.hpp)
# The registered types' headers are included by name by the generated
# registration code.
target_include_directories(QuorvaneApp PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Issues")
set_source_files_properties(Issues/qml/IssueTones.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
qt_target_qml_sources(QuorvaneApp
  QML_FILES
    Issues/qml/IssueTones.qml
    Issues/qml/IssueText.qml
    Issues/qml/CapsuleBadge.qml
    Issues/qml/ActionChipButton.qml
    Issues/qml/FilterChip.qml
    Issues/qml/LabeledSection.qml
    Issues/qml/SectionHeaderButton.qml
    Issues/qml/FullWidthDisclosureSection.qml
    Issues/qml/AIExplanationSection.qml
    Issues/qml/IssueDecisionCard.qml
    Issues/qml/IssueDecisionListView.qml
    Issues/qml/PrivacySDKHighlightsView.qml
    Issues/qml/FrameworksSectionView.qml
    Issues/qml/MissingManifestsSectionView.qml
    Issues/qml/SuggestionsSectionView.qml
    Issues/qml/ThirdPartySDKInventoryView.qml
    Issues/qml/GenerateManifestBannerView.qml
    Issues/qml/AccessibilityNutritionLabelsSectionView.qml
    Issues/qml/BuildInspectorView.qml
    Issues/qml/IssueViewsPreview.qml)
target_link_libraries(QuorvaneApp PRIVATE ICU::i18n ICU::uc)
quorvane_warnings_on_sources(${QUORVANE_ISSUES_SOURCES})
