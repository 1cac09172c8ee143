// CCI: distance of the typical price from its average, in units of 0.015 mean deviations.
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

extern "C" {

int TA_CCI_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000))
        return -1;
    return optInTimePeriod - 1;
}

TA_RetCode TA_CCI(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int optInTimePeriod, int *outBegIdx, int *outNBElement,
    double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal
        || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // Ring of the last period typical prices.
    Buffer ring(period);
    if (!ring.ok())
        return TA_ALLOC_ERR;
    int ringIdx = 0;
    auto typical = [&](int i) { return (inHigh[i] + inLow[i] + inClose[i]) / 3; };

    int i = startIdx - lookback;
    while (i < startIdx) {
        ring[ringIdx] = typical(i++);
        if (++ringIdx == period)
            ringIdx = 0;
    }
    int outIdx = 0;
    while (i <= endIdx) {
        const double last = typical(i);
        ring[ringIdx] = last;
        double average = 0.0;
        for (int j = 0; j < period; ++j)
            average += ring[j];
        average /= period;
        double deviation = 0.0;
        for (int j = 0; j < period; ++j)
            deviation += std::fabs(ring[j] - average);
        const double distance = last - average;
        outReal[outIdx++] = (distance != 0.0 && deviation != 0.0)
            ? distance / (0.015 * (deviation / period))
            : 0.0;
        if (++ringIdx == period)
            ringIdx = 0;
        ++i;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

} // extern "C"
