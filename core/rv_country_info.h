#pragma once
// The countries by two-letter code, indexed by Rv::RvCountryID.

#include "core/rv_types.h"

#include <wx/string.h>

struct RvCountryInfo {
    wxString name;  // English, in capitals; not translated
    char code[4];   // two letters and NULs
};

class RvCountryInfoTable {
public:
    // 240 rows; the last is NO COUNTRY (ZZ).
    static constexpr unsigned int kNumRows = 240;

    RvCountryInfoTable& operator=(const RvCountryInfoTable&) { return *this; }

    // Ids and indices outside the table give NO COUNTRY.
    static const RvCountryInfo& getCountryInfoFromId(Rv::RvCountryID id);
    static const RvCountryInfo& getCountryInfoAt(unsigned int index);
    // The rows before NO COUNTRY: 239.
    static unsigned int getNumCountry();
    // The name of the first row with exactly this code; "NO COUNTRY" when none.
    static wxString getCountryNameFromCode(const char* code);
};
