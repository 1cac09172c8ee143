#include "plugins/chartvault/rv_vault_data_reader.h"

#include "core/rv_repositories.h"
#include "plugins/chartvault/rv_vault_database.h"
#include "plugins/chartvault/rv_vault_symbols.h"

#include <wx/dirdlg.h>
#include <wx/intl.h>

RvAtom RvVaultDataReader::getId() const
{
    return RvAtom(kChartvaultReaderId);
}

wxString RvVaultDataReader::getName() const
{
    return _("Chartvault Format");
}

int RvVaultDataReader::getLocationType()
{
    return 2;
}

wxString RvVaultDataReader::browseLocation(wxWindow* parent)
{
    wxDirDialog dialog(parent, _("Please select folder where (E/X)MASTER file(s) are located"));
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

bool RvVaultDataReader::hasDetails()
{
    return false;
}

int RvVaultDataReader::showDetails(wxWindow*, RvCab*)
{
    return 0;
}

RvDatabase* RvVaultDataReader::openDatabase(const wxString& location, const RvCab*, int* error)
{
    auto* database = new RvVaultDatabase(RvVaultSymbolTable::instance());
    const int rc = database->open(location.utf8_str());
    if (error)
        *error = rc;
    if (rc != 0) {
        database->release();  // a new object goes with a single release
        return nullptr;
    }
    return database;  // no reference of ours: the caller takes the first
}

namespace {

RvVaultDataReader* s_reader = nullptr;

void dropReader()
{
    if (!s_reader)
        return;
    s_reader->release();
    s_reader = nullptr;
}

// Unloading the library with the reader still registered would leave the
// registry holding code that is gone: take it out first.
struct ReaderUnloadGuard {
    ~ReaderUnloadGuard()
    {
        if (!s_reader)
            return;
        RvDataReaderRepository& repository = RvDataReaderRepository::instance();
        if (repository.getObj(s_reader->getId()) == s_reader)
            repository.delObj(s_reader);
        dropReader();
    }
} s_unloadGuard;

}  // namespace

bool vrkxMain(int type)
{
    if (type == 1) {
        auto* reader = new RvVaultDataReader;
        reader->addRef();
        dropReader();
        s_reader = reader;
        RvDataReaderRepository::instance().addObj(s_reader);
    } else if (type == 2) {
        RvDataReaderRepository::instance().delObj(s_reader);
        dropReader();
    }
    return true;
}
