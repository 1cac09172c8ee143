// The history database against plain SQLite loops doing the same work in
// the same run: storing 1,000,000 bars (one prepared statement, one
// transaction) and reading a 10,000-bar history back into columns.
#include "core/rv_price_history.h"
#include "plugins/vrkdb/vrk_category.h"
#include "plugins/vrkdb/vrk_database.h"
#include "plugins/vrkdb/vrk_security.h"
#include "plugins/vrkdb/vrk_statement.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

constexpr unsigned int kSavedBars = 1000000;
constexpr unsigned int kReadBars = 10000;

// One file per process in a fresh temporary folder, removed at exit.
struct BenchFolder {
    std::filesystem::path dir;
    BenchFolder()
    {
        dir = std::filesystem::temp_directory_path() / ("vrkdb_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

BenchFolder& folder()
{
    static BenchFolder f;
    return f;
}

RvObjectSmartPtr<RvPriceHistory> makeBars(unsigned int count)
{
    RvObjectSmartPtr<RvPriceHistory> h(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
    h->resize(count);
    for (unsigned int i = 0; i < count; ++i) {
        // Distinct, ascending keys; the calendar does not matter here.
        h->timestamp()[i] = 19000101000000000LL + static_cast<RvTimestamp>(i) * 1000000000LL;
        h->open()[i] = 10.0 + i % 97;
        h->high()[i] = 11.0 + i % 97;
        h->low()[i] = 9.0 + i % 97;
        h->close()[i] = 10.5 + i % 97;
        h->volume()[i] = 1000.0 + i;
    }
    return h;
}

const RvPriceHistory& savedBars()
{
    static RvObjectSmartPtr<RvPriceHistory> bars = makeBars(kSavedBars);
    return *bars;
}

const char* const kPriceColumns =
    "(timestamp INTEGER NOT NULL PRIMARY KEY UNIQUE,open FLOAT, high FLOAT, "
    "low FLOAT, close FLOAT, volume FLOAT);";

// Bars into a table of kPriceColumns through one prepared statement, inside
// the caller's transaction: false when a row is refused.
bool insertBars(sqlite3* db, const std::string& table, const RvPriceHistory& bars)
{
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, ("INSERT OR REPLACE INTO " + table + " VALUES(?,?,?,?,?,?);").c_str(), -1, &insert, nullptr);
    bool ok = insert != nullptr;
    for (unsigned int i = 0; ok && i < bars.numBars(); ++i) {
        sqlite3_bind_int64(insert, 1, bars.timestamp()[i]);
        sqlite3_bind_double(insert, 2, bars.open()[i]);
        sqlite3_bind_double(insert, 3, bars.high()[i]);
        sqlite3_bind_double(insert, 4, bars.low()[i]);
        sqlite3_bind_double(insert, 5, bars.close()[i]);
        sqlite3_bind_double(insert, 6, bars.volume()[i]);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok;
}

// Bars into a new table of kPriceColumns in one transaction: false when a
// row is refused.
bool storeBars(sqlite3* db, const std::string& table, const RvPriceHistory& bars)
{
    sqlite3_exec(db, ("CREATE TABLE " + table + kPriceColumns).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    const bool ok = insertBars(db, table, bars);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    return ok;
}

// A new plain SQLite file, closed at the end.
struct PlainDb {
    sqlite3* db = nullptr;
    explicit PlainDb(const std::string& file)
    {
        std::filesystem::remove(file);
        sqlite3_open(file.c_str(), &db);
    }
    ~PlainDb() { sqlite3_close(db); }
    PlainDb(const PlainDb&) = delete;
    PlainDb& operator=(const PlainDb&) = delete;
};

struct PluginDb {
    RvObjectSmartPtr<VrkDatabase> db{new VrkDatabase};
    RvObjectSmartPtr<RvCategory> category;
    explicit PluginDb(const std::string& file)
    {
        std::filesystem::remove(file);
        db->open(file.c_str());
        category = db->addCategory("US.NYSE.STOCK", "bench");
    }
};

void BM_SaveBars_Plugin(benchmark::State& state)
{
    PluginDb target(folder().file("save_plugin.vrkdb"));
    const RvPriceHistory& bars = savedBars();
    int n = 0;
    for (auto _ : state) {
        // A new security each round: every round inserts into an empty table.
        RvObjectSmartPtr<RvSecurity> s(target.category->addSecurity(("S" + std::to_string(n++)).c_str(), "bench"));
        if (s->savePriceHistory(&bars) != 0)
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kSavedBars);
}

void BM_SaveBars_PlainSqlite(benchmark::State& state)
{
    PlainDb plain(folder().file("save_plain.db"));
    const RvPriceHistory& bars = savedBars();
    int n = 0;
    for (auto _ : state) {
        if (!storeBars(plain.db, "\"t" + std::to_string(n++) + "\"", bars))
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations() * kSavedBars);
}

void BM_ReadBars_Plugin(benchmark::State& state)
{
    PluginDb source(folder().file("read_plugin.vrkdb"));
    RvObjectSmartPtr<RvSecurity> s(source.category->addSecurity("R", "bench"));
    s->savePriceHistory(makeBars(kReadBars).get());
    for (auto _ : state) {
        RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
        if (!h || h->numBars() != kReadBars)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(h.get());
    }
    state.SetItemsProcessed(state.iterations() * kReadBars);
}

void BM_ReadBars_PlainSqlite(benchmark::State& state)
{
    PlainDb plain(folder().file("read_plain.db"));
    sqlite3* db = plain.db;
    if (!storeBars(db, "t", *makeBars(kReadBars)))
        state.SkipWithError("insert failed");
    for (auto _ : state) {
        // Rows into the columns of a new history sized beforehand: the plain
        // loop is told the count that the plug-in has to ask for.
        RvObjectSmartPtr<RvPriceHistory> h(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
        h->resize(kReadBars);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT timestamp, open, high, low, close, volume FROM t ORDER BY timestamp ASC;", -1,
                           &select, nullptr);
        unsigned int i = 0;
        for (; i < kReadBars && sqlite3_step(select) == SQLITE_ROW; ++i) {
            h->timestamp()[i] = sqlite3_column_int64(select, 0);
            h->open()[i] = sqlite3_column_double(select, 1);
            h->high()[i] = sqlite3_column_double(select, 2);
            h->low()[i] = sqlite3_column_double(select, 3);
            h->close()[i] = sqlite3_column_double(select, 4);
            h->volume()[i] = sqlite3_column_double(select, 5);
        }
        sqlite3_finalize(select);
        if (i != kReadBars)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(h.get());
    }
    state.SetItemsProcessed(state.iterations() * kReadBars);
}

}  // namespace

BENCHMARK(BM_SaveBars_Plugin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveBars_PlainSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadBars_Plugin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBars_PlainSqlite)->Unit(benchmark::kMicrosecond);
