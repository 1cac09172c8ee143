// MFI: share of the rising money flow (typical price x volume) in the total
// money flow of the last period bars.
#include "func_momentum/momentum_internal.h"

#include <memory>

using namespace ta_momentum;

extern "C" {

int TA_MFI_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000))
        return -1;
    return optInTimePeriod;
}

TA_RetCode TA_MFI(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], const double inVolume[], int optInTimePeriod, int *outBegIdx,
    int *outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !inVolume || !intParam(optInTimePeriod, 14, 2, 100000)
        || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // Ring of the last period flows: [2k] rising, [2k + 1] falling.
    Buffer ring(2 * period);
    if (!ring.ok())
        return TA_ALLOC_ERR;
    int ringIdx = 0;
    double posSum = 0.0;
    double negSum = 0.0;

    int today = startIdx - lookback;
    double prevValue = (inHigh[today] + inLow[today] + inClose[today]) / 3.0;
    ++today;
    auto addFlow = [&] {
        double typical = (inHigh[today] + inLow[today] + inClose[today]) / 3.0;
        const double diff = typical - prevValue;
        prevValue = typical;
        typical *= inVolume[today++];
        double &pos = ring[2 * ringIdx];
        double &neg = ring[2 * ringIdx + 1];
        pos = 0.0;
        neg = 0.0;
        if (diff < 0) {
            neg = typical;
            negSum += typical;
        } else if (diff > 0) {
            pos = typical;
            posSum += typical;
        }
        if (++ringIdx == period)
            ringIdx = 0;
    };
    auto dropOldest = [&] {
        posSum -= ring[2 * ringIdx];
        negSum -= ring[2 * ringIdx + 1];
    };
    // Totals below 1 count as no flow at all.
    auto value = [&] {
        const double total = posSum + negSum;
        return total < 1.0 ? 0.0 : 100.0 * (posSum / total);
    };

    for (int i = period; i > 0; --i)
        addFlow();
    int outIdx = 0;
    if (today > startIdx) {
        outReal[outIdx++] = value();
    } else {
        while (today < startIdx) {
            dropOldest();
            addFlow();
        }
    }
    while (today <= endIdx) {
        dropOldest();
        addFlow();
        outReal[outIdx++] = value();
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

} // extern "C"
