#include "frame/rv_toolbars.h"

#include "chart/rv_annot.h"
#include "chart/rv_chart.h"
#include "core/rv_config_store.h"
#include "core/rv_host.h"
#include "frame/rv_command_ids.h"
#include "frame/top_frame.h"
#include "frame/wnd_chart_frame.h"
#include "ui/rv_pen_picker.h"
#include "view/rv_chart_annot_handler.h"
#include "view/rv_chart_view.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_ui_seams.h"

#include <wx/app.h>
#include <wx/image.h>

#include <algorithm>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace {

enum class ArtKind { Icon, Bitmap };

// When a tool is enabled.
enum class Rule {
    Always,
    ChartRule,    // with a chart window active, which then applies its own rule
    ChartActive,  // with a chart window active
};

// One tool of the main window's plain tool bars; id 0 is a separator.
struct ToolSpec {
    RvToolbar bar;
    int id;
    const char* label;
    const char* art;
    const char* help;
    wxItemKind kind;
    Rule rule;
};

// The tools of every plain tool bar, bar by bar in their order.
const ToolSpec kTools[] = {
    {RvToolbar::General, wxID_NEW, "New", "RVART_new_chart", "Create New chart", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::General, wxID_OPEN, "Open", "RVART_open", "Open saved chart", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::General, wxID_SAVE, "Save", "RVART_save", "Save chart", wxITEM_NORMAL, Rule::ChartActive},
    {RvToolbar::Periodicity, ID_PERIOD_DAILY, "Daily", "RVART_daily", "Daily chart periodicity\nCtrl+D", wxITEM_RADIO,
     Rule::ChartRule},
    {RvToolbar::Periodicity, ID_PERIOD_WEEKLY, "Weekly", "RVART_weekly", "Weekly chart periodicity\nCtrl+W",
     wxITEM_RADIO, Rule::ChartRule},
    {RvToolbar::Periodicity, ID_PERIOD_MONTHLY, "Monthly", "RVART_monthly", "Monthly chart periodicity\nCtrl+M",
     wxITEM_RADIO, Rule::ChartRule},
    {RvToolbar::Periodicity, ID_PERIOD_QUARTERLY, "Quarterly", "RVART_quarterly",
     "Quarterly chart periodicity\nCtrl+Q", wxITEM_RADIO, Rule::ChartRule},
    {RvToolbar::Periodicity, ID_PERIOD_YEARLY, "Yearly", "RVART_yearly", "Yearly chart periodicity\nCtrl+Y", wxITEM_RADIO,
     Rule::ChartRule},
    {RvToolbar::Options, ID_PRICE_CANDLE, "Candle", "RVART_price_candle", "Candle chart style", wxITEM_RADIO,
     Rule::ChartRule},
    {RvToolbar::Options, ID_PRICE_BAR, "Bar", "RVART_price_bar", "Bar chart style", wxITEM_RADIO, Rule::ChartRule},
    {RvToolbar::Options, ID_PRICE_LINE, "Line", "RVART_price_line", "Line chart style", wxITEM_RADIO, Rule::ChartRule},
    {RvToolbar::Options, 0, "", nullptr, "", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::Options, ID_LOG_SCALE, "Log Scale", "RVART_log_scale", "Use log scale in main zone", wxITEM_CHECK,
     Rule::ChartRule},
    {RvToolbar::Options, 0, "", nullptr, "", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::Options, ID_VOLUME_BARS, "Volume Bars", "RVART_volume_bars",
     "Show/Hide volume bars below main zone\nF6", wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Zoom, ID_ZOOM_OUT, "Zoom -", "RVART_zoom_out_width", "Zoom out\nCtrl+-", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::Zoom, ID_ZOOM_IN, "Zoom +", "RVART_zoom_in_width", "Zoom in\nCtrl++", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::Operations, ID_ADD_INDICATOR, "Add Indicator", "RvART_indicator", "Add Indicator\nCtrl+1",
     wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Operations, ID_ADD_FROM_TEMPLATE, "Add Indicators from Template", "RvART_template",
     "Add Indicators from Template\nCtrl+2", wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Operations, ID_SAVE_AS_TEMPLATE, "Save Indicators as Template", "RvART_save_template",
     "Save Indicators as Template\nCtrl+3", wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Operations, ID_SIGNAL_MARKERS, "Add Signal Marker", "RvART_signal_marker",
     "Add Signal Marker\nCtrl+4", wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Operations, ID_CREATE_COPY, "Copy Chart", "RvART_copy_chart", "Copy Chart\nCtrl+Shift+C",
     wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Operations, ID_EXPORT_CHART, "Export Chart", "RvART_export_chart", "Export Chart\nF8", wxITEM_NORMAL,
     Rule::ChartRule},
    {RvToolbar::Patterns, ID_PATTERN_CANDLESTICK, "", "RvART_candle_stick",
     "Detect candlestick patterns\nCtrl+Shift+9", wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Patterns, ID_PATTERN_ZIGZAG, "", "RvART_zigzag", "Detect zigzag patterns\nCtrl+Shift+1",
     wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Patterns, ID_PATTERN_DOUBLE_TOP, "", "RvART_double_top",
     "Detect double top and bottom patterns\nCtrl+Shift+2", wxITEM_NORMAL, Rule::ChartRule},
    {RvToolbar::Patterns, ID_PATTERN_HEAD_SHOULDERS, "", "RvART_head_and_shoulders",
     "Detect head and shoulders patterns\nCtrl+Shift+3", wxITEM_NORMAL, Rule::ChartRule},
    // The main window's rules serve the pro tools.
    {RvToolbar::ProTools, ID_SIMPLE_SYSTEM_TESTER, "", "RvART_system_tester", "Simple System Tester\nCtrl+T",
     wxITEM_NORMAL, Rule::Always},
    {RvToolbar::ProTools, ID_FIND_STOCK_IDEAS, "", "RvART_stock_idea", "Find Stock Ideas\nCtrl+F", wxITEM_NORMAL,
     Rule::Always},
    {RvToolbar::ProTools, ID_MANAGE_TRADING_SYSTEMS, "", "RvART_manage_systems",
     "Manage Trading Systems\nCtrl+Shift+M", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::Annotations, ID_ANNOT_TREND_LINE, "", "RvART_trend_line_annot", "Trend Line", wxITEM_CHECK,
     Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_RAY, "", "RvART_ray_annot", "Ray", wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_EXTENDED_LINE, "", "RvART_line_annot", "Extended Line", wxITEM_CHECK,
     Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_VERT_LINE, "", "RvART_vertical_line_annot", "Vertical Line", wxITEM_CHECK,
     Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_HORZ_LINE, "", "RvART_horizontal_line_annot", "Horizontal Line", wxITEM_CHECK,
     Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_PARALLEL_LINES, "", "RvART_parallel_lines_annot", "Parallel Line",
     wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_CONNECTED_LINES, "", "RvART_connected_lines_annot", "Connected Lines",
     wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_ARROW, "", "RvART_arrow_annot", "Arrow", wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_BOTH_WAYS_ARROW, "", "RvART_both_ways_arrow_annot", "Both Ways Arrow",
     wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_PITCH_FORK, "", "RvART_andrew's_pitch_fork_annot", "Andrew's Pitch Fork",
     wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Annotations, ID_ANNOT_TEXT, "", "RvART_text_annot", "Text", wxITEM_CHECK, Rule::ChartRule},
    {RvToolbar::Annotations, 0, "", nullptr, "", wxITEM_NORMAL, Rule::Always},
    {RvToolbar::Annotations, ID_SNAP_TO_PRICE, "", "RvART_snap_to_price", "Enable/Disable snap to price",
     wxITEM_CHECK, Rule::ChartRule},
};

const wxSize kToolSize(16, 16);

wxBitmap toolArt(const char* art, ArtKind kind)
{
    if (!art)
        return wxNullBitmap;
    if (kind == ArtKind::Icon) {
        const wxIcon icon = getArtIcon(art, RvArtClient, kToolSize);
        wxBitmap bitmap;
        if (icon.IsOk())
            bitmap.CopyFromIcon(icon);
        return bitmap;
    }
    return getArtBitmap(art, RvArtClient, kToolSize);
}

// Adds a bar's tools from the table; a missing picture gives a tool without one.
void addTools(wxAuiToolBar* bar, RvToolbar which)
{
    const bool icons = which == RvToolbar::General || which == RvToolbar::Periodicity ||
                       which == RvToolbar::Options || which == RvToolbar::Zoom;
    bar->SetToolBitmapSize(kToolSize);
    for (const ToolSpec& tool : kTools) {
        if (tool.bar != which)
            continue;
        if (tool.id == 0) {
            bar->AddSeparator();
            continue;
        }
        const wxString label = *tool.label ? wxGetTranslation(tool.label) : wxString();
        bar->AddTool(tool.id, label, toolArt(tool.art, icons ? ArtKind::Icon : ArtKind::Bitmap),
                     wxGetTranslation(tool.help), tool.kind);
    }
}

// The main window. A tool bar's parent is no guide: a floating one sits in a
// frame of its own.
RvTopFrame* mainWindow()
{
    return wxTheApp ? dynamic_cast<RvTopFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

// Whether the main window's active child is a chart window.
bool chartWindowActive()
{
    const RvTopFrame* top = mainWindow();
    return top && top->chartWindowActive();
}

// Enabled while a chart window is active; the chart window's own rule then
// sets the check (or disables what it cannot do). The rule is asked here, not
// by passing the event on: a tool without a rule of the chart window would
// otherwise count as unhandled and keep its old state, and a floating tool
// bar's event takes another way up.
void enableForChart(wxAuiToolBar* bar, int id)
{
    bar->Bind(
        wxEVT_UPDATE_UI,
        [](wxUpdateUIEvent& event) {
            RvTopFrame* top = mainWindow();
            wxMDIChildFrame* chart = top && top->chartWindowActive() ? top->GetActiveChild() : nullptr;
            event.Enable(chart != nullptr);
            if (chart) {
                chart->ProcessWindowEventLocally(event);
                event.Skip(false);  // handled here, whatever the rule did
            }
        },
        id);
}

}  // namespace

wxAuiToolBar* rvMakeToolbar(wxWindow* parent, RvToolbar which)
{
    auto* bar = new wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    addTools(bar, which);
    for (const ToolSpec& tool : kTools) {
        if (tool.bar != which)
            continue;
        if (tool.rule == Rule::ChartRule)
            enableForChart(bar, tool.id);
        else if (tool.rule == Rule::ChartActive)
            bar->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(chartWindowActive()); }, tool.id);
    }
    bar->Realize();
    return bar;
}

RvZoomHorzToolbar::RvZoomHorzToolbar(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxAuiToolBar(parent, wxID_ANY, pos, size, 0), m_dropDownId(wxWindow::NewControlId())
{
    addTools(this, RvToolbar::Zoom);
    // The drop-down tool has no picture; the toolbar's art needs a valid
    // bitmap to draw its arrow beside, so it gets a narrow transparent one.
    wxImage blank(4, kToolSize.y);
    blank.InitAlpha();
    std::fill(blank.GetAlpha(), blank.GetAlpha() + blank.GetWidth() * blank.GetHeight(), 0);
    AddTool(m_dropDownId, wxString(), wxBitmap(blank), wxString(), wxITEM_NORMAL);
    SetToolDropDown(m_dropDownId, true);
    Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &RvZoomHorzToolbar::onZoomDropDown, this, m_dropDownId);
}

void RvZoomHorzToolbar::onZoomDropDown(wxAuiToolBarEvent& event)
{
    SetToolSticky(event.GetId(), true);
    wxMenu menu;
    menu.Append(ID_ZOOM_NORMAL, wxGetTranslation("Normal") + "\tCtrl+0", wxString());
    menu.Append(ID_ZOOM_MAX_OUT, wxGetTranslation("Maximum Zoom Out") + "\tCtrl+Shift+-", wxString());
    menu.Append(ID_ZOOM_MAX_IN, wxGetTranslation("Maximum Zoom In") + "\tCtrl+Shift++", wxString());
    menu.AppendSeparator();
    const wxRect rect = GetToolRect(event.GetId());
    wxPoint at(rect.GetLeft(), rect.GetTop() + rect.GetHeight() - 1);
    at = ScreenToClient(ClientToScreen(at));
    PopupMenu(&menu, at);
    SetToolSticky(event.GetId(), false);
}

RvGraphicPropsToolbar* RvGraphicPropsToolbar::s_instance = nullptr;

RvGraphicPropsToolbar* RvGraphicPropsToolbar::getInstance()
{
    if (!s_instance && wxTheApp && wxTheApp->GetTopWindow())
        s_instance = new RvGraphicPropsToolbar(wxTheApp->GetTopWindow());
    return s_instance;
}

RvGraphicPropsToolbar::RvGraphicPropsToolbar(wxWindow* parent)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_GRIPPER | wxAUI_TB_HORZ_LAYOUT),
      pen(*wxRED_PEN)
{
    m_penPicker = new wxPenPicker(this);
    m_colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxRED, wxDefaultPosition, wxDefaultSize, 0);
    AddControl(m_penPicker, wxString());
    AddControl(m_colourPicker, wxString());
    if (wxConfigBase* cfg = RvHost::settings()) {
        const wxString path = cfg->GetPath();
        cfg->SetPath("/preferences/annot_props/");
        pen = readConfigPen(*cfg, "default_pen", *wxRED_PEN);
        cfg->SetPath(path);
    }
    m_penPicker->setPen(pen);
    m_colourPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &RvGraphicPropsToolbar::onColourChanged, this);
    m_penPicker->Bind(wxEVT_COMBOBOX, &RvGraphicPropsToolbar::onPenSelected, this);
    m_penPicker->Bind(wxEVT_UPDATE_UI, &RvGraphicPropsToolbar::onUpdatePenPicker, this);
    m_colourPicker->Bind(wxEVT_UPDATE_UI, &RvGraphicPropsToolbar::onUpdateColourPicker, this);
    // New annotations take the pen the toolbar shows.
    RvChartAnnotHandler::defaultPenProvider() = [] { return s_instance ? s_instance->getPen() : wxPen(*wxRED_PEN); };
}

RvGraphicPropsToolbar::~RvGraphicPropsToolbar()
{
    if (wxConfigBase* cfg = RvHost::settings()) {
        const wxString path = cfg->GetPath();
        cfg->SetPath("/preferences/annot_props/");
        writeConfigPen(*cfg, "default_pen", pen);
        cfg->SetPath(path);
        cfg->Flush();
    }
    if (s_instance == this) {
        s_instance = nullptr;
        RvChartAnnotHandler::defaultPenProvider() = nullptr;
    }
}

wxPen RvGraphicPropsToolbar::getPen() const
{
    return m_penPicker->getPen();
}

RvAnnot* RvGraphicPropsToolbar::selectedAnnot(RvChartView** view) const
{
    const RvTopFrame* top = mainWindow();
    auto* chartWindow = top ? dynamic_cast<WndChartFrame*>(top->GetActiveChild()) : nullptr;
    RvChartView* chartView = chartWindow ? chartWindow->getChartView() : nullptr;
    if (view)
        *view = chartView;
    return chartView ? chartView->getActiveAnnot() : nullptr;
}

void RvGraphicPropsToolbar::onPenSelected(wxCommandEvent&)
{
    if (!chartWindowActive())
        return;
    RvChartView* view = nullptr;
    if (RvAnnot* annot = selectedAnnot(&view)) {
        annot->pen = getPen();
        view->refreshChart();
    } else {
        pen = getPen();
    }
}

void RvGraphicPropsToolbar::onColourChanged(wxColourPickerEvent& event)
{
    if (!chartWindowActive())
        return;
    RvChartView* view = nullptr;
    if (RvAnnot* annot = selectedAnnot(&view)) {
        annot->pen.SetColour(event.GetColour());
        view->refreshChart();
    } else {
        pen.SetColour(event.GetColour());
    }
}

void RvGraphicPropsToolbar::onUpdatePenPicker(wxUpdateUIEvent& event)
{
    if (m_penPicker->IsPopupShown())
        return;
    if (!chartWindowActive()) {
        event.Enable(false);
        return;
    }
    if (RvAnnot* annot = selectedAnnot(nullptr)) {
        m_penPicker->setPen(annot->pen);
        event.Enable(annot->hasProperty(2));
    } else {
        m_penPicker->setPen(pen);
        event.Enable(true);
    }
}

void RvGraphicPropsToolbar::onUpdateColourPicker(wxUpdateUIEvent& event)
{
    if (!chartWindowActive()) {
        event.Enable(false);
        return;
    }
    if (RvAnnot* annot = selectedAnnot(nullptr)) {
        if (m_colourPicker->GetColour() != annot->getColor())
            m_colourPicker->SetColour(annot->getColor());
        event.Enable(annot->hasProperty(3));
    } else {
        if (m_colourPicker->GetColour() != pen.GetColour())
            m_colourPicker->SetColour(pen.GetColour());
        event.Enable(true);
    }
}

wxBEGIN_EVENT_TABLE(RvChartZoomEvtHandler, wxEvtHandler)
    EVT_MENU(ID_ZOOM_MAX_IN, RvChartZoomEvtHandler::onZoomPreset)
    EVT_MENU(ID_ZOOM_NORMAL, RvChartZoomEvtHandler::onZoomPreset)
    EVT_MENU(ID_ZOOM_MAX_OUT, RvChartZoomEvtHandler::onZoomPreset)
    EVT_MENU(ID_ZOOM_OUT, RvChartZoomEvtHandler::onZoomOut)
    EVT_MENU(ID_ZOOM_IN, RvChartZoomEvtHandler::onZoomIn)
    EVT_UPDATE_UI(ID_ZOOM_OUT, RvChartZoomEvtHandler::onUpdateZoomOut)
    EVT_UPDATE_UI(ID_ZOOM_IN, RvChartZoomEvtHandler::onUpdateZoomIn)
wxEND_EVENT_TABLE()

namespace {

RvChart* activeChart(RvChartView** view)
{
    auto* chartView = dynamic_cast<RvChartView*>(RvView::activeView());
    if (view)
        *view = chartView;
    return chartView ? chartView->getChart() : nullptr;
}

}  // namespace

void RvChartZoomEvtHandler::zoomActiveChart(unsigned int code)
{
    RvChartView* view = nullptr;
    if (RvChart* chart = activeChart(&view)) {
        chart->setZoomWidth(code);
        view->refreshChart();
    }
}

void RvChartZoomEvtHandler::onZoomPreset(wxCommandEvent& event)
{
    zoomActiveChart(event.GetId() == ID_ZOOM_MAX_OUT ? 0x10002u : event.GetId() == ID_ZOOM_MAX_IN ? 0x10003u : 0xFFFFu);
}

void RvChartZoomEvtHandler::onZoomOut(wxCommandEvent&)
{
    zoomActiveChart(0x10001u);
}

void RvChartZoomEvtHandler::onZoomIn(wxCommandEvent&)
{
    zoomActiveChart(0x10000u);
}

void RvChartZoomEvtHandler::onUpdateZoomIn(wxUpdateUIEvent& event)
{
    const RvChart* chart = activeChart(nullptr);
    event.Enable(chart && chart->canZoomIn());
}

void RvChartZoomEvtHandler::onUpdateZoomOut(wxUpdateUIEvent& event)
{
    const RvChart* chart = activeChart(nullptr);
    event.Enable(chart && chart->canZoomOut());
}
