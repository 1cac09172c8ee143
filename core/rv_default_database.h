#pragma once
// The database the program opens at start-up.

#include "core/rv_database.h"
#include "core/rv_object.h"

#include <wx/string.h>

// Reader of the history database plug-in, the fallback.
extern const char* const kRvHistoryReaderId;
// How many fallback file names are tried before giving up.
constexpr int kRvMaxDefaultDatabaseFiles = 100;

// Opens the database named by the "/app/db/" keys; else the history database
// file "hist.vrkdb" in the "data" folder of the user data folder. Only a name
// whose file is missing (and cannot be made), incompatible (another
// version) or unreadable (damaged, eBadFormat) leads on to the next one
// (hist1.vrkdb, hist2.vrkdb, ...); a file that exists but cannot be opened
// now, such as one that another process keeps locked, ends the search.
// Null when nothing could be opened; error (when not null) then receives the
// reader's code for the name that ended the search, or is left alone when
// there was no reader to ask. A damaged file is never changed: when one was
// passed over, *notice (when given) receives what to tell the user (which
// file could not be read, why, and which is used instead); else it is
// left empty.
RvObjectSmartPtr<RvDatabase> rvOpenDefaultDatabase(int* error = nullptr, wxString* notice = nullptr);
