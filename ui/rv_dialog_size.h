#pragma once
// The size a dialog opens with: its designed (outer) size, grown where its
// sizer needs more room. A sizer's needs are a client size; the toolkit
// turns them into the window's minimum once the window manager has told it
// how large the frame around the window is, so the client area never ends
// up smaller than the sizer needs, whatever the frame.
class wxTopLevelWindow;

// Call after the sizer is set, with the designed size as the window's size.
void rvGrowToSizer(wxTopLevelWindow* window);

// Grows the window once more each time it, or a page of a book in it, has
// come on the screen: some controls (a notebook's tabs, a button's text in
// the font it was given) know their size only then.
void rvGrowToSizerWhenShown(wxTopLevelWindow* window);
