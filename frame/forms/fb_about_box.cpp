#include "frame/forms/fb_about_box.h"

#include "ui/rv_dialog_size.h"

#include <wx/sizer.h>

FBAboutBoxBase::FBAboutBoxBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, wxDefaultSize, style)
{
    // The base class was given the default size; the designed one is set here instead.
    rvSetDesignedSize(this, size);
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    SetBackgroundColour(wxColour(222, 233, 244));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);

    // The bitmap is null at this point, so the explicit size reserves the space.
    m_bitmapProduct = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(128, 128), 0);
    inner->Add(m_bitmapProduct, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    m_staticTextTitle = new wxStaticText(this, wxID_ANY, _("Tollivane Quarvel 2012"));
    // A width of -1 turns wrapping off.
    m_staticTextTitle->Wrap(-1);
    m_staticTextTitle->SetFont(wxFont(15, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    inner->Add(m_staticTextTitle, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    m_staticTextBuild = new wxStaticText(this, wxID_ANY, _("<build#>"));
    m_staticTextBuild->Wrap(-1);
    inner->Add(m_staticTextBuild, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_bitmapMaker = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(64, 64), 0);
    bottom->Add(m_bitmapMaker, 0, wxALL | wxALIGN_BOTTOM, 5);
    m_staticTextCopyright = new wxStaticText(this, wxID_ANY,
                                             _("Copyright (C) 2012-2013 Tollivane.\nAll rights reserved."));
    m_staticTextCopyright->Wrap(-1);
    bottom->Add(m_staticTextCopyright, 0, wxALL | wxALIGN_BOTTOM, 5);
    m_buttonLicense = new wxButton(this, wxID_ANY, _("Third party license ..."));
    bottom->Add(m_buttonLicense, 0, wxALL | wxALIGN_BOTTOM, 5);
    // With wxID_OK the toolkit closes the dialog by itself; the licence button has no such
    // standard id.
    m_buttonClose = new wxButton(this, wxID_OK, _("Close"));
    bottom->Add(m_buttonClose, 0, wxALL | wxALIGN_BOTTOM, 5);
    inner->Add(bottom, 1, wxEXPAND, 5);

    outer->Add(inner, 1, wxEXPAND, 5);
    // The window now owns outer, and through it the nested sizers, so none is deleted here.
    SetSizer(outer);
    Layout();
    // Centring comes last and overrides the position passed in.
    Centre(wxBOTH);
}
