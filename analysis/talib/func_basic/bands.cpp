// Bollinger bands and acceleration bands.
#include "func_basic/basic_common.h"

#include <algorithm>

using namespace ta_basic;

namespace {

bool resolveBbands(int& period, double& devUp, double& devDn, TA_MAType& type)
{
    return resolveInt(period, 20, 2) && resolveReal(devUp, 2.0) && resolveReal(devDn, 2.0) && resolveMAType(type);
}

// The deviation needs period - 1 bars of history even where the average
// needs fewer (MAMA), so the bands begin where both are available.
int bbandsLookback(int period, TA_MAType type)
{
    return std::max(maLookback(period, type), period - 1);
}

}  // namespace

extern "C" int TA_BBANDS_Lookback(int optInTimePeriod, double optInNbDevUp, double optInNbDevDn, TA_MAType optInMAType)
{
    if (!resolveBbands(optInTimePeriod, optInNbDevUp, optInNbDevDn, optInMAType))
        return -1;
    return bbandsLookback(optInTimePeriod, optInMAType);
}

extern "C" TA_RetCode TA_BBANDS(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
    double optInNbDevUp, double optInNbDevDn, TA_MAType optInMAType, int* outBegIdx, int* outNBElement,
    double outRealUpperBand[], double outRealMiddleBand[], double outRealLowerBand[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveBbands(optInTimePeriod, optInNbDevUp, optInNbDevDn, optInMAType) ||
        !allSet(outRealUpperBand, outRealMiddleBand, outRealLowerBand) || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = bbandsLookback(period, optInMAType);
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // The average and the deviation go into two outputs that are not the
    // input, so that the input may share a buffer with one of the bands.
    double* average = outRealMiddleBand;
    double* deviation = outRealUpperBand;
    if (inReal == outRealUpperBand) {
        deviation = outRealLowerBand;
    } else if (inReal == outRealLowerBand) {
        // defaults stand
    } else if (inReal == outRealMiddleBand) {
        average = outRealLowerBand;
    }
    if (average == inReal || deviation == inReal || average == deviation)
        return TA_BAD_PARAM;

    int nb = 0;
    if (optInMAType == TA_MAType_SMA) {
        // The simple average is the window's mean, from the deviation's sums.
        nb = rollingVariance(startIdx, endIdx, inReal, period, deviation, true, average);
    } else {
        int beg = 0;
        TA_RetCode rc = TA_MA(startIdx, endIdx, inReal, period, optInMAType, &beg, &nb, average);
        if (rc != TA_SUCCESS || nb == 0 || beg != startIdx) {
            *outBegIdx = 0;
            *outNBElement = 0;
            return rc != TA_SUCCESS ? rc : TA_INTERNAL_ERROR;
        }
        // The deviation about the window's own mean, whatever the average.
        rollingVariance(startIdx, endIdx, inReal, period, deviation, true);
    }

    for (int k = 0; k < nb; ++k) {
        const double sd = deviation[k];
        const double mid = average[k];
        outRealMiddleBand[k] = mid;
        outRealUpperBand[k] = mid + sd * optInNbDevUp;
        outRealLowerBand[k] = mid - sd * optInNbDevDn;
    }
    *outBegIdx = startIdx;
    *outNBElement = nb;
    return TA_SUCCESS;
}

namespace {

// Band values of one bar: the high and low widened by 4 (H - L) / (H + L).
inline void accBar(const double* high, const double* low, int i, double& upper, double& lower)
{
    const double h = high[i];
    const double l = low[i];
    const double sum = h + l;
    if (isZero(sum)) {
        upper = h;
        lower = l;
        return;
    }
    const double width = 4.0 * (h - l) / sum;
    upper = h * (1.0 + width);
    lower = l * (1.0 - width);
}

}  // namespace

extern "C" int TA_ACCBANDS_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 20, 2))
        return -1;
    return optInTimePeriod - 1;
}

// Simple averages of the widened high, the close and the widened low.
extern "C" TA_RetCode TA_ACCBANDS(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int optInTimePeriod, int* outBegIdx, int* outNBElement, double outRealUpperBand[],
    double outRealMiddleBand[], double outRealLowerBand[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inHigh, inLow, inClose) || !resolveInt(optInTimePeriod, 20, 2) ||
        !allSet(outRealUpperBand, outRealMiddleBand, outRealLowerBand) || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    struct Bands {
        double upper, middle, lower;
    };
    struct Sums {
        const double *high, *low, *close;
        double period;
        double up = 0.0, mid = 0.0, lo = 0.0;

        // Each sum is of the departures from the newest bar's value; level
        // is period times the shift.
        Bands shift{0.0, 0.0, 0.0}, level{0.0, 0.0, 0.0}, floor{0.0, 0.0, 0.0};

        void fill(int first, int last)
        {
            double u, l;
            accBar(high, low, last, u, l);
            shift = {shiftOf(u), shiftOf(close[last]), shiftOf(l)};
            level = {shift.upper * period, shift.middle * period, shift.lower * period};
            floor = {doubtfulFloor(level.upper), doubtfulFloor(level.middle), doubtfulFloor(level.lower)};
            up = mid = lo = 0.0;
            for (int i = first; i <= last; ++i)
                step(i);
        }
        void step(int i) { add(i, 1.0); }
        void leave(int i) { add(i, -1.0); }
        void add(int i, double sign)
        {
            double u, l;
            accBar(high, low, i, u, l);
            up += sign * (u - shift.upper);
            mid += sign * (close[i] - shift.middle);
            lo += sign * (l - shift.lower);
        }
        Bands value() const
        {
            return {shift.upper + up / period, shift.middle + mid / period, shift.lower + lo / period};
        }
        bool doubtful() const
        {
            return isDoubtfulSum(up, level.upper, floor.upper) || isDoubtfulSum(mid, level.middle, floor.middle) ||
                   isDoubtfulSum(lo, level.lower, floor.lower);
        }
    } sums{inHigh, inLow, inClose, static_cast<double>(period)};
    const int n = slideWindowTo(startIdx, endIdx, lookback, refreshSpacing(period), sums, [&](int k, Bands b) {
        outRealUpperBand[k] = b.upper;
        outRealMiddleBand[k] = b.middle;
        outRealLowerBand[k] = b.lower;
    });
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}
