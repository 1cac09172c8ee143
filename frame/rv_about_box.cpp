/*
 * The constructor binds the handlers and sets the title; the pictures and build date follow when
 * the dialog is initialised, just before it is shown.
 */
#include "frame/rv_about_box.h"

#include "core/rv_xml_utils.h"
#include "frame/dlg_third_party_license.h"
#include "ui/rv_art_ids.h"
#include "ui/rv_art_utils.h"

RvAboutBox::RvAboutBox(wxWindow* parent) : FBAboutBoxBase(parent, wxID_ANY, _("About Tollivane Quarvel"))
{
    // The base constructor has already made the buttons, so binding to them is possible here.
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvAboutBox::onInitDialog);
    m_handlers.bind(m_buttonLicense, wxEVT_BUTTON, &RvAboutBox::onThirdPartyLicense);
    m_staticTextTitle->SetLabel("Tollivane Quarvel Pro 2012");
}

void RvAboutBox::onInitDialog(wxInitDialogEvent&)
{
    // The toolkit's own init-dialog processing is not wanted: nothing to transfer.
    m_bitmapProduct->SetIcon(getArtIcon(RvArt::kProductLogo, RvArtClient, wxSize(128, 128)));
    m_bitmapMaker->SetBitmap(getArtBitmap(RvArt::kMakerLogo, RvArtClient, wxSize(64, 64)));
    m_staticTextBuild->SetLabel(_("Build date: ") + formatTimestamp(kBuildDate, "%Y-%m-%d"));
    m_buttonClose->SetDefault();
    // Must come last, since the new pictures and text change the space the controls need.
    Layout();
}

void RvAboutBox::onThirdPartyLicense(wxCommandEvent&)
{
    // A local object suffices, as ShowModal returns only after the dialog is closed.
    DlgThirdPartyLicense dialog(this);
    dialog.ShowModal();
}
