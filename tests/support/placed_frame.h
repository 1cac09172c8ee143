#pragma once
// A main window shown at a place and size of the test's choosing, for the
// dialogs opened over it.

#include "wait_for.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace qtest {

// Shows the frame, made at the size of `placed`, and puts it there. It is
// first mapped at a few pixels in the middle of the screen; as it grows to
// its full size the window manager moves it back onto the screen. A move
// asked before that may be carried out before or after the manager's own,
// so the frame is moved only once it is full size.
inline void showPlaced(wxFrame& frame, const wxRect& placed)
{
    frame.Show();
    ASSERT_TRUE(waitFor([&] { return frame.IsActive() && frame.GetSize() == placed.GetSize(); }));
    frame.Move(placed.GetPosition());
    ASSERT_TRUE(waitFor([&] { return frame.GetScreenRect() == placed; }));
}

}  // namespace qtest
