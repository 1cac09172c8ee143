#include "frame/forms/fb_top_frame_base.h"

#include "frame/rv_command_ids.h"
#include "ui/rv_menu_text.h"

#include <wx/intl.h>
#include <wx/statusbr.h>

FBTopFrameBase::FBTopFrameBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxMDIParentFrame(parent, id, title, pos, size, style)
{
    CreateStatusBar(1, wxST_SIZEGRIP);
    m_menubar = new wxMenuBar;

    m_productMenu = new wxMenu;
    m_productMenu->Append(wxID_NEW, rvMenuLabel("&New Chart...", "Ctrl+N"), rvMenuHelp("You can create a new chart."));
    m_productMenu->Append(wxID_OPEN, rvMenuLabel("&Open Saved Chart...", "Ctrl+O"), rvMenuHelp("Open a previously saved chart."));
    m_productMenu->Append(wxID_SAVE, rvMenuLabel("&Save Chart...", "Ctrl+S"), rvMenuHelp("Save the chart being displayed."));
    m_productMenu->AppendSeparator();
    wxMenuItem* useTemplate = m_productMenu->AppendCheckItem(
        wxID_ANY, rvMenuLabel("&Use Default Template", "F7"),
        rvMenuHelp("Default Template if specified in Preferences then it will be used for all new charts."));
    m_useDefaultTemplateId = useTemplate->GetId();
    m_productMenu->AppendSeparator();
    m_productMenu->Append(wxID_PREFERENCES, rvMenuLabel("&Preferences ...", "Ctrl+K"), rvMenuHelp("Opens preference dialog"));
    m_productMenu->AppendSeparator();
    m_productMenu->Append(wxID_CLOSE, rvMenuLabel("&Close", "Ctrl+F4"), rvMenuHelp("Closes the active view."));
    m_productMenu->Append(wxID_EXIT, rvMenuLabel("E&xit", "Alt+F4"), rvMenuHelp("Exit Quarvel"));
    m_menubar->Append(m_productMenu, wxGetTranslation("&Quarvel"));

    m_dataMenu = new wxMenu;
    wxMenuItem* quoteEditor = m_dataMenu->Append(wxID_ANY, rvMenuLabel("&Quote Editor..."), wxString());
    m_quoteEditorId = quoteEditor->GetId();
    m_dataMenu->AppendSeparator();
    m_dataMenu->Append(ID_DATABASE_INFO, rvMenuLabel("Database &Info ..."), wxString());
    m_dataMenu->Append(ID_CHANGE_DATABASE, rvMenuLabel("&Change Database ..."), rvMenuHelp("Change price history database."));
    m_menubar->Append(m_dataMenu, wxGetTranslation("&Data"));

    m_toolsMenu = new wxMenu;
    m_toolsMenu->Append(ID_FIND_STOCK_IDEAS, rvMenuLabel("&Find Stock Ideas...", "Ctrl+F"),
                        rvMenuHelp("Find stocks ideas based on a trading system."));
    m_toolsMenu->AppendSeparator();
    m_toolsMenu->Append(ID_SIMPLE_SYSTEM_TESTER, rvMenuLabel("&Simple System Tester...", "Ctrl+T"),
                        rvMenuHelp("Test trading system on past data."));
    m_toolsMenu->AppendSeparator();
    m_toolsMenu->Append(ID_MANAGE_TRADING_SYSTEMS, rvMenuLabel("&Manage Trading Systems...", "Ctrl+Shift+M"),
                        rvMenuHelp("Edit, create, and delete trading systems."));
    m_menubar->Append(m_toolsMenu, wxGetTranslation("&Tools"));

    m_helpMenu = new wxMenu;
    m_helpMenu->Append(wxID_HELP, rvMenuLabel("Tollivane Quarvel &Help", "F1"), rvMenuHelp("Opens Quarvel mannual"));
    m_helpMenu->Append(ID_INDICATORS_HELP, rvMenuLabel("Quarvel Indicators help"), rvMenuHelp("Opens help document of indicators"));
    m_helpMenu->AppendSeparator();
    m_helpMenu->Append(ID_CHECK_FOR_UPDATE, rvMenuLabel("Check for &Update ..."), rvMenuHelp("Check for latest available update"));
    m_helpMenu->AppendSeparator();
    m_helpMenu->Append(wxID_ABOUT, rvMenuLabel("&About Tollivane Quarvel ..."), rvMenuHelp("Opens About Box"));
    m_menubar->Append(m_helpMenu, wxGetTranslation("&Help"));

    SetMenuBar(m_menubar);
    connectAll(true);
}

FBTopFrameBase::~FBTopFrameBase()
{
    connectAll(false);
}

void FBTopFrameBase::connectAll(bool on)
{
    // Bound through member pointers: the virtual handlers dispatch to the
    // subclass's overrides.
    auto command = [&](int id, void (FBTopFrameBase::*handler)(wxCommandEvent&)) {
        on ? Bind(wxEVT_MENU, handler, this, id) : (void)Unbind(wxEVT_MENU, handler, this, id);
    };
    auto update = [&](int id, void (FBTopFrameBase::*handler)(wxUpdateUIEvent&)) {
        on ? Bind(wxEVT_UPDATE_UI, handler, this, id) : (void)Unbind(wxEVT_UPDATE_UI, handler, this, id);
    };
    on ? Bind(wxEVT_CLOSE_WINDOW, &FBTopFrameBase::onCloseWindow, this)
       : (void)Unbind(wxEVT_CLOSE_WINDOW, &FBTopFrameBase::onCloseWindow, this);
    command(wxID_NEW, &FBTopFrameBase::onNewChart);
    command(wxID_OPEN, &FBTopFrameBase::onOpenChart);
    command(wxID_SAVE, &FBTopFrameBase::onSaveChart);
    update(wxID_SAVE, &FBTopFrameBase::onUpdateSaveChart);
    command(m_useDefaultTemplateId, &FBTopFrameBase::onUseDefaultTemplate);
    update(m_useDefaultTemplateId, &FBTopFrameBase::onUpdateUseDefaultTemplate);
    command(wxID_PREFERENCES, &FBTopFrameBase::onPreferences);
    command(wxID_CLOSE, &FBTopFrameBase::onCloseView);
    update(wxID_CLOSE, &FBTopFrameBase::onUpdateCloseView);
    command(wxID_EXIT, &FBTopFrameBase::onExit);
    command(m_quoteEditorId, &FBTopFrameBase::onQuoteEditor);
    update(m_quoteEditorId, &FBTopFrameBase::onUpdateQuoteEditor);
    command(ID_DATABASE_INFO, &FBTopFrameBase::onDatabaseInfo);
    command(ID_CHANGE_DATABASE, &FBTopFrameBase::onChangeDatabase);
    command(ID_FIND_STOCK_IDEAS, &FBTopFrameBase::onFindStockIdeas);
    update(ID_FIND_STOCK_IDEAS, &FBTopFrameBase::onUpdateFindStockIdeas);
    command(ID_SIMPLE_SYSTEM_TESTER, &FBTopFrameBase::onSimpleSystemTester);
    command(ID_MANAGE_TRADING_SYSTEMS, &FBTopFrameBase::onManageTradingSystems);
    command(wxID_HELP, &FBTopFrameBase::onHelp);
    command(ID_INDICATORS_HELP, &FBTopFrameBase::onIndicatorsHelp);
    command(ID_CHECK_FOR_UPDATE, &FBTopFrameBase::onCheckForUpdate);
    command(wxID_ABOUT, &FBTopFrameBase::onAbout);
}
