// MFI: share of the rising money flow (typical price x volume) in the total
// money flow of the last period bars.
#include "func_basic/basic_common.h"
#include "func_momentum/momentum_internal.h"

#include <limits>

using namespace ta_momentum;

extern "C" {

int TA_MFI_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000))
        return -1;
    return optInTimePeriod;
}

TA_RetCode TA_MFI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    const double inVolume[], int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !inVolume || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // The flows of the period bars after the window's oldest are summed; the
    // flow of the bar that leaves is taken again from its prices, with the
    // typical prices of the oldest and the newest bar kept aside. A flow whose
    // way is unknown (a NaN) spoils both sums, so that the window gives NaN
    // until it has left.
    struct Flows {
        const double *high, *low, *close, *volume;
        double pos = 0.0, neg = 0.0;
        double oldestTypical = 0.0, newestTypical = 0.0;

        double typical(int i) const { return (high[i] + low[i] + close[i]) / 3.0; }
        // Adds (sign 1) or removes (-1) bar i's flow, the typical price
        // having moved from `before` to `now`.
        void add(int i, double before, double now, double sign)
        {
            const double money = sign * (now * volume[i]);
            if (now > before)
                pos += money;
            else if (now < before)
                neg += money;
            else if (!(now == before))
                pos = neg = std::numeric_limits<double>::quiet_NaN();
        }
        void fill(int first, int last)
        {
            pos = neg = 0.0;
            oldestTypical = newestTypical = typical(first);
            for (int i = first + 1; i <= last; ++i)
                step(i);
        }
        void step(int i)
        {
            const double now = typical(i);
            add(i, newestTypical, now, 1.0);
            newestTypical = now;
        }
        void leave(int oldest)
        {
            const double now = typical(oldest + 1);
            add(oldest + 1, oldestTypical, now, -1.0);
            oldestTypical = now;
        }
        // Spoilt sums are taken afresh.
        bool doubtful() const { return !std::isfinite(pos + neg); }
        // Totals below 1 count as no flow at all.
        double value() const
        {
            const double all = pos + neg;
            return all < 1.0 ? 0.0 : 100.0 * (pos / all);
        }
    } flows{inHigh, inLow, inClose, inVolume};
    const int outIdx = ta_basic::slideWindow(
        startIdx, endIdx, lookback, ta_basic::refreshSpacing(period), flows, outReal);
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
