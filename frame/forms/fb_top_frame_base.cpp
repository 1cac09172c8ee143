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

    const int sep = wxID_SEPARATOR;
    m_productMenu = new wxMenu;
    rvAppendMenuRows(m_productMenu,
                     {{wxID_NEW, "&New Chart...", "Ctrl+N", "You can create a new chart.", wxITEM_NORMAL,
                       "RvART_new_chart"},
                      {wxID_OPEN, "&Open Saved Chart...", "Ctrl+O", "Open a previously saved chart.", wxITEM_NORMAL,
                       "RvART_open"},
                      {wxID_SAVE, "&Save Chart...", "Ctrl+S", "Save the chart being displayed.", wxITEM_NORMAL,
                       "RvART_save"},
                      {sep}});
    wxMenuItem* useTemplate = m_productMenu->AppendCheckItem(
        wxID_ANY, rvMenuLabel("&Use Default Template", "F7"),
        rvMenuHelp("Default Template if specified in Preferences then it will be used for all new charts."));
    m_useDefaultTemplateId = useTemplate->GetId();
    rvAppendMenuRows(m_productMenu, {{sep},
                                     {wxID_PREFERENCES, "&Preferences ...", "Ctrl+K", "Opens preference dialog",
                                      wxITEM_NORMAL, "RvART_preference"},
                                     {sep},
                                     {wxID_CLOSE, "&Close", "Ctrl+F4", "Closes the active view."},
                                     {wxID_EXIT, "E&xit", "Alt+F4", "Exit Quarvel"}});
    m_menubar->Append(m_productMenu, wxGetTranslation("&Quarvel"));

    m_dataMenu = new wxMenu;
    wxMenuItem* quoteEditor = m_dataMenu->Append(wxID_ANY, rvMenuLabel("&Quote Editor..."), wxString());
    m_quoteEditorId = quoteEditor->GetId();
    rvAppendMenuRows(m_dataMenu, {{sep},
                                  {ID_DATABASE_INFO, "Database &Info ..."},
                                  {ID_CHANGE_DATABASE, "&Change Database ...", nullptr,
                                   "Change price history database.", wxITEM_NORMAL, "RvART_database"}});
    m_menubar->Append(m_dataMenu, wxGetTranslation("&Data"));

    m_toolsMenu = new wxMenu;
    rvAppendMenuRows(m_toolsMenu, {{ID_FIND_STOCK_IDEAS, "&Find Stock Ideas...", "Ctrl+F",
                                    "Find stocks ideas based on a trading system.", wxITEM_NORMAL, "RvART_stock_idea"},
                                   {sep},
                                   {ID_SIMPLE_SYSTEM_TESTER, "&Simple System Tester...", "Ctrl+T",
                                    "Test trading system on past data.", wxITEM_NORMAL, "RvART_system_tester"},
                                   {sep},
                                   {ID_MANAGE_TRADING_SYSTEMS, "&Manage Trading Systems...", "Ctrl+Shift+M",
                                    "Edit, create, and delete trading systems.", wxITEM_NORMAL,
                                    "RvART_manage_systems"}});
    m_menubar->Append(m_toolsMenu, wxGetTranslation("&Tools"));

    m_helpMenu = new wxMenu;
    rvAppendMenuRows(m_helpMenu, {{wxID_HELP, "Tollivane Quarvel &Help", "F1", "Opens Quarvel mannual", wxITEM_NORMAL,
                                   "RvART_help"},
                                  {ID_INDICATORS_HELP, "Quarvel Indicators help", nullptr,
                                   "Opens help document of indicators", wxITEM_NORMAL, "RvART_indic_help"},
                                  {sep},
                                  {ID_CHECK_FOR_UPDATE, "Check for &Update ...", nullptr,
                                   "Check for latest available update"},
                                  {sep},
                                  {wxID_ABOUT, "&About Tollivane Quarvel ...", nullptr, "Opens About Box"}});
    m_menubar->Append(m_helpMenu, wxGetTranslation("&Help"));

    SetMenuBar(m_menubar);
}
