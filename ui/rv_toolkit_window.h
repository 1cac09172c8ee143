#pragma once
// What a top-level window needs from the toolkit (GTK 3) below wxWidgets.

class wxTopLevelWindow;

// The first window a process shows is realised by wxWidgets before the
// window manager has told the size of its frame, at an allocation of a few
// pixels, and GTK lays its contents out there: a menu bar or a button does
// not fit and GTK complains. Giving the window its client size as its
// allocation first makes that layout the real one. Call right before the
// window is first shown; a window already realised is left alone.
void rvAllocateBeforeFirstShow(wxTopLevelWindow* window);
