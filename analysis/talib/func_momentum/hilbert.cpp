// MAMA, HT_TRENDLINE and the cycle indicators (HT_DCPERIOD, HT_DCPHASE,
// HT_PHASOR, HT_SINE, HT_TRENDMODE), all driven by the Hilbert engine.
#include "func_momentum/hilbert_engine.h"
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

namespace {

// Bars the short and the long family need before their first output, and the
// weighted-price warm-up each does before the filters start.
constexpr int kShortLookback = 32;
// The engine primes itself with 3 bars plus this warm-up, 12 in all, so 20 of the 32 lookback bars
// pass through the filters before the first output. For the long pair it is 3 + 34 = 37 bars,
// which leaves 26 of 63.
constexpr int kShortWarmup = 9;
constexpr int kLongLookback = 63;
constexpr int kLongWarmup = 34;

// Last 50 weighted prices, for the phase of the dominant cycle.
class PhaseTracker {
public:
    // Stores into the current slot without moving on, because update() and current() read that
    // same slot. Each bar therefore needs push, then update, then advance.
    void push(double smoothed) { prices_[idx_] = smoothed; }

    // Phase in degrees after the bar whose price was pushed last.
    double update(double smoothPeriod)
    {
        // Rounds to a whole number of bars, so 17.6 sums 18. The engine holds its period at 50 or
        // less, which keeps the walk within the 50 stored prices. On the engine's first bar the
        // smoothed period is 0.33 * 1.2 = 0.396, so the count is 0 and both sums stay zero.
        const int periodInt = static_cast<int>(smoothPeriod + 0.5);
        double realPart = 0.0;
        double imagPart = 0.0;
        const double twoPi = 8.0 * std::atan(1.0);
        int idx = idx_;
        // Weighs the prices with one full sine and cosine turn, walking backwards: the newest
        // price gets angle 0, and slot 0 is followed by slot 49.
        for (int i = 0; i < periodInt; ++i) {
            const double angle = (static_cast<double>(i) * twoPi) / static_cast<double>(periodInt);
            const double price = prices_[idx];
            realPart += std::sin(angle) * price;
            imagPart += std::cos(angle) * price;
            idx = idx == 0 ? kSize - 1 : idx - 1;
        }
        const double absImag = std::fabs(imagPart);
        if (absImag > 0.0) {
            phase_ = std::atan(realPart / imagPart) * HilbertEngine::rad2Deg();
        } else if (absImag <= 0.01) {
            // With an imaginary part of zero there is no quotient, so the phase left by the
            // previous bar is carried on and turned a quarter, in the direction of the real part's
            // sign.
            if (realPart < 0.0)
                phase_ -= 90.0;
            else if (realPart > 0.0)
                phase_ += 90.0;
        }
        phase_ += 90.0;
        // The weighted price lags one bar.
        phase_ += 360.0 / smoothPeriod;
        // The arctangent covers just half a turn, so the sign of the imaginary part selects the
        // other half. Both sums at -1 with a period of 20 give 45 + 90 + 18 + 180 = 333, which the
        // wrap below returns as -27.
        if (imagPart < 0.0)
            phase_ += 180.0;
        if (phase_ > 315.0)
            phase_ -= 360.0;
        return phase_;
    }

    double current() const { return prices_[idx_]; }

    void advance()
    {
        if (++idx_ > kSize - 1)
            idx_ = 0;
    }

private:
    static constexpr int kSize = 50;
    double prices_[kSize] = {};
    int idx_ = 0;
    double phase_ = 0.0;
};

// Instantaneous trendline: average price over the dominant cycle, then a 4:3:2:1 blend.
class TrendLine {
public:
    double update(const double* in, int today, double smoothPeriod)
    {
        const int periodInt = static_cast<int>(smoothPeriod + 0.5);
        double sum = 0.0;
        int idx = today;
        for (int i = 0; i < periodInt; ++i)
            sum += in[idx--];
        // A smoothed period under 0.5, as on the engine's first bar, gives a count of 0; the sum
        // then stays 0 instead of being divided by it.
        if (periodInt > 0)
            sum = sum / static_cast<double>(periodInt);
        // The stored values are earlier plain averages, not earlier blended lines: 10 after 9, 8
        // and 7 gives (40 + 27 + 16 + 7) / 10 = 9. The shift below runs oldest first, so no value
        // is lost before it is passed on.
        const double line = (4.0 * sum + 3.0 * iTrend1_ + 2.0 * iTrend2_ + iTrend3_) / 10.0;
        iTrend3_ = iTrend2_;
        iTrend2_ = iTrend1_;
        iTrend1_ = sum;
        return line;
    }

private:
    double iTrend1_ = 0.0;
    double iTrend2_ = 0.0;
    double iTrend3_ = 0.0;
};

inline double deg2Rad()
{
    return 1.0 / HilbertEngine::rad2Deg();
}

// Common prologue: checks, start adjustment. Returns false when the call ends here (rc set).
bool htBegin(int& startIdx, int endIdx, const double* in, bool outputsOk, int lookback, int* outBegIdx,
    int* outNBElement, TA_RetCode& rc)
{
    rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return false;
    if (!in || !outputsOk || !outBegIdx || !outNBElement) {
        rc = TA_BAD_PARAM;
        return false;
    }
    // The caller sees the raised start through the reference. It places the engine at startIdx -
    // lookback, which this keeps from falling below bar 0.
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx) {
        // A range that ends inside the warm-up is a success with zero elements, for example bars 0
        // to 20 with a lookback of 32, so a false result does not imply an error code.
        rc = nothing(outBegIdx, outNBElement);
        return false;
    }
    return true;
}

}  // namespace

TA_RetCode ta_momentum::mamaCore(int startIdx, int endIdx, const double* inReal, double optInFastLimit,
    double optInSlowLimit, int* outBegIdx, int* outNBElement, double* outMAMA, double* outFAMA)
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!inReal || !realParam(optInFastLimit, 0.5, 0.01, 0.99) || !realParam(optInSlowLimit, 0.05, 0.01, 0.99))
        return TA_BAD_PARAM;
    if (!htBegin(startIdx, endIdx, inReal, outMAMA != nullptr, kShortLookback, outBegIdx, outNBElement, rc))
        return rc;

    HilbertEngine ht(inReal, startIdx - kShortLookback, kShortWarmup);
    const double rad2Deg = HilbertEngine::rad2Deg();
    // Both averages start from 0 rather than from a price; the 20 filtered bars before startIdx
    // let them move towards the price level before anything is written.
    double mama = 0.0;
    double fama = 0.0;
    double prevPhase = 0.0;
    int outIdx = 0;
    for (int today = ht.nextBar(); today <= endIdx; ++today) {
        ht.step(today);
        const double phase = ht.i1 != 0.0 ? std::atan(ht.q1 / ht.i1) * rad2Deg : 0.0;
        double delta = prevPhase - phase;
        prevPhase = phase;
        // A rising or barely falling phase counts as a step of 1 degree, which selects the full
        // fast limit. With limits 0.5 and 0.05, a drop of 4 degrees gives 0.125, while a drop of
        // 20 gives 0.025, lifted to 0.05.
        if (delta < 1.0)
            delta = 1.0;
        // Fast phase changes give a fast average, within the limits.
        double alpha;
        if (delta > 1.0) {
            alpha = optInFastLimit / delta;
            if (alpha < optInSlowLimit)
                alpha = optInSlowLimit;
        } else {
            alpha = optInFastLimit;
        }
        const double price = inReal[today];
        mama = (alpha * price) + ((1 - alpha) * mama);
        // Halved after MAMA is updated, so FAMA follows the new MAMA value at half its rate, for
        // example 0.0625 against 0.125.
        alpha *= 0.5;
        fama = (alpha * mama) + ((1 - alpha) * fama);
        // The slot written lies at least 32 bars behind today, while the engine looks back three
        // bars, so output over the input array does not disturb prices still to be read.
        if (today >= startIdx) {
            if (outFAMA)
                outFAMA[outIdx] = fama;
            outMAMA[outIdx++] = mama;
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

extern "C" {

int TA_MAMA_Lookback(double optInFastLimit, double optInSlowLimit)
{
    if (!realParam(optInFastLimit, 0.5, 0.01, 0.99) || !realParam(optInSlowLimit, 0.05, 0.01, 0.99))
        return -1;
    return kShortLookback;
}

TA_RetCode TA_MAMA(int startIdx, int endIdx, const double inReal[], double optInFastLimit, double optInSlowLimit,
    int* outBegIdx, int* outNBElement, double outMAMA[], double outFAMA[])
{
    // Only the plain moving average (TA_MA) goes without FAMA.
    if (!outMAMA || !outFAMA) {
        // A bad range is reported ahead of a missing output, the same order of checks as in
        // mamaCore.
        const TA_RetCode rc = checkRange(startIdx, endIdx);
        return rc != TA_SUCCESS ? rc : TA_BAD_PARAM;
    }
    return ta_momentum::mamaCore(
        startIdx, endIdx, inReal, optInFastLimit, optInSlowLimit, outBegIdx, outNBElement, outMAMA, outFAMA);
}

int TA_HT_DCPERIOD_Lookback(void)
{
    return kShortLookback;
}

TA_RetCode TA_HT_DCPERIOD(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc;
    if (!htBegin(startIdx, endIdx, inReal, outReal, kShortLookback, outBegIdx, outNBElement, rc))
        return rc;
    HilbertEngine ht(inReal, startIdx - kShortLookback, kShortWarmup);
    int outIdx = 0;
    for (int today = ht.nextBar(); today <= endIdx; ++today) {
        ht.step(today);
        if (today >= startIdx)
            outReal[outIdx++] = ht.smoothPeriod;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

int TA_HT_PHASOR_Lookback(void)
{
    return kShortLookback;
}

TA_RetCode TA_HT_PHASOR(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement,
    double outInPhase[], double outQuadrature[])
{
    TA_RetCode rc;
    if (!htBegin(startIdx, endIdx, inReal, outInPhase && outQuadrature, kShortLookback, outBegIdx, outNBElement, rc))
        return rc;
    HilbertEngine ht(inReal, startIdx - kShortLookback, kShortWarmup);
    int outIdx = 0;
    for (int today = ht.nextBar(); today <= endIdx; ++today) {
        ht.step(today);
        if (today >= startIdx) {
            // The two values differ in age: q1 comes from this bar's filter pass, while i1 is the
            // detrended price of three bars earlier.
            outQuadrature[outIdx] = ht.q1;
            outInPhase[outIdx++] = ht.i1;
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

int TA_HT_DCPHASE_Lookback(void)
{
    return kLongLookback;
}

TA_RetCode TA_HT_DCPHASE(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc;
    if (!htBegin(startIdx, endIdx, inReal, outReal, kLongLookback, outBegIdx, outNBElement, rc))
        return rc;
    HilbertEngine ht(inReal, startIdx - kLongLookback, kLongWarmup);
    PhaseTracker phase;
    int outIdx = 0;
    for (int today = ht.nextBar(); today <= endIdx; ++today) {
        ht.step(today);
        phase.push(ht.smoothed);
        const double dcPhase = phase.update(ht.smoothPeriod);
        if (today >= startIdx)
            outReal[outIdx++] = dcPhase;
        phase.advance();
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

int TA_HT_SINE_Lookback(void)
{
    return kLongLookback;
}

TA_RetCode TA_HT_SINE(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement,
    double outSine[], double outLeadSine[])
{
    TA_RetCode rc;
    if (!htBegin(startIdx, endIdx, inReal, outSine && outLeadSine, kLongLookback, outBegIdx, outNBElement, rc))
        return rc;
    HilbertEngine ht(inReal, startIdx - kLongLookback, kLongWarmup);
    PhaseTracker phase;
    const double toRad = deg2Rad();
    int outIdx = 0;
    for (int today = ht.nextBar(); today <= endIdx; ++today) {
        ht.step(today);
        phase.push(ht.smoothed);
        const double dcPhase = phase.update(ht.smoothPeriod);
        if (today >= startIdx) {
            outSine[outIdx] = std::sin(dcPhase * toRad);
            // The same sine 45 degrees ahead. The two meet at phases of 67.5 and 247.5 degrees,
            // the crossings that HT_TRENDMODE looks for, and a wrap of the phase by 360 changes
            // neither.
            outLeadSine[outIdx++] = std::sin((dcPhase + 45) * toRad);
        }
        phase.advance();
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

int TA_HT_TRENDLINE_Lookback(void)
{
    return kLongLookback;
}

TA_RetCode TA_HT_TRENDLINE(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc;
    if (!htBegin(startIdx, endIdx, inReal, outReal, kLongLookback, outBegIdx, outNBElement, rc))
        return rc;
    HilbertEngine ht(inReal, startIdx - kLongLookback, kLongWarmup);
    TrendLine trend;
    int outIdx = 0;
    for (int today = ht.nextBar(); today <= endIdx; ++today) {
        ht.step(today);
        // The average reaches back at most 49 bars and outputs land at least 63 bars behind today,
        // so writing over the input array leaves its window intact.
        const double line = trend.update(inReal, today, ht.smoothPeriod);
        if (today >= startIdx)
            outReal[outIdx++] = line;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

int TA_HT_TRENDMODE_Lookback(void)
{
    return kLongLookback;
}

TA_RetCode TA_HT_TRENDMODE(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[])
{
    TA_RetCode rc;
    if (!htBegin(startIdx, endIdx, inReal, outReal, kLongLookback, outBegIdx, outNBElement, rc))
        return rc;
    HilbertEngine ht(inReal, startIdx - kLongLookback, kLongWarmup);
    PhaseTracker phase;
    TrendLine trend;
    const double toRad = deg2Rad();
    double dcPhase = 0.0;
    // Both sines start equal, so the first bar on which they differ counts as a crossing.
    double sine = 0.0;
    double leadSine = 0.0;
    int daysInTrend = 0;
    int outIdx = 0;
    for (int today = ht.nextBar(); today <= endIdx; ++today) {
        ht.step(today);
        phase.push(ht.smoothed);
        const double prevDCPhase = dcPhase;
        dcPhase = phase.update(ht.smoothPeriod);
        const double prevSine = sine;
        const double prevLeadSine = leadSine;
        sine = std::sin(dcPhase * toRad);
        leadSine = std::sin((dcPhase + 45) * toRad);
        const double smoothPeriod = ht.smoothPeriod;
        const double line = trend.update(inReal, today, smoothPeriod);

        int mode = 1;
        // A crossing of sine and lead sine starts a new cycle.
        if ((sine > leadSine && prevSine <= prevLeadSine) || (sine < leadSine && prevSine >= prevLeadSine)) {
            daysInTrend = 0;
            mode = 0;
        }
        // Counted after the reset, so the crossing bar is number 1. With a smoothed period of 20
        // the test below gives 0 for that bar and the eight after it.
        ++daysInTrend;
        if (daysInTrend < (0.5 * smoothPeriod))
            mode = 0;
        // A phase advancing at the cycle's own rate means cycling.
        const double phaseStep = dcPhase - prevDCPhase;
        // A period of 20 means 18 degrees per bar, and steps between 12.06 and 27 degrees count as
        // cycling.
        if (smoothPeriod != 0.0 && phaseStep > (0.67 * 360.0 / smoothPeriod) &&
            phaseStep < (1.5 * 360.0 / smoothPeriod))
            mode = 0;
        // Prices far from the trendline mean a trend whatever the cycle says.
        const double price = phase.current();
        // Stands last so that it overrides the zeros set above. With a line of 100, a weighted
        // price of 102 is 0.02 away and forces 1, while 101 leaves the mode as it was. The
        // distance is relative, so a line of 0 skips the test.
        if (line != 0.0 && std::fabs((price - line) / line) >= 0.015)
            mode = 1;
        if (today >= startIdx)
            outReal[outIdx++] = mode;
        phase.advance();
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // extern "C"
