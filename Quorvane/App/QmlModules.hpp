#pragma once
// The app's QML modules are static plugins: a program that loads the app's
// QML imports each of them once, in one of its own source files, with
//   QUORVANE_IMPORT_QML_MODULES()
// at namespace scope (the shell's AppEngine.cpp does it for quorvane-app).

#include <QQmlExtensionPlugin>

#define QUORVANE_IMPORT_QML_MODULES()                  \
    Q_IMPORT_QML_PLUGIN(QuorvaneDesignSystemPlugin)    \
    Q_IMPORT_QML_PLUGIN(QuorvaneFoundationPlugin)      \
    Q_IMPORT_QML_PLUGIN(QuorvaneScanPlugin)            \
    Q_IMPORT_QML_PLUGIN(QuorvaneIssuesPlugin)          \
    Q_IMPORT_QML_PLUGIN(QuorvaneHistoryPlugin)         \
    Q_IMPORT_QML_PLUGIN(QuorvaneOnboardingPlugin)      \
    Q_IMPORT_QML_PLUGIN(QuorvaneHeaderMenusPlugin)     \
    Q_IMPORT_QML_PLUGIN(QuorvaneSettingsPlugin)        \
    Q_IMPORT_QML_PLUGIN(QuorvaneMainViewsPlugin)       \
    Q_IMPORT_QML_PLUGIN(QuorvaneReviewRoomPlugin)      \
    Q_IMPORT_QML_PLUGIN(QuorvaneResultsPlugin)         \
    Q_IMPORT_QML_PLUGIN(QuorvanePlugin)
