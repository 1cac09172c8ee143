#include "chart/rv_marks.h"

#include "chart/rv_curve.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <cmath>
#include <wx/dc.h>

namespace {

const RvAtom& dataAtom()
{
    static const RvAtom atom("DATA");
    return atom;
}

int rowOf(const RvScale& scale, double value)
{
    return scale.valueToPixel(value) - scale.getOrigin();
}

}  // namespace

RvAtom RvMarks::getName() const
{
    static const RvAtom atom("MARKS");
    return atom;
}

const wxString& RvMarks::getDisplayText() const
{
    static const wxString text("Marks");
    return text;
}

const std::vector<RvDataInfo>& RvMarks::getParamInfos() const
{
    static const std::vector<RvDataInfo> infos{{dataAtom(), "Data", RvSeriesId::eIndicatorOutput}};
    return infos;
}

int RvMarks::markSize(const RvScale& xScale)
{
    const int spacing = xScale.valueToPixel(1.0) - xScale.valueToPixel(0.0);
    return spacing - spacing / 6;
}

int RvMarks::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                     const RvScale& yScale) const
{
    const RvSeries* series = dataSeries(dataAtom());
    bool empty = false;
    if (const int rc = rvClipToSeries(series, first, last, empty))
        return rc;
    if (empty)
        return Rv::eNoError;

    const int m = (markSize(xScale) + 1) / 2;
    // Copied, not AND-ed: the toolkit's cairo drawing draws nothing under wxAND.
    const wxRasterOperationMode savedFunction = dc.GetLogicalFunction();
    dc.SetLogicalFunction(wxCOPY);
    const wxPen savedPen = dc.GetPen();

    const RvColorScheme* scheme = getColorScheme(false);
    const bool uniform = !scheme || scheme->isUniform();
    wxColour current = !scheme ? *wxBLACK : scheme->getBarColor(uniform ? 0 : first);
    wxPen pen(current, 2, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    dc.SetPen(pen);

    for (unsigned int bar = first; bar <= last && bar >= first; ++bar) {
        const double value = *series->valueAt(static_cast<int>(bar));
        if (std::isfinite(value)) {
            if (!uniform) {
                const wxColour& colour = scheme->getBarColor(bar);
                if (colour != current) {
                    current = colour;
                    pen.SetColour(current);
                    dc.SetPen(pen);
                }
            }
            const int x = xScale.valueToPixel(static_cast<double>(bar));
            const int y = yScale.valueToPixel(value);
            dc.DrawLine(x - m, y - m, x + m, y + m);
            dc.DrawLine(x - m, y + m, x + m, y - m);
        }
        if (bar == last)
            break;
    }

    dc.SetPen(savedPen);
    dc.SetLogicalFunction(savedFunction);
    return Rv::eNoError;
}

int RvMarks::getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                        wxPoint& topLeft, wxPoint& bottomRight) const
{
    const RvRange<double> range = getDataRange(first, last);
    if (range.isEmpty())
        return Rv::eSetupNotCalled;
    if (yScale.getRangeTo() < yScale.getRangeFrom())
        return Rv::eInvalidInput;
    topLeft.x = 0;
    bottomRight.x = 0;
    const int room = markSize(xScale) + 2;
    const int below = rowOf(yScale, yScale.getRangeFrom()) - rowOf(yScale, range.first);
    bottomRight.y = below < room ? room - below : 0;
    const int above = rowOf(yScale, range.second) - rowOf(yScale, yScale.getRangeTo());
    topLeft.y = above < room ? room - above : 0;
    return Rv::eNoError;
}
