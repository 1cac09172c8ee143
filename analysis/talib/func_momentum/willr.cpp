// WILLR: where the close sits in the high-low range of the last period bars,
// 0 at the top and -100 at the bottom.
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

extern "C" {

// Measures how far the close lies below the highest high of a sliding window, as a negative
// percentage of the window's range. TA_WILLR moves the start up to the first bar with a full
// window, then walks forward, remembering where the current low and high were found. The window is
// scanned again only when a remembered extreme drops out of it; otherwise today's bar is simply
// compared.
int TA_WILLR_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000))
        return -1;
    return optInTimePeriod - 1;
}

TA_RetCode TA_WILLR(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = optInTimePeriod - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    int outIdx = 0;
    int today = startIdx;
    int trailingIdx = startIdx - lookback;
    // -1 lies before any window, so the first bar scans for both extremes, and diff is set from
    // real values before it is used.
    int lowestIdx = -1;
    int highestIdx = -1;
    double diff = 0.0;
    double highest = 0.0;
    double lowest = 0.0;
    while (today <= endIdx) {
        double tmp = inLow[today];
        if (lowestIdx < trailingIdx) {
            lowestIdx = trailingIdx;
            lowest = inLow[lowestIdx];
            for (int i = lowestIdx + 1; i <= today; ++i) {
                tmp = inLow[i];
                if (tmp < lowest) {
                    lowestIdx = i;
                    lowest = tmp;
                }
            }
            diff = (highest - lowest) / (-100.0);
        } else if (tmp <= lowest) {
            // Ties take the newer bar, which puts off the next rescan.
            lowestIdx = today;
            lowest = tmp;
            diff = (highest - lowest) / (-100.0);
        }
        tmp = inHigh[today];
        if (highestIdx < trailingIdx) {
            highestIdx = trailingIdx;
            highest = inHigh[highestIdx];
            for (int i = highestIdx + 1; i <= today; ++i) {
                tmp = inHigh[i];
                if (tmp > highest) {
                    highestIdx = i;
                    highest = tmp;
                }
            }
            diff = (highest - lowest) / (-100.0);
        } else if (tmp >= highest) {
            highestIdx = today;
            highest = tmp;
            diff = (highest - lowest) / (-100.0);
        }
        // diff is the range over -100, which gives the sign and the scale at once: high 110, low
        // 100 and close 107 give 3 / -0.1 = -30. A window with no range gives 0.
        outReal[outIdx++] = diff != 0.0 ? (highest - inClose[today]) / diff : 0.0;
        ++trailingIdx;
        ++today;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
