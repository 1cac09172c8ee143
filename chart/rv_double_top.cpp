/*
 * Finds price formations among the zigzag turning points of the closes and draws them. display
 * gets the turning points around the visible bars from pointList, passes them to the formation's
 * find, and joins the points of each window found with one line. The formation's constants supply
 * window size, text and the test for tops, so RvPricePattern holds the shared path and RvDoubleTop
 * adds its geometric test.
 */
#include "chart/rv_double_top.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_pattern_registry.h"
#include "chart/rv_zigzag.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

const struct DoubleTopRegistration {
    DoubleTopRegistration()
    {
        RvPatternRegistry::addPrototypeMaker([] { return new RvDoubleTop; });
    }
} doubleTopRegistration;

// The 5 must equal the size find passes to windowsWhere, because display reads that many points
// from each position found. A filter of 5 shows as "(filter:5.00%)".
constexpr RvFormation doubleTop{"RvDoubleTop", "Double Top detector (filter:%2.2lf%%)", 5, &RvDoubleTop::find,
                                [](const RvPricePoint* w) { return w[1].y > w[0].y; }};

}  // namespace

// ---- RvPricePattern ----

wxXmlNode* RvPricePattern::toXml(wxXmlNode* parent) const
{
    return newFilterElement(parent, filter,
                            {{"BullReversalPen", bullReversalPen}, {"BearReversalPen", bearReversalPen}});
}

int RvPricePattern::fromXml(const wxXmlNode* node)
{
    return readFilterElement(node, filter,
                             {{"BullReversalPen", bullReversalPen}, {"BearReversalPen", bearReversalPen}});
}

int RvPricePattern::pointList(RvCalculator* calculator, double filter, unsigned int first, unsigned int last,
                              unsigned int lookBack, std::vector<RvPricePoint>& points)
{
    points.clear();
    if (!calculator)
        return 0;
    // Held until the return, so it covers the pivot computation and the reads through c.
    RvAnalysisGuard guard;
    const RvPriceHistory* history = calculator->prices();
    if (!history || history->numBars() < 2 || !history->close())
        return 0;  // no turning points at all: nothing to find
    const double* c = history->close();
    const RvSeries pivots = RvZigZagPattern::computePivots(calculator, filter);
    if (!pivots.isValid())
        return 0;
    // pivots.end is the last element itself, hence the + 1 for a past-the-end pointer. The values
    // are bar indexes and must rise, or lower_bound fails.
    const double* begin = pivots.valueAt(pivots.begin);
    const double* end = pivots.valueAt(pivots.end) + 1;
    const double* a = std::lower_bound(begin, end, static_cast<double>(first));
    const double* b = std::lower_bound(begin, end, static_cast<double>(last));
    // The last turning point is the last bar: this also keeps last within the history.
    if (a == end || b == end)
        return Rv::eUnknownError;
    if (first > last)
        return 0;
    if (*a > first && a != begin)
        --a;  // the turning point before the visible range takes part
    // With turning points 0, 10, 20, 30, 45, range 15..33 and lookBack 4, a goes from 20 back to
    // 10 and then stops at 0; the list is 0, 10, 20, 30 and the closing 33.
    a = (a - begin) < static_cast<std::ptrdiff_t>(lookBack) ? begin : a - lookBack;
    // Stops before b, so a last that is itself a turning point enters once, by the push after the
    // loop.
    for (const double* p = a; p < b; ++p) {
        const auto bar = static_cast<unsigned int>(*p);
        points.push_back({*p, c[bar]});
    }
    points.push_back({static_cast<double>(last), c[last]});
    return 0;
}

wxString RvPricePattern::getDisplayText() const
{
    return wxString::Format(m_formation->textFormat, filter);
}

int RvPricePattern::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                            const RvScale& yScale) const
{
    const size_t size = m_formation->windowSize;
    std::vector<RvPricePoint> points;
    // Looking back size - 1 points lets a window begin before the visible bars and end within
    // them.
    const int rc = pointList(m_calculator.get(), filter, first, last, static_cast<unsigned int>(size - 1), points);
    if (rc != 0)
        return rc;
    const std::vector<size_t> found = m_formation->find(points);
    if (found.empty())
        return 0;

    std::unique_ptr<wxGCDC> gc(createGCDC(dc));
    wxDC& target = gc ? static_cast<wxDC&>(*gc) : dc;
    const wxPen savedPen = target.GetPen();
    std::vector<wxPoint> line(size);
    for (size_t k : found) {
        const RvPricePoint* w = &points[k];
        const bool top = m_formation->isTop(w);
        const wxPen& pen = top ? bullReversalPen : bearReversalPen;
        target.SetPen(pen.IsOk() ? pen : *wxBLACK_PEN);
        const int offset = top ? -2 : 2;
        for (size_t i = 0; i < size; ++i)
            line[i] = wxPoint(xScale.valueToPixel(w[i].x), yScale.valueToPixel(w[i].y) + offset);
        // With w[0] at bar 10, price 100, w[1] at bar 20, price 110, and first 15, the line starts
        // at 105.
        if (first > w[0].x) {
            // Starts left of the visible range: begin at the left edge on the first leg.
            const double price = w[0].y + (w[1].y - w[0].y) * (first - w[0].x) / (w[1].x - w[0].x);
            line[0] = wxPoint(xScale.valueToPixel(first), yScale.valueToPixel(price));
        }
        target.DrawLines(static_cast<int>(size), line.data());
    }
    target.SetPen(savedPen);
    return 0;
}

// ---- RvDoubleTop ----

std::vector<size_t> RvPricePattern::windowsWhere(const std::vector<RvPricePoint>& points, size_t size,
                                                 const std::function<bool(const RvPricePoint*)>& forms)
{
    std::vector<size_t> found;
    // Written as k + size because points.size() - size would wrap around for a list shorter than a
    // window.
    for (size_t k = 0; k + size <= points.size(); ++k) {
        const RvPricePoint* w = &points[k];
        // Finiteness is tested first, so forms never compares a NaN.
        if (std::all_of(w, w + size, [](const RvPricePoint& p) { return std::isfinite(p.y); }) && forms(w))
            found.push_back(k);
    }
    return found;
}

RvDoubleTop::RvDoubleTop() : RvPricePattern(doubleTop)
{
}

std::vector<size_t> RvDoubleTop::find(const std::vector<RvPricePoint>& points)
{
    return windowsWhere(points, 5, [](const RvPricePoint* w) {
        // s mirrors bottoms onto tops; equal closes count as a bottom, as in isTop.
        const double s = w[1].y > w[0].y ? 1.0 : -1.0;
        // For a top, the last close has come back to the middle trough or below it.
        const bool broken = s * (w[4].y - w[2].y) <= 0;
        const double leg1 = std::fabs(w[2].y - w[1].y);
        const double leg2 = std::fabs(w[3].y - w[2].y);
        // Allows the longer leg up to three times the shorter: 10 and 30 differ by 20, just half
        // their sum.
        const bool equalLegs = std::fabs(leg1 - leg2) <= 0.5 * (leg1 + leg2);
        // The middle point lies in the middle half between the peaks: for peaks at bars 10 and 30,
        // from 15 to 25.
        const bool centred = (3 * w[1].x + w[3].x) / 4 <= w[2].x && w[2].x <= (w[1].x + 3 * w[3].x) / 4;
        // Refuses a top that starts above its middle trough and whose second peak is below the
        // first.
        const bool start = !(s * (w[0].y - w[2].y) > 0 && s * (w[1].y - w[3].y) > 0);
        return broken && equalLegs && centred && start;
    });
}
