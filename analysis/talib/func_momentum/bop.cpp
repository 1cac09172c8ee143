// BOP: (close - open) / (high - low) per bar, smoothed by a moving average.
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

namespace {

// Rates each bar by how much of its range lies between open and close, then smooths that series
// with a selectable moving average. TA_BOP builds the raw series from lookback bars before the
// first output and hands it to TA_MA, whose result goes straight to the caller's array.
bool bopParams(int& period, TA_MAType& type)
{
    return intParam(period, 14, 1, 100000) && maTypeParam(type);
}

}  // namespace

extern "C" {

int TA_BOP_Lookback(int optInSmoothingPeriod, TA_MAType optInSmoothingMAType)
{
    if (!bopParams(optInSmoothingPeriod, optInSmoothingMAType))
        return -1;
    // A raw value needs only its own bar, so the average alone sets the lookback.
    return TA_MA_Lookback(optInSmoothingPeriod, optInSmoothingMAType);
}

TA_RetCode TA_BOP(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int optInSmoothingPeriod, TA_MAType optInSmoothingMAType, int* outBegIdx, int* outNBElement,
    double outBOPHist[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inOpen || !inHigh || !inLow || !inClose || !bopParams(optInSmoothingPeriod, optInSmoothingMAType) ||
        !outBOPHist || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = TA_MA_Lookback(optInSmoothingPeriod, optInSmoothingMAType);
    if (lookback < 0)
        return TA_BAD_PARAM;
    // Taken before startIdx is raised, since the output array is sized by the range the caller
    // asked for.
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // For bars 50 to 99 and a lookback of 13, first is 37 and count is 63, more than the 50 slots
    // of room.
    const int first = startIdx - lookback;
    const int count = endIdx - first + 1;
    // The raw balance goes into the output where it fits and is smoothed there.
    Scratch raw(outBOPHist, room, count);
    if (!raw.ok())
        return TA_ALLOC_ERR;
    for (int i = first; i <= endIdx; ++i) {
        const double range = inHigh[i] - inLow[i];
        // A bar without range has no balance to show.
        raw.get()[i - first] = range < 1e-8 ? 0.0 : (inClose[i] - inOpen[i]) / range;
    }
    // TA_MA counts from the start of the raw series, so beg needs first added to become a bar
    // index.
    int beg = 0, nb = 0;
    rc = TA_MA(0, count - 1, raw.get(), optInSmoothingPeriod, optInSmoothingMAType, &beg, &nb, outBOPHist);
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (nb == 0)
        return nothing(outBegIdx, outNBElement);
    *outBegIdx = first + beg;
    *outNBElement = nb;
    return TA_SUCCESS;
}

}  // extern "C"
