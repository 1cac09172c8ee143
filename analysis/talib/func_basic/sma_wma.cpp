// Simple and weighted moving averages.
#include "func_basic/basic_common.h"

using namespace ta_basic;

extern "C" int TA_SMA_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 1))
        return -1;
    return optInTimePeriod - 1;
}

extern "C" TA_RetCode TA_SMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                             int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = optInTimePeriod - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    double total = 0.0;
    int trailing = startIdx - lookback;
    for (int i = trailing; i < startIdx; ++i)
        total += inReal[i];
    int n = 0;
    for (int i = startIdx; i <= endIdx; ++i) {
        total += inReal[i];
        const double sum = total;
        total -= inReal[trailing++];
        outReal[n++] = sum / optInTimePeriod;
    }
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

extern "C" TA_RetCode TA_WMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                             int* outBegIdx, int* outNBElement, double outReal[])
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
    const double divider = static_cast<double>((static_cast<long long>(period) * (period + 1)) / 2);
    int trailing = startIdx - lookback;
    // periodSum is the weighted sum, periodSub the plain sum that slides it.
    double periodSub = 0.0;
    double periodSum = 0.0;
    int inIdx = trailing;
    for (int w = 1; inIdx < startIdx; ++w) {
        const double v = inReal[inIdx++];
        periodSub += v;
        periodSum += v * w;
    }
    double trailingValue = 0.0;
    int n = 0;
    while (inIdx <= endIdx) {
        const double v = inReal[inIdx++];
        periodSub += v;
        periodSub -= trailingValue;
        periodSum += v * period;
        trailingValue = inReal[trailing++];
        outReal[n++] = periodSum / divider;
        periodSum -= periodSub;
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}
