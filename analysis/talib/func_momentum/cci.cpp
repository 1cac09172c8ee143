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

TA_RetCode TA_CCI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // The typical prices from the first window on, in the output where they
    // fit (typ[m] is bar first + m). The value of a bar goes into the slot of
    // its window's oldest price, which no later window needs; each bar is read
    // before its slot is written, so the output may be an input's buffer.
    const int first = startIdx - lookback;
    Scratch scratch(outReal, room, endIdx - first + 1);
    if (!scratch.ok())
        return TA_ALLOC_ERR;
    double* typ = scratch.get();
    auto typical = [&](int i) { return (inHigh[i] + inLow[i] + inClose[i]) / 3; };
    for (int i = first; i < startIdx; ++i)
        typ[i - first] = typical(i);
    int outIdx = 0;
    for (int i = startIdx; i <= endIdx; ++i) {
        const double last = typical(i);
        typ[i - first] = last;
        const double* window = typ + outIdx;
        double average = 0.0;
        for (int j = 0; j < period; ++j)
            average += window[j];
        average /= period;
        double deviation = 0.0;
        for (int j = 0; j < period; ++j)
            deviation += std::fabs(window[j] - average);
        const double distance = last - average;
        outReal[outIdx++] = (distance != 0.0 && deviation != 0.0) ? distance / (0.015 * (deviation / period)) : 0.0;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
