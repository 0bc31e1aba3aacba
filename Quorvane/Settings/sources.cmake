# The settings window with its tabs and search, the update check and support
# bundle, the first-run guide, the header menus and the text table of the
# QML views. Included by Quorvane/CMakeLists.txt.

set(QUORVANE_BUNDLE_IDENTIFIER "com.quorvane.app" CACHE STRING "Identifier of the application")
set(QUORVANE_BUILD_NUMBER "1" CACHE STRING "Build number shown beside the version")
set(QUORVANE_UPDATE_FEED_URL "" CACHE STRING "Default address of the signed update feed (https)")
set(QUORVANE_UPDATE_PUBLIC_KEY "" CACHE STRING "Default Ed25519 public key of the update feed (Base64)")
configure_file("${CMAKE_CURRENT_LIST_DIR}/ProductSettings.hpp.in"
  "${CMAKE_CURRENT_BINARY_DIR}/generated/Quorvane/Settings/ProductSettings.hpp" @ONLY)
target_include_directories(QuorvaneApp PUBLIC "${CMAKE_CURRENT_BINARY_DIR}/generated")
# The QML type registration includes these headers by their bare names.
target_include_directories(QuorvaneApp PRIVATE
  "${CMAKE_CURRENT_SOURCE_DIR}/Settings"
  "${CMAKE_CURRENT_SOURCE_DIR}/Onboarding"
  "${CMAKE_CURRENT_SOURCE_DIR}/HeaderMenus"
  "${CMAKE_CURRENT_SOURCE_DIR}/Localization")

set(QUORVANE_SETTINGS_SOURCES
  Settings/AppInfoDictionary.cpp
  Settings/UpdateFeed.cpp
  Settings/DirectUpdateController.cpp
  Settings/SupportBundle.cpp
  Settings/SettingsSearch.cpp
  Settings/GeneralSettingsModel.cpp
  Settings/AISettingsModel.cpp
  Settings/AboutSettingsModel.cpp
  Settings/SettingsWindowModel.cpp
  Settings/SettingsViews.cpp
  Onboarding/OnboardingModel.cpp
  HeaderMenus/HeaderMenuModels.cpp
  Localization/TextsObject.cpp)
target_sources(QuorvaneApp PRIVATE ${QUORVANE_SETTINGS_SOURCES}
  Settings/SettingsWindowModel.hpp
  Settings/GeneralSettingsModel.hpp
  Settings/AISettingsModel.hpp
  Settings/AboutSettingsModel.hpp
  Settings/DirectUpdateController.hpp
  Onboarding/OnboardingModel.hpp
  HeaderMenus/HeaderMenuModels.hpp
  Localization/TextsObject.hpp)
quorvane_warnings_on_sources(${QUORVANE_SETTINGS_SOURCES})

qt_target_qml_sources(QuorvaneApp
  QML_FILES
    qml/Controls/FormButton.qml
    qml/Controls/FormPage.qml
    qml/Controls/FormPicker.qml
    qml/Controls/FormRow.qml
    qml/Controls/FormSection.qml
    qml/Controls/FormSwitch.qml
    qml/Controls/FormTextField.qml
    qml/Controls/SpinnerIcon.qml
    qml/Controls/StatusLine.qml
    qml/HeaderMenus/AppearanceSelector.qml
    qml/HeaderMenus/DesignThemeSelector.qml
    qml/HeaderMenus/HeaderMenuFace.qml
    qml/HeaderMenus/HeaderMenusPreview.qml
    qml/HeaderMenus/LanguageSelector.qml
    qml/Onboarding/HeroBadge.qml
    qml/Onboarding/OnboardingIllustration.qml
    qml/Onboarding/OnboardingTextBlock.qml
    qml/Onboarding/OnboardingView.qml
    qml/Onboarding/PageCapsule.qml
    qml/Onboarding/PageIndicator.qml
    qml/Onboarding/PillarChip.qml
    qml/Onboarding/StepIcon.qml
    qml/Onboarding/StepRow.qml
    qml/Settings/AISettingsTab.qml
    qml/Settings/AboutSettingsTab.qml
    qml/Settings/GeneralSettingsTab.qml
    qml/Settings/SearchResultSection.qml
    qml/Settings/SettingsSearchResults.qml
    qml/Settings/SettingsTabBar.qml
    qml/Settings/SettingsTabButton.qml
    qml/Settings/SettingsScene.qml)
