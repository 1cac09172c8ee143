#pragma once
// The window in which one chart is shown and worked on. The view lays the
// chart out for its client width, keeps the whole chart rendered in a cached
// bitmap and paints from it. It scrolls horizontally by bars: the horizontal
// scroll position is turned into the chart's last visible bar and the chart
// is rendered again, by moving the cached picture where that gives the same
// pixels (RvChartPainter); vertical scrolling moves pixels. Mouse, keys, the
// tooltip, the context menu and the annotation tools are handled here too.
//
// One object is view, window and price-history reactor: deleting the window
// deletes the view. On GTK, cross-hair and drag line are overlays drawn over
// the cached bitmap.

#include "chart/rv_batch_draw.h"
#include "chart/rv_chartist.h"
#include "core/rv_reactors.h"
#include "core/rv_types.h"
#include "ui/rv_command_ids.h"
#include "ui/rv_cursor_cache.h"
#include "view/rv_chart_annot_handler.h"
#include "view/rv_chart_shift.h"
#include "view/rv_view.h"

#include <wx/bitmap.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <deque>
#include <functional>

class RvSecurity;
class RvTemplate;

class RvChartView : public RvView, public wxScrolledWindow, public RvPriceHistoryChangeReactor {
public:
    static constexpr int kTooltipTimerId = 10;
    // Earlier cursors kept at most; older ones are forgotten.
    static constexpr size_t kMaxCursorStack = 16;
    // Widest cached bitmap; the chart height is capped by the chart.
    static constexpr int kMaxBitmapWidth = 8192;

    explicit RvChartView(RvChartist* chartist);
    ~RvChartView() override;

    // A view of a chart of the security, without a window yet (its caller
    // gives it one, createWindowIn); null on failure (no daily history: a
    // message).
    static RvObjectSmartPtr<RvChartView> createChartView(RvSecurity* security, Rv::RvPeriod period,
                                                         Rv::RvPriceObjType type, const RvTemplate* tmpl);
    // Null for id 0; else the security of the current database.
    static RvObjectSmartPtr<RvChartView> createChartView(unsigned int securityId, Rv::RvPeriod period,
                                                         Rv::RvPriceObjType type, const RvTemplate* tmpl);

    // The view's window in `parent` (the chart window its caller made); 0 or
    // eFailedToCreateWindow.
    int createWindowIn(wxWindow* parent);
    // A new view (no window) on a copy of the chartist.
    RvChartView* clone() const;

    // Lays the chart out again, sets the scrollbars and asks for a repaint.
    void refreshChart();

    RvChartist* getChartist() const { return m_chartist.get(); }
    // The security charted (0 without one).
    unsigned int getSecurityId() const { return m_securityId; }
    RvChart* getChart() const { return m_chartist ? m_chartist->getChart() : nullptr; }
    unsigned int getChartGenIndex() const { return m_chartGenIndex; }
    const wxBitmap& getChartBitmap() const { return m_chartBitmap; }
    // Renders the chart into the cached bitmap when it is dirty (the next
    // paint does it otherwise): after a horizontal scroll alone by moving
    // the picture where that gives the same pixels, else whole. A chart laid
    // out for another client width than the window has now, or for a client
    // area GTK had not settled, is laid out again first.
    void renderBitmap();
    // Why the last rendering drew the whole chart; null when it moved the
    // picture.
    const char* wholeRenderingReason() const { return m_painter.wholeDrawingReason(); }
    // Of a rendering that moved the picture, why each zone was drawn again
    // whole (null for a zone that moved).
    const std::vector<const char*>& zonesRenderedWhole() const { return m_painter.zonesDrawnWhole(); }
    // How many body tiles the last rendering drew.
    int tilesRendered() const { return m_painter.tilesDrawn(); }
    // What a paint shows, in client coordinates: the cached bitmap (rendered
    // first when dirty), the active annotation, zone separators, cross-hair
    // and zone drag line.
    void drawWindowContents(wxDC& dc);
    double getBarsPerScrollUnit() const { return m_barsPerScrollUnit; }
    int getFirstBarOffset() const { return m_firstBarOffset; }

    void PrepareDC(wxDC& dc) override;
    // A client point in chart coordinates (vertical scroll position added).
    wxPoint adjustY(const wxPoint& p) const;
    wxPoint deviceToLogical(const wxPoint& p) const;
    int vertScrollPos() const { return GetViewStart().y; }
    int horzScrollPos() const { return GetViewStart().x; }

    void SetScrollbar(int orient, int pos, int thumb, int range, bool refresh = true) override;
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    virtual int calcHorzScrollInc(wxScrollWinEvent& event);

    void eodPriceHistoryChanged() override;
    void intradayPriceHistoryChanged() override;

    // Annotation tools (the chart window's menu and toolbar).
    void setAnnotTool(int tool);
    int getAnnotTool() const { return m_annotHandler.getTool(); }
    RvAnnot* getActiveAnnot() const { return m_annotHandler.getActiveAnnot(); }
    RvChartAnnotHandler& annotHandler() { return m_annotHandler; }

    // Cursors: a stack of codes; going back to the code under the top pops.
    void setCursor(RvCursorCode code);
    void resetCursor();
    RvCursorCode cursorCode() const { return m_cursorCode; }
    size_t cursorStackDepth() const { return m_cursorStack.size(); }

    // Panning with the mouse.
    void startPanning(const wxPoint& p);
    void pan(const wxPoint& p);
    void stopPanning(const wxPoint& p);
    bool isPanning() const { return m_panning; }
    bool isDraggingZone() const { return m_zoneDrag; }
    bool crossHairShown() const { return m_crossHairShown; }
    int zoneUnderMouse() const { return m_zoneUnderMouse; }

    // Tooltip: the text for the zone of that index at p (chart coordinates);
    // empty when there is nothing to show.
    wxString calculateTooltipText(int zone, const wxPoint& p);
    const wxString& tooltipText() const { return m_tooltipText; }
    wxTimer& tooltipTimer() { return m_tooltipTimer; }
    // The mouse position the tooltip timer compares with (the system's
    // pointer by default; tests give their own).
    static std::function<wxPoint()>& mousePositionSource();

    // Context menu: the menu for a click at p (client), its zone kept for
    // the item handlers; null when the point is on no zone. The caller owns it.
    // Open Quote Editor and Configure Chart open dialogs of the chart window:
    // the view leaves them to go up its parents, and enables them only where
    // a parent takes them (answers their update event).
    wxMenu* buildContextMenu(const wxPoint& p);
    void onRemoveIndicator(wxCommandEvent& event);
    void onConfigureIndicator(wxCommandEvent& event);
    void onRemoveAllIndicators(wxCommandEvent& event);
    void onRemoveIndicsFromCurZone(wxCommandEvent& event);
    void onConfigPattern(wxCommandEvent& event);
    void onRemovePattern(wxCommandEvent& event);
    void onRemoveAllPatterns(wxCommandEvent& event);
    void onShowHideVolumeBars(wxCommandEvent& event);
    // How the pop-up is shown (tests replace it; the toolkit's modal pop-up
    // by default).
    static std::function<void(RvChartView&, wxMenu&, const wxPoint&)>& popupRunner();

    // Zone edge or body under a client point, with the retry at the client
    // area's middle for zone edges beside the zones; the zone index or -1.
    int zoneAtClientPoint(const wxPoint& p, Rv::RvZoneHitTest& hit) const;

private:
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent& event);
    void onSize(wxSizeEvent& event);
    void onScroll(wxScrollWinEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onContextMenu(wxContextMenuEvent& event);
    void onToolTipTimer(wxTimerEvent& event);
    void onLeaveWindow(wxMouseEvent& event);
    void onKillFocus(wxFocusEvent& event);

    int getVirtualChartWidth(const RvChart& chart) const;
    // The cached bitmap in the size that paints a chart of that height (the
    // client area at least); true when it was made anew.
    bool sizeBitmapFor(int chartHeight);
    // The horizontal scroll position as the chart's last visible bar.
    void applyHorzScrollPos(int pos);
    // The nearest scroll position that rests on a whole bar, within range.
    int snapToWholeBar(int pos) const;
    // Scrolls horizontally to the whole-bar position nearest to pos.
    void scrollHorzTo(int pos);
    void drawCrossHair(const wxPoint& chartPoint);
    void eraseCrossHair();
    void drawZoneDragLine(int clientY);
    void eraseZoneDragLine();
    // Restores a client rectangle from the cached bitmap.
    void restoreFromBitmap(wxDC& dc, const wxRect& clientRect);
    void clearTooltip();
    // Tooltip, its pending timer and the cross-hair go: they describe the
    // mouse over the chart as it was.
    void clearMouseOverlays();
    void bindMenuHandlers(bool bind, unsigned int indicators, unsigned int patterns);
    // Whether a window above the view takes the command and enables it.
    bool offeredAbove(int id);
    bool isIndicatorZone(const RvZone* zone) const;

    RvObjectSmartPtr<RvChartist> m_chartist;
    int m_firstBarOffset = 0;
    double m_barsPerScrollUnit = 4294967294.0;
    int m_lastFullWidth = 0;
    int m_lastChartHeight = 0;
    wxMenu* m_popupMenu = nullptr;
    wxBitmap m_chartBitmap;
    bool m_bitmapDirty = true;
    // The last visible bar is all that changed since the bitmap was drawn.
    bool m_onlyScrolled = false;
    RvChartPainter m_painter;
    unsigned int m_chartGenIndex = 0;
    wxPoint m_lastMousePos;
    bool m_crossHairShown = false;
    wxPoint m_crossHairPos;  // chart coordinates
    RvChartAnnotHandler m_annotHandler;
    // The stamp of the dashed line drawn under each zone.
    RvRepeatedLine m_separatorLines;
    wxTimer m_tooltipTimer;
    bool m_panning = false;
    wxPoint m_panStartScrollPos;
    // A zone's bottom edge is dragged; the line drawn at m_dragLineY (client).
    bool m_zoneDrag = false;
    int m_dragLineY = -1;
    int m_zoneUnderMouse = -1;
    wxString m_tooltipText;
    int m_lastTooltipBar = -1;
    int m_lastTooltipZone = -1;
    RvCursorCode m_cursorCode = 0;
    std::deque<RvCursorCode> m_cursorStack;
    bool m_suppressScrollbarOnce = false;
    // The window is being made: its size events lay nothing out.
    bool m_layoutDeferred = false;
    // The scroll bars have been set up for a layout of the chart.
    bool m_scrollbarsSetUp = false;
    // The last layout was for a client area GTK had not yet settled.
    bool m_layoutProvisional = false;
    unsigned int m_securityId = 0;
    bool m_windowRefTaken = false;

    wxDECLARE_EVENT_TABLE();
};
