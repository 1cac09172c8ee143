// Directional movement family (PLUS_DM, MINUS_DM, PLUS_DI, MINUS_DI, DX, ADX,
// ADXR): Wilder sums of the directional moves and of the true range, seeded
// with plain sums over the first period - 1 bars.
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

namespace {

// One bar's moves against the previous bar; keeps the previous high, low and close.
struct DirectionalWalk {
    const double* high;
    const double* low;
    // May be null when only the moves are wanted; tr then stays 0.
    const double* close;
    double prevHigh = 0.0;
    double prevLow = 0.0;
    double prevClose = 0.0;
    double plusDM = 0.0;   // today's move up, 0 unless it dominates
    double minusDM = 0.0;  // today's move down, 0 unless it dominates
    double tr = 0.0;

    // The start bar only supplies the previous prices, so the first step must be for start + 1.
    DirectionalWalk(const double* h, const double* l, const double* c, int start) : high(h), low(l), close(c)
    {
        prevHigh = h[start];
        prevLow = l[start];
        if (c)
            prevClose = c[start];
    }

    // Call this for consecutive bars in ascending order: today is compared with the stored prices
    // of the last call, not with bar today - 1.
    void step(int today)
    {
        const double h = high[today];
        const double diffP = h - prevHigh;
        prevHigh = h;
        const double l = low[today];
        const double diffM = prevLow - l;
        prevLow = l;
        plusDM = 0.0;
        minusDM = 0.0;
        // Only the larger positive move counts. A high going from 10 to 12 and a low from 8 to 5
        // give moves of 2 and 3, so minusDM is 3 and plusDM 0. Equal moves leave both at 0.
        if (diffM > 0 && diffP < diffM)
            minusDM = diffM;
        else if (diffP > 0 && diffP > diffM)
            plusDM = diffP;
        if (close) {
            // prevHigh and prevLow already hold today's prices here, while prevClose is still
            // yesterday's. That is the mix a true range needs, so prevClose may only be updated
            // afterwards.
            tr = trueRange(prevHigh, prevLow, prevClose);
            prevClose = close[today];
        }
    }
};

enum class Side { Plus, Minus };

int dmLookback(int period)
{
    if (!intParam(period, 14, 1, 100000))
        return -1;
    // The seed sums period - 1 moves and is itself the first output. Period 1 still needs one bar
    // to compare with, hence the floor of 1.
    return period > 1 ? period - 1 : 1;
}

int diLookback(int period)
{
    if (!intParam(period, 14, 1, 100000))
        return -1;
    // One bar more than the lookback for the moves, because the seed sums are smoothed once before
    // the first output.
    return period > 1 ? period : 1;
}

int adxLookbackOf(int period)
{
    // Period 14 gives 27: bar 0 is the reference, bars 1 to 13 seed the sums and bars 14 to 27
    // supply the 14 DX values of the first average.
    return 2 * period - 1;
}

TA_RetCode dmCore(Side side, int startIdx, int endIdx, const double* high, const double* low, int period,
    int* outBegIdx, int* outNBElement, double* out)
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!high || !low || !intParam(period, 14, 1, 100000) || !out || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = period > 1 ? period - 1 : 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    int outIdx = 0;
    int today = startIdx - lookback;
    // Without closes the walk skips the true range, which this function does not use.
    DirectionalWalk walk(high, low, nullptr, today);
    // Reads the walk by reference, so it returns the move of the latest step and has to be called
    // after it.
    auto move = [&] { return side == Side::Plus ? walk.plusDM : walk.minusDM; };

    if (period <= 1) {
        while (today < endIdx) {
            walk.step(++today);
            out[outIdx++] = move();
        }
    } else {
        double dm = 0.0;
        // Runs period - 1 steps, which leaves today at startIdx, the bar the seed is written for.
        for (int i = period - 1; i > 0; --i) {
            walk.step(++today);
            dm += move();
        }
        out[outIdx++] = dm;
        while (today < endIdx) {
            walk.step(++today);
            // Drops an average share of the sum and adds the new move in full, so this remains a
            // sum and not an average. Period 14, sum 28 and move 5 give 28 - 2 + 5 = 31.
            dm = dm - (dm / period) + move();
            out[outIdx++] = dm;
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

TA_RetCode diCore(Side side, int startIdx, int endIdx, const double* high, const double* low, const double* close,
    int period, int* outBegIdx, int* outNBElement, double* out)
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!high || !low || !close || !intParam(period, 14, 1, 100000) || !out || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = period > 1 ? period : 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    int outIdx = 0;
    int today = startIdx - lookback;
    DirectionalWalk walk(high, low, close, today);
    auto move = [&] { return side == Side::Plus ? walk.plusDM : walk.minusDM; };

    if (period <= 1) {
        // Unsmoothed: the bar's own move over its own true range.
        while (today < endIdx) {
            walk.step(++today);
            const double dm = move();
            // This branch yields a plain fraction, whereas the smoothed branch below scales by
            // 100.
            out[outIdx++] = (dm > 0.0 && !isZero(walk.tr)) ? dm / walk.tr : 0.0;
        }
    } else {
        double dm = 0.0;
        double tr = 0.0;
        // The seed ends one bar short of startIdx; the separate smoothing step after it brings
        // today onto startIdx.
        for (int i = period - 1; i > 0; --i) {
            walk.step(++today);
            dm += move();
            tr += walk.tr;
        }
        // Captures both sums by reference, so each call uses their current values. A zero range
        // sum gives 0.
        auto emit = [&] { out[outIdx++] = isZero(tr) ? 0.0 : 100.0 * (dm / tr); };
        walk.step(++today);
        dm = dm - (dm / period) + move();
        // Both sums decay by the same rule, so their ratio equals that of the averages and needs
        // no division by period.
        tr = tr - (tr / period) + walk.tr;
        emit();
        while (today < endIdx) {
            walk.step(++today);
            dm = dm - (dm / period) + move();
            tr = tr - (tr / period) + walk.tr;
            emit();
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

// Wilder sums of both moves and the true range, shared by DX and ADX.
struct DirectionalSums {
    // dx divides by the range sum, so the close array must be given here; without it the walk
    // would leave tr at 0 and no DX would be defined.
    DirectionalWalk walk;
    int period;
    double plusDM = 0.0;
    double minusDM = 0.0;
    double tr = 0.0;

    DirectionalSums(const double* h, const double* l, const double* c, int start, int p)
        : walk(h, l, c, start),
          period(p)
    {
    }

    // Seeding step, called period - 1 times before the first smooth. It adds without decay.
    void accumulate(int today)
    {
        walk.step(today);
        plusDM += walk.plusDM;
        minusDM += walk.minusDM;
        tr += walk.tr;
    }

    // Takes the place of accumulate once the sums are seeded. The decay comes before today's
    // values are added, so a new move enters at full weight.
    void smooth(int today)
    {
        walk.step(today);
        minusDM -= minusDM / period;
        plusDM -= plusDM / period;
        minusDM += walk.minusDM;
        plusDM += walk.plusDM;
        tr = tr - (tr / period) + walk.tr;
    }

    // DX of the current sums; false where it is undefined.
    bool dx(double& value) const
    {
        // On either false return value is left untouched, and the callers choose what to use for
        // that bar.
        if (isZero(tr))
            return false;
        const double minusDI = 100.0 * (minusDM / tr);
        const double plusDI = 100.0 * (plusDM / tr);
        const double sum = minusDI + plusDI;
        if (isZero(sum))
            return false;
        // Directional indicators of 10 and 30 give 100 * 20 / 40 = 50. The direction is lost:
        // swapping the two gives the same result.
        value = 100.0 * (std::fabs(minusDI - plusDI) / sum);
        return true;
    }
};

}  // namespace

extern "C" {

int TA_PLUS_DM_Lookback(int optInTimePeriod)
{
    return dmLookback(optInTimePeriod);
}
int TA_MINUS_DM_Lookback(int optInTimePeriod)
{
    return dmLookback(optInTimePeriod);
}
int TA_PLUS_DI_Lookback(int optInTimePeriod)
{
    return diLookback(optInTimePeriod);
}
int TA_MINUS_DI_Lookback(int optInTimePeriod)
{
    return diLookback(optInTimePeriod);
}

TA_RetCode TA_PLUS_DM(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    return dmCore(Side::Plus, startIdx, endIdx, inHigh, inLow, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_MINUS_DM(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    return dmCore(Side::Minus, startIdx, endIdx, inHigh, inLow, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_PLUS_DI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    return diCore(
        Side::Plus, startIdx, endIdx, inHigh, inLow, inClose, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_MINUS_DI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    return diCore(
        Side::Minus, startIdx, endIdx, inHigh, inLow, inClose, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

int TA_DX_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000))
        return -1;
    // Reference bar, period - 1 seeding bars and one smoothed bar put the first value at index
    // period.
    return optInTimePeriod;
}

TA_RetCode TA_DX(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    int today = startIdx - lookback;
    DirectionalSums sums(inHigh, inLow, inClose, today, period);
    // Leaves today at startIdx - 1, so the smooth that follows lands on the first output bar.
    for (int i = period - 1; i > 0; --i)
        sums.accumulate(++today);
    sums.smooth(++today);
    int outIdx = 0;
    double v = 0.0;
    // There is no earlier output to repeat yet, so an undefined first value becomes 0.
    outReal[outIdx++] = sums.dx(v) ? v : 0.0;
    while (today < endIdx) {
        sums.smooth(++today);
        // An undefined DX repeats the previous value.
        outReal[outIdx] = sums.dx(v) ? v : outReal[outIdx - 1];
        ++outIdx;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

int TA_ADX_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000))
        return -1;
    return adxLookbackOf(optInTimePeriod);
}

TA_RetCode TA_ADX(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    // Long enough to seed the sums and then collect a full period of DX values before the first
    // output.
    const int lookback = adxLookbackOf(period);
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    int today = startIdx - lookback;
    DirectionalSums sums(inHigh, inLow, inClose, today, period);
    for (int i = period - 1; i > 0; --i)
        sums.accumulate(++today);
    // The first ADX is the plain average of the first period DX values.
    double sumDX = 0.0;
    double v = 0.0;
    for (int i = period; i > 0; --i) {
        sums.smooth(++today);
        // An undefined DX adds nothing, yet the division below is still by the full period, so
        // such a bar counts as 0.
        if (sums.dx(v))
            sumDX += v;
    }
    double adx = sumDX / period;
    int outIdx = 0;
    outReal[outIdx++] = adx;
    while (today < endIdx) {
        sums.smooth(++today);
        // Period 14, average 20 and a DX of 48 give (260 + 48) / 14 = 22. An undefined DX leaves
        // the average as it was, and the bar still gets an output.
        if (sums.dx(v))
            adx = ((adx * (period - 1)) + v) / period;
        outReal[outIdx++] = adx;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

int TA_ADXR_Lookback(int optInTimePeriod)
{
    if (!intParam(optInTimePeriod, 14, 2, 100000))
        return -1;
    // The earlier of the two averaged ADX values needs its own full lookback, and the later lies
    // period - 1 bars on. Period 14 gives 14 + 27 - 1 = 40.
    return optInTimePeriod + adxLookbackOf(optInTimePeriod) - 1;
}

TA_RetCode TA_ADXR(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inHigh || !inLow || !inClose || !intParam(optInTimePeriod, 14, 2, 100000) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period + adxLookbackOf(period) - 1;
    // Measured before startIdx moves, because it describes the caller's array and not the
    // shortened result.
    const int room = endIdx - startIdx + 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    // Average of today's ADX and the one period - 1 bars back, in place in
    // the output where the earlier ADX fit.
    Scratch adx(outReal, room, endIdx - startIdx + period);
    if (!adx.ok())
        return TA_ALLOC_ERR;
    int adxBeg = 0;
    int adxNb = 0;
    // Starts period - 1 bars early so the first output has its older partner. The raised startIdx
    // keeps this start at or above the ADX lookback, so TA_ADX does not shift it and adx[0]
    // belongs to exactly that bar.
    rc = TA_ADX(startIdx - (period - 1), endIdx, inHigh, inLow, inClose, period, &adxBeg, &adxNb, adx.get());
    if (rc != TA_SUCCESS)
        return rc;
    int outIdx = 0;
    const double* a = adx.get();
    // i leads j by period - 1; with period 14 the first output averages a[13] and a[0]. The write
    // goes to slot j, which is read in the same expression and not needed again, so working in the
    // output array loses no value.
    for (int i = period - 1, j = 0; i < adxNb; ++i, ++j)
        outReal[outIdx++] = (a[i] + a[j]) / 2.0;
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
