/*
 * Checks two lookup tables: asset classes found by code or index, and countries found by id, index
 * or code. Each test runs an array of cases through the lookups and then probes the rows at the
 * ends. A lookup that finds nothing must yield a usable fallback row, so the misses are tested as
 * carefully as the hits.
 */
#include "core/rv_asset_class.h"
#include "core/rv_country_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RvAssetClassTable, LookupAndFallback)
{
    const RvAssetClassTable table;
    EXPECT_EQ(table.numAssetClass(), 28u);

    struct Case {
        const char* code;
        const char* expectedCode;
        const char* name;
        Rv::RvSecurityType type;
    };
    const Case cases[] = {
        {"MF", "MF", "Mutual Fund", Rv::eFund},
        {"EQFU", "EQFU", "Stock Future", Rv::eFuture},
        {"CFPE", "CFPE", "Commodity Future Put European", Rv::eOption},
        {"stock", "STOCK", "Stock", Rv::eSpot},  // codes are case-sensitive
        {"", "STOCK", "Stock", Rv::eSpot},
        {"NOPE", "STOCK", "Stock", Rv::eSpot},
    };
    for (const Case& c : cases) {
        const RvAssetClass& row = table.getAssestClassFromCode(c.code);
        EXPECT_STREQ(row.code, c.expectedCode) << c.code;
        EXPECT_EQ(row.name, c.name) << c.code;
        EXPECT_EQ(row.securityType, c.type) << c.code;
    }
    EXPECT_STREQ(table.assetClassAt(0).code, "EQ");
    EXPECT_STREQ(table.assetClassAt(27).code, "FUND");
    // Index 28 is one past the last of the 28 rows and gives EQ, the code of row 0. An unknown
    // code falls back to STOCK instead, so the two lookups have different fallbacks.
    EXPECT_STREQ(table.assetClassAt(28).code, "EQ");
}

TEST(RvCountryInfoTable, Ends)
{
    EXPECT_EQ(RvCountryInfoTable::getNumCountry(), 239u);
    struct Case {
        int id;
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {0, "CANADA", "CA"},     {3, "UNITED KINGDOM", "UK"}, {6, "JAPAN", "JP"},        {7, "AFGHANISTAN", "AF"},
        {238, "ZIMBABWE", "ZW"}, {239, "NO COUNTRY", "ZZ"},   {240, "NO COUNTRY", "ZZ"}, {-1, "NO COUNTRY", "ZZ"},
    };
    for (const Case& c : cases) {
        const RvCountryInfo& byId = RvCountryInfoTable::getCountryInfoFromId(c.id);
        EXPECT_EQ(byId.name, c.name) << c.id;
        EXPECT_STREQ(byId.code, c.code) << c.id;
        // The codes have two letters, so the string comparison stops at byte 2. This looks at the
        // byte after it.
        EXPECT_EQ(byId.code[3], '\0');
        // Compares addresses: id and index must name the very same object, also for 239 and 240
        // past the last country. An id of -1 is left out because the cast would turn it into a
        // huge index.
        if (c.id >= 0) {
            EXPECT_EQ(&RvCountryInfoTable::getCountryInfoAt(static_cast<unsigned int>(c.id)), &byId);
        }
    }
    // Rows 7 to 238 are in alphabetical order.
    for (unsigned int i = 8; i < 239; ++i)
        EXPECT_LT(RvCountryInfoTable::getCountryInfoAt(i - 1).name, RvCountryInfoTable::getCountryInfoAt(i).name) << i;

    EXPECT_EQ(RvCountryInfoTable::getCountryNameFromCode("UK"), "UNITED KINGDOM");
    // The table knows the United Kingdom as UK only, and lower case does not match.
    EXPECT_EQ(RvCountryInfoTable::getCountryNameFromCode("GB"), "NO COUNTRY");
    EXPECT_EQ(RvCountryInfoTable::getCountryNameFromCode("ZZ"), "NO COUNTRY");
    EXPECT_EQ(RvCountryInfoTable::getCountryNameFromCode("uk"), "NO COUNTRY");
    EXPECT_EQ(RvCountryInfoTable::getCountryNameFromCode(""), "NO COUNTRY");
    EXPECT_EQ(RvCountryInfoTable::getCountryNameFromCode(nullptr), "NO COUNTRY");
}

}  // namespace
