/*
 * Loads the history plug-in from the program folder, then uses its reader to build a database with
 * one category, one security and saved bars. The loader must run first, since the reader it gives
 * is what opens the database. A failed ASSERT leaves just the helper it stands in, so a caller has
 * to check for a fatal failure before going on.
 */
#include "database_fixture.h"

#include "app/rv_application.h"
#include "core/rv_repositories.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qtest {

const char* programFolder()
{
    return std::getenv("QUARVEL_BIN_DIR");
}

void loadHistoryPlugin(RvDataReader*& reader)
{
    // Cleared first, so an early return leaves null and not an old pointer.
    reader = nullptr;
    const char* binDir = programFolder();
    ASSERT_NE(binDir, nullptr) << "QUARVEL_BIN_DIR is set by ctest";
    ASSERT_EQ(RvApplication::getApp()->loadPlugin(wxString::FromUTF8(std::string(binDir) + "/plugins/vrkdb.vrkx")), 0);
    reader = const_cast<RvDataReader*>(
        RvDataReaderRepository::instance().getObj(RvAtom("com.Tollivane.Quarvel.vrkdb")));
    ASSERT_NE(reader, nullptr);
}

void createHistoryDatabase(RvDataReader* reader, const std::string& folder, RvPriceHistory* bars, HistoryDatabase& out)
{
    out.db = reader->openDatabase(folder + "/hist.vrkdb", nullptr, nullptr);
    ASSERT_TRUE(out.db);
    RvObjectSmartPtr<RvCategory> category(out.db->addCategory("US.NYSE.STOCK", "none"));
    ASSERT_TRUE(category);
    out.security = category->addSecurity("QRV", "Quarvel Test Corp");
    ASSERT_TRUE(out.security);
    ASSERT_EQ(out.security->savePriceHistory(bars), 0);
}

}  // namespace qtest
