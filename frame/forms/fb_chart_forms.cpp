#include "frame/forms/fb_chart_forms.h"

#include <wx/intl.h>

FBChartExportDlg::FBChartExportDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_startLabel = new wxStaticText(this, wxID_ANY, _("&Start Date:"));
    row->Add(m_startLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_startDate = new wxDatePickerCtrl(this, wxID_ANY);
    row->Add(m_startDate, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_endLabel = new wxStaticText(this, wxID_ANY, _("&End Date:"));
    row->Add(m_endLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_endDate = new wxDatePickerCtrl(this, wxID_ANY);
    row->Add(m_endDate, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_updateButton = new wxButton(this, wxID_ANY, _("&Update preview"));
    row->Add(m_updateButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_mainSizer->Add(row, 0, wxEXPAND, 5);
    m_previewLabel = new wxStaticText(this, wxID_ANY, _("Preview:"));
    m_mainSizer->Add(m_previewLabel, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    SetSizer(m_mainSizer);
    Layout();

    Bind(wxEVT_INIT_DIALOG, &FBChartExportDlg::initDialog, this);
    m_updateButton->Bind(wxEVT_BUTTON, &FBChartExportDlg::updatePreview, this);
}

FBChartExportDlg::~FBChartExportDlg()
{
    Unbind(wxEVT_INIT_DIALOG, &FBChartExportDlg::initDialog, this);
    m_updateButton->Unbind(wxEVT_BUTTON, &FBChartExportDlg::updatePreview, this);
}
