// What the display server says, asked through Xlib; kept apart from the
// tests: Xlib's macros clash with other headers.
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// A window manager names itself on a window that the screen's root points at.
std::string windowManager()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::string();
    auto property = [display](Window window, const char* name, Atom type, unsigned long& count) {
        Atom actual = None;
        int format = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const Atom atom = XInternAtom(display, name, False);
        if (XGetWindowProperty(display, window, atom, 0, 256, False, type, &actual, &format, &count, &after, &data) !=
                Success ||
            actual != type) {
            if (data)
                XFree(data);
            count = 0;
            return static_cast<unsigned char*>(nullptr);
        }
        return data;
    };
    std::string name;
    unsigned long count = 0;
    if (unsigned char* check = property(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, count)) {
        const Window wm = count ? *reinterpret_cast<Window*>(check) : None;
        XFree(check);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        if (unsigned char* text = wm != None ? property(wm, "_NET_WM_NAME", utf8, count) : nullptr) {
            name.assign(reinterpret_cast<char*>(text), count);
            XFree(text);
        }
    }
    XCloseDisplay(display);
    return name;
}
