// True range and its Wilder-smoothed average, plain and as a percentage of close.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// Measures how far each bar moved, counting gaps from the previous close, and optionally averages
// that over a period. The exported functions validate their arguments and then share
// averageTrueRange, which walks the bars and passes each average with its bar index to a callable
// that shapes the output. Plain true range is the period 1 case. Because a bar's range needs the
// close before it, bar 0 never gets an output.
inline double trueRange(const double* high, const double* low, const double* close, int i)
{
    const double h = high[i];
    const double l = low[i];
    const double prevClose = close[i - 1];
    double greatest = h - l;
    // A gap can exceed the bar's own range: high 12, low 11 and previous close 9 give 1, 3 and 2,
    // so the result is 3.
    const double up = std::fabs(prevClose - h);
    if (up > greatest)
        greatest = up;
    const double down = std::fabs(prevClose - l);
    if (down > greatest)
        greatest = down;
    return greatest;
}

bool pricesSet(const double* high, const double* low, const double* close)
{
    return allSet(high, low, close);
}

// ATR seeded at startIdx with the mean true range of the `period` bars
// ending there; `emit` turns each average into the output value.
template <typename Emit>
TA_RetCode averageTrueRange(int startIdx, int endIdx, const double* high, const double* low, const double* close,
    int period, int* outBegIdx, int* outNBElement, double* out, Emit emit)
{
    // The seed reads bars startIdx - period + 1 onwards plus the close before them, so this is the
    // lowest start that keeps close[i - 1] at index 0 or above.
    if (startIdx < period)
        startIdx = period;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    double atr = 0.0;
    int n = 0;
    if (period <= 1) {
        for (int i = startIdx; i <= endIdx; ++i)
            out[n++] = emit(trueRange(high, low, close, i), i);
    } else {
        // The seed depends on startIdx, so the same bar can get a different average when the
        // requested range starts elsewhere.
        for (int i = startIdx - period + 1; i <= startIdx; ++i)
            atr += trueRange(high, low, close, i);
        atr /= period;
        out[n++] = emit(atr, startIdx);
        for (int i = startIdx + 1; i <= endIdx; ++i) {
            // The old average keeps period - 1 shares and the new bar gets one: period 14, average
            // 2.0 and true range 3.4 give (26 + 3.4) / 14 = 2.1.
            atr *= period - 1;
            atr += trueRange(high, low, close, i);
            atr /= period;
            out[n++] = emit(atr, i);
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

int atrLookback(int period)
{
    if (!resolveInt(period, 14, 1))
        return -1;
    // Averaging period true ranges takes period + 1 bars, so the first output is at index period.
    return period;
}

}  // namespace

extern "C" int TA_TRANGE_Lookback(void)
{
    return 1;
}

extern "C" TA_RetCode TA_TRANGE(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!pricesSet(inHigh, inLow, inClose) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    return averageTrueRange(startIdx, endIdx, inHigh, inLow, inClose, 1, outBegIdx, outNBElement, outReal,
        [](double tr, int) { return tr; });
}

extern "C" int TA_ATR_Lookback(int optInTimePeriod)
{
    return atrLookback(optInTimePeriod);
}

extern "C" TA_RetCode TA_ATR(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    // The period must pass here because averageTrueRange divides by it unchecked.
    if (!pricesSet(inHigh, inLow, inClose) || !resolveInt(optInTimePeriod, 14, 1) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    return averageTrueRange(startIdx, endIdx, inHigh, inLow, inClose, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](double atr, int) { return atr; });
}

extern "C" int TA_NATR_Lookback(int optInTimePeriod)
{
    return atrLookback(optInTimePeriod);
}

// Normalised for every period, 1 included.
extern "C" TA_RetCode TA_NATR(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!pricesSet(inHigh, inLow, inClose) || !resolveInt(optInTimePeriod, 14, 1) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    return averageTrueRange(startIdx, endIdx, inHigh, inLow, inClose, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [inClose](double atr, int i) {
            const double c = inClose[i];
            // An average of 1.5 on a close of 50 gives 3.0; a zero close yields 0 instead of a
            // division by zero.
            return isZero(c) ? 0.0 : (atr / c) * 100.0;
        });
}
