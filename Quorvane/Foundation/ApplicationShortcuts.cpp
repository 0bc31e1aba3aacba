/*
 * Compares key presses with the shortcuts of the application-wide menu items and passes a match to
 * AppState by its id. A matched press is consumed; everything else continues through the base
 * filter.
 */
#include "Quorvane/Foundation/ApplicationShortcuts.hpp"

#include <QKeyEvent>
#include <QKeySequence>

#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/MenuCommands.hpp"

namespace quorvane::app {

ApplicationShortcuts::ApplicationShortcuts(AppState& state, QObject* parent) : QObject(parent), state_(state) {}

QString ApplicationShortcuts::commandFor(const QKeyEvent& event)
{
    // A held key runs its command once: the repeats match nothing here and travel on as ordinary
    // key presses.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) {
        return {};
    }
    // The keypad's 0 is a 0 too.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(event.key())));
    for (const MenuItemSpec& item : menuItems()) {
        if (isApplicationWide(item) && !item.shortcut.isEmpty() &&
            QKeySequence(item.shortcut, QKeySequence::PortableText) == pressed) {
            return item.id;
        }
    }
    return {};
}

bool ApplicationShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString id = commandFor(*static_cast<QKeyEvent*>(event));
        if (!id.isEmpty()) {
            state_.triggerMenuItem(id);
            // Returning true ends the event here, so the focused item does not also act on the
            // key.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane::app
