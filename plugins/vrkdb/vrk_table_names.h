#pragma once
// The per-category and per-security tables of a history database are named
// after stored values. SQLite compares table names without regard to ASCII
// case, so names are also checked for collisions that way.

#include "core/rv_types.h"

#include <string>

// The stored values of one security_category row.
struct VrkCategoryRow {
    unsigned int id = 0;
    std::string securityType;  // the stored asset-class code
    std::string exchange;
    std::string country;
    std::string dataProvider;
};

namespace VrkTableNames {

// "security_list_for_" provider ":" code ["_" exchange] "_" country.
std::string listTable(const VrkCategoryRow& row);

// "price_hist_of_" provider ":" ticker "." asset code ["." exchange] "." country;
// funds (security type 4) leave the exchange out.
std::string priceTable(const VrkCategoryRow& row, const std::string& ticker);
std::string pricePrefix(const VrkCategoryRow& row);
std::string priceSuffix(const VrkCategoryRow& row);

// The asset class's security type of a stored code (unknown codes are stocks).
Rv::RvSecurityType securityTypeOf(const std::string& storedCode);

}  // namespace VrkTableNames
