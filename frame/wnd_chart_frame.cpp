/*
 * Runs a window that shows one chart view and turns menu and tool bar commands into changes of
 * that chart. openChart() builds a view, openWindow() makes a frame and has the view create its
 * window inside it, and from then on getChartView() finds the view again as the frame's first
 * child. Command handlers look the view up on each call, stop if it or its chart is missing, make
 * their change and usually end with refreshChart(); the update handlers read the same state back
 * to set check marks. Activation puts the menus in the bar and makes the view the active one, and
 * deactivation undoes both. Tooltip and legend choices are kept in RvGlobalVars, shared by the
 * chart windows.
 */
#include "frame/wnd_chart_frame.h"

#include "analysis/rv_indicator.h"
#include "chart/rv_candlestick_pattern.h"
#include "chart/rv_chart.h"
#include "chart/rv_chartist.h"
#include "chart/rv_double_top.h"
#include "chart/rv_head_and_shoulders.h"
#include "chart/rv_price_graphics.h"
#include "chart/rv_signal_marker.h"
#include "chart/rv_template.h"
#include "chart/rv_zigzag.h"
#include "chart/rv_zone.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "dialogs/dlg_price_history.h"
#include "dialogs/rv_indicator_dialogs.h"
#include "dialogs/rv_indicator_selection_dlg.h"
#include "frame/dlg_chart_configuration.h"
#include "frame/rv_chart_export_dlg.h"
#include "frame/rv_chart_file.h"
#include "ui/rv_command_ids.h"
#include "frame/top_frame.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_caption.h"
#include "view/rv_chart_annot_handler.h"
#include "view/rv_chart_view.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <iterator>

wxIMPLEMENT_CLASS(WndChartFrame, wxMDIChildFrame);

namespace {

// The period of a periodicity command (ID_PERIOD_DAILY to ID_PERIOD_YEARLY, in
// that order); daily for any other id.
Rv::RvPeriod periodOf(int id)
{
    // The entries must stand in the order of the command ids, since the id's distance from
    // ID_PERIOD_DAILY is the index: ID_PERIOD_DAILY + 2 gives index 2, eMonthly.
    static const Rv::RvPeriod periods[] = {Rv::eDaily, Rv::eWeekly, Rv::eMonthly, Rv::eQuarterly, Rv::eYearly};
    const int index = id - ID_PERIOD_DAILY;
    return index >= 0 && index < int(std::size(periods)) ? periods[index] : Rv::eDaily;
}

// Null when there is no application object, no top window, or a top window of another class, so
// callers have to test the result, above all while the program shuts down.
RvTopFrame* topFrame()
{
    return wxTheApp ? dynamic_cast<RvTopFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

// The price graphic is found by position alone: first drawable of the first indicator of the first
// zone. Null comes back when a step is missing or that drawable is of another type, so code that
// reorders zones, indicators or drawables affects the price style commands.
RvPriceObj* priceObj(RvChart* chart)
{
    RvZone* zone = chart ? chart->zoneAt(0) : nullptr;
    RvIndicator* price = zone && zone->numIndicator() > 0 ? zone->indicatorAt(0) : nullptr;
    if (!price)
        return nullptr;
    RvDrawableList& drawables = price->getDrawables(true);
    return drawables.empty() ? nullptr : dynamic_cast<RvPriceObj*>(drawables.front().get());
}

}  // namespace

// The main frame is used here only to learn the state of the window now active; it may be null,
// which counts as no active window.
WndChartFrame::WndChartFrame(RvTopFrame* mainFrame)
{
    // Two ids lead to onChartConfiguration(), but only ID_CONFIGURE_CHART has an update rule.
    // Commands listed without a rule are not greyed here, so their handlers have to cope with a
    // missing view themselves.
    m_handlers.commands(
        {{ID_PRICE_CANDLE, &WndChartFrame::onPriceCandle, &WndChartFrame::onUpdatePriceCandle},
         {ID_PRICE_BAR, &WndChartFrame::onPriceBar, &WndChartFrame::onUpdatePriceBar},
         {ID_PRICE_LINE, &WndChartFrame::onPriceLine, &WndChartFrame::onUpdatePriceLine},
         {ID_LOG_SCALE, &WndChartFrame::onLogScale, &WndChartFrame::onUpdateLogScale},
         {ID_VOLUME_BARS, &WndChartFrame::onVolumeBars, &WndChartFrame::onUpdateVolumeBars},
         {ID_ADD_INDICATOR, &WndChartFrame::onAddIndicator},
         {ID_ADD_FROM_TEMPLATE, &WndChartFrame::onAddFromTemplate},
         {ID_SAVE_AS_TEMPLATE, &WndChartFrame::onSaveAsTemplate, &WndChartFrame::onUpdateSaveAsTemplate},
         {ID_SIGNAL_MARKERS, &WndChartFrame::onSignalMarkers},
         {ID_PATTERN_CANDLESTICK, &WndChartFrame::onCandlestick},
         {ID_PATTERN_ZIGZAG, &WndChartFrame::onZigZag},
         {ID_PATTERN_DOUBLE_TOP, &WndChartFrame::onDoubleTop},
         {ID_PATTERN_HEAD_SHOULDERS, &WndChartFrame::onHeadAndShoulders},
         {ID_CREATE_COPY, &WndChartFrame::onCreateCopy},
         {ID_SHOW_TOOLTIP, &WndChartFrame::onShowTooltip, &WndChartFrame::onUpdateShowTooltip},
         {ID_SHOW_LEGENDS, &WndChartFrame::onShowLegends, &WndChartFrame::onUpdateShowLegends},
         {ID_EXPORT_CHART, &WndChartFrame::onExportChart},
         {ID_CHART_CONFIGURATION, &WndChartFrame::onChartConfiguration},
         {ID_CONFIGURE_CHART, &WndChartFrame::onChartConfiguration, &WndChartFrame::onUpdateHasChartView},
         {ID_OPEN_QUOTE_EDITOR, &WndChartFrame::onOpenQuoteEditor, &WndChartFrame::onUpdateOpenQuoteEditor},
         {ID_SNAP_TO_PRICE, &WndChartFrame::onSnapToPrice, &WndChartFrame::onUpdateSnapToPrice}});
    // A new window follows the active one: maximised if that is maximised or there is none, at
    // normal size otherwise.
    wxMDIChildFrame* active = mainFrame ? mainFrame->GetActiveChild() : nullptr;
    if (!active || active->IsMaximized())
        Maximize(true);
    // The flags are shared by all chart windows, so a new window's menu starts from their present
    // values, not from the defaults of the menu.
    m_chartMenu->Check(ID_SHOW_TOOLTIP, RvGlobalVars::showTooltip);
    m_chartMenu->Check(ID_SHOW_LEGENDS, RvGlobalVars::showLegends);

    // Each range binds one handler to the ids from first to last, and the handler tells them apart
    // by event.GetId(). A new id numbered inside a range would land in these handlers too.
    Bind(wxEVT_MENU, &WndChartFrame::onPeriodicity, this, ID_PERIOD_DAILY, ID_PERIOD_YEARLY);
    Bind(wxEVT_UPDATE_UI, &WndChartFrame::onUpdatePeriodicity, this, ID_PERIOD_DAILY, ID_PERIOD_YEARLY);
    Bind(wxEVT_MENU, &WndChartFrame::onAnnotTool, this, ID_ANNOT_TREND_LINE, ID_ANNOT_TEXT);
    Bind(wxEVT_UPDATE_UI, &WndChartFrame::onUpdateAnnotTool, this, ID_ANNOT_TREND_LINE, ID_ANNOT_TEXT);
}

// The main frame holds a plain pointer to the child it last notified. SetActiveChild(nullptr)
// calls deactivated() on that child and then clears the pointer, so it has to run here, while the
// WndChartFrame part of the object still exists.
WndChartFrame::~WndChartFrame()
{
    if (RvTopFrame* top = topFrame(); top && top->notifiedChild() == this)
        top->SetActiveChild(nullptr);
    // Covers a frame that was not the notified child, for which deactivated() has not just run,
    // yet whose view is still the active one. The view can still be looked up, because wx destroys
    // child windows in the base class destructors, after this body.
    if (RvView* view = getChartView(); view && RvView::activeView() == view)
        RvView::setActiveView(nullptr);
}

// Returns an Rv error code and shows nothing, leaving the message to the caller. The view must not
// have a window yet: one with a handle is refused. The caller must hold a reference to the view
// during the call.
int WndChartFrame::openWindow(RvChartView& view)
{
    RvTopFrame* top = topFrame();
    if (!top || view.GetHandle())
        return Rv::eFailedToCreateWindow;
    auto* frame = new WndChartFrame(top);
    if (const wxIconBundle icons = getArtIconBundle("RvART_chart_frame", RvArtClient); icons.IsOk())
        frame->SetIcons(icons);
    const int result = view.createWindowIn(frame);
    // Without a view the frame is of no use, so it is destroyed here; the view stays with the
    // caller, who gets the code.
    if (result != Rv::eNoError)
        frame->Destroy();
    return result;
}

// Returns null on failure. A window that cannot be opened is reported here, whereas a view that
// could not be created ends the call without a message from this method. The returned pointer
// carries no ownership: the local smart pointer lets go on return.
RvChartView* WndChartFrame::openChart(unsigned int securityId, Rv::RvPeriod period, Rv::RvPriceObjType type,
                                      const RvTemplate* tmpl)
{
    RvObjectSmartPtr<RvChartView> view = RvChartView::createChartView(securityId, period, type, tmpl);
    if (!view)
        return nullptr;
    if (const int result = openWindow(*view); result != Rv::eNoError) {
        showError(nullptr, result);
        return nullptr;
    }
    view->setTitle(view->getChartist()->title());
    view->SetFocus();
    // The window holds the view from here on.
    return view.get();
}

// Only the first child is looked at, so the view must be the first window created in the frame; a
// control added before it would make this return null and leave the chart commands without effect.
RvChartView* WndChartFrame::getChartView() const
{
    const wxWindowList& children = GetChildren();
    if (children.empty())
        return nullptr;
    return dynamic_cast<RvChartView*>(children.front());
}

// Reached from RvTopFrame::SetActiveChild() after the previous child was told of its loss, so the
// active view set here is not cleared again by that child's deactivated().
void WndChartFrame::activated(RvChildFrame*)
{
    insertMenus();
    m_inMenuBar = true;
    if (RvChartView* view = getChartView())
        RvView::setActiveView(view);
}

// SetActiveChild() calls this before it tells the next child, so these menus leave the bar before
// another chart window inserts its own.
void WndChartFrame::deactivated(RvChildFrame*)
{
    removeMenus();
    m_inMenuBar = false;
    // Whatever comes to the front now (a report, nothing), chart commands
    // no longer reach this chart.
    if (RvView* view = getChartView(); view && RvView::activeView() == view)
        RvView::setActiveView(nullptr);
}

// Returns -1 when there is no price graphic, which the update handlers take as a sign to leave the
// check mark alone.
int WndChartFrame::priceStyle() const
{
    RvChartView* view = getChartView();
    RvPriceObj* price = view ? priceObj(view->getChart()) : nullptr;
    return price ? price->priceObjType : -1;
}

void WndChartFrame::setPriceStyle(int style)
{
    RvChartView* view = getChartView();
    RvPriceObj* price = view ? priceObj(view->getChart()) : nullptr;
    if (!price)
        return;
    // Picking the style already in use stores 0 in its place; picking another one stores that
    // style.
    price->priceObjType = price->priceObjType == style ? 0 : style;
    price->updateActiveGraphic();
    view->refreshChart();
}

void WndChartFrame::onPriceCandle(wxCommandEvent&)
{
    setPriceStyle(Rv::ePriceObjCandle);
}

void WndChartFrame::onUpdatePriceCandle(wxUpdateUIEvent& event)
{
    // With a style of -1 Check() is not called, and wx then keeps the item's mark as it is.
    if (const int style = priceStyle(); style >= 0)
        event.Check(style == Rv::ePriceObjCandle);
}

void WndChartFrame::onPriceBar(wxCommandEvent&)
{
    setPriceStyle(Rv::ePriceObjBar);
}

void WndChartFrame::onUpdatePriceBar(wxUpdateUIEvent& event)
{
    if (const int style = priceStyle(); style >= 0)
        event.Check(style == Rv::ePriceObjBar);
}

void WndChartFrame::onPriceLine(wxCommandEvent&)
{
    setPriceStyle(Rv::ePriceObjLine);
}

void WndChartFrame::onUpdatePriceLine(wxUpdateUIEvent& event)
{
    if (const int style = priceStyle(); style >= 0)
        event.Check(style == Rv::ePriceObjLine);
}

void WndChartFrame::onLogScale(wxCommandEvent& event)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    if (!chart || !chart->getMainZone())
        return;
    // The event carries the new state of the item, so the value is taken over rather than flipped;
    // this needs a checkable item in both menu and tool bar.
    chart->getMainZone()->setLogScale(event.IsChecked());
    view->refreshChart();
}

void WndChartFrame::onUpdateLogScale(wxUpdateUIEvent& event)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    // Without a main zone there is no scale to report, and the mark stays as it was.
    if (chart && chart->getMainZone())
        event.Check(chart->getMainZone()->getLogScale());
}

void WndChartFrame::onVolumeBars(wxCommandEvent& event)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    if (!chart)
        return;
    chart->showVolumeZone(event.IsChecked());
    view->refreshChart();
}

void WndChartFrame::onUpdateVolumeBars(wxUpdateUIEvent& event)
{
    RvChartView* view = getChartView();
    if (RvChart* chart = view ? view->getChart() : nullptr)
        event.Check(chart->isVolZoneVisible());
}

// Also called directly by RvTopFrame::onPeriodicity(), which passes on the main window's period
// commands while a chart window is active.
void WndChartFrame::onPeriodicity(wxCommandEvent& event)
{
    RvChartView* view = getChartView();
    if (!view || !view->getChartist())
        return;
    view->getChartist()->setPeriod(periodOf(event.GetId()));
    view->refreshChart();
}

void WndChartFrame::onUpdatePeriodicity(wxUpdateUIEvent& event)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    // The event ends here (menu and tool bar alike): it sets both states.
    event.Enable(chart != nullptr);
    if (!chart)
        return;
    // A chart without a calc counts as daily. Since periodOf() gives each of the five ids its own
    // period, at most one item is marked: with eMonthly current, only ID_PERIOD_DAILY + 2.
    const Rv::RvPeriod current = chart->getCalc() ? chart->getCalc()->currentTimeframe() : Rv::eDaily;
    event.Check(periodOf(event.GetId()) == current);
}

void WndChartFrame::onAddIndicator(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    if (!view || !view->getChartist())
        return;
    // The dialog may give no indicator; the chart is then neither changed nor redrawn.
    RvObjectSmartPtr<RvIndicator> indicator(RvIndicatorSelectionDlg::selectIndicator(RvIndicator::ePagesAll));
    if (!indicator)
        return;
    view->getChartist()->addIndicator(indicator.get());
    view->refreshChart();
}

void WndChartFrame::onAddFromTemplate(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    if (!view || !view->getChartist())
        return;
    const wxString path = askTemplateFile(this, false);
    if (path.empty())
        return;
    // The file is read into a new template first, so a load that fails leaves the chart untouched.
    RvObjectSmartPtr<RvTemplate> tmpl(new RvTemplate);
    wxString reason;
    const int result = tmpl->loadFromFile(wxFileName(path), &reason);
    if (result != Rv::eNoError) {
        // wc_str() points into a temporary string that lives until the end of this statement.
        // Keeping the pointer in a variable for a later call would leave it dangling.
        showError(withReason(wxGetTranslation("Failed to open template"), reason).wc_str(), result);
        return;
    }
    view->getChartist()->addIndicsFromTemplate(tmpl.get(), false);
    view->refreshChart();
}

void WndChartFrame::onSaveAsTemplate(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    if (!view || !view->getChartist())
        return;
    std::vector<RvObjectSmartPtr<RvIndicator>> indicators;
    view->getChartist()->getDisplayedIndicators(indicators);
    // Tested before the file is asked for, so the user does not choose a name for a template that
    // would be empty.
    if (indicators.empty()) {
        wxMessageBox(wxGetTranslation("This chart does not contain any indicator."), kRvCaption, wxOK | wxICON_ERROR);
        return;
    }
    const wxString path = askTemplateFile(this, true);
    if (path.empty())
        return;
    RvObjectSmartPtr<RvTemplate> tmpl(new RvTemplate);
    wxString reason;
    int result = tmpl->addIndicators(indicators);
    // The file is written only if all went well with addIndicators(); if that failed, its code is
    // shown with an empty reason.
    if (result == Rv::eNoError)
        result = tmpl->saveToFile(wxFileName(path), &reason);
    if (result != Rv::eNoError)
        showError(withReason(wxGetTranslation("Failed to add template"), reason).wc_str(), result);
}

void WndChartFrame::onUpdateSaveAsTemplate(wxUpdateUIEvent& event)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    if (!chart)
        return;
    // One indicator in one zone is enough, so the scan stops at the first zone that has any.
    for (unsigned int i = 0; i < chart->numZones(); ++i) {
        if (chart->zoneAt(i) && chart->zoneAt(i)->numIndicator() > 0) {
            event.Enable(true);
            return;
        }
    }
}

// Expects a newly made pattern. The smart pointer takes hold of it before any test, so a return
// without adding it, as when the user cancels, still releases it.
void WndChartFrame::addPattern(RvPattern* pattern)
{
    RvObjectSmartPtr<RvPattern> held(pattern);
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    // configure() stands last so that the user is not asked for settings when there is no main
    // zone to put the pattern in.
    if (!chart || !chart->getMainZone() || !held->configure())
        return;
    chart->getMainZone()->addPattern(held.get());
    view->refreshChart();
}

void WndChartFrame::onSignalMarkers(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    // The marker is built from the chart's calc, so the chart is needed before addPattern() makes
    // its own test.
    if (chart)
        addPattern(new RvSignalMarker(chart->getCalc()));
}

void WndChartFrame::onCandlestick(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    RvZone* zone = chart ? chart->getMainZone() : nullptr;
    if (!zone)
        return;
    // One detector per chart: the command edits the one already there.
    for (const auto& pattern : zone->getPatterns()) {
        if (auto* candles = dynamic_cast<RvCandlestickPattern*>(pattern.get())) {
            // A cancelled edit needs no redraw, but the method returns either way; going on would
            // add a second detector.
            if (candles->configure())
                view->refreshChart();
            return;
        }
    }
    // For the first detector addPattern() asks for the settings itself, so configure() is not
    // called here.
    addPattern(new RvCandlestickPattern);
}

void WndChartFrame::onZigZag(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    RvChart* chart = view ? view->getChart() : nullptr;
    if (!chart || !chart->getMainZone())
        return;
    // The settings are asked for before the pattern exists, with filter 0 and a black pen as the
    // starting values. The pattern therefore goes straight to the zone: addPattern() would call
    // configure() on it as well.
    RvZigZagPatternConfig config;
    config.filter = 0;
    config.pen = wxPen(*wxBLACK);
    if (!rvConfigureZigzag(this, config))
        return;
    chart->getMainZone()->addPattern(new RvZigZagPattern(config));
    view->refreshChart();
}

void WndChartFrame::onDoubleTop(wxCommandEvent&)
{
    if (getChartView())
        addPattern(new RvDoubleTop);
}

void WndChartFrame::onHeadAndShoulders(wxCommandEvent&)
{
    if (getChartView())
        addPattern(new RvHeadAndShoulder);
}

void WndChartFrame::onCreateCopy(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    if (!view)
        return;
    RvObjectSmartPtr<RvChartView> copy(view->clone());
    if (!copy)
        return;
    // openWindow() refuses a view that already has a window, so this relies on the clone coming
    // without one.
    if (const int result = openWindow(*copy); result != Rv::eNoError) {
        showError(nullptr, result);
        return;
    }
    // The copy takes the title of this window, where openChart() uses the chartist's.
    copy->setTitle(GetTitle());
    if (wxWindow* frame = copy->getFrame())
        frame->SetFocus();
    copy->refreshChart();
}

void WndChartFrame::onShowTooltip(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    if (!view)
        return;
    // Flips the flag for all chart windows; the others pick up the new mark through
    // onUpdateShowTooltip(). Only this view's tooltip is removed at once.
    RvGlobalVars::showTooltip = !RvGlobalVars::showTooltip;
    m_chartMenu->Check(ID_SHOW_TOOLTIP, RvGlobalVars::showTooltip);
    if (!RvGlobalVars::showTooltip)
        view->UnsetToolTip();
}

void WndChartFrame::onUpdateShowTooltip(wxUpdateUIEvent& event)
{
    event.Check(RvGlobalVars::showTooltip);
}

void WndChartFrame::onShowLegends(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    if (!view || !view->getChartist())
        return;
    RvGlobalVars::showLegends = !RvGlobalVars::showLegends;
    m_chartMenu->Check(ID_SHOW_LEGENDS, RvGlobalVars::showLegends);
    // The new value is given to this chart only; other open charts keep the legend state they
    // have.
    view->getChartist()->showLegend(RvGlobalVars::showLegends);
    view->refreshChart();
}

void WndChartFrame::onUpdateShowLegends(wxUpdateUIEvent& event)
{
    RvChartView* view = getChartView();
    // The mark shows this chart's own legend state, not the shared flag, because the two can
    // differ once another window has used the command.
    if (view && view->getChartist())
        event.Check(view->getChartist()->showLegend());
}

void WndChartFrame::onExportChart(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    if (!view || !view->getChartist())
        return;
    RvChartExportDlg dialog(view->getChartist(), this);
    dialog.ShowModal();
}

void WndChartFrame::onChartConfiguration(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    // A false result means nothing to redraw, so the chart is refreshed only after a true one.
    if (view && rvConfigureChart(*view))
        view->refreshChart();
}

void WndChartFrame::onUpdateHasChartView(wxUpdateUIEvent& event)
{
    event.Enable(getChartView() != nullptr);
}

void WndChartFrame::onOpenQuoteEditor(wxCommandEvent&)
{
    RvChartView* view = getChartView();
    // A security id of 0 means there are no quotes to edit; the same test greys the command in
    // onUpdateOpenQuoteEditor().
    if (!view || !view->getSecurityId())
        return;
    DlgPriceHistory dialog(view->getSecurityId(), view);
    dialog.ShowModal();
}

void WndChartFrame::onUpdateOpenQuoteEditor(wxUpdateUIEvent& event)
{
    RvChartView* view = getChartView();
    event.Enable(view && view->getSecurityId() != 0);
}

void WndChartFrame::onAnnotTool(wxCommandEvent& event)
{
    // The command id itself is kept as the view's current tool, which lets onUpdateAnnotTool()
    // find the marked item by comparing ids.
    if (RvChartView* view = getChartView())
        view->setAnnotTool(event.GetId());
}

void WndChartFrame::onUpdateAnnotTool(wxUpdateUIEvent& event)
{
    RvChartView* view = getChartView();
    // Without a view the items are unmarked, unlike the price style items, which keep their marks.
    event.Check(view && view->getAnnotTool() == event.GetId());
}

void WndChartFrame::onSnapToPrice(wxCommandEvent& event)
{
    // Checked stores 4 and unchecked 0; onUpdateSnapToPrice() reads any value above 0 as on, so
    // the distance can change without touching the check mark.
    snapToPriceDistance = event.IsChecked() ? 4 : 0;
}

void WndChartFrame::onUpdateSnapToPrice(wxUpdateUIEvent& event)
{
    event.Check(snapToPriceDistance > 0);
}

// A null message gives the general text, while the description of the code is shown in either
// case. The box has the message on the first line and the description on the second.
void WndChartFrame::showError(const wchar_t* message, int code)
{
    const wxString text = message ? wxString(message) : wxGetTranslation("Operation Failed.");
    wxMessageBox(wxString::Format("%s\n%s%s", text, wxGetTranslation("Error description: "), Rv::getErrorDesc(code)),
                 kRvCaption, wxOK | wxICON_ERROR);
}
