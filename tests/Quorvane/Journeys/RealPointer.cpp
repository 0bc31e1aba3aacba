/*
 * Sends pointer motion and left button events over an X connection of its own, opened from
 * DISPLAY. The constructor either ends with a usable connection or leaves display_ null and a
 * reason in unavailable_, and the other methods then do nothing. Without QUORVANE_JOURNEY_XTEST,
 * stubs with the same interface take their place, so callers need no conditional code.
 */
#include "RealPointer.hpp"

#include <QByteArray>

#ifdef QUORVANE_JOURNEY_XTEST
// Last: the X headers define macros (None, Bool, Status…) other headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace quorvane::journeys {

#ifdef QUORVANE_JOURNEY_XTEST

namespace {
// The header holds the connection as void* so that its users do not take in the X macros.
Display* asDisplay(void* display) { return static_cast<Display*>(display); }
}  // namespace

RealPointer::RealPointer()
{
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
        unavailable_ = QStringLiteral("no X server (the journeys run off screen)");
        return;
    }
    Display* display = XOpenDisplay(name.constData());
    if (!display) {
        unavailable_ = QStringLiteral("the X server %1 does not answer").arg(QString::fromLocal8Bit(name));
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        unavailable_ = QStringLiteral("the X server has no XTEST extension");
        return;
    }
    // Stored only after every check has passed, so a non-null display_ also means that XTEST is
    // there.
    display_ = display;
}

RealPointer::~RealPointer()
{
    if (display_) {
        // A journey may stop in mid-drag; the button is let go while the connection is still open.
        if (pressed_) {
            releaseLeft();
        }
        XCloseDisplay(asDisplay(display_));
    }
}

void RealPointer::moveTo(QPoint screenPoint)
{
    if (display_) {
        // Screen -1 stands for the one the pointer is on. XSync then waits until the server has
        // processed the motion, and False keeps the queued events.
        XTestFakeMotionEvent(asDisplay(display_), -1, screenPoint.x(), screenPoint.y(), CurrentTime);
        XSync(asDisplay(display_), False);
    }
}

void RealPointer::pressLeft()
{
    if (display_) {
        XTestFakeButtonEvent(asDisplay(display_), 1, True, CurrentTime);
        XSync(asDisplay(display_), False);
        pressed_ = true;
    }
}

void RealPointer::releaseLeft()
{
    if (display_) {
        XTestFakeButtonEvent(asDisplay(display_), 1, False, CurrentTime);
        XSync(asDisplay(display_), False);
        pressed_ = false;
    }
}

unsigned long RealPointer::windowUnder() const
{
    if (!display_) {
        return 0;
    }
    Display* display = asDisplay(display_);
    Window window = DefaultRootWindow(display);
    // Each round asks for the child under the pointer and steps into it, from the root through a
    // frame to a client's window, say. It ends at a window with no such child, or at the last one
    // asked when the query fails.
    for (;;) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int buttons = 0;
        if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons) || child == 0) {
            return window;
        }
        window = child;
    }
}

#else

RealPointer::RealPointer() : unavailable_(QStringLiteral("the journeys were built without libXtst")) {}
RealPointer::~RealPointer() = default;
void RealPointer::moveTo(QPoint) {}
void RealPointer::pressLeft() {}
void RealPointer::releaseLeft() {}
unsigned long RealPointer::windowUnder() const { return 0; }

#endif

}  // namespace quorvane::journeys
