#pragma once
// Drawing recorded on an SVG context (neither window, memory nor printer: no
// graphics context), read back as the SVG text it wrote.

#include "core/rv_xml_utils.h"

#include <gtest/gtest.h>
#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <vector>

namespace qtest {

// Runs `draw` on an SVG context of the given size; returns the SVG text.
template <class Draw>
wxString svgOf(const wxSize& size, Draw draw)
{
    const wxString file = wxFileName::CreateTempFileName("drawing") + ".svg";
    {
        wxSVGFileDC dc(file, size.x, size.y);
        draw(dc);
    }
    wxString svg;
    wxFFile(file).ReadAll(&svg);
    wxRemoveFile(file);
    return svg;
}

// The points of the first polyline or path in SVG text; empty when none.
inline std::vector<wxPoint> firstPolyline(const wxString& svg)
{
    std::vector<wxPoint> points;
    wxRegEx element("<(polyline|path)[^>]*(points|d)=\"([^\"]*)\"");
    if (!element.Matches(svg))
        return points;
    wxRegEx number("(-?[0-9]+)[ ,]+(-?[0-9]+)");
    wxString rest = element.GetMatch(svg, 3);
    while (number.Matches(rest)) {
        points.emplace_back(wxAtoi(number.GetMatch(rest, 1)), wxAtoi(number.GetMatch(rest, 2)));
        size_t start, length;
        number.GetMatch(&start, &length, 0);
        rest = rest.Mid(start + length);
    }
    return points;
}

// Draws `what` (anything with display(dc, first, last, x, y)) on an SVG
// context of the given size whose pen it must leave as it found it; `points`
// gets the first polyline drawn. Returns what display returned.
template <class Drawable, class Scale>
int drawPolyline(const Drawable& what, const wxSize& size, unsigned int first, unsigned int last, const Scale& x,
                 const Scale& y, std::vector<wxPoint>& points)
{
    int rc = 0;
    points = firstPolyline(svgOf(size, [&](wxDC& dc) {
        const wxPen before(wxColour(1, 2, 3), 1);
        dc.SetPen(before);
        rc = what.display(dc, first, last, x, y);
        EXPECT_EQ(penToString(before), penToString(dc.GetPen()));
    }));
    return rc;
}

}  // namespace qtest
