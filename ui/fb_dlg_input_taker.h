#pragma once
// Form of the one-line input dialog: prompt, label, text field, OK and Cancel.
#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class FBDlgInputTaker : public wxDialog {
public:
    explicit FBDlgInputTaker(wxWindow* parent);

protected:
    wxStaticText* m_prompt;
    wxStaticText* m_label;
    wxTextCtrl* m_input;
    wxButton* m_ok;
    wxButton* m_cancel;
};
