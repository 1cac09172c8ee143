// ULTOSC: buying pressure over true range on three periods, weighted 4:2:1
// from the shortest to the longest.
#include "func_basic/basic_common.h"
#include "func_momentum/momentum_internal.h"

#include <algorithm>

using namespace ta_momentum;

namespace {

bool ultoscParams(int& p1, int& p2, int& p3)
{
    return intParam(p1, 7, 1, 100000) && intParam(p2, 14, 1, 100000) && intParam(p3, 28, 1, 100000);
}

}  // namespace

extern "C" {

int TA_ULTOSC_Lookback(int optInTimePeriod1, int optInTimePeriod2, int optInTimePeriod3)
{
    if (!ultoscParams(optInTimePeriod1, optInTimePeriod2, optInTimePeriod3))
        return -1;
    return std::max({optInTimePeriod1, optInTimePeriod2, optInTimePeriod3});
}

TA_RetCode TA_ULTOSC(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod1, int optInTimePeriod2, int optInTimePeriod3, int* outBegIdx, int* outNBElement,
    double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !ultoscParams(optInTimePeriod1, optInTimePeriod2, optInTimePeriod3) ||
        !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // Weights follow the sorted periods, whatever order they came in.
    int periods[3] = {optInTimePeriod1, optInTimePeriod2, optInTimePeriod3};
    std::sort(periods, periods + 3);
    const int lookback = periods[2];
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // Buying pressure (close less the true low) and true range summed over
    // the three windows that end at the bar; the longest reaches the close
    // before its oldest bar, lookback bars back.
    struct Sums {
        const double *high, *low, *close;
        int periods[3];
        double a[3] = {0.0, 0.0, 0.0};
        double b[3] = {0.0, 0.0, 0.0};

        void terms(int day, double& pressure, double& range) const
        {
            const double l = low[day];
            const double prevClose = close[day - 1];
            pressure = close[day] - std::min(l, prevClose);
            range = trueRange(high[day], l, prevClose);
        }
        void fill(int first, int last)
        {
            for (int k = 0; k < 3; ++k)
                a[k] = b[k] = 0.0;
            for (int day = first + 1; day <= last; ++day) {
                double pressure, range;
                terms(day, pressure, range);
                for (int k = 0; k < 3; ++k)
                    if (day > last - periods[k]) {
                        a[k] += pressure;
                        b[k] += range;
                    }
            }
        }
        void step(int day)
        {
            double pressure, range;
            terms(day, pressure, range);
            for (int k = 0; k < 3; ++k) {
                a[k] += pressure;
                b[k] += range;
            }
        }
        // `oldest` is the longest window's first bar (read for its close):
        // each window drops its own first bar.
        void leave(int oldest)
        {
            for (int k = 0; k < 3; ++k) {
                double pressure, range;
                terms(oldest + periods[2] - periods[k] + 1, pressure, range);
                a[k] -= pressure;
                b[k] -= range;
            }
        }
        // Spoilt sums are taken afresh.
        bool doubtful() const { return !std::isfinite(a[0] + a[1] + a[2] + b[0] + b[1] + b[2]); }
        double value() const
        {
            double output = 0.0;
            if (!isZero(b[0]))
                output += 4.0 * (a[0] / b[0]);
            if (!isZero(b[1]))
                output += 2.0 * (a[1] / b[1]);
            if (!isZero(b[2]))
                output += a[2] / b[2];
            return 100.0 * (output / 7.0);
        }
    } sums{inHigh, inLow, inClose, {periods[0], periods[1], periods[2]}};
    const int outIdx = ta_basic::slideWindow(
        startIdx, endIdx, lookback, ta_basic::refreshSpacing(lookback), sums, outReal);
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
