#pragma once
// The size a dialog opens with: its designed size, grown where its sizer
// needs more room. Both are client sizes. The frame the window manager puts
// around a window is known only once the manager has framed it, and the
// toolkit's guess before that is the frame of the last window of a like
// kind; a dialog sized by its outer size would open larger or smaller by the
// guess's error, depending on whether the manager's answer came before or
// after the window was shown. A client size, set last, is kept whenever the
// answer comes.
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The designed size as the window's client size (components of -1 keep the
// window's own). Call right after the window is made at its default size
// (the toolkit takes a client size that leaves the outer size as it is for
// no change at all, and would keep the outer size once the frame is known).
void rvSetDesignedSize(wxTopLevelWindow* window, const wxSize& designed);

// Grows the client area to what the sizer needs (never shrinks it). Call
// after the sizer is set, and again whenever its contents grew. A window
// centred over its parent (Centre()) stays centred at its new size.
void rvGrowToSizer(wxTopLevelWindow* window);

// Grows the window once more each time it, or a page of a book in it, has
// come on the screen: some controls (a notebook's tabs, a button's text in
// the font it was given) know their size only then.
void rvGrowToSizerWhenShown(wxTopLevelWindow* window);
