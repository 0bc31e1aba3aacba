#pragma once
// The shortcuts of the application-wide menu commands ("Quit Quorvane",
// "Show Quorvane"): answered from whichever window of the app has the
// keyboard, whatever it shows (a sheet, the guide, a menu, the settings
// window), and also while every main window is minimised or hidden. Install
// it as an event filter on the application; it acts on a key press before
// any window or item sees it.

#include <QObject>

class QKeyEvent;

namespace quorvane::app {

class AppState;

class ApplicationShortcuts : public QObject {
    Q_OBJECT
public:
    explicit ApplicationShortcuts(AppState& state, QObject* parent = nullptr);

    // The id of the application-wide menu item whose shortcut the key press
    // is; empty for any other key.
    static QString commandFor(const QKeyEvent& event);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
};

}  // namespace quorvane::app
