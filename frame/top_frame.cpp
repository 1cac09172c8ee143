#include "frame/top_frame.h"

#include "chart/rv_template.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "core/rv_host.h"
#include "dialogs/dlg_price_history.h"
#include "dialogs/rv_data_selector_dlg.h"
#include "dialogs/rv_database_info_dlg.h"
#include "dialogs/rv_symbol_selection_dlg.h"
#include "dialogs/rv_system_manager_dlg.h"
#include "frame/rv_about_box.h"
#include "frame/rv_chart_file.h"
#include "frame/rv_child_frame.h"
#include "frame/rv_idea_finder_view.h"
#include "frame/rv_preferences_dlg.h"
#include "frame/rv_system_test_report.h"
#include "frame/rv_toolbars.h"
#include "frame/rv_update_check.h"
#include "frame/wnd_chart_frame.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_caption.h"
#include "ui/rv_commands.h"
#include "ui/rv_help.h"
#include "ui/rv_screen_fit.h"
#include "ui/rv_toolkit_window.h"
#include "view/rv_chart_view.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <climits>
#include <vector>

wxDEFINE_EVENT(RV_EVT_OPEN_SECURITY_CHART, wxCommandEvent);

namespace {

// The frame the window manager put around a main window at its normal size
// when it last placed one; empty until it has placed one.
std::optional<RvWindowFrame>& normalWindowFrame()
{
    static std::optional<RvWindowFrame> frame;
    return frame;
}

}  // namespace

void rvRequestSecurityChart(unsigned int securityId, Rv::RvPeriod period)
{
    wxCommandEvent request(RV_EVT_OPEN_SECURITY_CHART);
    request.SetExtraLong(long(securityId));
    request.SetInt(int(period));
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!top || !top->GetEventHandler()->ProcessEvent(request))
        WndChartFrame::showError(nullptr, Rv::eFailedToCreateWindow);
}

RvTopFrame::RvTopFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : FBTopFrameBase(nullptr, wxID_ANY, title, pos, size)
{
    m_handlers.bind(this, wxEVT_CLOSE_WINDOW, &RvTopFrame::onCloseWindow);
    m_handlers.bind(this, RV_EVT_OPEN_SECURITY_CHART, &RvTopFrame::onOpenSecurityChart);
    m_handlers.bind(this, wxEVT_CHAR_HOOK, &RvTopFrame::onCharHook);
    m_handlers.commands(
        {{wxID_NEW, &RvTopFrame::onNewChart},
         {wxID_OPEN, &RvTopFrame::onOpenChart},
         {wxID_SAVE, &RvTopFrame::onSaveChart, &RvTopFrame::onUpdateSaveChart},
         {useDefaultTemplateId(), &RvTopFrame::onUseDefaultTemplate, &RvTopFrame::onUpdateUseDefaultTemplate},
         {wxID_PREFERENCES, &RvTopFrame::onPreferences},
         {wxID_CLOSE, &RvTopFrame::onCloseView, &RvTopFrame::onUpdateCloseView},
         {wxID_EXIT, &RvTopFrame::onExit},
         {quoteEditorId(), &RvTopFrame::onQuoteEditor, &RvTopFrame::onUpdateQuoteEditor},
         {ID_DATABASE_INFO, &RvTopFrame::onDatabaseInfo},
         {ID_CHANGE_DATABASE, &RvTopFrame::onChangeDatabase},
         {ID_FIND_STOCK_IDEAS, &RvTopFrame::onFindStockIdeas, &RvTopFrame::onUpdateFindStockIdeas},
         {ID_SIMPLE_SYSTEM_TESTER, &RvTopFrame::onSimpleSystemTester},
         {ID_MANAGE_TRADING_SYSTEMS, &RvTopFrame::onManageTradingSystems},
         {wxID_HELP, &RvTopFrame::onHelp},
         {ID_INDICATORS_HELP, &RvTopFrame::onIndicatorsHelp},
         {ID_CHECK_FOR_UPDATE, &RvTopFrame::onCheckForUpdate},
         {wxID_ABOUT, &RvTopFrame::onAbout}});
    m_aui.SetFlags(wxAUI_MGR_DEFAULT);
    wxTheApp->SetTopWindow(this);

    if (const wxIconBundle icons = getArtIconBundle("RvArt_quarvel", RvArtClient); icons.IsOk())
        SetIcons(icons);

    addToolbars();

    m_zoomHandler = new RvChartZoomEvtHandler;
    PushEventHandler(m_zoomHandler);
    m_aui.SetManagedWindow(this);
    restoreLayout();
    m_aui.Update();
    Layout();
}

void RvTopFrame::onCharHook(wxKeyEvent& event)
{
    // An item the menu bar shows, enabled by its update rule, as a pick of
    // it in its menu gives it.
    const int id = rvShiftedShortcutCommand(event);
    wxMenu* menu = nullptr;
    wxMenuItem* item = id && GetMenuBar() ? GetMenuBar()->FindItem(id, &menu) : nullptr;
    if (item)
        menu->UpdateUI();
    if (!item || !item->IsEnabled()) {
        event.Skip();
        return;
    }
    // A radio item already ticked gives nothing, as when it is picked.
    if (item->IsRadio() && item->IsChecked())
        return;
    menu->SendEvent(id, item->IsCheckable() ? !item->IsChecked() : -1);
}

void RvTopFrame::restoreLayout()
{
    wxConfigBase* cfg = RvHost::settings();
    const wxString perspective = cfg ? cfg->Read("/frame/aui_perspective", wxString()) : wxString();
    if (perspective.empty() || !m_aui.LoadPerspective(perspective, false))
        return;
    wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.IsFloating() || !pane.IsShown())
            continue;
        // A floating tool bar's frame has the shape of its tools (it cannot
        // be resized), so the saved shape gives their orientation (one made
        // anew is a row); the frame takes the tool bar's size as its least.
        const wxSize shape = pane.floating_size.IsFullySpecified() ? pane.floating_size : pane.best_size;
        if (auto* bar = dynamic_cast<RvMainToolbar*>(pane.window))
            bar->orient(shape.x > shape.y ? wxHORIZONTAL : wxVERTICAL);
        // The saved place may lie on a screen that is gone.
        pane.floating_pos = rvFitToScreens(wxRect(pane.floating_pos, shape), rvScreenAreas()).GetPosition();
        // A floating frame is made when shown. Made now, it would be mapped
        // before the main window: the window manager then stacks it below
        // the main window, not as a window kept above it.
        pane.Hide();
        m_floatingPanes.push_back(pane.name);
    }
}

bool RvTopFrame::showFloatingPanes()
{
    if (m_floatingPanes.empty())
        return false;
    for (const wxString& name : m_floatingPanes) {
        if (wxAuiPaneInfo& pane = m_aui.GetPane(name); pane.IsOk())
            pane.Show();
    }
    m_floatingPanes.clear();
    return true;
}

RvTopFrame::~RvTopFrame()
{
    m_aui.UnInit();
    if (m_zoomHandler) {
        RemoveEventHandler(m_zoomHandler);
        delete m_zoomHandler;
        m_zoomHandler = nullptr;
    }
}

void RvTopFrame::addToolbars()
{
    m_generalToolbar = rvMakeToolbar(this, RvToolbar::General);
    m_periodicityToolbar = rvMakeToolbar(this, RvToolbar::Periodicity);
    Bind(wxEVT_MENU, &RvTopFrame::onPeriodicity, this, ID_PERIOD_DAILY, ID_PERIOD_YEARLY);
    Bind(wxEVT_UPDATE_UI, &RvTopFrame::onUpdatePeriodicity, this, ID_PERIOD_DAILY, ID_PERIOD_YEARLY);
    m_optionsToolbar = rvMakeToolbar(this, RvToolbar::Options);
    m_zoomToolbar = new RvZoomHorzToolbar(this);
    m_zoomToolbar->Realize();
    m_operationsToolbar = rvMakeToolbar(this, RvToolbar::Operations);
    m_graphicsToolbar = RvGraphicPropsToolbar::getInstance();
    if (m_graphicsToolbar)
        m_graphicsToolbar->Realize();
    m_patternToolbar = rvMakeToolbar(this, RvToolbar::Patterns);
    m_annotToolbar = rvMakeToolbar(this, RvToolbar::Annotations);
    m_proToolsToolbar = rvMakeToolbar(this, RvToolbar::ProTools);

    auto pane = [this](wxAuiToolBar* bar, const char* name, const char* caption, bool top) {
        if (!bar)
            return;
        wxAuiPaneInfo info;
        info.Name(name).Caption(wxGetTranslation(caption)).ToolbarPane();
        top ? info.Top() : info.Right();
        m_aui.AddPane(bar, info);
    };
    pane(m_generalToolbar, "Chart_general", "Open Save Charts", true);
    pane(m_periodicityToolbar, "Chart_Period", "Chart Period", true);
    pane(m_optionsToolbar, "Chart_Options", "Chart Options", true);
    pane(m_zoomToolbar, "Zoom_Width", "Zoom Width", true);
    pane(m_operationsToolbar, "Chart Operations", "Chart Operations", true);
    pane(m_graphicsToolbar, "Chart Graphics", "Chart Graphics", true);
    pane(m_proToolsToolbar, "Pro Tools", "Pro Tools", true);
    pane(m_annotToolbar, "Annots", "Annotation Tools", false);
    pane(m_patternToolbar, "Pattern Recognition", "Pattern Recognition", false);
}

bool RvTopFrame::restoreAndShow()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_XPM))
        wxImage::AddHandler(new wxXPMHandler);
    wxPoint pos = wxDefaultPosition;
    long width = 1000, height = 800, maximized = 1;
    if (wxConfigBase* cfg = RvHost::settings()) {
        pos.x = cfg->ReadLong("/frame/pos_x", wxDefaultPosition.x);
        pos.y = cfg->ReadLong("/frame/pos_y", wxDefaultPosition.y);
        width = cfg->ReadLong("/frame/width", width);
        height = cfg->ReadLong("/frame/height", height);
        maximized = cfg->ReadLong("/frame/maximized", maximized);
    }
    // Remembered geometry may come from other screens, or be nonsense.
    const auto toInt = [](long v) { return static_cast<int>(std::clamp<long>(v, 0, INT_MAX / 2)); };
    const wxRect fitted = rvFitToScreens(wxRect(pos.x, pos.y, toInt(width), toInt(height)), rvScreenAreas());
    // Sized by the frame a main window had at its normal size, not by one
    // the toolkit may have read off a maximised window: else the window
    // comes up, and is restored to, a size other than its own.
    if (const auto& frame = normalWindowFrame())
        rvAssumeWindowFrame(this, *frame);
    SetSize(fitted);
    m_normalRect = GetRect();
    m_placing = Placing{maximized != 0, 3};
    // The layout manager takes the main window's size events first (and
    // keeps them, as a document window's parent must).
    m_handlers.bind(&m_aui, wxEVT_SIZE, &RvTopFrame::onGeometry);
    m_handlers.bind(this, wxEVT_MOVE, &RvTopFrame::onGeometry);
    // A window the window manager places where asked may get no move.
    m_placingTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { placed(false); });
    m_placingTimer.StartOnce(kPlacingWaitMs);
    Show(true);
    return true;
}

void RvTopFrame::onGeometry(wxEvent& event)
{
    event.Skip();
    if (!IsShownOnScreen() || IsIconized() || IsFullScreen())
        return;
    if (m_placing) {
        if (event.GetEventType() == wxEVT_MOVE)
            placed(true);
        return;
    }
    if (!IsMaximized())
        m_normalRect = GetRect();
}

void RvTopFrame::placed(bool moved)
{
    // GTK may map a window first shown at the few pixels it realises it at
    // (before the window manager has told its frame's size): the normal
    // place and size are given again once the window manager has placed
    // it, and a maximised window is maximised only then, so that the
    // window manager's restore gives them back.
    if (!m_placing)
        return;
    if (moved && !IsMaximized())
        normalWindowFrame() = rvWindowFrame(this);
    if (moved && !IsMaximized() && GetSize() != m_normalRect.GetSize() && m_placing->attempts-- > 0) {
        SetSize(m_normalRect);
        return;
    }
    m_placingTimer.Stop();
    const bool maximize = m_placing->maximize;
    m_placing.reset();
    if (maximize && !IsMaximized())
        Maximize(true);
    if (showFloatingPanes())
        m_aui.Update();
}

bool RvTopFrame::Show(bool show)
{
    if (show)
        rvAllocateBeforeFirstShow(this);
    return wxMDIParentFrame::Show(show);
}

void RvTopFrame::SetActiveChild(wxMDIChildFrame* child)
{
    RvChildFrame* previous = m_notifiedChild;
    RvChildFrame* next = dynamic_cast<RvChildFrame*>(child);
    if (previous)
        previous->deactivated(next);
    FBTopFrameBase::SetActiveChild(child);
    m_notifiedChild = next;
    if (next)
        next->activated(previous);
}

void RvTopFrame::AddChild(wxWindowBase* child)
{
    // As a plain frame adds children: no automatic window-list menu.
    wxFrame::AddChild(child);
}

bool RvTopFrame::chartWindowActive() const
{
    return dynamic_cast<const WndChartFrame*>(GetActiveChild()) != nullptr;
}

std::vector<wxMDIChildFrame*> RvTopFrame::childFrames() const
{
    // GTK keeps the document windows under the client area.
    std::vector<wxMDIChildFrame*> children;
    for (const wxWindow* holder :
         {static_cast<const wxWindow*>(this), static_cast<const wxWindow*>(GetClientWindow())}) {
        if (!holder)
            continue;
        for (wxWindow* child : holder->GetChildren()) {
            auto* frame = dynamic_cast<wxMDIChildFrame*>(child);
            if (frame && !frame->IsBeingDeleted())
                children.push_back(frame);
        }
    }
    return children;
}

void RvTopFrame::onCloseWindow(wxCloseEvent& event)
{
    if (wxConfigBase* cfg = RvHost::settings()) {
        // Closed before it was placed: the floating panes were not shown yet.
        showFloatingPanes();
        cfg->Write("/frame/aui_perspective", m_aui.SavePerspective());
        cfg->Write("/frame/maximized", IsMaximized() || (m_placing && m_placing->maximize) ? 1L : 0L);
        if (!IsMaximized() && !IsIconized() && !(m_placing && m_placing->maximize))
            m_normalRect = GetRect();
        if (!m_normalRect.IsEmpty()) {
            cfg->Write("/frame/pos_x", long(m_normalRect.x));
            cfg->Write("/frame/pos_y", long(m_normalRect.y));
            cfg->Write("/frame/width", long(m_normalRect.width));
            cfg->Write("/frame/height", long(m_normalRect.height));
        }
        cfg->Flush();
    }
    event.Skip();
}

void RvTopFrame::onNewChart(wxCommandEvent&)
{
    const std::vector<unsigned int> ids = RvSymbolSelectionDlg::choose(true);
    // A cancelled selection, or none chosen: no chart.
    if (ids.empty() || ids.front() == 0)
        return;
    // The style chosen in Preferences; a stored value that names no style
    // gives candles. Whenever a default template is defined a new chart gets
    // its indicators, whatever the check mark of Use Default Template says.
    const int preferred = RvGlobalVars::priceObjType;
    const bool known = preferred >= Rv::ePriceObjLine && preferred <= Rv::ePriceObjCandle;
    WndChartFrame::openChart(ids.front(), Rv::eDaily, known ? Rv::RvPriceObjType(preferred) : Rv::ePriceObjCandle,
                             RvGlobalVars::defaultTemplate<RvTemplate>());
}

void RvTopFrame::onOpenSecurityChart(wxCommandEvent& event)
{
    WndChartFrame::openChart(static_cast<unsigned int>(event.GetExtraLong()), Rv::RvPeriod(event.GetInt()),
                             Rv::ePriceObjCandle, RvGlobalVars::defaultTemplate<RvTemplate>());
}

void RvTopFrame::onOpenChart(wxCommandEvent&)
{
    RvObjectSmartPtr<RvChartist> chartist = openChartFile(this);
    if (!chartist)
        return;  // cancelled, or the reason was shown
    RvObjectSmartPtr<RvChartView> view(new RvChartView(chartist.get()));
    if (WndChartFrame::openWindow(*view) != Rv::eNoError) {
        WndChartFrame::showError(nullptr, Rv::eFailedToCreateWindow);
        return;
    }
    view->setTitle(chartist->title());
    view->refreshChart();
    view->SetFocus();
}

void RvTopFrame::onSaveChart(wxCommandEvent&)
{
    auto* chartWindow = dynamic_cast<WndChartFrame*>(GetActiveChild());
    RvChartView* view = chartWindow ? chartWindow->getChartView() : nullptr;
    if (view && view->getChartist())
        saveChartFile(this, *view->getChartist());
}

void RvTopFrame::onUpdateSaveChart(wxUpdateUIEvent& event)
{
    event.Enable(chartWindowActive());
}

void RvTopFrame::onUseDefaultTemplate(wxCommandEvent&)
{
    if (RvGlobalVars::defaultTemplate<RvObject>()) {
        RvGlobalVars::useDefaultTemplate = !RvGlobalVars::useDefaultTemplate;
        return;
    }
    wxMessageBox(wxGetTranslation("There is no default Template defined.\nIn the Chart tab of Preferences dialog, "
                                  "invoked from Quarvel->Preferences menu,\nyou can define default Template to be "
                                  "used for all new charts."),
                 kRvCaption, wxOK | wxICON_INFORMATION, this);
}

void RvTopFrame::onUpdateUseDefaultTemplate(wxUpdateUIEvent& event)
{
    event.Check(RvGlobalVars::defaultTemplate<RvObject>() && RvGlobalVars::useDefaultTemplate);
}

void RvTopFrame::onPreferences(wxCommandEvent&)
{
    RvPreferencesDlg dialog(this);
    dialog.ShowModal();
}

void RvTopFrame::onCloseView(wxCommandEvent&)
{
    if (wxMDIChildFrame* child = GetActiveChild())
        child->Close(false);
}

void RvTopFrame::onUpdateCloseView(wxUpdateUIEvent& event)
{
    event.Enable(GetActiveChild() != nullptr);
}

void RvTopFrame::onExit(wxCommandEvent&)
{
    Close(true);
}

void RvTopFrame::onQuoteEditor(wxCommandEvent&)
{
    const std::vector<unsigned int> ids = RvSymbolSelectionDlg::choose(true);
    // A cancelled selection, or none chosen: nothing to edit.
    if (ids.empty() || ids.front() == 0)
        return;
    DlgPriceHistory dialog(ids.front(), this);
    dialog.ShowModal();
}

void RvTopFrame::onUpdateQuoteEditor(wxUpdateUIEvent& event)
{
    RvDatabase* database = RvHost::database();
    event.Enable(database && !database->isReadOnly());
}

void RvTopFrame::onDatabaseInfo(wxCommandEvent&)
{
    RvDatabaseInfoDlg dialog(this);
    dialog.ShowModal();
}

void RvTopFrame::onChangeDatabase(wxCommandEvent&)
{
    RvHost* host = RvHost::get();
    if (!host)
        return;
    const std::vector<wxMDIChildFrame*> children = childFrames();
    if (!children.empty() && wxMessageBox(wxGetTranslation("This will close all open views.\nDo you want to continue?"),
                                          kRvCaption, wxYES_NO | wxICON_QUESTION | wxCENTRE, nullptr) != wxYES)
        return;
    RvObjectSmartPtr<RvDatabase> database = RvDataSelectorDlg(this).selectDatabase();
    if (!database)
        return;
    for (wxMDIChildFrame* child : children) {
        if (!child->Close(true))
            return;
    }
    // Closed windows are destroyed at idle time: finish that now, so no
    // window reads the old database after it is released.
    wxTheApp->ProcessIdle();
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    host->changeDatabase(database);
    RvSymbolSelectionDlg::discardShared();
}

void RvTopFrame::onFindStockIdeas(wxCommandEvent&)
{
    RvIdeaFinderReportView::startFinding(this);
}

void RvTopFrame::onUpdateFindStockIdeas(wxUpdateUIEvent& event)
{
    event.Enable(!RvIdeaFindingThread::running());
}

void RvTopFrame::onSimpleSystemTester(wxCommandEvent&)
{
    RvSimpleSystemTestReportView::runTest(this);
}

void RvTopFrame::onManageTradingSystems(wxCommandEvent&)
{
    DlgSystemManager manager(this, DlgSystemManager::Mode::Manage);
    manager.ShowModal();
}

void RvTopFrame::onHelp(wxCommandEvent&)
{
    RvUtils::showHelp(nullptr);
}

void RvTopFrame::onIndicatorsHelp(wxCommandEvent&)
{
    RvUtils::showIndicatorHelp(nullptr);
}

void RvTopFrame::onCheckForUpdate(wxCommandEvent& event)
{
    // The start-up check is posted without a sender and stays silent unless
    // a newer build exists; the menu command reports every outcome.
    rvCheckForUpdate(this, event.GetEventObject() != nullptr);
}

void RvTopFrame::onAbout(wxCommandEvent&)
{
    RvAboutBox about(this);
    about.ShowModal();
}

void RvTopFrame::onPeriodicity(wxCommandEvent& event)
{
    if (auto* chartWindow = dynamic_cast<WndChartFrame*>(GetActiveChild()))
        chartWindow->onPeriodicity(event);
    else
        event.Skip();
}

void RvTopFrame::onUpdatePeriodicity(wxUpdateUIEvent& event)
{
    auto* chartWindow = dynamic_cast<WndChartFrame*>(GetActiveChild());
    event.Enable(chartWindow != nullptr);
    if (chartWindow)
        chartWindow->onUpdatePeriodicity(event);
}
