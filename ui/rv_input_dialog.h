#pragma once
// Asks for one line of text. OK is taken only when the dialog validates and
// the text is not empty; the caller may give the field a validator.
#include "ui/fb_dlg_input_taker.h"
#include "ui/rv_form.h"

class wxValidator;

class DlgInputTaker : public FBDlgInputTaker {
public:
    // The strings come translated.
    DlgInputTaker(const wxString& title, const wxString& prompt, const wxString& label, wxWindow* parent);

    void setInputValidator(const wxValidator& validator);
    wxString getInput() const;

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onOk(wxCommandEvent& event);

private:
    rv::form::Handlers<DlgInputTaker> m_handlers{this};
};
