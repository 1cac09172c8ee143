#pragma once
// What a top-level window needs from the toolkit (GTK 3) below wxWidgets.

class wxTopLevelWindow;
class wxWindow;

// The widths of the frame the window manager puts around a top-level window
// (title bar, borders), in pixels.
struct RvWindowFrame {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The frame wxWidgets reckons with for the window: a size asked of it is the
// size with this frame, and its client area is given that size less the
// frame. Until the window manager has framed the window, this is the frame
// wxWidgets last read on a window of its kind; wxWidgets may have read that
// of a maximised window there (when the window manager maximised it before
// the toolkit got to its notice of the frame), and a maximised window has a
// thinner frame. Once framed, the window keeps its client area, so it grows
// by the difference. rvAssumeWindowFrame gives the frame to reckon with
// instead; call it on a window not shown yet, before its size is set.
RvWindowFrame rvWindowFrame(const wxTopLevelWindow* window);
void rvAssumeWindowFrame(wxTopLevelWindow* window, const RvWindowFrame& frame);

// The first window a process shows is realised by wxWidgets before the
// window manager has told the size of its frame, at an allocation of a few
// pixels, and GTK lays its contents out there: a menu bar or a button does
// not fit and GTK complains. Giving the window its client size as its
// allocation first makes that layout the real one; its contents are laid
// out at that size then, as the toolkit, seeing no change of size, sends no
// first size event (a frame's only child, such as the document area of a
// main window, would stay at its first few pixels). Call right before the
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
