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

TA_RetCode TA_TRIX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inReal || !intParam(optInTimePeriod, 30, 1, 100000) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int emaLookback = period - 1;
    const int lookback = 3 * emaLookback + 1;
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // The value of bar s is the change of the third average from bar s - 1:
    // the third average begins there, the second emaLookback bars before it
    // and the first emaLookback bars before that, seeded with the bars from
    // s - lookback. (A start past the lookback begins the whole chain later,
    // so that each value belongs to its own bar; TA-Lib's own TRIX begins the
    // first average too early there and labels earlier values.)
    const int first = startIdx - 1 - 2 * emaLookback;
    const int count = endIdx - first + 1;
    // The averages run in the output where their warm-up fits.
    Scratch scratch(outReal, room, count);
    if (!scratch.ok())
        return TA_ALLOC_ERR;
    double* ema = scratch.get();
    const double k = perToK(period);
    int beg = 0, nb = 0;
    // Each pass smooths the previous one in place.
    emaCore(first, endIdx, inReal, period, k, &beg, &nb, ema);
    if (nb != count)
        return failed(outBegIdx, outNBElement, TA_INTERNAL_ERROR);
    emaCore(0, nb - 1, ema, period, k, &beg, &nb, ema);
    emaCore(0, nb - 1, ema, period, k, &beg, &nb, ema);
    int outIdx = 0;
    // Each change lands one slot before the average it is taken of.
    for (int i = 1; i < nb; ++i) {
        const double prev = ema[i - 1];
        outReal[outIdx++] = prev != 0.0 ? ((ema[i] / prev) - 1.0) * 100.0 : 0.0;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
