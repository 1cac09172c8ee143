#pragma once
// Keeping a window that restores remembered geometry on the screens present:
// settings may come from another set of screens, or hold nonsense.

#include <wx/gdicmn.h>

#include <vector>

// The client areas of the displays present, the primary one first.
std::vector<wxRect> rvScreenAreas();

// The rectangle moved and shrunk onto one screen: the one it overlaps most,
// or the first when it overlaps none. Width and height are at least 100 (or
// the screen's, when smaller). A position of wxDefaultCoord on both axes
// stays, so that the window manager places the window; only the size is
// bounded then, by the first screen. Without screens it is returned as it is.
wxRect rvFitToScreens(const wxRect& wanted, const std::vector<wxRect>& screens);
