#include "frame/forms/fb_dlg_third_party_license.h"

#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/button.h>
#include <wx/listctrl.h>

FBDlgThirdPartyLicenseBase::FBDlgThirdPartyLicenseBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, wxDefaultSize, style)
{
    rvSetDesignedSize(this, size);
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    m_staticTextIntro = new wxStaticText(
        this, wxID_ANY,
        "Quarvel uses few third party programs.\nThere are some programs that make it necessary to show their "
        "Copyright notices.\nHere is a list of all such third party programs and their licenses.",
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    m_staticTextIntro->Wrap(-1);
    sizer->Add(m_staticTextIntro, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    m_listbook = new wxListbook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);
    // Small icons instead of large ones. A list book without images may
    // already show a plain report list (GTK does), which is left alone: the
    // generic list switched from report to small icons never finishes laying out.
    if (wxListView* list = m_listbook->GetListView()) {
        long listStyle = list->GetWindowStyleFlag();
        if (listStyle & wxLC_ICON) {
            listStyle &= ~wxLC_ICON;
            listStyle |= wxLC_SMALL_ICON;
            list->SetWindowStyleFlag(listStyle);
        }
    }
    sizer->Add(m_listbook, 1, wxEXPAND | wxALL, 5);

    m_sdbSizer = rv::form::buttonBar(this, {{wxID_OK, &m_sdbSizerOK}});
    sizer->Add(m_sdbSizer, 0, wxEXPAND | wxBOTTOM, 5);

    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);
}

FBDlgThirdPartyLicenseBase::~FBDlgThirdPartyLicenseBase() = default;

PanelThirdPartyLicenseBase::PanelThirdPartyLicenseBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_textCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    // The text scrolls: its length must not size the page.
    m_textCtrl->SetMinSize(wxSize(200, 150));
    sizer->Add(m_textCtrl, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    Layout();
}

PanelThirdPartyLicenseBase::~PanelThirdPartyLicenseBase() = default;
