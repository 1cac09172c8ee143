// AROON and AROONOSC: how many bars ago the highest high and the lowest low of
// the last period + 1 bars occurred (the latest bar wins a tie).
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

namespace {

// Finds where the highest high and lowest low sit in a sliding window and turns their age into a 0
// to 100 score, or the difference of two such scores. The exported functions validate, raise
// startIdx to at least the period and run aroonWalk, which tracks both extremes and calls back
// once per bar. The window spans period + 1 bars, so the lookback equals the period.
int aroonLookback(int period)
{
    if (!intParam(period, 14, 2, 100000))
        return -1;
    return period;
}

// Calls emit(today, highestIdx, lowestIdx) per output bar.
template <typename Emit>
void aroonWalk(int startIdx, int endIdx, const double* high, const double* low, int period, Emit emit)
{
    int today = startIdx;
    // Oldest bar of the window. The callers' raised startIdx keeps it from going negative.
    int trailingIdx = startIdx - period;
    // An index of -1 is older than any window, so the first bar takes the full scan and the zero
    // prices below are never compared.
    int lowestIdx = -1;
    int highestIdx = -1;
    double lowest = 0.0;
    double highest = 0.0;
    while (today <= endIdx) {
        double tmp = low[today];
        // The remembered low has left the window, so the whole window is searched again; otherwise
        // one comparison with today's low is enough.
        if (lowestIdx < trailingIdx) {
            lowestIdx = trailingIdx;
            lowest = low[lowestIdx];
            for (int i = lowestIdx + 1; i <= today; ++i) {
                tmp = low[i];
                // Accepting equality moves the index to the later of two equal lows, which also
                // delays the next full scan.
                if (tmp <= lowest) {
                    lowestIdx = i;
                    lowest = tmp;
                }
            }
        } else if (tmp <= lowest) {
            lowestIdx = today;
            lowest = tmp;
        }
        tmp = high[today];
        if (highestIdx < trailingIdx) {
            highestIdx = trailingIdx;
            highest = high[highestIdx];
            for (int i = highestIdx + 1; i <= today; ++i) {
                tmp = high[i];
                if (tmp >= highest) {
                    highestIdx = i;
                    highest = tmp;
                }
            }
        } else if (tmp >= highest) {
            highestIdx = today;
            highest = tmp;
        }
        emit(today, highestIdx, lowestIdx);
        // The callbacks write slot today - startIdx, which is never past the trailing index, so
        // later scans do not read an overwritten slot even if output and input share a buffer.
        ++trailingIdx;
        ++today;
    }
}

}  // namespace

extern "C" {

int TA_AROON_Lookback(int optInTimePeriod)
{
    return aroonLookback(optInTimePeriod);
}
int TA_AROONOSC_Lookback(int optInTimePeriod)
{
    return aroonLookback(optInTimePeriod);
}

TA_RetCode TA_AROON(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outAroonDown[], double outAroonUp[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !intParam(optInTimePeriod, 14, 2, 100000) || !outAroonDown || !outAroonUp || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    if (startIdx < period)
        startIdx = period;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);
    const double factor = 100.0 / period;
    int outIdx = 0;
    aroonWalk(startIdx, endIdx, inHigh, inLow, period, [&](int today, int hi, int lo) {
        // An extreme today scores 100 and one period bars old scores 0. With period 14 and a high
        // 3 bars ago the score is 100 / 14 * 11, about 78.6.
        outAroonUp[outIdx] = factor * (period - (today - hi));
        outAroonDown[outIdx] = factor * (period - (today - lo));
        ++outIdx;
    });
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

TA_RetCode TA_AROONOSC(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    if (startIdx < period)
        startIdx = period;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);
    const double factor = 100.0 / period;
    int outIdx = 0;
    // Up minus down cancels both the period and today, leaving the distance between the indexes.
    // Period 10 with the high at bar 48 and the low at bar 43 gives +50.
    aroonWalk(
        startIdx, endIdx, inHigh, inLow, period, [&](int, int hi, int lo) { outReal[outIdx++] = factor * (hi - lo); });
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
