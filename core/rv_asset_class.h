#pragma once
// The asset classes by code, each with its display name and the security
// type that decides its price columns.

#include "core/rv_types.h"

#include <wx/string.h>

struct RvAssetClass {
    const char* code;
    wxString name;  // translated when the table is filled
    Rv::RvSecurityType securityType;
};

// All instances share one table, filled by the first construction.
class RvAssetClassTable {
public:
    RvAssetClassTable();
    RvAssetClassTable& operator=(const RvAssetClassTable&) { return *this; }

    // The row of the code (case-sensitive); unknown codes give STOCK.
    const RvAssetClass& getAssestClassFromCode(const wxString& code) const;
    unsigned int numAssetClass() const;
    // The row at index in table order; an index past the end gives row 0.
    const RvAssetClass& assetClassAt(unsigned int index) const;
};
