// Cost per bar of the functions that slide window sums, over 1,000,000 bars of
// a random walk around fixed prices, beside a floor: one pass that reads each bar and the bar
// leaving its window and writes one value, which no sliding window can beat.
// The summary sets the simple sums beside that floor, and the weighted
// averages (WMA, TRIMA) beside SMA: one running sum, the least a window
// average costs. Pin it to one core and take medians:
// taskset -c 2 bench_talib_window_sums --benchmark_repetitions=5.
#include "floor_report.h"
#include "talib_per_bar.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kBars = 1000000;
constexpr int kLast = kBars - 1;

struct Walk {
    std::vector<double> high, low, close, other;
    Walk() : high(kBars), low(kBars), close(kBars), other(kBars)
    {
        std::mt19937 rng(20261217);
        std::normal_distribution<double> step(0.0, 0.01);
        std::uniform_real_distribution<double> range(0.0, 0.01);
        // Logarithms of the prices drawn back towards 100 and 50: a free walk
        // of a million bars wanders over orders of magnitude, into prices so
        // small that a function may skip its work on them.
        double x = std::log(100.0), y = std::log(50.0);
        for (int i = 0; i < kBars; ++i) {
            x += step(rng) - 0.002 * (x - std::log(100.0));
            y += step(rng) - 0.002 * (y - std::log(50.0));
            close[i] = std::exp(x);
            high[i] = close[i] * (1 + range(rng));
            low[i] = close[i] * (1 - range(rng));
            other[i] = std::exp(y);
        }
    }
};

template <typename Call>
void run(benchmark::State& state, Call call)
{
    runPerBarOver<Walk>(state, kBars, call);
}

using Real1 = TA_RetCode (*)(int, int, const double*, int, int*, int*, double*);

// A function of one real input and one output, with its period.
template <Real1 F, int kPeriod>
void single(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return F(0, kLast, w.close.data(), kPeriod, &b, &n, o);
    });
}

void BM_Floor(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        const double* in = w.close.data();
        constexpr int lookback = 13;
        for (int i = lookback; i < kBars; ++i)
            o[i - lookback] = in[i] - in[i - lookback];
        b = lookback;
        n = kBars - lookback;
        return TA_SUCCESS;
    });
}

void BM_STDDEV(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_STDDEV(0, kLast, w.close.data(), 5, 1.0, &b, &n, o);
    });
}
void BM_BBANDS(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o0, double* o1, double* o2) {
        return TA_BBANDS(0, kLast, w.close.data(), 20, 2.0, 2.0, TA_MAType_SMA, &b, &n, o0, o1, o2);
    });
}
void BM_CORREL(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_CORREL(0, kLast, w.close.data(), w.other.data(), 30, &b, &n, o);
    });
}
void BM_BETA(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_BETA(0, kLast, w.close.data(), w.other.data(), 5, &b, &n, o);
    });
}
void BM_ACCBANDS(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o0, double* o1, double* o2) {
        return TA_ACCBANDS(0, kLast, w.high.data(), w.low.data(), w.close.data(), 20, &b, &n, o0, o1, o2);
    });
}

}  // namespace

BENCHMARK(BM_Floor);
BENCHMARK(single<TA_LINEARREG, 14>)->Name("BM_LINEARREG");
BENCHMARK(single<TA_LINEARREG_SLOPE, 14>)->Name("BM_LINEARREG_SLOPE");
BENCHMARK(single<TA_LINEARREG_ANGLE, 14>)->Name("BM_LINEARREG_ANGLE");
BENCHMARK(single<TA_LINEARREG, 200>)->Name("BM_LINEARREG_200");
BENCHMARK(single<TA_TSF, 14>)->Name("BM_TSF");
BENCHMARK(single<TA_SMA, 30>)->Name("BM_SMA");
BENCHMARK(single<TA_SUM, 30>)->Name("BM_SUM");
BENCHMARK(single<TA_WMA, 30>)->Name("BM_WMA");
BENCHMARK(single<TA_TRIMA, 30>)->Name("BM_TRIMA");
BENCHMARK(BM_STDDEV);
BENCHMARK(BM_BBANDS);
BENCHMARK(BM_CORREL);
BENCHMARK(BM_BETA);
BENCHMARK(BM_ACCBANDS);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::FloorReporter reporter(
        {{"BM_SMA", "BM_Floor", ""}, {"BM_SUM", "BM_Floor", ""}, {"BM_WMA", "BM_SMA", ""}, {"BM_TRIMA", "BM_SMA", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
