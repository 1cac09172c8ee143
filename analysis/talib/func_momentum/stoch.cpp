// STOCH, STOCHF and STOCHRSI: where the close sits in the high-low range of the
// last fast-K bars, smoothed into K and D lines by moving averages.
#include "func_momentum/momentum_internal.h"

#include <cstring>

using namespace ta_momentum;

namespace {

// Raw %K for bars startIdx..endIdx into out (lookback fastK - 1 already met).
void fastK(
    int startIdx, int endIdx, const double* high, const double* low, const double* close, int fastKPeriod, double* out)
{
    // A window of fastKPeriod bars includes today, so it reaches back one bar less than the
    // period. Callers must pass startIdx of at least this much, or trailingIdx would start below
    // zero.
    const int lookbackK = fastKPeriod - 1;
    int outIdx = 0;
    int today = startIdx;
    int trailingIdx = startIdx - lookbackK;
    // An index of -1 lies before any valid window, which forces a full scan for both extremes on
    // the first bar.
    int lowestIdx = -1;
    int highestIdx = -1;
    double diff = 0.0;
    double highest = 0.0;
    double lowest = 0.0;
    while (today <= endIdx) {
        double tmp = low[today];
        // The remembered low has dropped out of the window, so the window is scanned again.
        // Otherwise one comparison with today is enough, which keeps most of the work off bars
        // already seen.
        if (lowestIdx < trailingIdx) {
            lowestIdx = trailingIdx;
            lowest = low[lowestIdx];
            for (int i = lowestIdx + 1; i <= today; ++i) {
                tmp = low[i];
                if (tmp < lowest) {
                    lowestIdx = i;
                    lowest = tmp;
                }
            }
            // On the first bar highest is still 0 here, but the scan of the highs below runs on
            // that bar too and sets diff again before it is used.
            diff = (highest - lowest) / 100.0;
        } else if (tmp <= lowest) {
            // A tie moves the index to the newer bar, so the low stays in the window longer and
            // the next rescan comes later.
            lowestIdx = today;
            lowest = tmp;
            diff = (highest - lowest) / 100.0;
        }
        tmp = high[today];
        if (highestIdx < trailingIdx) {
            highestIdx = trailingIdx;
            highest = high[highestIdx];
            for (int i = highestIdx + 1; i <= today; ++i) {
                tmp = high[i];
                if (tmp > highest) {
                    highestIdx = i;
                    highest = tmp;
                }
            }
            diff = (highest - lowest) / 100.0;
        } else if (tmp >= highest) {
            highestIdx = today;
            highest = tmp;
            diff = (highest - lowest) / 100.0;
        }
        // diff is a hundredth of the range, so the quotient is already a percentage: low 100, high
        // 110 and close 107 give 7 / 0.1 = 70. A window with no range gives 0.
        out[outIdx++] = diff != 0.0 ? (close[today] - lowest) / diff : 0.0;
        ++trailingIdx;
        ++today;
    }
}

// The parameters come in by reference so that a value filled in by the checks reaches the caller.
// Run this before any lookback is computed from them.
bool stochParams(int& fastKPeriod, int& slowKPeriod, TA_MAType& slowKType, int& slowDPeriod, TA_MAType& slowDType)
{
    return intParam(fastKPeriod, 5, 1, 100000) && intParam(slowKPeriod, 3, 1, 100000) && maTypeParam(slowKType) &&
           intParam(slowDPeriod, 3, 1, 100000) && maTypeParam(slowDType);
}

int stochLookback(int fastKPeriod, int slowKPeriod, TA_MAType slowKType, int slowDPeriod, TA_MAType slowDType)
{
    // The stages feed one another, so their warm-ups add up: periods 5, 3 and 3 with simple
    // averages need 4 + 2 + 2 = 8 bars.
    return (fastKPeriod - 1) + TA_MA_Lookback(slowKPeriod, slowKType) + TA_MA_Lookback(slowDPeriod, slowDType);
}

// Slow stochastic with parameters already checked; each output has room for
// `room` values. The raw %K goes into the %K output and is smoothed there in
// place: every average reads a bar before it writes that bar's slot or an
// earlier one, and the raw %K it writes to slot j reads no bar before bar j,
// so an output may also share an input's buffer.
TA_RetCode stochCore(int startIdx, int endIdx, const double* high, const double* low, const double* close,
    int fastKPeriod, int slowKPeriod, TA_MAType slowKType, int slowDPeriod, TA_MAType slowDType, int* outBegIdx,
    int* outNBElement, double* outSlowK, double* outSlowD, int room)
{
    const int lookbackK = fastKPeriod - 1;
    const int lookbackKSlow = TA_MA_Lookback(slowKPeriod, slowKType);
    const int lookbackDSlow = TA_MA_Lookback(slowDPeriod, slowDType);
    // A negative lookback means the average was refused; used as a number it would shift the start
    // of the range and the buffer offsets below.
    if (lookbackKSlow < 0 || lookbackDSlow < 0)
        return TA_BAD_PARAM;
    const int lookback = lookbackK + lookbackKSlow + lookbackDSlow;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // First bar whose raw %K is needed. As startIdx is at least the full lookback, first is at
    // least lookbackK, which is what fastK requires. With periods 5, 3, 3, simple averages and
    // bars 0 to 99, startIdx becomes 8, first 4 and count 96.
    const int first = startIdx - lookbackKSlow - lookbackDSlow;
    const int count = endIdx - first + 1;
    Scratch k(outSlowK, room, count);
    if (!k.ok())
        return TA_ALLOC_ERR;
    fastK(first, endIdx, high, low, close, fastKPeriod, k.get());
    int beg = 0, nbK = 0, nbD = 0;
    // From here on indices count from the start of k, not from bar 0 of the input. In the example
    // above 96 raw values leave 94 smoothed ones.
    TA_RetCode rc = TA_MA(0, count - 1, k.get(), slowKPeriod, slowKType, &beg, &nbK, k.get());
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (nbK == 0)
        return nothing(outBegIdx, outNBElement);
    // %D averages the smoothed %K, so this must come after the first pass and before the move
    // below, which may overwrite the front of k. The 94 values leave 92, one for each bar from 8
    // to 99.
    rc = TA_MA(0, nbK - 1, k.get(), slowDPeriod, slowDType, &beg, &nbD, outSlowD);
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (nbD == 0)
        return nothing(outBegIdx, outNBElement);
    // The first lookbackDSlow values of %K only warmed up %D; dropping them puts both lines on the
    // same bars. k may be outSlowK itself, so the ranges can overlap and memcpy would not do.
    std::memmove(outSlowK, k.get() + lookbackDSlow, static_cast<std::size_t>(nbD) * sizeof(double));
    *outBegIdx = startIdx;
    *outNBElement = nbD;
    return TA_SUCCESS;
}

}  // namespace

extern "C" {

int TA_STOCH_Lookback(int optInFastK_Period, int optInSlowK_Period, TA_MAType optInSlowK_MAType, int optInSlowD_Period,
    TA_MAType optInSlowD_MAType)
{
    if (!stochParams(optInFastK_Period, optInSlowK_Period, optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType))
        return -1;
    return stochLookback(optInFastK_Period, optInSlowK_Period, optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType);
}

TA_RetCode TA_STOCH(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInFastK_Period, int optInSlowK_Period, TA_MAType optInSlowK_MAType, int optInSlowD_Period,
    TA_MAType optInSlowD_MAType, int* outBegIdx, int* outNBElement, double outSlowK[], double outSlowD[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose ||
        !stochParams(optInFastK_Period, optInSlowK_Period, optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType) ||
        !outSlowK || !outSlowD || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    return stochCore(startIdx, endIdx, inHigh, inLow, inClose, optInFastK_Period, optInSlowK_Period, optInSlowK_MAType,
        optInSlowD_Period, optInSlowD_MAType, outBegIdx, outNBElement, outSlowK, outSlowD, endIdx - startIdx + 1);
}

int TA_STOCHF_Lookback(int optInFastK_Period, int optInFastD_Period, TA_MAType optInFastD_MAType)
{
    if (!intParam(optInFastK_Period, 5, 1, 100000) || !intParam(optInFastD_Period, 3, 1, 100000) ||
        !maTypeParam(optInFastD_MAType))
        return -1;
    // Only one average follows the raw %K here, so there is a single smoothing warm-up: periods 5
    // and 3 with a simple average need 4 + 2 = 6 bars.
    return (optInFastK_Period - 1) + TA_MA_Lookback(optInFastD_Period, optInFastD_MAType);
}

TA_RetCode TA_STOCHF(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInFastK_Period, int optInFastD_Period, TA_MAType optInFastD_MAType, int* outBegIdx, int* outNBElement,
    double outFastK[], double outFastD[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !intParam(optInFastK_Period, 5, 1, 100000) ||
        !intParam(optInFastD_Period, 3, 1, 100000) || !maTypeParam(optInFastD_MAType) || !outFastK || !outFastD ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookbackK = optInFastK_Period - 1;
    const int lookbackD = TA_MA_Lookback(optInFastD_Period, optInFastD_MAType);
    if (lookbackD < 0)
        return TA_BAD_PARAM;
    const int lookback = lookbackK + lookbackD;
    // Taken before startIdx is moved, since the caller's range sets the room in the outputs. With
    // periods 5 and 3 and a simple average, bars 50 to 59 give room 10 but need 12 raw values,
    // while bars 0 to 9 need only 6.
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // %K with the warm-up of %D in front, in the %K output where it fits.
    const int first = startIdx - lookbackD;
    const int count = endIdx - first + 1;
    Scratch k(outFastK, room, count);
    if (!k.ok())
        return TA_ALLOC_ERR;
    fastK(first, endIdx, inHigh, inLow, inClose, optInFastK_Period, k.get());
    int beg = 0, nb = 0;
    rc = TA_MA(0, count - 1, k.get(), optInFastD_Period, optInFastD_MAType, &beg, &nb, outFastD);
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (nb == 0)
        return nothing(outBegIdx, outNBElement);
    // Done after %D has been computed from k: the shift drops the warm-up values and lines %K up
    // with %D. memmove is needed because k may already be outFastK.
    std::memmove(outFastK, k.get() + lookbackD, static_cast<std::size_t>(nb) * sizeof(double));
    *outBegIdx = startIdx;
    *outNBElement = nb;
    return TA_SUCCESS;
}

int TA_STOCHRSI_Lookback(int optInTimePeriod, int optInFastK_Period, int optInSlowK_Period, TA_MAType optInSlowK_MAType,
    int optInSlowD_Period, TA_MAType optInSlowD_MAType)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000) ||
        !stochParams(optInFastK_Period, optInSlowK_Period, optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType))
        return -1;
    // The stochastic can start only once the RSI has values, so the two lookbacks add: 14 + 8 = 22
    // for periods 14, 5, 3 and 3 with simple averages.
    return TA_RSI_Lookback(optInTimePeriod) +
           stochLookback(optInFastK_Period, optInSlowK_Period, optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType);
}

TA_RetCode TA_STOCHRSI(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int optInFastK_Period,
    int optInSlowK_Period, TA_MAType optInSlowK_MAType, int optInSlowD_Period, TA_MAType optInSlowD_MAType,
    int* outBegIdx, int* outNBElement, double outSlowK[], double outSlowD[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inReal || !intParam(optInTimePeriod, 14, 2, 100000) ||
        !stochParams(optInFastK_Period, optInSlowK_Period, optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType) ||
        !outSlowK || !outSlowD || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookbackStoch = stochLookback(
        optInFastK_Period, optInSlowK_Period, optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType);
    const int lookback = TA_RSI_Lookback(optInTimePeriod) + lookbackStoch;
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // The RSI stands in for high, low and close alike; it goes into the %K
    // output where it fits, which the stochastic then overwrites from the front.
    const int first = startIdx - lookbackStoch;
    Scratch rsi(outSlowK, room, endIdx - first + 1);
    if (!rsi.ok())
        return TA_ALLOC_ERR;
    int rsiBeg = 0, rsiNb = 0;
    // first is no smaller than the RSI lookback, so the RSI covers each bar from first to endIdx
    // and rsiBeg equals first.
    rc = TA_RSI(first, endIdx, inReal, optInTimePeriod, &rsiBeg, &rsiNb, rsi.get());
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (rsiNb == 0)
        return nothing(outBegIdx, outNBElement);
    int beg = 0, nb = 0;
    // The range is now counted within the RSI buffer, so beg comes back relative to it and rsiBeg
    // must be added to get an input bar: 14 + 8 = 22 with the periods above. room stays that of
    // the caller's outputs, not the number of RSI values.
    rc = stochCore(0, rsiNb - 1, rsi.get(), rsi.get(), rsi.get(), optInFastK_Period, optInSlowK_Period,
        optInSlowK_MAType, optInSlowD_Period, optInSlowD_MAType, &beg, &nb, outSlowK, outSlowD, room);
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (nb == 0)
        return nothing(outBegIdx, outNBElement);
    *outBegIdx = rsiBeg + beg;
    *outNBElement = nb;
    return TA_SUCCESS;
}

}  // extern "C"
