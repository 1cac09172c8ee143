/*
 * Builds the dialog as a column of prompt, labelled text field and button bar, keeping the three
 * controls in protected members so that a derived class can reach them.
 */
#include "ui/fb_dlg_input_taker.h"

#include "ui/rv_form.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

FBDlgInputTaker::FBDlgInputTaker(wxWindow* parent) : rv::form::BarDialog(parent, wxID_ANY, _("Provide Input"))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_prompt = new wxStaticText(this, wxID_ANY, _("Provide Input"));
    top->Add(m_prompt, 0, wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_label = rv::form::label(row, this, _("Name:"), {0, wxALIGN_CENTER_VERTICAL | wxALL, 5});
    m_input = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    // Proportion 1 gives the field the row's spare width.
    row->Add(m_input, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    top->Add(row, 0, wxEXPAND, 5);

    top->Add(bar({wxID_OK, wxID_CANCEL}), 0, wxEXPAND, 5);

    SetSizer(top);
    Layout();
}
