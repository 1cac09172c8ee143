// Variance, standard deviation, beta and correlation.
#include "func_basic/basic_common.h"

#include <algorithm>

using namespace ta_basic;

int ta_basic::rollingVariance(
    int startIdx, int endIdx, const double* in, int period, double* out, bool deviation, double* mean)
{
    struct Moments {
        double mean, variance;
    };
    // Means by a product with 1 / period: no division on the way from bar
    // to bar.
    struct Variance : WindowSums<true> {
        double inverse;
        Variance(const double* data, int p) : WindowSums(data, p), inverse(1.0 / p) {}
        double spread() const
        {
            const double m = sum * inverse;
            return sumSq * inverse - m * m;
        }
        bool doubtful() const { return isDoubtfulSpread(spread(), sumSq * inverse); }
        // A variance is never below 0 (fresh sums of a flat window give 0).
        Moments value() const
        {
            const double var = spread();
            return {shift + sum * inverse, var < 0.0 ? 0.0 : var};
        }
    } sums(in, period);
    const int lookback = period - 1;
    const int spacing = refreshSpacing(period);
    const int n = mean ? slideWindowTo(startIdx, endIdx, lookback, spacing, sums,
                             [out, mean](int k, Moments m) {
                                 mean[k] = m.mean;
                                 out[k] = m.variance;
                             })
                       : slideWindowTo(startIdx, endIdx, lookback, spacing, sums,
                             [out](int k, Moments m) { out[k] = m.variance; });
    // Apart from the sliding, where the roots go several at a time (of
    // numbers >= 0 or NaN only: no error path to check).
    if (deviation)
        for (int i = 0; i < n; ++i) {
            const double var = out[i];
            out[i] = var > 0.0 ? std::sqrt(var) : var;
        }
    return n;
}

namespace {

TA_RetCode varianceCall(int startIdx, int endIdx, const double* in, int period, int* outBegIdx, int* outNBElement,
    double* out, bool deviation)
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

}  // namespace

extern "C" int TA_VAR_Lookback(int optInTimePeriod, double optInNbDev)
{
    if (!resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInNbDev, 1.0))
        return -1;
    return optInTimePeriod - 1;
}

// The deviations factor is accepted but, as in TA-Lib, does not scale VAR.
extern "C" TA_RetCode TA_VAR(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, double optInNbDev,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInNbDev, 1.0) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    return varianceCall(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal, false);
}

extern "C" int TA_STDDEV_Lookback(int optInTimePeriod, double optInNbDev)
{
    if (!resolveInt(optInTimePeriod, 5, 2) || !resolveReal(optInNbDev, 1.0))
        return -1;
    return optInTimePeriod - 1;
}

extern "C" TA_RetCode TA_STDDEV(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, double optInNbDev,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 5, 2) || !resolveReal(optInNbDev, 1.0) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    TA_RetCode rc = varianceCall(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal, true);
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
    if (!allSet(inReal0, inReal1) || !resolveInt(optInTimePeriod, 5, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    if (startIdx < period)
        startIdx = period;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // Sums of the returns of the period bars after the window's oldest, as
    // departures from the newest bar's returns.
    struct Returns {
        const double *in0, *in1;
        double n;
        double shiftX = 0.0, shiftY = 0.0;
        double sxx = 0.0, sx = 0.0, sxy = 0.0, sy = 0.0;
        double peak = 0.0;  // of sxx since the fresh sums

        static double ret(double now, double before) { return isZero(before) ? 0.0 : (now - before) / before; }
        void fill(int first, int last)
        {
            shiftX = shiftOf(ret(in0[last], in0[last - 1]));
            shiftY = shiftOf(ret(in1[last], in1[last - 1]));
            sxx = sx = sxy = sy = 0.0;
            peak = 0.0;
            for (int i = first + 1; i <= last; ++i)
                step(i);
        }
        void step(int i)
        {
            add(i, 1.0);
            peak = std::max(peak, sxx);
        }
        void leave(int i) { add(i + 1, -1.0); }
        void add(int i, double sign)
        {
            const double x = ret(in0[i], in0[i - 1]) - shiftX;
            const double y = ret(in1[i], in1[i - 1]) - shiftY;
            sxx += sign * (x * x);
            sx += sign * x;
            sxy += sign * (x * y);
            sy += sign * y;
        }
        // n^2 times the variance of the first returns.
        double spread() const { return (n * sxx) - (sx * sx); }
        bool doubtful() const
        {
            return isDoubtfulSpread(spread(), n * peak, kDoubtfulRatioSpread) || !std::isfinite(sy);
        }
        double value() const
        {
            const double den = spread();
            return isZero(den) ? 0.0 : ((n * sxy) - (sx * sy)) / den;
        }
    } sums{inReal0, inReal1, static_cast<double>(period)};
    const int k = slideWindow(startIdx, endIdx, period, ratioRefreshSpacing(period), sums, outReal);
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
    if (!allSet(inReal0, inReal1) || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // Sums of the departures from the newest bar's values. The sliding's
    // rounding is measured against the largest sums of squares since they
    // were taken afresh (prices that wandered off and came back leave it).
    struct Sums {
        const double *x, *y;
        double inverse;  // of the period
        double shiftX = 0.0, shiftY = 0.0;
        double sx = 0.0, sx2 = 0.0, sy = 0.0, sy2 = 0.0, sxy = 0.0;
        double peakX = 0.0, peakY = 0.0;

        void fill(int first, int last)
        {
            shiftX = shiftOf(x[last]);
            shiftY = shiftOf(y[last]);
            sx = sx2 = sy = sy2 = sxy = 0.0;
            peakX = peakY = 0.0;
            for (int i = first; i <= last; ++i)
                step(i);
        }
        void step(int i)
        {
            const double a = x[i] - shiftX, b = y[i] - shiftY;
            sx += a;
            sx2 += a * a;
            sy += b;
            sy2 += b * b;
            sxy += a * b;
            peakX = std::max(peakX, sx2);
            peakY = std::max(peakY, sy2);
        }
        void leave(int i)
        {
            const double a = x[i] - shiftX, b = y[i] - shiftY;
            sx -= a;
            sx2 -= a * a;
            sy -= b;
            sy2 -= b * b;
            sxy -= a * b;
        }
        // period times the variances.
        double spreadX() const { return sx2 - ((sx * sx) * inverse); }
        double spreadY() const { return sy2 - ((sy * sy) * inverse); }
        bool doubtful() const
        {
            return isDoubtfulSpread(spreadX(), peakX, kDoubtfulRatioSpread) ||
                   isDoubtfulSpread(spreadY(), peakY, kDoubtfulRatioSpread);
        }
        // A series with no spread (a flat window, whose fresh sums are 0)
        // correlates with nothing.
        double value() const
        {
            const double varX = spreadX();
            const double varY = spreadY();
            if (varX <= 0.0 || varY <= 0.0)
                return 0.0;
            return (sxy - ((sx * sy) * inverse)) / std::sqrt(varX * varY);
        }
    } sums{inReal0, inReal1, 1.0 / period};
    const int k = slideWindow(startIdx, endIdx, lookback, ratioRefreshSpacing(period), sums, outReal);
    *outBegIdx = startIdx;
    *outNBElement = k;
    return TA_SUCCESS;
}
