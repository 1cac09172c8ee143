/*
 * Creates the main window's status bar and menus from command ids, then attaches the finished menu
 * bar to the frame, which owns it from then on. Two commands have ids known only at run time, so
 * these are read back from their menu items and kept for the event bindings.
 */
#include "frame/forms/fb_top_frame_base.h"

#include "ui/rv_command_ids.h"
#include "ui/rv_commands.h"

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
    rvAppendCommands(m_productMenu, {wxID_NEW, wxID_OPEN, wxID_SAVE, sep});
    // Appended singly because its id is needed, which splits the menu's id list in two. The
    // returned item is used at once, so it must not be null.
    m_useDefaultTemplateId = rvAppendCommand(m_productMenu, kUseDefaultTemplateCommand)->GetId();
    rvAppendCommands(m_productMenu, {sep, wxID_PREFERENCES, sep, wxID_CLOSE, wxID_EXIT});
    m_menubar->Append(m_productMenu, wxGetTranslation("&Quarvel"));

    m_dataMenu = new wxMenu;
    m_quoteEditorId = rvAppendCommand(m_dataMenu, kQuoteEditorCommand)->GetId();
    rvAppendCommands(m_dataMenu, {sep, ID_DATABASE_INFO, ID_CHANGE_DATABASE});
    m_menubar->Append(m_dataMenu, wxGetTranslation("&Data"));

    m_toolsMenu = new wxMenu;
    rvAppendCommands(m_toolsMenu, {ID_FIND_STOCK_IDEAS, sep, ID_SIMPLE_SYSTEM_TESTER, sep, ID_MANAGE_TRADING_SYSTEMS});
    m_menubar->Append(m_toolsMenu, wxGetTranslation("&Tools"));

    m_helpMenu = new wxMenu;
    rvAppendCommands(m_helpMenu, {wxID_HELP, ID_INDICATORS_HELP, sep, ID_CHECK_FOR_UPDATE, sep, wxID_ABOUT});
    m_menubar->Append(m_helpMenu, wxGetTranslation("&Help"));

    SetMenuBar(m_menubar);
}
