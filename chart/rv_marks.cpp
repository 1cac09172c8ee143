/*
 * Draws two crossing diagonals at each finite value of a series, sized from the distance between
 * bars. markSize serves both display and getMargins, so the space asked for follows the size
 * drawn.
 */
#include "chart/rv_marks.h"

#include "chart/rv_dc_state.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <cmath>
#include <wx/dc.h>

int RvMarks::markSize(const RvScale& xScale)
{
    const int spacing = xScale.valueToPixel(1.0) - xScale.valueToPixel(0.0);
    return spacing - spacing / 6;
}

int RvMarks::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                     const RvScale& yScale) const
{
    int rc = Rv::eNoError;
    const RvSeries* series = windowSeries(first, last, rc);
    if (!series)
        return rc;

    // Half the size, rounded up: a spacing of 12 gives a mark size of 10 and m = 5, so the arms
    // run from x - 5 to x + 5.
    const int m = (markSize(xScale) + 1) / 2;
    const RvPlainCopy kept(dc);
    const RvBarColours colours(*this, *wxBLACK);
    wxColour current = colours.at(first);
    wxPen pen = rvSolidPen(current, 2);
    dc.SetPen(pen);

    for (unsigned int bar = first; bar <= last && bar >= first; ++bar) {
        const double value = *series->valueAt(static_cast<int>(bar));
        if (std::isfinite(value)) {
            // The pen is set again just when the colour changes, not for each mark.
            if (colours.changes(bar, current)) {
                pen.SetColour(current);
                dc.SetPen(pen);
            }
            const int x = xScale.valueToPixel(static_cast<double>(bar));
            const int y = yScale.valueToPixel(value);
            dc.DrawLine(x - m, y - m, x + m, y + m);
            dc.DrawLine(x - m, y + m, x + m, y - m);
        }
        // Ends before ++bar could wrap past the largest unsigned value.
        if (bar == last)
            break;
    }
    return Rv::eNoError;
}

int RvMarks::getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                        wxPoint& topLeft, wxPoint& bottomRight) const
{
    return marginsFor(first, last, yScale, markSize(xScale) + 2, topLeft, bottomRight);
}
