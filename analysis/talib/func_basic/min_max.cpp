// Highest and lowest values over a window, their indexes and midpoints.
#include "func_basic/basic_common.h"

#include <algorithm>
#include <limits>

using namespace ta_basic;

namespace {

// Tracks the extreme of a sliding window. Ties: a new bar replaces an equal
// extreme; a rescan after the extreme left the window keeps the oldest.
template <bool Highest>
struct Extreme {
    const double* in;
    // Lies before any window, so the first update scans the whole window.
    int idx = -1;
    double value = 0.0;

    // A strict comparison, false for equal values; the handling of ties in update() rests on this.
    static bool beats(double a, double b) { return Highest ? a > b : a < b; }

    // Must be called for consecutive bars, with trailing moving along: unless a rescan is due,
    // just the newest bar is looked at, and a skipped bar would be missed.
    void update(int today, int trailing)
    {
        const double v = in[today];
        // The extreme has left the window. For the highest of 3 bars over 5, 3, 4, 2, bar 0 holds
        // 5 until today is 3; then bars 1 to 3 are scanned and bar 2 wins with 4.
        if (idx < trailing) {
            idx = trailing;
            value = in[trailing];
            for (int i = trailing + 1; i <= today; ++i)
                if (beats(in[i], value)) {
                    idx = i;
                    value = in[i];
                }
        } else if (v == value || beats(v, value)) {
            // Taking the newer of two equal bars keeps the extreme in the window longer and puts
            // off the next rescan.
            idx = today;
            value = v;
        }
    }
};

// Whether a window holds a NaN in any of its inputs: a comparison with one is
// false, so the extremes above pass over it, where a midpoint of a window
// that holds one has no value.
template <int Inputs>
struct NaNWatch {
    const double* in[Inputs];
    // Index of the newest NaN found so far; -1 lies before any window.
    int lastNaN = -1;
    int seen = -1;  // the bars up to here were looked at

    // Remembers how far it has looked, so it has to be called with bars in ascending order.
    bool holdsNaN(int today, int trailing)
    {
        // The first call covers the whole window; later calls on consecutive bars look at the new
        // bar alone.
        for (int i = std::max(seen + 1, trailing); i <= today; ++i)
            for (const double* values : in)
                if (std::isnan(values[i]))
                    lastNaN = i;
        seen = today;
        // The newest NaN decides: with 3 bars and a NaN at bar 4, the windows ending at 4, 5 and 6
        // hold it, and the one ending at 7 starts at bar 5 and does not.
        return lastNaN >= trailing;
    }
};

// Common frame of the windowed functions: checks, lookback and the loop.
template <typename Step>
TA_RetCode window(int startIdx, int endIdx, bool inputsSet, bool outputsSet, int& period, int* outBegIdx,
    int* outNBElement, Step step)
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    // An unset period becomes 30 here, so functions with another default must put it in before the
    // call.
    if (!inputsSet || !resolveInt(period, 30, 2) || !outputsSet || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    int n = 0;
    // The step gets the output slot, the newest bar and the oldest bar of the window: with period
    // 5 the first full window is bars 0 to 4. Bars come in ascending order without gaps, which
    // Extreme and NaNWatch rely on.
    for (int today = startIdx; today <= endIdx; ++today)
        step(n++, today, today - lookback);
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

// The default must match the one the function itself uses, or the lookback and the first output
// bar disagree.
int windowLookback(int period, int def)
{
    if (!resolveInt(period, def, 2))
        return -1;
    return period - 1;
}

}  // namespace

extern "C" int TA_MAX_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 30);
}
extern "C" TA_RetCode TA_MAX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    // The pointer is only stored here; window() rejects a null input before the first step reads
    // it.
    Extreme<true> hi{inReal};
    return window(startIdx, endIdx, inReal, outReal, optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            hi.update(today, trailing);
            // Slot k never lies past trailing, and the next window starts one bar later, so
            // outReal may be the input's own buffer.
            outReal[k] = hi.value;
        });
}

extern "C" int TA_MAXINDEX_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 30);
}
extern "C" TA_RetCode TA_MAXINDEX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, int outInteger[])
{
    Extreme<true> hi{inReal};
    return window(startIdx, endIdx, inReal, outInteger, optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            hi.update(today, trailing);
            // The index counts bars of the input, not slots of the output: with startIdx 10, slot
            // 0 may hold 8.
            outInteger[k] = hi.idx;
        });
}

extern "C" int TA_MIN_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 30);
}
extern "C" TA_RetCode TA_MIN(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    Extreme<false> lo{inReal};
    return window(startIdx, endIdx, inReal, outReal, optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            lo.update(today, trailing);
            outReal[k] = lo.value;
        });
}

extern "C" int TA_MININDEX_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 30);
}
extern "C" TA_RetCode TA_MININDEX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, int outInteger[])
{
    Extreme<false> lo{inReal};
    return window(startIdx, endIdx, inReal, outInteger, optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            lo.update(today, trailing);
            outInteger[k] = lo.idx;
        });
}

extern "C" int TA_MINMAX_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 30);
}
extern "C" TA_RetCode TA_MINMAX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outMin[], double outMax[])
{
    // Two separate trackers, since the highest and the lowest bar leave the window at different
    // times.
    Extreme<true> hi{inReal};
    Extreme<false> lo{inReal};
    return window(startIdx, endIdx, inReal, allSet(outMin, outMax), optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            hi.update(today, trailing);
            lo.update(today, trailing);
            outMin[k] = lo.value;
            outMax[k] = hi.value;
        });
}

extern "C" int TA_MINMAXINDEX_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 30);
}
extern "C" TA_RetCode TA_MINMAXINDEX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, int outMinIdx[], int outMaxIdx[])
{
    Extreme<true> hi{inReal};
    Extreme<false> lo{inReal};
    return window(startIdx, endIdx, inReal, allSet(outMinIdx, outMaxIdx), optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            hi.update(today, trailing);
            lo.update(today, trailing);
            // Both are positions in inReal. In a window of equal values the two indexes are the
            // same.
            outMinIdx[k] = lo.idx;
            outMaxIdx[k] = hi.idx;
        });
}

extern "C" int TA_MIDPOINT_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 14);
}
extern "C" TA_RetCode TA_MIDPOINT(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    // window() would turn an unset period into 30; this function's default is 14, as in its
    // lookback.
    if (optInTimePeriod == TA_INTEGER_DEFAULT)
        optInTimePeriod = 14;
    Extreme<true> hi{inReal};
    Extreme<false> lo{inReal};
    NaNWatch<1> nan{{inReal}};
    return window(startIdx, endIdx, inReal, outReal, optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            hi.update(today, trailing);
            lo.update(today, trailing);
            // holdsNaN() runs for each bar, which keeps its record of looked-at bars complete.
            // Without a NaN, a high of 8 and a low of 5 give 6.5.
            outReal[k] = nan.holdsNaN(today, trailing) ? std::numeric_limits<double>::quiet_NaN()
                                                       : (hi.value + lo.value) / 2.0;
        });
}

extern "C" int TA_MIDPRICE_Lookback(int optInTimePeriod)
{
    return windowLookback(optInTimePeriod, 14);
}
extern "C" TA_RetCode TA_MIDPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    // Set before window() for the same reason as in TA_MIDPOINT.
    if (optInTimePeriod == TA_INTEGER_DEFAULT)
        optInTimePeriod = 14;
    Extreme<true> hi{inHigh};
    Extreme<false> lo{inLow};
    // A NaN in either series leaves the bar without a value, even if the other series is complete.
    NaNWatch<2> nan{{inHigh, inLow}};
    return window(startIdx, endIdx, allSet(inHigh, inLow), outReal, optInTimePeriod, outBegIdx, outNBElement,
        [&](int k, int today, int trailing) {
            hi.update(today, trailing);
            lo.update(today, trailing);
            // The two extremes may come from different bars: highs 10, 12, 11 and lows 8, 9, 7
            // give (12 + 7) / 2 = 9.5.
            outReal[k] = nan.holdsNaN(today, trailing) ? std::numeric_limits<double>::quiet_NaN()
                                                       : (hi.value + lo.value) / 2.0;
        });
}
