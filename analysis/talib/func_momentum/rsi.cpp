// RSI and CMO: Wilder-smoothed average gains and losses, seeded with plain
// averages over the first period changes.
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

namespace {

// Turns bar-to-bar changes into an average gain and an average loss and reports their balance as
// an oscillator. RSI and CMO share the whole calculation in gainLossCore and differ only in the
// final formula, picked by the cmo flag. The core seeds both averages from the period changes that
// end at the first output bar, then updates them one bar at a time, so each later value depends on
// the ones before it.
int gainLossLookback(int period)
{
    if (!intParam(period, 14, 2, 100000))
        return -1;
    return period;
}

TA_RetCode gainLossCore(
    bool cmo, int startIdx, int endIdx, const double* in, int period, int* outBegIdx, int* outNBElement, double* out)
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!in || !intParam(period, 14, 2, 100000) || !out || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = period;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // With gain 3 and loss 1, RSI gives 100 * 3/4 = 75 and CMO gives 100 * 2/4 = 50. When nothing
    // moved, both give 0 rather than divide by zero.
    auto value = [cmo](double gain, double loss) {
        const double total = gain + loss;
        if (isZero(total))
            return 0.0;
        return cmo ? 100.0 * ((gain - loss) / total) : 100.0 * (gain / total);
    };

    int outIdx = 0;
    int today = startIdx - lookback;
    double prevValue = in[today];
    double prevGain = 0.0;
    double prevLoss = 0.0;
    ++today;
    // Takes in period changes, which need period + 1 bars, and leaves today at startIdx + 1, so
    // the seed averages belong to bar startIdx.
    for (int i = period; i > 0; --i) {
        const double v = in[today++];
        const double diff = v - prevValue;
        prevValue = v;
        if (diff < 0)
            prevLoss -= diff;
        else
            prevGain += diff;
    }
    prevLoss /= period;
    prevGain /= period;

    auto smooth = [&](double v) {
        const double diff = v - prevValue;
        prevValue = v;
        // The old average counts period - 1 times and the new change once: with period 14, average
        // gain 1 and a rise of 2, the gain becomes (13 + 2) / 14, about 1.071. The side that did
        // not move still decays.
        prevLoss *= (period - 1);
        prevGain *= (period - 1);
        if (diff < 0)
            prevLoss -= diff;
        else
            prevGain += diff;
        prevLoss /= period;
        prevGain /= period;
    };

    // A later start still seeds at startIdx - lookback, then runs up silently.
    if (today > startIdx)
        out[outIdx++] = value(prevGain, prevLoss);
    else
        while (today < startIdx)
            smooth(in[today++]);

    while (today <= endIdx) {
        smooth(in[today++]);
        out[outIdx++] = value(prevGain, prevLoss);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // namespace

extern "C" {

int TA_RSI_Lookback(int optInTimePeriod)
{
    return gainLossLookback(optInTimePeriod);
}
int TA_CMO_Lookback(int optInTimePeriod)
{
    return gainLossLookback(optInTimePeriod);
}

TA_RetCode TA_RSI(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return gainLossCore(false, startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_CMO(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return gainLossCore(true, startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

}  // extern "C"
