/*
 * Builds filled areas as lists of pixel polygons and then draws them. RvAreaDrawable::display
 * chooses the builder by its kind: mountains lie between a series and a constant base, bands
 * between two series. Building does not touch the DC, and nothing is drawn unless the builder
 * returns eNoError. Builders clear the output list first and cut the bar range to the series, so a
 * range without overlap succeeds with no polygons.
 */
#include "chart/rv_mountain.h"

#include "analysis/rv_scale.h"
#include "core/rv_error.h"
#include "chart/rv_batch_draw.h"
#include "chart/rv_colour_utils.h"
#include "chart/rv_dc_state.h"
#include "chart/rv_series_drawable.h"

#include <algorithm>
#include <cmath>
#include <wx/dc.h>
#include <wx/intl.h>

namespace {

const double kShade = 0.05;

// The parameters of the areas: a mountain's cliff and base, a band's
// lower and upper cliff.
enum Param { eCliff, eBase, eLower, eUpper };
// The array follows the order of Param, which indexes it: a new parameter must go at the same
// place in both.
const RvAtom& paramAtom(Param param)
{
    static const RvAtom atoms[] = {"CLIFF", "BASE", "LOWER_CLIFF", "UPPER_CLIFF"};
    return atoms[param];
}

// Outline and fill come from one colour, slightly darker and slightly lighter, so the edge stands
// out from the area.
RvAreaPolygon shaded(const wxColour& colour)
{
    RvAreaPolygon p;
    p.outline = darkenColour(colour, kShade);
    p.fill = lightenColour(colour, kShade);
    return p;
}

}  // namespace

// With a single colour each run of bars on the base's inner side becomes one polygon; with colours
// by bar each pair of neighbouring bars gets its own four-cornered one.
int rvMountainPolygons(const RvDrawable& drawable, bool inverted, unsigned int first, unsigned int last,
                       const RvScale& xScale, const RvScale& yScale, std::vector<RvAreaPolygon>& out)
{
    out.clear();
    RvSeries cliff;
    if (drawable.getDataSeries(paramAtom(eCliff), cliff) != Rv::eNoError)
        return Rv::eSeriesNotAvailable;
    const RvSeriesId& baseId = drawable.getSeries(paramAtom(eBase));
    if (!baseId.isValid())
        return Rv::eMountainBaseNotSet;
    const double base = baseId.value;
    // A negative begin is refused, because lo and hi below rely on it as the first readable bar.
    if (!cliff.isValid() || cliff.begin < 0)
        return Rv::eInvalidData;

    // Bars outside the series are never read.
    const long lo = std::max<long>(first, cliff.begin);
    const long hi = std::min<long>(last, cliff.end);
    if (lo > hi)
        return Rv::eNoError;
    const auto d = [&cliff](long i) { return *cliff.valueAt(static_cast<int>(i)); };
    // NaN is never inside.
    const auto inside = [&](long i) { return inverted ? d(i) <= base : d(i) >= base; };

    double from = std::min(yScale.getRangeFrom(), yScale.getRangeTo());
    double to = std::max(yScale.getRangeFrom(), yScale.getRangeTo());
    // A base outside the scale is drawn at the nearer edge, while the inside test still uses its
    // true value. The from <= to check keeps a NaN range away from std::clamp, which needs ordered
    // bounds.
    const int baseRow = yScale.valueToPixel(from <= to ? std::clamp(base, from, to) : base);
    const auto col = [&xScale](double p) { return xScale.valueToPixel(p); };
    const auto row = [&yScale](double v) { return yScale.valueToPixel(v); };

    const RvBarColours colours(drawable, *wxCYAN);
    if (colours.uniform) {
        for (long i = lo; i <= hi; ++i) {
            if (!inside(i))
                continue;
            const long rs = i;
            // Moves i itself to the end of the run, so the outer loop resumes after it.
            while (i < hi && inside(i + 1))
                ++i;
            const long re = i;
            // Crossings with the base; none next to a gap (NaN neighbour).
            double s = rs;
            // Linear interpolation back from the first inside bar: base 10, 8 at bar 4 and 14 at
            // bar 5 give s = 5 - 4/6, about 4.33. For finite values the divisor is not 0, as the
            // two bars lie on different sides of the base.
            if (rs > lo && !std::isnan(d(rs - 1)))
                s = rs - (d(rs) - base) / (d(rs) - d(rs - 1));
            double e = re;
            // The mirror case: base 10, 13 at bar 7 and 9 at bar 8 give e = 7 + 3/4 = 7.75. At the
            // edge of the range or next to a gap the area ends upright at the bar.
            if (re < hi && !std::isnan(d(re + 1)))
                e = re + (d(re) - base) / (d(re) - d(re + 1));
            RvAreaPolygon p = shaded(colours.fixed);
            p.points.emplace_back(col(s), baseRow);
            for (long j = static_cast<long>(s); j <= e; ++j)
                p.points.emplace_back(col(j), row(d(j)));
            p.points.emplace_back(col(e), baseRow);
            p.points.push_back(p.points.front());
            out.push_back(std::move(p));
        }
        return Rv::eNoError;
    }
    // Starts at lo + 1 because a segment needs its left neighbour; a single bar thus gives no
    // area. The right bar decides both the colour and whether the segment is drawn.
    for (long i = lo + 1; i <= hi; ++i) {
        if (!inside(i) || std::isnan(d(i - 1)))
            continue;
        RvAreaPolygon p = shaded(colours.at(static_cast<unsigned int>(i)));
        p.points = {{col(i - 1), baseRow}, {col(i), baseRow}, {col(i), row(d(i))}, {col(i - 1), row(d(i - 1))}};
        out.push_back(std::move(p));
    }
    return Rv::eNoError;
}

int rvMountainBandPolygons(const RvDrawable& drawable, unsigned int first, unsigned int last, const RvScale& xScale,
                           const RvScale& yScale, std::vector<RvAreaPolygon>& out)
{
    out.clear();
    RvSeries lower, upper;
    if (drawable.getDataSeries(paramAtom(eLower), lower) != Rv::eNoError ||
        drawable.getDataSeries(paramAtom(eUpper), upper) != Rv::eNoError)
        return Rv::eSeriesNotAvailable;
    if (!lower.isValid() || !upper.isValid() || lower.begin < 0 || upper.begin < 0)
        return Rv::eInvalidData;
    // The common stretch of the request and both series, so that l and u are not read outside
    // either one. If it is empty, the loop below does not run.
    const long lo = std::max<long>({static_cast<long>(first), lower.begin, upper.begin});
    const long hi = std::min<long>({static_cast<long>(last), lower.end, upper.end});
    const auto l = [&lower](long i) { return *lower.valueAt(static_cast<int>(i)); };
    const auto u = [&upper](long i) { return *upper.valueAt(static_cast<int>(i)); };
    const auto col = [&xScale](double p) { return xScale.valueToPixel(p); };
    const auto row = [&yScale](double v) { return yScale.valueToPixel(v); };
    const RvBarColours colours(drawable, *wxGREEN);
    // Segment i joins bars i - 1 and i; it is filled when bar i is inside
    // (upper at or above lower) and neither end is a gap.
    const auto filled = [&](long i) { return u(i) >= l(i) && !std::isnan(l(i - 1)) && !std::isnan(u(i - 1)); };
    // One polygon per run of filled segments of one colour: the lower edge
    // forward, the upper edge back. Odd-even filling gives the same area as
    // a quadrilateral per segment, without an outline between every two bars.
    for (long i = lo + 1; i <= hi; ++i) {
        if (!filled(i))
            continue;
        const wxColour colour = colours.at(static_cast<unsigned int>(i));
        const long start = i - 1;
        // Extends the run while the segments stay filled and keep their colour. The next run
        // starts at i, the bar where this one ends, so neighbouring colours meet without a gap.
        while (i < hi && filled(i + 1) && (colours.uniform || colours.at(static_cast<unsigned int>(i + 1)) == colour))
            ++i;
        RvAreaPolygon p = shaded(colour);
        // Two points for each bar: a run over bars 3 to 6 has 8.
        p.points.reserve(2 * static_cast<size_t>(i - start + 1));
        for (long j = start; j <= i; ++j)
            p.points.emplace_back(col(j), row(l(j)));
        // Going back along the upper edge makes the list one closed outline; running forward again
        // would cross the area.
        for (long j = i; j >= start; --j)
            p.points.emplace_back(col(j), row(u(j)));
        out.push_back(std::move(p));
    }
    return Rv::eNoError;
}

void rvDrawAreaPolygons(wxDC& dc, const std::vector<RvAreaPolygon>& polygons, bool dense)
{
    if (polygons.empty())
        return;
    const RvPlainCopy kept(dc);
    // After the function: setting it sets anti-aliasing back.
    const RvAntialiasOff plain(dc, dense);
    // A default wxColour is not Ok, so the first polygon sets pen and brush; later ones do so when
    // the fill differs from the previous one.
    wxColour current;
    for (const RvAreaPolygon& p : polygons) {
        if (!current.IsOk() || p.fill != current) {
            dc.SetPen(rvSolidPen(p.outline, 0));
            dc.SetBrush(wxBrush(p.fill, wxBRUSHSTYLE_SOLID));
            current = p.fill;
        }
        dc.DrawPolygon(static_cast<int>(p.points.size()), p.points.data(), 0, 0, wxODDEVEN_RULE);
    }
}

const std::vector<RvDataInfo>& RvAreaDrawable::getParamInfos() const
{
    // Both lists are built once, so the labels keep the language in force at the first call. The
    // returned reference stays valid because the lists are static.
    static const std::vector<RvDataInfo> cliff{
        {paramAtom(eCliff), wxGetTranslation("Cliff"), RvSeriesId::eIndicatorOutput},
        {paramAtom(eBase), wxGetTranslation("Base"), RvSeriesId::eConstant},
    };
    static const std::vector<RvDataInfo> band{
        {paramAtom(eLower), wxGetTranslation("Lower Cliff"), RvSeriesId::eIndicatorOutput},
        {paramAtom(eUpper), wxGetTranslation("Upper Cliff"), RvSeriesId::eIndicatorOutput},
    };
    return m_kind == eMountainBand ? band : cliff;
}

int RvAreaDrawable::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                            const RvScale& yScale) const
{
    std::vector<RvAreaPolygon> polygons;
    const int rc = m_kind == eMountainBand
                       ? rvMountainBandPolygons(*this, first, last, xScale, yScale, polygons)
                       : rvMountainPolygons(*this, m_kind == eInvertedMountain, first, last, xScale, yScale, polygons);
    // The density of the bars over the visible range decides whether anti-aliasing is switched off
    // while drawing.
    if (rc == Rv::eNoError)
        rvDrawAreaPolygons(dc, polygons, rvBarsDense(xScale, first, last));
    return rc;
}
