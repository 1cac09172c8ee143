#pragma once
// Form of the one-line input dialog: prompt, label, text field, OK and Cancel.
#include <wx/dialog.h>

#include "ui/rv_form.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

class FBDlgInputTaker : public rv::form::BarDialog {
public:
    explicit FBDlgInputTaker(wxWindow* parent);

protected:
    wxStaticText* m_prompt;
    wxStaticText* m_label;
    wxTextCtrl* m_input;
};
