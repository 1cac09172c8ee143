// Cost per bar of candlestick detectors called directly over 1,000,000 bars of
// a random walk.
#include "ta_libc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kBars = 1000000;
constexpr int kLast = kBars - 1;

struct Bars {
    std::vector<double> open, high, low, close;
    Bars() : open(kBars), high(kBars), low(kBars), close(kBars)
    {
        std::mt19937 rng(1217);
        std::normal_distribution<double> step(0.0, 0.01);
        std::uniform_real_distribution<double> shadow(0.0, 0.01);
        double last = 100;
        for (int i = 0; i < kBars; ++i) {
            open[i] = last * (1 + step(rng) / 4); // small gaps between bars
            close[i] = open[i] * (1 + step(rng));
            high[i] = std::max(open[i], close[i]) * (1 + shadow(rng));
            low[i] = std::min(open[i], close[i]) * (1 - shadow(rng));
            last = close[i];
        }
    }
};

const Bars& bars()
{
    static const Bars b;
    return b;
}

template <typename Call>
void run(benchmark::State& state, Call call)
{
    const Bars& b = bars();
    std::vector<double> out(kBars);
    int beg = 0;
    int nb = 0;
    for (auto _ : state) {
        if (call(b, &beg, &nb, out.data()) != TA_SUCCESS) {
            state.SkipWithError("the detector failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBars);
    // Shown as nanoseconds per bar.
    state.counters["per_bar"] = benchmark::Counter(kBars,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CDLENGULFING(benchmark::State& s)
{
    run(s, [](const Bars& b, int* beg, int* nb, double* out) {
        return TA_CDLENGULFING(0, kLast, b.open.data(), b.high.data(), b.low.data(), b.close.data(), beg, nb, out);
    });
}

void BM_CDLHAMMER(benchmark::State& s)
{
    run(s, [](const Bars& b, int* beg, int* nb, double* out) {
        return TA_CDLHAMMER(0, kLast, b.open.data(), b.high.data(), b.low.data(), b.close.data(), beg, nb, out);
    });
}

void BM_CDLMORNINGSTAR(benchmark::State& s)
{
    run(s, [](const Bars& b, int* beg, int* nb, double* out) {
        return TA_CDLMORNINGSTAR(0, kLast, b.open.data(), b.high.data(), b.low.data(), b.close.data(),
            TA_REAL_DEFAULT, beg, nb, out);
    });
}

} // namespace

BENCHMARK(BM_CDLENGULFING)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDLHAMMER)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDLMORNINGSTAR)->Unit(benchmark::kMillisecond);
