/*
 * Creates the zones of a chart, works out their pixel layout and paints them. setup does the
 * arithmetic: it measures the label column, has calcCandleSize turn the zoom into a bar width,
 * picks the visible bars and stacks the zones downwards. The results stay in members that draw,
 * zoneNearPoint, getInnerBox and the width queries read back without computing them again, so a
 * setup that succeeded must come first. isZoneShown decides in all of these which zones count. The
 * analysis lock is taken at several levels, display holding it while setup and draw take it again,
 * so it has to allow nesting on one thread.
 */
#include "chart/rv_chart.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "chart/rv_price_indicator.h"
#include "chart/rv_dc_state.h"
#include "chart/rv_note_fonts.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "core/rv_price_history.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>

namespace {

// An invalid pen takes no room and a negative width counts as 0, so a border can't make a margin
// negative.
int penWidth(const wxPen& pen)
{
    return pen.IsOk() ? std::max(0, pen.GetWidth()) : 0;
}

// Sample of the widest value label a column must hold.
const char kValueLabelSample[] = "xXx-999.9999M";

}  // namespace

// The price indicator goes into the main zone because priceGraphic looks for it there, and
// calcCandleSize fails without it. The width is still 0 afterwards: setup returns
// eWidthOfChartTooSmall until setChartWidth has been called.
RvChart::RvChart(RvCalculator* calculator) : m_calculator(calculator), m_dateAxis(new RvDateAxis)
{
    const RvChartAllConfiguration& prefs = getCurrentChartAllConfig();
    m_configuration = prefs.chartConfig;

    RvZone* main = insertZone(0, prefs.mainZoneConfig, RvGlobalVars::mainZoneHeight);
    m_mainZone = main;
    RvObjectSmartPtr<RvPrice> price(new RvPrice);
    main->addIndicator(price.get());

    RvZone* volume = insertZone(1, prefs.volumeZoneConfig, RvGlobalVars::volmZoneHeight);
    m_volumeZone = volume;
    RvObjectSmartPtr<RvVolume> volumeIndicator(new RvVolume);
    volume->addIndicator(volumeIndicator.get());
    volume->setTitle(volumeIndicator->getLabel().wc_str());
}

// The horizontal state is copied, but the zones are built anew and get their places only from
// setup, so lay the copy out before drawing it.
RvChart::RvChart(const RvChart& other)
    : RvObject(other),
      m_configuration(other.m_configuration),
      m_width(other.m_width),
      m_height(other.m_height),
      m_volumeShown(other.m_volumeShown),
      m_zoomCode(other.m_zoomCode),
      m_zoomFactor(other.m_zoomFactor),
      m_canZoomOut(other.m_canZoomOut),
      m_canZoomIn(other.m_canZoomIn),
      m_lastPeriod(other.m_lastPeriod),
      m_dateAxis(new RvDateAxis),
      m_lastVisible(other.m_lastVisible),
      m_visibleCount(other.m_visibleCount),
      m_barWidth(other.m_barWidth),
      m_gap(other.m_gap),
      m_valueLabelWidth(other.m_valueLabelWidth),
      m_innerWidth(other.m_innerWidth),
      m_numBars(other.m_numBars)
{
    // Without a calculator in the other chart the copy has none either, and its setup returns
    // eInvalidCalculatorObject.
    if (other.m_calculator)
        m_calculator = new RvCalculator(*other.m_calculator);
    for (const auto& zone : other.m_zones) {
        RvZone* copy = insertZone(numZones(), zone->getConfig(), zone->getBodyHeight());
        copy->copyObjectsFrom(zone.get());
        copy->setTitle(zone->getTitle());
        copy->setLogScale(zone->getLogScale());
        copy->markChanged();
        // The two special zones are matched by identity, so that these pointers lead to the copies
        // in this chart's own list and not to the other chart's zones. If the other has lost its
        // main or volume zone, the pointer stays null here too.
        if (zone == other.m_mainZone)
            m_mainZone = copy;
        if (zone == other.m_volumeZone)
            m_volumeZone = copy;
    }
}

// Defined here, where RvCalculator is a complete type; the header only forward-declares it.
RvChart::~RvChart() = default;

// 0 is refused because it marks "no request pending". A second call before the next layout
// replaces the first, so two eZoomPixelWider requests without a setup between them widen the bars
// by one pixel, not two.
int RvChart::setZoomWidth(unsigned int code)
{
    if (code == Rv::eZoomNone)
        return Rv::eInvalidInput;
    m_zoomCode = code;
    return Rv::eNoError;
}

// The index is not checked here. setup limits it to the history and raises it when too few bars
// lie before it to fill the width.
int RvChart::setLastVisibleBar(unsigned int bar)
{
    m_lastVisible = bar;
    return Rv::eNoError;
}

RvZone* RvChart::zoneAt(unsigned int index) const
{
    return index < m_zones.size() ? m_zones[index].get() : nullptr;
}

// The returned pointer is borrowed: the list holds the reference. The zone has no place on the
// chart until the next setup.
RvZone* RvChart::insertZone(unsigned int index, const RvZoneConfiguration& configuration, int bodyHeight)
{
    // Every caller asks for the end; zones keep their order.
    (void)index;
    RvObjectSmartPtr<RvZone> zone(new RvZone(configuration, bodyHeight));
    zone->setDateAxis(m_dateAxis.get());
    m_zones.push_back(zone);
    return zone.get();
}

RvZone* RvChart::addZone()
{
    return insertZone(numZones());
}

RvZone* RvChart::insertZone(unsigned int)
{
    // Position 2 is the first indicator zone as long as the price and volume zones both precede
    // it.
    const RvZoneConfiguration& configuration = m_zones.size() >= 3 ? m_zones[2]->getConfig()
                                                                   : getCurrentChartAllConfig().indicZoneConfig;
    return insertZone(numZones(), configuration, RvGlobalVars::indcZoneHeight);
}

// The special pointers are cleared first; otherwise they would keep the removed zone alive and in
// use. Once the main zone is gone, setup fails with eMainZoneNotPresent.
int RvChart::deleteZone(unsigned int index)
{
    if (index >= m_zones.size())
        return Rv::eInvalidIndex;
    if (m_zones[index] == m_mainZone)
        m_mainZone.reset();
    if (m_zones[index] == m_volumeZone)
        m_volumeZone.reset();
    m_zones.erase(m_zones.begin() + index);
    return Rv::eNoError;
}

int RvChart::moveZone(unsigned int, unsigned int)
{
    return Rv::eNotImplemented;
}

bool RvChart::mainZoneOnTop() const
{
    return !m_zones.empty() && m_zones.front() == m_mainZone;
}

bool RvChart::mainZoneOnBottom() const
{
    return !m_zones.empty() && m_zones.back() == m_mainZone;
}

// The label column counts as 0 before the first setup, which is what measures it.
int RvChart::leftMargin() const
{
    return penWidth(m_configuration.borderPen) +
           ((m_configuration.axisLocation & RvChartConfiguration::eValueAxisLeft) ? m_valueLabelWidth : 0);
}

int RvChart::rightMargin() const
{
    return penWidth(m_configuration.borderPen) +
           ((m_configuration.axisLocation & RvChartConfiguration::eValueAxisRight) ? m_valueLabelWidth : 0);
}

// Only the first drawable of the price indicator is looked at; if it is of another type the cast
// gives null, which calcCandleSize reports as ePriceObjectNotFound.
RvPriceObj* RvChart::priceGraphic() const
{
    const RvPrice* price = m_mainZone ? m_mainZone->findIndicator(0) : nullptr;
    if (!price || price->drawables.empty())
        return nullptr;
    return dynamic_cast<RvPriceObj*>(price->drawables.front().get());
}

// A zone must be in the list at an index below m_laidOut. That limit is SIZE_MAX while no zone has
// been cut off, so then only the volume switch can hide a listed zone.
bool RvChart::isZoneShown(const RvZone* zone) const
{
    if (!zone || (zone == m_volumeZone.get() && !m_volumeShown))
        return false;
    for (size_t i = 0; i < m_zones.size() && i < m_laidOut; ++i)
        if (m_zones[i].get() == zone)
            return true;
    return false;
}

RvZone* RvChart::lastShownZone() const
{
    for (auto it = m_zones.rbegin(); it != m_zones.rend(); ++it)
        if (isZoneShown(it->get()))
            return it->get();
    return nullptr;
}

// The single axis at the chart's bottom is not covered here; calcHeight and draw handle it
// separately.
bool RvChart::dateAxisUnder(const RvZone* zone) const
{
    const unsigned int flags = m_configuration.axisLocation;
    return ((flags & RvChartConfiguration::eDateAxisUnderMainZone) && zone == m_mainZone.get()) ||
           (flags & RvChartConfiguration::eDateAxisUnderEveryZone);
}

// Works in millimetres and ends in whole pixels. With a tick width of 5 pixels at 4 pixels per mm
// the default is 1.25 mm; code 200 makes that 2.5 mm, hence a bar of 10 pixels, a gap of 3 and a
// new zoom factor of 2.0.
int RvChart::calcCandleSize(wxDC& dc)
{
    if (!m_mainZone)
        return Rv::eMainZoneNotPresent;
    const RvPriceObj* graphic = priceGraphic();
    if (!graphic)
        return Rv::ePriceObjectNotFound;

    m_gap = 1;
    const double ppmm = rvPixelsPerMM(dc, true);
    // At least 1, since the zoom factor is divided by it below.
    const int tickWidth = std::max(1, graphic->config.tickWidth);
    const double defaultWidth = tickWidth / ppmm;
    // As the factor was derived from whole pixels, this is the bar's last pixel width again, and
    // one pixel more or less is an exact step.
    const double current = defaultWidth * m_zoomFactor;
    double width = current;
    const unsigned int code = m_zoomCode;
    if (code != Rv::eZoomNone) {
        if (code < Rv::eZoomDefault) {
            width = defaultWidth * code / 100.0;
        } else if (code == Rv::eZoomPixelWider) {
            width = current + 1 / ppmm;
        } else if (code == Rv::eZoomPixelNarrower) {
            width = current - 1 / ppmm;
        } else if (code == Rv::eZoomOutMost) {
            width = 1 / ppmm;
        } else if (code == Rv::eZoomInMost) {
            width = kMaxBarWidthMM;
        } else if (code >= Rv::eZoomFitDaily && code <= Rv::eZoomFitYearly) {
            // Indexed by the distance from eZoomFitDaily, so the order must match the enumerators.
            static const Rv::RvPeriod periods[] = {Rv::eDaily, Rv::eWeekly, Rv::eMonthly, Rv::eQuarterly, Rv::eYearly};
            width = defaultWidth;
            if (m_calculator) {
                RvAnalysisGuard guard;
                const RvPriceHistory* at = m_calculator->prices(periods[code - Rv::eZoomFitDaily]);
                const RvPriceHistory* own = m_calculator->prices();
                // A weekly chart of 100 bars whose daily history has 500 gets bars five times the
                // default width. An empty own history keeps the default and avoids dividing by
                // zero.
                if (at && own && own->numBars() > 0)
                    width = defaultWidth * at->numBars() / own->numBars();
            }
        } else {
            width = defaultWidth;
        }
        // A request is used once. Left pending, it would zoom again at each layout, and display
        // lays out every time. When the method fails earlier, the request survives for the next
        // try.
        m_zoomCode = Rv::eZoomNone;
    }
    width = std::min(width, kMaxBarWidthMM);
    // Never below one pixel, so narrowing a one-pixel bar has no effect and the step between bars
    // can't be 0.
    m_barWidth = std::max(1, static_cast<int>(width * ppmm + 0.5));
    // Rounded down: bars of 1 or 2 pixels touch, a bar of 3 gets a gap of 1.
    m_gap = m_barWidth / 3;
    // Taken from the final pixels, after limits and rounding, so the next zoom starts from what is
    // really shown.
    m_zoomFactor = static_cast<double>(m_barWidth) / tickWidth;
    m_canZoomOut = m_barWidth != 1;
    // In whole pixels: the widest bar laid out again from its own width
    // reads a hair under 10 mm when its pixels were rounded down.
    m_canZoomIn = m_barWidth < std::max(1, static_cast<int>(kMaxBarWidthMM * ppmm + 0.5));
    return Rv::eNoError;
}

// Adds up what setup has placed, so it must run after the zones are set up and m_laidOut is final.
// With a border of 1, zones of 300 and 100, an axis of 20 and both the bottom and main-zone axes
// on, the height is 442. If the main zone is the last one shown, both axes fall on the same spot
// and count once. The sum is kept in 64 bits so that many tall zones can't overflow before the
// clamp.
void RvChart::calcHeight()
{
    const int border = penWidth(m_configuration.borderPen);
    const int axis = m_dateAxis->minHeight();
    const unsigned int flags = m_configuration.axisLocation;
    long long h = border;
    long long shown = 0;
    for (const auto& zone : m_zones)
        if (isZoneShown(zone.get())) {
            h += zone->getHeight();
            ++shown;
        }
    if (flags & RvChartConfiguration::eDateAxisUnderEveryZone) {
        h += shown * axis;
    } else {
        if (flags & RvChartConfiguration::eDateAxisBottom)
            h += axis;
        if (flags & RvChartConfiguration::eDateAxisUnderMainZone)
            h += axis;
        if ((flags & RvChartConfiguration::eDateAxisBottom) && (flags & RvChartConfiguration::eDateAxisUnderMainZone) &&
            m_mainZone && lastShownZone() == m_mainZone.get())
            h -= axis;
    }
    m_height = static_cast<int>(std::clamp<long long>(h + border, 0, kMaxHeight));
}

int RvChart::setup(wxDC& dc)
{
    if (m_width <= 0)
        return Rv::eWidthOfChartTooSmall;
    if (!m_calculator)
        return Rv::eInvalidCalculatorObject;
    RvAnalysisGuard guard;
    const Rv::RvPeriod period = m_calculator->currentTimeframe();
    // A bar index of one period means nothing at another, so the view jumps to the newest bar.
    // m_lastPeriod is updated only on success, so after a failed layout the jump is made again.
    if (period != m_lastPeriod)
        m_lastVisible = 0xFFFFFFFFu;

    // A layout that fails before the bar width is known leaves both at 0.
    m_barWidth = 0;
    m_gap = 0;
    const RvPriceHistory* prices = m_calculator->prices();
    if (!prices)
        return Rv::eInvalidPriceHistory;

    {
        const wxFont old = dc.GetFont();
        const wxFont& labelFont = m_dateAxis->getConfig().labelFont;
        if (labelFont.IsOk())
            dc.SetFont(labelFont);
        // Measured before the available width, which the label columns reduce. The DC's font is
        // put back because the caller goes on using it.
        m_valueLabelWidth = m_textExtents.extent(dc, kValueLabelSample).GetWidth();
        dc.SetFont(old);
    }

    const unsigned int count = prices->numBars();
    unsigned int last = m_lastVisible;
    // Turns 0xFFFFFFFF into the newest bar; the test for an empty history keeps count - 1 from
    // wrapping.
    if (count > 0 && last >= count)
        last = count - 1;

    const int side = 1;
    const unsigned int flags = m_configuration.axisLocation;
    const int labelsLeft = (flags & RvChartConfiguration::eValueAxisLeft) ? m_valueLabelWidth : 0;
    const int labelsRight = (flags & RvChartConfiguration::eValueAxisRight) ? m_valueLabelWidth : 0;
    const int border = penWidth(m_configuration.borderPen);
    const int available = m_width - 2 * border - labelsLeft - labelsRight;
    if (available <= 2 * side)
        return Rv::eWidthOfChartTooSmall;

    const int rc = calcCandleSize(dc);
    if (rc != Rv::eNoError)
        return rc;
    const int step = m_barWidth + m_gap;
    // n bars need n steps less one gap, so one gap is added to the room. With 302 pixels, bars of
    // 10 and gaps of 3 this gives 303 / 13 = 23 bars, which take 296 pixels; a 24th would need
    // 309.
    const int fit = (available - 2 * side + m_gap) / step;
    if (fit <= 0)
        return Rv::eWidthOfChartTooSmall;

    // An empty history lays out as a chart with room for bars but none
    // shown; the newest bar is still asked for when bars come.
    unsigned int n = static_cast<unsigned int>(fit);
    int inner = available;
    RvRange<unsigned int> visible(0, 0);
    if (count == 0) {
        n = 0;
        last = 0xFFFFFFFFu;
    } else {
        // A short history is shown whole. Otherwise the window is kept full: with room for 23
        // bars, a request for bar 10 as the last shows bars 0 to 22. Either way last is at least n
        // - 1, so the first visible index can't wrap below 0.
        if (count < n) {
            n = count;
            last = count - 1;
        } else if (last < n) {
            last = n - 1;
        }
        inner = static_cast<int>(n) * m_barWidth + static_cast<int>(n - 1) * m_gap + 2 * side;
        visible = RvRange<unsigned int>(last - n + 1, last);
    }
    m_visibleCount = n;
    m_innerWidth = inner;
    // Pixels left over from whole bars go to the left, so the bars end at the right edge. In the
    // case of 302 pixels, 23 bars and the side pixels take 298, and the zones move right by 4.
    const int x0 = border + labelsLeft + (available - inner);

    // The axis's scale needs two bars to know the bar spacing.
    const int u = (m_barWidth + 1) / 2 + m_origin.x + x0 + side;
    {
        const wxFont old = dc.GetFont();
        const wxFont& labelFont = m_dateAxis->getConfig().labelFont;
        if (labelFont.IsOk())
            dc.SetFont(labelFont);
        // Centre of the last visible bar. An empty chart counts as one bar here so that the
        // unsigned n - 1 doesn't wrap.
        const int lastX = u + static_cast<int>(std::max(1u, n) - 1) * step;
        if (n >= 2)
            m_dateAxis->setup(dc, visible, prices, u, lastX);
        else
            m_dateAxis->setup(dc, RvRange<unsigned int>(visible.first, visible.first + 1), prices, u, u + step);
        dc.SetFont(old);
    }

    // Zones that start below the height cap are never seen: they are not
    // set up (a file may ask for many tall ones).
    int y = m_origin.y;
    // The cut-off of the previous layout must be forgotten first, or isZoneShown would go on
    // hiding zones that now fit.
    m_laidOut = SIZE_MAX;
    for (size_t i = 0; i < m_zones.size(); ++i) {
        RvZone* zone = m_zones[i].get();
        // Shared settings go to hidden and cut-off zones as well; only the placing below is
        // skipped for them.
        zone->setDateAxis(m_dateAxis.get());
        zone->setAxisLocation(flags);
        zone->setGridPen(m_configuration.gridPen);
        zone->valueAxis()->setWidth(m_valueLabelWidth);
        if (m_laidOut != SIZE_MAX || !isZoneShown(zone))
            continue;
        // Only the start counts: a zone starting at 31900 is still set up in full, and the next
        // one becomes the cut-off.
        if (y - m_origin.y >= kMaxHeight) {
            m_laidOut = i;
            continue;
        }
        zone->setVisibleRange(visible);
        zone->setWidth(m_innerWidth);
        zone->markChanged();
        zone->setOrigin(wxPoint(m_origin.x + x0, y));
        zone->setup(dc, m_calculator.get());
        // Makes room for the axis that draw puts below this zone; the order of the two additions
        // doesn't matter. The zone's height is read after its setup.
        if (dateAxisUnder(zone))
            y += m_dateAxis->minHeight();
        y += zone->getHeight();
    }
    // Stores the bar really shown, on which firstVisibleBar relies. A request for the newest bar
    // thereby becomes a plain index, so the view stays on that bar when the history grows.
    m_lastVisible = last;
    m_numBars = count;
    calcHeight();
    m_lastPeriod = period;
    return Rv::eNoError;
}

// Because 0..0 means the whole history, the width of bar 0 alone can't be asked for. Bars of 10
// with gaps of 3 make 1297 pixels for 0..99, plus the margins. The result is limited to the range
// of int.
int RvChart::calcWidth(unsigned int first, unsigned int last) const
{
    if (last < first)
        return 0;
    if (first == 0 && last == 0) {
        if (!m_calculator)
            return 0;
        RvAnalysisGuard guard;
        const RvPriceHistory* prices = m_calculator->prices();
        if (!prices || prices->numBars() == 0)
            return 0;
        last = prices->numBars() - 1;
    }
    const long long bars = static_cast<long long>(last) - first + 1;
    const long long width = (m_barWidth + m_gap) * bars - m_gap + leftMargin() + rightMargin();
    return static_cast<int>(std::clamp<long long>(width, 0, INT_MAX));
}

// One guard spans both steps, so that the bars drawn are those the layout was made for.
int RvChart::display(wxDC& dc, bool showLegend)
{
    RvAnalysisGuard guard;
    const int rc = setup(dc);
    if (rc != Rv::eNoError)
        return rc;
    draw(dc, showLegend, nullptr, nullptr, eChartAll);
    return Rv::eNoError;
}

void RvChart::fitMargins(wxDC& dc) const
{
    RvAnalysisGuard guard;
    for (const auto& zone : m_zones)
        if (isZoneShown(zone.get()))
            zone->fitMargins(dc);
}

// Paints from back to front: background, zones with the axes under them, the bottom axis, then the
// border, which thus lies on top.
void RvChart::draw(wxDC& dc, bool showLegend, const wxRect* clip, const RvRange<unsigned int>* bars,
                   unsigned int parts) const
{
    RvAnalysisGuard guard;
    // The notes of all zones make one drawing, bounded in the fonts it uses.
    const RvNoteFonts::Drawing notes;
    // Created before the clipping region is set, so that the clip is undone too.
    RvDcStateSaver saved(dc);
    if (clip)
        dc.SetClippingRegion(*clip);
    // Parts wholly outside the clip are left out.
    const auto touches = [clip](const wxRect& area) { return !clip || clip->Intersects(area); };
    dc.SetLogicalFunction(wxCOPY);

    const wxColour& bg = m_configuration.bg.IsOk() ? m_configuration.bg : *wxWHITE;
    const wxSize size = dc.GetSize();
    if (parts & eChartBackground) {
        // The pen has the background's colour because DrawRectangle also draws an outline.
        dc.SetPen(wxPen(bg, 0, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(bg, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(clip ? *clip : wxRect(size));
    }

    const wxPen border = m_configuration.borderPen.IsOk() ? m_configuration.borderPen : *wxBLACK_PEN;
    const int axisHeight = m_dateAxis->minHeight();
    // The axis draws from the line under the zone down.
    const auto axisArea = [&](int y) { return wxRect(0, y, std::max(m_width, size.GetWidth()), axisHeight + 2); };
    unsigned int zoneParts = 0;
    if (parts & eChartFrame)
        zoneParts |= RvZone::eZoneFrame;
    if (parts & eChartBodies)
        zoneParts |= RvZone::eZoneBody;
    if (parts & eChartOverlays)
        zoneParts |= RvZone::eZoneOverlays;
    // Kept apart from zoneParts because it only modifies how bodies are drawn: on its own it must
    // not cause any drawing, and inside zoneParts it would defeat the test for bodies alone below.
    const unsigned int rowsOnly = (parts & eChartBodyRows) ? static_cast<unsigned int>(RvZone::eZoneBodyRows) : 0U;
    // A curve from the visible bars' neighbour reaches into the half step
    // beside the first and the last visible bar.
    RvRange<unsigned int> around(1, 0);
    // With bars 1 to 23 of 500 visible, the range becomes 0 to 25: the lower end stops at 0 and
    // the upper at the newest bar. It is skipped for an empty chart, where m_numBars - 1 would
    // wrap.
    if (!bars && m_visibleCount > 0 && m_numBars > 0) {
        const unsigned int first = firstVisibleBar();
        around = RvRange<unsigned int>(first > kNeighbours ? first - kNeighbours : 0,
                                       std::min(m_numBars - 1, m_lastVisible + kNeighbours));
        bars = &around;
    }
    for (const auto& zone : m_zones) {
        if (!isZoneShown(zone.get()))
            continue;
        const wxPoint origin = zone->getOrigin();
        const int labels = zone->valueAxis()->getWidth();
        // Bodies alone draw within the body and its grid a row past it; the
        // rest reaches a little past the zone.
        const wxRect reach = zoneParts == RvZone::eZoneBody
                                 ? wxRect(origin.x, zone->getBodyTop() - 1, zone->getWidth() + 1,
                                          zone->getBodyHeight() + 2)
                                 : wxRect(origin.x - labels - 1, origin.y - 1, zone->getWidth() + 2 * labels + 3,
                                          zone->getHeight() + 3);
        if (zoneParts && touches(reach))
            zone->display(dc, showLegend, bg, bars, zoneParts | rowsOnly);
        // Tested against the clip separately, since the axis lies below the zone and may need
        // drawing when the zone itself doesn't.
        if ((parts & eChartFrame) && dateAxisUnder(zone.get())) {
            const int bottom = origin.y + zone->getHeight();
            if (!touches(axisArea(bottom)))
                continue;
            dc.SetPen(border);
            dc.DrawLine(origin.x, bottom, origin.x + zone->getWidth(), bottom);
            m_dateAxis->display(dc, wxPoint(origin.x, bottom), Rv::eAxisRightOrBottom);
        }
    }

    const RvZone* lastShown = lastShownZone();
    const unsigned int flags = m_configuration.axisLocation;
    // If the main zone is the last one shown and has its own axis, this draws the same axis again
    // at the same point, which agrees with calcHeight counting it once.
    if ((parts & eChartFrame) && lastShown && (flags & RvChartConfiguration::eDateAxisBottom) &&
        !(flags & RvChartConfiguration::eDateAxisUnderEveryZone) &&
        touches(axisArea(lastShown->getOrigin().y + lastShown->getHeight())))
        m_dateAxis->display(dc, wxPoint(lastShown->getOrigin().x, lastShown->getOrigin().y + lastShown->getHeight()),
                            Rv::eAxisRightOrBottom);

    const RvZone* firstShown = nullptr;
    for (const auto& zone : m_zones)
        if (isZoneShown(zone.get())) {
            firstShown = zone.get();
            break;
        }
    // The outline runs from the top of the first shown zone to the bottom of the last, so an axis
    // below the last zone stays outside. DrawLines doesn't close a shape, hence the fifth point
    // equal to the first.
    if ((parts & eChartBorder) && firstShown && lastShown) {
        const int left = firstShown->getOrigin().x;
        const int top = firstShown->getOrigin().y;
        const int right = lastShown->getOrigin().x + lastShown->getWidth();
        const int bottom = lastShown->getOrigin().y + lastShown->getHeight();
        const wxPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        dc.SetPen(border);
        dc.DrawLines(5, corners);
    }
    if (parts & eChartBodies)
        reportUndrawn();
}

// Collects the labels in zone order, each once even if several zones name it, and compares the
// list with the one last reported. Repeated drawings therefore stay silent.
void RvChart::reportUndrawn() const
{
    std::vector<wxString> undrawn;
    for (const auto& zone : m_zones)
        if (isZoneShown(zone.get()))
            for (const wxString& label : zone->undrawnIndicators())
                if (std::find(undrawn.begin(), undrawn.end(), label) == undrawn.end())
                    undrawn.push_back(label);
    if (undrawn == m_undrawnReported)
        return;
    // Stored even when empty, so that an indicator that recovers and fails again is reported
    // again.
    m_undrawnReported = undrawn;
    if (undrawn.empty())
        return;
    wxString labels;
    for (const wxString& label : undrawn)
        labels += (labels.empty() ? "" : ", ") + label;
    wxLogStatus(wxGetTranslation("Not drawn, no values to show: %s"), labels);
}

// Zones are tried from the top, so where the tolerance lets two neighbours match, the upper one
// wins. With no zone shown, hit is left untouched; go by the returned index.
int RvChart::zoneNearPoint(const wxPoint& point, Rv::RvZoneHitTest& hit, int tolerance) const
{
    for (size_t i = 0; i < m_zones.size(); ++i) {
        if (!isZoneShown(m_zones[i].get()))
            continue;
        hit = m_zones[i]->hitTest(point, tolerance);
        if (hit != Rv::eZoneHitNone)
            return static_cast<int>(i);
    }
    return -1;
}

// Leaves out what lies above the first zone's body, but spans everything between the shown zones,
// axes included. Without a shown zone the rectangle is empty.
wxRect RvChart::getInnerBox() const
{
    const RvZone* first = nullptr;
    for (const auto& zone : m_zones)
        if (isZoneShown(zone.get())) {
            first = zone.get();
            break;
        }
    const RvZone* last = lastShownZone();
    if (!first || !last)
        return wxRect();
    const wxPoint topLeft(first->getOrigin().x, first->getBodyTop());
    const wxPoint bottomRight(last->getOrigin().x + last->getWidth(), last->getOrigin().y + last->getHeight());
    return wxRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}
