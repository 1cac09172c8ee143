#pragma once
// What the window manager says of the windows it manages, asked through
// Xlib; kept apart from the tests: Xlib's macros clash with other headers.
#include <string>
#include <vector>

namespace qtest {

// A top-level window as the window manager manages it.
struct ManagedWindow {
    unsigned long id = 0;
    std::string title;               // _NET_WM_NAME
    unsigned long transientFor = 0;  // WM_TRANSIENT_FOR, 0 for none
};

// The managed windows of the display the toolkit uses ($DISPLAY) as the
// window manager stacks them, bottom first (_NET_CLIENT_LIST_STACKING).
std::vector<ManagedWindow> stackedWindows();

}  // namespace qtest
