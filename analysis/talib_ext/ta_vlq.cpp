// VLQ, the Velquin Trend Index: the trend measured over the pivots of a zigzag
// of the closes.
#include "ta_func_ext.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace {

constexpr double kDefaultFilter = 5.0;
constexpr double kMaxFilter = 3e37;
constexpr int kDefaultWaves = 3;
constexpr int kMaxWaves = 100000;

bool filterOk(double filter)
{
    return filter == TA_REAL_DEFAULT || (filter >= 0 && filter <= kMaxFilter);
}

bool wavesOk(int waves)
{
    return waves == TA_INTEGER_DEFAULT || (waves >= 1 && waves <= kMaxWaves);
}

}  // namespace

extern "C" {

int TA_VLQ_Lookback(double optRealFilter, int optInNumWaves)
{
    // The first value depends on the data: the lookback only validates.
    return filterOk(optRealFilter) && wavesOk(optInNumWaves) ? 0 : -1;
}

TA_RetCode TA_VLQ(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
                  const double inClose[], double optRealFilter, int optInNumWaves, int* outBegIdx, int* outNBElement,
                  double outReal[])
{
    if (startIdx < 0)
        return TA_OUT_OF_RANGE_START_INDEX;
    if (endIdx < 0 || endIdx < startIdx)
        return TA_OUT_OF_RANGE_END_INDEX;
    if (!inOpen || !inHigh || !inLow || !inClose || !outBegIdx || !outNBElement || !outReal)
        return TA_BAD_PARAM;
    if (!filterOk(optRealFilter) || !wavesOk(optInNumWaves))
        return TA_BAD_PARAM;
    if (optRealFilter == TA_REAL_DEFAULT)
        optRealFilter = kDefaultFilter;
    if (optInNumWaves == TA_INTEGER_DEFAULT)
        optInNumWaves = kDefaultWaves;
    *outBegIdx = 0;
    *outNBElement = 0;

    // The measure reads the closes back to old pivots and rewrites values
    // since the last one: an output over the close's own buffer works on a copy.
    const double* close = inClose;
    std::unique_ptr<double[]> closeCopy;
    if (outReal == inClose) {
        closeCopy.reset(new (std::nothrow) double[static_cast<std::size_t>(endIdx) + 1]);
        if (!closeCopy)
            return TA_ALLOC_ERR;
        std::copy(inClose + startIdx, inClose + endIdx + 1, closeCopy.get() + startIdx);
        close = closeCopy.get();
    }
    const double f = optRealFilter / 100;
    const int n = 2 * optInNumWaves;  // pivots of the up- and down-waves measured
    const int ringSize = n + 1;
    const std::unique_ptr<int[]> ring(new (std::nothrow) int[static_cast<std::size_t>(ringSize)]());
    if (!ring)
        return TA_ALLOC_ERR;
    ring[0] = startIdx;
    int p = 0;  // ring position of the newest pivot
    int pivots = 1;
    int lastPivot = startIdx;
    int extreme = startIdx;
    double wave = 0;  // move that started the current wave
    double sum = 0;
    bool started = false;
    int o = -1;

    auto value = [&](int bar) {
        const int q = ring[(p + ringSize - 1) % ringSize];
        return 100 * (sum + (close[bar] - close[q]) / (close[bar] + close[q]));
    };

    for (int i = startIdx; i <= endIdx; ++i) {
        for (bool again = true; again;) {
            again = false;
            if (started)
                outReal[++o] = value(i);
            if (extreme == lastPivot) {
                wave = close[i] / close[lastPivot] - 1;
                if (wave >= f || wave <= -f)
                    extreme = i;
                continue;
            }
            const double t = close[i] / close[extreme] - 1;
            if (t * wave >= 0) {
                extreme = i;
            } else if (t >= f || t <= -f) {
                lastPivot = extreme;
                p = (p + 1) % ringSize;
                ring[p] = extreme;
                ++pivots;
                if (pivots >= n) {
                    // Each pivot against the one two places later: peak with peak,
                    // trough with trough.
                    const int s = (p + 2) % ringSize;
                    sum = 0;
                    for (int k = 0; k <= n - 3; ++k) {
                        const double a = close[ring[(s + k) % ringSize]];
                        const double b = close[ring[(s + k + 2) % ringSize]];
                        sum += (b - a) / (a + b);
                    }
                    if (!started) {
                        *outBegIdx = i;
                        o = -1;
                        started = true;
                    } else {
                        // The bars since the pivot are measured again from it.
                        o -= i - extreme;
                        for (int j = extreme + 1; j < i; ++j)
                            outReal[++o] = value(j);
                    }
                }
                // The bar is taken again: it starts the next wave from the new pivot.
                again = true;
            }
        }
    }
    if (started)
        *outNBElement = o + 1;
    else
        *outBegIdx = 0;
    return TA_SUCCESS;
}

}  // extern "C"
