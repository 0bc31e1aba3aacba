# The review room and the review-context lab: their presenter logic and
# model (tested without a display) and their QML views, added to the app's
# library and its QML module. Included by Quorvane/CMakeLists.txt.
set(QUORVANE_REVIEWROOM_SOURCES
  ReviewRoom/ReviewRoomPresenter.cpp
  ReviewRoom/ReviewRoomModel.cpp
  ReviewRoom/ReviewRoomViews.cpp)
target_sources(QuorvaneApp PRIVATE ${QUORVANE_REVIEWROOM_SOURCES}
  ReviewRoom/ReviewRoomModel.hpp)
target_include_directories(QuorvaneApp PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/ReviewRoom")
qt_target_qml_sources(QuorvaneApp
  QML_FILES
    qml/ReviewRoom/RoomPill.qml
    qml/ReviewRoom/RoomSurface.qml
    qml/ReviewRoom/RoundIcon.qml
    qml/ReviewRoom/LabHeading.qml
    qml/ReviewRoom/ReviewRoomContent.qml
    qml/ReviewRoom/ReviewGatesView.qml
    qml/ReviewRoom/ReviewFixesTab.qml
    qml/ReviewRoom/ReviewPackTab.qml
    qml/ReviewRoom/ReviewRoomPanelView.qml
    qml/ReviewRoom/ScenarioPreview.qml
    qml/ReviewRoom/ReviewContextLabContent.qml
    qml/ReviewRoom/ReviewContextLabView.qml)
quorvane_warnings_on_sources(${QUORVANE_REVIEWROOM_SOURCES})
