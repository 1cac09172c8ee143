// The chart view's mouse, keys, cursors, tooltip and context menu.
#include "view/rv_chart_view.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_indicator.h"
#include "analysis/rv_series.h"
#include "chart/rv_pattern.h"
#include "core/rv_global_vars.h"
#include "core/rv_price_history.h"
#include "core/rv_xml_utils.h"
#include "ui/rv_commands.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

// ---- cursors -----------------------------------------------------------------

void RvChartView::setCursor(RvCursorCode code)
{
    // A repeated request stops here, so mouse moves that ask for the same cursor again and again
    // do not fill the stack.
    if (code == m_cursorCode)
        return;
    // Asking for the cursor just under the top counts as going back. From open hand over default,
    // setting the size cursor and then the open hand again leaves only default on the stack, so
    // moving to and fro across a zone edge does not make it grow.
    if (!m_cursorStack.empty() && m_cursorStack.back() == code) {
        resetCursor();
        return;
    }
    // At the limit the oldest entry goes. The most recent kMaxCursorStack steps can still be
    // undone; after those, resetCursor ends at the default cursor.
    if (m_cursorStack.size() >= kMaxCursorStack)
        m_cursorStack.pop_front();
    m_cursorStack.push_back(m_cursorCode);
    m_cursorCode = code;
    // The code and the stack are kept even while there is no window; only the toolkit call needs
    // one.
    if (GetHandle()) {
        const wxCursor& cursor = RvCursorCache::getCursor(code);
        SetCursor(cursor.IsOk() ? cursor : wxNullCursor);
    }
}

void RvChartView::resetCursor()
{
    // With nothing to go back to the default cursor is set, so a resetCursor without a matching
    // setCursor does no harm.
    if (m_cursorStack.empty()) {
        m_cursorCode = Rv::eCursorDefault;
    } else {
        m_cursorCode = m_cursorStack.back();
        m_cursorStack.pop_back();
    }
    if (GetHandle()) {
        const wxCursor& cursor = RvCursorCache::getCursor(m_cursorCode);
        SetCursor(cursor.IsOk() ? cursor : wxNullCursor);
    }
}

// ---- panning -----------------------------------------------------------------

void RvChartView::startPanning(const wxPoint& p)
{
    // A second start during a pan must not replace the starting point, since pan measures from it.
    if (m_panning)
        return;
    m_panning = true;
    // Scroll position and mouse point are both fixed at the start. pan computes each position from
    // this pair and not from the previous move, so snapping to whole bars does not add up to a
    // drift. Nothing may change m_lastMousePos before the pan ends; onMotion returns early for
    // that reason.
    m_panStartScrollPos = GetViewStart();
    m_lastMousePos = p;
    setCursor(Rv::eCursorClosedHand);
}

void RvChartView::pan(const wxPoint& p)
{
    // The furthest position is the range less the visible part: a range of 1000 with a thumb of
    // 200 gives 800.
    const int maxX = std::max(0, GetScrollRange(wxHORIZONTAL) - GetScrollThumb(wxHORIZONTAL));
    // The picture follows the mouse, so dragging left scrolls right. Started at position 300 with
    // the button pressed at x 400, a mouse now at x 350 gives 300 + 400 - 350 = 350.
    const int x = std::clamp(m_panStartScrollPos.x + m_lastMousePos.x - p.x, 0, maxX);
    const int y = std::max(0, m_panStartScrollPos.y + m_lastMousePos.y - p.y);
    // The -1 leaves the horizontal position alone. That one goes through scrollHorzTo instead, as
    // it has to rest on a whole bar.
    if (y != GetViewStart().y)
        Scroll(-1, y);
    scrollHorzTo(x);
}

void RvChartView::stopPanning(const wxPoint& p)
{
    // The release point may differ from the last move seen, so it is applied before the pan ends.
    pan(p);
    m_panning = false;
    resetCursor();
}

// ---- overlays ----------------------------------------------------------------

void RvChartView::drawCrossHair(const wxPoint& chartPoint)
{
    // The old cross-hair has to go first: its strips are found from m_crossHairPos, which is
    // overwritten below.
    eraseCrossHair();
    RvChart* chart = getChart();
    if (!chart)
        return;
    m_crossHairPos = chartPoint;
    m_crossHairShown = true;
    const wxRect box = chart->getInnerBox();
    const int vpos = GetViewStart().y;
    // Nothing is drawn here. The two one-pixel strips are only marked for repaint, and the paint
    // draws the lines from m_crossHairShown and m_crossHairPos. Chart coordinates become client
    // ones by taking off the vertical scroll position.
    RefreshRect(wxRect(chartPoint.x, box.y - vpos, 1, box.height), false);
    RefreshRect(wxRect(box.x, chartPoint.y - vpos, box.width, 1), false);
}

void RvChartView::eraseCrossHair()
{
    if (!m_crossHairShown)
        return;
    // The flag is cleared before the chart is looked up, so the cross-hair counts as hidden even
    // when there is no chart left to repaint.
    m_crossHairShown = false;
    RvChart* chart = getChart();
    if (!chart)
        return;
    const wxRect box = chart->getInnerBox();
    const int vpos = GetViewStart().y;
    RefreshRect(wxRect(m_crossHairPos.x, box.y - vpos, 1, box.height), false);
    RefreshRect(wxRect(box.x, m_crossHairPos.y - vpos, box.width, 1), false);
}

void RvChartView::drawZoneDragLine(int clientY)
{
    eraseZoneDragLine();
    m_dragLineY = clientY;
    // The strip reaches three pixels to either side of the line: for a line at 200 it covers 197
    // to 203. eraseZoneDragLine must use the same strip, or traces of the line would stay.
    RefreshRect(wxRect(0, clientY - 3, GetClientSize().x, 7), false);
}

void RvChartView::eraseZoneDragLine()
{
    // A negative m_dragLineY means that no line has been drawn. The value is not reset here:
    // drawZoneDragLine overwrites it, and onLeftUp sets it to -1.
    if (m_dragLineY >= 0)
        RefreshRect(wxRect(0, m_dragLineY - 3, GetClientSize().x, 7), false);
}

// ---- mouse and keys ----------------------------------------------------------

int RvChartView::zoneAtClientPoint(const wxPoint& p, Rv::RvZoneHitTest& hit) const
{
    hit = Rv::eZoneHitNone;
    RvChart* chart = getChart();
    if (!chart)
        return -1;
    // Zones are laid out in chart coordinates, so the vertical scroll position is added before the
    // hit test.
    const wxPoint q = adjustY(p);
    const int zone = chart->zoneNearPoint(q, hit, 2);
    if (zone >= 0)
        return zone;
    // A zone's bottom edge can be grabbed in the margins beside the zones too.
    Rv::RvZoneHitTest middleHit = Rv::eZoneHitNone;
    const int middle = chart->zoneNearPoint(wxPoint(GetClientSize().x / 2, q.y), middleHit, 2);
    // Only a bottom edge counts in this second try. A point in the margin at the height of a
    // zone's body is still on no zone.
    if (middle >= 0 && middleHit == Rv::eZoneHitBottom) {
        hit = middleHit;
        return middle;
    }
    // The first test was given hit to write to, so it is set back to match the -1.
    hit = Rv::eZoneHitNone;
    return -1;
}

void RvChartView::onMotion(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    // The order of the checks decides who gets the move: a running pan first, then a zone drag,
    // then the annotation tools, and only then the hover effects.
    if (m_panning) {
        pan(p);
        // A move without the button held means the release never reached onLeftUp, for instance
        // because it happened outside the window. The pan ends here, or the chart would stick to
        // the mouse.
        if (!event.LeftIsDown()) {
            m_panning = false;
            resetCursor();
        }
        return;
    }
    if (m_zoneDrag) {
        // During the drag only the line moves; the zone gets its new height in onLeftUp. Returning
        // here also keeps m_lastMousePos at the press point and m_zoneUnderMouse at the grabbed
        // zone, both of which onLeftUp needs.
        drawZoneDragLine(p.y);
        return;
    }
    if (m_annotHandler.onMotion(event))
        return;
    if (RvGlobalVars::showTooltip) {
        clearTooltip();
        // Each move starts the wait anew, so the tooltip comes only after the mouse has rested for
        // a second.
        m_tooltipTimer.StartOnce(1000);
    }
    if (!getChart())
        return;
    eraseCrossHair();
    if (p == m_lastMousePos)
        return;
    Rv::RvZoneHitTest hit = Rv::eZoneHitNone;
    m_zoneUnderMouse = zoneAtClientPoint(p, hit);
    // While an annotation tool is chosen, hovering leaves the cursor alone and the size cursor is
    // not offered.
    const bool toolArmed = m_annotHandler.getTool() != 0;
    if (m_zoneUnderMouse >= 0) {
        if (!toolArmed && hit == Rv::eZoneHitBottom) {
            setCursor(Rv::eCursorSizeNS);
            return;
        }
        if (hit == Rv::eZoneHitInside)
            drawCrossHair(adjustY(p));
    }
    if (!toolArmed)
        setCursor(Rv::eCursorOpenHand);
    // onToolTipTimer compares the pointer with this point to tell whether the mouse has stayed
    // where it was.
    m_lastMousePos = p;
}

void RvChartView::onLeftDown(wxMouseEvent& event)
{
    // The overlays go before the annotation tools get the click, so they vanish whoever handles
    // it.
    clearMouseOverlays();
    if (m_annotHandler.onLeftDown(event))
        return;
    const wxPoint p = event.GetPosition();
    // The press point is the origin of what follows: pan measures the scroll from it, and onLeftUp
    // the change of a zone's height.
    m_lastMousePos = p;
    if (!m_zoneDrag) {
        Rv::RvZoneHitTest hit = Rv::eZoneHitNone;
        m_zoneUnderMouse = zoneAtClientPoint(p, hit);
        if (m_zoneUnderMouse >= 0 && hit == Rv::eZoneHitBottom) {
            m_zoneDrag = true;
            drawZoneDragLine(p.y);
            return;
        }
    }
    // A press that neither the annotation tools nor a zone's bottom edge took becomes a pan, in
    // the margins too.
    startPanning(p);
}

void RvChartView::onLeftUp(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    // A pan is ended before the annotation tools see the release; otherwise one that took the
    // event would leave the pan running.
    if (m_panning) {
        stopPanning(p);
        return;
    }
    if (m_annotHandler.onLeftUp(event))
        return;
    if (!m_zoneDrag)
        return;
    // This needs the old m_dragLineY, so it comes before the reset to -1. The repaint happens
    // later, when m_zoneDrag is already false, and so shows no line.
    eraseZoneDragLine();
    m_zoneDrag = false;
    m_dragLineY = -1;
    RvChart* chart = getChart();
    RvZone* zone = chart && m_zoneUnderMouse >= 0 ? chart->zoneAt(static_cast<unsigned int>(m_zoneUnderMouse))
                                                  : nullptr;
    if (zone) {
        // The signed distance: dragging far up leaves the title strip alone,
        // never a body that grows again.
        const int height = std::max(zone->getTitleHeight(), zone->getHeight() + p.y - m_lastMousePos.y);
        // With a title strip of 18 and a height of 120, a press at y 300 and a release at 250 give
        // 120 - 50 = 70. A release at 100 would give -80, so the height becomes 18.
        zone->setHeight(height);
        zone->markChanged();
    }
    refreshChart();
}

namespace {

// The horizontal scroll that Home, End, Page Up and Page Down (and their
// keypad twins) without modifiers ask for; null for another key. The chart
// scrolls by bars across: the toolkit would page it up and down.
wxEventType horzScrollOfKey(const wxKeyEvent& event)
{
    // Combinations with Ctrl, Shift or Alt are not taken; onKeyDown passes them on to the toolkit.
    if (event.GetModifiers() != wxMOD_NONE)
        return wxEVT_NULL;
    switch (event.GetKeyCode()) {
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return wxEVT_SCROLLWIN_TOP;
    case WXK_END:
    case WXK_NUMPAD_END:
        return wxEVT_SCROLLWIN_BOTTOM;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return wxEVT_SCROLLWIN_PAGEUP;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return wxEVT_SCROLLWIN_PAGEDOWN;
    default:
        return wxEVT_NULL;
    }
}

}  // namespace

void RvChartView::onKeyDown(wxKeyEvent& event)
{
    // The annotation tools come first, so a key they use does not scroll the chart as well.
    if (m_annotHandler.onKeyDown(event))
        return;
    const wxEventType scroll = horzScrollOfKey(event);
    if (scroll == wxEVT_NULL) {
        event.Skip();
        return;
    }
    // The key is turned into a horizontal scroll event and sent through the window's own event
    // handling, so keys and scroll bar share one path to the new position.
    wxScrollWinEvent move(scroll, 0, wxHORIZONTAL);
    move.SetEventObject(this);
    GetEventHandler()->ProcessEvent(move);
}

// ---- tooltip -----------------------------------------------------------------

std::function<wxPoint()>& RvChartView::mousePositionSource()
{
    // One source serves all views. It is returned by reference, so assigning to the result
    // replaces it from then on.
    static std::function<wxPoint()> source = [] { return wxGetMousePosition(); };
    return source;
}

void RvChartView::clearTooltip()
{
    m_tooltipText.clear();
    // The stored text is cleared in any case; the toolkit is asked only when there is a window
    // with a tooltip set.
    if (GetHandle() && GetToolTip())
        UnsetToolTip();
}

void RvChartView::clearMouseOverlays()
{
    // The timer is stopped first, as a pending one could bring the tooltip back after it was
    // cleared.
    m_tooltipTimer.Stop();
    clearTooltip();
    eraseCrossHair();
}

void RvChartView::onLeaveWindow(wxMouseEvent& event)
{
    // Skipping lets the toolkit's own handling of the event run as well.
    event.Skip();
    clearMouseOverlays();
}

void RvChartView::onKillFocus(wxFocusEvent& event)
{
    event.Skip();
    clearMouseOverlays();
}

void RvChartView::onToolTipTimer(wxTimerEvent&)
{
    // The setting is read again because it may have been switched off while the timer was running.
    if (!RvGlobalVars::showTooltip)
        return;
    RvChart* chart = getChart();
    if (!chart)
        return;
    const wxPoint p = ScreenToClient(mousePositionSource()());
    // The source gives screen coordinates, m_lastMousePos holds client ones. If they differ after
    // conversion, the mouse has moved on and the tooltip would describe the wrong place.
    if (p != m_lastMousePos)
        return;
    const wxPoint q = adjustY(p);
    Rv::RvZoneHitTest hit = Rv::eZoneHitNone;
    // The chart is asked directly, without the retry of zoneAtClientPoint: that one finds only
    // bottom edges, and a tooltip is wanted only inside a zone.
    const int zone = chart->zoneNearPoint(q, hit, 2);
    if (zone < 0 || hit != Rv::eZoneHitInside)
        return;
    clearTooltip();
    m_tooltipText = calculateTooltipText(zone, q);
    if (!m_tooltipText.empty())
        SetToolTip(m_tooltipText);
}

namespace {

// A tooltip's value lines: the name and the value's text.
using TooltipRows = std::vector<std::pair<wxString, wxString>>;

// The lines "\t<name>\t= <value>" of one block of the tooltip, with as many
// tabs after each name as bring the "=" of every line to the same tab stop:
// a name wider than one stop ("Close") would else put its "=" one stop
// further than a narrower one ("Low"). The stops are measured in the
// tooltip's font as the toolkit lays the text out.
wxString alignedRows(const wxWindow& window, const TooltipRows& rows)
{
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const auto width = [&](const wxString& text) {
        int x = 0;
        window.GetTextExtent(text, &x, nullptr, nullptr, nullptr, &font);
        return x;
    };
    // At least 1, because the stop is a divisor below.
    const int stop = std::max(width("\t"), 1);
    std::vector<int> reach;  // where the tab after each name ends
    for (const auto& row : rows)
        reach.push_back(width("\t" + row.first + "\t"));
    // max_element on an empty list gives no element to read. Without rows the furthest point is 0
    // and the result is an empty text.
    const int furthest = reach.empty() ? 0 : *std::max_element(reach.begin(), reach.end());
    wxString text;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The gap to the furthest row is counted in tab stops; adding half a stop rounds to the
        // nearest. With stops of 40, "Low" reaching 80 and "Close" reaching 120, "Low" gets (40 +
        // 20) / 40 = 1 more tab and "Close" 20 / 40 = 0.
        const size_t more = size_t((furthest - reach[i] + stop / 2) / stop);
        text += "\n\t" + rows[i].first + wxString('\t', 1 + more) + "= " + rows[i].second;
    }
    return text;
}

}  // namespace

wxString RvChartView::calculateTooltipText(int zoneIndex, const wxPoint& p)
{
    RvChart* chart = getChart();
    if (!chart || zoneIndex < 0)
        return wxString();
    RvZone* zone = chart->zoneAt(static_cast<unsigned int>(zoneIndex));
    RvCalculator* calc = chart->getCalc();
    if (!zone || !calc || chart->visibleBarCount() == 0)
        return wxString();
    // Adding a half and rounding down picks the nearest bar: 41.7 becomes 42.2 and so bar 42, 41.4
    // becomes 41.9 and so bar 41.
    const double x = chart->getMainZone()->getDateScale().pixelToValue(p.x) + 0.5;
    const long long bar = static_cast<long long>(std::floor(x));
    const long long lastVisible = chart->lastVisibleBar();
    // Both ends are included: with 250 as the last visible bar and 100 bars shown, the first is
    // 151.
    const long long firstVisible = lastVisible - chart->visibleBarCount() + 1;
    if (bar > lastVisible || bar < firstVisible)
        return wxString();
    m_lastTooltipBar = static_cast<int>(bar);
    m_lastTooltipZone = zoneIndex;

    // Held until the function returns, as the prices and the series below are read in place from
    // the calculator.
    RvAnalysisGuard guard;
    const RvPriceHistory* prices = calc->prices(calc->currentTimeframe());
    if (!prices || bar >= prices->numBars())
        return wxString();
    const unsigned int b = static_cast<unsigned int>(bar);
    wxString text = formatTimestamp(prices->timestamp()[b], "%x") + ":";
    // The first indicator to list. In the main and the volume zone number 0 is passed over, since
    // prices or volume have been listed above; buildContextMenu leaves out the same one.
    unsigned int start = 0;
    if (zone == chart->getMainZone()) {
        const char* names[] = {"Open", "High", "Low", "Close"};
        const double values[] = {prices->open()[b], prices->high()[b], prices->low()[b], prices->close()[b]};
        TooltipRows rows;
        for (int i = 0; i < 4; ++i)
            rows.emplace_back(names[i], wxString::Format("%.4lf", values[i]));
        text += alignedRows(*this, rows);
        start = 1;
    } else if (zone == chart->getVolumeZone()) {
        text += alignedRows(*this, {{"Volume", wxString::Format("%.0lf", static_cast<double>(prices->volume()[b]))}});
        start = 1;
    }
    for (unsigned int i = start; i < zone->numIndicator(); ++i) {
        RvIndicator* indicator = zone->indicatorAt(i);
        if (!indicator)
            continue;
        // The label is added before the outputs are looked at, so an indicator with no value at
        // this bar still shows its name.
        text += "\n" + indicator->getLabel() + ":";
        const std::vector<RvAtom>& outputs = indicator->getOutputNames();
        TooltipRows rows;
        for (unsigned int j = 0; j < outputs.size(); ++j) {
            RvSeries series;
            if (calc->getDataSeries(RvSeriesId(indicator, j), series) != 0 || !series.isValid())
                continue;
            // A series may cover only part of the bars: one that begins at bar 19 gives no row for
            // bar 10. Both ends belong to the series.
            if (bar < series.begin || bar > series.end)
                continue;
            rows.emplace_back(outputs[j].string(), wxString::Format("%.4lf", *series.valueAt(b)));
        }
        text += alignedRows(*this, rows);
    }
    // Patterns are tested by bar and value, so the mouse height is turned into a value on this
    // zone's own scale.
    const double value = zone->getValueScale().pixelToValue(p.y);
    for (const auto& pattern : zone->getPatterns()) {
        if (pattern && pattern->hitTest(b, value))
            text += "\n-----------\n" + pattern->getTooltipText(b);
    }
    return text;
}

// ---- context menu ------------------------------------------------------------

std::function<void(RvChartView&, wxMenu&, const wxPoint&)>& RvChartView::popupRunner()
{
    // onContextMenu unbinds the handlers and deletes the menu as soon as the runner returns. A
    // replacement must therefore be finished with the menu by then, as the modal pop-up is.
    static std::function<void(RvChartView&, wxMenu&, const wxPoint&)> runner =
        [](RvChartView& view, wxMenu& menu, const wxPoint& p) { view.PopupMenu(&menu, p); };
    return runner;
}

namespace {

// Appends a submenu under the command's label and help.
void appendSubMenu(wxMenu* menu, const RvCommand& command, wxMenu* sub)
{
    menu->Append(command.id, rvMenuLabel(command), sub, rvMenuHelp(command));
}

}  // namespace

bool RvChartView::isIndicatorZone(const RvZone* zone) const
{
    RvChart* chart = getChart();
    return chart && zone != chart->getMainZone() && zone != chart->getVolumeZone();
}

wxMenu* RvChartView::buildContextMenu(const wxPoint& p)
{
    RvChart* chart = getChart();
    if (!chart)
        return nullptr;
    Rv::RvZoneHitTest hit = Rv::eZoneHitNone;
    const int zoneIndex = chart->zoneNearPoint(adjustY(p), hit, 2);
    if (zoneIndex < 0)
        return nullptr;
    // The item ids say which indicator or pattern is meant but not which zone, so the handlers
    // take the zone from here.
    m_zoneUnderMouse = zoneIndex;
    RvZone* zone = chart->zoneAt(static_cast<unsigned int>(zoneIndex));
    const bool indicatorZone = isIndicatorZone(zone);
    const unsigned int indicators = zone->numIndicator();
    const unsigned int patterns = static_cast<unsigned int>(zone->getPatterns().size());
    auto* menu = new wxMenu;

    // The main and volume zones keep their indicator 0, which is neither configured nor removed
    // from this menu.
    const unsigned int firstOffered = indicatorZone ? 0 : 1;
    if (indicators > 2) {
        auto* configure = new wxMenu;
        auto* remove = new wxMenu;
        for (unsigned int i = firstOffered; i < indicators; ++i) {
            const wxString label = zone->indicatorAt(i)->getLabel();
            // The item id is the first id plus the indicator's index in the zone, and the handlers
            // subtract to get the index back: indicator 2 has ID_CONFIGURE_INDICATOR + 2. The loop
            // may start at 1, but the ids still count from 0.
            configure->Append(ID_CONFIGURE_INDICATOR + i, label, wxEmptyString);
            remove->Append(ID_REMOVE_INDICATOR + i, label, wxEmptyString);
        }
        remove->AppendSeparator();
        rvAppendCommand(remove, rvCommand(ID_REMOVE_INDICS_FROM_ZONE));
        appendSubMenu(menu, rvCommand(ID_CONFIGURE_INDICATOR_MENU), configure);
        menu->AppendSeparator();
        // Just one indicator is on offer here, the only one of an indicator zone or number 1 of
        // the main or volume zone, so its items go straight into the menu.
        appendSubMenu(menu, rvCommand(ID_REMOVE_INDICATOR_MENU), remove);
    } else if ((indicatorZone && indicators == 1) || (!indicatorZone && indicators == 2)) {
        const unsigned int i = indicatorZone ? 0 : 1;
        const wxString label = zone->indicatorAt(i)->getLabel();
        menu->Append(ID_CONFIGURE_INDICATOR + i, wxString::Format(_("Configure %s"), label));
        menu->AppendSeparator();
        menu->Append(ID_REMOVE_INDICATOR + i, wxString::Format(_("Remove %s"), label));
    }
    if (chart->numZones() > 2)
        rvAppendCommand(menu, rvCommand(ID_REMOVE_ALL_INDICATORS));

    const auto& patternList = zone->getPatterns();
    if (patterns >= 2) {
        auto* configure = new wxMenu;
        auto* remove = new wxMenu;
        for (unsigned int i = 0; i < patterns; ++i) {
            const wxString text = patternList[i]->getDisplayText();
            // Pattern ids work like those of the indicators, first id plus index. A single
            // pattern, below, has index 0 and so uses the bare id.
            configure->Append(ID_CONFIGURE_PATTERN + i, text);
            remove->Append(ID_REMOVE_PATTERN + i, _("Remove '") + text + "'");
        }
        remove->AppendSeparator();
        rvAppendCommand(remove, rvCommand(ID_REMOVE_ALL_PATTERNS));
        menu->AppendSeparator();
        appendSubMenu(menu, rvCommand(ID_CONFIGURE_PATTERN_MENU), configure);
        menu->AppendSeparator();
        appendSubMenu(menu, rvCommand(ID_REMOVE_PATTERN_MENU), remove);
    } else if (patterns == 1) {
        const wxString text = patternList[0]->getDisplayText();
        menu->AppendSeparator();
        menu->Append(ID_REMOVE_PATTERN, _("Remove '") + text + "'");
        menu->Append(ID_CONFIGURE_PATTERN, _("Configure '") + text + "'");
    }

    menu->AppendSeparator();
    // The handler merely flips the state, so the wording has to be chosen from the state at the
    // time the menu is built.
    if (chart->isVolZoneVisible())
        rvAppendCommand(menu, kHideVolumeCommand);
    else
        rvAppendCommand(menu, kShowVolumeCommand);
    menu->AppendSeparator();
    rvAppendCommand(menu, rvCommand(ID_OPEN_QUOTE_EDITOR));
    menu->Enable(ID_OPEN_QUOTE_EDITOR, offeredAbove(ID_OPEN_QUOTE_EDITOR));
    menu->AppendSeparator();
    rvAppendCommand(menu, rvCommand(ID_CONFIGURE_CHART));
    menu->Enable(ID_CONFIGURE_CHART, offeredAbove(ID_CONFIGURE_CHART));
    return menu;
}

bool RvChartView::offeredAbove(int id)
{
    // Asked the way the command itself goes: up the parents from the view.
    wxUpdateUIEvent update(id);
    update.SetEventObject(this);
    // Three outcomes: nobody takes the event and the item is greyed; a handler takes it without
    // setting an enabled state, which counts as enabled; or the handler sets one, and that
    // decides.
    return ProcessWindowEvent(update) && (!update.GetSetEnabled() || update.GetEnabled());
}

void RvChartView::bindMenuHandlers(bool bind, unsigned int indicators, unsigned int patterns)
{
    // Binding and unbinding share this helper because Unbind finds a handler only when event type,
    // ids and method are the same as they were for Bind.
    auto one = [this, bind](int first, int last, void (RvChartView::*handler)(wxCommandEvent&)) {
        if (bind)
            Bind(wxEVT_MENU, handler, this, first, last);
        else
            Unbind(wxEVT_MENU, handler, this, first, last);
    };
    RvChart* chart = getChart();
    if (indicators > 0) {
        // The range covers offsets 0 to 998 from the first id, one id for each indicator index.
        one(ID_REMOVE_INDICATOR, ID_REMOVE_INDICATOR + 998, &RvChartView::onRemoveIndicator);
        one(ID_CONFIGURE_INDICATOR, ID_CONFIGURE_INDICATOR + 998, &RvChartView::onConfigureIndicator);
    }
    if (indicators > 2)
        one(ID_REMOVE_INDICS_FROM_ZONE, ID_REMOVE_INDICS_FROM_ZONE, &RvChartView::onRemoveIndicsFromCurZone);
    if (chart && chart->numZones() > 2)
        one(ID_REMOVE_ALL_INDICATORS, ID_REMOVE_ALL_INDICATORS, &RvChartView::onRemoveAllIndicators);
    if (patterns >= 1) {
        one(ID_REMOVE_PATTERN, ID_REMOVE_PATTERN + 998, &RvChartView::onRemovePattern);
        one(ID_CONFIGURE_PATTERN, ID_CONFIGURE_PATTERN + 998, &RvChartView::onConfigPattern);
    }
    if (patterns >= 2)
        one(ID_REMOVE_ALL_PATTERNS, ID_REMOVE_ALL_PATTERNS, &RvChartView::onRemoveAllPatterns);
    one(ID_SHOW_HIDE_VOLUME, ID_SHOW_HIDE_VOLUME, &RvChartView::onShowHideVolumeBars);
}

void RvChartView::onContextMenu(wxContextMenuEvent& event)
{
    const wxPoint p = ScreenToClient(event.GetPosition());
    wxMenu* menu = buildContextMenu(p);
    if (!menu)
        return;
    RvZone* zone = getChart()->zoneAt(static_cast<unsigned int>(m_zoneUnderMouse));
    // Counted before the pop-up, because the chosen item may remove indicators or patterns, and
    // unbinding has to be given the same counts as binding.
    const unsigned int indicators = zone->numIndicator();
    const unsigned int patterns = static_cast<unsigned int>(zone->getPatterns().size());
    m_popupMenu = menu;
    bindMenuHandlers(true, indicators, patterns);
    clearTooltip();
    popupRunner()(*this, *menu, p);
    bindMenuHandlers(false, indicators, patterns);
    delete m_popupMenu;
    m_popupMenu = nullptr;
}

namespace {

// The zone of that index in the chart (none for a negative index), or null.
RvZone* zoneOf(const RvChart* chart, int index)
{
    return chart && index >= 0 ? chart->zoneAt(static_cast<unsigned int>(index)) : nullptr;
}

// The index of the zone's pattern that a menu item names, `offset` items past
// the one of its first pattern; -1 without a zone or past its patterns.
long patternIndex(RvZone* zone, int offset)
{
    // The sign is checked before the cast, which would turn a negative offset into a huge index. A
    // result of 0 or more also tells the caller that the zone exists.
    return zone && offset >= 0 && static_cast<size_t>(offset) < zone->getPatterns().size() ? offset : -1;
}

// Removes indicators from the last down until one is left; whether any went.
bool trimIndicators(RvZone* zone)
{
    bool removed = false;
    // Going from the end leaves the lower indices as they are: with four indicators, 3, 2 and 1 go
    // and 0 stays. A null zone gives false.
    while (zone && zone->numIndicator() > 1) {
        zone->removeIndicatorAt(zone->numIndicator() - 1);
        removed = true;
    }
    if (removed)
        zone->markChanged();
    return removed;
}

}  // namespace

void RvChartView::onRemoveIndicator(wxCommandEvent& event)
{
    RvChart* chart = getChart();
    RvZone* zone = zoneOf(chart, m_zoneUnderMouse);
    if (!zone)
        return;
    // A zone is not left without indicators: when its only one is removed, the zone goes with it.
    if (zone->numIndicator() == 1)
        chart->deleteZone(static_cast<unsigned int>(m_zoneUnderMouse));
    else {
        zone->removeIndicatorAt(static_cast<unsigned int>(event.GetId() - ID_REMOVE_INDICATOR));
        zone->markChanged();
    }
    refreshChart();
}

void RvChartView::onConfigureIndicator(wxCommandEvent& event)
{
    RvChart* chart = getChart();
    RvZone* zone = zoneOf(chart, m_zoneUnderMouse);
    RvIndicator* indicator = zone ? zone->indicatorAt(static_cast<unsigned int>(event.GetId() - ID_CONFIGURE_INDICATOR))
                                  : nullptr;
    // When configure returns false nothing is marked or laid out again.
    if (!indicator || !indicator->configure(RvIndicator::ePagesAll))
        return;
    // The label is read after configure, which may have changed it, so the title follows the new
    // settings. The main zone keeps its own title.
    if (zone != chart->getMainZone())
        zone->setTitle(indicator->getLabel().wc_str());
    zone->markChanged();
    refreshChart();
}

void RvChartView::onRemoveAllIndicators(wxCommandEvent&)
{
    RvChart* chart = getChart();
    if (!chart)
        return;
    bool changed = false;
    // Counting down keeps the indices still to be visited valid, as deleting a zone moves only
    // those after it. Zone 0 is not touched.
    for (int i = static_cast<int>(chart->numZones()) - 1; i >= 1; --i) {
        const RvZone* zone = chart->zoneAt(static_cast<unsigned int>(i));
        if (zone == chart->getMainZone() || zone == chart->getVolumeZone())
            continue;
        if (chart->deleteZone(static_cast<unsigned int>(i)) == 0)
            changed = true;
    }
    // The call stands left of the || so that it runs even when changed is already true; the other
    // way round the trimming would be skipped.
    changed = trimIndicators(chart->getVolumeZone()) || changed;
    changed = trimIndicators(chart->getMainZone()) || changed;
    if (changed)
        refreshChart();
}

void RvChartView::onRemoveIndicsFromCurZone(wxCommandEvent&)
{
    RvChart* chart = getChart();
    if (!chart)
        return;
    trimIndicators(chart->zoneAt(static_cast<unsigned int>(m_zoneUnderMouse)));
    refreshChart();
}

void RvChartView::onConfigPattern(wxCommandEvent& event)
{
    RvZone* zone = zoneOf(getChart(), m_zoneUnderMouse);
    const long i = patternIndex(zone, event.GetId() - ID_CONFIGURE_PATTERN);
    // The index is tested first: only when it is not negative is the zone known to exist.
    if (i >= 0 && zone->getPatterns()[static_cast<size_t>(i)]->configure()) {
        zone->markChanged();
        refreshChart();
    }
}

void RvChartView::onRemovePattern(wxCommandEvent& event)
{
    RvZone* zone = zoneOf(getChart(), m_zoneUnderMouse);
    if (!zone)
        return;
    const long i = patternIndex(zone, event.GetId() - ID_REMOVE_PATTERN);
    if (i >= 0) {
        // Erasing shifts the patterns behind this one, so ids from the same menu no longer fit
        // them. Each pop-up builds its menu afresh with new ids.
        zone->getPatterns().erase(zone->getPatterns().begin() + i);
        zone->markChanged();
    }
    refreshChart();
}

void RvChartView::onRemoveAllPatterns(wxCommandEvent&)
{
    RvZone* zone = zoneOf(getChart(), m_zoneUnderMouse);
    if (!zone)
        return;
    zone->getPatterns().clear();
    zone->markChanged();
    refreshChart();
}

void RvChartView::onShowHideVolumeBars(wxCommandEvent&)
{
    RvChart* chart = getChart();
    if (!chart)
        return;
    chart->showVolumeZone(!chart->isVolZoneVisible());
    refreshChart();
}
