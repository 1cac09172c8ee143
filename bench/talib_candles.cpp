// Cost per bar of candlestick detectors called directly over 1,000,000 bars of
// a random walk.
#include "talib_per_bar.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBars = 1000000;
// TA-Lib takes an inclusive end index, so 0 to 999,999 covers all 1,000,000 bars; kBars itself
// would name a bar past the last.
constexpr int kLast = kBars - 1;

// Small gaps between bars.
struct Bars : OhlcWalk {
    Bars() : OhlcWalk(kBars, 1217, true) {}
};

template <typename Call>
void run(benchmark::State& state, Call call)
{
    // Only the type Bars is handed over, no object, so the walk's arguments have to sit in its
    // default constructor.
    runPerBarOver<Bars>(state, kBars, call);
}

void BM_CDLENGULFING(benchmark::State& s)
{
    // The two unnamed buffers only fill out the callback's signature, as the detector has a single
    // output.
    run(s, [](const Bars& b, int& beg, int& nb, double* out, double*, double*) {
        return TA_CDLENGULFING(0, kLast, b.open.data(), b.high.data(), b.low.data(), b.close.data(), &beg, &nb, out);
    });
}

void BM_CDLHAMMER(benchmark::State& s)
{
    run(s, [](const Bars& b, int& beg, int& nb, double* out, double*, double*) {
        return TA_CDLHAMMER(0, kLast, b.open.data(), b.high.data(), b.low.data(), b.close.data(), &beg, &nb, out);
    });
}

void BM_CDLMORNINGSTAR(benchmark::State& s)
{
    run(s, [](const Bars& b, int& beg, int& nb, double* out, double*, double*) {
        // TA_REAL_DEFAULT makes TA-Lib use its own default for the penetration parameter.
        return TA_CDLMORNINGSTAR(0, kLast, b.open.data(), b.high.data(), b.low.data(), b.close.data(), TA_REAL_DEFAULT,
                                 &beg, &nb, out);
    });
}

}  // namespace

// At this bar count, 1 ms per call equals 1 ns per bar.
BENCHMARK(BM_CDLENGULFING)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDLHAMMER)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDLMORNINGSTAR)->Unit(benchmark::kMillisecond);
