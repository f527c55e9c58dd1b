// Closing a window as a window manager's close button does: the WM_DELETE_WINDOW message of the
// WM_PROTOCOLS the window takes part in, sent straight to it (the tests' X server has no window
// manager, and xdotool has no command for it). Apart from x_display.cpp: Xlib's macros stay here.
#include <X11/Xlib.h>

#include "x_display.h"

bool AskWindowToClose(const XDisplay& x, const std::string& title) {
    Display* d = XOpenDisplay(x.name.c_str());
    if (!d) return false;
    Window root = DefaultRootWindow(d), parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool sent = false;
    if (XQueryTree(d, root, &root, &parent, &children, &count)) {
        Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
        Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
        for (unsigned i = 0; i < count && !sent; ++i) {
            char* name = nullptr;
            if (!XFetchName(d, children[i], &name) || !name) continue;
            if (title == name) {
                XEvent e{};
                e.xclient.type = ClientMessage;
                e.xclient.window = children[i];
                e.xclient.message_type = protocols;
                e.xclient.format = 32;
                e.xclient.data.l[0] = static_cast<long>(deleteWindow);
                e.xclient.data.l[1] = CurrentTime;
                sent = XSendEvent(d, children[i], False, NoEventMask, &e) != 0;
            }
            XFree(name);
        }
        if (children) XFree(children);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return sent;
}
