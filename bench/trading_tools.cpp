// The trading tools: the idea finder's search over 2,000 securities of 5,000
// daily bars in a real history database with a shipped trading system,
// cold (a fresh connection) and warm, in securities per second on one
// thread, beside its floor: a plain SQLite loop that reads the same rows
// from the same file with the same connection settings; and one back test
// of a shipped system over 20,000 bars; and a back test of the close
// crossing its 20-bar average over 20,000 bars beside the same rule as a
// plain loop over arrays.
//
// Warm means SQLite's connection and the system's file cache are warm: the
// calculator keeps a history only while a calculator of its security lives,
// so the job reads every security's bars from the database on every run.
//
// The database is generated once and kept beside the program
// (bench/data/ideas_2000x5000.vrkdb) for later runs.
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_back_test.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_condition.h"
#include "analysis/rv_idea_finder_job.h"
#include "analysis/rv_trading_system.h"
#include "app/rv_application.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "plugins/vrkdb/vrk_database.h"

#include "bench_security.h"
#include "floor_report.h"
#include "plain_sqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <wx/init.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr unsigned int kSecurities = 2000;
constexpr unsigned int kBars = 5000;
constexpr unsigned int kBackTestBars = 20000;

std::filesystem::path programDir()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

RvTimestamp dayStamp(unsigned int bar)
{
    // Calendar days from 1990-01-01, worked out once.
    static const std::vector<RvTimestamp> days = [] {
        std::vector<RvTimestamp> out(std::max(kBars, kBackTestBars));
        wxDateTime day(1, wxDateTime::Jan, 1990);
        for (RvTimestamp& t : out) {
            t = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
            day += wxDateSpan::Day();
        }
        return out;
    }();
    return days[bar];
}

RvPriceHistory* walk(unsigned int bars, unsigned int seed)
{
    auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    history->resize(bars);
    double price = 50 + seed % 50;
    for (unsigned int i = 0; i < bars; ++i) {
        seed = seed * 1664525u + 1013904223u;
        price = std::fmax(1.0, price + (static_cast<int>(seed >> 24) - 127.5) / 64.0);
        history->timestamp()[i] = dayStamp(i);
        history->open()[i] = price;
        history->high()[i] = price + 0.5;
        history->low()[i] = price - 0.5;
        history->close()[i] = price;
        history->volume()[i] = 1000 + i % 100;
    }
    return history;
}

std::string databasePath()
{
    return (programDir() / "data" / "ideas_2000x5000.vrkdb").string();
}

// The database of the search, made on the first run.
std::vector<unsigned int> prepareDatabase()
{
    const std::string path = databasePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<unsigned int> ids;
    RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
    if (db->open(path.c_str()) != 0)
        return ids;
    RvObjectSmartPtr<RvCategory> category(db->getCategory("US.NYSE.STOCK", "bench"));
    if (!category) {
        std::cerr << "generating " << path << " ..." << std::endl;
        category = db->addCategory("US.NYSE.STOCK", "bench");
    }
    for (unsigned int s = 0; s < kSecurities; ++s) {
        const std::string ticker = "B" + std::to_string(s);
        RvObjectSmartPtr<RvSecurity> security(category->getSecurity(ticker.c_str()));
        if (!security) {
            security = category->addSecurity(ticker.c_str(), "Bench");
            RvObjectSmartPtr<RvPriceHistory> history(walk(kBars, 7919u * (s + 1)));
            security->savePriceHistory(history.get());
        }
        ids.push_back(security->getId());
    }
    return ids;
}

RvObjectSmartPtr<RvTradingSystem> shippedSystem(const char* name)
{
    const std::string file = std::string(QUARVEL_SOURCE_DIR) + "/resources/data/trading_system/definitions/" + name +
                             ".xml";
    wxXmlDocument doc;
    if (!doc.Load(wxString::FromUTF8(file)))
        return nullptr;
    return RvObjectSmartPtr<RvTradingSystem>(RvTradingSystem::createFromXML(doc.GetRoot()));
}

std::vector<unsigned int>& securityIds()
{
    static std::vector<unsigned int> ids = prepareDatabase();
    return ids;
}

// One search over every security: the last three bars, every signal.
void runSearch(benchmark::State& state, bool cold)
{
    RvObjectSmartPtr<RvTradingSystem> system = shippedSystem("SMA Crossover 20-50");
    if (!system || securityIds().size() != kSecurities) {
        state.SkipWithError("no system or database");
        return;
    }
    RvIdeaFinderSetup setup;
    setup.lookFor = Rv::eAllSignals;
    setup.from = dayStamp(kBars - 3);
    setup.till = dayStamp(kBars - 1);
    setup.securityIds = securityIds();
    RvObjectSmartPtr<VrkDatabase> warm(new VrkDatabase);
    warm->open(databasePath().c_str());
    size_t found = 0;
    const auto search = [&](const RvObjectSmartPtr<VrkDatabase>& db) {
        RvIdeaFinderJob job(system.get(), setup, RvObjectSmartPtr<RvDatabase>(db.get()));
        std::atomic<bool> stop{false};
        job.run(stop, nullptr, [&](std::vector<RvIdeaRow>&& rows) { found += rows.size(); });
    };
    // Warm: the connection has read the file once before.
    if (!cold)
        search(warm);
    for (auto _ : state) {
        RvObjectSmartPtr<VrkDatabase> db = warm;
        if (cold) {
            // A connection of its own: nothing of the file in SQLite's cache yet.
            state.PauseTiming();
            db = RvObjectSmartPtr<VrkDatabase>(new VrkDatabase);
            db->open(databasePath().c_str());
            state.ResumeTiming();
        }
        search(db);
    }
    benchmark::DoNotOptimize(found);
    state.counters["securities/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSecurities,
                                                        benchmark::Counter::kIsRate);
}

void IdeaFinderCold(benchmark::State& state)
{
    runSearch(state, true);
}
void IdeaFinderWarm(benchmark::State& state)
{
    runSearch(state, false);
}

// The floor of the warm search: every security's rows read from the same
// file by plain SQLite on one connection set up as the database's, into
// columns that are used again.
void PlainSqliteRead(benchmark::State& state)
{
    if (securityIds().size() != kSecurities) {
        state.SkipWithError("no database");
        return;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, VrkDatabase::kConnectionSettings, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("cannot open the database");
        return;
    }
    std::vector<std::string> selects;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'price_hist_of_%';", -1,
                       &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW)
        selects.push_back(std::string("SELECT timestamp, open, high, low, close, volume FROM \"") +
                          reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)) + "\" ORDER BY timestamp ASC;");
    sqlite3_finalize(tables);
    if (selects.size() != kSecurities) {
        sqlite3_close(db);
        state.SkipWithError("not every security has a table");
        return;
    }
    bench::PlainColumns columns;
    size_t rows = 0;
    const auto readAll = [&]() {
        for (const std::string& text : selects) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, text.c_str(), -1, &select, nullptr);
            columns.clear();
            columns.append(select);
            sqlite3_finalize(select);
            rows += columns.t.size();
        }
    };
    // Warm, as the search: the connection has read the file once before.
    readAll();
    rows = 0;
    for (auto _ : state)
        readAll();
    sqlite3_close(db);
    if (rows != static_cast<size_t>(state.iterations()) * kSecurities * kBars)
        state.SkipWithError("rows missing");
    state.counters["securities/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSecurities,
                                                        benchmark::Counter::kIsRate);
}

// One back test of a shipped system over the whole of 20,000 bars, the
// indicators computed in each run (a fresh calculator).
void BackTest20000Bars(benchmark::State& state)
{
    RvObjectSmartPtr<RvTradingSystem> system = shippedSystem("Trend Pullback Long");
    if (!system) {
        state.SkipWithError("no system");
        return;
    }
    RvObjectSmartPtr<RvPriceHistory> history(walk(kBackTestBars, 12345));
    RvObjectSmartPtr<RvSecurity> security(
        new BenchSecurity(0x7FFF0001u, "WALK", "Walk", [history] { return new RvPriceHistory(*history); }));
    RvBackTestSettings settings;
    settings.from = dayStamp(0);
    settings.till = dayStamp(kBackTestBars - 1);
    size_t trades = 0;
    for (auto _ : state) {
        RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security.get(), Rv::eDaily));
        RvAnalysisGuard guard;
        const RvPriceHistory* history = calculator->prices(Rv::eDaily);
        RvBackTestResult result;
        RvBackTest::run(*system, calculator, *history, settings, result);
        trades += result.trades.size();
    }
    benchmark::DoNotOptimize(trades);
}

// Long only: in when the close crosses its 20-bar average upwards, out when
// it crosses it downwards.
const char* const kSmaCrossSystem = R"(<TradingSystem Name="Close over SMA 20" Type="1" Desc="bench">
  <Signals>
    <Signal EvalRule="1" Name="LongEntry"><Conditions><Condition Name="CrossOverUp">
      <SecondSeries Type="16384" OutputIndex="0"><SMA><OptionalParameters>
        <OptParam Name="Time Period" Value="20L"/></OptionalParameters></SMA></SecondSeries>
      <FirstSeries Type="2048"/></Condition></Conditions></Signal>
    <Signal EvalRule="1" Name="LongExit"><Conditions><Condition Name="CrossOverDown">
      <SecondSeries Type="16384" OutputIndex="0"><SMA><OptionalParameters>
        <OptParam Name="Time Period" Value="20L"/></OptionalParameters></SMA></SecondSeries>
      <FirstSeries Type="2048"/></Condition></Conditions></Signal>
  </Signals>
</TradingSystem>)";

constexpr unsigned int kSmaPeriod = 20;

// The back test of the close crossing its 20-bar average over 20,000 bars:
// all cash, whole shares, no costs (the stops can never be reached). The
// calculator is warm (the history read and the average computed once), as
// when a back test runs again: the figure is the walk over the bars.
struct SmaCrossRun {
    RvObjectSmartPtr<RvPriceHistory> history{walk(kBackTestBars, 4242)};
    RvObjectSmartPtr<RvSecurity> security{
        new BenchSecurity(0x7FFF0002u, "SMAX", "Sma cross", [h = history] { return new RvPriceHistory(*h); })};
    RvObjectSmartPtr<RvCalculator> calculator{new RvCalculator(security.get(), Rv::eDaily)};
    RvBackTestSettings settings;

    SmaCrossRun()
    {
        settings.stopLoss = 2;
        settings.stopErosion = 2;
        settings.from = dayStamp(0);
        settings.till = dayStamp(kBackTestBars - 1);
    }
};

RvObjectSmartPtr<RvTradingSystem> smaCrossSystem()
{
    wxStringInputStream text(kSmaCrossSystem);
    wxXmlDocument doc(text);
    return RvObjectSmartPtr<RvTradingSystem>(doc.IsOk() ? RvTradingSystem::createFromXML(doc.GetRoot()) : nullptr);
}

size_t g_smaCrossTrades = 0;

void BackTestSmaCross20000Bars(benchmark::State& state)
{
    RvObjectSmartPtr<RvTradingSystem> system = smaCrossSystem();
    if (!system) {
        state.SkipWithError("no system");
        return;
    }
    SmaCrossRun run;
    RvBackTestResult result;
    for (auto _ : state) {
        RvAnalysisGuard guard;
        RvBackTest::run(*system, run.calculator, *run.calculator->prices(Rv::eDaily), run.settings, result);
        benchmark::DoNotOptimize(result.trades.data());
    }
    g_smaCrossTrades = result.trades.size();
    state.counters["trades"] = static_cast<double>(result.trades.size());
}

// Its floor: the same rule as a plain loop over the closes and their
// average (the calculator's, copied to an array once): a crossing at bar j
// trades at the close of bar j + 1, all cash in whole shares.
void BackTestSmaCrossFloor(benchmark::State& state)
{
    RvObjectSmartPtr<RvTradingSystem> system = smaCrossSystem();
    SmaCrossRun run;
    const double* c = run.history->close();
    const unsigned int n = run.history->numBars();
    std::vector<double> sma(n, 0.0);
    {
        RvAnalysisGuard guard;
        RvSeries series;
        if (!system ||
            run.calculator->getDataSeries(system->getLongEntrySignal()->getConditionAt(0)->getSecondSeries(), series) !=
                0 ||
            series.begin != static_cast<int>(kSmaPeriod) - 1 || series.end != static_cast<int>(n) - 1) {
            state.SkipWithError("no average");
            return;
        }
        for (unsigned int i = kSmaPeriod - 1; i < n; ++i)
            sma[i] = *series.valueAt(static_cast<int>(i));
    }
    std::vector<RvBackTestTrade> trades;
    for (auto _ : state) {
        trades.clear();
        double cash = RvBackTestResult::kInitialCash;
        RvBackTestTrade open;
        bool holding = false;
        // The average is valid from bar period - 1; a crossing reads the bar before.
        for (unsigned int j = kSmaPeriod; j + 1 < n; ++j) {
            const bool up = !(c[j - 1] > sma[j - 1]) && c[j] > sma[j];
            const bool down = !(c[j - 1] < sma[j - 1]) && c[j] < sma[j];
            if (!holding && up) {
                open.buyBar = j + 1;
                open.buyPrice = c[j + 1];
                open.shares = static_cast<unsigned int>(std::floor(std::floor(cash) / c[j + 1]));
                cash -= open.shares * open.buyPrice;
                holding = true;
            } else if (holding && down) {
                open.sellBar = j + 1;
                open.sellPrice = c[j + 1];
                open.returnPercent = (open.sellPrice - open.buyPrice) * 100.0 / open.buyPrice;
                cash += open.shares * open.sellPrice;
                trades.push_back(open);
                holding = false;
            }
        }
        benchmark::DoNotOptimize(trades.data());
        benchmark::DoNotOptimize(cash);
    }
    state.counters["trades"] = static_cast<double>(trades.size());
    if (g_smaCrossTrades && trades.size() != g_smaCrossTrades)
        state.SkipWithError("the floor made other trades than the back test");
}

}  // namespace

BENCHMARK(IdeaFinderCold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(IdeaFinderWarm)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainSqliteRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BackTest20000Bars)->Unit(benchmark::kMillisecond);
BENCHMARK(BackTestSmaCross20000Bars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BackTestSmaCrossFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 2;
    wxAppConsole* previous = wxAppConsole::GetInstance();
    auto app = std::make_unique<RvApplication>();
    app->addBuiltInIndicators();
    RvConditionRegistry::instance();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::FloorReporter reporter({{"IdeaFinderWarm/min_time:2.000", "PlainSqliteRead/min_time:2.000", "securities/s"},
                                   {"BackTestSmaCross20000Bars", "BackTestSmaCrossFloor", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    app.reset();
    wxAppConsole::SetInstance(previous);
    return 0;
}
