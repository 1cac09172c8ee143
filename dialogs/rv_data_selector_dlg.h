#pragma once
// Choice of the price-history data source, and the opening of the default
// database at start-up.
#include "core/rv_database.h"
#include "core/rv_object.h"

class RvDataSelectorDlg {
public:
    // Opens the database named by the "/app/db/" keys; else the history database
    // file "hist.vrkdb" in the "data" folder of the user data folder. Only a name
    // whose file is missing (and cannot be made) or incompatible leads on to the
    // next one (hist1.vrkdb, hist2.vrkdb, ...); a file that exists but cannot be
    // opened now, such as one that another process keeps locked, ends the search.
    // Null when nothing could be opened; error (when not null) then receives the
    // reader's code for the name that ended the search, or is left alone when
    // there was no reader to ask.
    static RvObjectSmartPtr<RvDatabase> openDefaultDatabase(int* error = nullptr);

    // Reader of the history database plug-in, the fallback.
    static const char* const kHistoryReaderId;
    // How many fallback file names are tried before giving up.
    static const int kMaxFallbackFiles = 100;
};
