#pragma once
// The history database plug-in as the program loads it (from the program
// folder) and a new hist.vrkdb with one security, for tests of real charts.
// Needs the application of indicator_fixture.h.

#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"

#include <string>

namespace qtest {

// The program folder with its plug-ins (QUARVEL_BIN_DIR, which ctest sets), or null.
const char* programFolder();

// Loads plugins/vrkdb.vrkx of the program folder into the application and
// gives its reader; fails the test when either is missing.
void loadHistoryPlugin(RvDataReader*& reader);

// A new folder/hist.vrkdb through the reader with "US.NYSE.STOCK" holding the
// security "QRV" ("Quarvel Test Corp") with the bars saved; fails the test
// when a step fails.
struct HistoryDatabase {
    RvObjectSmartPtr<RvDatabase> db;
    RvObjectSmartPtr<RvSecurity> security;
};
void createHistoryDatabase(RvDataReader* reader, const std::string& folder, RvPriceHistory* bars, HistoryDatabase& out);

}  // namespace qtest
