// Parabolic SAR and its extended form with separate long and short factors.
#include "func_basic/basic_common.h"

#include <algorithm>

using namespace ta_basic;

namespace {

// Follows a trailing stop that sits below prices while long and above them while short, and flips
// side when a bar touches it. Both exported calls resolve their options, pack them into one
// parameter set and run the same loop, so the plain form is the extended one with equal factors
// and unsigned output. Each bar is tested against the stop prepared on the bar before; the loop
// then writes that stop, or the reversal stop, and prepares the next one. Direction, extreme
// point, stop and acceleration factor carry over from bar to bar, so the results depend on where
// the range starts.
struct SarParams {
    double startValue;       // 0: direction from the first two bars; >0 long at it; <0 short at |it|
    double offsetOnReverse;  // fraction the stop moves away on a reversal
    // For each side: the factor after a reversal, the amount added on a new extreme, and the cap
    // on both.
    double initLong, stepLong, maxLong;
    double initShort, stepShort, maxShort;
    bool signedShort;  // the extended form reports short stops as negative values
};

// The first direction: short when the bar's down move (low to low) is a
// minus directional movement, long otherwise.
bool startsLong(const double* high, const double* low, int today)
{
    const double up = high[today] - high[today - 1];
    const double down = low[today - 1] - low[today];
    // A tie goes long: when the high rises by 1 and the low falls by 1, up < down is false.
    return !(down > 0.0 && up < down);
}

TA_RetCode sarCore(int startIdx, int endIdx, const double* high, const double* low, SarParams p, int* outBegIdx,
    int* outNBElement, double* out)
{
    // Bar 0 has no predecessor, and the first direction and stop read today - 1.
    if (startIdx < 1)
        startIdx = 1;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // The initial factors are used directly after a reversal, without the cap applied to later
    // growth, so they must be limited here. p is a copy, so the caller's set stays as it was.
    if (p.initLong > p.maxLong)
        p.initLong = p.maxLong;
    if (p.stepLong > p.maxLong)
        p.stepLong = p.maxLong;
    if (p.initShort > p.maxShort)
        p.initShort = p.maxShort;
    if (p.stepShort > p.maxShort)
        p.stepShort = p.maxShort;
    double afLong = p.initLong;
    double afShort = p.initShort;

    int today = startIdx;
    bool isLong;
    double ep;
    double sar;
    // Without a given start, the first stop is the previous bar's low when long or its high when
    // short. A given start value replaces that stop and its sign alone picks the direction.
    if (p.startValue == 0.0) {
        isLong = startsLong(high, low, today);
        ep = isLong ? high[today] : low[today];
        sar = isLong ? low[today - 1] : high[today - 1];
    } else if (p.startValue > 0.0) {
        isLong = true;
        ep = high[today];
        sar = p.startValue;
    } else {
        isLong = false;
        ep = low[today];
        sar = std::fabs(p.startValue);
    }
    const double shortSign = p.signedShort ? -1.0 : 1.0;

    // The first bar's previous range is its own.
    double newLow = low[today];
    // Both start at today's values so that the loop's first copy into prevLow and prevHigh has no
    // effect on the limits.
    double newHigh = high[today];
    int n = 0;
    for (; today <= endIdx; ++today) {
        // The previous bar is kept in locals, not read again from the arrays, so out may overwrite
        // bars already passed.
        const double prevLow = newLow;
        const double prevHigh = newHigh;
        newLow = low[today];
        newHigh = high[today];
        if (isLong) {
            // A low that only equals the stop already reverses the position.
            if (newLow <= sar) {
                // Reverse to short: the stop jumps to the extreme point,
                // kept above yesterday's and today's highs.
                isLong = false;
                sar = std::max(ep, std::max(prevHigh, newHigh));
                // The offset widens the gap: a stop of 12 with an offset of 0.1 becomes 13.2.
                if (p.offsetOnReverse != 0.0)
                    sar += sar * p.offsetOnReverse;
                // The value goes out before sar is moved on, because from here sar becomes the
                // stop for the next bar.
                out[n++] = shortSign * sar;
                afShort = p.initShort;
                ep = newLow;
                // The new extreme is today's low. With a stop of 12, a low of 9 and a factor of
                // 0.02, the next stop is 12 + 0.02 * (9 - 12) = 11.94.
                sar = sar + afShort * (ep - sar);
                sar = std::max(sar, std::max(prevHigh, newHigh));
            } else {
                out[n++] = sar;
                if (newHigh > ep) {
                    ep = newHigh;
                    // The factor grows only on a bar that sets a new high, for example 0.02, 0.04,
                    // 0.06, until it reaches maxLong.
                    afLong = std::min(afLong + p.stepLong, p.maxLong);
                }
                sar = sar + afLong * (ep - sar);
                // The next stop may not lie above either of the last two lows, or it would already
                // be inside the recent range.
                sar = std::min(sar, std::min(prevLow, newLow));
            }
        } else {
            if (newHigh >= sar) {
                // Reverse to long: the stop drops to the extreme point, kept
                // below yesterday's and today's lows.
                isLong = true;
                sar = std::min(ep, std::min(prevLow, newLow));
                if (p.offsetOnReverse != 0.0)
                    sar -= sar * p.offsetOnReverse;
                out[n++] = sar;
                afLong = p.initLong;
                ep = newHigh;
                sar = sar + afLong * (ep - sar);
                sar = std::min(sar, std::min(prevLow, newLow));
            } else {
                // The sign is applied to the output alone; sar stays unsigned because it is
                // compared with prices on the next bar.
                out[n++] = shortSign * sar;
                if (newLow < ep) {
                    ep = newLow;
                    afShort = std::min(afShort + p.stepShort, p.maxShort);
                }
                sar = sar + afShort * (ep - sar);
                sar = std::max(sar, std::max(prevHigh, newHigh));
            }
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

bool resolveSar(double& acceleration, double& maximum)
{
    // Both arguments are references, so callers must go on with the resolved values, and must do
    // so only when this returns true.
    return resolveReal(acceleration, 0.02, 0.0) && resolveReal(maximum, 0.2, 0.0);
}

bool resolveSarExt(double& startValue, double& offset, double& initLong, double& stepLong, double& maxLong,
    double& initShort, double& stepShort, double& maxShort)
{
    // The start value is the one option given no lower limit, since a negative one selects a short
    // start.
    return resolveReal(startValue, 0.0) && resolveReal(offset, 0.0, 0.0) && resolveReal(initLong, 0.02, 0.0) &&
           resolveReal(stepLong, 0.02, 0.0) && resolveReal(maxLong, 0.2, 0.0) && resolveReal(initShort, 0.02, 0.0) &&
           resolveReal(stepShort, 0.02, 0.0) && resolveReal(maxShort, 0.2, 0.0);
}

}  // namespace

extern "C" int TA_SAR_Lookback(double optInAcceleration, double optInMaximum)
{
    if (!resolveSar(optInAcceleration, optInMaximum))
        return -1;
    // One bar is needed before the first output, matching the raise of startIdx to 1 in sarCore.
    return 1;
}

extern "C" TA_RetCode TA_SAR(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    double optInAcceleration, double optInMaximum, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inHigh, inLow) || !resolveSar(optInAcceleration, optInMaximum) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    // The plain SAR steps by its initial factor in both directions.
    const SarParams p{0.0, 0.0, optInAcceleration, optInAcceleration, optInMaximum, optInAcceleration,
        optInAcceleration, optInMaximum, false};
    return sarCore(startIdx, endIdx, inHigh, inLow, p, outBegIdx, outNBElement, outReal);
}

extern "C" int TA_SAREXT_Lookback(double optInStartValue, double optInOffsetOnReverse, double optInAccelerationInitLong,
    double optInAccelerationLong, double optInAccelerationMaxLong, double optInAccelerationInitShort,
    double optInAccelerationShort, double optInAccelerationMaxShort)
{
    if (!resolveSarExt(optInStartValue, optInOffsetOnReverse, optInAccelerationInitLong, optInAccelerationLong,
            optInAccelerationMaxLong, optInAccelerationInitShort, optInAccelerationShort, optInAccelerationMaxShort))
        return -1;
    return 1;
}

extern "C" TA_RetCode TA_SAREXT(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    double optInStartValue, double optInOffsetOnReverse, double optInAccelerationInitLong, double optInAccelerationLong,
    double optInAccelerationMaxLong, double optInAccelerationInitShort, double optInAccelerationShort,
    double optInAccelerationMaxShort, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inHigh, inLow) ||
        !resolveSarExt(optInStartValue, optInOffsetOnReverse, optInAccelerationInitLong, optInAccelerationLong,
            optInAccelerationMaxLong, optInAccelerationInitShort, optInAccelerationShort, optInAccelerationMaxShort) ||
        !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // The values are matched to the fields by position and are all doubles, so a swapped pair
    // would compile unnoticed. The final true makes short stops negative.
    const SarParams p{optInStartValue, optInOffsetOnReverse, optInAccelerationInitLong, optInAccelerationLong,
        optInAccelerationMaxLong, optInAccelerationInitShort, optInAccelerationShort, optInAccelerationMaxShort, true};
    return sarCore(startIdx, endIdx, inHigh, inLow, p, outBegIdx, outNBElement, outReal);
}
