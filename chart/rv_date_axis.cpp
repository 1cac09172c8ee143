/*
 * Turns a range of visible bars into date ticks, labels and their places in pixels. setup fixes
 * the bar scale and sizes, picks a tick period and fills m_ticks and m_labels, which run in
 * parallel. placeMarks then drops what does not fit and gives boxes and tick lines for the rest,
 * and display hands that placement to drawMarks. Both read what the last setup left, so setup has
 * to come first; without ticks they yield nothing.
 */
#include "chart/rv_date_axis.h"

#include "chart/rv_dc_state.h"

#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <wx/dc.h>

#include <algorithm>

RvDateAxisMetrics RvDateAxisMetrics::measure(wxDC& dc, RvTextExtents* extents)
{
    const auto width = [&](const wxString& text) {
        return (extents ? extents->extent(dc, text) : dc.GetTextExtent(text)).GetWidth();
    };
    RvDateAxisMetrics m;
    m.tickLength = width("X");
    m.charWidth = extents ? extents->charWidth(dc) : dc.GetCharWidth();
    m.charHeight = extents ? extents->charHeight(dc) : dc.GetCharHeight();
    m.fullLabelWidth = width("9999/99/99") + 2 * m.charWidth;
    m.monthLabelWidth = width("9999/99") + 2 * m.charWidth;
    m.yearSampleWidth = width("9999");
    m.monthSampleWidth = width("9999-99");
    return m;
}

RvDateAxis::~RvDateAxis() = default;

int RvDateAxis::setConfig(const RvAxisConfiguration& configuration)
{
    // Only stored: ticks and labels already laid out stay until the next setup, which is also
    // where the label font is checked.
    m_configuration = configuration;
    return 0;
}

void RvDateAxis::setup(wxDC& dc, const RvRange<unsigned int>& bars, const RvPriceHistory* history, int firstX,
                       int lastX)
{
    setup(RvDateAxisMetrics::measure(dc, &m_textExtents), bars, history, firstX, lastX);
}

void RvDateAxis::setup(const RvDateAxisMetrics& metrics, const RvRange<unsigned int>& bars,
                       const RvPriceHistory* history, int firstX, int lastX)
{
    // Cleared before any early return, so a failed layout shows no ticks rather than those of the
    // previous one.
    m_ticks.clear();
    m_labels.clear();
    if (!m_configuration.labelFont.IsOk() || bars.first >= bars.second)
        return;

    m_bars = bars;
    m_firstX = firstX;
    m_lastX = lastX;
    // The scale and the heights are set before the history is looked at, so bars still map to
    // pixels when there are no dates to show.
    m_scale.setup(firstX, bars.first, bars.second, lastX, false);

    const int cw = metrics.charWidth;
    m_tickLength = metrics.tickLength;
    // For an axis below, one character width separates the tick from the label box, one is part of
    // the box's height and one is left over.
    m_minHeight = metrics.charHeight + 3 * cw + m_tickLength;

    // Only bars the history holds have dates; the visible range may reach
    // past them (a new axis covers every index).
    if (!history || bars.first >= history->numBars() || history->getPeriod() <= 0)
        return;
    // bars.second is the last visible bar itself, not one past it, hence the - 1 here and the <=
    // in the loop below.
    const unsigned int last = std::min(bars.second, history->numBars() - 1);
    const RvTimestamp* timestamps = history->timestamp();

    // Tick period: every bar when a full date fits between two bars, else
    // the shortest of week, month, quarter and year whose span leaves room
    // for a label.
    const int p = history->getPeriod();
    // Pixels covered by a stretch of time, as if bars followed each other without gaps: 604800
    // seconds of 86400-second bars are 7 bars, or 70 pixels at 10 pixels a bar.
    const auto span = [&](int seconds) {
        return m_scale.valueToPixel(static_cast<double>(seconds) / p) - m_scale.valueToPixel(0);
    };
    int period = 0;
    m_labelsPerPeriod = false;
    const int spacing = m_scale.valueToPixel(bars.first + 1.0) - m_scale.valueToPixel(bars.first);
    if (metrics.fullLabelWidth <= spacing) {
        period = p;
    } else if (metrics.fullLabelWidth < span(Rv::eWeekly)) {
        period = Rv::eWeekly;
    } else {
        // From months upwards a label names the whole period. Years are the last resort and are
        // taken without a width test.
        m_labelsPerPeriod = true;
        if (metrics.monthLabelWidth < span(Rv::eMonthly))
            period = Rv::eMonthly;
        else if (metrics.monthLabelWidth < span(Rv::eQuarterly))
            period = Rv::eQuarterly;
        else
            period = Rv::eYearly;
    }
    const auto rvPeriod = static_cast<Rv::RvPeriod>(period);

    // A tick at the first bar of each new period; the first visible bar's
    // period has begun before it, so that bar is never a tick.
    std::vector<RvTimestamp> periodStarts;
    std::vector<RvTimestamp> barDates;
    RvTimestamp prev = RvUtils::alignDate(timestamps[bars.first], rvPeriod);
    for (unsigned int i = bars.first; i <= last; ++i) {
        const RvTimestamp a = RvUtils::alignDate(timestamps[i], rvPeriod);
        // Bars with the same aligned date give one tick. The test relies on timestamps that rise;
        // a bar dated earlier than prev adds none.
        if (a > prev) {
            m_ticks.push_back(i);
            // Both dates are kept because the choice between naming the period and naming the bar
            // may still change below.
            periodStarts.push_back(a);
            barDates.push_back(timestamps[i]);
            prev = a;
        }
    }
    // One tick alone is dropped, which also keeps the division by size - 1 below from dividing by
    // zero.
    if (m_ticks.size() < 2) {
        m_ticks.clear();
        return;
    }

    if (m_labelsPerPeriod) {
        // Checks the real spacing, as the choice above assumed bars without gaps. Ticks at 40, 100
        // and 160 average 120 / 2 = 60 pixels, enough for a sample of 50 plus a character width of
        // 6. Otherwise the ticks stay and get full dates, which placeMarks thins out.
        const int distance = m_scale.valueToPixel(m_ticks.back()) - m_scale.valueToPixel(m_ticks.front());
        const unsigned int average = static_cast<unsigned int>(distance) /
                                     static_cast<unsigned int>(m_ticks.size() - 1);
        const int sample = period >= Rv::eYearly ? metrics.yearSampleWidth : metrics.monthSampleWidth;
        if (average <= static_cast<unsigned int>(std::max(0, sample + cw)))
            m_labelsPerPeriod = false;
    }

    m_labels.reserve(m_ticks.size());
    for (size_t t = 0; t < m_ticks.size(); ++t) {
        // A full date is that of the tick's own bar, which may be later than the start of its
        // period; a month or year is read from the aligned start.
        if (!m_labelsPerPeriod) {
            const RvTimestampParts d = RvUtils::splitTimestamp(barDates[t]);
            m_labels.push_back(wxString::Format("%04d%c%02d%c%02d", d.year, '-', d.month, '-', d.day));
        } else {
            const RvTimestampParts d = RvUtils::splitTimestamp(periodStarts[t]);
            if (period >= Rv::eYearly)
                m_labels.push_back(wxString::Format("%04d", d.year));
            else
                m_labels.push_back(wxString::Format("%04d%c%02d", d.year, '-', d.month));
        }
    }
}

std::vector<RvDateAxis::Mark> RvDateAxis::placeMarks(const wxPoint& origin, Rv::RvAxisOrientation orientation,
                                                     int charWidth,
                                                     const std::function<wxSize(const wxString&)>& labelSize) const
{
    std::vector<Mark> marks;
    if (m_ticks.empty())
        return marks;
    const bool below = orientation == Rv::eAxisRightOrBottom;
    const int y0 = below ? origin.y : origin.y - m_minHeight;
    const int direction = below ? 1 : -1;

    // Starting at the first visible bar keeps a centred label from reaching left of it.
    int lastRight = m_scale.valueToPixel(m_bars.first);
    for (size_t i = 0; i < m_ticks.size(); ++i) {
        const wxSize text = labelSize(m_labels[i]);
        const int w = text.GetWidth() + charWidth;
        const int h = text.GetHeight() + charWidth;
        const int u = m_scale.valueToPixel(m_ticks[i]);
        if (u < origin.x)
            continue;
        int boxX = 0;
        int boxWidth = 0;
        if (m_labelsPerPeriod) {
            // The box runs to the next tick, and for the last tick to the last visible bar. A
            // period too narrow for its label loses its tick mark as well.
            const unsigned int end = i + 1 < m_ticks.size() ? m_ticks[i + 1] : m_bars.second;
            boxWidth = m_scale.valueToPixel(end) - u;
            if (boxWidth < w)
                continue;
            boxX = u;
        } else {
            // Centred on the tick and left out if it would overlap the last one placed. With w =
            // 66, a tick at 50 takes 17 to 83, one at 110 would start at 77 and is skipped, and
            // one at 170 starts at 137 and is kept.
            boxWidth = w;
            boxX = u - w / 2;
            if (boxX < lastRight)
                continue;
        }
        Mark mark;
        // Skipped ticks make the marks fewer than the labels, so each mark carries its index into
        // m_ticks and m_labels.
        mark.tick = i;
        mark.labelBox = wxRect(boxX, y0 + charWidth + m_tickLength, boxWidth, h);
        mark.markFrom = wxPoint(u, y0);
        mark.markTo = wxPoint(u, y0 + m_tickLength * direction);
        marks.push_back(mark);
        lastRight = boxX + boxWidth;
    }
    return marks;
}

void RvDateAxis::display(wxDC& dc, const wxPoint& origin, Rv::RvAxisOrientation orientation) const
{
    if (m_ticks.empty())
        return;
    // Read before drawMarks runs, in the font the DC holds now. The labels are measured only when
    // drawMarks calls the function it is given.
    const int cw = m_textExtents.charWidth(dc);
    const int alignment = orientation == Rv::eAxisRightOrBottom ? wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP
                                                                : wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM;
    drawMarks(dc, alignment, [&] {
        return placeMarks(origin, orientation, cw, [&](const wxString& s) { return m_textExtents.extent(dc, s); });
    });
}
