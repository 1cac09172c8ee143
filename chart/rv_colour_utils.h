#pragma once
// Colour helpers shared by the chart graphics.

#include <wx/colour.h>

// Moves each of red, green and blue toward 255 by `fraction`, rounded; alpha
// 255. An invalid colour comes back as it is.
wxColour lightenColour(const wxColour& colour, double fraction);
