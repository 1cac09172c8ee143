#pragma once
// Form of the main window: status bar and the four menus; the window binds
// their commands.

#include <wx/menu.h>
#include <wx/mdi.h>

class FBTopFrameBase : public wxMDIParentFrame {
public:
    FBTopFrameBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style = wxDEFAULT_FRAME_STYLE);

    // The two items made with id -1 get their ids from the toolkit.
    int useDefaultTemplateId() const { return m_useDefaultTemplateId; }
    int quoteEditorId() const { return m_quoteEditorId; }

protected:
    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_productMenu = nullptr;
    wxMenu* m_dataMenu = nullptr;
    wxMenu* m_toolsMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;

private:
    int m_useDefaultTemplateId = wxID_ANY;
    int m_quoteEditorId = wxID_ANY;
};
