/*
 * Finds the bars where a trading system signals and draws an arrow at each. Both display and
 * getMargins fetch their bars through currentMarks, which has computeSignals scan the price
 * history once per period and keeps the result in m_marks. A scan is repeated when the period has
 * another history object or applyConfig has dropped the marks. The prices that place the arrows
 * are read afresh under the analysis guard on each call.
 */
#include "chart/rv_signal_marker.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_scale.h"
#include "core/rv_price_history.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace {

// Drawing order of the signal bits.
const int kFlags[] = {Rv::eLongEntry, Rv::eLongExit, Rv::eShortEntry, Rv::eShortExit};

// The ascending bars of a list within first..last.
std::pair<std::vector<unsigned int>::const_iterator, std::vector<unsigned int>::const_iterator> visible(
    const std::vector<unsigned int>& bars, unsigned int first, unsigned int last)
{
    // Both searches need ascending bars. Of 3, 8, 12 and 20, a window of 5..12 leaves 8 and 12; a
    // window with last before first gives an empty range, since the second search starts where the
    // first ended.
    auto from = std::lower_bound(bars.begin(), bars.end(), first);
    auto to = std::upper_bound(from, bars.end(), last);
    return {from, to};
}

}  // namespace

RvSignalMarker::RvSignalMarker(RvCalculator* calculator) : m_sourceCalculator(calculator)
{
}

// The pattern base is default-constructed, so its state is not taken over. The copied marks keep
// their histories, which spares the copy a new scan while the source calculator still has the same
// history.
RvSignalMarker::RvSignalMarker(const RvSignalMarker& other)
    : RvPatternKind<RvSignalMarker>(),
      RvSignalMarkerConfig(other),
      m_sourceCalculator(other.m_sourceCalculator),
      m_marks(other.m_marks)
{
}

wxString RvSignalMarker::getDisplayText() const
{
    wxString text = _("Buy/Sell signal from ");
    if (system)
        text += system->getName().string();
    return text;
}

void RvSignalMarker::applyConfig(const RvSignalMarkerConfig& config)
{
    // Systems are compared by identity, not by content. Flags matter because computeSignals scans
    // only the pairs they ask for.
    const bool changed = config.system.get() != system.get() || config.flags != flags;
    system = config.system;
    colors = config.colors;
    flags = config.flags;
    if (changed)
        m_marks.clear();
}

int RvSignalMarker::markerSize(const RvScale& xScale)
{
    // The width of one bar in pixels: 4 pixels per bar give size 6, 15 give 15.
    return std::max(6, xScale.valueToPixel(1.0) - xScale.valueToPixel(0.0));
}

// Walks the bars once, looking for an entry, then an exit, then an entry again; each hit is a turn
// and is marked. At a turn it also marks the last signal of the other kind since the turn before.
// With entries at 2, 3, 4 and 10 and exits at 5 and 7, the entry list becomes 2, 4, 10 and the
// exit list 5, 7; bar 3 is passed over. Repeated signals after the final turn stay unmarked.
void RvSignalMarker::scanPair(RvCalculator* calculator, unsigned int n, int entry, int exit,
                              std::map<int, std::vector<unsigned int>>& lists) const
{
    RvObjectSmartPtr<RvCalculator> calc(calculator);
    unsigned int want = static_cast<unsigned int>(entry);
    unsigned int other = static_cast<unsigned int>(exit);
    bool turned = false;
    unsigned int turn = 0;
    for (unsigned int i = 0; i < n; ++i) {
        if (system->evaluate(want, calc, i) != want)
            continue;
        lists[static_cast<int>(want)].push_back(i);
        if (turned) {
            // The last signal of the other kind since the previous turn; the
            // list stays ascending because it lies after that turn.
            for (unsigned int j = i; j-- > turn + 1;) {
                if (system->evaluate(other, calc, j) == other) {
                    lists[static_cast<int>(other)].push_back(j);
                    break;
                }
            }
        }
        std::swap(want, other);
        turned = true;
        turn = i;
    }
}

void RvSignalMarker::computeSignals(RvCalculator* calculator) const
{
    if (!calculator)
        return;
    const Rv::RvPeriod period = calculator->currentTimeframe();
    unsigned int n = 0;
    RvObjectSmartPtr<const RvPriceHistory> history;
    {
        // The guard covers only the fetching of the history, not the scan below; the smart pointer
        // keeps the history alive after the guard ends.
        RvAnalysisGuard guard;
        history = calculator->prices();
        n = history ? history->numBars() : 0;
    }
    // Comparing pointers is enough: the entry holds its history, so a new one cannot turn up at
    // the same address.
    auto found = m_marks.find(period);
    if (found != m_marks.end() && found->second.history.get() == history.get())
        return;
    PeriodMarks& entry = m_marks[period];
    // Stored before the test for a system, so that having none is also remembered, as an entry
    // with empty lists.
    entry.history = history;
    entry.lists.clear();
    if (!system)
        return;
    const unsigned int type = system->getType();
    // Either flag scans the whole pair, because the turns depend on both kinds of signal.
    if ((flags & (Rv::eLongEntry | Rv::eLongExit)) && (type & Rv::eLongOnly))
        scanPair(calculator, n, Rv::eLongEntry, Rv::eLongExit, entry.lists);
    if ((flags & (Rv::eShortEntry | Rv::eShortExit)) && (type & Rv::eShortOnly))
        scanPair(calculator, n, Rv::eShortEntry, Rv::eShortExit, entry.lists);
}

const std::map<int, std::vector<unsigned int>>& RvSignalMarker::currentMarks() const
{
    static const std::map<int, std::vector<unsigned int>> none;
    if (!m_sourceCalculator)
        return none;
    // Makes sure that the entry for the current period exists and is up to date. The reference
    // returned points into m_marks and must not be used after the marks are dropped.
    computeSignals(m_sourceCalculator.get());
    return m_marks[m_sourceCalculator->currentTimeframe()].lists;
}

int RvSignalMarker::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                            const RvScale& yScale) const
{
    const int c = markerSize(xScale);
    const int h = c / 2;
    // Fetched before the guard below is taken, so a scan does not run under this function's guard.
    const auto& lists = currentMarks();
    // Also covers a missing source calculator, for which currentMarks returns an empty map; the
    // calculator can be used from here on.
    if (lists.empty())
        return 0;
    RvAnalysisGuard guard;
    const RvPriceHistory* history = m_sourceCalculator->prices();
    if (!history || !history->high() || !history->low())
        return 0;
    const unsigned int n = history->numBars();
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    for (int flag : kFlags) {
        // A list may hold a kind that was not asked for, since pairs are scanned together.
        if (!(flags & flag))
            continue;
        auto list = lists.find(flag);
        if (list == lists.end())
            continue;
        auto colour = colors.find(flag);
        const wxColour col = colour != colors.end() ? colour->second : *wxBLACK;
        wxPen shaft(col, std::max(1, h), wxPENSTYLE_SOLID);
        // Butt caps end the thick shaft exactly at its end points; other caps would run past them.
        shaft.SetCap(wxCAP_BUTT);
        shaft.SetJoin(wxJOIN_MITER);
        const wxPen headPen(col, 1, wxPENSTYLE_SOLID);
        dc.SetBrush(wxBrush(col, wxBRUSHSTYLE_SOLID));
        const int d = direction(flag);
        const auto range = visible(list->second, first, last);
        for (auto it = range.first; it != range.second; ++it) {
            const unsigned int b = *it;
            // The history was fetched anew and may have fewer bars than the one scanned.
            if (b >= n)
                continue;
            const double price = d > 0 ? history->low()[b] : history->high()[b];
            if (!std::isfinite(price))
                continue;  // no place for the arrow
            const int x = xScale.valueToPixel(static_cast<double>(b));
            // With c = 10, h = 5 and a low at row 200, the tip is at 205, the head's base at 210
            // and the shaft's end at 225. For d = -1 the same distances run upwards.
            const int y0 = yScale.valueToPixel(price) + d * h;
            wxPoint head[3] = {{x - h, y0 + d * h}, {x, y0}, {x + h, y0 + d * h}};
            dc.SetPen(headPen);
            dc.DrawPolygon(3, head, 0, 0, wxODDEVEN_RULE);
            dc.SetPen(shaft);
            dc.DrawLine(x, y0 + d * h, x, y0 + 2 * d * c);
        }
    }
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
    return 0;
}

int RvSignalMarker::getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                               wxPoint& topLeft, wxPoint& bottomRight) const
{
    const int c = markerSize(xScale);
    const int h = c / 2;
    int top = 0;
    int bottom = 0;
    const auto& lists = currentMarks();
    if (!lists.empty()) {
        RvAnalysisGuard guard;
        const RvPriceHistory* history = m_sourceCalculator->prices();
        if (history && history->high() && history->low()) {
            const unsigned int n = history->numBars();
            for (const auto& [flag, bars] : lists) {
                const int d = direction(flag);
                const auto range = visible(bars, first, last);
                for (auto it = range.first; it != range.second; ++it) {
                    if (*it >= n)
                        continue;
                    const double price = d > 0 ? history->low()[*it] : history->high()[*it];
                    if (!std::isfinite(price))
                        continue;
                    // The reach 2 * c + h is that of the arrow in display, so a change to its
                    // shape must be made here too.
                    const int y = yScale.valueToPixel(price);
                    if (d < 0)
                        top = std::min(top, y - 2 * c - h);
                    else
                        bottom = std::max(bottom, y + 2 * c + h);
                }
            }
        }
    }
    // With the top of the range at row 0 and a high at row 12, an arrow of c = 10 and h = 5
    // reaches row -13, which asks for 13 pixels.
    topLeft = wxPoint(0, std::max(0, yScale.valueToPixel(yScale.getRangeTo()) - top));
    bottomRight = wxPoint(0, std::max(0, bottom - yScale.valueToPixel(yScale.getRangeFrom())));
    return 0;
}
