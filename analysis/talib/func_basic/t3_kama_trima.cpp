// T3, Kaufman's adaptive average and the triangular average.
#include "func_basic/basic_common.h"

#include <experimental/simd>

using namespace ta_basic;

extern "C" int TA_T3_Lookback(int optInTimePeriod, double optInVFactor)
{
    if (!resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInVFactor, 0.7, 0.0, 1.0))
        return -1;
    return 6 * (optInTimePeriod - 1);
}

extern "C" TA_RetCode TA_T3(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, double optInVFactor,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInVFactor, 0.7, 0.0, 1.0) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = 6 * (period - 1);
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    const double k = periodToK(period);
    const double oneMinusK = 1.0 - k;
    const double v = optInVFactor;
    const double v2 = v * v;
    const double v3 = v2 * v;
    const double c1 = -v3;
    const double c2 = 3.0 * (v2 + v3);
    const double c3 = -6.0 * v2 - 3.0 * (v + v3);
    const double c4 = 1.0 + 3.0 * v + v3 + 3.0 * v2;

    // Six chained averages; each is seeded with the mean of the first
    // `period` values of the one before it.
    double e[6] = {};
    double sum[6] = {};
    int seen[6] = {};
    int n = 0;
    for (int today = startIdx - lookback; today <= endIdx; ++today) {
        double x = inReal[today];
        bool ready = true;
        for (int s = 0; s < 6 && ready; ++s) {
            if (seen[s] < period) {
                sum[s] += x;
                ready = ++seen[s] == period;
                if (ready)
                    e[s] = sum[s] / period;
            } else {
                e[s] = k * x + oneMinusK * e[s];
            }
            x = e[s];
        }
        if (ready)
            outReal[n++] = c1 * e[5] + c2 * e[4] + c3 * e[3] + c4 * e[2];
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

extern "C" int TA_KAMA_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 1))
        return -1;
    return optInTimePeriod;
}

extern "C" TA_RetCode TA_KAMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // Smoothing runs between the constants of 2- and 30-bar exponential averages.
    const double constMax = 2.0 / (30.0 + 1.0);
    const double constDiff = 2.0 / (2.0 + 1.0) - constMax;

    int today = startIdx - lookback;
    int trailing = today;
    double sumROC1 = 0.0;
    for (int i = 0; i < period; ++i, ++today)
        sumROC1 += std::fabs(inReal[today] - inReal[today + 1]);

    double kama = inReal[today - 1];
    double trailingValue = 0.0;
    bool first = true;
    int n = 0;
    for (; today <= endIdx; ++today) {
        const double cur = inReal[today];
        const double old = inReal[trailing++];
        const double periodROC = cur - old;
        if (!first) {
            sumROC1 -= std::fabs(trailingValue - old);
            sumROC1 += std::fabs(cur - inReal[today - 1]);
        }
        first = false;
        trailingValue = old;
        // Efficiency ratio: net move over the path travelled. A path below 1e-14
        // is the rounding left in the running sum over flat data and counts as none;
        // anything larger still counts as a path.
        double er = (sumROC1 <= periodROC || std::fabs(sumROC1) < 1e-14) ? 1.0 : std::fabs(periodROC / sumROC1);
        double sc = (er * constDiff) + constMax;
        sc *= sc;
        kama = ((cur - kama) * sc) + kama;
        if (today >= startIdx)
            outReal[n++] = kama;
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

extern "C" int TA_TRIMA_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 1))
        return -1;
    return optInTimePeriod - 1;
}

namespace {

// Four doubles side by side: each operation works on each double alone, with
// the very rounding it has on a double.
constexpr int kLanes = 4;
using Lanes = std::experimental::fixed_size_simd<double, kLanes>;

Lanes lanesAt(const double* p)
{
    return Lanes(p, std::experimental::element_aligned);
}

// The sums of a triangular average of period p > 1. Weights rise 1..m and
// fall back to 1 (m = ceil(p/2); an even period repeats m). Sliding one bar
// adds the m newest values and removes the m oldest of the falling side, so
// two running sums of m values move the weighted total. Every value is read
// while it is still in the window so that the output may share the input's
// buffer.
struct TrimaSums {
    const double* in;
    int p, m;
    double factor;
    // Every sum is of the departures from the shift.
    double shift = 0.0, level = 0.0, floor = 0.0;
    double num = 0.0;
    double rising = 0.0;       // x[S-m+1 .. S]
    double fallingNext = 0.0;  // x[S+1-p .. S-p+m], removed on the next bar
    double oldestValue = 0.0;

    double at(int i) const { return in[i] - shift; }
    void fill(int, int S)
    {
        shift = shiftOf(in[S]);
        level = shift * factor;
        floor = doubtfulFloor(level);
        num = rising = fallingNext = 0.0;
        // One pass, three sums each in its own order: the rising
        // side from the oldest of its bars, the falling side's next
        // bars likewise, the weighted sum from the newest bar. Their
        // additions, each waiting on the one before, then overlap.
        for (int j = 0; j < p; ++j) {
            num += at(S - j) * static_cast<double>(j + 1 < p - j ? j + 1 : p - j);
            if (j < m) {
                rising += at(S - m + 1 + j);
                fallingNext += at(S + 1 - p + j);
            }
        }
    }
    double value() const { return shift + num / factor; }
    bool doubtful() const { return isDoubtfulSum(num, level, floor); }
    // The oldest bar of the window, t - p for the next bar t: read
    // now, the sums move in step().
    void leave(int o) { oldestValue = in[o]; }
    void step(int t)
    {
        rising += in[t] - in[t - m];
        num += rising - fallingNext;
        fallingNext += in[t - p + m] - oldestValue;
    }
    // The steps four bars at a time: the differences that move the running
    // sums, the tests of the new totals and the values (a division each,
    // which would otherwise set the pace) go side by side; the sums add up
    // one bar after the other as step() adds them. The bars of a pass are
    // read before the values of the bars before them are put.
    template <typename Put>
    int stride(int t, int stop, int n, Put& put)
    {
        double total = num, rise = rising, fall = fallingNext;
        int k = 0;
        for (; t + k + kLanes < stop; k += kLanes) {
            const double* x = in + t + k + 1;
            const Lanes risingChange = lanesAt(x) - lanesAt(x - m);
            const Lanes fallingChange = lanesAt(x - p + m) - lanesAt(x - p);
            // totals[i]: the weighted sum of bar t + k + i.
            double totals[kLanes + 1];
            totals[0] = total;
            double r = rise, f = fall;
            for (int i = 0; i < kLanes; ++i) {
                r += risingChange[i];
                totals[i + 1] = totals[i] + (r - f);
                f += fallingChange[i];
            }
            // isDoubtfulSum() of each: |level + total| >= floor, false for a NaN.
            const Lanes next([&](auto i) { return totals[i + 1]; });
            if (!std::experimental::all_of(std::experimental::abs(level + next) >= floor))
                break;
            const Lanes values = shift + Lanes([&](auto i) { return totals[i]; }) / factor;
            for (int i = 0; i < kLanes; ++i)
                put(n + k + i, values[i]);
            total = totals[kLanes];
            rise = r;
            fall = f;
        }
        num = total;
        rising = rise;
        fallingNext = fall;
        return k;
    }
};

}  // namespace

extern "C" TA_RetCode TA_TRIMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int p = optInTimePeriod;
    const int lookback = p - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // Weights rise 1..m and fall back to 1 (m = ceil(p/2); an even period
    // repeats m). Sliding one bar adds the m newest values and removes the m
    // oldest of the falling side, so two running sums of m values move the
    // weighted total. Every value is read while it is still in the window so
    // that the output may share the input's buffer.
    int n = 0;
    if (p == 1) {
        for (int i = startIdx; i <= endIdx; ++i)
            outReal[n++] = inReal[i];
    } else {
        const int m = (p + 1) / 2;
        const double factor = (p % 2) ? static_cast<double>(m) * m : static_cast<double>(m) * (m + 1);
        n = slideWindow(startIdx, endIdx, lookback, refreshSpacing(p), TrimaSums{inReal, p, m, factor}, outReal);
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}
