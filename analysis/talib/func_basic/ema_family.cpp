// Exponential averages: EMA and its double and triple forms.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// Runs `stages` chained exponential averages from the first bar they need,
// so that the innermost average is seeded exactly `lookback` bars before
// startIdx; `combine` turns the stage values into the output.
template <int Stages, typename Combine>
TA_RetCode emaChain(int startIdx, int endIdx, const double* in, int period, int* outBegIdx, int* outNBElement,
    double* out, Combine combine)
{
    // Stages are allotted period - 1 bars apiece: with period 10, one stage needs 9 earlier bars
    // and three need 27. A period of 1 needs none.
    const int lookback = Stages * (period - 1);
    if (startIdx < lookback)
        startIdx = lookback;
    // The range ends before the first value can exist, which is an empty result and not an error.
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    const double k = periodToK(period);
    EmaStage stage[Stages] = {};
    // The stages share one period and one smoothing factor; they differ only in what they are fed.
    for (auto& s : stage)
        s = EmaStage(period, k);
    int n = 0;
    // startIdx is at least lookback here, so the index never falls below 0. As the seed lies a
    // fixed distance before startIdx, the same bar can get a different value when the range starts
    // elsewhere.
    for (int today = startIdx - lookback; today <= endIdx; ++today) {
        double v = in[today];
        bool ready = true;
        // The value of one stage is the input of the next. The chain stops at the first stage that
        // is not ready, so later stages are never fed an unfinished value.
        for (int s = 0; s < Stages && ready; ++s) {
            ready = stage[s].feed(v);
            v = stage[s].value;
        }
        if (ready)
            out[n++] = combine(stage);
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

int chainLookback(int stages, int period)
{
    if (!resolveInt(period, 30, 1))
        return -1;
    // Must stay the same formula as the lookback in emaChain.
    return stages * (period - 1);
}

}  // namespace

extern "C" int TA_EMA_Lookback(int optInTimePeriod)
{
    return chainLookback(1, optInTimePeriod);
}

extern "C" TA_RetCode TA_EMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    return emaChain<1>(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](const EmaStage* s) { return s[0].value; });
}

extern "C" int TA_DEMA_Lookback(int optInTimePeriod)
{
    return chainLookback(2, optInTimePeriod);
}

extern "C" TA_RetCode TA_DEMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // Doubling the first average and taking off the second cancels the lag on a steady slope: if
    // the stages trail x by 2 and 4, 2(x - 2) - (x - 4) = x.
    return emaChain<2>(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](const EmaStage* s) { return (2.0 * s[0].value) - s[1].value; });
}

extern "C" int TA_TEMA_Lookback(int optInTimePeriod)
{
    return chainLookback(3, optInTimePeriod);
}

extern "C" TA_RetCode TA_TEMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // The same idea with three stages: trailing x by 2, 4 and 6, 3(x - 2) - 3(x - 4) + (x - 6) =
    // x.
    return emaChain<3>(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](const EmaStage* s) { return (3.0 * s[0].value) - (3.0 * s[1].value) + s[2].value; });
}
