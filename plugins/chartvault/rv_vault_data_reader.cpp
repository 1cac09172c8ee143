/*
 * Connects chart folders to the host program: a dialog supplies a location, openDatabase turns it
 * into a loaded RvVaultDatabase, and vrkxMain hands the host's call to a static registration
 * object. Databases opened here work on the symbol table that RvVaultSymbolTable::instance
 * returns.
 */
#include "plugins/chartvault/rv_vault_data_reader.h"

#include "core/rv_repositories.h"
#include "plugins/chartvault/rv_vault_database.h"
#include "plugins/chartvault/rv_vault_symbols.h"

#include <wx/dirdlg.h>
#include <wx/intl.h>

RvVaultDataReader::RvVaultDataReader()
    : RvLocationDataReader(kChartvaultReaderId, wxTRANSLATE("Chartvault Format"), 2)  // 2: a folder
{
}

wxString RvVaultDataReader::browseLocation(wxWindow* parent)
{
    wxDirDialog dialog(parent, _("Please select folder where (E/X)MASTER file(s) are located"));
    // Cancelling gives an empty text, which loadFolder refuses as a location.
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

RvDatabase* RvVaultDataReader::openDatabase(const wxString& location, const RvCab*, int* error)
{
    auto* database = new RvVaultDatabase(RvVaultSymbolTable::instance());
    const int rc = database->open(location.utf8_str());
    // Written on success too, where it becomes 0.
    if (error)
        *error = rc;
    if (rc != 0) {
        database->release();  // a new object goes with a single release
        return nullptr;
    }
    return database;  // no reference of ours: the caller takes the first
}

namespace {

RvReaderRegistration<RvVaultDataReader> s_registration;

}  // namespace

bool vrkxMain(int type)
{
    return s_registration.entry(type);
}
