/*
 * The dialog keeps its list book and OK button, and the panel its text control, in protected
 * pointers for derived classes to fill and bind.
 */
#pragma once
// Forms of the licence-text viewer: the window with its list book, and one
// page holding a read-only text.
#include <wx/dialog.h>
#include <wx/listbook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class FBDlgThirdPartyLicenseBase : public wxDialog {
public:
    // The size is handed to rvSetDesignedSize, not to the wxDialog constructor.
    FBDlgThirdPartyLicenseBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxString& title = "Third party licences", const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxSize(650, 563),
                               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~FBDlgThirdPartyLicenseBase() override;

protected:
    wxStaticText* m_staticTextIntro;
    // Has no pages after construction.
    wxListbook* m_listbook;
    wxStdDialogButtonSizer* m_sdbSizer;
    wxButton* m_sdbSizerOK;
};

class PanelThirdPartyLicenseBase : public wxPanel {
public:
    PanelThirdPartyLicenseBase(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxSize(639, 581), long style = wxTAB_TRAVERSAL);
    ~PanelThirdPartyLicenseBase() override;

protected:
    // Read-only for the user; program code can still set the text, which begins empty.
    wxTextCtrl* m_textCtrl;
};
