#include "chart/rv_axis_marks.h"

#include <wx/dc.h>

void rvSetUpAxisDrawing(wxDC& dc, const RvAxisConfiguration& configuration)
{
    wxPen pen(configuration.tickColor, 1);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetTextForeground(configuration.labelColor);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(configuration.labelFont);
}

void rvDrawAxisMarks(wxDC& dc, RvTextExtents& extents, const std::vector<wxString>& labels,
                     const std::vector<RvAxisMark>& marks, int alignment)
{
    for (const RvAxisMark& mark : marks) {
        dc.DrawLine(mark.markFrom, mark.markTo);
        const wxString& label = labels[mark.tick];
        RvTextExtents::drawLabel(dc, label, extents.extent(dc, label), mark.labelBox, alignment);
    }
}
