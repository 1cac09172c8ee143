// MFI: share of the rising money flow (typical price x volume) in the total
// money flow of the last period bars.
#include "func_momentum/momentum_internal.h"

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

    // The flows of the last period bars are summed; the flow of the bar that
    // leaves is taken again from its prices (so no array is needed), with the
    // typical price of the bar before it kept aside. Each bar is read before
    // the output slot of its index is written: the output may be an input's
    // buffer.
    double posSum = 0.0;
    double negSum = 0.0;

    int today = startIdx - lookback;
    double prevValue = (inHigh[today] + inLow[today] + inClose[today]) / 3.0;
    int trailing = today + 1;
    double trailPrev = prevValue;
    ++today;
    // The way bar i's typical price moved from `before`: rising (> 0),
    // falling (< 0) or not at all; `typical` gets that price.
    auto flow = [&](int i, double before, double &typical) {
        typical = (inHigh[i] + inLow[i] + inClose[i]) / 3.0;
        const double diff = typical - before;
        return diff > 0 ? 1 : diff < 0 ? -1 : 0;
    };
    auto addFlow = [&] {
        double typical = 0.0;
        const int way = flow(today, prevValue, typical);
        prevValue = typical;
        const double money = typical * inVolume[today++];
        if (way < 0)
            negSum += money;
        else if (way > 0)
            posSum += money;
    };
    auto dropOldest = [&] {
        double typical = 0.0;
        const int way = flow(trailing, trailPrev, typical);
        trailPrev = typical;
        const double money = typical * inVolume[trailing++];
        if (way < 0)
            negSum -= money;
        else if (way > 0)
            posSum -= money;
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
