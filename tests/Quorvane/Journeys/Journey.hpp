#pragma once
// The fixture of the journey tests: starts the real application (the real
// main window and settings window, the real preferences file, the real
// scanner, "-uitesting") in the private session of JourneySession, and acts
// on it only as a person does: a click delivered to the window where the
// visible item shows, keys to the window with the focus, or an action a
// screen reader asks of the item's accessibility interface. What it checks
// is what a person sees (an item shown, of a real size, inside its window
// and any pop-up it belongs to, not covered) and what lasts (the
// preferences file, the history file, a written file).
//
// Any QML warning (a polish loop among them) fails the journey.
//
// Every journey ends with the same guard (run by TearDown while the app
// still runs and the journey has not failed or skipped already), to find
// the next crash in whatever state the journey left the app:
//  - what the journey left open is closed as a person closes it before
//    going on: a file dialog with Escape, the settings window with its
//    window's close button, then each sheet, dialog, menu or popover of
//    the main window with Escape (one press each, up to four); one that
//    stays open after its Escape fails the journey;
//  - the main window is resized through its minimum (700 x 900 and the
//    menu bar, within the screen), a wide size (1600, or the screen's
//    width), a middle one, and back to its size, each drawn;
//  - each menu of the menu bar (File, Scan, Window, Help) is opened with a
//    click on its title and must show each of its items with its text (in
//    the interface language), then is closed with Escape;
//  - the main window must still draw a frame, and no QML warning and no
//    layout polish loop may have been logged.
// It adds about two seconds to a journey.
//
// Waits are on states (an item shown, gone or at rest, a frame drawn, the
// history or settings written), never on fixed pauses, so a journey holds
// on a loaded machine.

#include <gtest/gtest.h>

#include <QHash>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>

class QAccessibleInterface;
class QFileDialog;

namespace quorvane::app {
class QuorvaneApplication;
class SingleInstance;
}  // namespace quorvane::app

namespace quorvane::journeys {

class RealPointer;

using namespace std::chrono_literals;

class Journey : public ::testing::Test {
public:
    // Empty when a person sees item, else why not (hidden, transparent,
    // no size, outside the window, clipped, outside its pop-up).
    static QString whyNotShown(QQuickItem* item);
    // The same, and the part of item in sight (scene coordinates).
    static QString shownPart(QQuickItem* item, QRectF* part);
    // The item that takes a click at scene point in window (what a mouse
    // press reaches first).
    static QQuickItem* itemTakingClickAt(QQuickWindow* window, QPointF scenePoint);

protected:
    struct Launch {
        // Launch arguments after "-uitesting" ("-uitest-ipa-profile", "full-bad", …).
        QStringList arguments;
        // Written to the preferences file before the app starts.
        QVariantMap preferences;
        // Most journeys start past the first-run guide.
        bool seenOnboarding = true;
        // Answers second launches as the installed app does.
        bool singleInstance = false;
        // Files handed over on the command line.
        QStringList files;
    };

    Journey();
    ~Journey() override;
    void SetUp() override;
    void TearDown() override;

    // Starts the app as a person launches it; fails the journey when its
    // main window does not come on screen.
    void launch(const Launch& how);
    void launch() { launch(Launch{}); }
    // Launches with the bad sample scanned and waits for its results.
    void launchWithSampleResults(Launch how);
    void launchWithSampleResults() { launchWithSampleResults(Launch{}); }
    // Ends the app as quitting it does (the history saved).
    void quit();
    app::QuorvaneApplication& application() { return *app_; }

    // --- windows
    QQuickWindow* mainWindow() const;
    // The settings window once it is open, else null.
    QQuickWindow* settingsWindow() const;
    // The window keys go to (the active one).
    QQuickWindow* focusWindow() const;

    // --- looking
    // Every item named name in the app's windows (open pop-ups included).
    QList<QQuickItem*> itemsNamed(const QString& name) const;
    // The one shown to a person among them (null when none is).
    QQuickItem* shownItem(const QString& name) const;
    // Waits up to timeout for an item named name to be shown; fails the
    // journey (and returns null) when none comes.
    QQuickItem* waitForShown(const QString& name, std::chrono::milliseconds timeout = 5s);
    // Waits up to timeout for an item named name that is visible, though
    // maybe scrolled out of view; fails the journey when none comes.
    QQuickItem* waitForItem(const QString& name, std::chrono::milliseconds timeout = 5s);
    // Scrolls with the mouse wheel, over the scroll area that holds item,
    // until item is in view (as a person scrolls to what they look for):
    // wholly inside each scroll area's view and clear of its edges (where
    // scroll bars, a sheet's edge or the window's edge lie), or, when
    // taller than that, across the middle of the view. Each notch is let
    // come to rest before the next is turned.
    bool scrollIntoView(QQuickItem* item);
    // Waits until no item named name is shown.
    bool waitForGone(const QString& name, std::chrono::milliseconds timeout = 5s);
    // Waits until no item named name is visible at all (a pop-up that
    // holds it has faded out and closed, no longer holding the keys).
    bool waitForClosed(const QString& name, std::chrono::milliseconds timeout = 5s);
    // Until no pop-up of window (the main window by default) is open, its
    // closing motion included: while one is, the window's shortcuts wait.
    bool waitForPopupsClosed(QQuickWindow* window = nullptr, std::chrono::milliseconds timeout = 5s);
    // Waits until item (its place, size and opacity) has come to rest.
    bool waitForSteady(QQuickItem* item);
    // Waits until a tooltip shows in a window (under a resting mouse).
    bool waitForToolTip(std::chrono::milliseconds timeout = 5s);
    // Waits until a text holding text is shown in any window.
    bool waitForText(const QString& text, std::chrono::milliseconds timeout = 5s);
    // Every text shown in window (or every window), in tree order.
    QStringList shownTexts(QQuickWindow* window = nullptr) const;
    // --- acting
    // Clicks the item named name at the centre of its visible part, after
    // scrolling it into view when it lies out of view and checking that a
    // person can click it there. Fails the journey when it cannot.
    void click(const QString& name);
    void click(QQuickItem* item);
    // Moves the mouse over the item (hover), once it rests, without pressing.
    void hover(QQuickItem* item);
    // Turns the wheel over item, dy in eighths of a degree as a mouse's
    // wheel reports it (120 a notch; negative scrolls down).
    void wheel(QQuickItem* item, int dy);
    // Keys to the window with the focus (or the given window).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QQuickWindow* window = nullptr);
    void type(const QString& text, QQuickWindow* window = nullptr);
    // Presses Tab until the item named name (or a child) has the keyboard
    // focus; fails after limit presses.
    QQuickItem* tabTo(const QString& name, int limit = 80);
    // The item with the keyboard focus in window (default: the focus window).
    QQuickItem* focusedItem(QQuickWindow* window = nullptr) const;

    // --- as a screen reader
    QAccessibleInterface* accessible(QQuickItem* item) const;
    // The accessible name, role and action names of item.
    QString accessibleName(QQuickItem* item) const;
    QStringList accessibleActions(QQuickItem* item) const;
    // Asks the item for its press action (as AT-SPI's DoAction does).
    void accessiblePress(QQuickItem* item);

    // --- file dialogs (the real ones): types path into the shown dialog
    // and accepts it, or cancels it.
    QFileDialog* waitForFileDialog(std::chrono::milliseconds timeout = 5s);
    void answerFileDialog(const QString& path);
    void cancelFileDialog();

    // --- what lasts
    // The preference as written to the settings file on disk (an invalid
    // value when the key is absent).
    QVariant storedPreference(const QString& key) const;
    // Waits until the settings file on disk holds value for key.
    bool waitForStoredPreference(const QString& key, const QVariant& value, std::chrono::milliseconds timeout = 5s);
    QString historyFile() const;
    // The number of entries in the history file (0 when there is none, -1
    // when it cannot be read).
    int storedHistoryCount() const;

    // --- builds: a synthetic sample build written by the command line
    // ("full-good" or "full-bad") into the private home.
    QString sampleBuild(const char* profile);
    // The rectangle of item in its window's coordinates.
    static QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

    // --- pictures: window to <folder>/<journey>-<name>.png (the folder of
    // QUORVANE_JOURNEY_SCREENSHOTS, else screenshots/ in the build folder).
    QString screenshot(const QString& name, QQuickWindow* window = nullptr);

    // --- waiting
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);
    // Waits until window (default: the focus window) has taken in what was
    // done to it: pending events handled and a new frame drawn (at once
    // when the window is not on screen). False when no frame came.
    bool waitForFrame(QQuickWindow* window = nullptr, std::chrono::milliseconds timeout = 3s);
    // Waits until every write of the history file and of the settings file
    // asked for so far has ended.
    static void waitForWrites();
    // Lets pending events run for time: only for a journey that watches
    // time pass itself (frames drawn while the window idles), never as a
    // wait for something to happen.
    static void settle(std::chrono::milliseconds time = 100ms);
    // A person's drag with the X server's own pointer: press at from (until
    // reported("pressed") says the source's window took the press), move a
    // few points until reported("dragging") says the source's drag began
    // (false when either never comes: nothing more is moved), then to
    // target in steps, letting both programs answer each step, and rest
    // over the target until arrived() (the target shows the drag over it;
    // false when it never does). reported(line, timeout) waits up to
    // timeout for the source to report line.
    bool dragWithRealPointer(RealPointer& pointer, QPoint from, QPoint target,
                             const std::function<bool(const char*, std::chrono::milliseconds)>& reported,
                             const std::function<bool()>& arrived);

    // The QML and Qt Quick warnings logged since the app started.
    QStringList warnings() const;

    // --- the guard every journey ends with (see above); a journey may run
    // it itself, at a point of its own.
    void guardTheEnd();

private:
    void writePreferences(const QVariantMap& preferences);
    QPointF clickPoint(QQuickItem* item) const;
    void closeWhatIsOpen();
    void resizeThroughSizes();
    void openEveryMenu();
    void expectAlive();

    std::unique_ptr<app::QuorvaneApplication> app_;
    std::unique_ptr<app::SingleInstance> instance_;
};

// Records the QML and Qt Quick warnings of the process (call once, first).
void installWarningWatch();

}  // namespace quorvane::journeys
