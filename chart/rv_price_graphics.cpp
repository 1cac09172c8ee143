/*
 * Draws a price history as bars, candles or a line. Bars and candles fetch their four price series
 * through a shared helper, which clips the requested window to the bars that all of them hold, and
 * then convert prices to pixels bar by bar. The price object owns one graphic of each kind and
 * forwards to the active one. Its setup must run before display, since that is where the
 * configured colours and the calculator reach the active graphic.
 */
#include "chart/rv_price_graphics.h"

#include "analysis/rv_color_scheme.h"
#include "chart/rv_batch_draw.h"
#include "chart/rv_curve.h"
#include "chart/rv_dc_state.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <wx/dc.h>
#include <wx/intl.h>

namespace {

// The price fields of a bar, in the order of the parameters.
enum Field { eOpen, eHigh, eLow, eClose };
// The table follows the order of Field, which is used as its index; a change to one needs the same
// change to the other.
const RvAtom& fieldAtom(Field field)
{
    static const RvAtom atoms[] = {"OPEN", "HIGH", "LOW", "CLOSE"};
    return atoms[field];
}

const std::vector<RvDataInfo>& ohlcParams()
{
    // Built on the first call and kept, so the labels stay in the language active at that moment.
    static const std::vector<RvDataInfo> params{
        {fieldAtom(eOpen), wxGetTranslation("Open"), RvSeriesId::eOpen},
        {fieldAtom(eHigh), wxGetTranslation("High"), RvSeriesId::eHigh},
        {fieldAtom(eLow), wxGetTranslation("Low"), RvSeriesId::eLow},
        {fieldAtom(eClose), wxGetTranslation("Close"), RvSeriesId::eClose},
    };
    return params;
}

// The four price series of a bar or candle, and the window clipped to the
// bars all four hold (so bars outside the history are never read).
struct Ohlc {
    RvSeries o, h, l, c;
    long first = 0, last = -1;

    // Fetches all four series before clipping, so first and last change only on success. For a
    // request of 0..99 where one series has offset 20 and another ends at 80, the window becomes
    // 20..80.
    int take(const RvDrawable& d, unsigned int from, unsigned int to)
    {
        RvSeries* const fields[] = {&o, &h, &l, &c};
        for (Field f : {eOpen, eHigh, eLow, eClose})
            if (d.getDataSeries(fieldAtom(f), *fields[f]) != Rv::eNoError)
                return Rv::eSeriesNotAvailable;
        long lo = from, hi = to;
        for (const RvSeries* s : fields) {
            if (!s->isValid())
                return Rv::eInvalidData;
            // The 0 keeps first from going negative, which matters because the callers cast it to
            // unsigned. A window wholly outside the history gives last below first, which empty()
            // reports.
            lo = std::max<long>({lo, s->begin, s->offset, 0});
            hi = std::min<long>(hi, s->end);
        }
        first = lo;
        last = hi;
        return Rv::eNoError;
    }
    bool empty() const { return last < first; }
    // A bar with a price missing is left out.
    bool usable(long i) const
    {
        return !std::isnan(val(o, i)) && !std::isnan(val(h, i)) && !std::isnan(val(l, i)) && !std::isnan(val(c, i));
    }
    // Dereferences without a test: i must lie in first..last as set by take.
    static double val(const RvSeries& s, long i) { return *s.valueAt(static_cast<int>(i)); }

    // Bar i in pixels: its column and the rows of its four prices.
    struct Pixels {
        int x, low, open, close, high;
    };
    Pixels at(long i, const RvScale& xScale, const RvScale& yScale) const
    {
        // The values fill Pixels by position, so they must keep its member order: column, low,
        // open, close, high.
        return {xScale.valueToPixel(static_cast<double>(i)), yScale.valueToPixel(val(l, i)),
                yScale.valueToPixel(val(o, i)), yScale.valueToPixel(val(c, i)), yScale.valueToPixel(val(h, i))};
    }
    bool dense(const RvScale& xScale) const
    {
        return rvBarsDense(xScale, static_cast<unsigned int>(first), static_cast<unsigned int>(last));
    }
};

}  // namespace

const std::vector<RvDataInfo>& RvOhlcGraphic::getParamInfos() const
{
    return ohlcParams();
}

int RvBar::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale) const
{
    Ohlc p;
    const int rc = p.take(*this, first, last);
    // An empty window is a success here, unlike in RvCandle::display, which answers eInvalidIndex.
    if (rc != Rv::eNoError || p.empty())
        return rc;
    const int s = rvBarSpacing(xScale);
    // A sixth of the spacing goes to the pen and half of the rest to each tick: a spacing of 12
    // gives a pen of 2 and ticks of 5. Below 6 the division gives 0, so the pen is held at 1.
    const int pw = std::max(s / 6, 1);
    const int t = (s - s / 6) / 2;

    const RvBarColours colours(*this, *wxBLACK);
    wxColour colour = colours.at(static_cast<unsigned int>(p.first));
    const wxPen saved = dc.GetPen();
    dc.SetPen(rvSolidPen(colour, pw));
    const RvAntialiasOff plain(dc, p.dense(xScale));
    for (long i = p.first; i <= p.last; ++i) {
        // Tested before the check for missing prices, so the tracked colour also follows bars that
        // are not drawn.
        if (colours.changes(static_cast<unsigned int>(i), colour))
            dc.SetPen(rvSolidPen(colour, pw));
        if (!p.usable(i))
            continue;
        const Ohlc::Pixels b = p.at(i, xScale, yScale);
        dc.DrawLine(b.x, b.low, b.x, b.high + 1);
        // DrawLine leaves out its end point, so the extra 1 makes the open tick reach the stem's
        // column and gives the close tick its full length on the right.
        dc.DrawLine(b.x - t, b.open, b.x + 1, b.open);
        dc.DrawLine(b.x, b.close, b.x + t + 1, b.close);
    }
    dc.SetPen(saved);
    return Rv::eNoError;
}

int RvCandle::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                      const RvScale& yScale) const
{
    Ohlc p;
    const int rc = p.take(*this, first, last);
    if (rc != Rv::eNoError)
        return rc;
    // The scheme and the window are checked before the DC is touched, so these early returns have
    // no pen or brush to restore.
    const RvColorScheme* scheme = getColorScheme(false);
    if (!scheme)
        return Rv::eInvalidColorScheme;
    if (p.empty())
        return Rv::eInvalidIndex;
    const int s = rvBarSpacing(xScale);
    // A sixth of the spacing stays free between bodies: 13 gives a width of 11 and a half of 5, so
    // the body runs from x - 5 to x + 5. An even width has one column less on the right.
    const int w = s - s / 6;
    const int h = w / 2;

    const wxPen savedPen = dc.GetPen();
    const wxBrush savedBrush = dc.GetBrush();
    dc.SetPen(rvSolidPen(*wxBLACK, 1));
    const bool batched = rvDrawsInBatches(dc);
    // Batched: the lower wicks in one path, the upper ones in another (the two
    // of a bar may meet, and their anti-aliased ends blend as when drawn one
    // after the other), then the bodies of each colour in one; the pieces of
    // different bars never overlap, so the order does not show.
    std::vector<RvLineSegment> lowerWicks, upperWicks;
    std::vector<std::pair<wxColour, std::vector<wxRect>>> bodies;
    wxColour colour = scheme->getBarColor(static_cast<unsigned int>(p.first));
    if (!batched)
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    for (long i = p.first; i <= p.last; ++i) {
        const wxColour& barColour = scheme->getBarColor(static_cast<unsigned int>(i));
        if (barColour != colour) {
            colour = barColour;
            if (!batched)
                dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        }
        if (!p.usable(i))
            continue;
        const Ohlc::Pixels b = p.at(i, xScale, yScale);
        // The body covers the rows of both open and close, rising or falling.
        const wxRect body(b.x - h, std::min(b.open, b.close), w, std::abs(b.close - b.open) + 1);
        if (!batched) {
            // The wicks run to close and open whichever is higher, so in a rising candle they
            // cross the body. With high at row 10, close 20, open 40 and low 50, they cover 50 to
            // 20 and 10 to 40. The body must come last to paint over rows 20 to 40.
            dc.DrawLine(b.x, b.low, b.x, b.close);
            dc.DrawLine(b.x, b.high, b.x, b.open);
            dc.DrawRectangle(body);
            continue;
        }
        lowerWicks.push_back({{b.x, b.low}, {b.x, b.close}});
        upperWicks.push_back({{b.x, b.high}, {b.x, b.open}});
        // Groups are searched by colour rather than by run, so alternating rising and falling bars
        // still end up in two groups and need two brushes.
        auto group = std::find_if(bodies.begin(), bodies.end(), [&](const auto& g) { return g.first == colour; });
        if (group == bodies.end())
            group = bodies.insert(bodies.end(), {colour, {}});
        group->second.push_back(body);
    }
    if (batched) {
        const bool dense = p.dense(xScale);
        // Both sets of wicks go before the bodies for the same reason as in the unbatched case:
        // the bodies cover the parts that cross them.
        rvDrawLineSegments(dc, lowerWicks, dense);
        rvDrawLineSegments(dc, upperWicks, dense);
        for (const auto& [bodyColour, boxes] : bodies) {
            dc.SetBrush(wxBrush(bodyColour, wxBRUSHSTYLE_SOLID));
            rvDrawBoxes(dc, boxes, dense);
        }
    }
    dc.SetBrush(savedBrush);
    dc.SetPen(savedPen);
    return Rv::eNoError;
}

RvPriceObj::RvPriceObj()
    : config(getCurrentChartAllConfig().priceObjConfig),
      bar(new RvBar),
      candle(new RvCandle),
      line(new RvSolidCurve)
{
    // Green, red and black are starting colours; setup replaces them with those of the
    // configuration. The local smart pointers keep the schemes alive while they are handed over.
    RvObjectSmartPtr<RvColorScheme> shared(new RvPriceColorScheme(*wxGREEN, *wxRED));
    bar->setColorScheme(shared.get());
    candle->setColorScheme(shared.get());
    RvObjectSmartPtr<RvColorScheme> black(new RvUniColorScheme(*wxBLACK));
    line->setColorScheme(black.get());
    updateActiveGraphic();
}

RvPriceObj::RvPriceObj(const RvPriceObj& other)
    : RvDrawableKind(other),
      config(other.config),
      priceObjType(other.priceObjType),
      bar(dynamic_cast<RvBar*>(other.bar->clone())),
      candle(dynamic_cast<RvCandle*>(other.candle->clone())),
      line(dynamic_cast<RvSolidCurve*>(other.line->clone()))
{
    // The active graphic must be chosen anew among this copy's own clones; taking over the other
    // object's pointer would draw and set up the original's graphic.
    updateActiveGraphic();
}

RvPriceObj::~RvPriceObj()
{
    activeGraphic = nullptr;
    line = nullptr;
    candle = nullptr;
    bar = nullptr;
}

// Points activeGraphic at the graphic for priceObjType, as a second reference to an object that
// bar, candle or line also holds. It has to run after each change of the type, because display and
// setup go by activeGraphic.
void RvPriceObj::updateActiveGraphic()
{
    switch (priceObjType) {
    case Rv::ePriceObjNone:
        activeGraphic = nullptr;
        break;
    case Rv::ePriceObjLine:
        activeGraphic = RvObjectSmartPtr<RvDrawable>(line.get());
        break;
    case Rv::ePriceObjBar:
        activeGraphic = RvObjectSmartPtr<RvDrawable>(bar.get());
        break;
    case Rv::ePriceObjCandle:
        activeGraphic = RvObjectSmartPtr<RvDrawable>(candle.get());
        break;
    default:
        break;  // unknown kinds keep what is shown
    }
}

int RvPriceObj::setup(const RvCalculator* calculator)
{
    const int rc = RvDrawable::setup(calculator);
    if (rc != Rv::eNoError)
        return rc;
    // With nothing to show, setup ends successfully and no colours are written.
    if (!activeGraphic)
        return Rv::eNoError;
    const auto paint = [](RvDrawable* graphic, const char* name, const wxColour& colour) {
        graphic->getColorScheme(false)->setColor(RvAtom(name), colour);
    };
    switch (priceObjType) {
    case Rv::ePriceObjLine:
        // The cast lets the configured colour replace that of a uniform scheme, while a scheme of
        // another kind keeps its own colours. It also yields null for a missing scheme, so paint
        // never dereferences one.
        if (dynamic_cast<RvUniColorScheme*>(line->getColorScheme(false)))
            paint(line.get(), "COLOR", config.lineColor);
        break;
    case Rv::ePriceObjBar:
        if (dynamic_cast<RvPriceColorScheme*>(bar->getColorScheme(false))) {
            paint(bar.get(), "ASC_COLOR", config.barUpColor);
            paint(bar.get(), "DSC_COLOR", config.barDownColor);
        }
        break;
    case Rv::ePriceObjCandle:
        if (dynamic_cast<RvPriceColorScheme*>(candle->getColorScheme(false))) {
            paint(candle.get(), "ASC_COLOR", config.candleUpColor);
            paint(candle.get(), "DSC_COLOR", config.candleDownColor);
        }
        break;
    default:
        break;
    }
    // Runs after the colours are written, and for the active graphic alone. After a switch of
    // kind, setup must run again so that the newly active graphic gets its colours and this
    // calculator.
    return activeGraphic->setup(calculator);
}

int RvPriceObj::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                        const RvScale& yScale) const
{
    // The graphic's own codes pass through, so an empty window is an error with candles but not
    // with bars.
    return activeGraphic ? activeGraphic->display(dc, first, last, xScale, yScale) : Rv::eNoError;
}
