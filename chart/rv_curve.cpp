/*
 * Draws a series as a line over a window of bars and makes the legend bitmap that goes with it.
 * Drawing picks a target and an anti-aliasing mode, then strokes either whole runs of finite
 * values in one colour or single segments whose pen follows the bar colours, and finally puts the
 * target's pen and the mode back. A legend is looked for first in the curve itself, then in a list
 * shared by all curves of the process, and is painted only when neither has a match.
 */
#include "chart/rv_curve.h"

#include "chart/rv_batch_draw.h"
#include "chart/rv_dash_phase.h"
#include "chart/rv_pattern.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/intl.h>

namespace {

// Legends kept for the process.
const size_t kMaxSharedLegends = 64;

wxPen makePen(const wxColour& colour, int width, int style)
{
    // Butt caps end each dash at its exact length; the round caps wxPen has by default would reach
    // into the gaps. Mitred joins keep the corners of the line sharp.
    wxPen pen(colour, width, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    pen.SetStyle(static_cast<wxPenStyle>(style));
    return pen;
}

struct CurveKind {
    RvAtom name;
    wxString text;
};

// By pen style, from 100.
const CurveKind& curveKind(int penStyle)
{
    // Filled at the first call, so the texts keep the language in force at that moment. The order
    // must follow wxPenStyle, from solid to dot-dash.
    static const CurveKind kinds[] = {
        {"SOLIDLINE", wxGetTranslation("Solid Line")},       {"DOTTEDLINE", wxGetTranslation("Dotted Line")},
        {"LONGDASHLINE", wxGetTranslation("LongDash Line")}, {"SHORTDASHLINE", wxGetTranslation("ShortDash Line")},
        {"DASHDOTLINE", wxGetTranslation("DashDot Line")},
    };
    // Needs a style from 100 to 104: 102, for example, picks entry 2, LONGDASHLINE.
    return kinds[penStyle - 100];
}

}  // namespace

const RvAtom& rvCurveKindName(int penStyle)
{
    return curveKind(penStyle).name;
}
const wxString& rvCurveKindText(int penStyle)
{
    return curveKind(penStyle).text;
}

RvCurve::RvCurve(int penStyle, int penWidth) : m_penStyle(penStyle), m_penWidth(penWidth)
{
}

int RvCurve::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                     const RvScale& yScale) const
{
    int rc = Rv::eNoError;
    // A null series without an error code is reported as eInvalidIndex, so a return of 0 means the
    // drawing code was reached.
    const RvSeries* series = windowSeries(first, last, rc);
    if (!series)
        return rc != Rv::eNoError ? rc : Rv::eInvalidIndex;

    // Curves are anti-aliased. A DC that draws through a graphics context
    // (every screen and memory DC on GTK 3) does so itself; only the others
    // get a graphics-context DC of their own.
    wxGraphicsContext* own = dc.GetGraphicsContext();
    // Held until the function returns, because target refers to it. When none is created, drawing
    // goes to dc itself.
    std::unique_ptr<wxGCDC> gcdc(own ? nullptr : createGCDC(dc));
    wxDC& target = gcdc ? static_cast<wxDC&>(*gcdc) : dc;
    // Bars a pixel apart (the largest zoom out) gain nothing visible from
    // anti-aliasing, which would cost most of the frame there.
    const bool dense = rvBarsDense(xScale, first, last);
    const wxAntialiasMode wanted = dense ? wxANTIALIAS_NONE : wxANTIALIAS_DEFAULT;
    // Without a context of its own the DC counts as having the wanted mode already. That makes
    // both mode changes, here and at the end, run only when own is not null.
    const wxAntialiasMode antialias = own ? own->GetAntialiasMode() : wanted;
    if (antialias != wanted)
        own->SetAntialiasMode(wanted);

    const RvColorScheme* scheme = getColorScheme(false);
    // A missing scheme counts as uniform, so the branch for several colours can use the scheme
    // without a test.
    const bool uniform = !scheme || scheme->isUniform();
    const wxPen saved = target.GetPen();

    // This and the next helper dereference valueAt, so they may be called only for bars the series
    // holds.
    auto point = [&](unsigned int bar) {
        return wxPoint(xScale.valueToPixel(static_cast<double>(bar)),
                       yScale.valueToPixel(*series->valueAt(static_cast<int>(bar))));
    };
    // NaN and infinities count as gaps in the line.
    auto isNumber = [&](unsigned int bar) { return std::isfinite(*series->valueAt(static_cast<int>(bar))); };

    if (uniform) {
        const wxColour colour = scheme ? scheme->getBarColor(0) : *wxBLACK;
        target.SetPen(makePen(colour, m_penWidth, m_penStyle));
        // One polyline per run of numbers. Dashes follow the line from its
        // run's first bar, also where the run began before `first`.
        const bool dashed = rvDashPeriod(target.GetPen()) > 0;
        std::vector<wxPoint> points;
        points.reserve(last - first + 1);
        // The loop leaves from its end, after handling last. A test of bar <= last would never
        // fail if last were the largest unsigned value.
        for (unsigned int bar = first;; ++bar) {
            if (isNumber(bar))
                points.push_back(point(bar));
            // A run ends at a gap or at the window's last bar; the test for points skips gaps that
            // follow one another.
            if ((!isNumber(bar) || bar == last) && !points.empty()) {
                // The run's first bar, counted back from here. With numbers at 10 to 12 and a gap
                // at 13 it is 13 - 3 = 10; when 12 is the last bar it is 12 - 3 + 1 = 10.
                const unsigned int start = bar - static_cast<unsigned int>(points.size()) + (isNumber(bar) ? 1 : 0);
                if (dashed)
                    rvStrokeRun(target, points, m_lengths.at(*series, start, xScale, yScale));
                else
                    target.DrawLines(static_cast<int>(points.size()), points.data());
                points.clear();
            }
            if (bar == last)
                break;
        }
    } else {
        wxColour current = scheme->getBarColor(first);
        wxPen pen = makePen(current, m_penWidth, m_penStyle);
        target.SetPen(pen);
        // The second test stops the loop if bar wraps round to 0, which would otherwise pass as
        // being below last.
        for (unsigned int bar = first + 1; bar <= last && bar > first; ++bar) {
            // A segment needs both its ends, so one missing value leaves out the two segments that
            // touch it.
            if (!isNumber(bar - 1) || !isNumber(bar))
                continue;
            // A segment takes the colour of its later bar, and the pen is set again only where the
            // colour changes.
            const wxColour& colour = scheme->getBarColor(bar);
            if (colour != current) {
                current = colour;
                pen.SetColour(current);
                target.SetPen(pen);
            }
            target.DrawLine(point(bar - 1), point(bar));
        }
    }
    target.SetPen(saved);
    if (antialias != wanted)
        own->SetAntialiasMode(antialias);
    return Rv::eNoError;
}

int RvCurve::getMargins(unsigned int first, unsigned int last, const RvScale&, const RvScale& yScale, wxPoint& topLeft,
                        wxPoint& bottomRight) const
{
    return marginsFor(first, last, yScale, m_penWidth, topLeft, bottomRight);
}

wxBitmap RvCurve::getLegend(const wxFont& font, const wxColour& textColour, const wxColour& backgroundColour,
                            int sampleLength) const
{
    const RvSeriesId& id = dataId();
    // A curve without a valid id or a text has no legend; callers must expect a null bitmap.
    if (!id.isValid())
        return wxNullBitmap;
    wxString text;
    if (!id.getDisplayText(text) || text.empty())
        return wxNullBitmap;

    // Without a scheme the line is drawn in black, as display does.
    wxColour colour = *wxBLACK;
    // A scheme of several colours is represented by its first one.
    if (const RvColorScheme* scheme = getColorScheme(false))
        if (!scheme->getColorInfos().empty())
            colour = scheme->getColorInfos().front().color;
    // The zone asks for the legend at every drawing: it is made again only
    // when something it shows has changed.
    LegendKey key{font, textColour, backgroundColour, colour, sampleLength, m_penStyle, m_penWidth, text};
    if (m_legend.IsOk() && key == m_legendKey)
        return m_legend;
    RvRecentlyUsed<std::pair<LegendKey, wxBitmap>>& shared = sharedLegends();
    // A hit is also stored in the curve, so its next call ends at the test above. Copies of a
    // wxBitmap share their data, so curves with equal legends hold one image.
    if (const auto* made = shared.find([&key](const auto& legend) { return legend.first == key; })) {
        m_legendKey = made->first;
        m_legend = made->second;
        return m_legend;
    }

    const int points = font.GetPointSize();
    // All sizes follow the font. At 12 points the margin is 3 and the height 18; with a sample of
    // 30 and a text 80 wide the width is 30 + 9 + 80 = 119, the margins lying before the sample,
    // after it and after the text.
    const int margin = points / 4;
    const int height = points + points / 2;
    wxMemoryDC measure;
    measure.SetFont(font);
    const wxSize extent = measure.GetTextExtent(text);
    const int width = sampleLength + 3 * margin + extent.x;
    if (width <= 0 || height <= 0)
        return wxNullBitmap;

    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    wxPen background(backgroundColour, 1, wxPENSTYLE_SOLID);
    background.SetCap(wxCAP_BUTT);
    dc.SetPen(background);
    dc.SetBrush(wxBrush(backgroundColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, width, height);

    wxPen stroke(colour, m_penWidth, static_cast<wxPenStyle>(m_penStyle));
    dc.SetPen(stroke);
    // Moves the line up by half its width to centre it: height 18 and width 2 give row 8.
    const int row = height / 2 - m_penWidth / 2;
    dc.DrawLine(margin, row, sampleLength + margin, row);

    dc.SetFont(font);
    dc.SetTextForeground(textColour);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawText(text, sampleLength + 2 * margin, height / 2 - extent.y / 2);
    // The bitmap must be out of the DC before it is copied and used elsewhere.
    dc.SelectObject(wxNullBitmap);
    // The shared list gets its copy of the key first, because the next line moves the key away.
    shared.add({key, bitmap});
    m_legendKey = std::move(key);
    m_legend = bitmap;
    return bitmap;
}

RvRecentlyUsed<std::pair<RvCurve::LegendKey, wxBitmap>>& RvCurve::sharedLegends()
{
    // Never destroyed: bitmaps outlive the toolkit otherwise.
    static auto* legends = new RvRecentlyUsed<std::pair<LegendKey, wxBitmap>>(kMaxSharedLegends);
    return *legends;
}

bool RvCurve::LegendKey::operator==(const LegendKey& o) const
{
    // Fonts by description: comparing wxFonts measures them.
    const bool sameFont = font.IsSameAs(o.font) || (font.IsOk() && o.font.IsOk() &&
                                                    font.GetNativeFontInfoDesc() == o.font.GetNativeFontInfoDesc());
    // Whatever changes the look of the bitmap has to be compared here, or a legend made for other
    // settings would be returned.
    return sameFont && text == o.text && background == o.background && line == o.line &&
           sampleLength == o.sampleLength && penStyle == o.penStyle && penWidth == o.penWidth && label == o.label;
}
