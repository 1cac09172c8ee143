// Least-squares line over the window: end value, angle, intercept, slope and
// the one-bar forecast.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// x counts bars back from today (0 = today): the sums of x and x^2 are whole
// numbers, exact in a double. The sums of y and x y slide with the window, of
// the departures of y from the shift; only the line's level takes the shift.
template <typename F>
struct RegressionSums {
    const double* in;
    F value_;
    // Products with the inverses: no division on the way from bar to bar.
    double n, sumX, inverseDivisor, inverseN;
    double shift = 0.0, level = 0.0, floor = 0.0;
    double oldest = 0.0;
    double sumY = 0.0;
    double sumXY = 0.0;

    void fill(int first, int last)
    {
        shift = shiftOf(in[last]);
        level = shift * n;
        floor = doubtfulFloor(level);
        sumY = 0.0;
        sumXY = 0.0;
        for (int x = last - first; x >= 1; --x) {
            const double y = in[last - x] - shift;
            sumY += y;
            sumXY += x * y;
        }
        sumY += in[last] - shift;
    }
    // Every bar ages by one (x y grows by y), the oldest (x = n) leaves and
    // the newest comes in at x = 0.
    void step(int today)
    {
        const double old = oldest - shift;
        sumXY += sumY - n * old;
        sumY += in[today] - oldest;
    }
    // A window that holds an infinity has no slope: sumY - sumY is then NaN
    // (0 otherwise), where the newest bar's weight of 0 alone would give an
    // infinite one.
    double slope() const { return (n * sumXY - sumX * sumY) * inverseDivisor + (sumY - sumY); }
    double value() const
    {
        const double m = slope();
        return value_(m, shift + (sumY - m * sumX) * inverseN, n);
    }
    bool doubtful() const { return isDoubtfulSum(sumY, level, floor); }
    // Reads the oldest bar; the sums move in step().
    void leave(int oldestIdx) { oldest = in[oldestIdx]; }
};

template <typename F>
TA_RetCode regression(
    int startIdx, int endIdx, const double* in, int period, int* outBegIdx, int* outNBElement, double* out, F value)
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

    // sumX^2 - n sumX2 = -n^2 (n^2 - 1) / 12: whole numbers, past 2^63 for
    // the longest periods, rounded once.
    const long long p = period;
    const double sumX = static_cast<double>(p * (p - 1) / 2);
    const double divisor = -static_cast<double>(static_cast<long double>(p * p) * (p * p - 1) / 12);
    RegressionSums<F> sums{in, value, static_cast<double>(period), sumX, 1.0 / divisor, 1.0 / period};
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

}  // namespace

extern "C" int TA_LINEARREG_Lookback(int optInTimePeriod)
{
    return regressionLookback(optInTimePeriod);
}
extern "C" TA_RetCode TA_LINEARREG(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](double m, double b, double n) { return b + m * (n - 1.0); });
}

extern "C" int TA_LINEARREG_ANGLE_Lookback(int optInTimePeriod)
{
    return regressionLookback(optInTimePeriod);
}
extern "C" TA_RetCode TA_LINEARREG_ANGLE(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](double m, double, double) { return std::atan(m) * (180.0 / 3.14159265358979323846); });
}

extern "C" int TA_LINEARREG_INTERCEPT_Lookback(int optInTimePeriod)
{
    return regressionLookback(optInTimePeriod);
}
extern "C" TA_RetCode TA_LINEARREG_INTERCEPT(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](double, double b, double) { return b; });
}

extern "C" int TA_LINEARREG_SLOPE_Lookback(int optInTimePeriod)
{
    return regressionLookback(optInTimePeriod);
}
extern "C" TA_RetCode TA_LINEARREG_SLOPE(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](double m, double, double) { return m; });
}

extern "C" int TA_TSF_Lookback(int optInTimePeriod)
{
    return regressionLookback(optInTimePeriod);
}
extern "C" TA_RetCode TA_TSF(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return regression(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal,
        [](double m, double b, double n) { return b + m * n; });
}
