/*
 * Works out where a dash pattern repeats and starts drawing at the matching place in it. For
 * horizontal lines, rvDashPeriod gives the pen's repeat length, rvDashStart snaps the start back
 * to a repeat, and a clip hides the extra piece. For curves, RvCurveLengths::at adds up segment
 * lengths from the bar rvDashBase picks, and rvStrokeRun takes such a length as its phase. The
 * periods and the dash lists must agree, or the phase wraps in the middle of a pattern.
 */
#include "chart/rv_dash_phase.h"

#include "analysis/rv_scale.h"
#include "chart/rv_batch_draw.h"
#include "chart/rv_dc_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <wx/dc.h>
#include <wx/graphics.h>

#if defined(__WXGTK3__)
#include <cairo.h>
#endif

int rvDashPeriod(const wxPen& pen)
{
    if (!pen.IsOk())
        return -1;
    // A pen of width 0 is counted as one pixel wide, here and in dashLengths.
    const int width = std::max(1, pen.GetWidth());
    switch (pen.GetStyle()) {
    case wxPENSTYLE_SOLID:
        return 0;
    case wxPENSTYLE_DOT:
        // A dot as long as the pen is wide, a gap two pixels longer.
        return 2 * width + 2;
    case wxPENSTYLE_SHORT_DASH:
        return 15;
    case wxPENSTYLE_LONG_DASH:
        return 28;
    case wxPENSTYLE_DOT_DASH:
        return 21;
    case wxPENSTYLE_USER_DASH: {
        wxDash* dashes = nullptr;
        const int n = pen.GetDashes(&dashes);
        // With width 2, dashes 4 and 2 give 6 * 2 = 12, while 3, 1 and 2 give 6 * 2 * 2 = 24. A
        // pen without dashes gives 0 and is then drawn like a solid one.
        int sum = 0;
        for (int i = 0; i < n && dashes; ++i)
            sum += dashes[i];
        // An odd count repeats with on and off swapped.
        return sum > 0 ? sum * width * (n % 2 ? 2 : 1) : 0;
    }
    default:
        return -1;
    }
}

int rvDashStart(int x, int anchor, int period)
{
    if (period <= 0)
        return x;
    // Taken in 64 bits, as the difference of two ints may not fit an int.
    const long long d = static_cast<long long>(x) - anchor;
    long long r = d % period;
    // The remainder has the sign of d, so left of the anchor it is moved up by a period: x = -5,
    // anchor 0 and period 15 give -5, then 10, and the start is -15, not 0.
    if (r < 0)
        r += period;
    return static_cast<int>(x - r);
}

void rvDrawAnchoredHorzLine(wxDC& dc, int x1, int x2, int y, int anchor)
{
    const int period = rvDashPeriod(dc.GetPen());
    // Pens without a dash period, and lines that are empty or run leftwards, have no pattern start
    // to move.
    if (period <= 0 || x2 <= x1) {
        dc.DrawLine(x1, y, x2, y);
        return;
    }
    const int width = std::max(1, dc.GetPen().GetWidth());
    RvDcStateSaver saved(dc);
    // The line below may start up to a period minus one pixel too early: x1 = 100 with anchor 0
    // and period 15 starts at 90. The clip cuts off columns 90 to 99 and leaves room for the pen's
    // width above and below y.
    dc.SetClippingRegion(wxRect(x1, y - width - 2, x2 - x1 + 1, 2 * width + 5));
    dc.DrawLine(rvDashStart(x1, anchor, period), y, x2, y);
}

unsigned int rvDashBase(const RvScale& xScale)
{
    // The bar at column 0, a few bars further left for the neighbours and
    // margins a drawing takes in.
    const double factor = xScale.getFactor();
    // Written as a negated test so that NaN is turned down too.
    if (!(factor > 0) || !std::isfinite(factor))
        return 0;
    // Inverts the linear scale at pixel 0. With factor 5 and origin plus offset -5000 that is bar
    // 1000, less 8 is 992, and rounding down to a multiple of 256 gives base 768.
    const double atZero = std::floor((-xScale.getOrigin() - xScale.getOffset()) / factor) - 8;
    if (!(atZero > 0))
        return 0;
    const double base = std::floor(atZero / kDashBaseBars) * kDashBaseBars;
    // Converting a double too large for unsigned int is undefined, so such a base becomes the
    // largest multiple of kDashBaseBars that fits.
    return base < static_cast<double>(std::numeric_limits<unsigned int>::max())
               ? static_cast<unsigned int>(base)
               : std::numeric_limits<unsigned int>::max() / kDashBaseBars * kDashBaseBars;
}

bool RvCurveLengths::Key::operator==(const Key& o) const
{
    // The series is matched by pointer and bounds, not by its numbers. Neither scale's origin is
    // part of the key, so moving the zone keeps the table.
    return data == o.data && begin == o.begin && end == o.end && offset == o.offset && step == o.step &&
           base == o.base && yFactor == o.yFactor && yOffset == o.yOffset && yLog == o.yLog;
}

double RvCurveLengths::at(const RvSeries& series, unsigned int bar, const RvScale& xScale, const RvScale& yScale)
{
    if (!series.isValid())
        return 0;
    Key key;
    key.data = series.data;
    key.begin = series.begin;
    key.end = series.end;
    key.offset = series.offset;
    // The bars' step: not from bar 0's pixel, which left of the picture is
    // rounded toward 0.
    key.step = rvBarSpacing(xScale);
    key.base = rvDashBase(xScale);
    key.yFactor = yScale.getFactor();
    key.yOffset = yScale.getOffset();
    key.yLog = yScale.isLogarithmic();
    if (!(key == m_key)) {
        m_key = key;
        const long long first = std::max<long long>({series.begin, series.offset, 0, key.base});
        // When the base lies past the series' end, the table starts at end + 1 and the range test
        // below returns 0 for every bar.
        m_first = static_cast<int>(std::min<long long>(first, static_cast<long long>(series.end) + 1));
        m_lengths.clear();
        m_previous = false;
    }
    if (static_cast<long long>(bar) < m_first || static_cast<long long>(bar) > series.end)
        return 0;
    const size_t wanted = static_cast<size_t>(bar - static_cast<unsigned int>(m_first)) + 1;
    // The table only grows: a later bar appends from where the last call stopped, with m_previous
    // and m_previousRow carrying the last bar over, and an earlier bar is a plain lookup.
    if (m_lengths.size() < wanted) {
        // Rows without the scale's origin: lengths are the same wherever
        // the zone lies.
        const auto row = [&](int i) { return yScale.valueToPixel(*series.valueAt(i)) - yScale.getOrigin(); };
        size_t k = m_lengths.size();
        // New entries start at 0, which is already right for bars without a number and for the
        // first bar of a run.
        m_lengths.resize(wanted, 0.0);
        for (; k < wanted; ++k) {
            const int i = m_first + static_cast<int>(k);
            if (!std::isfinite(*series.valueAt(i))) {
                m_previous = false;
                continue;
            }
            const int r = row(i);
            // Adds the straight distance between neighbouring points: step 4 and rows 10 and 13
            // give sqrt(16 + 9) = 5. After a gap m_previous is false, so the next run counts from
            // 0 again.
            if (m_previous) {
                const double dy = r - m_previousRow;
                m_lengths[k] = m_lengths[k - 1] + std::sqrt(static_cast<double>(key.step) * key.step + dy * dy);
            }
            m_previous = true;
            m_previousRow = r;
        }
    }
    return m_lengths[wanted - 1];
}

namespace {

// The on and off lengths of the toolkit's dashes for a pen style on GTK;
// empty for a solid line or a pattern of another kind.
std::vector<double> dashLengths(const wxPen& pen)
{
    const double width = std::max(1, pen.GetWidth());
    // Each list must add up to rvDashPeriod for the same pen, as 9 + 6 + 3 + 3 = 21 does. An odd
    // user list adds up to half of it, because cairo needs two passes to return to the same on and
    // off order.
    switch (pen.GetStyle()) {
    case wxPENSTYLE_DOT:
        return {width, width + 2};
    case wxPENSTYLE_SHORT_DASH:
        return {9, 6};
    case wxPENSTYLE_LONG_DASH:
        return {19, 9};
    case wxPENSTYLE_DOT_DASH:
        return {9, 6, 3, 3};
    case wxPENSTYLE_USER_DASH: {
        wxDash* dashes = nullptr;
        const int n = pen.GetDashes(&dashes);
        std::vector<double> lengths;
        for (int i = 0; i < n && dashes; ++i)
            lengths.push_back(dashes[i] * width);
        return lengths;
    }
    default:
        return {};
    }
}

#if defined(__WXGTK3__)
cairo_line_cap_t capOf(wxPenCap cap)
{
    switch (cap) {
    case wxCAP_BUTT:
        return CAIRO_LINE_CAP_BUTT;
    case wxCAP_PROJECTING:
        return CAIRO_LINE_CAP_SQUARE;
    default:
        return CAIRO_LINE_CAP_ROUND;
    }
}

cairo_line_join_t joinOf(wxPenJoin join)
{
    switch (join) {
    case wxJOIN_BEVEL:
        return CAIRO_LINE_JOIN_BEVEL;
    case wxJOIN_MITER:
        return CAIRO_LINE_JOIN_MITER;
    default:
        return CAIRO_LINE_JOIN_ROUND;
    }
}
#endif

}  // namespace

void rvStrokeRun(wxDC& dc, const std::vector<wxPoint>& points, double phase)
{
    if (points.size() < 2)
        return;
    const wxPen pen = dc.GetPen();
    const std::vector<double> dashes = dashLengths(pen);
#if defined(__WXGTK3__)
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The native context is a cairo_t only under the cairo renderer, so that is checked before the
    // cast.
    auto* cr = gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
                   ? static_cast<cairo_t*>(gc->GetNativeContext())
                   : nullptr;
    const int period = rvDashPeriod(pen);
    // Solid pens need no phase, and other logical functions are left to the DC, since the code
    // below only paints the colour over.
    if (cr && period > 0 && !dashes.empty() && dc.GetLogicalFunction() == wxCOPY) {
        // What the context's own stroke of the pen sets, with the offset.
        const int width = std::max(1, pen.GetWidth());
        // Keeps the shift, dash and pen settings below from leaking into later drawing on the same
        // context.
        cairo_save(cr);
        // Integer coordinates lie between pixels in cairo. Half a pixel's shift lets a line of odd
        // width cover whole pixels instead of blurring over two halves.
        if (gc->OffsetEnabled() && width % 2 == 1)
            cairo_translate(cr, 0.5, 0.5);
        const wxColour colour = pen.GetColour();
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, capOf(pen.GetCap()));
        cairo_set_line_join(cr, joinOf(pen.GetJoin()));
        // Whole repeats are dropped from the phase: 100 with period 21 becomes 16.
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), std::fmod(phase, period));
        cairo_move_to(cr, points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cr, points[i].x, points[i].y);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Drawing straight through cairo bypasses the DC, so its bounding box has to be told of
        // the points here.
        for (const wxPoint& p : points)
            dc.CalcBoundingBox(p.x, p.y);
        return;
    }
#endif
    (void)phase;
    dc.DrawLines(static_cast<int>(points.size()), points.data());
}
