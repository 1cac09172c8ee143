// Variance, standard deviation, beta and correlation.
#include "func_basic/basic_common.h"

using namespace ta_basic;

int ta_basic::rollingVariance(int startIdx, int endIdx, const double* in, int period, double* out,
                              bool deviation)
{
    struct Variance : WindowSums<true> {
        double period;
        bool deviation;
        Variance(const double* data, int p, bool d) : WindowSums(data), period(p), deviation(d) {}
        double value() const
        {
            const double mean = sum / period;
            const double meanSq = sumSq / period;
            const double var = meanSq - mean * mean;
            return deviation && isNegligibleSpread(var, meanSq) ? 0.0 : var;
        }
    } sums(in, period, deviation);
    const int n = slideWindow(startIdx, endIdx, period - 1, refreshSpacing(period), sums, out);
    // Apart from the sliding, where the roots go several at a time (of
    // positive numbers only: no error path to check).
    if (deviation)
        for (int i = 0; i < n; ++i) {
            const double var = out[i];
            out[i] = var > 0.0 ? std::sqrt(var) : var;
        }
    return n;
}

namespace {

TA_RetCode varianceCall(int startIdx, int endIdx, const double* in, int period, int* outBegIdx,
                        int* outNBElement, double* out, bool deviation)
{
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    *outNBElement = rollingVariance(startIdx, endIdx, in, period, out, deviation);
    *outBegIdx = startIdx;
    return TA_SUCCESS;
}

} // namespace

extern "C" int TA_VAR_Lookback(int optInTimePeriod, double optInNbDev)
{
    if (!resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInNbDev, 1.0))
        return -1;
    return optInTimePeriod - 1;
}

// The deviations factor is accepted but, as in TA-Lib, does not scale VAR.
extern "C" TA_RetCode TA_VAR(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                             double optInNbDev, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInNbDev, 1.0) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    return varianceCall(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal, false);
}

extern "C" int TA_STDDEV_Lookback(int optInTimePeriod, double optInNbDev)
{
    if (!resolveInt(optInTimePeriod, 5, 2) || !resolveReal(optInNbDev, 1.0))
        return -1;
    return optInTimePeriod - 1;
}

extern "C" TA_RetCode TA_STDDEV(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                                double optInNbDev, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 5, 2) || !resolveReal(optInNbDev, 1.0) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    TA_RetCode rc =
        varianceCall(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal, true);
    if (rc != TA_SUCCESS)
        return rc;
    for (int i = 0; i < *outNBElement; ++i)
        outReal[i] *= optInNbDev;
    return TA_SUCCESS;
}

extern "C" int TA_BETA_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 5, 1))
        return -1;
    return optInTimePeriod;
}

// Beta of the second series' returns against the first's.
extern "C" TA_RetCode TA_BETA(int startIdx, int endIdx, const double inReal0[], const double inReal1[],
                              int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inReal0, inReal1) || !resolveInt(optInTimePeriod, 5, 1) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    if (startIdx < period)
        startIdx = period;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // Sums of the returns of the period bars after the window's oldest.
    struct Returns {
        const double *in0, *in1;
        double n;
        double sxx = 0.0, sx = 0.0, sxy = 0.0, sy = 0.0;

        static double ret(double now, double before) { return isZero(before) ? 0.0 : (now - before) / before; }
        void fill(int first, int last)
        {
            sxx = sx = sxy = sy = 0.0;
            for (int i = first + 1; i <= last; ++i)
                step(i);
        }
        void step(int i) { add(i, 1.0); }
        void leave(int i) { add(i + 1, -1.0); }
        void add(int i, double sign)
        {
            const double x = ret(in0[i], in0[i - 1]);
            const double y = ret(in1[i], in1[i - 1]);
            sxx += sign * (x * x);
            sx += sign * x;
            sxy += sign * (x * y);
            sy += sign * y;
        }
        double total() const { return sxx + sx + sxy + sy; }
        double value() const
        {
            const double den = (n * sxx) - (sx * sx);
            return isZero(den) ? 0.0 : ((n * sxy) - (sx * sy)) / den;
        }
    } sums{inReal0, inReal1, static_cast<double>(period)};
    const int k = slideWindow(startIdx, endIdx, period, refreshSpacing(period), sums, outReal);
    *outBegIdx = startIdx;
    *outNBElement = k;
    return TA_SUCCESS;
}

extern "C" int TA_CORREL_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 1))
        return -1;
    return optInTimePeriod - 1;
}

// Pearson's correlation coefficient of the two series over the window.
extern "C" TA_RetCode TA_CORREL(int startIdx, int endIdx, const double inReal0[], const double inReal1[],
                                int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inReal0, inReal1) || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    struct Sums {
        const double *x, *y;
        double period;
        double sx = 0.0, sx2 = 0.0, sy = 0.0, sy2 = 0.0, sxy = 0.0;

        void fill(int first, int last)
        {
            sx = sx2 = sy = sy2 = sxy = 0.0;
            for (int i = first; i <= last; ++i)
                step(i);
        }
        void step(int i)
        {
            const double a = x[i], b = y[i];
            sx += a;
            sx2 += a * a;
            sy += b;
            sy2 += b * b;
            sxy += a * b;
        }
        void leave(int i)
        {
            const double a = x[i], b = y[i];
            sx -= a;
            sx2 -= a * a;
            sy -= b;
            sy2 -= b * b;
            sxy -= a * b;
        }
        double total() const { return sx + sx2 + sy + sy2 + sxy; }
        double value() const
        {
            const double varX = sx2 - ((sx * sx) / period);
            const double varY = sy2 - ((sy * sy) / period);
            if (isNegligibleSpread(varX, sx2) || isNegligibleSpread(varY, sy2))
                return 0.0;
            return (sxy - ((sx * sy) / period)) / std::sqrt(varX * varY);
        }
    } sums{inReal0, inReal1, static_cast<double>(period)};
    const int k = slideWindow(startIdx, endIdx, lookback, refreshSpacing(period), sums, outReal);
    *outBegIdx = startIdx;
    *outNBElement = k;
    return TA_SUCCESS;
}
