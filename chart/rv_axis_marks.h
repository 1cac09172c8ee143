#pragma once
// What the date axis and the value axes share when they draw: one drawn
// tick (its label box and its mark), the DC set up for ticks and labels, and
// drawing the placed ticks.

#include "chart/rv_chart_configuration.h"
#include "chart/rv_text_extents.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxDC;

struct RvAxisMark {
    size_t tick = 0;  // index into the axis's ticks and labels
    wxRect labelBox;
    wxPoint markFrom;
    wxPoint markTo;
};

// A one-pixel butt-capped pen in the tick colour, the label colour and font,
// and a transparent text background. The caller keeps the DC's old state.
void rvSetUpAxisDrawing(wxDC& dc, const RvAxisConfiguration& configuration);

// Each mark's line, and its label aligned in its box.
void rvDrawAxisMarks(wxDC& dc, RvTextExtents& extents, const std::vector<wxString>& labels,
                     const std::vector<RvAxisMark>& marks, int alignment);
