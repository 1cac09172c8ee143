// Cost per bar of the catalogue's most used functions, called directly over
// 1,000,000 bars of a random walk with TA-Lib's default parameters (BBANDS
// over 5 bars, not the 20 of this catalogue), as the reference was measured.
// After the run a summary gives each function's time per bar relative to
// SMA's, which holds across machines, against the reference implementation's
// ratio over the same walk; a function above 1.1 times that is marked. CPU
// time: pin it to one core and take medians,
// taskset -c 2 bench_talib_functions --benchmark_repetitions=5.
#include "talib_per_bar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kBars = 1000000;

struct Walk : OhlcWalk {
    Walk() : OhlcWalk(kBars, 20261217, false) {}
};

template <typename Call>
void run(benchmark::State& state, Call call)
{
    runPerBarOver<Walk>(state, kBars, call);
}

constexpr int kLast = kBars - 1;

void BM_SMA(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_SMA(0, kLast, w.close.data(), 30, &b, &n, o);
    });
}
void BM_EMA(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_EMA(0, kLast, w.close.data(), 30, &b, &n, o);
    });
}
void BM_RSI(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_RSI(0, kLast, w.close.data(), 14, &b, &n, o);
    });
}
void BM_MACD(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o0, double* o1, double* o2) {
        return TA_MACD(0, kLast, w.close.data(), 12, 26, 9, &b, &n, o0, o1, o2);
    });
}
void BM_BBANDS(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o0, double* o1, double* o2) {
        return TA_BBANDS(0, kLast, w.close.data(), 5, 2.0, 2.0, TA_MAType_SMA, &b, &n, o0, o1, o2);
    });
}
void BM_STOCH(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o0, double* o1, double*) {
        return TA_STOCH(0, kLast, w.high.data(), w.low.data(), w.close.data(), 5, 3, TA_MAType_SMA, 3, TA_MAType_SMA,
                        &b, &n, o0, o1);
    });
}
void BM_ADX(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_ADX(0, kLast, w.high.data(), w.low.data(), w.close.data(), 14, &b, &n, o);
    });
}
void BM_SAR(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_SAR(0, kLast, w.high.data(), w.low.data(), 0.02, 0.2, &b, &n, o);
    });
}
void BM_MAMA(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o0, double* o1, double*) {
        return TA_MAMA(0, kLast, w.close.data(), 0.5, 0.05, &b, &n, o0, o1);
    });
}
void BM_HT_DCPERIOD(benchmark::State& s)
{
    run(s, [](const Walk& w, int& b, int& n, double* o, double*, double*) {
        return TA_HT_DCPERIOD(0, kLast, w.close.data(), &b, &n, o);
    });
}

}  // namespace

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

namespace {

// The reference implementation's time per bar over SMA's, same walk and parameters.
struct Yardstick {
    const char* name;
    double reference;
};
constexpr Yardstick kYardsticks[] = {{"EMA", 2.0}, {"RSI", 5.7}, {"MACD", 51}, {"BBANDS", 4.2},    {"STOCH", 10.7},
                                     {"ADX", 9.2}, {"SAR", 6.0}, {"MAMA", 54}, {"HT_DCPERIOD", 39}};
constexpr double kAllowed = 1.1;

// Shows the runs as usual and keeps each function's time per bar: the median
// when there are repetitions, otherwise the run itself.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            std::string name = run.run_name.function_name;
            if (name.rfind("BM_", 0) == 0)
                name.erase(0, 3);
            // A median comes after the repetitions it sums up.
            perBar_[name] = run.GetAdjustedCPUTime() * unitToNs(run.time_unit) / kBars;
        }
    }

    void printSummary() const
    {
        const auto sma = perBar_.find("SMA");
        if (sma == perBar_.end() || sma->second <= 0)
            return;
        std::printf("\nTime per bar relative to SMA (%.3f ns/bar); allowed: %.2f x the reference\n", sma->second,
                    kAllowed);
        std::printf("%-12s %10s %9s %10s %9s\n", "function", "ns/bar", "ratio", "reference", "bound");
        for (const Yardstick& y : kYardsticks) {
            const auto it = perBar_.find(y.name);
            if (it == perBar_.end())
                continue;
            const double ratio = it->second / sma->second;
            const double bound = y.reference * kAllowed;
            std::printf("%-12s %10.3f %9.2f %10.1f %9.2f%s\n", y.name, it->second, ratio, y.reference, bound,
                        ratio > bound ? "  OVER" : "");
        }
    }

private:
    static double unitToNs(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kNanosecond:
            return 1;
        }
        return 1;
    }

    std::map<std::string, double> perBar_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
