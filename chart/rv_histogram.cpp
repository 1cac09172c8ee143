/*
 * Draws a series as boxes between each value's row and a common base row. The colour is followed
 * from bar to bar. The boxes are either drawn at once, with pen and brush changed on the way, or
 * collected by colour and drawn after the loop, depending on what rvDrawsInBatches says of the DC.
 */
#include "chart/rv_histogram.h"

#include "chart/rv_batch_draw.h"
#include "chart/rv_dc_state.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>
#include <wx/dc.h>

int RvHistogram::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                         const RvScale& yScale) const
{
    int rc = Rv::eNoError;
    const RvSeries* series = windowSeries(first, last, rc);
    if (!series)
        return rc;

    const int spacing = rvBarSpacing(xScale);
    // Leaves a sixth of the spacing as a gap: 12 pixels give bars of 10, while spacings under 6
    // leave none.
    const int width = spacing - spacing / 6;
    const int half = width / 2;

    // Rows grow downward: the scale's minimum is the largest row. On a
    // logarithmic scale 0 has no row and the bars stand on the bottom edge.
    const int bottom = yScale.valueToPixel(yScale.getRangeFrom());
    const int top = yScale.valueToPixel(yScale.getRangeTo());
    int base = yScale.isLogarithmic() ? bottom : yScale.valueToPixel(0.0);
    // Keeps the base inside the zone when 0 is off the scale: for a range of 10 to 50 the bars
    // stand on the bottom edge.
    base = std::min(base, std::max(bottom, top));
    base = std::max(base, std::min(bottom, top));

    const RvPlainCopy kept(dc);
    const RvBarColours colours(*this, *wxBLACK);
    wxColour current = colours.at(first);
    wxPen pen = rvSolidPen(darkenColour(current, 0.5), 1);
    wxBrush brush(current, wxBRUSHSTYLE_SOLID);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    const auto paint = [&](const wxColour& colour) {
        pen.SetColour(darkenColour(colour, 0.5));
        brush.SetColour(colour);
        dc.SetPen(pen);
        dc.SetBrush(brush);
    };

    // Batched: the bars of each colour in one path (bars never overlap).
    const bool batched = rvDrawsInBatches(dc);
    std::vector<std::pair<wxColour, std::vector<wxRect>>> groups{{current, {}}};
    for (unsigned int bar = first; bar <= last && bar >= first; ++bar) {
        const double value = *series->valueAt(static_cast<int>(bar));
        if (!std::isfinite(value))
            continue;
        // changes must come first in the condition: it also updates current, which the batched
        // path uses to choose a group.
        if (colours.changes(bar, current) && !batched)
            paint(current);
        const int y = yScale.valueToPixel(value);
        const int x = xScale.valueToPixel(static_cast<double>(bar));
        // Drawn from the upper row down: the toolkit widens boxes of negative
        // height by a row.
        const wxRect box(x - half, std::min(y, base), width, std::abs(base - y));
        if (!batched) {
            dc.DrawRectangle(box);
        } else {
            // A linear search, so a colour that returns later joins its earlier group instead of
            // opening another.
            auto group = groups.begin();
            while (group != groups.end() && group->first != current)
                ++group;
            if (group == groups.end())
                group = groups.insert(groups.end(), {current, {}});
            group->second.push_back(box);
        }
        // Leaves before ++bar, which would wrap to 0 if last were the largest unsigned value.
        if (bar == last)
            break;
    }
    if (batched)
        for (const auto& [colour, boxes] : groups) {
            if (boxes.empty())
                continue;
            paint(colour);
            rvDrawBoxes(dc, boxes, rvBarsDense(xScale, first, last));
        }
    return Rv::eNoError;
}
