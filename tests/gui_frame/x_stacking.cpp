/*
 * Reads the stacking list from the root window, then asks each listed window for its title and its
 * owner, over a display connection of its own that closes when the call returns. One template does
 * every query and gives an empty vector for a property that is absent or of another type, so such
 * a window ends with an empty title or an owner of 0.
 */
#include "x_stacking.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace qtest {

namespace {

// One property of a window, as `type` items; empty when it has none.
template <class Item>
std::vector<Item> property(Display* display, Window window, const char* name, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    std::vector<Item> items;
    // The length 4096 counts 32-bit units, so at most 16384 bytes are read. Success alone proves
    // little: an absent property also gives it, with actual left at None.
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        actual == type && data)
        items.assign(reinterpret_cast<const Item*>(data), reinterpret_cast<const Item*>(data) + count);
    // Outside the type test, since Xlib may have allocated a buffer even when no items were taken.
    if (data)
        XFree(data);
    return items;
}

}  // namespace

std::vector<ManagedWindow> stackedWindows()
{
    std::vector<ManagedWindow> windows;
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return windows;
    Display* const d = display.get();
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    // Xlib hands 32-bit items of a property as longs.
    for (const unsigned long id :
         property<unsigned long>(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
        ManagedWindow window;
        window.id = id;
        const std::vector<char> title = property<char>(d, id, "_NET_WM_NAME", utf8);
        window.title.assign(title.begin(), title.end());
        const std::vector<unsigned long> owner = property<unsigned long>(d, id, "WM_TRANSIENT_FOR", XA_WINDOW);
        window.transientFor = owner.empty() ? 0 : owner.front();
        windows.push_back(window);
    }
    return windows;
}

}  // namespace qtest
