// Ten indicators over a 10,000-bar daily history through the calculator:
// cold (a fresh cache: the history is read and every output computed) and
// cached (the same requests again: lookups only, no computation).
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_talib_indicator.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include "bench_security.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

const unsigned int kBars = 10000;

RvPriceHistory* makeHistory()
{
    auto* h = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    h->resize(kBars);
    unsigned int i = 0;
    // Months of 28 days give 336 bars a year, so the 10,000th bar falls on 2009-10-04; all three
    // loops test i, so that none writes past the resized arrays.
    for (int year = 1980; i < kBars; ++year) {
        for (int month = 1; month <= 12 && i < kBars; ++month) {
            for (int day = 1; day <= 28 && i < kBars; ++day, ++i) {
                // The two sines keep mid between 75 and 125; open and close stay within 0.3 of it,
                // so high (+1.2) and low (-1.4) enclose both in every bar.
                const double mid = 100 + 20 * std::sin(i * 0.01) + 5 * std::sin(i * 0.13);
                h->timestamp()[i] = RvUtils::makeTimestamp(year, month, day, 0, 0, 0);
                h->open()[i] = mid - 0.3;
                h->high()[i] = mid + 1.2;
                h->low()[i] = mid - 1.4;
                h->close()[i] = mid + 0.2 * std::cos(i * 0.7);
                h->volume()[i] = 1e6 + (i * 7919) % 100000;
            }
        }
    }
    return h;
}

// Hands out a copy of one prepared history.
BenchSecurity* newSecurity()
{
    // The lambda holds its own smart pointer, which keeps the history alive as long as the
    // security's read function; the sines are computed once, and a read costs only the clone.
    RvObjectSmartPtr<RvPriceHistory> history(makeHistory());
    return new BenchSecurity(0x70001, "BENCH", "Bench", [history] { return history->clone(); });
}

std::vector<RvSeriesId> requests()
{
    // Must come before the lookups by name below, which use the library.
    TA_Initialize();
    std::vector<RvSeriesId> ids;
    for (const char* name : {"SMA", "EMA", "BBANDS", "MACD", "RSI", "ADX", "STOCH", "ATR", "CCI", "KAMA"}) {
        const TA_FuncHandle* handle = nullptr;
        TA_GetFuncHandle(name, &handle);
        ids.emplace_back(new TaLibIndicator(handle), 0);
    }
    return ids;
}

void BM_CalculatorCold(benchmark::State& state)
{
    RvObjectSmartPtr<BenchSecurity> security(newSecurity());
    // Made once outside the loop, so that creating the indicators is not timed.
    const std::vector<RvSeriesId> ids = requests();
    for (auto _ : state) {
        // Declared before calc and so destroyed after it: the calculator is also torn down inside
        // the section.
        RvAnalysisGuard section;                        // views are read inside the caller's section
        RvCalculator calc(security.get(), Rv::eDaily);  // the last calculator: its cache goes with it
        for (const RvSeriesId& id : ids) {
            RvSeries series;
            calc.getDataSeries(id, series);
            benchmark::DoNotOptimize(series.data);
        }
    }
    // 1 means that one read of the history served all ten requests of an iteration.
    state.counters["reads/iter"] = benchmark::Counter(double(security->reads) / double(state.iterations()));
}
BENCHMARK(BM_CalculatorCold)->Unit(benchmark::kMillisecond);

void BM_CalculatorCached(benchmark::State& state)
{
    RvObjectSmartPtr<BenchSecurity> security(newSecurity());
    const std::vector<RvSeriesId> ids = requests();
    RvAnalysisGuard section;  // views are read inside the caller's section
    RvCalculator calc(security.get(), Rv::eDaily);
    std::vector<double*> first;
    // This untimed pass fills the cache and notes where each series lies; calc lives through the
    // whole run, so the cache stays.
    for (const RvSeriesId& id : ids) {
        RvSeries series;
        calc.getDataSeries(id, series);
        first.push_back(series.data);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < ids.size(); ++i) {
            RvSeries series;
            calc.getDataSeries(ids[i], series);
            // A series at another address than in the first pass was not served from the cache,
            // and its time would not be that of a lookup.
            if (series.data != first[i])
                state.SkipWithError("a cached request computed anew");
            benchmark::DoNotOptimize(series.data);
        }
    }
    // A total, not divided by the iterations: with a working cache the timed loop adds nothing to
    // the reads of the first pass.
    state.counters["reads"] = benchmark::Counter(double(security->reads));
}
BENCHMARK(BM_CalculatorCached)->Unit(benchmark::kMicrosecond);

}  // namespace
