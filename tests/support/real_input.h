#pragma once
// Real input through the display server, as a person's hand gives it: the
// window manager and the toolkit see it like any other input.
//
//     qtest::clickAt(button, qtest::middle(button));   // handled on return
//
// Inside a modal loop's timer a click may open a modal window of its own,
// whose loop must be the one that runs next: clickThrough() sends the click
// and leaves its handling to the running loop.

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/mousestate.h>
#include <wx/string.h>

#include <functional>

class wxDialog;
class wxWindow;

namespace qtest {

// Lets the toolkit handle the input it has (a few event loops, bounded).
void letInputArrive();

// The middle of a window's client area, or of a rectangle in it.
wxPoint middle(const wxWindow* window);
wxPoint middle(const wxRect& rect);

// The pointer moved to a point, as a hand moves it: the last step is a
// motion inside the window the pointer ends in (a jump from elsewhere may
// bring only the crossing). Returns once the pointer is there.
void pointerToScreen(const wxPoint& screen);
void pointerTo(wxWindow* window, const wxPoint& client);

// A click at a client point of the window, handled before the call returns.
void clickAt(wxWindow* window, const wxPoint& client, int button = wxMOUSE_BTN_LEFT);
// A left click at a client point (the middle by default), sent for the
// running event loop to handle.
void clickThrough(wxWindow* window, wxPoint client = wxDefaultPosition);

// A key (with modifier keys held, wxMOD_*) or a text typed, handled before
// the call returns.
void typeKey(int keyCode, int modifiers = wxMOD_NONE);
void typeText(const wxString& text);

// A state to wait for: the window (null while it does not exist) is on the
// screen in a window that has the focus, and its place on the screen has
// stayed the same over several polls, so that a click lands on it. A dialog
// is first shown unsized and moves and grows as the toolkit and the window
// manager place it.
std::function<bool()> settled(std::function<wxWindow*()> window);
// The same for a window whose place the toolkit does not follow (a native
// dialog): `where` gives its place on the screen, or an empty rectangle
// while it is not shown or has not the focus.
std::function<bool()> settledAt(std::function<wxRect()> where);
// The same for a native dialog of the toolkit (a file or folder chooser):
// wx follows neither its place nor its focus.
std::function<bool()> nativeSettled(wxDialog* dialog);

}  // namespace qtest
