/*
 * Fills the main window's tool bars from one table and keeps their tools, the annotation pen
 * controls and the zoom commands in step with the active chart. rvMakeToolbar() goes through the
 * table twice, once to add a bar's tools and once to bind update handlers chosen by each command's
 * rule. These handlers find the active child through the application's top window each time they
 * run, so they hold no chart pointer. The pen tool bar edits either the selected annotation's pen
 * or a default pen kept in the settings. The zoom handler turns menu commands and key presses into
 * a width code for the active chart view.
 */
#include "frame/rv_toolbars.h"

#include "chart/rv_annot.h"
#include "chart/rv_chart.h"
#include "core/rv_config_store.h"
#include "core/rv_host.h"
#include "frame/top_frame.h"
#include "frame/wnd_chart_frame.h"
#include "ui/rv_command_ids.h"
#include "ui/rv_pen_picker.h"
#include "view/rv_chart_annot_handler.h"
#include "view/rv_chart_view.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_commands.h"

#include <wx/app.h>
#include <wx/image.h>

#include <algorithm>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace {

// Picks the loader in toolArt(): Icon fetches an icon and converts it to a bitmap, Bitmap fetches
// the bitmap directly.
enum class ArtKind { Icon, Bitmap };

// Whether a tool's tooltip shows its command's shortcut on a second line.
enum class Tip { Plain, WithShortcut };

// One tool of the main window's plain tool bars: its command (id 0 is a
// separator), the label and tooltip of the tool; the art, kind and enabling
// rule are the command's.
struct ToolSpec {
    RvToolbar bar;
    // Must be tested for 0 before rvCommand() is asked, as a separator has no command.
    int id;
    // An empty string gives a tool without a label; addTools() then skips the translation.
    const char* label;
    const char* tip;
    // The default suits most rows; the three file tools override it with Plain.
    Tip shortcut = Tip::WithShortcut;
};

// The tools of every plain tool bar, bar by bar in their order.
const ToolSpec kTools[] = {
    {RvToolbar::General, wxID_NEW, "New", "Create New chart", Tip::Plain},
    {RvToolbar::General, wxID_OPEN, "Open", "Open saved chart", Tip::Plain},
    {RvToolbar::General, wxID_SAVE, "Save", "Save chart", Tip::Plain},
    {RvToolbar::Periodicity, ID_PERIOD_DAILY, "Daily", "Daily chart periodicity"},
    {RvToolbar::Periodicity, ID_PERIOD_WEEKLY, "Weekly", "Weekly chart periodicity"},
    {RvToolbar::Periodicity, ID_PERIOD_MONTHLY, "Monthly", "Monthly chart periodicity"},
    {RvToolbar::Periodicity, ID_PERIOD_QUARTERLY, "Quarterly", "Quarterly chart periodicity"},
    {RvToolbar::Periodicity, ID_PERIOD_YEARLY, "Yearly", "Yearly chart periodicity"},
    {RvToolbar::Options, ID_PRICE_CANDLE, "Candle", "Candle chart style"},
    {RvToolbar::Options, ID_PRICE_BAR, "Bar", "Bar chart style"},
    {RvToolbar::Options, ID_PRICE_LINE, "Line", "Line chart style"},
    {RvToolbar::Options, 0, "", ""},
    {RvToolbar::Options, ID_LOG_SCALE, "Log Scale", "Use log scale in main zone"},
    {RvToolbar::Options, 0, "", ""},
    {RvToolbar::Options, ID_VOLUME_BARS, "Volume Bars", "Show/Hide volume bars below main zone"},
    {RvToolbar::Zoom, ID_ZOOM_OUT, "Zoom -", "Zoom out"},
    {RvToolbar::Zoom, ID_ZOOM_IN, "Zoom +", "Zoom in"},
    {RvToolbar::Operations, ID_ADD_INDICATOR, "Add Indicator", "Add Indicator"},
    {RvToolbar::Operations, ID_ADD_FROM_TEMPLATE, "Add Indicators from Template", "Add Indicators from Template"},
    {RvToolbar::Operations, ID_SAVE_AS_TEMPLATE, "Save Indicators as Template", "Save Indicators as Template"},
    {RvToolbar::Operations, ID_SIGNAL_MARKERS, "Add Signal Marker", "Add Signal Marker"},
    {RvToolbar::Operations, ID_CREATE_COPY, "Copy Chart", "Copy Chart"},
    {RvToolbar::Operations, ID_EXPORT_CHART, "Export Chart", "Export Chart"},
    {RvToolbar::Patterns, ID_PATTERN_CANDLESTICK, "", "Detect candlestick patterns"},
    {RvToolbar::Patterns, ID_PATTERN_ZIGZAG, "", "Detect zigzag patterns"},
    {RvToolbar::Patterns, ID_PATTERN_DOUBLE_TOP, "", "Detect double top and bottom patterns"},
    {RvToolbar::Patterns, ID_PATTERN_HEAD_SHOULDERS, "", "Detect head and shoulders patterns"},
    // The main window's rules serve the pro tools.
    {RvToolbar::ProTools, ID_SIMPLE_SYSTEM_TESTER, "", "Simple System Tester"},
    {RvToolbar::ProTools, ID_FIND_STOCK_IDEAS, "", "Find Stock Ideas"},
    {RvToolbar::ProTools, ID_MANAGE_TRADING_SYSTEMS, "", "Manage Trading Systems"},
    {RvToolbar::Annotations, ID_ANNOT_TREND_LINE, "", "Trend Line"},
    {RvToolbar::Annotations, ID_ANNOT_RAY, "", "Ray"},
    {RvToolbar::Annotations, ID_ANNOT_EXTENDED_LINE, "", "Extended Line"},
    {RvToolbar::Annotations, ID_ANNOT_VERT_LINE, "", "Vertical Line"},
    {RvToolbar::Annotations, ID_ANNOT_HORZ_LINE, "", "Horizontal Line"},
    {RvToolbar::Annotations, ID_ANNOT_PARALLEL_LINES, "", "Parallel Line"},
    {RvToolbar::Annotations, ID_ANNOT_CONNECTED_LINES, "", "Connected Lines"},
    {RvToolbar::Annotations, ID_ANNOT_ARROW, "", "Arrow"},
    {RvToolbar::Annotations, ID_ANNOT_BOTH_WAYS_ARROW, "", "Both Ways Arrow"},
    {RvToolbar::Annotations, ID_ANNOT_PITCH_FORK, "", "Andrew's Pitch Fork"},
    {RvToolbar::Annotations, ID_ANNOT_TEXT, "", "Text"},
    {RvToolbar::Annotations, 0, "", ""},
    {RvToolbar::Annotations, ID_SNAP_TO_PRICE, "", "Enable/Disable snap to price"},
};

// Serves the art requests, the bars' bitmap size and the height of the zoom drop-down's blank
// picture, so a change here keeps them equal.
const wxSize kToolSize(16, 16);

// A tool's picture: the command's art, or for the icon bars the icon of the
// same name ("RVART_" in place of "RvART_").
wxBitmap toolArt(const char* art, ArtKind kind)
{
    // A command may have no art; the null bitmap still lets its tool be added.
    if (!art)
        return wxNullBitmap;
    if (kind == ArtKind::Icon) {
        wxString name(art);
        // The last argument limits the replacement to the first match, so "RvART_X" becomes
        // "RVART_X" and the rest of the name stays as it is.
        name.Replace("RvART_", "RVART_", false);
        const wxIcon icon = getArtIcon(name, RvArtClient, kToolSize);
        wxBitmap bitmap;
        // A missing icon leaves the bitmap invalid, the same result as a command without art.
        if (icon.IsOk())
            bitmap.CopyFromIcon(icon);
        return bitmap;
    }
    return getArtBitmap(art, RvArtClient, kToolSize);
}

// Adds a bar's tools from the table; a missing picture gives a tool without one.
void addTools(wxAuiToolBar* bar, RvToolbar which)
{
    // These four bars take their pictures through the icon loader, the remaining ones as bitmaps.
    const bool icons = which == RvToolbar::General || which == RvToolbar::Periodicity || which == RvToolbar::Options ||
                       which == RvToolbar::Zoom;
    bar->SetToolBitmapSize(kToolSize);
    for (const ToolSpec& tool : kTools) {
        if (tool.bar != which)
            continue;
        if (tool.id == 0) {
            bar->AddSeparator();
            continue;
        }
        const RvCommand& command = rvCommand(tool.id);
        const wxString label = *tool.label ? wxGetTranslation(tool.label) : wxString();
        wxString tip = wxGetTranslation(tool.tip);
        // The shortcut is a pointer that may be null. With one, the tip is two lines: "Zoom in",
        // then the shortcut's text.
        if (tool.shortcut == Tip::WithShortcut && command.shortcut)
            tip << '\n' << command.shortcut;
        // The command's kind decides whether the tool is a plain, check or radio item, so the
        // table doesn't repeat it.
        bar->AddTool(tool.id, label, toolArt(command.art, icons ? ArtKind::Icon : ArtKind::Bitmap), tip, command.kind);
    }
}

// The main window. A tool bar's parent is no guide: a floating one sits in a
// frame of its own.
RvTopFrame* mainWindow()
{
    // Gives null without an application object or when the top window is of another type; callers
    // test for that.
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
            // Looked up on each update, so a switch to another chart needs no new binding.
            wxMDIChildFrame* chart = top && top->chartWindowActive() ? top->GetActiveChild() : nullptr;
            // Set before the chart's rule runs, so that the rule can still disable the tool.
            event.Enable(chart != nullptr);
            if (chart) {
                // Tries the chart window's own handlers without passing the event up to its
                // parents, which keeps the main window's rules out of the answer.
                chart->ProcessWindowEventLocally(event);
                event.Skip(false);  // handled here, whatever the rule did
            }
        },
        id);
}

}  // namespace

void RvMainToolbar::orient(wxOrientation orientation)
{
    // Either flag fixes the direction, so such a bar is left alone.
    if (HasFlag(wxAUI_TB_HORIZONTAL) || HasFlag(wxAUI_TB_VERTICAL))
        return;
    // The new orientation takes effect in the layout only after Realize() has measured and placed
    // the tools again.
    SetOrientation(orientation);
    Realize();
}

// The parent window owns the returned bar and deletes it with its other children, so callers must
// not delete it themselves.
RvMainToolbar* rvMakeToolbar(wxWindow* parent, RvToolbar which)
{
    // Style 0 leaves out both orientation flags, so orient() can turn this bar later.
    auto* bar = new RvMainToolbar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    addTools(bar, which);
    for (const ToolSpec& tool : kTools) {
        if (tool.bar != which || tool.id == 0)
            continue;
        // ChartRule tools also ask the chart window, ChartActive tools only need one to be active.
        // Any other rule gets no handler here, and its update events travel on from the bar as
        // usual.
        const RvCommandRule rule = rvCommand(tool.id).rule;
        if (rule == RvCommandRule::ChartRule)
            enableForChart(bar, tool.id);
        else if (rule == RvCommandRule::ChartActive)
            bar->Bind(
                wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(chartWindowActive()); }, tool.id);
    }
    // Needed once all tools are in, because wxAuiToolBar computes their places and its own size
    // here.
    bar->Realize();
    return bar;
}

// Adds its tools without binding the update handlers of rvMakeToolbar() and without calling
// Realize(), so the bar needs a Realize(), for example through orient(), before it is laid out.
// The drop-down's id is generated, which keeps it apart from the command ids.
RvZoomHorzToolbar::RvZoomHorzToolbar(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : RvMainToolbar(parent, wxID_ANY, pos, size, 0),
      m_dropDownId(wxWindow::NewControlId())
{
    addTools(this, RvToolbar::Zoom);
    // The drop-down tool has no picture; the toolbar's art needs a valid
    // bitmap to draw its arrow beside, so it gets a narrow transparent one.
    wxImage blank(4, kToolSize.y);
    // A new wxImage has no alpha channel and GetAlpha() would return null, so the channel is
    // created first. The fill then clears 4 * 16 = 64 bytes, one per pixel.
    blank.InitAlpha();
    std::fill(blank.GetAlpha(), blank.GetAlpha() + blank.GetWidth() * blank.GetHeight(), 0);
    AddTool(m_dropDownId, wxString(), wxBitmap(blank), wxString(), wxITEM_NORMAL);
    // Finds the tool by its id, so it has to follow AddTool().
    SetToolDropDown(m_dropDownId, true);
    Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &RvZoomHorzToolbar::onZoomDropDown, this, m_dropDownId);
}

void RvZoomHorzToolbar::onZoomDropDown(wxAuiToolBarEvent& event)
{
    // Keeps the tool highlighted while the menu is open. PopupMenu() returns only after the menu
    // has closed, so the highlight is cleared at the end and the menu can live on the stack.
    SetToolSticky(event.GetId(), true);
    wxMenu menu;
    // The zoom menu's items without mnemonics and help.
    for (const int id : {ID_ZOOM_NORMAL, ID_ZOOM_MAX_OUT, ID_ZOOM_MAX_IN}) {
        const RvCommand& command = rvCommand(id);
        // Stripping removes the "&" marks from the translated label; the text after the tab is
        // shown as the shortcut column.
        menu.Append(id, wxStripMenuCodes(wxGetTranslation(command.label), wxStrip_Mnemonics) + '\t' + command.shortcut,
                    wxString());
    }
    menu.AppendSeparator();
    const wxRect rect = GetToolRect(event.GetId());
    // The left end of the tool's last pixel row: with top 2 and height 22 the menu opens at y = 2
    // + 22 - 1 = 23.
    wxPoint at(rect.GetLeft(), rect.GetTop() + rect.GetHeight() - 1);
    at = ScreenToClient(ClientToScreen(at));
    PopupMenu(&menu, at);
    SetToolSticky(event.GetId(), false);
}

// Set by getInstance() and cleared by the destructor. The pen provider reads it at call time
// instead of capturing the object.
RvGraphicPropsToolbar* RvGraphicPropsToolbar::s_instance = nullptr;

// Returns null while there is no top window and tries again on the next call. The top window owns
// the bar; once it is destroyed, a later call can make a new one.
RvGraphicPropsToolbar* RvGraphicPropsToolbar::getInstance()
{
    if (!s_instance && wxTheApp && wxTheApp->GetTopWindow())
        s_instance = new RvGraphicPropsToolbar(wxTheApp->GetTopWindow());
    return s_instance;
}

RvGraphicPropsToolbar::RvGraphicPropsToolbar(wxWindow* parent)
    : RvMainToolbar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_GRIPPER | wxAUI_TB_HORZ_LAYOUT),
      pen(*wxRED_PEN)
{
    m_penPicker = new wxPenPicker(this);
    m_colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxRED, wxDefaultPosition, wxDefaultSize, 0);
    AddControl(m_penPicker, wxString());
    AddControl(m_colourPicker, wxString());
    if (wxConfigBase* cfg = RvHost::settings()) {
        // The settings object is shared and its current path is part of its state, so the path is
        // put back after reading.
        const wxString path = cfg->GetPath();
        cfg->SetPath("/preferences/annot_props/");
        // The red pen is the fallback handed to the reader.
        pen = readConfigPen(*cfg, "default_pen", *wxRED_PEN);
        cfg->SetPath(path);
    }
    // Only the pen picker gets the stored pen here; the colour picker starts red and takes the
    // pen's colour in its first update with a chart active.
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
        // Stores the default pen, not the one the picker shows, which may belong to a selected
        // annotation.
        writeConfigPen(*cfg, "default_pen", pen);
        cfg->SetPath(path);
        cfg->Flush();
    }
    // Only the registered instance withdraws the pointer and the provider, and it does both
    // together, so neither refers to a destroyed bar.
    if (s_instance == this) {
        s_instance = nullptr;
        RvChartAnnotHandler::defaultPenProvider() = nullptr;
    }
}

wxPen RvGraphicPropsToolbar::getPen() const
{
    // While an annotation is selected the picker shows that annotation's pen, so this can differ
    // from defaultPen().
    return m_penPicker->getPen();
}

// A non-null result implies a non-null view, which is why the callers use the view without testing
// it. The view is also reported when nothing is selected, and it is null when the active child is
// not a chart window.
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
        // Replaces the whole pen, colour included, whereas onColourChanged() changes the colour
        // alone.
        annot->pen = getPen();
        view->refreshChart();
    } else {
        // With nothing selected the choice becomes the new default, which the destructor saves.
        pen = getPen();
    }
}

void RvGraphicPropsToolbar::onColourChanged(wxColourPickerEvent& event)
{
    if (!chartWindowActive())
        return;
    RvChartView* view = nullptr;
    if (RvAnnot* annot = selectedAnnot(&view)) {
        // Width and style stay. wxPen shares its data between copies and separates them on a
        // change, so other pens copied from this one keep their colour.
        annot->pen.SetColour(event.GetColour());
        view->refreshChart();
    } else {
        pen.SetColour(event.GetColour());
    }
}

void RvGraphicPropsToolbar::onUpdatePenPicker(wxUpdateUIEvent& event)
{
    // Update events keep coming while the list is open; setting the pen then would overwrite the
    // choice the user is making.
    if (m_penPicker->IsPopupShown())
        return;
    if (!chartWindowActive()) {
        event.Enable(false);
        return;
    }
    if (RvAnnot* annot = selectedAnnot(nullptr)) {
        m_penPicker->setPen(annot->pen);
        // The annotation itself decides whether its pen can be edited; the colour picker asks
        // about another property, so one control can be enabled without the other.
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
        // Compared first because this runs again and again in idle time; the control is touched
        // only when its colour really differs.
        if (m_colourPicker->GetColour() != annot->getColor())
            m_colourPicker->SetColour(annot->getColor());
        event.Enable(annot->hasProperty(3));
    } else {
        if (m_colourPicker->GetColour() != pen.GetColour())
            m_colourPicker->SetColour(pen.GetColour());
        event.Enable(true);
    }
}

// The three presets share one handler that tells them apart by id. Only the single steps have
// update handlers, since only they depend on canZoomIn() and canZoomOut().
wxBEGIN_EVENT_TABLE(RvChartZoomEvtHandler, wxEvtHandler) EVT_MENU(ID_ZOOM_MAX_IN, RvChartZoomEvtHandler::onZoomPreset)
    EVT_MENU(ID_ZOOM_NORMAL, RvChartZoomEvtHandler::onZoomPreset)
        EVT_MENU(ID_ZOOM_MAX_OUT, RvChartZoomEvtHandler::onZoomPreset)
            EVT_MENU(ID_ZOOM_OUT, RvChartZoomEvtHandler::onZoomOut)
                EVT_MENU(ID_ZOOM_IN, RvChartZoomEvtHandler::onZoomIn)
                    EVT_UPDATE_UI(ID_ZOOM_OUT, RvChartZoomEvtHandler::onUpdateZoomOut)
                        EVT_UPDATE_UI(ID_ZOOM_IN, RvChartZoomEvtHandler::onUpdateZoomIn)
                            EVT_CHAR_HOOK(RvChartZoomEvtHandler::onCharHook) wxEND_EVENT_TABLE()

                                namespace
{
    // As with selectedAnnot(), a non-null chart means a non-null view. An active view of another
    // type gives null for both.
    RvChart* activeChart(RvChartView * *view)
    {
        auto* chartView = dynamic_cast<RvChartView*>(RvView::activeView());
        if (view)
            *view = chartView;
        return chartView ? chartView->getChart() : nullptr;
    }

}  // namespace

// Does nothing without an active chart. The width is set before the refresh so that the redraw
// uses it.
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
    // Any id other than the two extremes, here ID_ZOOM_NORMAL, selects the default width.
    zoomActiveChart(event.GetId() == ID_ZOOM_MAX_OUT  ? Rv::eZoomOutMost
                    : event.GetId() == ID_ZOOM_MAX_IN ? Rv::eZoomInMost
                                                      : Rv::eZoomDefault);
}

void RvChartZoomEvtHandler::onZoomOut(wxCommandEvent&)
{
    zoomActiveChart(Rv::eZoomPixelNarrower);
}

void RvChartZoomEvtHandler::onZoomIn(wxCommandEvent&)
{
    zoomActiveChart(Rv::eZoomPixelWider);
}

int RvChartZoomEvtHandler::zoomCommandOfKey(const wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    // The modifiers must match exactly, so Ctrl+Alt with "+" is no zoom key and returns 0.
    if (modifiers != wxMOD_CONTROL && modifiers != (wxMOD_CONTROL | wxMOD_SHIFT))
        return 0;
    // For example, Ctrl+Shift with "_" sets this and yields ID_ZOOM_MAX_OUT; Ctrl with "-" yields
    // ID_ZOOM_OUT.
    const bool most = modifiers & wxMOD_SHIFT;
    // The key of "=" and "+" (whichever of the two the toolkit names), the
    // keypad's "+"; the key of "-" and "_", the keypad's "-". With Shift they
    // go to the end, as Ctrl+Shift+- and Ctrl+Shift++ in the menu say.
    switch (event.GetKeyCode()) {
    case '=':
    case '+':
    case WXK_NUMPAD_ADD:
        return most ? ID_ZOOM_MAX_IN : ID_ZOOM_IN;
    case '-':
    case '_':
    case WXK_NUMPAD_SUBTRACT:
        return most ? ID_ZOOM_MAX_OUT : ID_ZOOM_OUT;
    default:
        return 0;
    }
}

void RvChartZoomEvtHandler::onCharHook(wxKeyEvent& event)
{
    const int id = zoomCommandOfKey(event);
    // The active chart is looked up only for a zoom key, so other keys go straight to Skip().
    const RvChart* chart = id ? activeChart(nullptr) : nullptr;
    if (!chart) {
        // Without Skip() the key would stop here and never reach the focused control or the
        // accelerators.
        event.Skip();
        return;
    }
    // At the limit the key is consumed without effect, in line with the disabled tool. The two
    // "most" commands have no such test.
    if (id == ID_ZOOM_IN && !chart->canZoomIn())
        return;
    if (id == ID_ZOOM_OUT && !chart->canZoomOut())
        return;
    // Sent through this handler's own event table, so a key takes the same path as the menu
    // command.
    wxCommandEvent command(wxEVT_MENU, id);
    ProcessEvent(command);
}

void RvChartZoomEvtHandler::onUpdateZoomIn(wxUpdateUIEvent& event)
{
    const RvChart* chart = activeChart(nullptr);
    // No active chart disables the command as well, and the null test must come first.
    event.Enable(chart && chart->canZoomIn());
}

void RvChartZoomEvtHandler::onUpdateZoomOut(wxUpdateUIEvent& event)
{
    const RvChart* chart = activeChart(nullptr);
    event.Enable(chart && chart->canZoomOut());
}
