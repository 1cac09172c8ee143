// Least-squares line over the window: end value, angle, intercept, slope and
// the one-bar forecast.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// x counts bars back from today (0 = today); running sums slide the window.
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
    const double divisor = sumX * sumX - n * sumXSqr;

    double sumY = 0.0;
    double sumXY = 0.0;
    for (int i = period - 1; i >= 1; --i) {
        const double y = in[startIdx - i];
        sumY += y;
        sumXY += i * y;
    }
    int k = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        sumY += in[today];
        const double m = (n * sumXY - sumX * sumY) / divisor;
        const double b = (sumY - m * sumX) / n;
        const double result = value(m, b, n);
        // Every bar ages by one; the oldest leaves the window.
        const double oldest = in[today - lookback];
        sumY -= oldest;
        sumXY += sumY - lookback * oldest;
        out[k++] = result;
    }
    *outBegIdx = startIdx;
    *outNBElement = k;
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
