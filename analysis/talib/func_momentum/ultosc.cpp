// ULTOSC: buying pressure over true range on three periods, weighted 4:2:1
// from the shortest to the longest.
#include "func_momentum/momentum_internal.h"

#include <algorithm>

using namespace ta_momentum;

namespace {

bool ultoscParams(int &p1, int &p2, int &p3)
{
    return intParam(p1, 7, 1, 100000) && intParam(p2, 14, 1, 100000)
        && intParam(p3, 28, 1, 100000);
}

} // namespace

extern "C" {

int TA_ULTOSC_Lookback(int optInTimePeriod1, int optInTimePeriod2, int optInTimePeriod3)
{
    if (!ultoscParams(optInTimePeriod1, optInTimePeriod2, optInTimePeriod3))
        return -1;
    return std::max({optInTimePeriod1, optInTimePeriod2, optInTimePeriod3});
}

TA_RetCode TA_ULTOSC(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int optInTimePeriod1, int optInTimePeriod2, int optInTimePeriod3,
    int *outBegIdx, int *outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose
        || !ultoscParams(optInTimePeriod1, optInTimePeriod2, optInTimePeriod3) || !outReal
        || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // Weights follow the sorted periods, whatever order they came in.
    int periods[3] = {optInTimePeriod1, optInTimePeriod2, optInTimePeriod3};
    std::sort(periods, periods + 3);
    const int lookback = periods[2];
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    double closeMinusTrueLow = 0.0;
    double range = 0.0;
    auto terms = [&](int day) {
        const double l = inLow[day];
        const double h = inHigh[day];
        const double prevClose = inClose[day - 1];
        const double trueLow = std::min(l, prevClose);
        closeMinusTrueLow = inClose[day] - trueLow;
        range = trueRange(h, l, prevClose);
    };
    double a[3] = {0.0, 0.0, 0.0};
    double b[3] = {0.0, 0.0, 0.0};
    int trailing[3];
    for (int k = 0; k < 3; ++k) {
        for (int i = startIdx - periods[k] + 1; i < startIdx; ++i) {
            terms(i);
            a[k] += closeMinusTrueLow;
            b[k] += range;
        }
        trailing[k] = startIdx - periods[k] + 1;
    }

    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        terms(today);
        for (int k = 0; k < 3; ++k) {
            a[k] += closeMinusTrueLow;
            b[k] += range;
        }
        double output = 0.0;
        if (!isZero(b[0]))
            output += 4.0 * (a[0] / b[0]);
        if (!isZero(b[1]))
            output += 2.0 * (a[1] / b[1]);
        if (!isZero(b[2]))
            output += a[2] / b[2];
        for (int k = 0; k < 3; ++k) {
            terms(trailing[k]++);
            a[k] -= closeMinusTrueLow;
            b[k] -= range;
        }
        outReal[outIdx++] = 100.0 * (output / 7.0);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

} // extern "C"
