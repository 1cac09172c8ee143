// MACD, MACDFIX and MACDEXT: fast average minus slow average, with a signal
// average of that difference. Both averages are computed from the bar the
// signal needs first, so the fast one is seeded later than the slow one.
#include "func_momentum/momentum_internal.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace ta_momentum;

namespace ta_momentum {

void emaCore(
    int startIdx, int endIdx, const double* in, int period, double k, int* outBegIdx, int* outNBElement, double* out)
{
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx) {
        *outBegIdx = 0;
        *outNBElement = 0;
        return;
    }
    *outBegIdx = startIdx;
    // The seed takes the period bars that end at startIdx, so out[0] is their plain average. With
    // period 3, k 0.5 and inputs 1, 2, 3, 5 the output is 2, then 2 + (5 - 2) * 0.5 = 3.5.
    int today = startIdx - lookback;
    double sum = 0.0;
    for (int i = period; i > 0; --i)
        sum += in[today++];
    double prev = sum / period;
    while (today <= startIdx)
        prev = ((in[today++] - prev) * k) + prev;
    out[0] = prev;
    int outIdx = 1;
    while (today <= endIdx) {
        // The bar is read before slot outIdx is written, and that slot is not ahead of the bar,
        // which is what lets input and output share an array.
        prev = ((in[today++] - prev) * k) + prev;
        out[outIdx++] = prev;
    }
    *outNBElement = outIdx;
}

TA_RetCode macdCore(int startIdx, int endIdx, const double* in, int fastPeriod, int slowPeriod, int signalPeriod,
    int* outBegIdx, int* outNBElement, double* outMACD, double* outSignal, double* outHist)
{
    // Done before the factors are derived, so that each factor belongs to its period and the
    // larger period sets the lookback whichever way round the caller passed them.
    if (slowPeriod < fastPeriod)
        std::swap(slowPeriod, fastPeriod);
    double kSlow;
    double kFast;
    if (slowPeriod != 0) {
        kSlow = perToK(slowPeriod);
    } else {
        // The fixed factors are near the derived ones but not equal: 0.075 against 2 / 27 = 0.0741
        // here, and 0.15 against 2 / 13 = 0.1538 for the fast average.
        slowPeriod = 26;
        kSlow = 0.075;
    }
    if (fastPeriod != 0) {
        kFast = perToK(fastPeriod);
    } else {
        fastPeriod = 12;
        kFast = 0.15;
    }
    const int lookbackSignal = signalPeriod - 1;
    const int lookback = lookbackSignal + (slowPeriod - 1);
    // Taken before startIdx is raised, since it stands for the caller's capacity. With 12/26/9,
    // bars 0 to 99 give room 100 and count 67 + 8 = 75, so the outputs serve as work arrays; bars
    // 50 to 99 give room 50 and count 58, so own arrays are allocated.
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    const int count = (endIdx - startIdx) + 1 + lookbackSignal;
    Scratch fast(outMACD, room, count);
    Scratch slow(outSignal, room, count);
    if (!fast.ok() || !slow.ok())
        return TA_ALLOC_ERR;
    // Both averages start signalPeriod - 1 bars early so that the first signal value falls on
    // startIdx. This is still at least slowPeriod - 1, so emaCore does not move the start.
    const int first = startIdx - lookbackSignal;
    int beg1 = 0, nb1 = 0, beg2 = 0, nb2 = 0;
    // An average written over the input's own buffer goes last.
    if (slow.get() != in)
        emaCore(first, endIdx, in, slowPeriod, kSlow, &beg1, &nb1, slow.get());
    // The fast result may lie in the input's buffer too, which is why the slow average has
    // normally read the prices by now. Otherwise the second average would be taken of averages
    // instead of prices.
    emaCore(first, endIdx, in, fastPeriod, kFast, &beg2, &nb2, fast.get());
    if (slow.get() == in)
        emaCore(first, endIdx, in, slowPeriod, kSlow, &beg1, &nb1, slow.get());
    // The subtraction pairs the arrays by index, which is valid just when both averages begin at
    // the same bar and have the same length.
    if (beg1 != first || beg2 != first || nb1 != nb2 || nb1 != count)
        return failed(outBegIdx, outNBElement, TA_INTERNAL_ERROR);
    for (int i = 0; i < nb1; ++i)
        fast.get()[i] = fast.get()[i] - slow.get()[i];
    // The slow average is used up by now, so the signal may overwrite it in outSignal. The first
    // signalPeriod - 1 differences go into the warm-up, which leaves one value per output bar.
    emaCore(0, nb1 - 1, fast.get(), signalPeriod, perToK(signalPeriod), &beg2, &nb2, outSignal);
    // Drops the warm-up differences, which the signal needed until here. Source and target overlap
    // when the work was done in outMACD itself, hence memmove.
    std::memmove(
        outMACD, fast.get() + lookbackSignal, static_cast<std::size_t>(endIdx - startIdx + 1) * sizeof(double));
    for (int i = 0; i < nb2; ++i)
        outHist[i] = outMACD[i] - outSignal[i];
    *outBegIdx = startIdx;
    *outNBElement = nb2;
    return TA_SUCCESS;
}

}  // namespace ta_momentum

namespace {

// Writes the defaults into the caller's variables, so it must run before the periods are used. A
// signal period of 1 is allowed and has no warm-up.
bool macdParams(int& fast, int& slow, int& signal)
{
    return intParam(fast, 12, 2, 100000) && intParam(slow, 26, 2, 100000) && intParam(signal, 9, 1, 100000);
}

bool macdExtParams(int& fast, TA_MAType& fastType, int& slow, TA_MAType& slowType, int& signal, TA_MAType& signalType)
{
    return intParam(fast, 12, 2, 100000) && maTypeParam(fastType) && intParam(slow, 26, 2, 100000) &&
           maTypeParam(slowType) && intParam(signal, 9, 1, 100000) && maTypeParam(signalType);
}

}  // namespace

extern "C" {

int TA_MACD_Lookback(int optInFastPeriod, int optInSlowPeriod, int optInSignalPeriod)
{
    if (!macdParams(optInFastPeriod, optInSlowPeriod, optInSignalPeriod))
        return -1;
    // The larger period counts whatever the argument order, matching the swap in macdCore; 12/26/9
    // gives 25 + 8 = 33.
    const int slow = std::max(optInFastPeriod, optInSlowPeriod);
    return (slow - 1) + (optInSignalPeriod - 1);
}

TA_RetCode TA_MACD(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, int optInSlowPeriod,
    int optInSignalPeriod, int* outBegIdx, int* outNBElement, double outMACD[], double outMACDSignal[],
    double outMACDHist[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inReal || !macdParams(optInFastPeriod, optInSlowPeriod, optInSignalPeriod) || !outMACD || !outMACDSignal ||
        !outMACDHist || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    return macdCore(startIdx, endIdx, inReal, optInFastPeriod, optInSlowPeriod, optInSignalPeriod, outBegIdx,
        outNBElement, outMACD, outMACDSignal, outMACDHist);
}

int TA_MACDFIX_Lookback(int optInSignalPeriod)
{
    if (!intParam(optInSignalPeriod, 9, 1, 100000))
        return -1;
    // The 25 is the warm-up of the fixed slow period, 26 - 1.
    return 25 + (optInSignalPeriod - 1);
}

TA_RetCode TA_MACDFIX(int startIdx, int endIdx, const double inReal[], int optInSignalPeriod, int* outBegIdx,
    int* outNBElement, double outMACD[], double outMACDSignal[], double outMACDHist[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inReal || !intParam(optInSignalPeriod, 9, 1, 100000) || !outMACD || !outMACDSignal || !outMACDHist ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // Periods 0 select the fixed factors 0.15 and 0.075 of the 12/26 MACD.
    return macdCore(startIdx, endIdx, inReal, 0, 0, optInSignalPeriod, outBegIdx, outNBElement, outMACD, outMACDSignal,
        outMACDHist);
}

int TA_MACDEXT_Lookback(int optInFastPeriod, TA_MAType optInFastMAType, int optInSlowPeriod, TA_MAType optInSlowMAType,
    int optInSignalPeriod, TA_MAType optInSignalMAType)
{
    if (!macdExtParams(
            optInFastPeriod, optInFastMAType, optInSlowPeriod, optInSlowMAType, optInSignalPeriod, optInSignalMAType))
        return -1;
    // Compares lookbacks rather than periods, because the type of an average is an input to its
    // warm-up as well.
    const int largest = std::max(
        TA_MA_Lookback(optInFastPeriod, optInFastMAType), TA_MA_Lookback(optInSlowPeriod, optInSlowMAType));
    return largest + TA_MA_Lookback(optInSignalPeriod, optInSignalMAType);
}

TA_RetCode TA_MACDEXT(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, TA_MAType optInFastMAType,
    int optInSlowPeriod, TA_MAType optInSlowMAType, int optInSignalPeriod, TA_MAType optInSignalMAType, int* outBegIdx,
    int* outNBElement, double outMACD[], double outMACDSignal[], double outMACDHist[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inReal ||
        !macdExtParams(
            optInFastPeriod, optInFastMAType, optInSlowPeriod, optInSlowMAType, optInSignalPeriod, optInSignalMAType) ||
        !outMACD || !outMACDSignal || !outMACDHist || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    if (optInSlowPeriod < optInFastPeriod) {
        std::swap(optInSlowPeriod, optInFastPeriod);
        // The types must move together with their periods, or each period would be averaged with
        // the other one's method.
        std::swap(optInSlowMAType, optInFastMAType);
    }
    const int largest = std::max(
        TA_MA_Lookback(optInFastPeriod, optInFastMAType), TA_MA_Lookback(optInSlowPeriod, optInSlowMAType));
    const int lookbackSignal = TA_MA_Lookback(optInSignalPeriod, optInSignalMAType);
    const int lookback = largest + lookbackSignal;
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // As in MACD: both averages in the outputs they leave room in, the
    // difference with the signal's warm-up in front in the MACD output.
    const int count = (endIdx - startIdx) + 1 + lookbackSignal;
    Scratch fast(outMACD, room, count);
    Scratch slow(outMACDSignal, room, count);
    if (!fast.ok() || !slow.ok())
        return TA_ALLOC_ERR;
    const int first = startIdx - lookbackSignal;
    int beg1 = 0, nb1 = 0, beg2 = 0, nb2 = 0;
    // Tests the work array and not outMACDSignal: once own arrays are in use, neither average can
    // overwrite the prices and the order no longer matters.
    const bool slowOverInput = slow.get() == inReal;
    if (!slowOverInput) {
        rc = TA_MA(first, endIdx, inReal, optInSlowPeriod, optInSlowMAType, &beg1, &nb1, slow.get());
        // Both counts are set to zero on failure, so the caller sees an empty result even though
        // the outputs may already hold intermediate values.
        if (rc != TA_SUCCESS)
            return failed(outBegIdx, outNBElement, rc);
    }
    rc = TA_MA(first, endIdx, inReal, optInFastPeriod, optInFastMAType, &beg2, &nb2, fast.get());
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (slowOverInput) {
        rc = TA_MA(first, endIdx, inReal, optInSlowPeriod, optInSlowMAType, &beg1, &nb1, slow.get());
        if (rc != TA_SUCCESS)
            return failed(outBegIdx, outNBElement, rc);
    }
    if (beg1 != first || beg2 != first || nb1 != nb2 || nb1 != count)
        return failed(outBegIdx, outNBElement, TA_INTERNAL_ERROR);
    for (int i = 0; i < nb1; ++i)
        fast.get()[i] = fast.get()[i] - slow.get()[i];
    rc = TA_MA(0, nb1 - 1, fast.get(), optInSignalPeriod, optInSignalMAType, &beg2, &nb2, outMACDSignal);
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    std::memmove(
        outMACD, fast.get() + lookbackSignal, static_cast<std::size_t>(endIdx - startIdx + 1) * sizeof(double));
    // Needs the shifted MACD values, since only after the move do outMACD and outMACDSignal both
    // start at startIdx.
    for (int i = 0; i < nb2; ++i)
        outMACDHist[i] = outMACD[i] - outMACDSignal[i];
    *outBegIdx = startIdx;
    *outNBElement = nb2;
    return TA_SUCCESS;
}

}  // extern "C"
