#pragma once
// The data reader of history-database files (".vrkdb") and the plug-in's
// entry point.

#include "core/rv_data_reader.h"

class VrkDataReader : public RvLocationDataReader {
public:
    // The reader keeps SQLite initialised while it lives.
    VrkDataReader();
    ~VrkDataReader() override;

    wxString browseLocation(wxWindow* parent) override;
    // Opens (creating when missing) the file: a new database with count 0, or
    // null with 34, 50 or a negated SQLite code stored through error.
    RvDatabase* openDatabase(const wxString& location, const RvCab* params, int* error) override;
};

// 1 registers the reader, 2 unregisters it; always true.
extern "C" __attribute__((visibility("default"))) bool vrkxMain(int type);
