/*
 * Draws one horizontal line at the constant held in the YOffset parameter, or returns an error
 * code when that is unset or outside the scale. The pen is built for the call and the DC's own pen
 * is put back afterwards.
 */
#include "chart/rv_hline.h"

#include "analysis/rv_scale.h"
#include "chart/rv_dash_phase.h"
#include "core/rv_error.h"

#include <cmath>
#include <wx/dc.h>

namespace {

const RvAtom& offsetAtom()
{
    static const RvAtom atom("YOffset");
    return atom;
}

}  // namespace

const std::vector<RvDataInfo>& RvHorzLine::getParamInfos() const
{
    static const std::vector<RvDataInfo> infos{{offsetAtom(), "Offset", RvSeriesId::eConstant}};
    return infos;
}

int RvHorzLine::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                        const RvScale& yScale) const
{
    const RvSeriesId& id = getSeries(offsetAtom());
    if (!id.isValid())
        return Rv::eHorzLineOffsetNotSet;
    const double level = id.value;
    // NaN needs its own test, since both comparisons are false for it. A level exactly on either
    // end of the range is drawn.
    if (std::isnan(level) || level < yScale.getRangeFrom() || level > yScale.getRangeTo())
        return Rv::eDataOutOfRange;

    const RvColorScheme* scheme = getColorScheme(false);
    const wxColour colour = scheme ? scheme->getBarColor(0) : *wxLIGHT_GREY;
    wxPen pen(colour, 1, static_cast<wxPenStyle>(m_penStyle));
    // Butt caps keep each dash at its own length, without an extension at the ends.
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);

    const wxPen saved = dc.GetPen();
    dc.SetPen(pen);
    const int row = yScale.valueToPixel(level);
    // Dashes at the bars, whichever bar the line starts at.
    rvDrawAnchoredHorzLine(dc, xScale.valueToPixel(static_cast<double>(first)),
                           xScale.valueToPixel(static_cast<double>(last)), row, xScale.valueToPixel(0.0));
    dc.SetPen(saved);
    return Rv::eNoError;
}
