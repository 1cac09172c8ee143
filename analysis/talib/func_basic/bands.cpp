// Bollinger bands and acceleration bands.
#include "func_basic/basic_common.h"

#include <algorithm>

using namespace ta_basic;

namespace {

bool resolveBbands(int& period, double& devUp, double& devDn, TA_MAType& type)
{
    return resolveInt(period, 20, 2) && resolveReal(devUp, 2.0) && resolveReal(devDn, 2.0) &&
           resolveMAType(type);
}

// The deviation needs period - 1 bars of history even where the average
// needs fewer (MAMA), so the bands begin where both are available.
int bbandsLookback(int period, TA_MAType type)
{
    return std::max(maLookback(period, type), period - 1);
}

} // namespace

extern "C" int TA_BBANDS_Lookback(int optInTimePeriod, double optInNbDevUp, double optInNbDevDn,
                                  TA_MAType optInMAType)
{
    if (!resolveBbands(optInTimePeriod, optInNbDevUp, optInNbDevDn, optInMAType))
        return -1;
    return bbandsLookback(optInTimePeriod, optInMAType);
}

extern "C" TA_RetCode TA_BBANDS(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                                double optInNbDevUp, double optInNbDevDn, TA_MAType optInMAType,
                                int* outBegIdx, int* outNBElement, double outRealUpperBand[],
                                double outRealMiddleBand[], double outRealLowerBand[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveBbands(optInTimePeriod, optInNbDevUp, optInNbDevDn, optInMAType) ||
        !allSet(outRealUpperBand, outRealMiddleBand, outRealLowerBand) || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = bbandsLookback(period, optInMAType);
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // The average and the deviation go into two outputs that are not the
    // input, so that the input may share a buffer with one of the bands.
    double* average = outRealMiddleBand;
    double* deviation = outRealUpperBand;
    if (inReal == outRealUpperBand) {
        deviation = outRealLowerBand;
    } else if (inReal == outRealLowerBand) {
        // defaults stand
    } else if (inReal == outRealMiddleBand) {
        average = outRealLowerBand;
    }
    if (average == inReal || deviation == inReal || average == deviation)
        return TA_BAD_PARAM;

    int beg = 0;
    int nb = 0;
    TA_RetCode rc = TA_MA(startIdx, endIdx, inReal, period, optInMAType, &beg, &nb, average);
    if (rc != TA_SUCCESS || nb == 0 || beg != startIdx) {
        *outBegIdx = 0;
        *outNBElement = 0;
        return rc != TA_SUCCESS ? rc : TA_INTERNAL_ERROR;
    }

    if (optInMAType == TA_MAType_SMA) {
        // The simple average is the window's mean: the deviation uses it.
        double sumSq = 0.0;
        int first = startIdx - period + 1;
        for (int i = first; i < startIdx; ++i)
            sumSq += inReal[i] * inReal[i];
        for (int k = 0; k < nb; ++k) {
            const double v = inReal[startIdx + k];
            sumSq += v * v;
            const double meanSq = sumSq / period;
            const double old = inReal[first + k];
            sumSq -= old * old;
            const double var = meanSq - average[k] * average[k];
            deviation[k] = isNegligibleSpread(var, meanSq) ? 0.0 : std::sqrt(var);
        }
    } else {
        rollingVariance(startIdx, endIdx, inReal, period, deviation, true);
    }

    for (int k = 0; k < nb; ++k) {
        const double sd = deviation[k];
        const double mid = average[k];
        outRealMiddleBand[k] = mid;
        outRealUpperBand[k] = mid + sd * optInNbDevUp;
        outRealLowerBand[k] = mid - sd * optInNbDevDn;
    }
    *outBegIdx = startIdx;
    *outNBElement = nb;
    return TA_SUCCESS;
}

namespace {

// Band values of one bar: the high and low widened by 4 (H - L) / (H + L).
inline void accBar(const double* high, const double* low, int i, double& upper, double& lower)
{
    const double h = high[i];
    const double l = low[i];
    const double sum = h + l;
    if (isZero(sum)) {
        upper = h;
        lower = l;
        return;
    }
    const double width = 4.0 * (h - l) / sum;
    upper = h * (1.0 + width);
    lower = l * (1.0 - width);
}

} // namespace

extern "C" int TA_ACCBANDS_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 20, 2))
        return -1;
    return optInTimePeriod - 1;
}

// Simple averages of the widened high, the close and the widened low.
extern "C" TA_RetCode TA_ACCBANDS(int startIdx, int endIdx, const double inHigh[], const double inLow[],
                                  const double inClose[], int optInTimePeriod, int* outBegIdx,
                                  int* outNBElement, double outRealUpperBand[], double outRealMiddleBand[],
                                  double outRealLowerBand[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inHigh, inLow, inClose) || !resolveInt(optInTimePeriod, 20, 2) ||
        !allSet(outRealUpperBand, outRealMiddleBand, outRealLowerBand) || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    double sumUp = 0.0, sumMid = 0.0, sumLo = 0.0;
    int trailing = startIdx - lookback;
    for (int i = trailing; i < startIdx; ++i) {
        double up, lo;
        accBar(inHigh, inLow, i, up, lo);
        sumUp += up;
        sumMid += inClose[i];
        sumLo += lo;
    }
    int n = 0;
    for (int i = startIdx; i <= endIdx; ++i, ++trailing) {
        double up, lo;
        accBar(inHigh, inLow, i, up, lo);
        sumUp += up;
        sumMid += inClose[i];
        sumLo += lo;
        const double u = sumUp / period, m = sumMid / period, l = sumLo / period;
        accBar(inHigh, inLow, trailing, up, lo);
        sumUp -= up;
        sumMid -= inClose[trailing];
        sumLo -= lo;
        outRealUpperBand[n] = u;
        outRealMiddleBand[n] = m;
        outRealLowerBand[n] = l;
        ++n;
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}
