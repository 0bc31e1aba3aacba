// A desktop's system tray in miniature, for the tray journeys: a small
// window at the given place on the screen that owns the X server's system
// tray selection (the freedesktop system tray protocol) and embeds each icon
// that asks to dock (XEmbed), side by side, as a panel's notification area
// does. Under a bare X server (Xvfb) there is no tray otherwise, and an app
// that looks for one finds none.
//
//     journey-tray-host X Y
//
// Writes "ready" once it owns the tray, and "docked WINDOW X Y SIZE" when an
// icon has been embedded and shown (its X window, its top left corner on the
// screen, its side), each on a line of its own; then serves until the
// journey ends it (or two minutes pass). An icon that asks again keeps its
// place, as in a panel's tray (an app asks again when it hears of a new tray,
// and it may hear of this one's start after it docked); a new icon window
// takes the next place.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <string>

namespace {

constexpr long requestDock = 0;       // SYSTEM_TRAY_REQUEST_DOCK
constexpr long embeddedNotify = 0;    // XEMBED_EMBEDDED_NOTIFY
constexpr unsigned iconSize = 24;
constexpr unsigned slots = 4;

void report(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: journey-tray-host X Y\n", stderr);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("journey-tray-host: no X server\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const std::string selectionName = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    const Atom selection = XInternAtom(display, selectionName.c_str(), False);
    const Atom opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom orientation = XInternAtom(display, "_NET_SYSTEM_TRAY_ORIENTATION", False);
    const Atom manager = XInternAtom(display, "MANAGER", False);
    const Atom xembed = XInternAtom(display, "_XEMBED", False);

    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x404040;
    attributes.event_mask = SubstructureNotifyMask | StructureNotifyMask;
    const Window tray = XCreateWindow(display, root, x, y, iconSize * slots, iconSize, 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    const long horizontal = 0;
    XChangeProperty(display, tray, orientation, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&horizontal), 1);
    XMapRaised(display, tray);

    XSetSelectionOwner(display, selection, tray, CurrentTime);
    if (XGetSelectionOwner(display, selection) != tray) {
        std::fputs("journey-tray-host: another tray runs on this screen\n", stderr);
        return 1;
    }
    // Announces the new tray to the clients waiting for one.
    XEvent announce{};
    announce.xclient.type = ClientMessage;
    announce.xclient.window = root;
    announce.xclient.message_type = manager;
    announce.xclient.format = 32;
    announce.xclient.data.l[0] = CurrentTime;
    announce.xclient.data.l[1] = static_cast<long>(selection);
    announce.xclient.data.l[2] = static_cast<long>(tray);
    XSendEvent(display, root, False, StructureNotifyMask, &announce);
    XSync(display, False);
    report("ready");

    std::map<Window, int> places;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (std::chrono::steady_clock::now() < end) {
        if (XPending(display) == 0) {
            ::poll(&connection, 1, 200);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear) {
            return 0;
        }
        if (event.type != ClientMessage || event.xclient.message_type != opcode ||
            event.xclient.data.l[1] != requestDock) {
            continue;
        }
        const auto icon = static_cast<Window>(event.xclient.data.l[2]);
        const auto known = places.find(icon);
        const int place = known != places.end() ? known->second
                                                : static_cast<int>(iconSize * (places.size() % slots));
        places[icon] = place;
        XSelectInput(display, icon, StructureNotifyMask);
        XReparentWindow(display, icon, tray, place, 0);
        XResizeWindow(display, icon, iconSize, iconSize);
        XEvent notify{};
        notify.xclient.type = ClientMessage;
        notify.xclient.window = icon;
        notify.xclient.message_type = xembed;
        notify.xclient.format = 32;
        notify.xclient.data.l[0] = CurrentTime;
        notify.xclient.data.l[1] = embeddedNotify;
        notify.xclient.data.l[3] = static_cast<long>(tray);
        XSendEvent(display, icon, False, NoEventMask, &notify);
        XMapRaised(display, icon);
        XSync(display, False);
        const std::string line = "docked " + std::to_string(icon) + ' ' + std::to_string(x + place) + ' ' +
                                 std::to_string(y) + ' ' + std::to_string(iconSize);
        report(line.c_str());
    }
    XCloseDisplay(display);
    return 0;
}
