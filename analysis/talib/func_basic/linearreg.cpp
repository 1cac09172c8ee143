// Least-squares line over the window: end value, angle, intercept, slope and
// the one-bar forecast.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// x counts bars back from today (0 = today); the sums slide with the window.
template <typename F>
struct RegressionSums {
    const double* in;
    int lookback;
    F value_;
    double n, sumX, divisor;
    double sumY = 0.0;
    double sumXY = 0.0;

    void fill(int first, int last)
    {
        sumY = 0.0;
        sumXY = 0.0;
        for (int x = last - first; x >= 1; --x) {
            const double y = in[last - x];
            sumY += y;
            sumXY += x * y;
        }
        sumY += in[last];
    }
    void step(int today) { sumY += in[today]; }
    double value() const
    {
        const double m = (n * sumXY - sumX * sumY) / divisor;
        const double b = (sumY - m * sumX) / n;
        return value_(m, b, n);
    }
    // Every bar ages by one; the oldest leaves the window.
    void leave(int oldestIdx)
    {
        const double oldest = in[oldestIdx];
        sumY -= oldest;
        sumXY += sumY - lookback * oldest;
    }
    double total() const { return sumY + sumXY; }
};

template <typename F>
TA_RetCode regression(int startIdx, int endIdx, const double* in, int period, int* outBegIdx,
                      int* outNBElement, double* out, F value)
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!in || !resolveInt(period, 14, 2) || !out || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    const double n = period;
    const double sumX = n * (n - 1.0) * 0.5;
    const double sumXSqr = n * (n - 1.0) * (2.0 * n - 1.0) / 6.0;
    RegressionSums<F> sums{in, lookback, value, n, sumX, sumX * sumX - n * sumXSqr};
    *outNBElement = slideWindow(startIdx, endIdx, lookback, refreshSpacing(period), sums, out);
    *outBegIdx = startIdx;
    return TA_SUCCESS;
}

int regressionLookback(int period)
{
    if (!resolveInt(period, 14, 2))
        return -1;
    return period - 1;
}

} // namespace

extern "C" int TA_LINEARREG_Lookback(int optInTimePeriod) { return regressionLookback(optInTimePeriod); }
extern "C" TA_RetCode TA_LINEARREG(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                                   int* outBegIdx, int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
                      [](double m, double b, double n) { return b + m * (n - 1.0); });
}

extern "C" int TA_LINEARREG_ANGLE_Lookback(int optInTimePeriod) { return regressionLookback(optInTimePeriod); }
extern "C" TA_RetCode TA_LINEARREG_ANGLE(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                                         int* outBegIdx, int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
                      [](double m, double, double) { return std::atan(m) * (180.0 / 3.14159265358979323846); });
}

extern "C" int TA_LINEARREG_INTERCEPT_Lookback(int optInTimePeriod) { return regressionLookback(optInTimePeriod); }
extern "C" TA_RetCode TA_LINEARREG_INTERCEPT(int startIdx, int endIdx, const double inReal[],
                                             int optInTimePeriod, int* outBegIdx, int* outNBElement,
                                             double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
                      [](double, double b, double) { return b; });
}

extern "C" int TA_LINEARREG_SLOPE_Lookback(int optInTimePeriod) { return regressionLookback(optInTimePeriod); }
extern "C" TA_RetCode TA_LINEARREG_SLOPE(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                                         int* outBegIdx, int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
                      [](double m, double, double) { return m; });
}

extern "C" int TA_TSF_Lookback(int optInTimePeriod) { return regressionLookback(optInTimePeriod); }
extern "C" TA_RetCode TA_TSF(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                             int* outBegIdx, int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
                      [](double m, double b, double n) { return b + m * n; });
}
