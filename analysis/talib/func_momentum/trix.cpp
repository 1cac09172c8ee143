// TRIX: one-bar rate of change of a triple exponential average.
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

extern "C" {

int TA_TRIX_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 30, 1, 100000))
        return -1;
    return 3 * (optInTimePeriod - 1) + 1;
}

TA_RetCode TA_TRIX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
    int *outBegIdx, int *outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inReal || !intParam(optInTimePeriod, 30, 1, 100000) || !outReal || !outBegIdx
        || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int emaLookback = period - 1;
    const int lookback = 3 * emaLookback + 1;
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    int count = (endIdx - startIdx) + 1 + lookback;
    // The averages run in the output where their warm-up fits.
    Scratch scratch(outReal, room, count);
    if (!scratch.ok())
        return TA_ALLOC_ERR;
    double *ema = scratch.get();
    const double k = perToK(period);
    int beg = 0, nb = 0;
    // Each pass smooths the previous one in place.
    emaCore(startIdx - lookback, endIdx, inReal, period, k, &beg, &nb, ema);
    if (nb == 0)
        return nothing(outBegIdx, outNBElement);
    --count;
    count -= emaLookback;
    emaCore(0, count, ema, period, k, &beg, &nb, ema);
    count -= emaLookback;
    emaCore(0, count, ema, period, k, &beg, &nb, ema);
    count -= emaLookback;
    int outIdx = 0;
    // Each change lands one slot before the average it is taken of.
    for (int i = 1; i <= count; ++i) {
        const double prev = ema[i - 1];
        outReal[outIdx++] = prev != 0.0 ? ((ema[i] / prev) - 1.0) * 100.0 : 0.0;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

} // extern "C"
