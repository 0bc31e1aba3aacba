#pragma once
// The results screen in the screenshot harness and the view tests.
//
// The fixture's "results" object adds what the scan view model holds
// beside the result (all optional):
//   "previousResult" (a saved scan result), "previousScore", "appInfo",
//   "scanLog" ([{"step", "percent", "elapsedSeconds"}]), "criteriaVersion",
//   "criteriaCheckedAt" (ISO 8601), "isSyntheticSample", "isExportingPDF";
// and, for the "results" view alone, how the screen is found:
//   "expand" (["appStore", "privacy", "build"]), "deepCheckFilter"
//   ("error", "warning", "info"), "openScanDiff", "showToast", the review
//   room's "reviewRoomTab", "selectedScenario", "showEvidence", and
//   "openLab" (the lab's sheet open).

#include <QJsonObject>
#include <QObject>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Scan/ScanActions.hpp"

namespace quorvane::app {

class ResultsScreenModel;
class ScanActions;
class ScanViewModel;
class ViewRegistry;

// Sets what the fixture's "results" object gives on the scan view model.
void applyResultsFixture(ScanViewModel& scan, const QJsonObject& results);

// The "results" view's model: a window and the fixture's options.
class ResultsPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the harness")
    Q_PROPERTY(quorvane::app::ScanActions* window READ window CONSTANT FINAL)
    // The lab's sheet opens once the screen is in its window.
    Q_PROPERTY(bool opensLab READ opensLab CONSTANT FINAL)

public:
    ResultsPreviewModel(ScanActions* window, QVariantMap options, QObject* parent);
    ScanActions* window() const { return window_; }
    QVariantMap options() const { return options_; }
    bool opensLab() const;

    // Brings the screen (made in view) into the states the options ask for.
    Q_INVOKABLE void prepare(quorvane::app::ResultsScreenModel* screen, QQuickItem* view) const;

private:
    ScanActions* window_;
    QVariantMap options_;
};

// makeWindow makes the window whose scan the screen shows (the shell's
// main window model).
void registerResultsViews(ViewRegistry& registry, ViewFactory makeWindow);

}  // namespace quorvane::app
