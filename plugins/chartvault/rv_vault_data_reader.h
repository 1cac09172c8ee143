#pragma once
// The data reader of chart-data folders and the plug-in's entry point.

#include "core/rv_data_reader.h"

// Repository key of the reader; databases answer it even after the reader is gone.
constexpr const char* kChartvaultReaderId = "com.Tollivane.Quarvel.chartvault";

class RvVaultDataReader : public RvLocationDataReader {
public:
    RvVaultDataReader();
    wxString browseLocation(wxWindow* parent) override;
    RvDatabase* openDatabase(const wxString& location, const RvCab* params, int* error) override;
};

// 1 registers the reader, 2 unregisters it; always true.
extern "C" __attribute__((visibility("default"))) bool vrkxMain(int type);
