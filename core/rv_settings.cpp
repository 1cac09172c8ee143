#include "core/rv_settings.h"

wxConfigEx::wxConfigEx()
    // A registry-style store saves nothing on this platform: use a local file.
    : wxFileConfig("Quarvel Pro 2012", "Tollivane", wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE)
{
}

wxConfigEx::~wxConfigEx() = default;
