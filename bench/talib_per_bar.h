#pragma once
// The timing loop of the catalogue's benchmarks: one call per iteration over
// `bars` bars into three outputs of their own, reported as bars per second and
// as time per bar; and the random walks they run over.
#include "ta_libc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

// call(beg, nb, out0, out1, out2) makes one call of the function measured.
template <typename Call>
void runPerBar(benchmark::State& state, int bars, Call call)
{
    std::vector<double> o0(bars), o1(bars), o2(bars);
    int beg = 0, nb = 0;
    for (auto _ : state) {
        if (call(beg, nb, o0.data(), o1.data(), o2.data()) != TA_SUCCESS) {
            state.SkipWithError("the function failed");
            break;
        }
        benchmark::DoNotOptimize(o0.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * bars);
    // Shown as time per bar (e.g. "7.5ns").
    state.counters["per_bar"] = benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

// The input of a benchmark program, made once on first use.
template <typename Data>
const Data& madeOnce()
{
    static const Data data;
    return data;
}

// runPerBar over data made once: call(data, beg, nb, out0, out1, out2).
template <typename Data, typename Call>
void runPerBarOver(benchmark::State& state, int bars, Call call)
{
    const Data& data = madeOnce<Data>();
    runPerBar(state, bars,
              [&](int& b, int& n, double* o0, double* o1, double* o2) { return call(data, b, n, o0, o1, o2); });
}

// A random walk of bars from 100 drawn from a seed: each close a normal step
// (1%) from the bar's open, the shadows up to 1% beyond the body. Each bar
// opens at the last close, or with gaps a quarter step away from it.
struct OhlcWalk {
    std::vector<double> open, high, low, close;
    OhlcWalk(int bars, unsigned int seed, bool gaps) : open(bars), high(bars), low(bars), close(bars)
    {
        std::mt19937 rng(seed);
        std::normal_distribution<double> step(0.0, 0.01);
        std::uniform_real_distribution<double> shadow(0.0, 0.01);
        double last = 100;
        for (int i = 0; i < bars; ++i) {
            open[i] = gaps ? last * (1 + step(rng) / 4) : last;
            close[i] = open[i] * (1 + step(rng));
            high[i] = std::max(open[i], close[i]) * (1 + shadow(rng));
            low[i] = std::min(open[i], close[i]) * (1 - shadow(rng));
            last = close[i];
        }
    }
};
