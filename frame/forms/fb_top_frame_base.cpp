#include "frame/forms/fb_top_frame_base.h"

#include "frame/rv_command_ids.h"

#include <wx/intl.h>
#include <wx/statusbr.h>

namespace {

// A translated label with its untranslated accelerator.
wxString label(const char* text, const char* accelerator = nullptr)
{
    wxString out = wxGetTranslation(text);
    if (accelerator)
        out << '\t' << accelerator;
    return out;
}

wxString help(const char* text)
{
    return *text ? wxGetTranslation(text) : wxString();
}

}  // namespace

FBTopFrameBase::FBTopFrameBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxMDIParentFrame(parent, id, title, pos, size, style)
{
    CreateStatusBar(1, wxST_SIZEGRIP);
    m_menubar = new wxMenuBar;

    m_productMenu = new wxMenu;
    m_productMenu->Append(wxID_NEW, label("&New Chart...", "Ctrl+N"), help("You can create a new chart."));
    m_productMenu->Append(wxID_OPEN, label("&Open Saved Chart...", "Ctrl+O"), help("Open a previously saved chart."));
    m_productMenu->Append(wxID_SAVE, label("&Save Chart...", "Ctrl+S"), help("Save the chart being displayed."));
    m_productMenu->AppendSeparator();
    wxMenuItem* useTemplate = m_productMenu->AppendCheckItem(
        wxID_ANY, label("&Use Default Template", "F7"),
        help("Default Template if specified in Preferences then it will be used for all new charts."));
    m_useDefaultTemplateId = useTemplate->GetId();
    m_productMenu->AppendSeparator();
    m_productMenu->Append(wxID_PREFERENCES, label("&Preferences ...", "Ctrl+K"), help("Opens preference dialog"));
    m_productMenu->AppendSeparator();
    m_productMenu->Append(wxID_CLOSE, label("&Close", "Ctrl+F4"), help("Closes the active view."));
    m_productMenu->Append(wxID_EXIT, label("E&xit", "Alt+F4"), help("Exit Quarvel"));
    m_menubar->Append(m_productMenu, wxGetTranslation("&Quarvel"));

    m_dataMenu = new wxMenu;
    wxMenuItem* quoteEditor = m_dataMenu->Append(wxID_ANY, label("&Quote Editor..."), wxString());
    m_quoteEditorId = quoteEditor->GetId();
    m_dataMenu->AppendSeparator();
    m_dataMenu->Append(ID_DATABASE_INFO, label("Database &Info ..."), wxString());
    m_dataMenu->Append(ID_CHANGE_DATABASE, label("&Change Database ..."), help("Change price history database."));
    m_menubar->Append(m_dataMenu, wxGetTranslation("&Data"));

    m_toolsMenu = new wxMenu;
    m_toolsMenu->Append(ID_FIND_STOCK_IDEAS, label("&Find Stock Ideas...", "Ctrl+F"),
                        help("Find stocks ideas based on a trading system."));
    m_toolsMenu->AppendSeparator();
    m_toolsMenu->Append(ID_SIMPLE_SYSTEM_TESTER, label("&Simple System Tester...", "Ctrl+T"),
                        help("Test trading system on past data."));
    m_toolsMenu->AppendSeparator();
    m_toolsMenu->Append(ID_MANAGE_TRADING_SYSTEMS, label("&Manage Trading Systems...", "Ctrl+Shift+M"),
                        help("Edit, create, and delete trading systems."));
    m_menubar->Append(m_toolsMenu, wxGetTranslation("&Tools"));

    m_helpMenu = new wxMenu;
    m_helpMenu->Append(wxID_HELP, label("Tollivane Quarvel &Help", "F1"), help("Opens Quarvel mannual"));
    m_helpMenu->Append(ID_INDICATORS_HELP, label("Quarvel Indicators help"), help("Opens help document of indicators"));
    m_helpMenu->AppendSeparator();
    m_helpMenu->Append(ID_CHECK_FOR_UPDATE, label("Check for &Update ..."), help("Check for latest available update"));
    m_helpMenu->AppendSeparator();
    m_helpMenu->Append(wxID_ABOUT, label("&About Tollivane Quarvel ..."), help("Opens About Box"));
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
