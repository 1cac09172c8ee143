#pragma once
// Choice of the price-history data source, and the opening of the default
// database at start-up.
#include "core/rv_database.h"
#include "core/rv_object.h"

class RvDataSelectorDlg {
public:
    // Opens the database named by the "/app/db/" keys; else the history database
    // file "hist.vrkdb" (then hist1.vrkdb, hist2.vrkdb, ...) in the "data" folder of
    // the user data folder. Null when nothing could be opened.
    static RvObjectSmartPtr<RvDatabase> openDefaultDatabase();

    // Reader of the history database plug-in, the fallback.
    static const char* const kHistoryReaderId;
    // How many fallback file names are tried before giving up.
    static const int kMaxFallbackFiles = 100;
};
