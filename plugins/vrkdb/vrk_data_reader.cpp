#include "plugins/vrkdb/vrk_data_reader.h"

#include "core/rv_repositories.h"
#include "plugins/vrkdb/vrk_database.h"
#include "plugins/vrkdb/vrk_sqlite_library.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

VrkDataReader::VrkDataReader()
    : RvLocationDataReader(kVrkReaderId, wxTRANSLATE("Quarvel History Database"), 1)  // 1: a file
{
    VrkSqliteLibrary::readerCreated();
}

VrkDataReader::~VrkDataReader()
{
    VrkSqliteLibrary::readerDestroyed();
}

wxString VrkDataReader::browseLocation(wxWindow* parent)
{
    // wxFD_OPEN alone: a new name may be typed, which creates a database.
    const wxString wildcard = getName() + " files (*." + "vrkdb" + ")|*." + "vrkdb";
    wxFileDialog dialog(parent, _("Please select Quarvel History Database"), wxString(), wxString(), wildcard,
                        wxFD_OPEN);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

RvDatabase* VrkDataReader::openDatabase(const wxString& location, const RvCab*, int* error)
{
    auto* database = new VrkDatabase;
    const int rc = database->open(location.utf8_str());
    if (rc != 0) {
        database->release();  // count 0: deleted, with no connection left to report
        if (error)
            *error = rc;
        return nullptr;
    }
    return database;  // the caller takes the first reference
}

namespace {

RvReaderRegistration<VrkDataReader> s_registration;

}  // namespace

bool vrkxMain(int type)
{
    return s_registration.entry(type);
}
