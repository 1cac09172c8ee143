// Simple and weighted moving averages.
#include "func_basic/basic_common.h"

using namespace ta_basic;

// Computes simple and linearly weighted moving averages by sliding running sums along the input
// instead of adding up every window again. Each call validates its arguments, moves the start to
// the first bar with a full window, and hands an accumulator to slideWindow, which fills the
// output and returns the count. The sums hold departures from a shift near the data, which is
// added back when a value is produced.
extern "C" int TA_SMA_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 1))
        return -1;
    return optInTimePeriod - 1;
}

extern "C" TA_RetCode TA_SMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = optInTimePeriod - 1;
    // The first full window ends at period - 1, so a period of 5 moves a start of 0 to bar 4.
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    struct Mean : WindowSums<false> {
        using WindowSums::WindowSums;
        // With a shift of 100, the values 101, 102 and 103 sum to 6 and give 100 + 6 / 3 = 102.
        double value() const { return shift + sum / period; }
        bool doubtful() const { return doubtfulSum(); }
    } sums(inReal, optInTimePeriod);
    const int n = slideWindow(startIdx, endIdx, lookback, refreshSpacing(optInTimePeriod), sums, outReal);
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

extern "C" int TA_WMA_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 1))
        return -1;
    return optInTimePeriod - 1;
}

extern "C" TA_RetCode TA_WMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    // sum is the weighted sum (the newest bar weighs period), plain the plain
    // sum that takes one weight off every bar as the window slides; both of
    // the departures from the shift. leave() only reads the oldest bar.
    struct Weighted {
        const double* in;
        // The divider is the sum of the weights 1 to period, so 6 for a period of 3. It is
        // computed in long long because the product overflows a 32-bit int from a period of 46341.
        double period, divider;
        double shift = 0.0, level = 0.0, floor = 0.0, sum = 0.0, plain = 0.0, oldest = 0.0;

        void fill(int first, int last)
        {
            shift = shiftOf(in[last]);
            // The share of the weighted total that the shift accounts for, kept so that doubtful()
            // can judge sum against it.
            level = shift * divider;
            floor = doubtfulFloor(level);
            sum = 0.0;
            plain = 0.0;
            for (int i = first; i <= last; ++i) {
                const double v = in[i] - shift;
                plain += v;
                sum += v * (i - first + 1);
            }
        }
        void step(int i)
        {
            const double v = in[i];
            // Uses plain before its update, since that still covers the old window. With no shift,
            // 1, 2, 3 give sum 14 and plain 6; adding 4 gives 14 + 12 - 6 = 20, which is 1*2 + 2*3
            // + 3*4.
            sum += (v - shift) * period - plain;
            // The shift cancels between the two bars. oldest must already hold the departing bar,
            // so leave() has to come before step().
            plain += v - oldest;
        }
        double value() const { return shift + sum / divider; }
        bool doubtful() const { return isDoubtfulSum(sum, level, floor); }
        void leave(int i) { oldest = in[i]; }
    } sums{
        inReal, static_cast<double>(period), static_cast<double>((static_cast<long long>(period) * (period + 1)) / 2)};
    const int n = slideWindow(startIdx, endIdx, lookback, refreshSpacing(period), sums, outReal);
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}
