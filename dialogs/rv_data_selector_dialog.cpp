// The data-source selection dialog (the start-up opener is in
// rv_data_selector_dlg.cpp).
#include "dialogs/rv_data_selector_dlg.h"
#include "dialogs/rv_dialog_end.h"

#include "core/rv_error.h"
#include "core/rv_host.h"
#include "core/rv_repositories.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/artprov.h>
#include <wx/config.h>
#include <wx/msgdlg.h>

namespace {
}

RvDataSelectorDlg::RvDataSelectorDlg(wxWindow* parent)
    : FBDataSelectorDlg(parent, _("Select Price History Data"), wxSize(556, 166))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvDataSelectorDlg::onInitDialog);
    m_handlers.bind(m_formatChoice, wxEVT_CHOICE, &RvDataSelectorDlg::onFormatSelected);
    m_handlers.clicks({{m_detailsButton, &RvDataSelectorDlg::onDetails},
                       {m_browseButton, &RvDataSelectorDlg::onBrowse},
                       {m_cancelButton, &RvDataSelectorDlg::onCancel},
                       {m_okButton, &RvDataSelectorDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/data_selection.htm");
    rvGrowToSizer(this);
}

RvDataSelectorDlg::~RvDataSelectorDlg() = default;

// The return code of ShowModal is not looked at. onOk sets database when openDatabase succeeds, so
// a cancelled run of a fresh dialog returns null.
RvObjectSmartPtr<RvDatabase> RvDataSelectorDlg::selectDatabase()
{
    ShowModal();
    return database;
}

bool RvDataSelectorDlg::TransferDataToWindow()
{
    if (reader) {
        const RvAtom id = reader->getId();
        for (unsigned int i = 0; i < m_formatChoice->GetCount(); ++i) {
            // The client data is an index into readerIds and not the row number, so it is
            // range-checked before use.
            const auto index = reinterpret_cast<size_t>(m_formatChoice->GetClientData(i));
            if (index < readerIds.size() && readerIds[index] == id) {
                m_formatChoice->SetSelection(int(i));
                break;
            }
        }
    }
    m_locationText->SetValue(location.GetFullPath());
    return true;
}

bool RvDataSelectorDlg::TransferDataFromWindow()
{
    location = wxFileName(m_locationText->GetValue());
    return true;
}

void RvDataSelectorDlg::onInitDialog(wxInitDialogEvent& event)
{
    m_icon->SetBitmap(wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER));
    m_okButton->SetDefault();
    // readerIds has to be filled before the choice, and the choice before TransferDataToWindow,
    // which looks up the row of the current reader in both.
    readerIds = RvDataReaderRepository::instance().getObjNames();
    m_formatChoice->Clear();
    // Ids without a reader get no row, so rows and indices can differ: when the second of three
    // ids is not found, row 1 carries index 2.
    for (size_t i = 0; i < readerIds.size(); ++i) {
        if (const RvDataReader* r = RvDataReaderRepository::instance().getObj(readerIds[i]))
            m_formatChoice->Append(wxGetTranslation(r->getName()), reinterpret_cast<void*>(i));
    }
    event.Skip();  // the toolkit's initialisation transfers the data
    // Skip lets the default handler run after this method has returned. The direct call selects
    // the format now, because updateButtons reads the selection.
    TransferDataToWindow();
    updateButtons();
}

void RvDataSelectorDlg::updateButtons()
{
    const bool chosen = m_formatChoice->GetSelection() != wxNOT_FOUND;
    m_browseButton->Enable(chosen && (!reader || reader->getLocationType() != 0));
    // A location type of 0 marks a reader that needs no location, so OK is enabled for it with an
    // empty path. Other readers need a location first.
    m_okButton->Enable(chosen && reader &&
                       (reader->getLocationType() == 0 || (location.IsOk() && !location.GetFullPath().empty())));
}

void RvDataSelectorDlg::onFormatSelected(wxCommandEvent&)
{
    const int sel = m_formatChoice->GetSelection();
    if (sel == wxNOT_FOUND)
        return;
    const auto index = reinterpret_cast<size_t>(m_formatChoice->GetClientData(unsigned(sel)));
    if (index >= readerIds.size())
        return;
    const RvAtom id = readerIds[index];
    // Choosing the current format again returns here and so keeps the location already picked.
    if (reader && reader->getId() == id)
        return;
    reader = const_cast<RvDataReader*>(RvDataReaderRepository::instance().getObj(id));
    if (!reader)
        return;
    const int type = reader->getLocationType();
    m_browseButton->Enable(type != 0);
    // A location belongs to the format it was browsed for. It is cleared on a change, and OK stays
    // disabled until onBrowse supplies a new one, unless the type is 0.
    location.Clear();
    m_locationText->SetValue(location.GetFullPath());
    m_okButton->Enable(type == 0);
    m_detailsButton->Enable(reader->hasDetails());
}

void RvDataSelectorDlg::onDetails(wxCommandEvent&)
{
    if (reader)
        reader->showDetails(this, extraParams.get());
}

void RvDataSelectorDlg::onBrowse(wxCommandEvent&)
{
    if (!reader)
        return;
    const wxString chosen = reader->browseLocation(this);
    // An empty answer means nothing was picked: the earlier location and the state of OK stay as
    // they are.
    if (chosen.empty())
        return;
    location = wxFileName(chosen);
    m_locationText->SetValue(location.GetFullPath());
    m_okButton->Enable(true);
}

void RvDataSelectorDlg::onCancel(wxCommandEvent&)
{
    if (wxMessageBox(_("Are you sure you want to cancel?"), kRvCaption, wxYES_NO | wxICON_QUESTION, this) == wxYES)
        rvEndDialog(this, wxID_CANCEL);
}

void RvDataSelectorDlg::onOk(wxCommandEvent&)
{
    if (!reader || !Validate() || !TransferDataFromWindow())
        return;
    // The volume is kept in the folder. Without it, a path on another drive would be looked up and
    // created on the current one.
    const wxString folder = location.GetPath(wxPATH_GET_VOLUME);
    // A missing folder is created with its parents. An empty folder, as with a reader that needs
    // no location, skips the step, and a failed creation leaves the dialog open.
    if (!folder.empty() && !wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL))
        return;

    if (RvDatabase* current = RvHost::database()) {
        const wxFileName currentLocation(wxString::FromUTF8(current->getLocation()));
        // Both the reader id and the file must match for the database to count as in use. The same
        // file under another format goes on to be opened.
        if (current->getReaderId() == reader->getId() && currentLocation.SameAs(location)) {
            wxMessageBox(_("Selected database is already in use."), kRvCaption, wxOK, this);
            return;
        }
    }

    int error = 0;
    // A failed open leaves database null and the dialog open, so the user can choose again and a
    // later cancel still returns null.
    database = reader->openDatabase(location.GetFullPath(), extraParams.get(), &error);
    if (!database) {
        wxMessageBox(_("There was an error while trying to open database:\n") + Rv::getErrorDesc(error), kRvCaption,
                     wxOK | wxICON_ERROR, this);
        return;
    }
    // The defaults for later starts are written after the open has succeeded, so a location that
    // fails to open does not replace a working default.
    if (wxConfigBase* config = RvHost::settings()) {
        config->Write("/app/db/default_data_path", location.GetFullPath());
        config->Write("/app/db/default_data_provider", reader->getId().string());
        if (extraParams)
            extraParams->save(config, "/app/db/default_extra_param");
        config->Flush();
    }
    rvEndDialog(this, wxID_OK);
}
