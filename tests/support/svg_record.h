#pragma once
// Drawing recorded on an SVG context (neither window, memory nor printer: no
// graphics context), read back as the SVG text it wrote.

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

}  // namespace qtest
