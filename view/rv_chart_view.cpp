#include "view/rv_chart_view.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_host.h"
#include "core/rv_price_history.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Bars of the calculator's current period; 0 without prices.
unsigned int currentBarCount(const RvChart& chart)
{
    RvCalculator* calc = chart.getCalc();
    if (!calc)
        return 0;
    RvAnalysisGuard guard;
    const RvPriceHistory* prices = calc->prices(calc->currentTimeframe());
    return prices ? prices->numBars() : 0;
}

}  // namespace

wxBEGIN_EVENT_TABLE(RvChartView, wxScrolledWindow) EVT_MOTION(RvChartView::onMotion)
    EVT_LEFT_DOWN(RvChartView::onLeftDown) EVT_LEFT_UP(RvChartView::onLeftUp) EVT_KEY_DOWN(RvChartView::onKeyDown)
        EVT_SCROLLWIN(RvChartView::onScroll) EVT_PAINT(RvChartView::onPaint)
            EVT_ERASE_BACKGROUND(RvChartView::onEraseBackground) EVT_SIZE(RvChartView::onSize)
                EVT_CONTEXT_MENU(RvChartView::onContextMenu)
                    EVT_TIMER(RvChartView::kTooltipTimerId, RvChartView::onToolTipTimer)
                        EVT_LEAVE_WINDOW(RvChartView::onLeaveWindow) EVT_KILL_FOCUS(RvChartView::onKillFocus)
                            wxEND_EVENT_TABLE()

                                RvChartView::RvChartView(RvChartist* chartist)
    : m_chartist(chartist),
      m_annotHandler(this)
{
    m_tooltipTimer.SetOwner(this, kTooltipTimerId);
    SetBackgroundColour(*wxWHITE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    EnableScrolling(false, true);
    if (RvChart* chart = getChart()) {
        if (RvCalculator* calc = chart->getCalc()) {
            if (RvSecurity* security = calc->getSecurity()) {
                m_securityId = security->getId();
                RvDataChangeReactorMgr::instance().addPriceHistoryChangeReactor(m_securityId, this);
            }
        }
    }
    setCursor(Rv::eCursorOpenHand);
}

RvChartView::~RvChartView()
{
    delete m_popupMenu;
    m_popupMenu = nullptr;
    // The editor is a child window that outlives this part of the object.
    m_annotHandler.closeEditor();
    m_tooltipTimer.Stop();
    if (m_securityId)
        RvDataChangeReactorMgr::instance().remPriceHistoryChangeReactor(m_securityId, this);
}

RvObjectSmartPtr<RvChartView> RvChartView::createChartView(RvSecurity* security, Rv::RvPeriod period,
                                                           Rv::RvPriceObjType type, const RvTemplate* tmpl)
{
    wxBusyCursor busy;
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security, period, tmpl));
    bool hasPrices = false;
    if (RvChart* chart = chartist->getChart()) {
        if (RvCalculator* calc = chart->getCalc()) {
            RvAnalysisGuard guard;
            hasPrices = calc->prices(Rv::eDaily) != nullptr;
        }
    }
    if (!hasPrices) {
        wxMessageBox(_("Failed to get price history.\nPlease check you internet connection."),
                     "Tollivane Quarvel Pro 2012", wxOK | wxICON_ERROR);
        return nullptr;
    }
    chartist->setPriceObjType(type);
    return RvObjectSmartPtr<RvChartView>(new RvChartView(chartist.get()));
}

RvObjectSmartPtr<RvChartView> RvChartView::createChartView(unsigned int securityId, Rv::RvPeriod period,
                                                           Rv::RvPriceObjType type, const RvTemplate* tmpl)
{
    if (securityId == 0)
        return nullptr;
    RvHost* host = RvHost::get();
    RvDatabase* db = host ? host->currentDatabase() : nullptr;
    if (!db)
        return nullptr;
    RvObjectSmartPtr<RvSecurity> security(db->getSecurity(securityId));
    if (!security)
        return nullptr;
    return createChartView(security.get(), period, type, tmpl);
}

int RvChartView::createWindowIn(wxWindow* parent)
{
    if (!parent || GetHandle())
        return Rv::eFailedToCreateWindow;
    frame = parent;
    if (!Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER | wxALWAYS_SHOW_SB, wxASCII_STR(wxPanelNameStr)))
        return Rv::eFailedToCreateWindow;
    const wxSize minimum(100, 100);
    parent->SetMinSize(minimum);
    // The window made for the view is painted with each paint of the view.
    // Erasing its background would make a DC for it each time, which asks
    // the theme for the window's font and colours (it has none of its own);
    // nothing erases it, and the theme's background is drawn all the same.
    parent->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    // A window not yet laid out reports a client size of a few pixels, less
    // than the two scroll bars need: the view is never shown smaller than the
    // window's minimum, and fills the window once it has its size.
    const auto fill = [this, parent, minimum] {
        wxSize size = parent->GetClientSize();
        size.IncTo(minimum);
        SetSize(size);
    };
    // The chart is laid out once, at the end, for the client area of the
    // shown window: the size events of a window not yet shown come with a
    // provisional area (the scroll bars' room taken off before GTK has laid
    // them out). A scroll bar that comes makes the window report that
    // provisional area again (see refreshChart): the horizontal bar, needed
    // by all but the shortest histories, is set to scroll before GTK lays
    // the window out, so that the layout brings none.
    m_layoutDeferred = true;
    SetScrollbars(1, 1, kMaxBitmapWidth * 2, 0, 0, 0, false);
    fill();
    parent->Show();
    fill();
    m_layoutDeferred = false;
    const wxCursor& cursor = RvCursorCache::getCursor(m_cursorCode);
    SetCursor(cursor.IsOk() ? cursor : wxNullCursor);
    // Every paint DC takes the window's font, which a window without one of
    // its own looks up in the theme again each time: the view holds the
    // theme's font.
    SetFont(GetFont());
    // The window's reference: the view ends with its window.
    if (!m_windowRefTaken) {
        m_windowRefTaken = true;
        addRef();
    }
    refreshChart();
    return 0;
}

RvChartView* RvChartView::clone() const
{
    if (!m_chartist)
        return nullptr;
    return new RvChartView(new RvChartist(*m_chartist));
}

int RvChartView::getVirtualChartWidth(const RvChart& chart) const
{
    const int clientWidth = GetClientSize().x;
    const long long n = currentBarCount(chart);
    long long needed = 0;
    if (n > 0)
        needed = chart.leftMargin() + chart.rightMargin() + n * (chart.barWidth() + chart.barGap()) - chart.barGap();
    if (clientWidth >= needed)
        return clientWidth;
    const long long hidden = n - static_cast<long long>(chart.visibleBarCount());
    if (hidden <= 0)
        return clientWidth;
    // Every hidden bar gets the same whole number of scroll pixels.
    const long long perBar = (needed - clientWidth + hidden - 1) / hidden;
    return static_cast<int>(std::min<long long>(clientWidth + hidden * perBar, INT_MAX / 2));
}

void RvChartView::refreshChart()
{
    RvChart* chart = getChart();
    if (!chart || !GetHandle())
        return;
    m_suppressScrollbarOnce = false;
    clearMouseOverlays();
    m_annotHandler.dropUnseenWork();
    const int oldChartWidth = chart->getChartWidth();
    // The scroll bars set up before the first layout only show the bars
    // from the start (createWindowIn): no position to keep.
    const bool scrolled = m_scrollbarsSetUp;
    const int hpos = scrolled ? GetViewStart().x : 0;
    const int vpos = scrolled ? GetViewStart().y : 0;
    const int oldThumb = scrolled ? GetScrollThumb(wxHORIZONTAL) : 0;
    const int oldRange = scrolled ? GetScrollRange(wxHORIZONTAL) : 0;
    const wxSize client = GetClientSize();
    const int clientWidth = client.x;
    const unsigned int oldFirstVisible = chart->firstVisibleBar();
    if (clientWidth != oldChartWidth)
        chart->setChartWidth(clientWidth);
    // Laid out on the cached bitmap, at the resolution of the DC that paints
    // it (a memory DC's millimetres follow its size, the bar width follows
    // them); again when the new chart height gives another bitmap.
    for (int pass = 0; pass < 2; ++pass) {
        const bool resized = sizeBitmapFor(pass == 0 ? GetVirtualSize().y : chart->chartHeight());
        if (pass == 1 && !resized)
            break;
        wxMemoryDC dc(m_chartBitmap);
        m_chartist->setup(dc);
    }
    const int fullWidth = chart->calcWidth(0, 0);
    const int virtualWidth = getVirtualChartWidth(*chart);
    const int height = chart->chartHeight();
    SetScrollbars(1, 1, virtualWidth, height, hpos, vpos, true);
    const int newThumb = GetScrollThumb(wxHORIZONTAL);
    const int newRange = GetScrollRange(wxHORIZONTAL);
    if (clientWidth < virtualWidth &&
        !(fullWidth == m_lastFullWidth && newThumb == oldThumb && clientWidth == oldChartWidth)) {
        const unsigned int count = chart->visibleBarCount();
        const unsigned int n = currentBarCount(*chart);
        const int maxPos = std::max(1, newRange - newThumb);
        m_barsPerScrollUnit = static_cast<double>(n - count) / maxPos;
        m_firstBarOffset = static_cast<int>(count) - 1;
        int pos;
        if (oldChartWidth == 0 || oldRange <= oldChartWidth)
            pos = maxPos;
        else
            pos = static_cast<int>(oldFirstVisible / m_barsPerScrollUnit + 0.5);
        const int oldMax = oldRange - oldThumb;
        // A chart that showed its newest bar keeps showing it.
        if (oldThumb != 0 && (hpos == oldMax || (hpos < oldMax && pos == maxPos)))
            pos = oldMax > 0 ? static_cast<int>(static_cast<double>(maxPos) * hpos / oldMax + 0.5) : maxPos;
        pos = std::clamp(pos, 0, maxPos);
        // The bars shown are those of the position, so that scrolling on
        // from here moves by whole bars from what is shown.
        const unsigned int last = m_firstBarOffset + static_cast<unsigned int>(pos * m_barsPerScrollUnit + 0.5);
        if (last != chart->lastVisibleBar())
            chart->setLastVisibleBar(last);
        SetScrollbars(1, 1, virtualWidth, height, pos, vpos, true);
    }
    m_scrollbarsSetUp = true;
    // A scroll bar that came or went makes the window report a provisional
    // client area (the bars' room taken off) until GTK has laid the bars
    // out, and the scroll bars were sized for it: the next rendering lays
    // the chart out again.
    m_layoutProvisional = GetClientSize() != client;
    m_lastFullWidth = fullWidth;
    m_lastChartHeight = height;
    m_bitmapDirty = true;
    m_onlyScrolled = false;
    Refresh(true);
}

void RvChartView::PrepareDC(wxDC& dc)
{
    dc.SetDeviceOrigin(0, -GetViewStart().y);
}

wxPoint RvChartView::adjustY(const wxPoint& p) const
{
    return wxPoint(p.x, p.y + GetViewStart().y);
}

wxPoint RvChartView::deviceToLogical(const wxPoint& p) const
{
    const wxPoint start = GetViewStart();
    return wxPoint(p.x + start.x, p.y + start.y);
}

void RvChartView::SetScrollbar(int orient, int pos, int thumb, int range, bool refresh)
{
    if (m_suppressScrollbarOnce) {
        m_suppressScrollbarOnce = false;
        return;
    }
    wxScrolledWindow::SetScrollbar(orient, pos, thumb, range, refresh);
}

bool RvChartView::sizeBitmapFor(int chartHeight)
{
    const wxSize client = GetClientSize();
    // Bounded whatever the window's size: the chart caps its own height.
    const wxSize size(std::clamp(client.x, 1, kMaxBitmapWidth),
                      std::clamp(std::max(chartHeight, client.y), 1, RvChart::kMaxHeight));
    if (m_chartBitmap.IsOk() && m_chartBitmap.GetSize() == size)
        return false;
    m_chartBitmap = wxBitmap(size, 24);
    return true;
}

void RvChartView::renderBitmap()
{
    RvChart* chart = getChart();
    if (!chart)
        return;
    // GTK hands the scroll bars' room back to the client area (or takes it)
    // only once it has laid out bars that came or went, and sends no size
    // event for that: the chart is laid out again for the area it fills.
    if (GetHandle() && (GetClientSize().x != chart->getChartWidth() || m_layoutProvisional))
        refreshChart();
    if (!m_bitmapDirty)
        return;
    const bool remade = sizeBitmapFor(GetVirtualSize().y);
    {
        // The chart fills the whole DC with its background first.
        wxMemoryDC dc(m_chartBitmap);
        m_painter.render(dc, *chart,
                         m_chartist->showLegend() ? RvChartPainter::Legend::Shown : RvChartPainter::Legend::Hidden,
                         m_onlyScrolled && !remade ? RvChartPainter::Change::OnlyScrolled
                                                   : RvChartPainter::Change::Any);
    }
    ++m_chartGenIndex;
    m_bitmapDirty = false;
    m_onlyScrolled = false;
}

void RvChartView::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    drawWindowContents(dc);
}

void RvChartView::drawWindowContents(wxDC& dc)
{
    RvChart* chart = getChart();
    if (!chart)
        return;
    renderBitmap();
    const wxSize client = GetClientSize();
    const int vpos = GetViewStart().y;
    // Client coordinates: the bitmap is shifted by the vertical position only.
    dc.DrawBitmap(m_chartBitmap, 0, -vpos);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    if (client.x > m_chartBitmap.GetWidth())
        dc.DrawRectangle(m_chartBitmap.GetWidth(), 0, client.x - m_chartBitmap.GetWidth(), client.y);
    if (client.y > m_chartBitmap.GetHeight() - vpos)
        dc.DrawRectangle(0, m_chartBitmap.GetHeight() - vpos, client.x, client.y);

    m_annotHandler.paintActiveAnnot(dc);

    wxPen separator(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT_DASH);
    dc.SetPen(separator);
    // The same dashed line under every zone: stamped, not dashed again.
    std::vector<int> rows;
    for (unsigned int i = 0; i < chart->numZones(); ++i) {
        const RvZone* zone = chart->zoneAt(i);
        if (!chart->isZoneShown(zone))
            continue;
        rows.push_back(zone->getOrigin().y + zone->getTitleHeight() + zone->getBodyHeight() - vpos);
    }
    m_separatorLines.draw(dc, wxPoint(0, 0), client.x, false, rows);
    // Overlays over the cached picture.
    if (m_crossHairShown) {
        const wxRect box = chart->getInnerBox();
        dc.SetPen(wxPen(RvZone::getContrastColour(chart->getConfig().bg), 1));
        dc.DrawLine(m_crossHairPos.x, box.y - vpos, m_crossHairPos.x, box.y + box.height - 1 - vpos);
        dc.DrawLine(box.x, m_crossHairPos.y - vpos, box.x + box.width - 1, m_crossHairPos.y - vpos);
    }
    if (m_zoneDrag) {
        dc.SetPen(wxPen(wxColour(128, 128, 128), 4));
        dc.DrawLine(0, m_dragLineY, chart->getChartWidth(), m_dragLineY);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void RvChartView::onEraseBackground(wxEraseEvent&)
{
}

void RvChartView::onSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_layoutDeferred)
        return;
    refreshChart();
    // The scrolled window adjusts its scrollbars after a size event; the
    // first of those calls would undo the bar-based set-up.
    m_suppressScrollbarOnce = true;
}

void RvChartView::onScroll(wxScrollWinEvent& event)
{
    clearMouseOverlays();
    if (event.GetOrientation() != wxHORIZONTAL) {
        event.Skip();
        return;
    }
    const int inc = calcHorzScrollInc(event);
    if (inc != 0)
        scrollHorzTo(GetViewStart().x + inc);
}

int RvChartView::calcHorzScrollInc(wxScrollWinEvent& event)
{
    // The scroll helper's position: on GTK the native bar has already moved.
    const int pos = GetViewStart().x;
    const int maxPos = std::max(0, GetScrollRange(wxHORIZONTAL) - GetScrollThumb(wxHORIZONTAL));
    const int oneBar = std::max(1, static_cast<int>(1.0 / m_barsPerScrollUnit + 0.5));
    const int page = GetScrollPageSize(wxHORIZONTAL) > 0 ? GetScrollPageSize(wxHORIZONTAL) : GetClientSize().x;
    // Control turns a line into a page. Asked only for a line: the key
    // state is a round trip to the X server.
    const auto ctrl = [] { return wxGetKeyState(WXK_CONTROL); };
    int inc = 0;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_LINEUP)
        inc = ctrl() ? -page : -oneBar;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        inc = ctrl() ? page : oneBar;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        inc = -page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        inc = page;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
        inc = event.GetPosition() - pos;
    else if (type == wxEVT_SCROLLWIN_TOP)
        inc = -pos;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        inc = maxPos - pos;
    return std::clamp(pos + inc, 0, maxPos) - pos;
}

void RvChartView::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    if (dy != 0)
        wxScrolledWindow::ScrollWindow(0, dy, rect);
    // Horizontal moves redraw the chart for the new bars instead of moving
    // pixels. The scroll helper records its new position only after this
    // call: the scrollbar holds it already.
    if (dx != 0)
        applyHorzScrollPos(GetScrollPos(wxHORIZONTAL));
}

int RvChartView::snapToWholeBar(int pos) const
{
    const int maxPos = std::max(0, GetScrollRange(wxHORIZONTAL) - GetScrollThumb(wxHORIZONTAL));
    pos = std::clamp(pos, 0, maxPos);
    const long long first = static_cast<long long>(pos * m_barsPerScrollUnit + 0.5);
    const int snapped = static_cast<int>(first / m_barsPerScrollUnit + 0.5);
    return std::clamp(snapped, 0, maxPos);
}

void RvChartView::scrollHorzTo(int pos)
{
    const int target = snapToWholeBar(pos);
    if (target != GetViewStart().x)
        Scroll(target, -1);
}

void RvChartView::applyHorzScrollPos(int pos)
{
    RvChart* chart = getChart();
    if (!chart)
        return;
    const int maxPos = std::max(0, GetScrollRange(wxHORIZONTAL) - GetScrollThumb(wxHORIZONTAL));
    pos = std::clamp(pos, 0, maxPos);
    const long long first = static_cast<long long>(pos * m_barsPerScrollUnit + 0.5);
    const long long last = first + m_firstBarOffset;
    if (last >= 0 && static_cast<unsigned int>(last) != chart->lastVisibleBar())
        chart->setLastVisibleBar(static_cast<unsigned int>(last));
    // A picture drawn since the last change can be moved.
    if (!m_bitmapDirty)
        m_onlyScrolled = true;
    m_bitmapDirty = true;
    Refresh(false);
    // A position between two bars moves on to the nearest whole bar once
    // the scroll helper has taken this one.
    if (snapToWholeBar(pos) != pos)
        CallAfter([this] { scrollHorzTo(GetViewStart().x); });
}

void RvChartView::eodPriceHistoryChanged()
{
    RvChart* chart = getChart();
    RvCalculator* calc = chart ? chart->getCalc() : nullptr;
    if (calc && calc->currentTimeframe() < Rv::eDaily)
        return;
    refreshChart();
}

void RvChartView::intradayPriceHistoryChanged()
{
    RvChart* chart = getChart();
    RvCalculator* calc = chart ? chart->getCalc() : nullptr;
    if (calc && calc->currentTimeframe() < Rv::eDaily)
        refreshChart();
}

void RvChartView::setAnnotTool(int tool)
{
    eraseCrossHair();
    if (tool == m_annotHandler.getTool())
        return;
    m_annotHandler.setTool(tool);
    if (tool)
        setCursor(Rv::eCursorCross);
    else
        resetCursor();
}
