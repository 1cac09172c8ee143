#pragma once
// The axis look both axis tests draw with: red ticks, black labels, and a
// label font only while `validFont` holds.

#include "chart/rv_axis_marks.h"

#include <wx/font.h>

inline RvAxisConfiguration axisConfig(bool validFont = true)
{
    RvAxisConfiguration c;
    c.tickColor = wxColour(255, 0, 0);
    c.labelColor = wxColour(0, 0, 0);
    if (validFont)
        c.labelFont = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    return c;
}
