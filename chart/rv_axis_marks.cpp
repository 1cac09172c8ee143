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
    // A label wholly outside the clipping box (with room for glyphs reaching
    // past their box) is not laid out at all.
    wxRect clip;
    dc.GetClippingBox(clip);
    for (const RvAxisMark& mark : marks) {
        dc.DrawLine(mark.markFrom, mark.markTo);
        if (!clip.IsEmpty() && !clip.Intersects(wxRect(mark.labelBox).Inflate(mark.labelBox.height + 2)))
            continue;
        const wxString& label = labels[mark.tick];
        RvTextExtents::drawLabel(dc, label, extents.extent(dc, label), mark.labelBox, alignment);
    }
}
