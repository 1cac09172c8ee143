/*
 * Translates asset class codes into rows with a display name and a security type. The first table
 * object constructed copies the constant rows into one shared storage, translating the names and
 * indexing the codes; later objects find it filled and add nothing. Lookups only read that storage
 * and answer with a row even for an unknown code or index. The rows do not change after the fill,
 * so returned references stay valid.
 */
#include "core/rv_asset_class.h"

#include <wx/intl.h>

#include <map>
#include <mutex>
#include <vector>

namespace {

// The source form of a row: its name is only marked for translation and stays untranslated until
// the fill.
struct Row {
    const char* code;
    const char* name;
    Rv::RvSecurityType type;
};

// Positions matter: an unknown code falls back to row 1 and an index past the end to row 0, so new
// rows belong after these two.
const Row kRows[] = {
    {"EQ", wxTRANSLATE("Equity"), Rv::eSpot},
    {"STOCK", wxTRANSLATE("Stock"), Rv::eSpot},
    {"INDEX", wxTRANSLATE("Index"), Rv::eSpot},
    {"EQFU", wxTRANSLATE("Stock Future"), Rv::eFuture},
    {"EQCA", wxTRANSLATE("Equity Option Call American"), Rv::eOption},
    {"EQCE", wxTRANSLATE("Equity Option Call European"), Rv::eOption},
    {"EQPA", wxTRANSLATE("Equity Option Put American"), Rv::eOption},
    {"EQPE", wxTRANSLATE("Equity Option Put European"), Rv::eOption},
    {"MF", wxTRANSLATE("Mutual Fund"), Rv::eFund},
    {"ETF", wxTRANSLATE("Exchange Traded Fund"), Rv::eSpot},
    {"CMDT", wxTRANSLATE("Commodity"), Rv::eSpot},
    {"COFU", wxTRANSLATE("Commodity Future"), Rv::eFuture},
    {"COCA", wxTRANSLATE("Commodity Option Call American"), Rv::eOption},
    {"COCE", wxTRANSLATE("Commodity Option Call European"), Rv::eOption},
    {"COPA", wxTRANSLATE("Commodity Option Put American"), Rv::eOption},
    {"COPE", wxTRANSLATE("Commodity Option Put European"), Rv::eOption},
    {"FUCA", wxTRANSLATE("Equity Future Call American"), Rv::eOption},
    {"FUCE", wxTRANSLATE("Equity Future Call European"), Rv::eOption},
    {"FUPA", wxTRANSLATE("Equity Future Put American"), Rv::eOption},
    {"FUPE", wxTRANSLATE("Equity Future Put European"), Rv::eOption},
    {"CFCA", wxTRANSLATE("Commodity Future Call American"), Rv::eOption},
    {"CFCE", wxTRANSLATE("Commodity Future Call European"), Rv::eOption},
    {"CFPA", wxTRANSLATE("Commodity Future Put American"), Rv::eOption},
    {"CFPE", wxTRANSLATE("Commodity Future Put European"), Rv::eOption},
    {"SPOT", wxTRANSLATE("Spot traded"), Rv::eSpot},
    {"FUTR", wxTRANSLATE("Future"), Rv::eFuture},
    {"OPTN", wxTRANSLATE("Option"), Rv::eOption},
    {"FUND", wxTRANSLATE("Fund"), Rv::eFund},
};
// Derived from the array, so an added row is counted without a second edit.
constexpr unsigned int kNumRows = sizeof(kRows) / sizeof(kRows[0]);

// Shared storage: the rows in table order and the index of each code.
struct Storage {
    std::once_flag filled;
    std::vector<RvAssetClass> rows;
    std::map<wxString, unsigned int> byCode;
};

Storage& storage()
{
    // Built on first use, so a table object that is itself static can rely on it whatever the
    // order of static construction.
    static Storage s;
    return s;
}

}  // namespace

RvAssetClassTable::RvAssetClassTable()
{
    Storage& s = storage();
    // Filled once, in the language active at that moment.
    std::call_once(s.filled, [&s] {
        s.rows.reserve(kNumRows);
        for (unsigned int i = 0; i < kNumRows; ++i) {
            // The code pointer is copied as it is; it points to a string literal, which lives as
            // long as the program.
            s.rows.push_back(RvAssetClass{kRows[i].code, wxGetTranslation(kRows[i].name), kRows[i].type});
            s.byCode.emplace(wxString(kRows[i].code), i);
        }
    });
}

const RvAssetClass& RvAssetClassTable::getAssestClassFromCode(const wxString& code) const
{
    const Storage& s = storage();
    const auto found = s.byCode.find(code);
    // "INDEX" is found at 2 and gives that row; "index" differs in case, is not found and gives
    // row 1.
    return s.rows[found != s.byCode.end() ? found->second : 1];  // 1: STOCK
}

unsigned int RvAssetClassTable::numAssetClass() const
{
    return static_cast<unsigned int>(storage().rows.size());
}

const RvAssetClass& RvAssetClassTable::assetClassAt(unsigned int index) const
{
    const Storage& s = storage();
    // With 28 rows the last valid index is 27; 28 already gives row 0.
    return s.rows[index < s.rows.size() ? index : 0];
}
