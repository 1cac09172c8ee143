/*
 * Protected control pointers let the derived RvAboutBox fill in what varies once this base
 * constructor has run: it sets the title text in its own constructor, and the logos and build date
 * when the dialog is initialised.
 */
#pragma once
// Form of the about box: logos, title, build date, copyright line and buttons.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

class FBAboutBoxBase : public wxDialog {
public:
    FBAboutBoxBase(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _("About Tollivane Quarvel"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(605, 362), long style = 0);

protected:
    wxStaticBitmap* m_bitmapProduct;
    wxStaticText* m_staticTextTitle;
    wxStaticText* m_staticTextBuild;
    wxStaticBitmap* m_bitmapMaker;
    wxStaticText* m_staticTextCopyright;
    wxButton* m_buttonLicense;
    wxButton* m_buttonClose;
};
