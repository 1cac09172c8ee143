#pragma once
// The timing loop of the catalogue's benchmarks: one call per iteration over
// `bars` bars into three outputs of their own, reported as bars per second and
// as time per bar.
#include "ta_libc.h"

#include <benchmark/benchmark.h>

#include <vector>

// call(beg, nb, out0, out1, out2) makes one call of the function measured.
template <typename Call>
void runPerBar(benchmark::State &state, int bars, Call call)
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
    state.counters["per_bar"] = benchmark::Counter(bars,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
