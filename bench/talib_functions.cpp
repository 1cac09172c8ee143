// Cost per bar of the catalogue's most used functions, called directly over
// 1,000,000 bars of a random walk.
#include "ta_libc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kBars = 1000000;

struct Walk {
    std::vector<double> open, high, low, close;
    Walk() : open(kBars), high(kBars), low(kBars), close(kBars)
    {
        std::mt19937 rng(20261217);
        std::normal_distribution<double> step(0.0, 0.01);
        std::uniform_real_distribution<double> range(0.0, 0.01);
        double last = 100;
        for (int i = 0; i < kBars; ++i) {
            open[i] = last;
            close[i] = last * (1 + step(rng));
            high[i] = std::max(open[i], close[i]) * (1 + range(rng));
            low[i] = std::min(open[i], close[i]) * (1 - range(rng));
            last = close[i];
        }
    }
};

const Walk &walk()
{
    static const Walk w;
    return w;
}

// Runs `call` per iteration and reports bars per second and nanoseconds per bar.
template <typename Call>
void run(benchmark::State &state, Call call)
{
    const Walk &w = walk();
    std::vector<double> o0(kBars), o1(kBars), o2(kBars);
    int beg = 0, nb = 0;
    for (auto _ : state) {
        const TA_RetCode rc = call(w, beg, nb, o0.data(), o1.data(), o2.data());
        if (rc != TA_SUCCESS) {
            state.SkipWithError("the function failed");
            break;
        }
        benchmark::DoNotOptimize(o0.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBars);
    // Shown as time per bar (e.g. "7.5ns").
    state.counters["per_bar"] = benchmark::Counter(kBars,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int kLast = kBars - 1;

void BM_SMA(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o, double *, double *) {
        return TA_SMA(0, kLast, w.close.data(), 30, &b, &n, o);
    });
}
void BM_EMA(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o, double *, double *) {
        return TA_EMA(0, kLast, w.close.data(), 30, &b, &n, o);
    });
}
void BM_RSI(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o, double *, double *) {
        return TA_RSI(0, kLast, w.close.data(), 14, &b, &n, o);
    });
}
void BM_MACD(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o0, double *o1, double *o2) {
        return TA_MACD(0, kLast, w.close.data(), 12, 26, 9, &b, &n, o0, o1, o2);
    });
}
void BM_BBANDS(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o0, double *o1, double *o2) {
        return TA_BBANDS(0, kLast, w.close.data(), 20, 2.0, 2.0, TA_MAType_SMA, &b, &n, o0, o1, o2);
    });
}
void BM_STOCH(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o0, double *o1, double *) {
        return TA_STOCH(0, kLast, w.high.data(), w.low.data(), w.close.data(), 5, 3, TA_MAType_SMA, 3,
            TA_MAType_SMA, &b, &n, o0, o1);
    });
}
void BM_ADX(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o, double *, double *) {
        return TA_ADX(0, kLast, w.high.data(), w.low.data(), w.close.data(), 14, &b, &n, o);
    });
}
void BM_SAR(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o, double *, double *) {
        return TA_SAR(0, kLast, w.high.data(), w.low.data(), 0.02, 0.2, &b, &n, o);
    });
}
void BM_MAMA(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o0, double *o1, double *) {
        return TA_MAMA(0, kLast, w.close.data(), 0.5, 0.05, &b, &n, o0, o1);
    });
}
void BM_HT_DCPERIOD(benchmark::State &s)
{
    run(s, [](const Walk &w, int &b, int &n, double *o, double *, double *) {
        return TA_HT_DCPERIOD(0, kLast, w.close.data(), &b, &n, o);
    });
}

} // namespace

BENCHMARK(BM_SMA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EMA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RSI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MACD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BBANDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_STOCH)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ADX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SAR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MAMA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HT_DCPERIOD)->Unit(benchmark::kMillisecond);
