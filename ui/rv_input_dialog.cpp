/*
 * Builds the dialog's behaviour on controls that the base class has created by the time the
 * constructor binds to them. OK closes it only when validation passes and the text is not empty;
 * otherwise a message appears and the dialog stays open with the focus back in the field.
 */
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_input_dialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

DlgInputTaker::DlgInputTaker(const wxString& title, const wxString& prompt, const wxString& label, wxWindow* parent)
    : FBDlgInputTaker(parent)
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &DlgInputTaker::onInitDialog);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &DlgInputTaker::onOk);
    SetTitle(title);
    m_prompt->SetLabel(prompt);
    m_label->SetLabel(label);
    rvSetDesignedSize(this, wxSize(319, 135));
    rvGrowToSizer(this);
    // Its height is what its rows need: no empty band below the buttons.
    SetClientSize(GetClientSize().x, GetMinClientSize().y);
    m_okButton->SetDefault();
}

void DlgInputTaker::setInputValidator(const wxValidator& validator)
{
    m_input->SetValidator(validator);
}

wxString DlgInputTaker::getInput() const
{
    return m_input->GetValue();
}

void DlgInputTaker::onInitDialog(wxInitDialogEvent& event)
{
    // Each showing offers the previous text for replacement.
    m_input->SetFocus();
    m_input->SelectAll();
    // Skipping lets the default wxWidgets handler run too; it transfers validator data into the
    // controls.
    event.Skip();
}

void DlgInputTaker::onOk(wxCommandEvent& /*event*/)
{
    if (Validate() && !m_input->GetValue().empty()) {
        EndModal(wxID_OK);
        return;
    }
    wxMessageBox(_("Please provide a valid input."), kRvCaption, wxOK | wxICON_ERROR | wxCENTRE, this);
    m_input->SetFocus();
}
