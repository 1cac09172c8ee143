/*
 * Builds table names from a category row's stored values, so a changed value leads to a different
 * table. A price table's name is the prefix, the ticker and the suffix joined.
 */
#include "plugins/vrkdb/vrk_table_names.h"

#include "core/rv_asset_class.h"

namespace VrkTableNames {

std::string listTable(const VrkCategoryRow& row)
{
    std::string name = "security_list_for_" + row.dataProvider + ":" + row.securityType;
    // An empty exchange takes its underscore with it: provider P, code S and country US give
    // security_list_for_P:S_US.
    if (!row.exchange.empty())
        name += "_" + row.exchange;
    return name + "_" + row.country;
}

std::string pricePrefix(const VrkCategoryRow& row)
{
    return "price_hist_of_" + row.dataProvider + ":";
}

std::string priceSuffix(const VrkCategoryRow& row)
{
    const RvAssetClass& assetClass = RvAssetClassTable().getAssestClassFromCode(wxString::FromUTF8(row.securityType));
    std::string suffix = std::string(".") + assetClass.code;
    // Unlike in listTable, an empty exchange keeps its dot, so the name then has two dots before
    // the country.
    if (assetClass.securityType != Rv::eFund)
        suffix += "." + row.exchange;
    return suffix + "." + row.country;
}

std::string priceTable(const VrkCategoryRow& row, const std::string& ticker)
{
    return pricePrefix(row) + ticker + priceSuffix(row);
}

Rv::RvSecurityType securityTypeOf(const std::string& storedCode)
{
    return RvAssetClassTable().getAssestClassFromCode(wxString::FromUTF8(storedCode)).securityType;
}

}  // namespace VrkTableNames
