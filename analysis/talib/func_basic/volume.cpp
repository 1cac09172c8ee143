// Chaikin's accumulation/distribution line and oscillator, on-balance volume.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// The bar's money-flow volume; a bar without range adds nothing.
inline double moneyFlow(const double* high, const double* low, const double* close, const double* volume, int i)
{
    const double h = high[i];
    const double l = low[i];
    const double range = h - l;
    // Written as a negated comparison so that a NaN range also returns 0, as does a high below the
    // low.
    if (!(range > 0.0))
        return 0.0;
    const double c = close[i];
    // The factor runs from -1 for a close at the low to +1 for a close at the high. High 12, low
    // 8, close 11 and volume 100 give (3 - 1) / 4 * 100 = 50.
    return (((c - l) - (h - c)) / range) * volume[i];
}

}  // namespace

extern "C" int TA_AD_Lookback(void)
{
    return 0;
}

extern "C" TA_RetCode TA_AD(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], const double inVolume[], int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inHigh, inLow, inClose, inVolume) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // The line starts from zero at startIdx, not at bar 0, so its level depends on the requested
    // range while its bar-to-bar changes do not.
    double ad = 0.0;
    int n = 0;
    for (int i = startIdx; i <= endIdx; ++i) {
        ad += moneyFlow(inHigh, inLow, inClose, inVolume, i);
        outReal[n++] = ad;
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

namespace {

bool resolveAdosc(int& fast, int& slow)
{
    // Each period is checked on its own; neither has to be the smaller, which is why the callers
    // take the larger of the two for the lookback.
    return resolveInt(fast, 3, 2) && resolveInt(slow, 10, 2);
}

}  // namespace

extern "C" int TA_ADOSC_Lookback(int optInFastPeriod, int optInSlowPeriod)
{
    if (!resolveAdosc(optInFastPeriod, optInSlowPeriod))
        return -1;
    return (optInFastPeriod > optInSlowPeriod ? optInFastPeriod : optInSlowPeriod) - 1;
}

// Difference of two exponential averages of the A/D line, both seeded with
// the line's first value (not with a simple average).
extern "C" TA_RetCode TA_ADOSC(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], const double inVolume[], int optInFastPeriod, int optInSlowPeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inHigh, inLow, inClose, inVolume) || !resolveAdosc(optInFastPeriod, optInSlowPeriod) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // Must match TA_ADOSC_Lookback. Periods 3 and 10 give 9.
    const int lookback = (optInFastPeriod > optInSlowPeriod ? optInFastPeriod : optInSlowPeriod) - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    const double fastK = periodToK(optInFastPeriod);
    const double slowK = periodToK(optInSlowPeriod);
    // The walk begins lookback bars before the first output, and the post-increment below uses up
    // that bar as the seed of the line and of both averages.
    int today = startIdx - lookback;
    double ad = moneyFlow(inHigh, inLow, inClose, inVolume, today++);
    double fastEma = ad;
    double slowEma = ad;
    int n = 0;
    for (; today <= endIdx; ++today) {
        ad += moneyFlow(inHigh, inLow, inClose, inVolume, today);
        fastEma = (fastK * ad) + ((1.0 - fastK) * fastEma);
        slowEma = (slowK * ad) + ((1.0 - slowK) * slowEma);
        // Earlier bars only warm up the averages. With a lookback of 9 and startIdx 9, bar 0
        // seeds, bars 1 to 8 warm up and bar 9 is the first written.
        if (today >= startIdx)
            outReal[n++] = fastEma - slowEma;
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

extern "C" int TA_OBV_Lookback(void)
{
    return 0;
}

extern "C" TA_RetCode TA_OBV(int startIdx, int endIdx, const double inClose[], const double inVolume[], int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inClose, inVolume) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // The first bar's volume is the starting balance.
    double obv = inVolume[startIdx];
    // Comparing the first bar with its own close leaves the balance alone, so its volume is not
    // counted twice. Closes 10, 11, 11, 9 with volumes 100, 50, 70, 30 give 100, 150, 150, 120.
    double prev = inClose[startIdx];
    int n = 0;
    for (int i = startIdx; i <= endIdx; ++i) {
        const double c = inClose[i];
        if (c > prev)
            obv += inVolume[i];
        else if (c < prev)
            obv -= inVolume[i];
        outReal[n++] = obv;
        // The previous close is kept in a local because outReal may have overwritten it if the
        // caller passed the close array as output.
        prev = c;
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}
