#include "core/rv_default_database.h"

#include "core/rv_cab.h"
#include "core/rv_data_reader.h"
#include "core/rv_error.h"
#include "core/rv_host.h"
#include "core/rv_repositories.h"
#include "core/wxe_standard_paths.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/intl.h>

const char* const kRvHistoryReaderId = "com.Tollivane.Quarvel.vrkdb";

namespace {

// Why the reader could not read a file it found damaged.
wxString damageOf(const wxFileName& file)
{
    return file.GetSize() == 0 ? wxGetTranslation("the file is empty")
                               : wxGetTranslation("the file is damaged or is not a price-history database");
}

}  // namespace

RvObjectSmartPtr<RvDatabase> rvOpenDefaultDatabase(int* error, wxString* notice)
{
    if (notice)
        notice->clear();
    wxConfigBase* config = RvHost::settings();
    wxString path, providerId;
    if (config) {
        path = config->Read("/app/db/default_data_path", wxString());
        providerId = config->Read("/app/db/default_data_provider", wxString());
    }
    const wxFileName location(path);
    RvObjectSmartPtr<RvCab> params(new RvCab);
    if (config)
        params->load(config, "/app/db/default_extra_param");

    auto& readers = RvDataReaderRepository::instance();
    if (!providerId.empty() && !path.empty() && (wxFileName::FileExists(path) || wxFileName::DirExists(path))) {
        if (const RvDataReader* reader = readers.getObj(RvAtom(providerId))) {
            RvObjectSmartPtr<RvDatabase> db(
                const_cast<RvDataReader*>(reader)->openDatabase(location.GetFullPath(), params.get(), nullptr));
            if (db)
                return db;
        }
    }

    const RvDataReader* reader = readers.getObj(RvAtom(kRvHistoryReaderId));
    if (!reader)
        return nullptr;
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    wxFileName dir = wxFileName::DirName(paths.GetUserDataDir());
    dir.AppendDir("data");
    wxFileName::Mkdir(dir.GetPath(), 0777, wxPATH_MKDIR_FULL);
    // A reader that refuses every name (a folder it cannot write) must not keep
    // start-up looping for ever: the attempts are bounded.
    int failure = Rv::eFailedToOpenDatabase;
    wxString damaged;  // a line for each damaged file passed over
    for (int n = 0; n < kRvMaxDefaultDatabaseFiles; ++n) {
        wxFileName file(dir.GetPath(), n == 0 ? wxString("hist") : wxString::Format("hist%d", n), "vrkdb");
        failure = Rv::eFailedToOpenDatabase;  // for a reader that gives no code
        RvObjectSmartPtr<RvDatabase> db(
            const_cast<RvDataReader*>(reader)->openDatabase(file.GetFullPath(), params.get(), &failure));
        if (db) {
            if (notice && !damaged.empty())
                *notice = damaged + wxString::Format(wxGetTranslation("The program uses \"%s\" instead; the file "
                                                                      "that could not be read is left as it is."),
                                                     file.GetFullPath());
            return db;
        }
        if (failure == Rv::eBadFormat && file.FileExists()) {
            damaged += wxString::Format(wxGetTranslation("The price-history database \"%s\" could not be read: %s.\n"),
                                        file.GetFullPath(), damageOf(file));
            continue;
        }
        // A file that is there but cannot be opened now (another process
        // writing it, say) holds the user's data: a new empty file in its
        // place would hide it.
        if (failure != Rv::eDbIncompatible && file.Exists())
            break;
    }
    if (error)
        *error = failure;
    return nullptr;
}
