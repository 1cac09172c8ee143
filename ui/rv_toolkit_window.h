#pragma once
// What a top-level window needs from the toolkit (GTK 3) below wxWidgets.

class wxTopLevelWindow;
class wxWindow;

// The first window a process shows is realised by wxWidgets before the
// window manager has told the size of its frame, at an allocation of a few
// pixels, and GTK lays its contents out there: a menu bar or a button does
// not fit and GTK complains. Giving the window its client size as its
// allocation first makes that layout the real one. Call right before the
// window is first shown; a window already realised is left alone.
void rvAllocateBeforeFirstShow(wxTopLevelWindow* window);

// GTK lays out every page of a notebook while the window is realised, the
// hidden ones too, before the notebook has told its pages their size: a list
// or a check box on a page still at its first few pixels does not fit and GTK
// reports its scroll bars or its box as critical errors. Sizes the window's
// contents and gives every page of each notebook inside it the notebook's
// area, laid out, so that first layout is already the real one. Call once the
// window's contents are made, before it is first shown.
void rvSizePagesBeforeFirstShow(wxWindow* window);
